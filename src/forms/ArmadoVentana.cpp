#include "forms/ArmadoVentana.h"

#include "controls/ControlEdicion.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace ArmadoVentana {

QPushButton* CrearBoton(QWidget& ventana, QBoxLayout* fila, const QString& nombre, const QString& texto,
                        const QString& ayuda) {
  auto* b = new QPushButton(texto, &ventana);
  b->setObjectName(nombre);
  if (!ayuda.isEmpty()) b->setToolTip(ayuda);
  b->setAutoDefault(false);
  if (fila) fila->addWidget(b);
  return b;
}

QLabel* EtiquetarControl(QGridLayout* rejilla, int indice, const QString& texto, QWidget* control, int fila,
                         int columna, int ancho) {
  auto* l = new QLabel(texto, rejilla->parentWidget());
  l->setObjectName(QStringLiteral("lblLabels(%1)").arg(indice));
  l->setBuddy(control);
  rejilla->addWidget(l, fila, columna);
  rejilla->addWidget(control, fila, columna + 1, 1, ancho);
  return l;
}

void EnterAlSiguiente(VentanaABM& ventana, controles::ControlEdicion& control, int& tecla) {
  ClaseForm* cl = ventana.cl;
  if (tecla != 13 || !cl || !cl->IsEditando()) return;
  tecla = 0;
  cl->SetControlEditableActual(control);
  cl->ProximoControlEditable(true, false);
}

void ConectarBotonesRegistro(VentanaABM& ventana, std::function<ClaseForm*()> controlador, bool Visualizar,
                             std::function<void()> despues) {
  const std::pair<BotonEstandar, void (*)(ClaseForm&, bool)> movimientos[] = {
      {BotonEstandar::CmdPrimero, &Func_NalvoABM::PrimerRegistroABM},
      {BotonEstandar::CmdAnterior, &Func_NalvoABM::AnteriorRegistroABM},
      {BotonEstandar::CmdSiguiente, &Func_NalvoABM::SiguienteRegistroABM},
      {BotonEstandar::CmdUltimo, &Func_NalvoABM::UltimoRegistroABM}};
  for (const auto& [b, mover] : movimientos)
    if (QAbstractButton* boton = ventana.boton(b))
      QObject::connect(boton, &QAbstractButton::clicked, &ventana,
                       [controlador, Visualizar, despues, mover = mover] {
                         ClaseForm* c = controlador ? controlador() : nullptr;
                         if (!c) return;
                         mover(*c, Visualizar);
                         if (despues) despues();
                       });
}

}  // namespace ArmadoVentana
