/*
 * Turns the text of a report template into a PlantillaInforme tree and settles how sort fields,
 * subreport names and template files are matched. Lector goes line by line: a header in brackets
 * closes the open section and opens another, and other lines go to that section's reader, which
 * writes into the template on top of a stack, so an inline subreport fills its own template until
 * its closing header. The first failure is kept with its line, stops the reading and makes the
 * result null. When the text ends well, the finished tree is checked for names that need the whole
 * of it. The free functions after the reader also serve it, so a sort field or a copy number has
 * one spelling rule.
 */
#include "platform/informes/PlantillaInforme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace informes {

namespace {

// Lower case without accents, so "Parámetros" and "parametros" are one word.
QString normalizar(const QString& s) {
  // Form D splits an accented letter into its base letter and a combining mark, and the mark is
  // then dropped. "Tamaño" becomes "tamano", so the keywords in this code must be written in lower
  // case without accents or they will not match.
  QString r;
  for (QChar c : s.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) r += c.toLower();
  return r;
}

// Group 1 is the header's words without outer blanks, group 2 the rest of the line, where the
// properties are: "[detalle] alto=5" gives "detalle" and " alto=5". The first closing bracket ends
// the header.
const QRegularExpression& encabezadoSeccion() {
  static const QRegularExpression re(
      QStringLiteral("^\\s*\\[\\s*([^\\]]*?)\\s*\\](.*)$"));
  return re;
}

// Tests the first word of a header alone. This is how leerLinea tells a header from a query line
// that begins with a bracket: "[x]" inside [consulta] stays SQL, while a line beginning with
// "[orden]" ends the query. A new section word must be added here as well as in abrirSeccion.
bool esPalabraDeSeccion(const QString& primera) {
  static const char* const palabras[] = {"informe", "parametros", "consulta", "orden", "grupos", "encabezado",
                                         "detalle", "pie", "subinforme", "fin"};
  const QString p = normalizar(primera);
  for (const char* w : palabras)
    if (p == QLatin1String(w)) return true;
  return false;
}

// Reads one text and is then spent: the stack, the section and the error are not reset between
// calls to leer(), so desdeTexto makes a new one each time.
class Lector {
 public:
  Lector(const QString& nombre) : nombre_(nombre) {}

  std::shared_ptr<PlantillaInforme> leer(const QString& texto, ErrorInforme* error) {
    auto raiz = std::make_shared<PlantillaInforme>();
    raiz->nombre = nombre_;
    // The stack holds plain pointers. The root is owned by raiz and an inline subreport by the
    // shared pointer in its parent's list, so the pointers stay good when those lists grow.
    pila_.push_back(raiz.get());
    const QStringList lineas = texto.split(u'\n');
    for (int i = 0; i < lineas.size() && error_.isEmpty(); ++i) {
      linea_ = i + 1;
      QString l = lineas[i];
      // Splitting at the line feed leaves the carriage return of files with CRLF endings, which
      // would otherwise end up inside the stored SQL.
      if (l.endsWith(u'\r')) l.chop(1);
      leerLinea(l);
    }
    // No header follows the last section, so it is closed here; without this a final query would
    // be lost and a final band would keep no computed height.
    if (error_.isEmpty()) cerrarSeccion();
    // More than the root left on the stack means an inline subreport was not closed. The failure
    // is given at the last line, where the closing header was still awaited.
    if (error_.isEmpty() && pila_.size() > 1) {
      linea_ = static_cast<int>(lineas.size());
      fallar(QStringLiteral("falta [fin subinforme] del subinforme \"%1\"").arg(pila_.back()->nombre));
    }
    if (error_.isEmpty()) validar(*raiz);
    if (!error_.isEmpty()) {
      // The half-read tree is dropped with raiz, so a caller gets either a checked template or
      // null with the error filled in.
      if (error)
        *error = ErrorInforme::de(kErrorPlantillaInvalida, QStringLiteral("Plantilla ") + nombre_, error_);
      return nullptr;
    }
    return raiz;
  }

 private:
  // Banda stands for every kind of band; the one being filled is the last in the current
  // template's list. After a subreport header or its closing one the section is Ninguna, so a
  // loose line there is an error.
  enum class Seccion { Ninguna, Informe, Parametros, Consulta, Orden, Grupos, Banda };

  PlantillaInforme& actual() { return *pila_.back(); }

  // Only the first message is kept, since later ones may just follow from it. It returns false so
  // that a bool function can fail and return in one statement.
  bool fallar(const QString& m) {
    if (error_.isEmpty()) error_ = QStringLiteral("línea %1: %2").arg(linea_).arg(m);
    return false;
  }

