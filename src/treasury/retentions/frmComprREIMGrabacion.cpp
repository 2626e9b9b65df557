// Saving a retention voucher inside the document's open transaction, under
// the savepoint COMPROBANTES: the line moved to the paying account, the
// voucher row, the rest of the line split off when the voucher pays less,
// and the instrument's number (the account's cheque number in the window's
// vectors, or the origin type's domain). In the annulment mode: the old
// voucher annulled, a composition line for a new account, the replacement,
// its number and the two entries through the treasury's cash. Any failure
// rolls back to the savepoint and leaves the window open.

#include "treasury/retentions/frmComprREIM.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoAsientos.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ChequesDuplicados.h"
#include "treasury/common/CodigosTesoreria.h"
#include "treasury/common/ReglasComprobante.h"

#include <QComboBox>
#include <QGroupBox>

using Func_NalvoGeneral::NvlNumero;
using plataforma::literalNumero;
using plataforma::literalNumeroTexto;
using plataforma::literalTextoSiempre;

namespace {

// SAVEPOINT and ROLLBACK TO must use this same name. Rolling back to it undoes only this voucher's
// writes, while the document's earlier changes stay in the open transaction.
const QString kSavepointComprobantes = QStringLiteral("COMPROBANTES");
// Appears in both annulment entries, in opposite positions and for the same amount, so the pair
// leaves no balance on this account.
const QString kCaja = QStringLiteral("111100000");

bool ejecutarComprobante(const QString& texto) { return FyG_Nalvo::EjecutarSQL(texto); }

}  // namespace

// Takes the next composition order number from the sequence. It gives 0 when the query yields no
// value, so callers must treat anything not above 0 as a failure. A rollback doesn't return
// numbers to the sequence, so gaps are normal.
long long frmComprREIM::ProximoNroOrden() {
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT nextval(") +
                                            literalTextoSiempre(sql(QStringLiteral("nroorden_reim_seq"))) +
                                            QLatin1Char(')'))
      .entero(0);
}

// Entry point of both saves. A failed save leaves the window open with the database back at the
// savepoint; a successful one hides it, here for add and modify, inside GrabarAnulacion for an
// annulment.
void frmComprREIM::CmdGrabar_Click() {
  if (!cl || !editable_ || !RecDatos->isEnabled()) return;
  if (anulacion_) {
    QDate fecha = Func_NalvoGeneral::FechaServidor(false).date();
    // The server's date, not one typed in the window, dates the annulment and both entries. It is
    // checked against the exercise in the key before anything is written.
    if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, int(NvlNumero(Mtb[0]->Text(), QStringLiteral("0")).toLongLong()),
                                                QStringLiteral("CANCE_OOPP"), true))
      return;
    // RegistrarNumero reads this flag later to choose between cheque vectors and sequence, so it
    // must reflect the origin selected now, not the one loaded with the line.
    bEsCheque = Glob_QMB::EsCheque(CodigoOrigen());
    // The replacement is a new row, so the form is switched to adding before validation and before
    // AgregarDatosABM inserts it.
    cl->pfEstadoABM = kAgregando;
    if (!ValidarComprobante()) return;
    ejecutarComprobante(QStringLiteral("SAVEPOINT ") + kSavepointComprobantes);
    if (GrabarAnulacion(fecha)) return;
    ejecutarComprobante(QStringLiteral("ROLLBACK TO ") + kSavepointComprobantes);
    // GrabarAnulacion may have put a new line's order in this field. The rollback removes that
    // line, so the original order is restored; otherwise a retry could insert the replacement with
    // an order that no longer exists.
    Mtb[14]->setText(linea_.orden);
    return;
  }
  if (!cl->IsEditando()) return;
  bEsCheque = Glob_QMB::EsCheque(CodigoOrigen());
  // Set before validation here, so a rejected voucher and a failed write leave by the same
  // rollback.
  ejecutarComprobante(QStringLiteral("SAVEPOINT ") + kSavepointComprobantes);
  if (ValidarComprobante() && GrabarComprobante()) {
    hide();
    return;
  }
  ejecutarComprobante(QStringLiteral("ROLLBACK TO ") + kSavepointComprobantes);
}

