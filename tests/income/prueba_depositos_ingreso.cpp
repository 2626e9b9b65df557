// Deposits of collected income on the demo: a new deposit's defaults and
// the checks of its sections, the pending lines of a clearing code locked,
// listed, taken one by one and all at once, and an item reduced with its
// remainder going back to the pending lines, all or nothing.

#include "BaseIngresos.h"

#include "platform/Recordset.h"
#include "treasury/common/SeccionesDeposito.h"
#include "treasury/income/DepositosIngreso.h"

using namespace DepositosIngreso;
using plataforma::Decimal;

namespace {

class DepositosIngresoPrueba : public pruebas::BaseIngresos {
 protected:
  static long long cuenta(const QString& donde) {
    return valor("SELECT count(*) FROM owner_nalvo.qmb_clering_comp WHERE " + donde).toLongLong();
  }
  static QString suma(const QString& donde) {
    return valor("SELECT coalesce(sum(importe), 0) FROM owner_nalvo.qmb_clering_comp WHERE " + donde);
  }
  // The pending lines of a clearing code as the picker sees them: their
  // document in force and ordinary, internal-debt or "ORGP"/"ORGE" income.
  static QString pendientesDe(const QString& clearing) {
    return "ejercicio=2026 AND estado='N' AND " + (clearing.isEmpty() ? QString() : "clering='" + clearing + "' AND ") +
           "docu_nro_ing IN (SELECT nro_orden FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND "
           "coalesce(estado,'N')='N' AND (tipo_de_ingreso IN ('N','D') OR docu_tipo IN ('ORGP','ORGE')))";
  }
  static long long depositos() { return valor("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso").toLongLong(); }
  // A new BD deposit of the clearing code, its header written as the first
  // "Agregar" leaves it.
  static ClaveDeposito nuevoDeposito(const QString& clearing) {
    const ClaveDeposito clave{2026, "BD", NumeroProvisorio()};
    Cabecera c;
    c.clave = clave;
    c.fechaDoc = c.fecha = QDate(2026, 3, 2);
    c.cuenta = "111210001";
    c.banco = "011";
    c.sucursal = "0220";
    c.cuentaBancaria = "9430815/8";
    c.clearing = clearing;
    EXPECT_TRUE(EscribirCabecera(c));
    return clave;
  }
  static long long ordenDIN6() {
    return valor("SELECT nro_orden FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=6")
        .toLongLong();
  }
};

TEST_F(DepositosIngresoPrueba, UnDepositoNuevoSugiereYRechazaNumerosSinDejarFilas) {
  pruebas::GuionInteraccion guion;
  const long long antes = depositos();
  const auto alta = PrepararAlta(2026);
  ASSERT_TRUE(alta);
  EXPECT_EQ(alta->tipo, "BD");
  EXPECT_EQ(alta->estado, "A");
  EXPECT_EQ(alta->fecha, QDate::fromString(valor("SELECT current_date"), Qt::ISODate));
  // The BD domain holds the last number used, 5 (the transfer deposit to confirm).
  EXPECT_EQ(alta->sugerido, 6);
  EXPECT_EQ(SeccionesDeposito::SugerirNumero(2026, "XX"), 1);

  const struct {
    long long nro;
    const char* mensaje;  // nullptr: accepted
  } casos[] = {{0, "Nº"}, {1, "Ya existe"}, {5, "Ya existe"}, {6, nullptr}};
  for (const auto& c : casos) {
    const qsizetype mostrados = guion->textos().size();
    EXPECT_EQ(SeccionesDeposito::NumeroAceptable(2026, "BD", c.nro), c.mensaje == nullptr) << c.nro;
    EXPECT_EQ(guion->textos().size() - mostrados, c.mensaje ? 1 : 0) << c.nro;
  }
  EXPECT_TRUE(guion->textos().value(0).contains(QString::fromUtf8("Nº"))) << guion->textos().join('|').toStdString();

  // The third letter "P" forces Patacones; only "DF" takes transit accounts.
  EXPECT_EQ(SeccionesDeposito::ClearingForzado("BDP"), "PAT");
  EXPECT_EQ(SeccionesDeposito::ClearingForzado("BD"), "");
  EXPECT_TRUE(SeccionesDeposito::EsNota("NOP"));

  // The account's currency must be the clearing's.
  auto datos = SeccionesDeposito::ValidarCuentaDeposito("BD", "111210001", "EF.", false);
  ASSERT_TRUE(datos);
  EXPECT_EQ(datos->banco, "011");
  EXPECT_EQ(datos->cuentaBancaria, "9430815/8");
  EXPECT_FALSE(SeccionesDeposito::ValidarCuentaDeposito("BD", "111210001", "PAT", false));
  EXPECT_FALSE(SeccionesDeposito::ValidarCuentaDeposito("DF", "111210001", "SC", false));
  EXPECT_TRUE(SeccionesDeposito::ValidarCuentaDeposito("DF", "111280001", "SC", false));
  EXPECT_EQ(depositos(), antes);
}

TEST_F(DepositosIngresoPrueba, LasLineasPendientesSeTomanDeAUnaYTodasJuntas) {
  pruebas::GuionInteraccion guion;
  const QString pendientesEF = pendientesDe("EF.");
  const long long pendientes = cuenta(pendientesEF);
  ASSERT_GE(pendientes, 2);
  const ClaveDeposito dep = nuevoDeposito("EF.");
  ASSERT_TRUE(BloquearPendientes(2026, "EF."));

  plataforma::Recordset rs;
  plataforma::Decimal total;
  ASSERT_TRUE(CargarPendientes(rs, 2026, "EF.", &total));
  ASSERT_EQ(rs.RecordCount(), pendientes);
  EXPECT_EQ(TotalPendientes(2026, "EF.").aTexto(2), suma(pendientesEF));
  EXPECT_EQ(total.aTexto(2), suma(pendientesEF)) << "the list's own sum is the database's";
  // The list offers only this clearing code; the view-all list every code.
  for (int f = 0; f < rs.RecordCount(); ++f) EXPECT_EQ(rs.valor(f, 8).texto(), "EF.");
  plataforma::Recordset todos;
  ASSERT_TRUE(CargarPendientes(todos, 2026, QString()));
  EXPECT_EQ(todos.RecordCount(), cuenta(pendientesDe(QString())));
  // Lines of an annulled document are never offered.
  EXPECT_GT(cuenta("ejercicio=2026 AND estado='N' AND clering='EF.'"), pendientes);

  // One line: state A under the deposit, the total follows.
  const Decimal primera = rs.valor(0, 4).decimal();
  ASSERT_TRUE(TomarLinea(dep, "EF.", rs.valor(0, 6).entero(), rs.valor(0, 7).entero()));
  EXPECT_EQ(TotalesDeposito(dep).total, primera);
  EXPECT_EQ(TotalesDeposito(dep).cantidad, 1);
  // The same line a second time: no longer pending.
  EXPECT_FALSE(TomarLinea(dep, "EF.", rs.valor(0, 6).entero(), rs.valor(0, 7).entero()));
  EXPECT_EQ(guion->textos().size(), 1);

  // "Todo" takes the rest, as one by one would.
  EXPECT_EQ(TomarTodo(dep, "EF."), pendientes - 1);
  EXPECT_EQ(cuenta(pendientesEF), 0);
  EXPECT_EQ(TotalesDeposito(dep).cantidad, pendientes);
  EXPECT_EQ(cuenta(QString("ejercicio=2026 AND origen_tipo='BD' AND origen_nro=%1 AND estado='A'").arg(dep.nro)),
            pendientes);
  // Lines of other codes and free lines carry no origin, never ''.
  EXPECT_EQ(cuenta("estado='N' AND (origen_tipo IS NOT NULL OR origen_nro IS NOT NULL)"), 0);
}

// A second session opening the picker on the same clearing code is refused
// at once, and gets it once the first one cancels.
TEST_F(DepositosIngresoPrueba, OtraSesionNoTomaLasMismasLineas) {
  ASSERT_TRUE(BloquearPendientes(2026, "24"));
  {
    pruebas::GuionInteraccion guion;
    EnLaOtraSesion otraSesion;
    EXPECT_FALSE(BloquearPendientes(2026, "24"));
    EXPECT_TRUE(unMensaje(guion->textos(), kOcupado)) << guion->textos().join('|').toStdString();
    // Another clearing code is free.
    EXPECT_TRUE(BloquearPendientes(2026, "SC"));
  }
  sql("ROLLBACK");
  pruebas::GuionInteraccion guion;
  EnLaOtraSesion otraSesion;
  EXPECT_TRUE(BloquearPendientes(2026, "24"));
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(DepositosIngresoPrueba, ReducirUnItemDejaElRestoPendiente) {
  // The failing remainder needs its trigger before any transaction reads
  // the table.
  sql("ROLLBACK");
  sql("ROLLBACK", otra.get());
  admin("CREATE FUNCTION public.qb_prueba_resto() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF NEW.importe = 77.77 THEN RAISE EXCEPTION 'falla de prueba'; END IF; RETURN NEW; END $$; "
        "CREATE TRIGGER qb_prueba_resto BEFORE INSERT ON owner_nalvo.qmb_clering_comp FOR EACH ROW "
        "EXECUTE FUNCTION public.qb_prueba_resto()");
  const long long orden = ordenDIN6();
  const ClaveDeposito dep = nuevoDeposito("PAT");
  // Lines 7 and 9 of a PAT clearing in the deposit, line 8 pending.
  sql(QString("INSERT INTO owner_nalvo.qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, "
              "estado, origen_tipo, origen_nro) VALUES (2026, %1, 7, 'PAT', 100.00, 'A', 'BD', %2), "
              "(2026, %1, 8, 'PAT', 5.00, 'N', NULL, NULL), (2026, %1, 9, 'PAT', 177.77, 'A', 'BD', %2)")
          .arg(orden)
          .arg(dep.nro));
  const QString lineas = QString("ejercicio=2026 AND docu_nro_ing=%1 AND clering='PAT'").arg(orden);
  auto estado = [&] {
    return valor("SELECT string_agg(nro_orden_cle || ':' || importe || ':' || estado || ':' || "
                 "coalesce(origen_tipo, '-'), ' ' ORDER BY nro_orden_cle) FROM owner_nalvo.qmb_clering_comp WHERE " +
                 lineas);
  };
  const QString inicial = estado();
  {
    // Refused amounts: message 169, nothing changes.
    pruebas::GuionInteraccion guion;
    for (const char* importe : {"120.00", "100.00", "0", "10.50"})
      EXPECT_EQ(ReducirItem({2026, orden, 7, "PAT"}, *Decimal::desdeTexto(importe)), ResultadoReduccion::Rechazada)
          << importe;
    EXPECT_EQ(guion->textos().size(), 4);
    EXPECT_TRUE(guion->textos().value(3).contains("Patacones")) << guion->textos().join('|').toStdString();
    EXPECT_EQ(estado(), inicial);
  }
  {
    // The remainder's INSERT fails: the item stays one line of its amount.
    pruebas::GuionInteraccion guion;
    EXPECT_EQ(ReducirItem({2026, orden, 9, "PAT"}, *Decimal::desdeTexto("100")), ResultadoReduccion::Fallida);
    EXPECT_EQ(guion->textos().size(), 1);
    EXPECT_EQ(estado(), inicial);
  }
  pruebas::GuionInteraccion guion;
  ASSERT_EQ(ReducirItem({2026, orden, 7, "PAT"}, *Decimal::desdeTexto("60")), ResultadoReduccion::Reducida)
      << guion->textos().join('|').toStdString();
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  EXPECT_EQ(estado(), "7:60.00:A:BD 8:5.00:N:- 9:177.77:A:BD 10:40.00:N:-");
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("ROLLBACK"));
  admin("DROP TRIGGER qb_prueba_resto ON owner_nalvo.qmb_clering_comp; DROP FUNCTION public.qb_prueba_resto()");
}

// An item of another year is split in its own year, never into the
// working one.
TEST_F(DepositosIngresoPrueba, UnItemDeOtroEjercicioSeReduceEnSuAnio) {
  pruebas::GuionInteraccion guion;
  sql("INSERT INTO owner_nalvo.origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, clearing) "
      "VALUES (2025, 'BD', 900, 'EF.')");
  sql("INSERT INTO owner_nalvo.qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado, "
      "origen_tipo, origen_nro) VALUES (2025, 1, 1, 'EF.', 100.00, 'A', 'BD', 900)");
  const long long antes2026 = cuenta("ejercicio=2026");
  ASSERT_EQ(ReducirItem({2025, 1, 1, "EF."}, *Decimal::desdeTexto("60")), ResultadoReduccion::Reducida);
  EXPECT_EQ(cuenta("ejercicio=2026"), antes2026);
  EXPECT_EQ(valor("SELECT string_agg(nro_orden_cle || ':' || importe || ':' || estado, ' ' ORDER BY nro_orden_cle) "
                  "FROM owner_nalvo.qmb_clering_comp WHERE ejercicio=2025 AND docu_nro_ing=1"),
            "1:60.00:A 2:40.00:N");
}

}  // namespace
