/*
 * Collects a year, a jurisdiction and two dates, has a stored procedure fill a work table for the
 * current user and prints a report over those rows. The constructor fixes the year, proposes the
 * dates and routes the accept button to Aceptar instead of the base handler. Aceptar checks the
 * ranges, runs the procedure, builds the query and the report's selection, and calls Imprimir. The
 * two share selection_, which Aceptar must set before Imprimir reads it, and both read the dates
 * straight from the boxes.
 */
#include "treasury/cashplan/frmFiltroListadoCAIF.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoArbol.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Gives the date as day/month/year text, so 5 March 2026 becomes 05/03/2026. A box without a value
// yields an invalid QDate, whose text is empty.
QString fecha(const controles::DateTimeBox* d) {
  return d->Value().value_or(QDate()).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

frmFiltroListadoCAIF::frmFiltroListadoCAIF(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroListadoCAIF"));
  // The window serves one task only.
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("TMP_QMB_CAIF_PAGA_PERCI"));
  // This text is the window's title and, later, the report's title in Imprimir.
  sNomTablaPrincipalLogico =
      QString::fromUtf8("Listado Cuenta Ahorro Inversión Financiamiento del Pagado Presupuestario");
  setWindowTitle(sNomTablaPrincipalLogico);

  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), this);
  marco->setObjectName(QStringLiteral("Frame1"));
  auto* filas = new QGridLayout(marco);
  // The boxes keep their own width; what is left goes past the last one.
  filas->setColumnStretch(4, 1);
  auto* check0 = new QCheckBox(QString::fromUtf8("Año:"), marco);
  check0->setObjectName(QStringLiteral("Check0"));
  auto* check1 = new QCheckBox(QString::fromUtf8("Jurisdicción:"), marco);
  check1->setObjectName(QStringLiteral("Check1"));
  NbxDesde0 = new controles::numberBox(marco);
  NbxDesde0->setObjectName(QStringLiteral("NbxDesde0"));
  NbxDesde0->setDecimales(0);
  NbxDesde0->setSeparadorMiles(QString());  // a year: 2026, not 2,026
  CtbDesde1 = new controles::ComboTextBox(marco);
  CtbDesde1->setObjectName(QStringLiteral("CtbDesde1"));
  filas->addWidget(check0, 0, 0);
  filas->addWidget(NbxDesde0, 0, 1);
  filas->addWidget(check1, 1, 0);
  filas->addWidget(CtbDesde1, 1, 1, 1, 4);
  auto* checkFechas = new QCheckBox(QStringLiteral("Fechas:"), marco);
  checkFechas->setObjectName(QStringLiteral("Check1(2)"));
  DtbDesde2 = new controles::DateTimeBox(marco);
  DtbDesde2->setObjectName(QStringLiteral("DtbDesde2"));
  DtbHasta2 = new controles::DateTimeBox(marco);
  DtbHasta2->setObjectName(QStringLiteral("DtbHasta2"));
  filas->addWidget(checkFechas, 2, 0);
  filas->addWidget(DtbDesde2, 2, 1);
  filas->addWidget(new QLabel(QStringLiteral("al"), marco), 2, 2);
  filas->addWidget(DtbHasta2, 2, 3);

  ArmarPieFiltro(marco);

  // Only the year and the jurisdiction become conditions on the work table. The dates are left out
  // of the filter because they reach the data as parameters of the procedure that fills it.
  AgregarFiltro(sNomTablaPrincipal, QStringLiteral("anio_presup"), check0, NbxDesde0);
  AgregarFiltro(sNomTablaPrincipal, QStringLiteral("jurisdiccion"), check1, CtbDesde1);
  SetTabIndexControlesFiltro();
  TerminarCarga();

  // Accepting prints and leaves the window open (F5 presses the button too).
  if (auto* aceptar = findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) {
    // The base handler has to go first: with both connected, one click would run the two of them.
    disconnect(aceptar, &QPushButton::clicked, this, &VentanaFiltro::CmdAceptar_Click);
    connect(aceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
  }

  // The initial state: the working year locked, the dates from the calendar.
  check0->setChecked(true);
  // Ticked and then disabled, the check box keeps the year in the filter, and the locked box below
  // keeps its value at the working year.
  check0->setEnabled(false);
  NbxDesde0->setValue(plataforma::Decimal(EjercicioActual));
  Func_NalvoGeneral::HabilitarControl(*NbxDesde0, false);
  for (controles::DateTimeBox* d : {DtbDesde2, DtbHasta2}) d->setPermiteValueNull(false);
  checkFechas->setChecked(true);
  checkFechas->setEnabled(false);
  DtbDesde2->setValue(Func_NalvoArbol::PrimeraFechaHabilitada(QStringLiteral("LUP"), EjercicioActual, QStringLiteral("N")));
  const QDate ultima = Func_NalvoArbol::UltimaFechaHabilitada(QStringLiteral("LUP"), EjercicioActual, QStringLiteral("N"));
  const QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  // The end date is the earlier of the last enabled date and the server's today. With 30/06
  // enabled and today 15/08 it proposes 30/06; with 31/12 enabled it proposes 15/08. If no last
  // date comes back, today is used.
  DtbHasta2->setValue(ultima.isValid() && ultima < hoy ? ultima : hoy);
  // Offers only the jurisdictions marked as selectable; the aliases codigo and descripcion name
  // the two columns for the combo loader.
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *CtbDesde1, {}, false,
      QStringLiteral(" SELECT jurisdiccion as codigo, denominacion as descripcion  FROM %1 WHERE seleccionable = 'S'")
          .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("jurisdicciones"))));
  BlanquearFiltros(false);
}

