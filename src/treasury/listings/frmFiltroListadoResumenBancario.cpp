/*
 * Builds the window that filters bank reconciliation rows and prints them. The constructor lays
 * out the filter rows and ties six of them to columns of a work table; Enter or the lookup in the
 * bank account number or the ledger account fills the related account boxes. Aceptar checks the
 * ticked accounts before it hands over to the base window's CmdAceptar_Click. Imprimir has a
 * database routine write the current user's rows, counts them under the filter, asks for
 * confirmation and sends the same table to the report. The period and the issued-vouchers check
 * are arguments of that routine, not conditions on its rows, so changing them needs a new fill.
 */
#include "treasury/listings/frmFiltroListadoResumenBancario.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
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
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using Func_NalvoGeneral::HabilitarControl;

namespace {
// The work table under the name the rows' fields carry.
QString tablaConciliacion() {
  // Gives the qualified name followed by the bare name as its alias, so a field such as
  // TMP_QMB_CONSULTA_CONCILIACION.banco resolves whatever prefix the owner adds.
  return Func_NalvoOwner::CalificarConOwner(QStringLiteral("TMP_QMB_CONSULTA_CONCILIACION")) +
         QStringLiteral(" TMP_QMB_CONSULTA_CONCILIACION");
}
}  // namespace

