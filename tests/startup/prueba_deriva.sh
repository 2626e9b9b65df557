#!/usr/bin/env bash
# What scripts/db does with what was changed by hand since its last run,
# with files that would take the run out of its one transaction or ask
# psql to go on past errors, with a landed script gone from the tree, with
# a run killed and with two runs at once. Every case on one copy of a
# fresh database: the change by hand, a run, its status and what it says;
# then the database is as it was (its catalogue: what was changed is back,
# or the run refused and changed nothing, and the case undoes its change).
# Runs against the server of the test command (libpq variables).
set -euo pipefail
raiz=${1:?uso: prueba_deriva.sh <raíz del repositorio>}
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"
b=qb_deriva
trabajo=$(mktemp -d)
limpiar() {
  [ -z "${TENEDOR_PID:-}" ] || kill "$TENEDOR_PID" 2>/dev/null || true
  rm -rf "$trabajo"
  dropdb --if-exists --force "$b" 2>/dev/null || true
}
trap limpiar EXIT
falla() { echo "FALLA: $*" >&2; exit 1; }
valor() { psql -X -q -v ON_ERROR_STOP=1 -tA -d "$b" -c "$1"; }
catalogo() { psql -X -q -v ON_ERROR_STOP=1 -tA -d "$b" -f "$raiz/tests/startup/catalogo.sql"; }
# Until a query answers t (what the test started may take long on a busy
# machine; two minutes is a run that hangs).
esperar() {  # consulta qué
  local limite=$((SECONDS + 120))
  until [ "$(valor "$1")" = t ]; do
    [ "$SECONDS" -lt "$limite" ] || falla "no llegó: $2"
    sleep 0.1
  done
}

dropdb --if-exists --force "$b" 2>/dev/null || true
if [ -n "${QB_PLANTILLA:-}" ]; then
  createdb -T "$QB_PLANTILLA" "$b"
else
  createdb "$b"
  PGDATABASE=$b "$raiz/scripts/db" --demo >/dev/null || falla "scripts/db --demo"
fi
# The tree the runs use: the cases add files to it.
mkdir "$trabajo/arbol"
cp -r "$raiz/db" "$raiz/scripts" "$trabajo/arbol"
a=$trabajo/arbol
db() { PGDATABASE=$b "$a/scripts/db"; }
catalogo >"$trabajo/referencia.txt"
igual_a() {  # archivo caso
  catalogo >"$trabajo/ahora.txt"
  if ! diff -u "$1" "$trabajo/ahora.txt" >"$trabajo/diferencias.txt"; then
    head -n 40 "$trabajo/diferencias.txt" >&2
    falla "$2: la base no quedó como estaba"
  fi
}
corrida() {  # caso estado esperado (líneas, cada una una expresión regular extendida)
  local caso=$1 estado=0 e
  db >"$trabajo/salida" 2>&1 || estado=$?
  [ "$estado" = "$2" ] || { cat "$trabajo/salida" >&2; falla "$caso: terminó con $estado, no $2"; }
  while IFS= read -r e; do
    [ -z "$e" ] || grep -qE -- "$e" "$trabajo/salida" || { cat "$trabajo/salida" >&2; falla "$caso: no dice $e"; }
  done <<<"$3"
}

# --- Changed by hand: made again (status 0) or named (status 1, nothing
# changed, the case undoes it). "caso | by hand | status | what it says |
# undo".
a_mano() {  # caso sql estado esperado [deshacer]
  valor "SET search_path = owner_nalvo, public; $2" >/dev/null
  catalogo >"$trabajo/cambiada.txt"
  corrida "$1" "$3" "$4"
  if [ "$3" != 0 ]; then
    igual_a "$trabajo/cambiada.txt" "$1"
    valor "SET search_path = owner_nalvo, public; $5" >/dev/null
  fi
  igual_a "$trabajo/referencia.txt" "$1"
}
a_mano "una función borrada con CASCADE, sus disparadores con ella" \
  "DROP FUNCTION qb_comprobante_en_vigor() CASCADE" 0 \
  "aplicando rutinas/common/qb_comprobante_en_vigor.sql \(faltaba en la base\)
rehecho disparador comprobantes_reim.en_vigor \(faltaba en la base\)
rehecho disparador comprobantes_tran.en_vigor \(faltaba en la base\)"
a_mano "un disparador deshabilitado" "ALTER TABLE comprobantes DISABLE TRIGGER en_vigor" 0 \
  "rehecho disparador comprobantes.en_vigor \(había cambiado desde la última corrida\)"
a_mano "los disparadores de una tabla apagados, los de sus claves también" "ALTER TABLE comprobantes DISABLE TRIGGER ALL" 0 \
  "rehecho disparador comprobantes.en_vigor \(había cambiado desde la última corrida\)
rehecho restriccion comprobantes.comprobantes_ejercicio_cuenta_fkey \(había cambiado desde la última corrida\)"
a_mano "un disparador borrado" "DROP TRIGGER comprobantes_vacios ON comprobantes" 0 \
  "rehecho disparador comprobantes.comprobantes_vacios \(faltaba en la base\)"
