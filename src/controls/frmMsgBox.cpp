#include "controls/frmMsgBox.h"

#include "platform/Formularios.h"
#include "platform/Interaccion.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace controles {

namespace {

// Design positions of the three buttons, in twips.
constexpr int kIzquierda[3] = {468, 1464, 2544};
constexpr int kAncho[3] = {900, 984, 984};
constexpr int kAltoBoton = 336;
constexpr int kCorrimiento = 500;
constexpr int kAnchoVentana = 3990;
constexpr int kAnchoTexto = 2800;
// A longer line widens the box up to this text width (and never beyond
// two thirds of the screen) before it wraps.
constexpr int kAnchoTextoMaximo = 8400;
constexpr int kIzquierdaTexto = 700;
constexpr int kArribaTexto = 264;
// Below the text, and below the buttons, as the window's height rule leaves them.
constexpr int kSobreBotones = 214;
constexpr int kBajoBotones = 145;

frmMsgBox* abierto = nullptr;

// A plain notice of the box itself (one OK button, no title of its own).
void avisoSimple(const QString& texto) {
  plataforma::PedidoMensaje p;
  p.texto = texto;
  plataforma::interaccion().mostrarMensaje(p);
}

}  // namespace

BotonesMsgBox BotonesDeConjunto(int tipoBotones) {
  BotonesMsgBox b;
  auto poner = [&](int posicion, const char* caption, int resultado, bool corrido = false) {
    b.posiciones[posicion - 1] = {true, QString::fromUtf8(caption), resultado, corrido};
  };
  switch (tipoBotones) {
    case 0: poner(2, "Aceptar", 1); break;
    case 1: poner(2, "Aceptar", 1); poner(3, "Cancelar", 2); break;
    case 2: poner(1, "Abortar", 3); poner(2, "Reintentar", 4); poner(3, "Ignorar", 5); break;
    case 3: poner(1, "Sí", 6); poner(2, "No", 7); poner(3, "Cancelar", 2); break;
    case 4: poner(2, "Sí", 6, true); poner(3, "No", 7, true); break;
    default: b.valido = false; return b;
  }
  int n = 0;
  for (int i = 0; i < 3; ++i)
    if (b.posiciones[i].visible) b.mostrados[n++] = i + 1;
  return b;
}

void AplicarTextoBotones(BotonesMsgBox& botones, const QString& textoBotones) {
  if (textoBotones.isEmpty()) return;
  const QStringList campos = textoBotones.split(',');
  for (int i = 0; i < 3; ++i)
    if (botones.mostrados[i] > 0) botones.posiciones[botones.mostrados[i] - 1].caption = campos.value(i);
}

int IndiceIcono(int tipoMensaje) {
  const int indice = int(std::nearbyint(tipoMensaje / 16.0));
  return indice >= 1 && indice <= 4 ? indice : 0;
}

int PosicionDefault(const BotonesMsgBox& botones, int defaultBotones) {
  const int orden = defaultBotones == 0 ? 0 : defaultBotones == 256 ? 1 : defaultBotones == 512 ? 2 : -1;
  return orden < 0 ? 0 : botones.mostrados[orden];
}

int ResultadoSinBoton(const BotonesMsgBox& botones) {
  for (int i = 2; i >= 0; --i)
    if (botones.posiciones[i].visible) return botones.posiciones[i].resultado;
  return 0;
}

frmMsgBox::frmMsgBox(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmMsgBox"));
  setWindowTitle(QStringLiteral("Titulo"));
  setModal(true);
  PICTipo = new QLabel(this);
  PICTipo->setObjectName(QStringLiteral("PICTipo"));
  TextoMensaje = new QLabel(this);
  TextoMensaje->setObjectName(QStringLiteral("TextoMensaje"));
  TextoMensaje->setWordWrap(true);
  TextoMensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  TextoMensaje->setTextFormat(Qt::PlainText);
  TextoMensaje->setCursor(Qt::PointingHandCursor);
  TextoMensaje->installEventFilter(this);
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("CmdGenerico%1").arg(i + 1));
    b->setAutoDefault(true);  // Enter presses the button that has the focus
    b->setVisible(false);
    connect(b, &QPushButton::clicked, this, [this, i] {
      Resultado = botones_.posiciones[i].resultado;
      done(QDialog::Accepted);
    });
    CmdGenerico[i] = b;
  }
  plataforma::registrarFormulario(*this);
}

frmMsgBox::~frmMsgBox() {
  if (abierto == this) abierto = anterior_;
  if (cursorPuesto_) QGuiApplication::restoreOverrideCursor();
  // The windows it covered are drawn again at once.
  const QList<QWidget*> cargados = plataforma::formulariosCargados();
  for (int i = std::max(0, int(cargados.size()) - 3); i < cargados.size(); ++i)
    if (cargados[i] != this) cargados[i]->repaint();
}

frmMsgBox* frmMsgBox::Abierto() { return abierto; }

int frmMsgBox::px(int twips) const {
  // Twips at the screen's resolution, grown with the font so the texts fit.
  const QFontMetrics fm(font());
  const double escala = std::max({1.0, fm.height() / 12.0, fm.averageCharWidth() / 5.0});
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  return int(std::lround(twips * dpi / 1440.0 * escala));
}

