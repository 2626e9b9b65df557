// Recording a cancellation: a new one is numbered (cancellation and payment
// receipt), its provisional rows move to the number, the database registers
// it with its accounting entry, and it is committed and receipted; a
// modification brings its retentions, cheque numbers, payment registration
// and observations up to date. Also the internal-debt income document and
// the guard of the lines of a saved cancellation.

#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ChequesDuplicados.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/AltaCancelacion.h"
#include "treasury/common/PagadoCancelacion.h"

#include <QPushButton>
#include <QTextEdit>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;

namespace {

QString tabla(const char* nombre) { return CalificarConOwner(QString::fromUtf8(nombre)); }
// Runs on the main connection, the one that also holds the uncommitted rows of the confirmation,
// so these statements share its transaction. stp does the same for stored procedures.
bool sql(const QString& texto) { return FyG_Nalvo::EjecutarSQL(texto); }
bool stp(const QString& texto) { return FyG_Nalvo::EjecutarSQLSTP(texto, true); }

// The savepoint and both rollbacks to it take the name from here, since they must agree.
const QString kSavepoint = QStringLiteral("CANCE_OP_GRABAR");

}  // namespace

// Kept as text because it is pasted into SQL, with "0" standing for an empty number. During an
// addition it yields the provisional number until grabarAlta puts the final one in Mtb[2], so the
// moment of the call matters.
QString frmCancelOrdenPago::nroCancelacion() const { return NvlNumero(Mtb[2]->Text(), QStringLiteral("0")); }

// Must run once per window: a repeated connect would run each handler twice for one click.
void frmCancelOrdenPago::conectarGrabacionYPagado() {
  using B = BotonEstandar;
  connect(boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(boton(B::CmdRegistrar), &QAbstractButton::clicked, this, [this] { CmdRegistrar_Click(); });
  connect(boton(B::CmdAnular), &QAbstractButton::clicked, this, [this] { CmdAnular_Click(); });
  connect(cmdHistorial, &QAbstractButton::clicked, this, [this] { cmdHistorial_Click(); });
  connect(cmdDIN0, &QAbstractButton::clicked, this, [this] { cmdDIN_Click(0); });
  connect(cmdImportarCheq0, &QAbstractButton::clicked, this, [this] { cmdImportarCheq_Click(0); });
}

// Checks the entry, sets a savepoint, takes the cheque semaphore, then runs grabarAlta or
// grabarModificacion and commits. Only after the commit does it drop the backup, reload the window
// and print.
void frmCancelOrdenPago::CmdGrabar_Click() {
  QAbstractButton* grabar = boton(BotonEstandar::CmdGrabar);
  // Mode 1 is an addition and mode 2 a modification; in other modes there is nothing to save.
  if (!cl || (iModoEdicion != 1 && iModoEdicion != 2)) return;
  // Only this cancellation's cheques can bring a new duplicate: they are
  // looked up, not the whole year's.
  if (!Glob_QMB::SinChequesDuplicadosEnCancelacion(EjercicioActual, nroCancelacion().toLongLong())) return;
  // An internal debt accepted at the confirmation needs its document first; cmdDIN_Click is what
  // fills vNroDin.
  if (bHayDeudaInterna && vNroDin.isNull()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("el DIN correspondiente")});
    return;
  }
  // Off before the checks so that a second click cannot start another save; the exits taken before
  // anything is written turn it on again.
  grabar->setEnabled(false);
  if (!VerificarDatosCancelacion(true) || !VerificarComprobantesCompletos()) {
    grabar->setEnabled(true);
    return;
  }

  // Going back to this point undoes the save alone and keeps the provisional rows the confirmation
  // left uncommitted in the same transaction.
  const bool savepoint = sql(QStringLiteral("SAVEPOINT ") + kSavepoint);
  bool registrarPagado = false;
  // The user is asked before the semaphore is taken, so that nobody else's save waits on an open
  // question.
  if (bOfrecerRegistroPagado && SinComprobantesPendientes(false))
    registrarPagado = Func_NalvoErrores::MostrarMensaje(458, {QStringLiteral("registrar")}) == plataforma::RespSi;
  // One save of cheque-bearing documents at a time.
  const bool bloqueado = savepoint && Bloqueos::FilaSemaforo(QStringLiteral("QMB_CHEQUES"));
  if (!bloqueado) {
    // Without a savepoint there is nothing to go back to, and the semaphore was not even tried.
    if (savepoint) sql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
    grabar->setEnabled(true);
    return;
  }
  // Kept because grabarAlta replaces the number in the window, and a COMMIT that fails after that
  // has to bring this one back.
  const long long provisorio = nroCancelacion().toLongLong();
  const bool agregando = iModoEdicion == 1;

  bool ok;
  {
    // The statements of the save stand or fall together.
    FyG_Nalvo::BloqueSQL bloque;
    ok = agregando ? grabarAlta(provisorio, registrarPagado) : grabarModificacion(registrarPagado);
    // The commit is reached only if the routine succeeded and the block recorded no failed
    // statement.
    ok = ok && !bloque.fallido() && sql(QStringLiteral("COMMIT"));
  }
  if (!ok) {
    sql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
    bSavePointCanceEstablecido = false;
    // The number shown while adding is the provisional one again.
    if (agregando) Mtb[2]->setText(QString::number(provisorio));
    plataforma::PedidoMensaje aviso;
    aviso.texto = QStringLiteral("Rollback en Cancelacion");
    aviso.titulo = QStringLiteral("Quimbalda");
    plataforma::interaccion().mostrarMensaje(aviso);
    return;
  }

  bSavePointCanceEstablecido = false;
  // Read again after the commit: for an addition this is now the final number, no longer the
  // provisional one.
  const QString n = nroCancelacion();
  ultimaGrabada_ = n.toLongLong();
  if (agregando) {
    cl->RegistrarAltaEnAuditoria();
    Func_NalvoErrores::MostrarMensaje(170, {QStringLiteral("la cancelación"), n});
    // The backup of the entry is of no use any more.
    plataforma::Conexion* aux = ConexionAuxiliar.get();
    // The filter is the user alone, so every backup row of theirs goes from both tables. The
    // auxiliary connection has its own transaction, hence its own COMMIT, issued only when both
    // deletes succeed. Doing this after the main commit leaves the backup in place when a save
    // fails.
    const QString usuario = QStringLiteral(" WHERE usuario=") + QString::number(CodUsuario);
    if (FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + tabla("TMP_QMB_COMPROBANTES") + usuario, true,
                               std::nullopt, aux) &&
        FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + tabla("TMP_QMB_NROS_COMPROB") + usuario, true,
                               std::nullopt, aux))
      FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, aux);
  } else {
    cl->RegistrarModiEnAuditoria();
  }

  // Cleared so that the next entry does not pass the document check with this one's number.
  vNroDin = QVariant();
  Mtb[2]->setVisible(true);
  cl->SetEstadoABM(kBuscando, true, true);
  if (clDetalleActual) Func_NalvoABM::PintarGrilla(*clDetalleActual);
  EstablecerModoConsulta();
  boton(BotonEstandar::CmdAgregar)->setEnabled(true);
  Func_NalvoGeneral::DarFoco(boton(BotonEstandar::CmdAgregar));
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  QString anio = QString::number(EjercicioActual);
  QString numero = n;
  LevantaMaestroLocal(anio, numero, false, false, false);
  MostrarTotalesOrdenes();
  CmdImprimir_Click();
}

