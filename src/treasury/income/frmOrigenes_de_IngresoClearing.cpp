// The frame of the deposits window: its tool bar, the header (the base's),
// the items grid with its buttons, total and counter, the controllers'
// set-up, the loading of a deposit and its items, the rules that enable
// the buttons, and the start of a new deposit.

#include "treasury/income/frmOrigenes_de_IngresoClearing.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Conexion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"
#include "treasury/common/SeccionesDeposito.h"
#include "treasury/income/DepositosIngreso.h"
#include "treasury/income/GrabacionDepositos.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using B = BotonEstandar;
using Glob_QMB::interno::q;
namespace G = Func_NalvoGeneral;
namespace S = SeccionesDeposito;

namespace {

const QColor kGrisDeposito{224, 224, 224};

struct ColumnaItem {
  const char* campo;
  const char* titulo;
  int ancho;
};
// The order matches the SELECT in ConsultaItemsDeposito, so a column added or moved here has to
// change there too. The four entries with width 0 are loaded but hidden in the grid.
constexpr ColumnaItem kColumnasItems[8] = {
    {"fecha_de_registro", "Fecha de Registro", 10}, {"Docu_Tipo", "Doc. Tipo", 6}, {"Docu_Nro", "Doc. Nro", 6},
    {"importe", "Importe", 15}, {"descr_estado", "", 0}, {"clering", "", 0}, {"nro_orden_cle", "", 0},
    {"docu_nro_ing", "", 0}};
// Same order as the SELECT in LevantaMaestroLocal. The indexes also agree with the numbered
// controls used below: 0 is the year in Mtb[0], 2 the number in Mtb[2], 9 the date in Dtb[9] and
// 10 the clearing code in Ctb[10].
constexpr const char* kCamposDeposito[11] = {"ejercicio", "origen_tipo", "origen_nro", "fecha_doc", "cuenta", "estado_origen",
                                     "banco",     "sucursal",    "cuenta_ban", "fecha",     "clearing"};

}  // namespace

frmOrigenes_de_IngresoClearing::frmOrigenes_de_IngresoClearing(QWidget* padre)
    : frmOrigenes_de_IngresoClearing(QStringLiteral("frmOrigenes_de_IngresoClearing"), padre) {}

