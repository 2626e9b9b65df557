// The edit-inactivity timer tick by tick on a test window: the count (never
// in the caption), the restart on activity, the limit and the window's cancel
// hooks, the development mode.

#include "forms/VentanaEdicion.h"

#include "forms/FyG_NalvoTimer.h"

namespace pruebas {
namespace {

class Timer : public BaseEdicion {
 protected:
  void SetUp() override {
    BaseEdicion::SetUp();
    minutos = MinutosTimerABM;
    desarrollo = ModoDesarrollo;
    MinutosTimerABM = 3;
    ModoDesarrollo = false;
  }
  void TearDown() override {
    MinutosTimerABM = minutos;
    ModoDesarrollo = desarrollo;
    BaseEdicion::TearDown();
  }
  void tic() { FyG_NalvoTimer::ControlTiempoTranscurrido(*v->timer, *v); }

  int minutos = 1;
  bool desarrollo = false;
};

TEST_F(Timer, CuentaSinTocarElTituloYAlLimiteCancelaConElGanchoDeLaVentana) {
  struct Caso {
    std::optional<bool> primero, segundo;
    QStringList llamadas;
    bool mensaje60;
  };
  const QStringList ambos = {"CancelarDatosABMLocal(0)", "Cancelar_datos(0)"};
  const Caso casos[] = {
      {true, std::nullopt, {"CancelarDatosABMLocal(0)"}, true},
      {std::nullopt, true, ambos, true},  // the window has only the second name
      {false, true, ambos, true},         // the first one fails
      {std::nullopt, std::nullopt, ambos, false},
  };
  for (const Caso& c : casos) {
    v->cancelarPrimero = c.primero;
    v->cancelarSegundo = c.segundo;
    guion->registros.clear();
    ASSERT_TRUE(cl->AccionModificar());
    EXPECT_TRUE(v->timer->isActive());
    EXPECT_EQ(v->timer->interval(), 60000);
    tic();
    EXPECT_EQ(FyG_NalvoTimer::Cuenta(*v->timer), 1);
    tic();
    EXPECT_EQ(FyG_NalvoTimer::Cuenta(*v->timer), 2);
    // The title keeps naming the edit.
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Modificación de Pruebas"));
    // Activity while modifying starts the count again.
    cl->ControlDeTimer();
    EXPECT_EQ(FyG_NalvoTimer::Cuenta(*v->timer), 0);
    tic();
    tic();
    EXPECT_TRUE(cl->IsModificando());
    v->llamadas.clear();
    tic();
    EXPECT_FALSE(v->timer->isActive());
    EXPECT_EQ(FyG_NalvoTimer::Cuenta(*v->timer), 0);
    EXPECT_EQ(v->llamadas.filter(QStringLiteral("Cancelar")), c.llamadas);
    EXPECT_EQ(guion->textos(), QStringList{c.mensaje60 ? mensaje(60)
                                                       : QStringLiteral("Error Interno. Control Tiempo Transcurrido. No "
                                                                        "se pudo Cancelar(redefina las subs y/o su alcance)")});
    // Either way the row is not left locked with nobody counting.
    EXPECT_TRUE(cl->IsBuscando());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Actualización de Pruebas"));
    EXPECT_TRUE(filaLibre(QStringLiteral("codigo = 1")));
  }
}

TEST_F(Timer, SoloModificandoYPorIgualdadConElLimite) {
  // Adding: activity starts no count.
  ASSERT_TRUE(cl->AccionAgregar());
  cl->ControlDeTimer();
  EXPECT_FALSE(v->timer->isActive());
  ASSERT_TRUE(cl->AccionCancelarEdicion(false, true, &cl->sesion()));

  // A limit lowered below the count never cancels.
  ASSERT_TRUE(cl->AccionModificar());
  v->timer->setProperty("Tag", 5);
  tic();
  EXPECT_EQ(FyG_NalvoTimer::Cuenta(*v->timer), 6);
  EXPECT_TRUE(cl->IsModificando());
  EXPECT_TRUE(v->timer->isActive());
  ASSERT_TRUE(cl->AccionCancelarEdicion(false, true, &cl->sesion()));

  // Development mode: a tick a second, the limit counted in seconds.
  ModoDesarrollo = true;
  EXPECT_EQ(FyG_NalvoTimer::TicsLimite(), 180);
  ASSERT_TRUE(cl->AccionModificar());
  EXPECT_EQ(v->timer->interval(), 1000);
  ASSERT_TRUE(cl->AccionCancelarEdicion(false, true, &cl->sesion()));

  // A limit below one minute never starts the timer.
  MinutosTimerABM = 0;
  ASSERT_TRUE(cl->AccionModificar());
  EXPECT_FALSE(v->timer->isActive());
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

// The count stops when nobody can work in the window any more: closed
// (here hidden first, so the close does not stop at the open edit), or
// unloaded at the end of its run while it refuses to close (its edit open
// and the cancel answered No): it stays loaded with its edit, counting
// nothing, or a minute later the count would end in another window's turn.
TEST_F(Timer, SeDetieneAlCerrarYAlDescargarLaVentana) {
  ASSERT_TRUE(cl->AccionModificar());
  ASSERT_TRUE(v->timer->isActive());
  v->hide();
  EXPECT_TRUE(v->close());
  EXPECT_FALSE(v->timer->isActive());

  v->show();
  cl->ControlDeTimer();
  ASSERT_TRUE(v->timer->isActive());
  guion->respuestasMensaje.push_back(plataforma::RespNo);
  ClaseForm::Descargar(v);
  ASSERT_TRUE(v) << "descargada pese a la edición abierta";
  EXPECT_TRUE(cl->IsModificando());
  EXPECT_FALSE(v->timer->isActive());
  EXPECT_TRUE(cl->AccionCancelarEdicion(false, true, &cl->sesion()));
}

}  // namespace
}  // namespace pruebas
