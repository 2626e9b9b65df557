// The edit states of a task window and its actions on the test table:
// transitions with their checks and locks, the delete, the insert and the
// optimistic update without the window's commit, and the button states of
// browsing and editing.

#include "forms/VentanaEdicion.h"

#include "controls/InteraccionNalvo.h"
#include "controls/frmMsgBox.h"
#include "forms/ClaseForm.h"
#include "forms/FyG_NalvoTimer.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/FyG_Nalvo.h"

#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace pruebas {
namespace {

using Estados = BaseEdicion;
using B = BotonEstandar;

TEST_F(Estados, SinSetTotalSoloCambianElEstadoYElTitulo) {
  EXPECT_TRUE(cl->SetEstadoABM(kModificando, false, true));
  EXPECT_EQ(cl->pfEstadoABM, kModificando);
  EXPECT_EQ(cl->pfEstadoABMAnterior, kBuscando);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Modificación de Pruebas"));
  // No check, lock, timer nor edit mode.
  EXPECT_TRUE(filaLibre(QStringLiteral("codigo = 1")));
  EXPECT_FALSE(v->timer->isActive());
  EXPECT_FALSE(v->nombre->isEnabled());
  EXPECT_TRUE(v->llamadas.isEmpty()) << v->llamadas.join(',').toStdString();
  // A fixed title stays; without bTitularForm the caption is left alone.
  cl->TitularFormParticular(QStringLiteral("Título propio"), true);
  EXPECT_TRUE(cl->SetEstadoABM(kAgregando, false, true));
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Título propio"));
  cl->pfsTitForm.clear();
  EXPECT_TRUE(cl->SetEstadoABM(kBuscando, false, false));
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Título propio"));
}

// Esc in a window that does not preview its keys, during an edit, is its
// "Cancelar" (which asks here), never a bare hide of the window with the
// edit left open behind it.
TEST_F(Estados, EscDuranteLaEdicionEsCancelar) {
  QObject::connect(v->boton(B::CmdCancel), &QAbstractButton::clicked, v, [this] { v->CancelarDatosABMLocal(true); });
  ASSERT_FALSE(v->KeyPreview());
  ASSERT_TRUE(cl->AccionModificar());
  guion->respuestasMensaje = {plataforma::RespNo};
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(guion->textos(), QStringList{mensaje(10)});
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(cl->pfEstadoABM, kModificando);
  guion->respuestasMensaje = {plataforma::RespSi};
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(cl->pfEstadoABM, kBuscando);
  EXPECT_TRUE(v->isVisible());
}

// The questions that discard an entry, in the program's own box: Enter
// answers their default, "No", and the entry stays, as with the deletion's
// question; only "Si" clicked discards it.
TEST_F(Estados, EnterEnLaPreguntaDeCancelarConservaLaEntrada) {
  QObject::connect(v->boton(B::CmdCancel), &QAbstractButton::clicked, v, [this] { v->CancelarDatosABMLocal(true); });
  auto anterior = plataforma::instalarInteraccion(std::make_unique<controles::InteraccionNalvo>());
  // Once the box is open: Enter on its focus, or a click on "Si".
  auto responder = [](QString* titulo, QString* foco, bool si) {
    QTimer::singleShot(0, [=] {
      controles::frmMsgBox* caja = controles::frmMsgBox::Abierto();
      if (!caja) return;
      *titulo = caja->windowTitle();
      auto* enfocado = qobject_cast<QPushButton*>(caja->focusWidget());
      *foco = enfocado ? enfocado->text() : QString();
      if (si) {
        for (QPushButton* b : caja->CmdGenerico)
          if (b->isVisible() && b->property("Tag").toString() == QString::number(plataforma::RespSi))
            QTest::mouseClick(b, Qt::LeftButton);
      } else
        QTest::keyClick(caja->focusWidget() ? caja->focusWidget() : static_cast<QWidget*>(caja), Qt::Key_Return);
    });
  };
  const struct {
    const char* titulo;
    int estado;
    bool (ClaseForm::*entrar)();
  } casos[] = {
      {"Cancelar modificación", kModificando, &ClaseForm::AccionModificar},
      {"Cancelar alta", kAgregando, &ClaseForm::AccionAgregar},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    ASSERT_TRUE(((*cl).*c.entrar)());
    QString titulo, foco;
    responder(&titulo, &foco, false);
    v->boton(B::CmdCancel)->click();
    EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(foco, QStringLiteral("No"));
    EXPECT_EQ(cl->pfEstadoABM, c.estado);
    responder(&titulo, &foco, true);
    v->boton(B::CmdCancel)->click();
    EXPECT_EQ(cl->pfEstadoABM, kBuscando);
  }
  EXPECT_EQ(controles::frmMsgBox::Abierto(), nullptr);
  plataforma::instalarInteraccion(std::move(anterior));
}

TEST_F(Estados, ModificarBloqueaLaFilaYEntraEnEdicion) {
  ASSERT_TRUE(cl->AccionModificar());
  EXPECT_EQ(cl->pfEstadoABM, kModificando);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Modificación de Pruebas"));
  EXPECT_FALSE(filaLibre(QStringLiteral("codigo = 1")));
  EXPECT_TRUE(filaLibre(QStringLiteral("codigo = 2")));
  EXPECT_TRUE(v->timer->isActive());
  // Editing: the key stays closed, the rest open, the first editable control has the focus.
  EXPECT_FALSE(v->codigo->isEnabled());
  EXPECT_TRUE(v->nombre->isEnabled());
  EXPECT_TRUE(v->nombre->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(v->textoPanel(1), QStringLiteral("Ingrese Nombre de Datos"));
  for (B b : {B::CmdGrabar, B::CmdCancel}) EXPECT_TRUE(v->boton(b)->isEnabled()) << nombreBoton(b);
  for (B b : {B::CmdCerrar, B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdPrimero, B::CmdBuscar, B::CmdAceptar,
              B::CmdCancelar, B::CmdImprimir})
    EXPECT_FALSE(v->boton(b)->isEnabled()) << nombreBoton(b);
  EXPECT_FALSE(v->grilla->isEnabled());
  EXPECT_EQ(v->llamadas.value(0), QStringLiteral("DesHabFormABMLocal"));

  // Cancelled without a question: rolled back, released, browsing again.
  ASSERT_TRUE(cl->AccionCancelarEdicion(false, true, &cl->sesion()));
  EXPECT_EQ(cl->pfEstadoABM, kBuscando);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Actualización de Pruebas"));
  EXPECT_TRUE(filaLibre(QStringLiteral("codigo = 1")));
  EXPECT_FALSE(v->timer->isActive());
  EXPECT_FALSE(v->nombre->isEnabled());
  EXPECT_EQ(v->textoPanel(1), QStringLiteral("Seleccione una operación"));
  for (B b : {B::CmdCerrar, B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdPrimero, B::CmdImprimir})
    EXPECT_TRUE(v->boton(b)->isEnabled()) << nombreBoton(b);
  for (B b : {B::CmdGrabar, B::CmdCancel}) EXPECT_FALSE(v->boton(b)->isEnabled()) << nombreBoton(b);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

// Refused either way, the window is asked to show the record again once the
// state is browsing (its RefrescarDatosLocal), so none of its buttons acts
// on a record it no longer shows.
TEST_F(Estados, ModificacionRechazadaDejaElEstadoAnterior) {
  const QString refrescada = QStringLiteral("RefrescarDatosLocal en %1").arg(kBuscando);
  // Another session holds the row: message 59 at once.
  auto otra = base->conectar(QStringLiteral("DEMO"), claveBase(QStringLiteral("DEMO")));
  ASSERT_TRUE(otra->ejecutar(QStringLiteral("SELECT * FROM owner_nalvo.qmb_prueba_abm WHERE codigo = 1 FOR UPDATE")));
  EXPECT_FALSE(cl->AccionModificar());
  EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
  EXPECT_EQ(v->llamadas.filter(QStringLiteral("RefrescarDatosLocal")), QStringList{refrescada});
  EXPECT_EQ(cl->pfEstadoABM, kBuscando);
  EXPECT_EQ(cl->pfEstadoABMAnterior, kBuscando);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Actualización de Pruebas"));
  EXPECT_FALSE(v->timer->isActive());
  EXPECT_FALSE(v->nombre->isEnabled());

  // It changed the row and let it go: message 417 and the window refreshes.
  ASSERT_TRUE(otra->ejecutar(QStringLiteral("UPDATE owner_nalvo.qmb_prueba_abm SET nombre = 'Otra' WHERE codigo = 1")));
  ASSERT_TRUE(otra->ejecutar(QStringLiteral("COMMIT")));
  EXPECT_FALSE(cl->AccionModificar());
  EXPECT_EQ(guion->textos().last(), mensaje(417));
  EXPECT_EQ(v->llamadas.filter(QStringLiteral("RefrescarDatosLocal")), QStringList(2, refrescada));
  EXPECT_EQ(cl->pfEstadoABM, kBuscando);
  EXPECT_TRUE(filaLibre(QStringLiteral("codigo = 1")));
}

// While a record is modified, another clerk's save that names it (a
// foreign key's check) goes through, and a second edit or a deletion is
// refused at once; an edit that may move the key, or that the window says
// changes what such saves rely on, keeps them out as a deletion does.
TEST_F(Estados, ModificarNoDetieneLoQueNombraAlRegistro) {
  ejecutarAdmin(QStringLiteral(
      "SET ROLE owner_nalvo;"
      "CREATE TABLE IF NOT EXISTS owner_nalvo.qmb_prueba_abm_hija ("
      "  codigo numeric(4) REFERENCES owner_nalvo.qmb_prueba_abm, orden numeric(4));"
      "GRANT SELECT, INSERT ON owner_nalvo.qmb_prueba_abm_hija TO quimbalda_usuarios;"
      "RESET ROLE"));
  auto otra = base->conectar(QStringLiteral("DEMO"), claveBase(QStringLiteral("DEMO")));
  ASSERT_TRUE(otra);
  const struct {
    const char* caso;
    bool claveEditable, excluyeReferencias, nombraPasa;
  } casos[] = {{"a change that keeps the key", false, false, true},
               {"the key edited while modifying", true, false, false},
               {"the window keeps references out", false, true, false}};
  for (const auto& c : casos) {
    cl->Controles->ColControl[0].Tipo = c.claveEditable ? kAltaYModificacion : kSoloAlta;
    cl->pfbModificarExcluyeReferencias = c.excluyeReferencias;
    ASSERT_TRUE(cl->AccionModificar()) << c.caso;
    // A refused insert is refused after the session's bound; shortened here.
    ASSERT_TRUE(otra->ejecutar(QStringLiteral("SET lock_timeout = '300ms'")));
    EXPECT_EQ(otra->ejecutar(QStringLiteral("INSERT INTO owner_nalvo.qmb_prueba_abm_hija VALUES (1, 1)")), c.nombraPasa)
        << c.caso;
    for (auto modo : {Func_NalvoOracle::ModoRegistro::Cambio, Func_NalvoOracle::ModoRegistro::Baja})
      EXPECT_EQ(Func_NalvoOracle::BloquearFilas(QStringLiteral("owner_nalvo.qmb_prueba_abm"), QStringLiteral("*"),
                                                QStringLiteral("codigo = 1"), false, otra.get(), modo),
                Func_NalvoOracle::ResultadoBloqueo::Ocupadas)
          << c.caso;
    ASSERT_TRUE(otra->ejecutar(QStringLiteral("ROLLBACK")));
    ASSERT_TRUE(cl->AccionCancelarEdicion(false, true, &cl->sesion()));
  }
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

TEST_F(Estados, AsociadasRechazadasNoDejanLaFilaBloqueada) {
  cl->pfbTieneTablasAsociadas = true;
  v->asociadas = false;
  EXPECT_FALSE(cl->AccionModificar());
  EXPECT_EQ(cl->pfEstadoABM, kBuscando);
  EXPECT_TRUE(filaLibre(QStringLiteral("codigo = 1")));
  v->asociadas = true;
  EXPECT_TRUE(cl->AccionModificar());
  EXPECT_FALSE(filaLibre(QStringLiteral("codigo = 1")));
}

TEST_F(Estados, VolverABuscarTerminaLaEdicionSoloDesdeUnaEdicion) {
  struct Caso {
    int desde;
    bool refrescar;
    bool terminaEdicion;
  };
  for (const Caso& c : {Caso{kModificando, true, true}, Caso{kAgregando, true, true}, Caso{kBorrando, true, false},
                        Caso{kModificando, false, false}}) {
    cl->pfbRefrescarDatosABM = c.refrescar;
    cl->SetEstadoABM(c.desde, false, false);
    v->llamadas.clear();
    v->timer->start(60000);
    EXPECT_TRUE(cl->SetEstadoABM(kBuscando, true, true));
    EXPECT_EQ(v->llamadas.contains(QStringLiteral("DesHabFormABMLocal")), c.terminaEdicion) << c.desde << c.refrescar;
    EXPECT_FALSE(v->timer->isActive());
    EXPECT_FALSE(v->boton(B::CmdConsultar)->isEnabled());
  }
  cl->pfbFormMaestroDetalle = true;
  EXPECT_TRUE(cl->SetEstadoABM(kBuscando, true, true));
  EXPECT_TRUE(v->boton(B::CmdConsultar)->isEnabled());
}

TEST_F(Estados, BorrarPreguntaBloqueaYBorra) {
  // "No" to message 8: nothing locked nor deleted, browsing again.
  guion->respuestasMensaje = {plataforma::RespNo, plataforma::RespSi};
  EXPECT_FALSE(cl->AccionBorrar(&cl->sesion(), true, true));
  EXPECT_EQ(guion->textos(), QStringList{mensaje(8)});
  EXPECT_EQ(nombreGuardado(1), QStringLiteral("Primera"));
  EXPECT_TRUE(filaLibre(QStringLiteral("codigo = 1")));
  EXPECT_EQ(cl->pfEstadoABM, kBuscando);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Actualización de Pruebas"));

  EXPECT_TRUE(cl->AccionBorrar(&cl->sesion(), true, true));
  EXPECT_EQ(nombreGuardado(1), QStringLiteral("<sin filas>"));
  EXPECT_EQ(cl->pfrecPrincipal()->RecordCount(), 2);
  EXPECT_EQ(v->codigo->valor(), QStringLiteral("2"));
  EXPECT_EQ(cl->pfEstadoABM, kBuscando);
}

TEST_F(Estados, BorradoSinConfirmacionDeFilaOcupadaOAbandonado) {
  auto otra = base->conectar(QStringLiteral("DEMO"), claveBase(QStringLiteral("DEMO")));
  ASSERT_TRUE(otra->ejecutar(QStringLiteral("SELECT * FROM owner_nalvo.qmb_prueba_abm WHERE codigo = 1 FOR UPDATE")));
  EXPECT_FALSE(cl->AccionBorrar(&cl->sesion(), true, false));
  EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
  EXPECT_EQ(cl->pfEstadoABM, kBuscando);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Actualización de Pruebas"));
  ASSERT_TRUE(otra->ejecutar(QStringLiteral("ROLLBACK")));
  EXPECT_EQ(nombreGuardado(1), QStringLiteral("Primera"));

  // The window gives the delete up after the lock: the row is not left locked.
  for (bool confirmar : {true, false}) {
    cl->pfbTieneTablasAsociadas = true;
    v->borrarAsociadas = false;
    EXPECT_FALSE(cl->AccionBorrar(&cl->sesion(), confirmar, false));
    EXPECT_TRUE(filaLibre(QStringLiteral("codigo = 1"))) << confirmar;
    EXPECT_EQ(nombreGuardado(1), QStringLiteral("Primera"));
  }
}

TEST_F(Estados, BorrarLaUltimaFilaDeshabilitaLosBotonesDeRegistro) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(cl->AccionBorrar(&cl->sesion(), true, false)) << i;
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_prueba_abm")), QStringLiteral("0"));
  for (B b : {B::CmdBorrar, B::CmdModificar, B::CmdPrimero, B::CmdUltimo, B::CmdSiguiente, B::CmdAnterior, B::CmdBuscar,
              B::CmdImprimir, B::CmdOrden})
    EXPECT_FALSE(v->boton(b)->isEnabled()) << nombreBoton(b);
  EXPECT_TRUE(v->boton(B::CmdAgregar)->isEnabled());
}

TEST_F(Estados, SinConfirmarElCambioQuedaEnLaTransaccionAbierta) {
  plataforma::Conexion& c = cl->sesion();
  ASSERT_TRUE(Func_NalvoABM::InsertarDatosABM(*cl, QStringLiteral("9,'Nueva',NULL"), false, &c));
  EXPECT_EQ(nombreGuardado(9), QStringLiteral("<sin filas>"));
  ASSERT_TRUE(Func_NalvoABM::ModificarDatosTabla(cl->pfsNomFisicoTabla, QStringLiteral("nombre = 'Otra'"),
                                                 QStringLiteral("nombre = 'Primera'"), QStringLiteral("codigo = 1"),
                                                 false, &c));
  EXPECT_EQ(nombreGuardado(1), QStringLiteral("Primera"));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, &c));
  EXPECT_EQ(nombreGuardado(9), QStringLiteral("Nueva"));
  EXPECT_EQ(nombreGuardado(1), QStringLiteral("Otra"));
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Estados, ActualizacionDeFilaCambiadaOBorradaEsElMensaje6) {
  plataforma::Conexion& c = cl->sesion();
  // The values read are no longer there.
  EXPECT_FALSE(Func_NalvoABM::ModificarDatosTabla(cl->pfsNomFisicoTabla, QStringLiteral("nombre = 'X'"),
                                                  QStringLiteral("nombre = 'Leída'"), QStringLiteral("codigo = 1"),
                                                  true, &c));
  // With no unchanged condition the key alone decides: the row was deleted.
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.qmb_prueba_abm WHERE codigo = 2"));
  EXPECT_FALSE(Func_NalvoABM::ModificarDatosTabla(cl->pfsNomFisicoTabla, QStringLiteral("nombre = 'X'"), QString(),
                                                  QStringLiteral("codigo = 2"), true, &c));
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(6), mensaje(6)}));
  EXPECT_EQ(UltimoErrorNativo, 20101);
  EXPECT_EQ(nombreGuardado(1), QStringLiteral("Primera"));
}

