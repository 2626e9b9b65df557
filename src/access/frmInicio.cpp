/*
 * Runs the main window from its construction to the end of the program. The constructor only
 * builds widgets; Cargar then reads the server's data, shows the window, loads the user's menu and
 * arms the warm-up of the task windows. Menu entries and toolbar buttons carry numeric codes that
 * end in Despachador, except the exit code, which closes the window. Closing asks first and then
 * runs SecuenciaSalida once, guarded by salidaHecha_. The fiscal year loader and the launcher
 * check are replaceable functions, to be registered before Cargar and the exit use them.
 */
#include "access/frmInicio.h"

#include "access/Despachador.h"
#include "access/Func_NalvoMenues.h"
#include "access/Func_NalvoVersiones.h"
#include "access/FyG_NalvoDov.h"
#include "access/ImagenesInicio.h"
#include "controls/Precalentamiento.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/DiagnosticoForms.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoVarias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPalette>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <unistd.h>

#ifndef QB_VERSION
// Used only when the build defines no version; it must be a string literal, since QStringLiteral
// wraps it.
#define QB_VERSION "1.0.0"
#endif

namespace Func_NalvoInicio {

// The day is padded to two digits and the month gets one capital whatever case NombreMes gives: 5
// March 2024 reads "05 de Marzo de 2024".
QString TextoFechaActual(const QDate& fecha) {
  const QString mes = Func_NalvoVarias::NombreMes(fecha.month());
  return QStringLiteral("%1 de %2 de %3")
      .arg(fecha.day(), 2, 10, QLatin1Char('0'))
      .arg(mes.left(1).toUpper() + mes.mid(1).toLower())
      .arg(fecha.year(), 4, 10, QLatin1Char('0'));
}

QString TextoVersion(const QString& version) {
  const QStringList partes = version.split(QLatin1Char('.'));
  QStringList numeros;
  for (int i = 0; i < 3; ++i) numeros << QString::number(partes.value(i).toInt());
  return QStringLiteral("V.") + numeros.join(QLatin1Char('.'));
}

// The match is exact, case included. 0 means no picture of its own, and the caller then keeps the
// one it had.
int ImagenDeAmbiente(const QString& ambiente) {
  if (ambiente == QLatin1String("PRODUCCION")) return 2;
  if (ambiente == QLatin1String("PRUEBA")) return 3;
  if (ambiente == QLatin1String("CAPACITACION")) return 4;
  return 0;
}

}  // namespace Func_NalvoInicio

namespace {

using Func_NalvoErrores::MostrarMensaje;

// The background: one picture stretched over the whole client area,
// painted straight at the area's size where the paint asks for it (no
// larger picture kept and scaled at every paint).
class FondoInicio : public QWidget {
 public:
  explicit FondoInicio(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("Img"));
    // The picture covers every pixel: nothing beneath it is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void fijarImagen(int indice) {
    indice_ = indice;
    update();
  }

 protected:
  // The full size fixes the scale of the picture while the event's rectangle limits what is
  // painted, so a small repaint still lines up with the rest.
  void paintEvent(QPaintEvent* evento) override {
    QPainter p(this);
    ImagenesInicio::PintarFondo(p, indice_, size(), evento->rect());
  }

 private:
  int indice_ = 1;
};

// The code serves twice: it is what a click dispatches and the key under which mostrarFrecuentes
// looks up the user's access.
struct BotonFrecuente {
  const char* caption;
  const char* tooltip;
  int codigo;
};
// Buttons 1, 3, 5...: each one's picture is its position in this list.
const BotonFrecuente kFrecuentes[] = {
    {"Ingresos", "Ingresos", 138},
    {"Otros Ingresos", "Otros Ingresos", 170},
    {"Depósitos", "Depositos", 165},
    {"Cancelación OP", "Cancelación OP", 171},
    {"Cancel. Deuda", "Cancelación Deuda", 113},
    {"Ret. Impositivas", "Retenciones Impositivas", 173},
    {"Dep. Ret. Imp.", "Depositos Ret. Impositivas", 175},
    {"Beneficiarios", "Beneficiarios", 136},
};

