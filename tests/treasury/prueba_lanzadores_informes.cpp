// The treasury's report tasks chosen from the menu: each one checks its
// task, opens its filter window (one of the test standing in for the
// report's own) with the rows preset, and on acceptance hands the window
// the report's key, title and SELECT, which runs on the server.

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/DateTimeBox.h"
#include "controls/numberBox.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "treasury/common/LanzadoresTesoreria.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

namespace pruebas {
namespace {

// A report filter: the year, the registration dates and the cheque dates
// of the transfers, and two further tick boxes (indexes 2 and 9).
class FiltroInforme : public VentanaFiltro {
 public:
  // The controls declared at the foot of the class already exist when this body runs, because
  // their initialisers go first, so the body only lays them out and ties them to filter rows.
  explicit FiltroInforme(const QString& nombre, QWidget* padre) : VentanaFiltro(padre) {
    setObjectName(nombre);
    auto* l = new QVBoxLayout(this);
    const auto check = [&](const char* t) {
      auto* c = new QCheckBox(QString::fromUtf8(t), this);
      l->addWidget(c);
      return c;
    };
    auto* chkAnio = check("Añ&o");
    l->addWidget(anio);
    auto* chkRegistro = check("&Fecha");
    for (auto* f : {registroDesde, registroHasta, chequeDesde, chequeHasta}) {
      l->addWidget(f);
      // The "desde" boxes get 1 January 2026 and the "hasta" boxes 31 December 2026, so both
      // ranges start out as the whole year.
      f->setValue(QDate(2026, f == registroDesde || f == chequeDesde ? 1 : 12, f == registroDesde || f == chequeDesde ? 1 : 31));
    }
    auto* chkCheque = check("Fecha de &emisión");
    ChkMinMax = check("A&plica mínimo y máximo");
    // Ten slots are made so that indexes 2 and 9 exist; the other eight stay null and must not be
    // dereferenced.
    CheckAux.assign(10, nullptr);
    CheckAux[2] = check("Fecha de emisión");
    CheckAux[9] = check("&Listado realizado por:");
    for (const char* nombre : {"CmdAceptar", "CmdCancelar"}) {
      auto* b = new QPushButton(QString::fromLatin1(nombre), this);
      b->setObjectName(QString::fromLatin1(nombre));
      l->addWidget(b);
    }
    l->addWidget(BarradeEstado());
    sNomTablaPrincipal = QStringLiteral("OWNER_NALVO.COMPROBANTES_TRAN");
    // The order of these three calls matters: the fixture reads the rows back by index, Check[0]
    // as the year and Check[1] as the registration dates.
    AgregarFiltro(sNomTablaPrincipal, QStringLiteral("ejercicio"), chkAnio, anio);
    AgregarFiltro(sNomTablaPrincipal, QStringLiteral("fecha_de_registro"), chkRegistro, registroDesde, registroHasta);
    AgregarFiltro(sNomTablaPrincipal, QStringLiteral("fecha"), chkCheque, chequeDesde, chequeHasta);
    TerminarCarga();
  }
  // What the last window was asked to print (after it closed, before the
  // launcher unloaded it).
  bool Imprimir(const PedidoImpresion& p) override {
    // The request is copied because the window that received it is gone by the time the test looks
    // at it.
    impreso = p;
    return true;
  }
  // Being static, this is shared by all the windows and outlives them. A test must reset it before
  // dispatching, or the request of an earlier report would pass for the current one's.
  static inline std::optional<PedidoImpresion> impreso;
  controles::numberBox* anio = new controles::numberBox(this);
  controles::DateTimeBox* registroDesde = new controles::DateTimeBox(this);
  controles::DateTimeBox* registroHasta = new controles::DateTimeBox(this);
  controles::DateTimeBox* chequeDesde = new controles::DateTimeBox(this);
  controles::DateTimeBox* chequeHasta = new controles::DateTimeBox(this);
};

const char* const kFiltros[] = {"frmPDCI",
                                "frmFiltroOTB",
                                "frmFiltroLibroCaja",
                                "frmFiltroCompoSaldoCaja",
                                "frmFiltroChequesEmitidos",
                                "FrmFiltroResumenMovDiarios",
                                "FrmFiltroListadoDepositos",
                                "frmFiltroBalance",
                                "frmFiltroSaldosQuimbalda",
                                "frmFiltroListadoCAIF",
                                "frmFiltroListadoSaldosConciliacion",
                                "frmFiltroChequesUsados"};

// How the filter was preset when it showed, and what it was asked to print.
struct Vista {
  QString ventana, tarea, titulo, condicion;
  // anioFijo means the year row is both ticked and disabled, so the user cannot drop it; aux is
  // true when either of the two further boxes is ticked.
  bool minMax = false, minMaxHabilitado = true, fila1 = false, anioFijo = false, saldos = false, aux = false;
};

// A test calls siguiente first and Despachar after it: the dispatch opens the filter, the queued
// script fills vista and presses the key, and the test then compares vista and
// FiltroInforme::impreso with what it expects.
class LanzadoresInformes : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    // A skip in the base's SetUp only returns from that function, so this one has to stop by
    // itself before it uses the connection.
    if (IsSkipped()) return;
    conectarComo(QStringLiteral("DEMO"));
    UsuarioActual = QStringLiteral("DEMO");
    EjercicioActual = 2026;
    // The code is read from the server rather than fixed here, because the expected SELECTs carry
    // it wherever a report keeps rows per user.
    CodUsuario = escalar("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario='DEMO'").toInt();
    for (const char* n : kFiltros)
      RegistroVentanas::Registrar(QString::fromLatin1(n), [nombre = QString::fromLatin1(n)](QWidget* padre) {
        return new FiltroInforme(nombre, padre);
      });
    Glob_QMB::RegistrarEnDespachador();
  }
  void TearDown() override {
    // The registered windows and tasks are not held by the fixture, so they are removed by hand
    // before the base closes the session.
    for (const char* n : kFiltros) RegistroVentanas::Olvidar(QString::fromLatin1(n));
    Despachador::OlvidarTodos();
    SesionDePrueba::TearDown();
  }
  // The user looks at the next filter and accepts it with F5 (or leaves it).
  void siguiente(bool aceptar) {
    // The script is only queued here and runs when a dialog opens, so each call serves one later
    // window.
    guion->guionesModales.push_back([this, aceptar](QDialog& d) {
      // The cast is unchecked: a script queued here may only meet windows made by the factories
      // registered in SetUp.
      auto& f = static_cast<FiltroInforme&>(d);
      // Everything up to the call to show records what the launcher preset, before the simulated
      // user touches anything; clearing first keeps values of the previous window out.
      vista = {};
      vista.ventana = f.objectName();
      vista.tarea = f.property("Tarea").toString();
      vista.titulo = f.windowTitle();
      vista.minMax = f.ChkMinMax->isChecked();
      vista.minMaxHabilitado = f.ChkMinMax->isEnabled();
      vista.fila1 = f.Check[1]->isChecked();
      vista.anioFijo = f.Check[0]->isChecked() && !f.Check[0]->isEnabled();
      vista.saldos = f.property("esSaldos").toBool();
      vista.aux = f.CheckAux[2]->isChecked() || f.CheckAux[9]->isChecked();
      f.show();
      f.activateWindow();
      // Without an active window there may be no focus widget, and the key press below would have
      // no target.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
      // The user gives the dates of the ticked rows.
      for (auto* fecha : {f.registroDesde, f.chequeDesde}) fecha->setValue(QDate(2026, 1, 1));
      // Both ranges are filled on every window, ticked or not, and stay inside 2026, the year set
      // in EjercicioActual.
      for (auto* fecha : {f.registroHasta, f.chequeHasta}) fecha->setValue(QDate(2026, 12, 31));
      QTest::keyClick(QApplication::focusWidget(), aceptar ? Qt::Key_F5 : Qt::Key_Escape);
      // The condition is read after the key because accepting is what completes it; the test later
      // puts this same text into the expected SELECT.
      vista.condicion = f.sSQLWhereFiltroConsulta;
      return d.result();
    });
  }
  GuionInteraccion guion;
  Vista vista;
};

