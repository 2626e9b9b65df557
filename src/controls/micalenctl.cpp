/*
 * Shows one month as a grid of day buttons, driven by a month list and a year list. A change of
 * selection in either list redraws the grid first and then signals the host, which can mark the
 * fresh buttons. Loading and clearing the lists is done with their signals blocked, so the grid
 * changes only at the next selection or direct call to Actualiza. The last day of the month drawn
 * is kept and supplies year and month when a day is clicked.
 */
#include "controls/micalenctl.h"

#include "controls/ItemCombo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace controles {

namespace {

const QColor kRojo(255, 0, 0);

// DimeMes compares against these spellings exactly, so "Setiembre" is found and the "Septiembre"
// of the extension names is not.
const QStringList& nombresMeses() {
  static const QStringList nombres = {
      QStringLiteral("Enero"),   QStringLiteral("Febrero"), QStringLiteral("Marzo"),
      QStringLiteral("Abril"),   QStringLiteral("Mayo"),    QStringLiteral("Junio"),
      QStringLiteral("Julio"),   QStringLiteral("Agosto"),  QStringLiteral("Setiembre"),
      QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
  return nombres;
}

// The naming of CalculaMesProrroga, spelled as the family has always spelled it.
const QStringList& nombresProrroga() {
  static const QStringList nombres = {
      QStringLiteral("Enero (Prórroga)"),     QStringLiteral("Febrero (Prórroga)"),
      QStringLiteral("Marzo(Prórroga)"),      QStringLiteral("Abril(Prórroga)"),
      QStringLiteral("Mayo(Prórroga)"),       QStringLiteral("Junio(Prórroga)"),
      QStringLiteral("Julio(Prórroga)"),      QStringLiteral("Agosto(Prórroga)"),
      QStringLiteral("Septiembre(Prórroga)"), QStringLiteral("Octubre(Prórroga)"),
      QStringLiteral("Noviembre(Prórroga)"),  QStringLiteral("Diciembre(Prórroga)")};
  return nombres;
}

// Adds an item without selecting it or running the list's click handling,
// as loading a list never does.
void agregarSinElegir(QComboBox& combo, const std::function<void()>& agregar) {
  const QSignalBlocker bloqueo(combo);
  // QComboBox selects the first item added to an empty list by itself. Restoring the earlier
  // index, -1 in that case, undoes it.
  const int antes = combo.currentIndex();
  agregar();
  combo.setCurrentIndex(antes);
}

}  // namespace

micalenctl::micalenctl(QWidget* padre) : QWidget(padre), mesC_(new QComboBox(this)), an_(new QComboBox(this)) {
  mesC_->setObjectName(QStringLiteral("MesC"));
  an_->setObjectName(QStringLiteral("An"));
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(4, 4, 4, 4);
  auto* listas = new QHBoxLayout;
  listas->addWidget(mesC_, 2);
  listas->addWidget(an_, 1);
  capa->addLayout(listas);

  auto* grilla = new QGridLayout;
  grilla->setSpacing(0);
  const QStringList cabeceras = {QStringLiteral("Dom"), QStringLiteral("Lun"), QStringLiteral("Mar"),
                                 QStringLiteral("Mie"), QStringLiteral("Jue"), QStringLiteral("Vie"),
                                 QStringLiteral("Sab")};
  for (int c = 0; c < 7; ++c) {
    titulos_[c] = new QPushButton(cabeceras[c], this);
    titulos_[c]->setFocusPolicy(Qt::NoFocus);
    titulos_[c]->setMinimumSize(34, 26);
    grilla->addWidget(titulos_[c], 0, c);
  }
  for (int i = 0; i < kDias; ++i) {
    dias_[i] = new QPushButton(this);
    dias_[i]->setObjectName(QStringLiteral("dia%1").arg(i));
    dias_[i]->setMinimumSize(34, 26);
    // Row 0 holds the headings. Button 9, for example, goes to row 2, column 2, under "Mar".
    grilla->addWidget(dias_[i], 1 + i / 7, i % 7);
    connect(dias_[i], &QPushButton::clicked, this, [this, i] { alClickDia(i); });
  }
  capa->addLayout(grilla);

  connect(mesC_, &QComboBox::currentIndexChanged, this, [this] { alElegirMes(); });
  connect(an_, &QComboBox::currentIndexChanged, this, [this] { alElegirAnio(); });

  // Both colours must be set before Actualiza, which paints the buttons with them.
  colorHabilitado_ = palette().color(QPalette::Button);
  colorDia_ = colorHabilitado_;
  Actualiza(false);
  SeleccionarMes(QDate::currentDate().month());
}

// Inverts MesDime by trying its 24 names. "Prórroga (Enero)" gives 13, while the form made by
// CalculaMesProrroga, "Enero (Prórroga)(2024)", matches none and gives 0.
int micalenctl::DimeMes(const QString& nombre) {
  for (int n = 1; n <= 24; ++n)
    if (MesDime(n) == nombre) return n;
  return 0;
}

QString micalenctl::MesDime(int numero) {
  if (numero >= 1 && numero <= 12) return nombresMeses()[numero - 1];
  if (numero >= 13 && numero <= 24) return QStringLiteral("Prórroga (%1)").arg(nombresMeses()[numero - 13]);
  return {};
}

QString micalenctl::CalculaMesProrroga(int mes, const QString& anio) {
  // Month 3 with "2024" gives "Marzo(Prórroga)(2024)". A month outside 1 to 12 gives a null
  // string.
  if (mes < 1 || mes > 12) return {};
  return nombresProrroga()[mes - 1] + QLatin1Char('(') + anio + QLatin1Char(')');
}

QDate micalenctl::UltimoDia(const QDate& base, int offset) {
  // Only the year and month of the base count. 31 January 2024 with offset 1 becomes 1 February
  // and then 29 February; a negative offset goes back.
  const QDate primero = QDate(base.year(), base.month(), 1).addMonths(offset);
  return QDate(primero.year(), primero.month(), primero.daysInMonth());
}

void micalenctl::pintarDia(int indice, const QColor& color) {
  // at() throws on a bad index before the unchecked access to the button below.
  colores_.at(indice) = color;
  // Flat, so that the colour shows as it is.
  dias_[indice]->setStyleSheet(
      QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid #a0a0a0; }"
                     "QPushButton:disabled { color: #808080; }")
          .arg(color.name()));
}

