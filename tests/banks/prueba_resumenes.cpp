// The bank statement window (task 106) worked from the menu on the demo:
// demo statement 1 looked up by number and through the filter, its running
// balances and totals against SQL, its print; the header checks; a new
// statement saved under the next number, also by two users at once; a busy
// numbering that keeps the statement; modify and delete refused; cancel.

#include "banks/BaseBancos.h"
#include "support/BaseDePruebas.h"
#include "treasury/banks/FrmFiltroResumenBancario.h"
#include "treasury/banks/ResumenesBancarios.h"
#include "treasury/banks/frmResumenesBancarios.h"

#include <QCheckBox>
#include <atomic>
#include <thread>

namespace pruebas {
namespace {

using plataforma::Decimal;

// Drives the statement window through clerk callbacks and compares what it shows with figures
// worked out separately in SQL. A statement under entry lives under a provisional number: its
// lines are put straight into the table with lineasProvisorias, loaded with LevantaDetallesLocal
// and then saved, which moves header and lines to the next number of the sequence. Rows not yet
// saved are read back with enVentana, the outcome of a save or a deletion with contar. Answers and
// modal scripts go into guion before the click that needs them. Contention is staged with further
// connections that hold a row lock until they commit or roll back.
class VentanaResumenes : public BaseBancos {
 protected:
  // The statement's balances, as SQL adds them up: saldo_ant plus the
  // running sum of credits less debits, in line order.
  static QStringList saldosSQL(int numero) {
    // The opening balance sits outside the window sum, so it is added once to each line's running
    // total. With 1000.00 to start and lines of +500.00, -120.50 and +75.25 the result is
    // 1500.00|1379.50|1454.75. The comparison with the window is by text, so both sides must carry
    // two decimals.
    return escalar(QStringLiteral("SELECT string_agg(s::text, '|' ORDER BY orden) FROM (SELECT m.orden,"
                                  " r.saldo_ant + sum(m.credito - m.debito) OVER (ORDER BY m.orden) AS s"
                                  " FROM owner_nalvo.qmb_resumenes_bancarios_mov m"
                                  " JOIN owner_nalvo.qmb_resumenes_bancarios r USING (numero) WHERE numero = %1) x")
                       .arg(numero))
        .split('|');
  }
  // Walks the recordset behind the grid, whose positions start at 1, and leaves it standing on its
  // last line. A window with no recordset yet gives an empty list.
  static QStringList saldosVentana(frmResumenesBancarios& v) {
    QStringList s;
    plataforma::Recordset* rs = v.clItems()->pfrecPrincipal();
    for (int i = 1; rs && i <= rs->RecordCount(); ++i) {
      rs->setAbsolutePosition(i);
      s << rs->campo(QStringLiteral("saldo")).decimal().aTexto(2);
    }
    return s;
  }
  // A grid that has no model counts as zero rows, so a cleared window can be asked too.
  static int filasGrilla(frmResumenesBancarios& v) { return v.Grilla()->model() ? v.Grilla()->model()->rowCount() : 0; }
  // The header of a new statement typed: period, bank account, balance.
  static void cabecera(frmResumenesBancarios& v, QDate desde, QDate hasta, const QString& cuentaBancaria) {
    v.Dtb[2]->setValue(desde);
    v.Dtb[3]->setValue(hasta);
    // Typed with Enter, unlike the dates, so that the window looks the account up: the caller sets
    // no bank or branch, yet the header test finds Ctb[6] filled after this.
    escribirYEnter(v.Mtb[4], cuentaBancaria);
    v.Nbx[8]->setText(QStringLiteral("1000.00"));
  }
  // Gives headers and lines as one text, "1/3" for one header with three lines. Both subqueries
  // receive the same condition, because arg() fills every %1, so it may name just columns that the
  // two tables share, such as numero.
  static QString contar(const QString& donde) {
    return escalar(QStringLiteral("SELECT (SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios WHERE %1) || '/' ||"
                                  " (SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE %1)")
                       .arg(donde));
  }
};

TEST_F(VentanaResumenes, ElResumen1PorNumeroMuestraSusSaldosYTotalesYSeImprime) {
  EjercicioActual = 2025;  // the print says the working year, not today's
  QString pdf;
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    // Opened from the menu: only the number box, add, consult and close.
    EXPECT_TRUE(v.Mtb[0]->isEnabled());
    EXPECT_FALSE(v.Mtb[4]->isEnabled());
    // With no statement on the screen there is nothing to modify, delete, save, cancel or print.
    for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdGrabar, B::CmdCancel, B::CmdImprimir})
      EXPECT_FALSE(v.boton(b)->isEnabled()) << nombreBoton(b);
    // A number with no statement gives message 172 and leaves the box usable, as the next line
    // types a good number into it.
    escribirYEnter(v.Mtb[0], QStringLiteral("424242"));
    EXPECT_EQ(ultimoTexto(), mensaje(172).replace('@', QStringLiteral("Resumen Bancario")));
    escribirYEnter(v.Mtb[0], QStringLiteral("1"));
    EXPECT_EQ(v.Mtb[7]->Text(), QStringLiteral("111210001"));
    EXPECT_EQ(v.Ctb[5]->Text(), QStringLiteral("011"));
    EXPECT_EQ(filasGrilla(v), 13);
    // Compares the balances line by line and in order, so a wrong sign or a line out of place
    // shows here even if the totals agree.
    EXPECT_EQ(saldosVentana(v), saldosSQL(1));
    // Nbx[9] holds the total of debits and Nbx[10] that of credits; a swap of the two would fail
    // against the sums taken from the table.
    EXPECT_EQ(v.Nbx[9]->Value().aTexto(2),
              escalar(QStringLiteral("SELECT sum(debito) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero=1")));
    EXPECT_EQ(v.Nbx[10]->Value().aTexto(2),
              escalar(QStringLiteral("SELECT sum(credito) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero=1")));
    // A debit line shows no credit.
    EXPECT_TRUE(v.Grilla()->model()->index(2, 6).data().toString().isEmpty());
    // The text is taken while the preview is up, so the capture has to be registered before the
    // print button is pressed.
    vistaATexto(&pdf);
    pulsar(v, B::CmdImprimir);
  });
  // Runs of spaces and line breaks become single spaces, so the searches below don't depend on how
  // the PDF text was laid out.
  const QString texto = pdf.simplified();
  // The report writes amounts in their screen form, so SQL's plain number is converted before it
  // is searched for.
  const auto importe = [](const QString& sql) { return Decimal::desdeTextoOCero(escalar(sql)).aTextoPantalla(2); };
  EXPECT_TRUE(texto.contains(QStringLiteral("Ejercicio: 2025"))) << texto.toStdString();
  // The three amounts are the total debits, the total credits and the closing balance. The last
  // needs GROUP BY because saldo_ant stands outside the aggregate; it equals the balance of the
  // last line.
  for (const char* sql : {"SELECT sum(debito) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero=1",
                          "SELECT sum(credito) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero=1",
                          "SELECT r.saldo_ant + sum(m.credito - m.debito) FROM owner_nalvo.qmb_resumenes_bancarios r"
                          " JOIN owner_nalvo.qmb_resumenes_bancarios_mov m USING (numero) WHERE numero=1"
                          " GROUP BY r.saldo_ant"})
    EXPECT_TRUE(texto.contains(importe(QString::fromLatin1(sql)))) << sql << "\n" << texto.toStdString();
  // The count printed beside the totals must match the 13 rows seen in the grid.
  EXPECT_TRUE(texto.contains(QString::fromUtf8("Totales (13 ítems)"))) << texto.toStdString();
}

