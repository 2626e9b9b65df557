// The line operations of the income windows: adding, modifying, copying,
// viewing and deleting resource lines, the clearing lines, the import of
// collection catalogues into a collection receipt and the related
// documents. A line is never edited in the window: the resource-line and
// clearing-line dialogs write it. Nothing here commits; the save commits the
// open transaction and the cancel rolls it back.

#include "treasury/income/VentanaIngresos.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/income/AnulacionIngresos.h"
#include "treasury/income/FrmIngresosRecaudacionItems.h"
#include "treasury/income/frmImportRecauda.h"
#include "treasury/income/frmIngresosDINClearing.h"
#include "treasury/income/frmIngresosRecClrItems.h"
#include "treasury/income/frmIngresosRecaudacionClearing.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int kMsgYaExiste = 1;
constexpr int kMsgBorrarItem = 174;
constexpr int kMsgBorrar = 398;
constexpr int kMsgConfirmarNumero = 487;

// Blank text and text that is not a whole number both end as 0, so callers cannot tell a missing
// value from a real zero.
long long Numero(const QString& texto) { return Func_NalvoGeneral::NvlNumero(texto.trimmed(), QStringLiteral("0")).toLongLong(); }

// Gives an empty string when there is no controller, no recordset, no rows or no current row, so
// callers can read a field without testing the position first. Through Numero such a field becomes
// 0.
QString CampoActual(const ClaseForm* c, const char* campo) {
  const plataforma::Recordset* rs = c ? c->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0 || rs->Eof()) return {};
  return rs->campo(QString::fromLatin1(campo)).texto();
}

// The resource dialog on one line of the window's document. Adding,
// modifying and copying load a dialog of their own and unload it after;
// viewing uses the window's detail dialog as it stands.
void AbrirDialogoRecurso(VentanaIngresos& v, long long NroOrden, int Tipo, const QString& Operacion) {
  // Operation "D" is the view. It borrows the window's dialog only if FormDetalle holds one of the
  // right class; otherwise it falls back to a dialog of its own, like the other operations.
  const bool ver = Operacion == QLatin1String("D");
  auto* detalle = ver ? qobject_cast<FrmIngresosRecaudacionItems*>(v.cl->FormDetalle.data()) : nullptr;
  // Owns the temporary dialog and destroys it when the function returns. It stays empty when the
  // window's own dialog is used, so that one survives the call.
  std::unique_ptr<FrmIngresosRecaudacionItems> propio;
  if (!detalle) {
    propio = std::make_unique<FrmIngresosRecaudacionItems>(&v);
    detalle = propio.get();
  }
  const QString tarea = v.TareaLineas();
  // The related type "RO" is passed only when a DIN has code "R" in combo 13 and the line is being
  // written. A view, or any other kind of income, passes an empty text.
  const QString tipoDocumento =
      v.esDIN() && !ver && v.codigoCombo(13) == QLatin1String("R") ? QStringLiteral("RO") : QString();
  detalle->ProcesaItem(tarea, v.EjercicioDoc, v.DocuTipoDoc, v.DocuNroDoc, NroOrden, Tipo,
                       v.clDetalles[0]->pfsNomFisicoTabla, Operacion, tipoDocumento);
}

// The clearing dialog, loaded for one call: 1 add, 2 modify that line.
void AbrirDialogoClearing(VentanaIngresos& v, int Estado, long long NroOrdenCle, const QString& Clearing) {
  frmIngresosRecClrItems dialogo(&v);
  // The state has to be set before ProcesaItem, which is the call that works on the line. The
  // dialog lives on the stack and is gone when this function ends.
  dialogo.EstadoABMOriginal = Estado;
  dialogo.ProcesaItem(v.EjercicioDoc, v.Mtb[1]->Text(), NroOrdenCle, Clearing, v.codigoCombo(2), v.Mtb[3]->Text(), &v);
}

}  // namespace

// ---------------------------------------------------------------------------
// The document check and the securing of the document row

