// Guarantee deposits (task 123) worked from the menu on the demo: a policy
// saved with its numbers, entry and first state in one commit, cash saved
// without entry, the refusals that write nothing; the receipts printed to a
// private queue with the amount in words and their duplicate; annulment
// netting the registration's entry; a devolution fought over by two
// sessions; a modification whose cancel frees the row; the lookup through
// its filter; the state history.

#include "cashplan/BaseCaja.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/frmMensajeLista.h"
#include "forms/frmSeleccion.h"
#include "platform_informes/CupsPrivado.h"
#include "treasury/cashplan/DepositosGarantia.h"
#include "treasury/cashplan/frmDepositosEnGarantia.h"
#include "treasury/cashplan/frmEleccionGarantia.h"
#include "treasury/cashplan/frmFiltroDepositosGar.h"

#include <QRadioButton>
#include <QTreeWidget>

namespace pruebas {
namespace {

using DepositosGarantia::Clave;

// A key is accepted with one to nine digits and spaces around it, so " 12 " gives 12 while ten
// digits give nothing. Signs and expressions such as "1+1" or "1=1" are refused and not evaluated,
// and an empty box is no key either.
TEST(ClaveDeDeposito, SoloDigitosDeUnoANueve) {
  const std::pair<const char*, std::optional<long long>> casos[] = {
      {"8", 8},           {" 12 ", 12},        {"123456789", 123456789}, {"", std::nullopt},
      {"1234567890", std::nullopt}, {"1+1", std::nullopt}, {"-3", std::nullopt}, {"2*3", std::nullopt},
      {"1=1", std::nullopt}, {"1/1", std::nullopt}};
  for (const auto& [texto, esperado] : casos)
    EXPECT_EQ(DepositosGarantia::NumeroDeClave(QString::fromLatin1(texto)), esperado) << texto;
}

// The state and the two print counters decide which receipt comes next. A returned deposit gets
// its deposit receipt first if that was never printed (0, 0), then the devolution receipt (1, 0);
// with both printed (1, 1) there is no automatic choice, and the window asks the clerk.
TEST(ReciboDeDeposito, ElEstadoYLosContadoresEligen) {
  using R = DepositosGarantia::Recibo;
  struct Caso {
    const char* estado;
    int rec, dev;
    std::optional<R> recibo;
  } casos[] = {{"NO", 3, 0, R::Deposito},  {"AN", 1, 0, R::Deposito},   {"AU", 1, 0, R::Deposito},
               {"DE", 0, 0, R::Deposito},  {"DE", 1, 0, R::Devolucion}, {"DE", 1, 1, std::nullopt},
               {"", -1, -1, std::nullopt}};
  // A negative counter in the table of cases stands for a deposit that doesn't exist, for which
  // there is no receipt.
  for (const Caso& c : casos) {
    DepositosGarantia::Deposito d;
    d.existe = c.rec >= 0;
    d.estado = QString::fromLatin1(c.estado);
    d.cantRec = c.rec;
    d.cantDev = c.dev;
    EXPECT_EQ(DepositosGarantia::ReciboQueCorresponde(d), c.recibo) << c.estado << c.rec << c.dev;
  }
}

// Gives the deposit tests a private print queue and helpers that read the traces of an operation:
// the sequences, the rows per receipt and the net of the entries. A test notes the counters first,
// works the window inside abrir, and compares the database and the printed documents afterwards.
// Deposits are shown by typing both halves of their key with mostrar, and new ones are typed with
// completar. The queue belongs to the suite, so its documents are told apart by how many there
// were before.
class Garantias : public BaseCaja {
 protected:
  static void SetUpTestSuite() {
    BaseCaja::SetUpTestSuite();
    // Created after the base suite is up and destroyed before the base suite goes down. Each
    // derived fixture is a suite of its own and so gets its own queue.
    cups = new CupsPrivado;
  }
  static void TearDownTestSuite() {
    delete cups;
    cups = nullptr;
    BaseCaja::TearDownTestSuite();
  }
  void SetUp() override {
    BaseCaja::SetUp();
    // If the base setup skipped or failed there may be no database to write to, and the update
    // below would only hide the first cause.
    if (IsSkipped() || HasFatalFailure()) return;
    // Starts with duplicates switched off, whatever the demo holds, so that one print gives one
    // document unless a test turns them on.
    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.config SET contenido='N'"
                                 " WHERE nombre_parametro='IMPRIME_DUPLIC_REC_DEP_GARANTIA'"));
  }
  // An empty reason means that the queue works; otherwise the printing tests skip and report the
  // reason.
  bool sinCups() const { return !cups->motivoParaOmitir().isEmpty(); }