// Adds or modifies the voucher. Either way the composition line moves to the chosen account first,
// then the voucher is inserted, the remainder split off and the number registered last.
bool frmComprREIM::GrabarComprobante() {
  const QString cuenta = Mtb[6]->Text().trimmed();
  // Shared start of the WHERE clause. It lacks account and order, which each UPDATE appends with
  // the line's old values, since one retention can have several lines.
  const QString linea = QStringLiteral(" WHERE ejercicio=%1 AND docu_tipo=%2 AND docu_nro=%3 AND cod_ret=%4")
                            .arg(QString::number(linea_.ejercicio), literalTextoSiempre(linea_.docuTipo),
                                 QString::number(linea_.docuNro), QString::number(linea_.codRet));
  const QString composicion = sql(QStringLiteral("reim_composicion"));
  const QString orden = literalNumeroTexto(linea_.orden);
  if (cl->IsAgregando()) {
    if (!ejecutarComprobante(QStringLiteral("UPDATE %1 SET cuenta=%2%3 AND cuenta=%4 AND orden=%5")
                      .arg(composicion, literalTextoSiempre(cuenta), linea, literalTextoSiempre(linea_.cuenta), orden)))
      return false;
    if (!Func_NalvoABM::AgregarDatosABM(*cl, false)) return false;
    // Dividir must follow the account change: its UPDATE looks for the line under the account in
    // the field, not the old one.
    if (!Dividir(Nbx15->Value()) || !RegistrarNumero()) return false;
    // Done only once every step has succeeded, so the master never receives a cheque number from a
    // failed save.
    Glob_QMB::DevolverVectoresAlMaestro(maestro_, vectores_);
    return true;
  }
  // The old voucher goes and the line follows the new account; the new
  // voucher is inserted from the fields.
  if (!ejecutarComprobante(QStringLiteral("DELETE FROM %1%2").arg(cl->pfsNomFisicoTabla, condicionComprobante(linea_.cuenta))) ||
      !ejecutarComprobante(QStringLiteral("UPDATE %1 SET cuenta=%2%3 AND cuenta=%4 AND orden=%5")
                    .arg(composicion, literalTextoSiempre(cuenta), linea, literalTextoSiempre(linea_.cuenta), orden)) ||
      !Func_NalvoABM::AgregarDatosABM(*cl, false))
    return false;
  // Runs after the insert, so the new voucher takes part in the check. No value means the check
  // itself failed and ends the save without a message here; a non-empty text names the duplicate;
  // an empty one lets the save go on.
  if (const std::optional<QString> dup = Glob_QMB::ChequeDuplicado(); !dup || !dup->isEmpty()) {
    if (dup) Func_NalvoErrores::MostrarMensaje(446, {*dup, QStringLiteral("los comprobantes")});
    return false;
  }
  if (!Dividir(Nbx15->Value()) || !cl->GrabarAuditoriaDetallada(false) || !RegistrarNumero()) return false;
  CuentaSeleccionada = cuenta;
  OrigenTipoSeleccionado = CodigoOrigen();
  // Only the cheque branch of RegistrarNumero changes the vectors, so for other origins there is
  // nothing to hand back.
  if (bEsCheque) Glob_QMB::DevolverVectoresAlMaestro(maestro_, vectores_);
  return true;
}

