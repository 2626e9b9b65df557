/*
 * Builds the filter window of the deposits listing, turns its choices into an SQL condition and
 * prints the result. The widgets are the shared state: Opciones reads them into a plain value, and
 * the functions of ListadoDepositos make SQL text from that value without touching the window.
 * Aceptar validates, stores the condition in sSQLWhereFiltroConsulta and closes; Imprimir later
 * receives the finished query, counts its rows, sorts it and sends it to the report. Imprimir
 * reads the widgets again and uses the state text prepared by Aceptar, so the window must still
 * hold the accepted choices when it runs.
 */
#include "treasury/income/FrmFiltroListadoDepositos.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoArbol.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/common/Calificar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using Glob_QMB::interno::q;

namespace ListadoDepositos {

// Aceptar filters by this column and ConsultaOrdenada sorts by it; taking the name from one place
// keeps the range and the order on the same date.
QString CampoFecha(const Opciones& o) {
  return o.porRegistro ? QStringLiteral("fecha_de_registro") : QStringLiteral("fecha");
}

// Each piece starts with " AND ", so the result can only be appended to a condition that already
// exists. The four exclusions test the listed item's own docu_tipo, while the EXISTS looks at the
// other items of the same deposit through the alias S. The outer row is reached by the bare view
// name, which works because the inner copy is aliased; a query that gave the outer view an alias
// of its own would break that link.
QString CondicionesListado(const Opciones& o, const QString& vista) {
  QString c;
  if (!o.incluyeDinRedo) c += QStringLiteral(" AND NOT docu_tipo IN ('DIN','REDO')");
  if (!o.incluyeOrg) c += QStringLiteral(" AND NOT docu_tipo IN ('ORGP','ORGE')");
  if (!o.incluyeReim) c += QStringLiteral(" AND docu_tipo <> 'REIM'");
  if (!o.incluyeTran) c += QStringLiteral(" AND docu_tipo <> 'TRAN'");
  // With neither a type nor a number range there is no EXISTS to add. If the four kinds are also
  // included, the result is an empty string and the rows' condition stands alone.
  if (!o.docuTipo && !o.numeros) return c;
  // Both tests go into the same EXISTS, so one single item has to satisfy them together. Type DIN
  // with numbers 5 to 20 asks for an item that is a DIN and is numbered between 5 and 20, not for
  // a DIN item plus some other item in that range.
  QStringList en;
  if (o.docuTipo) en << QStringLiteral("S.docu_tipo = ") + plataforma::literalTextoSiempre(*o.docuTipo);
  if (o.numeros)
    en << QStringLiteral("S.docu_nro BETWEEN %1 AND %2")
              .arg(plataforma::literalNumero(o.numeros->first), plataforma::literalNumero(o.numeros->second));
  // A deposit is listed when one of its own items has that type and number.
  c += QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + vista +
       QStringLiteral(" S WHERE S.ejercicio = QMB_VIS_DEPOSITOS_DETALLADA.ejercicio AND S.origen_tipo = "
                      "QMB_VIS_DEPOSITOS_DETALLADA.origen_tipo AND S.origen_nro = QMB_VIS_DEPOSITOS_DETALLADA.origen_nro "
                      "AND ") +
       en.join(QStringLiteral(" AND ")) + QStringLiteral(")");
  return c;
}

// The query is wrapped as q so that the sort and the extra column apply whatever its own shape is;
// it must expose the chosen date column, origen_tipo and origen_nro. Sorting by origin within the
// date puts the items of one deposit next to each other, as the report's grouping needs. Type X
// and number 15 give the group value "X 15".
QString ConsultaOrdenada(const QString& consulta, const Opciones& o) {
  // Each deposit, one group of the report: its type and number together.
  return QStringLiteral("SELECT q.*, q.origen_tipo || ' ' || q.origen_nro AS deposito FROM (") + consulta +
         QStringLiteral(") q ORDER BY ") + CampoFecha(o) + QStringLiteral(", origen_tipo, origen_nro");
}

}  // namespace ListadoDepositos

