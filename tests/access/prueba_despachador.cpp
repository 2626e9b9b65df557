// The task dispatcher: the fixed table of codes, the launchers that
// subsystems register, and what the user sees for a code nothing handles.

#include "access/Despachador.h"
#include "SesionDePrueba.h"

#include <set>
#include <stdexcept>

namespace {

using Despachador::Pedido;

// Joins a connected DEMO session to an empty set of launchers, so each test sees just the ones it
// registers.
class Despachos : public pruebas::SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (HasFatalFailure()) return;
    conectarComo("DEMO");
    Despachador::OlvidarTodos();
  }
  // The launchers capture this fixture through "this", and the registry outlives it. They must be
  // forgotten before it is destroyed.
  void TearDown() override {
    Despachador::OlvidarTodos();
    SesionDePrueba::TearDown();
  }
  // Registers a launcher that notes every request it gets.
  void anotarEn(int codigo) {
    Despachador::Registrar(codigo, [this](const Pedido& p) { recibidos.push_back(p); });
  }
  // Copies of the requests in the order they reached their launchers.
  std::vector<Pedido> recibidos;
};

TEST(TablaDelDespachador, TieneUnaFilaPorCadaCodigoDelMenuYNingunaParaLosDemas) {
  std::set<int> conFila;
  for (const Pedido& p : Despachador::Tabla()) {
    conFila.insert(p.codigo);
    // Each row must lead somewhere: either it is marked as in development or it names a launcher.
    EXPECT_TRUE(p.enDesarrollo || !p.lanzador.isEmpty()) << p.codigo;
  }
  // A set drops repeats, so the two sizes agree only if no code has two rows.
  EXPECT_EQ(conFila.size(), Despachador::Tabla().size()) << "códigos repetidos";
  // 163: the jurisdictions' maintenance, which the menu offers besides the lookups;
  // 201: the bank-book and statement workbooks, a task of their own here.
  EXPECT_EQ(conFila.size(), 92u);
  // Codes inside the range of the menu and just outside it, such as -1 and 256, must give a null
  // row and not a neighbour's.
  for (int codigo : {-1, 1, 50, 100, 133, 134, 164, 166, 167, 169, 180, 181, 189, 195, 202, 255, 256})
    EXPECT_EQ(Despachador::FilaDe(codigo), nullptr) << codigo;

  // Codes that share a routine, told apart by what they hand it.
  struct Caso {
    int codigo;
    const char* tarea;
    const char* lanzador;
    const char* ventana;
    const char* otro;  // title, kind letter or fiscal year, whichever tells it apart
  } casos[] = {
      {0, "DEPOSITOS_GARANTIA", "AbrirDepositosGarantia", "", "0"},
      {123, "DEPOSITOS_GARANTIA", "AbrirDepositosGarantia", "", "0"},
      {128, "LIBRO_BANCOS", "AbrirFiltroLibroBancosFechaDoc", "frmFiltroLibroBancosFechaDoc", ""},
      {185, "LIBRO_BANCOS", "AbrirFiltroLibroBancos", "frmFiltroLibroBancos", ""},
      {143, "SUC_BANCARIAS", "AbrirCuentasBancariasBeneficiarios", "frmBCECtasBancarias", ""},
      {158, "SUC_BANCARIAS", "AbrirSucursalesBancarias", "frmSucBancarias", "0"},
      {136, "BENEFICIARIOS", "AbrirBeneficiariosCesionariosEmbargos", "frmBeneficiarios", "Beneficiarios y poderes"},
      {141, "EMBARGOS", "AbrirBeneficiariosCesionariosEmbargos", "frmEmbargos", "Embargos"},
      {159, "CESIONARIOS", "AbrirBeneficiariosCesionariosEmbargos", "frmCesionarios", "Cesionarios"},
      {175, "DEPOSITOS_REIM", "AbrirDepositosRetencionesTransferencias", "frmRetenciones", ""},
      {178, "DEPOSITO_TRANF", "AbrirDepositosRetencionesTransferencias", "frmRetenciones", ""},
      {103, "CONSULTA_OD_CANCELADAS", "AbrirConsultaGenerica", "frmFiltroODCanceladas", "D"},
      {114, "CONSULTA_OR_EX_CANCELADAS", "AbrirConsultaGenerica", "frmFiltroODCanceladas", "E"},
      {190, "CONSULTA_EGRESOS", "AbrirConsultaGenerica", "frmFiltroEgresosCancelaciones", "OP"},
      {173, "REIM", "AbrirREIM", "", "2000"},
      {150, "CAMB_CONTRASEÑA", "AbrirCambioContrasenia", "frmContrasenias", ""},
      {101, "", "ImprimirBalance", "", ""},
  };
  for (const Caso& c : casos) {
    const Pedido* p = Despachador::FilaDe(c.codigo);
    // FilaDe gives null for a code without a row, so this has to stop the test before p is used.
    ASSERT_TRUE(p) << c.codigo;
    EXPECT_EQ(p->tarea, QString::fromUtf8(c.tarea)) << c.codigo;
    EXPECT_EQ(p->lanzador, c.lanzador) << c.codigo;
    EXPECT_EQ(p->ventana, c.ventana) << c.codigo;
    const QString otro = QString::fromUtf8(c.otro);
    // An empty otro asks for nothing. Otherwise one of the four fields must hold it: for 173,
    // "2000" is found in the fiscal year. The check does not say which field matched.
    EXPECT_TRUE(otro.isEmpty() || p->titulo == otro || p->tipo == otro || p->ejercicio == otro || p->numero == otro)
        << c.codigo;
  }
  // One opener serves every code table.
  EXPECT_EQ(Despachador::RegistrarLanzador("AbrirParametrica", [](const Pedido&) {}), 11);
  // A code without a row cannot be registered.
  EXPECT_FALSE(Despachador::Registrar(133, [](const Pedido&) {}));
  // This is a plain TEST with no fixture to clean up after it, so it empties the shared registry
  // itself.
  Despachador::OlvidarTodos();
}

