/*
 * Filters bank transfer vouchers and prints their general listing. The rows build a condition on
 * columns qualified with the alias CT, and ConsultaListado places it inside a subquery where that
 * alias exists, while the chosen order applies outside it. Imprimir takes the condition from the
 * window and the order from the request, and prints only the one query name that ConsultaListado
 * knows.
 */
#include "treasury/listings/frmfiltroTransfBanco.h"

#include "controls/DateTimeBox.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

#include <QCheckBox>

namespace {

QString ownerTransf(const char* nombre) {
  return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre));
}

}  // namespace

frmfiltroTransfBanco::frmfiltroTransfBanco(QWidget* padre) : FiltroDeFilas(padre) {
  setObjectName(QStringLiteral("frmfiltroTransfBanco"));
  // The alias travels with the table name, because the rows below name their columns as
  // CT.something and fail in a query without it.
  sNomTablaPrincipal = ownerTransf("COMPROBANTES_TRAN") + QStringLiteral(" CT ");
  sNomTablaPrincipalLogico = QStringLiteral("Transferencias Bancarias");
  // The date has to stay at index 2 and the account at 3, as the kFila constants say. In the state
  // row the first text is what the user reads and the second the code compared: choosing
  // Depositado looks for C.
  ArmarFilas(QStringLiteral("Filtro de Transferencias Bancarias"),
             {
                 {QStringLiteral("&Ejercicio"), TipoFila::Rango, QStringLiteral("CT.Ejercicio"), 4, true},
                 {QString::fromUtf8("&Número de transferencia"), TipoFila::Rango, QStringLiteral("CT.Docu_Nro"), 7,
                  true},
                 {QStringLiteral("&Fecha de registro"), TipoFila::Fechas, QStringLiteral("CT.Fecha_de_Registro")},
                 {QStringLiteral("&Cuenta"), TipoFila::Uno, QStringLiteral("CT.Cuenta"), 9, true},
                 {QStringLiteral("&Beneficiario"), TipoFila::Rango, QStringLiteral("CT.Cod_Ben"), 5, true},
                 {QStringLiteral("E&stado"), TipoFila::Lista, QStringLiteral("CT.Estado"), 0, false, {},
                  {{QStringLiteral("Normal"), QStringLiteral("N")},
                   {QStringLiteral("Anulado"), QStringLiteral("D")},
                   {QStringLiteral("Depositado"), QStringLiteral("C")},
                   {QStringLiteral("A Confirmar"), QStringLiteral("A")}}},
                 {QStringLiteral("&Importe"), TipoFila::Importes, QStringLiteral("CT.Importe")},
             });
  CuentaBancaria(kFilaCuenta);
  ChkMinMax->setChecked(false);
  ChkMinMax->hide();
  TerminarCarga();
  // Row 0 is the year.
  FijarEjercicio(0);
  FechasQueSeConservan({kFilaFecha});
}

// Depends on its arguments alone, being static. The beneficiary's name comes from a scalar
// subselect: a voucher whose code has no match still appears, with a null name, and a code must
// not match more than one row or the query fails.
std::optional<QString> frmfiltroTransfBanco::ConsultaListado(const QString& nomFisico, const QString& condicion,
                                                             const QString& orden) {
  if (nomFisico != QLatin1String("TRANSF_BANCO_GRAL")) return std::nullopt;
  // The voucher's columns unqualified in the outer query, where the
  // generic query's order names them.
  QString sql = QStringLiteral(
                    "SELECT * FROM (SELECT CT.ejercicio, CT.fecha_de_registro, CT.docu_tipo, CT.docu_nro, CT.cod_ben, "
                    "(SELECT B.apynom FROM %1 B WHERE B.cod_ben = CT.cod_ben) AS beneficiario, CT.cuenta, CT.banco, "
                    "CT.sucursal, CT.cuenta_ban, CT.importe, CT.fecha, CT.estado, CT.origen_tipo_dep, "
                    "CT.origen_nro_dep, CT.observaciones FROM %2 CT")
                    .arg(ownerTransf("BENEFICIARIOS"), ownerTransf("COMPROBANTES_TRAN"));
  // Goes in before the subquery is closed, where CT can still be seen. A condition such as
  // CT.Estado='N' would not resolve outside.
  if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
  sql += QStringLiteral(") T");
  // With no order given, the listing runs by registration date and voucher number. A given order
  // must use bare column names: importe works here, CT.importe does not, as only T is visible.
  sql += QStringLiteral(" ORDER BY ") + (orden.isEmpty() ? QStringLiteral("fecha_de_registro, docu_nro") : orden);
  return sql;
}

bool frmfiltroTransfBanco::Imprimir(const PedidoImpresion& pedido) {
  using namespace Func_NalvoImpresion;
  plataforma::CursorEspera espera;
  const std::optional<QString> sql = ConsultaListado(pedido.NomFisicoConsulta, sSQLWhereFiltroConsulta, pedido.QueryOrden);
  // A query name not handled and a refusal to print an empty listing both return false, before any
  // report is set up. The name is tested first, so sql is dereferenced only when it holds a query.
  if (!sql || !HayFilasOConfirma(*sql)) return false;
  RPT_Inicializar(true);
  RPT_SetSQLQuery(*sql);
  FormulaTexto(QStringLiteral("titulo"), QStringLiteral("Listado de ") + pedido.NomLogicoConsulta);
  FormulaTexto(QStringLiteral("Subtitulo"),
               Check[kFilaFecha]->isChecked()
                   ? QStringLiteral("Fecha de Registro: ") + FechaDesde(kFilaFecha)->valor() + QStringLiteral(" al ") +
                         FechaHasta(kFilaFecha)->valor()
                   : QString());
  // The year goes as a bare number, Ejercicio=2024 for example, with no quotes round it.
  RPT_AgregarFormula(QStringLiteral("Ejercicio=") + QString::number(EjercicioActual));
  RPT_SetFiltroYOrden(pedido.FiltroReporteTXT, pedido.OrdenReporteTXT);
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("Listado de Transferencias Bancarias"),
                      QStringLiteral("QMB_CtaTransfBanco.rpt"), nullptr, 1, 0);
  return true;
}
