// Annulment, modification and cancelling of an income document, the
// existence check of a typed number and the checks of the document to
// regularise: the window's side of the rules of AnulacionIngresos.

#include "treasury/income/VentanaIngresos.h"
#include "treasury/income/frmIngresosDINClearing.h"
#include "treasury/income/frmIngresosRecaudacionClearing.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ReglasTesoreria.h"
#include "treasury/income/AnulacionIngresos.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTableView>

namespace {

constexpr int kMensajeConfirmaAnulacion = 491;
constexpr int kMensajeSoloElDiaDeRegistro = 596;

Ingresos::ClaveIngreso claveCabecera(VentanaIngresos& v) {
  return {v.Mtb[0]->Text().toInt(), v.codigoCombo(2), v.Mtb[3]->Text().toLongLong()};
}

bool tieneFilas(ClaseForm* c) {
  const plataforma::Recordset* rs = c ? c->pfrecPrincipal() : nullptr;
  return rs && rs->RecordCount() > 0;
}

}  // namespace

void VentanaIngresos::CmdBorrar_Click() {
  QDate fecha = Func_NalvoGeneral::FechaServidor(false).date();
  const Ingresos::ClaveIngreso clave = claveCabecera(*this);
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, clave.ejercicio, QStringLiteral("CORREC_RECUR"), true)) return;
  const auto resultado = Ingresos::AnularIngreso(clave, Mtb[1]->Text().toLongLong(), fecha, [this] {
    if (!Glob_QMB::PuedeEntrarEnSeccion(*cl, 0, boton(BotonEstandar::CmdBorrar), true)) return false;
    const int r = Func_NalvoErrores::MostrarMensaje(kMensajeConfirmaAnulacion);
    return r == 6 || r == 1;
  });
  if (resultado == Ingresos::ResultadoAnulacion::NoConfirmada) return;
  // Annulled, or refused (busy, 59; no longer annullable): the document as
  // it now stands.
  RefrescarDatosLocal();
}

void VentanaIngresos::RefrescarDatosLocal() {
  // Refused at "Modificar" (417, changed; 59, busy) or at "Borrar": the
  // document as it now stands, with the buttons its state gives and the
  // focus on its number, as before the attempt; the two refusals leave the
  // same window, and trying again needs nothing typed again.
  if (!cl || TipoOperacion != 0) return;
  EntradaEnSeccion(0, false, true);
  Func_NalvoGeneral::DarFoco(Mtb[3]);
}

std::optional<bool> VentanaIngresos::AccionBorrarLocal() {
  // Documents are never deleted behind the accounting: the framework's
  // delete annuls them, under the annulment's rules, and its own DELETE
  // never runs (false stops it, after the annulment committed).
  if (Ingresos::AnularPorBorradoGenerico(claveCabecera(*this), Mtb[1]->Text().toLongLong()))
    EntradaEnSeccion(0, false, true);
  return false;
}

void VentanaIngresos::CmdCancel_Click() {
  CancelarDatosABMLocal(true);
  if (QAbstractButton* b = boton(BotonEstandar::CmdImprimir)) b->setEnabled(true);
}

std::optional<bool> VentanaIngresos::CancelarDatosABMLocal(bool MostrarCartel) {
  const int operacion = TipoOperacion;
  if (!Func_NalvoABM::CancelarDatosABM(*cl, MostrarCartel, true, operacion)) return false;
  repaint();
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  if (auto* redo = qobject_cast<frmIngresosRecaudacionClearing*>(this)) redo->bSavepointEstablecido = false;
  FyG_NalvoTimer::DetenerTimerModif(TimerModif());
  if (operacion == 1 || operacion == 2) {
    InicializarBusqueda(operacion == 1);
    for (int d : {0, 1, 2}) HabilitarBotonesDetalle(true, true, d);
  } else {
    InicializarBusqueda(false);
  }
  HabilitarSeccion(0, true, false, true);
  // The document as stored, when a number is still in the header.
  EntradaEnSeccion(0, false, true);
  if (auto* din = qobject_cast<frmIngresosDINClearing*>(this)) din->AjustarTiposDeIngreso();
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  return true;
}