frmFiltroListadoResumenBancario::frmFiltroListadoResumenBancario(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroListadoResumenBancario"));
  setWindowTitle(QStringLiteral("Filtro de Conciliación Bancaria"));
  // Kept without the alias, since it is the plain table name given to AgregarFiltro; the queries
  // in Imprimir use tablaConciliacion() instead.
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("TMP_QMB_CONSULTA_CONCILIACION"));
  sNomTablaPrincipalLogico = QStringLiteral("Resumenes Bancarios");

  std::vector<QCheckBox*> checks;
  // The order of these labels fixes the row numbers. Entry i of checks, campos and desdes must
  // describe the same row, so a label added in the middle means moving the other lists too.
  QGroupBox* marco = MarcoFiltro::Crear(*this, QStringLiteral("Frame1"),
                                        {"Resumen Bancario Nº:", "&Banco:", "&Sucursal:", "C&uenta Bancaria:",
                                         "C&uenta Contable:", "Estado"},
                                        checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  MtbDesde0 = new controles::MyTextBox(marco);
  MtbDesde0->setObjectName(QStringLiteral("MtbDesde0"));
  MtbHasta0 = new controles::MyTextBox(marco);
  MtbHasta0->setObjectName(QStringLiteral("MtbHasta0"));
  // Digits only and at most nine of them, so the largest statement number that can be typed is
  // 999999999.
  for (controles::MyTextBox* c : {MtbDesde0, MtbHasta0}) {
    c->setKeysValidos(QStringLiteral("0123456789"));
    c->setMaxLength(9);
  }
  auto* al0 = new QLabel(QStringLiteral("al"), marco);
  filas->addWidget(MtbDesde0, 0, 1);
  filas->addWidget(al0, 0, 2);
  filas->addWidget(MtbHasta0, 0, 3);
  // The account rows start at grid row 1, below the statement number, and hold bank, branch, bank
  // account and ledger account, which is why the state goes in row 5.
  cuenta = new FilasCuentaBancaria(marco, filas, 1);
  CboDesde5 = new QComboBox(marco);
  CboDesde5->setObjectName(QStringLiteral("CboDesde5"));
  // The shown text is UTF-8 because one entry has an accent; the one-letter codes are plain ASCII,
  // so fromLatin1 reads them unchanged.
  for (const auto& [d, c] : {std::pair{"No Conciliado", "N"}, {"Conciliado Manual", "M"}, {"Conciliado Automático", "A"}})
    controles::agregarItemCombo(*CboDesde5, QString::fromUtf8(d), QString::fromLatin1(c));
  // AgregarFiltro takes a ControlEdicion, which a QComboBox is not, so the adapter stands in for
  // it. The filter list receives the raw pointer while estado_ keeps ownership, so the adapter
  // must not be replaced once the rows are registered.
  estado_ = std::make_unique<controles::AdaptadorComboBox>(CboDesde5);
  filas->addWidget(CboDesde5, 5, 1, 1, 3);
  // Sized so that 6 and 10 are valid indexes. The other slots stay null, and code that walks
  // CheckAux has to skip them.
  CheckAux.assign(11, nullptr);
  CheckAux[6] = new QCheckBox(QStringLiteral("&Fecha:"), marco);
  CheckAux[6]->setObjectName(QStringLiteral("CheckAux6"));
  DtbDesdeAux6 = new controles::DateTimeBox(marco);
  DtbDesdeAux6->setObjectName(QStringLiteral("DtbDesdeAux6"));
  DtbHastaAux6 = new controles::DateTimeBox(marco);
  DtbHastaAux6->setObjectName(QStringLiteral("DtbHastaAux6"));
  filas->addWidget(CheckAux[6], 6, 0);
  filas->addWidget(DtbDesdeAux6, 6, 1);
  filas->addWidget(new QLabel(QStringLiteral("al"), marco), 6, 2);
  filas->addWidget(DtbHastaAux6, 6, 3);
  CheckAux[10] = new QCheckBox(QStringLiteral("Incluye Comprobantes Emitidos"), marco);
  CheckAux[10]->setObjectName(QStringLiteral("CheckAux10"));
  filas->addWidget(CheckAux[10], 7, 0, 1, 2);

  MarcoFiltro::Terminar(*this, marco,
                        {{"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"}, {"CmdConsultar", "C&onsultar"},
                         {"CmdCerrar", "Ce&rrar"}});

  const QString tabla = sNomTablaPrincipal;
  const char* campos[] = {"numero", "banco", "sucursal", "cuenta_ban", "cuenta", "estado"};
  controles::ControlEdicion* desdes[] = {MtbDesde0, cuenta->CtbDesde1, cuenta->CtbDesde2, cuenta->MtbDesde3,
                                         cuenta->MtbDesde4, estado_.get()};
  // Row 0 is the one range: it also passes MtbHasta0 and the "al" label, while rows 1 to 5 pass
  // null and compare a single value. For i = 3 the loop joins cuenta_ban, checks[3] and MtbDesde3.
  for (int i = 0; i < 6; ++i)
    AgregarFiltro(tabla, QStringLiteral("TMP_QMB_CONSULTA_CONCILIACION.") + QString::fromLatin1(campos[i]),
                  checks[size_t(i)], desdes[i], i == 0 ? MtbHasta0 : nullptr, true, {}, i == 0 ? al0 : nullptr);
  // These two boxes have a lookup. Its function returns the value for the box it was opened from,
  // or nullopt when nothing was chosen, and fills the related boxes itself.
  AgregarConsulta(cuenta->MtbDesde3, [this] { return ConsultarNumero(); });
  AgregarConsulta(cuenta->MtbDesde4, [this] { return ConsultarCuenta(); });
  // Key 13 is Enter. Other keys pass through untouched, so these handlers run no query while the
  // user is still typing.
  connect(cuenta->MtbDesde3, &controles::MyTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla == 13) CompletarPorNumero();
  });
  connect(cuenta->MtbDesde4, &controles::MyTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla == 13) CompletarPorCuenta();
  });
  SetTabIndexControlesFiltro();
  TerminarCarga();
  // Gives Aceptar as the window's own accept step, so the accounts are checked before
  // CmdAceptar_Click runs.
  InformesBancarios::AceptarPropio(*this, [this] { Aceptar(); });
  // The bank and the branch only show those of the chosen account.
  Check[2]->setEnabled(false);
  Check[1]->setEnabled(false);
  cuenta->CtbDesde1->setText(QString());
  cuenta->CtbDesde2->setText(QString());

  // The period, always given: from the first open day of the year to the
  // last one or today, whichever is earlier.
  CheckAux[6]->setChecked(true);
  // Ticked and then locked, so the user can change the dates but not drop the period. This check
  // is not registered as a filter; Imprimir reads both date boxes directly.
  CheckAux[6]->setEnabled(false);
  for (controles::DateTimeBox* d : {DtbDesdeAux6, DtbHastaAux6}) d->setPermiteValueNull(false);
  // Without a valid first open day the box is left as it was instead of receiving an invalid date.
  if (const QDate d = InformesBancarios::PrimerDiaHabil(); d.isValid()) DtbDesdeAux6->setValue(d);
  DtbHastaAux6->setValue(InformesBancarios::UltimoDiaHastaHoy());
}

// Defaulted here and not in the header because estado_ is a unique_ptr to a type the header only
// declares; deleting it needs the full definition, which this file includes.
frmFiltroListadoResumenBancario::~frmFiltroListadoResumenBancario() = default;

