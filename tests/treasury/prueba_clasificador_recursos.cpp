// The revenue classifier by item as the clerk meets it from an income line's
// budget code: picked, added to, renamed and deleted on the demo's 2026
// budget; a blocked year; the origin and economic-character pickers.

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/RegistroVentanas.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "support/DialogoGuionado.h"
#include "treasury/masterdata/ReglasRecursos.h"
#include "treasury/masterdata/TareasMaestros.h"
#include "treasury/masterdata/frmClasificadorRecursos.h"
#include "treasury/masterdata/frmRecursos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

namespace pruebas {
namespace {

using B = BotonEstandar;

TEST(ReglasRecursos, NivelesBotonesYNumeros) {
  using namespace ReglasRecursos;
  EXPECT_EQ(NivelDeCodigo(QStringLiteral("1200000")), 1);
  EXPECT_EQ(NivelDeCodigo(QStringLiteral("1230000")), 2);
  EXPECT_EQ(NivelDeCodigo(QStringLiteral("1230200")), 3);
  EXPECT_EQ(NivelDeCodigo(QStringLiteral("1230204")), 4);
  struct Caso {
    int nivel;
    bool total, hijos, usado;
    bool agregar, modificar, borrar;
  };
  const Caso casos[] = {
      {2, true, true, true, false, false, false},   // used by the budget: nothing
      {1, true, true, false, false, false, false},  // a tipo: nothing
      {2, true, true, false, true, false, false},   // a clase with children: only add
      {2, false, false, false, true, true, false},  // a detail clase
      {3, false, false, false, true, true, true},   // a detail concepto
      {3, true, true, false, true, true, false},    // a summary concepto with children
      {3, true, false, false, false, false, false}, // a summary concepto without any
      {4, false, false, false, false, true, true},  // a subconcepto
  };
  for (const Caso& c : casos) {
    const Botones b = BotonesSegunItem(c.nivel, c.total, c.hijos, c.usado);
    EXPECT_EQ(std::tuple(b.agregar, b.modificar, b.borrar), std::tuple(c.agregar, c.modificar, c.borrar))
        << c.nivel << c.total << c.hijos << c.usado;
  }
  EXPECT_EQ(ProximoNumeroLibre({1, 2, 4}), 3);
  EXPECT_EQ(ProximoNumeroLibre({1, 2, 3}), 4);
  EXPECT_EQ(ProximoNumeroLibre({}), 1);
  QVector<int> llenos;
  for (int n = 1; n <= 99; ++n) llenos << n;
  // A 99th child: no code of more than seven characters.
  EXPECT_EQ(ProximoNumeroLibre(llenos), 0);
  EXPECT_EQ(CodigoHijo(QStringLiteral("1230000"), 5), QStringLiteral("1230500"));
  EXPECT_EQ(CodigoHijo(QStringLiteral("1230200"), 3), QStringLiteral("1230203"));
}

class ClasificadorRecursos : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped()) return;
    entrarComo(QStringLiteral("DEMO"));
    TareasMaestros::RegistrarVentanas();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    SesionDePrueba::TearDown();
  }

  // The window as the income line's F3 opens it: its node text, or "".
  QString abrir(int anio, const QString& codigo, std::function<void(frmRecursos&)> usuario) {
    guion->guionesModales.push_back(DialogoGuionado<frmRecursos>(std::move(usuario), AlTerminar::Cerrar));
    auto* v = RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmRecursos"));
    return Func_NalvoInvocaciones::SeleccionarRecursoPorRubro(v, QStringLiteral("RECURSOS"), codigo, true, anio);
  }
  static QTreeWidgetItem* nodo(frmRecursos& v, const QString& codigo) {
    for (QTreeWidgetItem* n : controles::NodosDelArbol(*v.Arbol()))
      if (n->text(0).startsWith(codigo)) return n;
    return nullptr;
  }
  static void elegir(frmRecursos& v, const QString& codigo) {
    QTreeWidgetItem* n = nodo(v, codigo);
    ASSERT_TRUE(n) << codigo.toStdString();
    v.Arbol()->scrollToItem(n);
    QTest::mouseClick(v.Arbol()->viewport(), Qt::LeftButton, {}, v.Arbol()->visualItemRect(n).center());
    ASSERT_EQ(v.Textfields[0]->Text(), codigo);
  }
  static void pulsar(frmRecursos& v, B b) { QTest::mouseClick(v.boton(b), Qt::LeftButton); }
  static QString item(const QString& clave) {
    return escalar(QStringLiteral("SELECT concat_ws('|', r.denominacion, r.denominacion_ab, r.totalizadora, o.codigo,"
                                  " c.codigo) FROM owner_nalvo.recursos r"
                                  " LEFT JOIN owner_nalvo.vi_rub_ori o USING (anio_presup, tipo, clase, concepto, subconcepto)"
                                  " LEFT JOIN owner_nalvo.vi_rub_car c USING (anio_presup, tipo, clase, concepto, subconcepto)"
                                  " WHERE (r.anio_presup, r.tipo, r.clase, r.concepto, r.subconcepto) = (%1)")
                       .arg(clave));
  }

  GuionInteraccion guion;
};

