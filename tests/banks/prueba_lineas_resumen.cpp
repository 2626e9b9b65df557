// The lines of a statement worked in task 106 as a clerk works them: added
// in a loop in the line editor (the next number and the balance carried),
// a date outside the period refused, a line number already taken refused,
// modified, seen, deleted (the gap kept) and renumbered from a line; the
// voucher type moving the amount the box holds; reconciled lines of demo
// statement 1 refused by the window and by the database.

#include "banks/BaseBancos.h"
#include "controls/ItemCombo.h"
#include "treasury/banks/frmOrdenRenumera.h"
#include "treasury/banks/frmResumenesBancarios.h"
#include "treasury/banks/frmResumenesBancariosItems.h"

#include <QComboBox>
#include <QPushButton>

namespace pruebas {
namespace {

using controles::numberBox;

class LineasResumen : public BaseBancos {
 protected:

  static void elegirTipo(frmResumenesBancariosItems& e, const QString& tipo) {
    const int i = controles::indiceComboPorCodigo(*e.Cbo3, tipo);
    ASSERT_GE(i, 0) << tipo.toStdString();
    e.Cbo3->setCurrentIndex(i);
    emit e.Cbo3->activated(i);
  }
  // One line typed in the editor and saved.
  static void escribirLinea(frmResumenesBancariosItems& e, QDate fecha, const QString& tipo, const QString& movimiento,
                            const QString& importe) {
    e.Dtb2->setValue(fecha);
    elegirTipo(e, tipo);
    e.Ctb5->setText(movimiento);
    Teclear(e.Nbx[6]->isEnabled() ? e.Nbx[6] : e.Nbx[7], importe);
    pulsar(e, B::CmdGrabar);
  }
  // The editor's next opening, worked by `usuario` and left hidden.
  void enEditor(std::function<void(frmResumenesBancariosItems&)> usuario) {
    guion->guionesModales.push_back(DialogoGuionado<frmResumenesBancariosItems>(std::move(usuario), AlTerminar::Ocultar));
  }
  static void elegirFila(frmResumenesBancarios& v, int orden) {
    QAbstractItemModel* m = v.Grilla()->model();
    for (int i = 0; m && i < m->rowCount(); ++i)
      if (m->index(i, 0).data().toInt() == orden) {
        v.Grilla()->setCurrentIndex(m->index(i, 0));
        return;
      }
    ADD_FAILURE() << "sin la línea " << orden;
  }
  // The lines as the window's transaction holds them: "orden tipo debito credito".
  static QString lineas(long long numero) {
    return enVentana(QStringLiteral("SELECT string_agg(orden || ' ' || comprob_tipo || ' ' || debito || ' ' || credito,"
                                    " ', ' ORDER BY orden) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1")
                         .arg(numero));
  }
};

static void clic(QPushButton* b) {
  ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  QTest::mouseClick(b, Qt::LeftButton);
}

TEST_F(LineasResumen, SeAgreganEnSerieSeModificanBorranYRenumeran) {
  long long guardado = 0;
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    nuevoResumen(v);
    EXPECT_TRUE(v.CmdAgregarItem->isEnabled());
    EXPECT_TRUE(v.CmdImportarItems->isEnabled());
    EXPECT_FALSE(v.CmdBorrarItem->isEnabled());
    const long long n = v.Numero();
    enEditor([&](frmResumenesBancariosItems& e) {
      EXPECT_EQ(e.Mtb[1]->Text(), QStringLiteral("1"));
      EXPECT_EQ(e.Nbx[9]->Value().aTexto(2), QStringLiteral("1000.00"));
      EXPECT_EQ(controles::codigoItemCombo(*e.Cbo8, e.Cbo8->currentIndex()), QStringLiteral("N"));
      escribirLinea(e, QDate(2026, 2, 3), QStringLiteral("DEP"), QStringLiteral("N03"), QStringLiteral("500"));
      // The next number, the balance after the line, and the statement's grid.
      EXPECT_EQ(e.Mtb[1]->Text(), QStringLiteral("2"));
      EXPECT_EQ(e.Nbx[9]->Value().aTexto(2), QStringLiteral("1500.00"));
      EXPECT_EQ(v.Grilla()->model()->rowCount(), 1);
      // A date outside the period: 169, nothing written.
      escribirLinea(e, QDate(2026, 3, 1), QStringLiteral("CHQ"), QStringLiteral("N01"), QStringLiteral("200"));
      EXPECT_EQ(ultimoTexto(), mensaje(169).replace('@', QStringLiteral("una fecha entre 01/02/2026 y 28/02/2026")));
      EXPECT_EQ(lineas(n), QStringLiteral("1 DEP 0.00 500.00"));
      // The first and the last day are the period's.
      escribirLinea(e, QDate(2026, 2, 28), QStringLiteral("CHQ"), QStringLiteral("N01"), QStringLiteral("200"));
      EXPECT_EQ(e.Nbx[9]->Value().aTexto(2), QStringLiteral("1300.00"));
      escribirLinea(e, QDate(2026, 2, 1), QStringLiteral("COM"), QStringLiteral("N04"), QStringLiteral("50"));
      EXPECT_EQ(e.Mtb[1]->Text(), QStringLiteral("4"));
      pulsar(e, B::CmdCancel);
    });
    clic(v.CmdAgregarItem);
    EXPECT_EQ(lineas(n), QStringLiteral("1 DEP 0.00 500.00, 2 CHQ 200.00 0.00, 3 COM 50.00 0.00"));
    EXPECT_EQ(v.Grilla()->model()->rowCount(), 3);
    EXPECT_FALSE(v.CmdImportarItems->isEnabled());

    // Line 2 deleted (174 answered yes): the gap stays.
    elegirFila(v, 2);
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    clic(v.CmdBorrarItem);
    EXPECT_EQ(lineas(n), QStringLiteral("1 DEP 0.00 500.00, 3 COM 50.00 0.00"));
    // Renumbered from the current line 3: it moves to 4; 3 is free.
    elegirFila(v, 3);
    guion->guionesModales.push_back(DialogoGuionado<frmOrdenRenumera>(
        [](frmOrdenRenumera& d) {
          EXPECT_EQ(d.MtbOrden->Text(), QStringLiteral("3"));
          QTest::mouseClick(d.CmdAceptar, Qt::LeftButton);
        },
        AlTerminar::Cerrar));
    clic(v.CmdRenumerarItems);
    EXPECT_EQ(lineas(n), QStringLiteral("1 DEP 0.00 500.00, 4 COM 50.00 0.00"));

    // The next line is offered 5 (the highest plus one); a number taken is
    // refused, the freed 3 is taken.
    enEditor([&](frmResumenesBancariosItems& e) {
      EXPECT_EQ(e.Mtb[1]->Text(), QStringLiteral("5"));
      EXPECT_EQ(e.Nbx[9]->Value().aTexto(2), QStringLiteral("1450.00"));
      Teclear(e.Mtb[1], QStringLiteral("4"));
      escribirLinea(e, QDate(2026, 2, 10), QStringLiteral("TRC"), QStringLiteral("N06"), QStringLiteral("70"));
      EXPECT_EQ(ultimoTexto(), QStringLiteral("El número de orden 4 ya existe en este resumen bancario."));
      Teclear(e.Mtb[1], QStringLiteral("3"));
      pulsar(e, B::CmdGrabar);
      pulsar(e, B::CmdCancel);
    });
    clic(v.CmdAgregarItem);
    EXPECT_EQ(lineas(n), QStringLiteral("1 DEP 0.00 500.00, 3 TRC 0.00 70.00, 4 COM 50.00 0.00"));

    // Line 4 modified: its balance before is the balance after line 3.
    elegirFila(v, 4);
    enEditor([&](frmResumenesBancariosItems& e) {
      EXPECT_EQ(e.Nbx[9]->Value().aTexto(2), QStringLiteral("1570.00"));
      EXPECT_FALSE(e.Nbx[7]->isEnabled());
      Teclear(e.Nbx[6], QStringLiteral("75"));
      EXPECT_EQ(e.Nbx[9]->Value().aTexto(2), QStringLiteral("1495.00"));
      pulsar(e, B::CmdGrabar);
      EXPECT_FALSE(e.isVisible());
    });
    clic(v.CmdModificarItem);
    EXPECT_EQ(lineas(n), QStringLiteral("1 DEP 0.00 500.00, 3 TRC 0.00 70.00, 4 COM 75.00 0.00"));

    // Seen: everything closed, with the line's own balance.
    elegirFila(v, 3);
    enEditor([&](frmResumenesBancariosItems& e) {
      EXPECT_EQ(e.windowTitle(), QStringLiteral("Detalle de Items de Resumen Bancario"));
      EXPECT_FALSE(e.Mtb[1]->isEnabled());
      EXPECT_FALSE(e.boton(B::CmdGrabar)->isVisible());
      EXPECT_EQ(e.Nbx[9]->Value().aTexto(2), QStringLiteral("1570.00"));
    });
    clic(v.CmdDetalleItem);

    pulsar(v, B::CmdGrabar);
    guardado = v.Numero();
  });
  ASSERT_GT(guardado, 0);
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(orden || ' ' || debito || ' ' || credito, ', ' ORDER BY orden)"
                                   " FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1")
                        .arg(guardado)),
            QStringLiteral("1 0.00 500.00, 3 0.00 70.00, 4 75.00 0.00"));
}

