#!/usr/bin/env bash
# An installed municipality upgrades. The earlier release (before the
# annulments in the books, the routine files and the work since) builds a
# database with its demo; the work its program does is done on it (a voucher
# annulled and replaced, a retention document annulled, a reconciliation,
# beside the demo's deposits); then today's scripts/db brings it up to date:
# - its catalogue equals a fresh database's, no row or amount is lost, the
#   retention document annulled then is annulled as one annulled today
#   (vouchers 'D', REPAD free), and every book ends where the ledger ends;
# - the same work with the annulled document's vouchers then deposited (what
#   that release allowed): the document is left as it was and listed in the
#   run's output, its retentions stay grouped, every other book ends where
#   the ledger ends;
# - the same with only one of its vouchers deposited: 8210 lists that one,
#   the warnings both, with what the books really differ by;
# - the same deposited work brought first to the release whose 8210 annulled
#   those vouchers and freed their REPAD, then to today's: the vouchers are
#   given back to their deposit and the REPAD to the document, so no
#   retention can be grouped twice; the warnings name each voucher in force
#   with its amount, and per account exactly what the books differ by; the
#   treasurer's routine then finishes the annulment and every book ends
#   where the ledger ends;
# - stopped halfway, by a routine file whose body does not compile (and a
#   routine left without its file), by a lock a clerk holds on a table a
#   pending script alters, or by an account or a jurisdiction whose parent
#   is missing, it leaves the database exactly as it was.
# Prints the time of each step.
# Runs in a cluster of its own: the earlier demo inserts its users before
# their rights, and the writers' group it derives on the way is shared by
# every database of a cluster. Needs the repository's history (git).
set -euo pipefail
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"
falla() { echo "FALLA: $*" >&2; exit 1; }

if [ "${1:-}" != --dentro ]; then
  raiz=${1:?uso: prueba_actualizacion.sh <raíz del repositorio>}
  if ! git -C "$raiz" rev-parse --git-dir >/dev/null 2>&1; then
    echo "sin historia git: no hay versión anterior que actualizar" >&2
    exit 77
  fi
  trabajo=$(mktemp -d)
  trap 'rm -rf "$trabajo"' EXIT
  # The earlier release: the parent of the commit that added the
  # annulments in the books.
  primera=$(git -C "$raiz" log --diff-filter=A --format=%H -- db/schema/8200_anulaciones_en_los_libros.sql | tail -n 1)
  [ -n "$primera" ] || falla "no se encuentra la versión anterior"
  mkdir "$trabajo/anterior" "$trabajo/rota"
  git -C "$raiz" archive "$primera^" db scripts | tar -x -C "$trabajo/anterior"
  # The release whose 8210 annulled the vouchers deposits held: the newest
  # commit of this line before the one that mended it.
  mendada=$(git -C "$raiz" log --diff-filter=M --format=%H -- db/schema/8210_anulaciones_de_reim_anteriores.sql | tail -n 1)
  [ -n "$mendada" ] || falla "no se encuentra la corrección de 8210"
  previa=
  for c in $(git -C "$raiz" rev-list --first-parent HEAD); do
    git -C "$raiz" merge-base --is-ancestor "$mendada" "$c" || { previa=$c; break; }
  done
  [ -n "$previa" ] || falla "no se encuentra la versión con el primer 8210"
  mkdir "$trabajo/previa"
  git -C "$raiz" archive "$previa" db scripts | tar -x -C "$trabajo/previa"
  # Today's scripts with one routine whose body does not compile (an IF
  # without its condition) and one routine whose file went with no
  # numbered script dropping it.
  cp -r "$raiz/db" "$raiz/scripts" "$trabajo/rota"
  rm "$trabajo/rota/db/rutinas/lookups/importealetras.sql"
  awk '{ print } /^BEGIN$/ && !roto { print "  IF THEN END IF;"; roto = 1 }' \
    "$raiz/db/rutinas/retentions/qmb_reim_asiento_anul.sql" >"$trabajo/rota/db/rutinas/retentions/qmb_reim_asiento_anul.sql"
  cmp -s "$raiz/db/rutinas/retentions/qmb_reim_asiento_anul.sql" \
    "$trabajo/rota/db/rutinas/retentions/qmb_reim_asiento_anul.sql" && falla "no se pudo romper la rutina"
  # A fresh database's catalogue: the test command's template (today's
  # scripts/db --demo) when there is one; else one is built in the cluster.
  if [ -n "${QB_PLANTILLA:-}" ]; then
    psql -X -q -v ON_ERROR_STOP=1 -tA -d "$QB_PLANTILLA" -f "$raiz/tests/startup/catalogo.sql" >"$trabajo/nueva.txt"
  fi
  "$raiz/scripts/cluster-temporal" -t -o fsync=off -o synchronous_commit=off -o full_page_writes=off \
    bash "$0" --dentro "$raiz" "$trabajo"
  exit
