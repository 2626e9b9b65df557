#!/usr/bin/env bash
# The recipes of db/rutinas/README.md, followed as written in a copy of the
# tree, work on a fresh database and on installed ones (of the release
# before the annulments in the books, and of today), which end with one
# catalogue: a body changed; a signature changed (QMB_CUENTA_TIENE_MOV takes
# a third argument, FijarCondicionImpExp, a procedure, a fifth, and the
# writers' derivation, which the privilege script runs, a second); a
# routine renamed (DatoEsNulo to QB_DATO_VACIO); a
# view's columns changed, with the views and routines that read it dropped
# by CASCADE and made again; a view removed that a landed script named
# (qmb_vis_cons_emb, once in 2690); a routine and a trigger function
# removed that a landed script calls or makes a trigger of
# (qb_tope_de_dominio and secuencias_toman_su_tope, both named by 8401:
# their files stay, retired by the script that drops them).
# Then what scripts/db does with what goes wrong: a routine dropped by hand
# is made again and one replaced by hand is restored, each named; an edited
# landed script, a file with its own COMMIT and a body that names a column
# that does not exist fail the run with status 1, named, the database as it
# was; an edit the allow-list names with its text's md5 and its reason
# passes, and a later edit of it is refused again. A run prints no
# warning that is not news, and what a script mends (8403) reaches it.
# Runs against the server of the test command (libpq variables); needs the
# repository's history (git) for the earlier release.
set -euo pipefail
raiz=${1:?uso: prueba_recetas.sh <raíz del repositorio>}
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"
trabajo=$(mktemp -d)
bases=(qb_recetas_nueva qb_recetas_previa qb_recetas_actual)
limpiar() {
  rm -rf "$trabajo"
  for b in "${bases[@]}"; do dropdb --if-exists "$b" 2>/dev/null || true; done
}
trap limpiar EXIT
falla() { echo "FALLA: $*" >&2; exit 1; }
valor() { psql -X -q -v ON_ERROR_STOP=1 -tA -d "$1" -c "$2"; }
catalogo() { psql -X -q -v ON_ERROR_STOP=1 -tA -d "$1" -f "$raiz/tests/startup/catalogo.sql"; }

if ! git -C "$raiz" rev-parse --git-dir >/dev/null 2>&1; then
  echo "sin historia git: no hay versión anterior que actualizar" >&2
  exit 77
fi
primera=$(git -C "$raiz" log --diff-filter=A --format=%H -- db/schema/8200_anulaciones_en_los_libros.sql | tail -n 1)
[ -n "$primera" ] || falla "no se encuentra la versión anterior"
mkdir "$trabajo/anterior" "$trabajo/receta"
git -C "$raiz" archive "$primera^" db scripts | tar -x -C "$trabajo/anterior"
cp -r "$raiz/db" "$raiz/scripts" "$trabajo/receta"
r=$trabajo/receta/db

# --- The recipes, as db/rutinas/README.md writes them ---
# A body: its file edited.
sed -i 's/^  SELECT coalesce(max(substr(nombre_parametro, 6)::numeric), 0)$/  SELECT coalesce(max(substr(nombre_parametro, 6)::numeric), 0) -- receta/' \
  "$r/rutinas/lookups/dov_max_ejercicio_cerrado.sql"
grep -q -- '-- receta' "$r/rutinas/lookups/dov_max_ejercicio_cerrado.sql" || falla "no se cambió el cuerpo"
# A signature: the file's CREATE and its privilege line; a new script drops
# the old signature; the header stays.
sed -i 's/QMB_CUENTA_TIENE_MOV(p_ejercicio numeric, p_cuenta text)/QMB_CUENTA_TIENE_MOV(p_ejercicio numeric, p_cuenta text, p_con_hijas boolean DEFAULT true)/' \
  "$r/rutinas/lookups/qmb_cuenta_tiene_mov.sql"
sed -i 's/^funcion owner_nalvo.QMB_CUENTA_TIENE_MOV(numeric, text)$/funcion owner_nalvo.QMB_CUENTA_TIENE_MOV(numeric, text, boolean)/' \
  "$r/privilegios/3000_rutinas.lst"