a_mano "un índice borrado" "DROP INDEX comprobantes_cheque" 0 "rehecho indice comprobantes_cheque \(faltaba en la base\)"
a_mano "un índice que no hizo ninguna corrida" "CREATE INDEX qb_a_mano ON comprobantes (fecha)" 0 \
  "quitado indice qb_a_mano \(no lo hizo ninguna corrida\)"
a_mano "una restricción única borrada (y las claves que la usan)" \
  "ALTER TABLE comprobantes DROP CONSTRAINT comprobantes_pkey CASCADE" 0 \
  "rehecho restriccion comprobantes.comprobantes_pkey \(faltaba en la base\)"
a_mano "una restricción cambiada" "ALTER TABLE comprobantes DROP CONSTRAINT comprobantes_estado_check,
    ADD CONSTRAINT comprobantes_estado_check CHECK (estado IS NOT NULL) NOT VALID" 0 \
  "rehecho restriccion comprobantes.comprobantes_estado_check \(había cambiado desde la última corrida\)"
a_mano "un NOT NULL y un valor por defecto quitados" \
  "ALTER TABLE comprobantes ALTER COLUMN importe DROP NOT NULL, ALTER COLUMN importe DROP DEFAULT" 0 \
  "rehecho valor por defecto y nulos comprobantes.importe"
a_mano "una política de filas borrada" "DROP POLICY config_sin_secretos ON config" 0 \
  "rehecho politica config.config_sin_secretos \(faltaba en la base\)"
a_mano "una política que abre las filas a todos" "CREATE POLICY qb_todos ON config USING (true)" 0 \
  "quitado politica config.qb_todos \(no lo hizo ninguna corrida\)"
a_mano "la seguridad de filas apagada" "ALTER TABLE config DISABLE ROW LEVEL SECURITY" 0 \
  "rehecho seguridad de filas config"
a_mano "una vista que lee con los derechos de su dueño" "ALTER VIEW qmb_vis_conciliacion_manual RESET (security_invoker)" 0 \
  "rehecho opciones qmb_vis_conciliacion_manual \(faltaba en la base\)"
a_mano "el dueño de una tabla" "ALTER TABLE config OWNER TO CURRENT_USER" 0 \
  "rehecho propietario tabla config \(había cambiado"
a_mano "el dueño de una rutina" "ALTER ROUTINE importealetras OWNER TO CURRENT_USER" 0 \
  "rehecho propietario rutina importealetras\(.*\) \(había cambiado"
a_mano "una columna que no hizo ninguna corrida" "ALTER TABLE proveedores ADD COLUMN qb_a_mano int" 1 \
  "columna proveedores.qb_a_mano: no lo hizo ninguna corrida
scripts/db: falló; la base quedó como estaba" \
  "ALTER TABLE proveedores DROP COLUMN qb_a_mano"
a_mano "una columna de otro tipo" "ALTER TABLE config ALTER COLUMN contenido TYPE text" 1 \
  "columna config.contenido: era posición [0-9]+, character varying\([0-9]+\), es posición [0-9]+, text" \
  "ALTER TABLE config ALTER COLUMN contenido TYPE $(valor "SELECT format_type(atttypid, atttypmod) FROM pg_attribute
                                                        WHERE attrelid = 'owner_nalvo.config'::regclass AND attname = 'contenido'")"
# The keys' own triggers, which the catalogue does not list, are on again.
[ "$(valor "SELECT count(*) FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
             WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND g.tgisinternal AND g.tgenabled <> 'O'")" = 0 ] \
  || falla "quedan disparadores apagados"
echo "cambios a mano: rehechos o nombrados"

