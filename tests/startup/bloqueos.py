#!/usr/bin/env python3
"""Row, table and advisory locks are taken in one place.

The treasury's lock module (src/treasury/common/Bloqueos.*), the lock rows'
routine qb_tomar_semaforo and the statements of
tests/startup/bloqueos_permitidos.txt take locks; any other statement of
src/, db/rutinas/ or db/schema/ that locks fails the check.

The check reads statements, not lines: a C++ statement (up to ; { or }) or a
SQL statement (up to ;), comments left out, whitespace joined, any case. In
C++ the string literals of a statement are read joined (adjacent pieces, +
and .arg alike); in SQL the text with its literals, joined across ||, and the
literals alone (format, concat). A statement locks when it holds
  FOR UPDATE, FOR SHARE, FOR NO KEY UPDATE, FOR KEY SHARE, NOWAIT,
  SKIP LOCKED, LOCK [TABLE] x [IN ... MODE], pg_advisory_* / pg_try_advisory_*,
  FOR followed by a placeholder (FOR %s, FOR %1: the mode chosen at run time),
  a literal ending in FOR (the mode appended from elsewhere),
or, in C++ code, calls the generic BloquearTabla / BloquearFilas.

Allow-list entries: "file | fragment | reason [| statements]"; the fragment is
matched against the statement's text (comments out, whitespace joined, case
kept); statements is how many locking statements of the file hold it (1 when
not given), so a lock added beside a listed one fails too, and so does an
entry that no longer matches. Needs no database.
"""
import os
import re
import sys

MODULO = {
    "src/treasury/common/Bloqueos.h",
    "src/treasury/common/Bloqueos.cpp",
    "db/rutinas/common/qb_tomar_semaforo.sql",
}
CARPETAS = ("src", "db/rutinas", "db/schema")
EXT_CPP = (".cpp", ".h", ".hpp", ".cc", ".cxx", ".inl")
EXT_SQL = (".sql",)
LISTA = "tests/startup/bloqueos_permitidos.txt"

# Read on upper-cased text with its whitespace joined to one space.
CLAUSULAS = [
    re.compile(r"\bFOR (UPDATE|SHARE|NO KEY UPDATE|KEY SHARE)\b"),
    re.compile(r"\bNOWAIT\b"),
    re.compile(r"\bSKIP LOCKED\b"),
    re.compile(r"\bLOCK (TABLE|ONLY)\b"),
    re.compile(r'\bLOCK [\w."]+( ?, ?[\w."]+)* ?(IN [A-Z ]+ MODE\b|NOWAIT\b|;|$)'),
    re.compile(r"\bPG_(TRY_)?ADVISORY_\w*"),
    re.compile(r"\bFOR ?%"),
]
FOR_AL_FINAL = re.compile(r"\bFOR ?$")
CURSOR_FOR = re.compile(r"\b(CURSOR|HOLD) FOR ?$")
LLAMADA_GENERICA = re.compile(r"\bBloquear(Tabla|Filas)\s*\(")


def _plano(texto):
    return re.sub(r"\s+", " ", texto).strip()


class Sentencia:
    def __init__(self, linea):
        self.linea = linea
        self.crudo = []      # the text as written, comments out
        self.codigo = []     # code only (C++) / code with literals (SQL)
        self.literales = []  # each literal's content
        self.trozos = []     # (kind, text) in order: 'c' code, 's' literal
        self.vacia = True

    def cod(self, c, crudo=None):
        self.crudo.append(c if crudo is None else crudo)
        self.codigo.append(c)
        if self.trozos and self.trozos[-1][0] == "c":
            self.trozos[-1][1].append(c)
        else:
            self.trozos.append(("c", [c]))
        if self.vacia and c.strip():
            self.vacia = False

    def lit(self, contenido, crudo):
        self.crudo.append(crudo)
        self.literales.append(contenido)
        self.trozos.append(("s", contenido))
        self.vacia = False

    def cerrada(self, fin):
        self.crudo.append(fin)
        self.trozos = [(t, x if t == "s" else "".join(x)) for t, x in self.trozos]
        return self

    def texto(self):
        return _plano("".join(self.crudo))


_CORRIDA_CPP = re.compile(r"[^/\"';{}\n]+")
_CRUDA = re.compile(r'"([^(\s]*)\(')
_PREFIJO_CRUDA = re.compile(r"(?:^|[^\w])(?:u8|u|U|L)?R$")
_CORRIDA_SQL = re.compile(r"[^-/$';\n]+")


