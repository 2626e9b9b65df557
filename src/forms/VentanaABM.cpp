#include "forms/VentanaABM.h"

#include "controls/ControlEdicion.h"
#include "forms/ClaseForm.h"
#include "forms/FyG_NalvoTimer.h"
#include "platform/Formularios.h"
#include "platform/Recordset.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace {
constexpr const char* kNombresBotones[] = {
    "CmdCerrar",   "CmdPrimero",   "CmdAnterior",  "CmdSiguiente", "CmdUltimo",     "CmdOrden",
    "cmdOrdenarPor", "CmdBuscar",  "cmdBuscar_Profundo", "CmdConsultar", "CmdAceptar", "CmdGrabar",
    "CmdCancelar", "CmdCancel",    "CmdRefresh",   "CmdAgregar",   "CmdModificar",  "CmdBorrar",
    "CmdImprimir", "CmdArbol",     "CmdHerramientas", "CmdConfirmar", "CmdAnular",  "CmdRegistrar",
    "CmdDesbloquear"};
static_assert(std::size(kNombresBotones) == size_t(BotonEstandar::Cantidad));

// Named members are looked up without regard to case, as the windows name them.
template <typename T>
T* buscarPorNombre(const QObject& raiz, const QString& nombre) {
  for (T* hijo : raiz.findChildren<T*>())
    if (hijo->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return hijo;
  return nullptr;
}

// A member found once is kept while it lives and keeps its name: the
// framework asks for the grid and the tab control many times per load.
template <typename T>
T* recordado(const QObject& raiz, QPointer<T>& guardado, const QString& nombre) {
  if (!guardado || guardado->objectName().compare(nombre, Qt::CaseInsensitive) != 0)
    guardado = buscarPorNombre<T>(raiz, nombre);
  return guardado.data();
}
}  // namespace

const char* nombreBoton(BotonEstandar boton) { return kNombresBotones[size_t(boton)]; }

namespace {
// Esc that no control took, during an edit, is the key map's Esc (Cerrar,
// else Cancelar) also in a window that does not preview its keys: never the
// dialog's bare hide, which would leave the edit open behind a hidden
// window and drop what was typed without a word.
class EscDuranteEdicion : public QObject {
 public:
  explicit EscDuranteEdicion(VentanaABM& v) : QObject(&v), v_(v) {}
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (objeto != &v_ || evento->type() != QEvent::KeyPress || v_.KeyPreview()) return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->key() != Qt::Key_Escape || !v_.cl || !v_.cl->IsEditando() || !v_.isVisible()) return false;
    v_.cl->ValidaHotKey(Qt::Key_Escape, k->modifiers(), false);
    return true;
  }

 private:
  VentanaABM& v_;
};
}  // namespace

VentanaABM::VentanaABM(QWidget* padre)
    : QDialog(padre), barra_(new QStatusBar(this)), dibujo_(new QLabel(barra_)) {
  barra_->setObjectName(QStringLiteral("BarradeEstado"));
  barra_->setSizeGripEnabled(false);
  installEventFilter(new EscDuranteEdicion(*this));
  dibujo_->hide();
  barra_->addWidget(dibujo_);
  for (size_t i = 0; i < paneles_.size(); ++i) {
    paneles_[i] = new QLabel(barra_);
    paneles_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    paneles_[i]->setFrameShape(QFrame::StyledPanel);
    // A long prompt in the first panel is cut, never a reason for the
    // window to be wider than the screen.
    if (i == 0) paneles_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Panels after the first show once they have something to say.
    paneles_[i]->setVisible(i == 0);
    barra_->addWidget(paneles_[i], i == 0 ? 1 : 0);
  }
  plataforma::registrarFormulario(*this);
}

VentanaABM::~VentanaABM() {
  // Children still lose the focus while the base class destroys them.
  disconnect(conexionFoco_);
  if (keyPreview_) qApp->removeEventFilter(this);
}

void VentanaABM::buscarMiembros() {
  for (size_t i = 0; i < botones_.size(); ++i)
    botones_[i] = buscarPorNombre<QAbstractButton>(*this, QString::fromLatin1(kNombresBotones[i]));
  buscados_ = true;
}

QAbstractButton* VentanaABM::boton(BotonEstandar b) {
  if (!buscados_) buscarMiembros();
  // A button created after the first look-up is found on its first use.
  if (!botones_[size_t(b)])
    botones_[size_t(b)] = buscarPorNombre<QAbstractButton>(*this, QString::fromLatin1(kNombresBotones[size_t(b)]));
  return botones_[size_t(b)].data();
}