  void leerLinea(const QString& l) {
    const QString t = l.trimmed();
    const auto m = encabezadoSeccion().match(l);
    const bool encabezado = m.hasMatch() && esPalabraDeSeccion(m.captured(1).section(u' ', 0, 0, QString::SectionSkipEmpty));
    // Must come before the test for blank lines: a query keeps its lines untrimmed, blank ones
    // included, and loses just those whose first visible character is "#".
    if (seccion_ == Seccion::Consulta && !encabezado) {
      if (!t.startsWith(u'#')) sql_ << l;
      return;
    }
    if (t.isEmpty() || t.startsWith(u'#')) return;
    if (encabezado) {
      cerrarSeccion();
      abrirSeccion(m.captured(1), m.captured(2));
      return;
    }
    // A bracket here did not open with a known section word, or was not closed.
    if (t.startsWith(u'[')) {
      fallar(QStringLiteral("sección desconocida %1").arg(t));
      return;
    }
    std::vector<Token> tokens;
    QString e;
    if (!tokenizar(l, tokens, &e, true)) {
      fallar(e);
      return;
    }
    // The readers below take the first token as real and look at the one after it. They rely on
    // the list ending in a Fin token, which lets them look one past any token that is not Fin.
    if (tokens.front().tipo == Token::Fin) return;
    switch (seccion_) {
      case Seccion::Ninguna: fallar(QStringLiteral("texto fuera de toda sección")); break;
      case Seccion::Informe: leerAjuste(tokens); break;
      case Seccion::Parametros: leerParametro(tokens); break;
      case Seccion::Orden: leerOrden(t); break;
      case Seccion::Grupos: leerGrupo(tokens); break;
      case Seccion::Banda: leerElemento(tokens); break;
      case Seccion::Consulta: break;
    }
  }

  // Finishes what the open section has gathered. It writes to the current template, so it has to
  // run before abrirSeccion pushes or pops the stack; otherwise a subreport's last query or band
  // would be sought in another template.
  void cerrarSeccion() {
    if (seccion_ == Seccion::Consulta) {
      while (!sql_.isEmpty() && sql_.back().trimmed().isEmpty()) sql_.removeLast();
      while (!sql_.isEmpty() && sql_.front().trimmed().isEmpty()) sql_.removeFirst();
      // Blank lines at both ends are gone by now; those between lines of SQL stay.
      actual().consulta = sql_.join(u'\n');
      sql_.clear();
    }
    if (seccion_ == Seccion::Banda) {
      Banda& b = actual().bandas.back();
      // A band with no height, or zero, reaches down to its lowest element. A line may run
      // upwards, so its lower end is the larger of the two: a text at y 2 with height 5 ends at 7,
      // a line from y 9 to y 4 has height -5 and counts as 9, and the band gets 9.
      if (b.alto <= 0) {
        for (const Elemento& el : b.elementos)
          b.alto = std::max(b.alto, el.tipo == Elemento::Linea ? std::max(el.y, el.y + el.alto) : el.y + el.alto);
      }
    }
    seccion_ = Seccion::Ninguna;
  }

  void abrirSeccion(const QString& cabecera, const QString& resto) {
    const QStringList palabras = cabecera.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString p0 = normalizar(palabras.value(0));
    const QString p1 = normalizar(palabras.value(1));
    std::vector<Token> props;
    QString e;
    if (!tokenizar(resto, props, &e, true)) {
      fallar(e);
      return;
    }
    // For sections written as a single bare word. "[orden] x" fails for its property and "[orden
    // x]" as an unknown section; the section is opened only when this returns true.
    auto sinPropiedades = [&]() {
      if (props.front().tipo != Token::Fin) return fallar(QStringLiteral("[%1] no lleva propiedades").arg(cabecera));
      if (palabras.size() != 1) return fallar(QStringLiteral("sección desconocida [%1]").arg(cabecera));
      return true;
    };
    if (p0 == u"informe") {
      if (sinPropiedades()) seccion_ = Seccion::Informe;
    } else if (p0 == u"parametros") {
      if (sinPropiedades()) seccion_ = Seccion::Parametros;
    } else if (p0 == u"consulta") {
      if (sinPropiedades()) {
        if (!actual().consulta.isEmpty()) fallar(QStringLiteral("la consulta ya fue escrita"));
        seccion_ = Seccion::Consulta;
      }
    } else if (p0 == u"orden") {
      if (sinPropiedades()) seccion_ = Seccion::Orden;
    } else if (p0 == u"grupos") {
      if (sinPropiedades()) seccion_ = Seccion::Grupos;
    } else if (p0 == u"subinforme") {
      abrirSubinforme(palabras, props);
    } else if (p0 == u"fin" && p1 == u"subinforme" && palabras.size() == 2) {
      // The bottom of the stack is the main template, which must never be popped because actual()
      // reads the top without a test.
      if (pila_.size() < 2) {
        fallar(QStringLiteral("[fin subinforme] sin subinforme abierto"));
        return;
      }
      // Only the pointer goes; the parent still owns the subreport. The lines that follow belong
      // to the parent again, and need a new section header first.
      pila_.pop_back();
    } else {
      // Anything else is tried as a band, and abrirBanda refuses what is not one, such as "[fin]"
      // alone.
      abrirBanda(cabecera, palabras, props);
    }
  }

