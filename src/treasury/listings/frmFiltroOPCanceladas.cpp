/*
 * Provides two windows that filter and print cancelled orders, over a base class with their shared
 * rows, lookups and confirmation. The first covers payment orders and debts of earlier years: a
 * database routine writes the user's rows to a work table, which is then counted and printed. The
 * second covers return and regularization orders and reads a view directly, so it has no fill and
 * no condition on the user. In both, the constructor builds the rows, calls Configurar and finally
 * setTipoCance, which adapts captions and lookups to the kind of order and must come last because
 * it changes what the earlier steps set up.
 */
#include "treasury/listings/frmFiltroOPCanceladas.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/SeleccionarRegistro.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

QString ownerOrden(const QString& nombre) { return Func_NalvoOwner::CalificarConOwner(nombre); }



// The rows both windows share, over the main table's columns.
std::vector<FiltroDeFilas::Fila> filasComunes(const QString& campoOrden, const QString& tituloOrden) {
  // The positions in this list are used as row numbers throughout: 0 year, 1 order, 2
  // cancellation, 3 supplier, 4 jurisdiction, 5 and 6 dates, 7 total amount. The windows append
  // their own rows from 8 on, so a row inserted here shifts every later index.
  return {
      {QStringLiteral("&Ejercicio"), TipoFila::Rango, QStringLiteral("Ejercicio"), 4, true},
      {tituloOrden, TipoFila::Rango, campoOrden, 6, true},
      {QString::fromUtf8("Nº de Cancelación"), TipoFila::Rango, QStringLiteral("Nro_Cance"), 6, true},
      {QStringLiteral("&Cod. del Proveedor"), TipoFila::Rango, QStringLiteral("Cod_Prov"), 5, true},
      {QString::fromUtf8("&Jurisdicción"), TipoFila::Uno, QStringLiteral("Jurisdiccion"), 10},
      {QStringLiteral("Fecha de &Registro"), TipoFila::Fechas, QStringLiteral("Fecha_de_Registro")},
      {QStringLiteral("&Fecha de Pagado"), TipoFila::Fechas, QStringLiteral("Fecha_de_Pagado")},
      {QStringLiteral("Importe &Total"), TipoFila::Importes, QStringLiteral("Importe_Total")},
  };
}

// The list shows the texts, and the letters are the codes that go with them. It is row 10 in the
// payment window and row 8 in the other.
FiltroDeFilas::Fila filaEstadoCance() {
  return {QString::fromUtf8("&Estado cancelación"), TipoFila::Lista, QStringLiteral("estado_cance"), 0, false, {},
          {{QStringLiteral("Normal"), QStringLiteral("N")}, {QStringLiteral("Anulada"), QStringLiteral("A")}}};
}
// The supplier by name, where row 3 has the supplier by code. Both windows add it last and pass
// its index to Configurar.
FiltroDeFilas::Fila filaRazonSocial() {
  return {QString::fromUtf8("Razón &Social"), TipoFila::Rango, QStringLiteral("razon_social"), 40};
}

}  // namespace

// Puts the default dates in before the base class handles the first showing. Later showings skip
// this, so dates the user changed are not reset here.
void FiltroOrdenesCanceladas::showEvent(QShowEvent* evento) {
  // The first showing starts on the default day again.
  if (primeraVez_) {
    primeraVez_ = false;
    PonerFechasPorDefecto();
  }
  FiltroDeFilas::showEvent(evento);
}