// Builds the widgets and connects the buttons only. The controller of the items does not exist
// yet, and the grid's selection signal is connected later, in SetVariablesABMLocal, once the grid
// has its model.
frmOrigenes_de_IngresoClearing::frmOrigenes_de_IngresoClearing(const QString& nombre, QWidget* padre)
    : VentanaDeposito(nombre, padre) {
  auto* barra = new QHBoxLayout;
  auto boton = [&](QBoxLayout* fila, const char* nombre, const QString& texto) {
    return ArmadoVentana::CrearBoton(*this, fila, QString::fromLatin1(nombre), texto);
  };
  const std::pair<const char*, const char*> botones[] = {
      {"CmdAgregar", "Agregar"},     {"CmdModificar", "Modificar"}, {"CmdBorrar", "Borrar"},
      {"CmdGrabar", "Grabar"},       {"CmdCancel", "Cancelar"},     {"CmdConfirmar", "Confirmar"},
      {"CmdConsultar", "Consultar"}, {"CmdBuscar", "Buscar"},       {"CmdOrden", "Orden"},
      {"CmdImprimir", "Imprimir"},   {"CmdHerramientas", "Herramientas"}, {"CmdPrimero", "|<"},
      {"CmdAnterior", "<"},          {"CmdSiguiente", ">"},         {"CmdUltimo", ">|"}};
  for (const auto& [n, t] : botones) boton(barra, n, QString::fromUtf8(t));
  barra->addStretch(1);
  boton(barra, "CmdCerrar", QStringLiteral("Cerrar"));

  auto* timer = new QTimer(this);
  timer->setObjectName(QStringLiteral("TimerModif"));

  auto* items = new QGroupBox(QStringLiteral("  ITEMS"), this);
  items->setObjectName(QStringLiteral("rec_items"));
  auto* grilla = new QTableView(items);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
  grilla->setMinimumHeight(180);
  auto* filaItems = new QHBoxLayout;
  CmdAgregarItem = boton(filaItems, "CmdAgregarItem", QStringLiteral("Agr&egar"));
  CmdModificarItem = boton(filaItems, "CmdModificarItem", QStringLiteral("&Modificar"));
  CmdBorrarItem = boton(filaItems, "CmdBorrarItem", QStringLiteral("B&orrar"));
  CmdVerTodos = boton(filaItems, "CmdVerTodos", QStringLiteral("&Ver Todos"));
  filaItems->addStretch(1);
  lblLabels[11] = new QLabel(QStringLiteral("0 de 0"), items);
  lblLabels[11]->setObjectName(QStringLiteral("lblLabels11"));
  filaItems->addWidget(lblLabels[11]);
  filaItems->addSpacing(12);
  filaItems->addWidget(new QLabel(QStringLiteral("TOTAL:"), items));
  // Kept hidden as the numeric form of the total; the user sees LblNbx, the formatted text.
  // LevantaDetallesLocal sets both, and they must not drift apart.
  NbxTotal = new controles::numberBox(items);
  NbxTotal->setObjectName(QStringLiteral("NbxTotal"));
  NbxTotal->setDecimales(2);
  NbxTotal->setVisible(false);
  LblNbx = new QLabel(QStringLiteral("0.00"), items);
  LblNbx->setObjectName(QStringLiteral("LblNbx"));
  LblNbx->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblNbx->setMinimumWidth(120);
  filaItems->addWidget(LblNbx);
  auto* capa = new QVBoxLayout(items);
  capa->addWidget(grilla, 1);
  capa->addLayout(filaItems);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(cabecera());
  principal->addWidget(items, 1);
  principal->addWidget(BarradeEstado());
  resize(820, 620);

  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(this->boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  connect(this->boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] { CmdModificar_Click(); });
  connect(this->boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(this->boton(B::CmdConfirmar), &QAbstractButton::clicked, this, [this] { CmdConfirmar_Click(); });
  connect(this->boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(this->boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  connect(this->boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  // The order applies to the items while the menu takes its title from the header's controller, so
  // both must exist.
  connect(this->boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (clItems && cl) clItems->EjecutarBotonMenu(0, cl->pfsNomLogicoTabla);
  });
  connect(this->boton(B::CmdBuscar), &QAbstractButton::clicked, this, [this] {
    if (!clItems) return;
    clItems->pfControlBuscar = Grilla();
    clItems->BuscarEnEstructuras();
  });
  // First, previous, next and last move through the items, not through deposits. The lambda looks
  // `clItems` up at each click because it is created after this constructor has run.
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return clItems.get(); }, false, [this] {
    lblLabels[11]->setText(
        Func_NalvoGeneral::TextoPosicionRegistro(clItems ? clItems->pfrecPrincipal() : nullptr, 1));
  });
  connect(CmdAgregarItem, &QAbstractButton::clicked, this, [this] { CmdAgregarItem_Click(); });
  connect(CmdModificarItem, &QAbstractButton::clicked, this, [this] { CmdModificarItem_Click(); });
  connect(CmdBorrarItem, &QAbstractButton::clicked, this, [this] { CmdBorrarItem_Click(); });
  connect(CmdVerTodos, &QAbstractButton::clicked, this, [this] { CmdVerTodos_Click(); });
}

// The base class knows nothing of this second controller through `cl`, so it is released here, and
// only if SetVariablesABMLocal got to create it.
frmOrigenes_de_IngresoClearing::~frmOrigenes_de_IngresoClearing() {
  if (clItems) Func_NalvoGeneral::LiberarClaseForm(clItems);
}

// Offers the types flagged as income except IN and INP. The inner join drops a type that has no
// description row in Asien_tipo_ref.
QString frmOrigenes_de_IngresoClearing::ConsultaTiposDeOrigen() const {
  return QStringLiteral(" SELECT A.codigo, A.descripcion FROM ") + q(QStringLiteral("Tipo_de_origenes")) +
         QStringLiteral(" T JOIN ") + q(QStringLiteral("Asien_tipo_ref")) +
         QStringLiteral(" A ON A.codigo = T.codigo WHERE T.ingreso = 'S' AND T.codigo <> 'IN' AND T.codigo <> 'INP'"
                        " ORDER BY A.descripcion");
}

// ---------------------------------------------------------------------------
// Hooks

void frmOrigenes_de_IngresoClearing::SetVariablesABMLocal() {
  // Two controllers share this window: `cl` handles the deposit header and `clItems` the rows of
  // the grid. That is why `cl` declares no grid of its own although it is given the same view.
  bCabeceraGrabada = false;
  cl->pfbRefrescarDatosABM = false;
  cl->pfbHayGrilla = false;
  cl->pfGrillaPrincipal = Grilla();
  cl->pfbTieneTablasAsociadas = true;
  cl->pfiCantCamposTabla = 11;
  cl->ReDimArray(kArrayCampos, 11, false);
  for (int i = 0; i < 11; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(kCamposDeposito[i]));

  clItems = std::make_unique<ClaseForm>();
  ConfigurarItems(*clItems);
  // The model must be set before selectionModel() is used on the next line, because setting a
  // model is what creates the selection model.
  Func_NalvoABM::ModeloDeGrilla(*Grilla());
  connect(Grilla()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& actual, const QModelIndex&) {
            plataforma::Recordset* rs = clItems ? clItems->pfrecPrincipal() : nullptr;
            // Row 0 of the grid is position 1 of the recordset. The test avoids moving a recordset
            // that already stands on that row.
            if (rs && actual.isValid() && rs->AbsolutePosition() != actual.row() + 1)
              rs->setAbsolutePosition(actual.row() + 1);
            lblLabels[11]->setText(Func_NalvoGeneral::TextoPosicionRegistro(rs, 1));
          });
  // The key taken here feeds the first load of the items. That load needs `clItems` configured and
  // the grid's model in place, so it closes the set-up.
  TomarClaveDeposito();
  LevantaDetallesLocal(EjercicioDeposito, OrigenTipoDeposito, OrigenNroDeposito);
}

