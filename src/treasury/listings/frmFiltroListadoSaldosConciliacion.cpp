/*
 * Asks for one bank account and a period, and prints the account's reconciliation balances in
 * detail or as a summary. A change in the account number makes NumeroCambio refresh the account
 * boxes and the start of the period. Aceptar checks the number; Imprimir then gets a proposed
 * balance from the database, has the user confirm or correct it in the small modal dialog, and
 * keeps it in saldoInicial_. That one value goes both to the routine that fills the work table and
 * to the report heading, so the two agree. EmitirListado prints either form from the same query.
 */
#include "treasury/listings/frmFiltroListadoSaldosConciliacion.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Decimal.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/common/MarcoFiltro.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/listings/FilasCuentaBancaria.h"
#include "treasury/listings/InformesBancarios.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using Func_NalvoGeneral::HabilitarControl;

namespace {
// An empty box gives an empty text, so labels and formulas can be built without testing the date
// first.
QString fechaTexto(const controles::DateTimeBox* d) {
  return d->Value() ? d->Value()->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
}  // namespace

// Saldo works in both directions: the caller sets it before showing the dialog, showEvent copies
// it into the box, and Accept writes the confirmed figure back.
frmSaldoInicial::frmSaldoInicial(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmSaldoInicial"));
  setWindowTitle(QStringLiteral("Saldo"));
  lblLabels1 = new QLabel(QStringLiteral("Saldo a la Fecha "), this);
  lblLabels1->setObjectName(QStringLiteral("lblLabels1"));
  NbxSaldo = new controles::numberBox(this);
  NbxSaldo->setObjectName(QStringLiteral("NbxSaldo"));
  // Two decimals with negatives allowed, so a balance such as -1234.50 can be entered. The maximum
  // is built from text and so does not pass through a floating point literal.
  NbxSaldo->setDecimales(2);
  NbxSaldo->setPermiteNegativos(true);
  NbxSaldo->setValorMax(plataforma::Decimal::desdeTextoOCero(QStringLiteral("9999999999999.99")));
  auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  aceptar->setObjectName(QStringLiteral("CmdAceptar"));
  aceptar->setToolTip(QStringLiteral("Aceptar"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("CmdCancelar"));
  cancelar->setToolTip(QStringLiteral("Cancelar"));
  auto* barra = new QStatusBar(this);
  barra->setObjectName(QStringLiteral("BarradeEstado"));
  barra->showMessage(QStringLiteral("Ingrese un saldo"));
  auto* capa = new QVBoxLayout(this);
  auto* fila = new QHBoxLayout;
  fila->addWidget(lblLabels1);
  fila->addWidget(NbxSaldo, 1);
  capa->addLayout(fila);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(aceptar);
  botones->addWidget(cancelar);
  capa->addLayout(botones);
  capa->addWidget(barra);
  // aTexto(2) leaves Saldo as text with two decimals, the form showEvent reads and the filter
  // window passes on. Callers must test AceptoForm before using it.
  connect(aceptar, &QPushButton::clicked, this, [this] {
    Saldo = NbxSaldo->Value().aTexto(2);
    AceptoForm = true;
    accept();
  });
  // Cancel leaves Saldo as the caller set it. Closing with Escape or from the title bar does not
  // pass through here, but AceptoForm starts as false, so a new dialog closed that way also counts
  // as cancelled.
  connect(cancelar, &QPushButton::clicked, this, [this] {
    AceptoForm = false;
    reject();
  });
}

// The box is filled on showing and not in the constructor, because the caller assigns Saldo after
// the dialog has been constructed.
void frmSaldoInicial::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  NbxSaldo->setValue(plataforma::Decimal::desdeTextoOCero(Saldo));
  NbxSaldo->setFocus();
}

frmFiltroListadoSaldosConciliacion::frmFiltroListadoSaldosConciliacion(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroListadoSaldosConciliacion"));
  setWindowTitle(QStringLiteral("Saldos de la Conciliación Bancaria"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("TMP_QMB_SALDOS_CONCILIACION"));
  sNomTablaPrincipalLogico = QStringLiteral("Resumenes Bancarios");

  std::vector<QCheckBox*> checks;
  QGroupBox* marco = MarcoFiltro::Crear(
      *this, QStringLiteral("Frame1"), {"&Fecha:", "&Banco:", "&Sucursal:", "C&uenta Bancaria:", "C&uenta Contable:"},
      checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  DtbDesde0 = new controles::DateTimeBox(marco);
  DtbDesde0->setObjectName(QStringLiteral("DtbDesde0"));
  DtbHasta0 = new controles::DateTimeBox(marco);
  DtbHasta0->setObjectName(QStringLiteral("DtbHasta0"));
  auto* al0 = new QLabel(QStringLiteral("al"), marco);
  filas->addWidget(DtbDesde0, 0, 1);
  filas->addWidget(al0, 0, 2);
  filas->addWidget(DtbHasta0, 0, 3);
  cuenta = new FilasCuentaBancaria(marco, filas, 1);

  Op_FechaDoc = new QRadioButton(QStringLiteral("Fecha Documento"), marco);
  Op_FechaDoc->setObjectName(QStringLiteral("Op_FechaDoc"));
  Op_FechaReg = new QRadioButton(QStringLiteral("Fecha Registro"), marco);
  Op_FechaReg->setObjectName(QStringLiteral("Op_FechaReg"));
  filas->addWidget(Op_FechaDoc, 5, 1);
  filas->addWidget(Op_FechaReg, 5, 3);
  // Slots 10 to 12 are the ones used here and the rest stay null. The indexes are not grid rows:
  // aux places check 10 in row 6, 11 in row 7 and 12 in row 8.
  CheckAux.assign(13, nullptr);
  auto aux = [&](int i, const QString& texto, int fila) {
    CheckAux[size_t(i)] = new QCheckBox(texto, marco);
    CheckAux[size_t(i)]->setObjectName(QStringLiteral("CheckAux%1").arg(i));
    filas->addWidget(CheckAux[size_t(i)], fila, 0);
    return CheckAux[size_t(i)];
  };
  aux(10, QStringLiteral("Incluye Comprobantes Emitidos"), 6);
  aux(11, QStringLiteral("Fecha de Conciliación hasta:"), 7);
  aux(12, QStringLiteral("Fecha Pagado:"), 8);
  DtbHasta11 = new controles::DateTimeBox(marco);
  DtbHasta11->setObjectName(QStringLiteral("DtbHasta11"));
  DtbDesde12 = new controles::DateTimeBox(marco);
  DtbDesde12->setObjectName(QStringLiteral("DtbDesde12"));
  DtbHasta12 = new controles::DateTimeBox(marco);
  DtbHasta12->setObjectName(QStringLiteral("DtbHasta12"));
  filas->addWidget(DtbHasta11, 7, 1);
  filas->addWidget(DtbDesde12, 8, 1);
  filas->addWidget(new QLabel(QStringLiteral("al"), marco), 8, 2);
  filas->addWidget(DtbHasta12, 8, 3);

  MarcoFiltro::Terminar(*this, marco,
                        {{"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"}, {"CmdConsultar", "C&onsultar"},
                         {"CmdCerrar", "Ce&rrar"}});

  const QString tabla = sNomTablaPrincipal;
  AgregarFiltro(tabla, QStringLiteral("TMP_QMB_CONSULTA_CONCILIACION.fecha"), checks[0], DtbDesde0, DtbHasta0, true,
                {}, al0);
  AgregarFiltro(tabla, QStringLiteral("TMP_QMB_CONSULTA_CONCILIACION.banco"), checks[1], cuenta->CtbDesde1, nullptr,
                true);
  AgregarFiltro(tabla, QStringLiteral("TMP_QMB_CONSULTA_CONCILIACION.sucursal"), checks[2], cuenta->CtbDesde2,
                nullptr, true);
  AgregarFiltro(tabla, QStringLiteral("TMP_QMB_CONSULTA_CONCILIACION.cuenta_ban"), checks[3], cuenta->MtbDesde3,
                nullptr, true);
  AgregarFiltro(tabla, QStringLiteral("TMP_QMB_CONSULTA_CONCILIACION.cuenta"), checks[4], cuenta->MtbDesde4, nullptr,
                true);
  // The lookup is tied to the bank account number alone; the other account boxes are results of
  // that number and are disabled further down.
  AgregarConsulta(cuenta->MtbDesde3, [this] { return ConsultarCuenta(); });
  SetTabIndexControlesFiltro();
  TerminarCarga();
  InformesBancarios::AceptarPropio(*this, [this] { Aceptar(); });

  // Rows 4 and 5 only show the account; the number is the one value typed.
  Check[4]->setEnabled(false);
  Check[3]->setEnabled(false);
  Check[3]->setChecked(true);
  // Row 3 is ticked and locked, so its box is enabled explicitly: the account number is required
  // and must stay editable.
  HabilitaControlesFiltro(3, true);
  Check[0]->setChecked(true);
  Check[0]->setEnabled(false);
  // Bank and branch follow from the account number, so their checks stay off and cannot be ticked.
  for (int i : {1, 2}) {
    Check[size_t(i)]->setChecked(false);
    Check[size_t(i)]->setEnabled(false);
  }
  HabilitarControl(*cuenta->MtbDesde4, false);
  HabilitarControl(*cuenta->CtbDesde1, false);
  HabilitarControl(*cuenta->CtbDesde2, false);
  cuenta->Blanquear();
  // Changing the choice makes both radio buttons emit toggled, one turning off and one turning on.
  // Testing si lets just the newly chosen one put its text on the check of the date row.
  connect(Op_FechaDoc, &QRadioButton::toggled, this, [this](bool si) { if (si) Check[0]->setText(Op_FechaDoc->text()); });
  connect(Op_FechaReg, &QRadioButton::toggled, this, [this](bool si) { if (si) Check[0]->setText(Op_FechaReg->text()); });
  // Comes after the two connections, so that this first selection also sets the caption, to "Fecha
  // Documento".
  Op_FechaDoc->setChecked(true);

  for (controles::DateTimeBox* d : {DtbDesde0, DtbHasta0, DtbHasta11}) d->setPermiteValueNull(false);
  if (const QDate d = InformesBancarios::PrimerDiaHabil(); d.isValid()) DtbDesde0->setValue(d);
  DtbHasta0->setValue(InformesBancarios::UltimoDiaHastaHoy());
  // The start of the period is worked out by NumeroCambio and not typed; the end is the part the
  // user may change.
  HabilitarControl(*DtbDesde0, false);
  HabilitarControl(*DtbHasta0, true);
  // The cut-off starts where the period ends.
  DtbHasta11->setValue(DtbHasta0->Value().value_or(QDate()));
  // The cut-off always applies, so its check is fixed and the user can change the date but not
  // remove it.
  CheckAux[11]->setChecked(true);
  CheckAux[11]->setEnabled(false);
  // The paid-date range is optional: it begins empty and disabled until its check is ticked.
  for (controles::DateTimeBox* d : {DtbDesde12, DtbHasta12}) {
    d->setPermiteValueNull(true);
    d->setValue(QDate());
    HabilitarControl(*d, false);
  }
  // Ticking forbids empty dates and gives a box without a date the end of the period; a box that
  // already has a date keeps it. With a period ending on the 30th, both boxes start at the 30th.
  // Unticking allows empty dates again before clearing the boxes, and that order has to stay.
  connect(CheckAux[12], &QCheckBox::toggled, this, [this](bool marcado) {
    for (controles::DateTimeBox* d : {DtbDesde12, DtbHasta12}) {
      d->setPermiteValueNull(!marcado);
      if (marcado && !d->Value()) d->setValue(DtbHasta0->Value().value_or(QDate()));
      if (!marcado) d->setValue(QDate());
      HabilitarControl(*d, marcado);
    }
  });
  // Connected last, so nothing done while the window is being built reaches NumeroCambio and its
  // queries.
  connect(cuenta->MtbDesde3, &controles::MyTextBox::Change, this, [this] { NumeroCambio(); });
}

frmFiltroListadoSaldosConciliacion::~frmFiltroListadoSaldosConciliacion() = default;

// Runs whenever the number box reports a change, so an incomplete or unknown number is normal
// here: the account boxes just stay blank and no message appears. Aceptar is where a wrong number
// is reported.
void frmFiltroListadoSaldosConciliacion::NumeroCambio() {
  cuenta->Blanquear();
  const QString numero = cuenta->MtbDesde3->Text();
  // A bank account number may belong to several ledger accounts in the year. The order takes the
  // highest cta_fisica and then the lowest account, so the choice does not vary between runs: of
  // 111 and 112 with equal cta_fisica, 111 is taken. Year and number are bound values.
  const std::optional<QString> contable = InformesBancarios::ValorLigado(
      QStringLiteral("SELECT cuenta FROM %1 WHERE ejercicio=? AND nro_cuenta=? ORDER BY cta_fisica DESC, cuenta LIMIT 1")
          .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("LUP_CUENTAS"))),
      {QString::number(EjercicioActual), numero});
  if (contable) {
    QString banco, sucursal, nro, denominacion;
    bool automatico = false;
    // The account boxes were blanked at the start, so when the validation fails they remain empty
    // and do not show a previous account.
    if (Glob_QMB::ValidarCuenta(*contable, banco, sucursal, nro, denominacion, true, false, false,
                                Glob_QMB::kModoListaMonedas, QString(), automatico))
      cuenta->Mostrar(banco, sucursal, *contable, denominacion);
  }
  // The period starts at the account's first movement when that is earlier
  // than the year's first open day.
  const QDate primerDia = InformesBancarios::PrimerDiaHabil();
  const std::optional<QString> primerMov = InformesBancarios::ValorLigado(
      QStringLiteral("SELECT %1(?)::date").arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_FechaPrimerMovCuenta"))),
      {numero});
  // The date comes back as text in ISO form, which is what fromString expects. No value, or text
  // that is not a date, gives an invalid QDate, handled in the next step.
  const QDate mov = primerMov ? QDate::fromString(*primerMov, Qt::ISODate) : QDate();
  // Takes the earlier of two dates, either of which may be missing. With a first open day of 2
  // January, a first movement on 15 December before it gives 15 December, and one on 10 March
  // gives 2 January. If the open day is missing the movement is used; if both are, the box keeps
  // its date.
  const QDate desde = mov.isValid() && (!primerDia.isValid() || mov < primerDia) ? mov : primerDia;
  if (desde.isValid()) DtbDesde0->setValue(desde);
}

std::optional<QString> frmFiltroListadoSaldosConciliacion::ConsultarCuenta() {
  QString banco, sucursal, contable, denominacion;
  const QString numero = Glob_QMB::SeleccionarCuentaBancaria(banco, sucursal, contable, denominacion);
  if (numero.isEmpty()) return std::nullopt;
  // The number must go in before Mostrar: a Change raised here makes NumeroCambio blank the
  // account boxes, which in the opposite order would wipe what Mostrar had written.
  cuenta->MtbDesde3->setText(numero);
  cuenta->Mostrar(banco, sucursal, contable, denominacion);
  return numero;
}

// No check is consulted, because the account row is always in use. An unknown number stops here
// with a message and the window keeps what was entered.
void frmFiltroListadoSaldosConciliacion::Aceptar() {
  QString banco, sucursal, contable, denominacion;
  if (!Glob_QMB::CuentaPorNroCuenta(cuenta->MtbDesde3->Text(), banco, sucursal, contable, denominacion, false)) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La cuenta seleccionada no es válida"),
                                           QStringLiteral("Error"));
    return;
  }
  CmdAceptar_Click();
}

