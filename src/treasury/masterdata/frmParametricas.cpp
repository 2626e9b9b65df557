/*
 * Maintains simple code tables, each with a code and a description, through one window, and can
 * also serve to pick a row for its opener. Rows of tabla_config tie each table to a task, and the
 * user's rights on that task decide whether the table can be entered. Opening the window or
 * choosing another table sets TablaParametrica, then SetVariablesABMLocal points the controller cl
 * at it, and then the rows, the grid and the two boxes are loaded, in that order. Each display of
 * a row ends in AplicarReglaFija, which keeps fixed rows from being changed or deleted.
 */
#include "treasury/masterdata/frmParametricas.h"

#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "access/FyG_NalvoDov.h"
#include "controls/frmBuscar_EnGrilla.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoTextos.h"
#include "forms/frmResources.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/FrmImprimir.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "forms/Func_NalvoGeneral.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QRadioButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using controles::MyTextBox;

namespace {

const QString kTablaConfig = QStringLiteral("tabla_config");

QString tablaConfig() { return Func_NalvoOwner::CalificarConOwner(kTablaConfig); }

// The task that governs a code table of this system ("" when none).
QString tareaDeTabla(const QString& tabla) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT tarea FROM ") + tablaConfig() + QStringLiteral(" WHERE tabla=") +
                                     plataforma::literalTextoSiempre(tabla) + QStringLiteral(" AND sistema=") +
                                     plataforma::literalTextoSiempre(kSistema));
  // Only the first matching row counts; a query that failed to open gives an empty task, just as a
  // missing row does.
  return rs.abierto() && !rs.Eof() ? rs.campo(0).texto() : QString();
}

}  // namespace

