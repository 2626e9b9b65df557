// Starting and saving an income document and writing its observations:
// the window's side of the save rules of GrabacionIngresos.

#include "treasury/income/VentanaIngresos.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"
#include "treasury/income/GrabacionIngresos.h"
#include "treasury/income/ImpresionIngresos.h"
#include "treasury/income/frmIngresosDINClearing.h"
#include "treasury/income/frmIngresosRecaudacionClearing.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

namespace {

constexpr int kMensajeNoExisten = 173;

// The year the header shows, or the working year while it is empty.
int anioCabecera(VentanaIngresos& v) {
  // toInt gives 0 for an empty or non-numeric box, which leads to the working year; a typed 2023
  // is used as it stands.
  const int anio = v.Mtb[0]->Text().toInt();
  return anio > 0 ? anio : EjercicioActual;
}

// The defaults of a new document; false when the calendar refuses the day
// (the window stays adding with only the year filled).
bool PrepararAltaDocumento(VentanaIngresos& v) {
  auto* din = qobject_cast<frmIngresosDINClearing*>(&v);
  auto* redo = qobject_cast<frmIngresosRecaudacionClearing*>(&v);
  if (din) {
    din->bRecursosCopiados = false;
    din->CantRecursosNegativos = 0;
  }
  // The year is written before the calendar is asked, which is why it is the one field filled when
  // the day is refused.
  v.Mtb[0]->setText(QString::number(EjercicioActual));
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, EjercicioActual, QStringLiteral("CORREC_RECUR"), true)) return false;
  if (redo) redo->bImporto = false;
  v.Dtb[size_t(v.variante().fechaRegistro)]->setValue(hoy);
  v.Dtb[4]->setValue(hoy);
  v.elegirCodigo(2, v.variante().tipo);
  // The order number is requested only once the day has been accepted, and CmdGrabar_Click later
  // reads it back from this box for the save request.
  v.Mtb[1]->setText(QString::number(Ingresos::NuevoNroOrdenIngreso()));
  // A new document has no resource lines yet, so there is nothing to select in the grid.
  v.Grilla()->setEnabled(false);
  v.bMaestroAgregado = false;
  if (din) {
    for (int s : {0, 4, 1}) v.HabilitarSeccion(s, false, false, true);
    Func_NalvoGeneral::HabilitarControl(*v.MtbObs[size_t(v.variante().observacion)], true);
    din->AjustarTiposDeIngreso();
    Func_NalvoGeneral::DarFoco(v.Dtb[4]);
  } else {
    v.HabilitarSeccion(1, false, false, true);
    // The cover number is typed; the number box gets the provisional one.
    v.EntradaEnSeccion(3, true, true);
    Func_NalvoGeneral::HabilitarControl(*v.MtbObs[size_t(v.variante().observacion)], true);
  }
  return true;
}

// Whether the document has resource lines (message 173 when not).
bool VerificarDetalles(VentanaIngresos& v) {
  // The resources tab and its list are made active before counting, since the count is taken from
  // clDetalleActivo. When there are no lines the user is left on the tab where they have to be
  // added.
  v.SSTab1()->setCurrentIndex(0);
  v.SetItemsActivo(0);
  const plataforma::Recordset* rs = v.clDetalleActivo ? v.clDetalleActivo->pfrecPrincipal() : nullptr;
  const bool hay = rs && rs->RecordCount() > 0;
  if (!hay) Func_NalvoErrores::MostrarMensaje(kMensajeNoExisten, {QStringLiteral("ítems de ") + v.cl->pfsNomLogicoTabla});
  return hay;
}

// Does nothing in the other window, so the shared steps can call it without asking which kind they
// run in.
void ajustarTipos(VentanaIngresos& v) {
  if (auto* din = qobject_cast<frmIngresosDINClearing*>(&v)) din->AjustarTiposDeIngreso();
}

}  // namespace

void VentanaIngresos::CmdAgregar_Click() {
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  // The day is checked here against the year in the header, and again in PrepararAltaDocumento
  // against the working year. With 2022 on screen and 2023 as the working year, both have to
  // accept it.
  if (!Func_NalvoCalend::FechaValidaParaTarea(hoy, anioCabecera(*this), QStringLiteral("CORREC_RECUR"), true)) return;
  InicializarBusqueda(true);
  if (!cl->SetEstadoABM(kAgregando, true, true)) return;
  // Set only after the state change is accepted, and before the clearing buttons are worked out,
  // because in a DIN they stay disabled unless TipoOperacion is 1 or 2.
  TipoOperacion = 1;
  if (esDIN()) HabilitarBotonesDetalle(false, false, 1);
  PrepararAltaDocumento(*this);
  setWindowTitle(QStringLiteral("Alta de ") + cl->pfsNomLogicoTabla);
}

