// The confirmation of the orders taken into a new cancellation: the
// provisional cancellation row, then, in order and each only when the one
// before succeeded, the routines that make the vouchers of the garnishments,
// the internal debt, the assignees and the remainder to a beneficiary of
// the supplier. Nothing is committed on the main connection: the entry's
// recording or its cancel ends the transaction.

#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/payments/frmImporteDeudaInterna.h"

#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;
using plataforma::Decimal;

namespace {

constexpr int kConfDebeIngresar = 169;
constexpr int kPreguntaDeudaInterna = 422;
// What the window lets into the observations.
constexpr int kLargoObservaciones = 250;

QString tablaConf(const char* tabla) { return CalificarConOwner(QString::fromUtf8(tabla)); }

Decimal importeConf(const QString& sql) { return ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("0"))).decimal(); }

// A stored procedure as the program calls it: the owner-qualified name and
// its argument list.
bool llamarRutina(const char* rutina, const QString& argumentos, plataforma::Conexion* conexion = nullptr) {
  return FyG_Nalvo::EjecutarSQLSTP(tablaConf(rutina) + argumentos, true, std::nullopt, conexion);
}

}  // namespace

QString frmCancelOrdenPago::anioActual() const { return QString::number(Nbx0->Value().parteEntera()); }

QString frmCancelOrdenPago::cancelacionActual() const { return NvlNumero(Mtb[2]->Text(), QStringLiteral("0")); }

Decimal frmCancelOrdenPago::totalLiquidoOrdenes() const {
  return importeConf(QStringLiteral("SELECT coalesce(sum(importe_liquido),0)  FROM ") + tablaOrdenes() +
                 QStringLiteral(" WHERE Ejercicio = ") + anioActual() + QStringLiteral(" AND ") +
                 CondicionOrdenesCancelacion(cancelacionActual(), QString()));
}

void frmCancelOrdenPago::cmdConfirmarOrdenPago_Click() {
  const plataforma::Recordset* ordenes = cl ? cl->pfrecPrincipal() : nullptr;
  if (!ordenes || ordenes->RecordCount() == 0) {
    Func_NalvoErrores::MostrarMensaje(kConfDebeIngresar, {QStringLiteral("al menos una orden de pago")});
    return;
  }
  const QString anio = anioActual();
  const QString numero = cancelacionActual();
  const QString proveedor = NvlNumero(Mtb[4]->Text().trimmed(), QStringLiteral("0"));
  // Orders whose deductions take their whole amount: nothing liquid to pay.
  bCasoEspecialOP = importeConf(QStringLiteral("SELECT coalesce(sum(importe_total)-sum(importe_deducciones),0) FROM ") +
                            tablaOrdenes() + QStringLiteral(" WHERE Ejercicio = ") + anio + QStringLiteral(" AND ") +
                            CondicionOrdenesCancelacion(numero, QString())) == Decimal();

  QDate fecha = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, int(Nbx0->Value().parteEntera()), QStringLiteral("CANCE_OOPP"), true))
    return;

  const QString donde = QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                        QStringLiteral(" AND nro_cance=") + numero;
  if (ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tablaConf("egresos") + donde).entero() == 0) {
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral(" INSERT INTO ") + tablaConf("egresos") +
                                QStringLiteral(" (ejercicio,nro_cance,estado,cod_prov,tipo_cance,observaciones)") +
                                QStringLiteral(" VALUES (") + QString::number(EjercicioActual) + ',' + numero +
                                QStringLiteral(",'N',") + proveedor + ',' + idTipoCance + QStringLiteral(", ") +
                                plataforma::literalTexto(txtObservaciones->toPlainText().left(kLargoObservaciones)) +
                                QStringLiteral(")")))
      return;
  } else if (!FyG_Nalvo::EjecutarSQL(QStringLiteral(" UPDATE ") + tablaConf("egresos") + QStringLiteral(" SET cod_prov=") +
                                     proveedor + donde + QStringLiteral(" AND cod_prov IS DISTINCT FROM ") + proveedor)) {
    // A confirmation repeated after a failure keeps its row; with backups on
    // the supplier may have changed since, and the routines check it.
    return;
  }

  // Confirming again starts from what this confirmation will make: the
  // backup copy of an earlier internal debt goes (the routines themselves
  // replace the vouchers they made).
  if (Glob_QMB::ResguardaCancelaciones) {
    plataforma::Conexion* aux = ConexionAuxiliar.get();
    if (FyG_Nalvo::EjecutarSQL(QStringLiteral(" DELETE FROM ") + tablaConf("TMP_QMB_COMPROBANTES") + QStringLiteral(" WHERE usuario=") +
                                   QString::number(CodUsuario) + QStringLiteral(" AND ejercicio=") + anio +
                                   QStringLiteral(" AND nro_cance=") + numero,
                               true, std::nullopt, aux))
      FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, aux);
  }

  bool resultado;
  if (bProveedorInterno) {
    resultado = AplicarDeudaInterna(fecha);
  } else {
    resultado = AplicarEmbargos(fecha) && AplicarDeudaInterna(fecha) && AplicarCesiones(fecha) &&
                AplicarPagoBeneficiario(fecha);
  }
  if (resultado) fijarOrdenesConfirmadas(bProveedorInterno);
  // The lists show what the routines left, whether the chain ended or not.
  recargarDetalles();
}

