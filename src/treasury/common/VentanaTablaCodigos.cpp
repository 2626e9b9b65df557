/*
 * Gives a window for maintaining a code table: a button bar on top, a grid of rows, a group of
 * edit boxes and a status bar. The controller `cl` holds the recordset and the browsing or editing
 * state, and the button handlers check that state, pass the work to `cl` and then redraw boxes,
 * grid and position. Titles, widths, report template and the field used to find a saved row come
 * from `descripcion_`, while the derived window adds its boxes through `caja`. Box 0 must have
 * been created before the window is shown as code-editable or an edit is cancelled, because it is
 * dereferenced there without a check.
 */
#include "treasury/common/VentanaTablaCodigos.h"

#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"

#include <QAbstractButton>
#include <QColor>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using controles::MyTextBox;
using B = BotonEstandar;

namespace {
// Controls closed while browsing.
const QColor kGris{0xE0, 0xE0, 0xE0};
}  // namespace

namespace G = Func_NalvoGeneral;

VentanaTablaCodigos::VentanaTablaCodigos(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : VentanaABM(padre), descripcion_(std::move(descripcion)) {
  setObjectName(nombre);
  timerModif_ = new QTimer(this);
  timerModif_->setObjectName(QStringLiteral("TimerModif"));

  auto* barra = new QHBoxLayout;
  // Hides the member `boton` inside the constructor, which is why the connections below write
  // `this->boton`. The buttons have to be created first, since those connections look them up.
  auto boton = [&](const char* n, const QString& texto) {
    ArmadoVentana::CrearBoton(*this, barra, QString::fromLatin1(n), texto);
  };
  boton("CmdCerrar", QStringLiteral("Cerrar"));
  for (const auto& [n, t] : {std::pair{"CmdPrimero", "|<"}, {"CmdAnterior", "<"}, {"CmdSiguiente", ">"},
                             {"CmdUltimo", ">|"}})
    boton(n, QString::fromLatin1(t));
  barra->addSpacing(8);
  boton("CmdAgregar", QStringLiteral("Agregar"));
  boton("CmdModificar", QStringLiteral("Modificar"));
  boton("CmdBorrar", QStringLiteral("Borrar"));
  barra->addSpacing(8);
  boton("CmdBuscar", QStringLiteral("Buscar"));
  boton("CmdOrden", QStringLiteral("Orden"));
  boton("CmdConsultar", QStringLiteral("Consultar"));
  boton("CmdImprimir", QStringLiteral("Imprimir"));
  boton("CmdHerramientas", QStringLiteral("Herramientas"));
  barra->addStretch(1);
  boton("CmdGrabar", QStringLiteral("Grabar"));
  boton("CmdCancel", QStringLiteral("Cancelar"));
  boton("CmdAceptar", QStringLiteral("Aceptar"));
  boton("CmdCancelar", QStringLiteral("Salir"));

  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(200);
  datos_ = new QGroupBox(this);
  datos_->setObjectName(QStringLiteral("rec_datos"));
  rejilla_ = new QGridLayout(datos_);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(grilla, 1);
  principal->addWidget(datos_);
  principal->addWidget(BarradeEstado());
  resize(860, 560);

  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  // The controller is handed over as a function, so its current value is read when needed and not
  // fixed while the window is being built.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return cl; }, true, [this] { MostrarPosicionEnBarra(); });
  connect(this->boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(this->boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(this->boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(this->boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  // Both buttons hide the window instead of closing it, so closeEvent is not involved. Only
  // CmdAceptar sets pfEstadoAceptarCancelar to 0; CmdCancelar leaves it as it was.
  for (B b : {B::CmdAceptar, B::CmdCancelar})
    connect(this->boton(b), &QAbstractButton::clicked, this, [this, b] {
      if (cl && b == B::CmdAceptar) cl->pfEstadoAceptarCancelar = 0;
      hide();
    });
  connect(this->boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!cl || !Grilla()) return;
    cl->pfControlBuscar = Grilla();
    cl->BuscarEnEstructuras();
    VisualizarDatosLocal();
  });
  connect(this->boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (!cl) return;
    cl->EjecutarBotonMenu(0);
    VisualizarDatosLocal();
  });
  connect(this->boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  // The signal covers the whole application, so focus changes that land in other windows, or
  // nowhere, are dropped first. Focus on the grid clears panel 1 and reopens navigation; focus on
  // a box makes it the current editable control, provided it is registered with `cl`.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    if (!cl || !actual || actual->window() != this) return;
    if (actual == Grilla()) {
      setTextoPanel(1, QString());
      HabilitarNavegacion(true);
      return;
    }
    for (MyTextBox* c : Mtb)
      if (c == actual && cl->Controles && cl->Controles->indiceDe(*c) >= 0) cl->SetControlEditableActual(*c);
  });
}

// Creates box `indice` in `Mtb` with its label, Enter handling and change notice. A null container
// or grid layout falls back to the window's own data group, so simple windows can leave both out.
MyTextBox* VentanaTablaCodigos::caja(int indice, const QString& etiqueta, int fila, int columna, int ancho,
                                         QWidget* contenedor, QGridLayout* rejilla) {
  MyTextBox* c = ArmadoVentana::CrearControl(Mtb, indice, QStringLiteral("Mtb(%1)").arg(indice),
                                             contenedor ? contenedor : datos_);
  ArmadoVentana::EtiquetarControl(rejilla ? rejilla : rejilla_, indice, etiqueta, c, fila, columna, ancho);
  ArmadoVentana::EnterPasaAlSiguiente(*this, c);
  connect(c, &MyTextBox::Change, this, [this] {
    if (cl) cl->ControlDeTimer();
  });
  return c;
}

void VentanaTablaCodigos::SetVariablesABMLocal() {
  cl->pfbHayGrilla = true;
  cl->pfGrillaPrincipal = Grilla();
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  // With a recordset open its field count rules, otherwise the described columns do. With 5 fields
  // and 3 described columns the arrays get 5 places and the loop fills 0 to 2; with 2 fields and 3
  // columns it stops after 1. The arrays are sized before the loop writes to them.
  const int campos = rs ? rs->cantidadCampos() : int(descripcion_.columnas.size());
  cl->pfiCantCamposGrilla = campos;
  cl->pfiCantCamposTabla = campos;
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) cl->ReDimArray(a, campos, false);
  for (int i = 0; i < campos && i < int(descripcion_.columnas.size()); ++i)
    cl->SetItemArrayCampoTabla(i, rs ? rs->nombreCampo(i) : QString(),
                               QString::fromUtf8(descripcion_.columnas[size_t(i)].titulo),
                               descripcion_.columnas[size_t(i)].ancho);
}

