/*
 * Filters and prints the cancellations of several kinds of order from a single window.
 * setTipoCance switches the window between kinds by changing its view, the order row's caption and
 * the field behind it, while the other rows stay as they are. Printing does not follow that kind:
 * ArmarListado derives the view, columns, title and template from the name of the query asked for.
 * Imprimir joins the two, passing the window's stored condition to ArmarListado, checking that
 * rows exist and then sending the report.
 */
#include "treasury/listings/frmFiltroEgresosCancelaciones.h"

#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/Globales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>

namespace {

QString ownerCance(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }

// What changes with the kind of cancellation. The texts that carry accents are read as UTF-8, the
// view and field names as Latin-1.
struct ClaseCance {
  const char* codigo;
  const char* vista;
  const char* logico;
  const char* filaOrden;
  // Written with the alias VIS, which setTipoCance and ArmarListado give to whatever view they
  // use.
  const char* campoOrden;
  const char* titulo;  // the listing's, naming the kind
};
// Kinds may share an order column: OP and EA both filter on VIS.Nro_Op, OR and ORE on
// VIS.Nro_Regul. What separates them is the view.
const ClaseCance kTipos[] = {
    {"OP", "QMB_Vis_Egresos_CanceOP", "Cancelaciones de Ordenes de Pago", "Orden de Pago", "VIS.Nro_Op",
     "Listado de Cancelación de Ordenes de Pago"},
    {"OD", "QMB_Vis_Egresos_CanceOD", "Cancelaciones de Ordenes de Devolución", "Orden de Devolución",
     "VIS.Nro_Devol", "Listado de Cancelación de Ordenes de Devolución"},
    {"OR", "QMB_Vis_Egresos_CanceOR", "Cancelaciones de Ordenes de Regularización", "Orden de Regularización",
     "VIS.Nro_Regul", "Listado de Cancelación de Ordenes de Regularización"},
    {"ORE", "QMB_Vis_Egresos_CanceORE", "Cancelaciones de Ordenes de Regularización Extrapresupuestarias",
     "Orden de Regularización", "VIS.Nro_Regul",
     "Listado de Cancelación de Ordenes de Regularización Extrapresupuestarias"},
    {"EA", "QMB_Vis_Egresos_CanceEA", "Cancelaciones de Deudas de Ejercicios Anteriores", "Deuda", "VIS.Nro_Op",
     "Listado de Cancelación de Deudas de Ejercicios Anteriores"},
};
// Compares the code exactly and returns nullptr for an unknown one. setTipoCance tests for that;
// ArmarListado does not, because it passes only codes from its own table, each of which is present
// in kTipos.
const ClaseCance* tipoDe(const QString& codigo) {
  for (const ClaseCance& t : kTipos)
    if (codigo == QLatin1String(t.codigo)) return &t;
  return nullptr;
}

}  // namespace