// The server's date (the clock, not the start of the connection's open
// transaction), the system's description and the environment, in one query.
QDate leerDatosServidor(QString& descripcion, QString& ambiente) {
  // The fields are read by position: 0 the date, 1 the description, 2 the environment. The last
  // two are subqueries, so a missing row in either table gives NULL there and does not lose the
  // date.
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral("SELECT clock_timestamp()::date, (SELECT DESCRIPCION FROM ") +
              Func_NalvoOwner::CalificarConOwner(QStringLiteral("SISTEMAS")) + QStringLiteral(" WHERE SISTEMA=") +
              plataforma::literalTextoSiempre(kSistema) + QStringLiteral(" LIMIT 1), (SELECT CONTENIDO FROM ") +
              Func_NalvoOwner::CalificarConOwner(QStringLiteral("CONFIG")) +
              QStringLiteral(" WHERE SISTEMA='DOV' AND NOMBRE_PARAMETRO='AMBIENTE' LIMIT 1)"));
  // Cleared before the check, so a failed query leaves both texts empty and not with earlier
  // values.
  descripcion.clear();
  ambiente.clear();
  // Without an answer from the server, this computer's date stands in.
  if (!rs.abierto() || rs.Eof()) return QDate::currentDate();
  descripcion = rs.campo(1).texto();
  ambiente = rs.campo(2).texto();
  return rs.campo(0).fecha();
}

// Until the treasury registers its own start, the working fiscal year is
// the year of the server's date.
void cargarEjercicioDelServidor(frmInicio& ventana) {
  // Depends on the date that Cargar has just read, so it must not run before leerDatosServidor.
  EjercicioActual = ventana.FechaActual().year();
  const QString anio = QString::number(EjercicioActual);
  ventana.LblEjer->setText(QStringLiteral("Ejercicio: ") + anio);
  ventana.LblEjer->setVisible(false);
  ventana.LblEjercicio->setText(anio);
  ventana.LblEjercicio->setVisible(true);
}

// The loader sits in a function's static so that it exists on first use, even if another file
// registers its own during static initialisation.
frmInicio::CargaParametros& cargaParametros() {
  static frmInicio::CargaParametros c = &cargarEjercicioDelServidor;
  return c;
}

// The process that started the program; gone when the program has been
// handed to another parent.
const pid_t kPadreInicial = getppid();

// A parent of 1 at the start means there was no launcher to watch, and counts as gone. Started by
// process 4200, the answer turns false as soon as getppid() gives another number.
bool lanzadorVivo() { return kPadreInicial > 1 && getppid() == kPadreInicial; }

std::function<bool()>& lanzadorPresente() {
  static std::function<bool()> f = &lanzadorVivo;
  return f;
}

}  // namespace

// An empty function restores the default loader, so Cargar always has something to call.
void frmInicio::RegistrarCargaParametrosGlobales(CargaParametros carga) {
  cargaParametros() = carga ? std::move(carga) : CargaParametros(&cargarEjercicioDelServidor);
}

void frmInicio::RegistrarLanzadorPresente(std::function<bool()> presente) {
  lanzadorPresente() = presente ? std::move(presente) : std::function<bool()>(&lanzadorVivo);
}

// May run while the connections are still opening, so nothing here may need the server or the
// user's data; that belongs in Cargar.
frmInicio::frmInicio(QWidget* padre) : QMainWindow(padre) {
  setObjectName(QStringLiteral("frmInicio"));
  plataforma::registrarFormulario(*this);

  auto* fondo = new FondoInicio(this);
  Img = fondo;
  setCentralWidget(Img);
  Img->installEventFilter(this);

  LblEjer = new QLabel(Img);
  LblEjer->setObjectName(QStringLiteral("LblEjer"));
  LblEjercicio = new QLabel(Img);
  LblEjercicio->setObjectName(QStringLiteral("LblEjercicio"));
  for (QLabel* l : {LblEjer, LblEjercicio}) {
    QFont f = l->font();
    f.setBold(true);
    // With a 10 point font the year comes out at 22 points and its caption at 13.
    f.setPointSizeF(f.pointSizeF() * (l == LblEjercicio ? 2.2 : 1.3));
    l->setFont(f);
    QPalette colores = l->palette();
    colores.setColor(QPalette::WindowText, QColor(0x1d, 0x35, 0x57));
    l->setPalette(colores);
    l->hide();
  }

  PictureCargaMenues = new QFrame(Img);
  PictureCargaMenues->setObjectName(QStringLiteral("PictureCargaMenues"));
  PictureCargaMenues->setFrameShape(QFrame::StyledPanel);
  // A child frame paints no background by default, and the picture would show through the notice.
  PictureCargaMenues->setAutoFillBackground(true);
  auto* avisos = new QVBoxLayout(PictureCargaMenues);
  for (const char* texto : {"Por favor espere...", "Cargando Menues", ""}) {
    auto* l = new QLabel(QString::fromUtf8(texto), PictureCargaMenues);
    l->setAlignment(Qt::AlignCenter);
    avisos->addWidget(l);
  }
  PictureCargaMenues->adjustSize();
  PictureCargaMenues->hide();

  crearToolbar();
  crearBarraDeEstado();
}

