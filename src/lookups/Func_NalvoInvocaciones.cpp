/*
 * Opens the parameter, master-table and filter windows and the pick lists that other code calls
 * for, and hands back what the user chose. A maintenance window follows one path: it is created by
 * name, a ClaseForm is filled with its table, query and session, EjecutarABM runs it, any result
 * is read, and only then is the controller released. A pick list is described by a query, an order
 * and its headings, and goes to EjecutarListaSeleccion, in several cases after a filter window
 * whose condition is added to the query. The columns of a query and the headings beside it must
 * stay in the same order, because results are read by position. Most numeric selectors answer 0
 * for no choice, while others leave the caller's variable as it was.
 */
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/ConsultaDepositosGarantia.h"

#include "access/Despachador.h"
#include "controls/CajaTextoBase.h"
#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/Func_NalvoTextos.h"
#include "forms/RegistroVentanas.h"
#include "forms/SeleccionarRegistro.h"
#include "forms/VentanaABM.h"
#include "forms/VentanaFiltro.h"
#include "forms/frmResources.h"
#include "forms/frmSeleccion.h"
#include "platform/Formularios.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace Func_NalvoInvocaciones {

namespace {

// The controller's array 3 carries the opener's input: element 0 is the
// value the window looks for in its grid when it opens.
constexpr int kArrayEntrada = 3;

const QString kVentanaParametricas = QStringLiteral("frmParametricas");

// Code first and description second: leerEleccion takes the first two output values by position,
// so the column order matters here. The table name goes into the statement as text, so it must
// come from the program and not from typed input.
QString consultaTablaCodigos(const QString& tabla) {
  return QStringLiteral("SELECT CODIGO,DESCRIPCION  FROM ") + Func_NalvoOwner::CalificarConOwner(tabla);
}

// The window of that name, child of the main window; message 139 when
// this version has none.
VentanaABM* crear(const QString& nombre) {
  // A null result has already been announced to the user; callers test for it before they build a
  // controller and fall back to their own "nothing chosen" answer.
  VentanaABM* v = RegistroVentanas::Crear<VentanaABM>(nombre, plataforma::formulariosCargados().value(0));
  if (!v) RegistroVentanas::AvisarNoDisponible();
  return v;
}

// Run before EjecutarABM, since the window looks for this value while it opens.
void fijarEntrada(ClaseForm& cl, const QString& valor) {
  cl.ReDimArray(kArrayEntrada, 1, false);
  cl.SetItemArray(kArrayEntrada, 0, valor);
}

// What a code-table choice gave back.
struct Eleccion {
  // Starts as "not accepted", so a caller whose window could not be created can pass on an
  // untouched Eleccion and have it treated as a cancel.
  bool acepto = false;
  QString codigo;
  QString descripcion;
};

// Must be called between EjecutarABM and LiberarClaseForm, because the values live in the
// controller's output array.
Eleccion leerEleccion(const ClaseForm& cl) {
  Eleccion e;
  // Both conditions are needed: the state 0 alone does not say that a row was picked, for instance
  // when the table has no rows.
  e.acepto = cl.pfEstadoAceptarCancelar == 0 && cl.HayFilaElegida();
  if (e.acepto) {
    // Trimmed because padded columns would otherwise give codes that fail to match: "07  " becomes
    // "07".
    e.codigo = cl.GetItemArray(kArraySalida, 0).toString().trimmed();
    e.descripcion = cl.GetItemArray(kArraySalida, 1).toString().trimmed();
  }
  return e;
}

// The control's value after a choice of a code, by its kind; the result
// SeleccionarParametrica returns.
QString escribirEleccion(QWidget& control, const Eleccion& e) {
  // The first cast that succeeds decides the treatment. A ComboTextBox shows the code itself,
  // while the text boxes and labels below show the description and only return the code: choosing
  // 07 "Caja" leaves "07" in the first and "Caja" in the others, and the function returns "07" in
  // both cases.
  if (auto* c = qobject_cast<controles::ComboTextBox*>(&control)) {
    // The text is saved before Actualizar and written again after it, so a cancel leaves the box
    // showing what it had even if the refresh changes its contents.
    const QString previo = c->Text();
    c->Actualizar();
    c->setText(e.acepto ? e.codigo : previo);
    return e.acepto ? e.codigo : previo;
  }
  if (auto* t = qobject_cast<controles::CajaTextoBase*>(&control)) {
    // On a cancel the control keeps its text and that text is the result. After an earlier choice
    // it is a description, not a code, so a caller that needs to tell the two apart has to look at
    // `acepto`.
    if (!e.acepto) return t->Text();
    t->setText(e.descripcion);
    return e.codigo;
  }
  if (auto* t = qobject_cast<QLineEdit*>(&control)) {
    if (!e.acepto) return t->text();
    t->setText(e.descripcion);
    return e.codigo;
  }
  if (auto* l = qobject_cast<QLabel*>(&control)) {
    if (!e.acepto) return l->text();
    l->setText(e.descripcion);
    return e.codigo;
  }
  if (auto* c = qobject_cast<QComboBox*>(&control)) {
    // Not accepted: the code of the current item (never its position).
    if (!e.acepto) return controles::codigoItemCombo(*c, c->currentIndex());
    // The item is looked up by code, and the code is returned whatever the lookup finds; the
    // return value does not depend on the combo already listing it.
    c->setCurrentIndex(controles::indiceComboPorCodigo(*c, e.codigo));
    return e.codigo;
  }
  // A control of another kind is left alone: the caller gets the chosen code, or an empty string
  // on a cancel.
  return e.acepto ? e.codigo : QString();
}

// Gives the text that the parameter window searches for when it opens. It covers the same kinds of
// control as escribirEleccion, so a kind added to one belongs in the other too. A plain combo
// gives its visible text, not its code, and an unknown control gives an empty string.
QString textoActual(QWidget& control) {
  if (auto* c = qobject_cast<controles::ComboTextBox*>(&control)) return c->Text();
  if (auto* t = qobject_cast<controles::CajaTextoBase*>(&control)) return t->Text();
  if (auto* t = qobject_cast<QLineEdit*>(&control)) return t->text();
  if (auto* l = qobject_cast<QLabel*>(&control)) return l->text();
  if (auto* c = qobject_cast<QComboBox*>(&control)) return c->currentText();
  return {};
}

}  // namespace

