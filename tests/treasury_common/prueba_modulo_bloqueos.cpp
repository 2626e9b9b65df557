// The treasury's lock module with two workstations on the demo municipality:
// each mode against a row the other workstation holds, the answer the
// caller turns into message 59, and the lock rows made or not.

#include "SesionTesoreria.h"
#include "treasury/common/Bloqueos.h"

namespace {

using Bloqueos::Modo;
using Bloqueos::Resultado;

class ModuloBloqueos : public pruebas::SesionTesoreria {};

// The lock row of the cheques, as every cheque-bearing save takes it: the
// second workstation is refused at once with 59, and has it once the first
// ends. A missing row is made for a writer, or refused when the caller says
// it must exist.
TEST_F(ModuloBloqueos, LaFilaDeSemaforoSeTomaSinEsperaYSeHaceSoloSiSePide) {
  pruebas::GuionInteraccion guion;
  {
    EnLaOtraSesion otraSesion;
    ASSERT_TRUE(Bloqueos::FilaSemaforo(QStringLiteral("QMB_CHEQUES")));
  }
  EXPECT_FALSE(Bloqueos::FilaSemaforo(QStringLiteral("QMB_CHEQUES")));
  EXPECT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos().value(0).contains(QStringLiteral("otro usuario"))) << guion->textos().join('|').toStdString();
  sql("ROLLBACK", otra.get());
  EXPECT_TRUE(Bloqueos::FilaSemaforo(QStringLiteral("QMB_CHEQUES")));

  EXPECT_FALSE(Bloqueos::FilaSemaforo(QStringLiteral("QB_PRUEBA_SIN_FILA"), 0, false, false));
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.semaforo WHERE codigo = 'QB_PRUEBA_SIN_FILA'"), "0");
  EXPECT_TRUE(Bloqueos::FilaSemaforo(QStringLiteral("QB_PRUEBA_SIN_FILA"), 0, false));
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.semaforo WHERE codigo = 'QB_PRUEBA_SIN_FILA'"), "1");
  EXPECT_EQ(guion->textos().size(), 1);
}

// Deposit DT 1's retention documents held by the other workstation: shared
// they meet a shared lock, not an exclusive one. Its vouchers held: the
// items' lock without waiting is refused at once (Ocupadas, shown as 59 only
// when the caller asks), the waiting one goes through once they are free.
TEST_F(ModuloBloqueos, CadaModoContraLoQueTieneElOtroPuesto) {
  pruebas::GuionInteraccion guion;
  {
    EnLaOtraSesion otraSesion;
    ASSERT_EQ(Bloqueos::DocumentosRetencionDeDeposito(2026, QStringLiteral("DT"), 1, Modo::CompartidoSinEspera, false),
              Resultado::Bloqueadas);
  }
  EXPECT_EQ(Bloqueos::DocumentosRetencionDeDeposito(2026, QStringLiteral("DT"), 1, Modo::CompartidoSinEspera, false),
            Resultado::Bloqueadas);
  EXPECT_EQ(Bloqueos::DocumentosRetencionDeDeposito(2026, QStringLiteral("DT"), 1, Modo::SinEspera, false, false),
            Resultado::Ocupadas);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  sql("ROLLBACK", otra.get());
  sql("ROLLBACK");

  // Without waiting: refused while the holder is never seen waited for;
  // waiting: the holder's commit lets it through.
  const int yo = valor("SELECT pg_backend_pid()").toInt();
  const auto tomarItems = [](Modo modo, bool mostrar) {
    return Bloqueos::ItemsDeDeposito(Bloqueos::Items::ComprobantesRetencion, 2026, QStringLiteral("DT"), 1, modo,
                                     mostrar);
  };
  const struct {
    Modo modo;
    bool mostrar;
    bool espera;
    Resultado resultado;
    int mensajes;
  } casos[] = {{Modo::SinEspera, false, false, Resultado::Ocupadas, 0},
               {Modo::SinEspera, true, false, Resultado::Ocupadas, 1},
               {Modo::Esperando, true, true, Resultado::Bloqueadas, 0}};
  for (const auto& c : casos) {
    {
      EnLaOtraSesion otraSesion;
      ASSERT_EQ(tomarItems(Modo::SinEspera, true), Resultado::Bloqueadas);
    }
    guion->registros.clear();
    Resultado r = Resultado::Fallida;
    EXPECT_EQ(pruebas::ConfirmarAlEsperar(*otra, yo, [&] { r = tomarItems(c.modo, c.mostrar); }), c.espera)
        << static_cast<int>(c.modo);
    EXPECT_EQ(r, c.resultado) << static_cast<int>(c.modo);
    EXPECT_EQ(guion->textos().size(), c.mensajes) << guion->textos().join('|').toStdString();
    sql("ROLLBACK", otra.get());
    sql("ROLLBACK");
  }
  guion->registros.clear();
  EXPECT_FALSE(Bloqueos::ConAviso(Resultado::Ocupadas));
  EXPECT_EQ(guion->textos().size(), 1);
  // The caller's transaction goes on after a refused lock.
  EXPECT_EQ(valor("SELECT 1"), "1");
}

}  // namespace