  // The value is the next number to be given out, so a test can read it beforehand and know the
  // number its save will get.
  static QString dominio(const char* d) {
    return escalar(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='%1'").arg(QString::fromLatin1(d)));
  }
  // The counter of ledger entries goes by year; the doubled backslash is a single one in the
  // stored name.
  static QString asientos() { return dominio("ASIENTO_LUP\\2026"); }
  static QString cuenta(const char* tabla, long long recibo) {
    return escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.%1 WHERE nro_rec=%2")
                       .arg(QString::fromLatin1(tabla))
                       .arg(recibo));
  }
  // Each account's net of the deposit's entries, "account:net" joined.
  static QString netos(long long recibo) {
    // Adds debits less credits per account over the entries that refer to the receipt. A policy of
    // 1500.50 gives "911100001:1500.50 921100001:-1500.50", a reversed one gives 0.00 on both
    // accounts, and a deposit without entries gives "<null>", since string_agg over no rows is
    // null.
    return escalar(QStringLiteral("SELECT string_agg(cuenta || ':' || neto, ' ' ORDER BY cuenta) FROM"
                                  " (SELECT cuenta, sum(importe_debe - importe_haber) AS neto FROM"
                                  " owner_nalvo.asientos_reng WHERE tipo_ref='DGAR' AND nro_ref='%1' GROUP BY cuenta) x")
                       .arg(recibo));
  }
  // A number typed into a key box, and Enter.
  static void mostrar(frmDepositosEnGarantia& v, long long recibo, long long resguardo) {
    // The key has two parts, the receipt and then the safekeeping number, and Enter after the
    // second brings up the deposit. Enter goes to whichever widget has the focus by then, not to
    // the box itself.
    Teclear(v.Mtb[0], QString::number(recibo));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Teclear(v.Mtb[1], QString::number(resguardo));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // A new deposit typed as a clerk: supplier 101 with Enter, then the rest.
  static void completar(frmDepositosEnGarantia& v, const QString& tipo, const QString& valor) {
    // Enter makes the window look up the supplier, whose name the test then finds in mtbAux3.
    Teclear(v.Mtb[3], QStringLiteral("101"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    v.Mtb[5]->setText(QString::fromUtf8("Garantía de oferta - Licitación Pública 9/2026"));
    v.Ctb[17]->setText(QStringLiteral("1"));
    v.Ctb[6]->setText(tipo);
    v.Ctb[9]->setText(QStringLiteral("1"));
    // The value is typed last, and the amount in pesos, Nbx[13], is left alone: the window is
    // expected to work it out from this one.
    Teclear(v.Nbx[12], valor);
  }
  // The texts of the documents printed since `desde`.
  static QStringList impresos(int desde) {
    QStringList r;
    // The queue keeps its documents for the whole suite, so reading starts at the count that the
    // test took before printing.
    const QStringList docs = cups->documentos();
    for (int i = desde; i < docs.size(); ++i) r << textoPdf(docs.at(i)).simplified();
    return r;
  }
  // Asks the database for the amount in words, so that the expected text isn't written by hand,
  // and evens out its spaces in the same way as the PDF text.
  static QString letras(const QString& importe) {
    return escalar(QStringLiteral("SELECT owner_nalvo.importealetras(%1,'Pesos','S')").arg(importe)).simplified();
  }

  // Static because it outlives the single test; inline lets the member be defined here in the
  // class.
  static inline CupsPrivado* cups = nullptr;
};

// Each test works on a database of its own.
class GarantiasAlta : public Garantias {};
class GarantiasRecibo : public Garantias {};
class GarantiasAnulacion : public Garantias {};
class GarantiasDevolucion : public Garantias {};
class GarantiasEleccion : public Garantias {};
class GarantiasModificacion : public Garantias {};
class GarantiasConsulta : public Garantias {};

TEST_F(GarantiasAlta, UnaPolizaSeGrabaConSuAsientoYElEfectivoSinAsiento) {
  // One value serves for both numbers of the key, as the two sequences stand level in the demo;
  // the check after the failed save relies on that.
  const QString numero = dominio("NRO_REC");
  const long long n = numero.toLongLong();
  const QString asiento = asientos();
  abrir<frmDepositosEnGarantia>(123, [&](frmDepositosEnGarantia& v) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Detalle de Depositos en Garantia"));
    pulsar(v, B::CmdAgregar);
    completar(v, QStringLiteral("3"), QStringLiteral("1500.50"));
    EXPECT_EQ(v.mtbAux3->Text(), QStringLiteral("Construcciones del Litoral S.A."));
    EXPECT_EQ(v.Nbx[13]->Value().aTexto(2), QStringLiteral("1500.50"));
    // Refused without writing: a due date before the deposit's, a value of 0.00.
    v.Dtb[16]->setValue(v.Dtb[4]->Value()->addDays(-1));
    // The date is checked before the amount is touched. The save after it uses a due date equal to
    // the deposit's date and is stopped just by the amount, so the same day is allowed.
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(ultimoTexto(),
              QStringLiteral("La fecha de Vencimiento no puede ser inferior a la fecha del Deposito en Garantia."));
    v.Dtb[16]->setValue(*v.Dtb[4]->Value());
    v.Nbx[13]->setText(QStringLiteral("0.00"));
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(ultimoTexto(),
              QString::fromUtf8("No puede grabar un depósito en garantía con valor 'En pesos' igual a '0.00'."));
    // A refusal comes before a number is taken: the sequence hasn't moved, there is no row, and
    // the window is still adding.
    EXPECT_EQ(dominio("NRO_REC"), numero);
    EXPECT_EQ(cuenta("qmb_depositos_garantias", n), QStringLiteral("0"));
    EXPECT_TRUE(v.cl->IsAgregando());

    // The first state cannot be written: nothing of the save stays.
    Teclear(v.Nbx[13], QStringLiteral("1500.50"));
    // Withdraws the right to run the procedure that writes the first state, which makes the save
    // fail part way and shows whether its other writes are undone with it.
    ejecutarAdmin(QStringLiteral("REVOKE EXECUTE ON PROCEDURE owner_nalvo.qmb_agregar_estado_dep_gar(numeric, numeric,"
                                 " text) FROM quimbalda_usuarios"));
    pulsar(v, B::CmdGrabar);
    // Given back right after the attempt, because the save further down needs the procedure.
    ejecutarAdmin(QStringLiteral("GRANT EXECUTE ON PROCEDURE owner_nalvo.qmb_agregar_estado_dep_gar(numeric, numeric,"
                                 " text) TO quimbalda_usuarios"));
    // Joins three counters into one text, so that a number used up by the failed save in either
    // sequence or in the entries breaks the comparison.
    EXPECT_EQ(dominio("NRO_REC") + dominio("NRO_RES") + asientos(), numero + numero + asiento);
    EXPECT_EQ(cuenta("qmb_depositos_garantias", n), QStringLiteral("0"));
    EXPECT_EQ(netos(n), QStringLiteral("<null>"));
    EXPECT_TRUE(v.cl->IsAgregando());

    // Drops the messages of the failed attempts, so that the list below can be compared whole.
    guion->registros.clear();
    pulsar(v, B::CmdGrabar);
    // The entry is announced first and then the deposit. The entry's number is the value that the
    // counter had before the save, and the second text shows n twice, as arg() fills both %1.
    EXPECT_EQ(guion->textos(), (QStringList{QStringLiteral("Se genero el asiento nro ") + asiento,
                                            QStringLiteral("Se ha ingresado el Deposito de Garantia.Recibo :%1, "
                                                           "Resguardo :%1").arg(n)}));
    EXPECT_EQ(v.Mtb[0]->Text(), numero);
    EXPECT_TRUE(v.boton(B::CmdImprimir)->isEnabled());
    // The button names mislead here: CmdBorrar annuls a deposit and CmdAnular returns it. A new
    // deposit may be annulled, but it can't be returned until it is authorised.
    EXPECT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
    EXPECT_FALSE(v.boton(B::CmdAnular)->isEnabled());

    // Cash: no entry, no entry message.
    pulsar(v, B::CmdAgregar);
    // Type 1 is cash, which makes no entry, so one message is expected and the deposit gets the
    // next number, n + 1.
    completar(v, QStringLiteral("1"), QStringLiteral("200"));
    guion->registros.clear();
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Se ha ingresado el Deposito de Garantia.Recibo :%1, "
                                                          "Resguardo :%1").arg(n + 1)});
  });
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado || '|' || valor_pesos || '|' || cant_rec || '|' || cod_prov FROM"
                                   " owner_nalvo.qmb_depositos_garantias WHERE nro_rec=%1 AND nro_res=%1").arg(n)),
            QStringLiteral("NO|1500.50|0|101"));
  // Two deposits were saved, so both sequences advance by two, while the failed and refused saves
  // left no gap.
  EXPECT_EQ(dominio("NRO_REC"), QString::number(n + 2));
  EXPECT_EQ(dominio("NRO_RES"), QString::number(n + 2));
  // One entry for two deposits: the policy's. The cash one and the failed save used no entry
  // number.
  EXPECT_EQ(asientos(), QString::number(asiento.toLongLong() + 1));
  EXPECT_EQ(netos(n), QStringLiteral("911100001:1500.50 921100001:-1500.50"));
  // A line number followed by the state: "1NO" is a history with one line in normal state.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(renglon || estado_gar, ',') FROM"
                                   " owner_nalvo.qmb_dep_garantias_estados WHERE nro_rec=%1").arg(n)),
            QStringLiteral("1NO"));
  EXPECT_EQ(netos(n + 1), QStringLiteral("<null>"));
  EXPECT_EQ(cuenta("qmb_dep_garantias_estados", n + 1), QStringLiteral("1"));
}

