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
  psql -X -q -v ON_ERROR_STOP=1 -tA -d "$1" <<'SQL'
SET search_path = owner_nalvo, public;
CREATE TEMP VIEW extension AS SELECT objid FROM pg_depend WHERE deptype = 'e';
SELECT x FROM (
  SELECT 'rutina ' || p.oid::regprocedure || ' de ' || pg_get_userbyid(p.proowner) || ' acl '
         || coalesce((SELECT string_agg(a::text, ',' ORDER BY a::text) FROM unnest(p.proacl) a), '-')
         || E'\n' || pg_get_functiondef(p.oid) AS x
    FROM pg_proc p WHERE p.pronamespace = 'owner_nalvo'::regnamespace AND p.prokind <> 'a'
     AND p.oid NOT IN (SELECT objid FROM extension)
  UNION ALL
  SELECT 'relacion ' || c.relname || ' ' || c.relkind::text || c.relpersistence::text || ' de ' || pg_get_userbyid(c.relowner)
         || ' rls ' || c.relrowsecurity::text || c.relforcerowsecurity::text || ' opciones ' || coalesce(c.reloptions::text, '-')
         || ' acl ' || coalesce((SELECT string_agg(a::text, ',' ORDER BY a::text) FROM unnest(c.relacl) a), '-')
         || CASE WHEN c.relkind = 'v' THEN E'\n' || pg_get_viewdef(c.oid) ELSE '' END
    FROM pg_class c WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f')
     AND c.oid NOT IN (SELECT objid FROM extension)
  UNION ALL
  SELECT 'columna ' || a.attrelid::regclass || '.' || a.attnum || ' ' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod)
         || CASE WHEN a.attnotnull THEN ' not null' ELSE '' END
         || coalesce(' default ' || pg_get_expr(d.adbin, d.adrelid), '') || coalesce(' generada ' || nullif(a.attgenerated::text, ''), '')
         || coalesce(' identidad ' || nullif(a.attidentity::text, ''), '')
         || coalesce(' acl ' || (SELECT string_agg(x::text, ',' ORDER BY x::text) FROM unnest(a.attacl) x), '')
    FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
    LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
   WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm', 'f')
     AND a.attnum > 0 AND NOT a.attisdropped AND c.oid NOT IN (SELECT objid FROM extension)
  UNION ALL
  SELECT 'indice ' || indexdef FROM pg_indexes WHERE schemaname = 'owner_nalvo'
  UNION ALL
  SELECT 'restriccion ' || conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid)
    FROM pg_constraint WHERE connamespace = 'owner_nalvo'::regnamespace
  UNION ALL
  SELECT 'disparador ' || pg_get_triggerdef(t.oid) || ' ' || t.tgenabled::text
    FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
   WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND NOT t.tgisinternal
  UNION ALL
  SELECT 'politica ' || tablename || ' ' || policyname || ' ' || permissive || ' ' || roles::text || ' ' || cmd
         || ' ' || coalesce(qual, '-') || ' ' || coalesce(with_check, '-')
    FROM pg_policies WHERE schemaname = 'owner_nalvo'
  UNION ALL
  SELECT 'estadistica ' || pg_get_statisticsobjdef(oid) FROM pg_statistic_ext
   WHERE stxnamespace = 'owner_nalvo'::regnamespace
  UNION ALL
  SELECT 'privilegios por defecto ' || pg_get_userbyid(defaclrole) || ' ' || defaclobjtype::text || ' '
         || coalesce(defaclnamespace::regnamespace::text, '-') || ' '
         || (SELECT string_agg(a::text, ',' ORDER BY a::text) FROM unnest(defaclacl) a)
    FROM pg_default_acl
  UNION ALL
  SELECT 'esquema ' || nspname || ' de ' || pg_get_userbyid(nspowner) || ' acl '
         || coalesce((SELECT string_agg(a::text, ',' ORDER BY a::text) FROM unnest(nspacl) a), '-')
    FROM pg_namespace WHERE nspname = 'owner_nalvo'
  UNION ALL
  SELECT 'comentario ' || pg_describe_object(classoid, objoid, objsubid) || ': ' || description
    FROM pg_description d
   WHERE (classoid = 'pg_proc'::regclass AND objoid IN (SELECT oid FROM pg_proc WHERE pronamespace = 'owner_nalvo'::regnamespace))
      OR (classoid = 'pg_class'::regclass AND objoid IN (SELECT oid FROM pg_class WHERE relnamespace = 'owner_nalvo'::regnamespace))
) s ORDER BY x;
SQL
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