void VentanaTablaCodigos::PosCargarFormLocal() {
  // Mode 2 is the resting value: CmdAgregar_Click changes it to 1 for a new row, and saving or
  // cancelling puts it back.
  cl->pfTipoBlanqueoControl = 2;
  boton(B::CmdImprimir)->setEnabled(false);
}

void VentanaTablaCodigos::VisualizarDatosLocal() {
  if (!cl) return;
  cl->VisualizarDatosViaControles();
  MostrarPosicionEnBarra();
}

void VentanaTablaCodigos::DesHabFormABMLocal(bool Habilitar) {
  if (Habilitar) Func_NalvoABM::HabilitarBotonesABM(*cl);
  else Func_NalvoABM::DeshabilitarBotonesABM(*cl);
}

std::optional<bool> VentanaTablaCodigos::DatosValidosLocal() { return cl->ValidacionDeControles(); }

void VentanaTablaCodigos::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  if (!cl) return;
  // Runs on the first show only, as the flag is cleared at the end of the block. The steps after
  // it run on every show.
  if (cl->pfbCargandoForm) {
    MostrarPosicionEnBarra();
    if (QTableView* g = Grilla()) G::AjustarAnchoGrilla(this, *g, true, true, 250);
    cl->SetEstadoABM(kBuscando, true, true);
    boton(B::CmdAgregar)->setEnabled(true);
    for (B b : {B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
    cl->DesHabControles(false, kGris);
    // Has to follow DesHabControles, which has just been told to disable the controls, the code
    // box among them.
    if (CodigoEditableAlConsultar()) G::HabilitarControl(*Mtb[0], true);
    Refrescar();
    // Cleared after Refrescar, which leaves the focus alone while the flag is set.
    cl->pfbCargandoForm = false;
  }
  OcultarColumnas();
  Func_NalvoABM::PintarGrilla(*cl);
  MostrarPosicionEnBarra();
  if (CodigoEditableAlConsultar() && Mtb[0]->isEnabled()) G::DarFoco(Mtb[0]);
}

void VentanaTablaCodigos::OcultarColumnas() {
  QTableView* g = Grilla();
  // A described width of 0 hides the column. Widths 80, 0, 200 hide only column 1, and columns
  // beyond the description stay visible.
  for (int i = 0; g && g->model() && i < g->model()->columnCount(); ++i)
    g->setColumnHidden(i, i < int(descripcion_.columnas.size()) && descripcion_.columnas[size_t(i)].ancho == 0);
}

void VentanaTablaCodigos::closeEvent(QCloseEvent* evento) {
  // While CmdCerrar is disabled a visible window refuses to close, whichever way the close was
  // asked for. A hidden window is let through.
  if (isVisible() && !boton(B::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}

void VentanaTablaCodigos::MostrarPosicionEnBarra() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  // Shows for example "3 de 12"; the panel is emptied when there is no recordset or it has no
  // rows.
  setTextoPanel(2, rs && rs->RecordCount() > 0 ? QString::number(rs->AbsolutePosition()) + QStringLiteral(" de ") +
                                                      QString::number(rs->RecordCount())
                                                : QString());
}

void VentanaTablaCodigos::HabilitarNavegacion(bool habilitar) {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  // Asking for navigation is not enough: it also takes at least one row and the browsing state,
  // otherwise these buttons are disabled.
  const bool hay = habilitar && rs && rs->RecordCount() > 0 && cl->IsBuscando();
  for (B b : {B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo, B::CmdOrden, B::CmdBuscar})
    boton(b)->setEnabled(hay);
}

void VentanaTablaCodigos::Refrescar() {
  // Does nothing during an edit, so callers that finish one must have brought `cl` back to
  // browsing first.
  if (!cl || !cl->IsBuscando()) return;
  OcultarColumnas();
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hay = rs && rs->RecordCount() > 0;
  for (B b : {B::CmdImprimir, B::CmdAceptar, B::CmdCancelar}) boton(b)->setEnabled(hay);
  if (CodigoEditableAlConsultar()) G::HabilitarControl(*Mtb[0], true);
  if (!cl->pfbCargandoForm)
    if (MyTextBox* c = CajaTrasRefresco()) G::DarFoco(c);
}

// Counts the rows where `columna` equals `valor`, optionally narrowed by a second column and
// leaving out one value of another, as when a row must not count itself as its own duplicate.
// Names go straight into the SQL text; only values are bound.
long long VentanaTablaCodigos::ContarFilas(const QString& tabla, const QString& columna, const QString& valor,
                                                const QString& otraColumna, const QString& otroValor,
                                                const QString& excluirColumna, const QString& excluirValor) {
  QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(tabla, columna);
  std::vector<plataforma::Parametro> valores{valor};
  // Each value is added in the order its ? appears. With only the exclusion given, the condition
  // reads "columna = ? AND excluirColumna <> ?" with `valor` and `excluirValor`.
  if (!otraColumna.isEmpty()) {
    valores.emplace_back(otroValor);
    sql += QStringLiteral(" AND %1 = ?").arg(otraColumna);
  }
  if (!excluirColumna.isEmpty()) {
    valores.emplace_back(excluirValor);
    sql += QStringLiteral(" AND %1 <> ?").arg(excluirColumna);
  }
  std::shared_ptr<plataforma::ResultadoSQL> r;
  // A failed query gives 0, the same answer as no matching rows.
  if (!FyG_Nalvo::EjecutarSQLConValores(sql, valores, true, std::nullopt, nullptr, &r) || !r || r->filas() == 0)
    return 0;
  return r->texto(0, 0).toLongLong();
}

// ---------------------------------------------------------------------------

void VentanaTablaCodigos::CmdAgregar_Click() {
  if (!cl || !cl->IsBuscando()) return;
  // Set before PrepararAlta and AccionAgregar, so both run with the mode for a new row.
  cl->pfTipoBlanqueoControl = 1;
  PrepararAlta();
  cl->AccionAgregar();
}

void VentanaTablaCodigos::CmdModificar_Click() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!cl || !cl->IsBuscando() || !rs || rs->RecordCount() == 0) return;
  // The row shown in the grid, whatever the code box holds now.
  VisualizarDatosLocal();
  cl->AccionModificar();
}

