/*
 * Turns a numeric task code into a call to the launcher registered for it. Two structures work
 * together: a constant table, built once and sorted by code, and a registry of launchers that the
 * subsystems fill at run time. Registrar accepts a launcher only for a code in the table, so
 * registration goes through the same lookup as dispatch. Despachar joins both: it finds the row,
 * finds the launcher, and calls it with the row as its argument. A single flag lets one task run
 * at a time, and exceptions from a launcher end here as a message.
 */
#include "access/Despachador.h"

#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"

#include <algorithm>
#include <exception>
#include <map>

namespace Despachador {

namespace {

// Launchers that take the task key of their own get none from the table.
std::vector<Pedido> armarTabla() {
  // These three names serve many rows each, and the row's other fields tell the tasks apart. The
  // queries share filter windows and separate themselves by `tipo`: 115, 116 and 190 all name
  // frmFiltroEgresosCancelaciones, with "OR", "EA" and "OP".
  const QString consulta = QStringLiteral("AbrirConsultaGenerica");
  // In the rows of this launcher the code table has the same name as the task key.
  const QString parametrica = QStringLiteral("AbrirParametrica");
  const QString maestro = QStringLiteral("AbrirBeneficiariosCesionariosEmbargos");
  // Each code may appear once, counting the list after the table, because FilaDe answers with a
  // single row. Fields left out keep their defaults from Pedido, and those written must follow its
  // declaration order, as designated initializers require. The launcher name is what
  // RegistrarLanzador matches, character by character, so renaming one here means renaming it
  // where it is registered. Two rows may describe the same task: 0 and 123 differ only in their
  // code.
  std::vector<Pedido> t = {
      {.codigo = 0, .tarea = "DEPOSITOS_GARANTIA", .lanzador = "AbrirDepositosGarantia", .numero = "0"},
      {.codigo = 101, .lanzador = "ImprimirBalance"},
      {.codigo = 102, .lanzador = "ImprimirSaldos"},
      {.codigo = 103, .tarea = "CONSULTA_OD_CANCELADAS", .lanzador = consulta,
       .titulo = "Ordenes de Devolución Canceladas", .ventana = "frmFiltroODCanceladas", .tipo = "D"},
      {.codigo = 104, .lanzador = "AbrirListadoCAIF"},
      {.codigo = 105, .lanzador = "AbrirTiposMovimientosBancarios"},
      {.codigo = 106, .tarea = "RESUMEN_BANCARIO", .lanzador = "AbrirResumenBancario", .numero = "0"},
      {.codigo = 107, .tarea = "CONCILIACION_AUTOMATICA", .lanzador = "AbrirConciliacionAutomatica",
       .ventana = "frmConciliacionAutomatica"},
      {.codigo = 108, .tarea = "CONCILIACION_MANUAL", .lanzador = "AbrirConciliacionManual"},
      {.codigo = 109, .tarea = "CONSULTA_CONCILIACION", .lanzador = consulta, .titulo = "Conciliación Bancaria",
       .ventana = "frmFiltroListadoResumenBancario"},
      {.codigo = 110, .lanzador = "ImprimirSaldosConciliacion"},
      {.codigo = 111, .tarea = "MONEDAS", .lanzador = parametrica, .titulo = "Monedas", .tabla = "MONEDAS"},
      {.codigo = 112, .tarea = "CANCELACION_ORDEN_REGUL", .lanzador = "AbrirCancelacionOrdenRegul",
       .ejercicio = "0", .numero = "0"},
      {.codigo = 113, .tarea = "CANCELACION_ORDEN_PAGOEA", .lanzador = "AbrirCancelacionOrdenPagoEA",
       .ejercicio = "0", .numero = "0"},
      {.codigo = 114, .tarea = "CONSULTA_OR_EX_CANCELADAS", .lanzador = consulta,
       .titulo = "Ordenes de Regularización Extrapresupuestarias Canceladas", .ventana = "frmFiltroODCanceladas",
       .tipo = "E"},
      {.codigo = 115, .tarea = "CONSULTA_EGRESOSR", .lanzador = consulta,
       .titulo = "Cancelación de Ordenes de Regularización", .ventana = "frmFiltroEgresosCancelaciones",
       .tipo = "OR"},
      {.codigo = 116, .tarea = "CONSULTA_EGRESOSEA", .lanzador = consulta,
       .titulo = "Cancelación de Deudas de Ejercicios Anteriores", .ventana = "frmFiltroEgresosCancelaciones",
       .tipo = "EA"},
      {.codigo = 117, .tarea = "CONSULTA_OR_CANCELADAS", .lanzador = consulta,
       .titulo = "Ordenes de Regularización Presupuestarias Canceladas", .ventana = "frmFiltroODCanceladas",
       .tipo = "R"},
      {.codigo = 118, .tarea = "CONSULTA_EA_CANCELADAS", .lanzador = consulta,
       .titulo = "Deudas de Ejercicios Anteriores", .ventana = "frmFiltroOPCanceladas", .tipo = "EA"},
      {.codigo = 119, .tarea = "CANCELACION_ORDEN_REGUL_EX", .lanzador = "AbrirCancelacionOrdenRegulEx",
       .ejercicio = "0", .numero = "0"},
      {.codigo = 120, .tarea = "PROGCAJ_ESQUEMA_AIF", .lanzador = "AbrirEsquemaAIF", .ejercicio = "0",
       .numero = "0"},
      {.codigo = 121, .tarea = "PROGCAJ_DEUDA", .lanzador = "AbrirDeudaExigible", .ejercicio = "0", .numero = "0"},
      {.codigo = 122, .lanzador = "ImprimirResumenSaldos"},
      {.codigo = 123, .tarea = "DEPOSITOS_GARANTIA", .lanzador = "AbrirDepositosGarantia", .numero = "0"},
      {.codigo = 124, .tarea = "QMB_TIPO_GARANTIAS", .lanzador = parametrica, .titulo = "Tipos de Garantias",
       .tabla = "QMB_TIPO_GARANTIAS"},
      {.codigo = 125, .tarea = "QMB_COMPANIAS", .lanzador = parametrica, .titulo = "Compañías Aseguradoras",
       .tabla = "QMB_COMPANIAS"},
      {.codigo = 126, .tarea = "QMB_CARACTER_GARANTIA", .lanzador = parametrica,
       .titulo = "Tipos de Caracter de Garantias", .tabla = "QMB_CARACTER_GARANTIA"},
      {.codigo = 127, .tarea = "LISTADO_DEPOSITOS_GARANTIA", .lanzador = consulta,
       .titulo = "Listado de Depósitos de Garantías", .ventana = "frmFiltroDepGarantia"},
      {.codigo = 128, .tarea = "LIBRO_BANCOS", .lanzador = "AbrirFiltroLibroBancosFechaDoc",
       .ventana = "frmFiltroLibroBancosFechaDoc"},
      {.codigo = 129, .lanzador = "ImprimirResumenSaldosConciliacion"},
      {.codigo = 130, .tarea = "EXP_CABECERAS", .lanzador = "AbrirCabecerasExportacion"},
      {.codigo = 131, .tarea = "EXP_BENEF", .lanzador = "AbrirExportacionBeneficiarios", .ventana = "frmImpExpGral"},
      {.codigo = 132, .tarea = "COD_EXPORT", .lanzador = "AbrirCodigosExportacion", .ventana = "frmConfigCodExport"},
      {.codigo = 136, .tarea = "BENEFICIARIOS", .lanzador = maestro, .titulo = "Beneficiarios y poderes",
       .tabla = "BENEFICIARIOS", .ventana = "frmBeneficiarios", .numero = "0"},
      {.codigo = 138, .tarea = "INGRESOS", .lanzador = "AbrirIngresos", .ventana = "frmIngresosRecaudacionClearing",
       .ventanaDetalle = "FrmIngresosRecaudacionItems", .campos = "*"},
      {.codigo = 139, .tarea = "PARTE_DIARIO_CAJA_INGRESOS", .lanzador = "ImprimirParteDiarioCaja"},
      {.codigo = 141, .tarea = "EMBARGOS", .lanzador = maestro, .titulo = "Embargos", .tabla = "EMBARGOS",
       .ventana = "frmEmbargos", .numero = "0"},
      {.codigo = 143, .tarea = "SUC_BANCARIAS", .lanzador = "AbrirCuentasBancariasBeneficiarios",
       .ventana = "frmBCECtasBancarias", .ventanaDetalle = "frmBCEItems"},
      {.codigo = 144, .lanzador = "AbrirCalendarioContable"},
      {.codigo = 145, .tarea = "BOCA_RECAUDADORA", .lanzador = parametrica, .titulo = "Bocas Recaudadoras",
       .tabla = "BOCA_RECAUDADORA"},
      {.codigo = 146, .lanzador = "ImprimirControlCheques"},
      {.codigo = 147, .lanzador = "AbrirModificacionEjercicio"},
      {.codigo = 150, .tarea = "CAMB_CONTRASEÑA", .lanzador = "AbrirCambioContrasenia", .ventana = "frmContrasenias"},
      {.codigo = 151, .tarea = "CONSULTA_BENEFICIARIOS", .lanzador = consulta, .titulo = "Beneficiarios y Poderes",
       .ventana = "frmFiltroBeneficiarios"},
      {.codigo = 152, .tarea = "CONSULTA_CESIONES", .lanzador = consulta, .titulo = "Cesionarios",
       .ventana = "frmFiltroCesionarios"},
      {.codigo = 153, .tarea = "CONSULTA_EMBARGOS", .lanzador = consulta, .titulo = "Embargos",
       .ventana = "frmFiltroEmbargos"},
      {.codigo = 154, .tarea = "COMPOS_SALDO_CAJA", .lanzador = "ImprimirComposicionSaldoCaja"},
      {.codigo = 155, .tarea = "MOTIVOS_SITUACION_QMB", .lanzador = parametrica, .titulo = "Motivos de Situación",
       .tabla = "MOTIVOS_SITUACION_QMB"},
      {.codigo = 156, .tarea = "ENT_BANCARIAS", .lanzador = parametrica, .titulo = "Entidades Bancarias",
       .tabla = "ENT_BANCARIAS"},
      {.codigo = 157, .tarea = "TIPOS_CUENTAS", .lanzador = parametrica, .titulo = "tipos de Cuentas",
       .tabla = "TIPOS_CUENTAS"},
      {.codigo = 158, .tarea = "SUC_BANCARIAS", .lanzador = "AbrirSucursalesBancarias", .ventana = "frmSucBancarias",
       .tipo = "0"},
      {.codigo = 159, .tarea = "CESIONARIOS", .lanzador = maestro, .titulo = "Cesionarios", .tabla = "CESIONARIOS",
       .ventana = "frmCesionarios", .numero = "0"},
      {.codigo = 160, .tarea = "LOCALIDADES", .lanzador = parametrica, .titulo = "Localidades", .tabla = "LOCALIDADES"},
      {.codigo = 161, .tarea = "PROVINCIAS", .lanzador = parametrica, .titulo = "Provincias", .tabla = "PROVINCIAS"},
      {.codigo = 162, .tarea = "JUZGADOS", .lanzador = parametrica, .titulo = "Juzgados", .tabla = "JUZGADOS"},
      {.codigo = 163, .tarea = "JURISDICCIONES", .lanzador = "AbrirJurisdicciones"},
      {.codigo = 165, .tarea = "DEPOSITOS", .lanzador = "AbrirOrigenesIngreso",
       .ventana = "frmOrigenes_de_IngresoClearing", .ventanaDetalle = "frmOrigenes_IngresoItems"},
      {.codigo = 168, .tarea = "ORDENES_BANCARIAS", .lanzador = "AbrirOrdenesBancarias",
       .ventana = "frmOrdenesBancarias", .tipo = "I"},
      {.codigo = 170, .tarea = "OTROS_INGRESOS", .lanzador = "AbrirIngresos", .ventana = "frmIngresosDINClearing",
       .ventanaDetalle = "FrmIngresosRecaudacionItems", .campos = "*"},
      {.codigo = 171, .tarea = "CANCELACION_ORDEN_PAGO", .lanzador = "AbrirCancelacionOrdenPago", .ejercicio = "0",
       .numero = "0"},
      {.codigo = 172, .tarea = "PARTE_DIARIO_CAJA_EGRESOS", .lanzador = "ImprimirParteDiarioCaja"},
      {.codigo = 173, .tarea = "REIM", .lanzador = "AbrirREIM", .ejercicio = "2000", .numero = "0"},
      {.codigo = 175, .tarea = "DEPOSITOS_REIM", .lanzador = "AbrirDepositosRetencionesTransferencias",
       .ventana = "frmRetenciones", .ventanaDetalle = "frmRetencionesItems"},
      {.codigo = 176, .tarea = "RETIRO_COMPROB", .lanzador = "AbrirRetiroComprobantes",
       .titulo = "Retiro de Comprobantes", .tabla = "QMB_VIS_RETIROCOMPROB", .ventana = "frmRetiroComprob"},
      {.codigo = 177, .tarea = "TRANSF_BANCO", .lanzador = "AbrirTransferenciasBancarias",
       .ventana = "frmTransfBancarias"},
      {.codigo = 178, .tarea = "DEPOSITO_TRANF", .lanzador = "AbrirDepositosRetencionesTransferencias",
       .ventana = "frmRetenciones", .ventanaDetalle = "frmRetencionesItems"},
      {.codigo = 179, .lanzador = "ImprimirLibroCaja"},
      {.codigo = 182, .tarea = "REIMPRESION_OTB", .lanzador = "ReimprimirOTB"},
      {.codigo = 183, .tarea = "CONFIG_CHEQUES", .lanzador = "AbrirConfigCheques", .ventana = "frmConfigCheques",
       .ventanaDetalle = "frmItemsConfig"},
      {.codigo = 184, .tarea = "GENERACION_ASIENTOS", .lanzador = "AbrirGeneracionAsientos", .sinEfecto = true},
      {.codigo = 185, .tarea = "LIBRO_BANCOS", .lanzador = "AbrirFiltroLibroBancos", .ventana = "frmFiltroLibroBancos"},
      {.codigo = 186, .tarea = "CHEQUES_AUTOMATICOS", .lanzador = "AbrirChequesAutomaticos"},
      {.codigo = 187, .lanzador = "AbrirCuentasContables", .ventana = "frmLUP_Cuentas"},
      {.codigo = 188, .tarea = "CONSULTA_OTROS_INGRESOS", .lanzador = consulta, .titulo = "Ingresos",
       .ventana = "frmFiltroingresosRedoDin"},
      {.codigo = 190, .tarea = "CONSULTA_EGRESOS", .lanzador = consulta, .titulo = "Cancelación de Ordenes de Pago",
       .ventana = "frmFiltroEgresosCancelaciones", .tipo = "OP"},
      {.codigo = 191, .tarea = "CONSULTA_EGRESOS_REIM", .lanzador = consulta, .titulo = "Retenciones Impositivas",
       .ventana = "frmFiltroEgresosRetImpos"},
      {.codigo = 192, .lanzador = "ImprimirRecibosDocumentosValores"},
      {.codigo = 193, .lanzador = "ImprimirComprobantesEmitidos"},
      {.codigo = 194, .tarea = "CONSULTA_TRANSF_BANCO", .lanzador = consulta, .titulo = "Transferencias Bancarias",
       .ventana = "frmfiltroTransfBanco"},
      {.codigo = 196, .tarea = "CONSULTA_OP_CANCELADAS", .lanzador = consulta, .titulo = "Ordenes de Pago Canceladas",
       .ventana = "frmFiltroOPCanceladas", .tipo = "P"},
      {.codigo = 197, .lanzador = "ImprimirResumenMovDiarios"},
      {.codigo = 198, .lanzador = "ImprimirListadoDepositos"},
      {.codigo = 199, .tarea = "CANCELACION_ORDEN_DEVOL", .lanzador = "AbrirCancelacionOrdenDevol", .ejercicio = "0",
       .numero = "0"},
      {.codigo = 200, .lanzador = "AbrirConfigConciliacion"},
      {.codigo = 201, .tarea = "IMP_CONC_BANCARIA", .lanzador = "AbrirImportacionConciliacion",
       .ventana = "frmImpConcBanc"},
  };
  // Options without a task carry nothing but their code and the mark. When one gets its task, its
  // code has to leave this list as its full row enters the table above; left in both, the code
  // would have two rows, and which one is found would depend on the sort.
  for (int codigo : {135, 137, 140, 142, 148, 149, 174}) t.push_back({.codigo = codigo, .enDesarrollo = true});
  // FilaDe searches by halves and needs this order. The rows just appended sit at the end, so code
  // 135 would be out of place after 201 without the sort.
  std::sort(t.begin(), t.end(), [](const Pedido& a, const Pedido& b) { return a.codigo < b.codigo; });
  return t;
}

// Created on first use, so a launcher can be registered at any moment of the start, even from
// another file's static initialization.
std::map<int, Lanzador>& registro() {
  static std::map<int, Lanzador> r;
  return r;
}

// True while a launcher runs. A task with a modal window still lets events through, so a menu or a
// button can ask for another task before the first one returns.
bool despachando = false;

// Shows what escaped from a launcher, with the code padded to three digits: code 0 reads "tarea
// 000".
void mostrarFalla(int codigo, const QString& detalle) {
  // The detail is put in last, so a "%1" inside an exception's text is not taken for a
  // placeholder.
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Error Interno. Despachador.Despachar (tarea %1: %2)")
                                             .arg(codigo, 3, 10, QLatin1Char('0'))
                                             .arg(detalle),
                                         QStringLiteral("Error Interno"));
}

}  // namespace

