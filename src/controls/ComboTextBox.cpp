/*
 * Pairs a key box with a drop-down of descriptions, both bound to one recordset. Typing runs
 * cambioTexto and BuscarClave, which moves the recordset to the matching row; choosing from the
 * list runs elegir, which moves to the row and writes its key. Either way the linked controls are
 * refilled from that row. The recordset's current row is shared state: TextCombo and
 * GetValorClavePrimaria read it, so moving it elsewhere changes their answers. The counter
 * bCambiandoTexto_ keeps the control's own writes from being taken for typing.
 */
#include "controls/ComboTextBox.h"

#include "controls/CodigosTecla.h"
#include "platform/Decimal.h"
#include "platform/Recordset.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>
#include <limits>

namespace controles {

using plataforma::Recordset;

// The control's own writes into the key box must not look the key up again
// nor raise Change to the host.
class ComboTextBox::Guardia {
 public:
  // A counter rather than a flag, because guards nest: RecordSet holds one while setListIndex(0)
  // reaches escribirClave, which takes another. The count goes 1, 2, 1, 0, and cambioTexto stays
  // quiet until the last guard ends.
  explicit Guardia(ComboTextBox& c) : c_(c) { ++c_.bCambiandoTexto_; }
  ~Guardia() { --c_.bCambiandoTexto_; }
  // A copied guard would decrement twice for one increment.
  Guardia(const Guardia&) = delete;
  Guardia& operator=(const Guardia&) = delete;

