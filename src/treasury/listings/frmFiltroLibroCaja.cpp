/*
 * Runs the cash book from a filter window in two stages that share the stored period. Accepting
 * checks both dates against the working year, has a database routine fill the user's rows and, if
 * that succeeded, keeps the dates and closes the window as accepted. Printing comes afterwards: it
 * counts those rows, builds the report's query and formulas from the kept dates and the option
 * boxes, and sends the report. So printing needs an accepted run before it, or the dates it prints
 * are empty.
 */
#include "treasury/listings/frmFiltroLibroCaja.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoArbol.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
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
#include <QStatusBar>

using Func_NalvoGeneral::HabilitarControl;

frmFiltroLibroCaja::frmFiltroLibroCaja(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroLibroCaja"));
  setWindowTitle(QStringLiteral("Libro Caja"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("Tmp_Libro_Caja"));
  sNomTablaPrincipalLogico = QStringLiteral("Libro Caja");

  std::vector<QCheckBox*> checks;
  QGroupBox* marco =
      MarcoFiltro::Crear(*this, QStringLiteral("Frame1"), {"&Ejercicio", "&Rango de Fechas:"}, checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  MtbDesde0 = new controles::MyTextBox(marco);
  MtbDesde0->setObjectName(QStringLiteral("MtbDesde0"));
  MtbDesde0->setKeysValidos(QStringLiteral("0123456789"));
  MtbDesde0->setMaxLength(4);
  DtbDesde1 = new controles::DateTimeBox(marco);
  DtbDesde1->setObjectName(QStringLiteral("DtbDesde1"));
  DtbDesde2 = new controles::DateTimeBox(marco);
  DtbDesde2->setObjectName(QStringLiteral("DtbDesde2"));
  auto* al = new QLabel(QStringLiteral("al"), marco);
  al->setObjectName(QStringLiteral("Lbl4"));
  filas->addWidget(MtbDesde0, 0, 1);
  filas->addWidget(DtbDesde1, 1, 1);
  filas->addWidget(al, 1, 2);
  filas->addWidget(DtbDesde2, 1, 3);
  // Slots 0 to 2 stay null, so code that walks this vector must test the pointer before using it.
  CheckAux.assign(4, nullptr);
  CheckAux[3] = new QCheckBox(QStringLiteral("&Sintético"), marco);
  CheckAux[3]->setObjectName(QStringLiteral("CheckAux3"));
  CheckExcluir = new QCheckBox(QStringLiteral("E&xcluir movimientos de cierre"), marco);
  CheckExcluir->setObjectName(QStringLiteral("CheckExcluir"));
  CheckInclApert = new QCheckBox(QStringLiteral("I&ncluir movimientos de apertura no confirmados"), marco);
  CheckInclApert->setObjectName(QStringLiteral("CheckInclApert"));
  int fila = 2;
  for (QCheckBox* c : {CheckAux[3], CheckExcluir, CheckInclApert}) {
    filas->addWidget(c, fila++, 0, 1, 4);
    // text() returns a copy, so the box keeps its shortcut mark while the status bar shows, for
    // example, "Sintético". The pointer is captured by value because the loop variable is gone
    // when the click comes.
    connect(c, &QCheckBox::clicked, this, [this, c] { BarradeEstado()->showMessage(c->text().remove(u'&')); });
  }
  MarcoFiltro::Terminar(*this, marco,
                        {{"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"}, {"CmdConsultar", "C&onsultar"},
                         {"CmdCerrar", "Ce&rrar"}});
  AgregarFiltro(sNomTablaPrincipal, QStringLiteral("Ejercicio"), checks[0], MtbDesde0);
  AgregarFiltro(sNomTablaPrincipal, QStringLiteral("fecha_desde"), checks[1], DtbDesde1, DtbDesde2, false, {}, al);
  EvaluaCantRegistros = true;
  SetTabIndexControlesFiltro();
  TerminarCarga();
  InformesBancarios::AceptarPropio(*this, [this] { Aceptar(); });
  for (controles::DateTimeBox* d : {DtbDesde1, DtbDesde2}) d->setPermiteValueNull(false);
  // A virtual call inside a constructor runs this class's version. A derived window with its own
  // PresetFechas has to call it from its own constructor to get its period at opening.
  PresetFechas();
  BlanquearFiltros(false);
}

frmFiltroLibroCaja::~frmFiltroLibroCaja() = default;

void frmFiltroLibroCaja::PresetFechas() {
  // The period is always given; by default, one day: the year's last open
  // day or today, whichever is earlier.
  const QSignalBlocker bloqueo(Check[1]);
  // setChecked emits toggled when the state changes. The blocker keeps that from starting handlers
  // while Check_Click is putting the row back.
  Check[1]->setChecked(true);
  Check[1]->setEnabled(false);
  const QDate dia = InformesBancarios::UltimoDiaHastaHoy();
  DtbDesde1->setValue(dia);
  DtbDesde2->setValue(dia);
  HabilitarControl(*DtbDesde1, true);
  HabilitarControl(*DtbDesde2, true);
}

// The period row can't be switched off: touching it restores the tick and the proposed dates,
// discarding those typed. Other rows enable or disable their boxes as usual.
void frmFiltroLibroCaja::Check_Click(int Index, bool marcado) {
  if (Index == 1) {
    PresetFechas();
    return;
  }
  HabilitaControlesFiltro(Index, marcado);
}

// Both routines receive the same six arguments from Aceptar, so an override must name a routine
// with that same parameter list.
QString frmFiltroLibroCaja::RutinaLlenado() const {
  return CheckAux[3]->isChecked() ? QStringLiteral("QMB_GENERAR_LIBRO_CAJA_SINT_CL")
                                  : QStringLiteral("QMB_GENERAR_LIBRO_CAJA_CL");
}

void frmFiltroLibroCaja::Aceptar() {
  const std::optional<QDate> desde = DtbDesde1->Value();
  const std::optional<QDate> hasta = DtbDesde2->Value();
  // The empty test comes first because dereferencing an empty optional is undefined.
  if (!desde || !Func_NalvoCalend::FechaEnEjercicio(*desde, EjercicioActual, true)) {
    Func_NalvoGeneral::DarFoco(DtbDesde1);
    return;
  }
  if (!hasta || !Func_NalvoCalend::FechaEnEjercicio(*hasta, EjercicioActual, true)) {
    Func_NalvoGeneral::DarFoco(DtbDesde2);
    return;
  }
  auto sn = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
  using namespace InformesBancarios;
  // Types and values pair by position, so a change in one list needs the same change in the other.
  // With closing entries excluded and openings not included, the last two values are "S" and "N".
  const bool lleno = LlenarYConfirmar(
      RutinaLlenado(),
      {"numeric", "numeric", "date", "date", "text", "text"},
      {Numero(CodUsuario), Numero(EjercicioActual), Fecha(desde), Fecha(hasta), sn(CheckExcluir), sn(CheckInclApert)});
  if (lleno) {
    // Stored after a successful fill, so the printed period is the one the rows were made for. A
    // failed run leaves the earlier dates.
    desde_ = *desde;
    hasta_ = *hasta;
  }
  // Set before done(), which ends the dialog, so whoever reads the flag on closing finds the
  // result.
  AceptoForm = lleno;
  done(lleno ? Accepted : Rejected);
}

bool frmFiltroLibroCaja::Imprimir(const PedidoImpresion& pedido) {
  plataforma::CursorEspera espera;
  const long long n = InformesBancarios::CantidadFilasUsuario(
      Func_NalvoOwner::CalificarConOwner(QStringLiteral("TMP_LIBRO_CAJA")), QStringLiteral("cod_usuario"), QString());
  if (n == 0) {
    const int r = Func_NalvoErrores::MostrarMensaje(180);
    // With no rows the user decides: Yes or Accept prints an empty book, and another answer
    // cancels with false.
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return false;
  }
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  // The spaces keep ORDER BY apart from the last word of the query, which must come without an
  // ordering of its own.
  RPT_SetSQLQuery(pedido.QueryCondicion + QString(16, u' ') + QStringLiteral("ORDER BY nro_orden"));
  if (CheckAux[3]->isChecked()) RPT_AgregarFormula(QString::fromUtf8("Sintetico= 'Sintético'"));
  RPT_AgregarFormula(QStringLiteral("ejercicio= '") + QString::number(EjercicioActual) + QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("fechaDesde= '") + desde_.toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("fechaHasta= '") + hasta_.toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral("'"));
  // The closing entries are mentioned either way, the openings just when ticked. With both ticked
  // it reads "Excluye Movimientos de Cierre, Incluye movimientos de apertura no confirmados".
  RPT_AgregarFormula(QStringLiteral("Filtro= '") +
                     (CheckExcluir->isChecked() ? QStringLiteral("Excluye Movimientos de Cierre")
                                                : QStringLiteral("Incluye Movimientos de Cierre")) +
                     (CheckInclApert->isChecked() ? QStringLiteral(", Incluye movimientos de apertura no confirmados")
                                                  : QString()) +
                     QStringLiteral("'"));
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("Libro Caja"), QStringLiteral("Qmb_LibroCaja.rpt"), nullptr, 73, 0);
  return true;
}
