/*
 * Checks, against a test database, how a message code becomes a dialog and how a failed SQL
 * statement becomes a message code. MostrarMensaje reads a row of errores_vb, fills its "@" marks
 * and returns the button pressed. A failed EjecutarSQL leaves its native code in UltimoErrorNativo
 * and shows the message mapped to it. Most tests install a GuionInteraccion, which records the
 * requests and gives scripted answers, while one drives the real box. Tests about busy rows hold
 * locks from further sessions, so the order of locking and releasing matters there.
 */
#include "BaseMensajes.h"
#include "controls/InteraccionNalvo.h"
#include "controls/frmMsgBox.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

using Func_NalvoErrores::MostrarMensaje;

namespace {

class Mensajes : public BaseMensajes {
 protected:
  // Runs once before the suite's first test, so the rows added here are common ground for the
  // tests below. Code 9999 must stay out of them, because one test relies on its absence.
  static void SetUpTestSuite() {
    BaseMensajes::SetUpTestSuite();
    // base is null when the common setup got no database, and then there is nothing to insert
    // into.
    if (!base) return;
    // 9001 has two marks to fill and 9002 none. 9004 carries a value in each column: button set 3,
    // third button as default (512), question icon (32), a help text and three captions.
    comoAdmin("INSERT INTO owner_nalvo.errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo, help, captions) "
              "VALUES (9001, 'Importe @ y @', 0, 0, 64, 'Aviso', NULL, NULL), "
              "(9002, 'Sin marcas', 0, 0, 64, 'Aviso', NULL, NULL), "
              "(9004, '¿Guarda los cambios?', 3, 512, 32, 'Pregunta', 'ayuda de la pregunta', 'Guardar,No guardar,Volver')");
    comoAdmin("CREATE TABLE owner_nalvo.prueba_cambios (id int PRIMARY KEY, texto varchar(20))");
    comoAdmin("GRANT ALL ON owner_nalvo.prueba_cambios TO quimbalda_usuarios");
    // Two rows, so that the deadlock test can have each session hold one and ask for the other.
    comoAdmin("INSERT INTO owner_nalvo.prueba_cambios VALUES (1, 'uno'), (2, 'dos')");
  }
};

TEST_F(Mensajes, LasArrobasSeLlenanEnOrden) {
  struct Caso { int codigo; QStringList valores; QString texto; };
  // Values left over are dropped, and marks left over stay in the text. Without a mark, the first
  // value goes on a new line after the text and the rest are ignored. For "a@b" and "x" the text
  // passes through "Importe a@b y @", so "x" lands inside the first value.
  const Caso casos[] = {
      {9001, {"100", "200"}, "Importe 100 y 200"},
      {9001, {"100"}, "Importe 100 y @"},
      {9001, {"100", "200", "300"}, "Importe 100 y 200"},
      {9001, {"a@b", "x"}, "Importe axb y @"},  // each value takes the first "@" left
      {9002, {"100"}, "Sin marcas\r\n100"},
      {9002, {"100", "200"}, "Sin marcas\r\n100"},
  };
  for (const auto& c : casos) {
    pruebas::GuionInteraccion guion;
    EXPECT_EQ(MostrarMensaje(c.codigo, c.valores), 1);
    EXPECT_EQ(guion->textos(), QStringList{c.texto});
    // UltimoMensaje keeps the filled text, not the template read from the table.
    EXPECT_EQ(UltimoMensaje, c.texto);
  }
}

TEST_F(Mensajes, ElMensajeLlevaSusBotonesIconoYCaptions) {
  pruebas::GuionInteraccion guion;
  // The scripted answer is No, so the value returned below can only match if the answer travels
  // back through MostrarMensaje.
  guion->respuestasMensaje = {plataforma::RespNo};
  EXPECT_EQ(MostrarMensaje(9004), plataforma::RespNo);
  ASSERT_EQ(guion->registros.size(), 1u);
  const auto& p = guion->registros[0].mensaje;
  EXPECT_EQ(p.titulo, "Pregunta");
  EXPECT_EQ(p.botones, plataforma::SiNoCancelar);
  // The default stays the raw 512 in the request; turning it into a button position is left to the
  // box.
  EXPECT_EQ(p.botonDefault, 512);
  EXPECT_EQ(p.icono, plataforma::IconoPregunta);
  EXPECT_EQ(p.captions, (QStringList{"Guardar", "No guardar", "Volver"}));
  EXPECT_EQ(p.ayuda, "ayuda de la pregunta");
}

TEST_F(Mensajes, ElMensajeSeMuestraEnLaCajaDelPrograma) {
  // Replaces the scripted interaction by the real one. The previous one is handed back and has to
  // be kept, since it is reinstalled after the call.
  auto anterior = plataforma::instalarInteraccion(std::make_unique<controles::InteraccionNalvo>());
  QStringList vistos;
  // MostrarMensaje does not return while the box is open, so the checks and the click are queued
  // first and run inside the box's own event loop.
  QTimer::singleShot(0, [&] {
    controles::frmMsgBox* caja = controles::frmMsgBox::Abierto();
    ASSERT_NE(caja, nullptr);
    vistos << caja->windowTitle() << caja->Textohelp;
    for (auto* b : caja->CmdGenerico) vistos << b->text();
    vistos << caja->focusWidget()->objectName();
    // The array counts from zero and the object names from one: index 1 is "No guardar", which
    // gives RespNo, while the focus was on CmdGenerico3, the default 512 points at.
    QTest::mouseClick(caja->CmdGenerico[1], Qt::LeftButton);
  });
  const int resultado = MostrarMensaje(9004);
  plataforma::instalarInteraccion(std::move(anterior));
  EXPECT_EQ(resultado, plataforma::RespNo);
  EXPECT_EQ(vistos, (QStringList{"Pregunta", "ayuda de la pregunta", "Guardar", "No guardar", "Volver", "CmdGenerico3"}));
  EXPECT_EQ(controles::frmMsgBox::Abierto(), nullptr);
}

// Both failures return -1, which is no button's result, and show an error in place of the message
// asked for.
TEST_F(Mensajes, SinFilaOSinValoresNoSeMuestraElMensaje) {
  pruebas::GuionInteraccion guion;
  EXPECT_EQ(MostrarMensaje(9999, {"x"}), -1);
  // Calling with no values at all is refused when the text has marks, unlike passing too few,
  // which shows the message with a "@" left in it.
  EXPECT_EQ(MostrarMensaje(9001), -1);
  EXPECT_EQ(guion->textos(), (QStringList{"El código de error :9999 no se encuentra cargado.\r\nError en tabla ERRORES",
                                          "Falta definir Parámetros.\r\nVer el Mensaje: \r\nImporte @ y @"}));
  EXPECT_EQ(guion->titulos(), (QStringList{"ERROR", "ERROR"}));
  EXPECT_EQ(guion->registros[0].mensaje.icono, plataforma::IconoCritico);
}

TEST_F(Mensajes, CadaErrorNativoMapeadoTieneSuMensajeEnLaTabla) {
  for (int nativo : {1, 54, 904, 1400, 1438, 2291, 2292, 6550, 20101, 20103, 20104, 20105, 20106, 20107, 20108, 20109,
                     20110, 20111, 20112, 20113, 20114, 20115, 20116, 20117, 20118, 20121, 20122, 20123, 20124, 20125}) {
    // A new script for each code, so that the count of one text below belongs to this code alone.
    pruebas::GuionInteraccion guion;
    Func_NalvoErrores::TratarErrorBase(nullptr, nativo);
    ASSERT_EQ(guion->textos().size(), 1) << nativo;
    EXPECT_FALSE(guion->textos()[0].contains("no se encuentra cargado")) << nativo;
    // A "@" left over would mean that the mapped row expects a value that TratarErrorBase does not
    // supply.
    EXPECT_FALSE(guion->textos()[0].contains('@')) << nativo;
  }
  pruebas::GuionInteraccion guion;
  Func_NalvoErrores::TratarErrorBase(nullptr, 2291);
  EXPECT_TRUE(guion->textos()[0].endsWith("Clearing"));
}

TEST_F(Mensajes, RegistroOcupadoEnOtraSesionMuestraElMensaje59) {
  // The row's buttons, default, icon and captions reach the box as written.
  cambiarConfiguracion("errores_vb", "UPDATE owner_nalvo.errores_vb SET boton = 1, boton_default = 256, "
                                     "tipo_ventana = 48, captions = 'Reintentar,Salir' WHERE codigo_error = 59");
  auto otra = base->conectar("CONSULTA", "#consultaatlusnoc");
  ASSERT_TRUE(otra);
  // The row stays locked until this session's ROLLBACK near the end of the test.
  ASSERT_TRUE(otra->ejecutar("SELECT * FROM owner_nalvo.prueba_cambios WHERE id = 1 FOR UPDATE"));
  // NOWAIT makes the server refuse at once instead of waiting for the other session; the refusal
  // arrives as native code 54, which maps to message 59.
  const QString bloqueo = "SELECT * FROM owner_nalvo.prueba_cambios WHERE id = 1 FOR UPDATE NOWAIT";

  pruebas::GuionInteraccion guion;
  guion->respuestasMensaje = {plataforma::RespCancelar};
  // The result is false whatever button is pressed: the answer given to the box does not reach the
  // caller of EjecutarSQL.
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL(bloqueo));
  EXPECT_EQ(UltimoErrorNativo, 54);
  ASSERT_EQ(guion->registros.size(), 1u);
  const auto& p = guion->registros[0].mensaje;
  EXPECT_EQ(p.texto, "El registro está siendo utilizado por otro usuario.\rIntente nuevamente en unos instantes.");
  EXPECT_EQ(p.titulo, "Registro bloqueado");
  EXPECT_EQ(p.botones, plataforma::AceptarCancelar);
  EXPECT_EQ(p.botonDefault, 256);
  EXPECT_EQ(p.icono, plataforma::IconoExclamacion);
  EXPECT_EQ(p.captions, (QStringList{"Reintentar", "Salir"}));