namespace {

// Position of the date row in Check and arrCampos. It follows from "fecha" being the second
// AgregarFiltro call, counted from zero, so reordering those calls means changing this value and
// the literal 4 that Aceptar uses for the state row.
constexpr int kFilaFecha = 1;

}  // namespace

// The order of the phases matters: the widgets first, then the filter rows that refer to them,
// then the lists, and after TerminarCarga the change of the accept handler and the starting
// values. The starting values come last because some of them rely on the connections made before.
FrmFiltroListadoDepositos::FrmFiltroListadoDepositos(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("FrmFiltroListadoDepositos"));
  setWindowTitle(QString::fromUtf8("Filtro para el Listado de Depósitos"));
  sNomTablaPrincipal = q(QStringLiteral("QMB_VIS_DEPOSITOS_DETALLADA"));
  sNomTablaPrincipalLogico = QString::fromUtf8("Listado de Depósitos");

  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), this);
  marco->setObjectName(QStringLiteral("Frame1"));
  auto* g = new QGridLayout(marco);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  auto check = [&](int r, const char* titulo) {
    auto* c = new QCheckBox(QString::fromUtf8(titulo), marco);
    c->setObjectName(QStringLiteral("Check%1").arg(r));
    g->addWidget(c, r, 0);
    return c;
  };
  auto al = [&](int r) {
    auto* l = new QLabel(QStringLiteral("al"), marco);
    l->setObjectName(QStringLiteral("Lbl%1").arg(r));
    g->addWidget(l, r, 2);
    return l;
  };
  auto caja = [&](const QString& nombre, int r, int columna) {
    auto* c = new controles::MyTextBox(marco);
    c->setObjectName(nombre);
    c->setKeysValidos(QStringLiteral("0123456789"));
    g->addWidget(c, r, columna);
    return c;
  };
  QCheckBox* c0 = check(0, "&Ejercicio");
  QCheckBox* c1 = check(1, "&Fecha de emisión:");
  QCheckBox* c2 = check(2, "&Tipo de Origen:");
  QCheckBox* c3 = check(3, "Núm&ero de Origen:");
  QCheckBox* c4 = check(4, "Est&ado:");
  QCheckBox* c5 = check(5, "Mone&da:");
  QCheckBox* c6 = check(6, "Im&porte Total");
  MtbDesde0 = caja(QStringLiteral("MtbDesde0"), 0, 1);
  MtbDesde0->setMaxLength(4);
  DtbDesde1 = new controles::DateTimeBox(marco);
  DtbDesde1->setObjectName(QStringLiteral("DtbDesde1"));
  DtbHasta1 = new controles::DateTimeBox(marco);
  DtbHasta1->setObjectName(QStringLiteral("DtbHasta1"));
  g->addWidget(DtbDesde1, 1, 1);
  QLabel* al1 = al(1);
  g->addWidget(DtbHasta1, 1, 3);
  CboDesde2 = new QComboBox(marco);
  CboDesde2->setObjectName(QStringLiteral("CboDesde2"));
  g->addWidget(CboDesde2, 2, 1, 1, 3);
  MtbDesde3 = caja(QStringLiteral("MtbDesde3"), 3, 1);
  QLabel* al3 = al(3);
  MtbHasta3 = caja(QStringLiteral("MtbHasta3"), 3, 3);
  CboDesde4 = new QComboBox(marco);
  CboDesde4->setObjectName(QStringLiteral("CboDesde4"));
  g->addWidget(CboDesde4, 4, 1, 1, 3);
  CtbDesde5 = new controles::ComboTextBox(marco);
  CtbDesde5->setObjectName(QStringLiteral("CtbDesde5"));
  g->addWidget(CtbDesde5, 5, 1, 1, 3);
  NbxDesde6 = new controles::numberBox(marco);
  NbxDesde6->setObjectName(QStringLiteral("NbxDesde6"));
  NbxHasta6 = new controles::numberBox(marco);
  NbxHasta6->setObjectName(QStringLiteral("NbxHasta6"));
  for (controles::numberBox* n : {NbxDesde6, NbxHasta6}) n->setDecimales(2);
  g->addWidget(NbxDesde6, 6, 1);
  QLabel* al6 = al(6);
  g->addWidget(NbxHasta6, 6, 3);

  // Rows 7 to 13 are not registered with AgregarFiltro, so the base class does not build their
  // condition; Opciones reads them instead. They are stored under their own number, which leaves
  // slots 0 to 6 of CheckDep null.
  auto dep = [&](int i, const char* titulo, int fila) {
    auto* c = new QCheckBox(QString::fromUtf8(titulo), marco);
    c->setObjectName(QStringLiteral("CheckDep%1").arg(i));
    CheckDep[size_t(i)] = c;
    g->addWidget(c, fila, 0);
    return c;
  };
  dep(7, "&Tipo de Documento:", 7);
  CboDesde7 = new QComboBox(marco);
  CboDesde7->setObjectName(QStringLiteral("CboDesde7"));
  g->addWidget(CboDesde7, 7, 1, 1, 3);
  dep(8, "Nú&mero de Documento:", 8);
  MtbDesde8 = caja(QStringLiteral("MtbDesde8"), 8, 1);
  al(8);
  MtbHasta8 = caja(QStringLiteral("MtbHasta8"), 8, 3);
  dep(9, "&Incluye depósitos de DIN,REDO", 9);
  dep(10, "&Incluye depósitos de ORGP y ORGE", 10);
  dep(11, "I&ncluye depósitos de Retenciones Impositivas", 11);
  dep(12, "In&cluye depósitos de Transferencias Bancarias", 12);
  dep(13, "&Listado realizado por:", 13);
  CboDesde13 = new QComboBox(marco);
  CboDesde13->setObjectName(QStringLiteral("CboDesde13"));
  g->addWidget(CboDesde13, 13, 1, 1, 3);

  ChkMinMax = new QCheckBox(QString::fromUtf8("Ap&lica mínimo y máximo"), this);
  ChkMinMax->setObjectName(QStringLiteral("ChkMinMax"));
  auto* botones = new QHBoxLayout;
  botones->addWidget(ChkMinMax);
  botones->addStretch(1);
  for (const auto& [nombre, texto] : {std::pair{"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"}}) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(marco);
  capa->addLayout(botones);
  capa->addWidget(BarradeEstado());

  // The filter rows receive plain pointers to these adapters, so the window owns them in listas_
  // and keeps them for as long as it lives.
  listas_[0] = std::make_unique<controles::AdaptadorComboBox>(CboDesde2);
  listas_[1] = std::make_unique<controles::AdaptadorComboBox>(CboDesde4);
  const QString& t = sNomTablaPrincipal;
  AgregarFiltro(t, QStringLiteral("Ejercicio"), c0, MtbDesde0);
  AgregarFiltro(t, QStringLiteral("fecha"), c1, DtbDesde1, DtbHasta1, true, {}, al1);
  AgregarFiltro(t, QStringLiteral("origen_tipo"), c2, listas_[0].get(), nullptr, true);
  AgregarFiltro(t, QStringLiteral("origen_nro"), c3, MtbDesde3, MtbHasta3, true, {}, al3);
  AgregarFiltro(t, QStringLiteral("estado_origen"), c4, listas_[1].get(), nullptr, true);
  AgregarFiltro(t, QStringLiteral("cod_moneda"), c5, CtbDesde5, nullptr, true);
  AgregarFiltro(t, QStringLiteral("monto_dep"), c6, NbxDesde6, NbxHasta6, false, {}, al6);

  // Offers the origin types flagged as income, except IN and INP. The join takes the description
  // from the reference table, and an origin type without a row there does not appear.
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *CboDesde2, {}, false,
      QStringLiteral("SELECT A.codigo, A.descripcion FROM ") + q(QStringLiteral("Tipo_de_origenes")) +
          QStringLiteral(" T JOIN ") + q(QStringLiteral("Asien_tipo_ref")) +
          QStringLiteral(" A ON A.codigo = T.codigo WHERE T.ingreso = 'S' AND T.codigo <> 'IN' AND T.codigo <> 'INP'"
                         " ORDER BY A.descripcion"));
  controles::agregarItemCombo(*CboDesde4, QStringLiteral("A confirmar"), QStringLiteral("A"));
  controles::agregarItemCombo(*CboDesde4, QStringLiteral("Confirmado"), QStringLiteral("C"));
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde5, QString(), false,
                                                 QStringLiteral("SELECT codigo, descripcion FROM ") +
                                                     q(QStringLiteral("MONEDAS")) + QStringLiteral(" ORDER BY codigo"));
  for (const char* d : {"REDO", "DIN", "ORGP", "ORGE", "REIM", "TRAN"})
    controles::agregarItemCombo(*CboDesde7, QString::fromLatin1(d), QString::fromLatin1(d));
  controles::agregarItemCombo(*CboDesde13, QStringLiteral("Fecha de registro"), QStringLiteral("R"));
  controles::agregarItemCombo(*CboDesde13, QStringLiteral("Fecha del Documento"), QStringLiteral("D"));

  // Ticking 7 or 13 opens its list on the first entry, and unticking leaves it with no selection.
  // Row 8 empties both number boxes in either direction, so an old range never comes back when the
  // box is ticked again.
  for (int i : {7, 8, 13})
    connect(CheckDep[size_t(i)], &QCheckBox::toggled, this, [this, i](bool marcado) {
      if (i == 7) {
        CboDesde7->setEnabled(marcado);
        CboDesde7->setCurrentIndex(marcado ? 0 : -1);
      } else if (i == 13) {
        CboDesde13->setEnabled(marcado);
        CboDesde13->setCurrentIndex(marcado ? 0 : -1);
      } else {
        for (controles::MyTextBox* c : {MtbDesde8, MtbHasta8}) {
          Func_NalvoGeneral::HabilitarControl(*c, marcado);
          c->setText(QString());
        }
      }
    });
  // Deposits still to be confirmed are listed whatever their date.
  connect(CboDesde4, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    // The signal is sent for a choice made by the user and not for a change made by code. Choosing
    // "Confirmado" after "A confirmar" ticks the date row again.
    Check[kFilaFecha]->setChecked(controles::codigoItemCombo(*CboDesde4, i) != QLatin1String("A"));
  });
  SetTabIndexControlesFiltro();
  TerminarCarga();
  // Accepting checks the dates and builds the listing's own condition; the
  // count comes with the print.
  auto* aceptar = findChild<QPushButton*>(QStringLiteral("CmdAceptar"));
  // The inherited handler has to be removed, or one click would run both it and Aceptar. The
  // button is found by the object name given in the loop above; if the two names stop matching,
  // the pointer is null.
  disconnect(aceptar, &QPushButton::clicked, this, &VentanaFiltro::CmdAceptar_Click);
  connect(aceptar, &QPushButton::clicked, this, &FrmFiltroListadoDepositos::Aceptar);
  // The rows are blanked before the starting dates and ticks are set, so that these are what the
  // user finds on opening.
  BlanquearFiltros(false);
  // The dates: the last open day of the year when it is before today.
  QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  const QDate ultima = Func_NalvoArbol::UltimaFechaHabilitada(QStringLiteral("LUP"), EjercicioActual, QStringLiteral("N"));
  // With a last open day of 30 June and today 10 July, both dates start at 30 June; with a last
  // open day of 31 December they start at 10 July. An invalid date, meaning that no open day was
  // found, also falls back to today.
  const QDate defecto = ultima.isValid() && ultima < hoy ? ultima : hoy;
  for (controles::DateTimeBox* d : {DtbDesde1, DtbHasta1}) {
    d->setPermiteValueNull(false);
    d->setValue(defecto);
  }
  Check[kFilaFecha]->setChecked(true);
  // Boxes 7 and 8 start unticked, so their toggled handler has not run yet and their controls must
  // be disabled by hand.
  CboDesde7->setEnabled(false);
  for (controles::MyTextBox* c : {MtbDesde8, MtbHasta8}) Func_NalvoGeneral::HabilitarControl(*c, false);
  // Ticking 13 fires its toggled handler, which enables the list and selects the registration
  // date. The other four have no handler and simply start as included.
  for (int i : {9, 10, 11, 12, 13}) CheckDep[size_t(i)]->setChecked(true);
}