TEST_F(VentanaResumenes, ElFiltroPorBancoYCuentaLlevaAlResumen1) {
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    // Two modal windows will open one after the other during the click on Consultar, so both
    // scripts are placed at the front of the queue beforehand: the filter at position 0 and the
    // list of matches at position 1. Reversed, the script for the filter would meet the list.
    guion->guionesModales.insert(
        guion->guionesModales.begin(),
        DialogoGuionado<FrmFiltroResumenBancario>(
            [](FrmFiltroResumenBancario& f) {
              EXPECT_FALSE(f.Check[3]->isEnabled());  // the branch waits for the bank
              // Ticking a criterion comes before filling its value. The branch criterion,
              // Check[3], becomes available once the bank has been given.
              f.Check[2]->click();
              f.CtbDesde2->setText(QStringLiteral("011"));
              EXPECT_TRUE(f.Check[3]->isEnabled());
              f.Check[4]->click();
              Teclear(f.MtbDesde4, QStringLiteral("9430815/8"));
              QTest::mouseClick(f.findChild<QAbstractButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
            },
            AlTerminar::Dejar));
    guion->guionesModales.insert(guion->guionesModales.begin() + 1, elegir(QStringLiteral("1")));
    // Puts the focus in the number box and lets the pending events run, so that the lookup starts
    // from that box.
    v.Mtb[0]->setFocus();
    QApplication::processEvents();
    pulsar(v, B::CmdConsultar);
    EXPECT_EQ(v.Mtb[0]->Text(), QStringLiteral("1"));
    EXPECT_EQ(filasGrilla(v), 13);
    // The modify button was disabled when the window opened, so finding it enabled shows that the
    // statement was loaded and not merely its number written in the box.
    EXPECT_TRUE(v.boton(B::CmdModificar)->isEnabled());
  });
  // The whole path through the filter must run without one message to the clerk.
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

