/*
 * Sizes grid columns, clears and checks registered controls, maps keys to window buttons and
 * releases controllers for the data-entry windows. A column width starts as twips, becomes pixels
 * for the grid's screen and is widened to fit the measured letters and title. The two integrity
 * tests work on a ControlEdicion by its concrete type and, on failure, move the focus, show a
 * numbered message and return false. The key map works through the window's standard buttons and
 * must allow for a press that destroys the window. Today's date comes from the database server,
 * for clearing and checking alike.
 */
#include "forms/Func_NalvoGeneral.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/AdaptadorTextBox.h"
#include "controls/ComboTextBox.h"
#include "controls/ControlEdicion.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/DiagnosticoVentana.h"
#include "forms/SeguridadTareas.h"
#include "forms/VentanaABM.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoVarias.h"
#include "startup/Globales.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace Func_NalvoGeneral {

using controles::ControlEdicion;

// The twips per character shrink by 3 for each full ten characters: 10 gives 10 * 142 = 1420, 40
// gives 40 * 133 = 5320. The cap is first met at 63, where 63 * 127 = 8001 becomes 8000. A
// negative product also gives 8000, and the long long keeps a large n from overflowing before the
// test.
int AnchoEnTwips(int n) {
  const long long t = static_cast<long long>(n) * (145 - 3 * (n / 10));
  return (t > 8000 || t < 0) ? 8000 : int(t);
}

// An inch is 1440 twips, so 1420 twips at 96 dpi are 94.67 and round to 95. Adding 0.5 before the
// cut rounds correctly only for widths that are not negative. Without a widget the primary screen
// decides, and without any screen 96 dpi.
int TwipsAPixeles(int twips, const QWidget* referencia) {
  const QScreen* pantalla = referencia && referencia->screen() ? referencia->screen() : QGuiApplication::primaryScreen();
  const double dpi = pantalla ? pantalla->logicalDotsPerInchX() : 96.0;
  return int(twips * dpi / 1440.0 + 0.5);
}

namespace {
// What a column's width depends on besides its characters and title.
struct ClaveAncho {
  QFont fuente;
  QFont fuenteTitulo;
  const QStyle* estilo;
  qreal dpi;
  int caracteres;
  QString titulo;
  // The cheap comparisons come first, so the fonts are compared only when all the rest agrees.
  bool operator==(const ClaveAncho& o) const {
    return caracteres == o.caracteres && estilo == o.estilo && dpi == o.dpi && titulo == o.titulo &&
           fuente == o.fuente && fuenteTitulo == o.fuenteTitulo;
  }
};
// Must hash no field that operator== ignores, or equal keys could land apart and the cache would
// miss them. A new field in ClaveAncho belongs in both.
size_t qHash(const ClaveAncho& c, size_t semilla = 0) {
  return qHashMulti(semilla, c.fuente, c.fuenteTitulo, c.estilo, c.dpi, c.caracteres, c.titulo);
}

// Takes the widest of three needs: the twips rule, that many capital N in the cell font plus the
// cell margin, and the title in the header's own font plus the header margin. A short code under a
// long title is therefore as wide as its title.
int calcularAnchoColumna(const QTableView& grilla, int caracteres, const QString& titulo) {
  const QStyle* estilo = grilla.style();
  const int margenCelda = MargenCeldaGrilla(grilla);
  const int margenTitulo = 2 * estilo->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &grilla) + 2;
  const int porTwips = TwipsAPixeles(AnchoEnTwips(caracteres), &grilla);
  // A negative count measures as no letters here, while AnchoEnTwips turns it into its 8000 cap.
  const int porLetra = grilla.fontMetrics().horizontalAdvance(QString(std::max(caracteres, 0), QLatin1Char('N'))) + margenCelda;
  const int porTitulo = grilla.horizontalHeader()->fontMetrics().horizontalAdvance(titulo) + margenTitulo;
  return std::max({porTwips, porLetra, porTitulo});
}
}  // namespace

// With a style margin of 2 the result is 2 * (2 + 1) + 1 = 7 pixels: 3 on each side and 1 for the
// grid line.
int MargenCeldaGrilla(const QTableView& grilla) {
  // A cell's text sits between the focus frame's margins and the grid line.
  return 2 * (grilla.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grilla) + 1) + 1;
}

