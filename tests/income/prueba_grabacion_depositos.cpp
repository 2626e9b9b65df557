// Deposits of collected income saved, freed, deleted and confirmed on the
// demo: two workstations saving the same number, the domain that records
// it, a deposit's items freed with NULL origin, the confirmation with its
// entry in the same commit (and none when the entry fails), and the locks
// that turn a second clerk away.

#include "BaseIngresos.h"

#include "treasury/common/SeccionesDeposito.h"
#include "treasury/income/GrabacionDepositos.h"

using DepositosIngreso::Cabecera;
using DepositosIngreso::ClaveDeposito;
using DepositosIngreso::Confirmacion;
using DepositosIngreso::NumeroProvisorio;
using DepositosIngreso::TomarLinea;
using DepositosIngreso::EscribirCabecera;
using DepositosIngreso::GrabarDeposito;
using DepositosIngreso::LiberarItem;
using DepositosIngreso::BloquearDepositoParaBorrar;
using DepositosIngreso::EliminarDeposito;
using DepositosIngreso::DescartarEdicion;
using DepositosIngreso::ConfirmarDeposito;
using PedidoDeposito = DepositosIngreso::PedidoGrabacion;
using GrabacionDeposito = DepositosIngreso::Grabacion;
using ResultadoDeposito = DepositosIngreso::ResultadoGrabacion;
using plataforma::Decimal;