TEST_F(GarantiasRecibo, ElReciboLlevaElImporteEnLetrasYSuDuplicado) {
  if (sinCups()) GTEST_SKIP() << cups->motivoParaOmitir().toStdString();
  // Taken before the first print, so that documents already in the queue aren't counted as this
  // test's.
  const int antes = int(cups->documentos().size());
  abrir<frmDepositosEnGarantia>(123, [&](frmDepositosEnGarantia& v) {
    mostrar(v, 1, 1);
    EXPECT_EQ(v.mtbAux3->Text(), QStringLiteral("Construcciones del Litoral S.A."));
    // Mtb[14] shows how many times the receipt has been printed; this deposit starts at 1 and goes
    // up with each click below.
    EXPECT_EQ(v.Mtb[14]->Text(), QStringLiteral("1"));
    pulsar(v, B::CmdImprimir);
    EXPECT_EQ(v.Mtb[14]->Text(), QStringLiteral("2"));
    // Changed while the window is open, so the next click shows that the setting is read when
    // printing and not when the window opens.
    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.config SET contenido='S'"
                                 " WHERE nombre_parametro='IMPRIME_DUPLIC_REC_DEP_GARANTIA'"));
    pulsar(v, B::CmdImprimir);
    // The counter goes up by one although two documents come out: the duplicate doesn't count as a
    // print of its own.
    EXPECT_EQ(v.Mtb[14]->Text(), QStringLiteral("3"));
  });
  const QStringList t = impresos(antes);
  // One document from the first click, and two from the second with the duplicate switched on.
  ASSERT_EQ(t.size(), 3) << cups->registro().toStdString();
  for (const QString& r : t) {
    EXPECT_TRUE(r.contains(QString::fromUtf8("RECIBO DE DEPÓSITO EN GARANTÍA"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("1.250.000,00"))) << r.toStdString();
    EXPECT_TRUE(r.contains(letras(QStringLiteral("1250000")))) << r.toStdString();
  }
  EXPECT_FALSE(t.at(0).contains(QStringLiteral("DUPLICADO")));
  EXPECT_FALSE(t.at(1).contains(QStringLiteral("DUPLICADO")));
  // The duplicate comes after its receipt, so it has to be the third document.
  EXPECT_TRUE(t.at(2).contains(QStringLiteral("DUPLICADO")));
  EXPECT_EQ(escalar(QStringLiteral("SELECT cant_rec FROM owner_nalvo.qmb_depositos_garantias WHERE nro_rec=1")),
            QStringLiteral("3"));
}