// For maintenance only: no choice is read back, so the caller learns nothing about what was
// changed.
void AbrirParametrica(const QString& titulo, const QString& tabla, const QString& tarea, plataforma::Conexion* sesion) {
  VentanaABM* ventana = crear(kVentanaParametricas);
  if (!ventana) return;
  auto cl = std::make_unique<ClaseForm>();
  // Its commits and locks stay apart from the business transaction.
  cl->pfsession = sesion ? sesion : ConexionAuxiliar.get();
  // TablaParametrica lives outside the controller and keeps its value between calls. It has to be
  // set for each opening, before EjecutarABM, or the window would find the table of the previous
  // call there.
  TablaParametrica = tabla;
  cl->pfsQuery = consultaTablaCodigos(tabla);
  cl->pfsNomLogicoTabla = titulo;
  cl->pfTipoClase = kFormParametrica;
  cl->EjecutarABM(ventana, tarea, false);
  Func_NalvoGeneral::LiberarClaseForm(cl);
}

// Runs the parameter window as a chooser and writes the result into `control`. When the window
// does not exist, the empty Eleccion goes through the same path as a cancel, so the control keeps
// its text and `acepto`, if given, becomes false.
QString SeleccionarParametrica(const QString& titulo, const QString& tabla, const QString& tarea, QWidget& control,
                               bool* acepto, bool soloLectura) {
  Eleccion e;
  if (VentanaABM* ventana = crear(kVentanaParametricas)) {
    auto cl = std::make_unique<ClaseForm>();
    cl->pfTipoClase = kFormABMSeleccion;
    // In read-only use nothing is committed, so the controller keeps its default session; when
    // edits are allowed they go through the auxiliary connection, apart from the caller's
    // transaction.
    if (!soloLectura) cl->pfsession = ConexionAuxiliar.get();
    TablaParametrica = tabla;
    cl->pfsQuery = consultaTablaCodigos(tabla);
    cl->pfsCampoOrden = QStringLiteral(" codigo");
    cl->pfsNomLogicoTabla = titulo;
    // The control's text is taken before the window runs, as the starting point of the search in
    // the grid.
    fijarEntrada(*cl, textoActual(control));
    cl->EjecutarABM(ventana, tarea, soloLectura);
    // Copied out before the release, since `e` is still needed after the controller is gone.
    e = leerEleccion(*cl);
    Func_NalvoGeneral::LiberarClaseForm(cl);
  }
  // `acepto` may be null for callers that only want the returned text.
  if (acepto) *acepto = e.acepto;
  return escribirEleccion(control, e);
}

// The same choice without a control to fill. A cancel, or a window that does not exist, returns
// `codigoActual` and leaves `descripcion` untouched, so the caller can assign the result back
// without testing it.
QString ElegirCodigoParametrica(const QString& ventana, const QString& titulo, const QString& tabla,
                                const QString& tarea, const QString& codigoActual, QString& descripcion) {
  VentanaABM* v = crear(ventana);
  if (!v) return codigoActual;
  auto cl = std::make_unique<ClaseForm>();
  // The dialog that asks may be in the middle of its own edit on the main
  // connection: codes added or changed here commit apart from it.
  cl->pfsession = ConexionAuxiliar.get();
  // Only a code that is not blank gives the window something to look for and skips its question
  // for input parameters. With "" or "  " the controller keeps its defaults and the window opens
  // in its usual way.
  if (!codigoActual.trimmed().isEmpty()) {
    cl->Version = 2;
    cl->pfbPideParametrosEntrada = false;
    fijarEntrada(*cl, codigoActual);
  }
  cl->pfTipoClase = kFormABMSeleccion;
  TablaParametrica = tabla;
  cl->pfsQuery = consultaTablaCodigos(tabla);
  cl->pfsCampoOrden = QStringLiteral(" codigo");
  cl->pfsNomLogicoTabla = titulo;
  cl->EjecutarABM(v, tarea, false);
  const Eleccion e = leerEleccion(*cl);
  Func_NalvoGeneral::LiberarClaseForm(cl);
  // `descripcion` is written only past this point, so a code and its description change together
  // or not at all.
  if (!e.acepto) return codigoActual;
  descripcion = e.descripcion;
  return e.codigo;
}

// Passes the bank and branch to the window and reads them back through dynamic properties, not
// through the controller's arrays. `modo` is the controller's form type; it also decides which
// connection is used.
void AbrirSucursalesBancarias(const QString& ventana, const QString& tarea, int modo, const QString& banco,
                              QString& bancoElegido, QString& sucursal) {
  VentanaABM* v = crear(ventana);
  if (!v) {
    // Without a window the bank is emptied, which tells the caller that nothing was opened;
    // `sucursal` keeps its value.
    bancoElegido.clear();
    return;
  }
  auto cl = std::make_unique<ClaseForm>();
  cl->Version = 2;
  cl->pfTipoClase = modo;
  // Chosen from a window in the middle of its own edit (a payee's bank
  // account), the branches saved or deleted here commit apart from it.
  if (modo == kFormABMSeleccion) cl->pfsession = ConexionAuxiliar.get();
  const QString tabla = Func_NalvoOwner::CalificarConOwner(QStringLiteral("Suc_Bancarias"));
  cl->pfsNomFisicoTabla = tabla;
  cl->pfsQueryAux = QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE (@)");
  // No branch until the window has put the bank in its box and asked for
  // that bank's branches itself.
  cl->pfsCondWhere = QStringLiteral("Cod_Banco IS NULL");
  cl->ArmarConsulta(false, true);
  cl->pfsCampoOrden = QStringLiteral("Num_Sucursal");
  cl->pfsNomLogicoTabla = QStringLiteral("Sucursales Bancarias");
  cl->pfTipoBlanqueoControl = 0;
  // Both properties are set before EjecutarABM. The names are a contract with the window:
  // "codBanco" and "codSucu" go in, "cbSal" and "codSucu" come out. A name changed on one side
  // only gives no error, just an empty value.
  v->setProperty("codBanco", banco);
  v->setProperty("codSucu", sucursal);
  // The window stays until its choice is read.
  cl->pfbDescargarForm = false;
  // The window runs its own event handling inside EjecutarABM and may be destroyed there. The
  // QPointer then turns null, and both output values stay as the caller passed them.
  const QPointer<VentanaABM> guardia(v);
  cl->EjecutarABM(v, tarea, false);
  if (guardia) {
    bancoElegido = guardia->property("cbSal").toString();
    sucursal = guardia->property("codSucu").toString();
    // Since the controller was told not to unload the window, it is closed and freed here. If the
    // window refuses to close, it is not deleted. If closing already destroyed it, the pointer is
    // null and the delete does nothing.
    if (guardia->close()) delete guardia.data();
  }
  Func_NalvoGeneral::LiberarClaseForm(cl);
}