// Returns false if the balance dialog is cancelled, the fill fails or the user declines to go on,
// and true once the report has been requested.
bool frmFiltroListadoSaldosConciliacion::Imprimir(const PedidoImpresion& pedido) {
  using namespace InformesBancarios;
  const std::optional<QDate> hasta = DtbHasta0->Value();
  const QString numero = cuenta->MtbDesde3->Text();
  // Asks the database for the balance of the account at the end of the period; when it gives no
  // value, "0" is proposed.
  const QString propuesto =
      ValorLigado(QStringLiteral("SELECT %1(?::date, ?)")
                      .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_saldo_inicial_conc_IN_FH"))),
                  {Fecha(hasta), numero})
          .value_or(QStringLiteral("0"));
  {
    // The dialog has a block of its own and the wait cursor is created after it, so that cursor
    // does not cover the time the user spends on the balance.
    frmSaldoInicial dialogo;
    dialogo.lblLabels1->setText(dialogo.lblLabels1->text() + fechaTexto(DtbHasta0) + QStringLiteral(" :"));
    dialogo.Saldo = Func_NalvoGeneral::NvlNumero(propuesto, QStringLiteral("0"));
    if (QWidget* principal = parentWidget()) dialogo.setWindowIcon(principal->window()->windowIcon());
    plataforma::interaccion().ejecutarModal(dialogo);
    // Leaving here runs no fill, and saldoInicial_ keeps the value of an earlier print.
    if (!dialogo.AceptoForm) return false;
    saldoInicial_ = dialogo.Saldo;
  }
  plataforma::CursorEspera espera;
  auto sn = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
  const bool pagado = CheckAux[12]->isChecked();
  // Twelve types and twelve values in parallel, so a change in one list needs the same change in
  // the other. The balance is passed as text for a numeric argument. The date kind is 0 for the
  // document date and 1 for the registration date, the same codes EmitirListado puts in f_Titulo.
  // The paid dates go as null unless their check is ticked.
  const bool lleno = LlenarYConfirmar(
      QStringLiteral("QMB_GENERAR_SALDOS_CONCILIA_V2"),
      {"numeric", "date", "date", "text", "numeric", "numeric", "date", "text", "text", "date", "date", "numeric"},
      {Numero(CodUsuario), Fecha(DtbDesde0->Value()), Fecha(hasta), Texto(numero), Texto(saldoInicial_),
       Numero(Op_FechaDoc->isChecked() ? 0 : 1), Fecha(DtbHasta11->Value()), sn(CheckAux[10]), sn(CheckAux[12]),
       pagado ? Fecha(DtbDesde12->Value()) : std::nullopt, pagado ? Fecha(DtbHasta12->Value()) : std::nullopt,
       Numero(EjercicioActual)});
  if (!lleno) return false;
  // Total rows are left out so the message gives the number of movements: 5 movements and 3 totals
  // count as 5, and an account with nothing but totals counts as 0.
  const long long n = CantidadFilasUsuario(sNomTablaPrincipal, QStringLiteral("usuario"),
                                           QStringLiteral(" and tipo_item not in ('TOTMAS','TOTMEN','TOTFIN')"));
  // One window serves two tasks, and the name in the request tells the summary from the listing.
  const bool resumen = pedido.NomFisicoConsulta == kTareaResumen;
  // Starting from Yes lets a summary with rows print without a question. With no rows either task
  // shows message 180, and a listing with rows asks with message 275.
  int r = plataforma::RespSi;
  if (n == 0)
    r = Func_NalvoErrores::MostrarMensaje(180);
  else if (!resumen)
    r = Func_NalvoErrores::MostrarMensaje(275, {QString::number(n), QStringLiteral("registros")});
  if (r != plataforma::RespSi && r != plataforma::RespAceptar) return false;
  // Reads all the user's rows, totals included, in a fixed order. The condition and order of the
  // request are not added here, since account and dates already went into the fill.
  const QString consulta = QStringLiteral(" SELECT * FROM ") + sNomTablaPrincipal + QStringLiteral(" WHERE usuario=") +
                           QString::number(CodUsuario) + QString(32, u' ') +
                           QStringLiteral("ORDER BY orden, tipo_item, fecha, comprob_tipo, comprob_nro");
  EmitirListado(resumen ? QStringLiteral("QMB_ResumenSaldosConciliacion.rpt")
                        : QStringLiteral("QMB_SaldosConciliacion.rpt"),
                consulta);
  return true;
}

