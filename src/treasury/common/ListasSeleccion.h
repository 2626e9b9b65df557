#pragma once
// The treasury's selection lists: the consult key (F3) on the number field
// of a payment, refund, income, deposit, transfer, retention, statement or
// cash-programming window looks its document up here. Most lists first
// show the caller's filter window, then the shared selection window with
// the matching rows, and hand back the key of the chosen row; out
// arguments are written only when a row is chosen, and a list opened while
// its caller is adding (edit state 1) is for viewing only.

#include <QString>

class ClaseForm;
class VentanaFiltro;

namespace Glob_QMB {

// An income document ("RO": REDO or DIN, "DIN"): its number, 0 for none;
// for "RO" `tipoDoc` receives the row's document type.
int SeleccionarDin(VentanaFiltro& filtro, const QString& tarea, int estadoABM, QString& tipoDoc,
                   const QString& condiciones);
// A deposit of the caller's task (DEPOSITOS, DEPOSITOS_REIM,
// DEPOSITO_TRANF): "<origin type>,<origin number>", empty for none.
QString SeleccionarOrigenesIngreso(VentanaFiltro& filtro, ClaseForm& clLlamador, const QString& condiciones);
// A bank transfer of the working year: its number, empty for none.
QString SeleccionarTransferencia(VentanaFiltro& filtro, QString& ejercicio, const QString& condiciones);
// An income document of QMB_VIS_INGRESOS ("DIN", "REDO" or "RO").
int SeleccionarIngreso(VentanaFiltro& filtro, const QString& tarea, int estadoABM, QString& tipoDoc,
                       const QString& condiciones);
// The same over the user's report rows ("DIN", "REDO", "RO" or "DERE").
int SeleccionarIngresoReporte(VentanaFiltro& filtro, const QString& tarea, int estadoABM, QString& tipoDoc,
                              const QString& condiciones);
// A cancellation of the kind "OP", "OD", "OR", "ORE" or "EA": true when one
// was chosen.
bool SeleccionarCancelacion(VentanaFiltro& filtro, int& ejercicio, long long& nroCance, const QString& condiciones,
                            const QString& tipoCance);
int SeleccionarREIM(VentanaFiltro& filtro, const QString& tarea, const QString& condiciones);
// The income documents related to one by regularisation, read-only.
void MostrarDinRelacionados(const QString& docuTipo, long long docuNro);
// A physical bank account of the working year's chart: its bank account
// number; bank, branch, account and its denomination go out.
QString SeleccionarCuentaBancaria(QString& banco, QString& sucursal, QString& cuenta, QString& denominacion);
QString SeleccionarTipoMovimientoBancario();
// A physical bank account of any year: its bank account number.
QString SeleccionarCuentaBancariaTodosEjercicios(QString& banco, QString& sucursal);
long long SeleccionarEsquemaAIF(VentanaFiltro& filtro, const QString& tarea, const QString& condiciones);
long long SeleccionarDeudaExigible(VentanaFiltro& filtro, const QString& tarea, const QString& condiciones);
// Only the filter: its condition, empty when it was cancelled.
QString ObtenerFiltroConsulta(VentanaFiltro& filtro, const QString& tarea, const QString& condiciones);

}  // namespace Glob_QMB