bool VentanaABM::botonUsable(BotonEstandar b) {
  QAbstractButton* w = boton(b);
  return w && w->isEnabled() && w->isVisibleTo(this);
}

bool VentanaABM::PulsarBoton(BotonEstandar b) {
  QAbstractButton* w = boton(b);
  if (!w) return false;
  emit w->clicked(false);
  return true;
}

QTableView* VentanaABM::Grilla() { return recordado(*this, grilla_, QStringLiteral("Grilla")); }
QTreeWidget* VentanaABM::Arbol() { return buscarPorNombre<QTreeWidget>(*this, QStringLiteral("Arbol")); }
QTabWidget* VentanaABM::SSTab1() { return recordado(*this, pestanas_, QStringLiteral("SSTab1")); }
QWidget* VentanaABM::rec_datos() { return buscarPorNombre<QWidget>(*this, QStringLiteral("rec_datos")); }

QTimer* VentanaABM::TimerModif() {
  QTimer* timer = buscarPorNombre<QTimer>(*this, QStringLiteral("TimerModif"));
  if (timer && timer != timerConectado_) {
    timerConectado_ = timer;
    connect(timer, &QTimer::timeout, this, [this, timer] { FyG_NalvoTimer::ControlTiempoTranscurrido(*timer, *this); });
  }
  return timer;
}

QWidget* VentanaABM::miembro(const QString& nombre) { return buscarPorNombre<QWidget>(*this, nombre); }

void VentanaABM::ConectarControlAConsultar(QWidget* control) { conectarControlConBoton({control, false, {}, {}}); }

void VentanaABM::ConectarControlABuscar(QWidget* control, const QString& Descripcion, const QString& titulo) {
  conectarControlConBoton({control, true, Descripcion, titulo});
}

void VentanaABM::conectarControlConBoton(ControlConBoton c) {
  if (!c.control) return;
  controlesConBoton_.push_back(std::move(c));
  // The focus may sit on an inner part of a composite control.
  if (!conexionFoco_)
    conexionFoco_ = connect(qApp, &QApplication::focusChanged, this,
                            [this](QWidget* anterior, QWidget* actual) { focoCambiado(anterior, actual); });
}

void VentanaABM::focoCambiado(QWidget* anterior, QWidget* actual) {
  if (!cl) return;
  auto dentro = [](const QWidget* control, const QWidget* w) {
    return w && (w == control || control->isAncestorOf(w));
  };
  // The control left first, then the one entered: going from one consulted
  // box to another leaves the button on for the second.
  for (const bool entrando : {false, true})
    for (const ControlConBoton& c : controlesConBoton_) {
      if (!c.control) continue;
      const bool estaba = dentro(c.control, anterior);
      const bool esta = dentro(c.control, actual);
      if (estaba == esta || esta != entrando) continue;
      if (c.buscar) cl->DesHabControlABuscar(c.control, esta, c.descripcion, c.titulo);
      else cl->DesHabControlAConsultar(c.control, esta);
    }
}

QLabel* VentanaABM::panel(int n) const {
  return n >= 1 && n <= int(paneles_.size()) ? paneles_[size_t(n - 1)] : nullptr;
}

void VentanaABM::setTextoPanel(int n, const QString& texto) {
  QLabel* p = panel(n);
  if (!p) return;
  p->setText(texto);
  if (n > 1) p->setVisible(!texto.isEmpty());
}

void VentanaABM::setDibujoPanel(const QPixmap& dibujo) {
  dibujo_->setPixmap(dibujo);
  dibujo_->setVisible(!dibujo.isNull());
}

QString VentanaABM::textoPanel(int n) const {
  QLabel* p = panel(n);
  return p ? p->text() : QString();
}

