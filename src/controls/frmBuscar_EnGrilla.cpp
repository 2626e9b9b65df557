/*
 * Searches a recordset by one column and shows each hit as the selected row of a grid. Choosing a
 * column picks one of three editors by field type; the typed value becomes a filter text, and
 * PasoBusqueda moves the recordset with it, turning round at either end. nueva_ tells whether the
 * next step starts a search, which includes the current row, or continues one, which first steps
 * off it. primero_ and ultimo_ hold the first and latest hits, by which a full turn is recognised.
 * Row positions are 1-based, with 0 for no row.
 */
#include "controls/frmBuscar_EnGrilla.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "platform/Decimal.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace controles {

using Func_NalvoErrores::MostrarMensaje;

QString frmBuscar_EnGrilla::ultimoValor_;

// Gives the editor for a field type: 0 for text, 1 for numbers, 2 for dates. On -1 the caller
// keeps the editor it had.
int EditorSegunTipo(int tipoCampo) {
  switch (tipoCampo) {
    case 2: case 3: case 4: case 5: case 14: case 16: case 17: case 18: case 19: case 21: case 131: case 139:
      return 1;
    case 7: case 133: case 134: case 135:
      return 2;
    case 130: case 200: case 201: case 202: case 203:
      return 0;
    default:
      return -1;
  }
}

// Builds the filter for Find. An empty result means that there is nothing to search for, either
// because the text is empty or because it does not read as the date or number the field needs;
// PasoBusqueda then leaves the recordset where it is.
QString CriterioBusqueda(const QString& campo, int tipoCampo, const QString& texto) {
  if (texto.isEmpty()) return {};
  QString valor = texto;
  // Quotes are doubled so that a value with one stays a single literal: O'Brien becomes O''Brien.
  valor.replace(QLatin1Char('\''), QStringLiteral("''"));
  // Fields of this type match anywhere in the text: "ana" on the field NOMBRE gives NOMBRE LIKE
  // '%ana%'. Other text types fall to the last line and need the whole value.
  if (tipoCampo == 200) return campo + QStringLiteral(" LIKE '%") + valor + QStringLiteral("%'");
  if (EditorSegunTipo(tipoCampo) == 2) {
    // The recordset holds dates as ISO text, with the time for timestamps:
    // the day is what the user typed.
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return {};
    // 05/03/2024 becomes LIKE '2024-03-05%', which fits a plain date and a timestamp of that day.
    return campo + QStringLiteral(" LIKE '") + d.toString(Qt::ISODate) + QStringLiteral("%'");
  }
  if (EditorSegunTipo(tipoCampo) == 1) {
    // The number goes into the filter without quotes, so it has to parse first.
    if (!plataforma::Decimal::desdeTexto(texto)) return {};
    return campo + QStringLiteral(" = ") + texto;
  }
  return campo + QStringLiteral(" = '") + valor + QStringLiteral("'");
}

frmBuscar_EnGrilla::frmBuscar_EnGrilla(plataforma::Recordset& rec, QTableView& grilla, QWidget* padre)
    : QDialog(padre), rec_(rec), grilla_(grilla) {
  setWindowTitle(QStringLiteral("Buscar"));
  setWindowIcon(QApplication::windowIcon());
  CboColumnas = new QComboBox(this);
  CboColumnas->setObjectName(QStringLiteral("CboColumnas"));
  tbobuscar = new MyTextBox(this);
  tbobuscar->setObjectName(QStringLiteral("tbobuscar"));
  NboBuscar = new numberBox(this);
  NboBuscar->setObjectName(QStringLiteral("NboBuscar"));
  FechaBuscar = new DateTimeBox(this);
  FechaBuscar->setObjectName(QStringLiteral("FechaBuscar"));
  CmdAnterior = new QPushButton(QStringLiteral("&Anterior"), this);
  CmdAnterior->setObjectName(QStringLiteral("CmdAnterior"));
  CmdSiguiente = new QPushButton(QStringLiteral("&Siguiente"), this);
  CmdSiguiente->setObjectName(QStringLiteral("CmdSiguiente"));
  CmdAnterior->setToolTip(QStringLiteral("Anterior [Alt+A]"));
  CmdSiguiente->setToolTip(QStringLiteral("Siguiente [Alt+S]"));
  for (auto* b : {CmdAnterior, CmdSiguiente}) b->setAutoDefault(false);

  auto* capa = new QGridLayout(this);
  capa->addWidget(new QLabel(QStringLiteral("Columna:"), this), 0, 0);
  capa->addWidget(CboColumnas, 0, 1);
  capa->addWidget(new QLabel(QStringLiteral("Dato a buscar:"), this), 1, 0);
  // The three editors share one cell of the grid; MostrarEditor leaves one of them visible.
  auto* editores = new QHBoxLayout;
  editores->addWidget(tbobuscar);
  editores->addWidget(NboBuscar);
  editores->addWidget(FechaBuscar);
  capa->addLayout(editores, 1, 1);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdAnterior);
  botones->addWidget(CmdSiguiente);
  capa->addLayout(botones, 2, 0, 1, 2);
  tbobuscar->hide();
  NboBuscar->hide();
  HabilitarBotones(false);

  // Another value to look for starts a new search, so the next step
  // includes the current row and takes its hit as the first.
  connect(tbobuscar, &MyTextBox::Change, this, [this] { CambioTexto(tbobuscar->Text()); });
  connect(NboBuscar, &numberBox::Change, this, [this] { CambioTexto(NboBuscar->Text()); });
  connect(CmdSiguiente, &QPushButton::clicked, this, [this] { PasoBusqueda(1); });
  connect(CmdAnterior, &QPushButton::clicked, this, [this] { PasoBusqueda(-1); });
  // activated fires only for the user's choice, so Buscar calls EleccionColumna itself after
  // setting the index.
  connect(CboColumnas, &QComboBox::activated, this, [this] { EleccionColumna(); });
  // Key preview: the window sees the keys before its controls.
  for (auto* w : findChildren<QWidget*>()) w->installEventFilter(this);
  installEventFilter(this);
}