// Splits the line when the voucher pays less than its amount. With a line of 1000.00 and a voucher
// of 600.00, the line drops to 600.00 and a new one gets 400.00 with a blank account. An equal or
// larger amount changes nothing and counts as success.
bool frmComprREIM::Dividir(const plataforma::Decimal& importe) {
  if (!(importe < linea_.importe)) return true;
  const QString composicion = sql(QStringLiteral("reim_composicion"));
  if (!ejecutarComprobante(QStringLiteral(" UPDATE %1 SET importe=%2 WHERE ejercicio=%3 AND docu_tipo=%4 AND docu_nro=%5"
                               " AND cod_ret=%6 AND cuenta=%7 AND orden=%8")
                    .arg(composicion, literalNumero(importe), QString::number(linea_.ejercicio),
                         literalTextoSiempre(linea_.docuTipo), QString::number(linea_.docuNro),
                         QString::number(linea_.codRet), literalTextoSiempre(Mtb[6]->Text().trimmed()),
                         literalNumeroTexto(linea_.orden))))
    return false;
  // The rest stays to be paid by another voucher, on a line of its own.
  const long long nuevo = ProximoNroOrden();
  // Without a valid order number the insert is skipped and the save fails, which also undoes the
  // reduced amount through the caller's rollback.
  return nuevo > 0 &&
         ejecutarComprobante(QStringLiteral(" INSERT INTO %1 (ejercicio,docu_tipo,docu_nro,cod_ret,importe,cuenta,orden) VALUES "
                                 " (%2,'REIM',%3,%4,%5,' ',%6)")
                      .arg(composicion, QString::number(EjercicioActual), literalNumeroTexto(Mtb[2]->Text()),
                           literalNumeroTexto(Mtb[3]->Text()), literalNumero(linea_.importe - importe),
                           QString::number(nuevo)));
}

// Records the instrument's number as used. An empty number field counts as 0.
bool frmComprREIM::RegistrarNumero() {
  const QString codigo = CodigoOrigen();
  const long long numero = NvlNumero(Mtb[11]->Text().trimmed(), QStringLiteral("0")).toLongLong();
  if (bEsCheque) {
    // Cheques of one paying account are numbered by one user at a time.
    if (!Glob_QMB::BloquearCuentaCheques(Mtb[6]->Text().trimmed())) {
      return false;
    }
    // Changes only this window's copy of the vectors; the master sees it when the caller hands
    // them back.
    Glob_QMB::GuardarNroChequeCuenta(vectores_, Mtb[6]->Text().trimmed(), numero, false);
    return true;
  }
  // Other origins share a numbering domain per origin code; -1 is the failure result.
  return Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("ACTUALIZAR"), EjercicioActual,
                                              Glob_QMB::ClaveDominioOrigen(codigo), numero,
                                              Glob_QMB::kTopeOrigen) != -1;
}

