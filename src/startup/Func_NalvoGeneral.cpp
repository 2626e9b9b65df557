#include "startup/Func_NalvoGeneral.h"

#include "platform/Entorno.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/ConexionesAdelantadas.h"
#include "startup/ConexionesInicio.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Func_NalvoGeneral {

namespace {
QString& linea() {
  static QString l;
  return l;
}
}  // namespace

void FijarLineaDeComandos(const QString& l) { linea() = l; }
QString LineaDeComandos() { return linea(); }

QStringList ObtenerArgumentos(int maxPalabras) { return ObtenerArgumentos(linea(), maxPalabras); }

QStringList ObtenerArgumentos(const QString& texto, int maxPalabras) {
  // One rule for the program and its launcher (ConexionesAdelantadas).
  QStringList palabras;
  for (const std::string& p : arranque::Palabras(texto.toStdString(), maxPalabras))
    palabras << QString::fromStdString(p);
  return palabras;
}

void ObtenerNombrePC() { NombrePC = plataforma::nombreComputadora(); }

QString DescribirConexion(const QString& usuario) {
  QStringList partes;
  for (const char* v : {"PGSERVICE", "PGHOST", "PGPORT", "PGDATABASE"}) {
    const QString valor = qEnvironmentVariable(v);
    if (!valor.isEmpty()) partes << QString::fromLatin1(v).mid(2).toLower() + '=' + valor;
  }
  partes << QStringLiteral("user=") + usuario;
  return partes.join(' ');
}

namespace {

plataforma::ParametrosConexion parametrosDe(const QString& usuario, const QString& claveBase) {
  plataforma::ParametrosConexion params;
  params.usuario = usuario;
  params.clave = claveBase;
  params.aplicacion = plataforma::nombreAplicacion();
  return params;
}

// The globals ConectarBase sets; the password the database knows.
QString fijarUsuario(const QString& usuario, const QString& clave) {
  const QString p = Func_NalvoOracle::ArmarClaveBase(clave);
  UsuarioActual = usuario;
  ContraseniaBase = p;
  CadenaConexion = DescribirConexion(usuario);
  CadenaConexionODBC = CadenaConexion;
  return p;
}

// Runs the set-up statements on a new connection; the first that fails is
// told and ends it.
bool ejecutarParametrosBase(const QStringList& sentencias, plataforma::Conexion& conexion) {
  for (const QString& sentencia : sentencias) {
    if (!FyG_Nalvo::EjecutarSQL(sentencia, true, std::nullopt, &conexion)) {
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No se puede establecer los parametros de la base"),
                                             QStringLiteral("ERROR"));
      return false;
    }
  }
  return true;
}

// The end of a connection's set-up. Literals double their apostrophes and
// nothing else, which is safe only while backslashes are plain characters:
// whatever a set-up row said, they are. The set-up ends committed, so that
// a row that writes holds nothing another connection of this start-up
// would wait for.
bool confirmarPreparacion(plataforma::Conexion& conexion) {
  return FyG_Nalvo::EjecutarSQLConCommit({QStringLiteral("SET standard_conforming_strings = on")}, true,
                                         std::nullopt, &conexion);
}

// A connection just opened, set up with the statements read for it.
bool prepararConexion(const QStringList& sentencias, plataforma::Conexion& conexion) {
  return ejecutarParametrosBase(sentencias, conexion) && confirmarPreparacion(conexion);
}

}  // namespace

bool ConectarBase(std::unique_ptr<plataforma::Conexion>& conexion, const QString& usuario, const QString& clave) {
  const QString p = fijarUsuario(usuario, clave);
  plataforma::CursorEspera cursor;
  conexion = std::make_unique<plataforma::Conexion>();
  if (!conexion->abrir(parametrosDe(usuario, p))) {
    Func_NalvoErrores::TratarErrorConexion(*conexion);
    return false;
  }
  return EstablecerParametrosBase(usuario, kSistema, *conexion) && confirmarPreparacion(*conexion);
}

namespace {

arranque::ConexionesAdelantadas*& conexionesAdelantadas() {
  static arranque::ConexionesAdelantadas* a = nullptr;
  return a;
}

}  // namespace

void UsarConexionesAdelantadas(arranque::ConexionesAdelantadas* adelantadas) {
  conexionesAdelantadas() = adelantadas;
}

const arranque::ConexionesAdelantadas* ConexionesDelLanzador() { return conexionesAdelantadas(); }