frmParametricas::frmParametricas(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmParametricas"));

  auto* Picture1 = new QHBoxLayout;
  // agregarBoton creates the button without placing it, so each one is added to the row here.
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"), QStringLiteral("Cerrar [Esc]")));
  Picture1->addSpacing(12);
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdPrimero"), QStringLiteral("|<"), QStringLiteral("Primero")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdAnterior"), QStringLiteral("<"), QStringLiteral("Anterior")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdSiguiente"), QStringLiteral(">"), QStringLiteral("Siguiente")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdUltimo"), QStringLiteral(">|"), QStringLiteral("Último")));
  Picture1->addSpacing(12);
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdBuscar"), QStringLiteral("Buscar"), QStringLiteral("Buscar")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdOrden"), QStringLiteral("Orden"), QStringLiteral("Orden")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdImprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdRefresh"), QStringLiteral("Refrescar"), QStringLiteral("Refrescar")));
  Picture1->addSpacing(12);
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdAgregar"), QStringLiteral("Agregar"), QStringLiteral("Agregar")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdModificar"), QStringLiteral("Modificar"), QStringLiteral("Modificar")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdBorrar"), QStringLiteral("Borrar"), QStringLiteral("Borrar")));
  Picture1->addStretch(1);
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdGrabar"), QStringLiteral("Grabar"), QStringLiteral("Grabar")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdCancel"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdAceptar"), QStringLiteral("Aceptar"), QStringLiteral("Aceptar")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdCancelar"), QStringLiteral("Salir"), QStringLiteral("Salir sin elegir")));

  TimerModif = new QTimer(this);
  TimerModif->setObjectName(QStringLiteral("TimerModif"));

  auto* recTarea = new QGroupBox(this);
  recTarea->setObjectName(QStringLiteral("recTarea"));
  auto* filaTabla = new QHBoxLayout(recTarea);
  auto* lblTabla = new QLabel(QStringLiteral("Tabla:"), recTarea);
  // Each item shows the table's description and carries its physical name as the code, which is
  // what the rest of the window reads.
  CboTabla = new QComboBox(recTarea);
  CboTabla->setObjectName(QStringLiteral("CboTabla"));
  lblTabla->setBuddy(CboTabla);
  filaTabla->addWidget(lblTabla);
  filaTabla->addWidget(CboTabla, 1);

  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(220);

  auto* rec_datos = new QGroupBox(this);
  rec_datos->setObjectName(QStringLiteral("rec_datos"));
  auto* campos = new QGridLayout(rec_datos);
  const QString etiquetas[] = {QStringLiteral("Código:"), QStringLiteral("Denominación:")};
  for (int i = 0; i < 2; ++i) {
    auto* caja = new MyTextBox(rec_datos);
    caja->setObjectName(QStringLiteral("Textfields%1").arg(i));
    auto* etiqueta = new QLabel(etiquetas[i], rec_datos);
    etiqueta->setObjectName(QStringLiteral("lblLabels%1").arg(i));
    etiqueta->setBuddy(caja);
    campos->addWidget(etiqueta, i, 0);
    campos->addWidget(caja, i, 1);
    // The position in Textfields is also the column position: 0 is the code and 1 the description,
    // as in SetVariablesABMLocal and CargarControlesLocal.
    Textfields << caja;
  }
  campos->setColumnStretch(1, 1);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(Picture1);
  principal->addWidget(recTarea);
  principal->addWidget(grilla, 1);
  principal->addWidget(rec_datos);
  principal->addWidget(BarradeEstado());
  setFixedSize(820, 480);

  connect(boton(BotonEstandar::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  // The lambda hands over cl as it is when called, not as it is while the window is being built.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return cl; }, true);

  connect(boton(BotonEstandar::CmdAgregar), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->AccionAgregar();
  });
  // A fixed row is never changed nor deleted, whichever way the button is pressed.
  connect(boton(BotonEstandar::CmdModificar), &QAbstractButton::clicked, this, [this] {
    if (cl && !FilaActualFija()) cl->AccionModificar();
  });
  connect(boton(BotonEstandar::CmdBorrar), &QAbstractButton::clicked, this, [this] {
    if (!cl || FilaActualFija()) return;
    // After the delete another row is current, so the fields, the position and the button rule are
    // refreshed.
    cl->AccionBorrar(&cl->sesion(), true, true);
    VisualizarDatosLocal();
  });
  connect(boton(BotonEstandar::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(BotonEstandar::CmdCancel), &QAbstractButton::clicked, this, [this] { CancelarEdicion(true); });
  connect(boton(BotonEstandar::CmdAceptar), &QAbstractButton::clicked, this, [this] { CmdAceptar_Click(); });
  connect(boton(BotonEstandar::CmdCancelar), &QAbstractButton::clicked, this, [this] { CmdCancelar_Click(); });
  connect(boton(BotonEstandar::CmdRefresh), &QAbstractButton::clicked, this, [this] {
    if (!cl || cl->IsEditando()) return;
    // SeleccionarTabla ignores the table already shown. Clearing TablaActual makes it load the
    // same table again, with the task's security check included.
    TablaActual.clear();
    SeleccionarTabla();
  });
  connect(boton(BotonEstandar::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!cl || !Grilla()) return;
    cl->pfControlBuscar = Grilla();
    cl->BuscarEnEstructuras();
    VisualizarDatosLocal();
  });
  connect(boton(BotonEstandar::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (!cl) return;
    cl->EjecutarBotonMenu(0);
    VisualizarDatosLocal();
  });
  connect(boton(BotonEstandar::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  // Qt emits activated only for a choice made by the user. The setCurrentIndex calls in this
  // window therefore do not start another table change.
  connect(CboTabla, qOverload<int>(&QComboBox::activated), this, [this](int) { SeleccionarTabla(); });
  connect(grilla, &QTableView::doubleClicked, this, [this] {
    // A double click picks the row only where Aceptar could be pressed; in plain maintenance it
    // does nothing.
    if (botonUsable(BotonEstandar::CmdAceptar)) CmdAceptar_Click();
  });
  for (MyTextBox* caja : Textfields) {
    // Typing keeps a modification alive.
    connect(caja, &MyTextBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
    });
    // Enter goes on to the next field; after the last one the window asks
    // whether to save. Codes are typed in capitals.
    connect(caja, &MyTextBox::KeyPress, this, [this, caja](int& tecla) {
      // The key arrives by reference, so the changed value goes back to the box: a, code 97,
      // becomes A, code 65. Enter is left out because it is handled just below.
      if (caja == Textfields[0] && tecla > 0 && tecla != 13) tecla = QChar(tecla).toUpper().unicode();
      if (tecla != 13 || !cl || !cl->IsEditando()) return;
      // Zero consumes the Enter so the box does not process it too. Outside an edit the key was
      // already let through untouched.
      tecla = 0;
      // The controller must know which box the user is in before it can move on to the next one.
      cl->SetControlEditableActual(*caja);
      cl->ProximoControlEditable(true, false);
    });
  }
}

QPushButton* frmParametricas::agregarBoton(const QString& nombre, const QString& texto, const QString& ayuda) {
  return ArmadoVentana::CrearBoton(*this, nullptr, nombre, texto, ayuda);
}

// Both pick modes count, with or without maintenance. Without a controller the answer is false, so
// the pick buttons stay hidden.
bool frmParametricas::EsSeleccion() const {
  return cl && (cl->pfTipoClase == kFormSeleccion || cl->pfTipoClase == kFormABMSeleccion);
}

// Runs again for every table entered, so TablaParametrica must already hold the new table's name.
// The list of fields, the titles and the INSERT columns follow the same order, code first.
void frmParametricas::SetVariablesABMLocal() {
  // The current row is shown and written through the control registry,
  // whose statements carry every value as an escaped literal.
  cl->Version = 2;
  cl->pfbHayGrilla = true;
  cl->pfGrillaPrincipal = Grilla();
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(TablaParametrica);
  cl->pfiCantCamposGrilla = 2;
  cl->pfiCantControlesEditables = 2;
  cl->ReDimArray(kArrayCampos, 2, false);
  cl->SetItemArray(kArrayCampos, 0, QStringLiteral("CODIGO"));
  cl->SetItemArray(kArrayCampos, 1, QStringLiteral("DESCRIPCION"));
  cl->pfsCamposINSERT = QStringLiteral("CODIGO,DESCRIPCION");
  cl->ReDimArray(kArrayTitulos, 2, false);
  cl->SetItemArray(kArrayTitulos, 0, QStringLiteral("Código"));
  cl->SetItemArray(kArrayTitulos, 1, QStringLiteral("Denominación"));
  cl->pfsCampoOrden = QStringLiteral("Codigo");
  // Aceptar and Salir have a meaning only when the window was opened to pick a row.
  for (BotonEstandar b : {BotonEstandar::CmdAceptar, BotonEstandar::CmdCancelar}) {
    boton(b)->setVisible(EsSeleccion());
    boton(b)->setEnabled(EsSeleccion());
  }
}

// The combo can stay empty for two reasons: the table has no row for this system, which is
// reported here, or the user lacks access to its task, which is silent. PosCargarFormLocal closes
// the window in both cases.
void frmParametricas::CargarComboTablas(const QString& tabla) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT tabla,tarea,descripcion FROM ") + tablaConfig() +
                                     QStringLiteral(" WHERE sistema=") + plataforma::literalTextoSiempre(kSistema) +
                                     QStringLiteral(" AND tabla=") + plataforma::literalTextoSiempre(tabla));
  if (!rs.abierto() || rs.Eof()) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La tabla: ") + tabla + QStringLiteral(" no existe "),
                                           QStringLiteral("Error"));
    return;
  }
  // Access is checked with the task of each row, field 1, and not with the task the window was
  // opened under. Field 2 becomes the visible text and field 0 the code.
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    if (FyG_NalvoDov::ObtenerPermisosTarea(kSistema, UsuarioActual, rs.campo(1).texto()).acceso)
      controles::agregarItemCombo(*CboTabla, rs.campo(2).texto(), rs.campo(0).texto());
}