void frmMsgBox::ponerTexto(const QString& texto) {
  QString visible = texto;
  visible.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
  TextoMensaje->setText(visible);
  QString unaLinea = texto;
  TextoMensaje->setToolTip(unaLinea.replace('\r', ' ').replace('\n', ' '));
}

void frmMsgBox::cargar() {
  botones_ = BotonesDeConjunto(TipoBotones);
  if (!botones_.valido) {
    avisoSimple(QStringLiteral("Error en la definición del Error en la Tabla ERROR_DB"));
    // Without a button the box could only be closed: it keeps one to answer it.
    botones_ = BotonesDeConjunto(0);
  }
  AplicarTextoBotones(botones_, TextoBotones);
  for (int i = 0; i < 3; ++i) {
    const auto& b = botones_.posiciones[i];
    CmdGenerico[i]->setVisible(b.visible);
    CmdGenerico[i]->setText(b.caption);
    CmdGenerico[i]->setProperty("Tag", QString::number(b.resultado));
  }

  static const QStyle::StandardPixmap iconos[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                                  QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
  const int icono = IndiceIcono(TipoMensaje);
  if (icono > 0) {
    const int lado = px(480);
    PICTipo->setPixmap(style()->standardIcon(iconos[icono - 1], nullptr, this).pixmap(lado, lado));
  } else {
    PICTipo->clear();
  }

  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  cursorPuesto_ = true;

  setWindowTitle(titulo.isEmpty() ? QGuiApplication::applicationDisplayName() : titulo);
  ponerTexto(Mensaje);

  posicionDefault_ = PosicionDefault(botones_, DefaultBotones);
  if (posicionDefault_ == 0) {
    avisoSimple(QStringLiteral("Error en el default de Boton para este Error de tabla ERROR_VB"));
    // The first shown button takes the focus instead.
    posicionDefault_ = botones_.mostrados[0];
  }
}

int frmMsgBox::anchoTexto() const {
  // As wide as its longest line, so that a short question is not broken,
  // within the design width and a limit past which the text wraps.
  const QFontMetrics fm(TextoMensaje->font());
  int natural = 0;
  for (const QString& linea : TextoMensaje->text().split('\n')) natural = std::max(natural, fm.horizontalAdvance(linea) + 1);
  int maximo = px(kAnchoTextoMaximo);
  if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen())
    maximo = std::min(maximo, pantalla->availableGeometry().width() * 2 / 3 - px(kAnchoVentana - kAnchoTexto));
  return std::clamp(natural, px(kAnchoTexto), std::max(px(kAnchoTexto), maximo));
}

void frmMsgBox::activar() {
  const int anchoTexto = this->anchoTexto();
  const int altoTexto = std::max(TextoMensaje->heightForWidth(anchoTexto), TextoMensaje->fontMetrics().height());
  TextoMensaje->setGeometry(px(kIzquierdaTexto), px(kArribaTexto), anchoTexto, altoTexto);
  PICTipo->setGeometry(px(120), px(216), px(480), px(480));
  const int arribaBotones = px(kArribaTexto + kSobreBotones) + altoTexto;
  // A wider box keeps its buttons centred as the design has them.
  const int ancho = px(kAnchoVentana) + anchoTexto - px(kAnchoTexto);
  const int corrimientoBotones = (ancho - px(kAnchoVentana)) / 2;
  for (int i = 0; i < 3; ++i) {
    const int izquierda = kIzquierda[i] - (botones_.posiciones[i].corrido ? kCorrimiento : 0);
    CmdGenerico[i]->setGeometry(px(izquierda) + corrimientoBotones, arribaBotones, px(kAncho[i]), px(kAltoBoton));
    CmdGenerico[i]->setFocusPolicy(botones_.posiciones[i].visible ? Qt::StrongFocus : Qt::NoFocus);
  }
  setFixedSize(ancho, arribaBotones + px(kAltoBoton + kBajoBotones));
  Resultado = ResultadoSinBoton(botones_);
  if (posicionDefault_ > 0) {
    QPushButton* b = CmdGenerico[posicionDefault_ - 1];
    b->setDefault(true);
    b->setFocus(Qt::OtherFocusReason);
  }
}

void frmMsgBox::showEvent(QShowEvent* e) {
  if (!cargado_) {
    cargado_ = true;
    cargar();
    activar();
    // Centred on the screen when it is first shown.
    if (QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
      const QRect r = pantalla->availableGeometry();
      move(r.center() - QPoint(width() / 2, height() / 2));
    }
  } else {
    activar();
  }
  if (abierto != this) {
    anterior_ = abierto;
    abierto = this;
  }
  QDialog::showEvent(e);
}

void frmMsgBox::hideEvent(QHideEvent* e) {
  if (abierto == this) abierto = anterior_;
  QDialog::hideEvent(e);
}

void frmMsgBox::keyPressEvent(QKeyEvent* e) {
  // Esc does nothing: the box is answered with its buttons.
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmMsgBox::eventFilter(QObject* objeto, QEvent* e) {
  if (objeto == TextoMensaje && e->type() == QEvent::MouseButtonRelease)
    QGuiApplication::clipboard()->setText(Mensaje);
  return QDialog::eventFilter(objeto, e);
}

}  // namespace controles
