/*
 * Narrows the income documents by twelve criteria and prints five listings of them. The
 * constructor builds and registers the rows, and InicializarControles gives them limits, lists and
 * starting dates. The document type, taken from its list or from AsignarTipoDoc, decides in
 * AplicarTipoDoc which other rows can be ticked. To print, Imprimir has a database procedure fill
 * TMP_QMB_INGRESOS_RPT for the current user and year, reads that table under the filter's
 * condition and hands the statement to EmitirListadoIngresos. The user code, the working year and
 * the two connections are globals that these steps share.
 */
#include "treasury/masterdata/frmFiltroingresosRedoDin.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoArbol.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/LiteralSQL.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/masterdata/frmJurisdicciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using Func_NalvoGeneral::HabilitarControl;

namespace {

constexpr int kMensajeJurisdiccionNoSeleccionable = 52;

const QString kDigitos = QStringLiteral("0123456789");
// Issuer codes take letters as well as digits. The KeyDown handler reads the set back through
// KeysValidos, so the keys accepted and the keys that clear the name stay the same.
const QString kTeclasEmitente =
    QStringLiteral("0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzÁÉÍÓÚÜáéíóúü");

// Captions hold accented UTF-8 text and are read with fromUtf8; the column names are plain ASCII,
// for which fromLatin1 is enough.
struct DefinicionFila {
  const char* titulo;
  const char* campo;
};
// The position is the row number: it gives the tick box, its grid line and, in registrar, the
// column filtered. Entry 10 is EJERCICIO and belongs to the box MtbDesde10; moving an entry
// without its row constant would filter another column.
constexpr DefinicionFila kFilas[] = {
    {"&Fecha de Registro", "FECHA_DE_REGISTRO"}, {"Fecha del &Documento", "FECHA_DOC"},
    {"&Boca Recaudadora", "BOCA_RECAUDA"},       {"Documento &Tipo", "DOCU_TIPO"},
    {"Documento &Nº", "DOCU_NRO"},               {"Tipo de &Ingreso", "TIPO_DE_INGRESO"},
    {"&Estado", "ESTADO"},                       {"Est&ado del Depósito", "ESTADO_DEP"},
    {"&Jurisdicción", "JURISDICCION"},           {"E&mitente", "DEPENDENCIA"},
    {"Ejercicio", "EJERCICIO"},                  {"Im&porte Total", "IMPORTE_TOTAL"},
};

// The five listings of the income query, by the code of the query.
struct ListadoIngresos {
  // Imprimir compares this with NomFisicoConsulta to choose the listing.
  const char* codigo;
  const char* plantilla;
  const char* titulo;
};
constexpr ListadoIngresos kListados[] = {
    {"INGRESOS_X_JURIS", "QMB_CtaIngresosXJurisdiccion.rpt", "LISTADO DE INGRESOS POR JURISDICCION"},
    {"INGRESOS_X_BOCAREC", "QMB_CtaIngresosXBocaRec.rpt", "LISTADO DE INGRESOS POR BOCA RECAUDADORA"},
    {"INGRESOS_GRAL", "QMB_CtaIngresosGral.rpt", "LISTADO DE INGRESOS GENERAL"},
    {"INGRESOS_GRALXCOD", "QMB_CtaIngresosGralXCodigo.rpt", "LISTADO DE INGRESOS POR CODIGO"},
    {"INGRESOS_X_DOC", "QMB_CtaIngresosXDoc.rpt", "LISTADO DE INGRESOS POR DOCUMENTO"},
};

// The columns carry the alias T, which Imprimir gives the table. It has to stay, because the
// by-document listing can read the same table a second time as A.
const QString kColumnasListado = QStringLiteral(
    " T.USUARIO, T.EJERCICIO, T.DOCU_TIPO, T.DOCU_NRO, T.FECHA_DE_REGISTRO, T.FECHA_DOC, T.BOCA_RECAUDA,"
    " T.DESC_BOCA_RECAUDA, T.JURISDICCION, T.DESC_JURIS, T.DEPENDENCIA, T.TIPO, T.CLASE, T.CONCEPTO, T.SUBCONCEPTO,"
    " T.CODIGO_AXT, T.DESC_REC_AXT, T.DESC_RECURSO, T.IMPORTE, T.TIPO_REC, T.ESTADO, T.TIPO_DE_INGRESO");

// The first or last open ordinary day of the working year's calendar.
QDate primerDia() {
  return Func_NalvoArbol::PrimeraFechaHabilitada(QStringLiteral("LUP"), EjercicioActual, QStringLiteral("N"));
}
QDate ultimoDia() {
  return Func_NalvoArbol::UltimaFechaHabilitada(QStringLiteral("LUP"), EjercicioActual, QStringLiteral("N"));
}

// The earlier of a calendar day and today; today when the calendar has none.
QDate hastaHoy(const QDate& dia) {
  const QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  // If today is 10 May, a last open day of 31 December gives 10 May and one of 30 April gives 30
  // April.
  return dia.isValid() && dia < hoy ? dia : hoy;
}

}  // namespace

