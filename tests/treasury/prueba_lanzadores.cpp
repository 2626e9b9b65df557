// The treasury's task launchers chosen from the menu over the demo: each
// code reaches its launcher, which runs its window (a window of the test
// standing in for the one its library will register) with the table, query
// and members of its task; windows this version lacks answer with message
// 139 and the code; the windows that exist open.

#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "forms/ClaseForm.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaABM.h"
#include "platform/Formularios.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/masterdata/TareasMaestros.h"

namespace pruebas {
namespace {

// What a launcher left in the controller and the window when it opened.
struct Apertura {
  // Texts copied out of the controller and the window while the dialog is still open, so a test
  // can compare them after the launcher has returned.
  QString ventana, tarea, tabla, logico, campos, consulta, consultaAux, orden, detalle, propiedades, entrada, error;
  // Zero is a real value for all three, so -1 marks what was not read: no controller in the window
  // or, for filas, a controller without a main recordset.
  int version = -1, blanqueo = -1, filas = -1;
  // grilla and descargar start as true so that a test expecting false passes only when the value
  // really came from a controller.
  bool grilla = true, maestroDetalle = false, pideEntrada = false, descargar = true;
};

// A task window standing in for the one a library will register.
class VentanaTarea : public VentanaABM {
 public:
  // The object name is the registered name: siguiente() copies it into apertura.ventana, and that
  // is how a test knows which of these otherwise identical windows was opened.
  explicit VentanaTarea(const QString& nombre, QWidget* padre = nullptr) : VentanaABM(padre) {
    setObjectName(nombre);
    auto* l = new QVBoxLayout(this);
    auto* grilla = new QTableView(this);
    grilla->setObjectName(QStringLiteral("Grilla"));
    l->addWidget(grilla);
    l->addWidget(BarradeEstado());
  }
  // The task hooks are left empty so that the window adds no settings of its own: what the tests
  // read afterwards was put there by the launcher or by the base class.
  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
};

// Every window the launchers of these tests open.
const char* const kVentanas[] = {"frmCancelOrdenPago",
                                 "FrmCancelOrdenDevol",
                                 "frmBCECtasBancarias",
                                 "frmBCEItems",
                                 "frmIngresosRecaudacionClearing",
                                 "frmIngresosDINClearing",
                                 "FrmIngresosRecaudacionItems",
                                 "frmOrigenes_de_IngresoClearing",
                                 "frmOrigenes_IngresoItems",
                                 "frmRetenciones",
                                 "frmRetencionesItems",
                                 "frmREIM",
                                 "frmComprREIM",
                                 "frmEjerContable",
                                 "frmCalendContable",
                                 "frmConfigCheques",
                                 "frmConfigCodExport",
                                 "frmChAutomaticos",
                                 "frmTransfBancarias",
                                 "frmLUP_Cuentas",
                                 "frmDepositosEnGarantia",
                                 "frmResumenesBancarios",
                                 "frmResumenesBancariosItems",
                                 "frmConciliacionManual",
                                 "FrmEsquemaAIF",
                                 "frmEsquemaAIFItems",
                                 "frmDeudaExigible",
                                 "frmDeudaExigibleItems",
                                 "frmTipoMovimientosConc",
                                 "frmConciliaConfig",
                                 "frmExpCabeceras",
                                 "frmRetiroComprob",
                                 "frmRetiroComprobItems",
                                 "frmOrdenesBancarias",
                                 "frmConciliacionAutomatica",
                                 "frmImpExpGral",
                                 "frmDINCancelacionesClearing"};

// Fixture for the launchers. A test queues a script with siguiente(), dispatches a code or calls a
// launcher, and then reads what the script noted in apertura and the messages and windows recorded
// in guion. The script must be queued before the launch, since it runs while the window is open.
class Lanzadores : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be tested here
    // before logging in.
    if (IsSkipped()) return;
    entrarComo(QStringLiteral("DEMO"));
    // Only the launchers are registered here. The windows are left to each test, because one of
    // them needs the launchers to find no window at all.
    Glob_QMB::RegistrarEnDespachador();
  }
  // The window registry and the dispatcher outlive the fixture object, so both are emptied here;
  // otherwise the next test would find these windows registered. This also runs for tests that
  // registered no window.
  void TearDown() override {
    olvidarVentanas();
    Despachador::OlvidarTodos();
    SesionDePrueba::TearDown();
  }
  // Hides the base method so that a login through this fixture starts with the connections closed.
  // This lets a test change from DEMO to PARCIAL halfway through.
  void entrarComo(const QString& usuario) {
    cerrarConexiones();
    SesionDePrueba::entrarComo(usuario);
  }
  static void registrarVentanas() {
    // One factory per name. The lambda keeps its own copy of the name, because it is called later,
    // when a launcher asks for the window.
    for (const char* n : kVentanas)
      RegistroVentanas::Registrar(QString::fromLatin1(n), [nombre = QString::fromLatin1(n)](QWidget* padre) {
        // A new window for each opening, so nothing set on one by a launcher is carried over to
        // the next; the parent, when there is one, owns it.
        return new VentanaTarea(nombre, padre);
      });
  }
  static void olvidarVentanas() {
    for (const char* n : kVentanas) RegistroVentanas::Olvidar(QString::fromLatin1(n));
  }