bool ConectarBases(const QString& usuario, const QString& clave) {
  const QString p = fijarUsuario(usuario, clave);
  const plataforma::ParametrosConexion params = parametrosDe(usuario, p);
  plataforma::CursorEspera cursor;
  // The launcher's, each taken as it stands (it has been opening them since
  // the process started), or opened here; one after the other, each only
  // once the one before it stands.
  arranque::ConexionesAdelantadas* lanzador = conexionesAdelantadas();
  const bool adelantadas = lanzador && lanzador->principal.valid();
  std::optional<QStringList> sentencias;
  for (auto [destino, adelantada] :
       {std::pair{&ConexionPrincipal, adelantadas ? &lanzador->principal : nullptr},
        std::pair{&ConexionAuditoria, adelantadas ? &lanzador->auditoria : nullptr},
        std::pair{&ConexionAuxiliar, adelantadas ? &lanzador->auxiliar : nullptr}}) {
    *destino = std::make_unique<plataforma::Conexion>();
    plataforma::Conexion& c = **destino;
    if (!(adelantada ? c.adoptar(adelantada->get(), params) : c.abrir(params))) {
      Func_NalvoErrores::TratarErrorConexion(c);
      return false;
    }
    // The set-up rows are read once, on the main connection.
    if (!sentencias) sentencias = LeerParametrosBase(usuario, kSistema, *ConexionPrincipal);
    if (!sentencias || !prepararConexion(*sentencias, c)) return false;
  }
  return true;
}

std::optional<QStringList> LeerParametrosBase(const QString& usuario, const QString& sistema,
                                              plataforma::Conexion& lectora) {
  using plataforma::literalTextoSiempre;
  const QString u = literalTextoSiempre(usuario);
  const QString s = literalTextoSiempre(sistema);
  const QString consulta =
      QStringLiteral("SELECT queryparametro FROM ("
                     "SELECT 1 AS grupo, orden, queryparametro FROM ParametrosBase WHERE habilitado='S' AND sistema='TODOS'"
                     " UNION ALL SELECT 2, orden, queryparametro FROM ParametrosBase WHERE habilitado='S' AND sistema=") +
      s +
      QStringLiteral(" UNION ALL SELECT 3, orden, queryparametro FROM ParametrosBaseXUsuario WHERE habilitado='S'"
                     " AND sistema='TODOS' AND usuario=") +
      u +
      QStringLiteral(" UNION ALL SELECT 4, orden, queryparametro FROM ParametrosBaseXUsuario WHERE habilitado='S'"
                     " AND sistema=") +
      s + QStringLiteral(" AND usuario=") + u + QStringLiteral(") p ORDER BY grupo, orden");
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, consulta, {}, &lectora);
  if (!rs.abierto()) return std::nullopt;
  QStringList sentencias;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) sentencias << rs.campo(0).texto();
  return sentencias;
}

bool EstablecerParametrosBase(const QString& usuario, const QString& sistema, plataforma::Conexion& conexion) {
  // The first connection reads its own set-up rows; later ones read them on the main one.
  plataforma::Conexion* lectora = ConexionPrincipal && ConexionPrincipal->abierta() ? ConexionPrincipal.get() : &conexion;
  const std::optional<QStringList> sentencias = LeerParametrosBase(usuario, sistema, *lectora);
  return sentencias && ejecutarParametrosBase(*sentencias, conexion);
}

plataforma::Valor ObtenerValorSQL(QString& sql, const plataforma::Valor& valorPorDefecto, plataforma::Conexion* conexion) {
  Func_NalvoOwner::ASIGOWNER(sql);
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql, {}, conexion);
  if (!rs.abierto() || rs.Eof()) return valorPorDefecto;
  rs.MoveFirst();
  return rs.campo(0);
}

plataforma::Valor ObtenerValorSQL(const QString& sql, const plataforma::Valor& valorPorDefecto, plataforma::Conexion* conexion) {
  QString copia = sql;
  return ObtenerValorSQL(copia, valorPorDefecto, conexion);
}

bool TieneOrderBy(const QString& sql) {
  // Any blanks between the two words count, so a query never gets a second ORDER BY.
  static const QRegularExpression re(QStringLiteral("ORDER\\s+BY"), QRegularExpression::CaseInsensitiveOption);
  return re.match(sql).hasMatch();
}

void PosicionarEnRecordset(plataforma::Recordset& rs, int indiceCampo, const QString& valor) {
  QString criterio;
  switch (rs.tipoCampo(indiceCampo)) {
    case plataforma::adNumeric:
    case plataforma::adDecimalVariable:
    case plataforma::adInteger:
      criterio = rs.nombreCampo(indiceCampo) + QStringLiteral(" = '") + plataforma::escaparApostrofos(valor) + '\'';
      break;
    case plataforma::adVarChar:
      criterio = rs.nombreCampo(indiceCampo) + QStringLiteral(" LIKE '") + plataforma::escaparApostrofos(valor) + QStringLiteral("%'");
      break;
    default: {
      plataforma::PedidoMensaje p;
      p.texto = QStringLiteral("Falta especificar este tipo en NalvoGeneral.PosicionarEnRecordset");
      plataforma::interaccion().mostrarMensaje(p);
      return;
    }
  }
  rs.MoveFirst();
  rs.Find(criterio);
}

