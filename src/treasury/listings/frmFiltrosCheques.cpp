/*
 * Two cheque windows built on the same row-based filter, with different ends. The first has a
 * database routine fill the user's rows, leaves a condition over them and closes as accepted,
 * after which Imprimir prints the query it is handed. The second builds its own SELECT over a view
 * and prints it from Aceptar without closing. Both check the ticked rows through FilasValidas and
 * ask about an empty result before setting up the report. Rows are addressed by index, so the
 * order given to ArmarFilas must match the kFila constants of each class.
 */
#include "treasury/listings/frmFiltrosCheques.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/listings/InformesBancarios.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace {

QString ownerCheques(const char* nombre) {
  return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre));
}

// The period of a ticked date row for the listing's subtitle ("" unticked).
QString Periodo(const FiltroDeFilas& v, int fila) {
  if (!v.Check.at(size_t(fila))->isChecked()) return QString();
  return QStringLiteral("Fecha de emisión: ") + v.FechaDesde(fila)->valor() + QStringLiteral(" al ") +
         v.FechaHasta(fila)->valor();
}

// The ticked rows' check; the dates of a ticked date row in the working year.
bool FilasValidas(FiltroDeFilas& v, int filaFecha) {
  // The general check of the rows comes first; an unticked date row then passes with no check
  // against the year.
  if (!v.RangosValidos()) return false;
  if (!v.Check.at(size_t(filaFecha))->isChecked()) return true;
  const std::optional<QDate> desde = v.FechaDesde(filaFecha)->Value();
  const std::optional<QDate> hasta = v.FechaHasta(filaFecha)->Value();
  // A ticked row with either date missing fails here, before the dates are dereferenced for the
  // check against the year.
  return desde && hasta && InformesBancarios::FechasDelEjercicio(*desde, *hasta);
}

}  // namespace

// ---------------------------------------------------------------------------

frmFiltroChequesEmitidos::frmFiltroChequesEmitidos(QWidget* padre) : FiltroDeFilas(padre) {
  setObjectName(QStringLiteral("frmFiltroChequesEmitidos"));
  sNomTablaPrincipal = ownerCheques("TMP_QMB_COMPROBANTES_EMITIDOS");
  sNomTablaPrincipalLogico = QStringLiteral("Comprobantes Emitidos");
  // The position in this list is the row's index: the year is 0, the date 1 (kFilaFecha) and the
  // account 2 (kFilaCuenta). Inserting a row means moving the constants too.
  ArmarFilas(QStringLiteral("Listado de Comprobantes Emitidos"),
             {
                 {QStringLiteral("&Ejercicio"), TipoFila::Rango, QStringLiteral("ejercicio"), 4, true},
                 {QString::fromUtf8("&Fecha de emisión:"), TipoFila::Fechas, QStringLiteral("fecha_emision")},
                 {QStringLiteral("&Cuenta:"), TipoFila::Uno, QStringLiteral("cuenta"), 9, true},
             });
  CuentaBancaria(kFilaCuenta);
  // Who made the listing, printed on it when ticked.
  CheckAux.assign(10, nullptr);
  // Slots 0 to 8 of CheckAux stay null, so code that walks the vector has to test each pointer.
  CheckAux[9] = new QCheckBox(QStringLiteral("&Listado realizado por:"), Desde(kFilaCuenta)->parentWidget());
  CheckAux[9]->setObjectName(QStringLiteral("CheckDep9"));
  auto* quien = new QLineEdit(UsuarioActual, CheckAux[9]->parentWidget());
  quien->setObjectName(QStringLiteral("TextfieldsUsuario"));
  // The name is shown for information: it can be neither edited nor reached with the keyboard.
  quien->setReadOnly(true);
  quien->setFocusPolicy(Qt::NoFocus);
  grilla()->addWidget(CheckAux[9], 3, 0);
  grilla()->addWidget(quien, 3, 1, 1, 3);
  TerminarCarga();
  FechasQueSeConservan({kFilaFecha});
  // Aceptar is private and not virtual, so the accept action reaches it through this lambda.
  InformesBancarios::AceptarPropio(*this, [this] { Aceptar(); });
}

// Checks the rows, fills the user's rows in the work table, leaves the condition for the later
// query and closes. A failure in either of the first two steps returns with the window still open
// and AceptoForm untouched.
void frmFiltroChequesEmitidos::Aceptar() {
  if (!FilasValidas(*this, kFilaFecha)) return;
  // An unticked row must not limit the filling: its dates go as nullopt and its account as an
  // empty text, whatever the controls still hold.
  const bool porFecha = Check[kFilaFecha]->isChecked();
  const QString cuenta = Check[kFilaCuenta]->isChecked() ? Desde(kFilaCuenta)->Text().trimmed() : QString();
  using namespace InformesBancarios;
  // The type list and the value list pair up by position: user and year as numeric, the two dates,
  // then the account as text. Change both together.
  if (!LlenarYConfirmar(QStringLiteral("QMB_GENERAR_COMPROBANTES_EMITIDOS"), {"numeric", "numeric", "date", "date", "text"},
                        {Numero(CodUsuario), Numero(EjercicioActual),
                         Fecha(porFecha ? FechaDesde(kFilaFecha)->Value() : std::nullopt),
                         Fecha(porFecha ? FechaHasta(kFilaFecha)->Value() : std::nullopt), Texto(cuenta)}))
    return;
  // The listing reads the user's own rows under the rows ticked.
  const QString filtro = ArmarFiltro();
  // The user's code is always part of the condition, as the table holds rows told apart by user.
  // For user 7 with no row condition it is usuario=7; otherwise the rows' condition follows after
  // AND.
  sSQLWhereFiltroConsulta = QStringLiteral("usuario=") + plataforma::literalNumero(CodUsuario) +
                            (filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro);
  // Set before done(), so that it is already true when the dialog's caller gets control back.
  AceptoForm = true;
  done(Accepted);
}