bool frmParametricas::SeleccionarTablaDeTarea(const QString& tarea) {
  plataforma::Recordset rs;
  FyG_Nalvo::Cargar_Recordset(QStringLiteral("SELECT tabla,descripcion as Descripcion FROM ") + tablaConfig() +
                                  QStringLiteral(" WHERE tarea=") + plataforma::literalTextoSiempre(tarea) +
                                  QStringLiteral(" AND sistema =") + plataforma::literalTextoSiempre(kSistema),
                              rs, &cl->sesion());
  // With no row for the task the combo and the logical name are left untouched, and the caller
  // decides what to do with the false.
  if (!rs.abierto() || rs.Eof()) {
    plataforma::PedidoMensaje p;
    p.texto = QStringLiteral("La tarea: ") + tarea + QStringLiteral(" no se encuentra en la tabla: tabla_config");
    p.titulo = QStringLiteral("Aviso");
    plataforma::interaccion().mostrarMensaje(p);
    return false;
  }
  // If the combo already offers the table it is only selected, so it does not appear twice. In a
  // pick the combo starts out empty, and the table is added as its one item.
  const int i = controles::indiceComboPorCodigo(*CboTabla, rs.campo(0).texto());
  if (i >= 0) {
    CboTabla->setCurrentIndex(i);
  } else {
    controles::agregarItemCombo(*CboTabla, rs.campo(1).texto(), rs.campo(0).texto());
    CboTabla->setCurrentIndex(CboTabla->count() - 1);
  }
  // The description becomes the table's name for people; printing uses it in its titles.
  cl->pfsNomLogicoTabla = rs.campo(1).texto();
  return true;
}

