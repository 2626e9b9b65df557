#pragma once
// What the controller's task check needs of access control: the task's
// data, the user's rights applied to the window, the access-audit row and
// the task password. By default these are the access subsystem's routines;
// a test may install its own service to watch or replace them.

#include "access/FyG_NalvoDov.h"

#include <QString>
#include <memory>

class QWidget;
class ClaseForm;

using DatosTarea = FyG_NalvoDov::DatosTarea;

class SeguridadTareas {
 public:
  virtual ~SeguridadTareas() = default;
  virtual DatosTarea ObtenerDatosTarea(const QString& sistema, const QString& tarea) = 0;
  // The access right; with access the other rights are applied to the
  // window's buttons and to its controller.
  virtual bool AplicarPermisosForm(QWidget* frm, ClaseForm* cl, const QString& usuario, const QString& sistema,
                                   const QString& tarea) = 0;
  // The new row's id, or an empty text when none was written.
  virtual QString RegistrarEntradaAuditoria(const QString& sistema, const QString& tarea,
                                            const QString& usuario) = 0;
  virtual void RegistrarSalidaAuditoria(const QString& idEntrada, int altas, int bajas, int modis, int impres) = 0;
  // True when the user may go on (no password, or the right one typed).
  virtual bool SolicitarClaveTarea(bool hayClave, const QString& sistema, const QString& tarea, int nivelAuditoria,
                                   const QString& idEntrada, const QString& titulo) = 0;
};

SeguridadTareas& seguridadTareas();
// Replaces the service; returns the previous one.
std::unique_ptr<SeguridadTareas> instalarSeguridadTareas(std::unique_ptr<SeguridadTareas> nueva);
