// The jurisdictions window over the demo's jurisdictions: kept from its menu
// task as a clerk keeps them, and picked from a jurisdiction lookup.

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/frmSeleccion.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "support/BaseDePruebas.h"
#include "support/DialogoGuionado.h"
#include "treasury/masterdata/TareasMaestros.h"
#include "treasury/masterdata/frmJurisdicciones.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace pruebas {
namespace {

using B = BotonEstandar;

// The opener of a lookup, with its say on the chosen node.
class VentanaQueConsulta : public QWidget, public OrigenSeleccionNodo {
 public:
  // The question is noted before the answer is given, so a refused choice leaves an entry as well.
  // An entry joins the text and the task name, as in "1120000001|JURISDICCIONES"; `Texto` is left
  // as it came.
  bool CumpleCondicionesSeleccionNodo(int&, QString& Texto, const QString& NombreTarea) override {
    preguntas << Texto + '|' + NombreTarea;
    return acepta;
  }
  bool acepta = true;
  QStringList preguntas;
};

// A test queues its window scripts and message answers in `guion` before the call that opens the
// window, and compares the messages shown, in order, once it has closed. The database outlives
// each test: what a test commits and a later one relies on has to be put back by hand.
class Jurisdicciones : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    // A skip in the base set-up returns from that method only, so this check keeps the steps below
    // from running without a session.
    if (IsSkipped()) return;
    conectarComo(QStringLiteral("DEMO"));
    UsuarioActual = QStringLiteral("DEMO");
    EjercicioActual = 2026;
    TareasMaestros::RegistrarVentanas();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    SesionDePrueba::TearDown();
  }

  // Runs `usuario` in the next window that opens.
  void guionar(std::function<void(frmJurisdicciones&)> usuario) {
    guion->guionesModales.push_back(DialogoGuionado<frmJurisdicciones>(std::move(usuario), AlTerminar::Cerrar));
  }
  // The maintenance from the menu.
  void abrir(std::function<void(frmJurisdicciones&)> usuario) {
    guionar(std::move(usuario));
    Despachador::Despachar(163);
    // An unused script is the sign that no window came up: the queue must be empty as soon as
    // Despachar returns. That includes scripts queued from inside `usuario`, such as the one for
    // the print dialog.
    EXPECT_EQ(guion->guionesModales.size(), 0u) << "the window did not open";
  }
  // Matches on the start of the node's text, so the full ten-digit code is needed: "1120000001"
  // finds its own node, while "112" would stop at the first of several. Gives null when no node
  // matches.
  static QTreeWidgetItem* nodo(frmJurisdicciones& v, const QString& codigo) {
    for (QTreeWidgetItem* n : controles::NodosDelArbol(*v.Arbol()))
      if (n->text(0).startsWith(codigo)) return n;
    return nullptr;
  }
  // Chooses as a clerk does, with a click, and then checks that the code reached the first text
  // box. The ASSERTs leave only this helper: after a failure the calling script still goes on.
  static void elegir(frmJurisdicciones& v, const QString& codigo) {
    QTreeWidgetItem* n = nodo(v, codigo);
    ASSERT_TRUE(n) << codigo.toStdString();
    // A node outside the visible part has its rectangle outside the viewport, and the click would
    // miss it.
    v.Arbol()->scrollToItem(n);
    QTest::mouseClick(v.Arbol()->viewport(), Qt::LeftButton, {}, v.Arbol()->visualItemRect(n).center());
    ASSERT_EQ(v.Textfields[0]->Text(), codigo);
  }
  // A missing node also gives false, so a false answer means "not grey" only where the node is
  // known to exist; the tests that expect false choose the same node with elegir as well.
  static bool gris(frmJurisdicciones& v, const QString& codigo) {
    QTreeWidgetItem* n = nodo(v, codigo);
    return n && ColorDeNodo(*n) == 0xC0C0C0;
  }
  static void pulsar(frmJurisdicciones& v, B b) { QTest::mouseClick(v.boton(b), Qt::LeftButton); }
  static void tecla(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(QApplication::focusWidget(), k, m); }
  static void agregar(frmJurisdicciones& v, const QString& bajo, const QString& nombre) {
    elegir(v, bajo);
    pulsar(v, B::CmdAgregar);
    QTest::keyClicks(QApplication::focusWidget(), nombre);
    tecla(Qt::Key_F5);
  }
  // Joins both columns so that one scalar query checks them together, as in "IMV|S". A code with
  // no row gives "<sin filas>", which the tests use to prove a deletion or a refused add.
  static QString fila(const QString& codigo) {
    return escalar(QStringLiteral("SELECT denominacion || '|' || seleccionable FROM owner_nalvo.jurisdicciones"
                                  " WHERE jurisdiccion = '%1'")
                       .arg(codigo));
  }

  GuionInteraccion guion;
};

