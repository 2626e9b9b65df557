/*
 * Fills and prints a user's treasury balances, or their summary, as a variant of the cash book's
 * window. The base class supplies the controls, the period and acceptance. This class replaces the
 * work table, the default start date, the database routine that fills the table and the print. One
 * flag, esSaldos_, chooses the routine, the captions and the report template together, so it has
 * to be set before the window is accepted and stay unchanged until Imprimir runs.
 */
#include "treasury/listings/frmFiltroSaldosQuimbalda.h"

#include "controls/DateTimeBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/listings/InformesBancarios.h"

#include <QCheckBox>

frmFiltroSaldosQuimbalda::frmFiltroSaldosQuimbalda(QWidget* padre) : frmFiltroLibroCaja(padre) {
  setObjectName(QStringLiteral("frmFiltroSaldosQuimbalda"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("TMP_QMB_BALAN_QUIM"));
  sNomTablaPrincipalLogico = QStringLiteral("Saldos de Quimbalda");
  for (int i = 0; i < iCantFiltros; ++i) arrTablas[i] = sNomTablaPrincipal;
  // Unticked as well as hidden, so no invisible option stays on.
  CheckAux[3]->setChecked(false);
  CheckAux[3]->setVisible(false);
  // Virtual calls made while the base is being built reach only the base's version, so the preset
  // of this class is run from its own constructor.
  PresetFechas();
  AsignarEsSaldos(false);
}

void frmFiltroSaldosQuimbalda::AsignarEsSaldos(bool saldos) {
  esSaldos_ = saldos;
  setWindowTitle(saldos ? QStringLiteral("Saldos de Quimbalda") : QStringLiteral("Resumen de Saldos"));
}

void frmFiltroSaldosQuimbalda::PresetFechas() {
  // The period of the year so far: its first open day to its last one or
  // today, whichever is earlier.
  frmFiltroLibroCaja::PresetFechas();
  // Only the start changes. If no valid first day comes back, the start set by the base stays.
  if (const QDate d = InformesBancarios::PrimerDiaHabil(); d.isValid()) DtbDesde1->setValue(d);
}

QString frmFiltroSaldosQuimbalda::RutinaLlenado() const {
  return esSaldos_ ? QStringLiteral("QMB_BAL_GENERAR_SALDOS") : QStringLiteral("QMB_BAL_GENERAR_RESUMEN_SALDOS");
}

bool frmFiltroSaldosQuimbalda::Imprimir(const PedidoImpresion& pedido) {
  plataforma::CursorEspera espera;
  // Only the user's own rows say whether there is something to print.
  if (InformesBancarios::CantidadFilasUsuario(sNomTablaPrincipal, QStringLiteral("usuario"), QString()) == 0) {
    // Only Yes or OK goes on to an empty report; another answer returns false before the report is
    // touched.
    const int r = Func_NalvoErrores::MostrarMensaje(180);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return false;
  }
  const QString desde = desde_.toString(QStringLiteral("dd/MM/yyyy"));
  const QString hasta = hasta_.toString(QStringLiteral("dd/MM/yyyy"));
  QString filtro = CheckExcluir->isChecked() ? QStringLiteral("Excluye Movimientos de Cierre")
                                             : QStringLiteral("Incluye Movimientos de Cierre");
  using namespace InformesBancarios;
  // The database is asked only when the option is ticked, and the text is added only on an answer
  // of "S". A missing answer becomes an empty string and adds nothing.
  if (CheckInclApert->isChecked() &&
      ValorLigado(QStringLiteral("SELECT %1(?::numeric, ?::date, ?::date, 'BT')")
                      .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_HAY_APERT_NO_CONF"))),
                  {Numero(EjercicioActual), Fecha(desde_), Fecha(hasta_)})
              .value_or(QString()) == QLatin1String("S"))
    filtro += QStringLiteral(", Incluye movimientos de apertura no confirmados");
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  // The order is appended here, so QueryCondicion must arrive without an ORDER BY of its own.
  RPT_SetSQLQuery(pedido.QueryCondicion + QStringLiteral("\n\n ORDER BY usuario,ejercicio,orden,codigo"));
  RPT_AgregarFormula(QStringLiteral("ejercicio= '") + QString::number(EjercicioActual) + QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("FechaDelResumen= 'Desde el ") + desde + QStringLiteral(" hasta el ") + hasta +
                     QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("Filtro2= '") + filtro + QStringLiteral("'"));
  RPT_ImprimirReporte(this, nullptr,
                      esSaldos_ ? QStringLiteral("Saldos de Quimbalda") : QStringLiteral("Resumen de Saldos de Quimbalda"),
                      esSaldos_ ? QStringLiteral("Qmb_Saldos.rpt") : QStringLiteral("Qmb_ResumenSaldos.rpt"), nullptr, 73,
                      0);
  return true;
}
