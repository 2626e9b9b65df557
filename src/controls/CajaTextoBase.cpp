/*
 * Filters the keys, mouse releases and focus changes of an inner editor and keeps a validated,
 * optionally masked text beside it. A key press enters through procesarTecla, which raises KeyDown
 * in teclaAbajo and then hands a typed character to teclaPresionada for the key filter, the moves
 * between controls and writing over the mask. The character that comes back decides whether the
 * inner box types the key, a substitute is inserted or nothing happens. Derived classes supply the
 * differing rules through virtual methods, and crearEditor must run before anything that uses the
 * editor.
 */
#include "controls/CajaTextoBase.h"

#include "controls/CodigosTecla.h"
#include "controls/EditorInterno.h"
#include "controls/EnvioTeclas.h"
#include "controls/MascaraTexto.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace controles {

// Leaves editor_ empty: crearEditor ends in aplicarAspecto, which can call the pure virtual
// fondoHabilitado, and no derived override is in place during this constructor.
CajaTextoBase::CajaTextoBase(QWidget* padre, const QString& keysValidos, const QColor& backColor)
    : QWidget(padre), keysValidos_(keysValidos), backColor_(backColor) {
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(0, 0, 0, 0);
  setFocusPolicy(Qt::StrongFocus);
}

// Defaulted here because the header only forward-declares EditorInterno, and unique_ptr needs the
// complete type to delete it.
CajaTextoBase::~CajaTextoBase() = default;

