/*
 * Adapts the cash book's filter window to the composition of the cash balance by changing what the
 * base class has already built. The constructor points the filters at another table, renames
 * controls and presets the dates; the base then fills the table through the routine that
 * RutinaLlenado names, and Imprimir reports on the rows.
 */
#include "treasury/listings/frmFiltroCompoSaldoCaja.h"

#include "controls/DateTimeBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using Func_NalvoGeneral::HabilitarControl;

// The base constructor has to run first: the checks, labels and filter arrays changed here are its
// own.
frmFiltroCompoSaldoCaja::frmFiltroCompoSaldoCaja(QWidget* padre) : frmFiltroLibroCaja(padre) {
  setObjectName(QStringLiteral("frmFiltroCompoSaldoCaja"));
  setWindowTitle(QString::fromUtf8("Filtro Composición del Saldo de Caja"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_TMP_COMPOSICION_SALDO_CAJA"));
  sNomTablaPrincipalLogico = QString::fromUtf8("Composición del Saldo de Caja");
  for (int i = 0; i < iCantFiltros; ++i) arrTablas[i] = sNomTablaPrincipal;
  // "&Sintético" is CheckAux(2) here.
  CheckAux[2] = CheckAux[3];
  CheckAux[3] = nullptr;
  CheckAux[2]->setObjectName(QStringLiteral("CheckAux2"));
  Check[1]->setText(QStringLiteral("Rango de &Fechas:"));
  if (auto* hasta = findChild<QLabel*>(QStringLiteral("Lbl4"))) hasta->setText(QStringLiteral("hasta:"));
  if (auto* consultar = findChild<QPushButton*>(QStringLiteral("CmdConsultar"))) consultar->setVisible(false);
  // A virtual call made while the base was being constructed would reach only the base's version,
  // so the presets are applied here for this window.
  PresetFechas();
}

void frmFiltroCompoSaldoCaja::PresetFechas() {
  // From January 1 of the working year, fixed; to the server's today.
  frmFiltroLibroCaja::PresetFechas();
  // These values and locks follow the base's presets so that they prevail over them.
  DtbDesde1->setValue(QDate(EjercicioActual, 1, 1));
  DtbDesde2->setValue(Func_NalvoGeneral::FechaServidor(false).date());
  HabilitarControl(*DtbDesde1, false);
  HabilitarControl(*DtbDesde2, true);
}

// Name of the database routine that differs from the cash book's.
QString frmFiltroCompoSaldoCaja::RutinaLlenado() const { return QStringLiteral("qmb_gen_composicion_saldo_caja"); }

bool frmFiltroCompoSaldoCaja::Imprimir(const PedidoImpresion& pedido) {
  // No count: an empty composition is printed as such.
  plataforma::CursorEspera espera;
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  // The added text starts with a comma, so QueryCondicion must be a whole query already ending in
  // an ORDER BY list; date, document type and number then break its ties.
  RPT_SetSQLQuery(pedido.QueryCondicion + QStringLiteral(", fecha, docu_tipo, docu_nro "));
  RPT_AgregarFormula(QStringLiteral("ejercicio= '") + QString::number(EjercicioActual) + QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("FechaHasta= '") + hasta_.toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral("'"));
  // The formula is the reverse of the box: "Sintético" ticked means a detailed report of 'no'.
  RPT_AgregarFormula(CheckAux[2]->isChecked() ? QStringLiteral("reporteDetallado= 'no'")
                                              : QStringLiteral("reporteDetallado= 'si'"));
  // With only the first box ticked the line reads "Filtro aplicado:  Excluye Movimientos de
  // Cierre"; unconfirmed opening movements are mentioned only when included.
  RPT_AgregarFormula(QStringLiteral("filtro1= 'Filtro aplicado: ") +
                     (CheckExcluir->isChecked() ? QStringLiteral(" Excluye Movimientos de Cierre")
                                                : QStringLiteral(" Incluye Movimientos de Cierre")) +
                     (CheckInclApert->isChecked() ? QStringLiteral(", Incluye Movimientos de Apertura No Confirmados")
                                                  : QString()) +
                     QStringLiteral("'"));
  RPT_ImprimirReporte(this, nullptr, QString::fromUtf8("Composición del Saldo de Caja"),
                      QStringLiteral("QMB_COMPOS_SALDO_CAJA.rpt"), nullptr, 1, 0);
  return true;
}