// Buttons alternates task and separator, so task n (from 0) is at 2n and its separator at 2n + 1;
// mostrarFrecuentes relies on that.
void frmInicio::crearToolbar() {
  ToolbarFrecuentes = addToolBar(QStringLiteral("Tareas frecuentes"));
  ToolbarFrecuentes->setObjectName(QStringLiteral("ToolbarFrecuentes"));
  ToolbarFrecuentes->setMovable(false);
  ToolbarFrecuentes->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolbarFrecuentes->setIconSize(QSize(32, 32));
  int imagen = 1;
  for (const BotonFrecuente& b : kFrecuentes) {
    QAction* tarea = ToolbarFrecuentes->addAction(ImagenesInicio::Frecuente(imagen++), QString::fromUtf8(b.caption));
    tarea->setToolTip(QString::fromUtf8(b.tooltip));
    tarea->setData(b.codigo);
    Buttons << tarea << ToolbarFrecuentes->addSeparator();
  }
  connect(ToolbarFrecuentes, &QToolBar::actionTriggered, this, &frmInicio::ToolbarFrecuentes_ButtonClick);
}

void frmInicio::crearBarraDeEstado() {
  BarradeEstado = statusBar();
  BarradeEstado->setObjectName(QStringLiteral("BarradeEstado"));
  BarradeEstado->setSizeGripEnabled(false);
  for (int i = 0; i < 5; ++i) {
    auto* panel = new QLabel(BarradeEstado);
    panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setContentsMargins(4, 0, 4, 0);
    BarradeEstado->addWidget(panel, i == 0 ? 1 : 0);
    // For the double click on the version panel, which a QLabel has no signal for.
    panel->installEventFilter(this);
    Panels << panel;
  }
}

// False means the window cannot be used, and the caller deletes it. The order matters: the date
// before the year, the window on screen before the slow menu load, and the warm-up armed last.
bool frmInicio::Cargar() {
  // Among the program's windows from its load (it may have been built ahead).
  plataforma::registrarFormulario(*this);
  fechaActual_ = leerDatosServidor(descripcionSistema_, ambiente_);
  cargaParametros()(*this);
  // Year 0 is how a loader reports failure; nothing has been shown yet at this point.
  if (EjercicioActual == 0) return false;
  ConfigurarVentanaPrincipal();

  // Maximized, not sized to the screen: a window manager keeps its title
  // bar reachable (move, minimize).
  showMaximized();
  PictureCargaMenues->show();
  PictureCargaMenues->raise();
  // Placed again because the window now has its real size and its labels count as visible.
  ubicarControles();
  // The notice must show while the menu loads; the user cannot act yet.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Opened before the menu loads; SecuenciaSalida closes the row by this id.
  IdEntradaAcceso = FyG_NalvoDov::RegistrarEntradaAuditoria(kSistema, QStringLiteral("ACCESO"), UsuarioActual);
  Func_NalvoMenues::AccesoPorCodigo accesos;
  if (!Func_NalvoMenues::CargarMenuUsuario(ArbolMenues, kSistema, UsuarioActual, &accesos)) {
    MostrarMensaje(125);
    return false;
  }
  mostrarFrecuentes(accesos);
  // Pruned before the exit is added, so agregarSalida picks its place among the menus that remain.
  Func_NalvoMenues::PodarMenu(ArbolMenues);
  agregarSalida();
  ModoDesarrollo = false;
  Func_NalvoMenues::ArmarBarraMenu(*menuBar(), ArbolMenues, [this](int codigo) { EjecutarItemMenu(codigo); });

  // The background is painted again where the notice was: once the menu is
  // on screen (that paint), the task windows are warmed up while the user
  // reads it.
  Img->update(PictureCargaMenues->geometry());
  PictureCargaMenues->hide();
  Panels[4]->setText(OwnerBase == QLatin1String("OWNER_NALVO") ? QString() : QStringLiteral("C/P"));
  // Set only now, so the paints made while the notice was up do not start the warm-up.
  precalentarAlPintar_ = true;
  return true;
}