// Gathers the window's data for AltaCancelacion::Grabar, which hands back the final number in n.
// The window takes that number only on success.
bool frmCancelOrdenPago::grabarAlta(long long provisorio, bool registrarPagado) {
  AltaCancelacion::Datos d;
  d.anio = EjercicioActual;
  d.anioDominio = int(Nbx0->Value().parteEntera());
  d.provisorio = provisorio;
  // Elsewhere idTipoCance is pasted into SQL as it stands; here only its second character is
  // wanted.
  d.tipo = idTipoCance.mid(1, 1);
  d.sufijo = Sufijo;
  d.ordenes = {tablaOrdenes(), QStringLiteral("nro_op"), QStringLiteral("estado_op")};
  d.observaciones = txtObservaciones->toPlainText();
  // CmdGrabar_Click has already refused a debt without a document, so with neither of them d.din
  // simply stays unset.
  if (bHayDeudaInterna || !vNroDin.isNull()) d.din = vNroDin;
  // No accounting entry is asked for when deductions take the whole of the orders: totals of 1000
  // with deductions of 1000 leave 0 to pay.
  d.asiento = !bCasoEspecialOP;
  // The year in the window picks the sequence, so 2024 gives CANC_OP\2024.
  cl->sDominioSecuencia = QStringLiteral("CANC_OP\\") + QString::number(d.anioDominio);
  Glob_QMB::VectoresCheque v = Glob_QMB::VectoresDe(aCuentasCheque, aNrosCheque, iCantCuentasCheque);
  QString n;
  // The number comes as an argument because Mtb[2] still shows the provisional one at that point.
  // An empty function is passed when the user did not ask for the registration.
  const auto registrar = [this](const QString& numero) { return registrarPagadoAlGrabar(numero); };
  if (!AltaCancelacion::Grabar(d, v, registrarPagado ? registrar : std::function<bool(const QString&)>(), n))
    return false;
  Mtb[2]->setText(n);
  return true;
}