TEST_F(Estados, BotonesSegunElTipoYLasFilas) {
  auto habilitados = [this] {
    QStringList r;
    for (B b : {B::CmdCerrar, B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdPrimero, B::CmdBuscar, B::CmdImprimir,
                B::CmdAceptar, B::CmdCancelar})
      if (v->boton(b)->isEnabled()) r << QString::fromLatin1(nombreBoton(b));
    if (v->grilla->isEnabled()) r << QStringLiteral("Grilla");
    return r.join(',');
  };
  auto deshabilitarTodo = [this] {
    for (QPushButton* b : v->findChildren<QPushButton*>()) b->setEnabled(false);
    v->grilla->setEnabled(false);
  };
  struct Caso {
    int tipo;
    bool conConsulta;
    bool conFilas;
    bool maestroDetalle;
    const char* esperado;
  };
  const Caso casos[] = {
      {kFormABM, true, true, false, "CmdCerrar,CmdAgregar,CmdModificar,CmdBorrar,CmdPrimero,CmdBuscar,CmdImprimir,Grilla"},
      {kFormABMSeleccion, true, true, false,
       "CmdCerrar,CmdAgregar,CmdModificar,CmdBorrar,CmdPrimero,CmdBuscar,CmdImprimir,CmdAceptar,CmdCancelar,Grilla"},
      {kFormSeleccion, true, true, false, "CmdCerrar,CmdPrimero,CmdBuscar,CmdImprimir,Grilla"},
      // Without a query only closing, adding and, for type 2, the choice.
      {kFormABM, false, true, false, "CmdCerrar,CmdAgregar"},
      {kFormABMSeleccion, false, false, false, "CmdCerrar,CmdAgregar,CmdCancelar"},
      // No rows: modify and delete closed, but a master-detail window leaves them as they were.
      {kFormABM, true, false, false, "CmdCerrar,CmdAgregar"},
      {kFormABMSeleccion, true, false, true, "CmdCerrar,CmdAgregar,CmdModificar,CmdBorrar,CmdAceptar,CmdCancelar"},
  };
  const QString consulta = cl->pfsQuery;
  for (const Caso& c : casos) {
    cl->pfTipoClase = c.tipo;
    cl->pfbFormMaestroDetalle = c.maestroDetalle;
    cl->pfsQuery = consulta + (c.conFilas ? QString() : QStringLiteral(" WHERE 1=0"));
    cl->AbrirRecordsetPrincipal();
    if (!c.conConsulta) cl->pfsQuery.clear();
    deshabilitarTodo();
    if (c.maestroDetalle)
      for (B b : {B::CmdModificar, B::CmdBorrar}) v->boton(b)->setEnabled(true);
    Func_NalvoABM::HabilitarBotonesABM(*cl);
    EXPECT_EQ(habilitados(), QString::fromLatin1(c.esperado)) << c.tipo << c.conConsulta << c.conFilas;
  }
}

