/*
 * Builds the filter window of the guarantee-deposit listings and prints the one requested. The
 * constructor creates nine rows of controls, registers each with AgregarFiltro under a column
 * name, and fills the combos. Imprimir looks the listing up in a fixed table by its code, takes
 * the source from Origen, has ConsultaImpresion join it with the request, and hands the statement,
 * formulas and template to the report functions. The registered column names must therefore exist
 * in both sources Origen can return.
 */
#include "treasury/cashplan/frmFiltroDepGarantia.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoCombos.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/listings/frmFiltroProveedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Serves both as the view's name and as the alias of either source, so a column qualified with it
// works for the view and for the history query alike.
const QString kVista = QStringLiteral("QMB_Vis_Impresion_Dep_Gar");

// The values follow the order of Listado: code, history flag, title for the formula, title of the
// report, template. Only the last listing reads the state history. A listing absent from here
// cannot be printed.
const frmFiltroDepGarantia::Listado kListados[] = {
    {QStringLiteral("LISTADO_DEPOSITOS_GARANTIA"), false, QString::fromUtf8("Listado de Depósitos en Garantías"),
     QString::fromUtf8("Listado de Depósitos en Garantías"), QStringLiteral("Qmb_ListadoDepGarantia.rpt")},
    {QStringLiteral("LISTADO_DEP_GAR_X_PROV"), false, QString::fromUtf8("Listado de Depósitos en Garantías por Proveedor"),
     QString::fromUtf8("Listado de Depósitos en Garantías por Proveedor"), QStringLiteral("QMB_DepositosGarXProv2.rpt")},
    {QStringLiteral("LISTADO_DEP_GAR_X_EST"), false, QString::fromUtf8("Listado de Depósitos en Garantías por Estados"),
     QString::fromUtf8("Listado de Depósitos en Garantías por Estados"), QStringLiteral("QMB_DepositosGarXEstados.rpt")},
    // The formula says "Tipos", the title "Tipo", as the listing always printed.
    {QStringLiteral("LISTADO_DEP_GAR_X_TIPO_GAR"), false,
     QString::fromUtf8("Listado de Depósitos en Garantías por Tipos de Garantía"),
     QString::fromUtf8("Listado de Depósitos en Garantías por Tipo de Garantía"),
     QStringLiteral("QMB_DepositosGarXTipoGar.rpt")},
    {QStringLiteral("HISTORIAL_ESTADOS_DEP_GAR"), true,
     QString::fromUtf8("Historial de Estados de Depósitos en Garantías"),
     QString::fromUtf8("Historial de Estados de Depósitos en Garantías"), QStringLiteral("QMB_DepositosGarXEst.rpt")},
};

QString owner(const char* tabla) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(tabla)); }

}  // namespace

