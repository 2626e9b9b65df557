/*
 * Shows an account's vouchers and bank statement lines in two grids and marks them reconciled,
 * alone or in pairs, or undoes it. In the per-grid arrays index 0 is the vouchers and 1 the lines.
 * Filtro reads the screen, LevantaMaestroLocal opens both lists, and Presentar shows each and
 * indexes its keys, by which UbicarContraparte finds a row's partner. Marks go through
 * ConciliacionManual, end in Terminar and are followed by a reload. bGrillasCargadas mutes row
 * changes and bRecargaPorFiltro mutes account changes while the code itself moves or writes.
 */
#include "treasury/banks/frmConciliacionManual.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/banks/NombresBancos.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/common/ValidacionCuentas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using B = BotonEstandar;
using Bancos::Q;

namespace G = Func_NalvoGeneral;
namespace CM = ConciliacionManual;

namespace {

// One grid column: the query's field, its heading and its width. Width 0 marks a field the code
// needs but the user does not see; Presentar hides it.
struct Columna {
  const char* campo;
  const char* titulo;
  int ancho;
};
// The order is part of the contract: other methods read columns by position, the key at 13 and the
// statement number at 8. A column inserted before those shifts them and breaks the search for the
// counterpart.
constexpr Columna kComprobantes[16] = {
    {"fecha_r", "Fecha de Registro", 10}, {"fecha_d", "Fecha de Documento", 10}, {"origen_tipo", "Orig. Tipo", 3},
    {"origen_nro", "Orig. Nro.", 9},      {"ingreso", "Ingresos", 13},           {"egreso", "Egresos", 13},
    {"descr_conciliado", "Estado", 5},    {"conciliado", "", 0},                 {"nro_resumen", "Resumen", 6},
    {"docu_tipo", "", 0},                 {"docu_nro", "", 0},                   {"ejercicio", "", 0},
    {"cuenta", "", 0},                    {"Clave", "", 0},                      {"estado_comprob", "", 0},
    {"fecha_concilia", "Fecha de Conciliación", 7}};
// Here the key is at position 12 and the statement number at 2, both used by number in Presentar
// and UbicarContraparte. The array sizes 16 and 14 are repeated in SetVariablesABMLocal and must
// change with the tables.
constexpr Columna kLineas[14] = {
    {"orden", "", 0},           {"fecha", "Fecha", 7},          {"numero", "Resumen", 5},
    {"comprob_tipo", "Tipo", 4}, {"comprob_nro", "Número", 9},  {"descr_movimiento", "Movimiento", 9},
    {"debito", "Débito", 13},    {"credito", "Crédito", 11},    {"descr_estado", "Estado", 4},
    {"origen_tipo", "Tipo", 3},  {"origen_nro", "Número", 9},   {"conciliado", "", 0},
    {"clave", "clave", 0},       {"fecha_concilia", "Fecha de Conciliación", 7}};

// Where a load comes from: kMostrar fills the voucher work rows anew, while kConciliar reads again
// the ones already there.
const QString kMostrar = QStringLiteral("MOSTRAR");
const QString kConciliar = QStringLiteral("CONCILIAR");

// "A" is a row reconciled as part of a pair and "M" one reconciled by itself. An empty mark, which
// Marca returns when there is no current row, counts as not reconciled, so callers that need a row
// must test for that too.
bool Conciliado(const QString& marca) { return marca == QLatin1String("A") || marca == QLatin1String("M"); }

}  // namespace