namespace {

// Fixture for deposits built from clearing lines of DIN 6. Each test commits its own pending
// lines, takes them into a deposit under a provisional number and then follows them through
// saving, freeing or deleting. A second connection, `otra`, plays the other workstation.
class GrabacionDepositosPrueba : public pruebas::BaseIngresos {
 protected:
  // The header table and the clearing lines name the deposit with the same three columns, so one
  // condition serves to count in both.
  static QString de(const ClaveDeposito& c) {
    return QStringLiteral("ejercicio=%1 AND origen_tipo='%2' AND origen_nro=%3").arg(c.ejercicio).arg(c.tipo).arg(c.nro);
  }
  static long long cuenta(const QString& tabla, const QString& donde) {
    return valor("SELECT count(*) FROM owner_nalvo." + tabla + " WHERE " + donde).toLongLong();
  }
  // Clearing lines point to their income document by its internal order, so the visible number 6
  // has to be translated first.
  static long long ordenDIN6() {
    return valor("SELECT nro_orden FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=6")
        .toLongLong();
  }
  // A committed pending line of DIN 6 (clearing "SC") of `importe`.
  static long long lineaPendiente(const QString& importe) {
    // Takes the next number among the "SC" lines of DIN 6. It relies on at least one being there
    // already: over no rows, max gives NULL and there is no next number.
    const long long nro =
        valor(QStringLiteral("SELECT max(nro_orden_cle) + 1 FROM owner_nalvo.qmb_clering_comp WHERE ejercicio=2026 "
                             "AND docu_nro_ing=%1 AND clering='SC'")
                  .arg(ordenDIN6()))
            .toLongLong();
    // State "N" with no origin columns is what a line not yet taken by any deposit looks like; the
    // later checks look for the same state after a line is freed.
    sql(QStringLiteral("INSERT INTO owner_nalvo.qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, "
                       "importe, estado) VALUES (2026, %1, %2, 'SC', %3, 'N')")
            .arg(ordenDIN6())
            .arg(nro)
            .arg(importe));
    // Committed so that the other session can see the line, and so that discarding an edit later
    // undoes only the taking of the line and not the line itself.
    sql("COMMIT");
    return nro;
  }
  // A new BD deposit of clearing "SC" under `provisorio`, its header written
  // and the line `linea` taken, as the window leaves it before "Grabar".
  static PedidoDeposito depositoNuevo(long long provisorio, long long linea, long long tipeado, long long sugerido) {
    PedidoDeposito p;
    p.alta = true;
    // The deposit lives under a provisional number until it is saved. The tests look for leftovers
    // by asking for numbers from 999000000 up, so final numbers must stay below that.
    p.cabecera.clave = {2026, "BD", provisorio};
    p.cabecera.fechaDoc = p.cabecera.fecha = QDate(2026, 3, 2);
    p.cabecera.cuenta = "111210001";
    p.cabecera.banco = "011";
    p.cabecera.sucursal = "0220";
    p.cabecera.cuentaBancaria = "9430815/8";
    p.cabecera.clearing = "SC";
    // EXPECT is used because this helper returns a value, and googletest's ASSERT macros only work
    // in functions returning void. On a failure the order is still returned and the test goes on.
    EXPECT_TRUE(EscribirCabecera(p.cabecera));
    EXPECT_TRUE(TomarLinea(p.cabecera.clave, "SC", ordenDIN6(), linea));
    // How these two compare decides what a number already in use leads to. If they are equal, the
    // clerk kept the suggestion and is offered another; if they differ, the clerk chose the number
    // and is only told that it exists.
    p.nroTipeado = tipeado;
    p.nroSugerido = sugerido;
    return p;
  }
  static QString dominioBD() {
    return valor("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'BD\\2026'");
  }
};

// Both workstations read the suggestion before either saves, so they compete for one number. The
// second must get a new suggestion with its edit intact, and save on the next try.
TEST_F(GrabacionDepositosPrueba, DosPuestosGrabanElMismoNumeroYElSegundoTomaOtro) {
  pruebas::GuionInteraccion guion;
  // Each workstation gets its own line, so the only thing they dispute is the deposit number.
  const long long l1 = lineaPendiente("100.00");
  const long long l2 = lineaPendiente("250.00");
  const long long sugerido = SeccionesDeposito::SugerirNumero(2026, "BD");
  {
    // While this object lives, the deposit calls run in the other session. The inner block ends
    // it, and what follows is back in the first one.
    EnLaOtraSesion otraSesion;
    // One less than the provisional number used below, so the two unsaved deposits don't share a
    // key.
    const PedidoDeposito p = depositoNuevo(NumeroProvisorio() - 1, l1, sugerido, sugerido);
    const GrabacionDeposito g = GrabarDeposito(p);
    ASSERT_EQ(g.resultado, ResultadoDeposito::Grabado);
    EXPECT_EQ(g.numero, sugerido);
  }
  PedidoDeposito p = depositoNuevo(NumeroProvisorio(), l2, sugerido, sugerido);
  GrabacionDeposito g = GrabarDeposito(p);
  ASSERT_EQ(g.resultado, ResultadoDeposito::NumeroTomado);
  // The refused save hands back the next number to try, one above the number just taken. Nothing
  // is saved under it yet.
  EXPECT_EQ(g.numero, sugerido + 1);
  EXPECT_TRUE(guion->textos().value(0).contains(QString::fromUtf8("El sistema le sugerirá automáticamente otro.")))
      << guion->textos().join('|').toStdString();
  // The edit is intact: its header and item still under the provisional number.
  EXPECT_EQ(cuenta("qmb_clering_comp", de(p.cabecera.clave)), 1);

  // Both fields take the new number, as when the clerk accepts the suggestion. Changing only one
  // would make it count as a number typed by hand.
  p.nroTipeado = p.nroSugerido = g.numero;
  g = GrabarDeposito(p);
  ASSERT_EQ(g.resultado, ResultadoDeposito::Grabado);
  EXPECT_EQ(g.numero, sugerido + 1);
  for (long long n : {sugerido, sugerido + 1}) {
    const ClaveDeposito c{2026, "BD", n};
    EXPECT_EQ(cuenta("origenes_de_ingreso", de(c)), 1) << n;
    EXPECT_EQ(cuenta("qmb_clering_comp", de(c) + " AND estado='A'"), 1) << n;
  }
  // Saving moves the rows to the final number instead of copying them, so no header or item is
  // left in the provisional range.
  EXPECT_EQ(cuenta("origenes_de_ingreso", "origen_nro >= 999000000"), 0);
  EXPECT_EQ(cuenta("qmb_clering_comp", "origen_nro >= 999000000"), 0);
  // The domain holds the last number used, not the next one: with a suggestion of 8, the two
  // deposits are 8 and 9 and the domain reads 9.
  EXPECT_EQ(dominioBD().toLongLong(), sugerido + 1);

  // A number typed by the clerk that exists: 582 with no text, nothing saved.
  const long long l3 = lineaPendiente("10.00");
  // The typed number already belongs to the first deposit and differs from the suggestion, which
  // selects the typed-number rule instead of the offer of another.
  p = depositoNuevo(NumeroProvisorio(), l3, sugerido, sugerido + 2);
  // The messages of the earlier saves are still recorded, so only the growth of the list is
  // measured.
  const qsizetype antes = guion->textos().size();
  EXPECT_EQ(GrabarDeposito(p).resultado, ResultadoDeposito::NumeroUsado);
  EXPECT_EQ(guion->textos().size() - antes, 1);
  // The refused save leaves the edit open in this session, which would still see its own
  // provisional rows. They have to be discarded before counting.
  DescartarEdicion();
  EXPECT_EQ(cuenta("origenes_de_ingreso", "origen_nro >= 999000000"), 0);
  // The line survives the discard because it was committed on its own, and it is pending again
  // with no origin.
  EXPECT_EQ(cuenta("qmb_clering_comp", QStringLiteral("docu_nro_ing=%1 AND nro_orden_cle=%2 AND estado='N' AND "
                                                      "origen_tipo IS NULL AND origen_nro IS NULL")
                                           .arg(ordenDIN6())
                                           .arg(l3)),
            1);
}

TEST_F(GrabacionDepositosPrueba, LaPrimeraNotaDelAnioEsLaUnoYSinItemsNoSeGraba) {
  pruebas::GuionInteraccion guion;
  const long long l = lineaPendiente("75.00");
  PedidoDeposito p = depositoNuevo(NumeroProvisorio(), l, 0, 0);
  // Nothing taken yet: 173, nothing written.
  PedidoDeposito vacio = p;
  // Only the key is changed, to one under which nothing was written. The save therefore finds no
  // items and stops, although the deposit it was copied from has one.
  vacio.cabecera.clave.tipo = "NOC";
  vacio.cabecera.clave.nro = NumeroProvisorio() - 5;
  EXPECT_EQ(GrabarDeposito(vacio).resultado, ResultadoDeposito::Detenido);
  EXPECT_TRUE(guion->textos().value(0).startsWith("No existen")) << guion->textos().join('|').toStdString();
  // Also undoes the BD edit that had taken the line, leaving it free to be taken by the note
  // further down.
  DescartarEdicion();

  // Starts again from an empty order so that nothing of the BD deposit carries over. No typed or
  // suggested number is set this time, and the save has to work the number out.
  p = PedidoDeposito{};
  p.alta = true;
  p.cabecera.clave = {2026, "NOC", NumeroProvisorio()};
  p.cabecera.fechaDoc = p.cabecera.fecha = QDate(2026, 3, 2);
  p.cabecera.cuenta = "111210001";
  p.cabecera.banco = "011";
  p.cabecera.clearing = "SC";
  ASSERT_TRUE(EscribirCabecera(p.cabecera));
  ASSERT_TRUE(TomarLinea(p.cabecera.clave, "SC", ordenDIN6(), l));
  const GrabacionDeposito g = GrabarDeposito(p);
  ASSERT_EQ(g.resultado, ResultadoDeposito::Grabado);
  // With no earlier note in the year, numbering starts at 1, and the domain row checked next
  // records that same 1.
  EXPECT_EQ(g.numero, 1);
  EXPECT_EQ(valor("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'NOC\\2026'"), "1");
}

TEST_F(GrabacionDepositosPrueba, BorrarLiberaLosItemsYCancelarNoDejaFilas) {
  pruebas::GuionInteraccion guion;
  const long long l1 = lineaPendiente("30.00");
  const long long l2 = lineaPendiente("40.00");
  const long long sugerido = SeccionesDeposito::SugerirNumero(2026, "BD");
  PedidoDeposito p = depositoNuevo(NumeroProvisorio(), l1, sugerido, sugerido);
  ASSERT_TRUE(TomarLinea(p.cabecera.clave, "SC", ordenDIN6(), l2));
  // One item freed while editing: state N, NULL origin, only that one.
  ASSERT_TRUE(LiberarItem(p.cabecera.clave, "SC", ordenDIN6(), l2));
  // The line no longer belongs to this deposit, so freeing it again reports false instead of
  // passing as done.
  EXPECT_FALSE(LiberarItem(p.cabecera.clave, "SC", ordenDIN6(), l2));
  ASSERT_EQ(GrabarDeposito(p).resultado, ResultadoDeposito::Grabado);
  const ClaveDeposito c{2026, "BD", sugerido};
  // Two lines were taken and one freed before the save, so the deposit keeps only the first.
  EXPECT_EQ(cuenta("qmb_clering_comp", de(c)), 1);

  // Another workstation holding the deposit turns the delete away.
  sql("SELECT 1 FROM owner_nalvo.origenes_de_ingreso WHERE " + de(c) + " FOR UPDATE", otra.get());
  // The other session holds the header row with FOR UPDATE. The call must come back with the busy
  // message and not wait for that lock, or the test would hang here: the ROLLBACK that releases it
  // comes afterwards.
  EXPECT_FALSE(BloquearDepositoParaBorrar(c));
  EXPECT_TRUE(guion->textos().last().startsWith(kOcupado));
  sql("ROLLBACK", otra.get());

  // The lock comes first and the delete second. Locking is also the step that turns away a busy or
  // a confirmed deposit, so a delete without it would skip both checks.
  ASSERT_TRUE(BloquearDepositoParaBorrar(c));
  ASSERT_TRUE(EliminarDeposito(c));
  EXPECT_EQ(cuenta("origenes_de_ingreso", de(c)), 0);
  // Both lines are pending with no origin: the second since it was freed during the edit, the
  // first because the delete let it go.
  EXPECT_EQ(cuenta("qmb_clering_comp", QStringLiteral("docu_nro_ing=%1 AND nro_orden_cle IN (%2,%3) AND estado='N' "
                                                      "AND origen_tipo IS NULL AND origen_nro IS NULL")
                                           .arg(ordenDIN6())
                                           .arg(l1)
                                           .arg(l2)),
            2);
  // A confirmed deposit is never deleted.
  EXPECT_FALSE(BloquearDepositoParaBorrar({2026, "BD", 1}));
  EXPECT_EQ(cuenta("origenes_de_ingreso", "ejercicio=2026 AND origen_tipo='BD' AND origen_nro=1"), 1);

  // Cancelling a new deposit with items taken leaves no row.
  const long long antes = cuenta("origenes_de_ingreso", "true");
  // Called only for what it writes, so the order it returns is dropped. It can take the first line
  // again because the delete above freed it.
  depositoNuevo(NumeroProvisorio(), l1, sugerido + 1, sugerido + 1);
  DescartarEdicion();
  EXPECT_EQ(cuenta("origenes_de_ingreso", "true"), antes);
  EXPECT_EQ(cuenta("qmb_clering_comp", QStringLiteral("docu_nro_ing=%1 AND nro_orden_cle=%2 AND estado='N'")
                                           .arg(ordenDIN6())
                                           .arg(l1)),
            1);
}

// Works through the ways a confirmation can stop (a failing entry, a busy deposit, a deposit with
// no items) and checks after each that the deposit is still "A". Then it confirms BD 4 for real
// and tries once more.
TEST_F(GrabacionDepositosPrueba, ConfirmarEscribeElAsientoEnElMismoCommitOLoDeshaceTodo) {
  pruebas::GuionInteraccion guion;
  const ClaveDeposito bd4{2026, "BD", 4};
  const QString asientos = "SELECT count(*) FROM owner_nalvo.asientos_reng WHERE tipo_ref='BD' AND nro_ref='4'";
  // The entry fails: deposit and items stay "A", no entry.
  // The trigger goes in before any transaction reads the table.
  sql("ROLLBACK");
  sql("ROLLBACK", otra.get());
  // The trigger makes any insert into the entries table raise an error, so the confirmation fails
  // in the middle of its work and has to undo the rest.
  admin("CREATE FUNCTION public.qb_prueba_sin_asientos() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'sin asientos'; END $$; "
        "CREATE TRIGGER qb_prueba_sin_asientos BEFORE INSERT ON owner_nalvo.asientos FOR EACH ROW "
        "EXECUTE FUNCTION public.qb_prueba_sin_asientos()");
  // An empty entry number is how a confirmation reports that it did not happen; the refusals below
  // are recognised the same way.
  EXPECT_TRUE(ConfirmarDeposito(bd4, QDate(2026, 3, 2), "Boleta de Deposito").asiento.isEmpty());
  EXPECT_EQ(cuenta("origenes_de_ingreso", de(bd4) + " AND estado_origen='A'"), 1);
  EXPECT_EQ(cuenta("qmb_clering_comp", de(bd4) + " AND estado='A'"), 1);
  EXPECT_EQ(valor(asientos), "0");
  sql("ROLLBACK");
  // Dropping a trigger in PostgreSQL needs an exclusive lock on its table, which waits even for
  // transactions that have only read it. Both sessions therefore end theirs first.
  sql("ROLLBACK", otra.get());
  admin("DROP TRIGGER qb_prueba_sin_asientos ON owner_nalvo.asientos; DROP FUNCTION public.qb_prueba_sin_asientos()");

  // A second workstation holding the deposit: 59 at once, nothing changes.
  sql("SELECT 1 FROM owner_nalvo.origenes_de_ingreso WHERE " + de(bd4) + " FOR UPDATE", otra.get());
  EXPECT_TRUE(ConfirmarDeposito(bd4, QDate(2026, 3, 2), "Boleta").asiento.isEmpty());
  EXPECT_TRUE(guion->textos().last().startsWith(kOcupado));
  sql("ROLLBACK", otra.get());

  // A deposit without items: 173, nothing changes.
  sql("INSERT INTO owner_nalvo.origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, cuenta, estado_origen, "
      "clearing) VALUES (2026, 'BD', 900, '111210001', 'A', 'SC')");
  // Committed so that deposit 900 is still there to be counted if the refused confirmation rolls
  // back.
  sql("COMMIT");
  EXPECT_TRUE(ConfirmarDeposito({2026, "BD", 900}, QDate(2026, 3, 2), "Boleta").asiento.isEmpty());
  EXPECT_TRUE(guion->textos().last().startsWith("No existen"));
  EXPECT_EQ(cuenta("origenes_de_ingreso", "origen_tipo='BD' AND origen_nro=900 AND estado_origen='A'"), 1);

  // Confirmed: deposit and items "C" with the date, one two-line entry of
  // the items' sum, audited before the commit.
  bool auditado = false;
  // The last argument is a step run within the confirmation before its commit, and returning true
  // lets it go on. The description ends in two spaces on purpose: the heading checked below must
  // come out without them.
  const Confirmacion c = ConfirmarDeposito(bd4, QDate(2026, 3, 2), "Boleta de Deposito  ", [&] {
    auditado = true;
    return true;
  });
  ASSERT_FALSE(c.asiento.isEmpty());
  EXPECT_TRUE(auditado);
  // Ends whatever transaction the other session had open, so its next read starts afresh. Reading
  // the deposit from there proves that the confirmation was committed, not just visible to the
  // session that made it.
  sql("ROLLBACK", otra.get());
  EXPECT_EQ(valor("SELECT estado_origen || fecha::date FROM owner_nalvo.origenes_de_ingreso WHERE " + de(bd4), otra.get()),
            "C2026-03-02");
  EXPECT_EQ(cuenta("qmb_clering_comp", de(bd4) + " AND estado<>'C'"), 0);
  const QString suma = valor("SELECT sum(importe) FROM owner_nalvo.qmb_clering_comp WHERE " + de(bd4));
  // Both sides pass through Decimal so that they are compared in the same text form.
  EXPECT_EQ(c.importe.aTexto(), Decimal::desdeTextoOCero(suma).aTexto());
  // For a sum of 500.00 this reads "2 500.00 500.00 111210001,111100000": two lines, equal debit
  // and credit, and the accounts in line order. It is read from the other session, so the entry
  // too must have been committed.
  EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || ' ' || sum(importe_debe) || ' ' || sum(importe_haber) || ' ' || "
                                 "string_agg(cuenta, ',' ORDER BY asiento_reng) FROM owner_nalvo.asientos_reng "
                                 "WHERE ejercicio=2026 AND asiento=%1")
                      .arg(c.asiento),
                  otra.get()),
            QStringLiteral("2 %1 %1 111210001,111100000").arg(suma));
  EXPECT_EQ(valor("SELECT encabezado FROM owner_nalvo.asientos WHERE ejercicio=2026 AND asiento=" + c.asiento),
            QString::fromUtf8("Para registrar  el depósito de ingresos según Boleta de Deposito número 4"));
  // Confirmed once only: a clerk whose question was open while another
  // confirmed it is told so (the rule's message), and nothing changes.
  EXPECT_TRUE(ConfirmarDeposito(bd4, QDate(2026, 3, 2), "Boleta").asiento.isEmpty());
  // The deposit is already "C", so a second confirmation gets the rule's own message and returns
  // no entry number.
  EXPECT_EQ(guion->textos().last(), QString::fromUtf8("La operación ya no está habilitada. No se puede confirmar."));
}

}  // namespace
