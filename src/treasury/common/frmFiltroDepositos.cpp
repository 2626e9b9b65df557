/*
 * Builds a search filter of seven rows over a deposits view and counts the matches for one kind of
 * deposit. The constructor creates each row's controls first, then ties every row to a column of
 * the view through AgregarFiltro, then loads the two combos and fixes the working year as a
 * condition. When matches are counted, ExistenRegistros puts the kind given by Operacion in front
 * of the user's condition. That kind comes from sTareaInterno, so the caller has to set the task
 * before a search is counted.
 */
#include "treasury/common/frmFiltroDepositos.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/FechaDefaultEjercicio.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using Glob_QMB::interno::q;

frmFiltroDepositos::frmFiltroDepositos(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroDepositos"));
  setWindowTitle(QString::fromUtf8("Filtro Depósitos"));
  // The alias V travels inside the table name, because the conditions below qualify their columns
  // with it. They write it both as v and V, which SQL takes as the same unquoted name.
  sNomTablaPrincipal = q(QStringLiteral("qmb_vis_depositos_busqueda")) + QStringLiteral(" V ");
  sNomTablaPrincipalLogico = QString::fromUtf8("Depósitos");
  EvaluaCantRegistros = true;

  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), this);
  marco->setObjectName(QStringLiteral("Frame1"));
  auto* filas = new QGridLayout(marco);
  filas->setColumnStretch(1, 1);
  filas->setColumnStretch(3, 1);
  // Each row uses the grid the same way: check box in column 0, lower limit in 1, the word "al" in
  // 2, upper limit in 3. Only columns 1 and 3 stretch.
  auto check = [&](int r, const char* titulo) {
    auto* c = new QCheckBox(QString::fromUtf8(titulo), marco);
    c->setObjectName(QStringLiteral("Check%1").arg(r));
    filas->addWidget(c, r, 0);
    return c;
  };
  auto al = [&](int r) {
    auto* l = new QLabel(QStringLiteral("al"), marco);
    l->setObjectName(QStringLiteral("Lbl%1").arg(r));
    filas->addWidget(l, r, 2);
    return l;
  };
  // The row number is also the index in the array, so r must stay between 0 and 4. Rows 1 and 2
  // use other controls, which leaves entries 1 and 2 of MtbDesde and MtbHasta null.
  auto caja = [&](std::array<controles::MyTextBox*, 5>& a, int r, const char* nombre, int columna) {
    auto* c = new controles::MyTextBox(marco);
    c->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(nombre)).arg(r));
    c->setKeysValidos(QStringLiteral("0123456789"));
    a[size_t(r)] = c;
    filas->addWidget(c, r, columna);
    return c;
  };
  QCheckBox* c0 = check(0, "E&jercicio");
  QCheckBox* c1 = check(1, "&Fecha");
  QCheckBox* c2 = check(2, "&Origen Tipo");
  QCheckBox* c3 = check(3, "Origen Nú&mero");
  QCheckBox* c4 = check(4, "C&uenta");
  QCheckBox* c5 = check(5, "&Estado");
  QCheckBox* c6 = check(6, "Im&porte Total");
  caja(MtbDesde, 0, "MtbDesde", 1);
  QLabel* al0 = al(0);
  caja(MtbHasta, 0, "MtbHasta", 3);
  DtbDesde1 = new controles::DateTimeBox(marco);
  DtbDesde1->setObjectName(QStringLiteral("DtbDesde1"));
  DtbHasta1 = new controles::DateTimeBox(marco);
  DtbHasta1->setObjectName(QStringLiteral("DtbHasta1"));
  for (controles::DateTimeBox* d : {DtbDesde1, DtbHasta1}) {
    d->setPermiteValueNull(false);
    Func_NalvoGeneral::SetFechaDefaultEjercicio(*d, QStringLiteral("N"));
  }
  filas->addWidget(DtbDesde1, 1, 1);
  QLabel* al1 = al(1);
  filas->addWidget(DtbHasta1, 1, 3);
  CboDesde2 = new QComboBox(marco);
  CboDesde2->setObjectName(QStringLiteral("CboDesde2"));
  // The combo spans columns 1 to 3 because this row matches a single value: it has no upper limit
  // and no "al" label.
  filas->addWidget(CboDesde2, 2, 1, 1, 3);
  caja(MtbDesde, 3, "MtbDesde", 1);
  QLabel* al3 = al(3);
  caja(MtbHasta, 3, "MtbHasta", 3);
  caja(MtbDesde, 4, "MtbDesde", 1)->setMaxLength(9);
  QLabel* al4 = al(4);
  caja(MtbHasta, 4, "MtbHasta", 3)->setMaxLength(9);
  CboDesde5 = new QComboBox(marco);
  CboDesde5->setObjectName(QStringLiteral("CboDesde5"));
  filas->addWidget(CboDesde5, 5, 1, 1, 3);
  NbxDesde6 = new controles::numberBox(marco);
  NbxDesde6->setObjectName(QStringLiteral("NbxDesde6"));
  NbxHasta6 = new controles::numberBox(marco);
  NbxHasta6->setObjectName(QStringLiteral("NbxHasta6"));
  for (controles::numberBox* n : {NbxDesde6, NbxHasta6}) n->setDecimales(2);
  filas->addWidget(NbxDesde6, 6, 1);
  QLabel* al6 = al(6);
  filas->addWidget(NbxHasta6, 6, 3);
  // The adapters are numbered apart from the rows: entry 0 serves row 2 and entry 1 serves row 5.
  // AgregarFiltro receives them as plain pointers, while listas_ keeps the ownership for the life
  // of the window.
  listas_[0] = std::make_unique<controles::AdaptadorComboBox>(CboDesde2);
  listas_[1] = std::make_unique<controles::AdaptadorComboBox>(CboDesde5);

  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  for (const auto& [nombre, texto] : {std::pair{"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"}}) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromLatin1(nombre));
    // Qt lets Enter in a dialog's field press an auto-default button; with this off, Enter in a
    // box does not trigger one.
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(marco);
  capa->addLayout(botones);
  capa->addWidget(BarradeEstado());

  const QString tabla = sNomTablaPrincipal;
  // A range row passes both limits and its "al" label; a combo row passes only its adapter. The
  // controls must exist by now, since their pointers are handed over here.
  AgregarFiltro(tabla, QStringLiteral("v.Ejercicio"), c0, MtbDesde[0], MtbHasta[0], false, {}, al0);
  AgregarFiltro(tabla, QStringLiteral("v.Fecha"), c1, DtbDesde1, DtbHasta1, false, {}, al1);
  AgregarFiltro(tabla, QStringLiteral("v.Origen_Tipo"), c2, listas_[0].get());
  AgregarFiltro(tabla, QStringLiteral("v.Origen_Nro"), c3, MtbDesde[3], MtbHasta[3], false, {}, al3);
  AgregarFiltro(tabla, QStringLiteral("v.Cuenta"), c4, MtbDesde[4], MtbHasta[4], false, {}, al4);
  AgregarFiltro(tabla, QStringLiteral("v.Estado_Origen"), c5, listas_[1].get());
  AgregarFiltro(tabla, QStringLiteral("v.monto_dep"), c6, NbxDesde6, NbxHasta6, false, {}, al6);

  // Only the origin types marked as income in TIPO_DE_ORIGENES are offered, sorted by description;
  // a type without a row there is dropped by the join.
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *CboDesde2, {}, false,
      QStringLiteral("SELECT A.codigo, A.descripcion FROM ") + q(QStringLiteral("ASIEN_TIPO_REF")) +
          QStringLiteral(" A JOIN ") + q(QStringLiteral("TIPO_DE_ORIGENES")) +
          QStringLiteral(" T ON T.codigo = A.codigo WHERE T.ingreso = 'S' ORDER BY A.descripcion"));
  controles::agregarItemCombo(*CboDesde5, QStringLiteral("A confirmar"), QStringLiteral("A"));
  controles::agregarItemCombo(*CboDesde5, QStringLiteral("Confirmado"), QStringLiteral("C"));
  SetTabIndexControlesFiltro();
  TerminarCarga();
  BlanquearFiltros(true);
  // Every search stays in the working year.
  AgregarCondicion(QStringLiteral("V.Ejercicio=") + QString::number(EjercicioActual));
}

// Defined here, where AdaptadorComboBox is a complete type, because the header only declares it
// and unique_ptr needs the full type to delete it. The adapters go before the combos, which the
// base widget's destructor deletes as children.
frmFiltroDepositos::~frmFiltroDepositos() = default;

// The match is exact, including case. An empty or unknown task falls through to 'I', so a new kind
// of deposit needs its own line here.
QString frmFiltroDepositos::Operacion() const {
  if (sTareaInterno == QLatin1String("DEPOSITOS_REIM")) return QStringLiteral("R");
  if (sTareaInterno == QLatin1String("DEPOSITO_TRANF")) return QStringLiteral("T");
  return QStringLiteral("I");
}

bool frmFiltroDepositos::ExistenRegistros(const QString& condicion) const {
  // The kind is tested even when the user chose no filter. With the task DEPOSITO_TRANF and the
  // condition "v.Cuenta = 5", the count runs on "operacion = 'T' AND v.Cuenta = 5".
  QString donde = QStringLiteral("operacion = '") + Operacion() + QStringLiteral("'");
  if (!condicion.trimmed().isEmpty()) donde += QStringLiteral(" AND ") + condicion;
  return Func_NalvoGeneral::ExistenRegistros(sNomTablaPrincipal, donde);
}