// Receives the controller as a parameter and fills in its table, grid and columns without loading
// any row; the query is set with each load.
void frmOrigenes_de_IngresoClearing::ConfigurarItems(ClaseForm& it) {
  it.Version = 2;
  it.pfGrillaPrincipal = Grilla();
  it.pfbHayGrilla = true;
  it.pfiCantCamposTabla = 8;
  it.pfiCantCamposGrilla = 8;
  it.pfsNomFisicoTabla = q(QStringLiteral("qmb_clering_comp"));
  it.pfsNomLogicoTabla = QStringLiteral("Clearing");
  it.pfsCampoOrden = QStringLiteral("ejercicio");
  it.FormMaestro = this;
  for (int a : {kArrayTitulos, kArrayAnchos, kArrayCampos}) it.ReDimArray(a, 8, false);
  for (int i = 0; i < 8; ++i)
    it.SetItemArrayCampoTabla(i, QString::fromLatin1(kColumnasItems[i].campo),
                              QString::fromUtf8(kColumnasItems[i].titulo), kColumnasItems[i].ancho);
}

const DepositosIngreso::TipoDeposito& frmOrigenes_de_IngresoClearing::tipoDeposito() const {
  return DepositosIngreso::DepositoDeIngresos();
}

// The window opens in search state with nothing to modify, delete, save or cancel. Item navigation
// stays off until a deposit with items is loaded.
void frmOrigenes_de_IngresoClearing::PosCargarFormLocal() {
  cl->SetEstadoABM(kBuscando, true, true);
  for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
  boton(B::CmdConfirmar)->setToolTip(QStringLiteral("Confirmar [Alt+C]"));
  HabilitarNavegacionItems(false);
}