frmConciliacionManual::frmConciliacionManual(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmConciliacionManual"));
  auto* barra = ArmadoVentana::BarraEstandar(*this);
  for (const auto& [n, t] : {std::pair{"CmdPrimero", "|<"}, {"CmdAnterior", "<"}, {"CmdSiguiente", ">"},
                             {"CmdUltimo", ">|"}, {"CmdOrden", "Orden"}, {"CmdBuscar", "Buscar"}})
    ArmadoVentana::CrearBoton(*this, barra, QString::fromLatin1(n), QString::fromUtf8(t));

  // The filter.
  auto* filtro = new QGroupBox(this);
  filtro->setObjectName(QStringLiteral("rec_datos"));
  auto* g = new QGridLayout(filtro);
  auto codigo = [&](int i, const QString& etiqueta, int fila, int lbl) {
    ComboTextBox* c = ArmadoVentana::CrearControl(Ctb, i, QStringLiteral("Ctb(%1)").arg(i), filtro);
    ArmadoVentana::EtiquetarControl(g, lbl, etiqueta, c, fila, 0, 3);
  };
  codigo(0, QStringLiteral("Banco:"), 0, 0);
  codigo(1, QStringLiteral("Sucursal:"), 1, 98);
  for (int i : {2, 3}) {
    MyTextBox* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), filtro);
    ArmadoVentana::EtiquetarControl(g, i, i == 2 ? QStringLiteral("Cuenta Bancaria:") : QStringLiteral("Cuenta Contable:"),
                                    c, i, 0);
  }
  Mtb[3]->setKeysValidos(QStringLiteral("1234567890"));
  Mtb[3]->setMaxLength(9);
  TextfieldsDesc3 = new MyTextBox(filtro);
  TextfieldsDesc3->setObjectName(QStringLiteral("TextfieldsDesc(3)"));
  TextfieldsDesc3->setEnabled(false);
  g->addWidget(TextfieldsDesc3, 3, 2, 1, 2);
  auto fecha = [&](QMap<int, DateTimeBox*>& mapa, int i, const QString& nombre) {
    DateTimeBox* c = ArmadoVentana::CrearControl(mapa, i, nombre, filtro);
    c->setPermiteValueNull(false);
    return c;
  };
  auto* tipoFecha = new QGroupBox(filtro);
  tipoFecha->setObjectName(QStringLiteral("Frame1"));
  auto* lt = new QHBoxLayout(tipoFecha);
  OptFechReg = new QRadioButton(QStringLiteral("Fecha de registro"), tipoFecha);
  OptFechReg->setObjectName(QStringLiteral("OptFechReg"));
  OptFechDoc = new QRadioButton(QStringLiteral("Fecha de documento"), tipoFecha);
  OptFechDoc->setObjectName(QStringLiteral("OptFechDoc"));
  OptFechDoc->setChecked(true);
  lt->addWidget(OptFechReg);
  lt->addWidget(OptFechDoc);
  g->addWidget(tipoFecha, 0, 4, 1, 4);
  ArmadoVentana::EtiquetarControl(g, 4, QStringLiteral("Período:"), fecha(Dtb, 4, QStringLiteral("Dtb(4)")), 1, 4);
  ArmadoVentana::EtiquetarControl(g, 6, QStringLiteral("al"), fecha(Dtb, 5, QStringLiteral("Dtb(5)")), 1, 6);
  auto check = [&](int i, const QString& texto) {
    auto* c = new QCheckBox(texto, filtro);
    c->setObjectName(QStringLiteral("Check(%1)").arg(i));
    Check[i] = c;
    return c;
  };
  g->addWidget(check(7, QStringLiteral("Pagado")), 2, 4);
  g->addWidget(fecha(Dtb, 8, QStringLiteral("Dtb(8)")), 2, 5);
  ArmadoVentana::EtiquetarControl(g, 777, QStringLiteral("al"), fecha(Dtb, 9, QStringLiteral("Dtb(9)")), 2, 6);
  g->addWidget(check(10, QStringLiteral("Incluye Comprobantes Emitidos")), 3, 4, 1, 3);
  g->addWidget(check(6, QStringLiteral("Incluye Movimientos Conciliados")), 4, 4, 1, 3);
  Check[6]->setChecked(true);
  // CrearControl wants a map to enter the box in. This one is dropped when the constructor ends,
  // and DtbAux0 remains as the way to reach the box. The reconciliation date is no part of the
  // filter, so it gets none of the handlers that empty the grids.
  QMap<int, DateTimeBox*> aux;
  DtbAux0 = fecha(aux, 0, QStringLiteral("DtbAux(0)"));
  auto* picture3 = new QWidget(filtro);
  picture3->setObjectName(QStringLiteral("Picture3"));
  auto* lp = new QGridLayout(picture3);
  lp->setContentsMargins(0, 0, 0, 0);
  ArmadoVentana::EtiquetarControl(lp, 1, QStringLiteral("Fecha de Conciliación:"), DtbAux0, 0, 0);
  g->addWidget(picture3, 4, 0, 1, 4);
  // The account's name takes the width, not its number.
  g->setColumnStretch(2, 1);
  g->setColumnStretch(5, 1);
  auto* herramientas = new QHBoxLayout;
  Mostrar = ArmadoVentana::CrearBoton(*this, herramientas, QStringLiteral("Mostrar"), QStringLiteral("Mostrar"),
                                      QStringLiteral("Mostrar los comprobantes [F9]"));
  herramientas->addStretch(1);

  // The two grids, each with its title, position and buttons.
  auto* grillas = new QHBoxLayout;
  const QString titulos[2] = {QStringLiteral("  Comprobantes"), QStringLiteral("  Resúmenes Bancarios")};
  const QString conciliar[2] = {QStringLiteral("Co&nciliar"), QStringLiteral("Conc&iliar")};
  const QString anular[2] = {QStringLiteral("An&ular"), QStringLiteral("&Anular")};
  // The panel and title names count the other way round from the grids: grid 0, the vouchers, sits
  // in "Picture2(1)" under "Label1(1)". Code that looks widgets up by name must keep this in mind.
  for (int i : {0, 1}) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture2(%1)").arg(1 - i));
    auto* lv = new QVBoxLayout(panel);
    auto* titulo = new QLabel(titulos[i], panel);
    titulo->setObjectName(QStringLiteral("Label1(%1)").arg(1 - i));
    lv->addWidget(titulo);
    Grillas[size_t(i)] = new QTableView(panel);
    Grillas[size_t(i)]->setObjectName(QStringLiteral("Grilla(%1)").arg(i));
    Grillas[size_t(i)]->setMinimumHeight(260);
    lv->addWidget(Grillas[size_t(i)], 1);
    auto* pie = new QHBoxLayout;
    lblLab[size_t(i)] = new QLabel(QStringLiteral(" 0 de 0"), panel);
    lblLab[size_t(i)]->setObjectName(QStringLiteral("lblLab(%1)").arg(9 + i));
    pie->addWidget(lblLab[size_t(i)]);
    pie->addStretch(1);
    CmdConciliarItem[size_t(i)] = ArmadoVentana::CrearBoton(*this, pie, QStringLiteral("CmdConciliarItem(%1)").arg(i),
                                                            conciliar[i]);
    cmdAnularItem[size_t(i)] = ArmadoVentana::CrearBoton(*this, pie, QStringLiteral("cmdAnularItem(%1)").arg(i),
                                                         anular[i]);
    lv->addLayout(pie);
    grillas->addWidget(panel, 1);
  }

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addLayout(herramientas);
  principal->addWidget(filtro);
  principal->addLayout(grillas, 1);
  principal->addWidget(BarradeEstado());
  resize(1200, 700);

  // Buttons.
  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1, QString(), QString());
  });
  connect(Mostrar, &QAbstractButton::clicked, this, [this] { MostrarItems(); });
  for (int i : {0, 1}) {
    connect(CmdConciliarItem[size_t(i)], &QAbstractButton::clicked, this, [this, i] { ConciliarItem(i); });
    connect(cmdAnularItem[size_t(i)], &QAbstractButton::clicked, this, [this, i] { AnularItem(i); });
  }
  // The record buttons move whichever grid is active, so the last function finds out which one
  // that is and runs FilaCambiada for it, just as a click on a row would.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return activo_; }, true, [this] {
    for (int i : {0, 1})
      if (activo_ == clItems_[size_t(i)].get()) FilaCambiada(i);
  });
  connect(boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!activo_ || !activo_->pfGrillaPrincipal) return;
    activo_->pfControlBuscar = activo_->pfGrillaPrincipal.data();
    activo_->BuscarEnEstructuras();
  });
  // Sorting changes the row numbers, so both key indexes are emptied and Presentar, called without
  // a new recordset, shows the present one again and rebuilds its index.
  connect(boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (!activo_ || !cl) return;
    activo_->EjecutarBotonMenu(0, cl->pfsNomLogicoTabla, QString());
    for (int i : {0, 1}) {
      porClave_[size_t(i)].vaciar();
      Presentar(i, nullptr);
    }
  });

  // The filter: Enter in an account fills the bank data, a change empties
  // them and the grids.
  for (int i : {2, 3}) {
    ConectarControlAConsultar(Mtb[i]);
    connect(Mtb[i], &MyTextBox::KeyPress, this, [this, i](int& tecla) {
      if (tecla != 13) return;
      tecla = 0;
      CuentaIngresada(i);
    });
    connect(Mtb[i], &MyTextBox::Change, this, [this] { CambioDeCuenta(); });
  }
  connect(Ctb[0], &ComboTextBox::Change, this, [this] { CargarSucursales(); });
  // Changing a date of the filter makes the rows on screen answer another question, so they are
  // cleared and the user must ask for them again.
  for (int i : {4, 5, 8, 9}) {
    ArmadoVentana::EnterPasaAlSiguiente(*this, Dtb[i], false);
    connect(Dtb[i], &DateTimeBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
      VaciarSiHayFilas();
    });
  }
  for (QRadioButton* o : {OptFechReg, OptFechDoc})
    connect(o, &QAbstractButton::clicked, this, [this] {
      if (cl) cl->ControlDeTimer();
      if (cl && !cl->pfbCargandoForm && bRecargaPorFiltro) VaciarSiHayFilas();
    });
  for (int i : {6, 7, 10})
    connect(Check[i], &QAbstractButton::clicked, this, [this, i] {
      LevantaMaestroLocal(true, kMostrar);
      // The payment dates count only while "Pagado" is ticked: then both start at today and may
      // not be blank, otherwise they are emptied and disabled. Blanks are allowed before the value
      // is cleared, so that the box can take it. The Change handlers these writes set off find the
      // grids already emptied by the load above.
      if (i == 7) {
        const bool pagado = Check[7]->isChecked();
        for (int d : {8, 9}) {
          Dtb[d]->setEnabled(pagado);
          Dtb[d]->setPermiteValueNull(!pagado);
          if (pagado)
            Dtb[d]->setValue(G::FechaServidor(false).date());
          else
            Dtb[d]->setValue(QString());
        }
      }
      G::DarFoco(Check[i]);
    });
  // The grid that receives the focus becomes the one the record, search and sort buttons act on.
  // Focus changes in other windows are ignored, as the signal covers the whole application.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    if (!cl || !actual || actual->window() != this) return;
    for (int i : {0, 1})
      if (actual == Grillas[size_t(i)]) {
        setTextoPanel(1, QString());
        SetItemsActivo(i);
        HabilitarNavegacion(true);
      }
  });
}