// Prints the listing or the summary; the template is the one difference between them. The account
// details are taken from the boxes on screen, so it must run while they still show the account
// used for the fill.
void frmFiltroListadoSaldosConciliacion::EmitirListado(const QString& plantilla, const QString& consulta) {
  using namespace Func_NalvoImpresion;
  const QString hasta = fechaTexto(DtbHasta0);
  // The name arrives with its equals sign, as in "Banco=", and the value is quoted here, so
  // callers pass plain text.
  auto formula = [](const QString& nombre, const QString& valor) {
    RPT_AgregarFormula(nombre + RPT_EntrecomillarFormula(valor, QStringLiteral(" ")));
  };
  RPT_Inicializar(true);
  RPT_SetSQLQuery(consulta);
  formula(QStringLiteral("FechaDelResumen= "), QStringLiteral("Fecha: hasta el ") + hasta);
  formula(QStringLiteral("FechaHasta="), hasta);
  formula(QStringLiteral("Banco="), cuenta->CtbDesde1->TextCombo());
  formula(QStringLiteral("Sucursal="), cuenta->CtbDesde2->TextCombo());
  formula(QStringLiteral("Cuenta="), cuenta->MtbDesde3->Text());
  formula(QStringLiteral("CuentaCon="), cuenta->MtbDesde4->Text());
  formula(QStringLiteral("DescrCuentaCon="), cuenta->TextfieldsDesc4->Text());
  // Formats the confirmed balance, the same figure the fill received, and not the one first
  // proposed.
  formula(QStringLiteral("SaldoInicial="), InformesBancarios::FormatoSaldo(saldoInicial_));
  formula(QStringLiteral("ejercicio= "), QString::number(EjercicioActual));
  formula(QStringLiteral("f_Titulo= "), Op_FechaDoc->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("Saldos de la Conciliación Bancaria"), plantilla, nullptr, 1, 0);
}