void micalenctl::resaltar(int indice, bool resaltado) {
  // Starts from the widget's own font, not the button's, so repeated emphasis does not keep
  // enlarging the text.
  QFont f = font();
  f.setBold(resaltado);
  f.setUnderline(false);
  if (resaltado) f.setPointSizeF(f.pointSizeF() + 2);
  dias_[indice]->setFont(f);
}

void micalenctl::Actualiza(bool) {
  // Blanks everything first, states included, so the host has to mark the days again after each
  // redraw.
  for (int i = 0; i < kDias; ++i) {
    dias_[i]->setText(QString());
    dias_[i]->setEnabled(false);
    tags_[i].clear();
    pintarDia(i, colorHabilitado_);
  }
  // This is the running number in the item's code, not the calendar month: with year 2024, number
  // 14 leads to 1 February 2025 below.
  const int n = GetMesTotal();
  // Without a year the grid stays blank and tFec_ keeps its former value.
  if (an_->currentIndex() < 0 || an_->currentText().isEmpty()) return;
  const int anio = an_->currentText().toInt();
  // Running numbers past 12 roll over into the next calendar year, and 0
  // back into December of the previous one.
  const QDate primero = QDate(anio, 1, 1).addMonths(n - 1);
  tFec_ = UltimoDia(QDate(primero.year(), primero.month(), 5));
  const int semana = primero.dayOfWeek() % 7 + 1;  // Sunday 1 .. Saturday 7
  const QDate hoy = QDate::currentDate();
  for (int d = 1; d <= tFec_.day(); ++d) {
    // 1 February 2025 is a Saturday, so semana is 7 and day 1 lands on button 6. A month of 31
    // days starting there ends on button 36, inside the 42.
    const int i = d + semana - 2;
    dias_[i]->setText(QString::number(d));
    dias_[i]->setEnabled(true);
    const int diaSemana = QDate(tFec_.year(), tFec_.month(), d).dayOfWeek();
    pintarDia(i, diaSemana >= 6 ? kRojo : colorDia_);
    const bool esHoy = d == hoy.day() && n == hoy.month() && anio == hoy.year();
    resaltar(i, esHoy);
    if (esHoy) tempo_ = i;
  }
}

void micalenctl::SetInfoDia(int indice) {
  if (indice >= 0 && indice < kDias) pintarDia(indice, kRojo);
}

void micalenctl::SetInfoFecha(const QDate& fecha, const QString& estado) {
  const QString dia = QString::number(fecha.day());
  for (int i = 0; i < kDias; ++i) {
    // Only the day number is compared, so the date has to belong to the month shown.
    if (!dias_[i]->text().isEmpty() && dias_[i]->text() == dia) {
      // The state is stored before the signal, so a slot connected directly can already read it
      // with tagDia.
      tags_[i] = estado;
      emit DrawButton(i);
      return;
    }
  }
}

void micalenctl::alClickDia(int indice) {
  QDate fecha(tFec_.year(), tFec_.month(), dias_[indice]->text().toInt());
  // The old emphasis goes first: in the other order, a click on the day already emphasised would
  // remove it.
  resaltar(tempo_, false);
  resaltar(indice, true);
  tempo_ = indice;
  emit ClickDia(indice, fecha);
}

void micalenctl::alElegirMes() {
  // Redrawing after the signal would erase the states the host sets in answer to it.
  Actualiza(false);
  int mes = GetMes();
  emit ClickMes(mes);
}

void micalenctl::alElegirAnio() {
  Actualiza(true);
  int anio = GetAnio().toInt();
  emit ClickAnio(anio);
}

void micalenctl::CargarAnio(const QString& anio) {
  agregarSinElegir(*an_, [&] { an_->addItem(anio); });
}

void micalenctl::BlanquearAnios() {
  const QSignalBlocker bloqueo(an_);
  an_->clear();
}

