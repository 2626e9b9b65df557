/*
 * Builds three filter windows on FiltroDeFilas and turns the ticked rows into SQL over the tax
 * retentions, the vouchers with their cancellations, and the retention documents. Each constructor
 * names its tables first and then hands ArmarFilas the rows, whose fields use the aliases set in
 * those names. The existence checks add the joins that the rows' condition leaves out, so
 * condition and FROM list must agree on the aliases. Printing in the first window goes from the
 * query's name to a Listado, then to a row check, and only then to the report; the third skips the
 * Listado and selects straight from its table.
 */
#include "treasury/listings/frmFiltroEgresosRetImpos.h"

#include "controls/DateTimeBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoConsultas.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

QString ownerReim(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }



}  // namespace

// The tables are named before ArmarFilas because one of the rows takes sNomTablaSecundaria1 as an
// argument; set later, that row would get an empty name.
frmFiltroEgresosRetImpos::frmFiltroEgresosRetImpos(QWidget* padre) : FiltroDeFilas(padre) {
  setObjectName(QStringLiteral("frmFiltroEgresosRetImpos"));
  // The name carries its alias and a closing blank, so it can be pasted straight into a FROM list.
  // ArmarListado writes its own aliases and therefore calls ownerReim again instead of using this
  // member.
  sNomTablaPrincipal = ownerReim("QMB_VISREIM") + QStringLiteral(" VIS ");
  sNomTablaSecundaria1 = ownerReim("REIM_QUIMBALDA") + QStringLiteral(" RT ");
  sNomTablaPrincipalLogico = QStringLiteral("Retenciones Impositivas");
  // Rows are known by their place in this list, counted from 0: the issue date is row 2, which
  // kFilaFecha repeats, and the total is row 5, which Check_Click tests. Inserting or moving a row
  // means changing those numbers too.
  ArmarFilas(QStringLiteral("Filtro de Retenciones Impositivas"),
             {
                 {QStringLiteral("&Ejercicio"), TipoFila::Rango, QStringLiteral("VIS.Ejercicio"), 4, true},
                 {QString::fromUtf8("&REIM número"), TipoFila::Rango, QStringLiteral("VIS.Docu_Nro"), 7, true},
                 {QString::fromUtf8("&Fecha de emisión"), TipoFila::Fechas, QStringLiteral("RT.Fecha_de_Registro")},
                 {QStringLiteral("E&stado"), TipoFila::Lista, QStringLiteral("RT.Estado"), 0, false, {},
                  {{QStringLiteral("Normal"), QStringLiteral("N")},
                   {QStringLiteral("Anulado"), QStringLiteral("A")},
                   {QStringLiteral("Depositado"), QStringLiteral("D")}}},
                 {QStringLiteral("E&stado de las Retenciones"), TipoFila::Lista, QStringLiteral("VIS.Estado"), 0, false, {},
                  {{QStringLiteral("Normal"), QStringLiteral("N")},
                   {QStringLiteral("A Confirmar"), QStringLiteral("A")},
                   {QStringLiteral("Confirmado"), QStringLiteral("C")}},
                  {}, false, sNomTablaSecundaria1},
                 {QStringLiteral("Total &Comprobantes"), TipoFila::Importes, QStringLiteral("vis.totalComprob")},
             });
  // No minimum and maximum here: ticking a row leaves its boxes empty.
  ChkMinMax->setChecked(false);
  ChkMinMax->hide();
  TerminarCarga();
  // Row 0 is the year. It is fixed after TerminarCarga, once the rows have been built.
  FijarEjercicio(0);
  FechasQueSeConservan({kFilaFecha});
}

void frmFiltroEgresosRetImpos::Check_Click(int Index, bool marcado) {
  // The base goes first, so that isEnabled below sees the box in the state the tick has left it
  // in. Only the amounts row moves the focus, and only when it is being ticked.
  FiltroDeFilas::Check_Click(Index, marcado);
  if (Index == 5 && marcado && ImporteDesde(5)->isEnabled()) ImporteDesde(5)->setFocus();
}

