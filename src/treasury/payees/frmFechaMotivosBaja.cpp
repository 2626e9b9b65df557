/*
 * Runs a modal dialog that asks for a date and a reason and hands them back through two boxes of
 * the calling window. Mostrar creates the dialog, gives it a ClaseForm of its own, proposes
 * values, waits for the dialog to end and deletes it. While it is open, accepting tries the values
 * in the caller's boxes and either ends the dialog or puts the old values back. acepto_ carries
 * the outcome from the button handlers to Mostrar, which reads it before the dialog is destroyed.
 */
#include "treasury/payees/frmFechaMotivosBaja.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using B = BotonEstandar;

frmFechaMotivosBaja::frmFechaMotivosBaja(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmFechaMotivosBaja"));
  auto* barra = new QHBoxLayout;
  const std::pair<const char*, const char*> botones[] = {
      {"CmdCerrar", "Cerrar"},     {"CmdConsultar", "Consultar"}, {"CmdHerramientas", "Herramientas"},
      {"CmdGrabar", "Grabar"},     {"CmdCancel", "Cancelar"},     {"CmdAceptar", "Aceptar"},
      {"CmdCancelar", "Cancelar"}};
  for (const auto& [nombre, texto] : botones)
    ArmadoVentana::CrearBoton(*this, barra, QString::fromLatin1(nombre), QString::fromUtf8(texto));
  // Saving belongs to the caller: the standard bar's save and cancel stay hidden.
  boton(B::CmdGrabar)->setVisible(false);
  boton(B::CmdCancel)->setVisible(false);

  auto* campos = new QGridLayout;
  Dtb = new controles::DateTimeBox(this);
  Dtb->setObjectName(QStringLiteral("Dtb"));
  Ctb = new controles::ComboTextBox(this);
  Ctb->setObjectName(QStringLiteral("Ctb"));
  auto* lblFecha = new QLabel(QStringLiteral("Fecha de Baja:"), this);
  lblFecha->setObjectName(QStringLiteral("lblLabels(1)"));
  lblFecha->setBuddy(Dtb);
  auto* lblMotivo = new QLabel(QStringLiteral("Motivo de Baja:"), this);
  lblMotivo->setObjectName(QStringLiteral("lblLabels(0)"));
  lblMotivo->setBuddy(Ctb);
  campos->addWidget(lblFecha, 0, 0);
  campos->addWidget(Dtb, 0, 1);
  campos->addWidget(lblMotivo, 1, 0);
  campos->addWidget(Ctb, 1, 1);
  campos->setColumnStretch(1, 1);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addLayout(campos);
  principal->addWidget(BarradeEstado());
  resize(460, 160);

  connect(boton(B::CmdAceptar), &QAbstractButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(boton(B::CmdCancelar), &QAbstractButton::clicked, this, [this] { reject(); });
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { reject(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    ClaseForm herramientas;
    herramientas.setForm(this);
    herramientas.EjecutarBotonMenu(1);
  });
  // The reasons lookup is offered while the reason box has the focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    // focusChanged fires for the whole application, so a lost focus or one in another window is
    // ignored. The focus may sit on an inner widget of a box, hence the isAncestorOf tests.
    if (!actual || actual->window() != this) return;
    if (actual == Ctb || Ctb->isAncestorOf(actual)) boton(B::CmdConsultar)->setEnabled(true);
    else if (actual == Dtb || Dtb->isAncestorOf(actual)) boton(B::CmdConsultar)->setEnabled(false);
  });
}

frmFechaMotivosBaja::~frmFechaMotivosBaja() {
  // propio_ is destroyed before the base class destructor runs, so cl must not go on pointing at
  // it.
  if (cl == propio_.get()) cl = nullptr;
}

void frmFechaMotivosBaja::CargarMotivos() {
  Ctb->setMsgClaveNoEncontrada(QString());
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*Ctb, nomFisico_, false);
}

// Outside 0 to 3 the boxes keep their state and the three buttons are enabled. Mode 2, for
// example, disables the date, enables the reason and leaves the buttons on. Mode 3 turns all of
// them off; CmdCerrar, untouched here, still leaves the dialog.
void frmFechaMotivosBaja::HabilitarControlesBaja(int modo) {
  if (modo < 0 || modo > 3) {
    for (B b : {B::CmdAceptar, B::CmdCancelar, B::CmdConsultar}) boton(b)->setEnabled(true);
    return;
  }
  Func_NalvoGeneral::HabilitarControl(*Dtb, modo == 0 || modo == 1);
  Func_NalvoGeneral::HabilitarControl(*Ctb, modo == 0 || modo == 2);
  for (B b : {B::CmdAceptar, B::CmdCancelar, B::CmdConsultar}) boton(b)->setEnabled(modo != 3);
}