bool VentanaIngresos::DatosValidosMaestroLocal() {
  using Func_NalvoErrores::MostrarMensajeError;
  const QString titulo = QStringLiteral("Error");
  // Refuses a registration date earlier than the document date: a document of 10 March registered
  // on 9 March fails, and the same day passes. If either date is empty there is nothing to compare
  // and the check passes.
  auto fechasValidas = [&] {
    const auto documento = Dtb[4]->Value();
    const auto registro = Dtb[size_t(variante().fechaRegistro)]->Value();
    if (documento && registro && *registro < *documento) {
      MostrarMensajeError(QStringLiteral("La fecha de documento no puede ser mayor a la fecha de registro"), titulo);
      return false;
    }
    return true;
  };
  // The year is compared as text with the jurisdiction's validity, and a missing bound is replaced
  // by '1900' or '3000'. For 2024, a row valid from '2020' with no end passes, since '2020' <=
  // '2024' <= '3000'; a row that ended in '2023' does not.
  auto jurisdiccionValida = [&] {
    const QString anio = QString::number(EjercicioActual);
    const QString sql = QStringLiteral("SELECT count(*)  FROM ") +
                        Func_NalvoOwner::CalificarConOwner(QStringLiteral("jurisdicciones")) +
                        QStringLiteral(" WHERE COALESCE(VIGENTE_DESDE,'1900') <=") + plataforma::literalTextoSiempre(anio) +
                        QStringLiteral(" AND COALESCE(VIGENTE_HASTA,'3000') >=") + plataforma::literalTextoSiempre(anio) +
                        QStringLiteral("  AND JURISDICCION = ") +
                        plataforma::literalTextoSiempre(Mtb[size_t(variante().jurisdiccion)]->Text());
    if (Func_NalvoGeneral::ObtenerValorSQL(sql).entero() == 0) {
      MostrarMensajeError(QStringLiteral("La Jurisdiccion no es válida para el Ejercicio."), titulo);
      return false;
    }
    return true;
  };
  if (esDIN()) {
    // The first failing check ends the validation, so the user gets one message at a time. A DIN
    // skips the number checks further down.
    if (!jurisdiccionValida() || !fechasValidas()) return false;
    return cl->ValidacionDeControles();
  }
  if (TipoOperacion == 1 && MtbTapa->Text().trimmed().isEmpty()) {
    MostrarMensajeError(QStringLiteral("Debe ingresar el número de documento"), titulo);
    Func_NalvoGeneral::DarFoco(MtbTapa);
    return false;
  }
  if (!fechasValidas()) return false;
  bool resultado;
  // While adding, a number box that is still enabled means the number has not been confirmed yet.
  // The result is already false, but the checks below still run and can show a message of their
  // own.
  if (cl->IsAgregando() && Mtb[3]->isEnabled()) {
    Func_NalvoErrores::MostrarMensaje(kMsgConfirmarNumero);
    Func_NalvoGeneral::DarFoco(Mtb[3]);
    resultado = false;
  } else {
    resultado = cl->ValidacionDeControles();
  }
  // A typed number already in use is told now; the save refuses it.
  if (TipoOperacion == 1 && ExisteDocumento(QStringLiteral("N"))) {
    Func_NalvoErrores::MostrarMensaje(kMsgYaExiste);
    Func_NalvoLogs::GrabarLogErrorSQL(QStringLiteral("QMB"), querySeguimiento, UltimoMensaje);
  }
  if (!jurisdiccionValida()) return false;
  return resultado;
}

// Asks the database instead of relying on the window's flags. A recordset that did not open counts
// as no row.
bool VentanaIngresos::ExisteMaestroGrabado() {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT * FROM ") + cl->pfsNomFisicoTabla + QStringLiteral(" Where ") +
                                     cl->GetClavePrimariaRegistro());
  return rs.abierto() && rs.RecordCount() > 0;
}