frmFiltroingresosRedoDin::frmFiltroingresosRedoDin(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroingresosRedoDin"));
  setWindowTitle(QStringLiteral("Filtro documentos"));
  // The rows filter the report table that Imprimir fills, not Ingresos itself, which is only the
  // logical name.
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("TMP_QMB_INGRESOS_RPT"));
  sNomTablaPrincipalLogico = QStringLiteral("Ingresos");

  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), this);
  marco->setObjectName(QStringLiteral("Frame1"));
  auto* filas = new QGridLayout(marco);
  filas->setColumnStretch(1, 1);
  filas->setColumnStretch(3, 1);
  std::array<QCheckBox*, 12> checks{};
  for (int i = 0; i < 12; ++i) {
    checks[size_t(i)] = new QCheckBox(QString::fromUtf8(kFilas[i].titulo), marco);
    checks[size_t(i)]->setObjectName(QStringLiteral("Check%1").arg(i));
    filas->addWidget(checks[size_t(i)], i, 0);
  }
  auto al = [&](int fila) {
    auto* l = new QLabel(QStringLiteral("al"), marco);
    l->setObjectName(QStringLiteral("Lbl%1").arg(fila));
    filas->addWidget(l, fila, 2);
    return l;
  };
  // ancho is the number of grid columns taken. The name boxes use two, since their rows have no
  // "al" label and no upper bound.
  auto caja = [&](const QString& nombre, int fila, int columna, int ancho = 1) {
    auto* c = new controles::MyTextBox(marco);
    c->setObjectName(nombre);
    filas->addWidget(c, fila, columna, 1, ancho);
    return c;
  };
  // registrar takes a ControlEdicion, so each list is wrapped in an adapter. adaptadores_ owns the
  // adapter and the caller gets a bare pointer; the list itself belongs to marco.
  auto lista = [&](int fila) {
    auto* c = new QComboBox(marco);
    c->setObjectName(QStringLiteral("CboDesde%1").arg(fila));
    filas->addWidget(c, fila, 1, 1, 3);
    CboDesde[size_t(fila)] = c;
    adaptadores_[size_t(fila)] = std::make_unique<controles::AdaptadorComboBox>(c);
    return adaptadores_[size_t(fila)].get();
  };
  for (int i : {0, 1}) {
    DtbDesde[size_t(i)] = new controles::DateTimeBox(marco);
    DtbDesde[size_t(i)]->setObjectName(QStringLiteral("DtbDesde%1").arg(i));
    DtbHasta[size_t(i)] = new controles::DateTimeBox(marco);
    DtbHasta[size_t(i)]->setObjectName(QStringLiteral("DtbHasta%1").arg(i));
    filas->addWidget(DtbDesde[size_t(i)], i, 1);
    filas->addWidget(DtbHasta[size_t(i)], i, 3);
  }
  QLabel* al0 = al(0);
  QLabel* al1 = al(1);
  CtbDesde2 = new controles::ComboTextBox(marco);
  CtbDesde2->setObjectName(QStringLiteral("CtbDesde2"));
  filas->addWidget(CtbDesde2, 2, 1, 1, 3);
  controles::AdaptadorComboBox* tipo = lista(kDocuTipo);
  // MtbDesde is indexed by row number, and only the document number, jurisdiction, issuer and year
  // rows get a box in it. Check the row before using another entry.
  MtbDesde[kDocuNro] = caja(QStringLiteral("MtbDesde4"), kDocuNro, 1);
  QLabel* al4 = al(kDocuNro);
  MtbHasta4 = caja(QStringLiteral("MtbHasta4"), kDocuNro, 3);
  controles::AdaptadorComboBox* tipoIngreso = lista(kTipoIngreso);
  controles::AdaptadorComboBox* estado = lista(kEstado);
  controles::AdaptadorComboBox* estadoDep = lista(kEstadoDeposito);
  for (int i : {kJurisdiccion, kEmitente}) {
    MtbDesde[size_t(i)] = caja(QStringLiteral("MtbDesde%1").arg(i), i, 1);
    MtbPeriferico[size_t(i)] = caja(QStringLiteral("MtbPeriferico%1").arg(i), i, 2, 2);
  }
  MtbDesde[kEjercicio] = caja(QStringLiteral("MtbDesde10"), kEjercicio, 1);
  NbxDesde11 = new controles::numberBox(marco);
  NbxDesde11->setObjectName(QStringLiteral("NbxDesde11"));
  NbxHasta11 = new controles::numberBox(marco);
  NbxHasta11->setObjectName(QStringLiteral("NbxHasta11"));
  filas->addWidget(NbxDesde11, kImporteTotal, 1);
  QLabel* al11 = al(kImporteTotal);
  filas->addWidget(NbxHasta11, kImporteTotal, 3);

  // The two options of the by-document listing: no rows of the filter.
  CheckAux = {new QCheckBox(QStringLiteral("Incluye Comprobantes ORGP,ORGE"), marco),
              new QCheckBox(QStringLiteral("No incluye Anulados"), marco)};
  for (int i = 0; i < 2; ++i) {
    CheckAux[size_t(i)]->setObjectName(QStringLiteral("CheckAux%1").arg(i));
    filas->addWidget(CheckAux[size_t(i)], 12 + i, 0, 1, 2);
  }
  auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), marco);
  aceptar->setObjectName(QStringLiteral("CmdAceptar"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), marco);
  cancelar->setObjectName(QStringLiteral("CmdCancelar"));
  filas->addWidget(aceptar, 12, 3);
  filas->addWidget(cancelar, 13, 3);

  auto* marcoMinMax = new QGroupBox(this);
  marcoMinMax->setObjectName(QStringLiteral("Frame2"));
  ChkMinMax = new QCheckBox(QString::fromUtf8("A&plica mínimo y máximo"), marcoMinMax);
  ChkMinMax->setObjectName(QStringLiteral("ChkMinMax"));
  (new QHBoxLayout(marcoMinMax))->addWidget(ChkMinMax);
  auto* botones = new QWidget(this);
  botones->setObjectName(QStringLiteral("Picture1"));
  auto* capaBotones = new QHBoxLayout(botones);
  capaBotones->addStretch(1);
  for (const auto& [nombre, texto] : {std::pair{"CmdConsultar", "C&onsultar"}, std::pair{"CmdCerrar", "Ce&rrar"}}) {
    auto* b = new QPushButton(QString::fromUtf8(texto), botones);
    b->setObjectName(QString::fromLatin1(nombre));
    capaBotones->addWidget(b);
  }
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(botones);
  capa->addWidget(marcoMinMax);
  capa->addWidget(marco);
  capa->addWidget(BarradeEstado());

  const QString& tabla = sNomTablaPrincipal;
  auto registrar = [&](int fila, controles::ControlEdicion* desde, controles::ControlEdicion* hasta = nullptr,
                       QLabel* lbl = nullptr) {
    // One number picks both the column and the tick box, so they cannot drift apart. Rows with a
    // single control leave hasta and lbl null.
    AgregarFiltro(tabla, QString::fromLatin1(kFilas[fila].campo), checks[size_t(fila)], desde, hasta, false, {}, lbl);
  };
  // The calls run from row 0 to row 11 without gaps, in the order of kFilas, because the hooks
  // compare their Index with the row constants.
  registrar(kFechaRegistro, DtbDesde[0], DtbHasta[0], al0);
  registrar(kFechaDocumento, DtbDesde[1], DtbHasta[1], al1);
  registrar(kBocaRecauda, CtbDesde2);
  registrar(kDocuTipo, tipo);
  registrar(kDocuNro, MtbDesde[kDocuNro], MtbHasta4, al4);
  registrar(kTipoIngreso, tipoIngreso);
  registrar(kEstado, estado);
  registrar(kEstadoDeposito, estadoDep);
  registrar(kJurisdiccion, MtbDesde[kJurisdiccion]);
  registrar(kEmitente, MtbDesde[kEmitente]);
  registrar(kEjercicio, MtbDesde[kEjercicio]);
  registrar(kImporteTotal, NbxDesde11, NbxHasta11, al11);

  // The signal also comes when code changes the index, so filling or blanking the list later in
  // this constructor can already run CboDesde_Click. The other controls that AplicarTipoDoc
  // touches have to exist by then.
  connect(CboDesde[kDocuTipo], &QComboBox::currentIndexChanged, this, [this] { CboDesde_Click(); });
  // An editing key makes the name shown for the code stale; Enter shows the
  // name of the code typed.
  for (int i : {kJurisdiccion, kEmitente}) {
    // i is captured by value, because the handlers run long after the loop variable is gone.
    connect(MtbDesde[size_t(i)], &controles::MyTextBox::KeyDown, this, [this, i](int& tecla, int shift) {
      if (Func_NalvoGeneral::EsTeclaDeEdicionCodigo(tecla, MtbDesde[size_t(i)]->KeysValidos(), shift))
        MtbPeriferico[size_t(i)]->setText(QString());
    });
    connect(MtbDesde[size_t(i)], &controles::MyTextBox::KeyPress, this, [this, i](int& tecla) {
      if (tecla == 13) MostrarDescripcionCodigo(i);
    });
  }
  AgregarConsulta(MtbDesde[kJurisdiccion], [this] { return ConsultarJurisdiccion(); });
  AgregarConsulta(MtbDesde[kEmitente], [this] { return ConsultarEmitente(); });
  SetTabIndexControlesFiltro();
  TerminarCarga();
  // Comes last because it reaches the rows through Check and fills lists that must already be
  // registered.
  InicializarControles();
}