TEST_F(GarantiasAnulacion, LaAnulacionNeteaElAsientoYDejaSuHistoria) {
  const QString asiento = asientos();
  abrir<frmDepositosEnGarantia>(123, [&](frmDepositosEnGarantia& v) {
    mostrar(v, 5, 5);
    EXPECT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
    // Assigned and not appended, so that no answer left over from an earlier question can be used
    // for this one.
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(ultimoTexto(), QString::fromUtf8("La Operación de anulación fue abortada."));
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdBorrar);
    // The annulment makes an entry of its own. It takes the number noted at the start, so the
    // attempt answered with No used none.
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Se genero el asiento nro ") + asiento);
    EXPECT_FALSE(v.boton(B::CmdBorrar)->isEnabled());
    EXPECT_FALSE(v.boton(B::CmdModificar)->isEnabled());
    // Deposit 1, shown, then annulled by another clerk: refused, nothing written.
    mostrar(v, 1, 1);
    // The window still shows the earlier state and its button stays enabled, so the refusal has to
    // come from reading the row again at the moment of the annulment.
    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.qmb_depositos_garantias SET estado='AN' WHERE nro_rec=1"));
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Verifique que la Garantia no este anulada"));
  });
  // Deposit 1 keeps its single history line: the refused annulment didn't add one.
  EXPECT_EQ(cuenta("qmb_dep_garantias_estados", 1), QStringLiteral("1"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado FROM owner_nalvo.qmb_depositos_garantias WHERE nro_rec=5")),
            QStringLiteral("AN"));
  // The registration's entry stays and a contrary one is added, so both accounts are still listed,
  // each with a net of 0.00.
  EXPECT_EQ(netos(5), QStringLiteral("911100001:0.00 921100001:0.00"));
  // arg() replaces %1 and leaves %% as it is; LIKE reads the pair as two wildcards in a row, which
  // match the same as one.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio=2026 AND asiento=%1"
                                   " AND encabezado LIKE 'Para registrar la anulación%%recibo : 5'").arg(asiento)),
            QStringLiteral("1"));
  // The annulment adds a second line to the history and keeps the first.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(renglon || estado_gar, ',' ORDER BY renglon) FROM"
                                   " owner_nalvo.qmb_dep_garantias_estados WHERE nro_rec=5")),
            QStringLiteral("1NO,2AN"));
  EXPECT_EQ(asientos(), QString::number(asiento.toLongLong() + 1));
}