QString VentanaABM::TextoIndicacion(controles::ControlEdicion& control) {
  QWidget* w = control.widget();
  QString texto;
  // A label may name the row of boxes the control is one of ("Número:"
  // before a beneficiary's three code boxes).
  for (QLabel* etiqueta : findChildren<QLabel*>()) {
    QWidget* b = etiqueta->buddy();
    if (b && w && (b == w || b->isAncestorOf(w))) {
      texto = etiqueta->text().remove('&').trimmed();
      if (texto.endsWith(':')) texto.chop(1);
      if (b == w) break;
    }
  }
  for (QWidget* p = w ? w->parentWidget() : nullptr; p && p != this; p = p->parentWidget()) {
    if (auto* marco = qobject_cast<QGroupBox*>(p)) {
      const QString titulo = marco->title().remove('&');
      if (!titulo.isEmpty()) texto += texto.isEmpty() ? titulo : QStringLiteral(" de ") + titulo;
      break;
    }
  }
  return texto;
}

void VentanaABM::setKeyPreview(bool activo) {
  if (activo == keyPreview_) return;
  keyPreview_ = activo;
  if (activo) qApp->installEventFilter(this);
  else qApp->removeEventFilter(this);
}

bool VentanaABM::eventFilter(QObject* objeto, QEvent* evento) {
  if (keyPreview_ && evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
    auto* w = static_cast<QWidget*>(objeto);
    // The key is seen once, where it is first delivered: the control that
    // has the focus in this window, or the window itself.
    QWidget* foco = QApplication::focusWidget();
    QWidget* destino = (foco && foco->window() == this) ? foco : this;
    if (w == destino && isVisible() && Form_KeyDown(static_cast<QKeyEvent*>(evento))) return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

bool VentanaABM::Form_KeyDown(QKeyEvent* evento) {
  if (!cl) return false;
  return cl->ValidaHotKey(evento->key(), evento->modifiers(), false);
}

namespace {

// Every captioned push button of `ventana` at least as wide as its caption
// and picture, unless the window chose a width of its own. The style gives
// every button one common minimum (wider than "|<" needs), so a row of them
// wider than the screen shrank all alike and cut the long captions
// ("Herramientas"); now the short ones give way first.
void botonesAlAnchoDeSuTexto(QWidget& ventana) {
  static const char* const kPropiedad = "qb_anchoDelTexto";
  for (QPushButton* b : ventana.findChildren<QPushButton*>()) {
    if (b->minimumWidth() > 0 && !b->property(kPropiedad).isValid()) continue;
    QString t = b->text();
    t.replace(QLatin1String("&&"), QString(QChar(1))).remove(u'&').replace(QChar(1), u'&');
    QStyleOptionButton opcion;
    opcion.initFrom(b);
    const QStyle* estilo = b->style();
    int ancho = t.isEmpty() ? 0 : b->fontMetrics().horizontalAdvance(t);
    if (!b->icon().isNull()) ancho += b->iconSize().width() + (t.isEmpty() ? 0 : 4);
    ancho += 2 * (estilo->pixelMetric(QStyle::PM_ButtonMargin, &opcion, b) +
                  estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, b));
    b->setMinimumWidth(ancho);
    b->setProperty(kPropiedad, ancho);
  }
}

}  // namespace

void VentanaABM::showEvent(QShowEvent* evento) {
  botonesAlAnchoDeSuTexto(*this);
  QDialog::showEvent(evento);
  if (!buscados_) buscarMiembros();
}

void VentanaABM::closeEvent(QCloseEvent* evento) {
  if (isVisible() && cl && cl->IsEditando()) {
    if (botonUsable(BotonEstandar::CmdCancel)) PulsarBoton(BotonEstandar::CmdCancel);
    else if (!CancelarDatosABMLocal(true)) cl->AccionCancelarEdicion(true, true, &cl->sesion());
    if (cl && cl->IsEditando()) {
      evento->ignore();
      return;
    }
  }
  QDialog::closeEvent(evento);
  // A closed window counts no idle minutes: its count would end in
  // whatever window is open then.
  if (evento->isAccepted()) FyG_NalvoTimer::DetenerTimerModif(TimerModif());
}

void VentanaABM::vincularGrilla(QTableView* grilla) {
  if (!grilla || !grilla->selectionModel()) return;
  grillaVinculada_ = grilla;
  connect(grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& actual, const QModelIndex&) {
            if (!cl || !cl->pfrecPrincipal() || !actual.isValid()) return;
            // The grid is bound to the recordset: choosing a row makes it current.
            if (cl->pfrecPrincipal()->AbsolutePosition() == actual.row() + 1) return;
            cl->pfrecPrincipal()->setAbsolutePosition(actual.row() + 1);
            Grilla_RowColChange();
          });
}

void VentanaABM::Grilla_RowColChange() { VisualizarDatosLocal(); }