void frmOrigenes_de_IngresoClearing::CargarControlesLocal() {
  // The header controls are registered before anything writes to them or changes their enabled
  // state, which PrepararModoConsulta does right after.
  RegistrarCabecera();
  Dtb[9]->setValue(G::FechaServidor(false).date());
  PrepararModoConsulta(true);
}

void frmOrigenes_de_IngresoClearing::VisualizarDatosLocal() {
  if (!cl) return;
  cl->VisualizarDatosViaControles();
  // Written after the controls have been filled from the record, so the current year replaces
  // whatever value that box received.
  Mtb[0]->setText(QString::number(EjercicioActual));
}

void frmOrigenes_de_IngresoClearing::DesHabFormABMLocal(bool Habilitar) {
  boton(B::CmdConfirmar)->setEnabled(Habilitar);
}

// A missing controller, a missing recordset and an empty one all count as no items, so callers
// need no null checks of their own.
bool frmOrigenes_de_IngresoClearing::HayDetallesLocal() const {
  const plataforma::Recordset* rs = clItems ? clItems->pfrecPrincipal() : nullptr;
  return rs && rs->RecordCount() > 0;
}

void frmOrigenes_de_IngresoClearing::showEvent(QShowEvent* evento) {
  VentanaDeposito::showEvent(evento);
  // Qt sends a show event each time the window is shown again, for example after being hidden. The
  // flag limits the initial set-up to the first time, so a deposit on screen is not reset later.
  if (primeraActivacion_) {
    primeraActivacion_ = false;
    Form_Activate();
  }
}

void frmOrigenes_de_IngresoClearing::Form_Activate() {
  if (!cl) return;
  G::HabilitarControl(*MtbTapa, false);
  boton(B::CmdConsultar)->setEnabled(false);
  Mtb[0]->setText(QString::number(EjercicioActual));
  // Selects the first type, or -1, Qt's value for no selection, when the list is empty.
  Cbo[1]->setCurrentIndex(Cbo[1]->count() > 0 ? 0 : -1);
  Mtb[12]->setText(QString());
  G::HabilitarControl(*Mtb[12], false);
  HabilitarSeccion(S::kClave, true, true, true);
  // Runs after the section is opened, because the buttons depend on the items and the state and
  // not on the section's own flags.
  HabilitarBotonesDeposito();
  G::DarFoco(Mtb[2]);
  DtbFechaTapa->setEnabled(false);
  // Cleared last, so the changes made above still happen while the controller counts as loading.
  cl->pfbCargandoForm = false;
}

// ---------------------------------------------------------------------------
// Loading

