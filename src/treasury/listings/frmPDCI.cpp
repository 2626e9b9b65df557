/*
 * Asks for one day and a few options and prints the daily cash report of income or expenses
 * straight from a view. The constructor builds the controls without knowing which report it
 * serves; AsignarTarea then sets the view, the caption and the table of each filter. That call
 * must come before acceptance and printing, since an unknown task makes Imprimir return false.
 * Aceptar checks the day and passes on to the base's acceptance, and Imprimir later adds the
 * options' conditions and the order to the query it receives.
 */
#include "treasury/listings/frmPDCI.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/MarcoFiltro.h"
#include "treasury/listings/InformesBancarios.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using Func_NalvoGeneral::HabilitarControl;

frmPDCI::frmPDCI(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmPDCI"));
  std::vector<QCheckBox*> checks;
  // The two captions yield two check boxes: checks[0] for the year and checks[1] for the date,
  // used below to register the filters.
  QGroupBox* marco = MarcoFiltro::Crear(*this, QStringLiteral("Frame1"), {"E&jercicio", "&Fecha"}, checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  MtbDesde0 = new controles::MyTextBox(marco);
  MtbDesde0->setObjectName(QStringLiteral("MtbDesde0"));
  DtbDesde1 = new controles::DateTimeBox(marco);
  DtbDesde1->setObjectName(QStringLiteral("DtbDesde1"));
  filas->addWidget(MtbDesde0, 0, 1);
  filas->addWidget(DtbDesde1, 1, 1);
  CheckExcluir = new QCheckBox(QStringLiteral("E&xcluir movimientos de cierre"), marco);
  CheckExcluir->setObjectName(QStringLiteral("CheckExcluir"));
  CheckApert = new QCheckBox(QStringLiteral("I&ncluir movimientos de apertura no confirmados"), marco);
  CheckApert->setObjectName(QStringLiteral("CheckApert"));
  // Only slot 2 is filled; slots 0 and 1 stay null.
  CheckAux.assign(3, nullptr);
  CheckAux[2] = new QCheckBox(QStringLiteral("&Sintético"), marco);
  CheckAux[2]->setObjectName(QStringLiteral("CheckAux2"));
  filas->addWidget(CheckExcluir, 2, 0, 1, 4);
  filas->addWidget(CheckApert, 3, 0, 1, 4);
  filas->addWidget(CheckAux[2], 4, 0, 1, 4);
  filas->addWidget(new QLabel(QStringLiteral("Fecha de emisión:"), marco), 5, 0);
  DtbFechaEmision = new controles::DateTimeBox(marco);
  DtbFechaEmision->setObjectName(QStringLiteral("DtbFechaEmision"));
  filas->addWidget(DtbFechaEmision, 5, 1);
  MarcoFiltro::Terminar(*this, marco,
                        {{"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"}, {"CmdCerrar", "Ce&rrar"}});
  // The order of these two calls gives the filter indexes, year 0 and date 1, that Check[1] and
  // Check_Click rely on. No table is named yet, because it depends on the task; AsignarTarea fills
  // it in.
  AgregarFiltro(QString(), QStringLiteral("ejercicio"), checks[0], MtbDesde0);
  AgregarFiltro(QString(), QStringLiteral("fecha_de_registro"), checks[1], DtbDesde1);
  SetTabIndexControlesFiltro();
  TerminarCarga();
  InformesBancarios::AceptarPropio(*this, [this] { Aceptar(); });
  InformesBancarios::DiaSiempreDado(*Check[1], *DtbDesde1);
  // Takes the server's date and is then disabled, so the user sees it but cannot change it.
  DtbFechaEmision->setValue(Func_NalvoGeneral::FechaServidor(false).date());
  HabilitarControl(*DtbFechaEmision, false);
  BlanquearFiltros(false);
}

frmPDCI::~frmPDCI() = default;

void frmPDCI::AsignarTarea(const QString& tarea) {
  tarea_ = tarea;
  const bool egresos = tarea == kEgresos;
  // An unknown task is stored all the same, but the view, caption and filter tables keep their
  // former values.
  if (!egresos && tarea != kIngresos) return;
  const QString vista = egresos ? QStringLiteral("VisParteDiarioCajaEgresos_Cl") : QStringLiteral("VisParteDiarioCajaIngresos_Cl");
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(vista);
  sNomTablaPrincipalLogico = egresos ? QStringLiteral("Parte Diario de Caja Egresos")
                                     : QStringLiteral("Parte Diario de Caja Ingresos");
  setWindowTitle(sNomTablaPrincipalLogico);
  // Each registered filter must point at the view chosen, so this runs again whenever the task
  // changes.
  for (int i = 0; i < iCantFiltros; ++i) arrTablas[i] = sNomTablaPrincipal;
}

void frmPDCI::Check_Click(int Index, bool marcado) {
  // Clicks are ignored until a valid task is set, which covers those raised during construction.
  // Index 0, the year, is ignored in any case.
  if ((tarea_ != kIngresos && tarea_ != kEgresos) || Index == 0) return;
  HabilitaControlesFiltro(Index, marcado);
  // Runs on ticking and on unticking alike, so a date typed before is replaced by the server's
  // date either way.
  if (Index == 1) DtbDesde1->setValue(Func_NalvoGeneral::FechaServidor(false).date());
}

void frmPDCI::Aceptar() {
  // The report covers exactly one day, so an unticked date is refused here instead of meaning no
  // limit.
  if (!Check[1]->isChecked()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("la fecha")});
    return;
  }
  const std::optional<QDate> dia = DtbDesde1->Value();
  // The empty date is tested first, as dia is dereferenced for the year check. Both failures put
  // the focus back on the date and leave the window open.
  if (!dia || !Func_NalvoCalend::FechaEnEjercicio(*dia, EjercicioActual, true)) {
    Func_NalvoGeneral::DarFoco(DtbDesde1);
    return;
  }
  CmdAceptar_Click();
}

