// Annulling income documents on the demo: the registration reversed, the
// document and its clearing lines marked, all committed together; a
// refused question, a document busy elsewhere and a failed second step
// leave the document as it was; the framework's delete goes through the
// same rules; a clearing line another clerk deposits while the question is
// open stops the annulment.

#include "BaseIngresos.h"

#include "startup/InvariantesTesoreria.h"
#include "treasury/income/AnulacionIngresos.h"
#include "treasury/income/DepositosIngreso.h"

using namespace Ingresos;

namespace {

class AnulacionIngresos : public pruebas::BaseIngresos {
 protected:
  static QString estado(const QString& tipo, long long nro) {
    return valor(QStringLiteral("SELECT coalesce(i.estado, '-') || '|' || coalesce(to_char(i.fecha_anul, 'DD/MM/YYYY'), '-') "
                                "|| '|' || (SELECT string_agg(c.estado, ',') FROM owner_nalvo.qmb_clering_comp c WHERE "
                                "c.ejercicio = i.ejercicio AND c.docu_nro_ing = i.nro_orden) FROM owner_nalvo.ingresos i "
                                "WHERE i.ejercicio = 2026 AND i.docu_tipo = '%1' AND i.docu_nro = %2")
                     .arg(tipo)
                     .arg(nro),
                 otra.get());
  }
  static long long ordenDe(const QString& tipo, long long nro) {
    return valor(QStringLiteral("SELECT nro_orden FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='%1' AND "
                                "docu_nro=%2").arg(tipo).arg(nro))
        .toLongLong();
  }
};

TEST_F(AnulacionIngresos, AnularRevierteElAsientoYMarcaElDocumentoYSusClearing) {
  pruebas::GuionInteraccion fuera;
  const ClaveIngreso redo{2026, "REDO", 1002};
  const long long orden = ordenDe("REDO", 1002);
  ASSERT_TRUE(PuedeAnularse(redo));
  ASSERT_EQ(netos("REDO", 1002), "111100000|813595.60 / 411110001|-612480.00 / 411110003|-201115.60");
  {
    // Answered no: nothing changes and nothing of it stays held. Another
    // clerk takes the document at once; a session that held nothing before
    // keeps no transaction id, and one that held a row keeps it.
    const auto tomar = [](long long ordenDoc) {
      return valor(QStringLiteral("SELECT 1 FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND nro_orden=%1 "
                                  "FOR UPDATE NOWAIT").arg(ordenDoc),
                   otra.get());
    };
    const long long previo = ordenDe("REDO", 1000);
    for (const bool conAlgoTomado : {false, true}) {
      SCOPED_TRACE(conAlgoTomado ? "con una fila tomada antes" : "sin nada tomado antes");
      sql("ROLLBACK");
      if (conAlgoTomado)
        sql(QStringLiteral("SELECT 1 FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND nro_orden=%1 FOR UPDATE")
                .arg(previo));
      pruebas::GuionInteraccion guion;
      EXPECT_EQ(AnularIngreso(redo, orden, QDate(2026, 3, 3), [] { return false; }), ResultadoAnulacion::NoConfirmada);
      EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
      EXPECT_EQ(tomar(orden), "1");
      EXPECT_EQ(pruebas::xidDeSesion(base->admin(), ConexionPrincipal->pidServidor()) == "-", !conAlgoTomado);
      if (conAlgoTomado) {
        EXPECT_TRUE(tomar(previo).startsWith("<error")) << "the row held before was let go";
      }
      sql("ROLLBACK", otra.get());
      EXPECT_EQ(estado("REDO", 1002), "-|-|N");
    }
    sql("ROLLBACK");
  }
  {
    // Another user has the document.
    sql("SELECT * FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND nro_orden=" + QString::number(orden) + " FOR UPDATE",
        otra.get());
    pruebas::GuionInteraccion guion;
    bool preguntado = false;
    EXPECT_EQ(AnularIngreso(redo, orden, QDate(2026, 3, 3), [&] { return preguntado = true; }),
              ResultadoAnulacion::Ocupada);
    EXPECT_FALSE(preguntado);
    EXPECT_TRUE(unMensaje(guion->textos(), kOcupado)) << guion->textos().join('|').toStdString();
    sql("ROLLBACK", otra.get());
  }
  pruebas::GuionInteraccion guion;
  EXPECT_EQ(AnularIngreso(redo, orden, QDate(2026, 3, 3), [] { return true; }), ResultadoAnulacion::Anulada);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  EXPECT_EQ(estado("REDO", 1002), "A|03/03/2026|D");
  EXPECT_EQ(netos("REDO", 1002), "");
  // Resource lines keep their state; an annulled document is not annulled again.
  EXPECT_EQ(valor("SELECT string_agg(DISTINCT estado_recurso, ',') FROM owner_nalvo.recursos_percibidos WHERE "
                  "ejercicio=2026 AND docu_tipo='REDO' AND docu_nro=1002"),
            "N");
  EXPECT_FALSE(PuedeAnularse(redo));
}

// The second step of the annulment fails after the registration ran: the
// reversal does not stay behind in the open transaction.
TEST_F(AnulacionIngresos, UnFalloAlMarcarLosClearingDeshaceTambienElAsiento) {
  pruebas::GuionInteraccion fuera;
  const long long numero = valor("SELECT max(docu_nro) FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND "
                                 "docu_tipo='DIN' AND estado IS NULL AND tipo_de_ingreso='N'").toLongLong();
  const ClaveIngreso din{2026, "DIN", numero};
  ASSERT_TRUE(PuedeAnularse(din));
  const QString antes = netos("DIN", numero);
  ASSERT_NE(antes, "");
  // The trigger waits for every transaction that read the table.
  sql("ROLLBACK");
  sql("ROLLBACK", otra.get());
  admin("CREATE FUNCTION public.qb_prueba_falla() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'falla de prueba'; END $$; CREATE TRIGGER qb_prueba_falla BEFORE UPDATE ON "
        "owner_nalvo.qmb_clering_comp FOR EACH ROW EXECUTE FUNCTION public.qb_prueba_falla()");
  {
    pruebas::GuionInteraccion guion;
    EXPECT_EQ(AnularIngreso(din, ordenDe("DIN", numero), QDate(2026, 3, 3), [] { return true; }),
              ResultadoAnulacion::Fallida);
    EXPECT_FALSE(guion->textos().isEmpty());
  }
  sql("ROLLBACK", otra.get());
  admin("DROP TRIGGER qb_prueba_falla ON owner_nalvo.qmb_clering_comp; DROP FUNCTION public.qb_prueba_falla()");
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
  EXPECT_EQ(netos("DIN", numero), antes);
  EXPECT_EQ(estado("DIN", numero), "-|-|N");
}

// The framework's generic delete annuls through the same rules: refused
// for a document whose clearing line lies in a deposit, for a regularising
// DIN and for a regularised document; asked and done for one in force.
TEST_F(AnulacionIngresos, ElBorradoGenericoPasaPorLasReglasDeLaAnulacion) {
  pruebas::GuionInteraccion fuera;
  const long long regularizador =
      valor("SELECT docu_nro FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND tipo_de_ingreso='R'").toLongLong();
  const struct {
    const char* tipo;
    long long nro;
  } rechazados[] = {{"DIN", 2}, {"DIN", regularizador}, {"REDO", 1000}, {"REDO", 1003}};
  for (const auto& c : rechazados) {
    SCOPED_TRACE(c.nro);
    pruebas::GuionInteraccion guion;
    const QString antes = estado(c.tipo, c.nro);
    EXPECT_FALSE(AnularPorBorradoGenerico({2026, c.tipo, c.nro}, ordenDe(c.tipo, c.nro)));
    EXPECT_EQ(guion->textos(), QStringList(QString::fromUtf8("La operación ya no está habilitada. No se puede borrar.")));
    EXPECT_EQ(estado(c.tipo, c.nro), antes);
  }
  pruebas::GuionInteraccion guion;
  guion->respuestasMensaje = {6};
  const long long numero = regularizador - 2;  // the demo's DIN in force just before it
  ASSERT_TRUE(AnularPorBorradoGenerico({2026, "DIN", numero}, ordenDe("DIN", numero)));
  EXPECT_EQ(guion->textos(), QStringList(QString::fromUtf8("¿Confirma la anulación del documento de ingreso?")));
  EXPECT_TRUE(estado("DIN", numero).startsWith("A|")) << estado("DIN", numero).toStdString();
  EXPECT_TRUE(estado("DIN", numero).endsWith("|D"));
  EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 AND "
                                 "docu_tipo='DIN' AND docu_nro=%1").arg(numero)),
            "2");
}