frmFiltroingresosRedoDin::~frmFiltroingresosRedoDin() = default;

// The steps depend on their order: BlanquearFiltros comes after the lists are filled and before
// FechasPorDefecto and AplicarTipoDoc, so the default dates and the rules of the type are what the
// user finds.
void frmFiltroingresosRedoDin::InicializarControles() {
  for (controles::MyTextBox* c : {MtbDesde[kDocuNro], MtbHasta4}) {
    c->setMaxLength(7);
    c->setKeysValidos(kDigitos);
  }
  MtbDesde[kJurisdiccion]->setMaxLength(10);
  MtbDesde[kJurisdiccion]->setKeysValidos(kDigitos);
  MtbDesde[kEmitente]->setMaxLength(6);
  MtbDesde[kEmitente]->setKeysValidos(kTeclasEmitente);
  for (int i : {kJurisdiccion, kEmitente}) HabilitarControl(*MtbPeriferico[size_t(i)], false);
  // The working year always filters, and cannot be changed.
  Check[kEjercicio]->setChecked(true);
  Check[kEjercicio]->setEnabled(false);
  MtbDesde[kEjercicio]->setText(QString::number(EjercicioActual));
  HabilitarControl(*MtbDesde[kEjercicio], false);
  CargarCombos();
  BlanquearFiltros(false);
  // The deposit status cannot be ticked by the user; showEvent closes it again each time, together
  // with its list.
  Check[kEstadoDeposito]->setEnabled(false);
  FechasPorDefecto();
  AplicarTipoDoc();
}

