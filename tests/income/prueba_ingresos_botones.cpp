// The modify and annul buttons by the shown document's kind and state, and
// the line buttons by the presence of lines, the window's edit state and
// the state of the current line.

#include "income/VentanaIngreso.h"

namespace pruebas {
namespace {

// One row of a state table. The two SQL texts may be empty but not null, since their first
// character is read to decide whether to run them.
struct CasoEstado {
  const char* numero;
  const char* preparar;  // run before the document is shown, undone after
  const char* deshacer;
  bool modificar;
  // Expected state of CmdBorrar, the button that annuls the document.
  bool anular;
};

// Fixture that walks a state table through either window, so both kinds of document are checked by
// the same steps.
class Botones : public VentanaIngreso {
 protected:
  // V may be either window: the body needs only what mostrar takes and a boton() lookup.
  template <class V>
  void comprobarEstados(V& v, const std::vector<CasoEstado>& casos) {
    for (const CasoEstado& c : casos) {
      if (*c.preparar) admin(QString::fromUtf8(c.preparar));
      // Shown again for each row, even when the number repeats, because the row in the database
      // has just changed under the window.
      mostrar(v, QString::fromUtf8(c.numero));
      // EXPECT, not ASSERT: a failed check must not skip the undo below, or later rows on the same
      // document would start from the wrong state.
      EXPECT_EQ(v.boton(BotonEstandar::CmdModificar)->isEnabled(), c.modificar) << c.numero << " " << c.preparar;
      EXPECT_EQ(v.boton(BotonEstandar::CmdBorrar)->isEnabled(), c.anular) << c.numero << " " << c.preparar;
      if (*c.deshacer) admin(QString::fromUtf8(c.deshacer));
    }
  }
};

// #n turns the bare number into text and adjacent literals join, so s must be a literal too.
// DIN_SET(7, "tipo_de_ingreso='E'") gives "... SET tipo_de_ingreso='E' WHERE ... AND docu_nro=7".
#define DIN_SET(n, s) "UPDATE owner_nalvo.ingresos SET " s " WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=" #n
#define REDO_SET(n, s) "UPDATE owner_nalvo.ingresos SET " s " WHERE ejercicio=2026 AND docu_tipo='REDO' AND docu_nro=" #n
// Clearing lines point to their document by nro_orden, not by docu_nro, hence the subselect. Only
// the '24' lines of DIN 6 change.
#define CLEARING_DIN6(e)                                                                                        \
  "UPDATE owner_nalvo.qmb_clering_comp SET estado='" e "' WHERE ejercicio=2026 AND clering='24' AND docu_nro_ing=" \
  "(SELECT nro_orden FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=6)"

TEST_F(Botones, ModificarYAnularSegunElEstado) {
  abrirDIN([&](frmIngresosDINClearing& v) {
    comprobarEstados(v,
                     {
                         {"6", "", "", true, true},  // in force, clearing lines free
                         {"1", "", "", true, false},  // a clearing line in a confirmed deposit
                         {"6", CLEARING_DIN6("A"), CLEARING_DIN6("N"), true, false},  // one to confirm
                         {"3", "", "", false, false},  // internal debt
                         {"7", DIN_SET(7, "tipo_de_ingreso='E'"), DIN_SET(7, "tipo_de_ingreso='N'"), false, true},
                         {"7", DIN_SET(7, "tipo_de_ingreso='R'"), DIN_SET(7, "tipo_de_ingreso='N'"), true, false},
                         {"6", DIN_SET(6, "estado='R'"), DIN_SET(6, "estado=NULL"), true, false},  // regularised
                         {"6", DIN_SET(6, "estado='A'"), DIN_SET(6, "estado=NULL"), false, false},  // annulled
                         {"99", "", "", false, false},  // no such document
                     });
    // A state in force shows an empty state box.
    mostrar(v, QStringLiteral("6"));
    // -1 is Qt's "nothing selected". The rows before showed DIN 6 annulled and then a missing
    // number, so the box must also have dropped what it held.
    EXPECT_EQ(v.Cbo[16]->currentIndex(), -1);
  });
  // Regularised differs by kind: DIN 6 with state 'R' may still be modified, while receipt 1005
  // with the same state allows neither action.
  abrirREDO([&](frmIngresosRecaudacionClearing& v) {
    comprobarEstados(v,
                     {
                         {"1004", "", "", true, true},
                         {"1000", "", "", true, false},
                         {"1003", "", "", false, false},  // annulled
                         {"1005", REDO_SET(1005, "estado='R'"), REDO_SET(1005, "estado=NULL"), false, false},
                     });
  });
  // The messages of both windows add up in guion, so this also proves that no receipt raised one.
  EXPECT_EQ(guion->textos().size(), 1) << guion->textos().join('|').toStdString() << " (only DIN 99 is missing)";
}

// Both line states are set before the window opens and put back at the end, because other tests
// read the same demo rows.
TEST_F(Botones, LineasSegunSuEstado) {
  // DIN 6: resource line 2 confirmed, clearing line '24' (the first listed) to confirm.
  admin(QStringLiteral("UPDATE owner_nalvo.recursos_percibidos SET estado_recurso='C' WHERE ejercicio=2026 AND "
                       "docu_tipo='DIN' AND docu_nro=6 AND nro_orden=2"));
  admin(QStringLiteral(CLEARING_DIN6("A")));
  abrirDIN([&](frmIngresosDINClearing& v) {
    mostrar(v, QStringLiteral("6"));
    // Browsing: only viewing; the grid's focus changes nothing.
    v.Grilla()->setFocus();
    // Viewing needs a current line but no edit, unlike the three buttons below.
    EXPECT_TRUE(activo(v.CmdDetalleItem));
    for (QPushButton* b : {v.CmdModificarItem, v.CmdBorrarItem, v.CmdAgregarItemClearing})
      EXPECT_FALSE(activo(b)) << b->objectName().toStdString();

    empezarModificacion(v);
    v.Grilla()->setFocus();
    EXPECT_TRUE(activo(v.CmdModificarItem));
    EXPECT_TRUE(activo(v.CmdBorrarItem));
    QTest::keyClick(v.Grilla(), Qt::Key_Down);
    // Proves that the key really moved to the confirmed line before its buttons are judged.
    EXPECT_EQ(v.lblLabels[77]->text(), QStringLiteral("Item 2 de 2"));
    EXPECT_FALSE(activo(v.CmdModificarItem)) << "a confirmed line is not the window's to change";
    EXPECT_FALSE(activo(v.CmdBorrarItem));
    EXPECT_TRUE(activo(v.CmdDetalleItem));
    // Copying makes a new line and leaves the confirmed one as it is, so it stays open.
    EXPECT_TRUE(activo(v.CmdCopiarItem));

    v.SSTab1()->setCurrentIndex(1);
    v.GrillaClearing->setFocus();
    // Makes sure the current line is the '24' one set to 'A'; otherwise the next two checks would
    // test another line.
    EXPECT_EQ(celda(v.GrillaClearing, 0, 4), QStringLiteral("Clearing 24 horas"));
    EXPECT_FALSE(activo(v.CmdModificarItemClearing));
    EXPECT_FALSE(activo(v.CmdBorrarItemClearing));
    // Adding does not depend on the current line, so it stays on beside a locked one.
    EXPECT_TRUE(activo(v.CmdAgregarItemClearing));
    QTest::keyClick(v.GrillaClearing, Qt::Key_Down);
    EXPECT_EQ(v.lblLabels[17]->text(), QStringLiteral("Item 2 de 2"));
    // The second line is outside the CLEARING_DIN6 update, so its buttons come back without
    // leaving the edit.
    EXPECT_TRUE(activo(v.CmdModificarItemClearing));
    EXPECT_TRUE(activo(v.CmdBorrarItemClearing));
    terminarEdicion(v);
  });
  admin(QStringLiteral("UPDATE owner_nalvo.recursos_percibidos SET estado_recurso='N' WHERE ejercicio=2026 AND "
                       "docu_tipo='DIN' AND docu_nro=6 AND nro_orden=2"));
  admin(QStringLiteral(CLEARING_DIN6("N")));
}

// Two cases where line buttons stay off: a regularising document being edited, and a receipt that
// has no lines.
TEST_F(Botones, RegularizadorSinClearingYListasVacias) {
  // Kind 'R' still allows modifying, which the edit below depends on.
  admin(QStringLiteral(DIN_SET(7, "tipo_de_ingreso='R'")));
  abrirDIN([&](frmIngresosDINClearing& v) {
    mostrar(v, QStringLiteral("7"));
    empezarModificacion(v);
    v.SSTab1()->setCurrentIndex(1);
    v.GrillaClearing->setFocus();
    // Adding is off as well here, whereas on DIN 6 it stayed on beside a locked line.
    for (QPushButton* b : {v.CmdAgregarItemClearing, v.CmdModificarItemClearing, v.CmdBorrarItemClearing})
      EXPECT_FALSE(activo(b)) << b->objectName().toStdString();
    terminarEdicion(v);
  });
  admin(QStringLiteral(DIN_SET(7, "tipo_de_ingreso='N'")));
  // A document without lines in a tab: its buttons and arrows are off.
  admin(QStringLiteral("INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, "
                       "fecha_de_registro, boca_recauda, jurisdiccion, tipo_de_ingreso) VALUES (2026, "
                       "nextval('owner_nalvo.nroorden_ingresos_seq'), 'REDO', 7777, '2026-02-20', '2026-02-20', 1, "
                       "'1110103000', 'N')"));
  abrirREDO([&](frmIngresosRecaudacionClearing& v) {
    // Receipt 1000 fills both grids first, so the zeros below show that the old lines were cleared
    // and not merely that the window had just opened.
    mostrar(v, QStringLiteral("1000"));
    mostrar(v, QStringLiteral("7777"));
    EXPECT_EQ(filas(v.Grilla()), 0);
    EXPECT_EQ(filas(v.GrillaClearing), 0);
    EXPECT_EQ(v.LblNbx->text(), QStringLiteral("0.00"));
    EXPECT_EQ(v.lblLabels[77]->text(), QStringLiteral("Item 0 de 0"));
    for (QPushButton* b : {v.CmdDetalleItem, v.CmdModificarItem, v.CmdBorrarItem, v.CmdCopiarItem})
      EXPECT_FALSE(activo(b)) << b->objectName().toStdString();
    EXPECT_FALSE(activo(v.boton(BotonEstandar::CmdSiguiente)));
    // Back to a document with lines: the arrows come back on its tab.
    mostrar(v, QStringLiteral("1000"));
    // Receipt 1000 has two lines and the first is current, so there is a next one to go to.
    EXPECT_TRUE(activo(v.boton(BotonEstandar::CmdSiguiente)));
  });
  // Found by kind and number, since its nro_orden came from the sequence and is not known here.
  admin(QStringLiteral("DELETE FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='REDO' AND docu_nro=7777"));
}

}  // namespace
}  // namespace pruebas