// Defines the rows, builds them, then sets the starting state: no paid filter, no order filter,
// kind OP. The state calls use Check and Combo, so they have to follow ArmarFilas.
frmFiltroEgresosCancelaciones::frmFiltroEgresosCancelaciones(QWidget* padre) : FiltroDeFilas(padre) {
  setObjectName(QStringLiteral("frmFiltroEgresosCancelaciones"));
  sNomTablaPrincipal = ownerCance("QMB_Vis_Egresos_CanceOP") + QStringLiteral(" VIS");
  // Gives the nested braces below a concrete type, so that each caption and code pair can be
  // written inline.
  const auto lista = [](std::vector<std::pair<QString, QString>> items) { return items; };
  // Rows are addressed by position elsewhere: the supplier lookups use 9 and 10, and the kFila
  // constants index the same controls. Inserting or moving a row means adjusting all of those.
  std::vector<Fila> filas = {
      {QStringLiteral("E&jercicio"), TipoFila::Rango, QStringLiteral("VIS.Ejercicio"), 4, true},
      {QStringLiteral("&Documento Tipo"), TipoFila::Lista, QStringLiteral("VIS.Docu_Tipo"), 0, false, {},
       lista({{QStringLiteral("Recibo de Pago"), QStringLiteral("REPA")}})},
      {QString::fromUtf8("Documento &Número"), TipoFila::Rango, QStringLiteral("VIS.Docu_Nro"), 9, true},
      {QStringLiteral("&Origen Tipo"), TipoFila::Lista, QStringLiteral("VIS.Origen_Tipo"), 0, false, {}, {},
       QStringLiteral("SELECT A.codigo, A.descripcion FROM %1 T, %2 A WHERE A.codigo=T.codigo AND egreso='S' "
                      "ORDER BY  A.descripcion")
           .arg(ownerCance("TIPO_DE_ORIGENES"), ownerCance("ASIEN_TIPO_REF"))},
      {QString::fromUtf8("Origen Nú&mero"), TipoFila::Rango, QStringLiteral("VIS.Origen_Nro"), 9, true},
      {QStringLiteral("Doc. Respald.Tipo"), TipoFila::Lista, QStringLiteral("VIS.TIPO_DOC_RESP"), 0, false,
       {}, {}, QStringLiteral("SELECT codigo, descripcion FROM %1 ORDER BY descripcion").arg(ownerCance("TIPO_DOC_RES"))},
      {QString::fromUtf8("Doc. Respald. Número"), TipoFila::Rango, QStringLiteral("VIS.NRO_DOC_RESP")},
      {QStringLiteral("Orden de Pago"), TipoFila::Uno, QStringLiteral("VIS.Nro_Op"), 8, true},
      {QString::fromUtf8("Cance&lación"), TipoFila::Rango, QStringLiteral("VIS.Nro_Cance"), 7, true},
      {QString::fromUtf8("Código de &Proveedor"), TipoFila::Rango, QStringLiteral("VIS.Cod_Prov"), 5, true},
      {QString::fromUtf8("&Razón Social"), TipoFila::Rango, QStringLiteral("VIS.Razon_Social"), 40, false,
       QStringLiteral("a")},
      {QStringLiteral("&Fecha de Registro"), TipoFila::Fechas, QStringLiteral("VIS.Fecha_de_Registro")},
      {QStringLiteral("&Estado"), TipoFila::Lista, QStringLiteral("VIS.Estado"), 0, false, {},
       lista({{QStringLiteral("Normal"), QStringLiteral("N")}, {QStringLiteral("Anulado"), QStringLiteral("A")}})},
      {QStringLiteral("&Pagado"), TipoFila::Lista, QStringLiteral("VIS.Pagado"), 0, false, {},
       lista({{QStringLiteral("Registrado"), QStringLiteral("P")},
              {QStringLiteral("Anulado"), QStringLiteral("A")},
              {QStringLiteral("No Registrado"), QStringLiteral("X")}})},
      {QStringLiteral("Im&porte Cancelado"), TipoFila::Importes, QStringLiteral("vis.importeTotalCance")},
  };
  ArmarFilas(QStringLiteral("Cancelaciones"), filas);
  // Row 9 is the supplier's code and row 10 the supplier's name, hence the different flag.
  ConsultaProveedores(9, false);
  ConsultaProveedores(10, true);
  // The state drives the paid row: only normal cancellations have a paid state.
  connect(Combo(kFilaEstado), qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    // An index of -1 means that the combo has no selection; the paid row then keeps the state it
    // had.
    if (i < 0) return;
    const QString codigo = controles::codigoItemCombo(*Combo(kFilaEstado), i);
    if (codigo == QLatin1String("A")) habilitarPagado(false);
    else if (codigo == QLatin1String("N")) habilitarPagado(true);
  });
  TerminarCarga();
  FijarEjercicio(0);
  // No state is chosen yet, so the paid row starts locked until "Normal" is picked.
  habilitarPagado(false);
  setEsFormulario(false);
  FechasQueSeConservan({kFilaFecha});
  // Comes after the rows exist, as it rewrites the order row's caption and field and every row's
  // table.
  setTipoCance(QStringLiteral("OP"));
}

// Clears the tick in both cases, so a paid condition chosen under one state cannot carry over to
// another. The combo is disabled even when the row becomes available, matching its unticked box.
void frmFiltroEgresosCancelaciones::habilitarPagado(bool habilitado) {
  Check[kFilaPagado]->setChecked(false);
  Check[kFilaPagado]->setEnabled(habilitado);
  Combo(kFilaPagado)->setEnabled(false);
}