bool frmFiltroEgresosRetImpos::ExistenRegistros(const QString& condicion) const {
  // The rows may test fields of VIS or of RT, so both tables are read and joined by year, document
  // type and number. Without the join each item would pair with every document, and a condition on
  // RT alone would find rows for unrelated items.
  QString c = QStringLiteral("VIS.EJERCICIO = RT.EJERCICIO AND VIS.DOCU_TIPO = RT.DOCU_TIPO AND VIS.DOCU_NRO = RT.DOCU_NRO");
  // The condition is joined with a bare AND and no brackets, so it has to be a chain of AND terms
  // or carry its own brackets; an OR at its top level would escape the join.
  if (!condicion.isEmpty()) c += QStringLiteral(" AND ") + condicion;
  return Func_NalvoGeneral::ExistenRegistros(sNomTablaPrincipal + QStringLiteral(", ") + sNomTablaSecundaria1, c);
}

std::optional<frmFiltroEgresosRetImpos::Listado> frmFiltroEgresosRetImpos::ArmarListado(const QString& nomFisico,
                                                                                      const QString& condicion,
                                                                                      const QString& orden) const {
  // Both statements already have a WHERE with the joins, so the condition only needs a leading
  // AND: "RT.ESTADO='N'" becomes " AND RT.ESTADO='N'", and an empty one adds nothing. It is
  // appended after arg has run, so a percent sign in a typed value is not taken for a place
  // marker.
  const QString extra = condicion.isEmpty() ? QString() : QStringLiteral(" AND ") + condicion;
  // The query name is compared exactly, capitals included. A new listing needs its own branch
  // here, otherwise Imprimir gets nullopt and returns false.
  if (nomFisico == QLatin1String("EGRESOS_REIM_GRAL")) {
    QString sql = QStringLiteral(
                      "SELECT  VIS.DOCU_TIPO, VIS.DOCU_NRO, VIS.RETENCION, VIS.ORIGEN_TIPO, VIS.ORIGEN_NRO,  VIS.CUENTA, "
                      "VIS.FECHA, VIS.IMPORTE, VIS.ORIGEN_TIPO_DEP, VIS.ORIGEN_NRO_DEP, RT.FECHA_DE_REGISTRO, RT.ESTADO "
                      " FROM %1 VIS, %2 RT  WHERE VIS.EJERCICIO = RT.EJERCICIO AND VIS.DOCU_TIPO = RT.DOCU_TIPO AND "
                      "VIS.DOCU_NRO = RT.DOCU_NRO ")
                      .arg(ownerReim("QMB_VISREIM"), ownerReim("REIM_QUIMBALDA")) +
                  extra;
    if (!orden.isEmpty()) sql += QStringLiteral("\r\n ORDER BY ") + orden;
    return Listado{sql, QStringLiteral("QMB_CtaEgresosREIM.rpt"), QStringLiteral("Listado de Retenciones Impositivas")};
  }
  // The deduction is joined by year and code to bring its description, so an item whose code has
  // no deduction in that year does not appear in the summary.
  if (nomFisico == QLatin1String("EGRESOS_REIM_RESUMEN")) {
    // Always by deduction and account, whatever order the query asks for.
    const QString sql =
        QStringLiteral("SELECT VIS.DOCU_NRO, VIS.RETENCION, VIS.CUENTA, VIS.IMPORTE, DEDUC.DESCRIPCION  FROM %1 VIS, %2 "
                       "DEDUC, %3 RT   WHERE VIS.EJERCICIO = DEDUC.EJERCICIO AND VIS.COD_RET = DEDUC.CODIGO AND  "
                       "VIS.EJERCICIO = RT.EJERCICIO AND VIS.DOCU_TIPO = RT.DOCU_TIPO AND  VIS.DOCU_NRO = RT.DOCU_NRO ")
            .arg(ownerReim("QMB_VISREIM"), ownerReim("DEDUCCIONES"), ownerReim("REIM_QUIMBALDA")) +
        extra + QStringLiteral("\r Order By DEDUC.DESCRIPCION, VIS.CUENTA ");
    return Listado{sql, QStringLiteral("QMB_CtaEgresosREIMResumen.rpt"), QStringLiteral("Resumen de Retenciones Impositivas")};
  }
  return std::nullopt;
}