bool VentanaIngresos::PuedeAgregarMaestro() {
  // The validation is evaluated first, so its messages can appear even when the other two
  // conditions would refuse. bMaestroAgregado keeps the header from being inserted twice in one
  // edit.
  return DatosValidosMaestroLocal() && TipoOperacion == 1 && !bMaestroAgregado;
}

// Lines hang from a document, so its header must be in the table before one is written. An
// existing row is updated with what is on the screen; otherwise it is inserted, which is possible
// once and only while adding.
bool VentanaIngresos::AsegurarMaestro(bool SoloInsertar) {
  if (!DatosValidosMaestroLocal()) return false;
  if (ExisteMaestroGrabado()) {
    Func_NalvoABM::ModificarDatosABM(*cl, false, false);
  } else if (PuedeAgregarMaestro()) {
    // A DIN gets its provisional number before the insert, so that the header row is written with
    // it and the lines can refer to the same number.
    if (auto* din = qobject_cast<frmIngresosDINClearing*>(this)) din->AsignarNumeroProvisorio();
    bMaestroAgregado = Func_NalvoABM::AgregarDatosABM(*cl, false);
    if (bMaestroAgregado) {
      // Once the row exists the window goes on as a modification, and later calls take the update
      // branch above.
      cl->SetEstadoABM(kModificando, false, false);
      Grilla()->setEnabled(true);
    }
  }
  // With SoloInsertar the caller gets true even if the insert failed, and must look at the state
  // itself, as AgregarRecurso does. Without it, true means that the window is modifying or the row
  // was added.
  if (SoloInsertar) return true;
  return cl->IsModificando() || bMaestroAgregado;
}

// ---------------------------------------------------------------------------
// Resource lines

bool VentanaIngresos::AgregarRecurso(int Indice, const QString& Origen) {
  setTextoPanel(1, QString());
  // The returned value is not used here; the test of IsModificando and bMaestroAgregado below
  // decides whether the dialog may open.
  AsegurarMaestro(true);
  if (Origen.isEmpty()) {
    if (cl->IsModificando() || bMaestroAgregado) {
      GuardarClaveDocumento(false);
      AbrirDialogoRecurso(*this, 0, Indice, QStringLiteral("A"));
      HabilitarBotonesDetalle(false, false, 0);
      HabilitarBotonesDetalle(false, false, 1);
      DesHabBotonesDetalleRecursosLocal();
      // Must come after the calls that switch the line buttons off, or adding another resource
      // would stay disabled.
      HabilitarAgregarRecursos(true);
      Func_NalvoABM::PintarGrilla(*cl);
    }
    // The dialog path returns false whatever the user did in it. The result has a meaning only for
    // the copying path below.
    return false;
  }
  // Origen "RO": the lines of the document being regularised, copied once
  // (negated) into this regularising DIN; a failed copy lets the caller give
  // the regularisation up.
  auto* din = qobject_cast<frmIngresosDINClearing*>(this);
  if (!din) return false;
  // A second request in the same edit reports success without copying, because repeating the copy
  // would duplicate the negated lines.
  if (din->bRecursosCopiados) return true;
  const int anio = Mtb[0]->Text().toInt();
  // The source is named by the type in Cbo[9] and the number in Mtb[10], the target by this DIN's
  // own number. Both use the year of this document.
  const long long copiados =
      Ingresos::CopiarRecursosNegados({anio, codigoCombo(9), Mtb[10]->Text().toLongLong()},
                                      {anio, QStringLiteral("DIN"), Mtb[3]->Text().toLongLong()});
  // A negative count is a failure, while zero is a valid copy without lines. So -1 gives false,
  // and 3 sets the flag and leaves CantRecursosNegativos at 3, the count that CmdBorrarItem_Click
  // later decreases.
  din->bRecursosCopiados = copiados >= 0;
  if (!din->bRecursosCopiados) return false;
  din->CantRecursosNegativos = long(copiados);
  CmdCopiarItem->setEnabled(true);
  return true;
}