// Starts from the typed bank account number and shows its bank, branch, ledger account and
// denomination. On an unknown number it reports the error, returns the focus to the number and
// leaves the other boxes as they were.
void frmFiltroListadoResumenBancario::CompletarPorNumero() {
  QString banco, sucursal, contable, denominacion;
  if (!Glob_QMB::CuentaPorNroCuenta(cuenta->MtbDesde3->Text(), banco, sucursal, contable, denominacion, false)) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La cuenta no es válida"), QStringLiteral("Error"));
    Func_NalvoGeneral::DarFoco(cuenta->MtbDesde3);
    return;
  }
  cuenta->Mostrar(banco, sucursal, contable, denominacion);
}

// The reverse of CompletarPorNumero: starts from the ledger account and finds the bank account
// number. It writes the boxes one by one and leaves MtbDesde4, where the user typed, alone. The
// value returned in automatico is required by the call and not used afterwards.
void frmFiltroListadoResumenBancario::CompletarPorCuenta() {
  QString banco, sucursal, numero, denominacion;
  bool automatico = false;
  if (!Glob_QMB::ValidarCuenta(cuenta->MtbDesde4->Text(), banco, sucursal, numero, denominacion, false, false, false,
                               Glob_QMB::kModoListaMonedas, QString(), automatico)) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La cuenta no es válida"), QStringLiteral("Error"));
    Func_NalvoGeneral::DarFoco(cuenta->MtbDesde4);
    return;
  }
  cuenta->CtbDesde1->setText(banco);
  cuenta->CtbDesde2->setText(sucursal);
  cuenta->MtbDesde3->setText(numero);
  cuenta->TextfieldsDesc4->setText(denominacion);
}

// An empty number means nothing was selected, and then no box changes. Otherwise the sibling boxes
// are filled here and the number goes back to the caller as the value of the box.
std::optional<QString> frmFiltroListadoResumenBancario::ConsultarNumero() {
  QString banco, sucursal, contable, denominacion;
  const QString numero = Glob_QMB::SeleccionarCuentaBancaria(banco, sucursal, contable, denominacion);
  if (numero.isEmpty()) return std::nullopt;
  cuenta->Mostrar(banco, sucursal, contable, denominacion);
  return numero;
}

std::optional<QString> frmFiltroListadoResumenBancario::ConsultarCuenta() {
  const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
      new frmCtasContables, cuenta->MtbDesde4->Text(), QString(), true, false, 0, QString());
  if (elegida.isEmpty()) return std::nullopt;
  // The chosen text carries the account code in its first nine characters and the denomination
  // from position 12. With "123456789 - Banco", left(9) gives "123456789" and mid(12) gives
  // "Banco", skipping the three characters between them. A text of twelve characters or fewer
  // gives an empty denomination.
  const QString contable = elegida.left(9);
  // Reads one column of the chosen account in the working year, one query per call. The column
  // name is placed in the SQL text, so it must be a literal of this code; year and account travel
  // as bound values. When there is no value the result is an empty string.
  auto dato = [&](const char* columna) {
    return InformesBancarios::ValorLigado(QStringLiteral("SELECT %1 FROM %2 WHERE ejercicio=? AND cuenta=?")
                                              .arg(QLatin1String(columna),
                                                   Func_NalvoOwner::CalificarConOwner(QStringLiteral("lup_cuentas"))),
                                          {QString::number(EjercicioActual), contable})
        .value_or(QString());
  };
  // Mostrar takes no bank account number, so that box is set separately.
  cuenta->MtbDesde3->setText(dato("nro_cuenta"));
  cuenta->Mostrar(dato("cod_banco"), dato("num_sucursal"), contable, elegida.mid(12));
  return contable;
}

// Validates just the ticked rows: 3 is the bank account number and 4 the ledger account. The
// second check runs if the first passed, and with neither ticked the window accepts without a
// query. The strings are there to receive the results of the calls and are then dropped.
void frmFiltroListadoResumenBancario::Aceptar() {
  bool valida = true;
  QString banco, sucursal, contable, denominacion, numero;
  if (Check[3]->isChecked())
    valida = Glob_QMB::CuentaPorNroCuenta(cuenta->MtbDesde3->Text(), banco, sucursal, contable, denominacion, false);
  bool automatico = false;
  if (valida && Check[4]->isChecked())
    valida = Glob_QMB::ValidarCuenta(cuenta->MtbDesde4->Text(), banco, sucursal, numero, denominacion, false, false,
                                     false, Glob_QMB::kModoListaMonedas, QString(), automatico);
  if (!valida) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La cuenta seleccionada no es válida"),
                                           QStringLiteral("Error"));
    return;
  }
  CmdAceptar_Click();
}

