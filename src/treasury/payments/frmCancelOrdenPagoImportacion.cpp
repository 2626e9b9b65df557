// The import of the cheques prepared for an internal supplier: the database
// turns them into the vouchers of the cancellation being entered, drawn on
// the treasury's default paying account, and the window goes on numbering
// that account's cheques after them.

#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ValidacionCuentas.h"

#include <vector>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;

// Runs as one straight pass in which each check that fails returns before the database routine is
// called. It counts the supplier's prepared cheques, asks for confirmation, validates the default
// account and reads its last voucher number; only then does QMB_IMPORTAR_CHEQUES_CCOOP run. The
// count and the number read before the call are added afterwards to set where cheque numbering
// resumes. On success the window's cheque lists, suggested receipt number and internal account are
// replaced, and the cancellation is loaded again to show the result.
void frmCancelOrdenPago::cmdImportarCheq_Click(int) {
  const QString anio = QString::number(EjercicioActual);
  const QString proveedor = NvlNumero(Mtb[4]->Text(), QStringLiteral("0"));
  const auto error = [](const char* texto) {
    Func_NalvoErrores::MostrarMensajeError(QString::fromUtf8(texto), QStringLiteral("Error"));
  };
  // The count serves three times: zero ends the import, the question quotes it, and the numbering
  // below moves forward by it.
  const long long n = ObtenerValorSQL(QStringLiteral(" SELECT count(1) FROM ") +
                                      CalificarConOwner(QStringLiteral("QMB_TMP_CHEQUES_IMP")) +
                                      QStringLiteral(" WHERE cod_prov = ") + proveedor)
                          .entero();
  if (n == 0) {
    error("No hay cheques para agregar al proveedor");
    return;
  }
  if (Func_NalvoErrores::MostrarMensaje(432, {QStringLiteral("agregarle ") + QString::number(n) +
                                              QStringLiteral(" cheque/s al proveedor")}) != plataforma::RespSi)
    return;
  const QString cuenta = GetSQLParametroConfig(QStringLiteral("Quimbalda"), QStringLiteral("CUENTA_DEFAULT"),
                                               QStringLiteral(" "), QString(), QStringLiteral("S"));
  QString banco, sucursal, cuentaBanco, denominacion;
  bool automatico = false;
  if (!Glob_QMB::ValidarCuenta(cuenta, banco, sucursal, cuentaBanco, denominacion, true, false, false,
                               Glob_QMB::kModoListaMonedas, QString(), automatico))
    return;
  // Shared by the two reads of lup_cuentas, so the bank flag and the voucher number come from the
  // same year and account.
  const QString condicion = QStringLiteral(" WHERE ejercicio= ") + anio + QStringLiteral(" AND cuenta = ") +
                            plataforma::literalTextoSiempre(cuenta);
  if (ObtenerValorSQL(QStringLiteral("SELECT cta_banco FROM ") + CalificarConOwner(QStringLiteral("lup_cuentas")) + condicion)
          .texto() != QStringLiteral("S")) {
    error("La cuenta ingresada no es Bancaria o de Movimientos Transitorios.");
    return;
  }
  // Read before the routine runs, because the new number is worked out below as this value plus
  // the cheques imported.
  const plataforma::Valor ultimo = ObtenerValorSQL(QStringLiteral("SELECT nro_comprob FROM ") +
                                                   CalificarConOwner(QStringLiteral("lup_cuentas")) + condicion,
                                                   plataforma::Valor(QStringLiteral("-1")));
  // Past this test the number is at least 1, so the sum made from it later starts from a real
  // voucher number.
  if (ultimo.esNulo() || ultimo.entero(-1) <= 0) {
    error("La cuenta definida en el parámetro CUENTA_DEFAULT del DOV no tiene número de comprobante.");
    return;
  }
  // Bound to the single ? of the call: it goes in as "0" and is read back as the routine's result
  // code.
  std::vector<QString> parametros{QStringLiteral("0")};
  const bool llamada = FyG_Nalvo::EjecutarSQLSTPOutPut(
      CalificarConOwner(QStringLiteral("QMB_IMPORTAR_CHEQUES_CCOOP")) + '(' + anio + ',' + nroCancelacion() + ',' +
          proveedor + QStringLiteral(", ") + plataforma::literalTextoSiempre(cuenta) + QStringLiteral(", ?)"),
      parametros, true);
  bool numerico = false;
  const int resultado = parametros.empty() ? -1 : parametros[0].trimmed().toInt(&numerico);
  // Success needs all three tests. toInt gives 0 for text it can't read, which is also the success
  // code, so numerico is what tells a real 0 from an unreadable answer.
  if (!llamada || !numerico || resultado != 0) {
    // What the routine did stays in the entry until it is recorded or cancelled.
    error("Ha ocurrido un error en el agregado de los cheques");
    return;
  }

  // The account's cheques go on after the ones just imported.
  aCuentasCheque = {QString(), cuenta};
  // Slot 0 is a filler in both lists, so the account and its number sit at index 1 and the count
  // is 1. With a last number of 120 and 3 cheques imported, the entry becomes 123.
  aNrosCheque = {QStringLiteral("0"), QString::number(n + ultimo.entero())};
  iCantCuentasCheque = 1;
  // Only a suggestion: read without holding the receipt numbering, which
  // the recording locks only while it numbers.
  const QString recibo = Func_NalvoSecuencias::ObtenerSecuencia(
      QStringLiteral("REPA\\") + anio, Func_NalvoSecuencias::ModoLectura::SinBloqueo,
      Func_NalvoSecuencias::AltaDominio{1, QStringLiteral("Nro. de Recibo de Pago")});
  // 0 stands for no suggestion when the sequence gives no valid number.
  iDocuNroSugerido = Func_NalvoSecuencias::EsNumeroValido(recibo) ? int(recibo.toLongLong()) : 0;
  vCuentaInterna = cuenta;

  QString ejercicio = QString::number(int(Nbx0->Value().parteEntera()));
  QString numero = nroCancelacion();
  LevantaMaestroLocal(ejercicio, numero, false, false, false);
  HabilitarBotonesDetalle(false);
  // There may be no current detail, so the grid is painted only when one is set.
  if (clDetalleActual) Func_NalvoABM::PintarGrilla(*clDetalleActual);
  HabilitarNavegacion(true);
}