void frmBuscar_EnGrilla::Buscar(plataforma::Recordset& rec, QTableView& Grilla, const QStringList& campos,
                                const QStringList& Titulos, const EnlaceBuscador* cl, bool MuestraSeleccionador) {
  frmBuscar_EnGrilla dlg(rec, Grilla, Grilla.parentWidget());
  dlg.mostrado_ = MuestraSeleccionador;
  // With rows but no current one, the search starts at row 1. apertura_ keeps the opening row, to
  // go back to when nothing is found.
  if (rec.HayFilas()) {
    if (rec.AbsolutePosition() == 0) rec.setAbsolutePosition(1);
    dlg.apertura_ = dlg.primero_ = dlg.ultimo_ = rec.AbsolutePosition();
  }
  dlg.cl_ = cl;
  if (cl && cl->GetUltimoDatoABuscar) ultimoValor_ = cl->GetUltimoDatoABuscar();

  int columnaInicial = -1;
  // selectedColumns lists only columns selected from top to bottom; with none, the first column
  // offered is taken.
  const int columnaGrilla = Grilla.selectionModel() && !Grilla.selectionModel()->selectedColumns().isEmpty()
                                ? Grilla.selectionModel()->selectedColumns().first().column()
                                : -1;
  // The last title is not offered: with 4 titles, k runs from 0 to 2.
  for (int k = 0; k + 1 < Titulos.size(); ++k) {
    if (Titulos[k].isEmpty()) continue;
    dlg.CboColumnas->addItem(Titulos[k]);
    // Empty titles are skipped, so an index of the combo differs from k. These two lists grow
    // along with the combo and turn its index back into field name and position: if title 0 is
    // empty, entry 0 stands for k = 1.
    dlg.camposColumna_ << campos.value(k);
    dlg.posicionesColumna_ << k;
    if (k == columnaGrilla) columnaInicial = dlg.CboColumnas->count() - 1;
  }
  // On an empty combo the index stays -1, and EleccionColumna answers with message 84.
  dlg.CboColumnas->setCurrentIndex(columnaInicial >= 0 ? columnaInicial : 0);
  dlg.EleccionColumna();

  if (MuestraSeleccionador) {
    plataforma::interaccion().ejecutarModal(dlg);
  } else {
    // Without the dialog a single forward step is taken, and only if there is a text.
    dlg.tbobuscar->setText(ultimoValor_);
    if (!dlg.tbobuscar->Text().isEmpty()) dlg.PasoBusqueda(1);
  }
  // Remembered in both modes and however the dialog was closed, Escape included.
  ultimoValor_ = dlg.TomarTextoABuscar();
  if (cl && cl->SetUltimoDatoABuscar) cl->SetUltimoDatoABuscar(ultimoValor_);
}

void frmBuscar_EnGrilla::EleccionColumna() {
  const int i = CboColumnas->currentIndex();
  if (i < 0) {
    MostrarMensaje(84);
    return;
  }
  SetearEditor(camposColumna_[i]);
  tbobuscar->setMaxLength(TamanioCampo(posicionesColumna_[i]));
  // Another column makes the recorded hits meaningless, so the next step starts a new search.
  nueva_ = true;
  if (mostrado_) SetearFocoEditor();
}

