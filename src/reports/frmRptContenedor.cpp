/*
 * Shows a report's preview and turns the bar above it into calls on the engine given to setMotor.
 * The handlers read that pointer when they run, so until it is set the page, zoom, print and
 * export controls do nothing. The page counter is written in one place, MostrarPaginaActual,
 * reached from the move buttons, the view's signals, and the show and activation events; the same
 * method hooks up the view, which may appear after the window is built. Printing sends the engine
 * to the printer for a while and then back to the window. Failures leave through AlFallar, when
 * one is set.
 */
#include "reports/frmRptContenedor.h"

#include "platform/Interaccion.h"
#include "platform/informes/MotorInforme.h"
#include "platform/informes/VistaInforme.h"
#include "reports/frmOpcionesImpresion.h"
#include "reports/frmRptCartel.h"
#include "startup/Func_NalvoGeneral.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// These two texts are both entries of the zoom box and the keys NivelZoom compares with, exactly
// and with case, so the list and the comparison must go on sharing the constants.
const QString kAnchoDePagina = QString::fromUtf8("Ancho de página");
const QString kTodaLaPagina = QString::fromUtf8("Toda la página");

QPushButton* botonBarra(QWidget* barra, const char* nombre, const QString& texto, const QString& ayuda) {
  auto* b = new QPushButton(texto, barra);
  b->setObjectName(QLatin1String(nombre));
  b->setToolTip(ayuda);
  // Without this, Enter typed in the zoom box could press one of the bar's buttons, as a QDialog
  // does with auto-default buttons.
  b->setAutoDefault(false);
  // A mouse click does not take the focus, so it stays where it was, for example in the view,
  // where the keys move the pages.
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

}  // namespace