bool frmFiltroChequesEmitidos::Imprimir(const PedidoImpresion& pedido) {
  plataforma::CursorEspera espera;
  const QString sql = pedido.QueryCondicion + QStringLiteral(" ORDER BY fecha_emision, docu_tipo, docu_nro");
  // The query tested is the one printed, order included. Testing before RPT_Inicializar means a
  // refusal leaves no report half prepared.
  if (!HayFilasOConfirma(sql)) return false;
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  RPT_SetSQLQuery(sql);
  FormulaTexto(QStringLiteral("titulo"), pedido.NomLogicoConsulta);
  FormulaTexto(QStringLiteral("Subtitulo"), Periodo(*this, kFilaFecha));
  FormulaTexto(QStringLiteral("Ejercicio"), QStringLiteral("Ejercicio: ") + QString::number(EjercicioActual));
  // Sent even when unticked, as an empty text, so the formula is given a value on each print.
  FormulaTexto(QStringLiteral("RealizadoPor"), CheckAux[9]->isChecked()
                                                   ? QStringLiteral("Listado realizado por: ") + UsuarioActual
                                                   : QString());
  RPT_ImprimirReporte(this, nullptr, pedido.NomLogicoConsulta, QStringLiteral("QMB_ComprobantesEmitidos.rpt"), nullptr,
                      1, 0);
  return true;
}

// ---------------------------------------------------------------------------

frmFiltroChequesUsados::frmFiltroChequesUsados(QWidget* padre) : FiltroDeFilas(padre) {
  setObjectName(QStringLiteral("frmFiltroChequesUsados"));
  sNomTablaPrincipal = ownerCheques("QMB_VIS_CHEQUES_USADOS");
  sNomTablaPrincipalLogico = QStringLiteral("Control de Cheques");
  // The order differs from the other window: here the account is row 1 and the date row 2, so the
  // constants of one class do not fit the other.
  ArmarFilas(QStringLiteral("Control de Cheques"),
             {
                 {QStringLiteral("&Ejercicio"), TipoFila::Rango, QStringLiteral("ejercicio"), 4, true},
                 {QStringLiteral("&Cuenta:"), TipoFila::Uno, QStringLiteral("cuenta"), 9, true},
                 {QString::fromUtf8("&Fecha de emisión:"), TipoFila::Fechas, QStringLiteral("fecha_emision")},
                 {QString::fromUtf8("&Número de cheque:"), TipoFila::Rango, QStringLiteral("origen_nro"), 9, true},
             });
  // Kept because Aceptar prints the account's name beside its code in the subtitle.
  nombreCuenta_ = CuentaBancaria(kFilaCuenta);
  ChkMinMax->setChecked(false);
  ChkMinMax->hide();
  TerminarCarga();
  FijarEjercicio(0);
  // The account is what the control is about: always asked.
  Check[kFilaCuenta]->setChecked(true);
  // Disabled while ticked, so the user cannot drop the account from the condition.
  Check[kFilaCuenta]->setEnabled(false);
  FechasQueSeConservan({kFilaFecha});
  InformesBancarios::AceptarPropio(*this, [this] { Aceptar(); });
}

// The rows' condition goes straight after WHERE with no test for an empty one. That relies on the
// locked account row and on Aceptar refusing a blank account; another caller has to meet the same
// condition.
QString frmFiltroChequesUsados::ConsultaListado() const {
  return QStringLiteral("SELECT ejercicio, fecha_emision, docu_tipo, docu_nro, nro_cance, origen_tipo, origen_nro, "
                        "cuenta, banco, sucursal, cuenta_ban, importe, estado, beneficiario FROM ") +
         sNomTablaPrincipal + QStringLiteral(" WHERE ") + ArmarFiltro() +
         QStringLiteral(" ORDER BY cuenta, origen_nro, fecha_emision");
}

void frmFiltroChequesUsados::Aceptar() {
  const QString cuenta = Desde(kFilaCuenta)->Text().trimmed();
  // The account is tested before the other rows, so a blank one gets its own message and the
  // focus.
  if (cuenta.isEmpty()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("la cuenta")});
    Func_NalvoGeneral::DarFoco(Desde(kFilaCuenta));
    return;
  }
  if (!FilasValidas(*this, kFilaFecha)) return;
  plataforma::CursorEspera espera;
  const QString sql = ConsultaListado();
  // A refusal only returns: the window stays open with its values, ready for another account.
  if (!HayFilasOConfirma(sql)) return;
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  RPT_SetSQLQuery(sql);
  FormulaTexto(QStringLiteral("Subtitulo"), QStringLiteral("Cuenta: ") + cuenta + QStringLiteral(" ") +
                                                nombreCuenta_->text());
  FormulaTexto(QStringLiteral("filtro1"), Periodo(*this, kFilaFecha));
  FormulaTexto(QStringLiteral("Ejercicio"), QStringLiteral("Ejercicio: ") + QString::number(EjercicioActual));
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("Control de Cheques"), QStringLiteral("QMB_ControlCheques.rpt"),
                      nullptr, 1, 0);
}