// Each row of the table is one menu code, dispatched and accepted in turn. Cancelled runs at the
// end check window properties that the table does not cover.
TEST_F(LanzadoresInformes, CadaInformeFiltraConSusFilasEImprimeSuConsulta) {
  const QString usuario = QString::number(CodUsuario);
  struct Caso {
    int codigo;
    const char* ventana;
    const char* tarea;   // key printed; nullptr: the window prints by itself
    const char* titulo;
    const char* consulta;  // "%c" the filter's condition, "%u" the user's code
    bool minMaxHabilitado;
    bool anio;
    bool aux;
  } casos[] = {
      {139, "frmPDCI", "PARTE_DIARIO_CAJA_INGRESOS", "Parte Diario de Caja Ingresos", " SELECT *  FROM %t  WHERE %c",
       false, true, false},
      {172, "frmPDCI", "PARTE_DIARIO_CAJA_EGRESOS", "Parte Diario de Caja Egresos", " SELECT *  FROM %t  WHERE %c",
       false, true, false},
      {179, "frmFiltroLibroCaja", "LISTADO_CAJA", "Libro Caja", " SELECT *  FROM %t WHERE cod_usuario=%u", false, true,
       false},
      {154, "frmFiltroCompoSaldoCaja", "COMPOS_SALDO_CAJA", "Composición del Saldo de Caja",
       " SELECT *  FROM %t WHERE USUARIO= %u\r\r ORDER BY ORDEN ", false, true, false},
      {193, "frmFiltroChequesEmitidos", "LISTADO_CHEQUES_EMITIDOS", "Listado de Comprobantes Emitidos",
       " SELECT *  FROM %t  WHERE %c", true, true, true},
      {197, "FrmFiltroResumenMovDiarios", "RESUMEN_MOVIMIENTOS_DIARIOS", "Resumen de Movimientos Diarios",
       " SELECT *  FROM %t WHERE usuario=%u AND %c", false, true, true},
      {198, "FrmFiltroListadoDepositos", "LISTADO_DEPOSITOS", "Listado de Depósitos", " SELECT *  FROM %t  WHERE %c",
       true, true, false},
      {101, "frmFiltroBalance", "BALANCE_QUIMBALDA", "Balance de Quimbalda", " SELECT *  FROM %t WHERE usuario=%u", false,
       true, false},
      {102, "frmFiltroSaldosQuimbalda", "SALDOS_QUIMBALDA", "Saldos de Quimbalda", " SELECT *  FROM %t WHERE usuario=%u",
       false, true, false},
      {122, "frmFiltroSaldosQuimbalda", "SALDOS_QUIMBALDA", "Saldos de Quimbalda", " SELECT *  FROM %t WHERE usuario=%u",
       false, true, false},
      {110, "frmFiltroListadoSaldosConciliacion", "LISTADO_SALDOS_CONCILIACION",
       "Listado de Saldos de la Conciliación Bancaria", "", true, false, false},
      {129, "frmFiltroListadoSaldosConciliacion", "SALDOS_CONCILIA_RESUMEN",
       "Resumen de Saldos de la Conciliación Bancaria", "", true, false, false},
      {182, "frmFiltroOTB", nullptr, "", "", true, true, true},
      {104, "frmFiltroListadoCAIF", nullptr, "", "", false, false, false},
      {146, "frmFiltroChequesUsados", nullptr, "", "", true, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // Messages and the last request are cleared for each case, so the checks below speak of this
    // code alone.
    guion->registros.clear();
    FiltroInforme::impreso.reset();
    siguiente(true);
    Despachador::Despachar(c.codigo);
    const auto& impreso = FiltroInforme::impreso;
    // This one is an assertion because the remaining checks mean nothing on the wrong window; the
    // messages shown are printed, as they may tell why the expected one did not open.
    ASSERT_EQ(vista.ventana, QString::fromLatin1(c.ventana)) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    // Only 104 may open with the minimum and maximum box ticked; that it really does is checked
    // after the loop.
    EXPECT_FALSE(vista.minMax && c.codigo != 104);
    EXPECT_EQ(vista.minMaxHabilitado, c.minMaxHabilitado);
    // Code 104 also fixes the year although its table row says false, hence the exception.
    EXPECT_EQ(vista.anioFijo, c.anio || c.codigo == 104);
    EXPECT_EQ(vista.aux, c.aux);
    // Codes 102 and 122 share window, key, title and SELECT; the esSaldos property is what tells
    // them apart here.
    EXPECT_EQ(vista.saldos, c.codigo == 102);
    // Reports without a key (182, 104 and 146) must not reach Imprimir even when accepted, and
    // there is no SELECT to compare.
    if (!c.tarea) {
      EXPECT_FALSE(impreso.has_value());
      continue;
    }
    ASSERT_TRUE(impreso.has_value());
    EXPECT_TRUE(vista.fila1 || !c.anio);
    EXPECT_EQ(impreso->NomFisicoConsulta, QString::fromLatin1(c.tarea));
    EXPECT_EQ(impreso->NomLogicoConsulta, QString::fromUtf8(c.titulo));
    // The condition goes in last, so a "%t" or "%u" inside it is not replaced. With user code 7,
    // task 197 ends in "WHERE usuario=7 AND " followed by the window's condition.
    const QString esperada = QString::fromLatin1(c.consulta)
                                 .replace(QStringLiteral("%t"), QStringLiteral("OWNER_NALVO.COMPROBANTES_TRAN"))
                                 .replace(QStringLiteral("%u"), usuario)
                                 .replace(QStringLiteral("%c"), vista.condicion);
    // The comparison is exact, down to the double spaces and the two carriage returns in the
    // SELECT of task 154.
    EXPECT_EQ(impreso->QueryCondicion, esperada);
    // The condition-only reports run as they are on the window's table.
    if (esperada.contains(QStringLiteral(" WHERE ejercicio"))) {
      // Only a SELECT whose WHERE starts with the year gets here; those starting with a user
      // column do not match. Counting over it makes the server run the whole text, and a failure
      // is recognised by a result starting with "ERROR".
      EXPECT_FALSE(escalar(QStringLiteral("SELECT count(*) FROM (") + esperada + QStringLiteral(") x")).startsWith("ERROR"))
          << esperada.toStdString();
    }
  }
  // The daily cash report's window knows its task; the CAIF listing gets its own.
  siguiente(false);
  // Leaving with Escape is enough here, since the presets are recorded before the key is pressed.
  Despachador::Despachar(172);
  EXPECT_EQ(vista.tarea, QStringLiteral("PARTE_DIARIO_CAJA_EGRESOS"));
  siguiente(false);
  Despachador::Despachar(104);
  EXPECT_EQ(vista.tarea, QStringLiteral("CAIF_PAGA_PERCI"));
  EXPECT_TRUE(vista.minMax);
  siguiente(false);
  Despachador::Despachar(129);
  // The window's title has no "de" after "Resumen", while the title printed for the same task in
  // the table does; the two are separate texts.
  EXPECT_EQ(vista.titulo, QStringLiteral("Resumen Saldos de la Conciliación Bancaria"));
}

TEST_F(LanzadoresInformes, SinAceptarNoImprimeYLaAuditoriaQuedaCerrada) {
  FiltroInforme::impreso.reset();
  siguiente(false);
  // The audit check below expects "true/0": at least one row for the task, and none left in state
  // "I". A launcher that wrote no row at all would fail it too.
  Despachador::Despachar(182);
  EXPECT_FALSE(FiltroInforme::impreso.has_value());
  // Its rows, every one closed.
  EXPECT_EQ(escalar("SELECT (count(*) > 0) || '/' || count(*) FILTER (WHERE estado='I') FROM owner_nalvo.auditoria"
                    " WHERE tarea='REIMPRESION_OTB'"),
            QStringLiteral("true/0"));
  // The CAIF listing is checked like every other report: a user without
  // the right sees no filter.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.restricciones_usuario (sistema, tarea, usuario, permiso_acceso,"
                               " permiso_alta, permiso_baja, permiso_modi) VALUES ('Quimbalda', 'CAIF_PAGA_PERCI', 'DEMO',"
                               " 0, 0, 0, 0)"));
  guion->registros.clear();
  // No script is queued for this dispatch, because no window should open; the single record must
  // be the message of refusal.
  Despachador::Despachar(104);
  EXPECT_EQ(guion->registros.size(), 1u);
  EXPECT_EQ(guion->textos().size(), 1);
  // The restriction has to be removed or DEMO would stay barred from this task in later tests. The
  // checks above are expectations, not assertions, so this line is reached even when they fail.
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.restricciones_usuario WHERE tarea='CAIF_PAGA_PERCI' AND usuario='DEMO'"));
  guion->guionesModales.clear();
}

}  // namespace
}  // namespace pruebas