// Annuls the old voucher and writes its replacement, always for the line's full amount, so Dividir
// plays no part. The caller must have set the savepoint, as any false return relies on its
// rollback.
bool frmComprREIM::GrabarAnulacion(const QDate& fecha) {
  const QString dmy = fecha.toString(QStringLiteral("dd/MM/yyyy"));
  const QString cuenta = Mtb[6]->Text().trimmed();
  const QString importe = literalNumero(linea_.importe);
  // The voucher is locked since the editor opened; read again under that
  // lock for what the database does not judge: annulled twice, or an
  // automatic cheque not printed. A deposit or a reconciliation that holds
  // it is refused by the database at the UPDATE (447 with its reason).
  Bloqueos::Filas actual;
  if (Bloqueos::ComprobanteRetencion({linea_.ejercicio, linea_.docuTipo, linea_.docuNro, linea_.codRet, linea_.cuenta,
                                      linea_.origenTipo, linea_.origenNro, linea_.orden},
                                     Bloqueos::Modo::Esperando, &actual) != Bloqueos::Resultado::Bloqueadas)
    return false;
  // A voucher that no longer exists gets the same message as one already in state D.
  if (actual->filas() == 0 || actual->texto(0, 0) == QLatin1String("D")) {
    Func_NalvoErrores::MostrarMensaje(447, {QStringLiteral("El comprobante ya está anulado.")});
    return false;
  }
  // Applies to origin types beginning with CA: a null second column means the voucher hasn't been
  // printed.
  if (linea_.origenTipo.startsWith(QLatin1String("CA")) && actual->esNulo(0, 1)) {
    Func_NalvoErrores::MostrarMensaje(447, {QStringLiteral("Falta imprimir el comprobante.")});
    return false;
  }
  // The old row is kept and marked, unlike in a modification, where it is deleted. The condition
  // uses the old account because the field may already hold the replacement's.
  if (!ejecutarComprobante(QStringLiteral("UPDATE %1 SET estado='D', fecha_anul=%2%3")
                    .arg(cl->pfsNomFisicoTabla, literalTextoSiempre(dmy), condicionComprobante(linea_.cuenta))))
    return false;
  // A new account gets its own line for the amount; the same account keeps
  // the annulled voucher's line.
  const long long lineas =
      Func_NalvoGeneral::ObtenerValorSQL(
          QStringLiteral("SELECT count(1) FROM %1 WHERE ejercicio=%2 AND docu_tipo=%3 AND docu_nro=%4 AND cod_ret=%5"
                         " AND cuenta=%6 AND importe=%7")
              .arg(sql(QStringLiteral("reim_composicion")), QString::number(linea_.ejercicio),
                   literalTextoSiempre(linea_.docuTipo), QString::number(linea_.docuNro),
                   QString::number(linea_.codRet), literalTextoSiempre(cuenta), importe))
          .entero(-1);
  // The default of -1 tells a failed count from a true 0, which would otherwise insert a line.
  if (lineas < 0) return false;
  if (lineas == 0) {
    const long long nuevo = ProximoNroOrden();
    if (nuevo <= 0 ||
        !ejecutarComprobante(QStringLiteral("INSERT INTO %1 (ejercicio,docu_tipo,docu_nro,cod_ret,cuenta,importe,orden)  VALUES "
                                 "(%2,%3,%4,%5,%6,%7,%8)")
                      .arg(sql(QStringLiteral("reim_composicion")), QString::number(linea_.ejercicio),
                           literalTextoSiempre(linea_.docuTipo), QString::number(linea_.docuNro),
                           QString::number(linea_.codRet), literalTextoSiempre(cuenta), importe,
                           QString::number(nuevo))))
      return false;
    // Must come before AgregarDatosABM, which builds the replacement from the fields, so that the
    // voucher carries its own line's order.
    Mtb[14]->setText(QString::number(nuevo));
  }
  if (!Func_NalvoABM::AgregarDatosABM(*cl, false) || !RegistrarNumero()) return false;

  const QString anterior = QStringLiteral("%1 %2").arg(linea_.origenTipo).arg(linea_.origenNro);
  // First entry: the old account against cash, tied to the old instrument. The second one reverses
  // the roles, with cash first and the new account and instrument after it.
  Func_NalvoAsientos::DatosAsientoGenerico anulacion{
      QString::number(linea_.ejercicio), dmy,
      QStringLiteral("Para registrar la anulación del comprobante %1 del comprobante REIM %2").arg(anterior).arg(linea_.docuNro),
      QString(), linea_.cuenta.trimmed(), kCaja, linea_.origenTipo, QString::number(linea_.origenNro),
      linea_.docuTipo, QString::number(linea_.docuNro), linea_.importe.aTexto(2)};
  // Null, empty and "0" all mean that no entry was generated, and the whole annulment is undone.
  if (NvlNumero(Func_NalvoAsientos::GenerarAsientoGenerico(anulacion), QStringLiteral("0")) == QLatin1String("0"))
    return false;
  Func_NalvoAsientos::DatosAsientoGenerico reemplazo{
      QString::number(linea_.ejercicio), dmy,
      QStringLiteral("Para registrar reemplazo del comprobante %1 del comprobante REIM %2").arg(anterior).arg(linea_.docuNro),
      QString(), kCaja, cuenta, linea_.docuTipo, QString::number(linea_.docuNro), CodigoOrigen(),
      Mtb[11]->Text().trimmed(), linea_.importe.aTexto(2)};
  const QString asiento = NvlNumero(Func_NalvoAsientos::GenerarAsientoGenerico(reemplazo), QStringLiteral("0"));
  if (asiento == QLatin1String("0")) return false;
  Glob_QMB::DevolverVectoresAlMaestro(maestro_, vectores_);
  hide();
  Func_NalvoErrores::MostrarMensaje(414, {asiento});
  return true;
}