// Needs the rows to exist already, as it refers to them by number. filaNombre is the row of the
// supplier's name, which differs between the windows: 12 for payment orders and 9 for the others.
void FiltroOrdenesCanceladas::Configurar(int filaNombre, const Lookups& l) {
  EvaluaCantRegistros = true;
  // Rows 3 and filaNombre are two ways to give the same supplier, by code and by name, and so they
  // are tied together.
  Excluyentes(3, filaNombre);
  EcoProveedor(3, filaNombre);
  EcoJurisdiccion(4);
  ConsultaJurisdicciones(4);
  // Rows 1 to 3: the orders, cancellations and suppliers of the working year.
  auto consulta = [this](int fila, controles::MyTextBox* caja) -> std::optional<QString> {
    // Looked up when the user opens the selection and not when it is registered. A later
    // setTipoCance therefore takes effect without registering the lookups again: after "EA", row 1
    // searches Orden_PagoEA.
    const Lookups& k = lookups_;
    // The year comes from the first box of the year row; the upper end of that range plays no part
    // in the lookups.
    const QString anio = Desde(0)->Text();
    QString tablas, condicion, orden, titulo;
    std::vector<Func_NalvoGeneral::ColumnaSeleccion> columnas;
    // Receives the chosen code: the column that points to it is the one returned, and the columns
    // with a null target are there for display.
    QString valor;
    if (fila == 1) {
      // Row 1 lists the orders of the year joined to their suppliers. Table, number, date and
      // state columns come from lookups_, so one query text serves each kind of order. The CASE
      // expressions have no ELSE, so a code they do not list is shown empty.
      titulo = k.tituloOrden;
      tablas = ownerOrden(k.tablaOrden) + QStringLiteral(" op, ") + ownerOrden(QStringLiteral("Proveedores")) + QStringLiteral(" p");
      condicion = QStringLiteral("p.cod_prov=op.cod_prov AND op.Ejercicio=") + plataforma::literalTextoSiempre(anio);
      orden = QStringLiteral("op.") + k.campoOrden;
      columnas = {{&valor, QStringLiteral("op.") + k.campoOrden, 4, QString::fromUtf8("N° Orden")},
                  {nullptr, QStringLiteral("p.razon_social"), 12, QStringLiteral("Proveedor")},
                  {nullptr, QStringLiteral("op.") + k.fechaOrden, 6, QString::fromUtf8("Emisión")},
                  {nullptr, QStringLiteral("op.jurisdiccion"), 8, QString::fromUtf8("Jurisdicción")},
                  {nullptr, QStringLiteral("op.codigo_ue"), 7, QStringLiteral("U. Ejecutora")},
                  {nullptr, QStringLiteral("op.importe_total"), 6, QStringLiteral("Importe")},
                  {nullptr,
                   QStringLiteral("CASE op.%1 WHEN 'A' THEN 'Anulada' WHEN 'N' THEN 'Normal' WHEN 'C' THEN 'Cancelada' "
                                  "END as estado_op")
                       .arg(k.estadoOrden),
                   5, QStringLiteral("Estado")},
                  {nullptr, QStringLiteral("CASE op.confirmado WHEN 'S' THEN 'Si' WHEN 'N' THEN 'No' END as confirmado"),
                   3, QStringLiteral("Conf.")}};
    } else if (fila == 2) {
      // Row 2 reads the cancellations from the view of the current kind. The date is turned into
      // text by the query, so it is displayed as day, month and year.
      titulo = QString::fromUtf8("Cancelación");
      tablas = ownerOrden(k.vistaCanceladas);
      condicion = QStringLiteral("Ejercicio=") + plataforma::literalTextoSiempre(anio);
      orden = QStringLiteral("Ejercicio, Nro_Cance");
      columnas = {{nullptr, QStringLiteral("Ejercicio"), 10, QStringLiteral("Ejercicio")},
                  {&valor, QStringLiteral("Nro_Cance"), 10, QString::fromUtf8("N° Cancelación")},
                  {nullptr, QStringLiteral("TO_CHAR(Fecha_de_Registro,'DD/MM/YYYY') as fecha_de_registro"), 10,
                   QStringLiteral("Fecha Reg.")}};
    } else {
      // Row 3 joins the suppliers to the view of cancellations, so a supplier with no cancellation
      // in that year is not offered.
      titulo = QStringLiteral("Proveedor");
      tablas = ownerOrden(k.vistaCanceladas) + QStringLiteral(" p, ") + ownerOrden(QStringLiteral("Proveedores")) +
               QStringLiteral(" pr ");
      condicion = QStringLiteral("pr.cod_prov=p.cod_prov AND p.Ejercicio=") + plataforma::literalTextoSiempre(anio);
      orden = QStringLiteral("pr.Cod_prov");
      columnas = {{&valor, QStringLiteral("pr.Cod_Prov"), 5, QString::fromUtf8("Código")},
                  {nullptr, QStringLiteral("pr.Razon_Social"), 19, QString::fromUtf8("Razón Social")},
                  {nullptr, QStringLiteral("pr.Fantasia"), 20, QString::fromUtf8("Nombre de Fantasía")},
                  {nullptr, QStringLiteral("pr.CUIT"), 8, QStringLiteral("C.U.I.T.")}};
    }
    (void)caja;
    // Without a selection the result is nullopt and not an empty text, which tells the caller that
    // nothing was chosen.
    if (!Func_NalvoGeneral::SeleccionarRegistro(titulo, tablas, orden, 0, {}, true, condicion, 0, columnas).toBool())
      return std::nullopt;
    return valor;
  };
  // Registers six lookups, one for each end of the three ranges. The lambdas capture by value,
  // because fila and caja are loop variables and consulta is a local that ends with this method.
  for (int fila : {1, 2, 3})
    for (controles::MyTextBox* caja : {Desde(fila), Hasta(fila)})
      AgregarConsulta(caja, [consulta, fila, caja] { return consulta(fila, caja); });
  TerminarCarga();
  FijarEjercicio(0);
  // 5 and 6 are the registration and paid date rows of filasComunes.
  FechasQueSeConservan({5, 6});
  // The lookups read lookups_ when opened, so it can be set this late. setTipoCance must run after
  // this line, or the fields it changes would be overwritten.
  lookups_ = l;
}