// Built at the first call and not changed afterwards, so the pointers FilaDe gives out stay valid
// for the rest of the run.
const std::vector<Pedido>& Tabla() {
  static const std::vector<Pedido> t = armarTabla();
  return t;
}

const Pedido* FilaDe(int codigo) {
  const auto& t = Tabla();
  // Finds the first row whose code is not below the one asked for. For 133 that is row 135, so the
  // equality test on the next line is what turns a gap into nullptr; for a code above 201 the
  // search ends past the last row.
  auto it = std::lower_bound(t.begin(), t.end(), codigo, [](const Pedido& p, int c) { return p.codigo < c; });
  return it != t.end() && it->codigo == codigo ? &*it : nullptr;
}

bool Registrar(int codigo, Lanzador lanzador) {
  // An empty launcher is refused here because it would count as registered and then throw when
  // called. Codes in development do have a row and are accepted, but Despachar stops at their mark
  // before it looks for a launcher.
  if (!FilaDe(codigo) || !lanzador) return false;
  registro()[codigo] = std::move(lanzador);
  return true;
}

// Walks the whole table because a name can stand behind several codes: "AbrirIngresos" takes 138
// and 170 and answers 2. Each code gets its own copy, so forgetting one leaves the other in place.
// A name that no row carries answers 0.
int RegistrarLanzador(const QString& nombreLanzador, const Lanzador& lanzador) {
  int n = 0;
  for (const Pedido& p : Tabla())
    if (p.lanzador == nombreLanzador && Registrar(p.codigo, lanzador)) ++n;
  return n;
}