// Each step runs only if the one before succeeded; a false return makes CmdGrabar_Click roll all
// of them back.
bool frmCancelOrdenPago::grabarModificacion(bool registrarPagado) {
  const QString anioVentana = QString::number(int(Nbx0->Value().parteEntera()));
  const QString n = nroCancelacion();
  if (!stp(tabla("AGREGAR_RETENCION_CANCELACION") + QStringLiteral(" (") + anioVentana + QStringLiteral(", ") + n + ',' +
           idTipoCance + ')'))
    return false;
  Glob_QMB::VectoresCheque v = Glob_QMB::VectoresDe(aCuentasCheque, aNrosCheque, iCantCuentasCheque);
  if (!Glob_QMB::ActualizarUltimosNrosComprob(EjercicioActual, n.toLongLong(), QStringLiteral("CANCELACION"), v))
    return false;
  if (registrarPagado && !registrarPagadoAlGrabar(n)) return false;
  // Observations are cut to 250 characters, so a text of 300 loses its last 50.
  return sql(QStringLiteral("UPDATE ") + tabla("egresos") + QStringLiteral(" SET Observaciones=") +
             plataforma::literalTexto(txtObservaciones->toPlainText().left(250)) + QStringLiteral(" WHERE ejercicio=") +
             anioVentana + QStringLiteral(" AND nro_cance=") + n);
}

// The payment registered with the save, when nothing is pending now that
// the vouchers carry the cancellation's number.
bool frmCancelOrdenPago::registrarPagadoAlGrabar(const QString& nroCance) {
  // Something still pending is not a failure: true lets the save go on without registering the
  // payment.
  if (!PagadoCancelacion::SinComprobantesPendientes(EjercicioActual, nroCance.toLongLong(), false)) return true;
  QDate d = Func_NalvoGeneral::FechaServidor(false).date();
  const int anio = anioMostrado();
  // A date that is not valid for the task does count as a failure, unlike pending vouchers.
  if (!Func_NalvoCalend::FechaValidaParaTarea(d, anio, QStringLiteral("CANCE_OOPP"), true)) return false;
  return PagadoCancelacion::CambiarPagado(anio, nroCance.toLongLong(), idTipoCance.mid(1, 1), true, d);
}

void frmCancelOrdenPago::cmdDIN_Click(int) {
  const QString numero = nroCancelacion();
  // Adds up the vouchers of type D: 300 and 200 give 500. With none the sum is null and the
  // document opens with zero.
  const plataforma::Valor s = ObtenerValorSQL(QStringLiteral("SELECT sum(importe) FROM ") + tabla("comprobantes") +
                                              QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                                              QStringLiteral(" AND nro_cance=") +
                                              plataforma::literalNumero(numero.trimmed().toLongLong()) +
                                              QStringLiteral(" AND tipo_ben='D'"));
  sql(QStringLiteral("SAVEPOINT DIN"));
  // The current number goes in and the result replaces it, so opening the document again starts
  // from the one already made. CmdGrabar_Click later tests this value.
  vNroDin = Glob_QMB::AbrirDinCancelacion(
      QStringLiteral("frmDINCancelacionesClearing"), QStringLiteral("FrmIngresosRecaudacionItems"),
      QStringLiteral("CANCELACION_ORDEN_PAGO") + Sufijo.toUpper(), vNroDin, s.esNulo() ? plataforma::Decimal() : s.decimal(),
      QStringLiteral("ejercicio,nro_orden,docu_tipo,docu_nro,fecha_doc,fecha_de_registro,boca_recauda,jurisdiccion,"
                     "dependencia,asiento,contribuyente,nro_contrib,fecha_anul,tipo_de_ingreso,estado"),
      iModoEdicion != 1);
}

// Vouchers can be changed freely except in a saved cancellation, where a registered payment or a
// reimbursed REPAD income locks them, each with its own message.
bool frmCancelOrdenPago::ComprobanteModificable() {
  if (iModoEdicion != 2) return true;
  if (PagadoRegistrado(false)) {
    Func_NalvoErrores::MostrarMensaje(580);
    return false;
  }
  const QString anio = QString::number(EjercicioActual);
  // Counts the REPAD incomes of this cancellation that already carry a REIM_NRO; QMB_NRO_REPA
  // turns year and cancellation into their document number. One is enough to refuse the change,
  // and a null result counts as none.
  const plataforma::Valor reim = ObtenerValorSQL(
      QStringLiteral("SELECT count(1) FROM ") + tabla("ingresos") + QStringLiteral(" WHERE docu_tipo='REPAD' AND docu_nro=") +
      tabla("QMB_NRO_REPA") + '(' + anio + ',' + nroCancelacion() + QStringLiteral(") AND REIM_NRO IS NOT NULL AND ejercicio=") +
      anio);
  if (!reim.esNulo() && reim.entero() > 0) {
    Func_NalvoErrores::MostrarMensaje(581);
    return false;
  }
  return true;
}