int AnchoColumnaGrilla(const QTableView& grilla, int caracteres, const QString& titulo) {
  // Measuring the text is most of the cost and every load of a grid asks
  // again for the same columns: the widths are kept by what they depend on.
  static QHash<ClaveAncho, int> anchos;
  // The same choice of screen as in TwipsAPixeles, so the dpi in the key is the one the width is
  // computed with. A grid moved to a screen of another dpi gets an entry of its own.
  const QScreen* pantalla = grilla.screen() ? grilla.screen() : QGuiApplication::primaryScreen();
  const ClaveAncho clave{grilla.font(), grilla.horizontalHeader()->font(), grilla.style(),
                         pantalla ? pantalla->logicalDotsPerInchX() : 96.0, caracteres, titulo};
  if (const auto it = anchos.constFind(clave); it != anchos.cend()) return it.value();
  // Keeps the table from growing without limit: at 4096 entries it is emptied whole and fills
  // again as grids ask. The table has no lock, so calls belong on the GUI thread, as the widgets
  // require anyway.
  if (anchos.size() >= 4096) anchos.clear();
  const int ancho = calcularAnchoColumna(grilla, caracteres, titulo);
  anchos.insert(clave, ancho);
  return ancho;
}

QDateTime FechaServidor(bool conHora) {
  plataforma::Recordset rs;
  // The clock, not the start of the open transaction.
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT clock_timestamp()::timestamp(0)"));
  // A failed or empty query gives a null QDateTime, which callers can tell by isValid().
  if (!rs.abierto() || rs.Eof()) return {};
  const QDateTime ahora = rs.campo(0).fechaHora();
  return conHora ? ahora : QDateTime(ahora.date(), QTime(0, 0));
}

// Mode 1 leaves disabled controls alone and mode 2 enabled ones; any other value clears regardless
// of state.
void BlanquearControl(ControlEdicion& control, int TipoBlanqueo) {
  const bool habilitado = control.habilitado();
  if ((TipoBlanqueo == 1 && !habilitado) || (TipoBlanqueo == 2 && habilitado)) return;
  // The date is handed over as a function, not a value, so the server is queried only if the
  // control calls it.
  control.blanquear([] { return FechaServidor(false).date(); });
}

void BlanquearControles(const std::vector<ControlEdicion*>& lista, int TipoBlanqueo) {
  for (ControlEdicion* c : lista)
    if (c) BlanquearControl(*c, TipoBlanqueo);
}

void HabilitarControl(ControlEdicion& control, bool habilitado) { control.habilitar(habilitado); }

// isVisibleTo the window ignores whether the window itself is shown yet, so this also answers
// before it opens. A control on a tab page that is not on top counts as not visible, unlike in
// VisibleEnVentana.
bool HabilitadoYVisible(const QWidget* control) {
  return control && control->isEnabled() && control->isVisibleTo(control->window());
}

bool VisibleEnVentana(const QWidget* control) {
  for (const QWidget* w = control; w; w = w->parentWidget()) {
    if (w->isWindow()) return true;
    // QTabWidget keeps its pages in an inner QStackedWidget, which hides those not on top. Only a
    // direct child of such a stack is excused; a stack used by itself still hides its pages.
    const bool paginaDeTab = qobject_cast<const QStackedWidget*>(w->parentWidget()) &&
                             qobject_cast<const QTabWidget*>(w->parentWidget()->parentWidget());
    if (w->isHidden() && !paginaDeTab) return false;
  }
  // A null control skips the loop and gives false.
  return control != nullptr;
}

// True means the focus was asked for; a null, disabled or hidden control is left alone.
bool DarFoco(QWidget* control) {
  if (!control || !control->isEnabled() || !control->isVisibleTo(control->window())) return false;
  control->setFocus(Qt::OtherFocusReason);
  return true;
}

namespace {
// Returns false in every case so that a check can end with "return fallaControl(...)".
bool fallaControl(ClaseForm& cl, ControlEdicion& control, int codigo, QStringList parametros) {
  // The page and the focus first, so the message is read beside the field.
  cl.SetearFoco(control);
  Func_NalvoErrores::MostrarMensaje(codigo, parametros);
  return false;
}

// The class name without its namespace, as in "controles::numberBox" to "numberBox". With no colon
// lastIndexOf gives -1 and the whole name stays.
QString nombreTipo(ControlEdicion& control) {
  QWidget* w = control.widget();
  const QString clase = w ? QString::fromLatin1(w->metaObject()->className()) : QString();
  return clase.mid(clase.lastIndexOf(QLatin1Char(':')) + 1);
}

bool esCajaDeTexto(ControlEdicion& control) {
  return dynamic_cast<controles::MyTextBox*>(&control) || dynamic_cast<controles::AdaptadorTextBox*>(&control) ||
         dynamic_cast<controles::numberBox*>(&control);
}

// The description box of a code text box: the window's TextfieldsDesc
// element with the code's index.
QString descripcionEnVentana(ClaseForm& cl, ControlEdicion& control) {
  VentanaABM* v = cl.Form();
  const int i = cl.Controles ? cl.Controles->indiceDe(control) : -1;
  if (!v || i < 0) return {};
  const int index = cl.Controles->entrada(i).Index;
  for (QWidget* w : v->findChildren<QWidget*>(QStringLiteral("TextfieldsDesc"))) {
    // A box without an Index property reads as 0, so it matches a code whose index is 0. The first
    // match wins.
    if (w->property("Index").toInt() != index) continue;
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return w->property("text").toString();
  }
  return {};
}
}  // namespace

