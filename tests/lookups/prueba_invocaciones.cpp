// The openers of the invocation module against the demo: a code-table
// choice written back into each kind of control, the code-table dialog
// entry, the bank branches and the payee masters, each run through the form
// controller with a window of the test standing in for the real one, and
// the windows this version lacks answering with message 139.

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaABM.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Recordset.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTreeWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace pruebas {
namespace {

using namespace Func_NalvoInvocaciones;

// What the opener left in the controller when the window opened.
struct Apertura {
  QString ventana;
  int version = 0;
  int tipo = -1;
  bool auxiliar = false;
  QString query;
  QString orden;
  QString titulo;
  QString entrada;  // element 0 of the input array, "<ninguna>" without one
  QVariant tag;
  bool maestro = false;
  int blanqueo = -1;
  QString banco;
};

// A task window with a grid over the controller's query; the test decides
// whether the user accepts and on which code.
class VentanaCodigos : public VentanaABM {
 public:
  explicit VentanaCodigos(const QString& nombre, QWidget* padre = nullptr) : VentanaABM(padre) {
    setObjectName(nombre);
    auto* l = new QVBoxLayout(this);
    grilla_ = new QTableView(this);
    grilla_->setObjectName(QStringLiteral("Grilla"));
    l->addWidget(grilla_);
    l->addWidget(BarradeEstado());
    setProperty("cbSal", QString());
  }
  void SetVariablesABMLocal() override {
    cl->pfbHayGrilla = true;
    cl->pfGrillaPrincipal = grilla_;
    cl->pfiCantCamposGrilla = 2;
  }
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

 private:
  QTableView* grilla_;
};

class Invocaciones : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped()) return;
    conectarComo(QStringLiteral("DEMO"));
    UsuarioActual = QStringLiteral("DEMO");
    for (const char* nombre : {"frmParametricas", "frmSucBancarias", "frmBeneficiarios"})
      RegistroVentanas::Registrar(QString::fromLatin1(nombre), [n = QString::fromLatin1(nombre)](QWidget* padre) {
        return new VentanaCodigos(n, padre);
      });
  }
  void TearDown() override {
    for (const char* nombre : {"frmParametricas", "frmSucBancarias", "frmBeneficiarios"})
      RegistroVentanas::Olvidar(QString::fromLatin1(nombre));
    SesionDePrueba::TearDown();
  }

  // The next window opened notes how, and the user accepts on `codigo`
  // (empty: closes without accepting).
  void siguiente(const QString& codigo, std::function<void(QDialog&)> ademas = {}) {
    guion->guionesModales.push_back([this, codigo, ademas](QDialog& d) {
      auto& v = static_cast<VentanaCodigos&>(d);
      ClaseForm& c = *v.cl;
      apertura = {v.objectName(), c.Version, c.pfTipoClase, c.pfsession == ConexionAuxiliar.get(), c.pfsQuery,
                  c.pfsCampoOrden, c.pfsNomLogicoTabla,
                  c.GetArrayLen(3) > 0 ? c.GetItemArray(3, 0).toString() : QStringLiteral("<ninguna>"), c.Tag,
                  c.FormMaestro.data() == &v, c.pfTipoBlanqueoControl, v.property("codBanco").toString()};
      if (ademas) ademas(d);
      if (!codigo.isEmpty() && c.pfrecPrincipal()) {
        c.pfrecPrincipal()->MoveFirst();
        c.pfrecPrincipal()->Find(QStringLiteral("codigo = '%1'").arg(codigo));
        c.pfEstadoAceptarCancelar = 0;
      }
      return int(QDialog::Accepted);
    });
  }

  GuionInteraccion guion;
  Apertura apertura;
};

