/*
 * Shows, generates, edits and prints a savings scheme whose lines hold up to twelve period values.
 * The periodicity in combo 3 governs the rest: it fills the list of combo 4, decides how many
 * value columns the grid shows and picks the print template. The grid takes its count from
 * periodosLineas_, which must be set before the columns are defined. Generating hands both choices
 * to a database procedure, and closing an editable line runs another one for that line.
 */
#include "treasury/cashplan/FrmEsquemaAIF.h"

#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/cashplan/frmEsquemaAIFItems.h"
#include "treasury/common/ListasSeleccion.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <memory>

namespace P = ProgramacionCaja;

FrmEsquemaAIF::FrmEsquemaAIF(QWidget* padre)
    : VentanaDocumentoCaja(P::Esquema(), QStringLiteral("FrmEsquemaAIF"),
                           QString::fromUtf8("Esquema de Ahorro Número:"), QStringLiteral("Periodicidad:"),
                           QStringLiteral("Estimado a partir del periodo:"), padre) {
  // A periodicity chosen, by the user or by a scheme shown, rebuilds the
  // estimated-from list before its own value is set.
  connect(Cbo[3], &QComboBox::currentIndexChanged, this, [this] { CargarEstimado(); });
}

// Periodo and Estimado sit at positions 3 and 4, the indexes of their combos. Periodo has to be
// set first, because its change empties the list that Estimado is chosen from.
QStringList FrmEsquemaAIF::CamposCabecera() const {
  return {QStringLiteral("Ejercicio"), QStringLiteral("Numero"), QStringLiteral("Fecha_Alta"),
          QStringLiteral("Periodo"), QStringLiteral("Estimado")};
}

void FrmEsquemaAIF::CargarListas() {
  // Without the blocker, clearing the list and adding its first item would each fire the change
  // signal and rebuild the other list. CargarEstimado is called once at the end instead.
  const QSignalBlocker silencio(Cbo[3]);
  Cbo[3]->clear();
  for (int p : {2, 3, 4, 6, 12}) controles::agregarItemCombo(*Cbo[3], P::DescripcionPeriodicidad(p), QString::number(p));
  Cbo[3]->setCurrentIndex(-1);
  CargarEstimado();
}

void FrmEsquemaAIF::CargarEstimado() {
  const int n = CodigoLista(3);
  const QSignalBlocker silencio(Cbo[4]);
  Cbo[4]->clear();
  for (int k = 1; k <= n; ++k) controles::agregarItemCombo(*Cbo[4], QString::number(k), QString::number(k));
  controles::agregarItemCombo(*Cbo[4], QStringLiteral("Todos"), QString::number(P::CodigoTodos(n)));
  // Qt selects the first item added to an empty combo, so the selection is removed to make the
  // user choose.
  Cbo[4]->setCurrentIndex(-1);
}

void FrmEsquemaAIF::SetVariablesABMItemsLocal(int cantPeriodos) {
  // Stored before ArmarLineas because ColumnasLineas reads the count from this field.
  periodosLineas_ = cantPeriodos;
  ArmarLineas();
}

// Schemes differ in periodicity, so the columns are laid out again for each one shown.
void FrmEsquemaAIF::CabeceraMostrada() { SetVariablesABMItemsLocal(CodigoLista(3)); }