frmRptContenedor::frmRptContenedor(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmRptContenedor"));
  setWindowTitle(QString::fromUtf8("Impresión"));
  setWindowIcon(QApplication::windowIcon());
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  auto* Picture1 = new QFrame(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFrameShape(QFrame::StyledPanel);
  CmdPrimero = botonBarra(Picture1, "CmdPrimero", QStringLiteral("|<"), QString::fromUtf8("Primera página"));
  CmdAnterior = botonBarra(Picture1, "CmdAnterior", QStringLiteral("<"), QString::fromUtf8("Página anterior"));
  CmdSiguiente = botonBarra(Picture1, "CmdSiguiente", QStringLiteral(">"), QString::fromUtf8("Página siguiente"));
  CmdUltimo = botonBarra(Picture1, "CmdUltimo", QStringLiteral(">|"), QString::fromUtf8("Última página"));
  lbPagina = new QLabel(QString::fromUtf8("Página 0 de 0"), Picture1);
  lbPagina->setObjectName(QStringLiteral("lbPagina"));
  // Room for five-digit page numbers, so the controls to the right do not shift as the counter
  // grows.
  lbPagina->setMinimumWidth(fontMetrics().horizontalAdvance(QString::fromUtf8("Página:00000 de 00000")));
  auto* lblZoom = new QLabel(QStringLiteral("Zoom:"), Picture1);
  lblZoom->setObjectName(QStringLiteral("lblLabels10"));
  Combo1 = new QComboBox(Picture1);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  // A typed level such as "60" is applied but not added to the list.
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->addItems({QStringLiteral("100 %"), QStringLiteral("75 %"), QStringLiteral("50 %"), QStringLiteral("25 %"),
                    kAnchoDePagina, kTodaLaPagina});
  Combo1->setMinimumContentsLength(15);
  lblZoom->setBuddy(Combo1);
  CmdImprimir = botonBarra(Picture1, "CmdImprimir", QStringLiteral("&Imprimir"), QStringLiteral("Imprimir el reporte"));
  CmdGrabar = botonBarra(Picture1, "CmdGrabar", QStringLiteral("E&xportar a PDF"),
                         QStringLiteral("Guardar el reporte en un archivo PDF"));
  CmdCerrar = botonBarra(Picture1, "CmdCerrar", QStringLiteral("&Cerrar"), QStringLiteral("Cerrar [Esc]"));

  auto* barra = new QHBoxLayout(Picture1);
  barra->setContentsMargins(4, 2, 4, 2);
  for (QPushButton* b : {CmdPrimero, CmdAnterior, CmdSiguiente, CmdUltimo}) {
    b->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral(">|")) + 24);
    barra->addWidget(b);
  }
  barra->addSpacing(8);
  barra->addWidget(lbPagina);
  barra->addSpacing(8);
  barra->addWidget(lblZoom);
  barra->addWidget(Combo1);
  barra->addStretch();
  barra->addWidget(CmdImprimir);
  barra->addWidget(CmdGrabar);
  barra->addWidget(CmdCerrar);

  contenido_ = new QWidget(this);
  contenido_->setObjectName(QStringLiteral("Contenido"));
  auto* capaContenido = new QVBoxLayout(contenido_);
  capaContenido->setContentsMargins(0, 0, 0, 0);
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  capa->setSpacing(0);
  capa->addWidget(Picture1);
  capa->addWidget(contenido_, 1);

  // Makes the slot of a move button from an engine method. The slot looks at motor_ on each click,
  // not when it is connected, so the engine can be set later; after the step it rewrites the
  // counter.
  auto mover = [this](void (informes::MotorInforme::*paso)()) {
    return [this, paso] {
      if (!motor_) return;
      (motor_->*paso)();
      MostrarPaginaActual();
    };
  };
  connect(CmdPrimero, &QPushButton::clicked, this, mover(&informes::MotorInforme::primeraPagina));
  connect(CmdAnterior, &QPushButton::clicked, this, mover(&informes::MotorInforme::paginaAnterior));
  connect(CmdSiguiente, &QPushButton::clicked, this, mover(&informes::MotorInforme::paginaSiguiente));
  // The last page, and then the next-page step as well.
  connect(CmdUltimo, &QPushButton::clicked, this, [this, mover] {
    mover(&informes::MotorInforme::ultimaPagina)();
    CmdSiguiente->click();
  });
  // Typing and choosing from the list both change the text: one step for each change.
  connect(Combo1, &QComboBox::currentTextChanged, this, &frmRptContenedor::aplicarZoom);
  connect(CmdImprimir, &QPushButton::clicked, this, &frmRptContenedor::imprimir);
  connect(CmdGrabar, &QPushButton::clicked, this, &frmRptContenedor::exportarPdf);
  connect(CmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

QString frmRptContenedor::EliminarCaracter(const QString& texto, QChar caracter) {
  QString r = texto;
  return r.remove(caracter);
}

// The fixed texts are tested first, because they hold no number. For the rest the percent sign
// goes and the number is read: "75 %" gives 75. The value is limited before it is rounded to an
// int, so "40000" gives 32767.
int frmRptContenedor::NivelZoom(const QString& texto) {
  if (texto == kAnchoDePagina) return informes::VistaInforme::kAnchoDePagina;
  if (texto == kTodaLaPagina) return informes::VistaInforme::kPaginaEntera;
  const QString numero = Func_NalvoGeneral::NvlNumero(EliminarCaracter(texto, u'%'), QStringLiteral("0"));
  const double valor = numero.toDouble();
  // A number past a 16-bit integer is held at its limit.
  return static_cast<int>(std::lround(std::clamp(valor, double(std::numeric_limits<qint16>::min()),
                                                 double(std::numeric_limits<qint16>::max()))));
}

// Runs on every change of the text, so typing 150 in an empty box applies 1, then 15, then 150.
void frmRptContenedor::aplicarZoom(const QString& texto) {
  if (motor_) motor_->setZoom(NivelZoom(texto));
}

void frmRptContenedor::MostrarZoom(int nivel) {
  // Setting the text would emit currentTextChanged and send the level back to the engine through
  // aplicarZoom; the box stays silent until this method returns.
  const QSignalBlocker bloqueo(Combo1);
  if (nivel == informes::VistaInforme::kAnchoDePagina) Combo1->setCurrentText(kAnchoDePagina);
  else if (nivel == informes::VistaInforme::kPaginaEntera) Combo1->setCurrentText(kTodaLaPagina);
  else Combo1->setCurrentText(QStringLiteral("%1 %").arg(nivel));
}

void frmRptContenedor::MostrarPaginaActual() {
  // Comes first so that a view created since the last call is followed from now on.
  seguirVista();
  const int actual = motor_ ? motor_->paginaActual() : 0;
  // While the preview still lays out its pages, the pages so far with a "+";
  // asking the engine would wait for the rest.
  const informes::VistaInforme* vista = motor_ ? motor_->vista() : nullptr;
  const bool contando = vista && !vista->maquetado();
  // With 12 pages laid out so far the label ends in "de 12+"; once the layout is done it shows the
  // engine's own total, with no plus sign.
  const int total = contando ? vista->cantidadPaginas() : motor_ ? motor_->cantidadPaginas() : 0;
  lbPagina->setText(QString::fromUtf8("Página:") + QString::number(actual) + QStringLiteral(" de ") +
                    QString::number(total) + (contando ? QStringLiteral("+") : QString()));
}

void frmRptContenedor::seguirVista() {
  informes::VistaInforme* vista = motor_ ? motor_->vista() : nullptr;
  // This method runs at each refresh of the counter. Comparing with the view already followed
  // keeps the signals from being connected again, which would make one page change refresh the
  // label several times.
  if (!vista || vista == vistaSeguida_) return;
  vistaSeguida_ = vista;
  connect(vista, &informes::VistaInforme::paginaCambiada, this, [this] { MostrarPaginaActual(); });
  connect(vista, &informes::VistaInforme::paginasContadas, this, [this] { MostrarPaginaActual(); });
  connect(vista, &informes::VistaInforme::maquetaFallida, this, [this](const QString& error) {
    if (AlFallar) AlFallar(error, true);
  });
}

void frmRptContenedor::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  MostrarPaginaActual();
  if (motor_ && motor_->vista()) motor_->vista()->setFocus();
}