// The kind of control decides what empty means: a ComboTextBox is judged by its description, a
// date or an AdaptadorComboBox by esNulo, a text box by its exact text. The date test precedes the
// text box test so that a date held in a text box is checked as a date.
bool TestIntegridadExistencia(ClaseForm& cl, ControlEdicion& control, bool permiteVacio, const QString& prefijo) {
  auto falla = [&](int codigo, QStringList extra) {
    // The prompt is always the first message parameter; message 184 gets " la actual " as its
    // second.
    extra.prepend(prefijo + cl.SetTextoBarraDeEstadoSegunControl(control));
    return fallaControl(cl, control, codigo, extra);
  };
  if (dynamic_cast<controles::ComboTextBox*>(&control)) {
    // A key that found no description counts as missing.
    return control.descripcion().isEmpty() && !permiteVacio ? falla(169, {}) : true;
  }
  if (control.claseValor() == controles::ClaseValor::Fecha) {
    // Text that is not a full dd/MM/yyyy date parses as invalid and skips the comparison; only
    // esNulo judges it then. Today itself is accepted.
    const QDate fecha = QDate::fromString(control.valor(), QStringLiteral("dd/MM/yyyy"));
    if (fecha.isValid() && fecha > FechaServidor(false).date()) return falla(184, {QStringLiteral(" la actual ")});
    return control.esNulo() && !permiteVacio ? falla(169, {}) : true;
  }
  if (dynamic_cast<controles::AdaptadorComboBox*>(&control))
    return control.esNulo() && !permiteVacio ? falla(169, {}) : true;
  if (esCajaDeTexto(control))
    // Exactly empty: blanks are a value.
    return control.valor().isEmpty() && !permiteVacio ? falla(169, {}) : true;
  // An unsupported kind of control is reported, but the check still counts as passed.
  MensajeErrorInterno(QStringLiteral("Error Interno. Func_NalvoGeneral.TestIntegridadExistencia. Falta tipo ") +
                      nombreTipo(control));
  return true;
}

// A description is the proof that the code exists. Code "7" without one fails with codigoMensaje
// even when empties are allowed; an empty code fails with 169 only when they are not.
bool TestIntegridadFK(ClaseForm& cl, ControlEdicion& control, bool permiteVacio, int codigoMensaje) {
  QString codigo, descripcion;
  if (dynamic_cast<controles::ComboTextBox*>(&control)) {
    codigo = control.valor();
    descripcion = control.descripcion();
  } else if (esCajaDeTexto(control)) {
    codigo = control.valor();
    descripcion = descripcionEnVentana(cl, control);
  } else {
    // Both texts stay empty after this message, so permiteVacio alone decides the result.
    MensajeErrorInterno(QStringLiteral("Error Interno. Func_NalvoGeneral.TestIntegridadFK. Falta tipo ") +
                        nombreTipo(control));
  }
  if (!descripcion.isEmpty()) return true;
  if (codigo.isEmpty() && permiteVacio) return true;
  return fallaControl(cl, control, codigo.isEmpty() ? 169 : codigoMensaje,
                      {cl.SetTextoBarraDeEstadoSegunControl(control)});
}