TEST_F(Jurisdicciones, AltaConElCodigoSiguienteBajoSuRaiz) {
  // One answer per message, in the order of the list compared at the end: accept 120 for the add,
  // yes to 8 for the delete, accept 12 for the empty name, yes to 9 for the cancel, accept the
  // notice of the full group.
  guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespSi, plataforma::RespAceptar,
                              plataforma::RespSi, plataforma::RespAceptar};
  abrir([&](frmJurisdicciones& v) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Jurisdicciones"));
    EXPECT_FALSE(v.boton(B::CmdAceptar)->isVisible());
    // A jurisdiction that is no group root takes no children; the fixed
    // roots are never changed here.
    elegir(v, QStringLiteral("1120000001"));
    EXPECT_FALSE(v.boton(B::CmdAgregar)->isEnabled());
    EXPECT_TRUE(v.boton(B::CmdModificar)->isEnabled());
    elegir(v, QStringLiteral("1110200000"));
    for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar}) EXPECT_FALSE(v.boton(b)->isEnabled()) << nombreBoton(b);

    // Under 1200000000 (child 001) the next code is 002, given and shown.
    elegir(v, QStringLiteral("1200000000"));
    pulsar(v, B::CmdAgregar);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Alta de Jurisdicciones"));
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("1200000002"));
    EXPECT_FALSE(v.Textfields[0]->isEnabled());
    EXPECT_FALSE(v.Arbol()->isEnabled());
    // Enter in the name does nothing; F5 saves.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Mercado Municipal S.E."));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(v.cl->IsAgregando());
    tecla(Qt::Key_F5);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_EQ(v.Arbol()->currentItem()->text(0), QStringLiteral("1200000002 - Mercado Municipal S.E."));
    EXPECT_TRUE(v.Arbol()->isEnabled());

    // Deleted, its number is proposed again.
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(nodo(v, QStringLiteral("1200000002")), nullptr);
    EXPECT_EQ(v.Arbol()->currentItem()->text(0).left(10), QStringLiteral("1200000000"));
    // The number comes from the rows that exist, not from a counter: with 002 gone, 001 is again
    // the highest child and 002 follows.
    EXPECT_EQ(v.ProximoCodigoJurisdiccion(QStringLiteral("1200000000")), QStringLiteral("1200000002"));

    // An empty name is refused; a full group adds nothing.
    elegir(v, QStringLiteral("2000000000"));
    pulsar(v, B::CmdAgregar);
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("2000000002"));
    tecla(Qt::Key_F5);
    EXPECT_TRUE(v.cl->IsAgregando());
    pulsar(v, B::CmdCancel);
    EXPECT_TRUE(v.cl->IsBuscando());
    // The row goes in behind the window's back and the script does not reload the tree, so the
    // refusal has to come from the table. With 999 as the highest child the three digits are used
    // up, although 002, cancelled just before, is free: gaps are not filled.
    ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.jurisdicciones (jurisdiccion, denominacion) "
                                 "VALUES ('2000000999', 'Último')"));
    pulsar(v, B::CmdAgregar);
    EXPECT_TRUE(v.cl->IsBuscando());
  });
  EXPECT_EQ(guion->textos(),
            (QStringList{mensaje(120).replace('@', QStringLiteral("1200000002")), mensaje(8), mensaje(12), mensaje(9),
                         QStringLiteral("No quedan códigos libres bajo la jurisdicción 2000000000.")}));
  EXPECT_EQ(fila(QStringLiteral("1200000002")), QStringLiteral("<sin filas>"));
  EXPECT_EQ(fila(QStringLiteral("2000000002")), QStringLiteral("<sin filas>"));
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.jurisdicciones WHERE jurisdiccion = '2000000999'"));
}