TEST_F(Invocaciones, LaEleccionDeUnCodigoSeEscribeEnElControlSegunSuClase) {
  const QString tabla = QStringLiteral("ENT_BANCARIAS");
  const QString galicia = QStringLiteral("Banco de Galicia y Buenos Aires S.A.U.");
  const QString bbva = QStringLiteral("Banco BBVA Argentina S.A.");

  // A key-plus-description combo takes the code, refreshing its rows.
  controles::ComboTextBox combo;
  ASSERT_TRUE(Func_NalvoGeneral::CargarComboDesdeTablaOQuery(combo, tabla, false));
  combo.setText(QStringLiteral("007"));
  bool acepto = false;
  siguiente(QStringLiteral("017"));
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, combo, &acepto), QStringLiteral("017"));
  EXPECT_TRUE(acepto);
  EXPECT_EQ(combo.Text(), QStringLiteral("017"));
  EXPECT_EQ(combo.TextCombo(), bbva);
  EXPECT_EQ(apertura.tipo, kFormABMSeleccion);
  EXPECT_TRUE(apertura.auxiliar);
  EXPECT_EQ(apertura.entrada, QStringLiteral("007"));
  EXPECT_EQ(apertura.orden, QStringLiteral(" codigo"));
  EXPECT_EQ(apertura.query, QStringLiteral("SELECT CODIGO,DESCRIPCION  FROM OWNER_NALVO.ENT_BANCARIAS"));
  EXPECT_EQ(TablaParametrica, tabla);
  // Cancelled: the text it had, after its rows were read again.
  siguiente({});
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, combo, &acepto), QStringLiteral("017"));
  EXPECT_FALSE(acepto);
  EXPECT_EQ(combo.Text(), QStringLiteral("017"));

  // Text boxes and labels show the description; a read-only choice stays on
  // the main connection.
  controles::MyTextBox caja;
  caja.setText(QStringLiteral("previo"));
  siguiente(QStringLiteral("007"));
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, caja, nullptr, true), QStringLiteral("007"));
  EXPECT_EQ(caja.Text(), galicia);
  EXPECT_FALSE(apertura.auxiliar);
  QLabel etiqueta(QStringLiteral("sin banco"));
  siguiente({});
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, etiqueta), QStringLiteral("sin banco"));
  EXPECT_EQ(etiqueta.text(), QStringLiteral("sin banco"));
  siguiente(QStringLiteral("017"));
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, etiqueta), QStringLiteral("017"));
  EXPECT_EQ(etiqueta.text(), bbva);

  // A combo box goes to the item of the code; cancelled, it answers its
  // current code (never the item's position).
  QComboBox lista;
  controles::agregarItemCombo(lista, galicia, QStringLiteral("007"));
  controles::agregarItemCombo(lista, bbva, QStringLiteral("017"));
  lista.setCurrentIndex(1);
  siguiente({});
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, lista), QStringLiteral("017"));
  siguiente(QStringLiteral("007"));
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, lista), QStringLiteral("007"));
  EXPECT_EQ(lista.currentIndex(), 0);
  siguiente(QStringLiteral("011"));
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, lista), QStringLiteral("011"));
  EXPECT_EQ(lista.currentIndex(), -1);

  // Any other control gets nothing: the code when accepted, empty when not.
  QTreeWidget arbol;
  siguiente(QStringLiteral("011"));
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, arbol), QStringLiteral("011"));
  siguiente({});
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, arbol), QString());
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
}

TEST_F(Invocaciones, ElegirCodigoYUnaTareaRechazadaComoUnaVentanaCancelada) {
  const QString tabla = QStringLiteral("ENT_BANCARIAS");
  QString descripcion = QStringLiteral("sin cambio");
  siguiente({});
  EXPECT_EQ(ElegirCodigoParametrica(QStringLiteral("frmParametricas"), QStringLiteral("Bancos"), tabla, tabla, QStringLiteral("  "),
                                    descripcion),
            QStringLiteral("  "));
  EXPECT_EQ(descripcion, QStringLiteral("sin cambio"));
  EXPECT_EQ(apertura.version, 1);
  EXPECT_EQ(apertura.entrada, QStringLiteral("<ninguna>"));
  // Apart from the caller's transaction, like every code-table window.
  EXPECT_TRUE(apertura.auxiliar);

  siguiente(QStringLiteral("014"));
  EXPECT_EQ(ElegirCodigoParametrica(QStringLiteral("frmParametricas"), QStringLiteral("Bancos"), tabla, tabla,
                                    QStringLiteral("011"), descripcion),
            QStringLiteral("014"));
  EXPECT_EQ(descripcion, QStringLiteral("Banco de la Provincia de Buenos Aires"));
  EXPECT_EQ(apertura.version, 2);
  EXPECT_EQ(apertura.entrada, QStringLiteral("011"));

  // Without the task's right no window opens and nothing is chosen.
  conectarComo(QStringLiteral("SINPERMISOS"));
  UsuarioActual = QStringLiteral("SINPERMISOS");
  guion->registros.clear();
  controles::MyTextBox caja;
  caja.setText(QStringLiteral("007"));
  bool acepto = true;
  EXPECT_EQ(SeleccionarParametrica(QStringLiteral("Bancos"), tabla, tabla, caja, &acepto), QStringLiteral("007"));
  EXPECT_FALSE(acepto);
  EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("El Usuario no tiene acceso a la Tarea")});
  for (const auto& r : guion->registros) EXPECT_NE(r.tipo, QStringLiteral("modal"));
}

