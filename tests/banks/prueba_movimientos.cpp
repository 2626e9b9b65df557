// The two maintenance windows of the statement files, worked from the menu
// on the demo: the bank movement types (task 105) and the places of the
// movement type and voucher number in a file's description (task 200). Each
// adds and modifies rows, refuses what its checks refuse without writing,
// acts on the row shown whatever was typed in the code box, and lists.

#include "banks/BaseBancos.h"
#include "treasury/banks/frmConciliaConfig.h"
#include "treasury/banks/frmTipoMovimientosConc.h"

namespace pruebas {
namespace {

// Fixture for both windows: one helper picks the grid row to act on, the other reads a saved
// movement type back from the table, so the tests compare what was stored and not just what the
// boxes show.
class MovimientosBancarios : public BaseBancos {
 protected:
  // Stands the grid on the row whose column `columna` shows `valor`.
  static void elegirFila(VentanaABM& v, int columna, const QString& valor) {
    QTableView* g = v.Grilla();
    // The model is tested inside the loop condition, so a grid without one ends in the failure
    // below and not in a crash. The first match wins, and the cell is trimmed so that padding does
    // not hide it.
    for (int i = 0; g->model() && i < g->model()->rowCount(); ++i)
      if (g->model()->index(i, columna).data().toString().trimmed() == valor) {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(i, columna));
        return;
      }
    // ADD_FAILURE marks the test as failed but does not stop it: the steps that follow act on
    // whatever row the grid already had.
    ADD_FAILURE() << "no row " << valor.toStdString();
  }
  // One row as a single string. concat_ws leaves out NULL columns, so the number of parts tells
  // what was stored: N08, saved without a voucher type, must read as three parts, and an empty
  // text in its place would leave a trailing bar.
  static QString tipo(const char* codigo) {
    return escalar(QStringLiteral("SELECT concat_ws('|', descripcion, abrev_bancaria, codbanco, comprob_tipo) FROM"
                                  " owner_nalvo.qmb_tipo_movimientos_conc WHERE codigo = '%1'")
                       .arg(QString::fromLatin1(codigo)));
  }
};

TEST_F(MovimientosBancarios, TiposDeMovimientoSeAgreganModificanYListan) {
  // Declared outside the lambda because the printed text is filled in while the window works and
  // read after abrir has returned.
  QString pdf;
  abrir<frmTipoMovimientosConc>(105, [&](frmTipoMovimientosConc& v) {
    EXPECT_EQ(v.Grilla()->model()->rowCount(), 15);  // N01-N06, E01-E04, S01-S05
    pulsar(v, B::CmdAgregar);
    Teclear(v.Mtb[0], QStringLiteral("N07"));
    v.Mtb[1]->setText(QString::fromUtf8("Débito automático de servicios"));
    // Typed in lower case on purpose: the box must hold it in capitals before the save, which is
    // checked three lines down.
    Teclear(v.Mtb[2], QStringLiteral("deb aut"));
    v.Ctb[3]->setText(QStringLiteral("011"));
    v.Ctb[4]->setText(QStringLiteral("DEB"));
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("DEB AUT"));
    pulsar(v, B::CmdGrabar);
    // Back in search state means the save went through. If it did not, the failure prints the
    // messages the window gave.
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.Mtb[0]->Text(), QStringLiteral("N07"));  // the saved row in front

    // An abbreviation the bank already uses is refused; another bank may use it.
    pulsar(v, B::CmdAgregar);
    Teclear(v.Mtb[0], QStringLiteral("N08"));
    Teclear(v.Mtb[1], QStringLiteral("Otro cheque"));
    // N01 already has CHEQUE for bank 011, so the clash is on the pair of abbreviation and bank;
    // the code N08 itself is free.
    Teclear(v.Mtb[2], QStringLiteral("CHEQUE"));
    v.Ctb[3]->setText(QStringLiteral("011"));
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Ya existe la abreviatura Bancaria para el banco seleccionado"));
    // A refused save leaves the window adding with its boxes as typed, so changing the bank to 330
    // is enough for the second try.
    EXPECT_TRUE(v.cl->IsAgregando());
    v.Ctb[3]->setText(QStringLiteral("330"));
    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();

    // A code typed in the box does not choose the row modified.
    elegirFila(v, 0, QStringLiteral("N02"));
    // The grid stands on N02 while the box says N01. Modify must bring N02 back into the box; if
    // it took the typed code, the new description would land on N01, which is why N01 is also read
    // at the end.
    Teclear(v.Mtb[0], QStringLiteral("N01"));
    pulsar(v, B::CmdModificar);
    // ASSERT leaves the lambda and not the test, so the database checks after abrir still run when
    // this fails.
    ASSERT_TRUE(v.cl->IsModificando());
    EXPECT_EQ(v.Mtb[0]->Text(), QStringLiteral("N02"));
    Teclear(v.Mtb[1], QStringLiteral("Transferencia a terceros (HB)"));
    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();

    // Set up before the print button is pressed, so the preview's text has somewhere to go.
    vistaATexto(&pdf);
    pulsar(v, B::CmdImprimir);
  });
  EXPECT_EQ(tipo("N07"), QString::fromUtf8("Débito automático de servicios|DEB AUT|011|DEB"));
  EXPECT_EQ(tipo("N08"), QStringLiteral("Otro cheque|CHEQUE|330"));
  EXPECT_EQ(tipo("N02"), QStringLiteral("Transferencia a terceros (HB)|TRANSF|011|TRD"));
  EXPECT_EQ(tipo("N01"), QString::fromUtf8("Cheque pagado por cámara|CHEQUE|011|CHQ"));
  // simplified() turns line breaks and runs of blanks into one space, so a phrase the report wraps
  // or spreads out is still found.
  const QString texto = pdf.simplified();
  // The 17 listed are the 15 rows at the start plus N07 and N08; changing N02 adds none.
  for (const char* esperado : {"TIPOS DE MOVIMIENTOS BANCARIOS", "Débito automático de servicios", "DEB AUT",
                               "Tipos de movimiento listados: 17"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_F(MovimientosBancarios, LaConfiguracionRechazaPosicionesCeroYParesIncompletos) {
  QString pdf;
  // The count before the window opens. One description is added, one refused and one modified, so
  // the count afterwards must be exactly one higher.
  const QString filas = escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_configura_conciliacion"));
  abrir<frmConciliaConfig>(200, [&](frmConciliaConfig& v) {
    pulsar(v, B::CmdAgregar);
    EXPECT_EQ(v.Mtb[1]->Text(), QStringLiteral("DESCRIPCION"));
    // The code cannot be typed while adding, yet the saved row must have one: the query at the end
    // checks that codigo is not empty.
    EXPECT_FALSE(v.Mtb[0]->isEnabled());
    Teclear(v.Mtb[2], QStringLiteral("transf recibida"));
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("TRANSF RECIBIDA"));
    Teclear(v.Mtb[3], QStringLiteral("0"));
    Teclear(v.Mtb[4], QStringLiteral("0"));
    // Both zeros are reported by one save, so looking at the last message would miss the first.
    // Clearing the log makes the texts found below belong to this save.
    guion->registros.clear();
    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(guion->textos().contains(QString::fromUtf8(
        "Debe ingresar un valor mayor a cero en la Posición Inicial del Tipo de Movimiento")))
        << guion->textos().join('|').toStdString();
    EXPECT_TRUE(guion->textos().contains(QString::fromUtf8(
        "Debe ingresar un valor mayor a cero en la Cantidad de Caracteres a leer en el Tipo de Movimiento")));
    EXPECT_TRUE(v.cl->IsAgregando());
    // TRANSF RECIBIDA has 15 characters, so the type is read from place 1 for 15.
    Teclear(v.Mtb[3], QStringLiteral("1"));
    Teclear(v.Mtb[4], QStringLiteral("15"));
    // A start without a length is half a pair. With the 8 given after the refusal, the voucher
    // number takes places 17 to 24.
    Teclear(v.Mtb[5], QStringLiteral("17"));
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(ultimoTexto(), QString::fromUtf8("Debe ingresar la cantidad de caracteres a leer del Nro. de Comprobante"));
    EXPECT_TRUE(v.cl->IsAgregando());
    Teclear(v.Mtb[6], QStringLiteral("8"));
    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.Mtb[2]->Text(), QStringLiteral("TRANSF RECIBIDA"));

    // A description another row has is refused.
    pulsar(v, B::CmdAgregar);
    Teclear(v.Mtb[2], QStringLiteral("CHEQUE PAGADO"));
    Teclear(v.Mtb[3], QStringLiteral("1"));
    Teclear(v.Mtb[4], QStringLiteral("13"));
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(ultimoTexto(), QString::fromUtf8("La descripción del Tipo de Movimiento ya existe."));
    // The answer is queued before the press because the question comes up during it. The cancel
    // has to end the refused addition before a grid row can be chosen to modify.
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdCancel);
    ASSERT_TRUE(v.cl->IsBuscando());

    // Modifying keeps its own description and changes only the row shown,
    // whatever was typed in the (re-opened) code box.
    elegirFila(v, 2, QStringLiteral("CHEQUE PAGADO"));
    // The code typed belongs to the row just added, a real one, so a window that trusted the box
    // would find it and change the wrong row.
    Teclear(v.Mtb[0], escalar(QStringLiteral(
                          "SELECT codigo FROM owner_nalvo.qmb_configura_conciliacion WHERE tipo_movimiento = 'TRANSF RECIBIDA'")));
    pulsar(v, B::CmdModificar);
    ASSERT_TRUE(v.cl->IsModificando());
    Teclear(v.Mtb[6], QStringLiteral("10"));
    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
    vistaATexto(&pdf);
    pulsar(v, B::CmdImprimir);
  });
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_configura_conciliacion")),
            QString::number(filas.toInt() + 1));
  // The first part is a boolean, which concat_ws writes as t. The final 8 also shows that the
  // change to 10 did not reach this row.
  EXPECT_EQ(escalar(QStringLiteral("SELECT concat_ws('|', codigo <> '', campo_archivo, tipo_pos_inicial, tipo_cantidad,"
                                   " nro_pos_inicial, nro_cantidad) FROM owner_nalvo.qmb_configura_conciliacion"
                                   " WHERE tipo_movimiento = 'TRANSF RECIBIDA'")),
            QStringLiteral("t|DESCRIPCION|1|15|17|8"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT nro_cantidad FROM owner_nalvo.qmb_configura_conciliacion"
                                   " WHERE tipo_movimiento = 'CHEQUE PAGADO'")),
            QStringLiteral("10"));
  const QString texto = pdf.simplified();
  for (const char* esperado : {"MOVIMIENTOS DE EXTRACTO BANCARIO", "TRANSF RECIBIDA", "listadas: 6"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

}  // namespace
}  // namespace pruebas