TEST_F(Jurisdicciones, CambioDeNombreYBorradosQueNoSeHacen) {
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("otra-pc"));
  guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespAceptar, plataforma::RespSi,
                              plataforma::RespAceptar};
  abrir([&](frmJurisdicciones& v) {
    // A rename, locked while it is open.
    elegir(v, QStringLiteral("1120000002"));
    pulsar(v, B::CmdModificar);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Modificación de Jurisdicciones"));
    // NOWAIT makes the probe fail at once. A plain FOR UPDATE would wait for a lock that this same
    // script releases further down, and the test would hang.
    EXPECT_FALSE(otra.ejecutar(QStringLiteral(
        "SELECT 1 FROM owner_nalvo.jurisdicciones WHERE jurisdiccion = '1120000002' FOR UPDATE NOWAIT")));
    // PostgreSQL refuses further statements in a transaction after an error, so this rollback is
    // needed before `otra` can run its UPDATE.
    otra.ejecutar(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(v.close());
    v.Textfields[1]->setFocus();
    tecla(Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" (IMV)"));
    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_EQ(v.Arbol()->currentItem()->text(0), QStringLiteral("1120000002 - Instituto Municipal de la Vivienda (IMV)"));

    // Changed by another user since it was read: message 36 re-reads it.
    ASSERT_TRUE(otra.ejecutar(QStringLiteral(
        "UPDATE owner_nalvo.jurisdicciones SET denominacion = 'IMV' WHERE jurisdiccion = '1120000002'")));
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("COMMIT")));
    pulsar(v, B::CmdModificar);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_EQ(v.Textfields[1]->Text(), QStringLiteral("IMV"));

    // A jurisdiction with issuing units and programmes, or a root with
    // children, is not deleted.
    elegir(v, QStringLiteral("1120000001"));
    pulsar(v, B::CmdBorrar);
    // Marked selectable, the root can be taken as far as the confirmation of message 8, so that
    // the table's own refusal, message 3, is what stops the delete.
    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.jurisdicciones SET seleccionable = 'S' WHERE jurisdiccion = "
                                 "'1130000000'"));
    pulsar(v, B::CmdArbol);
    elegir(v, QStringLiteral("1130000000"));
    pulsar(v, B::CmdBorrar);
  });
  // The root with children is refused by the table itself, after message 8.
  EXPECT_EQ(guion->textos(),
            (QStringList{mensaje(36), QStringLiteral("La jurisdicción 1120000001 tiene estructura programática."),
                         mensaje(8), mensaje(3)}));
  EXPECT_EQ(fila(QStringLiteral("1120000002")), QStringLiteral("IMV|S"));
  EXPECT_EQ(fila(QStringLiteral("1120000001")), QStringLiteral("Hospital Municipal Dr. Ramón Carrillo|S"));
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.jurisdicciones SET seleccionable = 'N' WHERE jurisdiccion = "
                               "'1130000000'"));
}