// Builds the query of a master window, narrowed to one record when the task has a known key. For
// example, "Embargos" with 12 ends in WHERE cod_emb = 12.
QString ConsultaMaestro(const QString& tabla, const QString& tarea, long long codigo) {
  QString sql = QStringLiteral(" SELECT * ") + QStringLiteral(" FROM ") + Func_NalvoOwner::CalificarConOwner(tabla);
  // Compared in upper case, so the spelling of the task name in the caller's data does not matter.
  const QString clave = tarea.toUpper();
  const QString campo = clave == QLatin1String("BENEFICIARIOS") ? QStringLiteral("cod_ben")
                        : clave == QLatin1String("CESIONARIOS") ? QStringLiteral("cod_ces")
                        : clave == QLatin1String("EMBARGOS")    ? QStringLiteral("cod_emb")
                                                                : QString();
  // A task outside the three has no key column: `codigo` is ignored and the query covers the whole
  // table. A new task that should open on a single record needs its column in the chain above.
  if (!campo.isEmpty()) sql += QStringLiteral(" WHERE ") + campo + QStringLiteral(" = ") + plataforma::literalNumero(codigo);
  return sql;
}

// Opens the window on the record `codigo` of the task's table. The task name serves three
// purposes: it selects the key column, it is left in Tag for the window, and it is handed to
// EjecutarABM.
void AbrirBeneficiariosCesionariosEmbargos(const QString& ventana, const QString& titulo, const QString& tabla,
                                           const QString& tarea, long long codigo) {
  VentanaABM* v = crear(ventana);
  if (!v) return;
  auto cl = std::make_unique<ClaseForm>();
  cl->FormMaestro = v;
  cl->Version = 2;
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(tabla);
  cl->pfsQuery = ConsultaMaestro(tabla, tarea, codigo);
  cl->pfsCampoOrden.clear();
  cl->pfsNomLogicoTabla = titulo;
  cl->pfTipoBlanqueoControl = 2;
  cl->Tag = tarea;
  cl->EjecutarABM(v, tarea, false);
  Func_NalvoGeneral::LiberarClaseForm(cl);
}

// Makes these launchers reachable by name, with their arguments taken from a Pedido. The names are
// looked up as text, so they must match the ones that the requests carry, letter for letter.
void RegistrarEnDespachador() {
  Despachador::RegistrarLanzador(QStringLiteral("AbrirParametrica"), [](const Despachador::Pedido& p) {
    AbrirParametrica(p.titulo, p.tabla, p.tarea);
  });
  Despachador::RegistrarLanzador(QStringLiteral("AbrirSucursalesBancarias"), [](const Despachador::Pedido& p) {
    // Opened by name there is no caller waiting for a branch: the two strings start empty, only
    // satisfy the signature and are dropped afterwards. A `tipo` that is not a number becomes mode
    // 0.
    QString banco, sucursal;
    AbrirSucursalesBancarias(p.ventana, p.tarea, p.tipo.toInt(), QString(), banco, sucursal);
  });
  Despachador::RegistrarLanzador(QStringLiteral("AbrirBeneficiariosCesionariosEmbargos"),
                                 [](const Despachador::Pedido& p) {
                                   // A `numero` that is empty or not numeric turns into 0, and for
                                   // the three known tasks that still restricts the query, to code
                                   // 0.
                                   AbrirBeneficiariosCesionariosEmbargos(p.ventana, p.titulo, p.tabla, p.tarea,
                                                                         p.numero.toLongLong());
                                 });
}


// ---------------------------------------------------------------------------
// Pick lists and filter windows