TEST_F(VentanaResumenes, UnaCabeceraMalaOSinItemsNoSeGraba) {
  // Headers and lines of the whole table are counted before and after, so a row written by a
  // refused save is noticed under whatever number it went in.
  const QString antes = contar(QStringLiteral("true"));
  // Takes from the demo data an account that accepts entries, has no bank and is in currency 1, a
  // null currency counting as 1. The order makes the choice the same on each run.
  const QString sinBanco = escalar(QStringLiteral(
      "SELECT cuenta FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND totalizadora = 'N' AND cod_banco IS NULL"
      " AND COALESCE(moneda, 1) = 1 ORDER BY cuenta LIMIT 1"));
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    // The faults are mended one at a time, dates, then bank, then lines, so that each save gets
    // past the check before and stops at the next.
    pulsar(v, B::CmdAgregar);
    // EstadoEdicion is 1 while a new statement is being entered and 0 when nothing is being
    // edited; the refused saves below must leave it at 1.
    ASSERT_EQ(v.EstadoEdicion, 1);
    EXPECT_FALSE(v.Mtb[0]->isVisible());
    // The statement's own date comes filled in with the server's date, not with that of the
    // workstation.
    EXPECT_EQ(v.Dtb[1]->Value(), Func_NalvoGeneral::FechaServidor(false).date());
    // A period that ends before it starts.
    cabecera(v, QDate(2026, 2, 28), QDate(2026, 2, 1), QStringLiteral("9430815/8"));
    EXPECT_EQ(v.Ctb[6]->Text(), QStringLiteral("0220"));
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(ultimoTexto(), mensaje(169).replace('@', QStringLiteral("una fecha mayor")));
    // A ledger account that is no bank account leaves no bank.
    v.Dtb[3]->setValue(QDate(2026, 2, 28));
    escribirYEnter(v.Mtb[7], sinBanco);
    EXPECT_TRUE(v.Ctb[5]->Text().isEmpty());
    // The earlier refusal used the same message 169, so the last text alone would prove nothing.
    // Counting first shows that this save produced a message of its own.
    const int mensajes = int(guion->textos().size());
    pulsar(v, B::CmdGrabar);
    ASSERT_EQ(int(guion->textos().size()), mensajes + 1);
    // Compares the part of the message before its first @ and leaves open which field it names.
    EXPECT_TRUE(ultimoTexto().startsWith(mensaje(169).section('@', 0, 0))) << ultimoTexto().toStdString();
    // A bank account and no line.
    escribirYEnter(v.Mtb[4], QStringLiteral("9430815/8"));
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(ultimoTexto(), mensaje(173).replace('@', QStringLiteral("ítems de Resumen Bancario")));
    EXPECT_EQ(v.EstadoEdicion, 1);
    // Cancelling asks for confirmation, and the answer has to be waiting before the button is
    // pressed.
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdCancel);
    EXPECT_EQ(v.EstadoEdicion, 0);
  });
  EXPECT_EQ(contar(QStringLiteral("true")), antes);
}

