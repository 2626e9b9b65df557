// The change of the user's own database password: the rules of the boxes
// and the checks, the window driven by keys, and the change on a throwaway
// role of the test cluster (roles are shared by every database of it, so
// no demo user's password is touched).

#include "access/CambioContrasenia.h"
#include "access/Despachador.h"
#include "access/frmContrasenias.h"
#include "controls/MyPasswordChar.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/Globales.h"
#include "SesionDePrueba.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

using CambioContrasenia::FiltrarTeclaClaveNueva;
using CambioContrasenia::Verificacion;
using CambioContrasenia::Verificar;

TEST(ClaveNueva, UnaLetraPrimeroLuegoLetrasDigitosYGuionBajo) {
  // A resultado of 0 means that the key is swallowed. vacia tells whether the box is still empty,
  // which decides if the key would be the first character.
  struct Caso { char tecla; bool vacia; int resultado; bool pitido; };
  // A digit or an underscore is refused with a beep as the first character and accepted later. A
  // space beeps in both states, while the hyphen and the quote are dropped without a sound. Code 8
  // passes in both states and 13 is swallowed quietly.
  const Caso casos[] = {
      {'a', true, 'a', false},  {'Q', true, 'Q', false}, {'1', true, 0, true},   {'_', true, 0, true},
      {'1', false, '1', false}, {'_', false, '_', false}, {'z', false, 'z', false},
      {' ', false, 0, true},    {' ', true, 0, true},     {'-', false, 0, false}, {'\'', false, 0, false},
      {8, true, 8, false},      {8, false, 8, false},     {13, true, 0, false},
  };
  for (const auto& c : casos) {
    const auto t = FiltrarTeclaClaveNueva(c.tecla, c.vacia);
    EXPECT_EQ(t.keyAscii, c.resultado) << int(c.tecla) << " vacía " << c.vacia;
    EXPECT_EQ(t.pitido, c.pitido) << int(c.tecla) << " vacía " << c.vacia;
  }
}

TEST(ClaveNueva, LasVerificacionesEnSuOrden) {
  // Verificar takes the old password as typed but compares it with this stored form, the one
  // ContraseniaBase holds in the program.
  const QString base = Func_NalvoOracle::ArmarClaveBase("demo");
  struct Caso { QString anterior, nueva, confirmacion; Verificacion v; };
  // Rows with two faults fix the order. "mala" with a blank new password reports the blank one, so
  // that check comes first; "mala" with a confirmation that differs reports the old password, so
  // the match is checked last. Trailing spaces in the confirmation are ignored, but case is not.
  const Caso casos[] = {
      {"demo", "NUEVA1", "NUEVA1", Verificacion::Correcta},
      {"demo", "NUEVA1", "NUEVA1  ", Verificacion::Correcta},
      {"mala", "  ", "  ", Verificacion::NuevaVacia},
      {"mala", "NUEVA1", "OTRA", Verificacion::AnteriorIncorrecta},
      // The server compares by case, as the login does.
      {"DEMO", "NUEVA1", "NUEVA1", Verificacion::AnteriorIncorrecta},
      {"demo", "NUEVA1", "nueva1", Verificacion::NoCoinciden},
      {"demo", "NUEVA1", "NUEVA", Verificacion::NoCoinciden},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Verificar(c.anterior, c.nueva, c.confirmacion, base), c.v)
        << c.anterior.toStdString() << '/' << c.nueva.toStdString() << '/' << c.confirmacion.toStdString();
}

// ---- The window, as a user drives it

QLineEdit* interno(controles::MyPasswordChar* caja) { return static_cast<QLineEdit*>(caja->Texto()); }

// Sends the text key by key to the inner edit so that the box's key filter sees each character;
// refused keys are simply missing from the result. The cast to char limits it to plain one-byte
// characters.
void escribir(controles::MyPasswordChar* caja, const QString& texto) {
  caja->setActiveControl();
  for (QChar c : texto) QTest::keyClick(interno(caja), char(c.unicode()));
}