# --- Files: refused before anything runs, the database as it was.
archivo() {  # caso contenido esperado
  printf '%s\n' "$2" >"$a/db/schema/9990_deriva.sql"
  corrida "$1" 1 "$3
scripts/db: archivos rechazados; la base quedó como estaba"
  rm "$a/db/schema/9990_deriva.sql"
  igual_a "$trabajo/referencia.txt" "$1"
}
archivo "un COMMIT por \\gexec" "CREATE TABLE qb_deriva (a int);
SELECT 'COMMIT' \\gexec
SELECT 1 / 0;" 'db/schema/9990_deriva.sql:2: \\gexec: un archivo usa de psql solo'
archivo "psql seguiría tras un error" '\set ON_ERROR_STOP off
SELECT 1 / 0;' 'db/schema/9990_deriva.sql:1: \\set: un archivo usa de psql solo'
archivo "una orden de psql tras una sentencia" "SELECT 1; \\connect otra" 'db/schema/9990_deriva.sql:1: \\connect'
archivo "una variable de psql en una sentencia" "SELECT 'COMMIT' AS c \\gset
:c;" 'db/schema/9990_deriva.sql:2: una variable de psql en una sentencia'
# A landed script gone from the tree: refused, unless the list names it
# as taken out.
quitado=$(cd "$a/db" && ls schema/*.sql | tail -n 1)
mv "$a/db/$quitado" "$trabajo/quitado.sql"
corrida "un script aplicado que ya no está" 1 "db/$quitado: esta base lo aplicó y ya no está"
cp "$a/db/guiones_editados.lst" "$trabajo/lista"
echo "$quitado quitado  la prueba lo quitó" >>"$a/db/guiones_editados.lst"
corrida "un script quitado que la lista nombra" 0 ""
mv "$trabajo/quitado.sql" "$a/db/$quitado"
cp "$trabajo/lista" "$a/db/guiones_editados.lst"
igual_a "$trabajo/referencia.txt" "un script aplicado que ya no está"
echo "archivos rechazados antes de correr"

# --- A run killed while its script waits for a lock the test holds:
# TERM ends its psql at once (its session goes while the lock is still
# held); kill -9 leaves psql to read the end of its pipe and leave
# without committing once the lock is freed.
coproc TENEDOR { psql -X -q -v ON_ERROR_STOP=1 -tA -d "$b"; }
echo "SELECT pg_backend_pid();" >&"${TENEDOR[1]}"
read -r tenedor <&"${TENEDOR[0]}"
tener() { echo "BEGIN; LOCK TABLE owner_nalvo.semaforo IN SHARE ROW EXCLUSIVE MODE; SELECT 'tomado';" >&"${TENEDOR[1]}"
          local l; read -r l <&"${TENEDOR[0]}"; [ "$l" = tomado ] || falla "el cerrojo de la prueba: $l"; }
soltar() { echo "COMMIT;" >&"${TENEDOR[1]}"; }
# The runs' sessions: every other one on the database.
corridas_esperando() { esperar "SELECT count(*) = $1 FROM pg_stat_activity WHERE datname = current_database()
                                  AND wait_event_type = 'Lock'" "$1 corridas esperando el cerrojo"; }
sin_corridas() { esperar "SELECT count(*) = 0 FROM pg_stat_activity WHERE datname = current_database()
                            AND pid NOT IN (pg_backend_pid(), $tenedor)" "$1"; }
cp -r "$a/db/privilegios" "$trabajo/privilegios"
echo "negocio qb_deriva" >>"$a/db/privilegios/2400_tesoreria.lst"
printf 'CREATE TABLE qb_deriva (a int);\nLOCK TABLE semaforo IN SHARE ROW EXCLUSIVE MODE;\n' >"$a/db/schema/9990_deriva.sql"
for senal in TERM KILL; do
  tener
  PGDATABASE=$b QB_ESPERA_BLOQUEO=300s "$a/scripts/db" >"$trabajo/salida" 2>&1 &
  corrida=$!
  corridas_esperando 1
  kill -"$senal" "$corrida"
  estado=0; { wait "$corrida"; } 2>/dev/null || estado=$?
  [ "$estado" != 0 ] || falla "$senal: la corrida terminó con 0"
  [ "$senal" != TERM ] || sin_corridas "TERM: su psql sigue con el cerrojo tomado"
  soltar
  sin_corridas "$senal: su psql no terminó"
  [ "$(valor "SELECT to_regclass('owner_nalvo.qb_deriva') IS NULL")" = t ] || falla "$senal: la corrida muerta confirmó"
  igual_a "$trabajo/referencia.txt" "una corrida muerta con $senal"
done
echo "una corrida muerta no confirma nada"

# --- Two runs at once: the one that comes second fails on what the first
# made, and says so.
printf 'LOCK TABLE semaforo IN SHARE ROW EXCLUSIVE MODE;\nCREATE TABLE qb_deriva (a int);\n' >"$a/db/schema/9990_deriva.sql"
tener
corridas=()
for n in 1 2; do
  (e=0; QB_ESPERA_BLOQUEO=300s db >"$trabajo/salida$n" 2>&1 || e=$?; echo "$e" >"$trabajo/estado$n") &
  corridas+=($!)
done
corridas_esperando 2
soltar
wait "${corridas[@]}"
estados=$(cat "$trabajo/estado1" "$trabajo/estado2" | sort | tr '\n' ' ')
[ "$estados" = "0 1 " ] || { cat "$trabajo/salida1" "$trabajo/salida2" >&2; falla "dos corridas a la vez terminaron con $estados"; }
perdedora=$trabajo/salida1
[ "$(cat "$trabajo/estado1")" = 1 ] || perdedora=$trabajo/salida2
grep -q 'otra corrida de scripts/db cambió la base' "$perdedora" || { cat "$perdedora" >&2; falla "la perdedora no lo dice"; }
! grep -q 'la base quedó como estaba' "$perdedora" || { cat "$perdedora" >&2; falla "la perdedora dice que la base quedó como estaba"; }
echo "de dos corridas a la vez, la segunda lo dice"