void VentanaIngresos::CmdAgregarItem_Click(int Index) {
  SetItemsActivo(-1);
  // A DIN goes through AgregarRecurso with an empty origin, which opens the dialog instead of
  // copying. The other windows are handled here and stop when the header could not be secured.
  if (esDIN()) {
    AgregarRecurso(Index, QString());
    return;
  }
  setTextoPanel(1, QString());
  if (!AsegurarMaestro(false)) return;
  GuardarClaveDocumento(false);
  AbrirDialogoRecurso(*this, 0, Index, QStringLiteral("A"));
  HabilitarBotonesDetalle(false, false, 0);
  DesHabBotonesDetalleRecursosLocal();
  Func_NalvoABM::PintarGrilla(*cl);
}

void VentanaIngresos::ProcesarRecurso(const QString& Operacion) {
  setTextoPanel(1, QString());
  if (!DatosValidosMaestroLocal()) return;
  // The position and the line's keys are read before the dialog opens, because the reload
  // afterwards replaces the rows they come from.
  const QModelIndex posicion = Grilla()->currentIndex();
  const long long nro = Numero(CampoActual(clDetalleActivo, "Nro_Orden"));
  const QString tipoRec = CampoActual(clDetalleActivo, "Tipo_Rec");
  GuardarClaveDocumento(false);
  // "E" lines open the dialog as type 1 and the rest as type 0, the same argument that the add
  // buttons fill with their index.
  AbrirDialogoRecurso(*this, nro, tipoRec == QLatin1String("E") ? 1 : 0, Operacion);
  LevantaDetallesLocal(EjercicioDoc, DocuTipoDoc, DocuNroDoc, 0);
  // Returns to the row the user was on, limited to the last one left: from row 4, a reload with 3
  // rows selects row 2. The column is kept.
  if (Grilla()->model() && posicion.isValid())
    Grilla()->setCurrentIndex(Grilla()->model()->index(std::min(posicion.row(), Grilla()->model()->rowCount() - 1),
                                                       posicion.column()));
  if (clDetalleActivo) Func_NalvoABM::PintarGrilla(*clDetalleActivo);
}

void VentanaIngresos::CmdModificarItem_Click() {
  if (!esDIN()) SetItemsActivo(-1);
  ProcesarRecurso(QStringLiteral("M"));
}

void VentanaIngresos::CmdCopiarItem_Click() { ProcesarRecurso(QStringLiteral("C")); }

void VentanaIngresos::CmdDetalleItem_Click() {
  if (!esDIN()) SetItemsActivo(-1);
  // Viewing needs a current line but does not validate the document, so it also works on a header
  // with incomplete data. Without rows it ends silently.
  if (!clDetalleActivo || !Func_NalvoGeneral::HayRegistros(clDetalleActivo->pfrecPrincipal())) return;
  setTextoPanel(1, QString());
  const long long nro = Numero(CampoActual(clDetalleActivo, "Nro_Orden"));
  const QString tipoRec = CampoActual(clDetalleActivo, "Tipo_Rec");
  GuardarClaveDocumento(false);
  AbrirDialogoRecurso(*this, nro, tipoRec == QLatin1String("E") ? 1 : 0, QStringLiteral("D"));
  LevantaDetallesLocal(EjercicioDoc, DocuTipoDoc, DocuNroDoc, 0);
  if (clDetalleActivo) Func_NalvoABM::PintarGrilla(*clDetalleActivo);
}