// Returns false when the fill fails or the user does not go ahead, and true once the report has
// been requested. The fill has to come before the count, because the count reads the rows it has
// just written.
bool frmFiltroListadoResumenBancario::Imprimir(const PedidoImpresion& pedido) {
  using namespace InformesBancarios;
  plataforma::CursorEspera espera;
  const bool emitidos = CheckAux[10]->isChecked();
  QString filtroTexto = pedido.FiltroReporteTXT;
  // The check is not a filter row, so its mention is added by hand to a copy of the filter text
  // that the report prints.
  if (emitidos) filtroTexto += QStringLiteral(" - Incluye movimientos Emitidos ");
  // The type list and the value list run in parallel: user, start, end, "S" or "N" for issued
  // vouchers, and year. Adding or moving an argument means changing both lists in the same place.
  if (!LlenarYConfirmar(QStringLiteral("QMB_GEN_CONSULTA_CONCILIACION"), {"numeric", "date", "date", "text", "numeric"},
                        {Numero(CodUsuario), Fecha(DtbDesdeAux6->Value()), Fecha(DtbHastaAux6->Value()),
                         Texto(emitidos ? QStringLiteral("S") : QStringLiteral("N")), Numero(EjercicioActual)}))
    return false;
  // The filter is joined to the condition on usuario, hence the leading AND, and an empty filter
  // must add nothing or the SQL would end in a dangling AND.
  const long long n = CantidadFilasUsuario(
      tablaConciliacion(), QStringLiteral("usuario"),
      sSQLWhereFiltroConsulta.isEmpty() ? QString() : QStringLiteral(" AND ") + sSQLWhereFiltroConsulta);
  // With 12 rows message 275 receives "12" and "registros"; with none message 180 is shown. Yes
  // and Accept both count as going ahead, whichever message was shown.
  const int r = n > 0 ? Func_NalvoErrores::MostrarMensaje(275, {QString::number(n), QStringLiteral("registros")})
                      : Func_NalvoErrores::MostrarMensaje(180);
  if (r != plataforma::RespSi && r != plataforma::RespAceptar) return false;
  // The work table is shared between users, so the condition on usuario must stay. It also gives
  // the optional condition below something to follow with AND.
  QString sql = QStringLiteral(" SELECT * FROM ") + tablaConciliacion() + QStringLiteral(" WHERE usuario=") +
                QString::number(CodUsuario);
  if (!pedido.QueryCondicion.isEmpty()) sql += QStringLiteral(" AND ") + pedido.QueryCondicion;
  if (!pedido.QueryOrden.isEmpty()) sql += QString(32, u' ') + QStringLiteral("ORDER BY ") + pedido.QueryOrden;
  // A box without a date gives an empty text, as reading through an empty optional is not allowed.
  const QString desde = DtbDesdeAux6->Value() ? DtbDesdeAux6->Value()->toString(QStringLiteral("dd/MM/yyyy")) : QString();
  const QString hasta = DtbHastaAux6->Value() ? DtbHastaAux6->Value()->toString(QStringLiteral("dd/MM/yyyy")) : QString();
  using namespace Func_NalvoImpresion;
  // The report calls pass no report object among themselves, so they depend on order: initialise
  // first, then the query, formulas, filter and order texts, and print last.
  RPT_Inicializar(true);
  RPT_SetSQLQuery(sql);
  RPT_AgregarFormula(QStringLiteral("FechaDelResumen= ") +
                     RPT_EntrecomillarFormula(QStringLiteral("Fecha:") + desde + QStringLiteral(" hasta el ") + hasta,
                                              QStringLiteral(" ")));
  RPT_AgregarFormula(QStringLiteral("ejercicio= '") + QString::number(EjercicioActual) + QStringLiteral("'"));
  RPT_SetFiltroYOrden(filtroTexto, pedido.OrdenReporteTXT);
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("Movimientos de la Conciliación Bancaria"),
                      QStringLiteral("QMB_CtaResumenesBancarios.rpt"), nullptr, 1, 0);
  return true;
}