// A first-generation window: its record in the text fields of rec_datos,
// the SQL fragments from its own hooks.
class VentanaPrimeraGeneracion : public VentanaEdicion {
 public:
  VentanaPrimeraGeneracion() {
    auto* datos = new QGroupBox(this);
    datos->setObjectName(QStringLiteral("rec_datos"));
    auto* l = new QVBoxLayout(datos);
    for (int i = 0; i < 3; ++i) {
      auto* caja = new controles::MyTextBox(datos);
      caja->setObjectName(QStringLiteral("Textfields%1").arg(i));
      caja->setKeysValidos(caja->KeysValidos() + QStringLiteral("'"));
      l->addWidget(caja);
      campos << caja;
    }
    layout()->addWidget(datos);
  }
  void CargarControlesLocal() override {}
  void VisualizarDatosLocal() override { Func_NalvoABM::VisualizarDatosTextfields(*cl); }
  // The code is typed only when adding.
  void DesHabFormABMLocal(bool Habilitar) override {
    llamadas << QStringLiteral("DesHabFormABMLocal");
    if (!Habilitar) campos[0]->setEnabled(cl->IsAgregando());
  }
  std::optional<QString> ClavePrimariaRegistroLocal() override { return QStringLiteral("codigo = ") + campos[0]->Text(); }
  std::optional<QString> DatosAAgregarLocal() override {
    return campos[0]->Text() + ',' + plataforma::literalTexto(campos[1]->Text()) + ',' + campos[2]->Text();
  }
  std::optional<QString> DatosAModificarLocal() override {
    return QStringLiteral("nombre = ") + plataforma::literalTexto(campos[1]->Text());
  }
  std::optional<QString> DatosNoModificadosLocal() override {
    return QStringLiteral("nombre = ") + plataforma::literalTexto(cl->pfrecPrincipal()->campo(1).texto());
  }
  QVector<controles::MyTextBox*> campos;
};