TEST_F(Jurisdicciones, ElegidaDesdeUnaConsultaEnArbol) {
  VentanaQueConsulta origen;
  guionar([&](frmJurisdicciones& v) {
    EXPECT_FALSE(v.boton(B::CmdAgregar)->isVisible());
    EXPECT_FALSE(v.Textfields[0]->isVisible());
    // The opener's text: the tree stands on the first node holding it.
    EXPECT_EQ(v.Arbol()->currentItem()->text(0).left(10), QStringLiteral("1110103000"));
    // A grey group is not chosen: only opened.
    elegir(v, QStringLiteral("1120000000"));
    EXPECT_FALSE(v.boton(B::CmdAceptar)->isEnabled());
    tecla(Qt::Key_Return);
    EXPECT_TRUE(v.isVisible());
    // The opener refuses the first choice and takes the second.
    origen.acepta = false;
    elegir(v, QStringLiteral("1120000001"));
    QTest::mouseDClick(v.Arbol()->viewport(), Qt::LeftButton, {},
                       v.Arbol()->visualItemRect(v.Arbol()->currentItem()).center());
    EXPECT_TRUE(v.isVisible());
    origen.acepta = true;
    tecla(Qt::Key_F5);
    EXPECT_FALSE(v.isVisible());
  });
  QString texto;
  EXPECT_EQ(Func_NalvoInvocaciones::SeleccionarJurisdiccion(&origen, new frmJurisdicciones,
                                                            QStringLiteral("Hacienda"), texto),
            QStringLiteral("1120000001"));
  EXPECT_EQ(texto, QStringLiteral("1120000001 - Hospital Municipal Dr. Ramón Carrillo"));
  // Two equal entries, one for each try. The grey 1120000000 is absent: a group that cannot be
  // chosen is stopped before the opener is asked.
  EXPECT_EQ(origen.preguntas, (QStringList{QStringLiteral("1120000001|JURISDICCIONES"),
                                           QStringLiteral("1120000001|JURISDICCIONES")}));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();

  // Left without a choice: nothing.
  guionar([&](frmJurisdicciones&) { tecla(Qt::Key_Escape); });
  EXPECT_EQ(Func_NalvoInvocaciones::SeleccionarJurisdiccion(&origen, new frmJurisdicciones, QString(), texto),
            QString());
}

TEST_F(Jurisdicciones, ListadoDeJurisdicciones) {
  QTemporaryDir instalacion;
  const QString rutaAnterior = RutaInstalacion;
  // RutaInstalacion is shared by the whole program, so its old value is kept and restored once the
  // window has closed. The report files are copied under the temporary folder, where the PDF is
  // written too.
  RutaInstalacion = instalacion.path() + '/';
  copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
  const QString pdf = instalacion.filePath(QStringLiteral("jurisdicciones.pdf"));
  abrir([&](frmJurisdicciones& v) {
    // Queued from inside the window's script on purpose: queued before `abrir`, it would stand in
    // front and be taken by the jurisdictions window itself. The export runs while the print
    // dialog is up, on the report active at that moment.
    guion->guionesModales.push_back([&](QDialog&) {
      EXPECT_TRUE(Func_NalvoImpresion::RptActivo().exportarPdf(pdf));
      return int(QDialog::Accepted);
    });
    pulsar(v, B::CmdImprimir);
  });
  RutaInstalacion = rutaAnterior;
  EXPECT_FALSE(Func_NalvoImpresion::HuboErrorReporte()) << Func_NalvoImpresion::TextoErrorReporte().toStdString();
  const QString texto = textoPdf(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("1120000001"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Ejercicio: ") +
                             escalar(QStringLiteral("SELECT extract(year FROM clock_timestamp())::int"))));
}

// A jurisdiction's parent exists while jurisdictions hang from it, for a
// writer with plain SQL as for the window: each attempt is refused and
// leaves nothing written, also when it meets the other clerk's work not
// yet committed (the attempt waits, the other commits, the attempt sees it).
struct IntentoJurisdiccion {
  const char* caso;
  const char* antes;    // committed by the other clerk before the attempt
  const char* titular;  // left uncommitted by the other clerk while the attempt runs
  // Like `antes` and `titular`, holds either SQL or a letter: "B" deletes the parent 1140000000,
  // "H" inserts its child 1140000001. The other two may be null, which skips their step; this one
  // has to be set.
  const char* intento;
  const char* estado;   // SQLSTATE of the refusal
  const char* queda;    // the rows 114% afterwards
};