void CajaTextoBase::crearEditor(bool multiLinea) {
  // A later call replaces the inner box, so text and limit come from the live editor; the first
  // call has only the fields to read.
  const QString texto = editor_ ? editor_->texto() : text_;
  const int maximo = editor_ ? editor_->maxLength() : maxLength_;
  editor_.reset(EditorInterno::crear(this, multiLinea));
  QWidget* caja = editor_->widget();
  caja->setObjectName(QStringLiteral("Texto"));
  layout()->addWidget(caja);
  setFocusProxy(caja);
  for (QWidget* w : editor_->observados()) w->installEventFilter(this);
  editor_->setMaxLength(maximo);
  editor_->setAlineacion(alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
  editor_->setMarco(borderStyle_ != 0);
  // The text goes in before alCambiar is attached, so building the box does not run manejarCambio.
  editor_->setTexto(texto);
  editor_->alCambiar = [this] { manejarCambio(); };
  aplicarAspecto();
}

QWidget* CajaTextoBase::Texto() const { return editor_->widget(); }

// Blanks pass anywhere, so an empty text under a mask with fixed characters also gives true.
// esFija counts positions from 1 while mask_ is indexed from 0. If the third mask character is a
// fixed '/', the text "  /" is mask only and "1 /" is not.
bool CajaTextoBase::soloMascara() const {
  if (!mascara::tieneFijos(mask_)) return false;
  for (int i = 0; i < text_.size(); ++i)
    if (!text_[i].isSpace() && !(mascara::esFija(mask_, i + 1) && mask_[i] == text_[i])) return false;
  return true;
}

void CajaTextoBase::setMask(const QString& mask) {
  mask_ = mask;
  const QString interno = editor().texto();
  QString copia = interno;
  const QString enmascarado = mascara::aplicoMascara(copia, mask_, maxLength_);
  if (enmascarado == interno) return;
  editor().setTexto(enmascarado);
  // Text that does not fit the accepted characters or the new mask is discarded, and the box
  // restarts from the mask applied to an empty string.
  if (mascara::hayCaracteresInvalidos(editor().texto(), admiteEnter(), keysValidos_, mask_)) {
    editor().setTexto(QString());
    QString vacio;
    editor().setTexto(mascara::aplicoMascara(vacio, mask_, maxLength_));
  }
}

bool CajaTextoBase::setText(const QString& texto) {
  if (mascara::hayCaracteresInvalidos(texto, admiteEnter(), keysValidos_, mask_)) return false;
  if (maxLength_ > 0 && texto.size() > maxLength_) return false;
  text_ = texto;
  editor().setTexto(texto);
  return true;
}

void CajaTextoBase::setMaxLength(int largo) {
  maxLength_ = std::max(largo, 0);
  editor().setMaxLength(maxLength_);
}

void CajaTextoBase::setBackColor(const QColor& color) {
  backColor_ = color;
  aplicarAspecto();
}

void CajaTextoBase::setForeColor(const QColor& color) {
  foreColor_ = color;
  aplicarAspecto();
}

void CajaTextoBase::setBorderStyle(int estilo) {
  borderStyle_ = estilo;
  editor().setMarco(estilo != 0);
}

void CajaTextoBase::setAlignment(int alineacion) {
  alignment_ = alineacion;
  editor().setAlineacion(alineacion == 1 ? Qt::AlignRight : alineacion == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
}

// Collapses the selection to a caret, so a host selecting a range sets the start first and then
// the length, which setSelLength counts from the editor's current start.
void CajaTextoBase::setSelStart(int inicio) {
  selStart_ = inicio;
  editor().seleccionar(inicio, 0);
}

void CajaTextoBase::setSelLength(int largo) {
  selLength_ = largo;
  editor().seleccionar(editor().inicioSeleccion(), largo);
}

void CajaTextoBase::setActiveControl() { editor().widget()->setFocus(Qt::OtherFocusReason); }

bool CajaTextoBase::HayCaracteresInvalidos(const QString& cadena, bool admite) const {
  return mascara::hayCaracteresInvalidos(cadena, admite, keysValidos_, mask_);
}

bool CajaTextoBase::CaracterValido(QChar caracter, bool admite, int posicion) const {
  return mascara::caracterValido(caracter, admite, posicion, keysValidos_, mask_);
}

QString CajaTextoBase::AplicoMascara(QString& cadena, QString& mascaraTexto, int maxlen) const {
  return mascara::aplicoMascara(cadena, mascaraTexto, maxlen);
}

QString CajaTextoBase::CambiarLetra(const QString& cadena, const QString& caracter, int posicion) const {
  return mascara::cambiarLetra(cadena, caracter, posicion);
}

bool CajaTextoBase::Blancos(const QString& cadena) const { return mascara::blancos(cadena); }

bool CajaTextoBase::IsNumeric() const { return mascara::soloDigitos(keysValidos_); }

void CajaTextoBase::setSoloLectura(bool soloLectura) {
  editor().setSoloLectura(soloLectura);
  aplicarAspecto();
}

bool CajaTextoBase::soloLectura() const { return editor().soloLectura(); }

void CajaTextoBase::aplicarAspecto() {
  if (!isEnabled()) {
    pintarCaja(this, kColorNoEditable, foreColor_);
    pintarCaja(editor().widget(), kColorNoEditable,
               QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
  } else {
    pintarCaja(this, kColorEditable, foreColor_);
    pintarCaja(editor().widget(), editor().soloLectura() ? kColorNoEditable : fondoHabilitado(), foreColor_);
  }
}

void CajaTextoBase::teclaAbajo(int& keyCode, int shift) {
  emit KeyDown(keyCode, shift);
  // The arrows leave the box only at its ends and with nothing selected. With a limit of 5, Right
  // moves on at caret 5, so a box holding three characters keeps the key; without a limit neither
  // arrow leaves.
  const int maximo = editor().maxLength();
  if (editor().largoSeleccion() == 0 && maximo > 0) {
    const int inicio = editor().inicioSeleccion();
    if (navegaAtras() && keyCode == kTeclaIzquierda && inicio == 0) volverAlAnterior();
    else if (navegaAdelante() && keyCode == kTeclaDerecha && inicio == maximo) pasarAlSiguiente();
  }
  // Delete would pull the following characters out of line with the fixed positions; code 0 makes
  // procesarTecla consume it.
  if (keyCode == kTeclaSuprimir && mascara::tieneFijos(mask_)) keyCode = 0;
}

// keyAscii is both input and verdict: unchanged, the inner box types the key; 0 means nothing is
// left to type, because the key was refused or was already written over the mask. prepararTecla
// comes first since it may replace the character the later checks look at.
void CajaTextoBase::teclaPresionada(int& keyAscii) {
  prepararTecla(keyAscii);
  const QString c(QChar{char16_t(keyAscii)});
  // Only a one-character separador_ can match. The key still goes through the checks below and is
  // dropped there if keysValidos_ lacks it.
  if (!separador_.isEmpty() && separador_ == c) pasarAlSiguiente();

  if (keysValidos_.contains(c) || keyAscii == kTeclaRetroceso || keyAscii == kTeclaEnter) {
    emit KeyPress(keyAscii);
    const bool sinSeleccion = editor().largoSeleccion() == 0;
    const int inicio = editor().inicioSeleccion();
    if (keyAscii == kTeclaRetroceso) {
      if (navegaAtras() && sinSeleccion && inicio == 0) volverAlAnterior();
    } else if (keyAscii == kTeclaEnter && enterAvanza()) {
      if (navegaAdelante()) pasarAlSiguiente();
    } else if (navegaAdelante() && maxLength_ != 0 && sinSeleccion && inicio == maxLength_ - 1) {
      pasarAlSiguiente();  // takes effect once this key has been typed
    }
  } else {
    keyAscii = 0;
  }

  const bool fijos = mascara::tieneFijos(mask_);
  if (keyAscii != 0 && fijos && editor().largoSeleccion() > 1) keyAscii = 0;
  if (keyAscii != 0 && fijos) {
    // Mask positions count from 1: caret 3 gives p = 4. If posicionABorrar answers 3, the third
    // character becomes a blank and the caret goes to 2, just before it. A key written at destino
    // 4 leaves the caret at 4, just after it.
    const int p = editor().inicioSeleccion() + 1;
    if (keyAscii == kTeclaRetroceso) {
      if (p > 1) {
        const int objetivo = posicionABorrar(p);
        if (objetivo >= 1) escribirEn(objetivo, QStringLiteral(" "), objetivo - 1);
      }
      keyAscii = 0;
    } else {
      const int destino = posicionAEscribir(p);
      if (keyAscii != kTeclaEnter && keyAscii != '\n') {
        const QString escrito(QChar{char16_t(keyAscii)});
        keyAscii = 0;
        escribirEn(destino, escrito, destino);
      }
    }
  }
  const int maximo = editor().maxLength();
  // A full box refuses the key unless a selection makes room, and llenaAunConSeleccion removes
  // that exception. Characters typed over a mask were written above, so a full masked box still
  // takes them.
  if (maximo > 0 && editor().texto().size() == maximo && keyAscii != kTeclaRetroceso &&
      (editor().largoSeleccion() == 0 || llenaAunConSeleccion()))
    keyAscii = 0;
  if (keyAscii == kTeclaEnter && !admiteEnter()) keyAscii = 0;
}

void CajaTextoBase::pasarAlSiguiente() const {
  encolarTeclas(ubicaCursorAlMoverse() ? QStringLiteral("{Tab}{Home}") : QStringLiteral("{Tab}"));
}

void CajaTextoBase::volverAlAnterior() const {
  encolarTeclas(ubicaCursorAlMoverse() ? QStringLiteral("+{Tab}{End}") : QStringLiteral("+{Tab}"));
}

void CajaTextoBase::escribirEn(int posicion, const QString& caracter, int nuevoInicio) {
  editor().setTexto(mascara::cambiarLetra(editor().texto(), caracter, posicion));
  editor().seleccionar(nuevoInicio, 0);
}

void CajaTextoBase::changeEvent(QEvent* evento) {
  if (evento->type() == QEvent::EnabledChange) aplicarAspecto();
  QWidget::changeEvent(evento);
}

bool CajaTextoBase::eventFilter(QObject* objeto, QEvent* evento) {
  switch (evento->type()) {
    case QEvent::KeyPress:
      return procesarTecla(static_cast<QKeyEvent*>(evento));
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(evento);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
      int codigo = codigoTecla(*k);
      emit KeyUp(codigo, estadoShift(k->modifiers()));
      return false;
    }
    case QEvent::FocusOut: {
      // Leaving the box for another control, not for another window or a menu.
      const auto razon = static_cast<QFocusEvent*>(evento)->reason();
      if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) perderFoco();
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(evento);
      if (m->button() == Qt::LeftButton) emit Click();
      return false;
    }
    default:
      return QWidget::eventFilter(objeto, evento);
  }
}

// True consumes the event, false passes it to the inner box. A KeyCode the host sets to 0 blocks
// only keys without a character; for the others teclaPresionada decides.
bool CajaTextoBase::procesarTecla(QKeyEvent* k) {
  // Tab and Shift+Tab belong to the window's focus order.
  if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
  const int codigoOriginal = codigoTecla(*k);
  int codigo = codigoOriginal;
  teclaAbajo(codigo, estadoShift(k->modifiers()));
  const int caracter = caracterTecla(*k);
  if (caracter == 0) return codigo == 0 && codigoOriginal != 0;

  int ascii = caracter;
  teclaPresionada(ascii);
  if (ascii == caracter) return false;  // the inner box types the key itself
  if (ascii == 0) {
    // A dropped Enter still reaches the window (its default button): the
    // one-line box ignores it without touching the text.
    return !(caracter == kTeclaEnter && !admiteEnter());
  }
  // Only a replaced character gets here: if 'a' (97) was raised to 'A' (65), "A" is inserted and
  // the original event is consumed.
  if (ascii == kTeclaRetroceso) editor().borrarAtras();
  else if (ascii == kTeclaEnter || ascii == '\n') editor().insertar(QStringLiteral("\n"));
  else editor().insertar(QString(QChar(ascii)));
  return true;
}

}  // namespace controles