// Deposit 6 is authorised (set by accounting) and its receipt was never
// printed. Another session working on it refuses the devolution at once;
// once it lets go the devolution goes through and prints both receipts;
// the other session's own devolution then finds it returned.
TEST_F(GarantiasDevolucion, UnaDevolucionDisputadaSeHaceUnaVez) {
  if (sinCups()) GTEST_SKIP() << cups->motivoParaOmitir().toStdString();
  // With no receipt printed yet, the devolution has to print the deposit receipt as well as its
  // own.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.qmb_depositos_garantias SET cant_rec=0 WHERE nro_rec=6"));
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("CAJA2"));
  const int antes = int(cups->documentos().size());
  // Counts devolution entries. Keeping just the first line of each entry makes the join give one
  // row per entry, so 1 means that the deposit was returned once.
  const QString devoluciones = QStringLiteral(
      "SELECT count(*) FROM owner_nalvo.asientos a JOIN owner_nalvo.asientos_reng r USING (ejercicio, asiento)"
      " WHERE r.tipo_ref='DGAR' AND r.nro_ref='6' AND r.asiento_reng=1 AND a.encabezado LIKE 'Para registrar la"
      " devolución%'");
  abrir<frmDepositosEnGarantia>(123, [&](frmDepositosEnGarantia& v) {
    mostrar(v, 6, 6);
    EXPECT_TRUE(v.boton(B::CmdAnular)->isEnabled());
    EXPECT_FALSE(v.boton(B::CmdBorrar)->isEnabled());
    // Holds the row in an open transaction, as a clerk in the middle of an operation would.
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.qmb_depositos_garantias WHERE nro_rec=6"
                                             " FOR UPDATE")));
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdAnular);
    EXPECT_EQ(ultimoTexto(), mensaje(59));
    // The refusal leaves the deposit authorised and nothing printed, so the devolution can be
    // tried again.
    EXPECT_EQ(escalar(QStringLiteral("SELECT estado FROM owner_nalvo.qmb_depositos_garantias WHERE nro_rec=6")),
              QStringLiteral("AU"));
    EXPECT_EQ(int(cups->documentos().size()), antes);

    ASSERT_TRUE(otra.ejecutar(QStringLiteral("ROLLBACK")));
    guion->registros.clear();
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdAnular);
    // The first text is the confirmation question, so the entry's message is at index 1. value()
    // gives an empty text if there is no second message, and the check then fails without
    // crashing.
    EXPECT_TRUE(guion->textos().value(1).startsWith(QStringLiteral("Se genero el asiento nro ")))
        << guion->textos().join('|').toStdString();
    EXPECT_FALSE(v.boton(B::CmdAnular)->isEnabled());
    // Both counters go from 0 to 1, one for the deposit receipt and one for the devolution's.
    EXPECT_EQ(v.Mtb[14]->Text(), QStringLiteral("1"));
    EXPECT_EQ(v.Mtb[15]->Text(), QStringLiteral("1"));
  });
  // The other session returns it too: refused, nothing more written.
  GuionInteraccion g;
  // Calls the operation directly on the second connection, with no window in between, so that the
  // check inside it is what has to notice the changed state.
  const DepositosGarantia::Cambio c =
      DepositosGarantia::CambiarEstado(Clave{6, 6}, true, 2026, QDate::currentDate(), &otra);
  EXPECT_EQ(c.resultado, DepositosGarantia::Resultado::EstadoDistinto);
  EXPECT_EQ(escalar(devoluciones), QStringLiteral("1"));
  EXPECT_EQ(netos(6), QStringLiteral("911100001:0.00 921100001:0.00"));
  // State and counters run together: "DE11" is a returned deposit with each receipt printed once.
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado || cant_rec || cant_dev FROM owner_nalvo.qmb_depositos_garantias"
                                   " WHERE nro_rec=6")),
            QStringLiteral("DE11"));
  const QStringList t = impresos(antes);
  // The deposit receipt must come first and the devolution receipt second, even though one click
  // printed both.
  ASSERT_EQ(t.size(), 2) << cups->registro().toStdString();
  EXPECT_TRUE(t.at(0).contains(QString::fromUtf8("RECIBO DE DEPÓSITO EN GARANTÍA")));
  EXPECT_TRUE(t.at(1).contains(QString::fromUtf8("RECIBO DE DEVOLUCIÓN DE DEPÓSITO")));
  EXPECT_TRUE(t.at(1).contains(letras(QStringLiteral("2310000")))) << t.at(1).toStdString();
}