fi

raiz=$2
trabajo=$3
t0=$SECONDS
catalogo() { psql -X -q -v ON_ERROR_STOP=1 -tA -d "$1" -f "$raiz/tests/startup/catalogo.sql"; }
valor() { psql -X -q -v ON_ERROR_STOP=1 -tA -d "$1" -c "$2"; }
# The books against the run's warnings: every book that differs from the
# ledger is the bank book of an account a warning names, below the ledger
# by the amount it names, in its balance and its inflows (the ledger's debit
# of the document's reversal), its outflows equal; and each named account
# differs so.
libros_como_lo_listado() {
  local listado
  listado=$(sed -n 's/.*8710: el libro banco de la cuenta \([0-9]*\) (ejercicio [0-9]*) queda \([0-9.]*\) por debajo.*/\1=\2/p' "$1")
  awk -v listado="$listado" -F'[: <>/]+' '
    BEGIN { n = split(listado, l, "\n"); for (i = 1; i <= n; i++) { split(l[i], p, "="); dif[p[1]] = p[2] } }
    $1 " " $2 != "libro banco" || !($3 in dif) { otro = 1; next }
    { visto[$3]++ }
    NF == 5 && $5 - $4 != dif[$3] { otro = 1 }
    NF == 7 && ($6 - $4 != dif[$3] || $7 != $5) { otro = 1 }
    NF != 5 && NF != 7 { otro = 1 }
    END { for (c in dif) if (visto[c] != 2) otro = 1; exit otro || n == 0 }' <<<"$2"
}
# Free REPAD income a document already paid: registered up to the end of a
# document that stands, or of an annulled one a voucher of which is in force
# or in a deposit. The next generation would group it again.
agrupables_dos_veces="SELECT count(*) FROM owner_nalvo.ingresos i
  WHERE i.docu_tipo = 'REPAD' AND coalesce(i.reim_nro, 0) = 0 AND coalesce(i.estado, 'N') <> 'A'
    AND EXISTS (SELECT 1 FROM owner_nalvo.reim_quimbalda r
                 WHERE r.ejercicio = i.ejercicio AND r.docu_tipo = 'REIM'
                   AND i.fecha_de_registro < r.fecha_hasta + interval '1 day'
                   AND (r.estado <> 'A'
                        OR EXISTS (SELECT 1 FROM owner_nalvo.comprobantes_reim v
                                    WHERE v.ejercicio = r.ejercicio AND v.docu_tipo = r.docu_tipo
                                      AND v.docu_nro = r.docu_nro
                                      AND (v.estado <> 'D' OR v.origen_nro_dep IS NOT NULL))))"
# A database as the checks compare it: its catalogue, its rows and amounts
# (the queries importes.sql wrote before the upgrade), the scripts recorded.
estado() {
  catalogo "$1"
  psql -X -q -v ON_ERROR_STOP=1 -tA -d "$1" -f "$trabajo/importes_consultas.sql"
  valor "$1" "SELECT string_agg(script, ' ' ORDER BY script) FROM public.qb_scripts_aplicados"
  valor "$1" "SELECT to_regclass('public.qb_rutinas_aplicadas')"
}

