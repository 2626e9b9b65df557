/*
 * Runs a modal pick list over the work rows in tmp_cancelaciones. ProcesaItem stores the year,
 * supplier and cancellation, cargar queries with them and fills the grid, and TomarOrden claims
 * the current row by writing the cancellation number into its nro_cance. Since the list asks for
 * rows whose nro_cance is null, a claimed row drops out at the next load. NomTabla, ColumnaNumero
 * and ColumnaEstado are pasted into the SQL as identifiers, so they must be set before ProcesaItem
 * is called. No method here commits or rolls back.
 */
#include "treasury/refunds/FrmSeleccionOrdenDevol.h"

#include "forms/Func_NalvoABM.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using plataforma::literalNumero;

FrmSeleccionOrdenDevol::FrmSeleccionOrdenDevol(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("FrmSeleccionOrdenDevol"));
  setWindowTitle(QStringLiteral("Selección de órdenes"));
  Grilla = new QTableView(this);
  Grilla->setObjectName(QStringLiteral("Grilla"));
  Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grilla->setSelectionMode(QAbstractItemView::SingleSelection);
  cmdTomar = new QPushButton(QStringLiteral("&Tomar"), this);
  cmdTomar->setObjectName(QStringLiteral("cmdTomar"));
  cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
  cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(cmdTomar);
  botones->addWidget(cmdCerrar);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Grilla, 1);
  l->addLayout(botones);
  resize(560, 320);
  connect(cmdTomar, &QPushButton::clicked, this, [this] { TomarOrden(); });
  // The clicked index is ignored: TomarOrden reads the grid's current index, which the double
  // click has already moved to that row. This path does not depend on cmdTomar being enabled, so
  // TomarOrden makes its own checks.
  connect(Grilla, &QTableView::doubleClicked, this, [this] { TomarOrden(); });
  connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

// Runs on opening and again after every take or refusal, so the grid, the button state and the
// selected row are always rebuilt together from one fresh result.
void FrmSeleccionOrdenDevol::cargar() {
  // Only this user's offered rows, of this year and supplier. The work
  // rows are new in this transaction and have no statistics yet, so the
  // rows are found through the orders' key alone (the fenced subquery) and
  // the supplier is checked on what it found: an indexable supplier
  // condition would rescan the supplier's orders once per work row.
  FyG_Nalvo::CargarRecordset(
      ofrecidas_,
      QStringLiteral("SELECT numero, importe_total, tipo_doc, nro_doc FROM (SELECT op.%1 AS numero, op.importe_total,"
                     " op.tipo_doc, op.nro_doc, op.cod_prov FROM %2 t JOIN %3 op ON op.ejercicio=t.ejercicio"
                     " AND op.%1=t.nro_op WHERE t.usuario=%4 AND t.ejercicio=%5 AND t.nro_cance IS NULL OFFSET 0) x"
                     " WHERE x.cod_prov=%6 ORDER BY 1")
          .arg(ColumnaNumero, Func_NalvoOwner::CalificarConOwner(QStringLiteral("tmp_cancelaciones")), NomTabla,
               literalNumero(static_cast<long long>(CodUsuario)), literalNumero(static_cast<long long>(ejercicio_)),
               literalNumero(proveedor_)));
  ModeloRecordset& m = Func_NalvoABM::ModeloDeGrilla(*Grilla);
  QVector<ModeloRecordset::Columna> columnas;
  // Same order as the columns of the SELECT, because titles and fields are paired by position. The
  // order number must stay first: TomarOrden reads it from column 0.
  const QStringList titulos{QStringLiteral("Orden"), QStringLiteral("Total"), QStringLiteral("Doc. Resp."),
                            QStringLiteral("Nro Doc. Resp.")};
  // A failed load leaves ofrecidas_ closed; the loop then adds no columns, and the model is bound
  // to a null result instead of reading fields that are not there.
  for (int i = 0; ofrecidas_.abierto() && i < titulos.size(); ++i)
    columnas << Func_NalvoABM::ColumnaSegunCampo(ofrecidas_, i, titulos[i]);
  m.setColumnas(columnas);
  m.vincular(ofrecidas_.abierto() ? ofrecidas_.resultado() : nullptr);
  const bool hay = ofrecidas_.abierto() && ofrecidas_.RecordCount() > 0;
  cmdTomar->setEnabled(hay);
  // Selecting the row also makes it the current one, so Tomar works at once and several orders can
  // be taken by pressing it repeatedly.
  if (hay) Grilla->selectRow(0);
}

// The three keys must be stored before cargar, which reads them, and the counter is reset so the
// same dialog can be used again. Taking two orders and closing returns 2; closing straight away
// returns 0.
int FrmSeleccionOrdenDevol::ProcesaItem(int ejercicio, long long codProv, long long nroCance) {
  ejercicio_ = ejercicio;
  proveedor_ = codProv;
  cancelacion_ = nroCance;
  tomadas_ = 0;
  cargar();
  plataforma::interaccion().ejecutarModal(*this);
  return tomadas_;
}

// The UPDATE binds its seven values by position. Year and order number appear twice, first to find
// the work row and then to find the order itself in the EXISTS test, so a change to the conditions
// must keep the list in step.
bool FrmSeleccionOrdenDevol::TomarOrden() {
  const QModelIndex actual = Grilla->currentIndex();
  if (!ofrecidas_.abierto() || !actual.isValid() || actual.row() >= ofrecidas_.RecordCount()) return false;
  const QString orden = ofrecidas_.valor(actual.row(), 0).texto();
  // Still offered to this user, still payable: otherwise nothing moves and
  // the clerk is told so.
  const bool ok = FyG_Nalvo::EjecutarSQLConValores(
      QStringLiteral("UPDATE ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("tmp_cancelaciones")) +
          QStringLiteral(" SET nro_cance=?::numeric WHERE usuario=?::integer AND ejercicio=?::numeric AND nro_op=?::numeric"
                         " AND nro_cance IS NULL AND EXISTS (SELECT 1 FROM ") +
          NomTabla + QStringLiteral(" op WHERE op.ejercicio=?::numeric AND op.") + ColumnaNumero +
          QStringLiteral("=?::numeric AND op.cod_prov=?::numeric AND op.nro_cance IS NULL AND op.confirmado='S' AND op.") + ColumnaEstado +
          QStringLiteral("='N')"),
      {QString::number(cancelacion_), QString::number(CodUsuario), QString::number(ejercicio_), orden,
       QString::number(ejercicio_), orden, QString::number(proveedor_)});
  if (!ok) return false;
  // Here the statement ran but matched no row, unlike the failure above. The affected count must
  // be read before cargar sends another query on the connection.
  if (!ConexionPrincipal || ConexionPrincipal->filasAfectadas() == 0) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La orden ") + orden +
                                               QStringLiteral(" ya no está disponible para esta cancelación."),
                                           QStringLiteral("Selección de órdenes"));
    cargar();
    return false;
  }
  // Counted only once a row has really changed, so the total returned by ProcesaItem leaves out
  // refused attempts.
  ++tomadas_;
  cargar();
  return true;
}
