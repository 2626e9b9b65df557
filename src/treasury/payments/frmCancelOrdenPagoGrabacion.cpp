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
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ChequesDuplicados.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/common/NumeracionOrigen.h"

#include <QPushButton>
#include <QTextEdit>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;
using Func_NalvoSecuencias::AltaDominio;
using Func_NalvoSecuencias::ModoLectura;

namespace {

QString tabla(const char* nombre) { return CalificarConOwner(QString::fromUtf8(nombre)); }
bool sql(const QString& texto) { return FyG_Nalvo::EjecutarSQL(texto); }
bool stp(const QString& texto) { return FyG_Nalvo::EjecutarSQLSTP(texto, true); }

const QString kSavepoint = QStringLiteral("CANCE_OP_GRABAR");

// The window's cheque-number vectors as the shared numbering rules take them.
Glob_QMB::VectoresCheque vectores(const QStringList& cuentas, const QStringList& nros, int cant) {
  Glob_QMB::VectoresCheque v;
  v.aCuentas = cuentas.isEmpty() ? QStringList{QString()} : cuentas;
  v.aNros = nros.isEmpty() ? QStringList{QString()} : nros;
  while (v.aCuentas.size() < cant + 1) v.aCuentas << QString();
  while (v.aNros.size() < cant + 1) v.aNros << QString();
  v.iCant = cant;
  return v;
}

}  // namespace

QString frmCancelOrdenPago::nroCancelacion() const { return NvlNumero(Mtb[2]->Text(), QStringLiteral("0")); }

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

void frmCancelOrdenPago::CmdGrabar_Click() {
  QAbstractButton* grabar = boton(BotonEstandar::CmdGrabar);
  if (!cl || (iModoEdicion != 1 && iModoEdicion != 2)) return;
  // Only this cancellation's cheques can bring a new duplicate: they are
  // looked up, not the whole year's.
  if (!Glob_QMB::SinChequesDuplicadosEnCancelacion(EjercicioActual, nroCancelacion().toLongLong())) return;
  if (bHayDeudaInterna && vNroDin.isNull()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("el DIN correspondiente")});
    return;
  }
  grabar->setEnabled(false);
  if (!VerificarDatosCancelacion(true) || !VerificarComprobantesCompletos()) {
    grabar->setEnabled(true);
    return;
  }

  const bool savepoint = sql(QStringLiteral("SAVEPOINT ") + kSavepoint);
  bool registrarPagado = false;
  if (bOfrecerRegistroPagado && SinComprobantesPendientes(false))
    registrarPagado = Func_NalvoErrores::MostrarMensaje(458, {QStringLiteral("registrar")}) == plataforma::RespSi;
  // One save of cheque-bearing documents at a time.
  const bool bloqueado = savepoint && !Func_NalvoOracle::BloquearTabla(tabla("semaforo"), QStringLiteral("codigo"),
                                                                      QStringLiteral("codigo='QMB_CHEQUES'"), true);
  if (!bloqueado) {
    if (savepoint) sql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
    grabar->setEnabled(true);
    return;
  }
  const long long provisorio = nroCancelacion().toLongLong();
  const bool agregando = iModoEdicion == 1;

  bool ok;
  {
    // The statements of the save stand or fall together.
    FyG_Nalvo::BloqueSQL bloque;
    ok = agregando ? grabarAlta(provisorio, registrarPagado) : grabarModificacion(registrarPagado);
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
  const QString n = nroCancelacion();
  ultimaGrabada_ = n.toLongLong();
  if (agregando) {
    cl->RegistrarAltaEnAuditoria();
    Func_NalvoErrores::MostrarMensaje(170, {QStringLiteral("la cancelación"), n});
    // The backup of the entry is of no use any more.
    plataforma::Conexion* aux = ConexionAuxiliar.get();
    const QString usuario = QStringLiteral(" WHERE usuario=") + QString::number(CodUsuario);
    if (FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + tabla("TMP_QMB_COMPROBANTES") + usuario, true,
                               std::nullopt, aux) &&
        FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + tabla("TMP_QMB_NROS_COMPROB") + usuario, true,
                               std::nullopt, aux))
      FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, aux);
  } else {
    cl->RegistrarModiEnAuditoria();
  }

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