// The voucher type moves the amount the box holds now; a type without a
// side closes both amounts and the save says why; a line needs one amount
// above zero on its side.
TEST_F(LineasResumen, ElTipoDeComprobanteMueveElImporteTecleado) {
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.qmb_tipos_comprob_banco VALUES ('AJU', 'Ajuste', 'Otro', 'egreso')"));
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    nuevoResumen(v);
    const long long n = v.Numero();
    enEditor([&](frmResumenesBancariosItems& e) {
      e.Dtb2->setValue(QDate(2026, 2, 5));
      elegirTipo(e, QStringLiteral("DEP"));
      Teclear(e.Nbx[7], QStringLiteral("250"));
      elegirTipo(e, QStringLiteral("CHQ"));
      EXPECT_EQ(e.Nbx[6]->Value().aTexto(2), QStringLiteral("250.00"));
      EXPECT_TRUE(e.Nbx[7]->Value().esCero());
      EXPECT_TRUE(e.Nbx[6]->isEnabled());
      EXPECT_FALSE(e.Nbx[7]->isEnabled());
      elegirTipo(e, QStringLiteral("AJU"));
      EXPECT_FALSE(e.Nbx[6]->isEnabled());
      EXPECT_FALSE(e.Nbx[7]->isEnabled());
      e.Ctb5->setText(QStringLiteral("N01"));
      pulsar(e, B::CmdGrabar);
      EXPECT_EQ(ultimoTexto(),
                QStringLiteral("El tipo de comprobante no indica si es Débito o Crédito: elija otro tipo de comprobante."));
      elegirTipo(e, QStringLiteral("CHQ"));
      Teclear(e.Nbx[6], QStringLiteral("0"));
      pulsar(e, B::CmdGrabar);
      EXPECT_EQ(ultimoTexto(), mensaje(169).replace('@', QStringLiteral("un importe mayor que cero sólo en Débito")));
      EXPECT_EQ(lineas(n), QString());
      pulsar(e, B::CmdCancel);
    });
    clic(v.CmdAgregarItem);
    pulsar(v, B::CmdCancel);
  });
}