// Defined here because the header only forward-declares AdaptadorComboBox, and destroying listas_
// needs the complete type.
FrmFiltroListadoDepositos::~FrmFiltroListadoDepositos() = default;

void FrmFiltroListadoDepositos::Check_Click(int Index, bool marcado) {
  // The date row keeps its dates when it is unticked and ticked again.
  if (Index == kFilaFecha) {
    DtbDesde1->setEnabled(marcado);
    DtbHasta1->setEnabled(marcado);
    return;
  }
  VentanaFiltro::Check_Click(Index, marcado);
}

// Takes a snapshot of rows 7 to 13 as values. Row 7 tests the box as well as the index, since a
// disabled list can still have an entry selected.
ListadoDepositos::Opciones FrmFiltroListadoDepositos::Opciones() const {
  ListadoDepositos::Opciones o;
  if (CheckDep[7]->isChecked() && CboDesde7->currentIndex() >= 0)
    o.docuTipo = controles::codigoItemCombo(*CboDesde7, CboDesde7->currentIndex());
  // The texts become numbers, so "0012" counts as 12 and an empty box counts as 0.
  if (CheckDep[8]->isChecked())
    o.numeros = std::pair{MtbDesde8->Text().trimmed().toLongLong(), MtbHasta8->Text().trimmed().toLongLong()};
  o.incluyeDinRedo = CheckDep[9]->isChecked();
  o.incluyeOrg = CheckDep[10]->isChecked();
  o.incluyeReim = CheckDep[11]->isChecked();
  o.incluyeTran = CheckDep[12]->isChecked();
  // Having no selection, which is what unticking box 13 leaves, counts as the registration date.
  o.porRegistro = CboDesde13->currentIndex() < 0 ||
                  controles::codigoItemCombo(*CboDesde13, CboDesde13->currentIndex()) == QLatin1String("R");
  return o;
}