frmConciliacionManual::~frmConciliacionManual() = default;

// ---------------------------------------------------------------------------
// Hooks

void frmConciliacionManual::SetVariablesABMLocal() {
  cl->pfbRefrescarDatosABM = false;
  // The main controller has no grid or fields of its own; the two ClaseForm objects made below
  // drive one grid each, with this window as their master.
  cl->pfbHayGrilla = false;
  cl->pfiCantCamposTabla = 0;
  for (int i : {0, 1}) {
    auto c = std::make_unique<ClaseForm>();
    const int columnas = i == 0 ? 16 : 14;
    c->Version = 2;
    c->pfGrillaPrincipal = Grillas[size_t(i)];
    c->pfiCantCamposTabla = columnas;
    c->pfiCantCamposGrilla = columnas;
    c->pfsNomFisicoTabla = i == 0 ? Q("QMB_VIS_CONCILIACION_MANUAL") : Q("QMB_resumenes_bancarios_mov");
    c->pfsNomLogicoTabla = i == 0 ? QStringLiteral("Comprobantes") : QStringLiteral("Resúmenes");
    c->pfbHayGrilla = true;
    c->pfsCampoOrden = i == 0 ? QStringLiteral("fecha") : QStringLiteral("numero,orden");
    c->FormMaestro = this;
    // The heading, width and field arrays get their size before SetItemArrayCampoTabla fills them
    // by position.
    for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) c->ReDimArray(a, columnas, false);
    const Columna* tabla = i == 0 ? kComprobantes : kLineas;
    for (int k = 0; k < columnas; ++k)
      c->SetItemArrayCampoTabla(k, QString::fromLatin1(tabla[k].campo), QString::fromUtf8(tabla[k].titulo),
                                tabla[k].ancho);
    clItems_[size_t(i)] = std::move(c);
  }
  activo_ = clItems_[1].get();
}