// Demo statement 1 has lines reconciled as pairs ('A', line 1) and alone
// ('M', line 12): neither is deleted, nor its amount changed, by the
// window or by SQL.
TEST_F(LineasResumen, LasConciliadasNoSeBorranNiCambianSuImporte) {
  const QString antes = escalar(QStringLiteral(
      "SELECT string_agg(orden || ' ' || fecha::date || ' ' || debito || ' ' || credito || ' ' || estado, ', ' ORDER BY"
      " orden) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1"));
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    escribirYEnter(v.Mtb[0], QStringLiteral("1"));
    pulsar(v, B::CmdModificar);
    ASSERT_EQ(v.EstadoEdicion, 2);
    elegirFila(v, 12);
    clic(v.CmdBorrarItem);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("El item 12 está conciliado y no puede borrarse."));
    elegirFila(v, 1);
    enEditor([&](frmResumenesBancariosItems& e) {
      EXPECT_FALSE(e.Nbx[6]->isEnabled());
      EXPECT_FALSE(e.Nbx[7]->isEnabled());
      EXPECT_FALSE(e.Dtb2->isEnabled());
      // Whatever reaches the boxes, the save refuses it.
      e.Nbx[7]->setValue(plataforma::Decimal::desdeTextoOCero(QStringLiteral("1.00")));
      pulsar(e, B::CmdGrabar);
      EXPECT_EQ(ultimoTexto(),
                QStringLiteral("El item está conciliado: no puede cambiarse su fecha, su tipo de comprobante ni su importe."));
      pulsar(e, B::CmdCancel);
    });
    clic(v.CmdModificarItem);
    // The database refuses too, on the window's own connection.
    EXPECT_FALSE(FyG_Nalvo::EjecutarSQL(
        QStringLiteral("DELETE FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1 AND orden = 12"), false));
    EXPECT_FALSE(FyG_Nalvo::EjecutarSQL(
        QStringLiteral("UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET credito = 1 WHERE numero = 1 AND orden = 1"),
        false));
    // A line not reconciled still may go.
    elegirFila(v, 13);
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    clic(v.CmdBorrarItem);
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1")),
              QStringLiteral("12"));
    // The cancel asks (its default answer is No): the edit ends on Sí.
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdCancel);
    EXPECT_EQ(v.EstadoEdicion, 0);
  });
  EXPECT_EQ(escalar(QStringLiteral(
                "SELECT string_agg(orden || ' ' || fecha::date || ' ' || debito || ' ' || credito || ' ' || estado, ', '"
                " ORDER BY orden) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1")),
            antes);
}

}  // namespace
}  // namespace pruebas