// A returned deposit with both receipts printed asks which to print again.
TEST_F(GarantiasEleccion, UnDepositoDevueltoPreguntaQueRecibo) {
  if (sinCups()) GTEST_SKIP() << cups->motivoParaOmitir().toStdString();
  const int antes = int(cups->documentos().size());
  abrir<frmDepositosEnGarantia>(123, [&](frmDepositosEnGarantia& v) {
    mostrar(v, 3, 3);
    // The first time the question is cancelled, which must print nothing; the single document
    // counted at the end confirms it.
    luego<frmEleccionGarantia>([](frmEleccionGarantia& e) { pulsar(e.CmdCancelar); });
    pulsar(v, B::CmdImprimir);
    luego<frmEleccionGarantia>([](frmEleccionGarantia& e) {
      // The first option comes already chosen, so the second has to be picked to get the
      // devolution receipt.
      EXPECT_TRUE(e.OElegido1->isChecked());
      e.OElegido2->setChecked(true);
      pulsar(e.CmdImprimir);
    });
    pulsar(v, B::CmdImprimir);
    EXPECT_EQ(v.Mtb[15]->Text(), QStringLiteral("2"));
    // The history: three states in the order they came.
    guion->guionesModales.push_back([](QDialog& d) {
      auto* lista = d.findChild<QTreeWidget*>();
      EXPECT_TRUE(lista);
      QStringList estados;
      // Column 2 of the history holds the state in words. The guard on lista keeps the loop from
      // using a null pointer after a failed EXPECT, which doesn't stop the script.
      for (int i = 0; lista && i < lista->topLevelItemCount(); ++i) estados << lista->topLevelItem(i)->text(2);
      EXPECT_EQ(estados, (QStringList{QStringLiteral("Normal"), QStringLiteral("Autorizado"), QStringLiteral("Devuelto")}));
      return 0;
    });
    pulsar(v.cmdHistorial);
  });
  const QStringList t = impresos(antes);
  ASSERT_EQ(t.size(), 1);
  EXPECT_TRUE(t.at(0).contains(QString::fromUtf8("RECIBO DE DEVOLUCIÓN DE DEPÓSITO")));
  // Printing the devolution receipt again raises its own counter to 2 and leaves that of the
  // deposit receipt at 1.
  EXPECT_EQ(escalar(QStringLiteral("SELECT cant_rec || '|' || cant_dev FROM owner_nalvo.qmb_depositos_garantias"
                                   " WHERE nro_rec=3")),
            QStringLiteral("1|2"));
}