// Forgetting a code that has no launcher does nothing. The table row stays, so the code can be
// registered again.
void Olvidar(int codigo) { registro().erase(codigo); }
void OlvidarTodos() { registro().clear(); }
bool EstaRegistrado(int codigo) { return registro().count(codigo) > 0; }

// Settles every case that starts nothing before touching the flag, and only then runs the
// launcher. The order of the tests decides which answer the user gets: in development, without
// effect, or message 139.
void Despachar(int codigo) {
  // Comes before anything is written, so an ignored request cannot replace the CodFormularioActual
  // of the task that is running.
  if (despachando) return;
  if (codigo == kCodigoSalir) return;
  // Set before the row is looked up, so it also holds codes that turn out to have no task; the
  // exit code does not reach it.
  CodFormularioActual = QString::number(codigo);
  const Pedido* fila = FilaDe(codigo);
  // Goes before the registry is consulted: these rows have no launcher name and would otherwise
  // end in message 139.
  if (fila && fila->enDesarrollo) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Opción en Desarrollo"), QStringLiteral("Atención"));
    return;
  }
  // Code 184 is the row marked this way. With no launcher it ends in silence instead of message
  // 139; once one is registered it runs like the rest.
  if (fila && fila->sinEfecto && !EstaRegistrado(codigo)) return;
  auto it = registro().find(codigo);
  // Covers both a code outside the table, such as 133, and a row whose subsystem has not
  // registered its launcher. Past this point `fila` and `it` can both be dereferenced.
  if (!fila || it == registro().end()) {
    Func_NalvoErrores::MostrarMensaje(139, {QString::number(codigo)});
    return;
  }
  // A copy: the task may register or forget launchers while it runs.
  const Lanzador lanzador = it->second;
  // Set only after the last early return, so none of the returns above has to clear it.
  despachando = true;
  try {
    // The row is passed by reference into the constant table, so it outlives the call even if the
    // task changes the registry.
    lanzador(*fila);
  } catch (const std::exception& e) {
    // The flag is still set while the failure is shown, so a request that arrives with the message
    // open is ignored too.
    mostrarFalla(codigo, QString::fromUtf8(e.what()));
  } catch (...) {
    // Catches what does not derive from std::exception, which has no text to show.
    mostrarFalla(codigo, QStringLiteral("excepción desconocida"));
  }
  // Reached after a normal end and after either handler. A return added inside the try block would
  // skip it and leave every later request ignored.
  despachando = false;
}

}  // namespace Despachador