def _sentencias_cpp(fuente):
    """C++ statements with their code and their string literals apart."""
    out, i, n, linea = [], 0, len(fuente), 1
    s = Sentencia(1)

    def cerrar(c):
        nonlocal s
        out.append(s.cerrada(c))
        s = Sentencia(linea)

    while i < n:
        c = fuente[i]
        if fuente.startswith("//", i):
            j = fuente.find("\n", i)
            i = n if j < 0 else j
            continue
        if fuente.startswith("/*", i):
            j = fuente.find("*/", i + 2)
            j = n if j < 0 else j + 2
            linea += fuente.count("\n", i, j)
            s.crudo.append(" ")
            i = j
            continue
        m = _CORRIDA_CPP.match(fuente, i)
        if m:
            s.cod(m.group(0))
            i = m.end()
            continue
        m = _CRUDA.match(fuente, i) if c == '"' else None
        if m and _PREFIJO_CRUDA.search(fuente, max(0, i - 4), i):
            fin = ")" + m.group(1) + '"'
            j = fuente.find(fin, m.end())
            j = n if j < 0 else j
            contenido = fuente[m.end():j]
            k = min(n, j + len(fin))
            s.lit(contenido, fuente[i:k])
            linea += fuente.count("\n", i, k)
            i = k
            continue
        if c == '"':
            j, partes = i + 1, []
            while j < n and fuente[j] != '"' and fuente[j] != "\n":
                if fuente[j] == "\\" and j + 1 < n:
                    partes.append(fuente[j:j + 2])
                    j += 2
                    continue
                partes.append(fuente[j])
                j += 1
            s.lit("".join(partes), fuente[i:j + 1])
            i = j + 1
            continue
        if c == "'":
            if i > 0 and fuente[i - 1].isdigit():  # digit separator: 1'000
                i += 1
                continue
            j = i + 1
            while j < n and fuente[j] != "'" and fuente[j] != "\n":
                j += 2 if fuente[j] == "\\" else 1
            s.crudo.append(fuente[i:j + 1])
            i = j + 1
            continue
        if c in ";{}":
            cerrar(c)
            i += 1
            continue
        if c == "\n":
            linea += 1
            if s.vacia:
                s.linea = linea
        s.cod(c)
        i += 1
    out.append(s.cerrada(""))
    return out


_DOLAR = re.compile(r"\$([A-Za-z_][A-Za-z0-9_]*)?\$")


def _sentencias_sql(fuente):
    """SQL statements (routine bodies read as code), comments out."""
    out, i, n, linea = [], 0, len(fuente), 1
    s = Sentencia(1)
    while i < n:
        m = _CORRIDA_SQL.match(fuente, i)
        if m:
            s.cod(m.group(0))
            i = m.end()
            continue
        c = fuente[i]
        if fuente.startswith("--", i):
            j = fuente.find("\n", i)
            i = n if j < 0 else j
            continue
        if fuente.startswith("/*", i):
            prof, j = 1, i + 2
            while j < n and prof:
                if fuente.startswith("/*", j):
                    prof, j = prof + 1, j + 2
                elif fuente.startswith("*/", j):
                    prof, j = prof - 1, j + 2
                else:
                    j += 1
            linea += fuente.count("\n", i, j)
            s.cod(" ")
            i = j
            continue
        if c == "$":
            m = _DOLAR.match(fuente, i)
            if m and not (i > 0 and (fuente[i - 1].isalnum() or fuente[i - 1] == "_")):
                # A body's quotes: what they hold is read as code.
                s.cod(" ", m.group(0))
                i = m.end()
                continue
        if c == "'":
            escapes = i > 0 and fuente[i - 1] in "eE" and (i < 2 or not (fuente[i - 2].isalnum() or fuente[i - 2] == "_"))
            j, partes = i + 1, []
            while j < n:
                if fuente[j] == "'" and fuente.startswith("''", j):
                    partes.append("'")
                    j += 2
                    continue
                if fuente[j] == "'":
                    break
                if escapes and fuente[j] == "\\" and j + 1 < n:
                    partes.append(fuente[j:j + 2])
                    j += 2
                    continue
                partes.append(fuente[j])
                j += 1
            linea += fuente.count("\n", i, j + 1)
            s.lit("".join(partes), fuente[i:j + 1])
            i = j + 1
            continue
        if c == ";":
            s.codigo.append(c)
            out.append(s.cerrada(c))
            s = Sentencia(linea)
            i += 1
            continue
        if c == "\n":
            linea += 1
            if s.vacia:
                s.linea = linea
        s.cod(c)
        i += 1
    out.append(s.cerrada(""))
    return out