// The result tells whether the key is consumed, not whether a button was pressed: F3 returns true
// even when CmdConsultar is not usable. Function keys and Esc ignore the modifiers.
bool ValidaHotKeyForm(int tecla, Qt::KeyboardModifiers mods, bool bContemploTeclasMovimiento, VentanaABM& v) {
  using B = BotonEstandar;
  // Letter rows look at the Alt bit only: Ctrl+Alt+A and Alt+Shift+A add too.
  const bool alt = bool(mods & Qt::AltModifier);
  const bool ctrlAlt = (mods & Qt::AltModifier) && (mods & Qt::ControlModifier);
  auto pulsar = [&](B b) {
    if (v.botonUsable(b)) v.PulsarBoton(b);
  };
  // Moving the focus to the button first makes the field being edited lose it, so its focus-out
  // handling runs before the press.
  auto pulsarConFoco = [&](B b) {
    if (!v.botonUsable(b)) return;
    v.boton(b)->setFocus(Qt::ShortcutFocusReason);
    v.PulsarBoton(b);
  };
  // Becomes null if a press destroys the window; after one, v must not be touched until this has
  // been tested.
  const QPointer<VentanaABM> viva(&v);
  switch (tecla) {
    case Qt::Key_Escape:
      // Each in turn, as each is usable at its turn (closing may end the window).
      for (B b : {B::CmdCerrar, B::CmdCancelar, B::CmdCancel})
        if (viva) pulsar(b);
      return true;
    case Qt::Key_F3: pulsar(B::CmdConsultar); return true;
    case Qt::Key_F4: pulsar(B::CmdBuscar); return true;
    case Qt::Key_F5:
      // CmdGrabar is tested only after CmdAceptar has done its work, so its state at that moment
      // counts.
      pulsarConFoco(B::CmdAceptar);
      if (viva) pulsarConFoco(B::CmdGrabar);
      return true;
    case Qt::Key_F6: pulsar(B::CmdOrden); return true;
    case Qt::Key_F7: pulsar(B::CmdRefresh); return true;
    case Qt::Key_F8: pulsar(B::CmdArbol); return true;
    case Qt::Key_F9: pulsar(B::CmdImprimir); return true;
    case Qt::Key_F10: pulsar(B::CmdHerramientas); return true;
    // The movement keys return false even after pressing a button, so the caller can still let the
    // focused control handle them.
    case Qt::Key_PageUp:
      if (bContemploTeclasMovimiento) pulsar(B::CmdPrimero);
      return false;
    case Qt::Key_Up: case Qt::Key_Left:
      if (bContemploTeclasMovimiento) pulsar(B::CmdAnterior);
      return false;
    case Qt::Key_Right: case Qt::Key_Down:
      if (bContemploTeclasMovimiento) pulsar(B::CmdSiguiente);
      return false;
    case Qt::Key_PageDown:
      if (bContemploTeclasMovimiento) pulsar(B::CmdUltimo);
      return false;
    case Qt::Key_A: if (!alt) return false; pulsar(B::CmdAgregar); return true;
    case Qt::Key_M: if (!alt) return false; pulsar(B::CmdModificar); return true;
    case Qt::Key_B: if (!alt) return false; pulsar(B::CmdBorrar); return true;
    // Only where a Confirmar button is usable: elsewhere Alt+C stays the
    // mnemonic of the window's own "&Cancelar" or "&Confirmar".
    case Qt::Key_C:
      if (!alt || !v.botonUsable(B::CmdConfirmar)) return false;
      pulsar(B::CmdConfirmar);
      return true;
    case Qt::Key_Z: if (!alt) return false; MostrarInfoForm(v); return true;
    case Qt::Key_D: if (!ctrlAlt) return false; pulsar(B::CmdDesbloquear); return true;
    default: return false;
  }
}

// Qt::Key_Return is the main key and Qt::Key_Enter the one on the keypad.
bool TeclaEnterSiguienteControl(int tecla) {
  if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
  Func_NalvoVarias::EnviarTab();
  return true;
}

void MostrarBotonesGrabar(ClaseForm& cl, bool visible) {
  VentanaABM* v = cl.Form();
  if (!v) return;
  const std::pair<BotonEstandar, bool> botones[] = {{BotonEstandar::CmdAceptar, !visible},
                                                    {BotonEstandar::CmdCancelar, !visible},
                                                    {BotonEstandar::CmdGrabar, visible},
                                                    {BotonEstandar::CmdCancel, visible}};
  // A window need not have all four buttons; those it lacks are skipped.
  for (const auto& [b, mostrar] : botones)
    if (QAbstractButton* boton = v->boton(b)) boton->setVisible(mostrar);
}

// Leaves the caller's pointer null, so a second call does nothing.
void LiberarClaseForm(std::unique_ptr<ClaseForm>& cl) {
  if (!cl) return;
  // The exit is recorded only for a task with an id, with auditing on and no exit written yet. It
  // must come before the resets, since the entry id and the counters live in the controller.
  if (!cl->ausIdTarea.isEmpty() && cl->auNivelAuditoria != kSinAuditoria && !cl->bGrabeSalida)
    seguridadTareas().RegistrarSalidaAuditoria(cl->ausIdEntrada, cl->auCantAltas, cl->auCantBajas,
                                               cl->auCantModis, cl->auCantImpres);
  // The registry goes while the controller is still whole, rather than during its destruction.
  cl->Controles.reset();
  cl.reset();
}

// Goes straight to the platform's message box with its own text, without a message code.
void MensajeErrorInterno(const QString& texto) {
  plataforma::PedidoMensaje p;
  p.texto = texto;
  p.titulo = QStringLiteral("Error Interno");
  p.botones = plataforma::SoloAceptar;
  p.icono = plataforma::IconoCritico;
  plataforma::interaccion().mostrarMensaje(p);
}

}  // namespace Func_NalvoGeneral
