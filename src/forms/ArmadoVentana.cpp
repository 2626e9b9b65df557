/*
 * Builds the repeated parts of the task windows: button bars, labelled fields and the frame of
 * item editors. Buttons get their object names here and are later found again through the window's
 * boton lookup, so a bar has to be created before the function that connects it. The click
 * handlers act on the window or its controller, and check the controller pointer at the moment of
 * the click. The bars are returned as layouts for the caller to install.
 */
#include "forms/ArmadoVentana.h"

#include "controls/ControlEdicion.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/IconosRecursos.h"
#include "forms/frmResources.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <utility>

namespace ArmadoVentana {

// The window is the button's parent from the start; the row only places it.
QPushButton* CrearBoton(QWidget& ventana, QBoxLayout* fila, const QString& nombre, const QString& texto,
                        const QString& ayuda) {
  auto* b = new QPushButton(texto, &ventana);
  b->setObjectName(nombre);
  if (!ayuda.isEmpty()) b->setToolTip(ayuda);
  // A button given no caption shows its standard picture; one that has no
  // picture shows its help's words ("Cerrar [Esc]": "Cerrar"), never nothing.
  if (texto.isEmpty()) {
    // The picture is looked up by object name, so the name decides what a button without a caption
    // looks like.
    b->setIcon(IconosRecursos::Icono(nombre));
    if (b->icon().isNull()) b->setText(ayuda.section(QStringLiteral(" ["), 0, 0).trimmed());
  }
  // In a QDialog push buttons are auto-default unless told otherwise, and Enter in a field could
  // press one.
  b->setAutoDefault(false);
  if (fila) fila->addWidget(b);
  return b;
}

// The buttons belong to the window at once, but the layout has no owner until the caller installs
// it. Nothing is connected here.
QHBoxLayout* BarraEstandar(QWidget& ventana) {
  auto* barra = new QHBoxLayout;
  auto boton = [&](const char* nombre, const char* texto) {
    CrearBoton(ventana, barra, QString::fromLatin1(nombre), QString::fromUtf8(texto));
  };
  boton("CmdCerrar", "Cerrar");
  barra->addSpacing(8);
  boton("CmdAgregar", "Agregar");
  boton("CmdModificar", "Modificar");
  boton("CmdBorrar", "Borrar");
  barra->addSpacing(8);
  boton("CmdConsultar", "Consultar");
  boton("CmdImprimir", "Imprimir");
  boton("CmdHerramientas", "Herramientas");
  barra->addStretch(1);
  boton("CmdGrabar", "Grabar");
  boton("CmdCancel", "Cancelar");
  return barra;
}

// CmdCancel ("Cancelar") and CmdCancelar ("Salir") are two different buttons that stand in the
// same bar, so code that looks one up must take care with the name.
QHBoxLayout* BarraDeArbol(QWidget& ventana, bool conConsultaYHerramientas) {
  auto* barra = new QHBoxLayout;
  barra->setSpacing(2);
  // Captions are read as UTF-8 because "Árbol" is not plain ASCII; the object names are.
  auto boton = [&](const char* nombre, const char* texto) {
    CrearBoton(ventana, barra, QString::fromLatin1(nombre), QString::fromUtf8(texto));
  };
  boton("CmdCerrar", "Cerrar");
  barra->addSpacing(8);
  boton("CmdPrimero", "|<");
  boton("CmdAnterior", "<");
  boton("CmdSiguiente", ">");
  boton("CmdUltimo", ">|");
  barra->addSpacing(8);
  boton("CmdBuscar", "Buscar");
  boton("CmdArbol", "Árbol");
  // Without the flag the button is not created at all, rather than hidden, so the window has none
  // by this name. The same goes for CmdHerramientas below.
  if (conConsultaYHerramientas) boton("CmdConsultar", "Consultar");
  boton("CmdImprimir", "Imprimir");
  if (conConsultaYHerramientas) boton("CmdHerramientas", "Herramientas");
  barra->addSpacing(8);
  boton("CmdAgregar", "Agregar");
  boton("CmdModificar", "Modificar");
  boton("CmdBorrar", "Borrar");
  barra->addStretch(1);
  boton("CmdGrabar", "Grabar");
  boton("CmdCancel", "Cancelar");
  boton("CmdAceptar", "Aceptar");
  boton("CmdCancelar", "Salir");
  return barra;
}

QLabel* EtiquetarControl(QGridLayout* rejilla, int indice, const QString& texto, QWidget* control, int fila,
                         int columna, int ancho) {
  return EtiquetarControl(rejilla, QStringLiteral("lblLabels(%1)").arg(indice), texto, control, fila, columna, ancho);
}

QLabel* EtiquetarControl(QGridLayout* rejilla, const QString& nombre, const QString& texto, QWidget* control,
                         int fila, int columna, int ancho) {
  // The label's parent is the widget the grid is installed on. While the grid has none, the label
  // has no parent either, until the layout is installed.
  auto* l = new QLabel(texto, rejilla->parentWidget());
  if (!nombre.isEmpty()) l->setObjectName(nombre);
  // An "&" in the caption then makes a shortcut that takes the focus to the control.
  l->setBuddy(control);
  rejilla->addWidget(l, fila, columna);
  rejilla->addWidget(control, fila, columna + 1, 1, ancho);
  return l;
}

void EnterAlSiguiente(VentanaABM& ventana, controles::ControlEdicion& control, int& tecla, bool soloEditando) {
  ClaseForm* cl = ventana.cl;
  // On any of these conditions tecla keeps its value, so the sender goes on handling the key
  // itself.
  if (tecla != 13 || !cl || (soloEditando && !cl->IsEditando())) return;
  // Written through the reference, so the signal's sender sees that the key was used.
  tecla = 0;
  // The search for the next control starts from the controller's current position, so that
  // position is first moved to the control where Enter was pressed.
  cl->SetControlEditableActual(control);
  cl->ProximoControlEditable(true, false);
}

void ConectarBotonesRegistro(VentanaABM& ventana, std::function<ClaseForm*()> controlador, bool Visualizar,
                             std::function<void()> despues) {
  // Pairs each button with the move it makes. A window that lacks some of the buttons gets only
  // the others connected.
  const std::pair<BotonEstandar, void (*)(ClaseForm&, bool)> movimientos[] = {
      {BotonEstandar::CmdPrimero, &Func_NalvoABM::PrimerRegistroABM},
      {BotonEstandar::CmdAnterior, &Func_NalvoABM::AnteriorRegistroABM},
      {BotonEstandar::CmdSiguiente, &Func_NalvoABM::SiguienteRegistroABM},
      {BotonEstandar::CmdUltimo, &Func_NalvoABM::UltimoRegistroABM}};
  for (const auto& [b, mover] : movimientos)
    if (QAbstractButton* boton = ventana.boton(b))
      QObject::connect(boton, &QAbstractButton::clicked, &ventana,
                       [controlador, Visualizar, despues, mover = mover] {
                         // The controller is asked for at each click and not kept, so the same
                         // buttons can serve whichever one is current. With no controller, despues
                         // does not run either.
                         ClaseForm* c = controlador ? controlador() : nullptr;
                         if (!c) return;
                         mover(*c, Visualizar);
                         if (despues) despues();
                       });
}

// Creates under their standard names the buttons that ArmarItem connects and AbrirItem shows or
// hides, so it has to run before both.
QHBoxLayout* BotonesDeItem(VentanaABM& ventana) {
  auto* fila = new QHBoxLayout;
  CrearBoton(ventana, fila, QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"));
  CrearBoton(ventana, fila, QStringLiteral("CmdHerramientas"), QStringLiteral("Herramientas"));
  fila->addStretch(1);
  CrearBoton(ventana, fila, QStringLiteral("CmdConsultar"), QStringLiteral("Consultar"));
  CrearBoton(ventana, fila, QStringLiteral("CmdGrabar"), QStringLiteral("Grabar"));
  CrearBoton(ventana, fila, QStringLiteral("CmdCancel"), QStringLiteral("Cancelar"));
  return fila;
}

// The buttons must already exist, since they are looked up by name here; calling BotonesDeItem for
// the botones argument does that.
void ArmarItem(VentanaABM& ventana, QWidget* datos, QLayout* botones, std::function<void()> consultar,
               bool herramientas) {
  auto* principal = new QVBoxLayout(&ventana);
  principal->addWidget(datos);
  principal->addLayout(botones);
  principal->addWidget(ventana.BarradeEstado());

  using B = BotonEstandar;
  // The handlers hold this pointer, and the window is also the context of the connections, so they
  // end when it is destroyed.
  VentanaABM* v = &ventana;
  QObject::connect(v->boton(B::CmdCerrar), &QAbstractButton::clicked, v, [v] { v->hide(); });
  QObject::connect(v->boton(B::CmdCancel), &QAbstractButton::clicked, v, [v] { v->CancelarDatosABMLocal(false); });
  QObject::connect(v->boton(B::CmdGrabar), &QAbstractButton::clicked, v, [v] { v->CmdGrabar_Click(); });
  QObject::connect(v->boton(B::CmdConsultar), &QAbstractButton::clicked, v, std::move(consultar));
  if (herramientas)
    QObject::connect(v->boton(B::CmdHerramientas), &QAbstractButton::clicked, v, [v] {
      // Checked at the click, since the window may have no controller then.
      if (v->cl) v->cl->EjecutarBotonMenu(1);
    });
  frmResources::Instancia().GetInfoResourcesItem(ventana);
}

void AbrirItem(VentanaABM& ventana, bool editable, QWidget* datos, bool cerrarSoloAlVer) {
  using B = BotonEstandar;
  if (datos) datos->setEnabled(editable);
  // These three buttons are used without a null check, so the window must have them, and CmdCerrar
  // too when cerrarSoloAlVer is set.
  for (B b : {B::CmdConsultar, B::CmdGrabar, B::CmdCancel}) ventana.boton(b)->setVisible(editable);
  if (cerrarSoloAlVer) ventana.boton(B::CmdCerrar)->setEnabled(!editable);
  // Runs only for viewing. Opening to edit leaves the state of the controller's controls as it
  // was.
  if (!editable && ventana.cl) ventana.cl->DesHabControles(false);
}

QHBoxLayout* BotonesAceptarCancelar(QWidget& ventana, QPushButton*& aceptar, QPushButton*& cancelar) {
  auto* fila = new QHBoxLayout;
  fila->addStretch(1);
  // The buttons come back through the reference parameters for the caller to connect; no action is
  // attached here.
  aceptar = CrearBoton(ventana, fila, QStringLiteral("CmdAceptar"), QStringLiteral("&Aceptar"));
  cancelar = CrearBoton(ventana, fila, QStringLiteral("CmdCancelar"), QStringLiteral("&Cancelar"));
  return fila;
}

}  // namespace ArmadoVentana
