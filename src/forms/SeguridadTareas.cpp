/*
 * Forwards the task check's questions to the FyG_NalvoDov routines and holds the one service that
 * callers get from seguridadTareas(). AplicarPermisosForm does more than forward: it chooses
 * between a window and a bare rights look-up, then copies the rights to the controller.
 * instalarSeguridadTareas swaps the service and hands the former one to its caller.
 */
#include "forms/SeguridadTareas.h"

#include "forms/ClaseForm.h"

namespace {

class SeguridadAcceso : public SeguridadTareas {
 public:
  DatosTarea ObtenerDatosTarea(const QString& sistema, const QString& tarea) override {
    DatosTarea d;
    FyG_NalvoDov::ObtenerDatosTarea(sistema, tarea, d);
    return d;
  }

  bool AplicarPermisosForm(QWidget* frm, ClaseForm* cl, const QString& usuario, const QString& sistema,
                           const QString& tarea) override {
    FyG_NalvoDov::PermisosABM permisos;
    bool acceso = false;
    if (frm) {
      acceso = FyG_NalvoDov::AplicarPermisosForm(*frm, usuario, sistema, tarea, &permisos);
    } else {
      // A task without a window: only the rights matter.
      const FyG_NalvoDov::Permisos p = FyG_NalvoDov::ObtenerPermisosTarea(sistema, usuario, tarea);
      acceso = p.acceso;
      permisos = {p.alta, p.modi, p.baja};
    }
    // Without access the controller's three flags keep the values they had.
    if (acceso && cl) {
      cl->acbPermisoAlta = permisos.acbPermisoAlta;
      cl->acbPermisoModi = permisos.acbPermisoModi;
      cl->acbPermisoBaja = permisos.acbPermisoBaja;
    }
    return acceso;
  }

  QString RegistrarEntradaAuditoria(const QString& sistema, const QString& tarea, const QString& usuario) override {
    return FyG_NalvoDov::RegistrarEntradaAuditoria(sistema, tarea, usuario);
  }

  void RegistrarSalidaAuditoria(const QString& id, int altas, int bajas, int modis, int impres) override {
    FyG_NalvoDov::RegistrarSalidaAuditoria(id, altas, bajas, modis, impres);
  }

  bool SolicitarClaveTarea(bool hayClave, const QString& sistema, const QString& tarea, int nivelAuditoria,
                           const QString& idEntrada, const QString& titulo) override {
    return FyG_NalvoDov::SolicitarClaveTarea(hayClave, sistema, tarea, nivelAuditoria, idEntrada, titulo);
  }
};

// Owns the service in use. It starts as the default one, made on the first call.
std::unique_ptr<SeguridadTareas>& actual() {
  static std::unique_ptr<SeguridadTareas> s = std::make_unique<SeguridadAcceso>();
  return s;
}

}  // namespace

SeguridadTareas& seguridadTareas() { return *actual(); }

std::unique_ptr<SeguridadTareas> instalarSeguridadTareas(std::unique_ptr<SeguridadTareas> nueva) {
  std::unique_ptr<SeguridadTareas> anterior = std::move(actual());
  // A null `nueva` brings the default back, so seguridadTareas() has an object to return.
  // References taken before the swap belong to the service returned in `anterior` and last as long
  // as it does.
  actual() = nueva ? std::move(nueva) : std::make_unique<SeguridadAcceso>();
  return anterior;
}
