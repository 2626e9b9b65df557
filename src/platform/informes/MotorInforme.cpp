/*
 * Runs a report from its template: parameters, query, rows, laid-out document and finally a
 * preview, a print job or a PDF. The setters only store what the host asks and mark the current
 * document as out of date; the checks and the query happen when the report is prepared. Preparing
 * publishes the document only once every step has worked. Subreports are built on demand by a
 * factory that carries a shared copy of the settings, so an open preview does not depend on the
 * engine. Failures pass through one method that records the error and the failed state.
 */
#include "platform/informes/MotorInforme.h"

#include "platform/Conexion.h"
#include "platform/informes/FormulaSeleccion.h"
#include "platform/informes/ImpresoraCups.h"
#include "platform/informes/ProveedorConexion.h"
#include "platform/informes/TextoSQL.h"
#include "platform/informes/VistaInforme.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <limits>

namespace informes {

namespace {

// Nesting depth at which subreports are refused. The factory of the main report has depth 0, so
// eight levels can run and the ninth fails, which stops a template that reaches itself through a
// reference.
constexpr int kProfundidadMaxima = 8;

ErrorInforme errorPlantilla(const QString& nombre, const QString& descripcion) {
  return ErrorInforme::de(kErrorPlantillaInvalida, QStringLiteral("Plantilla ") + nombre, descripcion);
}

// Values of a template's parameters: each declared one takes the value
// given in `base` under its name, or its default.
ValoresParametros valoresDeclarados(const PlantillaInforme& p, const ValoresParametros& base) {
  ValoresParametros r;
  for (const ParametroPlantilla& par : p.parametros) {
    // Keys of `base` must be in lower case to be found. Values in it that the template does not
    // declare are left out of the result.
    const QString clave = par.nombre.toLower();
    r.insert(clave, base.contains(clave) ? base.value(clave) : par.porDefecto.evaluar(ContextoVacio()));
  }
  return r;
}

// The template `archivo` from the first folder that has it; nullptr when
// none has it (or, with the error, when it is not valid).
std::shared_ptr<PlantillaInforme> leerDeCarpetas(const QStringList& carpetas, const QString& archivo,
                                                 ErrorInforme* error) {
  for (const QString& carpeta : carpetas) {
    const QString ruta = buscarSinMayusculas(carpeta, archivo);
    // The first match ends the search even when it is invalid; later folders are not tried.
    if (!ruta.isEmpty()) return PlantillaInforme::leer(ruta, error);
  }
  return nullptr;
}

std::optional<ValorInforme> buscarEn(const ValoresParametros& v, const QString& nombre) {
  auto it = v.constFind(nombre.toLower());
  // No value means the parameter does not exist, which differs from one that exists and is null.
  if (it == v.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace

// What a subreport needs to run, kept apart from the engine so that a
// preview still open after the engine is gone can draw its subreports.
struct EntornoSubinformes {
  std::shared_ptr<ProveedorDatos> proveedor;
  QString propietario;
  // Used for its address alone, to tell whether a subreport hangs directly from the main template.
  const PlantillaInforme* principal = nullptr;
  std::shared_ptr<const PlantillaInforme> plantillaPrincipal;  // keeps `principal` alive
  // Queries set by the host, keyed by subreport name in lower case; the empty key is the main
  // report.
  QMap<QString, QString> consultas;
  QStringList carpetas;
  ValoresParametros valoresPrincipal;
  QString titulo;
  // References already looked up, including absent ones stored as null. It is mutable because the
  // factories share this structure as const.
  mutable QHash<QString, std::shared_ptr<PlantillaInforme>> referencias;
};

namespace {

// Builds the document of a subreport when its parent asks for it. Copies share one environment and
// differ only in depth.
class Fabrica {
 public:
  Fabrica(std::shared_ptr<const EntornoSubinformes> entorno, int profundidad)
      : e_(std::move(entorno)), profundidad_(profundidad) {}

  std::shared_ptr<DocumentoInforme> operator()(const PlantillaInforme& padre, const QString& nombre,
                                               const ValoresParametros& vinculos, ErrorInforme* error) const {
    const int i = padre.indiceSubinforme(nombre);
    // A null result without an error means there is nothing to show; callers must look at the
    // error to tell this from a failure.
    if (i < 0) return nullptr;
    const SubinformePlantilla& s = padre.subinformes[static_cast<size_t>(i)];
    if (profundidad_ >= kProfundidadMaxima) {
      if (error)
        *error = errorPlantilla(padre.nombre, QStringLiteral("El subinforme \"%1\" se incluye a sí mismo").arg(nombre));
      return nullptr;
    }
    std::shared_ptr<const PlantillaInforme> plantilla = s.plantilla;
    // A template embedded in the parent goes before a reference to a file.
    if (!plantilla && !s.referencia.isEmpty()) plantilla = referencia(s.referencia, error);
    if (!plantilla) return nullptr;

    ValoresParametros base = e_->valoresPrincipal;
    // Linked values override those of the main report: if both hold "nro", the link's one wins.
    // Their keys must already be in lower case, as the declared names are looked up that way.
    for (auto it = vinculos.constBegin(); it != vinculos.constEnd(); ++it) base.insert(it.key(), it.value());
    const ValoresParametros valores = valoresDeclarados(*plantilla, base);
    QString sql = plantilla->consulta;
    // A query set by the host applies only to direct children of the main template. A deeper
    // subreport with the same name keeps the query of its own template.
    const QString propia = &padre == e_->principal ? e_->consultas.value(s.nombre.toLower()) : QString();
    if (!propia.trimmed().isEmpty()) sql = propia;

    auto datos = consultar(*plantilla, nombre, sql, valores, error);
    if (!datos) return nullptr;
    // The new document gets a factory one level deeper, which is what makes the depth limit work.
    auto doc = std::make_shared<DocumentoInforme>(plantilla, datos, valores, Fabrica(e_, profundidad_ + 1),
                                                  e_->titulo, true);
    if (!doc->preparar(error)) return nullptr;
    return doc;
  }

  std::shared_ptr<PlantillaInforme> referencia(const QString& archivo, ErrorInforme* error) const {
    const QString clave = archivo.toLower();
    if (e_->referencias.contains(clave)) return e_->referencias.value(clave);
    auto p = leerDeCarpetas(e_->carpetas, archivo, error);
    // A template that is not there shows nothing, as a missing logo does.
    if (p || !error || !error->hay()) e_->referencias.insert(clave, p);
    return p;
  }

 private:
  std::shared_ptr<FuenteDatos> consultar(const PlantillaInforme& p, const QString& nombre, const QString& sql,
                                         const ValoresParametros& valores, ErrorInforme* error) const {
    // A subreport without a query is still laid out, over a source with no columns and no rows.
    if (sql.trimmed().isEmpty()) return std::make_shared<DatosEnMemoria>(std::vector<DatosEnMemoria::Columna>{});
    ConsultaPreparada c;
    QString motivo;
    if (!TextoSQL::sustituirMarcadores(TextoSQL::sinPuntoYComaFinal(sql), e_->propietario,
                                       [&](const QString& n) { return buscarEn(valores, n); }, c, &motivo)) {
      if (error) *error = errorPlantilla(p.nombre, motivo);
      return nullptr;
    }
    return e_->proveedor->consultar(nombre, c, error);
  }

  std::shared_ptr<const EntornoSubinformes> e_;
  int profundidad_;
};

}  // namespace

MotorInforme::MotorInforme() = default;

MotorInforme::~MotorInforme() {
  // A view with a parent belongs to that parent under Qt's ownership; only one without a parent is
  // deleted here.
  if (vista_ && !vista_->parent()) delete vista_.data();
}

// Returns the settings of a report to their starting values so that another can be set up. The
// connection, the owner and the extra reference folders are kept. A view that has a parent is only
// forgotten, not destroyed.
void MotorInforme::reiniciar() {
  if (vista_ && !vista_->parent()) delete vista_.data();
  vista_ = nullptr;
  padre_ = nullptr;
  ruta_.clear();
  plantilla_.reset();
  errorPlantilla_ = {};
  subinformeActual_.clear();
  consultas_.clear();
  formulas_.clear();
  parametrosFijados_.clear();
  orden_.clear();
  seleccion_.clear();
  titulo_.clear();
  destino_ = kDestinoVentana;
  copias_ = 1;
  impresora_.clear();
  paginaDesde_ = paginaHasta_ = 0;
  cola_.clear();
  estado_ = kEstadoSinIniciar;
  trabajo_ = 0;
  error_ = {};
  documento_.reset();
  vigente_ = false;
  ejecutada_ = {};
}

bool MotorInforme::setArchivoPlantilla(const QString& ruta) {
  vigente_ = false;
  ruta_ = ruta;
  // A load error is kept instead of being raised here; preparing the report later returns it.
  // Queries, parameters and order fields set earlier survive the change of template.
  errorPlantilla_ = {};
  plantilla_ = PlantillaInforme::leer(ruta, &errorPlantilla_);
  return plantilla_ != nullptr;
}

qint64 MotorInforme::largoPlantilla() const {
  const QFileInfo f(ruta_);
  // -1 tells a missing or unreadable file from an empty one, whose size is 0.
  return ruta_.isEmpty() || !f.isFile() || !f.isReadable() ? -1 : f.size();
}

void MotorInforme::setConexion(plataforma::Conexion* conexion) {
  vigente_ = false;
  // The connection is not owned and is asked again later whether it is open, so it must live as
  // long as the engine uses it.
  conexion_ = conexion;
  proveedor_ = conexion ? std::make_shared<ProveedorConexion>(*conexion) : nullptr;
}

bool MotorInforme::verificarConexion() const {
  if (!proveedor_) return false;
  // A provider without a connection object has nothing to ask and counts as ready.
  return !conexion_ || conexion_->abierta();
}

QString MotorInforme::consultaSQL() const { return consultas_.value(subinformeActual_.toLower()); }

void MotorInforme::setConsultaSQL(const QString& sql) {
  consultas_.insert(subinformeActual_.toLower(), sql);
  vigente_ = false;
}

const SubinformePlantilla* MotorInforme::subinforme(const PlantillaInforme& p, const QString& nombre) {
  const int i = p.indiceSubinforme(nombre);
  // The pointer leads into the template's own list and is valid only while that template lives
  // unchanged.
  return i < 0 ? nullptr : &p.subinformes[static_cast<size_t>(i)];
}

QStringList MotorInforme::carpetasDeReferencias() const {
  QStringList carpetas;
  // The template's own folder comes first, so a file beside it wins over one of the same name in
  // the added folders.
  if (!ruta_.isEmpty()) carpetas << QFileInfo(ruta_).absolutePath();
  return carpetas << carpetas_;
}

// Puts the template's query back as the query of the selected report or subreport, replacing what
// the host had set. An unknown subreport name changes no query.
void MotorInforme::recuperarConsulta() {
  if (!plantilla_) return;
  vigente_ = false;
  if (subinformeActual_.isEmpty()) {
    consultas_.insert(QString(), plantilla_->consulta);
    return;
  }
  const SubinformePlantilla* s = subinforme(*plantilla_, subinformeActual_);
  if (!s) return;
  std::shared_ptr<const PlantillaInforme> p = s->plantilla;
  // Errors are not reported here. A reference that cannot be read stores an empty query, which
  // later counts as none set.
  if (!p && !s->referencia.isEmpty()) p = leerDeCarpetas(carpetasDeReferencias(), s->referencia, nullptr);
  consultas_.insert(subinformeActual_.toLower(), p ? p->consulta : QString());
}

int MotorInforme::cantidadSubinformes() const {
  return plantilla_ ? static_cast<int>(plantilla_->subinformes.size()) : 0;
}

QString MotorInforme::nombreSubinforme(int indice) const {
  if (indice < 0 || indice >= cantidadSubinformes()) return {};
  return plantilla_->subinformes[static_cast<size_t>(indice)].nombre;
}

void MotorInforme::setFormula(int slot, const QString& texto) {
  // Setting a slot again replaces its text. The syntax is checked only when the report is
  // prepared.
  formulas_.insert(slot, texto);
  vigente_ = false;
}

void MotorInforme::setParametro(const QString& nombre, const ValorInforme& valor) {
  // Stored in lower case because declared parameters are looked up that way.
  parametrosFijados_.insert(nombre.toLower(), valor);
  vigente_ = false;
}

void MotorInforme::setCampoOrden(int slot, const QString& campo) {
  orden_.insert(slot, campo);
  vigente_ = false;
}

// Returns false so that a caller can record the error and leave in one statement.
bool MotorInforme::fallar(const ErrorInforme& e) {
  error_ = e;
  estado_ = kEstadoFallido;
  return false;
}

// Gathers parameter values from the formulas, then from the fixed parameters, which win when both
// give the same name, and fills the rest with the template's defaults. On nullopt the error has
// already been recorded.
std::optional<ValoresParametros> MotorInforme::parametros(const PlantillaInforme& p, const ValoresParametros& fijados) {
  ValoresParametros base;
  for (const QString& texto : formulas_) {
    if (texto.trimmed().isEmpty()) continue;
    // The first "=" separates name and value, so the value may contain others. "Titulo='A=B'"
    // gives the name titulo and the text A=B.
    const auto igual = texto.indexOf(u'=');
    const QString nombre = igual < 0 ? QString() : texto.left(igual).trimmed();
    if (!esNombreValido(nombre)) {
      fallar(ErrorInforme::de(kErrorFormula, QStringLiteral("Fórmulas"),
                              QStringLiteral("La fórmula \"%1\" no tiene la forma nombre=valor").arg(texto)));
      return std::nullopt;
    }
    QString motivo;
    const auto valor = Expresion::analizar(texto.mid(igual + 1), &motivo);
    // The expression may parse and still be refused; the non-empty reason is what marks that case
    // for the test below.
    if (valor && !valor->esConstante()) motivo = QStringLiteral("solo lleva textos, números, + y chr()");
    if (!valor || !motivo.isEmpty()) {
      fallar(ErrorInforme::de(kErrorFormula, QStringLiteral("Fórmulas"),
                              QStringLiteral("El valor de la fórmula \"%1\" no es válido: %2").arg(nombre, motivo)));
      return std::nullopt;
    }
    base.insert(nombre.toLower(), valor->evaluar(ContextoVacio()));
  }
  for (auto it = fijados.constBegin(); it != fijados.constEnd(); ++it) base.insert(it.key(), it.value());
  return valoresDeclarados(p, base);
}

// Builds the final statement in a fixed order: markers, wrapping, selection, sort. Each step edits
// the text left by the one before, and the values of the selection are numbered after those
// already bound. Without `principal` only the markers are replaced.
bool MotorInforme::prepararConsulta(const PlantillaInforme& p, const QString& sql, const ValoresParametros& valores,
                                    bool principal, ConsultaPreparada& salida) {
  salida = {};
  if (sql.trimmed().isEmpty())
    return fallar(errorPlantilla(p.nombre, QStringLiteral("El informe no tiene consulta")));
  const auto parametro = [&](const QString& n) { return buscarEn(valores, n); };
  QString motivo;
  if (!TextoSQL::sustituirMarcadores(TextoSQL::sinPuntoYComaFinal(sql), propietario_, parametro, salida, &motivo))
    return fallar(errorPlantilla(p.nombre, motivo));
  if (!principal) return true;

  std::vector<CampoOrden> orden = p.orden;
  for (auto it = orden_.constBegin(); it != orden_.constEnd(); ++it) {
    if (it.value().trimmed().isEmpty()) continue;
    const auto campo = leerCampoOrden(it.value(), &motivo);
    if (!campo) return fallar(ErrorInforme::de(kErrorOrden, QStringLiteral("Campos de orden"), motivo));
    // A slot within the template's list replaces that field and any other is appended. With two
    // template fields, slot 1 replaces the second and slot 5 adds a third; a blank slot changes
    // nothing.
    if (it.key() >= 0 && static_cast<size_t>(it.key()) < orden.size()) orden[static_cast<size_t>(it.key())] = *campo;
    else orden.push_back(*campo);
  }
  const bool hayGrupos = std::any_of(p.grupos.begin(), p.grupos.end(), [](const Grupo& g) { return !g.ordenOriginal; });
  QString alias;
  // A condition or sort on combined queries must apply to their whole result, so the statement is
  // wrapped first. With nothing to add it stays as written.
  if (TextoSQL::combinaConsultas(salida.sql) && (!seleccion_.trimmed().isEmpty() || !orden.empty() || hayGrupos)) {
    alias = QStringLiteral("q");
    salida.sql = TextoSQL::envolver(salida.sql, alias);
  }
  if (!seleccion_.trimmed().isEmpty()) {
    const auto condicion = traducirFormulaSeleccion(seleccion_, alias, parametro, salida, &motivo);
    if (!condicion)
      return fallar(ErrorInforme::de(kErrorSeleccion, QStringLiteral("Fórmula de selección"),
                                     QStringLiteral("La fórmula de selección no es válida: %1. Fórmula: %2")
                                         .arg(motivo, seleccion_)));
    salida.sql = TextoSQL::agregarCondicion(salida.sql, *condicion);
  }
  QStringList items;
  auto item = [&](const QString& a, const QString& campo, bool descendente) {
    items << TextoSQL::columnaSQL(alias.isEmpty() ? a : alias, campo) + (descendente ? QStringLiteral(" DESC") : QString());
  };
  // Group fields sort before the others so that the rows of a group come together. Grouping by
  // zona and ordering by nombre descending sorts by zona, then nombre DESC. Groups in original
  // order add nothing and rely on the order of the query.
  for (const Grupo& g : p.grupos)
    if (!g.ordenOriginal) item(g.alias, g.campo, g.descendente);
  for (const CampoOrden& c : orden) item(c.alias, c.campo, c.descendente);
  salida.sql = TextoSQL::agregarOrden(salida.sql, items);
  return true;
}

// Discards the previous document before starting, so after a failure there is none to print or
// export by mistake. The new one is stored only after its own preparation succeeds.
bool MotorInforme::preparar(bool primeraPagina) {
  error_ = {};
  estado_ = kEstadoSinIniciar;
  documento_.reset();
  vigente_ = false;
  ejecutada_ = {};
  if (!plantilla_) {
    // The reason saved when the template was loaded says more than the general message below.
    if (errorPlantilla_.hay()) return fallar(errorPlantilla_);
    return fallar(ErrorInforme::de(kErrorPlantillaNoEncontrada, QStringLiteral("Plantilla"),
                                   ruta_.isEmpty() ? QStringLiteral("No se indicó la plantilla del informe")
                                                   : QStringLiteral("No se puede leer la plantilla %1").arg(ruta_)));
  }
  if (!proveedor_ || !verificarConexion())
    return fallar(ErrorInforme::de(kErrorSinConexion, QStringLiteral("Conexión"),
                                   QStringLiteral("El informe no tiene una conexión abierta con la base de datos")));
  const auto valores = parametros(*plantilla_, parametrosFijados_);
  if (!valores) return false;
  valoresPrincipal_ = *valores;
  // A blank query set by the host counts as not set, and the template's own is used.
  const QString sql = consultas_.contains(QString()) && !consultas_.value(QString()).trimmed().isEmpty()
                          ? consultas_.value(QString())
                          : plantilla_->consulta;
  if (!prepararConsulta(*plantilla_, sql, valoresPrincipal_, true, ejecutada_)) return false;

  ErrorInforme e;
  auto datos = proveedor_->consultar(QString(), ejecutada_, &e);
  if (!datos) return fallar(e);

  // The settings are copied, so later changes in the engine do not alter the subreports of a
  // document already open.
  auto entorno = std::make_shared<EntornoSubinformes>();
  entorno->proveedor = proveedor_;
  entorno->propietario = propietario_;
  entorno->principal = plantilla_.get();
  // Shared ownership keeps the address in `principal` valid even after another template is loaded.
  entorno->plantillaPrincipal = plantilla_;
  entorno->consultas = consultas_;
  entorno->carpetas = carpetasDeReferencias();
  entorno->valoresPrincipal = valoresPrincipal_;
  entorno->titulo = titulo_;
  auto documento = std::make_shared<DocumentoInforme>(plantilla_, std::move(datos), valoresPrincipal_,
                                                      Fabrica(entorno, 0), titulo_);
  if (!documento->preparar(&e, primeraPagina)) return fallar(e);
  documento_ = std::move(documento);
  vigente_ = true;
  return true;
}

bool MotorInforme::iniciar(const std::function<bool(int, int)>& progreso) {
  // Forgets the previous job, so that a run that fails cannot leave it open to cancellation.
  trabajo_ = 0;
  // The destination is checked before any query runs.
  if (destino_ != kDestinoVentana && destino_ != kDestinoImpresora)
    return fallar(ErrorInforme::de(kErrorDestino, QStringLiteral("Destino"),
                                   QStringLiteral("El destino %1 no está contemplado").arg(destino_)));
  // The preview shows its first page as soon as it is laid out; the view
  // lays out the rest from the event loop.
  if (!preparar(destino_ == kDestinoVentana)) return false;
  if (destino_ == kDestinoVentana) {
    // A view that exists is reused with the new document. A new one joins the parent's layout, or
    // covers its area if it has none; without a parent it is not shown here.
    if (!vista_) {
      vista_ = new VistaInforme(padre_);
      if (padre_ && padre_->layout()) padre_->layout()->addWidget(vista_);
      else if (padre_) vista_->setGeometry(padre_->rect());
    }
    vista_->setDocumento(documento_);
    if (padre_) vista_->show();
    estado_ = kEstadoTerminado;
    return true;
  }
  return imprimirDocumento(progreso);
}

void MotorInforme::setPaginas(int desde, int hasta) {
  // Zero leaves that end open, and negative numbers become zero. The document stays valid, because
  // the range affects only what is sent to the printer.
  paginaDesde_ = std::max(0, desde);
  paginaHasta_ = std::max(0, hasta);
}

// Writes the range for the print queue: 0 and 0 give an empty text for all pages, 3 and 0 give
// "3-", 0 and 5 give "1-5". An end before the start is raised to it, so 5 and 2 give "5-5".
QString MotorInforme::paginas() const {
  if (paginaDesde_ <= 0 && paginaHasta_ <= 0) return {};
  const int desde = std::max(1, paginaDesde_);
  const int hasta = paginaHasta_ <= 0 ? std::numeric_limits<int>::max() : std::max(desde, paginaHasta_);
  return hasta == std::numeric_limits<int>::max() ? QStringLiteral("%1-").arg(desde)
                                                   : QStringLiteral("%1-%2").arg(desde).arg(hasta);
}

// Prints the document already prepared, without running the query again.
bool MotorInforme::imprimirDocumento(const std::function<bool(int, int)>& progreso) {
  trabajo_ = 0;
  cola_.clear();
  if (!documento_)
    return fallar(ErrorInforme::de(kErrorImpresora, QStringLiteral("Impresora"),
                                   QStringLiteral("No hay un informe armado para imprimir")));
  QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/informe-XXXXXX.pdf"));
  if (!pdf.open())
    return fallar(ErrorInforme::de(kErrorArchivoSalida, QStringLiteral("Archivo PDF"),
                                   QStringLiteral("No se puede crear el archivo temporal de impresión")));
  // Opening created the file under a unique name; it is closed so the PDF can be written by name.
  // The object must stay alive until the job is sent, because its destructor removes the file.
  pdf.close();
  ErrorInforme e;
  const bool completo = documento_->escribirPdf(pdf.fileName(), &e, progreso);
  // The error is looked at first: an incomplete file without one means the progress callback
  // stopped the work, which is a cancellation and not a failure.
  if (e.hay()) return fallar(e);
  if (!completo) {
    estado_ = kEstadoCancelado;
    return false;
  }
  // The template's title names the job when the host gave none.
  const QString titulo = titulo_.isEmpty() && plantilla_ ? plantilla_->titulo : titulo_;
  // The PDF holds the whole report, and the queue picks the pages from the range.
  const auto trabajo = ImpresoraCups::enviarPdf(pdf.fileName(), impresora_, copias_, titulo, &e, paginas(), &cola_);
  if (!trabajo) return fallar(e);
  trabajo_ = *trabajo;
  estado_ = kEstadoTerminado;
  return true;
}

bool MotorInforme::cancelarImpresion() {
  // Needs the job number and queue left by a successful print; with no job the server is not
  // asked.
  if (trabajo_ <= 0 || !ImpresoraCups::cancelarTrabajo(cola_, trabajo_)) return false;
  estado_ = kEstadoCancelado;
  return true;
}

bool MotorInforme::exportarPdf(const QString& ruta, const std::function<bool(int, int)>& progreso) {
  // The document in hand is reused while no setting has made it out of date; otherwise the report
  // is prepared again, query included.
  if (!(documento_ && vigente_) && !preparar()) return false;
  error_ = {};
  ErrorInforme e;
  const bool completo = documento_->escribirPdf(ruta, &e, progreso);
  if (e.hay()) return fallar(e);
  // Without an error, an unfinished file means the callback cancelled it.
  estado_ = completo ? kEstadoTerminado : kEstadoCancelado;
  return completo;
}

bool MotorInforme::imprimirEn(QPrinter& impresora) {
  if (!documento_) return false;
  impresora.setFullPage(true);
  // The page takes the template's size in millimetres, and the exact match keeps Qt from swapping
  // it for a similar standard size. Portrait leaves width and height as given, and the zero
  // margins leave placement to the document. This must be set before the painter begins.
  impresora.setPageLayout(QPageLayout(QPageSize(documento_->tamanoPagina(), QPageSize::Millimeter, QString(),
                                                QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF()));
  impresora.setDocName(titulo_);
  // Layout must finish before its error is read, as a failure can appear while the later pages are
  // laid out.
  documento_->terminarMaqueta();
  if (documento_->errorMaqueta().hay()) return fallar(documento_->errorMaqueta());
  QPainter p;
  if (!p.begin(&impresora))
    return fallar(ErrorInforme::de(kErrorImpresora, QStringLiteral("Impresora"),
                                   QStringLiteral("No se puede imprimir en \"%1\"").arg(impresora.printerName())));
  const bool completo = documento_->dibujarTodo(p, impresora);
  // Ending the painter closes the print job, so it happens whether or not all pages were drawn.
  p.end();
  return completo;
}

VistaInforme* MotorInforme::vista() const { return vista_.data(); }

// This and the navigation calls below do nothing while there is no view.
void MotorInforme::setZoom(int nivel) {
  if (vista_) vista_->setZoom(nivel);
}
void MotorInforme::primeraPagina() {
  if (vista_) vista_->primeraPagina();
}
void MotorInforme::paginaSiguiente() {
  if (vista_) vista_->paginaSiguiente();
}
void MotorInforme::paginaAnterior() {
  if (vista_) vista_->paginaAnterior();
}
void MotorInforme::ultimaPagina() {
  if (vista_) vista_->ultimaPagina();
}
int MotorInforme::paginaActual() const { return vista_ ? vista_->paginaActual() : 0; }
int MotorInforme::cantidadPaginas() const {
  if (!documento_) return 0;
  // The total is known only when every page is laid out, so asking for it during a preview
  // finishes the layout at once and can take time on a long report.
  documento_->terminarMaqueta();
  return documento_->cantidadPaginas();
}

}  // namespace informes