echo "DROP ROUTINE IF EXISTS qmb_cuenta_tiene_mov(numeric, text);" >"$r/schema/8650_receta_firma.sql"
# A procedure's signature, the same way (DROP FUNCTION would fail on it
# where it is installed).
sed -i 's/^\( *\)p_nombre_archivo text)$/\1p_nombre_archivo text, p_receta boolean DEFAULT true)/' \
  "$r/rutinas/masterdata/fijarcondicionimpexp.sql"
grep -q 'p_receta boolean' "$r/rutinas/masterdata/fijarcondicionimpexp.sql" || falla "no se cambió la firma del procedimiento"
sed -i 's/^funcion owner_nalvo.FijarCondicionImpExp(text, text, text, text)$/funcion owner_nalvo.FijarCondicionImpExp(text, text, text, text, boolean)/' \
  "$r/privilegios/2000_maestros.lst"
echo "DROP ROUTINE IF EXISTS fijarcondicionimpexp(text, text, text, text);" >"$r/schema/8660_receta_procedimiento.sql"
# The writers' derivation, which every run ends with, takes an argument
# more: the privilege script finds it by its name.
sed -i 's/qb_derivar_grupo_escritura(p_usuarios text\[\] DEFAULT NULL)/qb_derivar_grupo_escritura(p_usuarios text[] DEFAULT NULL, p_receta boolean DEFAULT true)/' \
  "$r/rutinas/access/qb_derivar_grupo_escritura.sql"
grep -q 'p_receta boolean' "$r/rutinas/access/qb_derivar_grupo_escritura.sql" || falla "no se cambió la firma de la derivación"
echo "DROP ROUTINE IF EXISTS qb_derivar_grupo_escritura(text[]);" >"$r/schema/8661_receta_derivacion.sql"
# A name: the file renamed with its CREATE and privilege line; a new script
# drops the old name.
sed 's/FUNCTION DatoEsNulo(/FUNCTION QB_DATO_VACIO(/' "$r/rutinas/lookups/datoesnulo.sql" >"$r/rutinas/lookups/qb_dato_vacio.sql"
rm "$r/rutinas/lookups/datoesnulo.sql"
sed -i 's/^funcion owner_nalvo.DatoEsNulo(anycompatible)$/funcion owner_nalvo.QB_DATO_VACIO(anycompatible)/' "$r/privilegios/3000_rutinas.lst"
echo "DROP ROUTINE IF EXISTS datoesnulo(anycompatible);" >"$r/schema/8651_receta_nombre.sql"
# A view's columns: a new script drops it with what reads it; the file
# makes it with a column before the others.
sed -i 's/^SELECT c.ejercicio,$/SELECT '"'"'receta'"'"'::text AS receta, c.ejercicio,/' "$r/rutinas/banks/qmb_vis_otb3.sql"
grep -q "AS receta" "$r/rutinas/banks/qmb_vis_otb3.sql" || falla "no se cambió la vista"
echo "DROP VIEW IF EXISTS qmb_vis_otb3 CASCADE;" >"$r/schema/8652_receta_columnas.sql"
# A view removed: its file and its list line go; a new script drops it.
rm "$r/rutinas/cashplan/qmb_vis_cons_emb.sql"
sed -i '/^configuracion qmb_vis_cons_emb$/d' "$r/privilegios/2400_tesoreria.lst"
echo "DROP VIEW IF EXISTS qmb_vis_cons_emb;" >"$r/schema/8653_receta_vista.sql"
# A routine and a trigger function that landed 8401 calls and triggers:
# their files stay, retired by the script that drops them; the routines
# that called the first no longer do.
for f in access/qb_tope_de_dominio access/secuencias_toman_su_tope; do
  sed -i '1a -- retirada por: 8654_receta_retiro.sql' "$r/rutinas/$f.sql"