// There are two ways in. For kFormParametrica the task key is taken as a table name and fills the
// combo; in the other modes it is looked up as a task. Both end with the table's name in
// TablaActual and load its rows.
void frmParametricas::PosCargarFormLocal() {
  frmResources::Instancia().GetInfoResources(*this);
  CboTabla->clear();
  if (cl->pfTipoClase == kFormParametrica) {
    // The task key names the table; the combo offers the rows of
    // tabla_config for it whose task the user may enter.
    CargarComboTablas(cl->ausNombreTarea);
    // The close is queued because the window is still being loaded; it runs once control returns
    // to the event loop. The return leaves the table unopened.
    if (CboTabla->count() == 0) {
      // Nothing this user may maintain here: the window does not stay.
      QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
      return;
    }
    CboTabla->setCurrentIndex(0);
    // From here on the window is an ordinary maintenance one. showEvent tests for this type when
    // it looks for a starting code.
    cl->pfTipoClase = kFormABM;
    SeleccionarTablaDeTarea(cl->ausNombreTarea);
  } else if (!SeleccionarTablaDeTarea(cl->ausNombreTarea)) {
    CboTabla->clear();
  }
  TablaActual = controles::codigoItemCombo(*CboTabla, CboTabla->currentIndex());
  // Without a table in the combo TablaParametrica keeps the name it had. It must be settled before
  // the next call, which builds the physical table name from it.
  if (!TablaActual.isEmpty()) TablaParametrica = TablaActual;
  SetVariablesABMLocal();
  // Every column (the fixed mark too), ordered by code, on the window's
  // own connection.
  cl->pfsQuery = QStringLiteral("SELECT * FROM ") + cl->pfsNomFisicoTabla;
  cl->pfsCampoOrden = QStringLiteral("codigo");
  // The rows are opened before the grid is filled and the boxes are adjusted, because
  // AjustarCampos reads the column types from them.
  cl->AbrirRecordsetPrincipal();
  Func_NalvoABM::CargaGrillaConsulta(*cl);
  AjustarCampos();
  DesHabFormABMLocal(true);
  // No edit is open yet, so there is nothing to save or cancel.
  for (BotonEstandar b : {BotonEstandar::CmdGrabar, BotonEstandar::CmdCancel}) boton(b)->setEnabled(false);
}

void frmParametricas::SeleccionarTabla() {
  if (!cl || cl->IsEditando()) return;
  const QString tabla = controles::codigoItemCombo(*CboTabla, CboTabla->currentIndex());
  // Choosing the table already shown does nothing, which avoids asking for rights and reading the
  // rows again. An empty TablaActual, as Refrescar leaves it, gets past this test.
  if (tabla.isEmpty() || (!TablaActual.isEmpty() && TablaActual == tabla)) return;
  const QString tarea = tareaDeTabla(tabla);
  // Each table is entered under its own task: the access-audit row of the
  // table shown ends here and the new task's rights and password are asked.
  if (cl->auNivelAuditoria != kSinAuditoria) cl->CerrarAuditoria();
  // When entry is refused, the combo goes back to the table still loaded. Nothing of the new table
  // has been stored at this point, so the rows shown stay valid.
  if (!cl->VerificaSeguridad(this, tarea)) {
    const int previo = controles::indiceComboPorCodigo(*CboTabla, TablaParametrica);
    if (previo >= 0) CboTabla->setCurrentIndex(previo);
    return;
  }
  // The task and the table are changed only after the check has passed, and before
  // SetVariablesABMLocal, which reads TablaParametrica.
  cl->ausNombreTarea = tarea;
  TareaActual = tarea;
  TablaParametrica = tabla;
  SetVariablesABMLocal();
  cl->pfsQuery = QStringLiteral("SELECT * FROM ") + cl->pfsNomFisicoTabla;
  cl->pfsCampoOrden = QStringLiteral("codigo");
  cl->pfsNomLogicoTabla = CboTabla->currentText().trimmed();
  cl->AbrirRecordsetPrincipal();
  // The audit data are moved to the new task only if this window has an audit entry to go on with.
  if (!cl->ausIdEntrada.isEmpty()) cl->ResetDatosAuditoria(tarea);
  Func_NalvoABM::CargaGrillaConsulta(*cl);
  AjustarCampos();
  // Recorded only once the table has been loaded, since this value is what stops a repeated load.
  TablaActual = tabla;
  // Returns the accept flag to 1, so that a choice made on the previous table, marked with 0, does
  // not count for this one.
  cl->pfEstadoAceptarCancelar = 1;
  cl->pfEstadoABM = kBuscando;
  DesHabFormABMLocal(true);
  VisualizarDatosLocal();
  Func_NalvoABM::PintarGrilla(*cl);
  cl->TitularForm(true);
}

