/*
 * Turns the cash book's filter window into the one for the balance, has a database routine fill
 * the user's rows and prints them. The base constructor runs first and leaves the date rows and
 * options, which this constructor renames, hides or moves before it adds the level boxes and the
 * choice of expense grouping. NivelClick keeps the level boxes consistent, and Profundidad and
 * NivelMasFino turn them into a number for the routine and a caption for the report.
 * AceptarBalance stores the dates once the fill succeeds; Imprimir uses those dates but reads
 * levels and options from the controls again.
 */
#include "treasury/listings/frmFiltroBalance.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/MarcoFiltro.h"
#include "treasury/listings/InformesBancarios.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>

namespace {

// Works on a copy, so the control's own caption keeps its shortcut mark.
QString sinAmpersand(QString s) { return s.remove(u'&'); }

}  // namespace

frmFiltroBalance::frmFiltroBalance(QWidget* padre) : frmFiltroLibroCaja(padre) {
  setObjectName(QStringLiteral("frmFiltroBalance"));
  setWindowTitle(QStringLiteral("Balance de Quimbalda"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("TMP_QMB_BALAN_QUIM"));
  sNomTablaPrincipalLogico = QStringLiteral("Balance de Quimbalda");
  // The rows come from the base constructor, which ran before the table name changed, so they are
  // pointed at the balance's table here.
  for (int i = 0; i < iCantFiltros; ++i) arrTablas[i] = sNomTablaPrincipal;
  // This is a second name for the base's to-date box, not a new control. After the rename, a
  // search for the object by its former name no longer finds it.
  DtbHasta1 = DtbDesde2;
  DtbHasta1->setObjectName(QStringLiteral("DtbHasta1"));
  ChkMinMax->setText(QString::fromUtf8("Ap&lica mínimo y máximo"));
  // The cash book's options make way for the levels: the synthetic book
  // goes, the two others move below the levels.
  auto* marco = findChild<QGroupBox*>(QStringLiteral("Frame1"));
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  // Unticked before it is hidden, so that an option the user can't see does not stay on.
  CheckAux[3]->setChecked(false);
  CheckAux[3]->setVisible(false);
  // Removing a control from the layout neither deletes nor hides it; the last two are placed again
  // further down, on rows 6 and 7.
  for (QWidget* w : {static_cast<QWidget*>(CheckAux[3]), static_cast<QWidget*>(CheckExcluir),
                     static_cast<QWidget*>(CheckInclApert)})
    filas->removeWidget(w);

  // A frame "Nivel de Desagregación" with four level boxes: all ticked, the
  // first three locked (the depth is lowered from the finest level up).
  auto niveles = [&](const QString& nombre, const QString& prefijo, std::array<QCheckBox*, 4>& grupo,
                     const std::array<const char*, 4>& titulos) {
    auto* f = new QGroupBox(QString::fromUtf8("Nivel de Desagregación"), marco);
    f->setObjectName(nombre);
    auto* capa = new QHBoxLayout(f);
    for (int k = 0; k < 4; ++k) {
      grupo[k] = new QCheckBox(QString::fromUtf8(titulos[k]), f);
      grupo[k]->setObjectName(prefijo + QString::number(k));
      grupo[k]->setChecked(true);
      grupo[k]->setEnabled(k == 3);
      capa->addWidget(grupo[k]);
      // `grupo` refers to an array that belongs to the window, so the reference outlives this
      // constructor; a local array would not do. It listens to clicked and not toggled because
      // NivelClick calls setChecked, which does not emit clicked, so the handler does not set
      // itself off.
      connect(grupo[k], &QCheckBox::clicked, this, [this, &grupo, k] { NivelClick(grupo, k); });
    }
    capa->addStretch(1);
    return f;
  };
  auto* label1 = new QLabel(QStringLiteral("Recursos por rubros:"), marco);
  label1->setObjectName(QStringLiteral("Label1"));
  filas->addWidget(label1, 2, 0);
  filas->addWidget(niveles(QStringLiteral("FrameNivelRecursos"), QStringLiteral("CheckNivelRecur"), CheckNivelRecur,
                           {"Tipo", "Clase", "Concepto", "Subconcepto"}),
                   2, 1, 1, 3);
  auto* opciones = new QButtonGroup(this);
  const std::array<const char*, 3> textos = {"Gastos por Categoría Programática", "Gastos por Objeto",
                                             "Gastos por Fuente Financiamiento"};
  for (int i = 2; i <= 4; ++i) {
    // Index 2 to 4 is also the button's id in the group, and the grid row is one more: 3 to 5.
    // Rows 3 and 4 get a level frame beside them; row 5, the funding source, has none because its
    // level is fixed in NivelGastos.
    OptionGasto[i] = new QRadioButton(QString::fromUtf8(textos[i - 2]), marco);
    OptionGasto[i]->setObjectName(QStringLiteral("OptionGasto%1").arg(i));
    opciones->addButton(OptionGasto[i], i);
    filas->addWidget(OptionGasto[i], i + 1, 0);
  }
  OptionGasto[2]->setChecked(true);
  filas->addWidget(niveles(QStringLiteral("FrameEstrucProg"), QStringLiteral("CheckNivelEstruc"), CheckNivelEstruc,
                           {"Jurisdicciones", "Programas", "Proyectos", "Obras"}),
                   3, 1, 1, 3);
  filas->addWidget(niveles(QStringLiteral("FrameNivelGastos"), QStringLiteral("CheckNivelGastos"), CheckNivelGastos,
                           {"Inciso", "Partida Principal", "Partida Parcial", "Partida Subparcial"}),
                   4, 1, 1, 3);
  CheckAsientos =
      new QCheckBox(QString::fromUtf8("Incluye sólo asientos manuales que involucren caja y bancos"), marco);
  CheckAsientos->setObjectName(QStringLiteral("CheckAsientos"));
  connect(CheckAsientos, &QCheckBox::clicked, this,
          [this] { BarradeEstado()->showMessage(sinAmpersand(CheckAsientos->text())); });
  int fila = 6;
  for (QCheckBox* c : {CheckExcluir, CheckInclApert, CheckAsientos}) filas->addWidget(c, fila++, 0, 1, 4);
  SetTabIndexControlesFiltro();
  // Takes the button away from the handler the base window had connected to it, so that accepting
  // runs the balance's own checks.
  InformesBancarios::AceptarPropio(*this, [this] { AceptarBalance(); });
}

frmFiltroBalance::~frmFiltroBalance() = default;

// Keeps the ticked boxes an unbroken run from box 0. Unticking 3 unlocks 2, and unticking 2
// unlocks 1; unticking 1 unlocks nothing, so box 0 stays ticked and locked. Ticking 3 again ticks
// and locks 1 and 2, whatever their state was.
void frmFiltroBalance::NivelClick(std::array<QCheckBox*, 4>& grupo, int k) {
  BarradeEstado()->showMessage(sinAmpersand(grupo[k]->text()));
  if (grupo[k]->isChecked()) {
    for (int i = 1; i < k; ++i) {
      grupo[i]->setChecked(true);
      grupo[i]->setEnabled(false);
    }
  } else if (k > 1) {
    grupo[k - 1]->setEnabled(true);
  }
}

// The count equals the depth only because NivelClick leaves no gaps: with just box 3 unticked it
// gives 3. Clicks can bring it down to 1, not to 0.
int frmFiltroBalance::Profundidad(const std::array<QCheckBox*, 4>& grupo) {
  int n = 0;
  for (const QCheckBox* c : grupo) n += c->isChecked() ? 1 : 0;
  return n;
}

// Searches from the finest box down. With just box 3 of the revenue levels unticked it gives
// "Concepto", the caption that goes with a depth of 3.
QString frmFiltroBalance::NivelMasFino(const std::array<QCheckBox*, 4>& grupo) {
  for (int k = 3; k >= 0; --k)
    if (grupo[k]->isChecked()) return sinAmpersand(grupo[k]->text());
  return {};
}

// Grouping by programme category is the fallback, and also the option ticked at the start.
// NivelGastos and Imprimir test the options in the same way; a new option has to be added to the
// three of them.
QString frmFiltroBalance::Agrupacion() const {
  if (OptionGasto[3]->isChecked()) return QStringLiteral("GPO");
  if (OptionGasto[4]->isChecked()) return QStringLiteral("GPF");
  return QStringLiteral("GPC");
}

// The level has to belong to the grouping sent with it: by object it counts the expense boxes, by
// category the programme boxes, and by funding source it is 3 whatever is ticked.
int frmFiltroBalance::NivelGastos() const {
  if (OptionGasto[3]->isChecked()) return Profundidad(CheckNivelGastos);
  if (OptionGasto[4]->isChecked()) return 3;
  return Profundidad(CheckNivelEstruc);
}

void frmFiltroBalance::AceptarBalance() {
  if (!Check[1]->isChecked()) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("la fecha del resumen")});
    return;
  }
  // An empty box turns into an invalid date and goes through the same year check as a typed one.
  const QDate desde = DtbDesde1->Value().value_or(QDate());
  const QDate hasta = DtbHasta1->Value().value_or(QDate());
  // Both dates are told, the to-date first.
  const bool hastaOk = Func_NalvoCalend::FechaEnEjercicio(hasta, EjercicioActual, true);
  const bool desdeOk = Func_NalvoCalend::FechaEnEjercicio(desde, EjercicioActual, true);
  if (!hastaOk || !desdeOk) {
    Func_NalvoGeneral::DarFoco(DtbDesde1);
    return;
  }
  // The same day in both boxes passes and gives a balance of one day.
  if (desde > hasta) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("fecha de origen mayor o igual a fecha destino")});
    Func_NalvoGeneral::DarFoco(DtbDesde1);
    return;
  }
  auto sn = [](bool si) { return si ? QStringLiteral("S") : QStringLiteral("N"); };
  using namespace InformesBancarios;
  // The arguments go by position, and here the user comes before the year, the reverse of the
  // daily summary's routine. CheckAsientos is sent negated: ticked, for manual entries with cash
  // and banks only, it goes as "N".
  const bool lleno = LlenarYConfirmar(
      QStringLiteral("QMB_BAL_GENERAR_BALANCE"),
      {"numeric", "numeric", "date", "date", "numeric", "text", "numeric", "text", "text", "text"},
      {Numero(CodUsuario), Numero(EjercicioActual), Fecha(desde), Fecha(hasta), Numero(NivelRecursos()),
       Texto(Agrupacion()), Numero(NivelGastos()), sn(CheckExcluir->isChecked()), sn(!CheckAsientos->isChecked()),
       sn(CheckInclApert->isChecked())});
  if (lleno) {
    // Kept only after a successful fill, so the report's heading names the period of the rows in
    // the table even if the boxes change later.
    desde_ = desde;
    hasta_ = hasta;
    // The period has already gone to the routine as arguments, so no row filter is left over for
    // the print.
    sSQLWhereFiltroConsulta.clear();
  }
  AceptoForm = lleno;
  done(lleno ? Accepted : Rejected);
}