// Asks before printing, for both windows. A count of 12 shows message 275 with "12" and the text
// in que; a count of 0 shows message 180. Yes and Accept mean go ahead, and any other answer makes
// Imprimir stop.
bool FiltroOrdenesCanceladas::ConfirmarImpresion(long long cantidad, const QString& que) {
  const int r = cantidad > 0 ? Func_NalvoErrores::MostrarMensaje(275, {QString::number(cantidad), que})
                             : Func_NalvoErrores::MostrarMensaje(180);
  return r == plataforma::RespSi || r == plataforma::RespAceptar;
}

// ---------------------------------------------------------------------------

frmFiltroOPCanceladas::frmFiltroOPCanceladas(QWidget* padre) : FiltroOrdenesCanceladas(padre) {
  setObjectName(QStringLiteral("frmFiltroOPCanceladas"));
  sNomTablaPrincipal = ownerOrden(QStringLiteral("TMP_QMB_LISTADO_OP_CANCELADAS"));
  // After the eight common rows come 8 net amount, 9 paid state, 10 cancellation state, 11 order
  // type and 12 supplier name. Configurar and setTipoCance use 12 and 11 as fixed numbers, so a
  // new row placed before them means correcting both.
  std::vector<Fila> filas = filasComunes(QStringLiteral("Nro_OP"), QString::fromUtf8("N° de Orden de Pago"));
  filas.push_back({QStringLiteral("Importe &Liquido"), TipoFila::Importes, QStringLiteral("Importe_liquido")});
  filas.push_back({QStringLiteral("&Estado del Pagado"), TipoFila::Lista, QStringLiteral("Pagado"), 0, false, {},
                   {{QStringLiteral("Pagado"), QStringLiteral("P")},
                    {QStringLiteral("Anulado"), QStringLiteral("A")},
                    {QStringLiteral("Pagado no registrado"), QStringLiteral("X")}}});
  filas.push_back(filaEstadoCance());
  filas.push_back({QStringLiteral("Tipo de Orden de Pago"), TipoFila::Lista, QStringLiteral("tipo_op"), 0, false, {},
                   {{QStringLiteral("Presupuestaria"), QStringLiteral("P")},
                    {QStringLiteral("Extrapresupuestaria"), QStringLiteral("N")}}});
  filas.push_back(filaRazonSocial());
  ArmarFilas(QStringLiteral("Filtro de Orden de Pago"), filas);
  Configurar(12, {QStringLiteral("Número de Orden de Pago"), QStringLiteral("Orden_Pago"), QStringLiteral("nro_op"),
                  QStringLiteral("fech_op"), QStringLiteral("estado_op"), QStringLiteral("qmb_vis_op_canceladas")});
  // Last, because it writes to the checks and the combo that ArmarFilas makes and to the lookups_
  // that Configurar assigns.
  setTipoCance(QStringLiteral("P"));
}