void frmCancelOrdenPago::fijarOrdenesConfirmadas(bool conAltaManual) {
  Grilla()->setEnabled(false);
  for (QPushButton* b : {cmdAgregarOrdenPago, cmdBorrarOrdenPago, cmdConfirmarOrdenPago}) b->setEnabled(false);
  Func_NalvoGeneral::HabilitarControl(*Mtb[4], false);
  CmdAgregarItem0->setEnabled(conAltaManual);
  cmdImportarCheq0->setEnabled(conAltaManual);
  cmdDIN0->setEnabled(bHayDeudaInterna);
}

void frmCancelOrdenPago::recargarDetalles() {
  for (int detalle : {0, 1}) {
    QString anio = anioActual();
    QString numero = cancelacionActual();
    LevantaDetallesLocal(anio, numero, detalle);
  }
}

// Garnishments and assignees take the same arguments: the supplier and the
// liquid total of the orders taken.
bool frmCancelOrdenPago::AplicarEmbargos(const QDate& fecha) { return aplicarSobreLiquido("CancelaEmbargos", fecha); }

bool frmCancelOrdenPago::AplicarCesiones(const QDate& fecha) { return aplicarSobreLiquido("CesionesDeCredito", fecha); }

bool frmCancelOrdenPago::aplicarSobreLiquido(const char* rutina, const QDate& fecha) {
  return llamarRutina(rutina, QStringLiteral(" (") + plataforma::literalFecha(fecha) + ',' + anioActual() +
                                  QStringLiteral(", ") + NvlNumero(Mtb[4]->Text().trimmed(), QStringLiteral("0")) +
                                  QStringLiteral(", ") + cancelacionActual() + ',' +
                                  plataforma::literalNumero(totalLiquidoOrdenes()) + ')');
}