// Puts a separator and the exit at the end of the initial menu; the key holds the code 255 padded
// to five characters.
void frmInicio::agregarSalida() {
  NodoMenu* inicio = Func_NalvoMenues::NodoInicialMenu(ArbolMenues);
  // A user left without any submenu still needs a way out.
  if (!inicio) inicio = ArbolMenues.agregarAlFinal(nullptr, QStringLiteral("Sistema"), QStringLiteral("99SISTEMA"));
  ArbolMenues.agregarAlFinal(inicio, QStringLiteral("-"), QStringLiteral("Separador"));
  ArbolMenues.agregarAlFinal(inicio, QStringLiteral("Salir"), QStringLiteral("  255"));
}

void frmInicio::ConfigurarVentanaPrincipal() {
  // The size the window takes back when the user restores it from maximized.
  if (QScreen* pantalla = screen()) {
    // Four fifths of the free area, centred: 1920 x 1040 gives 1536 x 832 at (192, 104). The move
    // must follow the resize, because it uses the new size.
    const QRect libre = pantalla->availableGeometry();
    resize(libre.size() * 4 / 5);
    move(libre.center() - rect().center());
  }
  BarradeEstado->setFixedHeight(25);
  const int minimos[] = {0, 100, 133, 170, 37};
  const Qt::Alignment alineaciones[] = {Qt::AlignLeft, Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter,
                                        Qt::AlignLeft};
  for (int i = 0; i < 5; ++i) {
    Panels[i]->setMinimumWidth(minimos[i]);
    Panels[i]->setAlignment(alineaciones[i] | Qt::AlignVCenter);
  }
  VersionSistema = Func_NalvoInicio::TextoVersion(QStringLiteral(QB_VERSION));
  Panels[0]->setText(QStringLiteral("Seleccione la tarea a realizar"));
  Panels[1]->setText(VersionSistema);
  // The time shown is the last change of the program's directory, not of a file in it.
  Panels[1]->setToolTip(
      QStringLiteral("QMB - ") +
      QFileInfo(QCoreApplication::applicationDirPath()).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  Panels[2]->setText(UsuarioActual);
  Panels[2]->setToolTip(QStringLiteral("Usuario actual del sistema"));
  Panels[3]->setText(Func_NalvoInicio::TextoFechaActual(fechaActual_));
  Panels[3]->setToolTip(QStringLiteral("Fecha actual"));
  Panels[4]->clear();

  setWindowTitle(NombreMunicipalidad + QStringLiteral(" - ") + descripcionSistema_);
  // An unknown or empty environment gives 0 and leaves imagenFondo_ as it was.
  if (const int imagen = Func_NalvoInicio::ImagenDeAmbiente(ambiente_)) imagenFondo_ = imagen;
  // The cast holds because the constructor always puts a FondoInicio in Img; change both together.
  static_cast<FondoInicio*>(Img)->fijarImagen(imagenFondo_);

  // The bars keep from the start the height they take once filled, so the
  // menu's arrival repaints them alone, not the background moved under them.
  ToolbarFrecuentes->ensurePolished();
  ToolbarFrecuentes->setMinimumHeight(ToolbarFrecuentes->sizeHint().height());
  // Hidden after the height was measured, since a bar with no visible buttons would measure less.
  // They start hidden, and mostrarFrecuentes brings back those the user may use.
  for (QAction* b : Buttons) b->setVisible(false);
  QMenuBar* barra = menuBar();
  // A sample entry gives the empty bar something to measure. removeAction only takes it off the
  // bar, so it is deleted as well.
  if (barra->actions().isEmpty()) {
    barra->ensurePolished();
    QAction* muestra = barra->addAction(QStringLiteral("Sistema"));
    barra->setMinimumHeight(barra->sizeHint().height());
    barra->removeAction(muestra);
    delete muestra;
  }
  ubicarControles();
}

// Works from the current size of Img, so it runs again at every resize. With an area 900 high and
// a notice 80 high, the notice goes to 450 - 160 = 290, above the middle.
void frmInicio::ubicarControles() {
  const int ancho = Img->width();
  const int alto = Img->height();
  PictureCargaMenues->move(ancho / 2 - PictureCargaMenues->width() / 2, alto / 2 - 2 * PictureCargaMenues->height());
  for (QLabel* l : {LblEjer, LblEjercicio}) l->adjustSize();
  LblEjer->move(ancho - LblEjer->width() - 50, 10);
  // The year goes under its caption when that is visible: a caption 20 high puts it at 10 + 24 =
  // 34, otherwise it takes the top at 10. Before the window is shown isVisible() is false, so the
  // caption counts as hidden.
  LblEjercicio->move(ancho - LblEjercicio->width() - 10, 10 + (LblEjer->isVisible() ? LblEjer->height() + 4 : 0));
}

bool frmInicio::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Img && evento->type() == QEvent::Resize) ubicarControles();
  if (objeto == Img && evento->type() == QEvent::Paint && precalentarAlPintar_) {
    // Turned off first, so the warm-up is queued only once.
    precalentarAlPintar_ = false;
    // The filter sees the event before Img paints. The zero timer lets that paint finish first,
    // and with this window as its context it is dropped if the window is destroyed.
    QTimer::singleShot(0, this, [] { controles::PrecalentarVentanas(); });
  }
  // The version panel lists the installed versions of the system.
  if (evento->type() == QEvent::MouseButtonDblClick && Panels.size() > 1 && objeto == Panels[1]) {
    Func_NalvoGeneral::MostrarVersionesSistema(QStringLiteral("QMB"), kSistema);
    return true;
  }
  return QMainWindow::eventFilter(objeto, evento);
}