TEST_F(VentanaResumenes, UnResumenNuevoSeGrabaConElNumeroSiguienteYElCanceladoNoDejaNada) {
  // The sequence row holds the next number to be given out, not the last one used. The doubled
  // backslash is C++ escaping; the domain's name ends in a single one.
  const QString siguiente = escalar(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='MOV_BANCARIOS\\'"));
  long long provisorio = 0;
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    // Cancelled after its lines were written: nothing stays.
    pulsar(v, B::CmdAgregar);
    provisorio = v.Numero();
    // The provisional number lies far above the real ones, so the two kinds of row cannot be
    // confused in the table.
    ASSERT_GT(provisorio, 100000000);
    lineasProvisorias(provisorio, {QStringLiteral("500.00")});
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdCancel);
    // Read in the window's transaction, where the provisional rows would still be seen if the
    // cancel had left them.
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero=%1")
                            .arg(provisorio)),
              QStringLiteral("0"));

    pulsar(v, B::CmdAgregar);
    // The cancelled entry gave up its provisional number, and the same window uses it again for
    // the next statement.
    ASSERT_EQ(v.Numero(), provisorio);
    cabecera(v, QDate(2026, 2, 1), QDate(2026, 2, 28), QStringLiteral("9430815/8"));
    // The sign chooses the column: 500.00 and 75.25 become credits and -120.50 becomes a debit of
    // 120.50, which is the total that Nbx[9] must show after the save.
    lineasProvisorias(provisorio, {QStringLiteral("500.00"), QStringLiteral("-120.50"), QStringLiteral("75.25")});
    // The lines were written behind the window, so it has to load them before saving; a statement
    // for which it knows no lines is refused with message 173.
    v.LevantaDetallesLocal(provisorio);
    pulsar(v, B::CmdGrabar);
    // Both markers are replaced in one go, together with the text between them; replacing a lone @
    // would put the same words in both places.
    EXPECT_EQ(ultimoTexto(), mensaje(170).replace(QStringLiteral("@ Nro. @"),
                                                  QStringLiteral("el Resumen Bancario Nro. ") + siguiente));
    EXPECT_EQ(v.EstadoEdicion, 0);
    EXPECT_EQ(v.Mtb[0]->Text(), siguiente);
    EXPECT_TRUE(v.Mtb[0]->isVisible());
    EXPECT_EQ(filasGrilla(v), 3);
    EXPECT_EQ(v.Nbx[9]->Value().aTexto(2), QStringLiteral("120.50"));
  });
  // The save moves the rows and doesn't copy them: nothing may stay under the provisional number,
  // while the header and its three lines are found under the final one.
  EXPECT_EQ(contar(QStringLiteral("numero = ") + QString::number(provisorio)), QStringLiteral("0/0"));
  EXPECT_EQ(contar(QStringLiteral("numero = ") + siguiente), QStringLiteral("1/3"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT to_char(periodo1, 'DD/MM/YYYY') || ' ' || saldo_ant FROM"
                                   " owner_nalvo.qmb_resumenes_bancarios WHERE numero = ") + siguiente),
            QStringLiteral("01/02/2026 1000.00"));
  // Two statements were begun but the sequence advances by one, since a number is taken at the
  // save and the cancelled entry never reached it.
  EXPECT_EQ(escalar(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='MOV_BANCARIOS\\'")),
            QString::number(siguiente.toLongLong() + 1));
}

// The numbering busy past its wait: the save says so, only the numbering is
// undone, and the statement entered is still there to be saved again.
TEST_F(VentanaResumenes, UnaNumeracionOcupadaNoPierdeElResumen) {
  plataforma::Conexion& otro = abrirOtra(QStringLiteral("PC-TESORERIA-2"));
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    pulsar(v, B::CmdAgregar);
    const long long provisorio = v.Numero();
    cabecera(v, QDate(2026, 2, 1), QDate(2026, 2, 28), QStringLiteral("9430815/8"));
    lineasProvisorias(provisorio, {QStringLiteral("10.00"), QStringLiteral("-4.00")});
    v.LevantaDetallesLocal(provisorio);
    // The other session locks the sequence row and leaves its transaction open, so the save gets
    // stuck at the point where it asks for the number.
    ASSERT_TRUE(otro.ejecutar(QStringLiteral(
        "SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'MOV_BANCARIOS\\' FOR UPDATE")));
    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(ultimoTexto().contains(QStringLiteral("Intente grabar nuevamente"))) << ultimoTexto().toStdString();
    EXPECT_EQ(v.EstadoEdicion, 1);
    // The two lines must survive the failed save. Had the whole transaction been rolled back, this
    // count would be 0 and the clerk would have to type them again.
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero=%1")
                            .arg(provisorio)),
              QStringLiteral("2"));
    // Ends the other transaction and with it the lock, after which the same save, with nothing
    // typed again, goes through.
    ASSERT_TRUE(otro.ejecutar(QStringLiteral("ROLLBACK")));
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(v.EstadoEdicion, 0);
    EXPECT_EQ(contar(QStringLiteral("numero = ") + v.Mtb[0]->Text()), QStringLiteral("1/2"));
  });
}