// Fits each box to the type, precision, scale and size of its column. Columns are taken by
// position from a SELECT *, so the table's first two columns must be the code and the description,
// in that order.
void frmParametricas::AjustarCampos() {
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  if (!rs || rs->cantidadCampos() < 2) return;
  for (int i = 0; i < 2; ++i)
    Textfields[i]->configurarSegunCampo(
        {rs->tipoCampo(i), rs->precisionCampo(i), rs->escalaCampo(i), rs->tamanoCampo(i)});
  // Runs after the boxes are configured, so that the quotes are added to the keys that the column
  // type allows.
  PermitirComillas();
}

void frmParametricas::PermitirComillas() {
  // Names may carry quotes ("Banco O'Higgins"); they reach SQL escaped.
  QString teclas = Textfields[1]->KeysValidos();
  // Each quote is added only if it is absent, so calling this again for every table does not make
  // the list grow.
  for (QChar c : {QChar(u'"'), QChar(u'\'')})
    if (!teclas.contains(c)) teclas += c;
  Textfields[1]->setKeysValidos(teclas);
}

void frmParametricas::CargarControlesLocal() {
  // The code can be typed only on an add, because it identifies the row; the description can also
  // be changed later. The numbers 0 and 1 match the boxes to their columns.
  cl->AgregaControl(*Textfields[0], kSoloAlta, 0, true, -1, 0);
  cl->AgregaControl(*Textfields[1], kAltaYModificacion, 1, false, -1, 1);
  AjustarCampos();
  PermitirComillas();
  // The boxes start closed and the first row is shown in them; an add or a change opens them.
  cl->DesHabControles(false);
  VisualizarDatosLocal();
}

// There are no rules of its own for a code table: the checks come from the way the two boxes were
// registered.
std::optional<bool> frmParametricas::DatosValidosLocal() { return cl->ValidacionDeControles(); }

std::optional<bool> frmParametricas::CancelarDatosABMLocal(bool MostrarCartel) { return CancelarEdicion(MostrarCartel); }

bool frmParametricas::CancelarEdicion(bool MostrarCartel) {
  // False means that the edit goes on, because the controller did not cancel it, or that there is
  // no controller. The flag below changes only after a real cancellation.
  if (!cl || !cl->AccionCancelarEdicion(MostrarCartel, true, &cl->sesion())) return false;
  // An edit given up counts as a choice made: "Salir" then hands the
  // current row to the opener too.
  cl->pfEstadoAceptarCancelar = 0;
  return true;
}

void frmParametricas::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  // Whether this is an add is noted before saving, because a successful save ends the edit and the
  // controller can no longer tell.
  const bool agregando = cl->IsAgregando();
  // A failed save leaves at once, so the audit receives only what was really stored.
  if (!cl->AccionGrabar(&cl->sesion(), true)) return;
  if (agregando) cl->RegistrarAltaEnAuditoria();
  else cl->RegistrarModiEnAuditoria();
  VisualizarDatosLocal();
}

void frmParametricas::CmdAceptar_Click() {
  // A pick needs a row to hand over and no edit in progress; otherwise the window stays open.
  if (!cl || cl->IsEditando() || !cl->pfrecPrincipal() || cl->pfrecPrincipal()->RecordCount() == 0) return;
  hide();
  // Zero tells the opener that the current row is its answer. The window type goes back to the one
  // noted in showEvent, undoing any change made while it was open.
  cl->pfEstadoAceptarCancelar = 0;
  cl->SetTipoDeClase(TipoClaseInicial);
}

