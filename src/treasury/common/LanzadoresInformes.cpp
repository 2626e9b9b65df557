/*
 * Runs the treasury's reports from short descriptions. Each filter report fills an Informe with
 * its task, window, presets, query and title, and Ejecutar takes it through the same steps: task
 * check, presets, modal filter, query, print. The presets run before the window is shown and the
 * query and title after it is accepted, so these read what the user left in it. A description
 * without a query stops after the filter, because that window prints by itself.
 * RegistrarInformesEnDespachador ties each launcher to the name the dispatcher knows it by.
 */
#include "treasury/common/LanzadoresInformes.h"

#include <QCheckBox>
#include <functional>
#include <memory>
#include <optional>

#include "access/Despachador.h"
#include "controls/ControlEdicion.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"

namespace Glob_QMB {

namespace {

// What a report launcher does with its filter window.
struct Informe {
  // The members are filled by position in the launchers below, so their order here is part of the
  // contract: task, window, presets, query, print key, title.
  QString tarea;    // task checked; also the task key printed unless said
  QString ventana;  // class name of the filter window
  // Presets, in order, once the window is loaded (year condition included).
  std::function<void(VentanaFiltro&)> preparar;
  // The report's SELECT from the window, once accepted; nullopt: the
  // window prints by itself and Imprimir is not called.
  std::function<std::optional<QString>(const VentanaFiltro&)> consulta;
  QString tareaImpresion;  // key passed to Imprimir; empty: `tarea`
  // When empty, the report is printed with an empty title.
  std::function<QString(const VentanaFiltro&)> titulo;
};

// Read when the query is built, after the filter was accepted, so it carries the user of that
// moment.
QString usuario() { return plataforma::literalNumero(CodUsuario); }

void minMax(VentanaFiltro& v, bool marcado, bool habilitado) {
  // Filter windows without a min-max box are left as they are.
  if (!v.ChkMinMax) return;
  v.ChkMinMax->setChecked(marcado);
  v.ChkMinMax->setEnabled(habilitado);
}
// Null when the window has fewer rows or a gap at that index, so a preset for a missing row does
// nothing.
QCheckBox* fila(VentanaFiltro& v, size_t i) { return i < v.Check.size() ? v.Check[i] : nullptr; }
void marcar(VentanaFiltro& v, size_t i) {
  if (QCheckBox* c = fila(v, i)) c->setChecked(true);
}
void marcarAux(VentanaFiltro& v, size_t i) {
  if (i < v.CheckAux.size() && v.CheckAux[i]) v.CheckAux[i]->setChecked(true);
}
// The working year fills and locks the year row.
void ejercicio(VentanaFiltro& v) {
  // For the year 2025 the window receives the condition "ejercicio=2025".
  v.AgregarCondicionesPrevias(QStringLiteral("ejercicio=") + QString::number(EjercicioActual));
}
// The usual presets: min-max off (locked when asked), the first range row
// ticked, the working year.
std::function<void(VentanaFiltro&)> habituales(bool minMaxBloqueado) {
  // The flag is copied into the function, which runs after this call has returned. It says locked
  // while minMax expects enabled, hence the negation: true gives a box that is off and disabled.
  return [minMaxBloqueado](VentanaFiltro& v) {
    minMax(v, false, !minMaxBloqueado);
    marcar(v, 1);
    ejercicio(v);
  };
}

std::function<std::optional<QString>(const VentanaFiltro&)> conCondicion() {
  // The condition is the text the window built from its rows. It is placed right after WHERE, so
  // the window must have left a complete condition there by the time it is accepted.
  return [](const VentanaFiltro& v) -> std::optional<QString> {
    return QStringLiteral(" SELECT *  FROM ") + v.sNomTablaPrincipal + QStringLiteral("  WHERE ") +
           v.sSQLWhereFiltroConsulta;
  };
}
// A per-user work table read for the current user only.
std::function<std::optional<QString>(const VentanaFiltro&)> delUsuario(const QString& columna) {
  // The filter's condition is not added here: the rows are chosen by user alone. With columna
  // "cod_usuario" and user 7 the query ends in WHERE cod_usuario=7.
  return [columna](const VentanaFiltro& v) -> std::optional<QString> {
    return QStringLiteral(" SELECT *  FROM ") + v.sNomTablaPrincipal + QStringLiteral(" WHERE ") + columna +
           QStringLiteral("=") + usuario();
  };
}
std::function<QString(const VentanaFiltro&)> fijo(const QString& titulo) {
  // The title is copied into the function, since the caller's string may be a temporary.
  return [titulo](const VentanaFiltro&) { return titulo; };
}

void Ejecutar(const Informe& inf) {
  // Capturing the description by reference is enough, because EjecutarConTarea runs this function
  // before it returns.
  EjecutarConTarea(inf.ventana, inf.tarea, [&inf](QDialog& d) {
    auto* v = qobject_cast<VentanaFiltro*>(&d);
    // A registered window that is no filter window cannot take the presets, so it is reported as
    // not available.
    if (!v) return RegistroVentanas::AvisarNoDisponible();
    if (inf.preparar) inf.preparar(*v);
    Func_NalvoInvocaciones::MostrarFiltroModal(*v);
    // Two reasons to stop after the filter: the user did not accept, or the report has no query
    // because the window prints by itself.
    if (!v->AceptoForm || !inf.consulta) return;
    const std::optional<QString> sql = inf.consulta(*v);
    // A query function may also decline to print by returning nullopt. An empty text is a
    // different answer and goes on to Imprimir.
    if (!sql) return;
    const plataforma::CursorEspera espera;
    VentanaFiltro::PedidoImpresion p;
    // The key printed is the checked task unless the description names another, as the balances
    // summary does.
    p.NomFisicoConsulta = inf.tareaImpresion.isEmpty() ? inf.tarea : inf.tareaImpresion;
    p.NomLogicoConsulta = inf.titulo ? inf.titulo(*v) : QString();
    p.QueryCondicion = *sql;
    v->Imprimir(p);
  });
}

// The window builds its own SELECT: Imprimir gets the key and the title.
std::function<std::optional<QString>(const VentanaFiltro&)> sinConsulta() {
  // The result holds a value, though an empty one. Returning nullopt instead would make Ejecutar
  // stop before Imprimir.
  return [](const VentanaFiltro&) -> std::optional<QString> { return QString(); };
}

}  // namespace

// Serves the income and the expense cash reports. The task is stored in the window before the
// presets, and the title is later worked out from that same property.
void ImprimirParteDiarioCaja(const QString& tarea) {
  Informe inf{tarea, QStringLiteral("frmPDCI"), {}, conCondicion(), {}, {}};
  inf.preparar = [tarea](VentanaFiltro& v) {
    v.setProperty("Tarea", tarea);
    minMax(v, false, true);
    marcar(v, 1);
    // The box ends off and locked; the call above leaves it enabled only while row 1 is ticked.
    minMax(v, false, false);
    ejercicio(v);
  };
  // The key printed and the title are the window's task.
  inf.tareaImpresion = tarea;
  // The keys are compared exactly, and a task that is neither of the two prints with an empty
  // title.
  inf.titulo = [](const VentanaFiltro& v) {
    const QString t = v.property("Tarea").toString();
    if (t == QLatin1String("PARTE_DIARIO_CAJA_INGRESOS")) return QStringLiteral("Parte Diario de Caja Ingresos");
    if (t == QLatin1String("PARTE_DIARIO_CAJA_EGRESOS")) return QStringLiteral("Parte Diario de Caja Egresos");
    return QString();
  };
  Ejecutar(inf);
}

// Reprints with the starting date of row 2 fixed to the server's date. There is no query in the
// description, so Ejecutar ends when the filter closes and the printing belongs to the window.
void ReimprimirOTB() {
  const QString tarea = QStringLiteral("REIMPRESION_OTB");
  Informe inf{tarea, QStringLiteral("frmFiltroOTB"), {}, {}, {}, {}};
  inf.preparar = [tarea](VentanaFiltro& v) {
    v.setProperty("Tarea", tarea);
    v.EvaluaCantRegistros = true;
    // The window may have fewer rows; with no control at index 2 the date presets are skipped and
    // the rest still applies.
    controles::ControlEdicion* desde = v.ControlesDesde.size() > 2 ? v.ControlesDesde[2] : nullptr;
    if (desde) {
      desde->widget()->setEnabled(false);
      // The date comes from the server and not from the workstation clock, and is written as text,
      // for example 05/03/2025.
      desde->setValor(Func_NalvoGeneral::FechaServidor(false).date().toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (v.CheckAux.size() > 2 && v.CheckAux[2]) {
      v.CheckAux[2]->setChecked(true);
      v.CheckAux[2]->setEnabled(false);
    }
    // Done once more after the auxiliary box is ticked, so that disabling the date is the last
    // thing done to it.
    if (desde) Func_NalvoGeneral::HabilitarControl(*desde, false);
    ejercicio(v);
  };
  Ejecutar(inf);
}

// The user's rows in the work table are printed whole; what he chose in the filter is not repeated
// in the query.
void ImprimirLibroCaja() {
  Ejecutar({QStringLiteral("LISTADO_CAJA"),
            QStringLiteral("frmFiltroLibroCaja"),
            habituales(true),
            delUsuario(QStringLiteral("cod_usuario")),
            {},
            fijo(QStringLiteral("Libro Caja"))});
}

// The task received is both the one checked and the key printed, so several menu tasks can share
// this launcher.
void ImprimirComposicionSaldoCaja(const QString& tarea) {
  Informe inf{tarea,
              QStringLiteral("frmFiltroCompoSaldoCaja"),
              habituales(true),
              {},
              {},
              fijo(QStringLiteral("Composición del Saldo de Caja"))};
  // Built here and not with delUsuario because the rows must come out in the order of the ORDEN
  // column. The carriage returns are plain white space to SQL.
  inf.consulta = [](const VentanaFiltro& v) -> std::optional<QString> {
    return QStringLiteral(" SELECT *  FROM ") + v.sNomTablaPrincipal + QStringLiteral(" WHERE USUARIO= ") + usuario() +
           QStringLiteral("\r\r ORDER BY ORDEN ");
  };
  Ejecutar(inf);
}

void ImprimirComprobantesEmitidos() {
  Informe inf{QStringLiteral("LISTADO_CHEQUES_EMITIDOS"),
              QStringLiteral("frmFiltroChequesEmitidos"),
              {},
              conCondicion(),
              {},
              fijo(QStringLiteral("Listado de Comprobantes Emitidos"))};
  // The usual presets are made and applied at once, with the min-max box left enabled, and then
  // the auxiliary box 9 is added.
  inf.preparar = [](VentanaFiltro& v) {
    habituales(false)(v);
    marcarAux(v, 9);
  };
  Ejecutar(inf);
}

void ImprimirResumenMovDiarios() {
  Informe inf{
      QStringLiteral("RESUMEN_MOVIMIENTOS_DIARIOS"),         QStringLiteral("FrmFiltroResumenMovDiarios"), {}, {}, {},
      fijo(QStringLiteral("Resumen de Movimientos Diarios"))};
  inf.preparar = [](VentanaFiltro& v) {
    habituales(true)(v);
    marcarAux(v, 2);
  };
  // Needs both limits: the user's own rows of the work table and, among them, those meeting the
  // filter. For user 7 it reads WHERE usuario=7 AND followed by the window's condition.
  inf.consulta = [](const VentanaFiltro& v) -> std::optional<QString> {
    return QStringLiteral(" SELECT *  FROM ") + v.sNomTablaPrincipal + QStringLiteral(" WHERE usuario=") + usuario() +
           QStringLiteral(" AND ") + v.sSQLWhereFiltroConsulta;
  };
  Ejecutar(inf);
}

void ImprimirListadoDepositos() {
  Ejecutar({QStringLiteral("LISTADO_DEPOSITOS"),
            QStringLiteral("FrmFiltroListadoDepositos"),
            habituales(false),
            conCondicion(),
            {},
            fijo(QStringLiteral("Listado de Depósitos"))});
}

void ImprimirBalance() {
  Ejecutar({QStringLiteral("BALANCE_QUIMBALDA"),
            QStringLiteral("frmFiltroBalance"),
            habituales(true),
            delUsuario(QStringLiteral("usuario")),
            {},
            fijo(QStringLiteral("Balance de Quimbalda"))});
}

// Shares its window with ImprimirResumenSaldos, and the property esSaldos is what sets the two
// apart.
void ImprimirSaldos() {
  Informe inf{QStringLiteral("SALDOS_QUIMBALDA"),
              QStringLiteral("frmFiltroSaldosQuimbalda"),
              {},
              delUsuario(QStringLiteral("usuario")),
              {},
              fijo(QStringLiteral("Saldos de Quimbalda"))};
  inf.preparar = [](VentanaFiltro& v) {
    // Set before the other presets, so the window already knows which report it serves when its
    // rows are ticked.
    v.setProperty("esSaldos", true);
    habituales(true)(v);
  };
  Ejecutar(inf);
}

// Checks the task RESUMEN_SALDOS but prints under SALDOS_QUIMBALDA, so permission and print key
// differ on purpose in this description.
void ImprimirResumenSaldos() {
  // The window tells the summary from the balances by esSaldos, left false.
  Ejecutar({QStringLiteral("RESUMEN_SALDOS"), QStringLiteral("frmFiltroSaldosQuimbalda"), habituales(true),
            delUsuario(QStringLiteral("usuario")), QStringLiteral("SALDOS_QUIMBALDA"),
            fijo(QStringLiteral("Saldos de Quimbalda"))});
}

void AbrirListadoCAIF() {
  // The listing's own task is checked, like every other report's.
  const QString tarea = QStringLiteral("CAIF_PAGA_PERCI");
  Informe inf{tarea, QStringLiteral("frmFiltroListadoCAIF"), {}, {}, {}, {}};
  // Leaves one fixed choice: min-max on and locked, row 0 ticked and locked, and row 1 out of
  // sight together with its starting value.
  inf.preparar = [tarea](VentanaFiltro& v) {
    v.setProperty("Tarea", tarea);
    minMax(v, true, false);
    if (QCheckBox* c = fila(v, 0)) {
      c->setChecked(true);
      c->setEnabled(false);
    }
    if (QCheckBox* c = fila(v, 1)) c->setVisible(false);
    if (v.ControlesDesde.size() > 1 && v.ControlesDesde[1]) v.ControlesDesde[1]->widget()->setVisible(false);
  };
  Ejecutar(inf);
}

// The window supplies the data itself, so Imprimir receives only the key and the title.
void ImprimirSaldosConciliacion() {
  Ejecutar({QStringLiteral("LISTADO_SALDOS_CONCILIACION"),
            QStringLiteral("frmFiltroListadoSaldosConciliacion"),
            [](VentanaFiltro& v) { minMax(v, false, true); },
            sinConsulta(),
            {},
            fijo(QStringLiteral("Listado de Saldos de la Conciliación Bancaria"))});
}

// Same window as ImprimirSaldosConciliacion; the task key and the titles make it the summary.
void ImprimirResumenSaldosConciliacion() {
  Ejecutar({QStringLiteral("SALDOS_CONCILIA_RESUMEN"),
            QStringLiteral("frmFiltroListadoSaldosConciliacion"),
            [](VentanaFiltro& v) {
              minMax(v, false, true);
              v.setWindowTitle(QStringLiteral("Resumen Saldos de la Conciliación Bancaria"));
            },
            sinConsulta(),
            {},
            fijo(QStringLiteral("Resumen de Saldos de la Conciliación Bancaria"))});
}

// Neither presets nor a query: the task is checked, the filter is shown and nothing is printed
// from here.
void ImprimirControlCheques() {
  Ejecutar({QStringLiteral("CONTROL_CHEQUES"), QStringLiteral("frmFiltroChequesUsados"), {}, {}, {}, {}});
}

// Opened as a plain dialog, so it takes no filter presets and Ejecutar has no part in it.
void ImprimirRecibosDocumentosValores() {
  LanzarSinControlador(QStringLiteral("frmImprimeRecibosDocuYVal"), QStringLiteral("IMPRESION_REDO"));
}

void RegistrarInformesEnDespachador() {
  using Despachador::Pedido;
  using Despachador::RegistrarLanzador;
  // The names are the keys the dispatcher looks up, so they must match the menu's spelling. Only
  // this launcher and the cash balance composition use the task of the request; the others carry
  // their own.
  RegistrarLanzador(QStringLiteral("ImprimirParteDiarioCaja"),
                    [](const Pedido& p) { ImprimirParteDiarioCaja(p.tarea); });
  RegistrarLanzador(QStringLiteral("ReimprimirOTB"), [](const Pedido&) { ReimprimirOTB(); });
  RegistrarLanzador(QStringLiteral("ImprimirLibroCaja"), [](const Pedido&) { ImprimirLibroCaja(); });
  RegistrarLanzador(QStringLiteral("ImprimirComposicionSaldoCaja"),
                    [](const Pedido& p) { ImprimirComposicionSaldoCaja(p.tarea); });
  RegistrarLanzador(QStringLiteral("ImprimirComprobantesEmitidos"),
                    [](const Pedido&) { ImprimirComprobantesEmitidos(); });
  RegistrarLanzador(QStringLiteral("ImprimirResumenMovDiarios"), [](const Pedido&) { ImprimirResumenMovDiarios(); });
  RegistrarLanzador(QStringLiteral("ImprimirListadoDepositos"), [](const Pedido&) { ImprimirListadoDepositos(); });
  RegistrarLanzador(QStringLiteral("ImprimirBalance"), [](const Pedido&) { ImprimirBalance(); });
  RegistrarLanzador(QStringLiteral("ImprimirSaldos"), [](const Pedido&) { ImprimirSaldos(); });
  RegistrarLanzador(QStringLiteral("ImprimirResumenSaldos"), [](const Pedido&) { ImprimirResumenSaldos(); });
  RegistrarLanzador(QStringLiteral("AbrirListadoCAIF"), [](const Pedido&) { AbrirListadoCAIF(); });
  RegistrarLanzador(QStringLiteral("ImprimirSaldosConciliacion"), [](const Pedido&) { ImprimirSaldosConciliacion(); });
  RegistrarLanzador(QStringLiteral("ImprimirResumenSaldosConciliacion"),
                    [](const Pedido&) { ImprimirResumenSaldosConciliacion(); });
  RegistrarLanzador(QStringLiteral("ImprimirControlCheques"), [](const Pedido&) { ImprimirControlCheques(); });
  RegistrarLanzador(QStringLiteral("ImprimirRecibosDocumentosValores"),
                    [](const Pedido&) { ImprimirRecibosDocumentosValores(); });
}

}  // namespace Glob_QMB