void frmConciliacionManual::PosCargarFormLocal() {
  G::CargarComboDesdeTablaOQuery(*Ctb[0], QStringLiteral("ENT_BANCARIAS"), false);
  cl->SetEstadoABM(kBuscando, true, true);
  for (B b : {B::CmdAgregar, B::CmdBorrar, B::CmdGrabar, B::CmdCancel, B::CmdImprimir}) boton(b)->setEnabled(false);
  boton(B::CmdModificar)->setEnabled(true);
  setKeyPreview(true);
}

void frmConciliacionManual::CargarControlesLocal() {
  boton(B::CmdBorrar)->setToolTip(QStringLiteral("Anula la conciliación de los Comprobantes seleccionados [Alt+B]"));
  boton(B::CmdModificar)->setToolTip(QStringLiteral("Conciliar los Comprobantes seleccionados [Alt+M]"));
  for (B b : {B::CmdConsultar, B::CmdCerrar}) boton(b)->setEnabled(true);
  for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdImprimir, B::CmdGrabar, B::CmdCancel})
    boton(b)->setEnabled(false);
  // An emptied load gives both grids their columns without listing anything. The account boxes are
  // blanked while bRecargaPorFiltro is still down and the flag is raised only afterwards, so this
  // preparation is not taken for a change by the user.
  LevantaMaestroLocal(true, kMostrar);
  for (int i : {0, 1}) G::HabilitarControl(*Ctb[i], false);
  BlanquearCuenta();
  bRecargaPorFiltro = true;
  bGrillasCargadas = true;
}

void frmConciliacionManual::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  if (!cl) return;
  // The default dates are set only the first time the window is shown; pfbCargandoForm is cleared
  // below, so a window hidden and shown again keeps the dates the user chose.
  if (cl->pfbCargandoForm) {
    for (int d : {8, 9}) {
      Dtb[d]->setPermiteValueNull(true);
      Dtb[d]->setValue(QString());
      Dtb[d]->setEnabled(false);
    }
    const QDate hoy = G::FechaServidor(false).date();
    for (DateTimeBox* d : {Dtb[4], Dtb[5], DtbAux0}) d->setValue(hoy);
    // Filling the default dates is no change of the filter.
    LevantaMaestroLocal(true, kMostrar);
  }
  cl->pfbCargandoForm = false;
  G::DarFoco(Mtb[2]);
  cl->pfControlConsultar = Mtb[2];
}

