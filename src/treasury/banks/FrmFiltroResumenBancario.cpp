/*
 * Lays out five filter rows, each a check box with its value controls, and registers them with the
 * base window as conditions on columns of the statement table. The text of the bank combo drives
 * the branch combo: CargarSucursales reads it to build the query, both when the bank changes and
 * when the account lookup writes it. Check_Click ties the two rows' check boxes together in the
 * same way. In the constructor the controls must exist before AgregarFiltro receives them, and the
 * bank list is loaded before the branch list.
 */
#include "treasury/banks/FrmFiltroResumenBancario.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoCombos.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/banks/NombresBancos.h"


#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using Bancos::Q;

FrmFiltroResumenBancario::FrmFiltroResumenBancario(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("FrmFiltroResumenBancario"));
  setWindowTitle(QStringLiteral("Filtro de Resumen Bancario"));
  sNomTablaPrincipal = Q("QMB_RESUMENES_BANCARIOS");
  sNomTablaPrincipalLogico = QStringLiteral("Resumenes Bancarios");

  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), this);
  marco->setObjectName(QStringLiteral("Frame1"));
  auto* filas = new QGridLayout(marco);
  filas->setColumnStretch(1, 1);
  filas->setColumnStretch(3, 1);
  const char* const titulos[] = {"Resumen Bancario Nº:", "&Fecha:", "&Banco:", "&Sucursal:", "C&uenta Bancaria:"};
  QCheckBox* checks[5];
  // The index i is the row number everywhere: in the object name, in the grid and in the
  // AgregarFiltro calls below. Check_Click relies on it, with 2 for the bank and 3 for the branch,
  // so inserting a row means renumbering there too.
  for (int i = 0; i < 5; ++i) {
    checks[i] = new QCheckBox(QString::fromUtf8(titulos[i]), marco);
    checks[i]->setObjectName(QStringLiteral("Check%1").arg(i));
    filas->addWidget(checks[i], i, 0);
  }
  auto crear = [marco](auto* control, const QString& nombre) {
    control->setObjectName(nombre);
    return control;
  };
  MtbDesde0 = crear(new controles::MyTextBox(marco), QStringLiteral("MtbDesde0"));
  MtbHasta0 = crear(new controles::MyTextBox(marco), QStringLiteral("MtbHasta0"));
  DtbDesde1 = crear(new controles::DateTimeBox(marco), QStringLiteral("DtbDesde1"));
  DtbHasta1 = crear(new controles::DateTimeBox(marco), QStringLiteral("DtbHasta1"));
  CtbDesde2 = crear(new controles::ComboTextBox(marco), QStringLiteral("CtbDesde2"));
  CtbDesde3 = crear(new controles::ComboTextBox(marco), QStringLiteral("CtbDesde3"));
  MtbDesde4 = crear(new controles::MyTextBox(marco), QStringLiteral("MtbDesde4"));
  QLabel* al[2];
  for (int i = 0; i < 2; ++i) {
    al[i] = new QLabel(QStringLiteral("al"), marco);
    al[i]->setObjectName(QStringLiteral("Lbl%1").arg(i));
    filas->addWidget(al[i], i, 2);
  }
  filas->addWidget(MtbDesde0, 0, 1);
  filas->addWidget(MtbHasta0, 0, 3);
  filas->addWidget(DtbDesde1, 1, 1);
  filas->addWidget(DtbHasta1, 1, 3);
  // The combos have no upper bound, so they span columns 1 to 3, the width that "Desde", "al" and
  // "Hasta" take in the range rows.
  filas->addWidget(CtbDesde2, 2, 1, 1, 3);
  filas->addWidget(CtbDesde3, 3, 1, 1, 3);
  filas->addWidget(MtbDesde4, 4, 1);
  // With digits only and nine places, the largest number that can be typed is 999999999, which
  // still fits a 32-bit integer.
  for (controles::MyTextBox* caja : {MtbDesde0, MtbHasta0}) {
    caja->setKeysValidos(QStringLiteral("0123456789"));
    caja->setMaxLength(9);
  }
  MtbDesde4->setMaxLength(30);

  ArmarPieFiltro(marco);

  // The fields are named as the lookup's list query names the statements.
  const QString& tabla = sNomTablaPrincipal;
  const QString t = QStringLiteral("QMB_RESUMENES_BANCARIOS.");
  AgregarFiltro(tabla, t + QStringLiteral("numero"), checks[0], MtbDesde0, MtbHasta0, true, {}, al[0]);
  AgregarFiltro(tabla, t + QStringLiteral("fecha"), checks[1], DtbDesde1, DtbHasta1, true, {}, al[1]);
  AgregarFiltro(tabla, t + QStringLiteral("banco"), checks[2], CtbDesde2, nullptr, true);
  AgregarFiltro(tabla, t + QStringLiteral("sucursal"), checks[3], CtbDesde3, nullptr, true);
  AgregarFiltro(tabla, t + QStringLiteral("cuenta_ban"), checks[4], MtbDesde4, nullptr, true);

  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde2, QStringLiteral("ENT_BANCARIAS"), false);
  // The Change handler is connected only further down, so the first branch list has to be loaded
  // by a direct call.
  CargarSucursales();
  // Neither date may be null, and both start at today, so an untouched range covers a single day.
  for (controles::DateTimeBox* fecha : {DtbDesde1, DtbHasta1}) {
    fecha->setPermiteValueNull(false);
    fecha->setValue(QDate::currentDate());
  }
  // A branch chosen under the previous bank must not stay beside the new one, so its text is
  // blanked once the list is reloaded.
  connect(CtbDesde2, &controles::ComboTextBox::Change, this, [this] {
    CargarSucursales();
    CtbDesde3->setText(QString());
  });
  // The account lookup fills the account, then its bank and its branch.
  AgregarConsulta(MtbDesde4, [this]() -> std::optional<QString> {
    QString banco, sucursal;
    const QString cuenta = Glob_QMB::SeleccionarCuentaBancariaTodosEjercicios(banco, sucursal);
    // An empty account means nothing was chosen: leaving here keeps the bank and branch as they
    // were.
    if (cuenta.isEmpty()) return std::nullopt;
    // The bank goes first because CargarSucursales reads its text, and the branch goes last
    // because the Change handler blanks it. The direct reload makes the list right without relying
    // on setText to raise Change.
    CtbDesde2->setText(banco);
    CargarSucursales();
    CtbDesde3->setText(sucursal);
    return cuenta;
  });
  SetTabIndexControlesFiltro();
  TerminarCarga();
  checks[3]->setEnabled(false);
}

FrmFiltroResumenBancario::~FrmFiltroResumenBancario() = default;

// Rebuilds the query from the bank combo's current text on each call, so the bank must be written
// before calling. The code is trimmed and compared as a text literal; blanks alone count as no
// bank and leave out the WHERE.
void FrmFiltroResumenBancario::CargarSucursales() {
  const QString banco = CtbDesde2->Text().trimmed();
  QString sql = QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM ") + Q("SUC_BANCARIAS");
  if (!banco.isEmpty()) sql += QStringLiteral(" WHERE cod_banco=") + plataforma::literalTextoSiempre(banco);
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde3, {}, false, sql);
}

void FrmFiltroResumenBancario::Check_Click(int Index, bool marcado) {
  HabilitaControlesFiltro(Index, marcado);
  // The branch follows the bank: without the bank row no branch row.
  if (Index == 2) {
    // The box is unticked before it is disabled; otherwise it could stay ticked while greyed out,
    // with no way for the user to clear it.
    if (!marcado) Check.at(3)->setChecked(false);
    Check.at(3)->setEnabled(marcado);
  }
}