done
for f in access/secuencias_con_tope access/topes_numeracion_a_dominios; do
  sed -i "s/qb_tope_de_dominio(\([a-zA-Z_.]*\))/coalesce((SELECT x.tope FROM topes_numeracion x WHERE x.prefijo = split_part(\1, E'\\\\\\\\', 1)), 999999999999999)/g" \
    "$r/rutinas/$f.sql"
  ! grep -q 'qb_tope_de_dominio' "$r/rutinas/$f.sql" || falla "$f sigue llamando a qb_tope_de_dominio"
done
cat >"$r/schema/8654_receta_retiro.sql" <<'SQL'
DROP TRIGGER IF EXISTS secuencias_toman_su_tope ON secuencias;
DROP ROUTINE IF EXISTS secuencias_toman_su_tope();
DROP ROUTINE IF EXISTS qb_tope_de_dominio(text);
SQL

# --- Fresh, and installed of the earlier release and of today ---
createdb qb_recetas_nueva
PGDATABASE=qb_recetas_nueva "$r/../scripts/db" >/dev/null 2>"$trabajo/nueva.err" \
  || { cat "$trabajo/nueva.err" >&2; falla "las recetas en una base nueva"; }
createdb qb_recetas_previa
# Without the demo: its users are roles of the whole cluster (see
# prueba_rutinas.sh). A header whose file name leaves its folder, for 8403
# to mend and name.
PGDATABASE=qb_recetas_previa "$trabajo/anterior/scripts/db" >/dev/null || falla "scripts/db de la versión anterior"
valor qb_recetas_previa "INSERT INTO owner_nalvo.qmb_exp_cabecera_otb VALUES ('111210001', 'CAB', 'OB', 'c:/tmp/lote.txt', 'OB')" >/dev/null
if [ -n "${QB_PLANTILLA:-}" ]; then
  createdb -T "$QB_PLANTILLA" qb_recetas_actual
else
  createdb qb_recetas_actual
  PGDATABASE=qb_recetas_actual "$raiz/scripts/db" >/dev/null || falla "scripts/db de hoy"
fi
for b in qb_recetas_previa qb_recetas_actual; do
  PGDATABASE=$b "$r/../scripts/db" >"$trabajo/$b.out" 2>"$trabajo/$b.err" \
    || { cat "$trabajo/$b.err" >&2; falla "las recetas sobre $b"; }
  salida=$(PGDATABASE=$b "$r/../scripts/db" 2>&1)
  [ -z "$salida" ] || falla "una segunda pasada sobre $b aplicó otra vez: $salida"
done
# A run still derives the writers, through the derivation's new signature
# (counted by the server for that run alone).
PGOPTIONS="$PGOPTIONS -c track_functions=pl" PGDATABASE=qb_recetas_actual "$r/../scripts/db" >/dev/null \
  || falla "una corrida con la derivación de firma nueva"
limite=$((SECONDS + 120))
until [ "$(valor qb_recetas_actual "SELECT coalesce(sum(calls), 0) > 0 FROM pg_stat_user_functions
                                   WHERE funcname = 'qb_derivar_grupo_escritura'")" = t ]; do
  [ "$SECONDS" -lt "$limite" ] || falla "la corrida no derivó los escritores con la firma nueva de la derivación"
  sleep 0.2
done
# The readers the CASCADE dropped came back at the end, named.
grep -q 'aplicando rutinas/banks/qmb_vis_otb_bec.sql (un script de esta corrida la borró)' "$trabajo/qb_recetas_actual.out" \
  || { cat "$trabajo/qb_recetas_actual.out" >&2; falla "no se nombró lo que el CASCADE borró"; }
grep -q 'Cabecera de exportación 111210001 CAB OB corregida: nombre de archivo "c:/tmp/lote.txt"' "$trabajo/qb_recetas_previa.err" \
  || { cat "$trabajo/qb_recetas_previa.err" >&2; falla "la corrección de 8403 no llegó a la salida"; }
for f in nueva qb_recetas_previa qb_recetas_actual; do
  if grep -v 'Cabecera de exportación' "$trabajo/$f.err" | grep -q .; then
    cat "$trabajo/$f.err" >&2; falla "avisos que no son noticia en la corrida sobre $f"
  fi