// Two users save new statements at the same moment: the second waits for
// the first and takes the next number; each keeps its own lines.
TEST_F(VentanaResumenes, DosGrabacionesALaVezTomanNumerosSeguidos) {
  plataforma::Conexion& a = abrirOtra(QStringLiteral("PC-A"));
  plataforma::Conexion& b = abrirOtra(QStringLiteral("PC-B"));
  const long long n = escalar(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='MOV_BANCARIOS\\'"))
                          .toLongLong();
  // Different line counts, 2 and 3, make it possible to tell at the end whose lines went with
  // which number. The rows stay uncommitted in their own sessions.
  for (auto [c, p, lineas] : {std::tuple{&a, 999999101, 2}, std::tuple{&b, 999999102, 3}}) {
    ASSERT_TRUE(c->ejecutar(QStringLiteral("INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (%1, '2026-03-02',"
                                           " '2026-02-01', '2026-02-28', '9430815/8', '011', '0220', '111210001', 0)")
                                .arg(p)));
    ASSERT_TRUE(c->ejecutar(QStringLiteral("INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha,"
                                           " comprob_tipo, cod_mov, debito, credito, estado) SELECT %1, g, '2026-02-10',"
                                           " 'DEP', 'N03', 0, 10 * g, 'N' FROM generate_series(1, %2) g")
                                .arg(p)
                                .arg(lineas)));
  }
  std::shared_ptr<plataforma::ResultadoSQL> ra, rb;
  // The first session takes its number and doesn't commit yet, so it still holds the sequence when
  // the second one asks.
  ASSERT_TRUE(a.ejecutar(QStringLiteral("SELECT owner_nalvo.qmb_numerar_resumen_bancario(999999101)"), &ra));
  bool okB = false;
  // Atomic because it is read while the thread runs; okB and rb are read after join() and need no
  // such care.
  std::atomic<bool> terminoB = false;
  // The call blocks until the first session commits, so it needs a thread of its own; otherwise
  // the commit below would never be reached.
  std::thread segundo([&] {
    okB = b.ejecutar(QStringLiteral("SELECT owner_nalvo.qmb_numerar_resumen_bancario(999999102)"), &rb) &&
          b.ejecutar(QStringLiteral("COMMIT"));
    terminoB = true;
  });
  // Waits until the second session is seen blocked. Without this the two might simply run one
  // after the other and the test would prove nothing about waiting.
  EXPECT_TRUE(pruebas::esperarBloqueo(a, b.pidServidor(), terminoB));
  ASSERT_TRUE(a.ejecutar(QStringLiteral("COMMIT")));
  segundo.join();
  ASSERT_TRUE(okB) << b.ultimoError().mensaje.toStdString();
  // The numbers follow the order of the locks: n for the session that asked first and n + 1 for
  // the one that waited.
  EXPECT_EQ(ra->texto(0, 0).toLongLong(), n);
  EXPECT_EQ(rb->texto(0, 0).toLongLong(), n + 1);
  EXPECT_EQ(contar(QStringLiteral("numero = ") + QString::number(n)), QStringLiteral("1/2"));
  EXPECT_EQ(contar(QStringLiteral("numero = ") + QString::number(n + 1)), QStringLiteral("1/3"));
  EXPECT_EQ(contar(QStringLiteral("numero IN (999999101, 999999102)")), QStringLiteral("0/0"));
}

TEST_F(VentanaResumenes, ModificarUnResumenTomadoYBorrarUnoConciliadoSeRechazan) {
  plataforma::Conexion& otro = abrirOtra(QStringLiteral("PC-TESORERIA-2"));
  ASSERT_TRUE(otro.ejecutar(QStringLiteral("SELECT * FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero = 1 FOR UPDATE")));
  // A statement whose lines are all unreconciled, which may go.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (77, '2026-03-02', '2026-02-01', '2026-02-28',"
      " '1042527/9', '330', '0401', '111220001', 0);"
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, cod_mov, debito,"
      " credito, estado) VALUES (77, 1, '2026-02-03', 'DEP', 'S03', 0, 100, 'N'), (77, 2, '2026-02-04', 'COM', 'S05',"
      " 5, 0, 'N')"));
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    escribirYEnter(v.Mtb[0], QStringLiteral("1"));
    // Message 59 answers a row held by another session, and the window must not enter editing.
    pulsar(v, B::CmdModificar);
    EXPECT_EQ(ultimoTexto(), mensaje(59));
    EXPECT_EQ(v.EstadoEdicion, 0);
    // The lock is released so that the refusal to delete can come just from the state of the lines
    // and not from the busy row.
    ASSERT_TRUE(otro.ejecutar(QStringLiteral("ROLLBACK")));
    escribirYEnter(v.Mtb[0], QStringLiteral("1"));
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(ultimoTexto(), mensaje(9014));
    // Statement 77 has two lines in state N, so the deletion is allowed: it asks first, and
    // afterwards the number box is empty.
    escribirYEnter(v.Mtb[0], QStringLiteral("77"));
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdBorrar);
    EXPECT_TRUE(v.Mtb[0]->Text().isEmpty());
  });
  EXPECT_EQ(contar(QStringLiteral("numero = 1")), QStringLiteral("1/13"));
  EXPECT_EQ(contar(QStringLiteral("numero = 77")), QStringLiteral("0/0"));
}

