#pragma once
// The launchers of the treasury's task windows. Each one describes its run
// (the window's class name, the main table, logical name, column list,
// first query, companion windows, the window's own public members) and
// runs it through a fresh form controller, which checks the task, shows
// the window modally and closes the task's audit row when the controller is
// released. Windows are taken from RegistroVentanas by their class name,
// so each window's library registers its maker and plugs in here without
// touching the dispatcher; a window not built yet answers with message 139
// and the current menu code.

#include "platform/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QDialog;

namespace Glob_QMB {

// What a launcher hands to the controller and to the window.
struct Lanzamiento {
  QString tarea;           // task key checked by the controller
  QString ventana;         // class name of the window run
  QString ventanaDetalle;  // its item editor; empty for none
  int version = 2;
  std::optional<int> tipoBlanqueo;
  QString tabla;  // owner-qualified; empty for windows without a table
  QString nombreLogico;
  std::optional<QString> camposSelect;  // nullopt: the controller's default "*"
  QString consulta;
  QString consultaAux;
  QString campoOrden;
  std::optional<bool> hayGrilla;
  bool maestroDetalle = false;
  QVariant tag;
  // The window's public members, set by name in this order before the run.
  std::vector<std::pair<QByteArray, QVariant>> propiedades;
  // Entry parameters (array 3 of the controller, upper index `indiceEntrada`);
  // empty: the window is not asked for a given record.
  QStringList entrada;
  int indiceEntrada = 0;
};

// The description of each launcher, as its run uses it (also read by tests).
Lanzamiento DescribirCancelacion(const QString& lanzador, const QString& tarea, const QString& ejercicio,
                                 const QString& numero);
Lanzamiento DescribirCuentasBancariasBeneficiarios(const QString& tarea, const QString& ventana,
                                                   const QString& ventanaDetalle);
Lanzamiento DescribirIngresos(const QString& ventana, const QString& ventanaDetalle, const QString& tarea,
                              QString& campos);
Lanzamiento DescribirOrigenesIngreso(const QString& ventana, const QString& ventanaDetalle, const QString& tarea);
Lanzamiento DescribirDepositosRetencionesTransferencias(const QString& ventana, const QString& ventanaDetalle,
                                                        const QString& tarea);
Lanzamiento DescribirREIM(const QString& tarea, const QString& ejercicio, const QString& numero);

// Runs a description: message 139 when its window has no maker.
void Lanzar(const Lanzamiento& l);
// The task checked, then the window of that name made and handed to `usar`,
// then unloaded; the checking controller is kept until then, so the task's
// audit row is closed as for any other task. Message 139 when this version
// has no such window.
void EjecutarConTarea(const QString& ventana, const QString& tarea, const std::function<void(QDialog&)>& usar);
// A window run without a form controller of its own (`preparar` dresses
// it first): the task is checked before, and the checking controller is
// kept until the window has closed, so the task's audit row is closed as
// for any other task.
void LanzarSinControlador(const QString& ventana, const QString& tarea,
                          const std::function<void(QDialog&)>& preparar = {});

// The launchers, by the names the dispatcher's table gives them.
void AbrirCancelacionOrdenPago(const QString& tarea, const QString& ejercicio, const QString& numero);
void AbrirCancelacionOrdenPagoEA(const QString& tarea, const QString& ejercicio, const QString& numero);
void AbrirCancelacionOrdenDevol(const QString& tarea, const QString& ejercicio, const QString& numero);
void AbrirCancelacionOrdenRegul(const QString& tarea, const QString& ejercicio, const QString& numero);
void AbrirCancelacionOrdenRegulEx(const QString& tarea, const QString& ejercicio, const QString& numero);
void AbrirCuentasBancariasBeneficiarios(const QString& tarea, const QString& ventana, const QString& ventanaDetalle);
// `campos` "*" is replaced by the column list of the two income tasks.
void AbrirIngresos(const QString& ventana, const QString& ventanaDetalle, const QString& tarea, QString& campos);
// The internal-debt income document of a cancellation: the number the
// window leaves (null while none exists), or `nroDin` when nothing opened.
// The rights are those of `tarea`; the window is a devolution's (lines not
// editable, no totals checks) when `devolucion` says so, else when the task
// is CANCELACION_ORDEN_DEVOL. The debt travels as an exact amount.
QVariant AbrirDinCancelacion(const QString& ventana, const QString& ventanaDetalle, const QString& tarea,
                             const QVariant& nroDin, const plataforma::Decimal& importe, const QString& campos,
                             bool modoConsulta, std::optional<bool> devolucion = std::nullopt);
void AbrirOrigenesIngreso(const QString& ventana, const QString& ventanaDetalle, const QString& tarea);
void AbrirDepositosRetencionesTransferencias(const QString& ventana, const QString& ventanaDetalle,
                                             const QString& tarea);
void AbrirRetiroComprobantes(const QString& ventana, const QString& nombreLogico, const QString& vista,
                             const QString& tarea);
void AbrirOrdenesBancarias(const QString& ventana, const QString& tarea, const QString& tipoImpresion);
void AbrirREIM(const QString& tarea, const QString& ejercicio, const QString& numero);
void AbrirModificacionEjercicio();
void AbrirCalendarioContable();
void AbrirGeneracionAsientos(const QString& tarea);
void AbrirConfigCheques(const QString& tarea, const QString& ventana);
void AbrirCodigosExportacion(const QString& tarea, const QString& ventana);
void AbrirChequesAutomaticos(const QString& tarea);
void AbrirTransferenciasBancarias(const QString& ventana, const QString& tarea);
void AbrirCuentasContables(const QString& ventana);
void AbrirDepositosGarantia(const QString& tarea, int nroRecibo);
void AbrirResumenBancario(const QString& tarea, long long numero);
void AbrirConciliacionAutomatica(const QString& ventana);
void AbrirConciliacionManual(const QString& tarea);
void AbrirEsquemaAIF(const QString& tarea, int ejercicio, long long numero);
void AbrirDeudaExigible(const QString& tarea, int ejercicio, long long numero);
void AbrirTiposMovimientosBancarios();
void AbrirConfigConciliacion();
void AbrirCabecerasExportacion(const QString& tarea);
void AbrirExportacionBeneficiarios(const QString& ventana, const QString& tarea);
// The bank-book report filters of the menu (their windows print).
void AbrirLibroBancos(const QString& ventana, const QString& tarea, bool porFechaDocumento);

// The text of the origin-type guard of the two deposit launchers.
QString TextoSinTiposDeOrigen();

// Puts every treasury launcher (task windows, reports, and the openers of
// the lookups and generic queries) behind its menu codes.
void RegistrarEnDespachador();

}  // namespace Glob_QMB
