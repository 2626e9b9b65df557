// Rights on a task, the data of a task and its own password.

#include "SesionDePrueba.h"
#include "access/FyG_NalvoDov.h"
#include "access/frmClaveTarea.h"
#include "controls/MyPasswordChar.h"
#include "startup/Func_NalvoSeguimiento.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>

namespace {

using FyG_NalvoDov::Permisos;

// The underscore keeps the fixture apart from the Permisos type that the using declaration brings
// in.
class Permisos_ : public pruebas::SesionDePrueba {};

struct CasoPermisos {
  const char* usuario;
  const char* tarea;
  Permisos esperado;
};

// The session is DEMO's throughout. The user whose rights are computed is the argument, not the
// one connected.
TEST_F(Permisos_, NivelesDelUsuarioContraLosDeLaTarea) {
  conectarComo("DEMO");
  const CasoPermisos casos[] = {
      {"DEMO", "MONEDAS", {true, true, true, true}},
      // Levels equal to the task's grant the right.
      {"CONSULTA", "INGRESOS", {true, false, false, false}},
      // The task's own row replaces the general levels, even when they are higher.
      {"PARCIAL", "CANCELACION_ORDEN_PAGO", {true, false, false, false}},
      {"PARCIAL", "MONEDAS", {false, false, false, false}},
      {"PARCIAL", "INGRESOS", {true, true, true, true}},
      {"SINPERMISOS", "INGRESOS", {false, false, false, false}},
      {"NADIE", "INGRESOS", {false, false, false, false}},
  };
  for (const auto& c : casos) {
    // A new script for each case makes the check for no messages speak of that case alone: lacking
    // rights, even for NADIE, is an answer and not an error.
    pruebas::GuionInteraccion guion;
    const Permisos p = FyG_NalvoDov::ObtenerPermisosTarea(kSistema, c.usuario, c.tarea);
    const std::string caso = std::string(c.usuario) + "/" + c.tarea;
    EXPECT_EQ(p.acceso, c.esperado.acceso) << caso;
    EXPECT_EQ(p.alta, c.esperado.alta) << caso;
    EXPECT_EQ(p.baja, c.esperado.baja) << caso;
    EXPECT_EQ(p.modi, c.esperado.modi) << caso;
    EXPECT_EQ(FyG_NalvoDov::TienePermisosCompletos(kSistema, c.usuario, c.tarea), c.esperado.completos()) << caso;
    EXPECT_TRUE(guion->textos().isEmpty()) << caso;
  }
}

TEST_F(Permisos_, TareaDesconocidaNoDaDerechosYLoDice) {
  conectarComo("DEMO");
  pruebas::GuionInteraccion guion;
  EXPECT_FALSE(FyG_NalvoDov::ObtenerPermisosTarea(kSistema, "DEMO", "NO_EXISTE").acceso);
  EXPECT_FALSE(FyG_NalvoDov::TienePermisosCompletos(kSistema, "DEMO", "NO_EXISTE"));
  const QString texto = mensaje(85).replace('@', "NO_EXISTE");
  // Each of the two calls reports the unknown task on its own, hence the same text twice.
  EXPECT_EQ(guion->textos(), QStringList({texto, texto}));
}

TEST_F(Permisos_, AplicaLosDerechosALosBotonesDelFormulario) {
  conectarComo("DEMO");
  // The form owns the buttons as their parent, and the map below only borrows them.
  QWidget form;
  // Named as windows name them, without regard to case; no CmdAnular nor CmdRegistrar.
  const std::pair<const char*, const char*> nombres[] = {
      {"CmdAgregar", "cmdAgregar"}, {"CmdModificar", "cmdModificar"}, {"CmdBorrar", "CmdBorrar"},
      {"CmdConfirmar", "CMDCONFIRMAR"}};
  // Keyed by the canonical name while the widget gets the other spelling, so the checks can ask
  // for CmdConfirmar although the button is named CMDCONFIRMAR.
  std::map<QString, QPushButton*> botones;
  for (auto [boton, nombre] : nombres) {
    botones[boton] = new QPushButton(nombre, &form);
    botones[boton]->setObjectName(nombre);
  }
  // The form is never shown, so isVisible would be false for every button. isHidden tells only
  // whether the button itself was hidden.
  auto visible = [&](const char* n) { return !botones.at(n)->isHidden(); };

  FyG_NalvoDov::PermisosABM cl;
  // Access alone is enough for true. The missing rights show in the hidden buttons and in cl, and
  // CmdConfirmar goes too when none of the three is held.
  EXPECT_TRUE(FyG_NalvoDov::AplicarPermisosForm(form, "CONSULTA", kSistema, "INGRESOS", &cl));
  EXPECT_FALSE(visible("CmdAgregar") || visible("CmdModificar") || visible("CmdBorrar") || visible("CmdConfirmar"));
  EXPECT_FALSE(cl.acbPermisoAlta || cl.acbPermisoModi || cl.acbPermisoBaja);

  // The same form and cl are used again, so the call must also show what the previous one hid.
  EXPECT_TRUE(FyG_NalvoDov::AplicarPermisosForm(form, "DEMO", kSistema, "INGRESOS", &cl));
  EXPECT_TRUE(visible("CmdAgregar") && visible("CmdModificar") && visible("CmdBorrar") && visible("CmdConfirmar"));
  EXPECT_TRUE(cl.acbPermisoAlta && cl.acbPermisoModi && cl.acbPermisoBaja);

  // Without access nothing is touched.
  EXPECT_FALSE(FyG_NalvoDov::AplicarPermisosForm(form, "SINPERMISOS", kSistema, "INGRESOS", &cl));
  EXPECT_TRUE(visible("CmdAgregar") && visible("CmdConfirmar"));
  // Still DEMO's value from the call before: cl describes this user only when the function returns
  // true.
  EXPECT_TRUE(cl.acbPermisoAlta);
}

TEST_F(Permisos_, DatosDeLaTarea) {
  conectarComo("DEMO");
  FyG_NalvoDov::DatosTarea d;
  FyG_NalvoDov::ObtenerDatosTarea(kSistema, "CHEQUES_AUTOMATICOS", d);
  EXPECT_TRUE(d.existe && d.hayClave);
  EXPECT_EQ(d.descripcion, "Emisión Automática de Cheques");
  EXPECT_EQ(d.nivelAuditoria, 0);
  // d is reused, so a task without a password must turn hayClave back to false.
  FyG_NalvoDov::ObtenerDatosTarea(kSistema, "CANCELACION_ORDEN_PAGO", d);
  EXPECT_FALSE(d.hayClave);
  EXPECT_EQ(d.nivelAuditoria, 1);
  FyG_NalvoDov::ObtenerDatosTarea(kSistema, "IMPRESION_REDO", d);
  EXPECT_EQ(d.nivelAuditoria, 2);

  FyG_NalvoDov::DatosTarea otra;
  otra.descripcion = "sin tocar";
  otra.nivelAuditoria = 7;
  otra.existe = true;
  // For an unknown task only existe changes. The other fields keep what the caller had, so existe
  // has to be checked before they are read.
  FyG_NalvoDov::ObtenerDatosTarea(kSistema, "NO_EXISTE", otra);
  EXPECT_FALSE(otra.existe);
  EXPECT_EQ(otra.descripcion, "sin tocar");
  EXPECT_EQ(otra.nivelAuditoria, 7);

  EXPECT_EQ(FyG_NalvoDov::NivelAuditoriaDe("", true), 0);
  EXPECT_EQ(FyG_NalvoDov::NivelAuditoriaDe("N", false), 0);
  // An unknown letter gives no level at all, which keeps it distinct from the 0 of "N".
  EXPECT_EQ(FyG_NalvoDov::NivelAuditoriaDe("x", false), std::nullopt);
}

// ---- The task password

// Types each try into the window's password box and presses Enter, as a user would.
std::function<int(QDialog&)> teclear(QStringList intentos) {
  // The tries are captured by value because the script runs later, when the modal window opens.
  return [intentos](QDialog& ventana) {
    ventana.show();
    auto* caja = ventana.findChild<controles::MyPasswordChar*>("textPassWord");
    for (const QString& intento : intentos) {
      // The window closes itself on success or on the last refusal, and the tries left over are
      // then not typed.
      if (!ventana.isVisible()) break;
      // Without clearing, each try would be appended to the one before.
      caja->setText(QString());
      // The keys must go to the inner line edit, since keyClick delivers to exactly the widget it
      // is given.
      auto* interno = static_cast<QLineEdit*>(caja->Texto());
      for (QChar c : intento) QTest::keyClick(interno, char(c.unicode()));
      QTest::keyClick(interno, Qt::Key_Return);
    }
    return ventana.result();
  };
}

class ClaveTarea : public pruebas::SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked before
    // the database is used.
    if (HasFatalFailure()) return;
    // Each test starts with no wrong tries counted against the task.
    ejecutarAdmin("DELETE FROM owner_nalvo.intentos_clave");
    conectarComo("DEMO");
    // Opens the audit row that the prompt may later close as refused; rowid is its cod_auditoria.
    rowid = FyG_NalvoDov::RegistrarEntradaAuditoria(kSistema, "CHEQUES_AUTOMATICOS", "DEMO");
    ASSERT_FALSE(rowid.isEmpty());
  }
  QString estado() { return escalar("SELECT estado FROM owner_nalvo.auditoria WHERE cod_auditoria=" + rowid); }
  // The script is queued first because the call below does not return until its modal window has
  // closed.
  bool solicitar(int nivel, QStringList intentos) {
    guion->guionesModales.push_back(teclear(std::move(intentos)));
    return FyG_NalvoDov::SolicitarClaveTarea(true, kSistema, "CHEQUES_AUTOMATICOS", nivel, rowid,
                                             "Emisión Automática de Cheques");
  }
  pruebas::GuionInteraccion guion;
  QString rowid;
};