// Another clerk holds statement 79 in "Modificar": "Modificar" and "Borrar"
// here are refused (59) and each leaves the window as it was before the
// attempt, the statement on the screen as it stands with its buttons, the
// focus on its number; the deletion's question names it. Deleted behind
// the window, "Modificar" is refused as changed (417) and nothing is left
// on the screen for a button to act on.
TEST_F(VentanaResumenes, ModificarYBorrarRechazadosDejanElResumenALaVista) {
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (79, '2026-03-02', '2026-02-01', '2026-02-28',"
      " '1042527/9', '330', '0401', '111220001', 0);"
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, cod_mov, debito,"
      " credito, estado) VALUES (79, 1, '2026-02-03', 'DEP', 'S03', 0, 100, 'N'), (79, 2, '2026-02-04', 'COM', 'S05',"
      " 5, 0, 'N')"));
  plataforma::Conexion& otro = abrirOtra(QStringLiteral("PC-TESORERIA-2"));
  // A weaker lock than FOR UPDATE: it still keeps out another session that wants to change or
  // delete the row, but allows the key share locks taken by foreign key checks.
  ASSERT_TRUE(otro.ejecutar(
      QStringLiteral("SELECT 1 FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero = 79 FOR NO KEY UPDATE")));
  // What the clerk sees: the title, the header, the lines and the buttons.
  const auto vista = [](frmResumenesBancarios& v) {
    // Flattens the window into a list, so that one comparison tells whether a refusal changed
    // anything. A button adds its name with + when enabled and - when not, as in "CmdAgregar+".
    QStringList r{v.windowTitle(), v.Mtb[0]->Text(), v.Mtb[4]->Text(), v.Mtb[7]->Text(),
                  QString::number(filasGrilla(v)), v.Nbx[10]->Value().aTexto(2)};
    for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdConsultar, B::CmdImprimir, B::CmdCerrar})
      r << v.boton(b)->objectName() + (v.boton(b)->isEnabled() ? "+" : "-");
    return r;
  };
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    v.activateWindow();
    // Qt reports a focus widget just for the active window, so the focus checks below need the
    // activation to have taken place.
    EXPECT_TRUE(QTest::qWaitFor([&v] { return QApplication::activeWindow() == &v; }));
    escribirYEnter(v.Mtb[0], QStringLiteral("79"));
    // Back in the number box, where the clerk typed it ("Consultar" beside it).
    v.Mtb[0]->setFocus();
    const QStringList antes = vista(v);
    // Skips the title and checks the next six entries. This makes sure that the picture compared
    // later is of statement 79 and not of an empty window.
    ASSERT_EQ(antes.mid(1, 6), (QStringList{"79", "1042527/9", "111220001", "2", "100.00", "CmdAgregar+"}));
    // The box may pass the focus to a child widget, so a descendant counts as well.
    const auto focoEnElNumero = [&v] {
      QWidget* f = QApplication::focusWidget();
      return f && (f == v.Mtb[0] || v.Mtb[0]->isAncestorOf(f));
    };

    pulsar(v, B::CmdModificar);
    EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
    EXPECT_EQ(v.EstadoEdicion, 0);
    EXPECT_EQ(vista(v), antes);
    EXPECT_TRUE(focoEnElNumero());

    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdBorrar);
    // The texts accumulate: the 59 from the modification, the question naming the statement, and
    // the 59 from the deletion, in that order and with nothing between.
    EXPECT_EQ(guion->textos(), (QStringList{mensaje(59), mensaje(432).replace('@', QStringLiteral("borrar el resumen bancario 79")),
                                            mensaje(59)}));
    EXPECT_EQ(vista(v), antes);
    EXPECT_TRUE(focoEnElNumero());
    ASSERT_TRUE(otro.ejecutar(QStringLiteral("ROLLBACK")));

    // Gone behind the window: 417, and no statement left to act on.
    ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 79;"
                                 "DELETE FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero = 79"));
    // Starts the list of texts afresh, so that 417 can be expected as the sole message. The window
    // still shows statement 79 although its rows are gone.
    guion->registros.clear();
    pulsar(v, B::CmdModificar);
    EXPECT_EQ(guion->textos(), QStringList{mensaje(417)});
    EXPECT_EQ(v.EstadoEdicion, 0);
    EXPECT_EQ(filasGrilla(v), 0);
    EXPECT_TRUE(v.Mtb[4]->Text().isEmpty());
    for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdImprimir}) EXPECT_FALSE(v.boton(b)->isEnabled()) << nombreBoton(b);
    EXPECT_TRUE(v.boton(B::CmdAgregar)->isEnabled());
  });
}