  // A caller that keeps the failure silent shows the mapped message itself
  // and gets the button pressed.
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL(bloqueo, false, 54));
  // Still the single record of the first attempt, so the silent call showed nothing.
  EXPECT_EQ(guion->registros.size(), 1u);
  guion->respuestasMensaje = {plataforma::RespAceptar};
  EXPECT_EQ(MostrarMensaje(Func_NalvoErrores::CodigoMensajeDeError(UltimoErrorNativo)->first), plataforma::RespAceptar);

  // Once the other session lets go, the same statement locks the row.
  ASSERT_TRUE(otra->ejecutar("ROLLBACK"));
  EXPECT_TRUE(FyG_Nalvo::EjecutarSQL(bloqueo));
}

// Inside an all-or-none block a failed statement leaves the block refusing
// everything after it; its message is read all the same: a row another
// session holds past the lock bound (59), a rule a routine refuses (its
// message with the reason it gives), a statement the user has no right to. The block's work is gone, and it
// still refuses what comes next.
TEST_F(Mensajes, ElMensajeDeUnaFallaDentroDeUnBloqueSeLee) {
  {
    // The program's access-audit connection, open beside the main one.
    pruebas::GuionInteraccion g;
    ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionAuditoria, "DEMO", "demo"));
  }
  auto otra = base->conectar("CONSULTA", "#consultaatlusnoc");
  ASSERT_TRUE(otra);
  ASSERT_TRUE(otra->ejecutar("SELECT * FROM owner_nalvo.prueba_cambios WHERE id = 1 FOR UPDATE"));
  // The UPDATE below has no NOWAIT, so this bound of 50 ms is what ends its wait for row 1.
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("SET lock_timeout = 50"));
  // Each case pairs a statement with its native code and text. SQLSTATE QA184 comes back as 20184,
  // and the DETAIL of the exception becomes the end of the message.
  const struct {
    const char* falla;
    int nativo;
    QString texto;
  } casos[] = {
      {"UPDATE owner_nalvo.prueba_cambios SET texto = 'otro' WHERE id = 1", 54,
       "El registro está siendo utilizado por otro usuario.\rIntente nuevamente en unos instantes."},
      {"DO $$BEGIN RAISE EXCEPTION 'no' USING ERRCODE = 'QA184', DETAIL = 'El comprobante ya está depositado.'; END$$",
       20184, "No se puede realizar la operación. El comprobante ya está depositado."},
      // A refusal of rights reads in words, not as the server's text.
      {"SELECT * FROM pg_authid", 1031,
       "Su usuario no tiene permiso para realizar esta operación.\rConsulte al Administrador del Sistema."},
  };
  for (const auto& c : casos) {
    pruebas::GuionInteraccion guion;
    {
      // The inner braces end the block before the rows are counted. Row 3 can be inserted in each
      // round only because the previous block was undone; otherwise the primary key would refuse
      // it.
      FyG_Nalvo::BloqueSQL bloque;
      ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.prueba_cambios VALUES (3, 'tres')"));
      EXPECT_FALSE(FyG_Nalvo::EjecutarSQL(c.falla)) << c.falla;
      EXPECT_EQ(UltimoErrorNativo, c.nativo) << c.falla;
      EXPECT_EQ(guion->textos(), QStringList{c.texto}) << c.falla;
      EXPECT_TRUE(bloque.fallido());
      EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.prueba_cambios VALUES (4, 'cuatro')", false));
    }
    // Zero rows above id 2 covers both inserts: row 3, which had succeeded before the failure, and
    // row 4, refused after it.
    EXPECT_EQ(pruebas::valorSQL(*ConexionPrincipal, "SELECT count(*) FROM owner_nalvo.prueba_cambios WHERE id > 2"),
              "0")
        << c.falla;
  }
  ConexionAuditoria.reset();
}

