#!/usr/bin/env bash
# The port of a throwaway cluster (scripts/puerto-libre, started by
# scripts/cluster-temporal):
# - a port held as the local end of a client connection, inside the range
#   the kernel gives outgoing connections, is never chosen: no port of that
#   range is (drawn, asked for that port alone, asked for the whole range);
# - a port outside the range held the same way is refused too (the choice
#   binds it; nothing answers on it, so a connection would find it free);
# - a cluster that cannot bind the port chosen (a client connection takes
#   it between the choice and the start) starts on another, and the command
#   runs once, beside it; the command's own failure is not retried.
# Starts two clusters of its own.
set -euo pipefail
raiz=${1:?uso: prueba_puertos.sh <raíz del repositorio>}
falla() { echo "FALLA: $*" >&2; exit 1; }
trabajo=$(mktemp -d)
sostenes=()
limpiar() {
  for p in "${sostenes[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$trabajo"
}
trap limpiar EXIT
read -r desde hasta </proc/sys/net/ipv4/ip_local_port_range
# A client connection held open (a listener of its own on a port the kernel
# chooses, and a client bound to local port $1, 0 for the kernel's choice);
# prints the client's local port once connected. Closed, the client resets
# the connection: its port is left in no TIME_WAIT, free at once.
cat >"$trabajo/sostener.py" <<'FIN'
import socket, struct, sys, time
oyente = socket.socket(); oyente.bind(("127.0.0.1", 0)); oyente.listen()
cliente = socket.socket(); cliente.bind(("127.0.0.1", int(sys.argv[1])))
cliente.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
cliente.connect(oyente.getsockname())
print(cliente.getsockname()[1], flush=True)
time.sleep(3600)
FIN
sostener() {  # puerto-local archivo
  python3 "$trabajo/sostener.py" "$1" >"$2" &
  sostenes+=($!)
  local limite=$((SECONDS + 120))
  until [ -s "$2" ]; do
    [ "$SECONDS" -lt "$limite" ] || falla "la conexión de prueba no se abrió"
    sleep 0.05
  done
}

# A client connection's local port inside the kernel's range.
sostener 0 "$trabajo/local"
local_=$(cat "$trabajo/local")
[ "$local_" -ge "$desde" ] && [ "$local_" -le "$hasta" ] || falla "el puerto local $local_ no está en $desde-$hasta"
for _ in $(seq 10); do
  p=$("$raiz/scripts/puerto-libre")
  [ "$p" != "$local_" ] || falla "se eligió $p, el puerto local de una conexión"
  if [ "$p" -ge "$desde" ] && [ "$p" -le "$hasta" ]; then falla "se eligió $p, del rango del kernel $desde-$hasta"; fi
done
for rango in "$local_ $local_" "$desde $hasta"; do
  # shellcheck disable=SC2086
  if p=$("$raiz/scripts/puerto-libre" $rango 2>/dev/null); then
    falla "se eligió $p de $rango: el puerto local de una conexión, del rango del kernel"
  fi
done

# Outside the range: refused while a connection holds it, chosen once freed.
fuera=$("$raiz/scripts/puerto-libre")
sostener "$fuera" "$trabajo/fuera"
if p=$("$raiz/scripts/puerto-libre" "$fuera" "$fuera" 2>/dev/null); then
  falla "se eligió $p, que una conexión tiene como puerto local"
fi
kill "${sostenes[-1]}"; wait "${sostenes[-1]}" 2>/dev/null || true
[ "$("$raiz/scripts/puerto-libre" "$fuera" "$fuera")" = "$fuera" ] || falla "$fuera no se eligió una vez libre"

# The first cluster's port taken after the choice: pg_virtualenv, first
# called, holds its port as a client's local end before it starts the
# cluster, as a connection of another run could.
mkdir "$trabajo/bin"
cat >"$trabajo/bin/pg_virtualenv" <<FIN
#!/usr/bin/env bash
echo "\$PGPORT" >>"$trabajo/puertos"
if [ "\$(wc -l <"$trabajo/puertos")" = 1 ]; then
  python3 "$trabajo/sostener.py" "\$PGPORT" >"$trabajo/tomado" &
  echo \$! >"$trabajo/tomado.pid"
  # Until it holds the port, or it died (the test then fails on the ports tried).
  until [ -s "$trabajo/tomado" ] || ! kill -0 \$! 2>/dev/null; do sleep 0.05; done
fi
exec $(command -v pg_virtualenv) "\$@"
FIN
chmod +x "$trabajo/bin/pg_virtualenv"
estado=0
PATH="$trabajo/bin:$PATH" "$raiz/scripts/cluster-temporal" -t -o fsync=off \
  bash -c 'psql -X -tAc "SHOW port" >>"$0"; exit 3' "$trabajo/corridas" >"$trabajo/salida" 2>&1 || estado=$?
[ -s "$trabajo/tomado.pid" ] && sostenes+=("$(cat "$trabajo/tomado.pid")")
mapfile -t puertos <"$trabajo/puertos"
[ "$estado" = 3 ] || falla "el estado no es el del comando (3) sino $estado: $(cat "$trabajo/salida")"
[ "${#puertos[@]}" = 2 ] || falla "se intentó ${#puertos[@]} veces (${puertos[*]}): $(cat "$trabajo/salida")"
[ "${puertos[0]}" != "${puertos[1]}" ] || falla "el segundo intento usó el mismo puerto ${puertos[0]}"
grep -q "no arrancó en el puerto ${puertos[0]}" "$trabajo/salida" || falla "no se dijo por qué se probó otro puerto"
[ "$(cat "$trabajo/corridas")" = "${puertos[1]}" ] || falla "el comando no corrió una vez, en ${puertos[1]}: $(cat "$trabajo/corridas")"
echo "bien: elegidos fuera de $desde-$hasta; el cluster que no pudo ligar ${puertos[0]} arrancó en ${puertos[1]}"