void VentanaTablaCodigos::CmdBorrar_Click() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!cl || !cl->IsBuscando() || !rs || rs->RecordCount() == 0) return;
  cl->pfTipoBlanqueoControl = 2;
  // Puts the current row in the boxes before AccionBorrar is called on it.
  VisualizarDatosLocal();
  if (cl->AccionBorrar(&cl->sesion(), true, true)) Refrescar();
}

void VentanaTablaCodigos::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  // Kept before saving, because Refrescar and the redraw may change what the box holds.
  const QString frente = Mtb[descripcion_.cajaFrente]->Text();
  if (!ValidarAntesDeGrabar()) return;
  if (!cl->AccionGrabar(&cl->sesion(), true)) return;
  cl->pfTipoBlanqueoControl = 2;
  Refrescar();
  // The saved row in front.
  if (plataforma::Recordset* rs = cl->pfrecPrincipal(); rs && rs->RecordCount() > 0) {
    const QString campo = QString::fromLatin1(descripcion_.campoFrente);
    // Positions count from 1. The search stops at the first row whose text matches exactly; if
    // none does, the last row is shown.
    for (int i = 1; i <= rs->RecordCount(); ++i) {
      rs->setAbsolutePosition(i);
      if (rs->campo(campo).texto() == frente) break;
    }
    if (rs->campo(campo).texto() != frente) rs->setAbsolutePosition(rs->RecordCount());
    VisualizarDatosLocal();
  }
  Func_NalvoABM::PintarGrilla(*cl);
}

