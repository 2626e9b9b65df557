#!/usr/bin/env python3
"""The lock check on small planted trees: each way of writing a lock is
seen, what only looks like one is not, and the allow-list's counts hold."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bloqueos  # noqa: E402

R = "db/rutinas/x/r.sql"
E = "db/schema/9900_x.sql"
C = "src/treasury/x/A.cpp"

# (case, file, text, allow-list lines, complaints expected)
CASOS = [
    # Each form a lock can take.
    ("en minúsculas", R, "select 1 from t where a = 1 for update;", "", 1),
    ("partida en dos líneas", R, "PERFORM 1 FROM t WHERE a = 1 FOR\n    UPDATE;", "", 1),
    ("un comentario en medio", R, "PERFORM 1 FROM t FOR /* la madre */ KEY\n SHARE;", "", 1),
    ("SKIP LOCKED en dos líneas", R, "SELECT 1 FROM t FOR UPDATE skip\n locked;", "", 1),
    ("EXECUTE format con el modo", R,
     "EXECUTE format('SELECT 1 FROM %I WHERE a = $1 FOR %s', v_tabla, v_modo) USING 1;", "", 1),
    ("EXECUTE armado con ||", R, "EXECUTE 'SELECT 1 FROM t FOR ' || 'SHARE';", "", 1),
    ("el modo de una variable", R, "v_sql := 'SELECT 1 FROM t FOR ';\nEXECUTE v_sql || v_modo;", "", 1),
    ("concat", R, "EXECUTE concat('SELECT 1 FROM t FOR', ' NO KEY UPDATE');", "", 1),
    ("LOCK sin TABLE", R, "LOCK qmb_depositos IN SHARE ROW EXCLUSIVE MODE;", "", 1),
    ("LOCK sin modo", R, "lock qmb_depositos, qmb_items;", "", 1),
    ("LOCK TABLE", R, "LOCK TABLE qmb_depositos;", "", 1),
    ("bloqueo consultivo", R, "PERFORM pg_advisory_xact_lock(42);", "", 1),
    ("bloqueo consultivo a prueba", R, "IF NOT pg_try_advisory_lock(1, 2) THEN RETURN; END IF;", "", 1),
    ("en db/schema", E, "DO $$ BEGIN PERFORM 1 FROM semaforo FOR UPDATE; END $$;", "", 1),
    ("-- dentro de una cadena", R, "SELECT '--' || a FROM t FOR UPDATE;", "", 1),
    ("cadena E con comilla escapada", R, "SELECT E'a\\'b', a FROM t FOR SHARE;", "", 1),
    ("C++ en minúsculas", C, 'const auto s = QStringLiteral("select a from t for share");', "", 1),
    ("C++ partida en dos literales", C, 'q.Abrir("SELECT a FROM t WHERE b = 1 FOR "\n        "UPDATE");', "", 1),
    ("C++ armada con +", C, 'q.Abrir(QStringLiteral("SELECT a FROM t FOR ") + QStringLiteral("UPDATE"));', "", 1),
    ("C++ el modo por arg", C, 'q.Abrir(QStringLiteral("SELECT a FROM t FOR %1").arg(modo));', "", 1),
    ("C++ el modo de una variable", C, 'q.Abrir(QStringLiteral("SELECT a FROM t FOR ") + modo);', "", 1),
    ("C++ // dentro de la cadena", C,
     'q.Abrir(QStringLiteral("SELECT \'http://x\' FROM t FOR UPDATE"));', "", 1),
    ("C++ LOCK sin TABLE", C, 'q.Ejecutar("LOCK qmb_x IN EXCLUSIVE MODE");', "", 1),
    ("C++ bloqueo consultivo", C, 'q.Ejecutar(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(k));', "", 1),
    ("C++ cadena cruda", C, 'q.Abrir(QStringLiteral(R"(SELECT a FROM t\n FOR UPDATE)"));', "", 1),
    ("C++ la llamada genérica partida", C,
     "if (!Func_NalvoOracle::BloquearTabla\n    (tabla, campos, clave, true, &c)) return;", "", 1),

    # What only looks like a lock.
    ("comentarios SQL", R, "-- FOR UPDATE\n/* LOCK TABLE t; /* anidado */ NOWAIT */\nSELECT 1;", "", 0),
    ("bucle de PL/pgSQL", R, "FOR r IN SELECT a FROM t LOOP\n  UPDATE t SET b = 1;\nEND LOOP;", "", 0),
    ("el nombre de un parámetro", R, "SELECT a FROM t WHERE b = $1 AND c = 'for';", "", 0),
    ("comentarios C++", C, "// FOR UPDATE\n/* NOWAIT */\nint a = 1'000; // LOCK TABLE t", "", 0),
    ("código C++", C, "for (auto& x : filas) update(x);\nstd::lock(a, b);\nQMutexLocker lock(&m);", "", 0),
    ("un cursor", C, 'q.Ejecutar(QStringLiteral("DECLARE c NO SCROLL CURSOR FOR ") + sql);', "", 0),
    ("palabras de una lista", C, 'return esUna(p, {"LIMIT", "OFFSET", "FOR"});', "", 0),

    # The allow-list: a statement over several lines counts once; a lock
    # beside a listed one, or an entry gone, fails.
    ("en la lista", R, "PERFORM 1 FROM t\n WHERE a = 1\n FOR UPDATE;",
     R + " | FROM t WHERE a = 1 FOR UPDATE | razón", 0),
    ("dos donde la lista dice una", R, "PERFORM 1 FROM t FOR UPDATE;\nPERFORM 1 FROM u FOR UPDATE;",
     R + " | FOR UPDATE; | razón", 1),
    ("la cuenta de la lista", R, "PERFORM 1 FROM t FOR UPDATE;\nPERFORM 1 FROM u FOR UPDATE;",
     R + " | FOR UPDATE; | razón | 2", 0),
    ("una entrada que ya no está", R, "SELECT 1;", R + " | FOR UPDATE; | razón", 1),
    ("una entrada sin razón", R, "SELECT 1;", R + " | FOR UPDATE; |  ", 1),
    ("el módulo", "db/rutinas/common/qb_tomar_semaforo.sql",
     "PERFORM 1 FROM semaforo WHERE codigo = p FOR UPDATE NOWAIT;", "", 0),
]


def main():
    fallas = []
    for caso, archivo, texto, lista, esperadas in CASOS:
        with tempfile.TemporaryDirectory() as raiz:
            ruta = os.path.join(raiz, archivo)
            os.makedirs(os.path.dirname(ruta))
            with open(ruta, "w", encoding="utf-8") as f:
                f.write(texto + "\n")
            os.makedirs(os.path.join(raiz, os.path.dirname(bloqueos.LISTA)))
            with open(os.path.join(raiz, bloqueos.LISTA), "w", encoding="utf-8") as f:
                f.write(lista + "\n")
            quejas = bloqueos.revisar(raiz)
            if len(quejas) != esperadas:
                fallas.append("%s: se esperaban %d queja(s), hubo %d: %s" % (caso, esperadas, len(quejas), quejas))
    for f in fallas:
        print("bloqueos_autoprueba: " + f, file=sys.stderr)
    return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