TEST_F(ClasificadorRecursos, AltaYBajaDeUnSubconceptoUnico) {
  guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespNo, plataforma::RespSi};
  const QString elegido = abrir(2026, QStringLiteral("1230100"), [&](frmRecursos& v) {
    EXPECT_EQ(v.ComboPresu->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(v.Textfields[3]->Text(), QStringLiteral("2026"));
    // Positioned on the caller's code: a detail item, which may be chosen.
    EXPECT_EQ(v.Arbol()->currentItem()->text(0), QStringLiteral("1230100 - Venta de Pliegos de Licitación"));
    EXPECT_TRUE(v.boton(B::CmdAceptar)->isEnabled());
    EXPECT_EQ(v.txtRec_origen->Text(), QStringLiteral("DE ORIGEN MUNICIPAL - Recursos Propios"));
    EXPECT_EQ(v.txtReCaEco->Text(), QStringLiteral("Venta de Bienes y Servicios"));
    // Items the budget uses offer nothing; a summary item is not chosen.
    elegir(v, QStringLiteral("1210101"));
    for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar}) EXPECT_FALSE(v.boton(b)->isEnabled()) << nombreBoton(b);
    elegir(v, QStringLiteral("1230000"));
    EXPECT_TRUE(v.boton(B::CmdAgregar)->isEnabled());
    EXPECT_FALSE(v.boton(B::CmdBorrar)->isEnabled());
    EXPECT_FALSE(v.boton(B::CmdAceptar)->isEnabled());

    // A first subconcepto under the detail concepto, its name with an apostrophe.
    elegir(v, QStringLiteral("1230100"));
    pulsar(v, B::CmdAgregar);
    EXPECT_TRUE(v.cl->IsAgregando());
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("1230101"));
    EXPECT_TRUE(v.subconcepto->isVisible());
    EXPECT_FALSE(v.Arbol()->isEnabled());
    Teclear(v.Textfields[1], QStringLiteral("Pliegos d'Obra"));
    Teclear(v.Textfields[2], QStringLiteral("Venta de Pliegos d'Obra Municipal"));
    // Without codes the save is refused (25).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(v.cl->IsAgregando());
    Teclear(v.numCodi_Ori, QStringLiteral("11"));
    Teclear(v.numCarac_Eco, QStringLiteral("1130000"));
    EXPECT_EQ(v.txtReCaEco->Text(), QStringLiteral("Venta de Bienes y Servicios"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_EQ(item(QStringLiteral("2026,12,3,1,1")), QStringLiteral("Venta de Pliegos d'Obra Municipal|Pliegos d'Obra|N|11|1130000"));
    EXPECT_EQ(item(QStringLiteral("2026,12,3,1,0")).section('|', 2, 2), QStringLiteral("S"));
    EXPECT_EQ(v.Arbol()->currentItem()->text(0), QStringLiteral("1230101 - Venta de Pliegos d'Obra Municipal"));
    EXPECT_EQ(v.Arbol()->currentItem()->parent()->text(0).left(7), QStringLiteral("1230100"));

    // "No" to the delete: the item stays, and nothing of it is held.
    pulsar(v, B::CmdBorrar);
    EXPECT_NE(item(QStringLiteral("2026,12,3,1,1")), QStringLiteral("<sin filas>"));
    EXPECT_EQ(xidDeSesion(base->admin(), ConexionPrincipal->pidServidor()), QStringLiteral("-"));
    EXPECT_TRUE(abrirOtra(QStringLiteral("PC2")).ejecutar(
        QStringLiteral("SELECT 1 FROM owner_nalvo.recursos WHERE (anio_presup, tipo, clase, concepto, subconcepto) ="
                       " (2026, 12, 3, 1, 1) FOR UPDATE NOWAIT")))
        << "the item's row is still held";
    otras.back()->ejecutar(QStringLiteral("ROLLBACK"));

    // Deleted, its parent is a detail item again, in the same commit.
    elegir(v, QStringLiteral("1230101"));
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(item(QStringLiteral("2026,12,3,1,1")), QStringLiteral("<sin filas>"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.vi_rub_ori WHERE anio_presup=2026 AND tipo=12"
                                     " AND clase=3 AND concepto=1 AND subconcepto=1")),
              QStringLiteral("0"));
    EXPECT_EQ(item(QStringLiteral("2026,12,3,1,0")).section('|', 2, 2), QStringLiteral("N"));
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("1230100"));

    // Accepted: the detail item goes back as "code - name".
    elegir(v, QStringLiteral("1230202"));
    pulsar(v, B::CmdAceptar);
  });
  EXPECT_EQ(elegido, QStringLiteral("1230202 - Recupero de Gastos de Publicación"));
  EXPECT_EQ(guion->textos(), QStringList({mensaje(25), mensaje(8), mensaje(8)}))
      << guion->textos().join('|').toStdString();
}