  // The next window opened notes how; `ademas` acts in it before it closes.
  void siguiente(std::function<void(QDialog&)> ademas = {}) {
    // Each queued script serves one window, so siguiente() is called again before every launch.
    // The lambda keeps `this` and its own copy of `ademas`, which must therefore not refer to
    // anything that ends before the launch.
    guion->guionesModales.push_back([this, ademas](QDialog& d) {
      // Starts from the defaults so that no field survives from the previous opening. When no
      // window opens this never runs and apertura still holds the earlier values, which is why the
      // table test checks modales() first.
      apertura = {};
      apertura.ventana = d.objectName();
      // A window of another class, or one opened without a controller, leaves the defaults in
      // place; only its name and its dynamic properties are noted.
      if (auto* v = qobject_cast<VentanaABM*>(&d); v && v->cl) {
        const ClaseForm& c = *v->cl;
        apertura.tarea = c.ausNombreTarea;
        apertura.tabla = c.pfsNomFisicoTabla;
        apertura.logico = c.pfsNomLogicoTabla;
        apertura.campos = c.pfsCamposSELECT;
        apertura.consulta = c.pfsQuery;
        apertura.consultaAux = c.pfsQueryAux;
        apertura.orden = c.pfsCampoOrden;
        // A task without a detail window gives an empty text, which is what the tables of cases
        // write for it.
        apertura.detalle = c.FormDetalle ? c.FormDetalle->objectName() : QString();
        apertura.version = c.Version;
        apertura.blanqueo = c.pfTipoBlanqueoControl;
        apertura.grilla = c.pfbHayGrilla;
        apertura.maestroDetalle = c.pfbFormMaestroDetalle;
        apertura.pideEntrada = c.pfbPideParametrosEntrada;
        apertura.descargar = c.pfbDescargarForm;
        QStringList entrada;
        // GetArrayLen(3) is used as the last index, not as a count, hence the `<=`. With a length
        // of 3 the items 0 to 3 are read, and year 2026 with number 1 gives "2026|1||"; with a
        // length of 2 it gives "2026|1|". A length of 0 is read as no parameters.
        for (int i = 0; c.GetArrayLen(3) > 0 && i <= c.GetArrayLen(3); ++i) entrada << c.GetItemArray(3, i).toString();
        apertura.entrada = entrada.join(u'|');
        // Keeps "the query returned nothing" (0) apart from "there is no main recordset" (-1).
        apertura.filas = c.pfrecPrincipal() ? int(c.pfrecPrincipal()->RecordCount()) : -1;
      }
      // Launchers pass values to their window as dynamic properties, which are collected here as
      // "name=value".
      QStringList props;
      for (const QByteArray& p : d.dynamicPropertyNames())
        if (!p.startsWith("_q_")) props << QString::fromLatin1(p) + u'=' + d.property(p.constData()).toString();
      // Sorted so that the text does not depend on the order in which the launcher set them. The
      // sort is case sensitive and puts capitals first: "Sufijo=EA" comes before
      // "idTipoCance='A'", and expected texts must be written in that order.
      props.sort();
      apertura.propiedades = props.join(u';');
      // Runs after everything has been noted, so what `ademas` changes in the window does not show
      // in apertura.
      if (ademas) ademas(d);
      // The window always ends as rejected, so no launcher sees an accepted dialog in these tests.
      return int(QDialog::Rejected);
    });
  }
  // Counts the modal windows recorded since guion->registros was last cleared; a test that
  // launches several tasks has to clear it between them for the count to mean one launch.
  int modales() {
    int n = 0;
    for (const auto& r : guion->registros) n += r.tipo == QStringLiteral("modal");
    return n;
  }

