/*
 * Builds the window that narrows the list of transfer vouchers, with all the work done once in the
 * constructor. It names the table, creates a frame with four check boxes, and lays one criterion
 * beside each: two ranges and two lists. Every criterion is then registered through AgregarFiltro,
 * which ties a column to its check box and its controls. Registration comes after the controls and
 * adapters exist, and tab order and the end of loading come last.
 */
#include "treasury/transfers/frmfiltroTransfBancarias.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoCombos.h"
#include "lookups/FechaDefaultEjercicio.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/common/MarcoFiltro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

frmfiltroTransfBancarias::frmfiltroTransfBancarias(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmfiltroTransfBancarias"));
  setWindowTitle(QStringLiteral("Filtro de Transferencias Bancarias"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("comprobantes_tran"));
  sNomTablaPrincipalLogico = QStringLiteral("Transferencias Bancarias");
  EvaluaCantRegistros = true;

  // Crear fills this in the order of the titles below, and the AgregarFiltro calls rely on it:
  // checks[0] is the number and checks[3] the registration date. A new title in the middle shifts
  // the indexes after it.
  std::vector<QCheckBox*> checks;
  QGroupBox* marco = MarcoFiltro::Crear(*this, QStringLiteral("Frame1"),
                                        {"&Número", "&Origen", "&Estado", "Fecha de &Registro"}, checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  NbxDesde0 = new controles::numberBox(marco);
  NbxHasta0 = new controles::numberBox(marco);
  // Voucher numbers are whole and shown without grouping, so 12345 stays 12345; the largest
  // accepted is 9999999, seven digits.
  for (controles::numberBox* n : {NbxDesde0, NbxHasta0}) {
    n->setDecimales(0);
    n->setSeparadorMiles(QString());
    n->setValorMax(plataforma::Decimal::desdeTextoOCero(QStringLiteral("9999999")));
  }
  NbxDesde0->setObjectName(QStringLiteral("NbxDesde0"));
  NbxHasta0->setObjectName(QStringLiteral("NbxHasta0"));
  auto* al0 = new QLabel(QStringLiteral("al"), marco);
  CboDesde1 = new QComboBox(marco);
  CboDesde1->setObjectName(QStringLiteral("CboDesde1"));
  // Only origin types marked egreso='S' are offered, each shown as its code and description and
  // sorted by code.
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *CboDesde1, QString(), false,
      QStringLiteral("SELECT codigo, codigo || ' - ' || descripcion FROM ") +
          Func_NalvoOwner::CalificarConOwner(QStringLiteral("tipo_de_origenes")) +
          QStringLiteral(" WHERE egreso='S' ORDER BY codigo"));
  CboDesde2 = new QComboBox(marco);
  CboDesde2->setObjectName(QStringLiteral("CboDesde2"));
  // The second value is the code the state column is compared with, and it is not always the
  // initial: Anulado is D and Depositado is C.
  for (const auto& [d, c] : {std::pair{"Normal", "N"}, {"Anulado", "D"}, {"Depositado", "C"}, {"A Confirmar", "A"}})
    controles::agregarItemCombo(*CboDesde2, QString::fromLatin1(d), QString::fromLatin1(c));
  // The window owns both adapters and hands AgregarFiltro plain pointers to them, so they are kept
  // as members instead of ending with the constructor.
  origen_ = std::make_unique<controles::AdaptadorComboBox>(CboDesde1);
  estado_ = std::make_unique<controles::AdaptadorComboBox>(CboDesde2);
  DtbDesde3 = new controles::DateTimeBox(marco);
  DtbDesde3->setObjectName(QStringLiteral("DtbDesde3"));
  DtbHasta3 = new controles::DateTimeBox(marco);
  DtbHasta3->setObjectName(QStringLiteral("DtbHasta3"));
  auto* al3 = new QLabel(QStringLiteral("al"), marco);
  filas->addWidget(NbxDesde0, 0, 1);
  filas->addWidget(al0, 0, 2);
  filas->addWidget(NbxHasta0, 0, 3);
  // The lists span three columns, the same width as a range with its two boxes and the "al"
  // between them.
  filas->addWidget(CboDesde1, 1, 1, 1, 3);
  filas->addWidget(CboDesde2, 2, 1, 1, 3);
  filas->addWidget(DtbDesde3, 3, 1);
  filas->addWidget(al3, 3, 2);
  filas->addWidget(DtbHasta3, 3, 3);

  MarcoFiltro::Terminar(*this, marco,
                        {{"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"}, {"CmdCerrar", "Ce&rrar"}});

  const QString& tabla = sNomTablaPrincipal;
  // The ranges pass both bounds and their "al" label, while the lists pass a single adapter.
  AgregarFiltro(tabla, QStringLiteral("docu_nro"), checks[0], NbxDesde0, NbxHasta0, false, {}, al0);
  AgregarFiltro(tabla, QStringLiteral("origen_tipo"), checks[1], origen_.get());
  AgregarFiltro(tabla, QStringLiteral("estado"), checks[2], estado_.get());
  AgregarFiltro(tabla, QStringLiteral("fecha_de_registro"), checks[3], DtbDesde3, DtbHasta3, false, {}, al3);
  Func_NalvoGeneral::SetFechaDefaultEjercicio(*DtbDesde3, QString());
  Func_NalvoGeneral::SetFechaDefaultEjercicio(*DtbHasta3, QString());
  SetTabIndexControlesFiltro();
  TerminarCarga();
}

// Defined here and not in the header, where AdaptadorComboBox is only declared: unique_ptr needs
// the complete type to delete it.
frmfiltroTransfBancarias::~frmfiltroTransfBancarias() = default;
