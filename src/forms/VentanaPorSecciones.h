#pragma once
// Document windows worked section by section (income documents, deposits):
// entering a section opens or closes its controls, reloads the document and
// sets the window's command buttons for it. The treasury's section guard
// (Glob_QMB::PuedeEntrarEnSeccion) finds it on a controller's window.

class VentanaPorSecciones {
 public:
  virtual ~VentanaPorSecciones() = default;
  virtual void EntradaEnSeccion(int Seccion, bool MuestraCartel) = 0;
};