// REDO 1002's clearing line is free when the clerk presses "Anular"; while
// question 491 is open a second clerk takes it into a deposit and commits.
// The annulment, answered yes, locks the lines after the document, finds
// the line deposited and is refused with the rule's message; the books are
// the ledger's.
class AnulacionIngresosMientrasSeDeposita : public AnulacionIngresos {};

TEST_F(AnulacionIngresosMientrasSeDeposita, UnClearingDepositadoDuranteLaPreguntaDetieneLaAnulacion) {
  const ClaveIngreso redo{2026, "REDO", 1002};
  const long long orden = ordenDe("REDO", 1002);
  const QStringList linea = valor(QStringLiteral("SELECT clering || '|' || nro_orden_cle FROM owner_nalvo.qmb_clering_comp"
                                                 " WHERE ejercicio=2026 AND docu_nro_ing=%1").arg(orden))
                                .split('|');
  ASSERT_EQ(linea.size(), 2);
  const auto libros = [] {
    invariantes::comprobarLibrosConElMayor([](const QString& q) { return pruebas::valorSQL(base->admin(), q); }, 2026,
                                           1);
    base->admin().ejecutar(QStringLiteral("ROLLBACK"));
  };
  libros();
  pruebas::GuionInteraccion guion;
  sql("SET lock_timeout = '60s'", otra.get());
  const auto resultado = AnularIngreso(redo, orden, QDate(2026, 3, 3), [&] {
    EnLaOtraSesion segundo;
    DepositosIngreso::Cabecera c;
    c.clave = {2026, QStringLiteral("BD"), DepositosIngreso::NumeroProvisorio()};
    c.fechaDoc = QDate(2026, 3, 3);
    c.cuenta = QStringLiteral("111210001");
    c.banco = QStringLiteral("011");
    c.sucursal = QStringLiteral("0220");
    c.cuentaBancaria = QStringLiteral("9430815/8");
    c.clearing = linea[0];
    EXPECT_TRUE(DepositosIngreso::EscribirCabecera(c) &&
                DepositosIngreso::TomarLinea(c.clave, linea[0], orden, linea[1].toLongLong()) &&
                FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")));
    return true;
  });
  EXPECT_EQ(resultado, ResultadoAnulacion::Fallida);
  EXPECT_EQ(guion->textos(), QStringList(QString::fromUtf8("La operación ya no está habilitada. No se puede borrar.")));
  EXPECT_EQ(estado("REDO", 1002), "-|-|A");
  libros();
}

// The same, but the second clerk's picker stays open with the line taken
// (human time): the annulment waits no longer than the session's lock
// timeout and is told the row is busy (59); nothing of it is written.
class AnulacionIngresosConElSelectorAbierto : public AnulacionIngresos {};

TEST_F(AnulacionIngresosConElSelectorAbierto, LaAnulacionTerminaConElMensaje59) {
  const ClaveIngreso redo{2026, "REDO", 1002};
  const long long orden = ordenDe("REDO", 1002);
  const QStringList linea = valor(QStringLiteral("SELECT clering || '|' || nro_orden_cle FROM owner_nalvo.qmb_clering_comp"
                                                 " WHERE ejercicio=2026 AND docu_nro_ing=%1").arg(orden))
                                .split('|');
  ASSERT_EQ(linea.size(), 2);
  const QString antes = estado("REDO", 1002);
  pruebas::GuionInteraccion guion;
  const auto resultado = AnularIngreso(redo, orden, QDate(2026, 3, 3), [&] {
    EnLaOtraSesion segundo;
    DepositosIngreso::Cabecera c;
    c.clave = {2026, QStringLiteral("BD"), DepositosIngreso::NumeroProvisorio()};
    c.fechaDoc = QDate(2026, 3, 3);
    c.cuenta = QStringLiteral("111210001");
    c.banco = QStringLiteral("011");
    c.sucursal = QStringLiteral("0220");
    c.cuentaBancaria = QStringLiteral("9430815/8");
    c.clearing = linea[0];
    EXPECT_TRUE(DepositosIngreso::EscribirCabecera(c) &&
                DepositosIngreso::TomarLinea(c.clave, linea[0], orden, linea[1].toLongLong()));
    return true;
  });
  EXPECT_EQ(resultado, ResultadoAnulacion::Fallida);
  EXPECT_TRUE(guion->textos().contains(valor("SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error=59")))
      << guion->textos().join('|').toStdString();
  sql("ROLLBACK", otra.get());
  EXPECT_EQ(estado("REDO", 1002), antes);
}

}  // namespace
