/*
 * Opens the treasury's windows for the menu and for other windows. A task window is described by a
 * Lanzamiento; Lanzar creates the window, Controlador copies the description into a ClaseForm, and
 * EjecutarABM runs the task with both. Plain dialogs and filter windows go through
 * EjecutarConTarea, which checks the task before creating the window and unloads it after use. In
 * both paths the controller is released last. The Describir functions build a description without
 * opening anything, and RegistrarEnDespachador binds the launchers to the names the dispatcher
 * uses.
 */
#include "treasury/common/LanzadoresTesoreria.h"

#include <QPointer>
#include <memory>

#include "access/Despachador.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaABM.h"
#include "forms/VentanaFiltro.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/frmImpExpGral.h"
#include "reports/frmRptGenerico.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresInformes.h"

namespace Glob_QMB {

namespace {

QString Q(const QString& nombre) { return Func_NalvoOwner::CalificarConOwner(nombre); }

// A year or number handed as text, read as a number: "0000" is 0, and a
// text that is no number asks for nothing (0), so no text reaches the SQL.
long long Numero(const QString& texto) {
  // Blanks around the number are accepted, so " 12 " gives 12, but "12a" fails as a whole and
  // gives 0.
  bool ok = false;
  const long long n = texto.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

QString N(long long n) { return plataforma::literalNumero(n); }

// The first loaded window acts as parent of the ones opened here; with none loaded it is null and
// they open without a parent.
QWidget* ventanaPrincipal() { return plataforma::formulariosCargados().value(0); }

// The window of that name, or message 139 when this version has none.
template <class T>
T* CrearVentana(const QString& nombre, QWidget* padre) {
  T* v = RegistroVentanas::Crear<T>(nombre, padre);
  if (!v) RegistroVentanas::AvisarNoDisponible();
  return v;
}

// Unloads a window the launcher kept or loaded itself (a task window as
// every launcher unloads it).
void Descargar(QWidget* ventana) {
  // Task windows are unloaded by ClaseForm. Any other window is deleted only if it agrees to
  // close, and a null pointer does nothing.
  if (auto* abm = qobject_cast<VentanaABM*>(ventana)) ClaseForm::Descargar(abm);
  else if (ventana && ventana->close()) delete ventana;
}

// The controller filled as the description says.
std::unique_ptr<ClaseForm> Controlador(const Lanzamiento& l, VentanaABM* ventana) {
  // Optional values are copied only when the description gives them; otherwise the controller
  // keeps its own default. That is why tipoBlanqueo, camposSelect and hayGrilla are optionals and
  // not plain values.
  auto cl = std::make_unique<ClaseForm>();
  cl->Version = l.version;
  if (l.tipoBlanqueo) cl->pfTipoBlanqueoControl = *l.tipoBlanqueo;
  cl->pfsNomFisicoTabla = l.tabla;
  cl->pfsNomLogicoTabla = l.nombreLogico;
  if (l.camposSelect) cl->pfsCamposSELECT = *l.camposSelect;
  cl->pfsQuery = l.consulta;
  cl->pfsQueryAux = l.consultaAux;
  cl->pfsCampoOrden = l.campoOrden;
  if (l.hayGrilla) cl->pfbHayGrilla = *l.hayGrilla;
  cl->pfbFormMaestroDetalle = l.maestroDetalle;
  if (l.tag.isValid()) cl->Tag = l.tag;
  // The controller knows the window before EjecutarABM starts, and the properties below are also
  // in place by then, so the window can read them while it opens.
  cl->FormMaestro = ventana;
  // The item editor, when its library has registered it, lives with the window.
  if (!l.ventanaDetalle.isEmpty() && RegistroVentanas::Existe(l.ventanaDetalle))
    cl->FormDetalle = RegistroVentanas::Crear<VentanaABM>(l.ventanaDetalle, ventana);
  // A name the window has not declared becomes a dynamic property in Qt, so a misspelled name
  // raises no error and the window simply does not see the value.
  for (const auto& [nombre, valor] : l.propiedades) ventana->setProperty(nombre.constData(), valor);
  // The entry parameters travel in the array kArrayAnchosTexto, which is sized with indiceEntrada
  // and then filled from 0. For year 2025 and number 15 item 0 is "2025" and item 1 is "15". The
  // index must leave room for them all.
  if (!l.entrada.isEmpty()) {
    cl->pfbPideParametrosEntrada = true;
    cl->ReDimArray(kArrayAnchosTexto, l.indiceEntrada, false);
    for (int i = 0; i < l.entrada.size(); ++i) cl->SetItemArray(kArrayAnchosTexto, i, l.entrada[i]);
  }
  return cl;
}

// The entry parameters of a launcher asked for a given record.
void PedirRegistro(Lanzamiento& l, const QString& ejercicio, const QString& numero, int indice) {
  // The year decides: "", "0000" or a text that is no number means that no record was asked for,
  // and the window opens without entry parameters. Otherwise both texts are handed on as they
  // came.
  if (Numero(ejercicio) == 0) return;
  l.entrada = {ejercicio, numero};
  l.indiceEntrada = indice;
}

// The deposit launchers need the origin types: without one nothing opens.
bool HayTiposDeOrigen() {
  // A count that does not read as a number becomes 0, so the launcher refuses in that case too.
  const auto cuenta = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT COUNT(1) FROM ") + Q(QStringLiteral("TIPO_DE_ORIGENES")),
      plataforma::Valor(QStringLiteral("0")));
  if (cuenta.texto().trimmed().toLongLong() != 0) return true;
  Func_NalvoErrores::MostrarMensajeError(TextoSinTiposDeOrigen(), QStringLiteral("Error Interno"));
  return false;
}

}  // namespace

// Common path of the windows that are not run by EjecutarABM. The function `usar` works on the
// window while the checked task is still open, and it must leave the window alive, because it is
// unloaded here.
void EjecutarConTarea(const QString& nombre, const QString& tarea, const std::function<void(QDialog&)>& usar) {
  // Looked up before the task is checked, so a window that cannot be opened starts no task.
  if (!RegistroVentanas::Existe(nombre)) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  auto cl = std::make_unique<ClaseForm>();
  // When the task is refused no window is created, but the controller is still released below.
  if (cl->EjecutarTarea(tarea)) {
    if (QDialog* v = CrearVentana<QDialog>(nombre, ventanaPrincipal())) {
      usar(*v);
      // The window goes before the controller, so the task lasts as long as the window does.
      Descargar(v);
    }
  }
  Func_NalvoGeneral::LiberarClaseForm(cl);
}

// Shows a plain dialog modally. There is no controller for the caller to describe, yet the task is
// checked through EjecutarConTarea.
void LanzarSinControlador(const QString& nombre, const QString& tarea, const std::function<void(QDialog&)>& preparar) {
  EjecutarConTarea(nombre, tarea, [&preparar](QDialog& v) {
    // Runs before the dialog appears, so titles, icons and presets are in place when the user
    // first sees it.
    if (preparar) preparar(v);
    plataforma::interaccion().ejecutarModal(v);
  });
}

namespace {

// What sets one kind of cancellation apart from another; DescribirCancelacion adds all they have
// in common. A new kind needs one row in kCancelaciones, which RegistrarEnDespachador also reads.
struct Cancelacion {
  const char* lanzador;
  const char* ventana;
  const char* tabla;
  const char* nombreLogico;
  const char* columnas;  // between Nro_Cance...razon_social and the closing columns
  const char* sufijo;
  // The single quotes are part of the value handed to the window.
  const char* tipo;
  const char* descripcion;  // nullptr: the window has no such member
};

// The lists end in a comma because the closing columns follow them directly in the SELECT.
constexpr const char* kColumnasPago =
    "OP.Fech_Op,OP.Nro_Op,OP.Importe_Total,OP.Importe_Liquido,importe_bonificacion,importe_deducciones,";
constexpr const char* kColumnasRegul = "OP.Fech_Regul,OP.Nro_Regul,OP.Importe_Total,";

// The first two kinds share one window and the last three another, told apart by the properties
// Sufijo, idTipoCance and DescrTipoOrden. The second kind selects 0 as importe_bonificacion, so
// its column list keeps the same names and positions as the first.
const Cancelacion kCancelaciones[] = {
    {"AbrirCancelacionOrdenPago", "frmCancelOrdenPago", "Orden_Pago", "Ordenes de Pago", kColumnasPago, "", "'P'",
     nullptr},
    {"AbrirCancelacionOrdenPagoEA", "frmCancelOrdenPago", "Orden_PagoEA", "Ordenes de Deudas de Ejercicios Antriores",
     "OP.Fech_Op,OP.Nro_Op,OP.Importe_Total,OP.Importe_Liquido,0 as importe_bonificacion,importe_deducciones,", "EA",
     "'A'", nullptr},
    {"AbrirCancelacionOrdenDevol", "FrmCancelOrdenDevol", "Orden_Devol", "Ordenes de Devolución",
     "OP.Fech_Devol,OP.Nro_Devol,OP.Importe_Total,", "Devol", "'D'", "Devolución"},
    {"AbrirCancelacionOrdenRegul", "FrmCancelOrdenDevol", "Regul_Gastos", "Ordenes de Regularización de Gastos",
     kColumnasRegul, "Regul", "'R'", "Regularización"},
    {"AbrirCancelacionOrdenRegulEx", "FrmCancelOrdenDevol", "Regul_Gastos_Ex",
     "Ordenes de Regularización de Gastos Extrapresupuestarios", kColumnasRegul, "Regul_Ex", "'E'", "Regularización"},
};

// The income tasks' column lists, by task key (exact comparison).
struct ListaIngresos {
  QString nombreLogico;
  QString campos;
};
// Any other key gives nullopt, which lets the caller keep the column list it was given.
std::optional<ListaIngresos> ListaDeIngresos(const QString& tarea) {
  if (tarea == QLatin1String("INGRESOS"))
    return ListaIngresos{QStringLiteral("Ingresos por recaudación"),
                         QStringLiteral(" ejercicio,nro_orden,docu_tipo,docu_nro,fecha_doc,boca_recauda,jurisdiccion,"
                                        "estado,docu_tipo_regulador,docu_nro_regulador,fecha_de_registro,fecha_anul,"
                                        "asiento")};
  if (tarea == QLatin1String("OTROS_INGRESOS"))
    return ListaIngresos{QStringLiteral("Otros Ingresos"),
                         QStringLiteral(" ejercicio,nro_orden,docu_tipo,docu_nro,fecha_doc,fecha_de_registro,"
                                        "boca_recauda,jurisdiccion , dependencia, docu_tipo_regulado, "
                                        "docu_nro_regulado,docu_tipo_regulador,docu_nro_regulador,tipo_de_ingreso,"
                                        "contribuyente,nro_contrib,estado,fecha_anul,asiento")};
  return std::nullopt;
}

// What every launcher tells: the task, its window, its table and its name.
Lanzamiento Base(const QString& tarea, const QString& ventana, const QString& tabla, const QString& nombreLogico,
                 std::optional<int> tipoBlanqueo = std::nullopt) {
  Lanzamiento l;
  l.tarea = tarea;
  l.ventana = ventana;
  // Windows without a table of their own pass an empty name, and then no owner is put in front of
  // nothing.
  if (!tabla.isEmpty()) l.tabla = Q(tabla);
  l.nombreLogico = nombreLogico;
  // Left out, it stays unset and the controller's default holds.
  l.tipoBlanqueo = tipoBlanqueo;
  return l;
}

// A configuration table whose window lists every row.
Lanzamiento TodasLasFilas(const QString& tarea, const QString& ventana, const QString& tabla,
                          const QString& nombreLogico, const QString& columnas) {
  // Reads l.tabla after Base has qualified it, so the query and the controller name the same
  // table.
  Lanzamiento l = Base(tarea, ventana, tabla, nombreLogico, 2);
  l.consulta = QStringLiteral(" SELECT ") + columnas + QStringLiteral("  FROM ") + l.tabla;
  return l;
}

// Description of a header record found by year and number. The window and its item editor are left
// open: the caller must set them before Lanzar.
Lanzamiento Cabecera(const QString& tarea, const QString& tabla, const QString& nombreLogico, int ejercicio,
                     long long numero) {
  Lanzamiento l;
  l.tarea = tarea;
  l.tipoBlanqueo = 2;
  l.tabla = Q(tabla);
  l.nombreLogico = nombreLogico;
  // With a year of 2025 and number 3 the condition reads Ejercicio=2025 AND Numero=3. The same two
  // values are given as entry parameters below.
  l.consulta = QStringLiteral(" SELECT * ") + QStringLiteral(" FROM ") + l.tabla + QStringLiteral(" WHERE Ejercicio=") +
               N(ejercicio) + QStringLiteral(" AND Numero=") + N(numero);
  l.maestroDetalle = true;
  // A year of 0 stands for no record asked for, so the window gets no entry parameters.
  if (ejercicio != 0) {
    l.entrada = {QString::number(ejercicio), QString::number(numero)};
    l.indiceEntrada = 2;
  }
  return l;
}

}  // namespace

QString TextoSinTiposDeOrigen() {
  return QStringLiteral("La Tabla TIPO_DE_ORIGENES no tiene elementos.") + QChar(u'\r') +
         QStringLiteral("Contactarse con el Administrador del Sistema");
}

// Takes a finished description to an open window. If the window does not exist the user has been
// told by CrearVentana and no task is started.
void Lanzar(const Lanzamiento& l) {
  VentanaABM* v = CrearVentana<VentanaABM>(l.ventana, ventanaPrincipal());
  if (!v) return;
  auto cl = Controlador(l, v);
  // The window is not touched after this call, since by default it may be unloaded in it;
  // AbrirDinCancelacion turns that off when it needs to read the window afterwards.
  cl->EjecutarABM(v, l.tarea, false);
  Func_NalvoGeneral::LiberarClaseForm(cl);
}

// ---------------------------------------------------------------------------

Lanzamiento DescribirCancelacion(const QString& lanzador, const QString& tarea, const QString& ejercicio,
                                 const QString& numero) {
  // Looks the launcher up by its exact name. An unknown name returns an empty description, without
  // window or task.
  const Cancelacion* c = nullptr;
  for (const Cancelacion& k : kCancelaciones)
    if (lanzador == QLatin1String(k.lanzador)) c = &k;
  Lanzamiento l;
  if (!c) return l;
  l.tarea = tarea;
  l.ventana = QLatin1String(c->ventana);
  l.tabla = Q(QLatin1String(c->tabla));
  l.nombreLogico = QString::fromUtf8(c->nombreLogico);
  l.maestroDetalle = true;
  // Kept apart from the query so that the controller and the SELECT share one column list. It
  // starts with DISTINCT, which therefore applies to the query as well.
  l.camposSelect =
      QStringLiteral(" DISTINCT OP.Ejercicio,C.docu_nro,OP.Nro_Cance,E.estado,P.Cod_Prov,P.razon_social,") +
      QLatin1String(c->columnas) + QStringLiteral("OP.tipo_doc,OP.nro_doc,E.fecha_anula");
  // The cancellation's orders with their supplier, and, when they exist,
  // its receipt number and its header: one row per order.
  l.consulta = QStringLiteral(" SELECT ") + *l.camposSelect + QStringLiteral(" FROM ") + l.tabla +
               QStringLiteral(" OP JOIN ") + Q(QStringLiteral("proveedores")) +
               QStringLiteral(" P ON OP.cod_prov=P.cod_prov LEFT JOIN ") + Q(QStringLiteral("comprobantes")) +
               QStringLiteral(" C ON C.Ejercicio=OP.Ejercicio AND C.Nro_Cance=OP.Nro_Cance AND C.docu_tipo='REPA' LEFT JOIN ") +
               Q(QStringLiteral("egresos")) +
               QStringLiteral(" E ON E.Ejercicio=OP.Ejercicio AND E.nro_cance=OP.nro_cance WHERE OP.Ejercicio = ") +
               N(Numero(ejercicio)) + QStringLiteral(" AND OP.Nro_Cance=") + N(Numero(numero));
  // The window serves several kinds of order and learns from these properties which one it has.
  l.propiedades = {{"Sufijo", QString::fromLatin1(c->sufijo)}, {"idTipoCance", QString::fromLatin1(c->tipo)}};
  // Added just for the kinds whose row has a description. It is read as UTF-8 because it holds
  // accented letters.
  if (c->descripcion) l.propiedades.emplace_back("DescrTipoOrden", QString::fromUtf8(c->descripcion));
  PedirRegistro(l, ejercicio, numero, 3);
  return l;
}

Lanzamiento DescribirCuentasBancariasBeneficiarios(const QString& tarea, const QString& ventana,
                                                   const QString& ventanaDetalle) {
  Lanzamiento l =
      Base(tarea, ventana, QStringLiteral("Beneficiarios"), QStringLiteral("Cuentas Bancarias Beneficiarios"), 2);
  l.ventanaDetalle = ventanaDetalle;
  l.maestroDetalle = true;
  // The tables are joined in the WHERE, so a beneficiary without a supplier, or whose supplier has
  // no matching type, is not listed. The CASE turns the letter of Situacion into words, and the
  // letter itself is selected as well.
  l.consulta = QStringLiteral(
                   "select beneficiarios.cod_ben cod_ben,beneficiarios.apynom apellido ,"
                   "proveedores.razon_social razon_social,tipos_proveedores.descripcion descripcion,"
                   "CASE Situacion WHEN 'H' THEN 'Habilitado' WHEN 'N' THEN 'No Habilitado' WHEN 'B' THEN 'Baja' END"
                   " as SituacionDesc,situacion From ") +
               Q(QStringLiteral("proveedores")) + QStringLiteral(" proveedores, ") +
               Q(QStringLiteral("tipos_proveedores")) + QStringLiteral(" tipos_proveedores, ") + l.tabla +
               QStringLiteral(
                   " beneficiarios where (proveedores.tipo_prov = tipos_proveedores.codigo and "
                   " beneficiarios.cod_prov= proveedores.cod_prov)");
  return l;
}

// `campos` goes both ways: for the two known income tasks it is overwritten with their column
// list, and for any other task the caller's list is used as it came.
Lanzamiento DescribirIngresos(const QString& ventana, const QString& ventanaDetalle, const QString& tarea,
                              QString& campos) {
  Lanzamiento l = Base(tarea, ventana, QStringLiteral("Ingresos"), QString(), 2);
  l.ventanaDetalle = ventanaDetalle;
  if (const auto lista = ListaDeIngresos(tarea)) {
    l.nombreLogico = lista->nombreLogico;
    campos = lista->campos;
  }
  l.camposSelect = campos;
  l.hayGrilla = true;
  l.maestroDetalle = true;
  // Asks only for year 0, so opening the window does not load the income of the working years.
  l.consulta =
      QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + l.tabla + QStringLiteral(" WHERE Ejercicio=0");
  return l;
}

// Also the base of DescribirDepositosRetencionesTransferencias, so a change here reaches both
// windows.
Lanzamiento DescribirOrigenesIngreso(const QString& ventana, const QString& ventanaDetalle, const QString& tarea) {
  Lanzamiento l = Base(tarea, ventana, QStringLiteral("Origenes_de_Ingreso"), QStringLiteral("Orígenes de Ingreso"), 2);
  l.ventanaDetalle = ventanaDetalle;
  l.hayGrilla = true;
  l.maestroDetalle = true;
  l.consulta = QStringLiteral(
                   "SELECT ejercicio,origen_tipo,origen_nro, "
                   "fecha_doc,cuenta,estado_origen,banco,sucursal,cuenta_ban,fecha,clearing  FROM ") +
               l.tabla + QStringLiteral(" WHERE Ejercicio=0");
  return l;
}

Lanzamiento DescribirDepositosRetencionesTransferencias(const QString& ventana, const QString& ventanaDetalle,
                                                        const QString& tarea) {
  // Starts from the income origins and replaces the name and the query; table, item editor, grid
  // and master-detail setting stay the same.
  Lanzamiento l = DescribirOrigenesIngreso(ventana, ventanaDetalle, tarea);
  // DEPOSITOS_REIM is the one key tested, so every other task gets the name of the bank transfers.
  l.nombreLogico = tarea == QLatin1String("DEPOSITOS_REIM") ? QStringLiteral("Depósito de Retenciones Impositivas")
                                                            : QStringLiteral("Depósito de Transferencia Bancarias");
  l.consulta = QStringLiteral(
                   "SELECT Ejercicio,Origen_Tipo,Origen_Nro,Fecha_Doc,"
                   " Cuenta,Estado_Origen,Banco,Sucursal,Cuenta_ban,Fecha,Clearing  FROM ") +
               l.tabla + QStringLiteral(" WHERE Ejercicio=0");
  return l;
}

// Description of the tax withholdings window for one record. Without a year the query searches
// with 0 and the window gets no entry parameters.
Lanzamiento DescribirREIM(const QString& tarea, const QString& ejercicio, const QString& numero) {
  Lanzamiento l = Base(tarea, QStringLiteral("frmREIM"), QStringLiteral("REIM_Quimbalda"),
                       QStringLiteral("Retenciones Impositivas"));
  l.ventanaDetalle = QStringLiteral("frmComprREIM");
  l.maestroDetalle = true;
  l.camposSelect =
      QStringLiteral(" ejercicio,docu_tipo,docu_nro,fecha_de_registro,fecha_desde,fecha_hasta,estado,fecha_anula ");
  l.hayGrilla = true;
  // Repeats the list just stored in camposSelect, so the grid's columns and the query cannot drift
  // apart.
  l.consulta = QStringLiteral(" SELECT ") + *l.camposSelect + QStringLiteral(" FROM ") + l.tabla +
               QStringLiteral(" WHERE Ejercicio = ") + N(Numero(ejercicio)) + QStringLiteral(" AND docu_nro=") +
               N(Numero(numero));
  PedirRegistro(l, ejercicio, numero, 3);
  return l;
}

// ---------------------------------------------------------------------------

void AbrirCancelacionOrdenPago(const QString& tarea, const QString& ejercicio, const QString& numero) {
  Lanzar(DescribirCancelacion(QStringLiteral("AbrirCancelacionOrdenPago"), tarea, ejercicio, numero));
}
void AbrirCancelacionOrdenPagoEA(const QString& tarea, const QString& ejercicio, const QString& numero) {
  Lanzar(DescribirCancelacion(QStringLiteral("AbrirCancelacionOrdenPagoEA"), tarea, ejercicio, numero));
}
void AbrirCancelacionOrdenDevol(const QString& tarea, const QString& ejercicio, const QString& numero) {
  Lanzar(DescribirCancelacion(QStringLiteral("AbrirCancelacionOrdenDevol"), tarea, ejercicio, numero));
}
void AbrirCancelacionOrdenRegul(const QString& tarea, const QString& ejercicio, const QString& numero) {
  Lanzar(DescribirCancelacion(QStringLiteral("AbrirCancelacionOrdenRegul"), tarea, ejercicio, numero));
}
void AbrirCancelacionOrdenRegulEx(const QString& tarea, const QString& ejercicio, const QString& numero) {
  Lanzar(DescribirCancelacion(QStringLiteral("AbrirCancelacionOrdenRegulEx"), tarea, ejercicio, numero));
}

// The windows come from the caller, usually the menu request, so the same description can serve
// more than one of them.
void AbrirCuentasBancariasBeneficiarios(const QString& tarea, const QString& ventana, const QString& ventanaDetalle) {
  Lanzar(DescribirCuentasBancariasBeneficiarios(tarea, ventana, ventanaDetalle));
}

void AbrirIngresos(const QString& ventana, const QString& ventanaDetalle, const QString& tarea, QString& campos) {
  Lanzar(DescribirIngresos(ventana, ventanaDetalle, tarea, campos));
}

// Opens the income document tied to a cancellation and returns its number. It does by hand what
// Lanzar does, because the window must outlive EjecutarABM long enough to give that number back.
QVariant AbrirDinCancelacion(const QString& ventana, const QString& ventanaDetalle, const QString& tarea,
                             const QVariant& nroDin, const plataforma::Decimal& importe, const QString& campos,
                             bool modoConsulta, std::optional<bool> devolucion) {
  VentanaABM* v = CrearVentana<VentanaABM>(ventana, ventanaPrincipal());
  // Without the window the number returns unchanged, so the caller keeps what it had.
  if (!v) return nroDin;
  Lanzamiento l = Base(tarea, ventana, QStringLiteral("Ingresos"), QString(), 2);
  l.ventanaDetalle = ventanaDetalle;
  // The cancellation tasks take the name of the other incomes. Unlike DescribirIngresos, the
  // column list is the caller's for every task.
  if (tarea == QLatin1String("INGRESOS"))
    l.nombreLogico = QStringLiteral("Ingresos por recaudación");
  else if (tarea == QLatin1String("OTROS_INGRESOS") || tarea == QLatin1String("CANCELACION_ORDEN_PAGO") ||
           tarea == QLatin1String("CANCELACION_ORDEN_DEVOL"))
    l.nombreLogico = QStringLiteral("Otros Ingresos");
  l.camposSelect = campos;
  l.hayGrilla = true;
  l.maestroDetalle = true;
  l.propiedades = {{"ModoConsulta", modoConsulta}};
  // A null number is searched as -1 and a text that is no number as 0, so the query stays well
  // formed in both cases.
  const long long numero = nroDin.isNull() ? -1 : Numero(nroDin.toString());
  l.consulta = QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + l.tabla +
               QStringLiteral(" WHERE Ejercicio=") + N(EjercicioActual) + QStringLiteral(" AND Docu_Nro=") + N(numero) +
               QStringLiteral(" AND Docu_Tipo='DIN' AND Tipo_De_Ingreso='D'");
  // Built before the properties below are set and run after them, since the window needs all of
  // them when it opens.
  auto cl = Controlador(l, v);
  // The window stays loaded until its document number has been read.
  cl->pfbDescargarForm = false;
  // No document yet: a null number the window can tell apart and fill.
  v->setProperty("iNroDin", nroDin.isNull() ? QVariant(QMetaType::fromType<qlonglong>()) : nroDin);
  // The exact amount as its text: the window reads it back as a decimal.
  v->setProperty("dImporteDIN", importe.aTexto());
  // An explicit value wins; without one, only the task CANCELACION_ORDEN_DEVOL counts as a refund.
  v->setProperty("bDevolucion", devolucion.value_or(tarea == QLatin1String("CANCELACION_ORDEN_DEVOL")));
  // Becomes null by itself if the window is destroyed while the task runs, which a plain pointer
  // would not show.
  const QPointer<VentanaABM> guardia(v);
  cl->EjecutarABM(v, tarea, false);
  QVariant resultado = nroDin;
  // If the window is gone the number handed in is returned. Otherwise the property is read first
  // and the window unloaded next, because its properties disappear with it.
  if (guardia) {
    resultado = guardia->property("iNroDin");
    Descargar(guardia.data());
  }
  Func_NalvoGeneral::LiberarClaseForm(cl);
  return resultado;
}

void AbrirOrigenesIngreso(const QString& ventana, const QString& ventanaDetalle, const QString& tarea) {
  // Tested before the description is built, so an empty table gives the message alone and no
  // window appears behind it.
  if (!HayTiposDeOrigen()) return;
  Lanzar(DescribirOrigenesIngreso(ventana, ventanaDetalle, tarea));
}

void AbrirDepositosRetencionesTransferencias(const QString& ventana, const QString& ventanaDetalle,
                                             const QString& tarea) {
  // Same condition as AbrirOrigenesIngreso, as these deposits are described over the same table.
  if (!HayTiposDeOrigen()) return;
  Lanzar(DescribirDepositosRetencionesTransferencias(ventana, ventanaDetalle, tarea));
}

void AbrirRetiroComprobantes(const QString& ventana, const QString& nombreLogico, const QString& vista,
                             const QString& tarea) {
  Lanzamiento l = Base(tarea, ventana, vista, nombreLogico, 2);
  l.ventanaDetalle = QStringLiteral("frmRetiroComprobItems");
  // The task also travels as the controller's Tag, beside its normal use as the key to run.
  l.tag = tarea;
  l.maestroDetalle = true;
  Lanzar(l);
}

void AbrirOrdenesBancarias(const QString& ventana, const QString& tarea, const QString& tipoImpresion) {
  // Tested here although Lanzar tests it too: the user's print rows are cleared below, and that
  // must not happen for a window that will not open.
  if (!RegistroVentanas::Existe(ventana)) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  // The user's own print rows of an earlier batch go; the rest of the
  // transaction (and every other user's rows) are left alone: the window
  // commits the new batch with it.
  // Through the owner's routine: whoever opens the window clears his rows,
  // and only writers may write work tables themselves.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("SELECT ") + Q(QStringLiteral("qb_vaciar_trabajo('tmp_qmb_otb_rpt')")));
  Lanzamiento l =
      Base(tarea, ventana, QStringLiteral("Comprobantes"), QStringLiteral("Orden Transferencia Bancaria "), 2);
  l.hayGrilla = false;
  // Starts from year 0 instead of reading all the vouchers.
  l.consulta = QStringLiteral("SELECT * FROM ") + l.tabla + QStringLiteral(" WHERE ejercicio=0 ");
  l.propiedades = {{"TipoImpresion", tipoImpresion}};
  Lanzar(l);
}

void AbrirREIM(const QString& tarea, const QString& ejercicio, const QString& numero) {
  Lanzar(DescribirREIM(tarea, ejercicio, numero));
}

// Has neither table nor query: the window receives just the task, its name and a version of 0.
void AbrirModificacionEjercicio() {
  Lanzamiento l = Base(QStringLiteral("MODIF_ANIO_EJERCICIO"), QStringLiteral("frmEjerContable"), QString(),
                       QStringLiteral("Modificación del Año de ejercicio contable"));
  l.version = 0;
  Lanzar(l);
}

void AbrirCalendarioContable() {
  Lanzamiento l = Base(QStringLiteral("CALENDARIO_CONTABLE"), QStringLiteral("frmCalendContable"), QString(),
                       QStringLiteral("Calendario Contable"));
  // Set to 0 here, as in AbrirModificacionEjercicio and AbrirChequesAutomaticos; the other
  // launchers keep the default of the description.
  l.version = 0;
  Lanzar(l);
}

// Entries are generated elsewhere: the option opens nothing.
void AbrirGeneracionAsientos(const QString&) {}

void AbrirConfigCheques(const QString& tarea, const QString& ventana) {
  Lanzamiento l =
      Base(tarea, ventana, QStringLiteral("config_cheques"), QStringLiteral("Configuración de Impresión de Cheques"));
  l.camposSelect = QStringLiteral(
      "      documento,impresora,salto_pagina,cadena,LimAncho,UltFecActual, Formulario_Continuo, Nombre_RPT");
  // Built from camposSelect, so adding a column there is enough to have it read.
  l.consulta = QStringLiteral("      SELECT ") + *l.camposSelect + QStringLiteral(" FROM ") + l.tabla +
               QStringLiteral(" WHERE documento=''");
  Lanzar(l);
}

// Reads the whole table like TodasLasFilas, but leaves tipoBlanqueo unset, so it is not described
// through that function.
void AbrirCodigosExportacion(const QString& tarea, const QString& ventana) {
  Lanzamiento l = Base(tarea, ventana, QStringLiteral("QMB_ORDENES_BANCARIAS_CONFIG"),
                       QStringLiteral("Configuración de Códigos de Exportación"));
  l.consulta = QStringLiteral("      SELECT  * FROM ") + l.tabla;
  Lanzar(l);
}

// Described without Base, since it has no table and no name to give.
void AbrirChequesAutomaticos(const QString& tarea) {
  Lanzamiento l;
  l.tarea = tarea;
  l.ventana = QStringLiteral("frmChAutomaticos");
  l.version = 0;
  l.hayGrilla = false;
  Lanzar(l);
}

void AbrirTransferenciasBancarias(const QString& ventana, const QString& tarea) {
  Lanzamiento l =
      Base(tarea, ventana, QStringLiteral("Comprobantes_Tran"), QStringLiteral("Transferencias Bancarias"), 2);
  // The common SELECT of both queries below, so they return the same columns in the same order.
  const QString s = QStringLiteral(
                        "      SELECT ejercicio,fecha_de_registro,docu_tipo,docu_nro,cod_ben,cuenta, "
                        "  banco,sucursal,cuenta_ban,importe,fecha,origen_tipo,origen_nro, "
                        "  estado,fecha_anul,origen_tipo_dep,origen_nro_dep,marca_cha,observaciones "
                        " FROM ") +
                    l.tabla;
  // Holds the mark @ where a condition belongs, so it is a pattern and not a query to run as it
  // stands.
  l.consultaAux = s + QStringLiteral(" WHERE (@)");
  // The condition 1=2 is false for every row: the window opens with the columns known and no
  // transfers loaded.
  l.consulta = s + QStringLiteral(" where (1=2)");
  l.hayGrilla = false;
  Lanzar(l);
}

void AbrirCuentasContables(const QString& ventana) {
  Lanzamiento l =
      Base(QStringLiteral("LUP_CUENTAS"), ventana, QStringLiteral("LUP_CUENTAS"), QStringLiteral("Cuentas Contables"));
  // The year is the working one when the window is opened; changing it later does not alter this
  // query.
  l.consulta = QStringLiteral(" SELECT * FROM ") + l.tabla + QStringLiteral(" WHERE ejercicio = ") +
               N(EjercicioActual) + QStringLiteral(" ORDER BY ejercicio, cuenta");
  // Lasts until the function returns, so it covers the whole call to Lanzar.
  const plataforma::CursorEspera espera;
  Lanzar(l);
}

void AbrirDepositosGarantia(const QString& tarea, int nroRecibo) {
  Lanzamiento l = Base(tarea, QStringLiteral("frmDepositosEnGarantia"), QStringLiteral("QMB_DEPOSITOS_GARANTIAS"),
                       QStringLiteral("Depositos en Garantia"));
  l.hayGrilla = false;
  // Searches receipt -1 whether or not one was asked for; the receipt wanted reaches the window
  // through the entry parameters below, not through this query.
  l.consulta = QStringLiteral(
                   " SELECT nro_rec,nro_res,nro_expe,cod_prov,fecha_alta,detalle,tipo_garan,compa,nro_garan,"
                   "moneda,estado,fecha_estado,valor,valor_pesos,cant_rec,cant_dev,fech_venc,caracter_gar "
                   "  FROM ") +
               l.tabla + QStringLiteral(" WHERE nro_rec=-1");
  // A receipt asked for is handed to the window as its entry parameter.
  if (nroRecibo != 0) {
    // Receipt 27 becomes the single parameter "27" at position 0. The value 0 means that none was
    // asked for.
    l.entrada = {QString::number(nroRecibo)};
    l.indiceEntrada = 1;
  }
  Lanzar(l);
}

// The statement wanted goes straight into the query and no entry parameters are given, unlike the
// launchers that use PedirRegistro.
void AbrirResumenBancario(const QString& tarea, long long numero) {
  Lanzamiento l = Base(tarea, QStringLiteral("frmResumenesBancarios"), QStringLiteral("QMB_RESUMENES_BANCARIOS"),
                       QStringLiteral("Resumen Bancario"), 2);
  l.ventanaDetalle = QStringLiteral("frmResumenesBancariosItems");
  l.consulta =
      QStringLiteral(" SELECT numero,fecha,periodo1,periodo2,cuenta_ban,banco,sucursal,cuenta,saldo_ant  FROM ") +
      l.tabla + QStringLiteral(" WHERE Numero = ") + N(numero);
  l.maestroDetalle = true;
  Lanzar(l);
}

// Runs as a plain dialog under a fixed task key; only the window comes from the caller.
void AbrirConciliacionAutomatica(const QString& ventana) {
  LanzarSinControlador(ventana, QStringLiteral("CONCILIACION_AUTOMATICA"));
}

// Works over the same table as AbrirResumenBancario, but gives no query and no item editor.
void AbrirConciliacionManual(const QString& tarea) {
  Lanzamiento l = Base(tarea, QStringLiteral("frmConciliacionManual"), QStringLiteral("QMB_RESUMENES_BANCARIOS"),
                       QStringLiteral("Conciliación Manual"), 2);
  l.maestroDetalle = true;
  Lanzar(l);
}

void AbrirEsquemaAIF(const QString& tarea, int ejercicio, long long numero) {
  Lanzamiento l = Cabecera(tarea, QStringLiteral("QMB_AHORRO_CAB"),
                           QStringLiteral("Esquema Ahorro - Inversión - Financiamiento"), ejercicio, numero);
  // Cabecera leaves the window unset, so it has to be named before Lanzar looks it up.
  l.ventana = QStringLiteral("FrmEsquemaAIF");
  l.ventanaDetalle = QStringLiteral("frmEsquemaAIFItems");
  Lanzar(l);
}

void AbrirDeudaExigible(const QString& tarea, int ejercicio, long long numero) {
  Lanzamiento l = Cabecera(tarea, QStringLiteral("QMB_DEUDA_CAB"), QStringLiteral("Deuda Exigible del Ejercicio"),
                           ejercicio, numero);
  // Same completion as in AbrirEsquemaAIF: the shared header description plus this window and its
  // items.
  l.ventana = QStringLiteral("frmDeudaExigible");
  l.ventanaDetalle = QStringLiteral("frmDeudaExigibleItems");
  Lanzar(l);
}

// The key of the task and the name of the table are the same text here, but they are separate
// arguments and serve different purposes.
void AbrirTiposMovimientosBancarios() {
  Lanzar(TodasLasFilas(QStringLiteral("QMB_TIPO_MOVIMIENTOS_CONC"), QStringLiteral("frmTipoMovimientosConc"),
                       QStringLiteral("QMB_TIPO_MOVIMIENTOS_CONC"), QStringLiteral("Tipo de Movimientos Bancarios"),
                       QStringLiteral("CODIGO, DESCRIPCION, ABREV_BANCARIA, CODBANCO, COMPROB_TIPO")));
}

void AbrirConfigConciliacion() {
  Lanzamiento l = TodasLasFilas(
      QStringLiteral("QMB_CONFIG_CONCILIA_BIP"), QStringLiteral("frmConciliaConfig"),
      QStringLiteral("QMB_CONFIGURA_CONCILIACION"),
      QStringLiteral("Configuración de Movimientos de Conciliación Bancaria"),
      QStringLiteral(
          "CODIGO, CAMPO_ARCHIVO, TIPO_MOVIMIENTO, TIPO_POS_INICIAL, TIPO_CANTIDAD, NRO_POS_INICIAL, NRO_CANTIDAD"));
  // The ordering column is given apart, as TodasLasFilas writes no ORDER BY.
  l.campoOrden = QStringLiteral("CODIGO");
  Lanzar(l);
}

// Selects every column with *, so columns added to the table are read without a change here.
void AbrirCabecerasExportacion(const QString& tarea) {
  Lanzar(TodasLasFilas(tarea, QStringLiteral("frmExpCabeceras"), QStringLiteral("QMB_EXP_CABECERA_OTB"),
                       QStringLiteral("cabeceras de exportación"), QStringLiteral("*")));
}

void AbrirExportacionBeneficiarios(const QString& ventana, const QString& tarea) {
  // The export writes the beneficiaries' tax and bank data to a file: the
  // task is checked like every other.
  LanzarSinControlador(ventana, tarea, [tarea](QDialog& v) {
    Func_NalvoGeneral::CentrarForm(v);
    // With no main window loaded the dialog keeps its own icon.
    if (QWidget* principal = ventanaPrincipal()) v.setWindowIcon(principal->windowIcon());
    // The exchange window presets the beneficiaries' layouts for its task.
    if (auto* intercambio = qobject_cast<frmImpExpGral*>(&v))
      intercambio->AplicarPresetsTarea(tarea);
    else
      v.setProperty("Tarea", tarea);
    // Comes after the presets, so this title stands over one they may have set.
    v.setWindowTitle(QStringLiteral("Exportación de Beneficiarios"));
  });
}

// Opens the bank book filter by registration or by document date. The filter routine called shows
// the window, so this uses EjecutarConTarea directly and not LanzarSinControlador, which would
// show it itself.
void AbrirLibroBancos(const QString& ventana, const QString& tarea, bool porFechaDocumento) {
  EjecutarConTarea(ventana, tarea, [&](QDialog& d) {
    auto* v = qobject_cast<VentanaFiltro*>(&d);
    // The filter routines need a VentanaFiltro; a window of another kind is reported as not
    // available and then unloaded by EjecutarConTarea.
    if (!v) return RegistroVentanas::AvisarNoDisponible();
    // Stored before the filter opens, so the window can tell which task it was opened for.
    v->setProperty("Tarea", tarea);
    QString condicion;
    if (porFechaDocumento)
      Func_NalvoInvocaciones::AbrirFiltroLibroBancosFechaDoc(*v, condicion);
    else
      Func_NalvoInvocaciones::AbrirFiltroLibroBancos(*v, condicion);
  });
}

// ---------------------------------------------------------------------------

void RegistrarEnDespachador() {
  using Despachador::Pedido;
  using Despachador::RegistrarLanzador;
  // The five cancellations are registered from their table, so a new row there becomes reachable
  // without a change here.
  for (const Cancelacion& c : kCancelaciones) {
    const QString nombre = QLatin1String(c.lanzador);
    RegistrarLanzador(
        nombre, [nombre](const Pedido& p) { Lanzar(DescribirCancelacion(nombre, p.tarea, p.ejercicio, p.numero)); });
  }
  RegistrarLanzador(QStringLiteral("AbrirCuentasBancariasBeneficiarios"),
                    [](const Pedido& p) { AbrirCuentasBancariasBeneficiarios(p.tarea, p.ventana, p.ventanaDetalle); });
  RegistrarLanzador(QStringLiteral("AbrirIngresos"), [](const Pedido& p) {
    // The request is constant and AbrirIngresos may write its own column list, so it gets a copy
    // that is dropped afterwards.
    QString campos = p.campos;
    AbrirIngresos(p.ventana, p.ventanaDetalle, p.tarea, campos);
  });
  RegistrarLanzador(QStringLiteral("AbrirOrigenesIngreso"),
                    [](const Pedido& p) { AbrirOrigenesIngreso(p.ventana, p.ventanaDetalle, p.tarea); });
  RegistrarLanzador(QStringLiteral("AbrirDepositosRetencionesTransferencias"), [](const Pedido& p) {
    AbrirDepositosRetencionesTransferencias(p.ventana, p.ventanaDetalle, p.tarea);
  });
  // The request's title serves as the logical name and its table as the view.
  RegistrarLanzador(QStringLiteral("AbrirRetiroComprobantes"),
                    [](const Pedido& p) { AbrirRetiroComprobantes(p.ventana, p.titulo, p.tabla, p.tarea); });
  RegistrarLanzador(QStringLiteral("AbrirOrdenesBancarias"),
                    [](const Pedido& p) { AbrirOrdenesBancarias(p.ventana, p.tarea, p.tipo); });
  RegistrarLanzador(QStringLiteral("AbrirREIM"), [](const Pedido& p) { AbrirREIM(p.tarea, p.ejercicio, p.numero); });
  RegistrarLanzador(QStringLiteral("AbrirModificacionEjercicio"), [](const Pedido&) { AbrirModificacionEjercicio(); });
  RegistrarLanzador(QStringLiteral("AbrirCalendarioContable"), [](const Pedido&) { AbrirCalendarioContable(); });
  RegistrarLanzador(QStringLiteral("AbrirGeneracionAsientos"),
                    [](const Pedido& p) { AbrirGeneracionAsientos(p.tarea); });
  RegistrarLanzador(QStringLiteral("AbrirConfigCheques"),
                    [](const Pedido& p) { AbrirConfigCheques(p.tarea, p.ventana); });
  RegistrarLanzador(QStringLiteral("AbrirCodigosExportacion"),
                    [](const Pedido& p) { AbrirCodigosExportacion(p.tarea, p.ventana); });
  RegistrarLanzador(QStringLiteral("AbrirChequesAutomaticos"),
                    [](const Pedido& p) { AbrirChequesAutomaticos(p.tarea); });
  RegistrarLanzador(QStringLiteral("AbrirTransferenciasBancarias"),
                    [](const Pedido& p) { AbrirTransferenciasBancarias(p.ventana, p.tarea); });
  RegistrarLanzador(QStringLiteral("AbrirCuentasContables"), [](const Pedido& p) { AbrirCuentasContables(p.ventana); });
  // A request without a number gives 0, which AbrirDepositosGarantia takes as no receipt asked
  // for.
  RegistrarLanzador(QStringLiteral("AbrirDepositosGarantia"),
                    [](const Pedido& p) { AbrirDepositosGarantia(p.tarea, int(Numero(p.numero))); });
  // Here a missing number also becomes 0, but it goes into the query as statement number 0.
  RegistrarLanzador(QStringLiteral("AbrirResumenBancario"),
                    [](const Pedido& p) { AbrirResumenBancario(p.tarea, Numero(p.numero)); });
  RegistrarLanzador(QStringLiteral("AbrirConciliacionAutomatica"),
                    [](const Pedido& p) { AbrirConciliacionAutomatica(p.ventana); });
  // The bank book and statement workbooks: a task of its own (the original
  // reached the window only from a hidden developer button).
  RegistrarLanzador(QStringLiteral("AbrirImportacionConciliacion"),
                    [](const Pedido& p) { LanzarSinControlador(p.ventana, p.tarea); });
  RegistrarLanzador(QStringLiteral("AbrirConciliacionManual"),
                    [](const Pedido& p) { AbrirConciliacionManual(p.tarea); });
  // A missing year reads as 0, so the window opens without entry parameters.
  RegistrarLanzador(QStringLiteral("AbrirEsquemaAIF"),
                    [](const Pedido& p) { AbrirEsquemaAIF(p.tarea, int(Numero(p.ejercicio)), Numero(p.numero)); });
  RegistrarLanzador(QStringLiteral("AbrirDeudaExigible"),
                    [](const Pedido& p) { AbrirDeudaExigible(p.tarea, int(Numero(p.ejercicio)), Numero(p.numero)); });
  RegistrarLanzador(QStringLiteral("AbrirTiposMovimientosBancarios"),
                    [](const Pedido&) { AbrirTiposMovimientosBancarios(); });
  RegistrarLanzador(QStringLiteral("AbrirConfigConciliacion"), [](const Pedido&) { AbrirConfigConciliacion(); });
  RegistrarLanzador(QStringLiteral("AbrirCabecerasExportacion"),
                    [](const Pedido& p) { AbrirCabecerasExportacion(p.tarea); });
  RegistrarLanzador(QStringLiteral("AbrirExportacionBeneficiarios"),
                    [](const Pedido& p) { AbrirExportacionBeneficiarios(p.ventana, p.tarea); });
  // This name and the next share AbrirLibroBancos; the flag tells which date the filter works by.
  RegistrarLanzador(QStringLiteral("AbrirFiltroLibroBancos"),
                    [](const Pedido& p) { AbrirLibroBancos(p.ventana, p.tarea, false); });
  RegistrarLanzador(QStringLiteral("AbrirFiltroLibroBancosFechaDoc"),
                    [](const Pedido& p) { AbrirLibroBancos(p.ventana, p.tarea, true); });
  RegistrarInformesEnDespachador();
  // The code tables, bank branches and payee masters, and the generic queries.
  Func_NalvoInvocaciones::RegistrarEnDespachador();
  Func_NalvoInvocaciones::RegistrarConsultasEnDespachador();
}

}  // namespace Glob_QMB