namespace {

using Func_NalvoGeneral::EjecutarListaSeleccion;
using Func_NalvoGeneral::ListaSeleccion;

// Short form for the fixed table and function names in the queries below; it puts the owner in
// front of them.
QString Q(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }

// `columnas` gives the heading and width of each query column, in the order of the SELECT. Adding
// a column to one of them means adding it to the other.
ListaSeleccion Lista(const QString& consulta, const QString& orden, const QString& nombre,
                     std::vector<ListaSeleccion::Columna> columnas) {
  ListaSeleccion l;
  l.consulta = consulta;
  l.orden = orden;
  l.nombreLogico = nombre;
  l.columnas = std::move(columnas);
  return l;
}

// The first value of a chosen row as a code: 0 when nothing was chosen or
// the value is no whole number.
int Codigo(const std::optional<QStringList>& fila) {
  // Zero therefore means "no choice" to the callers, so a row whose real code is 0 cannot be told
  // from a cancel.
  if (!fila || fila->isEmpty()) return 0;
  bool ok = false;
  // The whole text has to be a number: " 12 " gives 12, but "12A" gives 0, not 12.
  const int codigo = fila->first().trimmed().toInt(&ok);
  return ok ? codigo : 0;
}

// A table name handed in by a caller: a plain name, owner-qualified or not.
bool NombrePlano(const QString& nombre) {
  // Such names are joined to the SQL text and cannot be bound as parameters, so anything beyond
  // one or two identifiers is refused: "Presup" and "own.Presup" pass, "a.b.c" and "Presup WHERE
  // 1=1" do not. The pattern is compiled once and kept.
  static const QRegularExpression kNombre(QStringLiteral("^([A-Za-z_][A-Za-z0-9_$]*\\.)?[A-Za-z_][A-Za-z0-9_$]*$"));
  return kNombre.match(nombre).hasMatch();
}

// The generic lists share everything but their column limit and `fila`.
QString SeleccionarDeTablaComun(const QString& nomLogico, const QString& tablas, const QStringList& campos,
                                const QString& campoOrden, const std::vector<int>& anchos, const QStringList& titulos,
                                int indiceRetorno, const QString& valorDefecto, bool distinct,
                                const QString& condicion, int ejercicio, QStringList* fila, bool& acepto) {
  // Each field is entered twice, once for the statement and once for the list's heading and width,
  // so both follow the order of `campos`. The `at` calls throw when there are too few widths, so
  // ColumnasValidas must have passed first.
  std::vector<Func_NalvoGeneral::ColumnaSeleccion> columnas;
  ListaSeleccion lista;
  for (int i = 0; i < campos.size(); ++i) {
    columnas.push_back({nullptr, campos[i], anchos.at(size_t(i)), titulos.value(i)});
    lista.columnas.push_back({titulos.value(i), anchos.at(size_t(i))});
  }
  lista.consulta = Func_NalvoGeneral::ConsultaSeleccion(tablas, columnas, distinct, condicion, ejercicio);
  lista.orden = campoOrden;
  lista.nombreLogico = nomLogico;
  const std::optional<QStringList> elegida = EjecutarListaSeleccion(lista);
  // Set from whether a row came back, not from its contents: a chosen row with an empty value
  // still counts as accepted.
  acepto = elegida.has_value();
  // A cancel returns the default and leaves `fila` as it was.
  if (!elegida) return valorDefecto;
  if (fila) *fila = *elegida;
  // `indiceRetorno` counts from 0. An index outside the row gives an empty string and not an
  // error.
  return elegida->value(indiceRetorno);
}

// Checks what SeleccionarDeTablaComun relies on: at least one field, no more than `maximo`, and a
// width and a title for each. Extra widths or titles are allowed and ignored; three fields with
// two widths are refused.
bool ColumnasValidas(const QStringList& campos, const std::vector<int>& anchos, const QStringList& titulos,
                     int maximo) {
  return !campos.isEmpty() && campos.size() <= maximo && anchos.size() >= size_t(campos.size()) &&
         titulos.size() >= campos.size();
}

// The condition the filter window left, ready to follow a WHERE clause.
QString YCondicion(const VentanaFiltro& f) {
  // The query it is added to must already have a WHERE with some condition. "banco=5" becomes "
  // AND banco=5", and an empty filter adds nothing.
  return f.sSQLWhereFiltroConsulta.isEmpty() ? QString() : QStringLiteral(" AND ") + f.sSQLWhereFiltroConsulta;
}

// The two bank-book filters open the same way.
void AbrirFiltroLibro(VentanaFiltro& frm, QString& condicion) {
  // Replaces whatever the caller had in `condicion` with the working year alone, for example
  // "Ejercicio=2024", and gives the window the same text as a previous condition. What the user
  // adds is not copied here: it stays in the window, as does whether it was accepted, and the
  // caller reads both from `frm`.
  condicion = QStringLiteral("Ejercicio=") + QString::number(EjercicioActual);
  frm.AgregarCondicionesPrevias(condicion);
  frm.ImpresionInterno = true;
  if (auto* aceptar = frm.findChild<QAbstractButton*>(QStringLiteral("CmdAceptar")))
    aceptar->setText(QStringLiteral("&Imprimir"));
  // The size is tested first because not every filter window need have a sixth check box, and its
  // slot may be null.
  if (frm.CheckAux.size() > 5 && frm.CheckAux[5]) frm.CheckAux[5]->setEnabled(false);
  MostrarFiltroModal(frm);
}

}  // namespace

// ---------------------------------------------------------------------------

QString SeleccionarDeTabla(const QString& nomLogico, const QString& tablas, const QStringList& campos,
                           const QString& campoOrden, const std::vector<int>& anchos, const QStringList& titulos,
                           int indiceRetorno, const QString& valorDefecto, bool distinct, const QString& condicion,
                           int ejercicio, bool& acepto) {
  if (!ColumnasValidas(campos, anchos, titulos, 6)) return {};
  return SeleccionarDeTablaComun(nomLogico, tablas, campos, campoOrden, anchos, titulos, indiceRetorno, valorDefecto,
                                 distinct, condicion, ejercicio, nullptr, acepto);
}

QString SeleccionarDeTablaConFila(const QString& nomLogico, const QString& tablas, const QStringList& campos,
                                  const QString& campoOrden, const std::vector<int>& anchos,
                                  const QStringList& titulos, int indiceRetorno, const QString& valorDefecto,
                                  bool distinct, const QString& condicion, int ejercicio, QStringList& fila,
                                  bool& acepto) {
  // Refused columns are reported like a cancel: no window opens, the default comes back and `fila`
  // is not touched. The limit here is eight columns.
  if (!ColumnasValidas(campos, anchos, titulos, 8)) {
    acepto = false;
    return valorDefecto;
  }
  return SeleccionarDeTablaComun(nomLogico, tablas, campos, campoOrden, anchos, titulos, indiceRetorno, valorDefecto,
                                 distinct, condicion, ejercicio, &fila, acepto);
}

// ---------------------------------------------------------------------------

void MostrarFiltroModal(VentanaFiltro& frm) { frm.MostrarModal(); }