void VentanaIngresos::CmdBorrarItem_Click() {
  if (!esDIN()) SetItemsActivo(-1);
  if (Func_NalvoErrores::MostrarMensaje(kMsgBorrar) != plataforma::RespSi) return;
  // A regularising DIN must keep at least one line of the document it regularises, so two refusals
  // are tested before the delete.
  if (auto* din = qobject_cast<frmIngresosDINClearing*>(this); din && codigoCombo(13) == QLatin1String("R")) {
    const QString aviso = QStringLiteral("Debe dejar al menos un recurso del documento a regularizar");
    const plataforma::Recordset* rs = clDetalleActivo ? clDetalleActivo->pfrecPrincipal() : nullptr;
    // When the regulated income is of type "E", the only remaining line cannot be deleted,
    // whatever its sign.
    if (din->TipoIngresoRegulado == QLatin1String("E") && rs && rs->RecordCount() == 1) {
      Func_NalvoErrores::MostrarMensajeError(aviso, QStringLiteral("Error"));
      return;
    }
    // A negative amount marks a line that came from the regularised document. Lines of zero or
    // more do not enter the count and can go.
    if (plataforma::Decimal::desdeTextoOCero(CampoActual(clDetalleActivo, "importe")).esNegativo()) {
      // The count is lowered first and then tested. With 2 negative lines it falls to 1 and the
      // delete goes on; with 1 it falls to 0, the delete is refused and the count is put back to
      // 1.
      if (--din->CantRecursosNegativos <= 0) {
        Func_NalvoErrores::MostrarMensajeError(aviso, QStringLiteral("Error"));
        ++din->CantRecursosNegativos;
        return;
      }
    }
  }
  // The year, type and number come from the screen and the line number from the current row;
  // together the four conditions limit the delete to that line.
  const QString sql = QStringLiteral("DELETE FROM ") + clDetalleActivo->pfsNomFisicoTabla +
                      QStringLiteral(" WHERE ejercicio=") + plataforma::literalNumero(Numero(Mtb[0]->Text())) +
                      QStringLiteral(" and docu_tipo=") + plataforma::literalTextoSiempre(codigoCombo(2)) +
                      QStringLiteral(" and docu_nro=") + plataforma::literalNumero(Numero(Mtb[3]->Text())) +
                      QStringLiteral(" and nro_orden=") +
                      plataforma::literalNumero(Numero(CampoActual(clDetalleActivo, "Nro_Orden")));
  if (!FyG_Nalvo::EjecutarSQL(sql)) return;
  EntradaEnSeccion(0, true, false);
  HabilitarBotonesDetalle(false, false, 0);
  if (esDIN()) HabilitarAgregarRecursos(true);
  if (clDetalleActivo) Func_NalvoABM::PintarGrilla(*clDetalleActivo);
}

// ---------------------------------------------------------------------------
// Clearing lines

void VentanaIngresos::CmdAgregarItemClearing_Click() {
  SetItemsActivo(-1);
  setTextoPanel(1, QString());
  // With SoloInsertar false a header that could not be secured stops the method, so no clearing
  // line is entered for a document without a row.
  if (!AsegurarMaestro(false)) return;
  GuardarClaveDocumento(false);
  // A new line has no number or clearing code yet, hence the 0 and the empty text.
  AbrirDialogoClearing(*this, kAgregando, 0, QString());
  HabilitarBotonesDetalle(false, false, 1);
  DesHabBotonesDetalleRecursosLocal();
  if (clDetalleActivo) Func_NalvoABM::PintarGrilla(*clDetalleActivo);
}

void VentanaIngresos::CmdModificarItemClearing_Click() {
  SetItemsActivo(1);
  if (!esDIN()) GuardarClaveDocumento(false);
  // A clearing line is identified by its number and its clearing code together, both read from the
  // current row. With no rows the dialog is not opened.
  if (Func_NalvoGeneral::HayRegistros(clDetalleActivo->pfrecPrincipal()))
    AbrirDialogoClearing(*this, kModificando, Numero(CampoActual(clDetalleActivo, "Nro_Orden_Cle")),
                         CampoActual(clDetalleActivo, "Clering"));
  if (clDetalleActivo) Func_NalvoABM::PintarGrilla(*clDetalleActivo);
}