createdb anterior
PGDATABASE=anterior "$trabajo/anterior/scripts/db" --demo >/dev/null || falla "scripts/db --demo de la versión anterior"
psql -X -q -tA -d anterior -f "$raiz/tests/startup/actualizacion/trabajo.sql" >/dev/null || falla "el trabajo en la versión anterior"
valor anterior "SELECT count(*) FROM owner_nalvo.comprobantes WHERE estado = 3" | grep -qx 1 \
  || falla "no hay un comprobante anulado y reemplazado"
psql -X -q -v ON_ERROR_STOP=1 -tA -d anterior -f "$raiz/tests/startup/actualizacion/importes.sql" \
  >"$trabajo/importes_consultas.sql"
createdb -T anterior rota
createdb -T anterior bloqueada
# The same work, then the annulled REIM 2's vouchers deposited, as that
# release's deposit window still allowed.
createdb -T anterior depositada
psql -X -q -tA -d depositada -f "$raiz/tests/startup/actualizacion/deposito.sql" >/dev/null \
  || falla "el depósito de los comprobantes del REIM anulado en la versión anterior"
# The same with only EFP 1 deposited, OB 326 left pending.
createdb -T anterior uno
psql -X -q -tA -d uno -v solo=EFP -f "$raiz/tests/startup/actualizacion/deposito.sql" >/dev/null \
  || falla "el depósito de un comprobante del REIM anulado en la versión anterior"
# The same, then brought to the release whose 8210 annulled those vouchers
# in their deposit and freed REPAD 4.
createdb -T depositada repasada
PGDATABASE=repasada "$trabajo/previa/scripts/db" >/dev/null 2>&1 || falla "scripts/db de la versión con el primer 8210"
estado anterior >"$trabajo/antes.txt"
echo "versión anterior con su trabajo: $((SECONDS - t0)) s"

# Stopped halfway (1): a routine whose body does not compile and one left
# without its file, found once every script and file ran; the run fails
# naming both.
t=$SECONDS
if PGDATABASE=rota "$trabajo/rota/scripts/db" >/dev/null 2>"$trabajo/rota.err"; then
  falla "scripts/db aplicó una rutina que no compila"
fi
grep -q 'qmb_reim_asiento_anul(.*(db/rutinas/retentions/qmb_reim_asiento_anul.sql): ' "$trabajo/rota.err" \
  || { cat "$trabajo/rota.err" >&2; falla "el error no nombra el archivo de la rutina que no compila"; }
grep -q 'rutina importealetras: sin archivo' "$trabajo/rota.err" \
  || { cat "$trabajo/rota.err" >&2; falla "el error no nombra la rutina sin archivo"; }
estado rota >"$trabajo/rota.txt"
diff -u "$trabajo/antes.txt" "$trabajo/rota.txt" >&2 || falla "la actualización fallida cambió la base"
echo "detenida por una rutina que no compila: $((SECONDS - t)) s"

# Stopped halfway (2): a clerk is saving a voucher (his transaction holds
# its row) while the first pending script adds a key that references the
# vouchers' table; each try waits a second for it, then gives up.
t=$SECONDS
mkfifo "$trabajo/empleado"
psql -X -q -d bloqueada <"$trabajo/empleado" >/dev/null &
empleado=$!
exec 3>"$trabajo/empleado"
echo "BEGIN; UPDATE owner_nalvo.comprobantes SET marca_cha = marca_cha WHERE ejercicio = 2026 AND nro_orden = 9;" >&3
until [ "$(valor bloqueada "SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a USING (pid)
                            WHERE a.datname = 'bloqueada' AND l.granted AND l.pid <> pg_backend_pid()
                              AND l.relation = 'owner_nalvo.comprobantes'::regclass AND l.mode = 'RowExclusiveLock'")" != 0 ]; do
  kill -0 "$empleado" 2>/dev/null || falla "la sesión del empleado terminó"
  sleep 0.2