// Shows the filter and returns a complete WHERE clause for the vouchers, with the withdrawn/not
// withdrawn question rewritten to test the withdrawal date.
QString ArmarFiltroRetiroComprobantes(VentanaFiltro& frm) {
  MostrarFiltroModal(frm);
  // "$$" is the answer for a cancelled filter. It differs from every real clause, since an
  // accepted filter gives at least the origin condition.
  QString r = QStringLiteral("$$");
  if (frm.AceptoForm) {
    // The parentheses matter in the second form: AND binds tighter than OR, so without them the
    // user's filter would restrict only the 'CA' vouchers and let through all the 'CM' ones.
    r = frm.sSQLWhereFiltroConsulta.isEmpty()
            ? QStringLiteral(" WHERE origen_tipo='CM' OR origen_tipo='CA'")
            : QStringLiteral(" WHERE (origen_tipo='CM' OR origen_tipo='CA') AND ") + frm.sSQLWhereFiltroConsulta;
  }
  // The "Retirados" row filters a Yes/No column of the view; the question
  // it asks is whether the voucher has a withdrawal date.
  // The range form is the family's; the list row here writes the equality.
  for (const char* forma : {"retirados>='%1' AND retirados<='%1'", "retirados='%1'"}) {
    // A plain text replacement, so it depends on the exact spelling, spacing and letter case that
    // the filter window writes. The single value fills both %1 marks of the range form:
    // "retirados>='S' AND retirados<='S'" becomes "not fecha_de_retiro is null" as a whole.
    r.replace(QString::fromLatin1(forma).arg(QStringLiteral("S")), QStringLiteral(" not fecha_de_retiro is null "));
    r.replace(QString::fromLatin1(forma).arg(QStringLiteral("N")), QStringLiteral(" fecha_de_retiro is null "));
  }
  return r;
}

void AbrirFiltroLibroBancos(VentanaFiltro& frm, QString& condicion) { AbrirFiltroLibro(frm, condicion); }

void AbrirFiltroLibroBancosFechaDoc(VentanaFiltro& frm, QString& condicion) { AbrirFiltroLibro(frm, condicion); }

// ---------------------------------------------------------------------------

QString ConsultaProveedores(const QString& origen, int ejercicio, const QString& condicionFiltro) {
  // Categories hang from each supplier's items, so a category filter asks
  // about the supplier's own categories and the list never multiplies the
  // suppliers by the categories.
  const QString cabeza =
      QStringLiteral("SELECT DISTINCT P.cod_prov,P.razon_social,TP.descripcion,P.cuit FROM %1 P %2 JOIN %3 Vi ON "
                     "Vi.Cod_Prov=P.Cod_Prov %2 JOIN %4 CA ON CA.Codigo=Vi.Cod_Rubro, %5 TP WHERE P.Tipo_Prov=TP.Codigo")
          .arg(Q("Proveedores"), origen == QStringLiteral("VEK") ? QString() : QStringLiteral("LEFT"),
               Q("Vi_SubRub_Prov"), Q("Cat_Agrup"), Q("Tipos_Proveedores"));
  // Links an origin to the table of its documents and to that table's state column, whose name
  // differs from table to table. A new origin of this kind needs only a new row.
  struct Orden {
    const char* origen;
    const char* tabla;
    const char* estado;
  };
  static const Orden kOrdenes[] = {{"QMB", "Orden_Pago", "estado_op"},
                                   {"QMBEA", "Orden_PagoEA", "estado_op"},
                                   {"QMB_DEVOL", "Orden_Devol", "estado_devol"},
                                   {"QMB_REGUL", "Regul_Gastos", "estado_regul"},
                                   {"QMB_REGUL_EX", "Regul_Gastos_Ex", "estado_regul"}};
  QString sql = cabeza;
  // VEK also turns both joins above into inner ones, so suppliers without a category drop out; the
  // other origins use LEFT and keep them.
  if (origen == QStringLiteral("VEK")) {
    sql += QStringLiteral(" AND Tipo_Prov<3 ");
  } else if (origen == QStringLiteral("LUP")) {
    sql += QStringLiteral(" AND Tipo_Prov=3 ");
  } else if (origen != QStringLiteral("TODOS")) {
    for (const Orden& o : kOrdenes) {
      if (origen != QLatin1String(o.origen)) continue;
      sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 OP WHERE OP.ejercicio=%2 AND OP.cod_prov=P.cod_prov"
                            " AND OP.%3='N' AND OP.confirmado='S') ")
                 .arg(Q(o.tabla), QString::number(ejercicio), QLatin1String(o.estado));
    }
  }
  // The supplier type has a `descripcion` too, so the bare name in the filter would be ambiguous;
  // it is tied to the category table, CA, before it joins the statement.
  if (!condicionFiltro.isEmpty())
    sql += QStringLiteral(" AND ") +
           Func_NalvoGeneral::CalificarIdentificador(condicionFiltro, QStringLiteral("descripcion"), QStringLiteral("CA"));
  return sql;
}

// `codProv` changes only when the filter is accepted and a row is chosen, so a cancel at either
// window keeps the supplier the caller had.
void SeleccionarProveedor(VentanaFiltro& frmFiltro, const QString&, int& codProv, const QString& origen,
                          const QString& condicionesPrevias) {
  // The default is applied once and used twice, for the window's property and for the query, so
  // the filter shown and the list that follows concern the same system.
  const QString sistema = origen.isEmpty() ? QStringLiteral("QMB") : origen;
  frmFiltro.setProperty("Sistema", sistema);
  frmFiltro.AgregarCondicionesPrevias(condicionesPrevias);
  MostrarFiltroModal(frmFiltro);
  if (!frmFiltro.AceptoForm) return;
  // P.cod_prov can order this list because it is among the selected columns; with SELECT DISTINCT
  // the database refuses to sort by a column that is not.
  const auto fila = EjecutarListaSeleccion(Lista(
      ConsultaProveedores(sistema, EjercicioActual, frmFiltro.sSQLWhereFiltroConsulta), QStringLiteral("P.cod_prov"),
      QStringLiteral("Proveedores"),
      {{QStringLiteral("Código"), 5}, {QStringLiteral("Razón Social"), 31}, {QStringLiteral("Tipo de Proveedor"), 10},
       {QStringLiteral("C.U.I.T."), 9}}));
  if (fila) codProv = Codigo(fila);
}