bool frmFiltroEgresosRetImpos::Imprimir(const PedidoImpresion& pedido) {
  using namespace Func_NalvoImpresion;
  plataforma::CursorEspera espera;
  // The condition comes from the window's own sSQLWhereFiltroConsulta, while the order comes from
  // the request. The request's order has no effect on the summary.
  const std::optional<Listado> l = ArmarListado(pedido.NomFisicoConsulta, sSQLWhereFiltroConsulta, pedido.QueryOrden);
  // The test on l comes first, since l->sql may not be read when the query is unknown. Both exits
  // happen before the report is touched.
  if (!l || !HayFilasOConfirma(l->sql)) return false;
  RPT_Inicializar(true);
  RPT_SetSQLQuery(l->sql);
  // The heading inside the report uses the query's logical name, while l->titulo goes to
  // RPT_ImprimirReporte as the title of the print.
  FormulaTexto(QStringLiteral("titulo"), QStringLiteral("Listado de ") + pedido.NomLogicoConsulta);
  // The subtitle reads the two date boxes directly instead of taking the dates from the condition.
  FormulaTexto(QStringLiteral("Subtitulo"), QStringLiteral("Fecha de Registro: ") + FechaDesde(kFilaFecha)->valor() +
                                           QStringLiteral(" al ") + FechaHasta(kFilaFecha)->valor());
  // The year is written without quotes, as in Ejercicio=2024, so the formula holds a number and
  // not a text.
  RPT_AgregarFormula(QStringLiteral("Ejercicio=") + QString::number(EjercicioActual));
  RPT_SetFiltroYOrden(pedido.FiltroReporteTXT, pedido.OrdenReporteTXT);
  RPT_ImprimirReporte(this, nullptr, l->titulo, l->plantilla, nullptr, 1, 0);
  return true;
}

// ---------------------------------------------------------------------------

frmFiltroCancelaciones::frmFiltroCancelaciones(QWidget* padre) : FiltroDeFilas(padre) {
  // This window reads three tables, each with a one-letter alias that the rows' fields and the
  // joins in ExistenRegistros rely on.
  setObjectName(QStringLiteral("frmFiltroCancelaciones"));
  sNomTablaPrincipal = ownerReim("COMPROBANTES") + QStringLiteral(" C ");
  sNomTablaPrincipalLogico = QStringLiteral("Comprobantes");
  sNomTablaSecundaria1 = ownerReim("EGRESOS") + QStringLiteral(" E ");
  sNomTablaSecundaria2 = ownerReim("PROVEEDORES") + QStringLiteral(" P ");
  // Short names for the two secondary tables. They are passed as the last value of the rows whose
  // field belongs to E or P; the rows over C leave that value out.
  const QString& e = sNomTablaSecundaria1;
  const QString& p = sNomTablaSecundaria2;
  // The origin types are read by a query instead of a fixed list: only those marked egreso='S' are
  // offered, ordered by description. The row numbers used below, 6, 7 and 8, are places in this
  // list counted from 0.
  ArmarFilas(QStringLiteral("Cancelaciones"),
             {
                 {QStringLiteral("E&jercicio"), TipoFila::Rango, QStringLiteral("C.Ejercicio"), 4, true},
                 {QStringLiteral("&Documento Tipo"), TipoFila::Lista, QStringLiteral("C.Docu_Tipo"), 0, false, {},
                  {{QStringLiteral("Recibo de Pago"), QStringLiteral("REPA")}}},
                 {QString::fromUtf8("Documento &Número"), TipoFila::Rango, QStringLiteral("C.Docu_Nro"), 9, true},
                 {QStringLiteral("&Origen Tipo"), TipoFila::Lista, QStringLiteral("C.Origen_Tipo"), 0, false, {}, {},
                  QStringLiteral("SELECT A.codigo, A.descripcion FROM %1 T, %2 A WHERE  A.codigo=T.codigo AND "
                                 "egreso='S'  ORDER BY  A.descripcion")
                      .arg(ownerReim("TIPO_DE_ORIGENES"), ownerReim("ASIEN_TIPO_REF"))},
                 {QString::fromUtf8("Origen Nú&mero"), TipoFila::Rango, QStringLiteral("C.Origen_Nro"), 9, true},
                 {QString::fromUtf8("Cance&lación"), TipoFila::Rango, QStringLiteral("E.Nro_Cance"), 7, true, {}, {}, {},
                  false, e},
                 {QString::fromUtf8("Código de &Proveedor"), TipoFila::Rango, QStringLiteral("E.Cod_Prov"), 5, true, {}, {},
                  {}, false, e},
                 {QString::fromUtf8("&Razón Social"), TipoFila::Rango, QStringLiteral("P.Razon_Social"), 40, false,
                  QStringLiteral("a"), {}, {}, false, p},
                 {QStringLiteral("&Fecha de Registro"), TipoFila::Fechas, QStringLiteral("C.Fecha_de_Registro")},
                 {QStringLiteral("&Estado"), TipoFila::Lista, QStringLiteral("E.Estado"), 0, false, {},
                  {{QStringLiteral("Normal"), QStringLiteral("N")}, {QStringLiteral("Anulado"), QStringLiteral("A")}},
                  {}, false, e},
             });
  // Row 8 is the registration date; neither of its ends may be left null.
  for (auto* d : {FechaDesde(8), FechaHasta(8)}) d->setPermiteValueNull(false);
  // Rows 6 and 7 both look suppliers up; the flag is false for the row of codes and true for the
  // row of names.
  ConsultaProveedores(6, false);
  ConsultaProveedores(7, true);
  TerminarCarga();
}