// Two sessions waiting for each other: the server gives this one up (the
// other never looks for the circle) and the clerk reads the busy message,
// never the server's text.
TEST_F(Mensajes, UnInterbloqueoSeMuestraComoRegistroOcupado) {
  // A third session is needed to watch the locks, because the administrator's connection is busy
  // in the thread and the main one is about to wait.
  auto observador = base->conectar("CONSULTA", "#consultaatlusnoc");
  ASSERT_TRUE(observador);
  auto& adm = base->admin();
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("SELECT * FROM owner_nalvo.prueba_cambios WHERE id = 1 FOR UPDATE"));
  // A session looks for a deadlock only after waiting this long. With one hour here, it is the
  // main session that finds the circle and is chosen to fail.
  ASSERT_TRUE(adm.ejecutar("SET deadlock_timeout = '1h'"));
  ASSERT_TRUE(adm.ejecutar("SELECT * FROM owner_nalvo.prueba_cambios WHERE id = 2 FOR UPDATE"));
  std::atomic<bool> termino{false};
  std::thread otra([&] {
    adm.ejecutar("SELECT * FROM owner_nalvo.prueba_cambios WHERE id = 1 FOR UPDATE");
    termino = true;
  });
  // The circle may be closed only once the administrator's session is really waiting for row 1. If
  // the main session waited first, its single look for a deadlock could come too early and find
  // none.
  ASSERT_TRUE(pruebas::esperarBloqueo(*observador, adm.pidServidor(), termino));
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("UPDATE owner_nalvo.prueba_cambios SET texto = 'x' WHERE id = 2"));
  // A deadlock has its own native code, 60, yet shows the same text as the 54 of a busy row.
  EXPECT_EQ(UltimoErrorNativo, 60);
  EXPECT_EQ(guion->textos(),
            QStringList{"El registro está siendo utilizado por otro usuario.\rIntente nuevamente en unos instantes."});
  // Frees row 1 so that the thread's statement can return; join would otherwise wait on it. The
  // administrator's connection is used here again only after the join, when the thread is done
  // with it.
  FyG_Nalvo::EjecutarSQL("ROLLBACK");
  otra.join();
  adm.ejecutar("ROLLBACK");
}