// Switches between payment orders and debts of earlier years. A value other than "EA" is taken as
// "P", so tipoCance_ holds one of those two.
void frmFiltroOPCanceladas::setTipoCance(const QString& tipo) {
  const bool ea = tipo == QLatin1String("EA");
  tipoCance_ = ea ? QStringLiteral("EA") : QStringLiteral("P");
  sNomTablaPrincipalLogico =
      ea ? QStringLiteral("Deudas de Ejercicios Anteriores Canceladas") : QStringLiteral("Ordenes de Pago Canceladas");
  Check[1]->setText(ea ? QString::fromUtf8("N° de Deuda Anterior") : QString::fromUtf8("N° de Orden de Pago"));
  Check[11]->setText(ea ? QStringLiteral("Tipo Deuda Anterior") : QStringLiteral("Tipo de Orden de Pago"));
  // Item 1 is "Extrapresupuestaria". Its text stays the same, but the code it filters by is "E"
  // for earlier debts and "N" for payment orders.
  Combo(11)->setItemData(1, ea ? QStringLiteral("E") : QStringLiteral("N"));
  // Of the lookup data only the table changes, so Orden_PagoEA is queried with the same column
  // names as Orden_Pago: nro_op, fech_op and estado_op.
  lookups_.tablaOrden = ea ? QStringLiteral("Orden_PagoEA") : QStringLiteral("Orden_Pago");
}

// Counts the current user's rows in the work table, narrowed by the filter when there is one. A
// query without a value counts as 0, which ConfirmarImpresion treats as nothing to list.
long long frmFiltroOPCanceladas::CantidadRegistrosListado(const QString& condicion) const {
  QString sql = QStringLiteral("SELECT count(1) FROM ") + sNomTablaPrincipal + QStringLiteral(" WHERE cod_usuario = ") +
                QString::number(CodUsuario);
  if (!condicion.isEmpty()) sql += QStringLiteral(" AND ") + condicion;
  return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("0"))).entero(0);
}

// Restricted to the user in the same way as the count, so rows written for someone else do not
// make the listing look non-empty.
bool frmFiltroOPCanceladas::ExistenRegistros(const QString& condicion) const {
  QString c = QStringLiteral("cod_usuario = ") + QString::number(CodUsuario);
  if (!condicion.isEmpty()) c += QStringLiteral(" AND ") + condicion;
  return Func_NalvoGeneral::ExistenRegistros(sNomTablaPrincipal, c);
}

// Fills, counts, asks and prints, in that order. It returns false if the fill fails or the user
// declines, and the rows already written stay in the work table in the second case.
bool frmFiltroOPCanceladas::Imprimir(const PedidoImpresion& pedido) {
  using namespace Func_NalvoImpresion;
  plataforma::CursorEspera espera;
  // Returns two SQL arguments joined by a comma, the start and the end of a date row. An unticked
  // row gives two empty texts, so the number of arguments never changes.
  auto fechas = [this](int fila) {
    if (!Check[fila]->isChecked()) return QStringLiteral("'',''");
    return plataforma::literalTextoSiempre(FechaDesde(fila)->valor()) + u',' +
           plataforma::literalTextoSiempre(FechaHasta(fila)->valor());
  };
  const bool ea = tipoCance_ == QLatin1String("EA");
  // The four placeholders become six arguments because the last two hold a pair of dates each. For
  // user 7 and year 2024 with both date rows unticked, the list is (7,2024,'','','','').
  const QString llamada = ownerOrden(ea ? QStringLiteral("QMB_GENERAR_EA_CANCELADAS") : QStringLiteral("QMB_GENERAR_OP_CANCELADAS")) +
                          QStringLiteral("(%1,%2,%3,%4)").arg(QString::number(CodUsuario), QString::number(EjercicioActual),
                                                              fechas(5), fechas(6));
  // A failed fill has shown its error; nothing is counted or printed. The
  // rows are committed at once: the listing is only shown, so the session
  // keeps no transaction id while its preview is up.
  if (!FyG_Nalvo::TerminarTrabajo(FyG_Nalvo::EjecutarSQLSTP(llamada))) return false;
  const QString titulo = ea ? QStringLiteral("LISTADO DE DEUDAS DE EJERCICIOS ANTERIORES CANCELADAS")
                            : QStringLiteral("LISTADO DE ORDENES DE PAGO CANCELADAS");
  // Must follow the fill, since it counts the rows that call has just written for this user.
  if (!ConfirmarImpresion(CantidadRegistrosListado(sSQLWhereFiltroConsulta),
                          QStringLiteral("Orden/es de Pago Cancelada/s")))
    return false;
  // The fill writes each order once per cancellation that paid it, so the
  // user's rows are distinct already: no DISTINCT to sort a large year by.
  QString sql = QStringLiteral("SELECT * FROM ") + sNomTablaPrincipal + QStringLiteral(" WHERE cod_Usuario=") +
                QString::number(CodUsuario);
  // The condition on the user is always there, so the filter can simply follow with AND.
  if (!pedido.QueryCondicion.isEmpty()) sql += QStringLiteral(" AND ") + pedido.QueryCondicion;
  if (!pedido.QueryOrden.isEmpty()) sql += QStringLiteral("\r\n ORDER BY ") + pedido.QueryOrden;
  RPT_Inicializar(true);
  RPT_SetSQLQuery(sql);
  // One template serves both kinds; the title and TipoOrden, "P" or "EA", tell it which is being
  // printed.
  FormulaTexto(QStringLiteral("titulo"), titulo);
  FormulaTexto(QStringLiteral("Subtitulo"), {});
  FormulaTexto(QStringLiteral("TipoOrden"), tipoCance_);
  FormulaTexto(QStringLiteral("Ejercicio"), QStringLiteral("Ejercicio: ") + QString::number(EjercicioActual));
  RPT_SetFiltroYOrden(pedido.FiltroReporteTXT, pedido.OrdenReporteTXT);
  RPT_ImprimirReporte(this, nullptr, titulo, QStringLiteral("Qmb_OrdenesDePagoCanceladas.rpt"), nullptr, 1, 0);
  return true;
}