// The checks run from calendar to totals, header data and resource lines, and the first that fails
// leaves the entry open with no save attempted. Only then is the request built and handed to the
// save rules, whose result decides what the window does next.
void VentanaIngresos::CmdGrabar_Click() {
  QDate fecha = Func_NalvoGeneral::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, EjercicioActual, QStringLiteral("REGUL_DESAFP"), true)) return;
  SSTab1()->setCurrentIndex(0);
  // Empty outside a DIN, so the totals check below is never skipped there.
  const QString tipoIngreso = esDIN() ? codigoCombo(13) : QString();
  // A regularising DIN reverses another document's resources: it has no
  // clearing lines of its own.
  if (tipoIngreso != QLatin1String("R") && !TotalesCoincidenOAvisa()) return;
  if (!DatosValidosMaestroLocal()) return;
  if (!VerificarDetalles(*this)) return;

  Ingresos::PedidoGrabacion p;
  p.alta = TipoOperacion == 1;
  p.clave = {Mtb[0]->Text().toInt(), codigoCombo(2), Mtb[3]->Text().toLongLong()};
  p.nroOrden = Mtb[1]->Text().toLongLong();
  p.camposMaestro = cl->pfsCamposINSERTTodos;
  p.observacion = MtbObs[size_t(variante().observacion)]->Text();
  p.fecha = fecha;
  // The header update is passed as a function, so the save rules choose when it runs within their
  // own steps. It uses this window, which has to outlive the call.
  p.actualizarMaestro = [this] { return Func_NalvoABM::ModificarDatosABM(*cl, false, false); };
  // The document being regularised is passed only when a type "R" DIN is created; modifying one
  // later does not send it again. Its year is that of the new document.
  if (esDIN() && p.alta && tipoIngreso == QLatin1String("R"))
    p.regulado = Ingresos::ClaveIngreso{p.clave.ejercicio, codigoCombo(9), Mtb[10]->Text().toLongLong()};
  auto* redo = qobject_cast<frmIngresosRecaudacionClearing*>(this);
  if (redo) {
    p.nroTipeado = MtbTapa->Text().toLongLong();
    // Raised before the save and lowered below for each result except Detenida. After that one the
    // entry is still open, and the flag stays up until a later save lowers it or
    // CancelarDatosABMLocal clears it.
    redo->bSavepointEstablecido = true;
  }

  const Ingresos::Grabacion g = esDIN() ? Ingresos::GrabarDIN(p) : Ingresos::GrabarREDO(p);
  if (redo && g.resultado != Ingresos::ResultadoGrabacion::Detenida) redo->bSavepointEstablecido = false;
  querySeguimiento = Ingresos::ConsultaSeguimiento();
  switch (g.resultado) {
    case Ingresos::ResultadoGrabacion::Detenida:
      // A stopped save keeps the operation and the typed data, so the user can correct and save
      // again. Native error 1 on the header sends the focus to the number without the general
      // message.
      if (esDIN() && g.maestroFallido) {
        if (UltimoErrorNativo == 1) {
          Func_NalvoGeneral::DarFoco(Mtb[3]);
        } else {
          ajustarTipos(*this);
          Func_NalvoErrores::MostrarMensajeError(
              QStringLiteral("Error Interno, no se puede grabar Otros Ingresos en Quimbalda"), QStringLiteral("Error"));
        }
      }
      return;
    case Ingresos::ResultadoGrabacion::NumeroUsado:
      Func_NalvoGeneral::DarFoco(MtbTapa);
      return;
    case Ingresos::ResultadoGrabacion::Deshecha:
      // Nothing of the entry is stored any more: both windows end it and
      // show the document as stored.
      ajustarTipos(*this);
      // TipoOperacion must still be 1 or 2 here, because the cancel reads it to choose how the
      // window is reset. The false argument is its MostrarCartel.
      CancelarDatosABMLocal(false);
      return;
    case Ingresos::ResultadoGrabacion::Grabada:
      break;
  }
  // p.alta was fixed before the save, so audit and printing both follow the operation that was
  // requested.
  if (p.alta) {
    cl->RegistrarAltaEnAuditoria();
  } else {
    cl->RegistrarModiEnAuditoria();
  }
  // The number comes from the save result and may differ from the one shown during the entry. It
  // has to be in the header before EntradaEnSeccion shows the stored document.
  Mtb[3]->setText(QString::number(g.numero));
  cl->SetEstadoABM(kBuscando, true, true);
  ajustarTipos(*this);
  // Only a new DIN is printed on saving; modifications and the other window's documents are not.
  if (p.alta && esDIN())
    Ingresos::ImprimirDocumentoIngreso(this, cl, {p.clave.ejercicio, p.clave.tipo, g.numero},
                                       QStringLiteral("Impresión de ") + cl->pfsNomLogicoTabla);
  // Back to 0 before the buttons are set, since those of a DIN depend on it and
  // RefrescarDatosLocal works only with 0.
  TipoOperacion = 0;
  InicializarBusqueda(false);
  HabilitarSeccion(0, true, false, true);
  EntradaEnSeccion(0, true, true);
  for (int d : {0, 1, 2}) HabilitarBotonesDetalle(true, true, d);
  // Comes after the loop that locks the three tabs, so that a saved DIN can still be browsed line
  // by line.
  if (esDIN()) HabilitarNavegacionDetalle(true);
  if (QAbstractButton* b = boton(BotonEstandar::CmdAgregar)) b->setEnabled(true);
  setWindowTitle(QStringLiteral("Actualización de ") + cl->pfsNomLogicoTabla);
  Func_NalvoGeneral::DarFoco(Mtb[3]);
}