done
if PGDATABASE=bloqueada QB_ESPERA_BLOQUEO=1s QB_REINTENTOS=2 "$raiz/scripts/db" >/dev/null 2>"$trabajo/bloqueada.err"; then
  falla "scripts/db no esperó el bloqueo del empleado"
fi
grep -q '55P03' "$trabajo/bloqueada.err" && grep -q 'intento 1 de 2' "$trabajo/bloqueada.err" \
  || { cat "$trabajo/bloqueada.err" >&2; falla "no falló por el bloqueo tras reintentar"; }
exec 3>&-
wait "$empleado" || true
estado bloqueada >"$trabajo/bloqueada.txt"
diff -u "$trabajo/antes.txt" "$trabajo/bloqueada.txt" >&2 || falla "la actualización que no obtuvo su bloqueo cambió la base"
echo "detenida por un bloqueo: $((SECONDS - t)) s"
# Stopped halfway (3): an account and a jurisdiction whose parents are
# missing, as the earlier release let them be. No parent is guessed: the
# run names both and applies nothing, for the administrator to mend first.
t=$SECONDS
createdb -T anterior huerfana
valor huerfana "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_padre)
                  VALUES (2026, '111239901', 'Cuenta huérfana', '111239900');
                INSERT INTO owner_nalvo.jurisdicciones (jurisdiccion, denominacion)
                  VALUES ('1159900001', 'Jurisdicción huérfana')" >/dev/null || falla "no se pudieron dejar filas huérfanas"
estado huerfana >"$trabajo/huerfana_antes.txt"
if PGDATABASE=huerfana "$raiz/scripts/db" >/dev/null 2>"$trabajo/huerfana.err"; then
  falla "scripts/db actualizó una base con filas cuya madre falta"
fi
grep -q '2026 111239901 (falta 111239900)' "$trabajo/huerfana.err" && grep -q '1159900001 (falta 1159900000)' "$trabajo/huerfana.err" \
  || { cat "$trabajo/huerfana.err" >&2; falla "el error no nombra la cuenta y la jurisdicción sin madre"; }
estado huerfana >"$trabajo/huerfana_despues.txt"
diff -u "$trabajo/huerfana_antes.txt" "$trabajo/huerfana_despues.txt" >&2 || falla "la actualización detenida por filas sin madre cambió la base"
echo "detenida por filas sin madre: $((SECONDS - t)) s"

# Brought up to date, once; a second run has nothing left to apply.
t=$SECONDS
PGDATABASE=anterior "$raiz/scripts/db" >/dev/null || falla "scripts/db sobre la base de la versión anterior"
echo "actualizada: $((SECONDS - t)) s"
salida=$(PGDATABASE=anterior "$raiz/scripts/db")
[ -z "$salida" ] || falla "una segunda pasada aplicó otra vez: $salida"

if [ ! -s "$trabajo/nueva.txt" ]; then
  createdb nueva
  PGDATABASE=nueva "$raiz/scripts/db" >/dev/null || falla "scripts/db en una base nueva"
  catalogo nueva >"$trabajo/nueva.txt"
fi
catalogo anterior >"$trabajo/actualizada.txt"
diff -u "$trabajo/actualizada.txt" "$trabajo/nueva.txt" | head -n 200 >&2
cmp -s "$trabajo/actualizada.txt" "$trabajo/nueva.txt" \
  || falla "el catálogo de la base actualizada (-) y el de una nueva (+) difieren"