 private:
  ComboTextBox& c_;
};

ComboTextBox::ComboTextBox(QWidget* padre)
    : QWidget(padre), texto_(new QLineEdit(this)), combo_(new QComboBox(this)) {
  texto_->setObjectName(QStringLiteral("Texto"));
  combo_->setObjectName(QStringLiteral("Combo"));
  // Editable with a read-only line edit: the code can show text that is not in the list, such as
  // the not-found message, while the user cannot type there.
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->lineEdit()->setReadOnly(true);
  combo_->setToolTip(QStringLiteral("Seleccione un ítem de la lista"));
  combo_->setMaxVisibleItems(12);
  // One line high: a taller row of its layout (a framed group beside it)
  // would otherwise stretch the code box alone, and a short window would
  // squeeze it below its text.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFocusProxy(texto_);
  setTabOrder(texto_, combo_);
  texto_->installEventFilter(this);
  combo_->installEventFilter(this);
  combo_->lineEdit()->installEventFilter(this);
  connect(texto_, &QLineEdit::textChanged, this, [this] { cambioTexto(); });
  // activated fires for the user's choices and not for setCurrentIndex, which is why setListIndex
  // calls elegir itself.
  connect(combo_, &QComboBox::activated, this, [this](int i) { elegir(i); });
  AplicarMaxLength();
  pintarFondo(kColorEditable);
}

ComboTextBox::~ComboTextBox() = default;

// A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel and the 30 used as a gap make 2.
int ComboTextBox::px(int twips) const {
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

QSize ComboTextBox::sizeHint() const {
  return {px(AnchoTextoClave(maxLength_) + 30 + 3000), combo_->sizeHint().height() + px(30)};
}

QSize ComboTextBox::minimumSizeHint() const {
  return {px(AnchoTextoClave(maxLength_) + 30) + combo_->minimumSizeHint().width(), sizeHint().height()};
}

// The width allowed per character shrinks by 3 twips for every ten characters: n = 5 gives 145 * 5
// + 30 = 755, n = 10 gives 142 * 10 + 30 = 1450. The result is capped at 8000, and a negative one,
// as for n = 500 (-2470), also becomes 8000.
int ComboTextBox::AnchoTextoClave(int n) {
  const double w = (145.0 - 3.0 * std::floor(n / 10.0)) * n + 30.0;
  // A width beyond a 32-bit integer leaves the list the whole control.
  if (w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max()) return 0;
  const long ancho = std::lround(w);
  return ancho > 8000 || ancho < 0 ? 8000 : static_cast<int>(ancho);
}

void ComboTextBox::AplicarMaxLength() {
  texto_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
  const int w = AnchoTextoClave(maxLength_);
  if (w != 0) {
    texto_->setGeometry(0, 0, px(w), std::max(0, height() - px(30)));
    combo_->setGeometry(px(w + 30), 0, std::max(0, width() - px(w + 30)), combo_->height());
  } else {
    combo_->setGeometry(0, 0, width(), combo_->height());
  }
}

void ComboTextBox::resizeEvent(QResizeEvent*) {
  // sizeHint adds the same px(30) to the list's height, so at the hinted height the key box is
  // exactly as tall as the list.
  texto_->resize(texto_->width(), std::max(0, height() - px(30)));
  combo_->resize(std::max(0, width() - texto_->width() - px(30)), combo_->sizeHint().height());
}

void ComboTextBox::setMaxLength(int largo) {
  maxLength_ = largo;
  AplicarMaxLength();
}

void ComboTextBox::changeEvent(QEvent* evento) {
  if (evento->type() == QEvent::EnabledChange)
    pintarFondo(isEnabled() && !soloLectura_ ? kColorEditable : kColorNoEditable);
  QWidget::changeEvent(evento);
}

void ComboTextBox::pintarFondo(const QColor& color) {
  const QColor tinta(0, 0, 0);
  pintarCaja(texto_, color, tinta);
  pintarCaja(combo_, color, tinta);
  pintarCaja(combo_->lineEdit(), color, tinta);
}

void ComboTextBox::setSoloLectura(bool soloLectura) {
  soloLectura_ = soloLectura;
  texto_->setReadOnly(soloLectura);
  // QComboBox has no read-only mode, so the list is cut off from mouse and focus instead, which
  // keeps the normal look under the control's own colours.
  combo_->setAttribute(Qt::WA_TransparentForMouseEvents, soloLectura);
  combo_->setFocusPolicy(soloLectura ? Qt::NoFocus : Qt::StrongFocus);
  pintarFondo(soloLectura || !isEnabled() ? kColorNoEditable : kColorEditable);
}

void ComboTextBox::configurarSegunCampo(const CampoDatos& campo) {
  // The key box takes no more than the column holds; a text column without
  // a defined size leaves the box as it was.
  const bool numerica = campo.tipo == plataforma::adNumeric || campo.tipo == plataforma::adInteger ||
                        campo.tipo == plataforma::adDecimalVariable;
  if (numerica) setEdicionNumerica(true);
  const int largo = numerica ? campo.precision : campo.tamano;
  if (largo > 0) setMaxLength(largo);
}

bool ComboTextBox::RecordSet(std::shared_ptr<Recordset> rs) {
  recDatos_ = std::move(rs);
  // Held to the end of the method, so filling the key box starts no search while the binding is
  // half done.
  Guardia guardia(*this);
  combo_->clear();
  combo_->setEditText(msgClaveNoEncontrada_);
  texto_->clear();
  Recordset* r = recDatos_.get();
  // A missing, closed or empty recordset is a valid binding with nothing to show; false is kept
  // for a wrong field name.
  if (!r || !r->abierto() || r->RecordCount() <= 0) return true;
  const int clave = r->indiceCampo(campoClave_);
  const int detalle = r->indiceCampo(campoDetalle_);
  // Both fields are checked before anything is shown, so that a wrong name
  // leaves the empty presentation rather than half a binding.
  if (clave < 0 || detalle < 0) return false;
  const int n = r->RecordCount();
  r->MoveFirst();
  texto_->setText(r->campo(clave).texto());
  combo_->setEditText(r->campo(detalle).texto());
  RefrescaControlesLookUp(true);
  QStringList descripciones;
  descripciones.reserve(n);
  for (int f = 0; f < n; ++f) descripciones << r->valor(f, detalle).texto();
  combo_->addItems(descripciones);
  tipoCampoClave_ = r->tipoCampo(clave);
  r->MoveFirst();
  // Runs elegir(0), which raises Click. Change stays silent because the key box already holds the
  // first row's key.
  setListIndex(0);
  return true;
}

void ComboTextBox::BuscarClave() {
  Recordset* r = recDatos_.get();
  const QString clave = texto_->text();
  bool hallado = false;
  bool buscable = r && r->abierto() && r->indiceCampo(campoClave_) >= 0;
  if (buscable) {
    r->MoveFirst();
    QString criterio;
    // Text keys are quoted with inner quotes doubled: O'Neil becomes 'O''Neil'. Other key types go
    // in bare, so they must first parse as a number.
    if (tipoCampoClave_ == plataforma::adVarChar) {
      // The typed text is a literal of the criterion, never part of it.
      criterio = campoClave_ + QStringLiteral(" = '") + QString(clave).replace('\'', QStringLiteral("''")) + '\'';
    } else if (plataforma::Decimal::desdeTexto(clave.trimmed())) {
      criterio = campoClave_ + QStringLiteral(" = ") + clave.trimmed();
    } else {
      buscable = false;  // a code that is no number cannot be a numeric key
    }
    if (buscable) hallado = r->Find(criterio) && !r->Bof() && !r->Eof();
  }
  if (!hallado) {
    if (r && r->abierto()) {
      // Parks the recordset past its last row, so TextCombo and GetValorClavePrimaria return empty
      // instead of data from another row.
      r->MoveLast();
      r->MoveNext();
    }
    combo_->setEditText(msgClaveNoEncontrada_);
    RefrescaControlesLookUp(false);
    return;
  }
  const plataforma::Valor descripcion = r->campo(campoDetalle_);
  if (!descripcion.esNulo()) combo_->setEditText(descripcion.texto());
  RefrescaControlesLookUp(true);
  const QString mayusculas = clave.toUpper();
  // A key that was found is shown in capitals. The guard prevents a second search, and the caret
  // is put back because setText moves it to the end.
  if (mayusculas != clave) {
    Guardia guardia(*this);
    const int cursor = texto_->cursorPosition();
    texto_->setText(mayusculas);
    texto_->setCursorPosition(cursor);
  }
}

// colControlesLookUp_ and camposLookUp_ are parallel lists matched by index, so entries must be
// added to both together. Without a row, or with a null field, the control gets an empty text.
void ComboTextBox::RefrescaControlesLookUp(bool hayFila) {
  for (std::size_t i = 0; i < colControlesLookUp_.size(); ++i) {
    plataforma::Valor v;
    if (hayFila && recDatos_) v = recDatos_->campo(camposLookUp_[static_cast<int>(i)]);
    if (colControlesLookUp_[i].widget) colControlesLookUp_[i].control->setValor(v.esNulo() ? QString() : v.texto());
  }
}

// List items were added in row order, so index 0 is absolute position 1. The key is written under
// a guard, which silences cambioTexto; Change is therefore raised here, after Click, and only if
// the trimmed key differs from the one before.
void ComboTextBox::elegir(int indice) {
  const QString antes = Text();
  if (indice < 0 || !recDatos_ || indice >= recDatos_->RecordCount()) return;
  recDatos_->MoveFirst();
  recDatos_->setAbsolutePosition(indice + 1);
  escribirClave(recDatos_->campo(campoClave_).texto());
  RefrescaControlesLookUp(true);
  emit Click();
  if (texto_->text().trimmed() != antes.trimmed()) emit Change();
}

void ComboTextBox::escribirClave(const QString& texto) {
  Guardia guardia(*this);
  texto_->setText(texto);
}

void ComboTextBox::cambioTexto() {
  if (bCambiandoTexto_ > 0) return;
  textoRecordado_ = texto_->text();
  // The search comes before Change so that a host handler already finds the new row and
  // description.
  BuscarClave();
  emit Change();
}

QString ComboTextBox::Text() const {
  textoRecordado_ = texto_->text();
  return texto_->text();
}

void ComboTextBox::setText(const QString& texto) {
  texto_->setText(texto);
  textoRecordado_ = texto_->text();
  // textChanged is not emitted when the text stays the same, so the search is repeated here;
  // Actualizar needs it after reloading the rows.
  BuscarClave();
}

bool ComboTextBox::setValor(const QString& valor) {
  setText(valor);
  // True even for a key with no row; codigoSinDescripcion reveals that case.
  return true;
}

QString ComboTextBox::TextCombo() const {
  if (combo_->currentText() == msgClaveNoEncontrada_) return {};
  if (!recDatos_ || recDatos_->Bof() || recDatos_->Eof() || recDatos_->cantidadCampos() < 2) return {};
  return recDatos_->campo(1).texto();
}

bool ComboTextBox::codigoSinDescripcion() const {
  return !Text().trimmed().isEmpty() && TextCombo().isEmpty();
}

QString ComboTextBox::GetValorClavePrimaria() const {
  if (!recDatos_ || recDatos_->Bof() || recDatos_->Eof() || recDatos_->RecordCount() <= 0) return {};
  return recDatos_->campo(0).texto();
}

// Only registers the link: the control is filled at the next search or choice, not here. It is not
// owned.
void ComboTextBox::ControlLookUp(ControlEdicion* control, const QString& campo) {
  if (!control) return;
  colControlesLookUp_.push_back({control, control->widget()});
  camposLookUp_ << campo;
}

void ComboTextBox::Blanquea() { combo_->setEditText(QString()); }

bool ComboTextBox::Actualizar() {
  // Saved first because RecordSet empties the key box and selects the first row; setText then
  // looks the old key up in the new rows.
  const QString antes = Text();
  if (!recDatos_ || !recDatos_->Requery()) return false;
  const bool ok = RecordSet(recDatos_);
  setText(antes);
  return ok;
}

int ComboTextBox::ListIndex() const { return combo_->currentIndex(); }

void ComboTextBox::setListIndex(int indice) {
  if (indice < -1 || indice >= combo_->count()) return;
  const QString texto = combo_->currentText();
  combo_->setCurrentIndex(indice);
  // Deselecting keeps the text the list was showing.
  if (indice < 0) combo_->setEditText(texto);
  elegir(indice);
}

int ComboTextBox::ListCount() const { return combo_->count(); }

bool ComboTextBox::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    auto& k = *static_cast<QKeyEvent*>(evento);
    if (k.key() == Qt::Key_Tab || k.key() == Qt::Key_Backtab) return false;
    if (objeto == texto_) return teclaEnClave(k);
    if (objeto == combo_ || objeto == combo_->lineEdit()) return teclaEnLista(k);
  } else if (evento->type() == QEvent::FocusOut && objeto == texto_) {
    if (!texto_->text().isEmpty()) BuscarClave();
  }
  return QWidget::eventFilter(objeto, evento);
}