void frmOrigenes_de_IngresoClearing::LevantaMaestroLocal(int ejercicio, const QString& origen_tipo,
                                                         long long origen_nro, bool LlamadoDesdeMaestro,
                                                         bool MuestraCartel) {
  // Loads the header first and the items after it, since the branches below need to know whether
  // each of them exists.
  cl->ArmarConsultaSimple(
      QStringLiteral("SELECT Ejercicio,Origen_Tipo,Origen_Nro,Fecha_Doc,Cuenta,Estado_Origen,Banco,Sucursal,"
                     "Cuenta_Ban,Fecha,Clearing FROM ") +
          q(QStringLiteral("Origenes_De_Ingreso")) +
          QStringLiteral(" WHERE ejercicio=%1 AND Origen_Tipo=%2 AND Origen_Nro=%3")
              .arg(ejercicio)
              .arg(plataforma::literalTextoSiempre(origen_tipo))
              .arg(origen_nro),
      false);
  LevantaDetallesLocal(ejercicio, origen_tipo, origen_nro);
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  // The header and the items are tested separately: a deposit may exist with no items, and in that
  // case its data is not shown by the second branch.
  const bool hayDeposito = rs && rs->RecordCount() > 0;
  // Only a search with no items gets the explanation of where the number belongs. While a deposit
  // is being edited an empty list is normal, for instance after its last item is deleted, and
  // neither branch applies.
  if (cl->IsBuscando() && !HayDetallesLocal()) {
    if (MuestraCartel) VerOrigenDeIngresosLocal(ejercicio, origen_tipo, origen_nro);
    if (LlamadoDesdeMaestro) {
      HabilitarNavegacionItems(true);
      for (B b : {B::CmdImprimir, B::CmdModificar}) boton(b)->setEnabled(false);
    }
  } else if (hayDeposito && HayDetallesLocal()) {
    VisualizarDatosLocal();
    // True means a full load, which also sets the buttons, repaints the grid and moves the focus
    // to it. The picker passes false to refresh the data behind it without taking the focus.
    if (LlamadoDesdeMaestro) {
      HabilitarNavegacionItems(true);
      boton(B::CmdImprimir)->setEnabled(true);
      // Three conditions must agree: the state on screen is not C, the database still holds the
      // deposit as A, and the window is searching. The buttons were already set during the item
      // load, but the header values had not been shown by then.
      boton(B::CmdModificar)->setEnabled(estadoMostrado() != QLatin1String("C") && EsDepositoAConfirmar() &&
                                         cl->IsBuscando());
      Grilla()->setEnabled(true);
      MostrarDenominacionCuenta();
      G::DarFoco(Grilla());
      Func_NalvoABM::PintarGrilla(*clItems);
    }
  }
  // The date is visible for a confirmed deposit and during a new one; otherwise the cover control
  // takes its place. A deposit in state A that is merely consulted therefore shows the cover.
  // Exactly one of the two is visible.
  const bool confirmado = estadoMostrado() == QLatin1String("C");
  Dtb[9]->setVisible(confirmado || ModoDeposito == 1);
  DtbFechaTapa->setVisible(!(confirmado || ModoDeposito == 1));
}

void frmOrigenes_de_IngresoClearing::LevantaDetallesLocal(int ejercicio, const QString& origen_tipo,
                                                          long long origen_nro) {
  ClaseForm& it = *clItems;
  const plataforma::Recordset* anterior = it.pfrecPrincipal();
  // With no previous recordset this is true, so the first load goes through even when it is empty
  // and gives the controller a recordset to work with. A later empty result over an already empty
  // list is skipped below.
  const bool teniaFilas = !anterior || anterior->RecordCount() > 0;
  it.pfsQuery = ConsultaItemsDeposito(ejercicio, origen_tipo, origen_nro);
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, it.pfsQuery);
  // A failed read keeps the previous list on screen instead of clearing it.
  if (!rs->abierto()) return;
  if (rs->RecordCount() == 0 && !teniaFilas) return;
  // The recordset must be in the controller before the grid calls, and before
  // HabilitarBotonesDeposito, which asks HayDetallesLocal whether there are items.
  it.setPfrecPrincipal(rs);
  Func_NalvoABM::AnchoColumnasGrilla(it);
  Func_NalvoABM::CargaGrilla(it);
  for (int i = 0; i < it.pfiCantCamposTabla; ++i)
    Grilla()->setColumnHidden(i, it.GetItemArray(kArrayAnchos, i).toInt() == 0);
  HabilitarBotonesDeposito();
  // The total comes from its own query and not from adding up the rows, so it has to use the same
  // key as the list.
  const DepositosIngreso::Totales t = TotalItemsDeposito(ejercicio, origen_tipo, origen_nro);
  NbxTotal->setValue(t.total);
  LblNbx->setText(controles::textoNumero(t.total, 2));
  lblLabels[11]->setText(Func_NalvoGeneral::TextoPosicionRegistro(rs.get(), 1));
}