TEST_F(Despachos, UnCodigoRegistradoLlegaASuLanzadorConLosDatosDeSuFila) {
  pruebas::GuionInteraccion guion;
  anotarEn(138);
  anotarEn(170);
  // Dispatched in the opposite order to the registration, so the list shows the order of the
  // requests and each code reaching its own launcher.
  Despachador::Despachar(170);
  Despachador::Despachar(138);
  ASSERT_EQ(recibidos.size(), 2u);
  EXPECT_EQ(recibidos[0].tarea, "OTROS_INGRESOS");
  EXPECT_EQ(recibidos[0].ventana, "frmIngresosDINClearing");
  EXPECT_EQ(recibidos[0].ventanaDetalle, "FrmIngresosRecaudacionItems");
  EXPECT_EQ(recibidos[0].campos, "*");
  EXPECT_EQ(recibidos[1].ventana, "frmIngresosRecaudacionClearing");
  // Keeps the last code dispatched, as text: 170 came first and 138 replaced it.
  EXPECT_EQ(CodFormularioActual, "138");
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Despachos, LoQueNadieAtiendeDiceQueNoEstaDisponible) {
  // The text has an "@" where the code goes, so the expected message for 133 is this one with
  // "133" in its place.
  const QString noDisponible = mensaje(139);
  struct Caso {
    int codigo;
    QStringList textos;
    QStringList titulos;
  } casos[] = {
      {133, {QString(noDisponible).replace('@', "133")}, {"Aviso"}},
      {201, {QString(noDisponible).replace('@', "201")}, {"Aviso"}},
      {-4, {QString(noDisponible).replace('@', "-4")}, {"Aviso"}},
      // In the table, but its subsystem has not registered a launcher yet.
      {171, {QString(noDisponible).replace('@', "171")}, {"Aviso"}},
      {135, {"Opción en Desarrollo"}, {"Atención"}},
      {174, {"Opción en Desarrollo"}, {"Atención"}},
      {255, {}, {}},
      {184, {}, {}},  // its routine opens nothing
  };
  for (const Caso& c : casos) {
    // A new recorder for each case, so the messages of one code are not counted for the next.
    pruebas::GuionInteraccion guion;
    Despachador::Despachar(c.codigo);
    EXPECT_EQ(guion->textos(), c.textos) << c.codigo;
    EXPECT_EQ(guion->titulos(), c.titulos) << c.codigo;
  }
}

TEST_F(Despachos, UnaFallaDentroDeLaTareaSeMuestraYElDespachoSigue) {
  pruebas::GuionInteraccion guion;
  // A standard exception contributes its own text to the message. The int thrown for 111 has none
  // and is reported as unknown; neither may escape from Despachar.
  Despachador::Registrar(156, [](const Pedido&) { throw std::runtime_error("tabla inexistente"); });
  Despachador::Registrar(111, [](const Pedido&) { throw 7; });
  // A second request while a task runs is not started.
  Despachador::Registrar(138, [this](const Pedido& p) {
    recibidos.push_back(p);
    // Asked for while 138 is still running, so it must be dropped without a message and without
    // being kept for later.
    Despachador::Despachar(170);
  });
  anotarEn(170);

  Despachador::Despachar(156);
  Despachador::Despachar(111);
  // Comes after two tasks that ended by throwing. It runs only if the mark of a task in progress
  // was cleared on that path too.
  Despachador::Despachar(138);
  Despachador::Despachar(170);
  EXPECT_EQ(guion->textos(),
            QStringList({"Error Interno. Despachador.Despachar (tarea 156: tabla inexistente)",
                         "Error Interno. Despachador.Despachar (tarea 111: excepción desconocida)"}));
  EXPECT_EQ(guion->titulos(), QStringList({"Error Interno", "Error Interno"}));
  // Two requests: 138 and the last 170, sent when nothing was running. Had the nested one started,
  // there would be three.
  ASSERT_EQ(recibidos.size(), 2u);
  EXPECT_EQ(recibidos[0].codigo, 138);
  EXPECT_EQ(recibidos[1].codigo, 170);
}

}  // namespace