class VentanaClave : public ::testing::Test {
 protected:
  void SetUp() override {
    // ContraseniaBase is a global shared with the rest of the program, so its value is kept here
    // and put back in TearDown. The tests of this fixture start with "demo" as the current
    // password.
    anterior = ContraseniaBase;
    ContraseniaBase = Func_NalvoOracle::ArmarClaveBase("demo");
    v.show();
    // A widget has keyboard focus only inside the active window. Without the activation and the
    // event pass, the hasFocus() checks could fail for reasons unrelated to the window's logic.
    QApplication::setActiveWindow(&v);
    QApplication::processEvents();
  }
  void TearDown() override { ContraseniaBase = anterior; }

  pruebas::GuionInteraccion guion;
  frmContrasenias v;
  QString anterior;
};

TEST_F(VentanaClave, LasCajasNuevasTomanSoloUnaClaveValidaYLaAnteriorCualquierCaracter) {
  EXPECT_EQ(v.windowTitle(), "Cambio de Contraseña");
  // "1", "_" and the space are refused while the box is empty, "a" and "b" enter, the next space
  // and the hyphen are dropped, and the final "1" is now allowed: "abc1".
  escribir(v.text1[1], "1_ ab c-1");
  EXPECT_EQ(v.text1[1]->Text(), "abc1");
  // The old password may predate the rules for new ones, so quotes and spaces must be accepted in
  // this box.
  escribir(v.text1[0], "d'e m\"o");
  EXPECT_EQ(v.text1[0]->Text(), "d'e m\"o");
  EXPECT_EQ(v.lblLabels[2]->text(), "Confirmar nueva contraseña:");
  // Labels in the face of every other window, the status bar a full line high.
  for (QLabel* l : v.lblLabels) {
    EXPECT_EQ(l->font().pointSizeF(), v.cmdAceptar->font().pointSizeF());
    EXPECT_FALSE(l->font().bold());
  }
  EXPECT_TRUE(v.Panel1->isVisible());
  EXPECT_GE(v.BarradeEstado->height(), v.Panel1->fontMetrics().height() + 2);
  EXPECT_LE(v.BarradeEstado->geometry().bottom(), v.height());
}