bool ComboTextBox::teclaEnClave(QKeyEvent& k) {
  const int original = codigoTecla(k);
  int codigo = original;
  emit KeyDown(codigo, estadoShift(k.modifiers()));
  const int caracter = caracterTecla(k);
  if (caracter == 0) return codigo == 0 && original != 0;
  int ascii = caracter;
  // A letter in a numeric box becomes 0, and KeyPress is still raised with that 0, so the host may
  // supply a character instead.
  if (edicionNumerica_) {
    const bool numerica = (ascii >= '0' && ascii <= '9') || ascii == kTeclaEscape ||
                          ascii == kTeclaEnter || ascii == kTeclaRetroceso;
    if (!numerica) ascii = 0;
  }
  emit KeyPress(ascii);
  if (ascii == caracter) return false;
  // The host (or the numeric filter) dropped or replaced the character.
  if (ascii >= ' ' && !soloLectura_) texto_->insert(QString(QChar(ascii)));
  return true;
}

bool ComboTextBox::teclaEnLista(QKeyEvent& k) {
  const int codigo = codigoTecla(k);
  const bool pasa = codigo == kTeclaEnter || codigo == kTeclaEscape ||
                    (codigo >= kTeclaIzquierda && codigo <= kTeclaAbajo);
  // Other keys are swallowed, so typing a letter cannot change the selected row; the host still
  // gets KeyPress for it, and what it writes into the argument is ignored.
  if (!pasa) {
    int ascii = caracterTecla(k);
    if (ascii != 0) emit KeyPress(ascii);
    return true;
  }
  // Enter and Esc go no further than the host; the arrows choose.
  int ascii = caracterTecla(k);
  // Arrows type no character, so they pass on to the list, which moves the selection.
  if (ascii == 0) return false;
  emit KeyPress(ascii);
  return true;
}

}  // namespace controles
