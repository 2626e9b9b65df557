#!/usr/bin/env bash
# Row and table locks are taken in one place: the treasury's lock module
# (src/treasury/common/Bloqueos.*), the lock rows' routine qb_tomar_semaforo
# and the statements of tests/startup/bloqueos_permitidos.txt. Any other
# line of src/ or db/rutinas/ that writes FOR UPDATE, FOR SHARE, FOR NO KEY
# UPDATE, FOR KEY SHARE, NOWAIT, SKIP LOCKED, LOCK TABLE, or calls the
# generic BloquearTabla / BloquearFilas, fails; so does an entry that
# matches more or fewer lines than it says (a lock added beside a listed
# one, or one gone: the list stays true). Comments (whole lines and the
# tail after // or --) and the folders' README files are not read.
# Needs no database.
set -euo pipefail
raiz=${1:?uso: prueba_bloqueos.sh <raíz del repositorio>}
lista=tests/startup/bloqueos_permitidos.txt
cd "$raiz"

patron='FOR[[:space:]]+(UPDATE|SHARE|NO[[:space:]]+KEY[[:space:]]+UPDATE|KEY[[:space:]]+SHARE)|NOWAIT|SKIP[[:space:]]+LOCKED|LOCK[[:space:]]+TABLE|Bloquear(Tabla|Filas)[[:space:]]*[(]'

# Every line that locks, as "file<TAB>line", comments and the module left out.
hallados=$({ grep -rnIE "$patron" src db/rutinas --exclude='*.md' || true; } |
  { grep -vE '^src/treasury/common/Bloqueos\.(h|cpp):|^db/rutinas/common/qb_tomar_semaforo\.sql:' || true; } |
  awk -v patron="$patron" '{
    f = $0; sub(/:.*/, "", f); t = $0; sub(/^[^:]*:[^:]*:/, "", t); sub(/^[[:space:]]+/, "", t)
    if (f ~ /\.sql$/) sub(/--.*/, "", t); else sub(/\/\/.*/, "", t)
    if (t ~ /^(\*|\/\*)/ || t !~ patron) next
    print f "\t" t }')

# The list: "file | fragment of the line | reason [| lines]"; lines is how
# many lines of the file hold the fragment (1 when not given). Blank lines
# and lines starting with # are not entries.
entradas=$({ grep -vE '^[[:space:]]*(#|$)' "$lista" || true; } |
  awk -F' [|] ' '{ n = (NF >= 4 ? $4 + 0 : 1)
    if (NF < 3 || $3 ~ /^[[:space:]]*$/ || n < 1) { print "MAL\t" $0; next }
    print $1 "\t" $2 "\t" n }')

informe=$(awk -F'\t' '
  NR == FNR { if ($0 == "") next
              if ($1 == "MAL") { print "mal formada: " $2; next }
              n++; archivo[n] = $1; trozo[n] = $2; cuantas[n] = $3; next }
  $0 == "" { next }
  { for (i = 1; i <= n; i++) if (archivo[i] == $1 && index($2, trozo[i]) > 0) { vistas[i]++; next }
    print "fuera del módulo y de la lista: " $1 ": " $2 }
  END { for (i = 1; i <= n; i++) if (vistas[i] + 0 != cuantas[i])
          print "la entrada " archivo[i] " | " trozo[i] " dice " cuantas[i] " línea(s) y son " vistas[i] + 0 }
' <(printf '%s\n' "$entradas") <(printf '%s\n' "$hallados"))

if [ -n "$informe" ]; then
  echo "Bloqueos tomados fuera de src/treasury/common/Bloqueos.* ($lista):" >&2
  echo "$informe" | sed 's/^/  /' >&2
  exit 1
fi