TEST_F(Invocaciones, SucursalesYMaestrosDesdeElMenuYLasVentanasQueFaltan) {
  // The bank branches with the choice of a branch: the window is handed the
  // bank and gives back its choice.
  QString banco = QStringLiteral("x"), sucursal = QStringLiteral("3");
  siguiente({}, [](QDialog& d) {
    d.setProperty("cbSal", QStringLiteral("011"));
    d.setProperty("codSucu", QStringLiteral("45"));
  });
  AbrirSucursalesBancarias(QStringLiteral("frmSucBancarias"), QStringLiteral("SUC_BANCARIAS"), 2, QStringLiteral("011"),
                           banco, sucursal);
  EXPECT_EQ(banco, QStringLiteral("011"));
  EXPECT_EQ(sucursal, QStringLiteral("45"));
  EXPECT_EQ(apertura.banco, QStringLiteral("011"));
  EXPECT_EQ(apertura.tipo, 2);
  EXPECT_EQ(apertura.version, 2);
  EXPECT_EQ(apertura.titulo, QStringLiteral("Sucursales Bancarias"));
  EXPECT_EQ(apertura.orden, QStringLiteral("Num_Sucursal"));
  EXPECT_EQ(apertura.query, QStringLiteral("SELECT * FROM OWNER_NALVO.Suc_Bancarias WHERE (Cod_Banco IS NULL)"));

  // The masters first ask for the record of the code given.
  struct Caso {
    const char* tarea;
    const char* consulta;
  };
  for (const Caso& c : {Caso{"BENEFICIARIOS", " SELECT *  FROM OWNER_NALVO.BENEFICIARIOS WHERE cod_ben = 0"},
                        Caso{"CESIONARIOS", " SELECT *  FROM OWNER_NALVO.CESIONARIOS WHERE cod_ces = 0"},
                        Caso{"EMBARGOS", " SELECT *  FROM OWNER_NALVO.EMBARGOS WHERE cod_emb = 0"},
                        Caso{"OTRA", " SELECT *  FROM OWNER_NALVO.OTRA"}})
    EXPECT_EQ(ConsultaMaestro(QString::fromLatin1(c.tarea), QString::fromLatin1(c.tarea), 0), QString::fromLatin1(c.consulta));

  Despachador::OlvidarTodos();
  RegistrarEnDespachador();
  siguiente({});
  Despachador::Despachar(136);
  EXPECT_EQ(apertura.ventana, QStringLiteral("frmBeneficiarios"));
  EXPECT_EQ(apertura.titulo, QStringLiteral("Beneficiarios y poderes"));
  EXPECT_EQ(apertura.tag.toString(), QStringLiteral("BENEFICIARIOS"));
  EXPECT_TRUE(apertura.maestro);
  EXPECT_EQ(apertura.blanqueo, 2);
  EXPECT_EQ(apertura.query, QStringLiteral(" SELECT *  FROM OWNER_NALVO.BENEFICIARIOS WHERE cod_ben = 0"));

  // Garnishments and assignees have no window in this version yet.
  guion->registros.clear();
  for (int codigo : {141, 159}) Despachador::Despachar(codigo);
  EXPECT_EQ(guion->textos().size(), 2);
  for (const QString& t : guion->textos()) EXPECT_TRUE(t.contains(QString::fromUtf8("no está disponible"))) << t.toStdString();
  EXPECT_TRUE(guion->textos().value(0).contains(QStringLiteral("141")));
  Despachador::OlvidarTodos();
}

}  // namespace
}  // namespace pruebas