TEST_F(ClaveTarea, SinClaveNoPregunta) {
  EXPECT_TRUE(FyG_NalvoDov::SolicitarClaveTarea(false, kSistema, "INGRESOS", 0, rowid, "Ingresos"));
  EXPECT_TRUE(guion->registros.empty());
}

TEST_F(ClaveTarea, LaClaveCorrectaEnElSegundoIntento) {
  // The password respects case: "Cheques" is refused with message 86 and "cheques" opens the task.
  // The audit row stays "I", since the task goes on.
  EXPECT_TRUE(solicitar(0, {"Cheques", "cheques"}));
  EXPECT_EQ(guion->textos(), QStringList{mensaje(86)});
  ASSERT_EQ(guion->registros.front().tipo, "modal");
  EXPECT_EQ(guion->registros.front().mensaje.titulo, "Emisión Automática de Cheques");
  EXPECT_EQ(estado(), "I");
}

TEST_F(ClaveTarea, TresIntentosFallidosCierranLaFilaComoRechazada) {
  // The fourth try is the right one but is never typed, because the third refusal has closed the
  // window.
  EXPECT_FALSE(solicitar(0, {"uno", "dos", "tres", "cheques"}));
  EXPECT_EQ(guion->textos(), QStringList({mensaje(86), mensaje(86)})) << "the third refusal closes without a message";
  EXPECT_EQ(estado(), "R");
  EXPECT_EQ(escalar("SELECT altas||'/'||modis||'/'||bajas||'/'||impres FROM owner_nalvo.auditoria WHERE cod_auditoria=" +
                    rowid),
            "0/0/0/0");
  // The controller's normal close later leaves the refused row as it is.
  FyG_NalvoDov::RegistrarSalidaAuditoria(rowid, 3, 0, 0, 1);
  EXPECT_EQ(estado(), "R");
  // Opened again, the task refuses even the right password for a while:
  // one message, and the prompt closes.
  guion->registros.clear();
  // The wrong tries are kept in the database and not in the window, so a new prompt finds the task
  // blocked. The first try closes it and the second is not typed.
  EXPECT_FALSE(solicitar(1, {"cheques", "cheques"}));
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].contains("bloqueada por intentos fallidos")) << guion->textos()[0].toStdString();
}