frmFiltroListadoCAIF::~frmFiltroListadoCAIF() = default;

// Runs the whole listing once. Invalid ranges or a failed fill end it before anything is printed,
// and the window stays open in either case.
void frmFiltroListadoCAIF::Aceptar() {
  if (!RangosValidos()) return;
  AceptoForm = true;
  sSQLWhereFiltroConsulta = ArmarFiltro();
  QString filtro = DescripcionFiltro();
  // Changes only the wording shown on the report; the SQL condition was built separately and keeps
  // its column names.
  filtro.replace(QString::fromUtf8("Año"), QStringLiteral("Presupuesto"));
  const QString usuario = QString::number(CodUsuario);
  const QString desde = fecha(DtbDesde2), hasta = fecha(DtbHasta2);
  // Only this run's rows are printed: a failed fill stops here. They are
  // committed at once: only shown, they leave the session no transaction id.
  if (!FyG_Nalvo::TerminarTrabajo(FyG_Nalvo::EjecutarSQLSTP(Func_NalvoOwner::CalificarConOwner(
          QStringLiteral("QMB_CAIF_PAGADO_PERCI(%1, %2, %3, %4)")
              .arg(usuario, NbxDesde0->Text(), plataforma::literalTextoSiempre(desde),
                   plataforma::literalTextoSiempre(hasta))))))
    return;
  // The query restricts the work table to this user's rows, since the table holds a usuario column
  // and other users' runs may be there too. The window's filter is added with AND only when there
  // is one, so an empty filter leaves no dangling AND.
  PedidoImpresion p;
  p.NomFisicoConsulta = QStringLiteral("CAIF");
  p.NomLogicoConsulta = QStringLiteral("CAIF");
  p.QueryCondicion = QStringLiteral(
                         " SELECT tmp.usuario, tmp.anio_presup, tmp.seccion, tmp.orden, tmp.texto,         tmp.importe,"
                         " tmp.nivel, tmp.tipo, tmp.Formula, tmp.codigo  FROM %1 tmp WHERE usuario = %2")
                         .arg(sNomTablaPrincipal, usuario);
  if (!sSQLWhereFiltroConsulta.isEmpty()) p.QueryCondicion += QStringLiteral(" AND ") + sSQLWhereFiltroConsulta;
  p.QueryCondicion += QStringLiteral(" ORDER BY    tmp.usuario, tmp.anio_presup");
  p.FiltroReporteTXT = filtro;
  // The window serves several runs, so the previous selection is dropped first. The new one is the
  // SQL condition rewritten for the report: each anio_presup becomes
  // {TMP_QMB_CAIF_PAGA_PERCI.anio_presup}, and the user's code is added as a further condition.
  selection_.clear();
  if (!sSQLWhereFiltroConsulta.isEmpty())
    selection_ = QString(sSQLWhereFiltroConsulta)
                     .replace(QStringLiteral("anio_presup"), QStringLiteral("{TMP_QMB_CAIF_PAGA_PERCI.anio_presup}")) +
                 QStringLiteral(" AND ({TMP_QMB_CAIF_PAGA_PERCI.usuario} = %1)").arg(usuario);
  Imprimir(p);
}

// Returns false only when there are no rows and the user declines to go on. The query serves to
// count the rows; what the report picks is governed by selection_.
bool frmFiltroListadoCAIF::Imprimir(const PedidoImpresion& pedido) {
  using namespace Func_NalvoImpresion;
  const QString titulo = sNomTablaPrincipalLogico;
  {
    // The block limits the life of the cursor object and the recordset, so both are gone before
    // the report starts.
    const plataforma::CursorEspera espera;
    plataforma::Recordset rs;
    FyG_Nalvo::CargarRecordset(rs, pedido.QueryCondicion);
    if (rs.RecordCount() == 0) {
      // An empty result is not an error by itself: answering yes or accept still prints the
      // report.
      const int r = Func_NalvoErrores::MostrarMensaje(180);
      if (r != plataforma::RespSi && r != plataforma::RespAceptar) return false;
    }
  }
  const QString desde = fecha(DtbDesde2), hasta = fecha(DtbHasta2);
  RPT_Inicializar(true);
  RPT_AgregarFormula(QStringLiteral("inFechaDesde='%1'").arg(desde));
  RPT_AgregarFormula(QStringLiteral("inFechaHasta='%1'").arg(hasta));
  // The dates are not part of the filter's own text, so they follow on a new line, such as Fechas:
  // 01/01/2026 al 30/06/2026.
  const QString filtro = pedido.FiltroReporteTXT + QChar(13) + QStringLiteral(" Fechas: ") + desde +
                         QStringLiteral(" al ") + hasta;
  RPT_SetFormulaSeleccion(selection_);
  RPT_SetFiltroYOrden(filtro, QString::fromUtf8("Jurisdicción"));
  RPT_ImprimirReporte(this, nullptr, titulo, QStringLiteral("QMB_CAIF_Paga_Perci.rpt"), nullptr, 1, 0);
  return true;
}