def _unidos(trozos, separador):
    """The statement's text with its literals read inline: literals that
    only whitespace and a concatenation (|| or +) part are one piece."""
    partes, k = [], 0
    while k < len(trozos):
        tipo, t = trozos[k]
        if tipo == "s":
            partes.append(t)
            k += 1
            continue
        j, hueco = k, []
        while j < len(trozos) and trozos[j][0] == "c":
            hueco.append(trozos[j][1])
            j += 1
        hueco = "".join(hueco)
        entre = k > 0 and j < len(trozos)
        if entre and re.fullmatch(r"\s*(\|\||\+)?\s*", hueco):
            partes.append(separador)
        else:
            partes.append(hueco)
        k = j
    return "".join(partes)


def _termina_en_for(trozos, k):
    """A literal ending in FOR whose mode is appended from elsewhere; not a
    cursor's FOR, nor the bare word in a list of keywords."""
    tipo, t = trozos[k]
    t = _plano(t).upper()
    if tipo != "s" or not FOR_AL_FINAL.search(t) or CURSOR_FOR.search(t):
        return False
    if t != "FOR":
        return True
    despues = "".join(c for tp, c in trozos[k + 1:] if tp == "c").lstrip()
    return not (despues == "" or despues.startswith(","))


def bloquea(sentencia, es_sql):
    """True when the statement takes a lock by any of the checked forms."""
    lecturas = [" ".join(sentencia.literales), "".join(sentencia.literales)]
    if es_sql:
        lecturas += [_unidos(sentencia.trozos, ""), _unidos(sentencia.trozos, " ")]
    for t in lecturas:
        t = _plano(t).upper()
        if any(p.search(t) for p in CLAUSULAS):
            return True
    if any(_termina_en_for(sentencia.trozos, k) for k in range(len(sentencia.trozos))):
        return True
    return not es_sql and bool(LLAMADA_GENERICA.search("".join(sentencia.codigo)))


def hallados(raiz):
    """(file, line, statement text) of every locking statement outside the module."""
    out = []
    for carpeta in CARPETAS:
        base = os.path.join(raiz, carpeta)
        for dirpath, dirnames, archivos in os.walk(base):
            dirnames.sort()
            for nombre in sorted(archivos):
                ruta = os.path.relpath(os.path.join(dirpath, nombre), raiz)
                if ruta in MODULO:
                    continue
                es_sql = nombre.endswith(EXT_SQL)
                if not es_sql and not nombre.endswith(EXT_CPP):
                    continue
                with open(os.path.join(raiz, ruta), encoding="utf-8", errors="replace") as f:
                    fuente = f.read()
                for s in (_sentencias_sql if es_sql else _sentencias_cpp)(fuente):
                    if bloquea(s, es_sql):
                        out.append((ruta, s.linea, s.texto()))
    return out


def entradas(raiz):
    lista, malas = [], []
    ruta = os.path.join(raiz, LISTA)
    if not os.path.exists(ruta):
        return lista, malas
    with open(ruta, encoding="utf-8") as f:
        for linea in f:
            linea = linea.rstrip("\n")
            if not linea.strip() or linea.lstrip().startswith("#"):
                continue
            campos = linea.split(" | ")
            cuantas = campos[3].strip() if len(campos) >= 4 else "1"
            if len(campos) < 3 or not campos[2].strip() or not cuantas.isdigit() or int(cuantas) < 1:
                malas.append(linea)
                continue
            lista.append([campos[0].strip(), _plano(campos[1]), int(cuantas), 0])
    return lista, malas


def revisar(raiz):
    """The complaints about the tree at `raiz`: empty when it passes."""
    lista, malas = entradas(raiz)
    quejas = ["mal formada: " + m for m in malas]
    for archivo, linea, texto in hallados(raiz):
        for e in lista:
            if e[0] == archivo and e[1] in texto:
                e[3] += 1
                break
        else:
            corto = texto if len(texto) <= 200 else texto[:197] + "..."
            quejas.append("fuera del módulo y de la lista: %s:%d: %s" % (archivo, linea, corto))
    for archivo, trozo, cuantas, vistas in lista:
        if vistas != cuantas:
            quejas.append("la entrada %s | %s dice %d sentencia(s) y son %d" % (archivo, trozo, cuantas, vistas))
    return quejas


def main(argv):
    if len(argv) != 2:
        print("uso: bloqueos.py <raíz del repositorio>", file=sys.stderr)
        return 2
    quejas = revisar(argv[1])
    if quejas:
        print("Bloqueos tomados fuera de src/treasury/common/Bloqueos.* (%s):" % LISTA, file=sys.stderr)
        for q in quejas:
            print("  " + q, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