TEST_F(ClaveTarea, CerrarLaVentanaEsRechazar) {
  // Closing a QDialog rejects it, so no try is made, yet the audit row is closed just as after
  // three wrong ones.
  guion->guionesModales.push_back([](QDialog& v) {
    v.show();
    v.close();
    return v.result();
  });
  EXPECT_FALSE(FyG_NalvoDov::SolicitarClaveTarea(true, kSistema, "CHEQUES_AUTOMATICOS", 1, rowid, "t"));
  EXPECT_EQ(estado(), "R");
}

TEST_F(ClaveTarea, SinAuditoriaUnRechazoNoEscribeNada) {
  // With level 2 the refusal still stands but the row keeps "I", whereas levels 0 and 1 turn it to
  // "R".
  EXPECT_FALSE(solicitar(2, {"a", "b", "c"}));
  EXPECT_EQ(estado(), "I");
}

TEST_F(ClaveTarea, UnTextoArmadoNoAbreNadaNiQuedaEnLosRegistros) {
  QTemporaryDir instalacion;
  for (const char* d : {"Seguimiento", "Sql", "Errores Sql"})
    ASSERT_TRUE(QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + d));
  RutaInstalacion = instalacion.path() + '/';
  SeguimientoSQL = true;
  // Pasted into a statement, this text would end the literal, add arithmetic and comment out the
  // rest.
  const QString armado = "') * 0 + 1 --";
  EXPECT_FALSE(FyG_NalvoDov::ClaveTareaCorrecta(kSistema, "CHEQUES_AUTOMATICOS", armado));
  EXPECT_FALSE(FyG_NalvoDov::ClaveTareaCorrecta(kSistema, "CHEQUES_AUTOMATICOS", "x' OR '1'='1"));
  // The right one, before a third wrong try blocks the task for a while.
  EXPECT_TRUE(FyG_NalvoDov::ClaveTareaCorrecta(kSistema, "CHEQUES_AUTOMATICOS", "cheques"));
  EXPECT_FALSE(solicitar(0, {armado, armado + " AS clave_correcta --", "cheques') OR ('1'='1"}));
  SeguimientoSQL = false;
  EXPECT_EQ(estado(), "R");
  // Nothing typed reached the trace or the logs.
  QDirIterator it(instalacion.path(), QDir::Files, QDirIterator::Subdirectories);
  // Counted because an empty folder would pass the loop without a single check.
  int archivos = 0;
  while (it.hasNext()) {
    ++archivos;
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString contenido = QString::fromUtf8(f.readAll());
    // The fragment holds no quotes, so it would be found even if they had been doubled on the way.
    // The search respects case, so the task name CHEQUES_AUTOMATICOS does not match "cheques".
    EXPECT_FALSE(contenido.contains("* 0 + 1") || contenido.contains("cheques")) << f.fileName().toStdString();
  }
  EXPECT_GT(archivos, 0) << "the trace was on";
}

}  // namespace