void frmBuscar_EnGrilla::SetearEditor(const QString& sCampo) {
  const int c = rec_.indiceCampo(sCampo);
  // An unknown field gets type 0, which has no editor of its own, so editor_ stays as it was.
  const int tipo = c >= 0 ? rec_.tipoCampo(c) : 0;
  const int editor = EditorSegunTipo(tipo);
  if (editor == 1) {
    const int precision = rec_.precisionCampo(c);
    if (precision == 0) {
      NboBuscar->setValorMax(plataforma::Decimal::desdeTexto(QStringLiteral("999999999")));
      NboBuscar->setDecimales(0);
    } else {
      // The largest value is as many nines as the precision: 5 gives 99999.
      NboBuscar->setValorMax(plataforma::Decimal::desdeTexto(QString(precision, QLatin1Char('9'))));
      NboBuscar->setDecimales(rec_.escalaCampo(c));
      NboBuscar->setSeparadorMiles(QStringLiteral(","));
    }
  }
  if (editor >= 0) editor_ = editor;
  MostrarEditor();
}

// Gives the length limit for the text editor, 0 for types without one. The argument is a column
// position used as a field index, so the titles have to follow the order of the recordset's
// fields.
int frmBuscar_EnGrilla::TamanioCampo(int icampo) const {
  const int tipo = rec_.tipoCampo(icampo);
  if (tipo == plataforma::adNumeric) {
    const int escala = rec_.escalaCampo(icampo);
    // Leaves room for the decimals and their separator: precision 10 with scale 2 gives 13.
    return rec_.precisionCampo(icampo) + (escala != 0 ? escala + 1 : 0);
  }
  if (tipo == plataforma::adVarChar) return rec_.tamanoCampo(icampo);
  return 0;
}

void frmBuscar_EnGrilla::MostrarEditor() {
  tbobuscar->hide();
  NboBuscar->hide();
  FechaBuscar->hide();
  switch (editor_) {
    case 1:
      NboBuscar->show();
      // The remembered value may come from a text column, so it is used only if it reads as a
      // number.
      if (plataforma::Decimal::desdeTexto(ultimoValor_)) NboBuscar->setText(ultimoValor_);
      HabilitarBotones(!NboBuscar->vacio());
      break;
    case 2:
      FechaBuscar->show();
      HabilitarBotones(true);
      FechaBuscar->setValue(ultimoValor_);
      break;
    default:
      tbobuscar->show();
      tbobuscar->setText(ultimoValor_);
      // Called directly, so the buttons fit the text even if setText raised no Change.
      CambioTexto(tbobuscar->Text());
  }
}

void frmBuscar_EnGrilla::CambioTexto(const QString& texto) {
  HabilitarBotones(!texto.isEmpty());
  // Clearing the text only disables the buttons; the search counts as new once there is a value
  // again.
  if (!texto.isEmpty()) nueva_ = true;
}

void frmBuscar_EnGrilla::SetearFocoEditor() {
  // The order must match the values of editor_: 0 text, 1 number, 2 date.
  QWidget* editores[] = {tbobuscar, NboBuscar, FechaBuscar};
  editores[editor_]->setFocus(Qt::OtherFocusReason);
}

QString frmBuscar_EnGrilla::TomarTextoABuscar() const {
  if (editor_ == 1) return NboBuscar->vacio() ? QString() : NboBuscar->Text();
  if (editor_ == 2) {
    const auto f = FechaBuscar->Value();
    // The same day format that CriterioBusqueda parses; the two have to change together.
    return f ? f->toString(QStringLiteral("dd/MM/yyyy")) : QString();
  }
  return tbobuscar->Text();
}

void frmBuscar_EnGrilla::HabilitarBotones(bool habilitar) {
  CmdAnterior->setEnabled(habilitar);
  CmdSiguiente->setEnabled(habilitar);
}

void frmBuscar_EnGrilla::BuscarEnRecordset(bool saltear) {
  const int i = CboColumnas->currentIndex();
  if (i < 0) return;
  const QString campo = camposColumna_[i];
  const QString criterio = CriterioBusqueda(campo, rec_.tipoCampo(rec_.indiceCampo(campo)), TomarTextoABuscar()).trimmed();
  // Leaves the current row first; Find would otherwise stop at the hit it is already on.
  if (saltear) {
    if (direccion_ > 0) rec_.MoveNext(); else rec_.MovePrevious();
  }
  rec_.Find(criterio, direccion_ < 0);
}