void frmFiltroingresosRedoDin::CargarCombos() {
  const auto llenar = [](QComboBox* c, std::initializer_list<std::pair<const char*, const char*>> items) {
    // Clearing first keeps a second call from doubling the entries. In each pair the first text is
    // shown and the second is the code stored with it.
    c->clear();
    for (const auto& [descripcion, codigo] : items)
      controles::agregarItemCombo(*c, QString::fromUtf8(descripcion), QString::fromLatin1(codigo));
  };
  llenar(CboDesde[kDocuTipo], {{"REDO", "REDO"}, {"DIN", "DIN"}});
  llenar(CboDesde[kTipoIngreso], {{"Normal", "N"}, {"Regularizador", "R"}, {"Deuda Interna", "D"}});
  llenar(CboDesde[kEstado], {{"Normal", "N"}, {"Anulado", "A"}, {"Regularizado", "R"}});
  llenar(CboDesde[kEstadoDeposito], {{"Sin Depositar", "S"}, {"Parcialm. Depositado", "P"}, {"Depositado", "D"}});
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde2, QStringLiteral("BOCA_RECAUDADORA"), false);
}

void frmFiltroingresosRedoDin::FechasPorDefecto() {
  // Both ends of both ranges get this one day, so a date row ticked without changes covers a
  // single day.
  const QDate dia = hastaHoy(ultimoDia());
  for (int i : {0, 1})
    for (controles::DateTimeBox* d : {DtbDesde[size_t(i)], DtbHasta[size_t(i)]}) {
      d->setPermiteValueNull(false);
      d->setValue(dia);
    }
}