// Defines the same 18 fields whatever the periodicity, in the order in which ConsultaLineas
// selects them. A column added or moved in one must be moved in the other.
void FrmEsquemaAIF::ColumnasLineas(ClaseForm& c) {
  const int n = periodosLineas_;
  c.pfiCantCamposTabla = 18;
  c.pfiCantCamposGrilla = 18;
  c.pfsNomLogicoTabla = QStringLiteral("Ahorro Detalle");
  c.pfsCampoOrden = QStringLiteral("orden");
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) c.ReDimArray(a, 18, false);
  c.SetItemArrayCampoTabla(0, QStringLiteral("ejercicio"), QString(), 0);
  c.SetItemArrayCampoTabla(1, QStringLiteral("numero"), QString(), 0);
  c.SetItemArrayCampoTabla(2, QStringLiteral("orden"), QString(), 0);
  c.SetItemArrayCampoTabla(3, QStringLiteral("texto"), QStringLiteral("Concepto"), 20);
  // Value k goes to column 3 + k. With three periods, columns 4 to 6 get a title and width 10,
  // while 7 to 15 keep their field with no title and width 0.
  for (int k = 1; k <= 12; ++k)
    c.SetItemArrayCampoTabla(3 + k, P::NombreCampoValor(k).toLower(), k <= n ? P::TituloColumnaValor(n, k) : QString(),
                             k <= n && n > 0 ? 10 : 0);
  c.SetItemArrayCampoTabla(16, QStringLiteral("seccion"), QString(), 0);
  c.SetItemArrayCampoTabla(17, QStringLiteral("total_anual"), n > 0 ? QStringLiteral("Total Anual") : QString(),
                           n > 0 ? 10 : 0);
}

// The line of order 1 heads its section and the others are indented by five spaces under it. The
// total turns each null into 0, since a single null would make the whole sum null. It adds all
// twelve values, including those whose columns are not shown. A line without a matching title in
// CAIF_TITU does not appear.
QString FrmEsquemaAIF::ConsultaLineas(long long numero) const {
  return QStringLiteral(
             " Select Ejercicio, Numero, c.Orden, CASE WHEN c.orden=1 THEN c.texto ELSE '     ' || c.texto END as "
             "texto,valor_i,valor_ii,valor_iii,valor_iv,valor_v,valor_vi,valor_vii,valor_viii,valor_ix,valor_x,"
             "valor_xi,valor_xii,c.seccion, (COALESCE(valor_i,0)+COALESCE(valor_ii,0)+COALESCE(valor_iii,0)+"
             "COALESCE(valor_iv,0)+COALESCE(valor_v,0)+COALESCE(valor_vi,0)+COALESCE(valor_vii,0)+"
             "COALESCE(valor_viii,0)+COALESCE(valor_ix,0)+COALESCE(valor_x,0)+COALESCE(valor_xi,0)+"
             "COALESCE(valor_xii,0)) as total_anual FROM %1 t,%2 c  WHERE t.Ejercicio=%3 AND t.Numero=%4 "
             "AND t.seccion=c.seccion  AND t.orden=c.orden")
      .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_ahorro_det")),
           Func_NalvoOwner::CalificarConOwner(QStringLiteral("CAIF_TITU")), plataforma::literalNumero(Ejercicio()),
           plataforma::literalNumero(numero));
}

void FrmEsquemaAIF::Generar() {
  const int periodos = CodigoLista(3);
  const int estimado = CodigoLista(4);
  // Zero stands for a combo without a choice; both are needed before anything is generated.
  if (periodos == 0 || estimado == 0) {
    Func_NalvoErrores::MostrarMensaje(9008);
    return;
  }
  // Set before generating, so that columns defined from here on follow the new periodicity and not
  // that of the scheme shown earlier.
  periodosLineas_ = periodos;
  GenerarConCabecera(QStringLiteral("QMB_GENERAR_EAIF(%1,%2,%3,%4,%5)")
                         .arg(CodUsuario)
                         .arg(Ejercicio())
                         .arg(Numero())
                         .arg(periodos)
                         .arg(estimado));
}