// A modification changes what it may and its cancel lets the row go; a
// printed deposit cannot be modified.
TEST_F(GarantiasModificacion, LaModificacionYSuCancelacion) {
  // The demo's deposit 1 already has a printed receipt, which would forbid the modification, so
  // its counter is set back.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.qmb_depositos_garantias SET cant_rec=0 WHERE nro_rec=1"));
  abrir<frmDepositosEnGarantia>(123, [&](frmDepositosEnGarantia& v) {
    mostrar(v, 4, 4);
    EXPECT_FALSE(v.boton(B::CmdModificar)->isEnabled());
    EXPECT_FALSE(v.boton(B::CmdAnular)->isEnabled());
    EXPECT_TRUE(v.boton(B::CmdImprimir)->isEnabled());
    mostrar(v, 1, 1);
    pulsar(v, B::CmdModificar);
    EXPECT_TRUE(v.cl->IsModificando());
    // The amount and the type are locked during a modification, while the guarantee's number,
    // Mtb[8], can be changed.
    EXPECT_FALSE(v.Nbx[13]->isEnabled());
    EXPECT_FALSE(v.Ctb[6]->isEnabled());
    Teclear(v.Mtb[8], QStringLiteral("PC-778813"));
    pulsar(v, B::CmdCancel);
    EXPECT_FALSE(v.cl->IsEditando());
    // The cancel brings back the stored number, not the one just typed.
    EXPECT_EQ(v.Mtb[8]->Text(), QStringLiteral("PC-778812"));
    // Nobody holds the row after the cancel.
    plataforma::Conexion& otra = abrirOtra(QStringLiteral("CAJA2"));
    // With NOWAIT a row still locked gives an error at once, so a lock left behind by the cancel
    // fails here and doesn't hang the test.
    EXPECT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.qmb_depositos_garantias WHERE nro_rec=1"
                                             " FOR UPDATE NOWAIT")));
    // Releases the row, which would otherwise block the second modification in the window.
    otra.ejecutar(QStringLiteral("ROLLBACK"));

    pulsar(v, B::CmdModificar);
    Teclear(v.Mtb[8], QStringLiteral("PC-778813"));
    pulsar(v, B::CmdGrabar);
    EXPECT_FALSE(v.cl->IsEditando());
  });
  // The new number was stored and the amount is still the one from before the modification.
  EXPECT_EQ(escalar(QStringLiteral("SELECT nro_garan || '|' || valor_pesos FROM owner_nalvo.qmb_depositos_garantias"
                                   " WHERE nro_rec=1")),
            QStringLiteral("PC-778813|1250000.00"));
  // Puts the print count back to 1, and the window is opened again to meet the deposit in that
  // condition.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.qmb_depositos_garantias SET cant_rec=1 WHERE nro_rec=1"));
  abrir<frmDepositosEnGarantia>(123, [&](frmDepositosEnGarantia& v) {
    mostrar(v, 1, 1);
    // The button can still be pressed for a printed deposit; the refusal comes as a message and no
    // editing begins.
    pulsar(v, B::CmdModificar);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("El deposito en garantia que intenta modificar ya tiene impresiones o no "
                                            "esta en estado normal."));
    EXPECT_FALSE(v.cl->IsEditando());
  });
}