bool frmCancelOrdenPago::grabarAlta(long long provisorio, bool registrarPagado) {
  const QString anioVentana = QString::number(int(Nbx0->Value().parteEntera()));
  const QString anio = QString::number(EjercicioActual);
  const QString p = QString::number(provisorio);

  cl->sDominioSecuencia = QStringLiteral("CANC_OP\\") + anioVentana;
  const QString n = Func_NalvoSecuencias::ObtenerSecuencia(
      cl->sDominioSecuencia, ModoLectura::ParaActualizarSinEspera,
      AltaDominio{1, QStringLiteral("Cancelación de Ordenes de Pago")});
  // No number to use (busy or failed read): nothing is numbered with it.
  if (!Func_NalvoSecuencias::EsNumeroValido(n)) return false;
  Mtb[2]->setText(n);

  // This user's orders, only while still payable; every one of them.
  const QString tomadas = QStringLiteral("SELECT nro_op FROM ") + tabla("tmp_cancelaciones") +
                          QStringLiteral(" WHERE usuario=") + QString::number(CodUsuario) +
                          QStringLiteral(" AND ejercicio=") + anio + QStringLiteral(" AND nro_cance=") + p;
  if (!sql(QStringLiteral("UPDATE ") + tablaOrdenes() + QStringLiteral(" SET nro_cance=") + n +
           QStringLiteral(", estado_op='C' WHERE ejercicio=") + anio + QStringLiteral(" AND nro_cance IS NULL") +
           QStringLiteral(" AND estado_op='N' AND nro_op IN (") + tomadas + ')'))
    return false;
  const plataforma::Valor faltan = ObtenerValorSQL(
      QStringLiteral("SELECT count(1) FROM (") + tomadas + QStringLiteral(") t WHERE NOT EXISTS (SELECT 1 FROM ") +
      tablaOrdenes() + QStringLiteral(" o WHERE o.ejercicio=") + anio +
      QStringLiteral(" AND o.nro_op=t.nro_op AND o.nro_cance=") + n + ')',
      plataforma::Valor(QStringLiteral("-1")));
  if (faltan.entero() != 0) {
    if (faltan.entero() > 0)
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Una de las órdenes de pago ya no se puede cancelar: "
                                                            "la pagó otra cancelación o cambió su estado."),
                                             QStringLiteral("Error"));
    return false;
  }
  if (bHayDeudaInterna &&
      !sql(QStringLiteral("UPDATE ") + tabla("ingresos") + QStringLiteral(" SET nro_cance=") + n +
           QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND docu_tipo='DIN' AND docu_nro=") +
           NvlNumero(vNroDin.toString(), QStringLiteral("0"))))
    return false;
  if (!sql(QStringLiteral("INSERT INTO ") + tabla("egresos") +
           QStringLiteral(" (EJERCICIO, NRO_CANCE, ESTADO, FECHA_ANULA, COD_PROV, TIPO_CANCE, OBSERVACIONES) SELECT "
                          "ejercicio, ") +
           n + QStringLiteral(", estado, fecha_anula, cod_prov, ") + idTipoCance + QStringLiteral(", ") +
           plataforma::literalTexto(txtObservaciones->toPlainText().left(250)) + QStringLiteral(" FROM ") +
           tabla("egresos") + QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND nro_cance=") + p))
    return false;
  const QString dominioRecibo = QStringLiteral("REPA\\") + anio;
  const QString r = Func_NalvoSecuencias::ObtenerSecuencia(dominioRecibo, ModoLectura::ParaActualizarSinEspera,
                                                           AltaDominio{1, QStringLiteral("Nro. de Recibo de Pago")});
  if (!Func_NalvoSecuencias::EsNumeroValido(r)) return false;
  // Each voucher is written once: the cancellation's number, the receipt,
  // and the internal-debt document on the vouchers of that debt.
  QString din;
  if (!vNroDin.isNull())
    din = QStringLiteral(", din=CASE WHEN tipo_ben='D' THEN ") + NvlNumero(vNroDin.toString(), QStringLiteral("NULL")) +
          QStringLiteral(" ELSE din END");
  if (!sql(QStringLiteral("UPDATE ") + tabla("comprobantes") + QStringLiteral(" SET nro_cance=") + n +
           QStringLiteral(", docu_nro=") + r + QStringLiteral(", docu_tipo='REPA'") + din +
           QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND nro_cance=") + p))
    return false;
  if (!sql(QStringLiteral("DELETE FROM ") + tabla("egresos") + QStringLiteral(" WHERE ejercicio=") + anio +
           QStringLiteral(" AND nro_cance=") + p))
    return false;
  // A receipt committed without its domain moving on would be given again.
  if (!Func_NalvoSecuencias::IncrementarSecuencia(dominioRecibo)) return false;

  if (!stp(tabla("Agregar_Cancelacion") + QStringLiteral(" (") + anioVentana + ',' + n + ',' + r + ',' + idTipoCance +
           ')'))
    return false;
  if (!bCasoEspecialOP &&
      !stp(tabla("Qmb_RP_Asiento_Comprobantes") + QStringLiteral(" (") + anioVentana + QStringLiteral(", ") + n +
           QStringLiteral(", ") + QString::number(CodUsuario) + QStringLiteral(", '") + Sufijo + QStringLiteral("', ") + p +
           ')'))
    return false;
  if (!sql(QStringLiteral("DELETE FROM ") + tabla("tmp_cancelaciones") + QStringLiteral(" WHERE usuario=") +
           QString::number(CodUsuario)))
    return false;
  if (registrarPagado && !registrarPagadoAlGrabar(n)) return false;
  Glob_QMB::VectoresCheque v = vectores(aCuentasCheque, aNrosCheque, iCantCuentasCheque);
  if (!Glob_QMB::ActualizarUltimosNrosComprob(EjercicioActual, n.toLongLong(), QStringLiteral("CANCELACION"), v))
    return false;
  return Func_NalvoSecuencias::IncrementarSecuencia(cl->sDominioSecuencia);
}

bool frmCancelOrdenPago::grabarModificacion(bool registrarPagado) {
  const QString anioVentana = QString::number(int(Nbx0->Value().parteEntera()));
  const QString n = nroCancelacion();
  if (!stp(tabla("AGREGAR_RETENCION_CANCELACION") + QStringLiteral(" (") + anioVentana + QStringLiteral(", ") + n + ',' +
           idTipoCance + ')'))
    return false;
  Glob_QMB::VectoresCheque v = vectores(aCuentasCheque, aNrosCheque, iCantCuentasCheque);
  if (!Glob_QMB::ActualizarUltimosNrosComprob(EjercicioActual, n.toLongLong(), QStringLiteral("CANCELACION"), v))
    return false;
  if (registrarPagado && !registrarPagadoAlGrabar(n)) return false;
  return sql(QStringLiteral("UPDATE ") + tabla("egresos") + QStringLiteral(" SET Observaciones=") +
             plataforma::literalTexto(txtObservaciones->toPlainText().left(250)) + QStringLiteral(" WHERE ejercicio=") +
             anioVentana + QStringLiteral(" AND nro_cance=") + n);
}

// The payment registered with the save, when nothing is pending now that
// the vouchers carry the cancellation's number.
bool frmCancelOrdenPago::registrarPagadoAlGrabar(const QString& nroCance) {
  if (!SinComprobantesPendientes(false)) return true;
  QDate d = Func_NalvoGeneral::FechaServidor(false).date();
  const int anio = int(Nbx0->Value().parteEntera());
  if (!Func_NalvoCalend::FechaValidaParaTarea(d, anio, QStringLiteral("CANCE_OOPP"), true)) return false;
  return stp(tabla("Agr_o_Anul_Registracion_Pagado") + QStringLiteral(" (") + QString::number(anio) +
             QStringLiteral(", ") + nroCance + QStringLiteral(",'T',") + idTipoCance + QStringLiteral(",'") +
             d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("')"));
}

void frmCancelOrdenPago::cmdDIN_Click(int) {
  const QString numero = nroCancelacion();
  const plataforma::Valor s = ObtenerValorSQL(QStringLiteral("SELECT sum(importe) FROM ") + tabla("comprobantes") +
                                              QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                                              QStringLiteral(" AND nro_cance=") + numero +
                                              QStringLiteral(" AND tipo_ben='D'"));
  sql(QStringLiteral("SAVEPOINT DIN"));
  vNroDin = Glob_QMB::AbrirDinCancelacion(
      QStringLiteral("frmDINCancelacionesClearing"), QStringLiteral("FrmIngresosRecaudacionItems"),
      QStringLiteral("CANCELACION_ORDEN_PAGO") + Sufijo.toUpper(), vNroDin, s.esNulo() ? 0.0 : s.decimal().aTexto().toDouble(),
      QStringLiteral("ejercicio,nro_orden,docu_tipo,docu_nro,fecha_doc,fecha_de_registro,boca_recauda,jurisdiccion,"
                     "dependencia,asiento,contribuyente,nro_contrib,fecha_anul,tipo_de_ingreso,estado"),
      iModoEdicion != 1);
}

bool frmCancelOrdenPago::ComprobanteModificable() {
  if (iModoEdicion != 2) return true;
  if (PagadoRegistrado(false)) {
    Func_NalvoErrores::MostrarMensaje(580);
    return false;
  }
  const QString anio = QString::number(EjercicioActual);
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