class PrimeraGeneracion : public BaseEdicion {
 protected:
  void abrir() override {
    ventana = new VentanaPrimeraGeneracion;
    abrirVentana(ventana, 1, {"codigo", "nombre", "importe"});
  }
  QVector<QString> textos() const {
    QVector<QString> r;
    for (auto* c : ventana->campos) r << c->Text();
    return r;
  }
  VentanaPrimeraGeneracion* ventana = nullptr;
};

// A modification the window cancels itself (the first generation leaves
// the state to it): back to searching, the idle count stops too.
TEST_F(PrimeraGeneracion, LaCuentaSeDetieneAlVolverABuscar) {
  ASSERT_TRUE(cl->SetEstadoABM(kModificando, true, true));
  EXPECT_TRUE(v->timer->isActive());
  EXPECT_TRUE(Func_NalvoABM::CancelarDatosABM(*cl, false, true, std::nullopt, &cl->sesion()));
  cl->SetEstadoABM(kBuscando, true, true);
  EXPECT_FALSE(v->timer->isActive());
  EXPECT_TRUE(filaLibre(QStringLiteral("codigo = 1")));
}

TEST_F(PrimeraGeneracion, EdicionEnLosCamposDeTexto) {
  QWidget* datos = v->rec_datos();
  EXPECT_EQ(textos(), (QVector<QString>{"1", "Primera", "10.00"}));
  EXPECT_FALSE(datos->isEnabled());

  // Modify: checked, locked and counted; the fields keep their values, the
  // key greyed, the focus on the first one open.
  ASSERT_TRUE(cl->SetEstadoABM(kModificando, true, true));
  EXPECT_FALSE(filaLibre(QStringLiteral("codigo = 1")));
  EXPECT_TRUE(v->timer->isActive());
  Func_NalvoABM::InicioEdicionABM(*cl);
  EXPECT_TRUE(datos->isEnabled());
  EXPECT_TRUE(v->boton(B::CmdGrabar)->isEnabled());
  EXPECT_FALSE(v->boton(B::CmdAgregar)->isEnabled());
  EXPECT_EQ(textos(), (QVector<QString>{"1", "Primera", "10.00"}));
  EXPECT_EQ(ventana->campos[0]->BackColor(), controles::kColorNoEditable);
  EXPECT_EQ(ventana->campos[1]->BackColor(), controles::kColorEditable);
  EXPECT_TRUE(ventana->campos[1]->isAncestorOf(QApplication::focusWidget()));
  int indice = 1;
  EXPECT_TRUE(Func_NalvoABM::FocoSiguienteTextfield(*cl, indice));
  EXPECT_EQ(indice, 2);
  EXPECT_FALSE(Func_NalvoABM::FocoSiguienteTextfield(*cl, indice));
  EXPECT_EQ(indice, 2);
  ventana->campos[1]->setText(QStringLiteral("O'Higgins"));
  ASSERT_TRUE(cl->AccionGrabar(&cl->sesion(), true));
  EXPECT_EQ(nombreGuardado(1), QStringLiteral("O'Higgins"));
  EXPECT_TRUE(filaLibre(QStringLiteral("codigo = 1")));
  EXPECT_FALSE(v->timer->isActive());
  // Out of edit mode the container closes and every field is enabled inside it.
  EXPECT_FALSE(datos->isEnabled());
  for (auto* c : ventana->campos) EXPECT_TRUE(c->isEnabledTo(datos));

  // Add: the fields empty; a confirmed cancel rolls back and leaves the
  // state to the window.
  ASSERT_TRUE(cl->AccionAgregar());
  Func_NalvoABM::InicioEdicionABM(*cl);
  EXPECT_EQ(textos(), (QVector<QString>{"", "", ""}));
  EXPECT_TRUE(ventana->campos[0]->isAncestorOf(QApplication::focusWidget()));
  EXPECT_TRUE(Func_NalvoABM::CancelarDatosABM(*cl, false, true, std::nullopt, &cl->sesion()));
  EXPECT_EQ(cl->pfEstadoABM, kAgregando);
  EXPECT_FALSE(datos->isEnabled());
  EXPECT_TRUE(v->boton(B::CmdAgregar)->hasFocus());

  // Deleting the last rows empties the fields.
  cl->SetEstadoABM(kBuscando, true, true);
  v->VisualizarDatosLocal();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(cl->AccionBorrar(&cl->sesion(), true, false));
  EXPECT_EQ(textos(), (QVector<QString>{"", "", ""}));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

}  // namespace
}  // namespace pruebas