void frmParametricas::CmdCancelar_Click() {
  // Leaves the accept flag as it is: nothing back, unless an edit was given up.
  hide();
}

// Looks up the current row by its code in the table itself on each call. No rows, or a position
// before the first or past the last, gives false; false therefore does not mean that there is a
// row to change, and AplicarReglaFija checks that separately.
bool frmParametricas::FilaActualFija() const {
  if (!cl) return false;
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return false;
  return Func_NalvoSQL::EsRegistroFijo(cl->pfsNomFisicoTabla,
                                       QStringLiteral("codigo = ") + plataforma::literalTextoSiempre(rs->campo(0).texto()));
}

void frmParametricas::VisualizarDatosLocal() {
  // Fields first, then the position, and the button rule last, as it depends on the row now
  // current. Anything that moves to another row should go through this method.
  cl->VisualizarDatosViaControles();
  MostrarPosicionEnBarra();
  AplicarReglaFija();
}

void frmParametricas::AplicarReglaFija() {
  // During an add or a change the buttons belong to the edit, so this rule leaves them alone.
  if (!cl || !cl->IsBuscando()) return;
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hayFilas = rs && rs->RecordCount() > 0;
  // The lookup for a fixed row is made only when there are rows.
  const bool fija = hayFilas && FilaActualFija();
  boton(BotonEstandar::CmdImprimir)->setEnabled(hayFilas);
  // An empty table and a fixed row both block the two buttons. With rows and an ordinary current
  // row they are on.
  for (BotonEstandar b : {BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar})
    boton(b)->setEnabled(hayFilas && !fija);
  boton(BotonEstandar::CmdRefresh)->setVisible(true);
}

// Called with false when an edit begins and with true when browsing resumes. The first part works
// in both directions; what depends on the rows is set only on the way back.
void frmParametricas::DesHabFormABMLocal(bool Habilitar) {
  const bool seleccion = EsSeleccion();
  // While an edit is open the choice waits, and so does the table.
  for (BotonEstandar b : {BotonEstandar::CmdAceptar, BotonEstandar::CmdCancelar}) {
    boton(b)->setVisible(seleccion && Habilitar);
    boton(b)->setEnabled(seleccion && Habilitar);
  }
  boton(BotonEstandar::CmdRefresh)->setEnabled(Habilitar);
  // The table can be changed only in maintenance and only if there is more than one to choose
  // from; a pick stays on the table it was opened for.
  CboTabla->setEnabled(Habilitar && !seleccion && CboTabla->count() > 1);
  if (!Habilitar) return;
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hayFilas = rs && rs->RecordCount() > 0;
  // In an empty table there is nothing to move to, find or sort.
  for (BotonEstandar b : {BotonEstandar::CmdPrimero, BotonEstandar::CmdAnterior, BotonEstandar::CmdSiguiente,
                          BotonEstandar::CmdUltimo, BotonEstandar::CmdBuscar, BotonEstandar::CmdOrden})
    if (QAbstractButton* w = boton(b)) w->setEnabled(hayFilas);
  // Narrows what the loop above switched on: an empty table has no row to accept.
  if (seleccion) boton(BotonEstandar::CmdAceptar)->setEnabled(hayFilas);
  if (QTableView* g = Grilla()) g->setEnabled(hayFilas);
  // Comes last so that the fixed row rule has the final word on Modificar and Borrar.
  AplicarReglaFija();
}