// The lateral subquery takes the history row with the highest `renglon`. Being a CROSS JOIN, it
// leaves out a deposit that has no history. A state outside the four listed shows as empty. "WHERE
// true" gives the optional condition something to follow with AND.
QString ConsultaDepositosGarantia(const QString& condicion) {
  // Each deposit with the state of its latest history row, found through
  // the history's key (deposit, line) one deposit at a time.
  return QStringLiteral(
             " SELECT P.nro_rec, P.nro_res, P.COD_PROV, P.DETALLE, P.VALOR_PESOS, M.descripcion,"
             " CASE Z.Estado_Gar WHEN 'NO' THEN 'Normal' WHEN 'AN' THEN 'Anulado' WHEN 'AU' THEN 'Autorizado'"
             " WHEN 'DE' THEN 'Devuelto' END AS estado"
             " FROM %1 P JOIN %2 M ON M.codigo = P.moneda"
             " CROSS JOIN LATERAL (SELECT E.estado_gar FROM %3 E WHERE E.nro_rec = P.nro_rec AND E.nro_res = P.nro_res"
             " ORDER BY E.renglon DESC LIMIT 1) Z WHERE true %4")
      .arg(Q("QMB_DEPOSITOS_GARANTIAS"), Q("MONEDAS"), Q("QMB_DEP_GARANTIAS_ESTADOS"),
           condicion.isEmpty() ? QString() : QStringLiteral(" AND ") + condicion);
}

void SeleccionarDepositoGarantia(VentanaFiltro& frmFiltro, const QString&, QString& codigo, const QString& sistema) {
  frmFiltro.setProperty("Sistema", sistema.isEmpty() ? QStringLiteral("QMB") : sistema);
  MostrarFiltroModal(frmFiltro);
  if (!frmFiltro.AceptoForm) return;
  // The condition is passed to arg together with the table names, in one call, so a percent sign
  // in a LIKE pattern of the filter is not taken for a placeholder.
  const QString consulta = ConsultaDepositosGarantia(frmFiltro.sSQLWhereFiltroConsulta);
  ListaSeleccion lista = Lista(consulta, QStringLiteral("P.NRO_REC, P.NRO_RES"), QStringLiteral("QMB_DEPOSITOS_GARANTIAS"),
                               {{QStringLiteral("Recibo"), 5}, {QStringLiteral("Resguardo"), 7},
                                {QStringLiteral("Proveedor"), 7}, {QStringLiteral("Detalle"), 13},
                                {QStringLiteral("Valor Pesos"), 7}, {QStringLiteral("Moneda"), 8},
                                {QStringLiteral("Estado"), 6}});
  lista.tituloFijo = QStringLiteral("Depositos de Garantías");
  // Adjusts the selection window for this list only; a button that the window does not have is
  // skipped.
  lista.prepararVentana = [](frmSeleccion& v) {
    v.setWindowTitle(QStringLiteral("Depositos en Garantia Existentes"));
    for (BotonEstandar b : {BotonEstandar::CmdAceptar, BotonEstandar::CmdCancelar})
      if (QAbstractButton* boton = v.boton(b)) boton->setVisible(true);
  };
  const auto fila = EjecutarListaSeleccion(lista);
  // Only the receipt number, the first column, goes back to the caller; the deposit's other key
  // part, `nro_res`, is shown in the list but not returned.
  if (fila) codigo = QString::number(Codigo(fila));
}

// Answers whether the filter was accepted, not whether a row was chosen: after an accepted filter
// and a cancelled list it returns true with `codigo` unchanged. With `soloCondicion` there is no
// list, and only `condicion` is filled.
bool SeleccionarBeneficiarioCesionarioEmbargo(VentanaFiltro& frmFiltro, const QString& tipo, int& codigo,
                                              const QString& condicionesPrevias, bool soloCondicion,
                                              QString& condicion) {
  frmFiltro.EvaluaCantRegistros = true;
  frmFiltro.AgregarCondicionesPrevias(condicionesPrevias);
  MostrarFiltroModal(frmFiltro);
  if (!frmFiltro.AceptoForm) return false;
  if (soloCondicion) {
    condicion = frmFiltro.sSQLWhereFiltroConsulta;
    return true;
  }
  ListaSeleccion lista;
  if (tipo == QStringLiteral("C")) {
    // An assignee belongs to a supplier and beneficiary pair, so the join uses both codes; with
    // the beneficiary's code alone, equal codes under different suppliers would mix. The bare
    // names in the order refer to the selected columns, although several of the joined tables have
    // a Cod_Prov.
    lista = Lista(QStringLiteral("SELECT C.Cod_Ces,C.Apynom,C.Cod_Prov,C.Cod_Ben FROM %1 B,%2 P, %3 C  WHERE "
                                 " P.Cod_Prov=B.Cod_Prov AND  P.Cod_Prov=C.Cod_Prov AND  B.Cod_Ben=C.Cod_Ben ")
                      .arg(Q("Beneficiarios"), Q("Proveedores"), Q("Cesionarios")),
                  QStringLiteral("Cod_Ces,Cod_Prov,Cod_Ben"), QStringLiteral("Cesionarios"),
                  {{QStringLiteral("Cesionario"), 7}, {QStringLiteral("Apellido y Nombres"), 34},
                   {QStringLiteral("Proveedor"), 6}, {QStringLiteral("Beneficiario"), 7}});
  } else if (tipo == QStringLiteral("E")) {
    // The same pair of codes ties an embargo to its beneficiary; only the table and the first two
    // columns differ from the branch above.
    lista = Lista(QStringLiteral("SELECT E.Cod_Emb,E.Autos,E.Cod_Prov,E.Cod_Ben FROM %1 B,%2 P, %3 E  WHERE "
                                 " P.Cod_Prov=B.Cod_Prov AND  P.Cod_Prov=E.Cod_Prov AND  B.Cod_Ben=E.Cod_Ben ")
                      .arg(Q("Beneficiarios"), Q("Proveedores"), Q("Embargos")),
                  QStringLiteral("Cod_Emb,Cod_Prov,Cod_Ben"), QStringLiteral("Embargos"),
                  {{QStringLiteral("Embargo"), 7}, {QStringLiteral("Autos caratulados"), 34},
                   {QStringLiteral("Proveedor"), 6}, {QStringLiteral("Beneficiario"), 7}});
  } else {
    // Any type other than "C" and "E" ends here, an empty one included.
    lista = Lista(QStringLiteral("SELECT B.Cod_Ben,B.Apynom,B.Cod_Prov FROM %1 B,%2 P  WHERE P.Cod_Prov=B.Cod_Prov")
                      .arg(Q("Beneficiarios"), Q("Proveedores")),
                  QStringLiteral("Cod_Ben,Cod_Prov"), QStringLiteral("Beneficiarios"),
                  {{QStringLiteral("Beneficiario"), 7}, {QStringLiteral("Apellido y Nombres"), 41},
                   {QStringLiteral("Proveedor"), 6}});
  }
  // Added once for the three branches, which is why each of their queries ends inside its WHERE
  // clause, with no ordering of its own.
  lista.consulta += YCondicion(frmFiltro);
  const auto fila = EjecutarListaSeleccion(lista);
  if (fila) codigo = Codigo(fila);
  return true;
}