QString frmOrigenes_de_IngresoClearing::ConsultaItemsDeposito(int ejercicio, const QString& origen_tipo,
                                                              long long origen_nro) const {
  // The left join keeps an item whose income record is not found, with empty date and document. A
  // state other than N, A, C or D gives a null description, as the CASE has no ELSE. The last
  // three sort fields fix the order among items of the same date.
  return
      QStringLiteral(
          "SELECT ING.fecha_de_registro, ING.Docu_tipo, ING.Docu_Nro, tcc.importe, "
          "CASE tcc.estado WHEN 'N' THEN 'Normal' WHEN 'A' THEN 'A confirmar' WHEN 'C' THEN 'Confirmado' "
          "WHEN 'D' THEN 'Anulado' END descr_estado, tcc.Clering, tcc.nro_orden_cle, tcc.docu_nro_ing FROM ") +
      q(QStringLiteral("qmb_clering_comp")) + QStringLiteral(" tcc LEFT JOIN ") + q(QStringLiteral("ingresos")) +
      QStringLiteral(" ING ON ING.ejercicio = tcc.ejercicio AND ING.nro_orden = tcc.docu_nro_ing WHERE "
                     "tcc.ejercicio=%1 AND tcc.origen_tipo=%2 AND tcc.origen_nro=%3 "
                     "ORDER BY ING.fecha_de_registro, tcc.docu_nro_ing, tcc.clering, tcc.nro_orden_cle")
          .arg(ejercicio)
          .arg(plataforma::literalTextoSiempre(origen_tipo))
          .arg(origen_nro);
}

DepositosIngreso::Totales frmOrigenes_de_IngresoClearing::TotalItemsDeposito(int ejercicio, const QString& origen_tipo,
                                                                             long long origen_nro) const {
  return DepositosIngreso::TotalesDeposito({ejercicio, origen_tipo, origen_nro});
}

// Explains an empty search by looking for the same key in three tables, to tell the user what kind
// of deposit the number belongs to.
void frmOrigenes_de_IngresoClearing::VerOrigenDeIngresosLocal(int ejercicio, const QString& origen_tipo,
                                                              long long origen_nro) {
  const std::vector<plataforma::Parametro> v{QString::number(ejercicio), origen_tipo, QString::number(origen_nro)};
  // A query that fails counts as no match, so the search moves on to the next table. The same
  // three values serve all the queries, which must keep their placeholders in the order year,
  // type, number.
  auto hay = [&](const QString& sql) {
    std::shared_ptr<plataforma::ResultadoSQL> res;
    return FyG_Nalvo::EjecutarSQLConValores(sql, v, true, std::nullopt, nullptr, &res) && res && res->filas() > 0;
  };
  QString texto;
  // The first match wins and the later queries are not run; one row is enough to know, hence LIMIT
  // 1.
  if (hay(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("qmb_clering_comp")) +
          QStringLiteral(" WHERE ejercicio = ? AND origen_tipo = ? AND origen_nro = ? LIMIT 1")))
    texto = QString::fromUtf8(" un Ingreso por Recaudación");
  else if (hay(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("comprobantes_reim")) +
               QStringLiteral(" WHERE ejercicio = ? AND origen_tipo_dep = ? AND origen_nro_dep = ? LIMIT 1")))
    texto = QString::fromUtf8(" una Retención Impositiva");
  else if (hay(QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("comprobantes_tran")) +
               QStringLiteral(" WHERE ejercicio = ? AND origen_tipo_dep = ? AND origen_nro_dep = ? LIMIT 1")))
    texto = QString::fromUtf8(" una Transferencia Bancaria");
  // Message 172 names the kind of record that was not found; message 9000 names the kind that does
  // use the number.
  if (texto.isEmpty()) {
    Func_NalvoErrores::MostrarMensaje(172, {cl->pfsNomLogicoTabla});
    return;
  }
  Func_NalvoErrores::MostrarMensaje(9000, {texto});
}

