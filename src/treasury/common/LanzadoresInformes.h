#pragma once
// The launchers of the treasury's report tasks. Each one checks the task,
// opens a new instance of the report's filter window (taken by class name
// from RegistroVentanas: message 139 when this version has none), presets
// some of its rows, shows it modally and, when the user accepts, hands the
// window the report's SELECT over its main table to print. The checking
// controller lives until the window has gone, so the task's audit row is
// closed as for any other task.

#include <QString>

namespace Glob_QMB {

void ImprimirParteDiarioCaja(const QString& tarea);
void ReimprimirOTB();
void ImprimirLibroCaja();
void ImprimirComposicionSaldoCaja(const QString& tarea);
void ImprimirComprobantesEmitidos();
void ImprimirResumenMovDiarios();
void ImprimirListadoDepositos();
void ImprimirBalance();
void ImprimirSaldos();
void ImprimirResumenSaldos();
void AbrirListadoCAIF();
void ImprimirSaldosConciliacion();
void ImprimirResumenSaldosConciliacion();
void ImprimirControlCheques();
void ImprimirRecibosDocumentosValores();

// Puts the report launchers behind their menu codes.
void RegistrarInformesEnDespachador();

}  // namespace Glob_QMB