// Makes the registration date a fixed part of a listing: the row is ticked and locked, and the
// range runs from the first open day to the last one or today, whichever is earlier. The two dates
// themselves are not locked here. showEvent calls this on each showing of a listing, so a range
// typed before is replaced.
void frmFiltroingresosRedoDin::FechasListado() {
  Check[kFechaRegistro]->setChecked(true);
  Check[kFechaRegistro]->setEnabled(false);
  // A calendar without open days leaves the first date as it was.
  if (const QDate primera = primerDia(); primera.isValid()) DtbDesde[0]->setValue(primera);
  DtbHasta[0]->setValue(hastaHoy(ultimoDia()));
}

// Call it before the window is shown, because showEvent compares sNomFisicoConsulta to decide
// whether the two extra options are available.
void frmFiltroingresosRedoDin::ConsultaGenericaActiva(const QString& tarea, const QString& nomFisicoConsulta) {
  sTarea = tarea;
  sNomFisicoConsulta = nomFisicoConsulta;
  // The first time the listing shows its rows it sets them up as a window
  // loaded for it.
  if (EsListado() && !listadoPreparado_) {
    // Later calls, even for another listing, leave the dates alone; from then on only showEvent
    // sets them again.
    listadoPreparado_ = true;
    FechasListado();
  }
}

void frmFiltroingresosRedoDin::showEvent(QShowEvent* evento) {
  VentanaFiltro::showEvent(evento);
  // Done after the base handler, so that this lock has the last word on the deposit status.
  Check[kEstadoDeposito]->setEnabled(false);
  HabilitarControl(*adaptadores_[kEstadoDeposito], false);
  // Imprimir reads the extra options for this listing alone. For the others they are also
  // unticked, so that no earlier choice stays visible on a disabled box.
  const bool porDocumento = EsListado() && sNomFisicoConsulta == QLatin1String("INGRESOS_X_DOC");
  for (QCheckBox* c : CheckAux) {
    if (!porDocumento) c->setChecked(false);
    c->setEnabled(porDocumento);
  }
  if (EsListado()) FechasListado();
}

// Sets the type without moving the list, and so can also apply RO and DERE, which the list does
// not offer.
void frmFiltroingresosRedoDin::AsignarTipoDoc(const QString& tipo) {
  TipoDoc = tipo;
  AplicarTipoDoc();
}

// Leaves the row unticked even when it becomes available, so a change of type drops the earlier
// choice. It touches only the tick box; the caller closes the row's control where that is needed.
void frmFiltroingresosRedoDin::Disponible(int fila, bool disponible) {
  Check[size_t(fila)]->setChecked(false);
  Check[size_t(fila)]->setEnabled(disponible);
}

// Four rows depend on the type. REDO leaves the collection point and the status open; RO opens
// these and also the income type and the issuer; DERE closes all four. DIN, or no type, opens the
// income type and the issuer and does not touch the other two. An unknown type changes nothing.
void frmFiltroingresosRedoDin::AplicarTipoDoc() {
  const bool redo = TipoDoc == QLatin1String("REDO");
  const bool din = TipoDoc == QLatin1String("DIN") || TipoDoc.isEmpty();
  const bool ro = TipoDoc == QLatin1String("RO");
  const bool dere = TipoDoc == QLatin1String("DERE");
  if (!redo && !din && !ro && !dere) return;
  if (!din) Disponible(kBocaRecauda, !dere);
  Disponible(kTipoIngreso, !redo && !dere);
  // The row has just been unticked, so its list is closed as well, even where the row is
  // available; ticking it again goes through Check_Click.
  HabilitarControl(*adaptadores_[kTipoIngreso], false);
  if (ro) {
    // RO starts with the status ticked, but the user may still untick it.
    Check[kEstado]->setEnabled(true);
    Check[kEstado]->setChecked(true);
  } else if (!din) {
    Disponible(kEstado, !dere);
    if (dere) HabilitarControl(*adaptadores_[kEstado], false);
  }
  Disponible(kEmitente, !redo && !dere);
  // Code and name are emptied together, so that no name remains beside an empty box.
  MtbDesde[kEmitente]->setText(QString());
  MtbPeriferico[kEmitente]->setText(QString());
  HabilitarControl(*MtbDesde[kEmitente], false);
}

void frmFiltroingresosRedoDin::CboDesde_Click() {
  TipoDoc = controles::codigoItemCombo(*CboDesde[kDocuTipo], CboDesde[kDocuTipo]->currentIndex());
  AplicarTipoDoc();
}

