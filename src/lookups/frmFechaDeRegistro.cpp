/*
 * Builds and runs a small modal dialog that settles one date. The constructor works out the
 * proposal and puts it in the box, activation locks the box and moves the focus to the accept
 * button, and accepting checks the date again before the dialog closes. PedirFecha drives the
 * whole sequence; the outcome travels through AceptoForm and fecha, not through the dialog's
 * result code.
 */
#include "lookups/frmFechaDeRegistro.h"

#include "controls/DateTimeBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/VentanaABM.h"
#include "forms/frmResources.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kMensajeDatoFaltante = 169;
}

frmFechaDeRegistro::frmFechaDeRegistro(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmFechaDeRegistro"));
  setWindowTitle(QStringLiteral("Fecha de Registro"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  auto* principal = new QVBoxLayout(this);
  auto* fila = new QHBoxLayout;
  lblLabels1 = new QLabel(QStringLiteral("Fecha de Registro:"), this);
  lblLabels1->setObjectName(QStringLiteral("lblLabels1"));
  Dtb = new controles::DateTimeBox(this);
  Dtb->setObjectName(QStringLiteral("Dtb"));
  lblLabels1->setBuddy(Dtb);
  fila->addWidget(lblLabels1);
  fila->addWidget(Dtb);
  principal->addLayout(fila);
  // Must run before the connects below: CmdAceptar and CmdCancelar have no value until this call
  // sets them.
  principal->addLayout(ArmadoVentana::BotonesAceptarCancelar(*this, CmdAceptar, CmdCancelar));
  connect(CmdAceptar, &QPushButton::clicked, this, &frmFechaDeRegistro::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &frmFechaDeRegistro::CmdCancelar_Click);

  AceptoForm = false;
  const QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  frmResources::Instancia().GetInfoResourcesItem(*this);
  // A separate copy, because the calendar check may move the proposed day; hoy stays intact as the
  // fallback when the check refuses.
  QDate propuesta = hoy;
  // A refused day has been reported by the check; the box keeps its value.
  if (Func_NalvoCalend::FechaValidaParaTarea(propuesta, EjercicioActual, QStringLiteral("CANCE_OOPP"), true))
    Dtb->setValue(propuesta);
  else
    Dtb->setValue(hoy);
}

void frmFechaDeRegistro::changeEvent(QEvent* evento) {
  QDialog::changeEvent(evento);
  // Qt sends ActivationChange on losing activation as well as on gaining it; isActiveWindow()
  // keeps only the gain.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmFechaDeRegistro::Form_Activate() {
  Func_NalvoGeneral::HabilitarControl(*Dtb, false);
  Func_NalvoGeneral::DarFoco(CmdAceptar);
}

void frmFechaDeRegistro::CmdAceptar_Click() {
  // Stored before the checks, so after a refusal fecha holds a day that was not accepted; it
  // counts only when AceptoForm is true.
  fecha = Dtb->Value().value_or(QDate());
  if (!Func_NalvoCalend::FechaHabilitadaCalendario(fecha, EjercicioActual, true, true)) return;
  // The server's day itself passes: on the 10th, the 10th is accepted and the 11th gets the
  // message, with the dialog left open.
  if (fecha > Func_NalvoGeneral::FechaServidor(false).date()) {
    Func_NalvoErrores::MostrarMensaje(kMensajeDatoFaltante, {QStringLiteral("una fecha menor o igual a la actual")});
    return;
  }
  AceptoForm = true;
  accept();
}

void frmFechaDeRegistro::CmdCancelar_Click() {
  AceptoForm = false;
  // Calls the base class by name: the override of reject() leads back here, so a plain reject()
  // would recurse without end.
  QDialog::reject();
}

// Esc and the title bar's button cancel.
void frmFechaDeRegistro::reject() { CmdCancelar_Click(); }

// On cancel, fechaRegistro keeps the value the caller gave it. A null maestro is allowed: the
// dialog then has no parent and keeps its default icon.
bool frmFechaDeRegistro::PedirFecha(VentanaABM* maestro, const QString& titulo, const QString& etiqueta,
                                    QDate& fechaRegistro) {
  frmFechaDeRegistro dialogo(maestro);
  if (maestro) dialogo.setWindowIcon(maestro->windowIcon());
  dialogo.setWindowTitle(titulo);
  dialogo.lblLabels1->setText(etiqueta);
  // Wide enough for the window manager to show its whole title, in the
  // bold face title bars use, beside the icon and the close button.
  QFont negrita = dialogo.font();
  negrita.setBold(true);
  // A title 300 pixels wide asks for 440, unless the layout already needs more.
  dialogo.setMinimumWidth(
      std::max(dialogo.minimumSizeHint().width(), QFontMetrics(negrita).horizontalAdvance(titulo) + 140));
  plataforma::interaccion().ejecutarModal(dialogo);
  if (!dialogo.AceptoForm) return false;
  fechaRegistro = dialogo.fecha;
  return true;
}