bool frmFechaMotivosBaja::Mostrar(ClaseForm& cl, const QString& sNomLogico, const QString& sNomFisico,
                                  const QString& sTarea, controles::DateTimeBox& cFecha,
                                  controles::ComboTextBox& cMotivo, int HabilitarControles) {
  auto* d = new frmFechaMotivosBaja(plataforma::formulariosCargados().value(0));
  d->propio_ = std::make_unique<ClaseForm>();
  d->propio_->setForm(d);
  d->cl = d->propio_.get();
  d->llamador_ = &cl;
  d->propio_->SetToolTipsYTabIndexBotonesForm();
  d->setKeyPreview(true);
  d->setWindowTitle(sNomLogico);
  if (QWidget* principal = plataforma::formulariosCargados().value(0)) d->setWindowIcon(principal->windowIcon());
  d->tarea_ = sTarea;
  d->nomLogico_ = sNomLogico;
  d->nomFisico_ = sNomFisico;
  d->cMotivo_ = &cMotivo;
  d->cFecha_ = &cFecha;
  // Needs nomFisico_, and comes before setText so that the reason's code meets a loaded list.
  d->CargarMotivos();
  d->Ctb->setText(cMotivo.Text());
  // Null is disallowed and the server's date goes in first because the accepted value is
  // dereferenced below without a test.
  d->Dtb->setPermiteValueNull(false);
  d->Dtb->setValue(Func_NalvoGeneral::FechaServidor(false).date());
  // An empty date of the caller leaves the server's date proposed.
  if (const auto f = cFecha.Value()) d->Dtb->setValue(*f);
  d->HabilitarControlesBaja(HabilitarControles);
  frmResources::Instancia().GetInfoResourcesItem(*d);
  Func_NalvoGeneral::CentrarForm(*d);
  plataforma::interaccion().ejecutarModal(*d);
  const bool acepto = d->acepto_;
  // CmdAceptar_Click has already left these values in the caller's boxes; writing them again makes
  // the dialog's values final even if the caller's check changed a box.
  if (acepto) {
    cFecha.setValue(*d->Dtb->Value());
    cMotivo.setText(d->Ctb->Text());
  }
  d->propio_.reset();
  d->cl = nullptr;
  d->close();
  delete d;
  return acepto;
}

// The caller's check receives only a control index, so the new values must be in the caller's
// boxes before it runs. The old ones are kept to undo the attempt; on refusal the dialog stays
// open with what the user typed.
void frmFechaMotivosBaja::CmdAceptar_Click() {
  if (!llamador_ || !boton(B::CmdAceptar)->isEnabled()) return;
  acepto_ = true;
  const QString motivoAntes = cMotivo_->Text();
  const auto fechaAntes = cFecha_->Value();
  cMotivo_->setText(Ctb->Text());
  if (const auto f = Dtb->Value()) cFecha_->setValue(*f);
  // The caller's own checks, date first, each with its own message.
  VentanaABM* v = llamador_->Form();
  // Gives -1 when the caller has no Controles or the box is not registered there.
  auto indice = [&](controles::ControlEdicion& c) {
    const int r = llamador_->Controles ? llamador_->Controles->indiceDe(c) : -1;
    return r >= 0 ? llamador_->Controles->entrada(r).Index : -1;
  };
  // No answer from the caller counts as valid, and so does having no form at all. A refused date
  // ends the && chain, so the reason is not checked then.
  const bool valido = !v || (v->DatoValidoLocal(indice(*cFecha_)).value_or(true) &&
                             v->DatoValidoLocal(indice(*cMotivo_)).value_or(true));
  if (valido) {
    done(QDialog::Accepted);
    hide();
    return;
  }
  acepto_ = false;
  cMotivo_->setText(motivoAntes);
  if (fechaAntes) cFecha_->setValue(*fechaAntes);
  else cFecha_->setValue(QString());
}

void frmFechaMotivosBaja::CmdConsultar_Click() {
  if (!boton(B::CmdConsultar)->isEnabled()) return;
  QString descripcion;
  const QString codigo = Func_NalvoInvocaciones::ElegirCodigoParametrica(
      QStringLiteral("frmParametricas"), nomLogico_, nomFisico_, tarea_, Ctb->Text(), descripcion);
  // A reason added in the lookup is known at once.
  CargarMotivos();
  Ctb->setText(codigo);
}

// Cancelar, Cerrar and QDialog's own Escape handling come here. Clearing acepto_ makes Mostrar
// return false without writing to the caller's boxes.
void frmFechaMotivosBaja::reject() {
  acepto_ = false;
  QDialog::reject();
  hide();
}