void frmFiltroingresosRedoDin::Check_Click(int Index, bool marcado) {
  // The name boxes are not registered with their rows, so they are blanked here. For the
  // jurisdiction, a name left behind would let RangosValidosLocal accept the next code.
  if (!marcado && (Index == kJurisdiccion || Index == kEmitente))
    Func_NalvoGeneral::BlanquearControl(*MtbPeriferico[size_t(Index)]);
  // The date rows return before the general HabilitaControlesFiltro, so a range survives unticking
  // and ticking again.
  if (Index == kFechaRegistro || Index == kFechaDocumento) {
    // The dates keep their values: only whether they can be changed.
    HabilitarControl(*DtbDesde[size_t(Index)], marcado);
    HabilitarControl(*DtbHasta[size_t(Index)], marcado);
    return;
  }
  HabilitaControlesFiltro(Index, marcado);
  // The focus moves only if the call above really enabled the box.
  if (Index == kImporteTotal && marcado && NbxDesde11->isEnabled()) Func_NalvoGeneral::DarFoco(NbxDesde11);
}

void frmFiltroingresosRedoDin::SetIntervaloControlLocal(int Index) {
  // This hook counts rows from one, unlike Check_Click and RangosValidosLocal, hence the one added
  // in the test and taken off again for the lookup.
  if (Index == kJurisdiccion + 1 || Index == kEmitente + 1) MostrarDescripcionCodigo(Index - 1);
}

// Reads the code from the row's own box, so the box must be up to date before the call. A
// jurisdiction counts only if it is marked as selectable, while an issuer is found by its code
// alone. Other rows return early, because they have no name box to write to.
void frmFiltroingresosRedoDin::MostrarDescripcionCodigo(int i) {
  QString nombre;
  const QString codigo = plataforma::literalTextoSiempre(MtbDesde[size_t(i)]->Text());
  if (i == kJurisdiccion)
    nombre = Func_NalvoSQL::ValorCampoTabla(QStringLiteral("Jurisdicciones"), QStringLiteral("denominacion"),
                                            QStringLiteral("seleccionable='S' AND jurisdiccion=") + codigo);
  else if (i == kEmitente)
    nombre = Func_NalvoSQL::ValorCampoTabla(QStringLiteral("Dependencias"), QStringLiteral("descripcion"),
                                            QStringLiteral("codigo=") + codigo);
  else
    return;
  MtbPeriferico[size_t(i)]->setText(nombre);
}

bool frmFiltroingresosRedoDin::RangosValidosLocal(int Index) {
  if (Index != kJurisdiccion) return true;
  controles::MyTextBox* codigo = MtbDesde[kJurisdiccion];
  // Catches a complete code typed without Enter. Ten digits with no name are looked up here; nine
  // digits are not, and end in the message with the focus back on the code.
  if (codigo->Text().size() == 10 && MtbPeriferico[kJurisdiccion]->Text().isEmpty())
    MostrarDescripcionCodigo(kJurisdiccion);
  if (!MtbPeriferico[kJurisdiccion]->Text().isEmpty()) return true;
  Func_NalvoErrores::MostrarMensaje(kMensajeJurisdiccionNoSeleccionable);
  Func_NalvoGeneral::DarFoco(codigo);
  return false;
}

std::optional<QString> frmFiltroingresosRedoDin::ConsultarJurisdiccion() {
  QString valor;
  const QString codigo = Func_NalvoInvocaciones::SeleccionarJurisdiccion(
      this, new frmJurisdicciones, MtbDesde[kJurisdiccion]->Text(), valor, true, false);
  // Nothing chosen: the code and the name stay as they were.
  if (codigo.isEmpty()) return std::nullopt;
  // The node reads "<code> - <name>".
  MtbPeriferico[kJurisdiccion]->setText(valor.mid(13, 255));
  // The name starts at position 13, after ten characters of code and three of separator, so
  // "0100000000 - Rentas" shows "Rentas" and returns "0100000000".
  return codigo.left(10);
}

std::optional<QString> frmFiltroingresosRedoDin::ConsultarEmitente() {
  // The jurisdiction in its box, possibly empty, is passed to the lookup of issuers.
  const QString codigo = Func_NalvoInvocaciones::SeleccionarDependencia(MtbDesde[kJurisdiccion]->Text(), QString(),
                                                                        QStringLiteral("189"));
  if (codigo.isEmpty()) return std::nullopt;
  // The box is filled before the name is asked for, since MostrarDescripcionCodigo reads the code
  // from there. Unlike the jurisdiction's, this name comes from the database and not from the text
  // of the lookup.
  MtbDesde[kEmitente]->setText(codigo.left(6));
  MostrarDescripcionCodigo(kEmitente);
  return codigo.left(6);
}