// F3 on the receipt number: the filter, then the deposits that match with
// their latest state; the one chosen is shown.
TEST_F(GarantiasConsulta, F3EnElNumeroPasaPorElFiltro) {
  abrir<frmDepositosEnGarantia>(123, [&](frmDepositosEnGarantia& v) {
    v.Mtb[0]->setFocus();
    // Scripts are used in the order they are queued, so the filter's comes before the list's, and
    // both are in place before F3 is pressed.
    luego<frmFiltroDepositosGar>([](frmFiltroDepositosGar& f) {
      EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Filtro de Depósitos de Garantías"));
      f.Check[10]->setChecked(true);
      // Chosen by the code stored with the item and not by the text shown.
      elegir(f.CboDesde10, QStringLiteral("NO"));
      f.Check[8]->setChecked(true);
      f.CtbDesde[8]->setText(QStringLiteral("1"));
      QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    });
    guion->guionesModales.push_back([](QDialog& d) {
      // The cast isn't checked, so this script relies on being second in the queue, when the list
      // of deposits opens.
      auto& s = static_cast<frmSeleccion&>(d);
      // The dialog is shown here because the grid needs to be on screen to take the focus and the
      // Enter key.
      s.show();
      QAbstractItemModel* m = s.Grilla()->model();
      QStringList filas;
      for (int i = 0; m && i < m->rowCount(); ++i)
        filas << m->index(i, 0).data().toString().trimmed() + u'|' + m->index(i, 6).data().toString().trimmed();
      // One row must pass the filter: receipt 1, with its latest state from column 6.
      EXPECT_EQ(filas, QStringList{QStringLiteral("1|Normal")});
      s.Grilla()->setFocus();
      s.Grilla()->setCurrentIndex(m->index(0, 0));
      QTest::keyClick(s.Grilla(), Qt::Key_Return);
      // Hands back the result that Enter gave the dialog, so the caller sees a choice and not a
      // cancel.
      return d.result();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    // The choice fills in the second half of the key as well and loads the deposit, as the
    // supplier's name and the enabled button show.
    EXPECT_EQ(v.Mtb[1]->Text(), QStringLiteral("1"));
    EXPECT_EQ(v.mtbAux3->Text(), QStringLiteral("Construcciones del Litoral S.A."));
    EXPECT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
  });
}

}  // namespace
}  // namespace pruebas