// An unknown code changes nothing, not even the stored kind. With "OD" the order row reads "Orden
// de Devolución" and filters on VIS.Nro_Devol over QMB_Vis_Egresos_CanceOD.
void frmFiltroEgresosCancelaciones::setTipoCance(const QString& tipo) {
  const ClaseCance* t = tipoDe(tipo);
  if (!t) return;
  tipoCance_ = tipo;
  sNomTablaPrincipal = ownerCance(t->vista) + QStringLiteral(" VIS");
  sNomTablaPrincipalLogico = QString::fromUtf8(t->logico);
  Check[kFilaOrden]->setText(QString::fromUtf8(t->filaOrden));
  arrCampos[kFilaOrden] = QString::fromLatin1(t->campoOrden);
  // The rows all read the one view, so each table entry has to move with it; an entry left behind
  // would still name the previous kind's view.
  for (int i = 0; i < iCantFiltros; ++i) arrTablas[i] = sNomTablaPrincipal;
}

// The order row is available only in form mode. It is unticked before being locked, since a ticked
// row that the user cannot reach would go on filtering.
void frmFiltroEgresosCancelaciones::setEsFormulario(bool es) {
  esFormulario_ = es;
  if (!es && Check[kFilaOrden]->isChecked()) Check[kFilaOrden]->setChecked(false);
  Check[kFilaOrden]->setEnabled(es);
}

// Returns the listing's SQL, template, title and a lighter query for the existence check, or
// nullopt when the query name is unknown. It reads no controls, so its result depends only on the
// three arguments and the fixed tables.
std::optional<frmFiltroEgresosCancelaciones::Listado> frmFiltroEgresosCancelaciones::ArmarListado(
    const QString& nomFisico, const QString& condicion, const QString& orden) const {
  // Ends in a comma because kOP or kOD always follows it in the SELECT list.
  static const QString kComun = QStringLiteral(" VIS.NRO_CANCE,VIS.COD_PROV, VIS.ESTADO,VIS.FECHA_DE_REGISTRO,VIS.DOCU_TIPO, ");
  static const QString kOP = QStringLiteral(" VIS.DOCU_NRO, VIS.PAGADO, VIS.RAZON_SOCIAL,VIS.importetotalcance ");
  // Serves OD, OR and EA alike. The amount column is IMPORTE here, whereas OP reads
  // importetotalcance.
  static const QString kOD = QStringLiteral(" VIS.DOCU_NRO, VIS.PAGADO, VIS.RAZON_SOCIAL,VIS.IMPORTE ");
  // The query, not the window's kind, chooses the view and the template.
  struct Consulta {
    const char* nombre;
    const char* tipo;
    // Selects the template's ending: EGRESOS_CANCE_OR_NROCANCE gives
    // QMB_CtaEgresosCanceORxNCance.rpt, and EGRESOS_CANCE_OR_GRAL gives QMB_CtaEgresosCanceOR.rpt.
    bool porCancelacion;
  };
  static const Consulta kConsultas[] = {
      {"EGRESOS_CANCE_OP_GRAL", "OP", false}, {"EGRESOS_CANCE_OD_GRAL", "OD", false},
      {"EGRESOS_CANCE_OR_GRAL", "OR", false}, {"EGRESOS_CANCE_EA_GRAL", "EA", false},
      {"EGRESOS_CANCE_OP_NROCANCE", "OP", true}, {"EGRESOS_CANCE_OD_NROCANCE", "OD", true},
      {"EGRESOS_CANCE_OR_NROCANCE", "OR", true}, {"EGRESOS_CANCE_EA_NROCANCE", "EA", true},
  };
  const QString donde = condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion;
  // The kind's view repeats each voucher once per order of its cancellation;
  // a listing whose columns and condition name no order column reads the
  // cancellations with their vouchers alone, where its DISTINCT finds the
  // same rows without the fan-out (a large year's listing took minutes).
  // That view works out each cancellation's figures once for the vouchers
  // read, not once per voucher as the pick lists' view does.
  static const QRegularExpression columnaDeOrden(QStringLiteral("nro_op|nro_devol|nro_regul|_resp"),
                                                 QRegularExpression::CaseInsensitiveOption);
  // Searches the whole condition text, values included. A typed value that happens to contain one
  // of these words merely selects the slower view, which also has the columns needed.
  const bool conOrdenes = condicion.contains(columnaDeOrden);
  const auto origen = [&](const ClaseCance& t) {
    if (conOrdenes) return ownerCance(t.vista);
    // The shared view holds several kinds, so the subquery narrows it to one; the parentheses let
    // the caller add the alias VIS just as it does after a plain view name.
    return QStringLiteral("(SELECT * FROM %1 WHERE tipo_cance='%2')")
        .arg(ownerCance("qmb_vis_egresos_cance_listado"), QString::fromLatin1(t.codigo));
  };
  std::optional<Listado> r;
  // This listing selects the supporting document's columns, which belong to the order side, so it
  // reads the OP view directly whatever the condition says.
  if (nomFisico == QLatin1String("EGRESOS_CANCE_OP_DOCRESP")) {
    const QString desde = ownerCance("qmb_vis_egresos_canceop") + QStringLiteral(" VIS ") + donde;
    r = Listado{QStringLiteral("SELECT DISTINCT  VIS.NRO_CANCE,VIS.ESTADO,VIS.FECHA_DE_REGISTRO,  VIS.PAGADO, "
                               "VIS.importe,VIS.TIPO_DOC_RESP, VIS.NRO_DOC_RESP  FROM ") + desde,
                QStringLiteral("QMB_EgresosCanceOPxDocResp.rpt"),
                QStringLiteral("LISTADO DE CANCELACIONES POR DOC. RESPALDATORIO"),
                QStringLiteral("SELECT VIS.NRO_CANCE FROM ") + desde};
  } else {
    for (const Consulta& c : kConsultas) {
      // The names in the table are distinct, so at most one entry assigns the result; with no
      // match it stays empty.
      if (nomFisico != QLatin1String(c.nombre)) continue;
      const QString tipo = QString::fromLatin1(c.tipo);
      const ClaseCance* t = tipoDe(tipo);
      const QString desde = origen(*t) + QStringLiteral(" VIS ") + donde;
      r = Listado{QStringLiteral("SELECT DISTINCT ") + kComun + (tipo == QLatin1String("OP") ? kOP : kOD) +
                      QStringLiteral(" FROM ") + desde,
                  QStringLiteral("QMB_CtaEgresosCance") + tipo +
                      (c.porCancelacion ? QStringLiteral("xNCance.rpt") : QStringLiteral(".rpt")),
                  QString::fromUtf8(t->titulo), QStringLiteral("SELECT VIS.NRO_CANCE FROM ") + desde};
    }
  }
  // The order goes on the listing's SQL alone. The existence query stays unsorted, since it only
  // has to find a row.
  if (r && !orden.isEmpty()) r->sql += QStringLiteral("\r\n ORDER BY ") + orden;
  return r;
}