# No row and no amount lost: every table of before has at least its rows
# and the same sum in each amount column.
psql -X -q -v ON_ERROR_STOP=1 -tA -d anterior -f "$trabajo/importes_consultas.sql" >"$trabajo/importes_despues.txt"
estado_sin_catalogo() { grep -E '^[a-z_0-9]+ filas=' "$1"; }
perdidos=$(paste -d '\n' <(estado_sin_catalogo "$trabajo/antes.txt") "$trabajo/importes_despues.txt" | awk '
  NR % 2 == 1 { split($0, a, " "); next }
  { split($0, d, " ")
    if (a[1] != d[1]) { print "tabla " a[1] " / " d[1]; next }
    split(a[2], fa, "="); split(d[2], fd, "=")
    if (fd[2] + 0 < fa[2] + 0) print a[1] ": " fa[2] " filas antes, " fd[2] " después"
    for (i = 3; i in a; i++) if (a[i] != d[i]) print a[1] ": " a[i] " antes, " d[i] " después" }')
[ -z "$perdidos" ] || falla "filas o importes perdidos: $perdidos"

# The retention document annulled under the earlier release stands as one
# annulled today: its vouchers annulled on its reversal entry's day, its
# REPAD free for the next document; the replaced voucher leaves its
# account on its annulment's day.
[ "$(valor anterior "SELECT string_agg(estado || ' ' || fecha_anul::date, ',') FROM owner_nalvo.comprobantes_reim
                     WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2")" = "D 2026-02-06,D 2026-02-06" ] \
  || falla "los comprobantes del REIM 2 anulado siguen en vigor"
[ "$(valor anterior "SELECT count(*) FROM owner_nalvo.ingresos WHERE ejercicio = 2026 AND docu_tipo = 'REPAD'
                     AND docu_nro = 4 AND coalesce(reim_nro, 0) = 0")" = 1 ] \
  || falla "el REPAD 4 sigue agrupado por el REIM 2 anulado"
[ "$(valor anterior "SELECT fecha_anul::date FROM owner_nalvo.comprobantes_anulados WHERE ejercicio = 2026
                     AND nro_orden = 8")" = 2026-02-05 ] || falla "el comprobante reemplazado no tiene su día de anulación"
# The numbering's triggers and the books' fills are today's, over today's
# columns: a new domain takes its bound, and every book ends where the
# ledger ends.
tope=$(psql -X -q -v ON_ERROR_STOP=1 -tA -d anterior <<'SQL'
BEGIN;
INSERT INTO owner_nalvo.secuencias VALUES (E'EMBARGO\\PRUEBA', 1, 'x') RETURNING tope;
ROLLBACK;
SQL
) || falla "no se pudo crear un dominio de numeración"
[ "$tope" = 99999 ] || falla "el dominio nuevo no tomó su tope: $tope"
libros=$(psql -X -q -v ON_ERROR_STOP=1 -tA -d anterior -f "$raiz/tests/startup/actualizacion/libros.sql") \
  || falla "no se pudieron llenar los libros"
[ -z "$libros" ] || falla "libros distintos del mayor: $libros"

# A REIM annulled and then deposited under the earlier release: what
# today's annulment refuses. The upgrade leaves it as it was (its vouchers
# in the deposit, its REPAD grouped, so no later document groups those
# retentions again) and lists it in the run's output for the administrator.
t=$SECONDS
salida=$(PGDATABASE=depositada "$raiz/scripts/db" 2>"$trabajo/depositada.err") \
  || falla "scripts/db sobre la base con el REIM anulado y depositado"
grep -q '^  REIM 2/2026 (anulado el 06/02/2026): EFP 1 en el depósito BD 9, OB 326 en el depósito BD 9$' <<<"$salida" \
  || falla "la salida no lista el REIM anulado con comprobantes depositados: $salida"
[ "$(valor depositada "SELECT string_agg(origen_tipo || origen_nro || ' ' || estado || ' ' || origen_tipo_dep || origen_nro_dep, ','
                       ORDER BY origen_tipo) FROM owner_nalvo.comprobantes_reim
                       WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2")" = "EFP1 C BD9,OB326 C BD9" ] \
  || falla "el REIM 2 depositado no quedó como estaba"
[ "$(valor depositada "SELECT reim_nro FROM owner_nalvo.ingresos WHERE ejercicio = 2026 AND docu_tipo = 'REPAD'
                       AND docu_nro = 4")" = 2 ] || falla "el REPAD 4 depositado quedó libre para agruparse otra vez"
# Every book ends where the ledger ends but the bank book of the vouchers'
# account (Sueldos): the ledger took back the vouchers the earlier release's
# annulment reversed, the bank book keeps them paid, as the deposit shows
# them. That difference, the listed vouchers' 45,000.00, is the earlier
# release's: the run's warnings name each voucher and, per account, the
# amount, for the treasurer to finish the annulment (below); the deposit's
# account (Rentas Generales) and the cash equal the ledger.
libros=$(psql -X -q -v ON_ERROR_STOP=1 -tA -d depositada -f "$raiz/tests/startup/actualizacion/libros.sql") \
  || falla "no se pudieron llenar los libros de la base depositada"
libros_como_lo_listado "$trabajo/depositada.err" "$libros" \
  || falla "libros distintos del mayor más allá de lo listado: $libros / $(cat "$trabajo/depositada.err")"
[ "$(valor depositada "$agrupables_dos_veces")" = 0 ] || falla "hay retenciones que pueden agruparse dos veces"
echo "REIM anulado y depositado: $((SECONDS - t)) s"

# Only one voucher of the document deposited: 8210 lists that one, and the
# warnings every voucher in force, the pending one too, with what the book
# really differs by (45,000.00, not the deposited 15,000.00). The treasurer's
# routine then finishes both.
t=$SECONDS
salida=$(PGDATABASE=uno "$raiz/scripts/db" 2>"$trabajo/uno.err") \
  || { cat "$trabajo/uno.err" >&2; falla "scripts/db sobre la base con un comprobante del REIM anulado depositado"; }
grep -q '^  REIM 2/2026 (anulado el 06/02/2026): EFP 1 en el depósito BD 9$' <<<"$salida" \
  || falla "la salida de 8210 no lista el comprobante depositado: $salida"
grep -q "8710: REIM 2/2026 (anulado el 06/02/2026) con comprobantes en vigor: EFP 1 de la cuenta 111210002, 15000.00, en el depósito BD 9; OB 326 de la cuenta 111210002, 30000.00, pendiente$" \
  "$trabajo/uno.err" || { cat "$trabajo/uno.err" >&2; falla "la advertencia no lista cada comprobante en vigor"; }
libros=$(psql -X -q -v ON_ERROR_STOP=1 -tA -d uno -f "$raiz/tests/startup/actualizacion/libros.sql") \
  || falla "no se pudieron llenar los libros de la base con un comprobante depositado"
libros_como_lo_listado "$trabajo/uno.err" "$libros" \
  || falla "libros distintos del mayor más allá de lo listado: $libros / $(cat "$trabajo/uno.err")"
[ "$(valor uno "$agrupables_dos_veces")" = 0 ] || falla "hay retenciones que pueden agruparse dos veces"
valor uno "SET ROLE \"DEMO\"; CALL owner_nalvo.qmb_reim_terminar_anulacion(2026, 2, '20/03/2026', NULL)" >/dev/null \
  || falla "la rutina que termina la anulación del REIM 2 con un comprobante pendiente"
libros=$(psql -X -q -v ON_ERROR_STOP=1 -tA -d uno -f "$raiz/tests/startup/actualizacion/libros.sql") \
  || falla "no se pudieron llenar los libros tras terminar la anulación"
[ -z "$libros" ] || falla "libros distintos del mayor tras terminar la anulación con un comprobante pendiente: $libros"
echo "REIM anulado con un comprobante depositado: $((SECONDS - t)) s"

# Through the release whose 8210 annulled the deposited vouchers and freed
# REPAD 4 (the deposit's account then stood 45,000.00 below the ledger, and
# the next document would have paid those retentions again): today's run
# gives both back, to what the case above leaves, and says the same.
t=$SECONDS
[ "$(valor repasada "SELECT string_agg(estado || origen_tipo_dep || origen_nro_dep, ',') FROM owner_nalvo.comprobantes_reim
                     WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2")" = "DBD9,DBD9" ] \
  || falla "la versión con el primer 8210 no dejó su daño"
[ "$(valor repasada "$agrupables_dos_veces")" = 1 ] || falla "la versión con el primer 8210 no liberó el REPAD 4"
PGDATABASE=repasada "$raiz/scripts/db" >/dev/null 2>"$trabajo/repasada.err" \
  || { cat "$trabajo/repasada.err" >&2; falla "scripts/db sobre la base que pasó por el primer 8210"; }
grep -q "8710: REIM 2/2026 (anulado el 06/02/2026) con comprobantes en vigor: EFP 1 de la cuenta 111210002, 15000.00, en el depósito BD 9; OB 326 de la cuenta 111210002, 30000.00, en el depósito BD 9$" \
  "$trabajo/repasada.err" || { cat "$trabajo/repasada.err" >&2; falla "la advertencia no lista los comprobantes en vigor"; }
[ "$(valor repasada "SELECT string_agg(origen_tipo || origen_nro || ' ' || estado || ' ' || origen_tipo_dep || origen_nro_dep
                     || coalesce(' ' || fecha_anul, ''), ',' ORDER BY origen_tipo) FROM owner_nalvo.comprobantes_reim
                     WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2")" = "EFP1 C BD9,OB326 C BD9" ] \
  || falla "los comprobantes anulados en su depósito no volvieron a él"
[ "$(valor repasada "SELECT reim_nro FROM owner_nalvo.ingresos WHERE ejercicio = 2026 AND docu_tipo = 'REPAD'
                     AND docu_nro = 4")" = 2 ] || falla "el REPAD 4 no volvió al REIM 2"
[ "$(valor repasada "$agrupables_dos_veces")" = 0 ] || falla "hay retenciones que pueden agruparse dos veces"
libros=$(psql -X -q -v ON_ERROR_STOP=1 -tA -d repasada -f "$raiz/tests/startup/actualizacion/libros.sql") \
  || falla "no se pudieron llenar los libros de la base que pasó por el primer 8210"
libros_como_lo_listado "$trabajo/repasada.err" "$libros" \
  || falla "libros distintos del mayor más allá de lo listado: $libros / $(cat "$trabajo/repasada.err")"
# The treasurer (DEMO) finishes the annulment as the retentions guide says: the
# vouchers leave their deposit annulled, REPAD 4 is free again, and every
# book ends where the ledger ends.
valor repasada "SET ROLE \"DEMO\"; CALL owner_nalvo.qmb_reim_terminar_anulacion(2026, 2, '20/03/2026', NULL)" \
  >/dev/null || falla "la rutina que termina la anulación del REIM 2, llamada por DEMO"
[ "$(valor repasada "SELECT string_agg(origen_tipo || origen_nro || ' ' || estado || coalesce(origen_tipo_dep, '-'), ','
                     ORDER BY origen_tipo) FROM owner_nalvo.comprobantes_reim
                     WHERE ejercicio = 2026 AND docu_tipo = 'REIM' AND docu_nro = 2")" = "EFP1 D-,OB326 D-" ] \
  || falla "la anulación terminada dejó comprobantes en vigor"
[ "$(valor repasada "SELECT coalesce(reim_nro, 0) FROM owner_nalvo.ingresos WHERE ejercicio = 2026 AND docu_tipo = 'REPAD'
                     AND docu_nro = 4")" = 0 ] || falla "la anulación terminada no liberó el REPAD 4"
libros=$(psql -X -q -v ON_ERROR_STOP=1 -tA -d repasada -f "$raiz/tests/startup/actualizacion/libros.sql") \
  || falla "no se pudieron llenar los libros tras terminar la anulación"
[ -z "$libros" ] || falla "libros distintos del mayor tras terminar la anulación: $libros"
echo "REIM anulado y depositado, pasado por el primer 8210: $((SECONDS - t)) s"
echo "actualización comprobada; en total $((SECONDS - t0)) s"