bool frmFiltroingresosRedoDin::CargarTablaTemporalIngresos() {
  // Loaded and committed apart from the main connection's work, so that
  // the count and the report, which read there, see the rows.
  const QString llamada = Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_CARGA_TMP_INGRESOS_RPT(%1,%2)")
                                                                 .arg(CodUsuario)
                                                                 .arg(EjercicioActual));
  // The result of the procedure call goes straight into TerminarTrabajo on the same auxiliary
  // connection, and its answer decides. For user 7 and year 2024 the call ends in
  // QMB_CARGA_TMP_INGRESOS_RPT(7,2024).
  if (FyG_Nalvo::TerminarTrabajo(FyG_Nalvo::EjecutarSQLSTP(llamada, true, std::nullopt, ConexionAuxiliar.get()),
                                 ConexionAuxiliar.get()))
    return true;
  Func_NalvoErrores::TratarErrorBase(ConexionPrincipal.get(), UltimoErrorNativo);
  return false;
}

// Loads the rows, builds the statement for the listing asked for, checks that it finds something
// and emits the report. It returns false if a load fails, the query is unknown or the user
// declines an empty listing.
bool frmFiltroingresosRedoDin::Imprimir(const PedidoImpresion& pedido) {
  plataforma::CursorEspera espera;
  if (!CargarTablaTemporalIngresos()) return false;
  // The report table holds rows by user, so this condition keeps out those loaded by others; the
  // filter's own condition is added only when there is one.
  QString condicion = QStringLiteral(" T.USUARIO=") + QString::number(CodUsuario);
  if (!sSQLWhereFiltroConsulta.isEmpty()) condicion += QStringLiteral(" AND ") + sSQLWhereFiltroConsulta;
  // The leading // and the braces are marks for ASIGOWNER further down, not SQL; until that call
  // the text cannot be run.
  QString sql = QStringLiteral("//SELECT ") + kColumnasListado + QStringLiteral(" FROM {TMP_QMB_INGRESOS_RPT} T ");
  QString orden = pedido.QueryOrden;
  const ListadoIngresos* listado = nullptr;
  // A query outside kListados leaves listado null and codigo empty, and so ends in the error
  // branch.
  for (const ListadoIngresos& l : kListados)
    if (pedido.NomFisicoConsulta == QLatin1String(l.codigo)) listado = &l;
  const QString codigo = listado ? QString::fromLatin1(listado->codigo) : QString();
  if (codigo == QLatin1String("INGRESOS_GRALXCOD")) {
    sql += QStringLiteral(" WHERE ") + condicion;
    // This listing has a fixed order, which replaces the one in the request.
    orden = QStringLiteral(" TIPO_REC DESC ");
  } else if (codigo == QLatin1String("INGRESOS_X_DOC")) {
    // The by-document listing needs a second load, limited by the registration dates. It follows
    // the general load on the same auxiliary connection and must have ended before the statement
    // is read.
    const QString cargaDocumentos =
        Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_CARGA_TMP_ING_X_DOC_RPT(%1,%2,%3,%4)")
                                               .arg(CodUsuario)
                                               .arg(EjercicioActual)
                                               .arg(plataforma::literalTextoSiempre(DtbDesde[0]->valor()),
                                                    plataforma::literalTextoSiempre(DtbHasta[0]->valor())));
    if (!FyG_Nalvo::TerminarTrabajo(
            FyG_Nalvo::EjecutarSQLSTP(cargaDocumentos, true, std::nullopt, ConexionAuxiliar.get()),
            ConexionAuxiliar.get())) {
      Func_NalvoErrores::TratarErrorBase(ConexionPrincipal.get(), UltimoErrorNativo);
      return false;
    }
    const bool conOtrosComprobantes = CheckAux[0]->isChecked();
    // Example: REDO 15 has one row with status N and one with A. The A row fails the status test,
    // and the N row fails NOT EXISTS because of the A row, so the document disappears entirely.
    const bool sinAnulados = CheckAux[1]->isChecked();
    // The options hold for one listing only, so both are copied above before they are unticked.
    for (QCheckBox* c : CheckAux) c->setChecked(false);
    sql += QStringLiteral(" WHERE ") + condicion;
    // Without the first option only REDO and DIN are listed; with it, no condition on the type is
    // added here.
    if (!conOtrosComprobantes) sql += QStringLiteral(" and ((T.docu_tipo = 'REDO' or T.docu_tipo = 'DIN') )");
    // Without the annulled documents: those of a type and number that has
    // an annulled row go too.
    if (sinAnulados)
      sql += QStringLiteral(" AND ((T.estado= 'N') or (T.estado='R'))  AND NOT EXISTS  (SELECT 1 FROM ") +
             Func_NalvoOwner::CalificarConOwner(QStringLiteral("TMP_QMB_INGRESOS_RPT")) +
             QStringLiteral(" A  WHERE  A.USUARIO=%1 AND (A.EJERCICIO=%2 ) AND ((T.docu_tipo = A.docu_tipo) AND "
                            "(T.DOCU_NRO= A.docu_nro ) )  AND  (A.estado='A'))")
                 .arg(CodUsuario)
                 .arg(EjercicioActual);
  } else if (listado) {
    // The three remaining listings are held to these types whatever the filter says; DERE counts
    // here, but not in the by-document listing without its first option.
    sql += QStringLiteral(" WHERE (T.DOCU_TIPO='REDO' OR T.DOCU_TIPO='DIN' OR T.DOCU_TIPO='DERE') AND ") + condicion;
  } else {
    Func_NalvoErrores::MostrarMensajeError(QString::fromUtf8("Verifique que la Consulta esté ingresada correctamente"),
                                           QStringLiteral("Error"));
    return false;
  }
  // listado cannot be null here: the last branch has returned in that case, and the first two need
  // a code taken from it.
  TituloListado = QString::fromLatin1(listado->titulo);
  // Has to come before the existence query and the report, which both use the text as SQL. The
  // table inside NOT EXISTS has no braces because CalificarConOwner has already qualified it.
  Func_NalvoOwner::ASIGOWNER(sql, QStringLiteral("//"), QStringLiteral("{"), QStringLiteral("}"));
  if (!orden.isEmpty()) sql += QStringLiteral("\r\n ORDER BY ") + orden;
  // Wraps the finished statement and asks for a single row, so that the user hears of an empty
  // result before a report is opened.
  const QString existencia = QStringLiteral("SELECT 1 FROM (") + sql + QStringLiteral(") q LIMIT 1");
  const bool hayFilas = !Func_NalvoGeneral::ObtenerValorSQL(existencia).esNulo();
  if (!hayFilas) {
    const int r = Func_NalvoErrores::MostrarMensaje(180);
    // Yes or Accept goes on and emits the listing without rows; another answer ends with false.
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return false;
  }
  EmitirListadoIngresos(QString::fromLatin1(listado->plantilla), sql, pedido.FiltroReporteTXT, pedido.OrdenReporteTXT);
  return true;
}