  void abrirSubinforme(const QStringList& palabras, const std::vector<Token>& props) {
    // One word, or a template name with its copy number ("X.RPT - 01").
    const QString nombre = nombreSubinforme(palabras.mid(1).join(u' '));
    // "[subinforme X.rpt - 01]" has four words and passes because its name has the form of a copy;
    // "[subinforme ventas anuales]" has three and fails.
    if (palabras.size() < 2 || (palabras.size() > 2 && copiaDeSubinforme(nombre).isEmpty())) {
      fallar(QStringLiteral("se escribe [subinforme NOMBRE]"));
      return;
    }
    SubinformePlantilla s;
    s.nombre = nombre;
    // Names are compared without regard to case and with the copy number in its settled form, so
    // "X.rpt-01" collides with "x.rpt - 01".
    if (actual().indiceSubinforme(s.nombre) >= 0) {
      fallar(QStringLiteral("el subinforme \"%1\" ya existe").arg(s.nombre));
      return;
    }
    size_t i = 0;
    while (props[i].tipo != Token::Fin) {
      if (props[i].esNombre("plantilla") && props[i + 1].esSimbolo("=")) {
        i += 2;
        s.referencia = leerNombreCompuesto(props, i);
        if (s.referencia.isEmpty()) {
          fallar(QStringLiteral("falta el archivo de la plantilla del subinforme"));
          return;
        }
      } else {
        fallar(QStringLiteral("propiedad desconocida \"%1\" del subinforme").arg(props[i].texto));
        return;
      }
    }
    // The template file comes from the first of three that gives one: the "plantilla" property,
    // the file a copy name holds ("X.rpt - 02" gives "X.rpt"), or the name itself when it ends in
    // ".rpt". If none does, the subreport is written inline.
    if (s.referencia.isEmpty()) s.referencia = copiaDeSubinforme(s.nombre);
    if (s.referencia.isEmpty() && s.nombre.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
      s.referencia = s.nombre;
    if (s.referencia.isEmpty()) {
      // The child starts with the font and size its parent has at this point, so an [informe]
      // section of the parent that comes later does not change them. Being on top of the stack, it
      // receives the sections that follow.
      auto hija = std::make_shared<PlantillaInforme>();
      hija->nombre = s.nombre;
      hija->fuente = actual().fuente;
      hija->tamano = actual().tamano;
      s.plantilla = hija;
      actual().subinformes.push_back(s);
      pila_.push_back(hija.get());
    } else {
      // A subreport with its own file is not pushed: the next sections still belong to the parent,
      // and a closing header for it would be an error.
      actual().subinformes.push_back(s);
    }
  }

  // The band is built apart and added at the end, together with the change of section. So while
  // the section is Banda the list has a last band, which leerElemento and cerrarSeccion count on.
  void abrirBanda(const QString& cabecera, const QStringList& palabras, const std::vector<Token>& props) {
    Banda b;
    b.linea = linea_;
    const QString p0 = normalizar(palabras.value(0));
    const QString p1 = normalizar(palabras.value(1));
    // How many words the header must have: 1 for [detalle], 2 for [pie pagina], 3 for [encabezado
    // grupo cliente]. Zero means that it names no band.
    int esperadas = 0;
    if (p0 == u"detalle") {
      b.tipo = TipoBanda::Detalle;
      esperadas = 1;
    } else if ((p0 == u"encabezado" || p0 == u"pie") && (p1 == u"informe" || p1 == u"pagina" || p1 == u"grupo")) {
      const bool enc = p0 == u"encabezado";
      esperadas = 2;
      if (p1 == u"informe") b.tipo = enc ? TipoBanda::EncabezadoInforme : TipoBanda::PieInforme;
      if (p1 == u"pagina") b.tipo = enc ? TipoBanda::EncabezadoPagina : TipoBanda::PiePagina;
      if (p1 == u"grupo") {
        b.tipo = enc ? TipoBanda::EncabezadoGrupo : TipoBanda::PieGrupo;
        esperadas = 3;
        const QString g = palabras.value(2);
        // Looks only among the groups read so far in this same template, hence [grupos] has to
        // come before its bands. The band keeps the group's position in that list, not its name.
        const auto& gs = actual().grupos;
        for (size_t k = 0; k < gs.size(); ++k)
          if (gs[k].nombre.compare(g, Qt::CaseInsensitive) == 0) b.grupo = static_cast<int>(k);
        if (b.grupo < 0 && palabras.size() == 3) {
          fallar(QStringLiteral("el grupo \"%1\" no está declarado en [grupos]").arg(g));
          return;
        }
      }
    }
    if (esperadas == 0 || palabras.size() != esperadas) {
      fallar(QStringLiteral("sección desconocida [%1]").arg(cabecera));
      return;
    }
    size_t i = 0;
    while (props[i].tipo != Token::Fin && error_.isEmpty()) {
      // This reference stays on the property's name while i moves on to its value, so the messages
      // below can still quote it.
      const Token& t = props[i];
      const QString clave = normalizar(t.texto);
      if (t.tipo != Token::Nombre) {
        fallar(QStringLiteral("se esperaba una propiedad de la banda y se encontró \"%1\"").arg(t.texto));
        return;
      }
      ++i;
      if (clave == u"alto") {
        if (!props[i].esSimbolo("=") || props[i + 1].tipo != Token::Numero) {
          fallar(QStringLiteral("se escribe alto=N (milímetros)"));
          return;
        }
        b.alto = props[i + 1].texto.toDouble();
        i += 2;
      } else if (clave == u"visible_si") {
        auto ex = expresionTras(props, i);
        if (!ex) return;
        b.visibleSi = std::move(ex);
      } else if (clave == u"nueva_pagina_antes") {
        b.nuevaPaginaAntes = true;
      } else if (clave == u"nueva_pagina_despues") {
        // Any other kind of band gets "repetir" reported as an unknown property.
        b.nuevaPaginaDespues = true;
      } else if (clave == u"repetir" && b.tipo == TipoBanda::EncabezadoGrupo) {
        b.repetir = true;
      } else {
        fallar(QStringLiteral("propiedad desconocida \"%1\" de la banda").arg(t.texto));
        return;
      }
    }
    actual().bandas.push_back(std::move(b));
    seccion_ = Seccion::Banda;
  }

  // "= expresión" after a property name.
  std::optional<Expresion> expresionTras(const std::vector<Token>& t, size_t& i) {
    // On entry i is just after the name, which is why the message quotes the token before it. On
    // success i is left at the first token after the expression, where the caller goes on reading.
    if (!t[i].esSimbolo("=")) {
      fallar(QStringLiteral("falta \"=\" después de \"%1\"").arg(t[i - 1].texto));
      return std::nullopt;
    }
    ++i;
    QString e;
    auto ex = Expresion::analizarDesde(t, i, &e);
    if (!ex) fallar(e);
    return ex;
  }

  // Reads a quoted name whole, or joins words and numbers linked by "." or "-". The blanks around
  // a dash are lost, so X.RPT - 01 becomes "X.RPT-01", which nombreSubinforme later settles. It
  // stops at a word with no link before it, leaving an element's properties unread; an empty
  // result means there was no name.
  static QString leerNombreCompuesto(const std::vector<Token>& t, size_t& i) {
    if (t[i].tipo == Token::Texto) return t[i++].texto;
    QString n;
    while (t[i].tipo == Token::Nombre || t[i].tipo == Token::Numero) {
      n += t[i++].texto;
      if (!t[i].esSimbolo(".") && !t[i].esSimbolo("-")) break;
      n += t[i++].texto;
    }
    return n;
  }

  void leerAjuste(const std::vector<Token>& t) {
    const QString clave = normalizar(t[0].texto);
    if (t[0].tipo != Token::Nombre || !t[1].esSimbolo("=")) {
      fallar(QStringLiteral("se escribe clave = valor"));
      return;
    }
    // Each branch below must leave i just after what it has used, because the test at the end
    // treats whatever remains as an error.
    size_t i = 2;
    PlantillaInforme& p = actual();
    if (clave == u"titulo") {
      if (t[i].tipo != Token::Texto) {
        fallar(QStringLiteral("el título va entre comillas"));
        return;
      }
      p.titulo = t[i++].texto;
    } else if (clave == u"papel") {
      const QString nombre = normalizar(t[i].texto);
      // Two numbers are width and height in millimetres, as in "papel = 210 297". Either form may
      // be followed by the orientation; without it the orientation stays as it was.
      if (t[i].tipo == Token::Numero && t[i + 1].tipo == Token::Numero) {
        p.papel = QPageSize(QSizeF(t[i].texto.toDouble(), t[i + 1].texto.toDouble()), QPageSize::Millimeter);
        i += 2;
      } else {
        static const std::pair<const char*, QPageSize::PageSizeId> papeles[] = {
            {"a4", QPageSize::A4}, {"a3", QPageSize::A3}, {"a5", QPageSize::A5},
            {"carta", QPageSize::Letter}, {"oficio", QPageSize::Legal}};
        bool hallado = false;
        for (const auto& [n, id] : papeles) {
          if (nombre == QLatin1String(n)) {
            p.papel = QPageSize(id);
            hallado = true;
          }
        }
        if (!hallado) {
          fallar(QStringLiteral("papel desconocido \"%1\": A4, A3, A5, carta, oficio o ancho y alto en mm").arg(t[i].texto));
          return;
        }
        ++i;
      }
      if (t[i].tipo == Token::Nombre) {
        const QString o = normalizar(t[i].texto);
        if (o == u"vertical") p.orientacion = QPageLayout::Portrait;
        else if (o == u"horizontal") p.orientacion = QPageLayout::Landscape;
        else {
          fallar(QStringLiteral("orientación desconocida \"%1\": vertical u horizontal").arg(t[i].texto));
          return;
        }
        ++i;
      }
    } else if (clave == u"margenes") {
      double m[4];
      for (double& v : m) {
        if (t[i].tipo != Token::Numero) {
          fallar(QStringLiteral("márgenes: cuatro números en mm (izquierdo, superior, derecho, inferior)"));
          return;
        }
        v = t[i++].texto.toDouble();
      }
      // The order written, left, top, right and bottom, is the one QMarginsF takes.
      p.margenes = QMarginsF(m[0], m[1], m[2], m[3]);
    } else if (clave == u"fuente") {
      if (t[i].tipo != Token::Texto && t[i].tipo != Token::Nombre) {
        fallar(QStringLiteral("fuente: nombre y tamaño en puntos"));
        return;
      }
      p.fuente = t[i++].texto;
      // The size may be left out, and then the template keeps the one it had.
      if (t[i].tipo == Token::Numero) p.tamano = t[i++].texto.toDouble();
    } else {
      fallar(QStringLiteral("ajuste desconocido \"%1\"").arg(t[0].texto));
      return;
    }
    if (t[i].tipo != Token::Fin) fallar(QStringLiteral("sobra \"%1\"").arg(t[i].texto));
  }

  void leerParametro(const std::vector<Token>& t) {
    if (t[0].tipo != Token::Nombre || !esNombreValido(t[0].texto) || !t[1].esSimbolo("=")) {
      fallar(QStringLiteral("se escribe nombre = valor por defecto"));
      return;
    }
    if (actual().parametro(t[0].texto)) {
      fallar(QStringLiteral("el parámetro \"%1\" ya está declarado").arg(t[0].texto));
      return;
    }
    size_t i = 2;
    QString e;
    auto ex = Expresion::analizarDesde(t, i, &e);
    if (!ex) {
      fallar(e);
      return;
    }
    if (t[i].tipo != Token::Fin) {
      fallar(QStringLiteral("sobra \"%1\"").arg(t[i].texto));
      return;
    }
    // Since a default reads neither rows nor other parameters, it has a value before the query
    // runs and the order of the declarations does not matter.
    if (!ex->esConstante()) {
      fallar(QStringLiteral("el valor por defecto de \"%1\" no puede leer campos ni otros parámetros").arg(t[0].texto));
      return;
    }
    actual().parametros.push_back({t[0].texto, std::move(*ex)});
  }

  // Takes the line's text rather than its tokens, because leerCampoOrden does its own reading. The
  // order of the lines is kept in the list.
  void leerOrden(const QString& linea) {
    QString e;
    auto c = leerCampoOrden(linea, &e);
    if (!c) {
      fallar(e);
      return;
    }
    actual().orden.push_back(*c);
  }

  void leerGrupo(const std::vector<Token>& t) {
    if (t[0].tipo != Token::Nombre || !t[1].esSimbolo("=") || t[2].tipo != Token::Referencia) {
      fallar(QStringLiteral("se escribe nombre = {alias.CAMPO} [ascendente|descendente|original]"));
      return;
    }
    Grupo g;
    g.nombre = t[0].texto;
    for (const Grupo& otro : actual().grupos)
      if (otro.nombre.compare(g.nombre, Qt::CaseInsensitive) == 0) {
        fallar(QStringLiteral("el grupo \"%1\" ya está declarado").arg(g.nombre));
        return;
      }
    QString e;
    // The reference is wrapped as a sort field to get the same checks and lower case. The "+" is
    // there only because the form demands a sign; the direction comes from the word that follows.
    // "cliente = {c.NOMBRE} descendente" gives alias "c", field "nombre" and a descending group.
    auto c = leerCampoOrden(QStringLiteral("+{") + t[2].texto + u'}', &e);
    if (!c) {
      fallar(e);
      return;
    }
    g.alias = c->alias;
    g.campo = c->campo;
    size_t i = 3;
    if (t[i].tipo == Token::Nombre) {
      const QString o = normalizar(t[i].texto);
      if (o == u"descendente") g.descendente = true;
      else if (o == u"original") g.ordenOriginal = true;
      else if (o != u"ascendente") {
        fallar(QStringLiteral("orden de grupo desconocido \"%1\"").arg(t[i].texto));
        return;
      }
      ++i;
    }
    if (t[i].tipo != Token::Fin) {
      fallar(QStringLiteral("sobra \"%1\"").arg(t[i].texto));
      return;
    }
    // Bands refer to groups by their position here, so the list must not be reordered once bands
    // have been read.
    actual().grupos.push_back(g);
  }

  // Reads exactly the count asked for and leaves i after the last one. The minus sign is a token
  // of its own, so -3 takes two tokens. On failure the array may be partly filled, and the caller
  // must not use it.
  bool leerNumeros(const std::vector<Token>& t, size_t& i, double* v, int cuantos) {
    for (int k = 0; k < cuantos; ++k) {
      bool negativo = false;
      if (t[i].esSimbolo("-")) {
        negativo = true;
        ++i;
      }
      if (t[i].tipo != Token::Numero)
        return fallar(QStringLiteral("\"%1\" lleva %2 números (milímetros) tras su nombre").arg(t[0].texto).arg(cuantos));
      v[k] = t[i++].texto.toDouble() * (negativo ? -1 : 1);
    }
    return true;
  }

  // Takes the names and "#rrggbb" forms that QColor knows; anything else gives no value, which
  // leerElemento reports as an invalid one.
  static std::optional<QColor> color(const Token& t) {
    QColor c(t.texto);
    if (!c.isValid()) return std::nullopt;
    return c;
  }

  void leerElemento(const std::vector<Token>& t) {
    Elemento el;
    el.linea = linea_;
    const QString tipo = normalizar(t[0].texto);
    if (tipo == u"texto") el.tipo = Elemento::Texto;
    else if (tipo == u"linea") el.tipo = Elemento::Linea;
    else if (tipo == u"rectangulo") el.tipo = Elemento::Rectangulo;
    else if (tipo == u"imagen") el.tipo = Elemento::Imagen;
    else if (tipo == u"subinforme") el.tipo = Elemento::Subinforme;
    else {
      fallar(QStringLiteral("elemento desconocido \"%1\": texto, linea, rectangulo, imagen o subinforme").arg(t[0].texto));
      return;
    }
    size_t i = 1;
    double v[4];
    if (!leerNumeros(t, i, v, 4)) return;
    el.x = v[0];
    el.y = v[1];
    // A line is written as its two ends, the other elements as position and size. "linea 10 5 200
    // 5" gives width 190 and height 0; a line may have zero or negative sizes, hence its exemption
    // from the test below.
    el.ancho = el.tipo == Elemento::Linea ? v[2] - v[0] : v[2];
    el.alto = el.tipo == Elemento::Linea ? v[3] - v[1] : v[3];
    if (el.tipo != Elemento::Linea && (el.ancho <= 0 || el.alto <= 0)) {
      fallar(QStringLiteral("el ancho y el alto deben ser mayores que cero"));
      return;
    }
    // What follows the four numbers depends on the type: an expression for a text or image, a name
    // for a subreport, and nothing but properties for a line or rectangle.
    if (el.tipo == Elemento::Texto || el.tipo == Elemento::Imagen) {
      QString e;
      el.valor = Expresion::analizarDesde(t, i, &e);
      if (!el.valor) {
        fallar(e);
        return;
      }
    } else if (el.tipo == Elemento::Subinforme) {
      el.subinforme = leerNombreCompuesto(t, i);
      if (el.subinforme.isEmpty()) {
        fallar(QStringLiteral("falta el nombre del subinforme"));
        return;
      }
    }
    while (t[i].tipo != Token::Fin && error_.isEmpty()) {
      if (t[i].tipo != Token::Nombre) {
        fallar(QStringLiteral("se esperaba una propiedad y se encontró \"%1\"").arg(t[i].texto));
        return;
      }
      const QString clave = normalizar(t[i].texto);
      ++i;
      // Decides between a bare word and a "name = value" pair. Some words exist in both forms:
      // "borde" alone draws 0.2, "borde=0.5" sets its own width.
      const bool conValor = t[i].esSimbolo("=");
      // Moves i past the "=" and the value, so it may be called once per property. Afterwards the
      // value is at i - 1 and the property's name at i - 3.
      auto valorSimple = [&]() -> const Token& {
        static const Token vacio;
        if (!conValor) return vacio;
        i += 2;
        return t[i - 1];
      };
      if (!conValor) {
        if (clave == u"izquierda") el.estilo.alineacion = Qt::AlignLeft;
        else if (clave == u"centro") el.estilo.alineacion = Qt::AlignHCenter;
        else if (clave == u"derecha") el.estilo.alineacion = Qt::AlignRight;
        else if (clave == u"negrita") el.estilo.negrita = true;
        else if (clave == u"cursiva") el.estilo.cursiva = true;
        else if (clave == u"subrayado") el.estilo.subrayado = true;
        else if (clave == u"crece" && (el.tipo == Elemento::Texto || el.tipo == Elemento::Subinforme)) el.crece = true;
        else if (clave == u"estirar" && el.tipo == Elemento::Imagen) el.estirar = true;
        else if (clave == u"borde") el.estilo.borde = 0.2;
        else if (clave == u"vincular" && el.tipo == Elemento::Subinforme && t[i].tipo == Token::Nombre) {
          // In "vincular cliente = {c.ID}" the word after "vincular" is a name and not "=", which
          // is why this is handled among the bare words. It may be repeated; each link is added to
          // the list.
          const QString parametro = t[i++].texto;
          auto ex = expresionTras(t, i);
          if (!ex) return;
          el.vinculos.emplace_back(parametro, std::move(*ex));
        } else {
          fallar(QStringLiteral("propiedad desconocida \"%1\"").arg(t[i - 1].texto));
          return;
        }
        continue;
      }
      // Handled before valorSimple, which takes a single token, because a condition may be many
      // tokens long.
      if (clave == u"visible_si") {
        auto ex = expresionTras(t, i);
        if (!ex) return;
        el.visibleSi = std::move(ex);
        continue;
      }
      const Token& valor = valorSimple();
      if (clave == u"tamano" && valor.tipo == Token::Numero) {
        el.estilo.tamano = valor.texto.toDouble();
      } else if (clave == u"fuente" && (valor.tipo == Token::Texto || valor.tipo == Token::Nombre)) {
        el.estilo.fuente = valor.texto;
      } else if (clave == u"formato" && (valor.tipo == Token::Texto || valor.tipo == Token::Nombre)) {
        // Checked while reading, so a bad pattern is reported with its line instead of surfacing
        // when the report is drawn.
        if (!ValorInforme::formatoValido(valor.texto)) {
          fallar(QStringLiteral("formato desconocido \"%1\": importe, entero, fecha, fechahora, hora, texto o un patrón como '#.##0,00'").arg(valor.texto));
          return;
        }
        el.estilo.formato = valor.texto;
      } else if ((clave == u"color" || clave == u"fondo") && color(valor)) {
        (clave == u"color" ? el.estilo.color : el.estilo.fondo) = *color(valor);
      } else if (clave == u"borde" && valor.tipo == Token::Numero) {
        el.estilo.borde = valor.texto.toDouble();
      } else if (clave == u"grosor" && valor.tipo == Token::Numero) {
        el.grosor = valor.texto.toDouble();
      } else {
        fallar(QStringLiteral("valor no válido para \"%1\"").arg(t[i - 3].texto));
        return;
      }
    }
    if (error_.isEmpty()) actual().bandas.back().elementos.push_back(std::move(el));
  }

  // Checks that need the whole template: parameters and subreports named by
  // elements exist; groups have their bands declared after [grupos].
  void validar(const PlantillaInforme& p) {
    // Walks an expression's nodes. The line is set back to that of the band or element, since by
    // now the reader stands at the end of the text. The last argument says whether suma() and
    // cuenta() are allowed: they are in an element's value, but not in a visibility condition or a
    // link.
    auto revisar = [&](const std::optional<Expresion>& ex, int linea, bool agregados) {
      if (!ex || !error_.isEmpty()) return;
      ex->recorrer([&](const Nodo& n) {
        linea_ = linea;
        if (n.tipo == Nodo::Parametro && !p.parametro(n.nombre))
          fallar(QStringLiteral("el parámetro {@%1} no está declarado en [parametros]").arg(n.texto));
        if (!agregados && n.tipo == Nodo::Funcion && (n.nombre == u"suma" || n.nombre == u"cuenta"))
          fallar(QStringLiteral("%1() no se usa en la visibilidad").arg(n.nombre));
      });
    };
    for (const Banda& b : p.bandas) {
      if ((b.tipo == TipoBanda::EncabezadoGrupo || b.tipo == TipoBanda::PieGrupo) && b.grupo < 0) {
        linea_ = b.linea;
        fallar(QStringLiteral("banda de grupo sin grupo"));
      }
      revisar(b.visibleSi, b.linea, false);
      for (const Elemento& el : b.elementos) {
        revisar(el.valor, el.linea, true);
        revisar(el.visibleSi, el.linea, false);
        // The parameters read by a link's expression are looked for in this template, the one that
        // holds the element, not in the subreport it feeds.
        for (const auto& v : el.vinculos) revisar(v.second, el.linea, false);
        if (el.tipo == Elemento::Subinforme && p.indiceSubinforme(el.subinforme) < 0) {
          linea_ = el.linea;
          fallar(QStringLiteral("el subinforme \"%1\" no está declarado").arg(el.subinforme));
        }
      }
    }
    // An inline subreport is checked against its own declarations, so it cannot read a parameter
    // that only its parent declares. One taken from a file has no content here to check.
    for (const SubinformePlantilla& s : p.subinformes)
      if (s.plantilla && s.referencia.isEmpty()) validar(*s.plantilla);
  }

  QString nombre_;
  // The last one is the template being filled; the rest are its open parents, down to the root.
  std::vector<PlantillaInforme*> pila_;
  Seccion seccion_ = Seccion::Ninguna;
  // Lines of the open query, joined and emptied when its section closes.
  QStringList sql_;
  int linea_ = 0;
  // Empty while all goes well; it is also the flag that stops the loops.
  QString error_;
};

}  // namespace

// Reads "+{alias.CAMPO}" or "-{CAMPO}". Blanks are allowed around the sign, braces and parts, but
// nothing may follow the closing brace. The error pointer may be null.
std::optional<CampoOrden> leerCampoOrden(const QString& texto, QString* error) {
  const QString t = texto.trimmed();
  auto fallar = [&](const QString& m) -> std::optional<CampoOrden> {
    if (error) *error = m;
    return std::nullopt;
  };
  if (!t.startsWith(u'+') && !t.startsWith(u'-'))
    return fallar(QStringLiteral("el campo de orden \"%1\" debe comenzar con + o -").arg(t));
  const QString resto = t.mid(1).trimmed();
  if (!resto.startsWith(u'{') || !resto.endsWith(u'}'))
    return fallar(QStringLiteral("el campo de orden \"%1\" debe ir entre llaves: +{alias.CAMPO}").arg(t));
  const QStringList partes = resto.mid(1, resto.size() - 2).trimmed().split(u'.');
  if (partes.size() > 2 || !std::all_of(partes.begin(), partes.end(),
                                        [](const QString& s) { return esNombreValido(s.trimmed()); }))
    return fallar(QStringLiteral("el campo de orden \"%1\" no es {alias.CAMPO}").arg(t));
  CampoOrden c;
  c.descendente = t.startsWith(u'-');
  // "-{v.FECHA}" gives a descending field "fecha" with alias "v"; without a dot the alias stays
  // empty. Both are kept in lower case, so code comparing them must use lower case too.
  c.campo = partes.back().trimmed().toLower();
  if (partes.size() == 2) c.alias = partes[0].trimmed().toLower();
  return c;
}

std::shared_ptr<PlantillaInforme> PlantillaInforme::leer(const QString& ruta, ErrorInforme* error) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error)
      *error = ErrorInforme::de(kErrorPlantillaNoEncontrada, QStringLiteral("Plantilla"),
                                QStringLiteral("No se puede leer la plantilla %1").arg(ruta));
    return nullptr;
  }
  // The text is read as UTF-8, and only the file's name, without its folder, goes into the
  // template and its error messages.
  return desdeTexto(QString::fromUtf8(f.readAll()), QFileInfo(ruta).fileName(), error);
}