void frmRptContenedor::changeEvent(QEvent* evento) {
  QDialog::changeEvent(evento);
  // The event comes both when the window gains and when it loses activation; only the gain
  // refreshes the counter.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow()) MostrarPaginaActual();
}

void frmRptContenedor::imprimir() {
  // A finished document is required, because the notice is told below to print the one already
  // laid out.
  if (!motor_ || !motor_->documento()) return;
  frmOpcionesImpresion opciones(motor_->cantidadPaginas(), this);
  // Leaving the options here changes nothing in the engine: the printer, copies and page range are
  // set only after they are accepted.
  if (!opciones.Mostrar()) return;
  motor_->setDestino(informes::MotorInforme::kDestinoImpresora);
  motor_->setImpresora(opciones.Impresora());
  motor_->setCopias(opciones.Copias());
  motor_->setPaginas(opciones.PaginaDesde(), opciones.PaginaHasta());
  frmRptCartel cartel(this);
  const bool hecho = cartel.MostrarCartel(*motor_, true);
  // The engine goes back to the window whatever the outcome, and before the failure is reported,
  // since its view is still on screen.
  motor_->setDestino(informes::MotorInforme::kDestinoVentana);
  // A cancelled print has told the user already.
  if (!hecho && AlFallar) AlFallar(cartel.TextoError(), cartel.EstadoFinal() != frmRptCartel::kCancelado);
}

void frmRptContenedor::exportarPdf() {
  if (!motor_) return;
  plataforma::PedidoArchivo pedido;
  pedido.titulo = QStringLiteral("Exportar a PDF");
  pedido.filtro = QStringLiteral("Documentos PDF (*.pdf)");
  pedido.guardar = true;
  auto ruta = plataforma::interaccion().elegirArchivo(pedido);
  // Both a dismissed dialog and a blank name end the export without a message.
  if (!ruta || ruta->trimmed().isEmpty()) return;
  QString archivo = ruta->trimmed();
  // "ventas" becomes "ventas.pdf", while "ventas.PDF" is kept as typed.
  if (!archivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) archivo += QStringLiteral(".pdf");
  bool hecho;
  {
    // The inner block ends the wait cursor's life before AlFallar is called, so it does not cover
    // the error message.
    plataforma::CursorEspera espera;
    hecho = motor_->exportarPdf(archivo);
  }
  if (!hecho && AlFallar) AlFallar(motor_->error().texto(), true);
}