bool frmFiltroCancelaciones::ExistenRegistros(const QString& condicion) const {
  // The cancellation E links the other two: to the voucher by year and cancellation number, to the
  // supplier by code alone. These are inner joins, so a voucher counts only when it has both a
  // cancellation and a supplier.
  QString c = QStringLiteral("E.ejercicio = C.Ejercicio AND E.nro_cance = C.nro_cance AND E.cod_prov = P.cod_prov");
  if (!condicion.isEmpty()) c += QStringLiteral(" AND ") + condicion;
  return Func_NalvoGeneral::ExistenRegistros(sNomTablaSecundaria1 + QStringLiteral(", ") + sNomTablaPrincipal +
                                                 QStringLiteral(", ") + sNomTablaSecundaria2,
                                             c);
}

// ---------------------------------------------------------------------------

frmFiltroREIM::frmFiltroREIM(QWidget* padre) : FiltroDeFilas(padre) {
  setObjectName(QStringLiteral("frmFiltroREIM"));
  // One table and no alias, so the rows below use bare field names, and ImprimirDocumentos can put
  // the condition after the table name as it stands.
  sNomTablaPrincipal = ownerReim("REIM_QUIMBALDA");
  ArmarFilas(QStringLiteral("Filtro de Retenciones Impositivas"),
             {
                 {QStringLiteral("&Ejercicio"), TipoFila::Rango, QStringLiteral("Ejercicio"), 4, true},
                 {QString::fromUtf8("&REIM número"), TipoFila::Rango, QStringLiteral("Docu_Nro"), 7, true, {}, {}, {}, true},
                 {QString::fromUtf8("&Fecha de emisión"), TipoFila::Fechas, QStringLiteral("Fecha_de_registro"), 0, false,
                  {}, {}, {}, true},
                 {QStringLiteral("E&stado"), TipoFila::Lista, QStringLiteral("estado"), 0, false, {},
                  {{QStringLiteral("Normal"), QStringLiteral("N")},
                   {QStringLiteral("Anulado"), QStringLiteral("A")},
                   {QStringLiteral("Depositado"), QStringLiteral("D")}},
                  {}, true},
             });
  TerminarCarga();
}

bool frmFiltroREIM::ImprimirDocumentos(const QString& condicion) {
  using namespace Func_NalvoImpresion;
  plataforma::CursorEspera espera;
  QString sql = QStringLiteral(" SELECT * FROM ") + sNomTablaPrincipal;
  // The WHERE is added only with a condition, so an empty one leaves a valid statement that
  // selects the whole table.
  if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
  // A false answer leaves before RPT_Inicializar, and the caller receives false because nothing
  // was printed.
  if (!HayFilasOConfirma(sql)) return false;
  RPT_Inicializar(true);
  RPT_SetSQLQuery(sql);
  FormulaTexto(QStringLiteral("TipoImpresion"), QStringLiteral("REIMPRIMIR"));
  // Here the year is passed through FormulaTexto, unlike the bare number that the retentions
  // listing sends under the same name.
  FormulaTexto(QStringLiteral("Ejercicio"), QString::number(EjercicioActual));
  // The print names the template of the bank transfer orders' preliminary
  // print; here it lists the chosen retention documents.
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("Retenciones Impositivas"), QStringLiteral("QMB_OTB.rpt"), nullptr,
                      1, 0);
  return true;
}
