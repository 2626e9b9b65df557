/*
 * Shows the lines of one catalogue in a grid, in one of two layouts chosen by tipoItem.
 * CargarDetalles picks the query, the titles and the columns, binds the rows to the model, and
 * then gets the total with a second query. LevantaDetallesLocal does that load first and then
 * shows the window modally. The recordset is held in a member, so the rows outlive the load while
 * the grid displays them.
 */
#include "treasury/income/frmImportRecaudaRecursos.h"

#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/ModeloRecordset.h"
#include "forms/frmResources.h"
#include "platform/Decimal.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Puts the owner in front of a table or view name; the queries below take their names through it.
QString QLin(const char* tabla) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(tabla)); }
}  // namespace

frmImportRecaudaRecursos::frmImportRecaudaRecursos(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmImportRecaudaRecursos"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  auto* barra = new QHBoxLayout;
  ArmadoVentana::CrearBoton(*this, barra, QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"));
  barra->addStretch(1);
  GrillaLineas = new QTableView(this);
  GrillaLineas->setObjectName(QStringLiteral("Grilla"));
  GrillaLineas->setSelectionBehavior(QAbstractItemView::SelectRows);
  GrillaLineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrillaLineas->verticalHeader()->hide();
  modelo_ = new ModeloRecordset(this);
  GrillaLineas->setModel(modelo_);
  // Both totals share one format, two decimals with a comma for thousands, and are disabled
  // because they are computed, not typed. Both are created here, and each load shows the one that
  // fits.
  auto total = [this](const char* nombre) {
    auto* n = new controles::numberBox(this);
    n->setObjectName(QString::fromLatin1(nombre));
    n->setDecimales(2);
    n->setSeparadorMiles(QStringLiteral(","));
    n->setEnabled(false);
    return n;
  };
  NbxTotalRecursos = total("NbxTotalRecursos");
  NbxTotalClearing = total("NbxTotalClearing");
  lblCant = new QLabel(this);
  lblCant->setObjectName(QStringLiteral("lblCant"));
  // Stays hidden until a load finds at least one line.
  lblCant->hide();
  auto* pie = new QHBoxLayout;
  pie->addWidget(lblCant);
  pie->addStretch(1);
  pie->addWidget(new QLabel(QStringLiteral("Total:"), this));
  pie->addWidget(NbxTotalRecursos);
  pie->addWidget(NbxTotalClearing);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(barra);
  capa->addWidget(GrillaLineas, 1);
  capa->addLayout(pie);
  capa->addWidget(BarradeEstado());
  resize(720, 420);
  setKeyPreview(true);
  connect(boton(BotonEstandar::CmdCerrar), &QAbstractButton::clicked, this, [this] { hide(); });
  frmResources::Instancia().GetInfoResourcesItem(*this);
}

// The number of columns and their order must agree between each SELECT and its setColumnas call,
// since the titles and formats are given by position: the fourth resource field, importe, is the
// one with the amount format.
void frmImportRecaudaRecursos::CargarDetalles(long long nroCat, int tipoItem) {
  const bool recursos = tipoItem == 0;
  const QString numero = QString::number(nroCat);
  QString sql;
  if (recursos) {
    sql = QStringLiteral("SELECT codigo,denominacion,descr_fdp,importe FROM %1 WHERE nro_cat=%2")
              .arg(QLin("qmb_vis_ingresos_recursos"), numero);
    setWindowTitle(QStringLiteral("Recursos del Catálogo:") + numero);
    setTextoPanel(1, QStringLiteral("Detalle de Recursos"));
    modelo_->setColumnas({{QStringLiteral("Código")},
                          {QStringLiteral("Denominación")},
                          {QStringLiteral("Forma de Pago")},
                          {QStringLiteral("Importe"), ModeloRecordset::Formato::Importe,
                           Qt::AlignRight | Qt::AlignVCenter}});
  } else {
    // The join drops clearing lines whose code is not in Clearing. With lines of 100 and 50 and
    // the second code unknown, the grid shows one row of 100 while the total below says 150.
    sql = QStringLiteral("SELECT c.descripcion as clearing,tic.importe FROM %1 TIC, %2 c"
                         " WHERE TIC.Clearing = c.codigo AND   TIC.nro_cat=%3")
              .arg(QLin("qmb_ingresos_clearing"), QLin("Clearing"), numero);
    setWindowTitle(QStringLiteral("Clearing del Catálogo:") + numero);
    setTextoPanel(1, QStringLiteral("Detalle del Clearing"));
    modelo_->setColumnas({{QStringLiteral("Clearing")},
                          {QStringLiteral("Importe"), ModeloRecordset::Formato::Importe,
                           Qt::AlignRight | Qt::AlignVCenter}});
  }
  // One total at a time: the box of the other layout is hidden, and only the visible one gets a
  // value below.
  NbxTotalRecursos->setVisible(recursos);
  NbxTotalClearing->setVisible(!recursos);
  // A new recordset for each load; the model is given the new result straight after the query
  // runs.
  filas_ = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*filas_, sql);
  // A query that did not open binds a null result, so the model is not left on the rows of an
  // earlier load.
  modelo_->vincular(filas_->abierto() ? filas_->resultado() : nullptr);
  GrillaLineas->resizeColumnsToContents();
  GrillaLineas->horizontalHeader()->setStretchLastSection(true);
  // The total sums the lines alone, also those the grid cannot name.
  const plataforma::Valor suma = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT COALESCE(SUM(importe),0) FROM %1 WHERE nro_cat=%2")
          .arg(recursos ? QLin("qmb_vis_ingresos_recursos") : QLin("qmb_ingresos_clearing"), numero),
      plataforma::Valor(0));
  (recursos ? NbxTotalRecursos : NbxTotalClearing)->setValue(suma.decimal());
  // Counts the rows the grid holds, not those summed in the total, so for clearing the two can
  // cover different lines.
  if (filas_->abierto() && filas_->RecordCount() > 0) {
    lblCant->setText(QStringLiteral("Cantidad: ") + QString::number(filas_->RecordCount()));
    lblCant->show();
  }
}

// Loading comes first so that the columns, title and total are in place when the window appears.
void frmImportRecaudaRecursos::LevantaDetallesLocal(long long nroCat, int tipoItem) {
  CargarDetalles(nroCat, tipoItem);
  Func_NalvoGeneral::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
}