void VentanaIngresos::CmdBorrarItemClearing_Click() {
  if (esDIN()) SetItemsActivo(-1);
  setTextoPanel(1, QString());
  if (Func_NalvoErrores::MostrarMensaje(kMsgBorrarItem) != plataforma::RespSi) return;
  // Clearing lines hang from the document's order number in Mtb[1], not from its type and number.
  // The condition is left in the detail controller and the DELETE below uses that same text.
  clDetalleActivo->pfsClavePrimaria =
      QStringLiteral("(Ejercicio=") + plataforma::literalNumero(Numero(Mtb[0]->Text())) +
      QStringLiteral(") AND (docu_nro_ing=") + plataforma::literalNumero(Numero(Mtb[1]->Text())) +
      QStringLiteral(") AND (clering=") + plataforma::literalTextoSiempre(CampoActual(clDetalleActivo, "Clering")) +
      QStringLiteral(") AND (nro_orden_cle=") + plataforma::literalNumero(Numero(CampoActual(clDetalleActivo, "Nro_Orden_Cle"))) +
      QStringLiteral(") ");
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") +
                              Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_clering_comp")) +
                              QStringLiteral(" WHERE ") + clDetalleActivo->pfsClavePrimaria))
    return;
  // The reload goes by year, type and number, unlike the delete, and covers just detail 1; the
  // resource lines were not touched.
  LevantaDetallesLocal(int(Numero(Mtb[0]->Text())), codigoCombo(2), Numero(Mtb[3]->Text()), 1);
  HabilitarNavegacionDetalle(true);
  if (esDIN()) HabilitarBotonesDetalle(false, false, 0);
  HabilitarBotonesDetalle(false, false, 1);
  if (clDetalleActivo) Func_NalvoABM::PintarGrilla(*clDetalleActivo);
}

// ---------------------------------------------------------------------------
// Import of collection catalogues and related documents

void VentanaIngresos::CmdImportarItem_Click() {
  // Import exists only in the collection window; for any other income window the cast gives null
  // and the button does nothing.
  auto* redo = qobject_cast<frmIngresosRecaudacionClearing*>(this);
  if (!redo) return;
  SetItemsActivo(-1);
  setTextoPanel(1, QString());
  if (!AsegurarMaestro(false)) return;
  frmImportRecauda importador(this);
  importador.Iniciar(Ctb[size_t(variante().bocaRecauda)]->Text(), Mtb[size_t(variante().jurisdiccion)]->Text(),
                     codigoCombo(2), Mtb[3]->Text());
  // The flag is only ever raised here. Opening the import again and leaving without importing does
  // not erase an earlier import of the same edit.
  if (importador.Importo()) redo->bImporto = true;
  // What the transaction really holds is shown again.
  for (int d : {0, 1, 2}) LevantaDetallesLocal(int(Numero(Mtb[0]->Text())), codigoCombo(2), Numero(Mtb[3]->Text()), d);
  HabilitarBotonesDetalle(false, false, 0);
  DesHabBotonesDetalleRecursosLocal();
}

void VentanaIngresos::CmdDocuRelacionados_Click() {
  Glob_QMB::MostrarDinRelacionados(codigoCombo(2), Numero(Mtb[3]->Text()));
}

QString VentanaIngresos::TareaLineas() const {
  return esDIN() ? QStringLiteral("OTROS_INGRESOS") : QStringLiteral("INGRESOS");
}

// Compares the values of the number boxes and not the label texts, so formatting cannot affect the
// result.
bool VentanaIngresos::TotalesCoinciden() const { return NbxTotal->Value() == NbxTotalClearing->Value(); }

// The label texts serve only for the message; the decision comes from TotalesCoinciden. A caller
// that gets false should stop without another message, since the user has been told.
bool VentanaIngresos::TotalesCoincidenOAvisa() {
  if (TotalesCoinciden()) return true;
  Func_NalvoErrores::MostrarMensajeError(
      QStringLiteral("Los totales de los recursos y el clearing deben coincidir. Total de Recursos:") + LblNbx->text() +
          QStringLiteral(" Total de Clearing:") + LblNbxClearing->text(),
      QStringLiteral("Error"));
  return false;
}
