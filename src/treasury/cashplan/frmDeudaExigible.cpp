/*
 * Supplies what the shared cash-document window needs for one kind of document: header fields,
 * quarter lists, line grid, generation, search and report. The base class receives the document's
 * description and captions in the constructor, and the methods here fill in the specifics. A
 * header gives an exercise, a number and a range of quarters; a stored procedure is called with
 * them, and the lines are read back by exercise and number. A line opens in a child window that
 * lives only as long as the call that opened it.
 */
#include "treasury/cashplan/frmDeudaExigible.h"

#include "controls/ItemCombo.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/Func_NalvoTextos.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/cashplan/frmDeudaExigibleItems.h"
#include "treasury/common/ListasSeleccion.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <memory>

namespace P = ProgramacionCaja;

namespace {

struct ColumnaLinea {
  const char* campo;
  const char* titulo;
  int ancho;
};
// Grid columns in the order ConsultaLineas selects them. The first two have no title and width 0
// because they only carry the line's key.
constexpr ColumnaLinea kColumnas[9] = {
    {"ejercicio", "", 0},         {"numero", "", 0},          {"codigo_ga_ca_ec", "Código", 8},
    {"denominacion", "Clasificación", 20}, {"deuda_inicio", "Deuda Ex. al Inicio", 10}, {"cuota", "Cuota", 10},
    {"coeficiente", "Coeficiente", 10}, {"caja_periodo", "Caja del Período", 10}, {"deuda_cierre", "Deuda Ex. al cierre", 10}};

}  // namespace

frmDeudaExigible::frmDeudaExigible(QWidget* padre)
    : VentanaDocumentoCaja(P::Deuda(), QStringLiteral("frmDeudaExigible"), QString::fromUtf8("Deuda Exigible Número:"),
                           QStringLiteral("Trimestre Desde:"), QStringLiteral("Trimestre Hasta:"), padre) {}

// Positions matter: entries 3 and 4 are the quarters, the same indices CargarListas and Generar
// use for their combos.
QStringList frmDeudaExigible::CamposCabecera() const {
  return {QStringLiteral("Ejercicio"), QStringLiteral("Numero"), QStringLiteral("Fecha_Alta"),
          QStringLiteral("Trimestre_Desde"), QStringLiteral("Trimestre_Hasta")};
}

void frmDeudaExigible::CargarListas() {
  for (int i : {3, 4}) {
    // Keeps clearing and refilling from firing the combo's change signals; the blocker ends with
    // each pass of the loop.
    const QSignalBlocker silencio(Cbo[i]);
    Cbo[i]->clear();
    for (int t = 1; t <= 4; ++t) controles::agregarItemCombo(*Cbo[i], P::DescripcionTrimestre(t), QString::number(t));
    // Leaves no quarter chosen, since adding items to an empty combo would otherwise select the
    // first.
    Cbo[i]->setCurrentIndex(-1);
  }
}

void frmDeudaExigible::ColumnasLineas(ClaseForm& c) {
  c.pfiCantCamposTabla = 9;
  c.pfiCantCamposGrilla = 9;
  c.pfsNomLogicoTabla = QStringLiteral("Deuda Detalle");
  c.pfsCampoOrden = QStringLiteral("codigo_ga_ca_ec");
  // The three arrays get their nine places before the loop below writes to them; the 9 must match
  // kColumnas.
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) c.ReDimArray(a, 9, false);
  for (int i = 0; i < 9; ++i)
    c.SetItemArrayCampoTabla(i, QString::fromLatin1(kColumnas[i].campo), QString::fromUtf8(kColumnas[i].titulo),
                             kColumnas[i].ancho);
}

// The inner join supplies the description, so a line whose code is absent from ga_ca_ec is not
// returned. The tenth column, totalizadora, is not in the grid; AbrirLinea reads it to decide
// whether a line may be edited.
QString frmDeudaExigible::ConsultaLineas(long long numero) const {
  return QStringLiteral(
             " Select Ejercicio, Numero, t.codigo_ga_ca_ec as codigo_ga_ca_ec, c.denominacion as denominacion,  "
             "deuda_inicio,cuota,coeficiente,caja_periodo,deuda_cierre, c.totalizadora  FROM %1 t,%2 c  WHERE "
             "t.ejercicio=%3 AND t.Numero=%4 AND t.codigo_ga_ca_ec=c.codigo_ga_ca_ec")
      .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_deuda_det")),
           Func_NalvoOwner::CalificarConOwner(QStringLiteral("ga_ca_ec")), plataforma::literalNumero(Ejercicio()),
           plataforma::literalNumero(numero));
}