void micalenctl::SeleccionarAnio(QString& anio) {
  // The caller's text is changed only here. When the last year is taken instead of an unlisted
  // one, GetAnio tells which was selected.
  if (anio.isEmpty()) anio = QString::number(QDate::currentDate().year());
  int indice = an_->findText(anio, Qt::MatchExactly);
  if (indice < 0) indice = an_->count() - 1;
  if (indice < 0) return;
  // Choosing a year always reloads what hangs on it, even the same year.
  if (indice == an_->currentIndex()) alElegirAnio();
  else an_->setCurrentIndex(indice);
}

QString micalenctl::GetAnio() const { return an_->currentIndex() < 0 ? QString() : an_->currentText(); }

QString micalenctl::GetAnioUltimo() const { return an_->count() ? an_->itemText(an_->count() - 1) : QString(); }

void micalenctl::CargarMes(int mes) {
  agregarSinElegir(*mesC_, [&] { mesC_->addItem(MesDime(mes)); });
}

void micalenctl::CargarMesProrroga(int mes, const QString& anio) {
  agregarSinElegir(*mesC_, [&] { mesC_->addItem(CalculaMesProrroga(mes, anio)); });
}

void micalenctl::CargarMesSoloDescrip(const QString& descripcion) {
  agregarSinElegir(*mesC_, [&] { agregarItemComboTexto(*mesC_, descripcion); });
}

void micalenctl::BorrarMesUltimo() {
  if (mesC_->count() == 0) return;
  const QSignalBlocker bloqueo(mesC_);
  // Noted before the removal, because the combo would move the selection to a neighbour. Removing
  // the selected month leaves none selected, and the grid is not redrawn.
  const bool elegido = mesC_->currentIndex() == mesC_->count() - 1;
  mesC_->removeItem(mesC_->count() - 1);
  if (elegido) mesC_->setCurrentIndex(-1);
}

void micalenctl::BlanquearMeses() {
  const QSignalBlocker bloqueo(mesC_);
  mesC_->clear();
}

void micalenctl::SeleccionarMes(double posicion) {
  if (mesC_->count() == 0) return;
  // Rounds halves away from zero: 2.5 gives position 3, index 2.
  int indice = int(std::lround(posicion)) - 1;
  if (indice < 0 || indice >= mesC_->count()) indice = 0;
  // The combo emits nothing when its index does not change, so the redraw and the signal are
  // started by hand.
  if (indice == mesC_->currentIndex()) alElegirMes();
  else mesC_->setCurrentIndex(indice);
}

QString micalenctl::codigoMes(int indice) const { return codigoItemCombo(*mesC_, indice); }

int micalenctl::numeroEnCodigo(int indice, int desde, int largo) const {
  // Items without the code (bare month names) count as 0.
  return codigoMes(indice).mid(desde, largo).toInt();
}

int micalenctl::GetMes() const {
  // Found by the item's name, whereas GetMesTotal and GetMesEnAnio read its code.
  return mesC_->currentIndex() < 0 ? 0 : DimeMes(textoItemCombo(*mesC_, mesC_->currentIndex()));
}

int micalenctl::GetMesTotal() const {
  return mesC_->currentIndex() < 0 ? 0 : numeroEnCodigo(mesC_->currentIndex(), 0, 2);
}

int micalenctl::GetMesEnAnio() const {
  return mesC_->currentIndex() < 0 ? 0 : numeroEnCodigo(mesC_->currentIndex(), 6, 2);
}

int micalenctl::GetNuevoMes() const {
  if (mesC_->count() == 0) return 1;
  const int mes = numeroEnCodigo(mesC_->count() - 1, 6, 2);
  // Follows the last item, with December going back to 1. GetNuevoAnio makes the matching step: a
  // last code of "12202412" gives month 1 and year 2025.
  return mes >= 12 ? 1 : mes + 1;
}

int micalenctl::GetNuevoAnio() const {
  if (mesC_->count() == 0) return 0;
  const int ultimo = mesC_->count() - 1;
  return numeroEnCodigo(ultimo, 2, 4) + (numeroEnCodigo(ultimo, 6, 2) == 12 ? 1 : 0);
}

QString micalenctl::GetNuevoMesErr() const {
  // The twelfth item from the end: index 2 of 14. With fewer than twelve items, or a blank name,
  // the answer is a single space, not an empty text.
  const int indice = mesC_->count() - 12;
  if (indice < 0) return QStringLiteral(" ");
  QString d = textoItemCombo(*mesC_, indice).left(10);
  while (d.endsWith(QLatin1Char(' '))) d.chop(1);
  return d.isEmpty() ? QStringLiteral(" ") : d;
}

QString micalenctl::GetMesProrroga() const {
  return mesC_->count() ? textoItemCombo(*mesC_, mesC_->count() - 1) : QString();
}

// Gives 0 when the last item's text is not one of the MesDime names.
int micalenctl::GetMesUltimo() const { return DimeMes(GetMesProrroga()); }

// Positions count from 1, so the number of items is also the last position SeleccionarMes accepts.
int micalenctl::GetMesUltimoProrroga() const { return mesC_->count(); }

}  // namespace controles
