/*
 * Has a database routine fill the user's rows of a work table for one day of the working year,
 * then prints those rows as a report. The constructor lays out the filter rows and puts Aceptar in
 * charge of the accept button. Aceptar checks the input, runs the routine and, once the rows are
 * committed, keeps the day and the filter text for Imprimir. Imprimir also reads the currency box
 * and the date combo as they stand at that moment, so it depends on an Aceptar that succeeded and
 * on those controls being left alone afterwards.
 */
#include "treasury/listings/FrmFiltroResumenMovDiarios.h"

#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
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
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QStatusBar>

FrmFiltroResumenMovDiarios::FrmFiltroResumenMovDiarios(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("FrmFiltroResumenMovDiarios"));
  setWindowTitle(QStringLiteral("Resumen de Movimientos Diarios"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("TMP_QMB_RESUMEN_MOV_DIARIOS"));
  sNomTablaPrincipalLogico = QStringLiteral("Resumen de Movimientos Diarios");

  std::vector<QCheckBox*> checks;
  QGroupBox* marco =
      MarcoFiltro::Crear(*this, QStringLiteral("Frame1"), {"&Ejercicio", "&Fecha del resumen"}, checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  MtbDesde0 = new controles::MyTextBox(marco);
  MtbDesde0->setObjectName(QStringLiteral("MtbDesde0"));
  MtbDesde0->setKeysValidos(QStringLiteral("0123456789"));
  MtbDesde0->setMaxLength(4);
  DtbDesde1 = new controles::DateTimeBox(marco);
  DtbDesde1->setObjectName(QStringLiteral("DtbDesde1"));
  filas->addWidget(MtbDesde0, 0, 1);
  filas->addWidget(DtbDesde1, 1, 1);
  // Slots 0 and 1 stay null because the index doubles as the grid row and the CheckDep number; a
  // loop over CheckAux has to start at 2.
  CheckAux.assign(5, nullptr);
  const char* const titulos[] = {"&Resumen realizado por", "&Incluye depósitos a confirmar", "&Discrimina Moneda"};
  for (int i = 2; i <= 4; ++i) {
    CheckAux[i] = new QCheckBox(QString::fromUtf8(titulos[i - 2]), marco);
    CheckAux[i]->setObjectName(QStringLiteral("CheckDep%1").arg(i));
    // Row 2 takes one column, which leaves columns 1 to 3 for CboDesde2; rows 3 and 4 span four.
    filas->addWidget(CheckAux[i], i, 0, 1, i == 2 ? 1 : 4);
    connect(CheckAux[i], &QCheckBox::toggled, this, [this, i](bool marcado) { CheckDep_Click(i, marcado); });
  }
  CboDesde2 = new QComboBox(marco);
  CboDesde2->setObjectName(QStringLiteral("CboDesde2"));
  // The first text is what Imprimir prints and the second is the code Aceptar sends to the
  // routine. The order counts too: ticking CheckAux[2] selects item 0, the registration date.
  controles::agregarItemCombo(*CboDesde2, QStringLiteral("Fecha de registro"), QStringLiteral("FECHA_REGISTRO"));
  controles::agregarItemCombo(*CboDesde2, QStringLiteral("Fecha del Documento"), QStringLiteral("FECHA_DOCUMENTO"));
  filas->addWidget(CboDesde2, 2, 1, 1, 3);
  MarcoFiltro::Terminar(*this, marco,
                        {{"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"}, {"CmdConsultar", "C&onsultar"},
                         {"CmdCerrar", "Ce&rrar"}});
  AgregarFiltro(sNomTablaPrincipal, QStringLiteral("Ejercicio"), checks[0], MtbDesde0);
  AgregarFiltro(sNomTablaPrincipal, QStringLiteral("fecha"), checks[1], DtbDesde1);
  SetTabIndexControlesFiltro();
  TerminarCarga();
  // The button is looked up by name, so this has to follow MarcoFiltro::Terminar, which is given
  // the CmdAceptar name.
  InformesBancarios::AceptarPropio(*this, [this] { Aceptar(); });
  InformesBancarios::DiaSiempreDado(*Check[1], *DtbDesde1);
  CheckAux[4]->setChecked(true);
  // CheckAux[2] starts unticked, so no toggled signal has run its handler yet. Without this call
  // the combo would stay enabled on its first item while its box is unticked.
  CheckDep_Click(2, false);
  if (auto* consultar = findChild<QPushButton*>(QStringLiteral("CmdConsultar"))) consultar->setEnabled(false);
  BlanquearFiltros(false);
}

FrmFiltroResumenMovDiarios::~FrmFiltroResumenMovDiarios() = default;

void FrmFiltroResumenMovDiarios::Check_Click(int Index, bool marcado) {
  // The day's row stays ticked with its date.
  if (Index == 1) return;
  HabilitaControlesFiltro(Index, marcado);
}

// Ticking box 2 enables the combo on item 0; unticking it disables the combo and clears it to -1.
// The other boxes just show their caption, whose "&" is removed from a copy.
void FrmFiltroResumenMovDiarios::CheckDep_Click(int Index, bool marcado) {
  BarradeEstado()->showMessage(CheckAux[Index]->text().remove(u'&'));
  if (Index != 2) return;
  CboDesde2->setEnabled(marcado);
  CboDesde2->setCurrentIndex(marcado ? 0 : -1);
}

// The first check that fails returns with the window still open. Once the routine has been called
// the window closes either way, as Accepted or Rejected.
void FrmFiltroResumenMovDiarios::Aceptar() {
  if (!Check[1]->isChecked()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("la fecha del resumen")});
    return;
  }
  // With box 2 unticked the index is -1, but the method then returns before this code is used.
  const QString tipoFecha = controles::codigoItemCombo(*CboDesde2, CboDesde2->currentIndex());
  const bool depositos = CheckAux[3]->isChecked();
  textoDepositos_ = depositos ? QString::fromUtf8("Incluye Depósitos a Confirmar")
                              : QString::fromUtf8("No Incluye Depósitos a Confirmar");
  if (!CheckAux[2]->isChecked()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("el tipo de fecha")});
    // Ticking the box fires CheckDep_Click, which enables the combo; a disabled combo could not
    // take the focus asked for next. The user still has to accept again.
    CheckAux[2]->setChecked(true);
    Func_NalvoGeneral::DarFoco(CboDesde2);
    return;
  }
  const std::optional<QDate> dia = DtbDesde1->Value();
  // The test for an empty box comes first because *dia may be read only when there is a value.
  if (!dia || !Func_NalvoCalend::FechaEnEjercicio(*dia, EjercicioActual, true)) {
    Func_NalvoGeneral::DarFoco(DtbDesde1);
    return;
  }
  using namespace InformesBancarios;
  // Types and values pair up by position: year, user, day, deposits, kind of date, currency.
  // Deposits go as "N" when ticked and "C" when not, while the currency flag uses "S" and "N".
  const bool lleno = LlenarYConfirmar(
      QStringLiteral("QMB_RESUMEN_MOV_DIARIOS"), {"numeric", "numeric", "date", "text", "text", "text"},
      {Numero(EjercicioActual), Numero(CodUsuario), Fecha(dia), depositos ? QStringLiteral("N") : QStringLiteral("C"),
       tipoFecha, CheckAux[4]->isChecked() ? QStringLiteral("S") : QStringLiteral("N")});
  if (lleno) {
    fechaResumen_ = *dia;
    sSQLWhereFiltroConsulta = ArmarFiltro();
  }
  AceptoForm = lleno;
  done(lleno ? Accepted : Rejected);
}