bool frmFiltroBalance::Imprimir(const PedidoImpresion& pedido) {
  plataforma::CursorEspera espera;
  // Only the user's own rows say whether there is something to print.
  if (InformesBancarios::CantidadFilasUsuario(sNomTablaPrincipal, QStringLiteral("usuario"), QString()) == 0) {
    const int r = Func_NalvoErrores::MostrarMensaje(180);
    // Yes or OK prints in spite of the empty table; another answer ends here without a report.
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return false;
  }
  QString grupo, nivel;
  if (OptionGasto[3]->isChecked()) {
    grupo = QStringLiteral("Gastos por Objeto");
    nivel = NivelMasFino(CheckNivelGastos);
  } else if (OptionGasto[4]->isChecked()) {
    grupo = QStringLiteral("Gastos por Fuente de Financiamiento");
  } else {
    grupo = QString::fromUtf8("Gastos por Categoría Programática");
    nivel = NivelMasFino(CheckNivelEstruc);
  }
  const QString filtro2 =
      (CheckExcluir->isChecked() ? QStringLiteral("Excluye Movimientos de Cierre")
                                 : QStringLiteral("Incluye Movimientos de Cierre")) +
      (CheckAsientos->isChecked() ? QString::fromUtf8(", Incluye sólo Asientos manuales que involucren caja y bancos")
                                  : QStringLiteral(", Incluye todos los Asientos manuales")) +
      (CheckInclApert->isChecked() ? QStringLiteral(",Incluye movimientos de apertura no confirmados") : QString());
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  // The blanks keep ORDER BY apart from the end of the query's condition; at least one is needed.
  RPT_SetSQLQuery(pedido.QueryCondicion + QString(14, u' ') + QStringLiteral("ORDER BY usuario,ejercicio,orden,codigo"));
  RPT_AgregarFormula(QStringLiteral("ejercicio= '") + QString::number(EjercicioActual) + QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("FechaDelResumen= 'Desde el ") + desde_.toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" hasta el ") + hasta_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("Filtro2= ") + RPT_EntrecomillarFormula(filtro2, QStringLiteral(" ")));
  // With the levels and grouping as the window opens, this reads "Recursos por Rubro desagregado
  // hasta Subconcepto, Gastos por Categoría Programática desagregado hasta Obras."
  RPT_SetFiltroYOrden(QStringLiteral(" Recursos por Rubro desagregado hasta ") + NivelMasFino(CheckNivelRecur) +
                          QStringLiteral(", ") + grupo + QStringLiteral(" desagregado hasta ") + nivel +
                          QStringLiteral("."),
                      QStringLiteral("1"));
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("Balance de Quimbalda"), QStringLiteral("Qmb_BalanceQuimbalda.rpt"),
                      nullptr, 73, 0);
  return true;
}