TEST_F(ClasificadorRecursos, NumeroPropuestoImportesYCancelacion) {
  guion->respuestasMensaje = {plataforma::RespSi};
  abrir(2026, QString(), [&](frmRecursos& v) {
    // The first node, a tipo: not to be chosen.
    EXPECT_FALSE(v.boton(B::CmdAceptar)->isEnabled());
    // 01, 02 and 04 taken: 03 is proposed.
    elegir(v, QStringLiteral("1230200"));
    pulsar(v, B::CmdAgregar);
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("1230203"));
    // The number typed over the proposal becomes the code's.
    Teclear(v.subconcepto, QStringLiteral("07"));
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("1230207"));
    pulsar(v, B::CmdCancel);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_TRUE(v.Arbol()->isEnabled());
    // An item with a budget is not deleted.
    elegir(v, QStringLiteral("1230201"));
    EXPECT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
    pulsar(v, B::CmdBorrar);
    EXPECT_NE(nodo(v, QStringLiteral("1230201")), nullptr);
    // A rename: the short name as typed.
    elegir(v, QStringLiteral("1230202"));
    pulsar(v, B::CmdModificar);
    EXPECT_TRUE(v.cl->IsModificando());
    Teclear(v.Textfields[1], QStringLiteral("Edictos y Avisos"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(v.cl->IsBuscando());
  });
  EXPECT_EQ(item(QStringLiteral("2026,12,3,2,2")),
            QStringLiteral("Recupero de Gastos de Publicación|Edictos y Avisos|N|11|1120000"));
  EXPECT_EQ(item(QStringLiteral("2026,12,3,2,1")).section('|', 2, 2), QStringLiteral("N"));
  EXPECT_EQ(guion->textos(), QStringList({mensaje(9), mensaje(230)})) << guion->textos().join('|').toStdString();
}

// The amounts read again under the delete's lock: an item the budget gave
// amounts while the window showed it without them stays. (A suite of its
// own: the amounts are committed.)
class ClasificadorRecursosImportes : public ClasificadorRecursos {};

TEST_F(ClasificadorRecursosImportes, UnItemConImportesDadosMientrasSeMostrabaNoSeBorra) {
  guion->respuestasMensaje = {plataforma::RespSi};
  abrir(2026, QString(), [&](frmRecursos& v) {
    elegir(v, QStringLiteral("1230202"));
    ASSERT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.recursos SET percibido = 1500 WHERE (anio_presup, tipo, clase,"
                                 " concepto, subconcepto) = (2026, 12, 3, 2, 2)"));
    pulsar(v, B::CmdBorrar);
    EXPECT_NE(nodo(v, QStringLiteral("1230202")), nullptr);
    EXPECT_TRUE(v.cl->IsBuscando());
  });
  EXPECT_EQ(item(QStringLiteral("2026,12,3,2,2")).section('|', 0, 0), QStringLiteral("Recupero de Gastos de Publicación"));
  EXPECT_EQ(guion->textos(), QStringList({mensaje(230)})) << guion->textos().join('|').toStdString();
}