// The deletion looks at the lines under its locks: a line reconciled after
// the window looked keeps the statement.
TEST_F(VentanaResumenes, BorrarMiraLosItemsBajoSuBloqueo) {
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (78, '2026-03-02', '2026-02-01', '2026-02-28',"
      " '1042527/9', '330', '0401', '111220001', 0);"
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, cod_mov, debito,"
      " credito, estado) VALUES (78, 1, '2026-02-03', 'DEP', 'S03', 0, 100, 'N')"));
  plataforma::Conexion& otro = abrirOtra(QStringLiteral("PC-CONCILIA"));
  // Marks the line as reconciled but doesn't commit, so other sessions still read it as N while
  // its row is locked.
  ASSERT_TRUE(otro.ejecutar(QStringLiteral(
      "UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET estado = 'M', fecha_concilia = '2026-03-03' WHERE numero = 78")));
  // Starts at a value different from the expected one, so the result has to come from the call.
  ResumenesBancarios::Borrado r = ResumenesBancarios::Borrado::Fallo;
  std::atomic<bool> borrado = false;
  // The pid is read before the thread starts, as from then on the main connection is busy with the
  // deletion.
  const int pid = ConexionPrincipal->pidServidor();
  std::thread borrar([&] {
    r = ResumenesBancarios::BorrarResumen(78);
    borrado = true;
  });
  // The deletion must be seen waiting on the locked line. When the commit lets it go on, it finds
  // the new state M and refuses.
  EXPECT_TRUE(pruebas::esperarBloqueo(otro, pid, borrado));
  ASSERT_TRUE(otro.ejecutar(QStringLiteral("COMMIT")));
  borrar.join();
  EXPECT_EQ(r, ResumenesBancarios::Borrado::NoBorrable);
  EXPECT_EQ(contar(QStringLiteral("numero = 78")), QStringLiteral("1/1"));
  // A statement that doesn't exist gets the same answer as one that may not be deleted, not Fallo.
  EXPECT_EQ(ResumenesBancarios::BorrarResumen(424242), ResumenesBancarios::Borrado::NoBorrable);
}

}  // namespace
}  // namespace pruebas