bool FrmFiltroResumenMovDiarios::Imprimir(const PedidoImpresion& pedido) {
  plataforma::CursorEspera espera;
  // Only the user's own rows of the day say whether there is something to
  // print.
  const QString condicion = sSQLWhereFiltroConsulta.isEmpty() ? QString() : QStringLiteral(" AND ") + sSQLWhereFiltroConsulta;
  // The filter is joined with " AND " because the count already has its own condition on the user.
  if (InformesBancarios::CantidadFilasUsuario(sNomTablaPrincipal, QStringLiteral("usuario"), condicion) == 0) {
    const int r = Func_NalvoErrores::MostrarMensaje(180);
    // An empty table does not stop the print by itself: answering Yes or OK goes on, another
    // answer returns false.
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return false;
  }
  const bool porMoneda = CheckAux[4]->isChecked();
  const QString plantilla =
      porMoneda ? QStringLiteral("Qmb_ResumenMovDiariosXmoneda.rpt") : QStringLiteral("Qmb_ResumenMovDiarios.rpt");
  // An index of -1 falls back to item 0, so the title below gets a real description.
  const int item = CboDesde2->currentIndex() < 0 ? 0 : CboDesde2->currentIndex();
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  RPT_SetSQLQuery(pedido.QueryCondicion);
  RPT_AgregarFormula(QStringLiteral("ejercicio= '") + QString::number(EjercicioActual) + QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("FechaDelResumen= '") + controles::descripcionItemCombo(*CboDesde2, item) +
                     QStringLiteral(":") + fechaResumen_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("Filtro1= '") + textoDepositos_ + QStringLiteral("'"));
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("Resumen de Movimientos Diarios"), plantilla, nullptr, 73, 0);
  return true;
}
