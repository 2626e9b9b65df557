#include "forms/Func_NalvoABM.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/VentanaABM.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace Func_NalvoABM {

using plataforma::Recordset;

namespace {
// Runs the recordset's query again through the execution layer, so that a
// failure is shown and logged like any other.
void requery(Recordset& rs) {
  if (!rs.conexion()) return;
  const QString sql = rs.sql();
  FyG_Nalvo::CargarRecordset(rs, sql, {}, rs.conexion());
}

void deshabilitar(VentanaABM* v, BotonEstandar b) {
  if (!v) return;
  if (QAbstractButton* boton = v->boton(b)) boton->setEnabled(false);
}

// The grid's current-row marker follows the recordset without selecting.
void seguirRecordset(ClaseForm& cl) {
  QTableView* g = cl.pfGrillaPrincipal;
  Recordset* rs = cl.pfrecPrincipal();
  if (!g || !rs || !g->selectionModel() || !g->model()) return;
  const int fila = rs->AbsolutePosition() - 1;
  if (fila < 0 || fila >= g->model()->rowCount()) return;
  g->selectionModel()->setCurrentIndex(g->model()->index(fila, 0), QItemSelectionModel::NoUpdate);
}

template <typename Mover>
void navegar(ClaseForm& cl, bool Visualizar, Mover mover) {
  Recordset* rs = cl.pfrecPrincipal();
  if (!rs || rs->RecordCount() == 0) return;
  plataforma::CursorEspera espera;
  mover(*rs);
  if (cl.pfbHayGrilla) PintarGrilla(cl);
  if (Visualizar && cl.Form()) cl.Form()->VisualizarDatosLocal();
}
}  // namespace

ModeloRecordset& ModeloDeGrilla(QTableView& grilla) {
  if (auto* m = qobject_cast<ModeloRecordset*>(grilla.model())) return *m;
  auto* m = new ModeloRecordset(&grilla);
  grilla.setModel(m);
  return *m;
}