// Returns false, with nothing printed, for an unknown query name or when the check for rows does
// not let it continue. Both tests come before RPT_Inicializar, so the shared report is not reset
// for nothing.
bool frmFiltroEgresosCancelaciones::Imprimir(const PedidoImpresion& pedido) {
  using namespace Func_NalvoImpresion;
  plataforma::CursorEspera espera;
  // The condition is the window's own stored text and the order comes from the request; the
  // request's QueryCondicion is not used.
  const std::optional<Listado> l = ArmarListado(pedido.NomFisicoConsulta, sSQLWhereFiltroConsulta, pedido.QueryOrden);
  if (!l) return false;
  // Whether one row exists needs no DISTINCT (over a large year it sorted
  // every voucher before answering).
  if (!HayFilasOConfirma(l->existencia)) return false;
  const QString audit =
      Func_NalvoSQL::LeerParametroConfig(QStringLiteral("Quimbalda"), QStringLiteral("MUESTRA_AUDIT_ALTA"), {});
  RPT_Inicializar(true);
  RPT_SetSQLQuery(l->sql);
  FormulaTexto(QStringLiteral("Titulo"), l->titulo);
  FormulaTexto(QStringLiteral("Ejercicio"), QStringLiteral("Ejercicio: ") + QString::number(EjercicioActual));
  // Of all the listings, only the OP one by cancellation number receives this setting, so the test
  // is on the exact template name that ArmarListado composed.
  if (l->plantilla == QLatin1String("QMB_CtaEgresosCanceOPxNCance.rpt")) FormulaTexto(QStringLiteral("MuestraAudit"), audit);
  // The subtitle states the registration period only when that row takes part in the filter;
  // unticked, its boxes may hold dates that were not applied.
  if (Check[kFilaFecha]->isChecked())
    FormulaTexto(QStringLiteral("Subtitulo"), QStringLiteral("Fecha de Registro: ") + FechaDesde(kFilaFecha)->valor() +
                                             QStringLiteral(" al ") + FechaHasta(kFilaFecha)->valor());
  RPT_SetFiltroYOrden(pedido.FiltroReporteTXT, pedido.OrdenReporteTXT);
  RPT_ImprimirReporte(this, nullptr, l->titulo, l->plantilla, nullptr, 1, 0);
  return true;
}