frmFiltroDepGarantia::frmFiltroDepGarantia(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroDepGarantia"));
  setWindowTitle(QString::fromUtf8("Filtro de Depósitos en Garantía"));
  // Set before the rows are registered, because AgregarFiltro receives this name as the table of
  // each one.
  sNomTablaPrincipal = owner("QMB_DEPOSITOS_GARANTIAS");
  sNomTablaPrincipalLogico = QString::fromUtf8("Listado de Depósitos de Garantía");

  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), this);
  marco->setObjectName(QStringLiteral("Frame1"));
  auto* filas = new QGridLayout(marco);
  filas->setColumnStretch(1, 1);
  filas->setColumnStretch(3, 1);
  const char* const titulos[] = {"&Nro de Recibo",      "Nro de Resguardo", "&Rango de Fechas de Reg. ",
                                 "Rango de Cod. Prov.", "Caracter de Garantia", "Compañia",
                                 "Tipo de Garantia",    "Tipo de Moneda",   "Estado"};
  std::array<QCheckBox*, 9> checks{};
  std::array<QLabel*, 4> al{};
  for (int i = 0; i < 9; ++i) {
    checks[i] = new QCheckBox(QString::fromUtf8(titulos[i]), marco);
    checks[i]->setObjectName(QStringLiteral("Check%1").arg(i));
    filas->addWidget(checks[i], i, 0);
  }
  for (int i = 0; i < 4; ++i) {
    al[i] = new QLabel(QStringLiteral("al"), marco);
    al[i]->setObjectName(QStringLiteral("Lbl%1").arg(i));
    filas->addWidget(al[i], i, 2);
    // Row 2 holds dates, so MtbDesde[2] and MtbHasta[2] stay null and must not be dereferenced.
    if (i == 2) continue;
    MtbDesde[i] = new controles::MyTextBox(marco);
    MtbDesde[i]->setObjectName(QStringLiteral("MtbDesde%1").arg(i));
    MtbHasta[i] = new controles::MyTextBox(marco);
    MtbHasta[i]->setObjectName(QStringLiteral("MtbHasta%1").arg(i));
    filas->addWidget(MtbDesde[i], i, 1);
    filas->addWidget(MtbHasta[i], i, 3);
  }
  DtbDesde2 = new controles::DateTimeBox(marco);
  DtbDesde2->setObjectName(QStringLiteral("DtbDesde2"));
  DtbHasta2 = new controles::DateTimeBox(marco);
  DtbHasta2->setObjectName(QStringLiteral("DtbHasta2"));
  filas->addWidget(DtbDesde2, 2, 1);
  filas->addWidget(DtbHasta2, 2, 3);
  // These combos are indexed by row - 4: CtbDesde[0] is row 4 and CtbDesde[3] is row 7. With no
  // upper bound to show, each takes the width of three columns.
  for (int i = 0; i < 4; ++i) {
    CtbDesde[i] = new controles::ComboTextBox(marco);
    CtbDesde[i]->setObjectName(QStringLiteral("CtbDesde%1").arg(i + 4));
    filas->addWidget(CtbDesde[i], i + 4, 1, 1, 3);
  }
  CboDesde8 = new QComboBox(marco);
  CboDesde8->setObjectName(QStringLiteral("CboDesde8"));
  filas->addWidget(CboDesde8, 8, 1);
  // Wraps the plain combo so that it can be registered as a filter control like the others. The
  // window owns the adapter, and AgregarFiltro gets only a raw pointer to it.
  estado_ = std::make_unique<controles::AdaptadorComboBox>(CboDesde8);

  ArmarPieFiltro(marco, QString::fromUtf8("Ap&lica mínimo y máximo"));

  // Rows 0 to 3 name columns of the deposits too: their bounds come from there.
  const QString& tabla = sNomTablaPrincipal;
  AgregarFiltro(tabla, QStringLiteral("Nro_Rec"), checks[0], MtbDesde[0], MtbHasta[0], true, {}, al[0]);
  AgregarFiltro(tabla, QStringLiteral("Nro_Res"), checks[1], MtbDesde[1], MtbHasta[1], true, {}, al[1]);
  AgregarFiltro(tabla, QStringLiteral("fecha_alta"), checks[2], DtbDesde2, DtbHasta2, false, {}, al[2]);
  AgregarFiltro(tabla, QStringLiteral("Cod_Prov"), checks[3], MtbDesde[3], MtbHasta[3], false, {}, al[3]);
  // These are the names the listing sources give the columns. The deposits table has others, such
  // as CARACTER_GAR and COMPA, which the history query renames to match.
  const char* const campos[] = {"Cod_CarGar", "COD_Compa", "Tipo_Garan", "Cod_Moneda"};
  for (int i = 0; i < 4; ++i)
    AgregarFiltro(tabla, QString::fromLatin1(campos[i]), checks[i + 4], CtbDesde[i], nullptr, true);
  // The adapter is passed, not the combo itself, and there is no upper control because a state is
  // a single value.
  AgregarFiltro(tabla, QStringLiteral("Estado"), checks[8], estado_.get(), nullptr, true);

  for (controles::MyTextBox* caja : {MtbDesde[3], MtbHasta[3]}) {
    // Digits only and at most five of them, so the highest supplier code that can be typed is
    // 99999.
    caja->setKeysValidos(QStringLiteral("0123456789"));
    caja->setMaxLength(5);
  }
  // A date bound cannot be left null, so a ticked date row has both ends.
  for (controles::DateTimeBox* fecha : {DtbDesde2, DtbHasta2}) fecha->setPermiteValueNull(false);
  const char* const tablas[] = {"QMB_CARACTER_GARANTIA", "QMB_COMPANIAS", "QMB_TIPO_GARANTIAS", "monedas"};
  // tablas runs parallel to campos and CtbDesde: entry 0 is the guarantee character and entry 3
  // the currency. Reordering one means reordering all three.
  for (int i = 3; i >= 0; --i)
    Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde[i], QString::fromLatin1(tablas[i]), false);
  CboDesde8->clear();
  // The states are a fixed list, each word shown being paired with its two-letter code. A new
  // state has to be added here to be selectable.
  for (const auto& [descripcion, codigo] : {std::pair{"Normal", "NO"}, std::pair{"Anulado", "AN"},
                                            std::pair{"Autorizado", "AU"}, std::pair{"Devuelto", "DE"}})
    controles::agregarItemCombo(*CboDesde8, QString::fromLatin1(descripcion), QString::fromLatin1(codigo));

  // The supplier lookup, with supplier type 3 proposed in its filter window;
  // the chosen code fills both ends of the row.
  AgregarConsulta(MtbDesde[3], [this]() -> std::optional<QString> {
    bool esNumero = false;
    // The text typed so far is the starting code of the lookup: " 123 " gives 123, while an empty
    // or non-numeric text gives 0.
    int codigo = MtbDesde[3]->Text().trimmed().toInt(&esNumero);
    if (!esNumero) codigo = 0;
    frmFiltroProveedores filtro(this);
    Func_NalvoInvocaciones::SeleccionarProveedor(filtro, QStringLiteral("CONSULTA_PROVEEDORES"), codigo,
                                                 QStringLiteral("TODOS"), QStringLiteral("(h)Tipo_prov=3"));
    // codigo now holds the outcome of the lookup, and 0 means no supplier. Returning here leaves
    // the upper box as it was.
    if (codigo == 0) return std::nullopt;
    // The upper end is written here and the lower one goes back as the result. Choosing 123 gives
    // the range 123 to 123, a single supplier.
    MtbHasta[3]->setValor(QString::number(codigo));
    return QString::number(codigo);
  });
  SetTabIndexControlesFiltro();
  TerminarCarga();
}