// Nothing is stored and the window stays open until all the checks pass. The date checks apply
// only while the date row is ticked; the check of the ranges runs in either case.
void FrmFiltroListadoDepositos::Aceptar() {
  bool valido = true;
  if (Check[kFilaFecha]->isChecked()) {
    for (controles::DateTimeBox* d : {DtbDesde1, DtbHasta1}) {
      const QDate f = d->Value().value_or(QDate());
      // Both ends must be real dates of the current year: in year 2024, a start of 31/12/2023 is
      // refused. The loop stops at the first bad date, so the user gets one message and the focus
      // stays on that box.
      if (!f.isValid() || f.year() != EjercicioActual) {
        Func_NalvoErrores::MostrarMensaje(202);
        Func_NalvoGeneral::DarFoco(d);
        valido = false;
        break;
      }
    }
    // A date range needs to know which date it applies to. The box is ticked again for the user,
    // which also selects the first entry of its list, but the acceptance still stops so that the
    // choice can be looked at.
    if (valido && !CheckDep[13]->isChecked()) {
      Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("el tipo de fecha")});
      CheckDep[13]->setChecked(true);
      Func_NalvoGeneral::DarFoco(CboDesde13);
      valido = false;
    }
  }
  // RangosValidos stands first in the test so that it runs even when the dates have already
  // failed.
  if (!RangosValidos() || !valido) return;
  const ListadoDepositos::Opciones o = Opciones();
  // The date row names the column the listing is made by.
  arrCampos[kFilaFecha] = ListadoDepositos::CampoFecha(o);
  // ArmarFiltro takes the column names from arrCampos, which is why the date name is swapped just
  // before this call. It goes back to "fecha" right after, so the rows keep their declared names
  // for the next acceptance.
  sSQLWhereFiltroConsulta = ArmarFiltro() + ListadoDepositos::CondicionesListado(o, sNomTablaPrincipal);
  arrCampos[kFilaFecha] = QStringLiteral("fecha");
  // Kept for Imprimir, which prints it under the title. It describes the state row in words and
  // has no effect on the query.
  sFiltroEstado = Check[4]->isChecked() && CboDesde4->currentIndex() >= 0
                      ? QString::fromUtf8("Estado del depósito: ") +
                            controles::descripcionItemCombo(*CboDesde4, CboDesde4->currentIndex()).trimmed()
                      : QStringLiteral("Incluye todos los estados");
  AceptoForm = true;
  done(Accepted);
}

