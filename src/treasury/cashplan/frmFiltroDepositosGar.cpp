/*
 * Builds the filter window for guarantee deposits, with eleven rows over the deposits table under
 * the alias P. The constructor creates the controls row by row, registers them with AgregarFiltro
 * in the same order, and then fills the combos. The row number is the shared key: it indexes the
 * check boxes, the controls and the labels. QueryCampoComplementarioLocal uses it too, to give the
 * detail row a text search of its own.
 */
#include "treasury/cashplan/frmFiltroDepositosGar.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoCombos.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/common/MarcoFiltro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

frmFiltroDepositosGar::frmFiltroDepositosGar(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroDepositosGar"));
  setWindowTitle(QString::fromUtf8("Filtro de Depósitos de Garantías"));
  // The alias is part of the table name because every registered column starts with "P."; without
  // it those columns could not be resolved.
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_DEPOSITOS_GARANTIAS")) +
                       QStringLiteral(" P");
  sNomTablaPrincipalLogico = QStringLiteral("QMB_DEPOSITOS_GARANTIAS");

  std::vector<QCheckBox*> checks;
  // Creates the frame and one check box per title and returns the boxes in checks. The titles must
  // keep the order of the rows, since checks[i] is registered with the column of row i.
  QGroupBox* marco = MarcoFiltro::Crear(
      *this, QStringLiteral("Frame1"),
      {"Nro Recibo ", "Nro Resguardo", "Detalle", "Fecha", "Codigo de Proveedor", "Caracter de Garantía", "Compañía",
       "Tipo de Garantía", "Moneda", "Valor en Pesos", "Estado"},
      checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  std::array<QLabel*, 11> al{};
  // The rows that are ranges. The other entries of al stay null and are not passed to
  // AgregarFiltro.
  for (int i : {0, 1, 3, 4, 9}) {
    al[i] = new QLabel(QStringLiteral("al"), marco);
    al[i]->setObjectName(QStringLiteral("Lbl%1").arg(i));
    filas->addWidget(al[i], i, 2);
  }
  for (int i : {0, 1, 2, 4}) {
    MtbDesde[i] = new controles::MyTextBox(marco);
    MtbDesde[i]->setObjectName(QStringLiteral("MtbDesde%1").arg(i));
    // The detail has no upper bound, so its box covers three columns; the numeric rows leave room
    // for the label and the second box.
    filas->addWidget(MtbDesde[i], i, 1, 1, i == 2 ? 3 : 1);
    // Leaves the detail without an upper box and without the digit restriction below, as it takes
    // free text.
    if (i == 2) continue;
    MtbHasta[i] = new controles::MyTextBox(marco);
    MtbHasta[i]->setObjectName(QStringLiteral("MtbHasta%1").arg(i));
    filas->addWidget(MtbHasta[i], i, 3);
    for (controles::MyTextBox* caja : {MtbDesde[i], MtbHasta[i]}) {
      caja->setKeysValidos(QStringLiteral("0123456789"));
      // Supplier codes have up to 5 digits, receipt and safekeeping numbers up to 9. The highest,
      // 999999999, still fits a 32-bit integer.
      caja->setMaxLength(i == 4 ? 5 : 9);
    }
  }
  MtbDesde[2]->setMaxLength(230);
  DtbDesde3 = new controles::DateTimeBox(marco);
  DtbDesde3->setObjectName(QStringLiteral("DtbDesde3"));
  DtbHasta3 = new controles::DateTimeBox(marco);
  DtbHasta3->setObjectName(QStringLiteral("DtbHasta3"));
  filas->addWidget(DtbDesde3, 3, 1);
  filas->addWidget(DtbHasta3, 3, 3);
  // As the bounds cannot be null, a ticked date row has two dates to compare with.
  for (controles::DateTimeBox* f : {DtbDesde3, DtbHasta3}) f->setPermiteValueNull(false);
  // Here the combos are indexed by the row itself, 5 to 8, with no offset.
  for (int i = 5; i <= 8; ++i) {
    CtbDesde[i] = new controles::ComboTextBox(marco);
    CtbDesde[i]->setObjectName(QStringLiteral("CtbDesde%1").arg(i));
    filas->addWidget(CtbDesde[i], i, 1, 1, 3);
  }
  NbxDesde9 = new controles::numberBox(marco);
  NbxDesde9->setObjectName(QStringLiteral("NbxDesde9"));
  NbxHasta9 = new controles::numberBox(marco);
  NbxHasta9->setObjectName(QStringLiteral("NbxHasta9"));
  // Both bounds take cents and negative amounts, so a range may start below zero.
  for (controles::numberBox* n : {NbxDesde9, NbxHasta9}) {
    n->setDecimales(2);
    n->setPermiteNegativos(true);
  }
  filas->addWidget(NbxDesde9, 9, 1);
  filas->addWidget(NbxHasta9, 9, 3);
  CboDesde10 = new QComboBox(marco);
  CboDesde10->setObjectName(QStringLiteral("CboDesde10"));
  filas->addWidget(CboDesde10, 10, 1);
  // Makes the plain combo usable as a filter control. The window keeps ownership, so the adapter
  // has to last as long as the registered filter.
  estado_ = std::make_unique<controles::AdaptadorComboBox>(CboDesde10);

  ArmarPieFiltro(marco);

  // Every row is a column of the deposits (P). No row restricts the
  // minimum and maximum the check box reads.
  const QString& t = sNomTablaPrincipal;
  // The order of these calls gives each filter its position. QueryCampoComplementarioLocal counts
  // on the detail being at 2, so a row inserted before it means changing that number.
  AgregarFiltro(t, QStringLiteral("P.NRO_REC"), checks[0], MtbDesde[0], MtbHasta[0], false, {}, al[0]);
  AgregarFiltro(t, QStringLiteral("P.NRO_RES"), checks[1], MtbDesde[1], MtbHasta[1], false, {}, al[1]);
  AgregarFiltro(t, QStringLiteral("P.DETALLE"), checks[2], MtbDesde[2], nullptr, true);
  AgregarFiltro(t, QStringLiteral("P.FECHA_ALTA"), checks[3], DtbDesde3, DtbHasta3, false, {}, al[3]);
  AgregarFiltro(t, QStringLiteral("P.COD_PROV"), checks[4], MtbDesde[4], MtbHasta[4], false, {}, al[4]);
  const char* const campos[] = {"P.CARACTER_GAR", "P.COMPA", "P.TIPO_GARAN", "P.MONEDA"};
  // campos starts at row 5: row 5 takes P.CARACTER_GAR and row 8 takes P.MONEDA. Each is compared
  // with one value, hence no upper control.
  for (int i = 5; i <= 8; ++i)
    AgregarFiltro(t, QString::fromLatin1(campos[i - 5]), checks[i], CtbDesde[i], nullptr, i == 6);
  AgregarFiltro(t, QStringLiteral("P.VALOR_PESOS"), checks[9], NbxDesde9, NbxHasta9, false, {}, al[9]);
  AgregarFiltro(t, QStringLiteral("P.ESTADO"), checks[10], estado_.get(), nullptr, false);

  const char* const tablas[] = {"QMB_CARACTER_GARANTIA", "QMB_COMPANIAS", "QMB_TIPO_GARANTIAS"};
  // Only rows 5 to 7 are filled here. The currencies have a method of their own because they are
  // loaded again while the window is in use.
  for (int i = 5; i <= 7; ++i)
    Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde[i], QString::fromLatin1(tablas[i - 5]), false);
  CargarMonedas();
  // Fixed states, each a word to show and a two-letter code; they are not read from a table.
  for (const auto& [descripcion, codigo] : {std::pair{"Normal", "NO"}, std::pair{"Anulada", "AN"},
                                            std::pair{"Autorizado", "AU"}, std::pair{"Devuelto", "DE"}})
    controles::agregarItemCombo(*CboDesde10, QString::fromLatin1(descripcion), QString::fromLatin1(codigo));
  SetTabIndexControlesFiltro();
  TerminarCarga();
}

frmFiltroDepositosGar::~frmFiltroDepositosGar() = default;

// Fills the combo of row 8, both when the window is built and on later reloads.
void frmFiltroDepositosGar::CargarMonedas() {
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde[8], QStringLiteral("monedas"), false);
}

void frmFiltroDepositosGar::SetIntervaloControlLocal(int Index) {
  // Currencies added meanwhile appear when the row is ticked.
  if (Index == 9) CargarMonedas();
}

// Gives the detail row a search inside the text in place of the ordinary condition. For any other
// row it returns an empty string.
QString frmFiltroDepositosGar::QueryCampoComplementarioLocal(int i, const QString& condicion) const {
  if (i != 2) return {};
  const QString palabras = ControlesDesde.at(2)->valor().trimmed();
  // A blank or all-space detail has nothing to search for, so the condition received is returned
  // unchanged.
  if (palabras.isEmpty()) return condicion;
  // Both sides are in upper case, so the search ignores case. The text is kept as one phrase: "
  // puente rio " looks for %PUENTE RIO%, and a detail with the two words apart does not match.
  return QStringLiteral("upper(P.DETALLE) LIKE ") +
         plataforma::literalTextoSiempre(u'%' + palabras.toUpper() + u'%');
}