ModeloRecordset::Columna ColumnaSegunCampo(const Recordset& rs, int campo, const QString& titulo) {
  ModeloRecordset::Columna c;
  c.titulo = titulo;
  const int tipo = rs.tipoCampo(campo);
  if (tipo == plataforma::adDecimalVariable || (tipo == plataforma::adNumeric && rs.escalaCampo(campo) > 0))
    c.formato = ModeloRecordset::Formato::Importe;
  if (tipo == plataforma::adDate) c.formato = ModeloRecordset::Formato::Fecha;
  // General alignment: numbers to the right, everything else to the left.
  const bool aDerecha = tipo == plataforma::adDecimalVariable || tipo == plataforma::adNumeric ||
                        tipo == plataforma::adInteger;
  c.alineacion = (aDerecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  return c;
}

void CargaGrillaConsulta(ClaseForm& cl) {
  plataforma::CursorEspera espera;
  VentanaABM* v = cl.Form();
  if ((cl.pfTipoClase == kFormABM || cl.pfTipoClase == kFormABMSeleccion) && cl.Version == 1 && v) {
    if (QWidget* datos = v->rec_datos()) datos->setEnabled(false);
  }
  Recordset* rs = cl.pfrecPrincipal();
  if (!cl.pfsQuery.isEmpty() && cl.pfbHayGrilla) {
    // A recordset opened a moment ago is bound as it is; otherwise the
    // query runs again.
    if (rs && !cl.recordsetRecienAbierto()) requery(*rs);
    cl.marcarRecordsetLeido();
    AnchoColumnasGrilla(cl);
    CargaGrilla(cl);
  }
  if (!cl.pfsQuery.isEmpty() && (!rs || rs->RecordCount() == 0)) {
    using B = BotonEstandar;
    if (cl.pfTipoClase == kFormABM) {
      deshabilitar(v, B::CmdBorrar);
      deshabilitar(v, B::CmdModificar);
    }
    for (B b : {B::CmdPrimero, B::CmdUltimo, B::CmdSiguiente, B::CmdAnterior, B::CmdBuscar, B::CmdConsultar,
                B::CmdOrden})
      deshabilitar(v, b);
  }
}

void CargaGrilla(ClaseForm& cl) {
  QTableView* g = cl.pfGrillaPrincipal;
  if (!g) return;
  ModeloRecordset& modelo = ModeloDeGrilla(*g);
  Recordset* rs = cl.pfrecPrincipal();
  const bool nuevoVinculo = !rs || modelo.resultado() != rs->resultado();
  modelo.vincular(rs ? rs->resultado() : nullptr);
  g->verticalHeader()->setVisible(false);
  // Rows of one height, so that a long result is never measured row by row.
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
  g->setVisible(true);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setWordWrap(false);
  g->setShowGrid(true);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  g->horizontalHeader()->setHighlightSections(false);
  FormateaColumnasGrillaABM(cl);
  const int columnas = modelo.columnCount();
  for (int i = 0; i < columnas; ++i) g->setColumnHidden(i, i >= cl.pfiCantCamposGrilla);
  if (nuevoVinculo && cl.Form()) cl.Form()->vincularGrilla(g);
  seguirRecordset(cl);
}

void FormateaColumnasGrillaABM(ClaseForm& cl) {
  QTableView* g = cl.pfGrillaPrincipal;
  Recordset* rs = cl.pfrecPrincipal();
  if (!g) return;
  QVector<ModeloRecordset::Columna> columnas;
  const int campos = rs ? rs->cantidadCampos() : 0;
  for (int i = 0; i < cl.pfiCantCamposGrilla && i < campos; ++i)
    columnas << ColumnaSegunCampo(*rs, i, cl.GetItemArray(kArrayTitulos, i).toString());
  ModeloDeGrilla(*g).setColumnas(columnas);
  for (int i = 0; i < columnas.size(); ++i) {
    const int twips = Func_NalvoGeneral::AnchoEnTwips(cl.GetItemArray(kArrayAnchos, i).toInt());
    g->setColumnWidth(i, Func_NalvoGeneral::TwipsAPixeles(twips, g));
  }
}

void AnchoColumnasGrilla(ClaseForm& cl) {
  if (!cl.pfbHayGrilla || !cl.GetArrayVacio(kArrayAnchos, 0)) return;
  Recordset* rs = cl.pfrecPrincipal();
  cl.ReDimArray(kArrayAnchos, cl.pfiCantCamposGrilla, false);
  for (int i = 0; i < cl.pfiCantCamposGrilla; ++i)
    cl.SetItemArray(kArrayAnchos, i, rs ? Func_NalvoGeneral::AnchoCampo(*rs, i) : 0);
}

void AnchoColumnasGrillaMinimo(ClaseForm& cl, int columna, int minimo) {
  if (!cl.pfbHayGrilla) return;
  Recordset* rs = cl.pfrecPrincipal();
  cl.ReDimArray(kArrayAnchos, cl.pfiCantCamposGrilla, false);
  for (int i = 0; i < cl.pfiCantCamposGrilla; ++i) {
    const int ancho = rs ? Func_NalvoGeneral::AnchoCampo(*rs, i) : 0;
    cl.SetItemArray(kArrayAnchos, i, i == columna ? std::max(minimo, ancho) : ancho);
  }
}

void RefrescarGrillaABM(ClaseForm& cl) {
  Recordset* rs = cl.pfrecPrincipal();
  if (!rs) return;
  plataforma::CursorEspera espera;
  const int posicion = rs->RecordCount() != 0 ? rs->AbsolutePosition() : 2;
  requery(*rs);
  cl.marcarRecordsetLeido();
  if (cl.pfbHayGrilla) CargaGrilla(cl);
  if (!rs->Eof()) {
    if (posicion < rs->RecordCount()) rs->setAbsolutePosition(std::max(posicion, 1));
    else rs->MoveLast();
  }
  seguirRecordset(cl);
}

void PintarGrilla(ClaseForm& cl) {
  QTableView* g = cl.pfGrillaPrincipal;
  Recordset* rs = cl.pfrecPrincipal();
  if (!g || !rs) return;
  MarcarRegistroEnGrilla(*g, *rs);
  const int fila = rs->AbsolutePosition() - 1;
  if (fila >= 0 && g->model() && fila < g->model()->rowCount()) g->scrollTo(g->model()->index(fila, 0));
  g->viewport()->update();
}

void MarcarRegistroEnGrilla(QTableView& grilla, const Recordset& rs) {
  QItemSelectionModel* sel = grilla.selectionModel();
  QAbstractItemModel* modelo = grilla.model();
  if (!sel || !modelo) return;
  const int fila = rs.AbsolutePosition() - 1;
  const QModelIndexList marcadas = sel->selectedRows();
  if (!marcadas.isEmpty() && marcadas.first().row() == fila) return;
  if (fila < 0 || fila >= modelo->rowCount()) {
    sel->clearSelection();
    return;
  }
  const QModelIndex indice = modelo->index(fila, 0);
  sel->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void PrimerRegistroABM(ClaseForm& cl, bool Visualizar) {
  navegar(cl, Visualizar, [](Recordset& rs) { rs.MoveFirst(); });
}

void UltimoRegistroABM(ClaseForm& cl, bool Visualizar) {
  navegar(cl, Visualizar, [](Recordset& rs) { rs.MoveLast(); });
}

void SiguienteRegistroABM(ClaseForm& cl, bool Visualizar) {
  navegar(cl, Visualizar, [](Recordset& rs) {
    if (rs.AbsolutePosition() < rs.RecordCount()) rs.MoveNext();
  });
}

void AnteriorRegistroABM(ClaseForm& cl, bool Visualizar) {
  navegar(cl, Visualizar, [](Recordset& rs) {
    if (rs.AbsolutePosition() > 1) rs.MovePrevious();
  });
}

void BuscarElemGrilla(Recordset* rs, QTableView* grilla, const QString& criterio) {
  if (!rs || rs->RecordCount() == 0) return;
  rs->MoveFirst();
  rs->Find(criterio);
  if (rs->Eof() || !grilla || !grilla->selectionModel() || !grilla->model()) return;
  const QModelIndex indice = grilla->model()->index(rs->AbsolutePosition() - 1, 0);
  grilla->selectionModel()->select(indice, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace Func_NalvoABM