// A code missing from the map leaves its button hidden, as ConfigurarVentanaPrincipal set it. The
// separator follows its button, so no stray lines remain.
void frmInicio::mostrarFrecuentes(const std::map<int, bool>& accesos) {
  for (int i = 0; i < Buttons.size(); i += 2) {
    auto it = accesos.find(Buttons[i]->data().toInt());
    if (it == accesos.end()) continue;
    Buttons[i]->setVisible(it->second);
    Buttons[i + 1]->setVisible(it->second);
  }
}

// The exit goes through close(), and so through the question in closeEvent, where the user can
// still stay.
void frmInicio::EjecutarItemMenu(int codigo) {
  if (codigo == Despachador::kCodigoSalir) {
    close();
    return;
  }
  Despachador::Despachar(codigo);
}

void frmInicio::ToolbarFrecuentes_ButtonClick(QAction* boton) {
  CodFormularioActual = QStringLiteral("0");
  if (!boton || !boton->isVisible() || boton->isSeparator()) return;
  const int codigo = boton->data().toInt();
  // 0 is what toInt() gives for an action without a code, so such a button does nothing.
  if (codigo != 0) Despachador::Despachar(codigo);
  update();
}

void frmInicio::closeEvent(QCloseEvent* evento) {
  // Once the exit sequence has started, a further close goes through without asking or running it
  // again.
  if (salidaHecha_) {
    evento->accept();
    return;
  }
  const int respuesta = MostrarMensaje(234, {QStringLiteral(" de Quimbalda")});
  // Both yes and accept count as consent; any other answer keeps the window open.
  if (respuesta != plataforma::RespSi && respuesta != plataforma::RespAceptar) {
    evento->ignore();
    return;
  }
  SecuenciaSalida();
  evento->accept();
}

void frmInicio::SecuenciaSalida() {
  // Set before anything else because the message below can let events in, and a second close would
  // start the sequence again.
  salidaHecha_ = true;
  FyG_NalvoDov::RegistrarSalidaAuditoria(IdEntradaAcceso, 0, 0, 0, 0);
  // The first call gets the registered check and the second runs it. A launcher that is gone only
  // adds a message; the exit goes on.
  if (!lanzadorPresente()()) {
    plataforma::PedidoMensaje aviso;
    aviso.texto = QStringLiteral("El sistema principal se cancelo");
    aviso.titulo = QStringLiteral("Error");
    aviso.icono = plataforma::IconoCritico;
    plataforma::interaccion().mostrarMensaje(aviso);
  }
  FyG_Nalvo::ListaFormsSinDescargar();
}