done

catalogo qb_recetas_nueva >"$trabajo/nueva.txt"
for b in qb_recetas_previa qb_recetas_actual; do
  catalogo "$b" >"$trabajo/$b.txt"
  if ! diff -u "$trabajo/$b.txt" "$trabajo/nueva.txt" >"$trabajo/diferencias.txt"; then
    head -n 100 "$trabajo/diferencias.txt" >&2
    falla "el catálogo de $b (-) y el de la base nueva (+) difieren"
  fi
done
hay() { valor qb_recetas_nueva "SELECT count(*) FROM (SELECT proname AS n FROM pg_proc WHERE pronamespace = 'owner_nalvo'::regnamespace
                                UNION ALL SELECT relname FROM pg_class WHERE relnamespace = 'owner_nalvo'::regnamespace) o
                                WHERE lower(n) = '$1'"; }
for n in datoesnulo qmb_vis_cons_emb qb_tope_de_dominio secuencias_toman_su_tope; do
  [ "$(hay "$n")" = 0 ] || falla "$n sigue en la base"
done
[ "$(hay qb_dato_vacio)" = 1 ] || falla "falta la rutina renombrada"
[ "$(valor qb_recetas_nueva "SELECT pg_get_function_identity_arguments('qmb_cuenta_tiene_mov'::regproc)")" \
  = "p_ejercicio numeric, p_cuenta text, p_con_hijas boolean" ] || falla "la firma no cambió"
[ "$(valor qb_recetas_nueva "SELECT pg_get_function_identity_arguments('fijarcondicionimpexp'::regproc)")" \
  = "IN p_sistema text, IN p_codigo text, IN p_condicion text, IN p_nombre_archivo text, IN p_receta boolean" ] \
  || falla "la firma del procedimiento no cambió"
valor qb_recetas_nueva "SELECT prosrc FROM pg_proc WHERE proname = 'dov_max_ejercicio_cerrado'" | grep -q -- '-- receta' \
  || falla "el cuerpo no cambió"
[ "$(valor qb_recetas_nueva "SELECT attname FROM pg_attribute WHERE attrelid = 'owner_nalvo.qmb_vis_otb3'::regclass AND attnum = 1")" = receta ] \
  || falla "la vista no tiene su columna nueva"
[ "$(hay qmb_vis_otb_bec)" = 1 ] && [ "$(hay qmb_export_trans_det)" = 1 ] || falla "lo que leía la vista no se hizo otra vez"
[ "$(valor qb_recetas_previa "SELECT count(*) FROM public.qb_rutinas_aplicadas
                              WHERE archivo IN ('rutinas/lookups/datoesnulo.sql', 'rutinas/cashplan/qmb_vis_cons_emb.sql',
                                                'rutinas/access/qb_tope_de_dominio.sql')")" = 0 ] \
  || falla "quedan filas de archivos que se fueron o se retiraron"
[ "$(valor qb_recetas_previa "SELECT count(*) FROM public.qb_scripts_aplicados WHERE suma !~ '^[0-9a-f]{32}$' OR suma IS NULL")" = 0 ] \
  || falla "scripts registrados sin su suma"
echo "recetas: base nueva, anterior y actual con un catálogo"

# --- What goes wrong, on today's installed database ---
b=qb_recetas_actual
db() { PGDATABASE=$b "$r/../scripts/db" "$@"; }
# Dropped by hand (the retention documents' entries need it), and a body
# replaced by hand: made again and restored, each named.
valor $b "DROP FUNCTION owner_nalvo.qb_reim_movimientos" >/dev/null
definicion=$(valor $b "SELECT pg_get_functiondef('owner_nalvo.importealetras'::regproc)")
psql -X -q -v ON_ERROR_STOP=1 -d $b >/dev/null <<'SQL'
DO $$
BEGIN
  EXECUTE regexp_replace(pg_get_functiondef('owner_nalvo.importealetras'::regproc),
                         '\$function\$.*\$function\$', '$function$ BEGIN RETURN NULL; END $function$');