TEST_F(Jurisdicciones, LaMadreExisteMientrasTengaHijas) {
  // Clears all of 114 before adding the group, since earlier cases leave committed rows there.
  // Each case then starts from the one row 1140000000.
  const QString kGrupo = QStringLiteral(
      "DELETE FROM owner_nalvo.jurisdicciones WHERE jurisdiccion LIKE '114%';"
      "INSERT INTO owner_nalvo.jurisdicciones (jurisdiccion, denominacion) VALUES ('1140000000', 'Grupo de prueba')");
  const QString kHija =
      QStringLiteral("INSERT INTO owner_nalvo.jurisdicciones (jurisdiccion, denominacion) VALUES ('1140000001', 'Hija')");
  const QString kBorrarMadre = QStringLiteral("DELETE FROM owner_nalvo.jurisdicciones WHERE jurisdiccion = '1140000000'");
  // string_agg over no rows gives null, so coalesce turns an empty group into "-", the value the
  // first two cases expect.
  const QString filas114 = QStringLiteral(
      "SELECT coalesce(string_agg(jurisdiccion, ',' ORDER BY jurisdiccion), '-') FROM owner_nalvo.jurisdicciones "
      "WHERE jurisdiccion LIKE '114%'");
  // QA170 answers an add whose parent is missing, QA103 a delete or a change of code of a parent
  // that still has children. In the second case "B" is held open while "H" waits; after the commit
  // the parent is gone, the add is refused and no row is left. In the third the roles are swapped:
  // the child now exists, the delete is refused and both rows remain.
  const IntentoJurisdiccion casos[] = {
      {"alta bajo una madre borrada", "B", nullptr, "H", "QA170", "-"},
      {"alta mientras otro borra la madre", nullptr, "B", "H", "QA170", "-"},
      {"borrado de la madre mientras otro agrega una hija", nullptr, "H", "B", "QA103", "1140000000,1140000001"},
      {"borrado de una madre con hijas", nullptr, nullptr,
       "DELETE FROM owner_nalvo.jurisdicciones WHERE jurisdiccion = '1120000000'", "QA103", "1140000000"},
      // 1140109001 hangs from 1140109000, not from the level above it.
      {"alta bajo una madre que falta aunque exista la de más arriba",
       "INSERT INTO owner_nalvo.jurisdicciones (jurisdiccion, denominacion) VALUES ('1140100000', 'Subgrupo')", nullptr,
       "INSERT INTO owner_nalvo.jurisdicciones (jurisdiccion, denominacion) VALUES ('1140109001', 'Nieta')", "QA170",
       "1140000000,1140100000"},
      {"cambio de código de una madre con hijas", nullptr, nullptr,
       "UPDATE owner_nalvo.jurisdicciones SET jurisdiccion = '1190000000' WHERE jurisdiccion = '1130000000'", "QA103",
       "1140000000"},
  };
  const auto sql = [&](const char* t) {
    return QString(t) == "B" ? kBorrarMadre : QString(t) == "H" ? kHija : QString(t);
  };
  for (const IntentoJurisdiccion& c : casos) {
    SCOPED_TRACE(c.caso);
    ejecutarAdmin(kGrupo);
    plataforma::Conexion& escritor = abrirOtra(QStringLiteral("psql-1"));
    plataforma::Conexion& otro = abrirOtra(QStringLiteral("psql-2"));
    // An upper limit for the waits: past it the attempt fails with PostgreSQL's own lock time-out
    // state, not the expected one, so the case is reported instead of hanging.
    ASSERT_TRUE(escritor.ejecutar(QStringLiteral("SET lock_timeout = '60s'")));
    if (c.antes) {
      ASSERT_TRUE(otro.ejecutar(sql(c.antes)) && otro.ejecutar(QStringLiteral("COMMIT")));
    }
    // Starts as true so that an attempt that never ran fails the check below instead of passing as
    // a refusal.
    bool hecho = true;
    if (c.titular) {
      ASSERT_TRUE(otro.ejecutar(sql(c.titular)));
      // The attempt does not return while the lock lasts, so the commit has to be made while it is
      // still waiting. The process id tells the helper which server session to watch.
      EXPECT_TRUE(ConfirmarAlEsperar(otro, escritor.pidServidor(), [&] { hecho = escritor.ejecutar(sql(c.intento)); }));
    } else {
      hecho = escritor.ejecutar(sql(c.intento));
    }
    EXPECT_FALSE(hecho);
    EXPECT_EQ(escritor.ultimoError().sqlstate, QString(c.estado));
    // After an error PostgreSQL treats COMMIT as a rollback, so even a writer who goes on to
    // commit leaves nothing of the refused attempt.
    escritor.ejecutar(QStringLiteral("COMMIT"));
    otro.ejecutar(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(escalar(filas114), QString(c.queda));
    EXPECT_EQ(fila(QStringLiteral("1120000000")), QStringLiteral("Organismos Descentralizados|N"));
  }

  // The window: a root deleted by another clerk while the add is open, then
  // while it is being saved; a group whose child another clerk is adding,
  // then has added.
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("otra-pc"));
  const QString kBorrarRaiz = QStringLiteral(
      "DELETE FROM owner_nalvo.jurisdicciones WHERE jurisdiccion IN ('1130000001', '1130000000')");
  ejecutarAdmin(kGrupo);
  // The root's only child without the programmes that keep it.
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.estruc_prog WHERE jurisdiccion = '1130000001'"));
  guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespSi, plataforma::RespAceptar,
                              plataforma::RespSi,      plataforma::RespSi, plataforma::RespAceptar,
                              plataforma::RespSi,      plataforma::RespAceptar};
  // In the first round the other clerk has committed before F5. In the second the save meets the
  // open delete, waits for it and is refused after the commit. Both must end the same way, with
  // the window still adding.
  for (bool pendiente : {false, true}) {
    abrir([&](frmJurisdicciones& v) {
      elegir(v, QStringLiteral("1130000000"));
      pulsar(v, B::CmdAgregar);
      ASSERT_EQ(v.Textfields[0]->Text(), QStringLiteral("1130000002"));
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ente Autarquico Aeropuerto"));
      // This succeeds while the add is open, which shows that opening an add does not lock the
      // parent row; the conflict comes out only on saving.
      ASSERT_TRUE(otra.ejecutar(kBorrarRaiz)) << otra.ultimoError().mensaje.toStdString();
      if (pendiente) {
        EXPECT_TRUE(ConfirmarAlEsperar(otra, v.cl->sesion().pidServidor(), [&] { tecla(Qt::Key_F5); }));
      } else {
        ASSERT_TRUE(otra.ejecutar(QStringLiteral("COMMIT")));
        tecla(Qt::Key_F5);
      }
      EXPECT_TRUE(v.cl->IsAgregando());
      pulsar(v, B::CmdCancel);
    });
    ejecutarAdmin(QStringLiteral(
        "INSERT INTO owner_nalvo.jurisdicciones (jurisdiccion, denominacion, seleccionable, vigente_hasta) VALUES "
        "('1130000000', 'Entes Autárquicos', 'N', NULL), ('1130000001', 'Ente Autárquico Terminal de Ómnibus', 'S', "
        "'2023')"));
  }
  abrir([&](frmJurisdicciones& v) {
    // The child is inserted but not committed. The first delete is therefore confirmed and then
    // stopped by message 59, for a locked row; after the commit the second one gets past the lock
    // and is refused with message 3, because the child exists.
    ASSERT_TRUE(otra.ejecutar(kHija));
    elegir(v, QStringLiteral("1140000000"));
    pulsar(v, B::CmdBorrar);
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("COMMIT")));
    pulsar(v, B::CmdBorrar);
  });
  // Message 408, "@ no existe para @.", with the routine's two values.
  QString sinMadre = mensaje(408);
  // Only the first `@` is replaced here and the other in the next line; replacing both at once
  // would put the root's code in the second place too.
  sinMadre.replace(sinMadre.indexOf('@'), 1, QStringLiteral("La jurisdicción 1130000000"));
  sinMadre.replace(QStringLiteral("@"), QStringLiteral("la jurisdicción 1130000002"));
  EXPECT_EQ(guion->textos(), (QStringList{sinMadre, mensaje(9), sinMadre, mensaje(9), mensaje(8), mensaje(59),
                                          mensaje(8), mensaje(3)}));
  EXPECT_EQ(fila(QStringLiteral("1130000002")), QStringLiteral("<sin filas>"));
  EXPECT_EQ(escalar(filas114), QStringLiteral("1140000000,1140000001"));
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.jurisdicciones WHERE jurisdiccion LIKE '114%';"
                               "INSERT INTO owner_nalvo.estruc_prog (jurisdiccion, anio_presup) VALUES ('1130000001', 2025)"));
}