// ---------------------------------------------------------------------------

frmFiltroODCanceladas::frmFiltroODCanceladas(QWidget* padre) : FiltroOrdenesCanceladas(padre) {
  setObjectName(QStringLiteral("frmFiltroODCanceladas"));
  // The view for kind "D", the one setTipoCance selects at the end of this constructor.
  sNomTablaPrincipal = ownerOrden(QStringLiteral("QMB_VIS_OD_CANCELADAS"));
  std::vector<Fila> filas = filasComunes(QStringLiteral("Nro_Devol"), QString::fromUtf8("Nº de &Orden de Devolución"));
  filas.push_back(filaEstadoCance());
  filas.push_back(filaRazonSocial());
  ArmarFilas(QStringLiteral("Filtro de Ordenes Canceladas"), filas);
  // Row 9 is the supplier name, after the eight common rows and the cancellation state. The lookup
  // data is left empty here and filled by setTipoCance on the next line, so that call cannot be
  // dropped.
  Configurar(9, {});
  setTipoCance(QStringLiteral("D"));
}

// Looks the kind up in a table and applies its whole entry. A kind that is not in the table
// matches nothing and leaves the window as it was, tipoCance_ included.
void frmFiltroODCanceladas::setTipoCance(const QString& tipo) {
  // The fields follow the order of the initialisers below, and the last five also feed lookups_.
  // Texts that may have accents are read as UTF-8, while table and column names are plain ASCII.
  struct Clase {
    const char* tipo;
    const char* vista;
    const char* logico;
    const char* filaOrden;
    const char* tituloOrden;
    const char* tabla;
    const char* campo;
    const char* fecha;
    const char* estado;
  };
  // Each kind looks up its own orders and cancellations.
  static const Clase kClases[] = {
      {"D", "QMB_VIS_OD_CANCELADAS", "Ordenes de Devolución Canceladas", "Nº de &Orden de Devolución",
       "Número de Orden de Devolución", "Orden_Devol", "nro_devol", "fech_devol", "estado_devol"},
      {"R", "QMB_VIS_OR_CANCELADAS", "Ordenes de Regularización Presupuestarias Canceladas",
       "Nº de &Orden de Regularización", "Número de Orden de Regularización", "Regul_Gastos", "nro_regul",
       "fech_regul", "estado_regul"},
      {"E", "QMB_VIS_OR_EX_CANCELADAS", "Ordenes de Regularización ExtraPresupuestarias Canceladas",
       "Nº de &Orden de Regularización", "Número de Orden de Regularización", "Regul_Gastos_Ex", "nro_regul",
       "fech_regul", "estado_regul"},
  };
  // For "R" the main table becomes QMB_VIS_OR_CANCELADAS, row 1 speaks of regularization orders,
  // and its lookup searches Regul_Gastos by nro_regul. The field that row 1 filters by is not
  // touched here: it stays Nro_Devol for the three kinds.
  for (const Clase& c : kClases) {
    if (tipo != QLatin1String(c.tipo)) continue;
    tipoCance_ = tipo;
    sNomTablaPrincipal = ownerOrden(QString::fromLatin1(c.vista));
    // The filters hold their table names separately from sNomTablaPrincipal, so each entry has to
    // be moved to the new view as well, or it would go on naming the previous one.
    for (int i = 0; i < iCantFiltros; ++i) arrTablas[i] = sNomTablaPrincipal;
    sNomTablaPrincipalLogico = QString::fromUtf8(c.logico);
    Check[1]->setText(QString::fromUtf8(c.filaOrden));
    lookups_ = {QString::fromUtf8(c.tituloOrden), QString::fromLatin1(c.tabla), QString::fromLatin1(c.campo),
                QString::fromLatin1(c.fecha), QString::fromLatin1(c.estado), QString::fromLatin1(c.vista)};
  }
}