  GuionInteraccion guion;
  Apertura apertura;
};

// Every code of the menu, from the dispatcher to the window: its task, its
// table and query (run on the server: every launcher that lists all rows
// gets them all), and the members its window needs.
TEST_F(Lanzadores, CadaCodigoLlegaASuVentanaConSuTablaConsultaYMiembros) {
  // Without these windows the launchers would answer with message 139 instead of opening anything.
  registrarVentanas();
  struct Caso {
    int codigo;
    const char* ventana;
    const char* tarea;
    const char* tabla;  // without the owner
    const char* logico;
    const char* consulta;  // what the query ends with
    // Object name of the detail window, empty when the task has none.
    const char* detalle;
    // In the form siguiente() builds: "name=value" pairs joined by semicolons, sorted with
    // capitals first.
    const char* propiedades;
    int version;
    int blanqueo;
    bool maestroDetalle;
    const char* todas;  // count of every row the query must give; nullptr: no row asked for
  } casos[] = {
      {171, "frmCancelOrdenPago", "CANCELACION_ORDEN_PAGO", "ORDEN_PAGO", "Ordenes de Pago",
       "WHERE OP.Ejercicio = 0 AND OP.Nro_Cance=0", "", "Sufijo=;idTipoCance='P'", 2, 0, true, nullptr},
      {113, "frmCancelOrdenPago", "CANCELACION_ORDEN_PAGOEA", "ORDEN_PAGOEA",
       "Ordenes de Deudas de Ejercicios Antriores", "WHERE OP.Ejercicio = 0 AND OP.Nro_Cance=0", "",
       "Sufijo=EA;idTipoCance='A'", 2, 0, true, nullptr},
      {199, "FrmCancelOrdenDevol", "CANCELACION_ORDEN_DEVOL", "ORDEN_DEVOL", "Ordenes de Devolución",
       "WHERE OP.Ejercicio = 0 AND OP.Nro_Cance=0", "", "DescrTipoOrden=Devolución;Sufijo=Devol;idTipoCance='D'", 2, 0,
       true, nullptr},
      {112, "FrmCancelOrdenDevol", "CANCELACION_ORDEN_REGUL", "REGUL_GASTOS", "Ordenes de Regularización de Gastos",
       "AND OP.Nro_Cance=0", "", "DescrTipoOrden=Regularización;Sufijo=Regul;idTipoCance='R'", 2, 0, true, nullptr},
      {119, "FrmCancelOrdenDevol", "CANCELACION_ORDEN_REGUL_EX", "REGUL_GASTOS_EX",
       "Ordenes de Regularización de Gastos Extrapresupuestarios", "AND OP.Nro_Cance=0", "",
       "DescrTipoOrden=Regularización;Sufijo=Regul_Ex;idTipoCance='E'", 2, 0, true, nullptr},
      {143, "frmBCECtasBancarias", "SUC_BANCARIAS", "BENEFICIARIOS", "Cuentas Bancarias Beneficiarios",
       "beneficiarios.cod_prov= proveedores.cod_prov)", "frmBCEItems", "", 2, 2, true,
       "SELECT count(*) FROM owner_nalvo.beneficiarios"},
      {138, "frmIngresosRecaudacionClearing", "INGRESOS", "INGRESOS", "Ingresos por recaudación",
       "FROM OWNER_NALVO.INGRESOS WHERE Ejercicio=0", "FrmIngresosRecaudacionItems", "", 2, 2, true, nullptr},
      {170, "frmIngresosDINClearing", "OTROS_INGRESOS", "INGRESOS", "Otros Ingresos", "WHERE Ejercicio=0",
       "FrmIngresosRecaudacionItems", "", 2, 2, true, nullptr},
      {165, "frmOrigenes_de_IngresoClearing", "DEPOSITOS", "ORIGENES_DE_INGRESO", "Orígenes de Ingreso",
       "WHERE Ejercicio=0", "frmOrigenes_IngresoItems", "", 2, 2, true, nullptr},
      {175, "frmRetenciones", "DEPOSITOS_REIM", "ORIGENES_DE_INGRESO", "Depósito de Retenciones Impositivas",
       "WHERE Ejercicio=0", "frmRetencionesItems", "", 2, 2, true, nullptr},
      {178, "frmRetenciones", "DEPOSITO_TRANF", "ORIGENES_DE_INGRESO", "Depósito de Transferencia Bancarias",
       "WHERE Ejercicio=0", "frmRetencionesItems", "", 2, 2, true, nullptr},
      {173, "frmREIM", "REIM", "REIM_QUIMBALDA", "Retenciones Impositivas", "WHERE Ejercicio = 2000 AND docu_nro=0",
       "frmComprREIM", "", 2, 0, true, nullptr},
      {147, "frmEjerContable", "MODIF_ANIO_EJERCICIO", "", "Modificación del Año de ejercicio contable", "", "", "", 0,
       0, false, nullptr},
      {144, "frmCalendContable", "CALENDARIO_CONTABLE", "", "Calendario Contable", "", "", "", 0, 0, false, nullptr},
      {183, "frmConfigCheques", "CONFIG_CHEQUES", "CONFIG_CHEQUES", "Configuración de Impresión de Cheques",
       "WHERE documento=''", "", "", 2, 0, false, nullptr},
      {132, "frmConfigCodExport", "COD_EXPORT", "QMB_ORDENES_BANCARIAS_CONFIG",
       "Configuración de Códigos de Exportación", "FROM OWNER_NALVO.QMB_ORDENES_BANCARIAS_CONFIG", "", "", 2, 0, false,
       "SELECT count(*) FROM owner_nalvo.qmb_ordenes_bancarias_config"},
      {177, "frmTransfBancarias", "TRANSF_BANCO", "COMPROBANTES_TRAN", "Transferencias Bancarias", "where (1=2)", "",
       "", 2, 2, false, nullptr},
      {187, "frmLUP_Cuentas", "LUP_CUENTAS", "LUP_CUENTAS", "Cuentas Contables",
       "WHERE ejercicio = 2026 ORDER BY ejercicio, cuenta", "", "", 2, 0, false,
       "SELECT count(*) FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026"},
      {0, "frmDepositosEnGarantia", "DEPOSITOS_GARANTIA", "QMB_DEPOSITOS_GARANTIAS", "Depositos en Garantia",
       "WHERE nro_rec=-1", "", "", 2, 0, false, nullptr},
      {123, "frmDepositosEnGarantia", "DEPOSITOS_GARANTIA", "QMB_DEPOSITOS_GARANTIAS", "Depositos en Garantia",
       "WHERE nro_rec=-1", "", "", 2, 0, false, nullptr},
      {106, "frmResumenesBancarios", "RESUMEN_BANCARIO", "QMB_RESUMENES_BANCARIOS", "Resumen Bancario",
       "WHERE Numero = 0", "frmResumenesBancariosItems", "", 2, 2, true, nullptr},
      {108, "frmConciliacionManual", "CONCILIACION_MANUAL", "QMB_RESUMENES_BANCARIOS", "Conciliación Manual", "", "",
       "", 2, 2, true, nullptr},
      {120, "FrmEsquemaAIF", "PROGCAJ_ESQUEMA_AIF", "QMB_AHORRO_CAB", "Esquema Ahorro - Inversión - Financiamiento",
       "WHERE Ejercicio=0 AND Numero=0", "frmEsquemaAIFItems", "", 2, 2, true, nullptr},
      {121, "frmDeudaExigible", "PROGCAJ_DEUDA", "QMB_DEUDA_CAB", "Deuda Exigible del Ejercicio",
       "WHERE Ejercicio=0 AND Numero=0", "frmDeudaExigibleItems", "", 2, 2, true, nullptr},
      {105, "frmTipoMovimientosConc", "QMB_TIPO_MOVIMIENTOS_CONC", "QMB_TIPO_MOVIMIENTOS_CONC",
       "Tipo de Movimientos Bancarios", "FROM OWNER_NALVO.QMB_TIPO_MOVIMIENTOS_CONC", "", "", 2, 2, false,
       "SELECT count(*) FROM owner_nalvo.qmb_tipo_movimientos_conc"},
      {200, "frmConciliaConfig", "QMB_CONFIG_CONCILIA_BIP", "QMB_CONFIGURA_CONCILIACION",
       "Configuración de Movimientos de Conciliación Bancaria", "FROM OWNER_NALVO.QMB_CONFIGURA_CONCILIACION", "", "",
       2, 2, false, "SELECT count(*) FROM owner_nalvo.qmb_configura_conciliacion"},
      {130, "frmExpCabeceras", "EXP_CABECERAS", "QMB_EXP_CABECERA_OTB", "cabeceras de exportación",
       "FROM OWNER_NALVO.QMB_EXP_CABECERA_OTB", "", "", 2, 2, false,
       "SELECT count(*) FROM owner_nalvo.qmb_exp_cabecera_otb"},
      {176, "frmRetiroComprob", "RETIRO_COMPROB", "QMB_VIS_RETIROCOMPROB", "Retiro de Comprobantes", "",
       "frmRetiroComprobItems", "", 2, 2, true, nullptr},
      {168, "frmOrdenesBancarias", "ORDENES_BANCARIAS", "COMPROBANTES", "Orden Transferencia Bancaria ",
       "WHERE ejercicio=0 ", "", "TipoImpresion=I", 2, 2, false, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // Makes modales() and textos() speak of this case alone.
    guion->registros.clear();
    siguiente();
    Despachador::Despachar(c.codigo);
    // Stops the test here, because without a window the checks below would compare the values left
    // by the previous case.
    ASSERT_EQ(modales(), 1) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(apertura.ventana, QString::fromLatin1(c.ventana));
    EXPECT_EQ(apertura.tarea, QString::fromUtf8(c.tarea));
    // The owner is added only when there is a table: ORDEN_PAGO becomes OWNER_NALVO.ORDEN_PAGO,
    // while the year change (147) must leave the name wholly empty and not a bare owner.
    EXPECT_EQ(apertura.tabla.toUpper(),
              *c.tabla ? QStringLiteral("OWNER_NALVO.") + QString::fromLatin1(c.tabla) : QString());
    EXPECT_EQ(apertura.logico, QString::fromUtf8(c.logico));
    const QString consulta = QString::fromUtf8(c.consulta);
    // Every text ends with the empty text, so an empty expectation needs its own branch: there the
    // query itself must be empty. Elsewhere only the tail is compared, without regard to case.
    EXPECT_TRUE(consulta.isEmpty() ? apertura.consulta.isEmpty()
                                   : apertura.consulta.endsWith(consulta, Qt::CaseInsensitive))
        << apertura.consulta.toStdString();
    EXPECT_EQ(apertura.detalle, QString::fromLatin1(c.detalle));
    // Compared whole, so a property too many fails as well as one that is lacking.
    EXPECT_EQ(apertura.propiedades, QString::fromUtf8(c.propiedades));
    EXPECT_EQ(apertura.version, c.version);
    EXPECT_EQ(apertura.blanqueo, c.blanqueo);
    EXPECT_EQ(apertura.maestroDetalle, c.maestroDetalle);
    // Only the retentions' row of the menu asks for a given year.
    EXPECT_EQ(apertura.pideEntrada, c.codigo == 173);
    // The query ran: no row unless the task lists them all.
    const int filas = apertura.consulta.isEmpty() ? -1 : c.todas ? escalar(QString::fromLatin1(c.todas)).toInt() : 0;
    // Three outcomes: 147 has no query and gives -1; 171 filters on year 0 and gives 0; 143 lists
    // everything and must match the count the server gives for beneficiarios.
    EXPECT_EQ(apertura.filas, filas);
  }
  // The transfers' search template and the income column list.
  siguiente();
  Despachador::Despachar(177);
  EXPECT_TRUE(apertura.consultaAux.endsWith(QStringLiteral("FROM OWNER_NALVO.COMPROBANTES_TRAN WHERE (@)"),
                                            Qt::CaseInsensitive));
  // Apertura starts with true, so false here was read from the controller of the transfers'
  // window.
  EXPECT_FALSE(apertura.grilla);
  siguiente();
  Despachador::Despachar(170);
  // The column list starts with a blank, which is part of the text compared.
  EXPECT_TRUE(apertura.campos.startsWith(
      QStringLiteral(" ejercicio,nro_orden,docu_tipo,docu_nro,fecha_doc,fecha_de_registro,")));
  EXPECT_TRUE(apertura.campos.endsWith(QStringLiteral("estado,fecha_anul,asiento")));
}

// The year and number given to the launcher as text end up in two places: the WHERE of the query
// and, when a record is really asked for, the entry parameters of the window.
TEST_F(Lanzadores, UnRegistroPedidoLlegaALaVentanaComoParametrosDeEntrada) {
  registrarVentanas();
  struct Caso {
    // Kept as text, as the launcher receives it, so that zeros on the left and texts that are no
    // number can be tried. "0000" with number 7 still counts as year 0: the query looks for 0 and
    // 7, and no entry parameters are passed.
    const char* ejercicio;
    const char* numero;
    bool pide;
    const char* entrada;
    const char* consulta;
  } casos[] = {
      {"0", "0", false, "", "WHERE OP.Ejercicio = 0 AND OP.Nro_Cance=0"},
      {"0000", "7", false, "", "WHERE OP.Ejercicio = 0 AND OP.Nro_Cance=7"},
      {"2026", "1", true, "2026|1||", "WHERE OP.Ejercicio = 2026 AND OP.Nro_Cance=1"},
      // A text that is no number asks for nothing and never reaches the SQL.
      {"2026 OR 1=1", "1", false, "", "WHERE OP.Ejercicio = 0 AND OP.Nro_Cance=1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ejercicio);
    siguiente();
    // Called directly, since the dispatcher takes only a code and could not pass a year and a
    // number.
    Glob_QMB::AbrirCancelacionOrdenPagoEA(QStringLiteral("CANCELACION_ORDEN_PAGOEA"), QString::fromLatin1(c.ejercicio),
                                          QString::fromLatin1(c.numero));
    EXPECT_EQ(apertura.pideEntrada, c.pide);
    EXPECT_EQ(apertura.entrada, QString::fromLatin1(c.entrada));
    EXPECT_TRUE(apertura.consulta.endsWith(QString::fromLatin1(c.consulta))) << apertura.consulta.toStdString();
    // Shows that the query was run, without fixing how many rows the demo holds for the record.
    EXPECT_GE(apertura.filas, 0);
  }
  // The schemes take year and number with two places for them.
  siguiente();
  Glob_QMB::AbrirDeudaExigible(QStringLiteral("PROGCAJ_DEUDA"), 2026, 1);
  EXPECT_TRUE(apertura.pideEntrada);
  EXPECT_EQ(apertura.entrada, QStringLiteral("2026|1|"));
  // Compared with the server's own count, so the check does not depend on whether the demo has
  // that scheme.
  EXPECT_EQ(apertura.filas,
            escalar("SELECT count(*) FROM owner_nalvo.qmb_deuda_cab WHERE ejercicio=2026 AND numero=1").toInt());
}

TEST_F(Lanzadores, ElDocumentoDeDeudaInternaVuelveDeSuVentana) {
  registrarVentanas();
  const QString campos = QStringLiteral("ejercicio,nro_orden,docu_tipo,docu_nro,fecha_doc,estado");
  // No document yet: the window creates one and leaves its number.
  siguiente([](QDialog& d) {
    // The launcher was given an empty QVariant as the number, and the window must read it as null
    // and not as 0.
    EXPECT_TRUE(d.property("iNroDin").isNull());
    // The property is the way back: the launcher returns what the window leaves in iNroDin. It
    // does so although the script ends the dialog as rejected.
    d.setProperty("iNroDin", 77);
  });
  const QVariant n = Glob_QMB::AbrirDinCancelacion(
      QStringLiteral("frmDINCancelacionesClearing"), QStringLiteral("FrmIngresosRecaudacionItems"),
      QStringLiteral("CANCELACION_ORDEN_DEVOL"), QVariant(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("1500.5")), campos, false);
  EXPECT_EQ(n.toInt(), 77);
  // With no number given the query looks for Docu_Nro=-1, so it brings no existing document.
  EXPECT_TRUE(apertura.consulta.endsWith(
      QStringLiteral("WHERE Ejercicio=2026 AND Docu_Nro=-1 AND Docu_Tipo='DIN' AND Tipo_De_Ingreso='D'")))
      << apertura.consulta.toStdString();
  EXPECT_EQ(apertura.logico, QStringLiteral("Otros Ingresos"));
  // The default in Apertura is true, so this false comes from the controller.
  EXPECT_FALSE(apertura.descargar);
  // The properties were noted before the script wrote 77, so the text compared stops at the name
  // iNroDin and says nothing of its value.
  EXPECT_TRUE(
      apertura.propiedades.startsWith(QStringLiteral("ModoConsulta=false;bDevolucion=true;dImporteDIN=1500.5;iNroDin")))
      << apertura.propiedades.toStdString();
  // Another task: no logical name of its own, no devolution; a number given
  // comes back when the window leaves it.
  siguiente();
  // This script does not touch iNroDin, so the 12 that went in must be the 12 that comes out.
  EXPECT_EQ(Glob_QMB::AbrirDinCancelacion(QStringLiteral("frmDINCancelacionesClearing"), {}, QStringLiteral("REIM"), 12,
                                          plataforma::Decimal(), campos, true)
                .toInt(),
            12);
  EXPECT_EQ(apertura.logico, QString());
  EXPECT_TRUE(apertura.propiedades.contains(QStringLiteral("bDevolucion=false")));
  // The blank after 12 matters: without it, a query for 120 would pass too.
  EXPECT_TRUE(apertura.consulta.contains(QStringLiteral("Docu_Nro=12 ")));
  // The window must not remain at the head of the loaded forms once the call has returned. The
  // empty list is tested first because first() needs at least one element.
  EXPECT_TRUE(plataforma::formulariosCargados().isEmpty() ||
              !plataforma::formulariosCargados().first()->objectName().startsWith(QStringLiteral("frmDIN")));
}

// The menu as this version ships it: every code reaches a launcher; the
// codes whose windows no library has registered say so with 139 and their
// code, and those whose windows exist open them.
TEST_F(Lanzadores, SinSuVentanaCadaCodigoDice139YLasQueExistenAbren) {
  // 163: the jurisdictions' launcher is registered by the master-data
  // library with its window (it runs on the auxiliary connection).
  for (const Despachador::Pedido& p : Despachador::Tabla()) {
    if (!p.enDesarrollo && p.codigo != 150 && p.codigo != 163) {
      // An EXPECT, not an ASSERT, so that one run names every code without a launcher.
      EXPECT_TRUE(Despachador::EstaRegistrado(p.codigo)) << p.codigo;
    }
  }
  // Read once; its '@' is the place where each code goes.
  const QString texto139 = mensaje(139);
  // registrarVentanas() is not called in this test: that is what leaves these launchers without a
  // window. A code whose window becomes registered has to leave this list.
  for (int codigo : {0,   101, 102, 104, 105, 106, 107, 108, 110, 112, 113, 119, 120, 121, 122, 123, 128,
                     129, 130, 131, 132, 138, 139, 143, 146, 147, 154, 165, 168, 170, 171, 172, 173, 175,
                     176, 177, 178, 179, 182, 183, 185, 186, 187, 192, 193, 197, 198, 199, 200}) {
    guion->registros.clear();
    Despachador::Despachar(codigo);
    // replace() changes the text it is called on, so it works on a copy; otherwise the '@' would
    // be gone after the first code. For 105 the only message must be the template with 105 in that
    // place.
    EXPECT_EQ(guion->textos(), QStringList{QString(texto139).replace(u'@', QString::number(codigo))}) << codigo;
    EXPECT_EQ(modales(), 0) << codigo;
  }
  guion->registros.clear();
  Despachador::Despachar(184);
  // Code 184 does nothing that can be seen: neither a message nor a window is recorded.
  EXPECT_TRUE(guion->registros.empty());
  // The accounting calendar's library registers its window: it opens.
  TareasMaestros::RegistrarVentanas();
  // No script is queued for this window, so apertura is not filled; the record kept by guion tells
  // which one opened.
  Despachador::Despachar(144);
  ASSERT_EQ(modales(), 1) << guion->textos().join('|').toStdString();
  EXPECT_EQ(guion->registros.back().prompt, QStringLiteral("frmCalendContable"));
  RegistroVentanas::Olvidar(QStringLiteral("frmCalendContable"));
  // frmParametricas is not in kVentanas, so TearDown would not remove it and it would stay
  // registered for later tests.
  RegistroVentanas::Olvidar(QStringLiteral("frmParametricas"));
}

TEST_F(Lanzadores, CadaTareaPideSusDerechosYCierraSuAuditoria) {
  registrarVentanas();
  // Gives "rows/open rows" for a task in the audit table, counting as open those in state 'I'.
  // "1/0" therefore means one run, already closed; since the total is compared too, the task must
  // be launched just once before asking.
  const auto abiertas = [](const char* tarea) {
    return escalar(
        QStringLiteral("SELECT count(*) || '/' || count(*) FILTER (WHERE estado='I') FROM owner_nalvo.auditoria"
                       " WHERE tarea='%1'")
            .arg(QLatin1String(tarea)));
  };
  // The beneficiaries' export and the bank reconciliation run without a
  // controller of their own: still checked, and their audit row closed.
  siguiente();
  Despachador::Despachar(131);
  EXPECT_EQ(apertura.ventana, QStringLiteral("frmImpExpGral"));
  EXPECT_TRUE(apertura.propiedades.contains(QStringLiteral("Tarea=EXP_BENEF")));
  EXPECT_EQ(abiertas("EXP_BENEF"), QStringLiteral("1/0"));
  siguiente();
  Despachador::Despachar(107);
  EXPECT_EQ(apertura.ventana, QStringLiteral("frmConciliacionAutomatica"));
  EXPECT_EQ(abiertas("CONCILIACION_AUTOMATICA"), QStringLiteral("1/0"));

  // A task with a password asks it first; left unanswered, no window.
  guion->registros.clear();
  Despachador::Despachar(186);
  // One modal only: the password window, checked below. A second one would mean that the task
  // opened without an answer.
  EXPECT_EQ(modales(), 1);
  ASSERT_FALSE(guion->registros.empty());
  EXPECT_EQ(guion->registros[0].prompt, QStringLiteral("frmClaveTarea"));

  // A user without the right sees no window.
  entrarComo(QStringLiteral("PARCIAL"));
  guion->registros.clear();
  for (int codigo : {183, 175, 186}) Despachador::Despachar(codigo);
  // Code 186 asks DEMO for a password, yet here not even that window appears: the right is checked
  // before the password.
  EXPECT_EQ(modales(), 0);
  // One message for each of the three codes refused.
  EXPECT_EQ(guion->textos().size(), 3) << guion->textos().join('|').toStdString();
}

TEST_F(Lanzadores, LasOrdenesDeTransferenciaBorranSoloLasFilasDelUsuarioSinConfirmar) {
  registrarVentanas();
  const QString otro = escalar("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario='PARCIAL'");
  // Documents 1 and 2 belong to the session's user and 3 to PARCIAL. They are inserted through
  // another connection, so they are already committed when the launcher runs.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_qmb_otb_rpt (ejercicio, nro_otb, usuario) VALUES "
                               "(2026, 1, %1), (2026, 2, %1), (2026, 3, %2)")
                    .arg(CodUsuario)
                    .arg(otro));
  // Work of the user's own, pending on the main connection.
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
      QStringLiteral("INSERT INTO owner_nalvo.tmp_cancelaciones (usuario, ejercicio, nro_op) VALUES (%1, 2026, 999)")
          .arg(CodUsuario)));
  siguiente();
  Despachador::Despachar(168);
  EXPECT_EQ(apertura.ventana, QStringLiteral("frmOrdenesBancarias"));
  // The count has no condition on the user and still gives 0, although row 3 is there until the
  // end: the user's connection is not shown the rows of others. That is why the surviving row is
  // looked for from the other session.
  EXPECT_EQ(
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_otb_rpt")).texto(),
      QStringLiteral("0"));
  // Nothing was committed: another session still sees every row and no
  // pending change.
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.tmp_qmb_otb_rpt"), QStringLiteral("3"));
  // Had the launcher committed its delete, this pending row would have been committed with it and
  // would be seen here.
  EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.tmp_cancelaciones WHERE nro_op=999"), QStringLiteral("0"));
  // Only now do both changes become final: the delete made by the launcher and the user's own
  // insert.
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")));
  // Rows 1 and 2 are gone and PARCIAL's row 3 remains, which shows that the delete was limited to
  // the user.
  EXPECT_EQ(escalar("SELECT string_agg(nro_otb::text, ',') FROM owner_nalvo.tmp_qmb_otb_rpt"), QStringLiteral("3"));
  // After the COMMIT no rollback can undo these rows, so they are removed by hand, through the
  // administrator because they belong to two users.
  ejecutarAdmin(
      QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_otb_rpt; DELETE FROM owner_nalvo.tmp_cancelaciones"
                     " WHERE nro_op=999"));
}

}  // namespace
}  // namespace pruebas