// The RPT_ functions take no report object, so they work on state shared by their module:
// RPT_Inicializar must come first and RPT_ImprimirReporte last, with the query, formulas and order
// set in between.
void frmFiltroingresosRedoDin::EmitirListadoIngresos(const QString& plantilla, const QString& sql,
                                                     const QString& FiltroReporteTXT, const QString& OrdenReporteTXT) {
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  RPT_SetSQLQuery(sql);
  // The subtitle states the registration dates only when that row is ticked, since otherwise they
  // do not limit the rows.
  if (Check[kFechaRegistro]->isChecked())
    RPT_AgregarFormula(QStringLiteral("Subtitulo=") +
                       RPT_EntrecomillarFormula(QStringLiteral("Fecha de Registro: ") + DtbDesde[0]->valor() +
                                                    QStringLiteral(" al ") + DtbHasta[0]->valor(),
                                                QStringLiteral(" ")));
  // TituloListado is set by Imprimir just before this call; another caller would have to set it
  // first.
  RPT_AgregarFormula(QStringLiteral("Titulo=") +
                     RPT_EntrecomillarFormula(TituloListado.toUpper(), QStringLiteral(" ")));
  // The year goes in as a bare number, while the texts above need RPT_EntrecomillarFormula to
  // become quoted strings in the formula.
  RPT_AgregarFormula(QStringLiteral("Ejercicio=") + QString::number(EjercicioActual));
  RPT_SetFiltroYOrden(FiltroReporteTXT, OrdenReporteTXT);
  RPT_SetCopias(1);
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("Listado de Ingresos"), plantilla, nullptr, 1, 0);
}