void frmOrigenes_de_IngresoClearing::PrepararModoConsulta(bool Recargar) {
  // Reset before anything else because LevantaMaestroLocal and HabilitarBotonesDeposito read it:
  // left at 1, the date would stay visible and the item buttons enabled.
  ModoDeposito = 0;
  for (B b : {B::CmdConsultar, B::CmdAgregar, B::CmdCerrar}) boton(b)->setEnabled(true);
  for (B b : {B::CmdGrabar, B::CmdCancel}) boton(b)->setEnabled(false);
  cl->DesHabControles(false, kGrisDeposito);
  // True empties the window and reloads it with year 0 and number 0, with messages turned off so
  // that an empty result stays quiet. False keeps the deposit on screen and just returns the
  // buttons and controls to consultation.
  if (Recargar) {
    boton(B::CmdModificar)->setEnabled(false);
    Grilla()->setEnabled(true);
    BlanquearControlesDeposito(2);
    LevantaMaestroLocal(0, QString(), 0, true, false);
  } else {
    Grilla()->setEnabled(true);
  }
  MtbNota->setVisible(false);
  MtbNota->setText(QString());
  G::HabilitarControl(*MtbNota, false);
}

// Asks the database for the state instead of trusting the one on screen, which may be out of date.
// It answers false while the window is hidden, so the loads made during set-up run no query. Text
// that is not a number is sent as 0.
bool frmOrigenes_de_IngresoClearing::EsDepositoAConfirmar() {
  if (!isVisible()) return false;
  std::shared_ptr<plataforma::ResultadoSQL> res;
  return FyG_Nalvo::EjecutarSQLConValores(
             QStringLiteral("SELECT 1 FROM ") + q(QStringLiteral("Origenes_de_Ingreso")) +
                 QStringLiteral(" WHERE ejercicio = ? AND origen_tipo = ? AND origen_nro = ? AND "
                                "estado_origen = 'A'"),
             {QString::number(Mtb[0]->Text().toLongLong()), codigoTipo(),
              QString::number(Mtb[2]->Text().trimmed().toLongLong())},
             true, std::nullopt, nullptr, &res) &&
         res && res->filas() > 0;
}

void frmOrigenes_de_IngresoClearing::HabilitarBotonesDeposito() {
  if (!cl) return;
  const bool hay = HayDetallesLocal();
  const bool buscando = cl->IsBuscando();
  const bool editando = cl->IsEditando() || ModoDeposito != 0;
  // The query comes last, so it runs only when there are items and the window is searching.
  const bool aConfirmar = hay && buscando && EsDepositoAConfirmar();
  Grilla()->setEnabled(hay);
  boton(B::CmdBorrar)->setEnabled(aConfirmar);
  // Delete needs just the state in the database, while Modify also looks at the state on screen.
  boton(B::CmdModificar)->setEnabled(aConfirmar && estadoMostrado() != QLatin1String("C"));
  // During a new deposit with no items only the add button is enabled; once the first item is in,
  // modify and delete follow. Outside editing the three are off.
  CmdBorrarItem->setEnabled(hay && editando);
  CmdAgregarItem->setEnabled(editando);
  CmdModificarItem->setEnabled(hay && editando);
}

void frmOrigenes_de_IngresoClearing::HabilitarNavegacionItems(bool Habilitar) {
  // Before the items have a recordset the buttons are left as they are, so a call made too early
  // has no effect, not even to disable them.
  if (!clItems || !clItems->pfrecPrincipal()) return;
  const bool h = Habilitar && HayDetallesLocal();
  for (B b : {B::CmdPrimero, B::CmdAnterior, B::CmdSiguiente, B::CmdUltimo, B::CmdOrden, B::CmdBuscar})
    boton(b)->setEnabled(h);
  // Confirm is set here along with navigation, so it needs items too, plus state A on screen and
  // the search state. This reads the screen, so the header must be shown before the call.
  boton(B::CmdConfirmar)->setEnabled(estadoMostrado() == QLatin1String("A") && h && cl->IsBuscando());
}