std::shared_ptr<PlantillaInforme> PlantillaInforme::desdeTexto(const QString& texto, const QString& nombre,
                                                               ErrorInforme* error) {
  return Lector(nombre).leer(texto, error);
}

// The pointer leads into the template's own list, so it is good only while the template lives and
// no parameter is added. Null means not declared.
const ParametroPlantilla* PlantillaInforme::parametro(const QString& nombre) const {
  for (const ParametroPlantilla& p : parametros)
    if (p.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &p;
  return nullptr;
}

int PlantillaInforme::indiceSubinforme(const QString& nombre) const {
  // Settling the name first lets "X.rpt-01", as an element may give it, find the subreport stored
  // as "X.rpt - 01".
  const QString buscado = nombreSubinforme(nombre);
  for (size_t i = 0; i < subinformes.size(); ++i)
    if (subinformes[i].nombre.compare(buscado, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

namespace {
// "X.rpt - 01", "X.rpt-01": a second (third...) inclusion of the template X.rpt.
const QRegularExpression& formaCopia() {
  static const QRegularExpression r(QStringLiteral("^(\\S+\\.rpt)\\s*-\\s*(\\d+)$"),
                                    QRegularExpression::CaseInsensitiveOption);
  return r;
}
}  // namespace

// Gives a copy the single form "X.rpt - 01" and only trims other names. The digits stay as
// written, so "- 1" and "- 01" are different subreports.
QString nombreSubinforme(const QString& nombre) {
  const auto m = formaCopia().match(nombre.trimmed());
  return m.hasMatch() ? m.captured(1) + QStringLiteral(" - ") + m.captured(2) : nombre.trimmed();
}

// The template file a copy name refers to, without its number. Empty means that the name is not a
// copy, which abrirSubinforme uses as its test.
QString copiaDeSubinforme(const QString& nombre) {
  const auto m = formaCopia().match(nombre.trimmed());
  return m.hasMatch() ? m.captured(1) : QString();
}

// The paper is kept as given and turned only here: A4 is 210 by 297 mm, and 297 by 210 when
// horizontal.
QSizeF PlantillaInforme::tamanoPagina() const {
  const QSizeF s = papel.size(QPageSize::Millimeter);
  return orientacion == QPageLayout::Landscape ? s.transposed() : s;
}

QString buscarSinMayusculas(const QString& carpeta, const QString& nombre) {
  // A name with a folder in it is refused, so the search stays within the one given.
  if (nombre.isEmpty() || nombre.contains(u'/')) return {};
  const QDir dir(carpeta);
  const QString directo = dir.filePath(nombre);
  // The exact spelling wins over another that differs only in case. Otherwise the first match in
  // the folder's listing is returned, with the spelling it has on disk, since file systems may
  // tell the two apart.
  if (QFileInfo(directo).isFile()) return directo;
  for (const QString& f : dir.entryList(QDir::Files))
    if (f.compare(nombre, Qt::CaseInsensitive) == 0) return dir.filePath(f);
  return {};
}

}  // namespace informes