void VentanaIngresos::CmdModificar_Click() {
  QDate fecha = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, EjercicioActual, QStringLiteral("REGUL_DESAFP"), true)) return;
  const auto registro = Dtb[size_t(variante().fechaRegistro)]->Value();
  if (!registro || *registro != fecha) {
    Func_NalvoErrores::MostrarMensaje(kMensajeSoloElDiaDeRegistro);
    return;
  }
  if (!Glob_QMB::PuedeEntrarEnSeccion(*cl, 0, boton(BotonEstandar::CmdModificar), true)) return;
  // Refused, the controller has shown the document again (RefrescarDatosLocal).
  if (!cl->SetEstadoABM(kModificando, true, true)) return;
  cl->RegistrarAuditoriaDetallada();
  TipoOperacion = 2;
  const bool hayRecursos = tieneFilas(clDetalles[0].get());
  for (QPushButton* b : {CmdModificarItem, CmdDetalleItem, CmdBorrarItem, CmdCopiarItem}) b->setEnabled(hayRecursos);
  Grilla()->setEnabled(true);
  for (QPushButton* b : CmdAgregarItem) b->setEnabled(true);
  if (QAbstractButton* b = boton(BotonEstandar::CmdModificar)) b->setEnabled(false);
  if (auto* din = qobject_cast<frmIngresosDINClearing*>(this)) {
    din->AjustarTiposDeIngreso();
    HabilitarSeccion(4, false, false, true);
    if (codigoCombo(13) == QLatin1String("R"))
      din->CantRecursosNegativos = long(Func_NalvoGeneral::ContarRegistros(
          Func_NalvoOwner::CalificarConOwner(QStringLiteral("recursos_percibidos")),
          claveCabecera(*this).condicion() + QStringLiteral(" AND importe<0")));
    DesHabBotonesDetalleRecursosLocal();
    DesHabBotonesDetalleClearingLocal();
    HabilitarAgregarRecursos(true);
  } else {
    const bool hayClearing = tieneFilas(clDetalles[1].get());
    QString estado = QStringLiteral("C");
    if (hayClearing) {
      const plataforma::Recordset* rs = clDetalles[1]->pfrecPrincipal();
      const int col = rs->indiceCampo(QStringLiteral("estado"));
      if (col >= 0 && !rs->campo(col).esNulo()) estado = rs->campo(col).texto();
    }
    CmdAgregarItemClearing->setEnabled(hayClearing);
    const bool libre = hayClearing && estado != QLatin1String("A") && estado != QLatin1String("C");
    CmdModificarItemClearing->setEnabled(libre);
    CmdBorrarItemClearing->setEnabled(libre);
    if (CmdImportarItem) CmdImportarItem->setEnabled(ImportarHabilitado());
    DesHabBotonesDetalleRecursosLocal();
  }
  HabilitarNavegacionDetalle(true);
  setWindowTitle(QStringLiteral("Modificación de ") + cl->pfsNomLogicoTabla);
  Func_NalvoGeneral::HabilitarControl(*MtbObs[size_t(variante().observacion)], true);
}

bool VentanaIngresos::ExisteDocumento(const QString& Documento) {
  Ingresos::ClaveIngreso clave{Mtb[0]->Text().toInt(), codigoCombo(2), Mtb[3]->Text().toLongLong()};
  if (!esDIN()) {
    clave.nro = MtbTapa->Text().toLongLong();  // the cover number typed for a new receipt
  } else if (Documento == QLatin1String("RO")) {
    clave = {Mtb[0]->Text().toInt(), codigoCombo(9), Mtb[10]->Text().toLongLong()};
  }
  QString consulta;
  const bool existe = Ingresos::ExisteDocumento(clave, &consulta);
  if (existe) querySeguimiento = consulta;
  if (!existe && esDIN() && Documento == QLatin1String("RO"))
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El documento a regularizar no existe"), QStringLiteral("Error"));
  return existe;
}

bool frmIngresosDINClearing::DocumentoAnuladoORegularizado(const QString& Modo) {
  const Ingresos::ClaveIngreso clave =
      Modo == QLatin1String("RO")
          ? Ingresos::ClaveIngreso{Mtb[0]->Text().toInt(), codigoCombo(9), Mtb[10]->Text().toLongLong()}
          : Ingresos::ClaveIngreso{Mtb[0]->Text().toInt(), codigoCombo(2), Mtb[3]->Text().toLongLong()};
  return Ingresos::DocumentoAnuladoORegularizado(clave, EstadoRegulado, TipoIngresoRegulado);
}

bool frmIngresosDINClearing::ClearingsConfirmadosParaRegularizar() {
  return Ingresos::ClearingsConfirmadosParaRegularizar({EjercicioActual, codigoCombo(9), Mtb[10]->Text().toLongLong()},
                                                       TipoIngresoRegulado, cl->IsAgregando() || TipoOperacion == 1);
}