// The view is not split by user, unlike the work table of the other window, so an empty condition
// counts the whole view and a given one opens with WHERE.
long long frmFiltroODCanceladas::CantidadRegistrosListado(const QString& condicion) const {
  QString sql = QStringLiteral("SELECT count(1) FROM ") + sNomTablaPrincipal;
  if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
  return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("0"))).entero(0);
}

// There is nothing to fill, so it starts with the count and returns false if the user does not go
// ahead.
bool frmFiltroODCanceladas::Imprimir(const PedidoImpresion& pedido) {
  using namespace Func_NalvoImpresion;
  plataforma::CursorEspera espera;
  if (!ConfirmarImpresion(CantidadRegistrosListado(sSQLWhereFiltroConsulta),
                          QString::fromUtf8("Orden/es de Devolución Cancelada/s")))
    return false;
  QString ventana, titulo, subtitulo;
  // Regularization headings are split into title and subtitle for the report, while ventana keeps
  // the whole text in one line. For returns the else branch uses one text for both and leaves the
  // subtitle empty.
  if (tipoCance_ == QLatin1String("R")) {
    ventana = QStringLiteral("LISTADO DE ORDENES DE REGULARIZACION PRESUPUESTARIAS CANCELADAS");
    titulo = QStringLiteral("LISTADO DE ORDENES DE REGULARIZACION");
    subtitulo = QStringLiteral("PRESUPUESTARIAS CANCELADAS");
  } else if (tipoCance_ == QLatin1String("E")) {
    ventana = QStringLiteral("LISTADO DE ORDENES DE REGULARIZACION EXTRAPRESUPUESTARIAS CANCELADAS");
    titulo = QStringLiteral("LISTADO DE ORDENES DE REGULARIZACION");
    subtitulo = QStringLiteral("EXTRAPRESUPUESTARIAS CANCELADAS");
  } else {
    ventana = titulo = QStringLiteral("LISTADO DE ORDENES DE DEVOLUCION CANCELADAS");
  }
  QString sql = QStringLiteral("SELECT * FROM ") + sNomTablaPrincipal + QStringLiteral(" VIS");
  // No condition comes before this one, so it begins with WHERE and not AND.
  if (!pedido.QueryCondicion.isEmpty()) sql += QStringLiteral(" WHERE ") + pedido.QueryCondicion;
  if (!pedido.QueryOrden.isEmpty()) sql += QStringLiteral("\r\n ORDER BY ") + pedido.QueryOrden;
  // The same order as in the other window: initialise, set the query, formulas and texts, and
  // print last.
  RPT_Inicializar(true);
  RPT_SetSQLQuery(sql);
  FormulaTexto(QStringLiteral("titulo"), titulo);
  FormulaTexto(QStringLiteral("Subtitulo"), subtitulo);
  FormulaTexto(QStringLiteral("Ejercicio"), QStringLiteral("Ejercicio: ") + QString::number(EjercicioActual));
  FormulaTexto(QStringLiteral("TipoOrden"), tipoCance_);
  RPT_SetFiltroYOrden(pedido.FiltroReporteTXT, pedido.OrdenReporteTXT);
  RPT_ImprimirReporte(this, nullptr, ventana, QStringLiteral("Qmb_OrdenesDeDevolucionCanceladas.rpt"), nullptr, 1, 0);
  return true;
}