END $$;
SQL
salida=$(db 2>&1) || { echo "$salida" >&2; falla "scripts/db no rehízo lo que faltaba"; }
echo "$salida" | grep -q 'aplicando rutinas/retentions/qb_reim_movimientos.sql (faltaba en la base)' \
  || { echo "$salida" >&2; falla "no nombró la rutina que faltaba"; }
echo "$salida" | grep -q 'aplicando rutinas/lookups/importealetras.sql (su definición en la base no era la de su archivo)' \
  || { echo "$salida" >&2; falla "no nombró la rutina cambiada a mano"; }
[ "$(valor $b "SELECT count(*) FROM pg_proc WHERE proname = 'qb_reim_movimientos'")" = 1 ] \
  || falla "qb_reim_movimientos no volvió"
[ "$(valor $b "SELECT pg_get_functiondef('owner_nalvo.importealetras'::regproc)")" = "$definicion" ] \
  || falla "importealetras no volvió a ser la de su archivo"
catalogo $b >"$trabajo/antes.txt"

# Each case fails with status 1, names what failed and leaves the
# database as it was.
rechazada() {  # caso lo-que-dice (expresión regular extendida)
  local caso=$1 esperado=$2 estado=0
  db >/dev/null 2>"$trabajo/caso.err" || estado=$?
  [ "$estado" = 1 ] || { cat "$trabajo/caso.err" >&2; falla "$caso: terminó con $estado"; }
  grep -qE -- "$esperado" "$trabajo/caso.err" || { cat "$trabajo/caso.err" >&2; falla "$caso: no dice $esperado"; }
  ! grep -q 'is not a member' "$trabajo/caso.err" || falla "$caso: avisos de 5600 sobre el error"
  catalogo $b >"$trabajo/despues.txt"
  cmp -s "$trabajo/antes.txt" "$trabajo/despues.txt" || falla "$caso: la base cambió"
}
cp "$r/schema/8401_topes_de_toda_numeracion.sql" "$trabajo/8401.sql"
echo "-- editado" >>"$r/schema/8401_topes_de_toda_numeracion.sql"
rechazada "un script aplicado editado" "db/schema/8401_topes_de_toda_numeracion.sql: su texto cambió"
echo "schema/8401_topes_de_toda_numeracion.sql" >>"$r/guiones_editados.lst"
rechazada "una edición sin el md5 del texto que la lista acepta" \
  "db/guiones_editados.lst:[0-9]+: schema/8401_topes_de_toda_numeracion.sql sin el md5"
sed -i "\$ s/\$/ $(md5sum <"$r/schema/8401_topes_de_toda_numeracion.sql" | cut -c1-32)/" "$r/guiones_editados.lst"
rechazada "una edición sin razón" "db/guiones_editados.lst:[0-9]+: schema/8401_topes_de_toda_numeracion.sql sin su razón"
sed -i '$ s/$/ un comentario al final: el mismo estado/' "$r/guiones_editados.lst"
db >/dev/null || falla "una edición que la lista nombra con su razón no pasó"
# The list accepts that text, not any later one.
echo "-- editado otra vez" >>"$r/schema/8401_topes_de_toda_numeracion.sql"
rechazada "otra edición de un script que la lista aceptó" \
  "db/schema/8401_topes_de_toda_numeracion.sql: su texto cambió desde que db/guiones_editados.lst lo aceptó"
cp "$trabajo/8401.sql" "$r/schema/8401_topes_de_toda_numeracion.sql"
# What only looks like transaction control passes: a block's BEGIN and
# END, the words in strings, quoted identifiers' neighbours and comments.
cat >"$r/schema/8655_receta_parece_transaccion.sql" <<'SQL'
DO $$
BEGIN
  PERFORM 'commit; rollback;';