QString frmPDCI::ConsultaReporte(const QString& consulta) const {
  // The options are appended with AND and the order comes last, so consulta must already have a
  // WHERE clause and no ORDER BY.
  QString sql = consulta;
  // A line no deposit took yet has no origin: it is no closing movement.
  if (CheckExcluir->isChecked()) sql += QStringLiteral(" AND COALESCE(origen_tipo,' ')<>'CIERR'");
  // Without the option, opening movements not in state C are left out. An APERT line with state C
  // stays, while one with a null state is dropped, since the blank put in its place differs from
  // C. A line with a null origin stays.
  if (!CheckApert->isChecked())
    sql += QStringLiteral(" AND NOT (COALESCE(origen_tipo,' ')='APERT' AND COALESCE(estado,' ')<>'C')");
  // The run of spaces keeps ORDER BY apart from whatever text ends the query, also when neither
  // condition was added.
  return sql + QString(16, u' ') +
         (tarea_ == kEgresos ? QStringLiteral("ORDER BY nro_orden,nro_orden_comprob,docu_tipo,docu_nro,origen_tipo,origen_nro")
                             : QStringLiteral("ORDER BY orden,nro_orden,docu_tipo,docu_nro,origen_tipo,origen_nro"));
}

bool frmPDCI::Imprimir(const PedidoImpresion& pedido) {
  const bool egresos = tarea_ == kEgresos;
  if (!egresos && tarea_ != kIngresos) return false;
  plataforma::CursorEspera espera;
  const bool sintetico = CheckAux[2]->isChecked();
  // Two choices give four templates: expenses with the synthetic option ticked, for instance, use
  // QMB_PDCE_Sintetico_Cl.rpt. The option changes only the template; the query stays the same.
  const QString plantilla = egresos ? (sintetico ? QStringLiteral("QMB_PDCE_Sintetico_Cl.rpt") : QStringLiteral("QMB_PDCE_CLEARING.rpt"))
                                    : (sintetico ? QStringLiteral("QMB_PDCI_Sintetico_Cl.rpt") : QStringLiteral("QMB_PDCI_CLEARING.rpt"));
  const std::optional<QDate> dia = DtbDesde1->Value();
  QString filtro = CheckExcluir->isChecked() ? QStringLiteral("Excluye Movimientos de Cierre")
                                             : QStringLiteral("Incluye Movimientos de Cierre");
  using namespace InformesBancarios;
  // The same day is passed as both ends of the period, and the last argument tells expenses from
  // income. The text is added only on an answer of "S"; a missing answer counts as no.
  if (CheckApert->isChecked() &&
      ValorLigado(QStringLiteral("SELECT %1(?::numeric, ?::date, ?::date, ?)")
                      .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_HAY_APERT_NO_CONF"))),
                  {Numero(EjercicioActual), Fecha(dia), Fecha(dia), egresos ? QStringLiteral("PDCE") : QStringLiteral("PDCI")})
              .value_or(QString()) == QLatin1String("S"))
    filtro += QStringLiteral(", Incluye movimientos de apertura no confirmados");
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  RPT_SetSQLQuery(ConsultaReporte(pedido.QueryCondicion));
  RPT_AgregarFormula(QStringLiteral("ejercicio= '") + QString::number(EjercicioActual) + QStringLiteral("'"));
  // Without a date the formula is still sent, with an empty text between its quotes.
  RPT_AgregarFormula(QStringLiteral("FechaDeRegistro= '") + (dia ? dia->toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
                     QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("Filtro= '") + filtro + QStringLiteral("'"));
  RPT_ImprimirReporte(this, nullptr, pedido.NomLogicoConsulta, plantilla, nullptr, 73, 0);
  return true;
}