void FrmEsquemaAIF::AbrirLinea(bool editable) {
  plataforma::Recordset* rs = LineaActual();
  if (!rs) return;
  // Section and order are copied now because the editor may move or reload the grid's record, and
  // both are needed again after it closes.
  const int seccion = int(rs->campo(QStringLiteral("seccion")).entero());
  const int orden = int(rs->campo(QStringLiteral("orden")).entero());
  // Section headings can be opened to be seen but not to be changed.
  if (editable && orden == 1) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Las cabeceras no se pueden modificar"),
                                           QStringLiteral("Error"));
    return;
  }
  // The pointer destroys the editor when this method ends. Having this window as parent does no
  // harm, as a Qt child leaves its parent when it is deleted.
  std::unique_ptr<frmEsquemaAIFItems> linea(
      RegistroVentanas::Crear<frmEsquemaAIFItems>(QStringLiteral("frmEsquemaAIFItems"), this));
  if (!linea) return;
  linea->Maestro = this;
  linea->EstadoABMOriginal = editable ? kModificando : kBuscando;
  // FormDetalle points to the editor only while it is open; without putting the previous value
  // back it would point to a destroyed window.
  VentanaABM* previo = cl ? cl->FormDetalle : nullptr;
  if (cl) cl->FormDetalle = linea.get();
  linea->ProcesaItem(Ejercicio(), Numero(), seccion, orden, CodigoLista(3), CodigoLista(4), editable);
  if (cl) cl->FormDetalle = previo;
  if (!editable) return;
  // Runs after every editable visit, whether or not the user changed anything, and must follow
  // ProcesaItem so that it works on the values just saved.
  FyG_Nalvo::EjecutarSQLSTP(Func_NalvoOwner::CalificarConOwner(
      QStringLiteral("qmb_caif_actualizatotvb(%1, %2, %3, %4)").arg(Ejercicio()).arg(Numero()).arg(seccion).arg(orden)));
}

// Searches only within the window's year, and returns 0 when the filter window cannot be created.
long long FrmEsquemaAIF::Buscar() {
  std::unique_ptr<VentanaFiltro> filtro(RegistroVentanas::Crear<VentanaFiltro>(QStringLiteral("frmFiltroAIF"), this));
  if (!filtro) return 0;
  return Glob_QMB::SeleccionarEsquemaAIF(*filtro, QString(), QStringLiteral("Ejercicio=%1").arg(Ejercicio()));
}

void FrmEsquemaAIF::Imprimir() {
  using namespace Func_NalvoImpresion;
  // The joins keep the same lines as the grid, those with a title in CAIF_TITU. Sorting by section
  // and then order puts each heading, order 1, above its lines.
  const QString q = QStringLiteral(
                        " SELECT * FROM %1 QMB_AHORRO_CAB,%2 QMB_AHORRO_DET,%3 CAIF_TITU  Where  "
                        "QMB_AHORRO_CAB.EJERCICIO=%4 AND QMB_AHORRO_CAB.NUMERO=%5 AND QMB_AHORRO_CAB.EJERCICIO = "
                        "QMB_AHORRO_DET.EJERCICIO  AND QMB_AHORRO_CAB.NUMERO = QMB_AHORRO_DET.NUMERO  AND "
                        "QMB_AHORRO_DET.SECCION = CAIF_TITU.SECCION  AND QMB_AHORRO_DET.Orden = CAIF_TITU.Orden "
                        "      ORDER BY QMB_AHORRO_CAB.EJERCICIO ASC, QMB_AHORRO_CAB.NUMERO ASC, "
                        "QMB_AHORRO_DET.SECCION ASC,QMB_AHORRO_DET.Orden ")
                        .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_AHORRO_CAB")),
                             Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_AHORRO_DET")),
                             Func_NalvoOwner::CalificarConOwner(QStringLiteral("CAIF_TITU")),
                             plataforma::literalNumero(EjercicioActual), plataforma::literalNumero(Numero()));
  RPT_Inicializar(true);
  RPT_SetSQLQuery(q);
  RPT_AgregarFormula(QStringLiteral("Ejercicio='%1'").arg(EjercicioActual));
  // The template follows the periodicity in combo 3, as the number of value columns depends on it.
  RPT_ImprimirReporte(this, cl, QString::fromUtf8("Esquema Ahorro Inversión Financiamiento"),
                      P::PlantillaEsquema(CodigoLista(3)), nullptr, 1, 0);
}