int SeleccionarResumenBancario(VentanaFiltro& frmFiltro, const QString&, const QString&) {
  frmFiltro.EvaluaCantRegistros = true;
  MostrarFiltroModal(frmFiltro);
  if (!frmFiltro.AceptoForm) return 0;
  // The statements table is given its own plain name as alias, so columns can be qualified with it
  // without the owner. The branch is matched by bank and number together, because a branch number
  // alone may repeat from one bank to another.
  const QString consulta =
      QStringLiteral("SELECT QMB_RESUMENES_BANCARIOS.numero, fecha, periodo1,periodo2,et.descripcion,sc.nom_sucursal,"
                     "QMB_RESUMENES_BANCARIOS.cuenta_ban FROM %1 QMB_RESUMENES_BANCARIOS,%2 et,%3 sc"
                     " WHERE QMB_RESUMENES_BANCARIOS.banco=et.codigo AND  QMB_RESUMENES_BANCARIOS.banco=sc.cod_banco"
                     " AND  QMB_RESUMENES_BANCARIOS.sucursal=sc.num_sucursal ")
          .arg(Q("QMB_RESUMENES_BANCARIOS"), Q("ENT_BANCARIAS"), Q("SUC_BANCARIAS")) +
      YCondicion(frmFiltro);
  return Codigo(EjecutarListaSeleccion(
      Lista(consulta, QStringLiteral("numero"), QStringLiteral("Resumenes Bancarios"),
            {{QStringLiteral("Número"), 5}, {QStringLiteral("Fecha"), 6}, {QStringLiteral("Fecha Desde"), 7},
             {QStringLiteral("Fecha Hasta"), 7}, {QStringLiteral("Banco"), 13}, {QStringLiteral("Sucursal"), 8},
             {QStringLiteral("Cuenta"), 7}})));
}

// ---------------------------------------------------------------------------

int SeleccionarProveedorInterno(const QString& titulo) {
  // Lists suppliers of type 3 with at least one beneficiary in situation 'H'. The join yields a
  // row per beneficiary, and DISTINCT reduces them to one per supplier.
  return Codigo(EjecutarListaSeleccion(
      Lista(QStringLiteral(" SELECT DISTINCT P.cod_prov,P.razon_social,P.cuit  FROM %1 P,%2 B WHERE "
                           "P.Cod_Prov=B.Cod_Prov  AND B.situacion='H'  AND P.tipo_prov=3")
                .arg(Q("Proveedores"), Q("Beneficiarios")),
            QStringLiteral("cod_prov"), titulo,
            {{QStringLiteral("Código"), 8}, {QStringLiteral("Razón social"), 30}, {QStringLiteral("CUIT"), 9}})));
}

// The supplier arrives as text and is turned into a number before it reaches the statement. Text
// such as "12A" or "" returns 0 with no query and no window, the same answer as a cancel.
int SeleccionarBeneficiarioDeProveedor(const QString& codProv, const QString& titulo) {
  bool ok = false;
  const long long proveedor = codProv.trimmed().toLongLong(&ok);
  if (!ok) return 0;
  // The priority holder (1) first: the others hold no priority and an
  // ascending order puts them last.
  return Codigo(EjecutarListaSeleccion(
      Lista(QStringLiteral(" SELECT cod_ben, apynom,         CASE %1(tipo_doc11) WHEN 0 THEN tipo_doc11||' - '||"
                           "num_doc11 ELSE tipo_doc21||' - '||num_doc21 END AS DNI, prioridad  FROM %2 WHERE cod_prov=%3"
                           " AND situacion='H'")
                .arg(Q("DatoEsNulo"), Q("Beneficiarios"), QString::number(proveedor)),
            QStringLiteral("prioridad"), titulo,
            {{QStringLiteral("Código"), 8}, {QStringLiteral("Nombre y Apellido"), 20},
             {QStringLiteral("DNI - CUIT"), 18}, {QStringLiteral("Prioridad"), 5}})));
}

// Two lists in a row: the supplier first, then its beneficiaries. A cancel in the first ends the
// whole choice, and the result is the beneficiary's code, not the supplier's.
int SeleccionarBeneficiarioPorProveedor(const QString& titulo) {
  const int proveedor = SeleccionarProveedorInterno(titulo);
  if (proveedor == 0) return 0;
  return SeleccionarBeneficiarioDeProveedor(QString::number(proveedor),
                                            QStringLiteral("Beneficiarios del proveedor ") + QString::number(proveedor));
}