// Checks stop at the first failure: the general validation of the controls, then clearing, account
// and the clearing's description. Each one reports its message and puts the focus where the user
// can correct it.
bool frmOrigenes_de_IngresoClearing::ValidarDatosDeposito() {
  if (!cl->ValidacionDeControles()) return false;
  auto error = [](const QString& texto, QWidget* foco) {
    Func_NalvoErrores::MostrarMensajeError(texto, QStringLiteral("Error"));
    G::DarFoco(foco);
    return false;
  };
  if (Ctb[10]->Text().trimmed().isEmpty()) return error(QStringLiteral("Debe ingresar Clearing"), Ctb[10]);
  // The test looks at Mtb[12], which the user can't type in since Form_Activate disables it; the
  // focus goes to Mtb[4], where the account is entered.
  if (Mtb[12]->Text().trimmed().isEmpty()) return error(QStringLiteral("Debe ingresar la cuenta"), Mtb[4]);
  // The code is not empty at this point, so a missing description means that what was typed
  // matches no clearing code.
  if (Ctb[10]->TextCombo().trimmed().isEmpty())
    return error(QString::fromUtf8("El código de Clearing es incorrecto"), Ctb[10]);
  return true;
}

// Relies on the list last loaded, not on a new query, so the items must have been reloaded after
// the latest change.
bool frmOrigenes_de_IngresoClearing::ControlarItemsDeposito() {
  if (HayDetallesLocal()) return true;
  Func_NalvoErrores::MostrarMensaje(173, {QString::fromUtf8("ítems de ") + cl->pfsNomLogicoTabla});
  return false;
}

// ---------------------------------------------------------------------------
// A new deposit

void frmOrigenes_de_IngresoClearing::CmdAgregar_Click() {
  // The server's date is checked against the calendar for the year on screen before anything is
  // cleared. If the date is refused, the deposit being consulted stays as it was.
  QDate fecha = G::FechaServidor(false).date();
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, int(Mtb[0]->Text().toLongLong()), operacionCalendario(), true))
    return;
  // This call sets ModoDeposito back to 0, so the 1 that marks a new deposit has to be assigned
  // after it, and only once the controller has accepted the change to adding.
  PrepararModoConsulta(true);
  if (!cl->SetEstadoABM(kAgregando, true, true)) return;
  ModoDeposito = 1;
  // Called with ModoDeposito already at 1, because the button rules applied at its end depend on
  // it.
  PrepararAltaDeposito();
  setWindowTitle(QStringLiteral("Alta de ") + cl->pfsNomLogicoTabla);
}

void frmOrigenes_de_IngresoClearing::PrepararAltaDeposito() {
  Mtb[0]->setText(QString::number(EjercicioActual));
  // Supplies the date, state and type proposed for the new deposit; without them the method leaves
  // before touching the header's dates or sections.
  const auto alta = DepositosIngreso::PrepararAlta(EjercicioActual, operacionCalendario());
  if (!alta) return;
  // Both dates start from the same proposed value, and the date control replaces its cover as
  // LevantaMaestroLocal does for a new deposit.
  Dtb[9]->setValue(alta->fecha);
  Dtb[3]->setValue(alta->fecha);
  Dtb[9]->setVisible(true);
  DtbFechaTapa->setVisible(false);
  elegirEstado(alta->estado);
  elegirTipo(alta->tipo);
  // The type chosen suggests the number, as choosing it by hand does.
  EntradaEnSeccion(S::kNumeroNuevo, true, true, false);
  Grilla()->setEnabled(false);
  HabilitarSeccion(S::kClave, true, false, true);
  HabilitarSeccion(S::kFechaYClearing, false, false, true);
  HabilitarSeccion(S::kCuenta, false, false, true);
  G::DarFoco(Cbo[1]);
  // A new deposit begins with its header marked as not saved, whatever the previous one left in
  // the flag.
  bCabeceraGrabada = false;
  // Runs last and sets the grid again from the items present: with none loaded the grid stays
  // disabled and, among the item buttons, only the add button is enabled.
  HabilitarBotonesDeposito();
}
