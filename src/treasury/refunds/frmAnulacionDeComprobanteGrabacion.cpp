// Registering an annulment, all under the savepoint "COMPROBANTES" of the
// caller's open transaction: the old voucher annulled in the database, the
// replacement inserted with a new number, its accounting entry, and the
// number its instrument used recorded (the account's cheque number or the
// origin type's numbering). Any failure goes back to the savepoint and
// leaves the window open; success hands the cheque-number vectors to the
// caller and hides the window. Nothing is committed here.

#include "treasury/refunds/frmAnulacionDeComprobante.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/CodigosTesoreria.h"
#include "treasury/common/ReglasComprobante.h"

#include <QComboBox>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoOwner::CalificarConOwner;

namespace {

constexpr int kGrabacionDebeIngresar = 169;
constexpr int kGrabacionNoPosible = 447;
const QString kSavepointComprobantes = QStringLiteral("COMPROBANTES");

QString textoFecha(const QDate& fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

long long frmAnulacionDeComprobante::ProximoNroOrdenComprobante() { return Glob_QMB::ProximoNroOrdenComprobante(); }

bool frmAnulacionDeComprobante::ValidarControlesForm() { return cl->ValidacionDeControles(); }

void frmAnulacionDeComprobante::CmdGrabar_Click() {
  if (!cl || !bEditable) return;
  QDate anulacion = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(anulacion, int(NvlNumero(Mtb[0]->Text(), QStringLiteral("0")).toLongLong()),
                                              QStringLiteral("CANCE_OOPP"), true))
    return;
  // A voucher that could not be locked for this user may be changing under
  // another one: it is not annulled here.
  if (!bBloqueado) {
    Func_NalvoErrores::MostrarMensaje(kGrabacionNoPosible,
                                      {QStringLiteral("El comprobante está siendo modificado por otro usuario.")});
    return;
  }
  cl->pfEstadoABM = kAgregando;
  if (NvlNumero(Mtb[13]->Text().trimmed(), QStringLiteral("-1")) == QLatin1String("-1")) {
    Func_NalvoErrores::MostrarMensaje(kGrabacionDebeIngresar, {QStringLiteral("el número de origen")});
    Func_NalvoGeneral::DarFoco(Mtb[13]);
    return;
  }
  FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepointComprobantes);
  if (Registrar(anulacion)) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepointComprobantes);
    CopiarVectorAlMaestro();
    bAnulado = true;
    hide();
    return;
  }
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointComprobantes);
}

bool frmAnulacionDeComprobante::Registrar(const QDate& anulacion) {
  // A transfer's payee is taken before the checks read his account again:
  // after the rows already held (the cancellation's, the annulled
  // voucher's), before the annulment and the insert, whose key check takes
  // the same row. A refusal goes back to the savepoint, and lets it go.
  if (!TomarPagadorDeTransferencia() || !ValidarControlesForm() || !cl->IsAgregando()) return false;
  const QString anio = plataforma::literalNumeroTexto(Mtb[0]->Text());
  const QString cancelacion = plataforma::literalNumeroTexto(Mtb[1]->Text());
  const QString ordenAnterior = QString::number(lOrden);
  const bool anulado = FyG_Nalvo::EjecutarSQLSTP(
      CalificarConOwner(QStringLiteral("Anular_Comprobante")) + QStringLiteral(" (") + anio + QStringLiteral(", ") +
      cancelacion + ',' + ordenAnterior + QStringLiteral(",'") + textoFecha(anulacion) + QStringLiteral("','") +
      textoFecha(Dtb[16]->Value().value_or(QDate())) + QStringLiteral("')"));
  // The replacement's number is drawn whatever the annulment answered; a
  // number drawn by a failed attempt is not given back.
  Mtb[2]->setText(QString::number(ProximoNroOrdenComprobante()));
  if (!anulado || !Func_NalvoABM::AgregarDatosABM(*cl, false)) return false;
  if (!FyG_Nalvo::EjecutarSQLSTP(CalificarConOwner(QStringLiteral("QMB_RP_ASIENTO_COMPROB_MODI")) +
                                 QStringLiteral(" (") + anio + QStringLiteral(", ") + cancelacion + ',' +
                                 ordenAnterior + ',' + plataforma::literalNumeroTexto(Mtb[2]->Text()) + ')'))
    return false;
  return RegistrarNumeroUsado();
}

bool frmAnulacionDeComprobante::RegistrarNumeroUsado() {
  const QString codigo = CodigoCombo(12);
  const long long numero = NvlNumero(Mtb[13]->Text().trimmed(), QStringLiteral("0")).toLongLong();
  bEsCheque = Glob_QMB::EsCheque(codigo);
  if (bEsCheque) {
    // An automatic cheque's account is numbered by one user at a time; the
    // number is kept only once the account is held.
    if (codigo.startsWith(Glob_QMB::kPrefijoChequeAutomatico) && !Glob_QMB::BloquearCuentaCheques(Mtb[8]->Text()))
      return false;
    Glob_QMB::GuardarNroChequeCuenta(vectoresCheque, Mtb[8]->Text(), numero, true);
    return true;
  }
  return Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("ACTUALIZAR"), EjercicioActual,
                                              Glob_QMB::ClaveDominioOrigen(codigo), numero,
                                              Glob_QMB::kTopeOrigen) != -1;
}