TEST_F(VentanaClave, EnterPasaALaCajaSiguienteYEnLaUltimaAcepta) {
  // Giving the box the focus is enough to change the hint in the status bar; nothing has been
  // typed yet.
  v.text1[0]->setActiveControl();
  QApplication::processEvents();
  EXPECT_EQ(v.Panel1->text(), "Ingrese la contraseña anterior");
  escribir(v.text1[0], "demo");
  QTest::keyClick(interno(v.text1[0]), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(interno(v.text1[1])->hasFocus());
  EXPECT_EQ(v.Panel1->text(), "Ingrese la nueva contraseña");
  escribir(v.text1[1], "NUEVA");
  QTest::keyClick(interno(v.text1[1]), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(v.Panel1->text(), "Reingrese la nueva contraseña");
  // Enter in the first two boxes just moves on. The passwords are not checked, and no message
  // appears, until Enter in the third.
  EXPECT_TRUE(guion->registros.empty());
  escribir(v.text1[2], "NUEVO");
  QTest::keyClick(interno(v.text1[2]), Qt::Key_Return);
  QApplication::processEvents();
  // Enter in the last box does what the accept button does. "NUEVA" and "NUEVO" differ, so the
  // focus goes back to the new password and not to the old one, which was right.
  EXPECT_EQ(guion->textos(), QStringList{"La contraseña nueva y su confirmación no coinciden, \nvuelva a intentarlo"});
  EXPECT_TRUE(interno(v.text1[1])->hasFocus());
}

TEST_F(VentanaClave, CadaRechazoDiceLoSuyoYNoCambiaNada) {
  // All the boxes are empty here. The blank new password is caught before the old one is looked
  // at, which gives the first of the two expected messages.
  QTest::mouseClick(v.cmdAceptar, Qt::LeftButton);
  escribir(v.text1[0], "demo");
  escribir(v.text1[1], "NUEVA");
  escribir(v.text1[2], "NUEVO");
  QTest::mouseClick(v.cmdAceptar, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(guion->textos(), (QStringList{"La contraseña ingresada es incorrecta",
                                          "La contraseña nueva y su confirmación no coinciden, \n"
                                          "vuelva a intentarlo"}));
  EXPECT_EQ(guion->titulos(), (QStringList{"Error", "Error"}));
  EXPECT_EQ(guion->registros.back().mensaje.icono, plataforma::IconoCritico);
  EXPECT_TRUE(interno(v.text1[1])->hasFocus());
  // The rejected text is left selected, so typing again replaces it.
  EXPECT_EQ(interno(v.text1[1])->selectedText(), "NUEVA");
  EXPECT_TRUE(v.isVisible());
  // The stored password changes only after a successful change, so a rejection must leave it as it
  // was.
  EXPECT_EQ(ContraseniaBase, Func_NalvoOracle::ArmarClaveBase("demo"));
}

TEST_F(VentanaClave, TresClavesAnterioresMalasCierranLaVentana) {
  // The new password and its confirmation are valid and equal, which leaves the old password as
  // the one reason for each rejection.
  escribir(v.text1[1], "NUEVA");
  escribir(v.text1[2], "NUEVA");
  for (int i = 0; i < 3; ++i) {
    // Checked at the start of each pass, so the window is proved to stay open after the first and
    // second failures and to close at the third.
    ASSERT_TRUE(v.isVisible()) << i;
    // Replaces the whole text, so the attempts do not pile up in the box. "mala0" has five
    // characters, the length expected of the selection below.
    v.text1[0]->setText("mala" + QString::number(i));
    QTest::mouseClick(v.cmdAceptar, Qt::LeftButton);
    QApplication::processEvents();
    if (i < 2) {
      EXPECT_EQ(interno(v.text1[0])->selectedText().size(), 5) << "the wrong text is selected";
    }
  }
  EXPECT_FALSE(v.isVisible());
  EXPECT_EQ(v.result(), QDialog::Rejected);
  // One message per attempt and no additional one for the closing.
  EXPECT_EQ(guion->textos(), QStringList(3, "La contraseña del Sistema es incorrecta"));
  EXPECT_EQ(ContraseniaBase, Func_NalvoOracle::ArmarClaveBase("demo"));
}

TEST_F(VentanaClave, CancelarLaCierra) {
  QTest::mouseClick(v.cmdCancelar, Qt::LeftButton);
  EXPECT_FALSE(v.isVisible());
  EXPECT_TRUE(guion->registros.empty());
}

// ---- The change on the database

class CambioEnLaBase : public pruebas::SesionDePrueba {
 protected:
  // Makes a role with its own row of rights, connects as that role through the program's login,
  // and turns the SQL trace on into a temporary folder. The role must exist before the connection,
  // and the log folders before the first traced statement.
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (HasFatalFailure()) return;
    static int n = 0;
    // Roles are common to the whole cluster. The process id keeps parallel runs apart and the
    // counter keeps the tests of one run apart.
    rol = QStringLiteral("CLAVE_PRUEBA_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
    ejecutarAdmin("DROP ROLE IF EXISTS \"" + rol + "\"");
    // The password is stored in the form the login builds from the typed one, so "vieja" can be
    // used to connect. The group gives the role its rights on the program's objects; one of the
    // tests takes a right away from that group.
    ejecutarAdmin("CREATE ROLE \"" + rol + "\" LOGIN PASSWORD '" + Func_NalvoOracle::ArmarClaveBase("vieja") +
                  "' IN ROLE quimbalda_usuarios");
    ejecutarAdmin("ALTER ROLE \"" + rol + "\" SET search_path = owner_nalvo, public");
    // Every statement of the role goes to the server's log, as at a site
    // that logs them all.
    ejecutarAdmin("ALTER ROLE \"" + rol + "\" SET log_statement = 'all'");
    // permiso_acceso is 1, so the task may be opened. The test of the missing right sets this same
    // field to 0.
    ejecutarAdmin("INSERT INTO owner_nalvo.usuarios (usuario, cod_usuario, nombre, estado_usuario, permiso_acceso, "
                  "permiso_alta, permiso_baja, permiso_modi, tipo_usuario) VALUES ('" + rol + "', " +
                  QString::number(900 + n) + ", 'Prueba de clave', 'N', 1, 0, 0, 0, 'CONSULTA')");
    ASSERT_TRUE(instalacion.isValid());
    // The final slash is part of the value.
    RutaInstalacion = instalacion.path() + '/';
    for (const char* c : {"Seguimiento", "Sql", "Errores Sql", "Sql Rpt", "Errores Rpt"})
      QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + c);
    // A recorder for the connection alone: its texts explain a failed login and do not mix with
    // the messages that the test itself counts.
    pruebas::GuionInteraccion g;
    ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionPrincipal, rol, "vieja"))
        << g->textos().join('|').toStdString();
    OwnerBase = QStringLiteral("OWNER_NALVO");
    // With the trace off there would be nothing to search for a leaked password, and the checks on
    // the logs would prove nothing.
    SeguimientoSQL = true;
    Func_NalvoSeguimiento::SeguimientoSQLExtendido = true;
  }
  // Runs even when SetUp stopped half-way, so rol may still be empty. The trace switches are
  // globals and are turned off for the tests that follow.
  void TearDown() override {
    SeguimientoSQL = false;
    Func_NalvoSeguimiento::SeguimientoSQLExtendido = false;
    SesionDePrueba::TearDown();
    if (!rol.isEmpty()) ejecutarAdmin("DROP ROLE IF EXISTS \"" + rol + "\"");
  }

  // Opens a separate connection with the typed password, so the answer comes from the server and
  // not from what the program remembers.
  bool entra(const QString& typed) {
    plataforma::Conexion c;
    plataforma::ParametrosConexion p;
    p.usuario = rol;
    p.clave = Func_NalvoOracle::ArmarClaveBase(typed);
    return c.abrir(p);
  }
  // Goes through the menu code, 150, to cover the registration as well as the window. The
  // launchers are kept for the whole process, so they are cleared before and after.
  static void despachar() {
    Despachador::OlvidarTodos();
    CambioContrasenia::RegistrarEnDespachador();
    Despachador::Despachar(150);
    Despachador::OlvidarTodos();
  }
  // What the server's log holds (the role's statements are all there).
  static QString logServidor() { return escalar("SELECT pg_read_file(pg_current_logfile())"); }
  // Everything the trace and the logs hold.
  QString logs() const {
    QString todo;
    // Walks every subfolder, so a password written to any of the logs is found, whichever kind of
    // log it went to.
    for (QDirIterator it(instalacion.path() + "/LogsFiles", QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      QFile f(it.next());
      if (f.open(QIODevice::ReadOnly)) todo += QString::fromUtf8(f.readAll());
    }
    return todo;
  }

  QString rol;
  QTemporaryDir instalacion;
};

TEST_F(CambioEnLaBase, ElCodigoDelMenuAbreLaVentanaQueCambiaLaClaveYNadaLaDejaEnClaro) {
  pruebas::GuionInteraccion guion;
  // This script takes the place of the modal loop: it shows the window, fills it in, accepts, and
  // returns the dialog's result. The cast to a reference throws if the menu code opened some other
  // dialog.
  guion->guionesModales.push_back([](QDialog& ventana) {
    auto& v = dynamic_cast<frmContrasenias&>(ventana);
    v.show();
    escribir(v.text1[0], "vieja");
    escribir(v.text1[1], "Nueva_1");
    escribir(v.text1[2], "Nueva_1");
    QTest::mouseClick(v.cmdAceptar, Qt::LeftButton);
    return v.result();
  });
  despachar();

  ASSERT_EQ(guion->textos(), QStringList{"La Contraseña se modifico en forma correcta.\n\nPara que la Modificación "
                                         "tenga efecto, debe salir del Sistema Principal."});
  EXPECT_EQ(guion->titulos(), QStringList{"Aviso"});
  EXPECT_EQ(guion->registros[0].mensaje.icono, plataforma::SinIcono);
  // The password in memory must follow the one on the server.
  EXPECT_EQ(ContraseniaBase, Func_NalvoOracle::ArmarClaveBase("Nueva_1"));
  EXPECT_TRUE(entra("Nueva_1"));
  EXPECT_FALSE(entra("vieja"));
  EXPECT_FALSE(entra("NUEVA_1")) << "stored in the case it was typed";
  // The server keeps a SCRAM verifier and not the password itself.
  EXPECT_TRUE(escalar("SELECT rolpassword FROM pg_authid WHERE rolname='" + rol + "'").startsWith("SCRAM-SHA-256$"));

  const QString todo = logs();
  // Shown first to contain the statement. Without this check, empty logs would pass the search for
  // secrets below.
  EXPECT_TRUE(todo.contains("CambiarClaveBase")) << "the change is traced";
  const QString servidor = logServidor();
  EXPECT_TRUE(servidor.contains("CambiarClaveBase")) << "the server logged the statement";
  // Looks for the password as typed, for the same text backwards, and for the start of a verifier.
  // None may appear in the program's logs or in the server's.
  for (const QString& secreto : {QString("Nueva_1"), QString("1_aveuN"), QString("SCRAM-SHA-256")}) {
    EXPECT_FALSE(todo.contains(secreto)) << secreto.toStdString();
    EXPECT_FALSE(servidor.contains(secreto)) << secreto.toStdString();
  }
}

TEST_F(CambioEnLaBase, UnCambioQueElServidorRechazaSeMuestraYDejaLaClaveComoEstaba) {
  pruebas::GuionInteraccion guion;
  const QString antes = ContraseniaBase;
  // The server refuses the change half-way (the key cannot be read back).
  ejecutarAdmin("REVOKE EXECUTE ON FUNCTION owner_nalvo.qb_texto_de_llave(bigint, text) FROM quimbalda_usuarios");
  // Called without the window, so the result, the message and the state left behind belong to the
  // change alone.
  EXPECT_FALSE(CambioContrasenia::CambiarClave("Otra_2"));
  // Given back before any check on the outcome. The right belongs to the group and not to this
  // test's role, so leaving it revoked would break other users of the database.
  ejecutarAdmin("GRANT EXECUTE ON FUNCTION owner_nalvo.qb_texto_de_llave(bigint, text) TO quimbalda_usuarios");
  EXPECT_EQ(ContraseniaBase, antes);
  EXPECT_EQ(guion->registros.size(), 1u);
  // The old password still opens a connection, so the failed statement left nothing changed on the
  // server.
  EXPECT_TRUE(entra("vieja"));
  const QString todo = logs();
  EXPECT_TRUE(todo.contains("CambiarClaveBase")) << todo.toStdString();
  const QString servidor = logServidor();
  EXPECT_TRUE(servidor.contains("CambiarClaveBase")) << "the failed statement reached the server's log";
  // A failed statement is logged too, often with more detail, so the same three forms are searched
  // again.
  for (const QString& secreto : {QString("Otra_2"), QString("2_artO"), QString("SCRAM-SHA-256")}) {
    EXPECT_FALSE(todo.contains(secreto)) << secreto.toStdString();
    EXPECT_FALSE(servidor.contains(secreto)) << secreto.toStdString();
  }
}

TEST_F(CambioEnLaBase, SinDerechoDeAccesoLaVentanaNoSeAbre) {
  // Changed after the login, so the refusal shows that the right is looked up when the task is
  // requested.
  ejecutarAdmin("UPDATE owner_nalvo.usuarios SET permiso_acceso = 0 WHERE usuario = '" + rol + "'");
  pruebas::GuionInteraccion guion;
  despachar();
  // The single record is a message, which shows that the password window did not open.
  ASSERT_EQ(guion->registros.size(), 1u);
  EXPECT_EQ(guion->registros[0].tipo, "mensaje");
  EXPECT_EQ(guion->textos(), QStringList{"El Usuario no tiene acceso a la Tarea"});
}

}  // namespace