// Defined here because the header only forward-declares AdaptadorComboBox, and the unique_ptr
// needs the complete type to delete it.
frmFiltroDepGarantia::~frmFiltroDepGarantia() = default;

// Compares the whole code, case included, and returns a copy. An unknown code gives nullopt, which
// Imprimir turns into false.
std::optional<frmFiltroDepGarantia::Listado> frmFiltroDepGarantia::BuscarListado(const QString& codigo) {
  for (const Listado& l : kListados)
    if (l.codigo == codigo) return l;
  return std::nullopt;
}

// Returns only what goes after FROM, a view or a query in parentheses, each followed by the alias.
// In the history query the catalogues are inner-joined, so a row needs its currency, guarantee
// type, character and supplier to appear. The company is read by a subquery instead, so a deposit
// without one stays in the listing with an empty name.
QString frmFiltroDepGarantia::Origen(const Listado& listado) {
  if (!listado.historial) return Func_NalvoOwner::CalificarConOwner(kVista) + u' ' + kVista;
  // One row per state of each deposit: "estado" is the state of the history row.
  const QString interna =
      QStringLiteral(
          "SELECT P.nro_rec, P.nro_res, P.COD_PROV, P.DETALLE, P.VALOR_PESOS, M.descripcion, E.Estado_Gar AS estado,"
          " P.FECHA_ALTA, P.FECH_VENC, P.NRO_EXPE, P.tipo_garan, P.nro_garan, P.COMPA AS COD_COMPA,"
          " M.DESCRIPCION AS DES_MONEDA, P.VALOR, P.CARACTER_GAR AS Cod_CarGar, M.CODIGO AS COD_MONEDA,"
          " TG.descripcion AS Des_TipoGar, CG.descripcion AS Des_CarGar, PR.razon_social AS Des_Prov,"
          " E.fecha AS FECHA_EST,"
          " CASE WHEN P.compa IS NULL THEN '' ELSE (SELECT C.descripcion FROM ") +
      owner("QMB_COMPANIAS") +
      QStringLiteral(" C WHERE P.compa = C.codigo) END AS Des_Compa, E.FECHA, E.RENGLON FROM ") +
      owner("QMB_DEP_GARANTIAS_ESTADOS") + QStringLiteral(" E, ") + owner("QMB_DEPOSITOS_GARANTIAS") +
      QStringLiteral(" P, ") + owner("MONEDAS") + QStringLiteral(" M, ") + owner("QMB_CARACTER_GARANTIA") +
      QStringLiteral(" CG, ") + owner("Proveedores") + QStringLiteral(" PR, ") + owner("QMB_TIPO_GARANTIAS") +
      QStringLiteral(
          " TG WHERE E.nro_res = P.nro_res AND E.nro_rec = P.nro_rec AND P.moneda = M.codigo"
          " AND P.tipo_garan = TG.codigo AND P.caracter_gar = CG.codigo AND P.cod_prov = PR.cod_prov");
  // The parentheses turn the query into a derived table, so conditions and order apply to its
  // output names, such as estado and Cod_CarGar, and not to the tables inside.
  return u'(' + interna + QStringLiteral(") ") + kVista;
}

// Returns false, before any report function is called, if the listing is unknown or no statement
// could be built.
bool frmFiltroDepGarantia::Imprimir(const PedidoImpresion& pedido) {
  using namespace Func_NalvoImpresion;
  const std::optional<Listado> listado = BuscarListado(pedido.NomFisicoConsulta);
  if (!listado) return false;
  const std::optional<QString> sql = ConsultaImpresion(Origen(*listado), {}, pedido);
  if (!sql) return false;
  // The calls carry no report object: each adds to one report in preparation. Initialization has
  // to come first and RPT_ImprimirReporte last, once the query, formulas, filter and order are
  // set.
  RPT_Inicializar(true);
  RPT_SetSQLQuery(*sql);
  // The title is text and has to be quoted as a formula value; the year on the next line is a
  // number and goes in bare.
  RPT_AgregarFormula(QStringLiteral("titulo=") + RPT_EntrecomillarFormula(listado->titulo, QStringLiteral(" ")));
  RPT_AgregarFormula(QStringLiteral("Ejercicio=") + QString::number(EjercicioActual));
  // The filter and order as readable texts, apart from the SQL that already applied them.
  RPT_SetFiltroYOrden(pedido.FiltroReporteTXT, pedido.OrdenReporteTXT);
  RPT_ImprimirReporte(this, nullptr, listado->tituloReporte, listado->plantilla, nullptr, 1, 0);
  return true;
}
