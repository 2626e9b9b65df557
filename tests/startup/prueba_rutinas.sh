#!/usr/bin/env bash
# Each routine and view of the owner schema is defined in one file of
# db/rutinas and nowhere else, and a database built fresh by scripts/db has
# the same catalogue as one built by the scripts as they stood before the
# routines had files of their own, then brought up to date: routines
# (definition, owner, grants), views, tables' columns, constraints and
# indexes, triggers, row policies, sequences, default privileges, comments.
# Runs against the server of the test command (libpq variables); needs the
# repository's history (git) for the earlier layout.
set -euo pipefail
raiz=${1:?uso: prueba_rutinas.sh <raíz del repositorio>}
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"
nueva=qb_rutinas_nueva
previa=qb_rutinas_previa
trabajo=$(mktemp -d)
limpiar() {
  rm -rf "$trabajo"
  dropdb --if-exists "$nueva" 2>/dev/null || true
  dropdb --if-exists "$previa" 2>/dev/null || true
}
trap limpiar EXIT
falla() { echo "FALLA: $*" >&2; exit 1; }

# The commit before the routines' files: the parent of the first commit
# that added one (HEAD while none is committed).
if ! git -C "$raiz" rev-parse --git-dir >/dev/null 2>&1; then
  echo "sin historia git: no hay disposición anterior que comparar" >&2
  exit 77
fi
primera=$(git -C "$raiz" log --diff-filter=A --format=%H -- db/rutinas | tail -n 1)
anterior=${primera:+$primera^}
anterior=${anterior:-HEAD}
git -C "$raiz" archive "$anterior" db scripts | tar -x -C "$trabajo"
[ ! -d "$trabajo/db/rutinas" ] || falla "$anterior ya tiene db/rutinas"

dropdb --if-exists "$nueva"; dropdb --if-exists "$previa"
createdb "$previa"
# The test command's template is a fresh build (scripts/db --demo); a copy
# of it serves: the demo changes rows, not the catalogue.
if [ -n "${QB_PLANTILLA:-}" ]; then
  createdb -T "$QB_PLANTILLA" "$nueva"
else
  createdb "$nueva"
  PGDATABASE=$nueva "$raiz/scripts/db" >/dev/null || falla "scripts/db en una base nueva"
fi
# The earlier layout is built without the demo: its users are roles of the
# whole cluster, and the writers' group is derived from the rows of the
# database being built; halfway through a demo (the users inserted, their
# tasks not yet) DEMO would leave the group for every other test's session.
PGDATABASE=$previa "$trabajo/scripts/db" >/dev/null || falla "scripts/db de $anterior"
PGDATABASE=$previa "$raiz/scripts/db" >/dev/null || falla "scripts/db sobre la base de $anterior"
# Nothing is left pending: a second run applies no routine again.
salida=$(PGDATABASE=$previa "$raiz/scripts/db")
[ -z "$salida" ] || falla "una segunda pasada aplicó otra vez: $salida"

catalogo() {  # base
  psql -X -q -v ON_ERROR_STOP=1 -tA -d "$1" -f "$raiz/tests/startup/catalogo.sql"
}
catalogo "$nueva" >"$trabajo/nueva.txt"
catalogo "$previa" >"$trabajo/previa.txt"
if ! diff -u "$trabajo/previa.txt" "$trabajo/nueva.txt" >"$trabajo/diferencias.txt"; then
  head -n 200 "$trabajo/diferencias.txt" >&2
  falla "el catálogo de la base actualizada (-) y el de la nueva (+) difieren"
fi
grep -q '^rutina ' "$trabajo/nueva.txt" || falla "el catálogo no lista rutinas"

# One definition of each routine and view, in the file named after it.
cd "$raiz/db"
if grep -liE '^CREATE[[:space:]]+(OR[[:space:]]+REPLACE[[:space:]]+)?(FUNCTION|PROCEDURE|VIEW)[[:space:]]' schema/*.sql; then
  falla "un script numerado define rutinas o vistas (van en db/rutinas)"
fi
# Nor names one by its signature: a later change of the file would leave a
# fresh database's run without it (grants go in db/privilegios).
if grep -liE '^[[:space:]]*(GRANT|REVOKE|ALTER|COMMENT[[:space:]]+ON)[[:space:]].*(FUNCTION|PROCEDURE|ROUTINE)[[:space:]]' schema/*.sql; then
  falla "un script numerado nombra una rutina por su firma (sus permisos van en db/privilegios)"
fi
awk 'toupper($0) ~ /^CREATE OR REPLACE (FUNCTION|PROCEDURE|VIEW) / {
       n = $5; sub(/\(.*/, "", n); sub(/^owner_nalvo\./, "", n); archivo = FILENAME; sub(/.*\//, "", archivo)
       print tolower(n), archivo }' rutinas/*/*.sql | sort -u >"$trabajo/definidas.txt"
awk '$2 != $1 ".sql" { print "  " $0 }' "$trabajo/definidas.txt" >"$trabajo/fuera.txt"
[ ! -s "$trabajo/fuera.txt" ] || { cat "$trabajo/fuera.txt" >&2; falla "rutinas definidas fuera de su archivo"; }
psql -X -tA -d "$nueva" -c "
  SELECT DISTINCT lower(proname) FROM pg_proc WHERE pronamespace = 'owner_nalvo'::regnamespace AND prokind <> 'a'
     AND oid NOT IN (SELECT objid FROM pg_depend WHERE deptype = 'e')
  UNION SELECT lower(relname) FROM pg_class WHERE relnamespace = 'owner_nalvo'::regnamespace AND relkind = 'v'
     AND relname <> 'dual'" | sort >"$trabajo/catalogo.txt"
cut -d' ' -f1 "$trabajo/definidas.txt" | sort -u >"$trabajo/nombres.txt"
if ! diff "$trabajo/catalogo.txt" "$trabajo/nombres.txt" >"$trabajo/faltan.txt"; then
  cat "$trabajo/faltan.txt" >&2
  falla "rutinas o vistas sin archivo (<) o archivos sin rutina (>)"
fi
echo "catálogos iguales; $(wc -l <"$trabajo/nombres.txt") rutinas y vistas, cada una en su archivo"