// Returns false only when the listing is empty and the user chooses not to go on; otherwise the
// report is sent and the answer is true.
bool FrmFiltroListadoDepositos::Imprimir(const PedidoImpresion& pedido) {
  using namespace Func_NalvoImpresion;
  // The object lives until the method returns, so it covers the count, the question and the
  // printing.
  const plataforma::CursorEspera espera;
  const long long cantidad =
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM (") + pedido.QueryCondicion +
                                             QStringLiteral(") q"),
                                         plataforma::Valor(QStringLiteral("0")))
          .entero();
  // An empty listing may still be printed if the user answers yes or accept to message 180.
  if (cantidad == 0) {
    const int r = Func_NalvoErrores::MostrarMensaje(180);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return false;
  }
  const ListadoDepositos::Opciones o = Opciones();
  RPT_Inicializar(true);
  RPT_SetSQLQuery(ListadoDepositos::ConsultaOrdenada(pedido.QueryCondicion, o));
  RPT_AgregarFormula(QStringLiteral("Ejercicio='%1'").arg(EjercicioActual));
  auto formula = [](const QString& nombre, const QString& valor) {
    RPT_AgregarFormula(nombre + QStringLiteral("=") + RPT_EntrecomillarFormula(valor, QStringLiteral(" ")));
  };
  // Gives a heading such as "Fecha de registro:01/03/2024 hasta el 31/03/2024". The max guards
  // against an index of -1, which would ask the list for an entry that does not exist. With the
  // date row unticked the formula is not sent at all.
  if (Check[kFilaFecha]->isChecked())
    formula(QStringLiteral("FechaDelResumen"),
            controles::descripcionItemCombo(*CboDesde13, std::max(0, CboDesde13->currentIndex())).trimmed() +
                QStringLiteral(":") + DtbDesde1->Value().value_or(QDate()).toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" hasta el ") +
                DtbHasta1->Value().value_or(QDate()).toString(QStringLiteral("dd/MM/yyyy")));
  formula(QStringLiteral("filtro1"), sFiltroEstado);
  // Each left-out kind has a formula of its own (one shared name would
  // show only the last).
  QStringList excluye;
  if (!o.incluyeDinRedo) excluye << QStringLiteral("DIN,REDO");
  if (!o.incluyeOrg) excluye << QStringLiteral("ORGP,ORGE");
  // These two kinds share one formula and are joined first: leaving both out prints "  Excluye
  // DIN,REDO,ORGP,ORGE".
  if (!excluye.isEmpty()) formula(QStringLiteral("filtro2"), QStringLiteral("  Excluye ") + excluye.join(u','));
  if (!o.incluyeReim) formula(QStringLiteral("filtro3"), QStringLiteral("  Excluye REIM"));
  if (!o.incluyeTran) formula(QStringLiteral("filtro4"), QStringLiteral("  Excluye TRAN"));
  if (o.docuTipo) formula(QStringLiteral("filtro5"), QStringLiteral("Tipo de Documento:") + *o.docuTipo);
  if (o.numeros)
    formula(QStringLiteral("filtro6"),
            QStringLiteral("Nro. de Documento:%1 al %2").arg(o.numeros->first).arg(o.numeros->second));
  RPT_ImprimirReporte(this, nullptr, QString::fromUtf8("Listado de Depósitos"),
                      QStringLiteral("Qmb_ListadoDepositos.rpt"), nullptr, 73, 0);
  return true;
}