int SeleccionarBeneficiario(QString& nombre, const QString& titulo) {
  // Ordered by code through the list's order, so that the sort button can
  // put the rows in another order.
  const auto fila = EjecutarListaSeleccion(
      Lista(QStringLiteral(" SELECT B.cod_ben, B.apynom,         CASE %1(b.tipo_doc11) WHEN 0 THEN b.tipo_doc11||' - '"
                           "||b.num_doc11 ELSE b.tipo_doc21||' - '||b.num_doc21 END AS DNI,         p.razon_social "
                           " FROM %2 B, %3 P  WHERE B.cod_prov=P.cod_prov ")
                .arg(Q("DatoEsNulo"), Q("Beneficiarios"), Q("Proveedores")),
            QStringLiteral("B.cod_ben"), titulo,
            {{QStringLiteral("Código"), 8}, {QStringLiteral("Nombre y Apellido"), 20},
             {QStringLiteral("DNI - CUIT"), 15}, {QStringLiteral("Razón Social del Proveedor"), 20}}));
  const int codigo = Codigo(fila);
  // `nombre` changes only with a usable code. That code being other than 0 also proves that `fila`
  // holds a row, so it can be read here without another test.
  if (codigo != 0) nombre = fila->value(1);
  return codigo;
}

QString SeleccionarDocumentoConfigCheques() {
  // A document is chosen by its name, whatever the name looks like.
  const auto fila = EjecutarListaSeleccion(
      Lista(QStringLiteral("      SELECT     documento,impresora,salto_pagina,cadena,ultfecactual  FROM ") +
                Q("config_cheques"),
            QStringLiteral("documento"), QStringLiteral("Configuración Impresión de Documentos "),
            {{QStringLiteral("Documento"), 12}, {QStringLiteral("Impresora"), 15},
             {QStringLiteral("Salto de Página"), 8}, {QStringLiteral("Sec. de Config"), 10},
             {QStringLiteral("Ult. Fec. Actual."), 10}}));
  return fila ? fila->value(0) : QString();
}

// Returns the year as text, or an empty string for a refused table name, a cancel or a list
// without rows.
QString SeleccionarAnioPresupuesto(const QString& tabla) {
  if (!NombrePlano(tabla)) return {};
  const auto fila = EjecutarListaSeleccion(Lista(
      QStringLiteral(" SELECT DISTINCT anio_presup AS codigo, '  Presupuesto '||anio_presup  AS descripcion  FROM ") +
          Func_NalvoOwner::CalificarConOwner(tabla),
      QStringLiteral(" anio_presup"), QStringLiteral("Presupuesto"),
      {{QStringLiteral("Código"), 4}, {QStringLiteral("Descripción"), 30}}));
  return fila ? fila->value(0) : QString();
}

int AbrirPrioridades(const QString& tipo, const QString& tablaFisica, int codigo) {
  const bool cesionarios = tipo == QStringLiteral("CESIONARIOS");
  // Both values are checked before anything is locked: the type must be one of the two known ones,
  // and the table name goes unquoted into the lock and the query.
  if ((!cesionarios && tipo != QStringLiteral("BENEFICIARIOS")) || !NombrePlano(tablaFisica)) return 0;
  // The meaning of `codigo` depends on the type: for assignees it is the beneficiary they belong
  // to, for beneficiaries their supplier. The result is a code one level below, an assignee or a
  // beneficiary.
  const QString condicion = (cesionarios ? QStringLiteral("cod_ben=") : QStringLiteral("cod_prov=")) +
                            QString::number(codigo) + QStringLiteral(" AND situacion='H' ");
  // Another workstation changing the same priorities refuses at once; a
  // save naming one of them goes on (the priority is no key).
  if (Func_NalvoOracle::BloquearTabla(tablaFisica, QStringLiteral("*"), condicion, true, nullptr,
                                      Func_NalvoOracle::ModoRegistro::Cambio))
    return 0;
  // The order is written in the query and the list's own order left empty, because the locking
  // clause has to close the statement. NOWAIT makes a row locked elsewhere fail at once where it
  // would otherwise wait. The same `condicion` serves the lock above and this query, so the rows
  // shown are the rows locked.
  ListaSeleccion lista = Lista(
      QStringLiteral("SELECT %1,apynom,CASE prioridad WHEN 1 THEN '*' END as prioridad, CASE situacion WHEN 'H' THEN"
                     " 'Habilitado' WHEN 'N' THEN 'No Habilitado' WHEN 'B' THEN 'Baja' END AS situacion, fecha_alta "
                     "FROM %2 WHERE %3 ORDER BY prioridad FOR NO KEY UPDATE NOWAIT ")
          .arg(cesionarios ? QStringLiteral("cod_ces") : QStringLiteral("cod_ben"), tablaFisica, condicion),
      QString(), cesionarios ? QStringLiteral("Prioridad de Cesionarios") : QStringLiteral("Prioridad de Beneficiarios"),
      {{cesionarios ? QStringLiteral("Cesionarios") : QStringLiteral("Beneficiarios"), 7},
       {QStringLiteral("Apellido y nombres"), 26}, {QStringLiteral("Prioridad"), 5}, {QStringLiteral("Situación"), 8},
       {QStringLiteral("Fecha de alta"), 8}});
  // Turns the accept button into a save button, with an icon and a tooltip in place of its text,
  // and dresses the cancel button the same way. The loop passes over a button that the window does
  // not offer.
  lista.prepararVentana = [](frmSeleccion& v) {
    const frmResources& recursos = frmResources::Instancia();
    const std::tuple<BotonEstandar, const char*, const char*> botones[] = {
        {BotonEstandar::CmdCancelar, "CmdCancelItem", "Cancelar"}, {BotonEstandar::CmdAceptar, "CmdGrabarItem", "Grabar"}};
    for (const auto& [b, imagen, ayuda] : botones) {
      QAbstractButton* boton = v.boton(b);
      if (!boton) continue;
      boton->setText(QString());
      boton->setIcon(recursos.Imagen(QString::fromLatin1(imagen)));
      boton->setToolTip(QString::fromLatin1(ayuda));
    }
  };
  // A cancel gives 0, the same as a refused type, table name or lock, so the caller cannot tell
  // these cases apart by the result.
  return Codigo(EjecutarListaSeleccion(lista));
}

}  // namespace Func_NalvoInvocaciones