void frmConciliacionManual::closeEvent(QCloseEvent* evento) {
  // A visible window refuses to close while its close button is disabled, which also covers Escape
  // and the title bar.
  if (isVisible() && !boton(B::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}

bool frmConciliacionManual::Form_KeyDown(QKeyEvent* evento) {
  switch (evento->key()) {
    case Qt::Key_F3:
      CmdConsultar_Click();
      return true;
    case Qt::Key_F5:
      return true;  // nothing is ever saved here
    case Qt::Key_F9:
      MostrarItems();
      return true;
    case Qt::Key_Escape:
      close();
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Loading

CM::Filtro frmConciliacionManual::Filtro() const {
  CM::Filtro f;
  f.desde = Dtb[4]->Value().value_or(QDate());
  f.hasta = Dtb[5]->Value().value_or(QDate());
  f.cuentaBancaria = Mtb[2]->Text().trimmed();
  f.fechaRegistro = OptFechReg->isChecked();
  f.emitidos = Check[10]->isChecked();
  f.pagado = Check[7]->isChecked();
  f.pagadoDesde = Dtb[8]->Value().value_or(QDate());
  f.pagadoHasta = Dtb[9]->Value().value_or(QDate());
  f.conciliados = Check[6]->isChecked();
  return f;
}

// With `bBlanquear` both lists are opened without rows; otherwise they are read by the present
// filter, with painting suspended so that the two grids change at once. bGrillasCargadas is down
// throughout, so the row changes caused by loading seek no counterpart. The lines are left as the
// active grid.
void frmConciliacionManual::LevantaMaestroLocal(bool bBlanquear, const QString& sOrigen) {
  plataforma::CursorEspera cursor;
  bGrillasCargadas = false;
  if (!bBlanquear) setUpdatesEnabled(false);
  SetItemsActivo(0);
  LevantaDetallesComprobantes(bBlanquear, sOrigen);
  SetItemsActivo(1);
  LevantaDetallesResumenes(bBlanquear);
  if (!bBlanquear) setUpdatesEnabled(true);
  bGrillasCargadas = true;
  // The current rows of a new load: a pair is offered when neither is
  // reconciled; no counterpart has been sought yet.
  HabDesModificar();
  // Annulling a pair needs a counterpart that has been found, and a load seeks none; FilaCambiada
  // enables the button later.
  boton(B::CmdBorrar)->setEnabled(false);
}

void frmConciliacionManual::LevantaDetallesComprobantes(bool bBlanquear, const QString& sOrigen) {
  const CM::Filtro f = Filtro();
  auto rs = std::make_shared<plataforma::Recordset>();
  bool vaciar = bBlanquear;
  // A failed listing leaves the grid empty. The work rows are committed as
  // soon as they are filled: between two commands the window holds
  // nothing, so a list only shown leaves the session no transaction id.
  if (!bBlanquear && sOrigen == kMostrar && !Terminar(CM::CargarComprobantes(f))) vaciar = true;
  // If the list cannot be opened it is opened again without rows, so the grid still gets a
  // recordset with its columns instead of keeping the earlier rows.
  if (!CM::AbrirComprobantes(*rs, f, vaciar)) CM::AbrirComprobantes(*rs, f, true);
  clItems_[0]->pfsCampoOrden = CM::OrdenComprobantes(f.fechaRegistro);
  Presentar(0, rs);
}

// Unlike the vouchers, the lines have no work rows to fill first, so the origin of the load makes
// no difference here.
void frmConciliacionManual::LevantaDetallesResumenes(bool bBlanquear) {
  auto rs = std::make_shared<plataforma::Recordset>();
  if (!CM::AbrirLineas(*rs, Filtro(), bBlanquear)) CM::AbrirLineas(*rs, Filtro(), true);
  clItems_[1]->pfsCampoOrden = QStringLiteral("reng.numero, reng.orden");
  Presentar(1, rs);
}

// The recordset in its grid (none: the grid's own again, after a sort),
// the keys hashed, the position and the buttons.
void frmConciliacionManual::Presentar(int indice, std::shared_ptr<plataforma::Recordset> rs) {
  ClaseForm& c = *clItems_[size_t(indice)];
  if (rs) c.setPfrecPrincipal(rs);
  plataforma::Recordset* r = c.pfrecPrincipal();
  QTableView* g = Grillas[size_t(indice)];
  Func_NalvoABM::CargaGrilla(c);
  for (int k = 0; g->model() && k < g->model()->columnCount(); ++k)
    g->setColumnHidden(k, c.GetItemArray(kArrayAnchos, k).toInt() == 0);
  porClave_[size_t(indice)].vaciar();
  // The index maps each key to the rows that hold it, so that finding a counterpart needs no walk
  // through the list. The position is read before the index is built and set again after it; a
  // list without a current row starts at its first.
  if (r && r->abierto()) {
    const int actual = r->AbsolutePosition();
    porClave_[size_t(indice)] = plataforma::IndiceColumna(r->resultado(), indice == 0 ? 13 : 12);
    if (r->RecordCount() > 0) r->setAbsolutePosition(actual > 0 ? actual : 1);
  }
  // Loading the grid may give it a new selection model. Connecting only when the model differs
  // from the remembered one keeps FilaCambiada from running twice for a single move.
  if (g->selectionModel() && seleccion_[size_t(indice)] != g->selectionModel()) {
    seleccion_[size_t(indice)] = g->selectionModel();
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, indice](const QModelIndex& nuevo, const QModelIndex&) {
              plataforma::Recordset* rs = clItems_[size_t(indice)]->pfrecPrincipal();
              if (!rs || !nuevo.isValid() || rs->RecordCount() == 0) return;
              // Grid rows count from 0 and recordset positions from 1, so row 4 is position 5. The
              // test avoids moving a recordset that is already there, as when the recordset moved
              // first and the grid followed.
              if (rs->AbsolutePosition() != nuevo.row() + 1) rs->setAbsolutePosition(nuevo.row() + 1);
              FilaCambiada(indice);
            });
  }
  Func_NalvoABM::PintarGrilla(c);
  MostrarPosicion(indice);
  HabilitarBotonesItems();
  HabilitarNavegacion(true);
}

// Also answers false before the controllers exist or while a list is closed, so callers can use it
// as their only guard.
bool frmConciliacionManual::HayFilas(int indice) const {
  const plataforma::Recordset* r = clItems_[size_t(indice)] ? clItems_[size_t(indice)]->pfrecPrincipal() : nullptr;
  return r && r->abierto() && r->RecordCount() > 0;
}

// Empty means there is no current row, while a row with a blank mark reads as "N". The buttons
// depend on this difference: with no row both stay disabled, with "N" the row can be reconciled.
QString frmConciliacionManual::Marca(int indice) const {
  const plataforma::Recordset* r = clItems_[size_t(indice)]->pfrecPrincipal();
  if (!HayFilas(indice) || r->AbsolutePosition() <= 0) return {};
  const QString m = r->campo(QStringLiteral("conciliado")).texto().trimmed();
  return m.isEmpty() ? QStringLiteral("N") : m;
}

void frmConciliacionManual::MostrarPosicion(int indice) {
  const plataforma::Recordset* r = clItems_[size_t(indice)] ? clItems_[size_t(indice)]->pfrecPrincipal() : nullptr;
  QString texto = Func_NalvoGeneral::TextoPosicionRegistro(r && r->abierto() ? r : nullptr, 1);
  // The label wants the position without its leading word: "Item 3 de 20" would leave " 3 de 20".
  // Any other text is taken as no position at all.
  texto = texto.startsWith(QStringLiteral("Item")) ? texto.mid(4) : QStringLiteral(" 0 de 0");
  lblLab[size_t(indice)]->setText(texto);
}

void frmConciliacionManual::HabilitarBotonesItems() {
  for (int i : {0, 1}) {
    const QString m = Marca(i);
    CmdConciliarItem[size_t(i)]->setEnabled(!m.isEmpty() && m == QLatin1String("N"));
    cmdAnularItem[size_t(i)]->setEnabled(!m.isEmpty() && m != QLatin1String("N"));
  }
}

// A pair can be offered only when both grids have a current row and neither is reconciled: marks
// "N" and "N" enable the button, "N" and "M" do not.
void frmConciliacionManual::HabDesModificar() {
  const QString a = Marca(0), b = Marca(1);
  boton(B::CmdModificar)->setEnabled(!a.isEmpty() && !b.isEmpty() && !Conciliado(a) && !Conciliado(b));
}

// Makes one grid the target of the record, sort and search buttons and enables them by whether
// that grid has rows. Changing activo_ without this call would leave the buttons showing the state
// of the other grid.
void frmConciliacionManual::SetItemsActivo(int indice) {
  activo_ = clItems_[size_t(indice)].get();
  const bool hay = HayFilas(indice);
  for (B b : {B::CmdOrden, B::CmdBuscar, B::CmdPrimero, B::CmdUltimo, B::CmdAnterior, B::CmdSiguiente})
    if (boton(b)) boton(b)->setEnabled(hay);
  if (activo_ && activo_->pfrecPrincipal()) Func_NalvoABM::PintarGrilla(*activo_);
}

void frmConciliacionManual::HabilitarNavegacion(bool habilitar) {
  if (!activo_ || !activo_->pfrecPrincipal()) return;
  const bool hay = habilitar && HayFilas(activo_ == clItems_[0].get() ? 0 : 1);
  for (B b : {B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo, B::CmdOrden, B::CmdBuscar})
    if (boton(b)) boton(b)->setEnabled(hay);
}

// ---------------------------------------------------------------------------
// The rows follow each other

void frmConciliacionManual::FilaCambiada(int indice) {
  MostrarPosicion(indice);
  bool encontrada = false;
  if (bGrillasCargadas && cl && !cl->pfbCargandoForm) {
    encontrada = UbicarContraparte(indice);
    HabDesModificar();
  }
  boton(B::CmdBorrar)->setEnabled(encontrada);
  HabilitarBotonesItems();
}

// The reconciled current row of grid `indice` puts the other grid on its
// counterpart: the row with the same key (origin and amount) and, between a
// voucher and a line, the statement the voucher names.
bool frmConciliacionManual::UbicarContraparte(int indice) {
  plataforma::Recordset* r = clItems_[size_t(indice)]->pfrecPrincipal();
  const int otra = 1 - indice;
  plataforma::Recordset* o = clItems_[size_t(otra)]->pfrecPrincipal();
  if (!HayFilas(indice) || r->AbsolutePosition() <= 0 || !Conciliado(Marca(indice))) return false;
  // A line without an origin, or a voucher without a statement number, names no counterpart, so
  // the other grid stays where it is.
  const bool buscar = indice == 1 ? !r->campo(QStringLiteral("origen_tipo")).esNulo()
                                  : !r->campo(QStringLiteral("nro_resumen")).esNulo();
  if (!buscar) return false;
  const QString clave = r->campo(indice == 0 ? 13 : 12).texto();
  const QString resumen =
      r->campo(indice == 0 ? QStringLiteral("nro_resumen") : QStringLiteral("numero")).texto();
  // Moving the other grid raises its own row change. With the flag down that change seeks nothing;
  // otherwise each grid would send the other one looking in turn.
  bGrillasCargadas = false;
  int fila = 0;
  if (HayFilas(otra) && !clave.isEmpty()) {
    const int columnaResumen = otra == 0 ? 8 : 2;
    // The first row of that key (the rows come in ascending order) on the
    // same statement.
    for (int k : porClave_[size_t(otra)].filas(clave)) {
      // The key alone can repeat, so the statement number must agree as well. `fila` is a
      // recordset position counted from 1, which leaves 0 free to mean not found: a match in row 6
      // gives 7.
      if (o->valor(k, columnaResumen).texto() == resumen) {
        fila = k + 1;
        break;
      }
    }
  }
  if (fila > 0) {
    o->setAbsolutePosition(fila);
    Func_NalvoABM::PintarGrilla(*clItems_[size_t(otra)]);
  } else if (HayFilas(otra)) {
    o->MoveFirst();
    Func_NalvoABM::PintarGrilla(*clItems_[size_t(otra)]);
  }
  MostrarPosicion(otra);
  // The focus returns to the grid the user is working in, so that it stays the active one for the
  // record buttons.
  Grillas[size_t(indice)]->setFocus();
  bGrillasCargadas = true;
  return fila > 0;
}

// ---------------------------------------------------------------------------
// The filter

void frmConciliacionManual::BlanquearCuenta() {
  for (int i : {0, 1}) G::BlanquearControl(*Ctb[i]);
  G::BlanquearControl(*Mtb[3]);
  TextfieldsDesc3->setText(QString());
}

// The list depends on the bank, so the bank has to be set before this is called. The branch text
// is kept over the reload and written back.
void frmConciliacionManual::CargarSucursales() {
  const QString sucursal = Ctb[1]->Text();
  G::CargarComboDesdeTablaOQuery(
      *Ctb[1], {}, false,
      QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM %1 WHERE cod_banco=%2")
          .arg(Q("SUC_BANCARIAS"), plataforma::literalTextoSiempre(Ctb[0]->Text().trimmed())));
  Ctb[1]->setText(sucursal);
}

// The test spares the database: typing an account number raises a change with every key, and only
// the first one finds rows to clear.
void frmConciliacionManual::VaciarSiHayFilas() {
  if (HayFilas()) LevantaMaestroLocal(true, kMostrar);
}

void frmConciliacionManual::CambioDeCuenta() {
  // Changes made while the window loads, or by code that has lowered bRecargaPorFiltro, are not
  // the user's and must not blank the bank data just being written.
  if (!cl || cl->pfbCargandoForm || !bRecargaPorFiltro) return;
  for (int i : {0, 1}) G::BlanquearControl(*Ctb[i]);
  TextfieldsDesc3->setText(QString());
  VaciarSiHayFilas();
}

// Enter in an account box looks the account up by that box, number or ledger account, and fills in
// the rest.
void frmConciliacionManual::CuentaIngresada(int indice) {
  const auto c = CM::CuentaTipeada(Mtb[2]->Text(), Mtb[3]->Text(), indice == 2, false);
  if (!c) {
    const bool antes = bRecargaPorFiltro;
    // With the handlers muted, the blanking clears no rows, so the grids are emptied by an
    // explicit call. The flag gets back the value it had, not simply true, since this can be
    // reached before the first load has raised it.
    bRecargaPorFiltro = false;
    BlanquearCuenta();
    bRecargaPorFiltro = antes;
    VaciarSiHayFilas();
    G::DarFoco(Mtb[indice]);
    return;
  }
  // The grids need no clearing on this path: editing the number has already emptied them, and
  // Enter on an unchanged account leaves a valid list in place.
  bRecargaPorFiltro = false;
  Ctb[0]->setText(c->banco);
  CargarSucursales();
  Ctb[1]->setText(c->sucursal);
  if (indice == 2)
    Mtb[3]->setText(c->cuenta);
  else
    Mtb[2]->setText(c->nro);
  TextfieldsDesc3->setText(c->denominacion);
  bRecargaPorFiltro = true;
  focusNextChild();
}

void frmConciliacionManual::CmdConsultar_Click() {
  QWidget* control = cl ? cl->pfControlConsultar.data() : nullptr;
  // Without a remembered account box, the search is for the bank account number.
  if (control != Mtb[2] && control != Mtb[3]) control = Mtb[2];
  if (control == Mtb[2]) {
    QString banco, sucursal, cuenta, denominacion;
    const QString nro = Glob_QMB::SeleccionarCuentaBancaria(banco, sucursal, cuenta, denominacion);
    if (!nro.isEmpty()) {
      bRecargaPorFiltro = false;
      Mtb[2]->setText(nro);
      Mtb[3]->setText(cuenta);
      Ctb[0]->setText(banco);
      CargarSucursales();
      Ctb[1]->setText(sucursal);
      TextfieldsDesc3->setText(denominacion);
      bRecargaPorFiltro = true;
    }
  } else {
    // Written with the filter's reactions on: the grids are emptied.
    if (const auto c = CM::CuentaDelArbol(this, Mtb[3]->Text())) {
      // Both account boxes come first because each write runs CambioDeCuenta, which blanks the
      // bank, branch and name. Setting those before the numbers would lose them again.
      Mtb[2]->setText(c->nro);
      Mtb[3]->setText(c->cuenta);
      Ctb[0]->setText(c->banco);
      CargarSucursales();
      Ctb[1]->setText(c->sucursal);
      TextfieldsDesc3->setText(c->denominacion);
    }
  }
  if (G::DarFoco(control))
    if (auto* caja = qobject_cast<MyTextBox*>(control)) caja->setSelStart(int(caja->Text().size()));
}

void frmConciliacionManual::MostrarItems() {
  // The bank and branch are disabled boxes filled from an accepted account and blanked when its
  // number changes, so their presence stands for a valid account. A number typed without Enter
  // leaves them blank and ends here.
  if (Ctb[1]->Text().trimmed().isEmpty() || Ctb[0]->Text().trimmed().isEmpty()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("una cuenta de banco válida")});
    return;
  }
  LevantaMaestroLocal(false, kMostrar);
  const bool comprobantes = HayFilas(0), lineas = HayFilas(1);
  // An empty grid is reported, naming the side without rows or both. A pair needs a row from each
  // side, so its button is then disabled.
  if (comprobantes && lineas) return;
  Func_NalvoErrores::MostrarMensaje(
      388, {!comprobantes && !lineas ? QStringLiteral("items para los datos seleccionados")
            : !lineas                 ? QStringLiteral("items de resumen bancario para los datos seleccionados")
                                      : QStringLiteral("items de comprobantes para los datos seleccionados")});
  boton(B::CmdModificar)->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Reconciling

bool frmConciliacionManual::Terminar(bool ok) { return FyG_Nalvo::TerminarTrabajo(ok); }

void frmConciliacionManual::RefrescarGrillas() {
  bGrillasCargadas = false;
  // Loading replaces both recordsets, so the positions are noted first, with 0 for a grid without
  // rows.
  std::array<int, 2> posicion{};
  for (int i : {0, 1})
    posicion[size_t(i)] = HayFilas(i) ? clItems_[size_t(i)]->pfrecPrincipal()->AbsolutePosition() : 0;
  LevantaMaestroLocal(false, kConciliar);
  // LevantaMaestroLocal raises the flag when it ends. It is lowered again so that restoring the
  // positions does not move the other grid in search of a counterpart.
  bGrillasCargadas = false;
  for (int i : {0, 1}) {
    if (!HayFilas(i)) continue;
    plataforma::Recordset* r = clItems_[size_t(i)]->pfrecPrincipal();
    const int p = posicion[size_t(i)];
    // A row just reconciled can drop out of the filtered list. From position 5, a list of 5 or
    // more rows returns to 5, one of 4 rows goes to 4, its new last row, and one of 2 rows is
    // limited to 2. Position 0 becomes 1.
    r->setAbsolutePosition(std::clamp(r->RecordCount() >= p ? p : p - 1, 1, r->RecordCount()));
    Func_NalvoABM::PintarGrilla(*clItems_[size_t(i)]);
    MostrarPosicion(i);
  }
  bGrillasCargadas = true;
  HabilitarBotonesItems();
  HabDesModificar();
  boton(B::CmdBorrar)->setEnabled(false);
}

// Reconciles the current row of one grid by itself: mark "M", the date on screen and no
// counterpart.
void frmConciliacionManual::ConciliarItem(int indice) {
  if (Marca(indice) != QLatin1String("N")) return;
  const QDate fecha = DtbAux0->Value().value_or(QDate());
  if (!fecha.isValid()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("la fecha de conciliación")});
    return;
  }
  const plataforma::Recordset& r = *clItems_[size_t(indice)]->pfrecPrincipal();
  const bool ok = indice == 0 ? CM::MarcarComprobante(CM::ComprobanteDe(r), 'M', fecha, std::nullopt)
                              : CM::MarcarLinea(CM::LineaDe(r), 'M', fecha, std::nullopt);
  Terminar(ok);
  // The grids are read again even when the mark was refused, so they show what the database holds
  // now. The reference `r` belongs to the old recordset and must not be used after this call.
  RefrescarGrillas();
}