void frmParametricas::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  // The loading flag makes the rest run only on the first showing after a load; showing the window
  // again keeps the row where it was.
  if (!cl || !cl->pfbCargandoForm) return;
  cl->pfbCargandoForm = false;
  // Kept so that CmdAceptar_Click can give the controller back the type it had at this point.
  TipoClaseInicial = cl->GetTipoDeClase();
  // A pick opened on a current code stands on it, without the search dialog.
  plataforma::Recordset* rs = cl->pfrecPrincipal();
  // The opener's current code travels in position 0 of kArrayAnchosTexto; an array without entries
  // means that no code was given.
  const QString codigo = cl->GetArrayLen(kArrayAnchosTexto) > 0 ? cl->GetItemArray(kArrayAnchosTexto, 0).toString()
                                                                : QString();
  // A blank code, an empty table or another window type leaves the first position as loaded.
  if (rs && Grilla() && rs->RecordCount() > 0 && !codigo.trimmed().isEmpty() &&
      (cl->pfTipoClase == kFormABMSeleccion || cl->pfTipoClase == kFormABM)) {
    ClaseForm& c = *cl;
    cl->SetUltimoDatoABuscar(codigo);
    // The search reads its text through this link, so the code is stored in the controller first.
    // The third function repaints the grid at the row found.
    const controles::EnlaceBuscador enlace{[&c] { return c.GetUltimoDatoABuscar(); },
                                           [&c](const QString& v) { c.SetUltimoDatoABuscar(v); },
                                           [&c] { Func_NalvoABM::PintarGrilla(c); }};
    QStringList campos, titulos;
    for (const QVariant& v : cl->GetArray(kArrayCampos)) campos << v.toString();
    for (const QVariant& v : cl->GetArray(kArrayTitulos)) titulos << v.toString();
    // Both lists get one empty entry more than the window has columns: CODIGO, DESCRIPCION and an
    // empty one. They must keep the same length, since titles and fields go in pairs.
    campos << QString();
    titulos << QString();
    controles::frmBuscar_EnGrilla::Buscar(*rs, *Grilla(), campos, titulos, &enlace, false);
    // The search may have moved the current row, so the boxes, the position and the buttons are
    // brought into line with it.
    VisualizarDatosLocal();
  }
}

void frmParametricas::CmdImprimir_Click() {
  using namespace Func_NalvoImpresion;
  if (!cl || !cl->pfrecPrincipal() || cl->pfrecPrincipal()->RecordCount() == 0) return;
  FrmImprimir dialogo(this);
  dialogo.Mostrar();
  // The option is read straight after the dialog returns. It is used only if Aceptar_Cancelar is
  // 0, the value for an accepted dialog.
  const bool porCodigo = dialogo.Option1->isChecked();
  if (dialogo.Aceptar_Cancelar != 0) return;
  // Redraws the area the dialog covered before the report work begins.
  repaint();
  RPT_Inicializar(true);
  const QString titulo = QStringLiteral("Impresión de ") + cl->pfsNomLogicoTabla;
  // The order is needed twice: as a column name for the query and as readable text for the
  // report's heading.
  const QString campoOrden = porCodigo ? QStringLiteral("CODIGO") : QStringLiteral("DESCRIPCION");
  const QString textoOrden = porCodigo ? QStringLiteral("Código") : QStringLiteral("Denominación");
  // The table's name comes from tabla_config, so it is quoted for the formula and not simply
  // placed between apostrophes.
  RPT_AgregarFormula(QStringLiteral("Titulo=") +
                     RPT_EntrecomillarFormula(QStringLiteral("LISTADO DE ") + cl->pfsNomLogicoTabla.toUpper(),
                                              QStringLiteral(" ")));
  RPT_AgregarFormula(QStringLiteral("subtitulo=''"));
  // The year shown is that of the server's date, not of the workstation's.
  RPT_AgregarFormula(QStringLiteral("ejercicio='Ejercicio: ") +
                     QString::number(Func_NalvoGeneral::FechaServidor(false).date().year()) + QStringLiteral("'"));
  RPT_SetFiltroYOrden(QString(), textoOrden);
  // The alias is fixed, so the ORDER BY has the same form whichever table is printed. The sort
  // column is one of two constants and is not typed by the user.
  RPT_SetSQLQuery(QStringLiteral("  SELECT * ") + QStringLiteral("  FROM ") + cl->pfsNomFisicoTabla +
                  QStringLiteral(" Parametrica ") + QStringLiteral("  ORDER BY Parametrica.") + campoOrden);
  RPT_ImprimirReporte(this, cl, titulo, QStringLiteral("DOV_Parametrica_ALF.rpt"), nullptr, 1, 0);
}

void frmParametricas::MostrarPosicionEnBarra() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  // Without a controller or without rows the panel is emptied, so that no position from an earlier
  // table remains.
  if (!rs || rs->RecordCount() == 0) {
    setTextoPanel(2, QString());
    return;
  }
  // At position 3 of 25 rows the panel reads 3 de 25.
  setTextoPanel(2, QString::number(rs->AbsolutePosition()) + QStringLiteral(" de ") + QString::number(rs->RecordCount()));
}