TEST_F(ClasificadorRecursos, AnioBloqueadoDesdeLaApertura) {
  abrir(2025, QStringLiteral("1210101"), [&](frmRecursos& v) {
    EXPECT_EQ(v.Textfields[3]->Text(), QStringLiteral("2025"));
    for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdGrabar, B::CmdCancel})
      EXPECT_TRUE(v.boton(b)->isHidden()) << nombreBoton(b);
    EXPECT_EQ(nodo(v, QStringLiteral("1230000")), nullptr);
  });
  EXPECT_EQ(guion->textos(), QStringList({mensaje(364)}));
}

TEST_F(ClasificadorRecursos, OtroAnioRecargaElArbol) {
  abrir(2026, QString(), [&](frmRecursos& v) {
    ASSERT_NE(nodo(v, QStringLiteral("1230000")), nullptr);
    const int i2025 = v.ComboPresu->findText(QStringLiteral("2025"));
    ASSERT_GE(i2025, 0);
    v.ComboPresu->setCurrentIndex(i2025);
    // The rows and the tree are those of 2025, closed to changes.
    EXPECT_EQ(v.Textfields[3]->Text(), QStringLiteral("2025"));
    EXPECT_EQ(nodo(v, QStringLiteral("1230000")), nullptr);
    EXPECT_NE(nodo(v, QStringLiteral("1210101")), nullptr);
    EXPECT_TRUE(v.boton(B::CmdAgregar)->isHidden());
    elegir(v, QStringLiteral("1210101"));
    EXPECT_EQ(v.cl->pfrecPrincipal()->campo(QStringLiteral("anio_presup")).texto(), QStringLiteral("2025"));
    // Back to the open year: the buttons come back.
    v.ComboPresu->setCurrentIndex(v.ComboPresu->findText(QStringLiteral("2026")));
    EXPECT_FALSE(v.boton(B::CmdAgregar)->isHidden());
    EXPECT_NE(nodo(v, QStringLiteral("1230000")), nullptr);
  });
  EXPECT_EQ(guion->textos(), QStringList({mensaje(364)}));
}

// A click on a node of a picker's tree.
void ClicEnClasificador(QTreeWidget* arbol, QTreeWidgetItem* n) {
  arbol->scrollToItem(n);
  QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(n).center());
}

TEST_F(ClasificadorRecursos, OrigenYCaracterEconomico) {
  guion->guionesModales.push_back(DialogoGuionado<frmClasificadorRecursos>(
      [&](frmClasificadorRecursos& v) {
        EXPECT_EQ(v.objectName(), QStringLiteral("frmRec_orig"));
        // Positioned on the caller's code.
        EXPECT_EQ(v.Arbol()->currentItem()->text(0), QStringLiteral("21 - Coparticipación Provincial"));
        EXPECT_TRUE(v.boton(B::CmdAceptar)->isEnabled());
        // A group keeps Aceptar off: F5 does nothing.
        ClicEnClasificador(v.Arbol(), v.Arbol()->topLevelItem(0));
        EXPECT_FALSE(v.boton(B::CmdAceptar)->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(v.isVisible());
        // The tree drawn again from the rows read stands on its first node.
        ClicEnClasificador(v.Arbol(), v.Arbol()->topLevelItem(1)->child(0));
        v.CmdArbol_Click();
        EXPECT_EQ(v.Arbol()->currentItem()->text(0).left(2), QStringLiteral("10"));
        ClicEnClasificador(v.Arbol(), v.Arbol()->topLevelItem(0)->child(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
      },
      AlTerminar::Cerrar));
  QString nombre;
  auto* origen = RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmRec_orig"));
  EXPECT_EQ(Func_NalvoInvocaciones::SeleccionarRecursoOrigen(origen, QStringLiteral("21"), nombre), QStringLiteral("12"));
  EXPECT_EQ(nombre, QStringLiteral("Recursos Propios Afectados"));

  guion->guionesModales.push_back(DialogoGuionado<frmClasificadorRecursos>(
      [&](frmClasificadorRecursos& v) {
        QTreeWidgetItem* ingresos = v.Arbol()->topLevelItem(0);
        EXPECT_TRUE(ingresos->isExpanded());
        ClicEnClasificador(v.Arbol(), ingresos->child(3));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
      },
      AlTerminar::Cerrar));
  auto* caracter = RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmRe_ca_ec"));
  EXPECT_EQ(Func_NalvoInvocaciones::SeleccionarRecursoCaracterEconomico(caracter, QString(), nombre),
            QStringLiteral("1150000"));
  EXPECT_EQ(nombre, QStringLiteral("Rentas de la Propiedad"));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

}  // namespace
}  // namespace pruebas