// Last: it takes the Executive's secretariats away.
TEST_F(Jurisdicciones, LaRaizDeProgramasSigueASusHijos) {
  // The Executive without its secretariats (their other rows left as they
  // are) and without programmes of its own.
  ejecutarAdmin(QStringLiteral(
      "SET session_replication_role = replica;"
      "DELETE FROM owner_nalvo.jurisdicciones WHERE jurisdiccion LIKE '11101%' AND jurisdiccion <> '1110100000';"
      "DELETE FROM owner_nalvo.estruc_prog WHERE jurisdiccion LIKE '11101%';"
      "DELETE FROM owner_nalvo.dependencias WHERE jurisdiccion LIKE '11101%';"
      "UPDATE owner_nalvo.jurisdicciones SET seleccionable = 'S' WHERE jurisdiccion = '1110100000';"
      "RESET session_replication_role"));
  guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespAceptar, plataforma::RespSi,
                              plataforma::RespSi};
  abrir([&](frmJurisdicciones& v) {
    EXPECT_FALSE(gris(v, QStringLiteral("1110100000")));
    elegir(v, QStringLiteral("1110100000"));
    EXPECT_FALSE(v.boton(B::CmdModificar)->isEnabled());
    agregar(v, QStringLiteral("1110100000"), QStringLiteral("Intendencia"));
    EXPECT_TRUE(gris(v, QStringLiteral("1110100000")));
    // Codes under this root move in steps of 1000: 1110100000 gets 1110101000, then 1110102000.
    // The first child is enough to turn the root's flag to 'N'.
    EXPECT_EQ(fila(QStringLiteral("1110100000")), QStringLiteral("Departamento Ejecutivo|N"));
    agregar(v, QStringLiteral("1110100000"), QStringLiteral("Secretaria de Gobierno"));
    EXPECT_EQ(fila(QStringLiteral("1110102000")), QStringLiteral("Secretaria de Gobierno|S"));

    // The root turns selectable again with the last child gone.
    elegir(v, QStringLiteral("1110102000"));
    pulsar(v, B::CmdBorrar);
    EXPECT_TRUE(gris(v, QStringLiteral("1110100000")));
    elegir(v, QStringLiteral("1110101000"));
    pulsar(v, B::CmdBorrar);
    EXPECT_FALSE(gris(v, QStringLiteral("1110100000")));
    EXPECT_EQ(fila(QStringLiteral("1110100000")), QStringLiteral("Departamento Ejecutivo|S"));

    // While it has programmes of its own it takes no children.
    ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.estruc_prog (jurisdiccion, anio_presup) VALUES "
                                 "('1110100000', 2025)"));
    // Clicking the node that is already current might change nothing; going to another node and
    // back makes the window judge its buttons anew, now with the programme row in place.
    elegir(v, QStringLiteral("1120000000"));
    elegir(v, QStringLiteral("1110100000"));
    EXPECT_FALSE(v.boton(B::CmdAgregar)->isEnabled());
  });
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(120).replace('@', QStringLiteral("1110101000")),
                                          mensaje(120).replace('@', QStringLiteral("1110102000")), mensaje(8),
                                          mensaje(8)}));
  EXPECT_EQ(fila(QStringLiteral("1110101000")), QStringLiteral("<sin filas>"));
}

}  // namespace
}  // namespace pruebas
