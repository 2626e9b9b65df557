#!/usr/bin/env bash
# Row, table and advisory locks are taken in one place: the treasury's lock
# module (src/treasury/common/Bloqueos.*), the lock rows' routine
# qb_tomar_semaforo and the statements of tests/startup/bloqueos_permitidos.txt.
# bloqueos.py reads every statement of src/, db/rutinas/ and db/schema/
# (joined across lines and pieces, any case; what it counts as a lock is
# said at its head) and fails on one outside the module and the list, or on
# an entry that matches more or fewer statements than it says.
# bloqueos_autoprueba.py first tries the check on small planted trees, one
# for each way of writing a lock. Needs no database.
set -euo pipefail
raiz=${1:?uso: prueba_bloqueos.sh <raíz del repositorio>}
aqui=$(dirname "$0")
python3 "$aqui/bloqueos_autoprueba.py"
python3 "$aqui/bloqueos.py" "$raiz"