void frmBuscar_EnGrilla::RegistrarPrimerHallazgo() {
  // Only the first hit of a new search is recorded. PasoBusqueda clears nueva_ afterwards, so
  // later hits leave primero_ alone.
  if (nueva_ && rec_.AbsolutePosition() != 0) primero_ = rec_.AbsolutePosition();
}

void frmBuscar_EnGrilla::MarcarFila() {
  // Turns the 1-based position into a grid row. With no current row this is -1 and the selection
  // stays, but the window still gets to paint its grid.
  const int fila = rec_.AbsolutePosition() - 1;
  if (fila >= 0 && grilla_.model()) {
    grilla_.selectRow(fila);
    grilla_.scrollTo(grilla_.model()->index(fila, 0));
  }
  if (cl_ && cl_->PintarGrilla) cl_->PintarGrilla();
}

// Takes one step in the direction given, 1 forward or -1 backward. With hits in rows 3 and 8 and a
// start at row 1, the first step records 3 as primero_, the second reaches 8, and the third turns
// round and meets 3 again, so it returns to 8 and shows message 81.
void frmBuscar_EnGrilla::PasoBusqueda(int direccion) {
  const int i = CboColumnas->currentIndex();
  if (i < 0) return;
  const QString campo = camposColumna_[i];
  if (CriterioBusqueda(campo, rec_.tipoCampo(rec_.indiceCampo(campo)), TomarTextoABuscar()).isEmpty()) return;
  // A change of direction starts a new search, so its first step looks at the current row too.
  if (!nueva_ && direccion != direccion_) nueva_ = true;
  direccion_ = direccion;
  {
    plataforma::CursorEspera espera;
    BuscarEnRecordset(!nueva_);
  }
  RegistrarPrimerHallazgo();
  // The turn at either end looks at every row from the first (or the last),
  // so a row before the starting one is found on a new search too.
  if (rec_.Eof() || rec_.Bof()) {
    if (direccion_ > 0) rec_.MoveFirst(); else rec_.MoveLast();
    // Does not skip, because the row just moved to has not been looked at yet.
    BuscarEnRecordset(false);
    RegistrarPrimerHallazgo();
  }
  const int marca = rec_.AbsolutePosition();
  if (marca == 0) {
    // Nothing matched in either pass, so the recordset returns to the row it had when the dialog
    // opened.
    if (apertura_ > 0) rec_.setAbsolutePosition(apertura_);
    MarcarFila();
    nueva_ = true;
    MostrarMensaje(82);
  } else if (marca == primero_ && !nueva_) {
    rec_.setAbsolutePosition(ultimo_);
    MostrarMensaje(81);
    MarcarFila();
    // The next press starts again from the last hit, which then becomes primero_.
    nueva_ = true;
  } else {
    MarcarFila();
    ultimo_ = marca;
    nueva_ = false;
  }
  if (mostrado_) SetearFocoEditor();
}

void frmBuscar_EnGrilla::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // The date editor always holds a date to look for.
  FechaBuscar->setPermiteValueNull(false);
  // Without a chosen column the focus goes to the list, since there is no value to type yet.
  if (CboColumnas->currentIndex() < 0) CboColumnas->setFocus(Qt::OtherFocusReason);
  else SetearFocoEditor();
}

// Sees the keys of the dialog and its controls first. Enter and Alt+S step forward, Alt+A steps
// back and Escape closes; the focus then returns to the editor, so that typing can go on.
bool frmBuscar_EnGrilla::eventFilter(QObject* objeto, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const auto mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
  if (k->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  if (objeto == CboColumnas && enter) {
    // Enter on the list first applies the column, then goes on below and searches with it.
    EleccionColumna();
    if (CboColumnas->currentIndex() >= 0) SetearFocoEditor();
  }
  if (enter || (mods == Qt::AltModifier && k->key() == Qt::Key_S)) {
    if (CmdSiguiente->isEnabled()) PasoBusqueda(1);
    SetearFocoEditor();
    return true;
  }
  if (mods == Qt::AltModifier && k->key() == Qt::Key_A) {
    if (CmdAnterior->isEnabled()) PasoBusqueda(-1);
    SetearFocoEditor();
    return true;
  }
  // Typing does not change the column.
  if (objeto == CboColumnas && !k->text().isEmpty() && k->text().at(0).isPrint()) return true;
  return QDialog::eventFilter(objeto, e);
}

}  // namespace controles
