// Saving a payment voucher inside the cancellation's open transaction,
// under the savepoint "COMPROBANTES": the voucher, the remainder voucher
// when a modification lowered the amount, the receipt number of the
// cancellation, the cheque or origin number. Any failure rolls back to the
// savepoint and leaves the window open. The backup copy of the voucher is
// committed on the auxiliary connection only once everything else stood,
// so an entry rebuilt from the backup never holds a voucher that was not
// saved.

#include "treasury/payments/frmComprOrdenPagoItems.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/CodigosTesoreria.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/common/ReglasComprobante.h"

#include <QComboBox>
#include <QGroupBox>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoOwner::CalificarConOwner;

namespace {

constexpr int kGrabarDebeIngresar = 169;
const QString kSavepointComprobantes = QStringLiteral("COMPROBANTES");

}  // namespace

void frmComprOrdenPagoItems::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  if (NvlNumero(Mtb[13]->Text(), QStringLiteral("-1")) == QLatin1String("-1")) {
    Func_NalvoErrores::MostrarMensaje(kGrabarDebeIngresar, {QStringLiteral("el número de origen")});
    Func_NalvoGeneral::DarFoco(Mtb[13]);
    return;
  }
  if (!RecDatos->isEnabled()) return;
  FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepointComprobantes);
  if (Grabar()) {
    hide();
    return;
  }
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepointComprobantes);
}

bool frmComprOrdenPagoItems::Grabar() {
  // A transfer's payee is taken after the voucher's row, where an insert's
  // key check takes it, and before the checks read his account again.
  if (!TomarPagadorDeTransferencia() || !cl->ValidacionDeControles()) return false;
  const bool agregando = cl->IsAgregando();
  const bool interno = ProveedorInternoMaestro();
  if (agregando) {
    if (!Func_NalvoABM::AgregarDatosABM(*cl, false)) return false;
  } else {
    if (!Func_NalvoABM::ModificarDatosABM(*cl, false, true)) return false;
    const plataforma::Decimal importe = Nbx17->Value();
    if (importe < dImporteOriginal && (CodigoCombo(4) == QLatin1String("D") || !interno)) {
      // What the voucher no longer pays stays to be paid by another one,
      // which the user completes later like any voucher of the cancellation.
      const QString sql =
          QStringLiteral(" INSERT INTO ") + CalificarConOwner(QStringLiteral("comprobantes")) +
          QStringLiteral(" (fecha_de_registro,ejercicio,nro_cance,tipo_ben,cod_ben,cod_emb,cod_ces,importe,estado,fecha)"
                         " VALUES  (") +
          plataforma::literalFecha(Dtb[3]->Value().value_or(QDate())) + ',' + QString::number(EjercicioActual) + ',' +
          QString::number(lCancelacion) + ',' + plataforma::literalTexto(CodigoCombo(4)) + ',' +
          plataforma::literalNumeroTexto(Mtb[5]->Text().trimmed()) + ',' +
          plataforma::literalNumeroTexto(Mtb[6]->Text().trimmed()) + ',' +
          plataforma::literalNumeroTexto(Mtb[7]->Text().trimmed()) + ',' +
          plataforma::literalNumero(dImporteOriginal - importe) + QStringLiteral(",1,") +
          plataforma::literalFecha(Dtb[16]->Value().value_or(QDate())) + ')';
      if (!FyG_Nalvo::EjecutarSQL(sql)) return false;
    }
  }
  CuentaInterna = Mtb[8]->Text();
  OrigenTipoSeleccionado = CodigoCombo(12);
  OrigenNroSeleccionado = Mtb[13]->Text();
  if (!agregando) {
    if (!cl->GrabarAuditoriaDetallada(false)) return false;
    if (!bDocuNroRecibido &&
        !FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE ") + CalificarConOwner(QStringLiteral("comprobantes")) +
                                QStringLiteral(" SET docu_tipo=") + plataforma::literalTexto(CodigoCombo(14)) +
                                QStringLiteral(",docu_nro=") + plataforma::literalNumeroTexto(Mtb[15]->Text().trimmed()) +
                                QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                                QStringLiteral(" AND nro_cance=") + QString::number(lCancelacion)))
      return false;
  }
  if (!PasoNumero(agregando)) return false;
  const bool resguardo = Glob_QMB::ResguardaCancelaciones && sTipoCance == QLatin1String("P") && (agregando || interno);
  if (resguardo && !Resguardar(agregando)) return false;
  if (agregando) {
    CopiarVectorAlMaestro();
    iDocuNro = NvlNumero(Mtb[15]->Text(), QStringLiteral("0")).toLongLong();
  }
  return true;
}

bool frmComprOrdenPagoItems::PasoNumero(bool agregando) {
  bool ok = true;
  const QString codigo = CodigoCombo(12);
  const QString numero = NvlNumero(Mtb[13]->Text(), QStringLiteral("0"));
  const bool cambiado = numero.toDouble() != dOrigenNroAnterior;
  if (bNroChequePropuesto) {
    if (Glob_QMB::EsCheque(codigo)) {
      // Cheques of one paying account are numbered by one user at a time.
      ok = Glob_QMB::BloquearCuentaCheques(Mtb[8]->Text());
    }
    if (ok && cambiado) Glob_QMB::GuardarNroChequeCuenta(vectoresCheque, Mtb[8]->Text(), numero.toLongLong(), true);
    if (!agregando) CopiarVectorAlMaestro();
  } else if (!Mtb[13]->Text().trimmed().isEmpty() && cambiado) {
    ok = Glob_QMB::SecuenciaSugerirActualizar(QStringLiteral("ACTUALIZAR"), EjercicioActual,
                                              Glob_QMB::ClaveDominioOrigen(codigo), numero.toLongLong(),
                                              Glob_QMB::kTopeOrigen) != -1;
  }
  return ok;
}

bool frmComprOrdenPagoItems::Resguardar(bool) {
  // The user's copy of the voucher replaces any earlier one, with his code
  // in the row from the start; committed at once on its own connection.
  const QString tabla = CalificarConOwner(QStringLiteral("TMP_QMB_COMPROBANTES"));
  const QString usuario = QString::number(CodUsuario);
  return FyG_Nalvo::EjecutarSQLConCommit(
      {QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE usuario=") + usuario +
           QStringLiteral(" AND ejercicio=") + plataforma::literalNumeroTexto(Mtb[0]->Text()) +
           QStringLiteral(" AND nro_orden=") + plataforma::literalNumeroTexto(Mtb[2]->Text()),
       QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + clAux->pfsCamposINSERT +
           QStringLiteral(",usuario) VALUES (") + clAux->GetDatosDesdeControlesFormatoAgregar() + ',' + usuario + ')'},
      true, std::nullopt, ConexionAuxiliar.get());
}
