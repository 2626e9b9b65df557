#include "treasury/income/DialogoLineaIngreso.h"

#include "controls/ComboTextBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

DialogoLineaIngreso::DialogoLineaIngreso(const QString& nombre, QWidget* padre) : VentanaABM(padre) {
  setObjectName(nombre);
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
}

DialogoLineaIngreso::~DialogoLineaIngreso() { cl = nullptr; }

void DialogoLineaIngreso::ArmarVentana(QWidget* datos) {
  auto* Picture1 = new QHBoxLayout;
  auto agregar = [&](const char* nombre, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    Picture1->addWidget(b);
    return b;
  };
  agregar("CmdCerrar", QStringLiteral("Cerrar"));
  agregar("CmdHerramientas", QString())->setToolTip(QStringLiteral("Herramientas"));
  Picture1->addStretch(1);
  agregar("CmdConsultar", QStringLiteral("Consultar"));
  agregar("CmdGrabar", QStringLiteral("Grabar"));
  agregar("CmdCancel", QStringLiteral("Cancelar"));

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(datos);
  principal->addLayout(Picture1);
  principal->addWidget(BarradeEstado());

  using B = BotonEstandar;
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { hide(); });
  connect(boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CancelarDatosABMLocal(false); });
  connect(boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { Consultar(); });
  connect(boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1, QString(), QString());
  });
  // Every key reaches the controller's key map first (Esc, F5...).
  setKeyPreview(true);
  frmResources::Instancia().GetInfoResourcesItem(*this);
}

void DialogoLineaIngreso::ConectarEnter(controles::ControlEdicion& control) {
  auto siguiente = [this, &control](int& tecla) {
    if (tecla != 13 || !cl) return;
    tecla = 0;
    cl->SetControlEditableActual(control);
    cl->ProximoControlEditable(true, false);
  };
  QWidget* w = control.widget();
  if (auto* t = qobject_cast<controles::MyTextBox*>(w)) connect(t, &controles::MyTextBox::KeyPress, this, siguiente);
  else if (auto* c = qobject_cast<controles::ComboTextBox*>(w))
    connect(c, &controles::ComboTextBox::KeyPress, this, siguiente);
  else if (auto* n = qobject_cast<controles::numberBox*>(w))
    connect(n, &controles::numberBox::KeyPress, this, siguiente);
}

ClaseForm& DialogoLineaIngreso::NuevoControlador() {
  controlador_ = std::make_unique<ClaseForm>();
  cl = controlador_.get();
  cl->SetTipoDeClase(kFormABM);
  cl->setForm(this);
  cl->FormDetalle = this;
  cl->SetCodigoErrorAlCancelar(true);
  cl->pfbCargandoForm = true;
  cl->pfbRefrescarDatosABM = false;
  cl->pfTipoBlanqueoControl = 0;
  return *cl;
}

void DialogoLineaIngreso::EjecutarYLiberar() {
  Func_NalvoGeneral::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
  Func_NalvoGeneral::LiberarClaseForm(controlador_);
  cl = nullptr;
}

void DialogoLineaIngreso::SoloSalir() { boton(BotonEstandar::CmdCerrar)->setEnabled(true); }

std::optional<bool> DialogoLineaIngreso::CancelarDatosABMLocal(bool) {
  if (!cl) return false;
  const bool cancelado = Func_NalvoABM::CancelarDatosABM(*cl, false, false);
  if (cancelado || !cl->IsEditando()) hide();
  return cancelado;
}