TEST_F(Mensajes, UnaFallaAlLeerLaTablaDeMensajesSeMuestraUnaSolaVez) {
  pruebas::GuionInteraccion guion;
  // Only the reading of the message table breaks: the INSERT names its schema itself and fails for
  // its NULL key.
  OwnerBase = "ESQUEMA_INEXISTENTE";
  EXPECT_FALSE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.prueba_cambios VALUES (NULL, 'x')"));
  EXPECT_EQ(UltimoErrorNativo, 1400);  // the statement's own error, not the message table's
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].startsWith("No se pudo leer el mensaje 2 de la tabla ERRORES.")) << guion->textos()[0].toStdString();
  EXPECT_EQ(guion->titulos()[0], "ERROR");
  // The connection goes on.
  OwnerBase = "OWNER_NALVO";
  EXPECT_EQ(MostrarMensaje(9002), 1);
}

// The first condition finds the row by key and the second compares the data read earlier; an empty
// second condition asks only whether the row still exists. The first check needs row 2 as the
// suite set it up.
TEST_F(Mensajes, RegistroSinCambiosSegunClaveYDatosLeidos) {
  using Func_NalvoErrores::ExisteRegistroSinCambios;
  const QString tabla = "owner_nalvo.prueba_cambios";
  EXPECT_TRUE(ExisteRegistroSinCambios(tabla, "id = 2", "texto = 'dos'"));
  EXPECT_TRUE(ExisteRegistroSinCambios(tabla, "id = 2", ""));
  // The change comes from another session: the key still matches, but 'dos' no longer does, so
  // only the check with data turns false.
  comoAdmin("UPDATE owner_nalvo.prueba_cambios SET texto = 'otro' WHERE id = 2");
  EXPECT_FALSE(ExisteRegistroSinCambios(tabla, "id = 2", "texto = 'dos'"));
  EXPECT_TRUE(ExisteRegistroSinCambios(tabla, "id = 2", ""));
  comoAdmin("DELETE FROM owner_nalvo.prueba_cambios WHERE id = 2");
  EXPECT_FALSE(ExisteRegistroSinCambios(tabla, "id = 2", ""));
}

}  // namespace