bool frmCancelOrdenPago::AplicarDeudaInterna(const QDate& fecha) {
  bHayDeudaInterna = false;
  const QString numero = cancelacionActual();
  // What the orders leave after every voucher already made for them (the
  // garnishments' have no receipt number yet), as the routine checks it.
  const Decimal saldo = totalLiquidoOrdenes() - totalComprobantes(anioActual(), numero);
  if (saldo <= Decimal()) return true;
  const int respuesta = Func_NalvoErrores::MostrarMensaje(kPreguntaDeudaInterna);
  if (respuesta != plataforma::RespSi && respuesta != plataforma::RespAceptar) return true;

  frmImporteDeudaInterna dialogo(this);
  dialogo.setWindowIcon(windowIcon());
  dialogo.Saldo = saldo;
  plataforma::interaccion().ejecutarModal(dialogo);
  bool resultado = true;
  if (dialogo.AceptoForm && dialogo.Importe > Decimal()) {
    const int beneficiario =
        Func_NalvoInvocaciones::SeleccionarBeneficiarioPorProveedor(QStringLiteral("Proveedor Interno para Deuda Interna"));
    if (beneficiario != 0) {
      const QString argumentos = QStringLiteral("(") + plataforma::literalFecha(fecha) + ',' + anioActual() + ',' +
                                 QString::number(beneficiario) + ',' + numero + ',' +
                                 plataforma::literalNumero(dialogo.Importe);
      resultado = llamarRutina("DeudaInterna", argumentos + ')');
      if (resultado && Glob_QMB::ResguardaCancelaciones) {
        // The backup copy of the voucher, kept at once.
        plataforma::Conexion* aux = ConexionAuxiliar.get();
        resultado = llamarRutina("DeudaInterna_tmp", argumentos + ',' + QString::number(CodUsuario) + ')', aux);
        if (resultado) FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, aux);
      }
      bHayDeudaInterna = true;
    }
  }
  return resultado;
}

bool frmCancelOrdenPago::AplicarPagoBeneficiario(const QDate& fecha) {
  const Decimal resto = totalLiquidoOrdenes() - totalComprobantes(anioActual(), cancelacionActual());
  if (resto < Decimal() || (resto == Decimal() && !bCasoEspecialOP)) return true;
  const QString marca = resto == Decimal() ? QStringLiteral("S") : QStringLiteral("N");
  const QString proveedor = NvlNumero(Mtb[4]->Text().trimmed(), QStringLiteral("0"));
  int beneficiario = 0;
  while ((beneficiario = Func_NalvoInvocaciones::SeleccionarBeneficiarioDeProveedor(
              proveedor, QStringLiteral("Beneficiarios para cobro"))) == 0) {
    // Without a beneficiary the entry cannot go on: choose one or give it up.
    if (CancelarDatosABMLocal(true).value_or(false)) {
      for (int i : {4, 7, 8, 9, 10}) NbxTotal[size_t(i)]->setValue(Decimal());
      return false;
    }
  }
  return llamarRutina("PagoABeneficiario", QStringLiteral("(") + plataforma::literalFecha(fecha) + ',' + anioActual() + ',' +
                                         QString::number(beneficiario) + ',' + cancelacionActual() + ',' +
                                         plataforma::literalNumero(resto) + QStringLiteral(", '") + marca +
                                         QStringLiteral("')"));
}

void frmCancelOrdenPago::RestablecerConfirmacion() {
  const QString numero = cancelacionActual();
  if (ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tablaConf("egresos") + QStringLiteral(" WHERE ejercicio=") +
                      QString::number(EjercicioActual) + QStringLiteral(" AND nro_cance=") + numero)
              .entero() == 0 &&
      !FyG_Nalvo::EjecutarSQL(QStringLiteral(" INSERT INTO ") + tablaConf("egresos") +
                              QStringLiteral(" (ejercicio,nro_cance,estado,cod_prov,tipo_cance) VALUES (") +
                              QString::number(EjercicioActual) + ',' + numero + QStringLiteral(",'N',") +
                              NvlNumero(Mtb[4]->Text().trimmed(), QStringLiteral("NULL")) + ',' + idTipoCance + ')'))
    return;
  Grilla()->setEnabled(false);
  for (QPushButton* b : {cmdAgregarOrdenPago, cmdBorrarOrdenPago, cmdConfirmarOrdenPago}) b->setEnabled(false);
  Func_NalvoGeneral::HabilitarControl(*Mtb[4], false);
  CmdAgregarItem0->setEnabled(false);
  cmdDIN0->setEnabled(bHayDeudaInterna);
  recargarDetalles();
}