std::optional<bool> VentanaTablaCodigos::CancelarDatosABMLocal(bool MostrarCartel) {
  if (!cl) return false;
  // A false here means the edit was not cancelled, so the boxes, the mode and the buttons are left
  // untouched.
  if (!cl->AccionCancelarEdicion(MostrarCartel, true, &cl->sesion())) return false;
  cl->pfTipoBlanqueoControl = 2;
  G::HabilitarControl(*Mtb[0], true);
  Refrescar();
  return true;
}

void VentanaTablaCodigos::CmdCancel_Click() {
  if (cl && cl->IsEditando()) CancelarDatosABMLocal(true);
}

void VentanaTablaCodigos::CmdImprimir_Click() {
  using namespace Func_NalvoImpresion;
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!cl || !rs || rs->RecordCount() == 0) return;
  // Comes before the formulas and copies, which are set up for the report that RPT_ImprimirReporte
  // then prints. Each formula is passed as name='value'.
  RPT_Inicializar(true);
  RPT_AgregarFormula(QStringLiteral("Ejercicio='") + QString::number(EjercicioActual) + QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("Fecha='") + G::FechaServidor(false).date().toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral("'"));
  RPT_SetCopias(1);
  RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión de ") + QString::fromUtf8(descripcion_.tituloListado),
                      QString::fromLatin1(descripcion_.plantilla), nullptr, 1, 0);
}
