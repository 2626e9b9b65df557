#pragma once
// Task security for benchmarks that open windows: every task allowed, no
// audit, no password. The benchmark measures the window, not the checks.

#include "forms/SeguridadTareas.h"

namespace medicion {

class SeguridadLibre : public SeguridadTareas {
 public:
  DatosTarea ObtenerDatosTarea(const QString&, const QString&) override {
    DatosTarea d;
    d.existe = true;
    d.nivelAuditoria = 2;
    return d;
  }
  bool AplicarPermisosForm(QWidget*, ClaseForm*, const QString&, const QString&, const QString&) override { return true; }
  QString RegistrarEntradaAuditoria(const QString&, const QString&, const QString&) override { return {}; }
  void RegistrarSalidaAuditoria(const QString&, int, int, int, int) override {}
  bool SolicitarClaveTarea(bool, const QString&, const QString&, int, const QString&, const QString&) override {
    return true;
  }
};

}  // namespace medicion
