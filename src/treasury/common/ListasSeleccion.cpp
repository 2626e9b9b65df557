/*
 * Builds the SQL for modal record lookups, shows the rows in the shared selection window and turns
 * the chosen one into a key. Where a filter window is passed in, Filtrar shows it first, and the
 * condition it leaves in sSQLWhereFiltroConsulta is joined into the query. A chosen row comes back
 * as a list of texts read by position, so the SELECT columns, the column descriptions and the
 * indexes read afterwards have to change together. Leaving the filter or the list without a choice
 * yields 0, false or an empty string. The working year and the user code come from shared globals.
 */
#include "treasury/common/ListasSeleccion.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <optional>

#include "forms/ClaseForm.h"
#include "forms/SeleccionarRegistro.h"
#include "forms/VentanaABM.h"
#include "forms/VentanaFiltro.h"
#include "forms/frmSeleccion.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

namespace Glob_QMB {

namespace {

using Func_NalvoGeneral::EjecutarListaSeleccion;
using Func_NalvoGeneral::ListaSeleccion;
using Columnas = std::vector<ListaSeleccion::Columna>;

// Decodes as Latin-1, which is enough for the plain ASCII table and view names used here. Texts
// with accents go through fromUtf8 instead.
QString Tabla(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }
QString Num(long long n) { return plataforma::literalNumero(n); }

// A hidden key column: no title, no width.
const ListaSeleccion::Columna kOculta{QString(), 0};

// Works on its own copy of the columns, so the shared static list behind ColumnasIngreso is never
// altered. A count of zero or less adds nothing.
Columnas conOcultas(Columnas c, int ocultas) {
  for (int i = 0; i < ocultas; ++i) c.push_back(kOculta);
  return c;
}

// The list, for viewing only while its caller is adding.
std::optional<QStringList> Mostrar(ListaSeleccion lista, int estadoABM = kBuscando) {
  // The selection window is reached through a callback because only EjecutarListaSeleccion has it
  // at hand. With the default state, kBuscando, no callback is set and the accept button stays.
  if (estadoABM == kAgregando)
    lista.prepararVentana = [](frmSeleccion& v) {
      // The window may have no such button, so the pointer is tested before it is hidden.
      if (QAbstractButton* b = v.boton(BotonEstandar::CmdAceptar)) b->setVisible(false);
    };
  return EjecutarListaSeleccion(lista);
}

// The braces fill ListaSeleccion by position, so this order must follow the order of its fields.
// Keeping that in one place spares the lookups from repeating it.
ListaSeleccion Lista(const QString& consulta, const QString& orden, const QString& nombre, Columnas columnas) {
  return ListaSeleccion{consulta, orden, nombre, QString(), std::move(columnas), {}};
}

// The filter shown modally with the caller's conditions; false when the
// user left it without accepting.
bool Filtrar(VentanaFiltro& filtro, const QString& condiciones, bool evaluaCantidad = true) {
  // The previous conditions and the count flag must be set before the modal call, since the user
  // works with the filter during it. AceptoForm and sSQLWhereFiltroConsulta have a meaning for the
  // caller only after it returns.
  filtro.AgregarCondicionesPrevias(condiciones);
  filtro.EvaluaCantRegistros = evaluaCantidad;
  Func_NalvoInvocaciones::MostrarFiltroModal(filtro);
  return filtro.AceptoForm;
}

// Puts the connective in front only when the filter left a condition, so a query never ends in a
// dangling AND or WHERE. With " AND " and the condition docu_nro=5 the result is " AND
// docu_nro=5"; with no condition it is empty.
QString Unir(const QString& union_, const VentanaFiltro& f) {
  return f.sSQLWhereFiltroConsulta.isEmpty() ? QString() : union_ + f.sSQLWhereFiltroConsulta;
}

// A whole number of the chosen row; 0 when nothing was chosen.
long long NumeroDeFila(const std::optional<QStringList>& fila, int columna) {
  if (!fila) return 0;
  bool ok = false;
  // QStringList::value gives an empty string for a column past the end of the row. That fails both
  // conversions and ends as 0, the same result as no row at all.
  const long long n = fila->value(columna).trimmed().toLongLong(&ok);
  if (ok) return n;
  // Second attempt for numbers that arrive with a decimal part: "1234.00" is refused by
  // toLongLong, read as 1234.0 here and returned as 1234. The cast drops any fraction.
  const double d = fila->value(columna).trimmed().toDouble(&ok);
  return ok ? static_cast<long long>(d) : 0;
}

// The income-document condition by list mode.
QString CondicionTipoDoc(const QString& tipoDoc) {
  // "RO" is a mode of the list and not a stored type: it stands for both REDO and DIN documents,
  // and only those whose estado is null.
  if (tipoDoc == QLatin1String("RO"))
    return QStringLiteral(" estado is null and (docu_tipo='REDO' or docu_tipo='DIN')");
  // "DERE" sets no condition on the type. The callers test for the empty string and leave it out
  // of the joined list, which avoids an empty term between two ANDs.
  if (tipoDoc == QLatin1String("DERE")) return {};
  return QStringLiteral(" docu_tipo=") + plataforma::literalTexto(tipoDoc);
}
// Gives the title of the list. "RO" and "DERE" fall through to the general one because their rows
// may be of more than one type.
QString NombreTipoDoc(const QString& tipoDoc) {
  if (tipoDoc == QLatin1String("DIN")) return QStringLiteral("Otros Ingresos");
  if (tipoDoc == QLatin1String("REDO")) return QStringLiteral("Ingresos por Recaudación");
  return QStringLiteral("Ingresos");
}
const Columnas& ColumnasIngreso() {
  // Built on first use and then shared. Positions 3 and 4, type and number, are the ones
  // LeerIngreso reads, and the hidden column at position 5 keeps the state and the jurisdiction at
  // 6 and 7.
  static const Columnas c = {{QStringLiteral("Fecha Registro"), 8},
                             {QStringLiteral("Fecha Doc."), 8},
                             {QStringLiteral("Boca Recaudadora"), 12},
                             {QStringLiteral("Doc. Tipo"), 6},
                             {QString::fromUtf8("Doc. N°"), 5},
                             kOculta,
                             {QStringLiteral("Estado"), 8},
                             {QString::fromUtf8("Jurisdicción"), 15}};
  return c;
}

// The document number (column 4) and, for "RO", the type (column 3).
int LeerIngreso(const std::optional<QStringList>& fila, QString& tipoDoc) {
  if (!fila) return 0;
  // In "RO" mode the caller cannot know which type the user will pick, so the mode is replaced by
  // the type of the row. From here on tipoDoc no longer says "RO", so anything that depends on the
  // mode must be worked out before this call.
  if (tipoDoc == QLatin1String("RO")) tipoDoc = fila->value(3).trimmed();
  return int(NumeroDeFila(fila, 4));
}

void CaptionIngresos(VentanaFiltro& filtro, const QString& tipoDoc) {
  // The mode travels to the filter as a dynamic property, set before the window is shown so that
  // it is there while the user works with it.
  filtro.setProperty("TipoDoc", tipoDoc);
  filtro.setWindowTitle(tipoDoc == QLatin1String("REDO") ? QStringLiteral("Filtro Ingresos por Recaudación")
                                                         : QStringLiteral("Filtro Ingresos"));
}

// The bank accounts of the chart: the same tables and joins for one year
// or for all.
QString CuentasBancarias(const QString& columnas) {
  // The text ends inside its WHERE clause, so a caller can narrow it by appending " and ...", as
  // the working-year lookup does. The columns must use the aliases c, et and sc. DISTINCT
  // collapses rows that the joins repeat for the chosen columns.
  return QStringLiteral(" SELECT DISTINCT ") + columnas + QStringLiteral(" FROM ") + Tabla("LUP_CUENTAS") +
         QStringLiteral(" c,") + Tabla("ENT_BANCARIAS") + QStringLiteral(" et,") + Tabla("SUC_BANCARIAS") +
         QStringLiteral(
             " sc WHERE c.cod_banco=et.codigo AND  c.cod_banco=sc.cod_banco AND "
             " c.num_sucursal=sc.num_sucursal AND  c.cta_banco='S' and c.cta_fisica='S'");
}

// One kind of cancellation: the code compared with tipo_cance, the view that joins its orders, and
// the title shown to the user. The title holds accents and must be read as UTF-8.
struct TipoCancelacion {
  const char* tipo;
  const char* vista;
  const char* nombre;
};
// tipoDeCancelacion searches this table by exact code, so "OR" and "ORE" do not get mixed up and
// their order has no effect. A new kind needs its row here before SeleccionarCancelacion will
// accept it.
const TipoCancelacion kTiposCancelacion[] = {
    {"OP", "QMB_Vis_Egresos_CanceOP", "Cancelación de Ordenes de Pago"},
    {"OD", "QMB_Vis_Egresos_CanceOD", "Cancelación de Ordenes de Devolución"},
    {"OR", "QMB_Vis_Egresos_CanceOR", "Cancelación de Ordenes de Regularización"},
    {"ORE", "QMB_Vis_Egresos_CanceORE", "Cancelación de Ordenes de Regularización Extrapresupuestarias"},
    {"EA", "QMB_Vis_Egresos_CanceEA", "Cancelación de Deudas de Ejercicios Anteriores"},
};

}  // namespace

int SeleccionarDin(VentanaFiltro& filtro, const QString&, int estadoABM, QString& tipoDoc, const QString& condiciones) {
  // Only "DIN" changes the title; in other modes the window keeps the one it came with.
  if (tipoDoc == QLatin1String("DIN")) filtro.setWindowTitle(QStringLiteral("Filtro otros ingresos"));
  if (!Filtrar(filtro, condiciones)) return 0;
  QString sql = QStringLiteral(
                    "SELECT fecha_de_registro,boca_recauda,"
                    "CASE Docu_tipo WHEN 'REDO' THEN 'REDO' WHEN 'DIN' THEN 'DIN' END Docu_TipoD,Docu_Nro,"
                    "Jurisdiccion,Docu_Tipo FROM ") +
                Tabla("Ingresos");
  // This WHERE has to come before the filter's condition, which is attached with AND a few lines
  // below.
  if (tipoDoc == QLatin1String("RO"))
    sql += QStringLiteral(" WHERE estado is null and (docu_tipo='REDO' or docu_tipo='DIN') ");
  else if (tipoDoc == QLatin1String("DIN"))
    sql += QStringLiteral(" WHERE docu_tipo = 'DIN' ");
  sql += Unir(QStringLiteral(" AND "), filtro);
  const auto fila = Mostrar(Lista(sql, QStringLiteral("docu_nro"), QString::fromUtf8("Ingresos por Recaudación"),
                                  {{QStringLiteral("Fecha Registro"), 10},
                                   {QStringLiteral("Boca Recaudadora"), 11},
                                   {QStringLiteral("Documento Tipo"), 10},
                                   {QString::fromUtf8("Documento Número"), 11},
                                   {QString::fromUtf8("Jurisdicción"), 10},
                                   kOculta}),
                            estadoABM);
  // The type is read from the hidden column 5, the plain Docu_Tipo, and not from the CASE text
  // shown in column 2. The mode test uses the value tipoDoc had on entry, because this is the
  // first place that changes it.
  if (fila && tipoDoc == QLatin1String("RO")) tipoDoc = fila->value(5).trimmed();
  return int(NumeroDeFila(fila, 3));
}

QString SeleccionarOrigenesIngreso(VentanaFiltro& filtro, ClaseForm& clLlamador, const QString& condiciones) {
  const QString tarea = clLlamador.ausNombreTarea;
  // The filter receives the task before it is shown. The same task then picks its title and,
  // further down, the table of items to look in.
  filtro.setProperty("sTareaInterno", tarea);
  if (tarea == QLatin1String("DEPOSITOS"))
    filtro.setWindowTitle(QString::fromUtf8("Filtro Orígenes de Ingreso"));
  else if (tarea == QLatin1String("DEPOSITOS_REIM"))
    filtro.setWindowTitle(QString::fromUtf8("Filtro Depósitos Retenciones Impositivas"));
  else if (tarea == QLatin1String("DEPOSITO_TRANF"))
    filtro.setWindowTitle(QString::fromUtf8("Filtro Depósitos Transferencias Bancarias"));
  if (!Filtrar(filtro, condiciones)) return {};
  // One row per deposit: the lookup's view holds each deposit once, and
  // "holds items" is asked of each deposit listed rather than joined and
  // collapsed again, so the first rows come before the whole year is read.
  const QString tablas = QStringLiteral(" FROM ") + Tabla("qmb_vis_depositos_busqueda") + QStringLiteral(" V,") +
                         Tabla("Origenes_de_Ingreso") + QStringLiteral(" OI, ") + Tabla("Tipo_de_origenes") +
                         QStringLiteral(" T, ") + Tabla("ASIEN_TIPO_REF") + QStringLiteral(" A ");
  // The view V supplies the deposits and the other three tables their row, type and description.
  // The text stays open at the end so that the EXISTS test and the filter's condition can follow
  // with AND.
  QString union_ = QStringLiteral(
      " WHERE   OI.origen_tipo = T.codigo AND   T.codigo = A.codigo AND "
      "  T.ingreso = 'S' AND   OI.origen_tipo = A.codigo   AND oi.ejercicio= v.ejercicio "
      "  AND oi.origen_tipo = V.origen_tipo   AND oi.origen_nro = v.origen_nro ");
  // Browsing, only the deposits that hold items are listed.
  if (clLlamador.IsBuscando()) {
    // Each task keeps its items in a table of its own. For another task the pointer stays null and
    // no test is added, so the deposits are listed whether or not they hold items.
    const char* items = tarea == QLatin1String("DEPOSITOS")        ? "qmb_clering_comp"
                        : tarea == QLatin1String("DEPOSITOS_REIM") ? "COMPROBANTES_REIM"
                        : tarea == QLatin1String("DEPOSITO_TRANF") ? "COMPROBANTES_TRAN"
                                                                   : nullptr;
    if (items) {
      const bool clearing = tarea == QLatin1String("DEPOSITOS");
      // The subquery is tied to the outer deposit by year, type and number. In qmb_clering_comp
      // those columns are called origen_tipo and origen_nro; in the other two tables the deposit's
      // key is origen_tipo_dep and origen_nro_dep, so one text cannot serve all three.
      union_ += QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + Tabla(items) + QStringLiteral(" RP WHERE ") +
                (clearing ? QStringLiteral("OI.ejercicio = RP.ejercicio AND OI.origen_tipo = RP.origen_tipo AND "
                                           "OI.origen_nro = RP.origen_nro) ")
                          : QStringLiteral("OI.ejercicio = RP.ejercicio AND OI.origen_tipo = RP.origen_tipo_dep AND "
                                           "OI.origen_nro = RP.origen_nro_dep) "));
    }
  }
  const QString sql = QStringLiteral(
                          "SELECT OI.fecha,A.descripcion,OI.Origen_Nro,OI.Cuenta,"
                          "CASE OI.Estado_Origen WHEN 'A' THEN 'A confirmar' WHEN 'C' THEN 'Confirmado' END "
                          "Estado_Origen,OI.Origen_Tipo ") +
                      tablas + union_ + Unir(QStringLiteral(" AND "), filtro);
  // The state comes from the caller's own form, so a deposit list opened while adding has no
  // accept button.
  const auto fila = Mostrar(
      Lista(sql, QStringLiteral("origen_tipo, origen_nro"), QStringLiteral("Filtro ") + clLlamador.pfsNomLogicoTabla,
            {{QStringLiteral("Fecha"), 6},
             {QStringLiteral("Origen Tipo"), 12},
             {QString::fromUtf8("Origen Número"), 8},
             {QStringLiteral("Cuenta"), 6},
             {QStringLiteral("Estado"), 7},
             kOculta}),
      clLlamador.pfEstadoABM);
  if (!fila) return {};
  // Joins the hidden type code with the visible number: type "DE" and number 15 give "DE,15". The
  // visible column 1 is only the description of the type and would not work as a key.
  return fila->value(5).trimmed() + QLatin1Char(',') + fila->value(2).trimmed();
}

QString SeleccionarTransferencia(VentanaFiltro& filtro, QString& ejercicio, const QString& condiciones) {
  filtro.setWindowTitle(QStringLiteral("Filtro de Transferencias Bancarias"));
  if (!Filtrar(filtro, condiciones)) return {};
  // docu_nro is selected twice: position 0 is the hidden copy handed back as the key, position 3
  // the one on show. The hidden year at position 1 feeds the out argument. The CASE turns the
  // state codes into words, and a code outside the four comes out as null.
  const QString sql =
      QStringLiteral(
          "SELECT docu_nro as dnro,ejercicio,docu_tipo,docu_nro,origen_tipo,origen_nro, fecha_de_registro, "
          "fecha, CASE estado WHEN 'N' THEN 'Normal' WHEN 'D' THEN 'Anulado' WHEN 'C' THEN 'Depositado' "
          "WHEN 'A' THEN 'A Confirmar' END AS estado FROM ") +
      Tabla("comprobantes_tran") + QStringLiteral(" WHERE ejercicio= ") + Num(EjercicioActual) +
      Unir(QStringLiteral(" and  "), filtro);
  const auto fila = Mostrar(Lista(sql, QStringLiteral("docu_nro"), QStringLiteral("Transferencias Bancarias"),
                                  {kOculta,
                                   kOculta,
                                   {QStringLiteral("Tipo Doc."), 5},
                                   {QStringLiteral("Nro. Doc."), 6},
                                   {QStringLiteral("Origen Tipo"), 9},
                                   {QStringLiteral("Origen Nro."), 9},
                                   {QStringLiteral("Fecha de Registro"), 8},
                                   {QStringLiteral("Fecha Cheque"), 9},
                                   {QStringLiteral("Estado"), 8}}));
  if (!fila) return {};
  ejercicio = fila->value(1).trimmed();
  return fila->value(0).trimmed();
}

int SeleccionarIngreso(VentanaFiltro& filtro, const QString&, int estadoABM, QString& tipoDoc,
                       const QString& condiciones) {
  CaptionIngresos(filtro, tipoDoc);
  // The only lookup here that passes false, which turns off EvaluaCantRegistros for this filter.
  if (!Filtrar(filtro, condiciones, false)) return 0;
  QStringList condicionesSql;
  if (const QString c = CondicionTipoDoc(tipoDoc); !c.isEmpty()) condicionesSql << c;
  if (!filtro.sSQLWhereFiltroConsulta.isEmpty()) condicionesSql << filtro.sSQLWhereFiltroConsulta;
  QString sql = QStringLiteral("SELECT * FROM ") + Tabla("QMB_VIS_INGRESOS");
  // The parts are gathered in a list first because either may be missing: with two the join puts
  // AND between them, with one it stands alone, and with none there is no WHERE at all.
  if (!condicionesSql.isEmpty()) sql += QStringLiteral(" WHERE ") + condicionesSql.join(QStringLiteral(" AND "));
  // SELECT * takes its column order from QMB_VIS_INGRESOS, so the view must keep the type at
  // position 3 and the number at position 4. The 8 described columns and 7 hidden ones make 15.
  // NombreTipoDoc gets the mode before LeerIngreso can replace it.
  const auto fila = Mostrar(
      Lista(sql, QStringLiteral("docu_nro"), NombreTipoDoc(tipoDoc), conOcultas(ColumnasIngreso(), 7)), estadoABM);
  return LeerIngreso(fila, tipoDoc);
}

int SeleccionarIngresoReporte(VentanaFiltro& filtro, const QString&, int estadoABM, QString& tipoDoc,
                              const QString& condiciones) {
  CaptionIngresos(filtro, tipoDoc);
  if (!Filtrar(filtro, condiciones)) return 0;
  // The report table holds every user's rows: only the user's own are listed.
  QStringList condicionesSql = {QStringLiteral(" usuario=") + Num(CodUsuario)};
  if (const QString c = CondicionTipoDoc(tipoDoc); !c.isEmpty()) condicionesSql << c;
  if (!filtro.sSQLWhereFiltroConsulta.isEmpty()) condicionesSql << filtro.sSQLWhereFiltroConsulta;
  // Spells the columns out in the order ColumnasIngreso expects: the type is at position 3 and the
  // number at position 4, as LeerIngreso needs. The coded values behind the descriptions follow
  // after the visible ones.
  const QString sql =
      QStringLiteral(
          "SELECT  FECHA_DE_REGISTRO, FECHA_DOC, DESC_BOCA_RECAUDA, "
          " CASE Docu_tipo WHEN 'REDO' THEN 'REDO' WHEN 'DIN' THEN 'DIN' END DESC_Docu_Tipo,  DOCU_NRO, "
          " CASE Tipo_De_Ingreso WHEN 'D' THEN 'Deuda Interna' WHEN 'N' THEN 'Normal' WHEN 'R' THEN "
          "'Regularizador' ELSE '' END as DESC_Tipo_de_Ingreso, "
          " CASE estado WHEN 'A' THEN 'Anulado' WHEN 'R' THEN 'Regularizado' WHEN 'N' THEN 'Normal' WHEN 'E' "
          "THEN 'Devolución' ELSE '' END as DESC_Estado, "
          " DESC_JURIS,  DOCU_TIPO, BOCA_RECAUDA, TIPO_DE_INGRESO, ESTADO, JURISDICCION, DEPENDENCIA, EJERCICIO "
          " FROM ") +
      Tabla("TMP_QMB_INGRESOS_RPT") + QStringLiteral(" WHERE ") + condicionesSql.join(QStringLiteral(" AND "));
  const auto fila = Mostrar(
      Lista(sql, QStringLiteral("docu_nro"), NombreTipoDoc(tipoDoc), conOcultas(ColumnasIngreso(), 6)), estadoABM);
  return LeerIngreso(fila, tipoDoc);
}

namespace {

// Returns a pointer into the static table, valid for the whole run, or null for an unknown code.
// The comparison is case-sensitive.
const TipoCancelacion* tipoDeCancelacion(const QString& tipoCance) {
  for (const TipoCancelacion& t : kTiposCancelacion)
    if (tipoCance == QLatin1String(t.tipo)) return &t;
  return nullptr;
}

// The list shows one cancellation a row and no order column. A filter that
// names an order reads the cancellations with their orders, one that names a
// voucher column with their vouchers (both collapsed by DISTINCT); any other
// reads the cancellations alone, where the key makes each row unique and the
// number's order is the index's, so the first rows come at once however
// large the year.
const QRegularExpression& columnaDeOrden() {
  // Searched for anywhere in the text of the condition and in any letter case, so "VIS.NRO_OP =
  // 15" counts as naming an order. A new order column offered by the filter has to match here, or
  // the list will read a source without it.
  static const QRegularExpression r(QStringLiteral("nro_op|nro_devol|nro_regul|_resp"),
                                    QRegularExpression::CaseInsensitiveOption);
  return r;
}
const QRegularExpression& columnaDeComprobante() {
  static const QRegularExpression r(QStringLiteral("origen_|docu_|importe|fecha_de_registro|pagado"),
                                    QRegularExpression::CaseInsensitiveOption);
  return r;
}
// Orders are tested first, so a condition that names both an order and a voucher column reads the
// orders' view of its kind. For example "nro_op=15" goes to tipo.vista, "importe>100" to the
// vouchers' view and "cod_prov=7" or an empty condition to the plain list.
QString vistaCancelaciones(const TipoCancelacion& tipo, const QString& condicion) {
  if (condicion.contains(columnaDeOrden())) return Tabla(tipo.vista);
  return Tabla(condicion.contains(columnaDeComprobante()) ? "QMB_Vis_Egresos_Cance_Vales" : "QMB_Vis_Egresos_Cance_Lista");
}

// The list of cancellations of one kind under `condicion` (empty: all).
bool listarCancelaciones(const TipoCancelacion& tipo, const QString& tipoCance, const QString& condicion,
                         int& ejercicio, long long& nroCance) {
  const QString delTipo = QStringLiteral("tipo_cance=") + plataforma::literalTexto(tipoCance);
  // Must follow the same precedence as vistaCancelaciones, since DISTINCT is needed exactly when
  // that function picks one of the two joined sources.
  const bool porOrden = condicion.contains(columnaDeOrden());
  const bool porComprobante = !porOrden && condicion.contains(columnaDeComprobante());
  // The number is selected twice: as text at position 0 for display, and uncast at the end as
  // "numero" for sorting. Sorting the text would put "10" before "9". Having the sort column in
  // the SELECT also keeps the query valid when DISTINCT is present.
  QString sql = QStringLiteral("SELECT ") + QString::fromLatin1(porOrden || porComprobante ? "DISTINCT " : "") +
                QStringLiteral(
                    "CAST(VIS.Nro_cance AS text), CAST(VIS.cod_prov AS text) AS cod_prov, "
                    "VIS.razon_social, CAST(VIS.Fecha_de_Registro AS date) as Fecha_De_Registro, "
                    " CASE VIS.Estado WHEN 'N' THEN 'Normal' WHEN 'A' THEN 'Anulado' END estado, "
                    " VIS.Tipo_de_Proveedor, VIS.ejercicio,Vis.nro_cance as numero  FROM ") +
                vistaCancelaciones(tipo, condicion) + QStringLiteral(" VIS ") +
                (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion);
  // The plain list and the vouchers' view are shared by all kinds and need the kind in the
  // condition. An orders' view belongs to one kind and goes without it, except for "OP". So "OD"
  // with "nro_devol=3" runs with that condition alone, while "OP" with "nro_op=3" also gets
  // tipo_cance='OP'.
  if (tipoCance == QLatin1String("OP") || !porOrden)
    sql += (condicion.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + delTipo;
  const auto fila = Mostrar(Lista(sql, QStringLiteral("numero"), QString::fromUtf8(tipo.nombre),
                                  {{QString::fromUtf8("Cancelación"), 7},
                                   {QStringLiteral("Proveedor"), 6},
                                   {QString::fromUtf8("Razón Social"), 15},
                                   {QStringLiteral("Fecha de Registro"), 10},
                                   {QStringLiteral("Estado"), 5},
                                   {QStringLiteral("Tipo Proveedor"), 9},
                                   kOculta,
                                   kOculta}));
  if (!fila) return false;
  // The year is taken from the hidden column 6 because a cancellation is handed back as year and
  // number together.
  ejercicio = int(NumeroDeFila(fila, 6));
  nroCance = NumeroDeFila(fila, 0);
  return true;
}

}  // namespace

bool SeleccionarCancelacion(VentanaFiltro& filtro, int& ejercicio, long long& nroCance, const QString& condiciones,
                            const QString& tipoCance) {
  const TipoCancelacion* tipo = tipoDeCancelacion(tipoCance);
  // An unknown kind ends here, before the filter is touched or shown.
  if (!tipo) return false;
  const QString nombre = QString::fromUtf8(tipo->nombre);
  filtro.setProperty("TipoCance", tipoCance);
  filtro.setProperty("esFormulario", true);
  filtro.setWindowTitle(QStringLiteral("Filtro ") + nombre);
  // Accepting the filter asks whether the list it opens has a row, in the
  // source the list reads (the orders' view costs seconds over a large year).
  filtro.origenExistencia = [&](const QString& condicion) {
    if (condicion.contains(columnaDeOrden())) return QString();
    return QStringLiteral("(SELECT * FROM ") + vistaCancelaciones(*tipo, condicion) + QStringLiteral(" WHERE tipo_cance=") +
           plataforma::literalTexto(tipoCance) + QStringLiteral(") VIS");
  };
  const bool acepto = Filtrar(filtro, condiciones);
  // Cleared before either return, because the filter belongs to the caller and may outlive the
  // locals the callback refers to.
  filtro.origenExistencia = nullptr;
  if (!acepto) return false;
  return listarCancelaciones(*tipo, tipoCance, filtro.sSQLWhereFiltroConsulta, ejercicio, nroCance);
}

int SeleccionarREIM(VentanaFiltro& filtro, const QString&, const QString& condiciones) {
  filtro.setWindowTitle(QStringLiteral("Filtro Retenciones Impositivas"));
  if (!Filtrar(filtro, condiciones)) return 0;
  // The join gives a row for each match in QMB_VISREIM, and GROUP BY brings them back to one row
  // per retention, which is why the state on that side needs MAX. The filter's condition must go
  // between the WHERE and the GROUP BY, so it acts on the joined rows before they are grouped.
  const QString sql =
      QStringLiteral(
          "SELECT RT.docu_nro, RT.fecha_de_registro,  RT.fecha_desde, RT.fecha_hasta, "
          " CASE RT.estado WHEN 'N' THEN 'Normal' WHEN 'A' THEN 'Anulado' WHEN 'D' THEN 'Depositado' END AS "
          "estado,  MAX(VIS.Estado) as EstadoComprob  FROM ") +
      Tabla("REIM_QUIMBALDA") + QStringLiteral(" RT, ") + Tabla("QMB_VISREIM") +
      QStringLiteral(
          " VIS  WHERE RT.Ejercicio=VIS.Ejercicio AND RT.Docu_Tipo=VIS.Docu_Tipo  AND RT.Docu_Nro=VIS.Docu_Nro ") +
      Unir(QStringLiteral(" AND "), filtro) +
      QStringLiteral(" GROUP BY RT.docu_nro, RT.fecha_de_registro, RT.fecha_desde, RT.fecha_hasta, RT.estado ");
  return int(NumeroDeFila(Mostrar(Lista(sql, QStringLiteral("RT.docu_nro"), QStringLiteral("Retenciones Impositivas"),
                                        {{QStringLiteral("REIM Nro."), 7},
                                         {QStringLiteral("Fecha"), 6},
                                         {QStringLiteral("Fecha desde"), 9},
                                         {QStringLiteral("Fecha hasta"), 9},
                                         {QStringLiteral("Estado REIM"), 8},
                                         kOculta})),
                          0));
}

void MostrarDinRelacionados(const QString& docuTipo, long long docuNro) {
  // The work rows are filled and committed on a connection of their own: the
  // income window's edit, open or not, stays as it was, and nothing of the
  // list is left open once it is shown. The relations are those saved.
  plataforma::Conexion* aux = ConexionAuxiliar.get();
  const bool lleno = FyG_Nalvo::EjecutarSQLSTP(Tabla("QMB_GENERAR_DIN_RELACIONADOS") + QLatin1Char('(') +
                                                   Num(CodUsuario) + QLatin1Char(',') + Num(EjercicioActual) +
                                                   QLatin1Char(',') + plataforma::literalTextoSiempre(docuTipo) +
                                                   QLatin1Char(',') + Num(docuNro) + QLatin1Char(')'),
                                               true, std::nullopt, aux);
  // The outcome of the fill is passed on so the work can be closed accordingly. Unless this
  // returns true no list is opened, which avoids showing rows left from an earlier run.
  if (!FyG_Nalvo::TerminarTrabajo(lleno, aux)) return;
  // The work table is shared between users, so the rows are limited to this user's code, the same
  // one given to the procedure. The chosen row is ignored, since this list only informs.
  const QString sql = QStringLiteral(
                          "SELECT docu_tipo,docu_nro,fecha_de_registro,fecha_doc,"
                          "(docu_tipo_regulado || ' ' || docu_nro_regulado) as docu_regulado,"
                          "(docu_tipo_regulador || ' ' || docu_nro_regulador) as docu_regulador FROM ") +
                      Tabla("TMP_QMB_DIN_RELACIONADOS") + QStringLiteral(" WHERE usuario=") + Num(CodUsuario);
  Mostrar(Lista(sql, QStringLiteral("fecha_de_registro,docu_tipo,docu_nro"), QStringLiteral("DIN Relacionados"),
                {{QStringLiteral("Doc. Tipo"), 6},
                 {QStringLiteral("Doc. Nro."), 6},
                 {QStringLiteral("Fecha de Registro"), 9},
                 {QStringLiteral("Fecha del Doc"), 9},
                 {QStringLiteral("Regulariza a"), 11},
                 {QStringLiteral("Regularizado por"), 11}}));
}

QString SeleccionarCuentaBancaria(QString& banco, QString& sucursal, QString& cuenta, QString& denominacion) {
  const QString sql =
      CuentasBancarias(QStringLiteral("c.ejercicio,et.descripcion,sc.nom_sucursal,nro_cuenta,c.cuenta,deno_cuenta,"
                                      "c.cod_banco,c.num_sucursal")) +
      QStringLiteral(" and c.ejercicio = ") + Num(EjercicioActual);
  const auto fila =
      Mostrar(Lista(sql, QStringLiteral(" c.ejercicio desc,et.descripcion desc,sc.nom_sucursal desc,nro_cuenta desc"),
                    QStringLiteral("Cuentas"),
                    {{QStringLiteral("Ejercicio"), 5},
                     {QStringLiteral("Banco"), 18},
                     {QStringLiteral("Sucursal"), 10},
                     {QStringLiteral("Cuenta Banco"), 8},
                     {QStringLiteral("Cuenta"), 6},
                     {QStringLiteral("Descripcion"), 10},
                     kOculta,
                     kOculta}));
  if (!fila) return {};
  // Bank and branch come from the hidden code columns 6 and 7, not from the descriptions the user
  // sees in columns 1 and 2.
  banco = fila->value(6).trimmed();
  sucursal = fila->value(7).trimmed();
  cuenta = fila->value(4).trimmed();
  // Looks up the name of the chart account with the code just read from the row, so cuenta must be
  // assigned first. This is a different value from deno_cuenta, which the list shows as the
  // description.
  denominacion = Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT denominacion FROM ") + Tabla("lup_cuentas") +
                                                    QStringLiteral(" WHERE ejercicio=") + Num(EjercicioActual) +
                                                    QStringLiteral(" AND cuenta=") + plataforma::literalTexto(cuenta))
                     .texto();
  // Column 3 is the account number at the bank, while column 4, already handed out in cuenta, is
  // the account in the chart.
  return fila->value(3).trimmed();
}

QString SeleccionarTipoMovimientoBancario() {
  // The table of the session's owner, like every other list.
  const auto fila =
      Mostrar(Lista(QStringLiteral(" SELECT CODIGO,DESCRIPCION,ABREV_BANCARIA,CODBANCO,COMPROB_TIPO  FROM ") +
                        Tabla("QMB_TIPO_MOVIMIENTOS_CONC"),
                    QStringLiteral(" CODIGO "), QStringLiteral("Tipos de Movimientos Bancarios"),
                    {{QStringLiteral("Codigo"), 8},
                     {QStringLiteral("Descripcion"), 20},
                     {QStringLiteral("Abrev.Bancaria"), 10},
                     {QStringLiteral("Ent.Bancaria"), 12},
                     {QStringLiteral("Tipo de Comprobante"), 15}}));
  // There is no filter here and one value is enough: the code in column 0, or an empty string when
  // nothing was chosen.
  return fila ? fila->value(0).trimmed() : QString();
}

QString SeleccionarCuentaBancariaTodosEjercicios(QString& banco, QString& sucursal) {
  // Without a condition on the year an account can appear once for each year it is in the chart.
  // The query has no c.cuenta column, so the indexes after the bank account number are one lower
  // than in SeleccionarCuentaBancaria: bank at 5 and branch at 6.
  const auto fila = Mostrar(
      Lista(CuentasBancarias(QStringLiteral(
                "c.ejercicio,et.descripcion,sc.nom_sucursal,nro_cuenta,deno_cuenta,c.cod_banco,c.num_sucursal")),
            QStringLiteral(" c.ejercicio,et.descripcion,sc.nom_sucursal,nro_cuenta"), QStringLiteral("Cuentas"),
            {{QStringLiteral("Ejercicio"), 5},
             {QStringLiteral("Banco"), 20},
             {QStringLiteral("Sucursal"), 10},
             {QStringLiteral("Cuenta"), 8},
             {QStringLiteral("Descripcion"), 10},
             kOculta,
             kOculta}));
  if (!fila) return {};
  banco = fila->value(5).trimmed();
  sucursal = fila->value(6).trimmed();
  return fila->value(3).trimmed();
}

long long SeleccionarEsquemaAIF(VentanaFiltro& filtro, const QString&, const QString& condiciones) {
  if (!Filtrar(filtro, condiciones)) return 0;
  // The period is stored as the number of periods in a year, so 2 reads as half-yearly and 12 as
  // monthly. The query has no condition of its own, so the filter's, when there is one, opens the
  // WHERE.
  const QString sql = QStringLiteral(
                          "SELECT ejercicio, numero, fecha_alta, CASE periodo WHEN 2 THEN 'Semestral' WHEN 3 "
                          "THEN 'Cuatrimestral' WHEN 4 THEN 'Trimestral' WHEN 6 THEN 'Bimestral' WHEN 12 THEN "
                          "'Mensual' END as descr_periodo,estimado,periodo FROM ") +
                      Tabla("qmb_ahorro_cab") + Unir(QStringLiteral(" WHERE "), filtro);
  // Column 1 is the scheme number; column 0 is the year, which is shown but not handed back.
  return NumeroDeFila(Mostrar(Lista(sql, QStringLiteral("ejercicio,numero"),
                                    QString::fromUtf8("Esquema Ahorro - Inversión - Financiamiento"),
                                    {{QStringLiteral("Ejercicio"), 5},
                                     {QString::fromUtf8("Número"), 4},
                                     {QStringLiteral("Fecha"), 9},
                                     {QString::fromUtf8("Período"), 9},
                                     {QStringLiteral("Estimado"), 6}})),
                      1);
}

long long SeleccionarDeudaExigible(VentanaFiltro& filtro, const QString&, const QString& condiciones) {
  if (!Filtrar(filtro, condiciones)) return 0;
  // arg replaces both %1 marks with the same name, so "trimestre_desde" yields "CASE
  // trimestre_desde ... END as descr_trimestre_desde". The two quarter columns therefore share one
  // text and still get different aliases.
  const auto trimestre = [](const char* columna) {
    return QStringLiteral(
               "CASE %1 WHEN 1 THEN '1 - (Enero - Marzo)' WHEN 2 THEN '2 - (Abril - Junio)' WHEN 3 THEN "
               "'3 - (Julio - Septiembre)' WHEN 4 THEN '4 - (Octubre - Diciembre)' END as descr_%1")
        .arg(QLatin1String(columna));
  };
  const QString sql = QStringLiteral("SELECT ejercicio, numero, fecha_alta, ") + trimestre("trimestre_desde") +
                      QLatin1Char(',') + trimestre("trimestre_hasta") +
                      QStringLiteral(",trimestre_desde,trimestre_hasta FROM ") + Tabla("qmb_deuda_cab") +
                      Unir(QStringLiteral(" WHERE "), filtro);
  // As in SeleccionarEsquemaAIF, the number is at position 1, and leaving the list without a
  // choice gives 0.
  return NumeroDeFila(
      Mostrar(Lista(sql, QStringLiteral("ejercicio,numero"), QStringLiteral("Deuda Exigible del Ejercicio"),
                    {{QStringLiteral("Ejercicio"), 5},
                     {QString::fromUtf8("Número"), 4},
                     {QStringLiteral("Fecha"), 9},
                     {QStringLiteral("Desde Trimestre"), 11},
                     {QStringLiteral("Hasta Trimestre"), 11}})),
      1);
}

QString ObtenerFiltroConsulta(VentanaFiltro& filtro, const QString&, const QString& condiciones) {
  // Accepting the filter with no condition also gives an empty string, so the caller cannot tell
  // that case from a cancelled filter by the result alone.
  return Filtrar(filtro, condiciones) ? filtro.sSQLWhereFiltroConsulta : QString();
}

}  // namespace Glob_QMB