// A row paired ('A') is annulled with its counterpart by the routine, so
// neither side is left naming a freed one; a lone 'M' goes alone.
void frmConciliacionManual::AnularItem(int indice) {
  // A row without a mark, or no row at all, has nothing to undo.
  if (!Conciliado(Marca(indice))) return;
  const plataforma::Recordset& r = *clItems_[size_t(indice)]->pfrecPrincipal();
  const bool ok = indice == 0 ? CM::MarcarComprobante(CM::ComprobanteDe(r), 'N', QDate(), std::nullopt)
                              : CM::MarcarLinea(CM::LineaDe(r), 'N', QDate(), std::nullopt);
  Terminar(ok);
  RefrescarGrillas();
}

void frmConciliacionManual::CmdModificar_Click() {
  // Repeats the condition under which HabDesModificar enables the button, since the rows may have
  // changed by another route.
  if (!HayFilas(0) || !HayFilas(1) || Conciliado(Marca(0)) || Conciliado(Marca(1))) return;
  const QDate fecha = DtbAux0->Value().value_or(QDate());
  if (!fecha.isValid()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("la fecha de conciliación")});
    return;
  }
  if (cl) cl->RegistrarAuditoriaDetallada();
  const CM::Comprobante c = CM::ComprobanteDe(*clItems_[0]->pfrecPrincipal());
  const CM::Linea l = CM::LineaDe(*clItems_[1]->pfrecPrincipal());
  // The two rows must match by the rules of ConciliacionManual before either is written. On a
  // mismatch the work is ended as failed, so nothing begun above stays pending.
  if (!CM::ParValido(c, l)) {
    Func_NalvoErrores::MostrarMensaje(706);
    Terminar(false);
    return;
  }
  // Voucher first: a voucher refused leaves the line untouched.
  const bool ok = CM::MarcarComprobante(c, 'A', fecha, l.numero) && CM::MarcarLinea(l, 'A', fecha, c);
  // Each side was told about the other, the voucher by the statement number and the line by the
  // voucher, and one ending covers both marks, so a half-made pair is not kept. After a failure
  // the grids stay as they are, with the user's rows still selected.
  if (Terminar(ok)) RefrescarGrillas();
  HabilitarNavegacion(true);
  HabilitarBotonesItems();
}

// Annuls the pair made of the two current rows once the user confirms. FilaCambiada enables the
// button when it has put both grids on matching rows, and AnularPar decides again from the rows
// themselves.
void frmConciliacionManual::CmdBorrar_Click() {
  if (Func_NalvoErrores::MostrarMensaje(678) == 6 && HayFilas(0) && HayFilas(1)) {
    const CM::Comprobante c = CM::ComprobanteDe(*clItems_[0]->pfrecPrincipal());
    const CM::Linea l = CM::LineaDe(*clItems_[1]->pfrecPrincipal());
    // Only a voucher and a line paired with each other are annulled.
    const bool ok = CM::AnularPar(c, l);
    // The grids are reloaded only if the annulment stood; otherwise both keep their current rows.
    if (Terminar(ok)) RefrescarGrillas();
  }
  HabilitarBotonesItems();
}