void frmDeudaExigible::Generar() {
  const int desde = CodigoLista(3);
  const int hasta = CodigoLista(4);
  // Equal quarters are allowed: 2 to 2 passes, 3 to 2 stops here before anything is generated.
  if (hasta < desde) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral(" el Trimestre Desde menor o igual al Trimestre Hasta")});
    return;
  }
  // The current quarter comes from the server's date, so a wrong clock on the workstation does not
  // alter it.
  const int actual = Func_NalvoGeneral::TrimestreDeFecha(Func_NalvoGeneral::FechaServidor(false).date());
  GenerarConCabecera(QStringLiteral("QMB_GENERAR_DEUDA_EXIGIBLE_ULT(%1,%2,%3,%4,%5)")
                         .arg(Ejercicio())
                         .arg(Numero())
                         .arg(desde)
                         .arg(hasta)
                         .arg(actual));
}

void frmDeudaExigible::AbrirLinea(bool editable) {
  plataforma::Recordset* rs = LineaActual();
  if (!rs) return;
  const long long codigo = rs->campo(QStringLiteral("codigo_ga_ca_ec")).texto().trimmed().toLongLong();
  const QString denominacion = rs->campo(QStringLiteral("denominacion")).texto();
  // A line marked "S" can be viewed but not edited; the check applies only when editable is true.
  if (editable && rs->campo(QStringLiteral("totalizadora")).texto().trimmed() == QLatin1String("S")) {
    Func_NalvoErrores::MostrarMensaje(9009);
    return;
  }
  std::unique_ptr<frmDeudaExigibleItems> linea(
      RegistroVentanas::Crear<frmDeudaExigibleItems>(QStringLiteral("frmDeudaExigibleItems"), this));
  if (!linea) return;
  linea->Maestro = this;
  linea->EstadoABMOriginal = editable ? kModificando : kBuscando;
  // The child is registered as the detail form only while ProcesaItem runs. The earlier pointer is
  // put back afterwards because linea is destroyed on return and cl would otherwise keep a
  // dangling pointer.
  VentanaABM* previo = cl ? cl->FormDetalle : nullptr;
  if (cl) cl->FormDetalle = linea.get();
  linea->ProcesaItem(Ejercicio(), Numero(), codigo, denominacion, editable);
  if (cl) cl->FormDetalle = previo;
}

// Returns 0 when the filter window cannot be created; otherwise the selection is limited to the
// window's exercise.
long long frmDeudaExigible::Buscar() {
  std::unique_ptr<VentanaFiltro> filtro(
      RegistroVentanas::Crear<VentanaFiltro>(QStringLiteral("frmFiltroDeudaExigible"), this));
  if (!filtro) return 0;
  return Glob_QMB::SeleccionarDeudaExigible(*filtro, QString(), QStringLiteral("Ejercicio=%1").arg(Ejercicio()));
}

void frmDeudaExigible::Imprimir() {
  using namespace Func_NalvoImpresion;
  // Header, lines and classifications are inner-joined, so a document without lines yields no
  // rows. The aliases keep the column references independent of the owner prefix that
  // CalificarConOwner adds.
  const QString q =
      QStringLiteral(
          " SELECT * FROM %1 QMB_DEUDA_CAB,%2 QMB_DEUDA_DET,%3 GA_CA_EC Where  QMB_DEUDA_CAB.EJERCICIO=%4 AND "
          "QMB_DEUDA_CAB.NUMERO=%5 AND QMB_DEUDA_CAB.EJERCICIO = QMB_DEUDA_DET.EJERCICIO  AND QMB_DEUDA_CAB.NUMERO = "
          "QMB_DEUDA_DET.NUMERO  AND QMB_DEUDA_DET.CODIGO_GA_CA_EC = GA_CA_EC.CODIGO_GA_CA_EC      ORDER BY "
          "QMB_DEUDA_CAB.EJERCICIO ASC, QMB_DEUDA_CAB.NUMERO ASC, GA_CA_EC.CODIGO_GA_CA_EC ASC ")
          .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_DEUDA_CAB")),
               Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_DEUDA_DET")),
               Func_NalvoOwner::CalificarConOwner(QStringLiteral("GA_CA_EC")), plataforma::literalNumero(EjercicioActual),
               plataforma::literalNumero(Numero()));
  RPT_Inicializar(true);
  RPT_SetSQLQuery(q);
  RPT_AgregarFormula(QStringLiteral("Ejercicio='%1'").arg(EjercicioActual));
  RPT_ImprimirReporte(this, cl, QStringLiteral("Deuda Exigible del Ejercicio"), QStringLiteral("QMB_DeudaExigible.rpt"),
                      nullptr, 1, 0);
}