END
$$;
DO $cuerpo$ BEGIN NULL; END $cuerpo$;
SELECT 'a; begin;' AS "commit", E'\'; end;' /* COMMIT; */;
-- ROLLBACK;
SQL
db >/dev/null || falla "un script sin control de transacción fue rechazado"
catalogo $b >"$trabajo/antes.txt"
printf 'CREATE TABLE qb_receta (a int);\ncommit ;\n' >"$r/schema/8656_receta_con_commit.sql"
printf 'SELECT 1;\n  BEGIN TRANSACTION;\n' >"$r/schema/8657_receta_con_begin.sql"
printf "DO \$\$ BEGIN NULL; END \$\$;\nEND;\n" >"$r/schema/8658_receta_con_end.sql"
printf 'start\n  transaction;\n' >"$r/schema/8659_receta_con_start.sql"
printf 'SELECT 1;\nrollback;\n' >"$r/schema/8660_receta_con_rollback.sql"
printf 'abort ;\n' >"$r/schema/8661_receta_con_abort.sql"
printf 'SELECT 1;\nSAVEPOINT antes;\n' >"$r/schema/8662_receta_con_savepoint.sql"
printf 'SELECT 1;\n\\c postgres\n' >"$r/schema/8663_receta_con_conexion.sql"
rechazada "un COMMIT propio" "db/schema/8656_receta_con_commit.sql:2: COMMIT"
for esperado in "8657_receta_con_begin.sql:2: BEGIN" "8658_receta_con_end.sql:2: END" "8659_receta_con_start.sql:1: START" \
                "8660_receta_con_rollback.sql:2: ROLLBACK" "8661_receta_con_abort.sql:1: ABORT" \
                "8662_receta_con_savepoint.sql:2: SAVEPOINT" "8663_receta_con_conexion.sql:2: \\\\c"; do
  grep -q "$esperado" "$trabajo/caso.err" || { cat "$trabajo/caso.err" >&2; falla "no nombró $esperado"; }
done
rm "$r"/schema/86[56][0-9]_receta_con_*.sql
cat >"$r/rutinas/common/qb_receta_sin_columna.sql" <<'SQL'
CREATE OR REPLACE FUNCTION qb_receta_sin_columna() RETURNS numeric
  LANGUAGE plpgsql
AS $$
DECLARE
  v numeric;
BEGIN
  SELECT c.importe_inexistente INTO v FROM comprobantes c LIMIT 1;
  RETURN v;
END
$$;
SQL
if valor $b "SELECT count(*) FROM pg_available_extensions WHERE name = 'plpgsql_check'" | grep -qx 1; then
  rechazada "un cuerpo que nombra una columna que no existe" \
    "qb_receta_sin_columna\\(\\) \\(db/rutinas/common/qb_receta_sin_columna.sql\\), línea [0-9]+ del cuerpo: .*importe_inexistente"
else
  echo "sin plpgsql_check en el servidor: no se prueba la comprobación de nombres" >&2
fi
rm "$r/rutinas/common/qb_receta_sin_columna.sql"
# A file whose CREATE makes another name: the name is not there, and what
# it made has no file.
printf 'CREATE OR REPLACE FUNCTION qb_receta_otro() RETURNS int LANGUAGE sql AS $$ SELECT 1 $$;\n' \
  >"$r/rutinas/common/qb_receta_nombre.sql"
rechazada "un archivo que crea otro nombre" \
  "qb_receta_nombre: no está en la base tras aplicar db/rutinas/common/qb_receta_nombre.sql"
grep -q 'rutina qb_receta_otro: sin archivo' "$trabajo/caso.err" || { cat "$trabajo/caso.err" >&2; falla "no nombró la rutina sin archivo"; }
rm "$r/rutinas/common/qb_receta_nombre.sql"
# A retired routine still in the database (its script did not drop it).
valor $b "CREATE FUNCTION owner_nalvo.qb_tope_de_dominio(text) RETURNS numeric LANGUAGE sql AS 'SELECT 1'" >/dev/null
catalogo $b >"$trabajo/antes.txt"
rechazada "una rutina retirada que sigue en la base" \
  "rutina qb_tope_de_dominio: db/rutinas/access/qb_tope_de_dominio.sql la da por retirada por 8654_receta_retiro.sql"
echo "fallas nombradas, con estado 1 y la base como estaba"