int AnchoCampo(const plataforma::Recordset& rs, int campo) {
  switch (rs.tipoCampo(campo)) {
    case plataforma::adNumeric: return rs.precisionCampo(campo);
    case plataforma::adDate: return 10;
    case plataforma::adVarChar: return rs.tamanoCampo(campo);
    default: {
      plataforma::PedidoMensaje p;
      p.texto = QStringLiteral("Falta especificar este tipo en NalvoGeneral.AnchoCampo");
      plataforma::interaccion().mostrarMensaje(p);
      return 0;
    }
  }
}

QString NvlNumero(const QString& valor, const QString& defecto) {
  const QString t = valor.trimmed();
  return !t.isEmpty() && plataforma::Decimal::desdeTexto(t) ? t : defecto;
}

void CentrarForm(QWidget& form) {
  if (form.isMaximized()) return;
  QScreen* pantalla = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  // Centred in the area windows may take (no panel or dock covers it); a
  // window larger than that area is fitted as it shows
  // (plataforma::ajustarVentanasAlMostrar).
  const QRect r = pantalla->availableGeometry();
  const QSize s = form.frameGeometry().size();
  form.move(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2);
}

namespace {

// What a grid's visible columns take, with its frame and row header.
int AnchoColumnasGrilla(const QTableView& grilla) {
  const QHeaderView& columnas = *grilla.horizontalHeader();
  int suma = 0;
  for (int i = 0; i < columnas.count(); ++i)
    if (!columnas.isSectionHidden(i)) suma += columnas.sectionSize(i);
  const QHeaderView& filas = *grilla.verticalHeader();
  return suma + 2 * grilla.frameWidth() + (filas.isHidden() ? 0 : filas.sizeHint().width());
}

}  // namespace

void AjustarAnchoGrilla(QWidget*, QTableView& grilla, bool ajustar, bool centrar, int margen) {
  QHeaderView& columnas = *grilla.horizontalHeader();
  const int suma = AnchoColumnasGrilla(grilla);
  if (ajustar) grilla.resize(suma + margen, grilla.height());
  QWidget* contenedor = grilla.parentWidget();
  if (!contenedor) return;
  if (grilla.width() < contenedor->width()) {
    grilla.resize(contenedor->width(), grilla.height());
    // The last visible column takes whatever the viewport has left, with or
    // without a vertical scroll bar.
    columnas.setStretchLastSection(true);
  }
  if (centrar) grilla.move((contenedor->width() - grilla.width()) / 2, grilla.y());
}

void EnsancharParaGrilla(QWidget& ventana, QTableView& grilla) {
  if (QLayout* capas = ventana.layout()) capas->activate();
  // A vertical scroll bar may come with more rows: its room is kept.
  const int falta = AnchoColumnasGrilla(grilla) + grilla.verticalScrollBar()->sizeHint().width() - grilla.width();
  if (falta <= 0) return;
  QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
  // The window manager's frame, which the window's own width leaves out.
  constexpr int kMarco = 16;
  const int libre = pantalla ? pantalla->availableGeometry().width() - kMarco : ventana.width() + falta;
  const int ancho = std::min(ventana.width() + falta, libre);
  if (ancho <= ventana.width()) return;
  if (ventana.minimumWidth() == ventana.maximumWidth()) ventana.setFixedWidth(ancho);
  else ventana.resize(ancho, ventana.height());
  if (QLayout* capas = ventana.layout()) capas->activate();
  CentrarForm(ventana);
}

bool FormatoNumeroValido(const QString& texto, int enteros, int decimales) {
  if (texto.isEmpty()) return true;
  if (texto.size() > enteros + decimales + 1) return false;
  const int punto = texto.indexOf('.');
  if (punto < 0) return texto.size() <= enteros;
  if (texto.indexOf('.', punto + 1) >= 0) return false;
  return punto <= enteros && texto.size() - punto - 1 <= decimales;
}

QString ReemplazarCaracter(const QString& texto, const QString& caracter, const QString& reemplazo) {
  if (caracter.size() != 1) return texto;
  QString r = texto;
  return r.replace(caracter.at(0), reemplazo, Qt::CaseSensitive);
}

}  // namespace Func_NalvoGeneral
