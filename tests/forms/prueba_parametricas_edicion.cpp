// The banks' code-table window through its whole edit cycle, driven as a
// user drives it: add, modify and delete with their questions, cancel,
// another session holding or changing the same bank, and the detailed
// audit of what was committed.

#include "forms/BaseFormularios.h"

#include "platform_informes/ApoyoInformes.h"
#include "reports/FrmImprimir.h"
#include "reports/Func_NalvoImpresion.h"

#include "access/Despachador.h"

#include "controls/InteraccionNalvo.h"
#include "controls/MyTextBox.h"
#include "controls/frmMsgBox.h"
#include "forms/Func_NalvoABM.h"
#include "forms/FyG_NalvoTimer.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "treasury/masterdata/TareasMaestros.h"
#include "treasury/masterdata/frmParametricas.h"

#include <QAbstractItemDelegate>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cmath>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

namespace pruebas {
namespace {

// The banks' code-table task, as the menu opens it.
void abrirBancos(plataforma::Conexion* sesion = nullptr) {
  TareasMaestros::RegistrarVentanas();
  Func_NalvoInvocaciones::AbrirParametrica(QStringLiteral("Entidades Bancarias"), QStringLiteral("ENT_BANCARIAS"),
                                           QStringLiteral("ENT_BANCARIAS"), sesion);
}

using B = BotonEstandar;

class EdicionParametricas : public BaseFormularios {
 protected:
  static void SetUpTestSuite() {
    BaseFormularios::SetUpTestSuite();
    if (base) ejecutarAdmin(QStringLiteral("CREATE TABLE public.bancos_demo AS SELECT * FROM owner_nalvo.ent_bancarias"));
  }
  // Every test starts from the demo's banks, with no audit yet.
  void SetUp() override {
    BaseFormularios::SetUp();
    if (HasFatalFailure()) return;
    ejecutarAdmin(QStringLiteral(
        "DELETE FROM owner_nalvo.valores_auditados_items; DELETE FROM owner_nalvo.valores_auditados;"
        "DELETE FROM owner_nalvo.auditoria;"
        // Branches and accounts refer to the demo's banks: restore them in place.
        "DELETE FROM owner_nalvo.ent_bancarias b WHERE NOT EXISTS"
        "  (SELECT 1 FROM public.bancos_demo d WHERE d.codigo = b.codigo);"
        "INSERT INTO owner_nalvo.ent_bancarias SELECT * FROM public.bancos_demo ON CONFLICT (codigo)"
        "  DO UPDATE SET descripcion = EXCLUDED.descripcion, fijo = EXCLUDED.fijo"));
  }

  // Opens the banks' window from its task and runs `mientras` on it.
  void abrir(std::function<void(frmParametricas&)> mientras, plataforma::Conexion* sesion = nullptr) {
    abrirCon(*guion, std::move(mientras), sesion);
  }
  static void abrirCon(plataforma::InteraccionGuionada& interaccion, std::function<void(frmParametricas&)> mientras,
                       plataforma::Conexion* sesion = nullptr) {
    interaccion.guionesModales.push_back([mientras](QDialog& d) {
      auto& v = static_cast<frmParametricas&>(d);
      v.show();
      v.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      mientras(v);
      if (v.isVisible()) QTest::mouseClick(v.boton(B::CmdCerrar), Qt::LeftButton);
      return d.result();
    });
    abrirBancos(sesion);
  }

  static void clic(frmParametricas& v, B b) {
    ASSERT_TRUE(v.boton(b)) << nombreBoton(b);
    QTest::mouseClick(v.boton(b), Qt::LeftButton);
  }
  static void elegirFila(frmParametricas& v, const QString& codigo) {
    QTableView* g = v.Grilla();
    QAbstractItemModel* m = g->model();
    for (int fila = 0; fila < m->rowCount(); ++fila) {
      if (m->data(m->index(fila, 0)).toString() != codigo) continue;
      g->scrollTo(m->index(fila, 1));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(fila, 1)).center());
      ASSERT_EQ(v.Textfields[0]->Text(), codigo);
      return;
    }
    FAIL() << "no está el banco " << codigo.toStdString();
  }
  // Types into the control that has the focus, as a user would.
  static void escribir(const QString& texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
  static void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
  // Replaces the name in its box, which has the focus.
  static void reemplazarNombre(frmParametricas& v, const QString& texto) {
    ASSERT_TRUE(v.Textfields[1]->isAncestorOf(QApplication::focusWidget()));
    tecla(Qt::Key_End);
    for (int i = v.Textfields[1]->Text().size(); i > 0; --i) tecla(Qt::Key_Backspace);
    escribir(texto);
  }

  static QString nombreBanco(const QString& codigo) {
    return escalar(QStringLiteral("SELECT descripcion FROM owner_nalvo.ent_bancarias WHERE codigo='%1'").arg(codigo));
  }
  // Whether another session can lock the bank at once: nobody holds it.
  static bool bancoLibre(const QString& codigo) {
    auto otra = base->conectar(QStringLiteral("DEMO"), claveBase(QStringLiteral("DEMO")));
    const bool libre = otra->ejecutar(
        QStringLiteral("SELECT * FROM owner_nalvo.ent_bancarias WHERE codigo='%1' FOR UPDATE NOWAIT").arg(codigo));
    // Given back at once: a closed session's locks outlive it for a moment.
    otra->ejecutar(QStringLiteral("ROLLBACK"));
    return libre;
  }
  // The committed detailed audit of a bank, change by change: operation,
  // column, old and new text.
  static QString auditoria(const QString& codigo) {
    return escalar(QStringLiteral(
                       "SELECT string_agg(v.operacion || ':' || i.nom_campofisico || '=' || coalesce(i.valor_ant, '-') ||"
                       " '>' || coalesce(i.valor_nuevo, '-'), ' | ' ORDER BY v.secuencia, i.nom_campofisico)"
                       " FROM owner_nalvo.valores_auditados v JOIN owner_nalvo.valores_auditados_items i USING (secuencia)"
                       " JOIN owner_nalvo.auditoria a ON a.cod_auditoria = v.cod_auditoria AND a.tarea = 'ENT_BANCARIAS'"
                       " WHERE v.tabla = 'ENT_BANCARIAS' AND v.valor_clave = 'CODIGO = %1'")
                       .arg(codigo));
  }

  GuionInteraccion guion;
};

TEST_F(EdicionParametricas, AltaModificacionYBajaComoUnUsuario) {
  guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespSi};
  abrir([&](frmParametricas& v) {
    // Add: the boxes open empty, the code first; Enter moves on and, after
    // the name, the window asks whether to save.
    clic(v, B::CmdAgregar);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Alta de Entidades Bancarias"));
    EXPECT_TRUE(v.Textfields[0]->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(v.Textfields[0]->Text(), QString());
    EXPECT_EQ(v.textoPanel(1), QStringLiteral("Ingrese Código"));
    for (B b : {B::CmdAgregar, B::CmdModificar, B::CmdBorrar, B::CmdCerrar, B::CmdSiguiente})
      EXPECT_FALSE(v.boton(b)->isEnabled()) << nombreBoton(b);
    EXPECT_FALSE(v.Grilla()->isEnabled());
    escribir(QStringLiteral("310"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(v.Textfields[1]->isAncestorOf(QApplication::focusWidget()));
    escribir(QStringLiteral("Banco del Litoral S.A."));
    tecla(Qt::Key_Return);
    EXPECT_EQ(nombreBanco(QStringLiteral("310")), QStringLiteral("Banco del Litoral S.A."));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Entidades Bancarias"));
    EXPECT_EQ(v.textoPanel(1), QStringLiteral("Seleccione una operación"));
    EXPECT_EQ(v.Grilla()->model()->rowCount(), 18);
    EXPECT_FALSE(v.boton(B::CmdGrabar)->isEnabled());
    EXPECT_TRUE(v.boton(B::CmdAgregar)->isEnabled());

    // Modify: the row is locked while the edit is open; a name with an
    // apostrophe is saved as typed.
    elegirFila(v, QStringLiteral("017"));
    clic(v, B::CmdModificar);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Modificación de Entidades Bancarias"));
    EXPECT_FALSE(v.Textfields[0]->isEnabled());
    EXPECT_FALSE(bancoLibre(QStringLiteral("017")));
    EXPECT_TRUE(v.TimerModif->isActive());
    reemplazarNombre(v, QStringLiteral("Banco O'Higgins"));
    clic(v, B::CmdGrabar);
    EXPECT_EQ(nombreBanco(QStringLiteral("017")), QStringLiteral("Banco O'Higgins"));
    EXPECT_TRUE(bancoLibre(QStringLiteral("017")));
    EXPECT_FALSE(v.TimerModif->isActive());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Entidades Bancarias"));
    EXPECT_EQ(v.Textfields[1]->Text(), QStringLiteral("Banco O'Higgins"));

    // Delete, after its question.
    elegirFila(v, QStringLiteral("310"));
    clic(v, B::CmdBorrar);
    EXPECT_EQ(nombreBanco(QStringLiteral("310")), QStringLiteral("<sin filas>"));
    EXPECT_EQ(v.Grilla()->model()->rowCount(), 17);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Entidades Bancarias"));
  });
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(30), mensaje(8)}));
  EXPECT_EQ(escalar(QStringLiteral("SELECT estado||altas||modis||bajas FROM owner_nalvo.auditoria WHERE tarea='ENT_BANCARIAS'")),
            QStringLiteral("N111"));
  // Audited columns only (the code is in the key), apostrophes kept; the
  // deleted bank's empty fixed mark is not recorded.
  EXPECT_EQ(auditoria(QStringLiteral("017")), QStringLiteral("M:DESCRIPCION=Banco BBVA Argentina S.A.>Banco O'Higgins"));
  EXPECT_EQ(auditoria(QStringLiteral("310")), QStringLiteral("B:DESCRIPCION=Banco del Litoral S.A.>[BORRADO]"));
}

TEST_F(EdicionParametricas, CancelarPreguntaSegunLaOperacion) {
  guion->respuestasMensaje = {plataforma::RespNo, plataforma::RespSi, plataforma::RespSi};
  abrir([&](frmParametricas& v) {
    clic(v, B::CmdAgregar);
    escribir(QStringLiteral("999"));
    // "No": the add stays open.
    clic(v, B::CmdCancel);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Alta de Entidades Bancarias"));
    EXPECT_TRUE(v.Textfields[0]->isEnabled());
    // Esc cancels an edit: the close button is closed while editing.
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Entidades Bancarias"));
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("007"));

    elegirFila(v, QStringLiteral("020"));
    clic(v, B::CmdModificar);
    reemplazarNombre(v, QStringLiteral("Otro nombre"));
    tecla(Qt::Key_Escape);
    EXPECT_EQ(v.Textfields[1]->Text(), QStringLiteral("Banco de la Provincia de Córdoba S.A."));
    EXPECT_TRUE(bancoLibre(QStringLiteral("020")));
    EXPECT_FALSE(v.TimerModif->isActive());
    EXPECT_EQ(v.textoPanel(1), QStringLiteral("Seleccione una operación"));
  });
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(9), mensaje(9), mensaje(10)}));
  EXPECT_EQ(nombreBanco(QStringLiteral("999")), QStringLiteral("<sin filas>"));
  EXPECT_EQ(nombreBanco(QStringLiteral("020")), QStringLiteral("Banco de la Provincia de Córdoba S.A."));
  EXPECT_EQ(auditoria(QStringLiteral("020")), QStringLiteral("<null>"));
}

TEST_F(EdicionParametricas, CerrarLaVentanaMientrasSeEditaPreguntaComoEsc) {
  guion->respuestasMensaje = {plataforma::RespNo, plataforma::RespSi, plataforma::RespSi};
  abrir([&](frmParametricas& v) {
    clic(v, B::CmdAgregar);
    escribir(QStringLiteral("999"));
    // The title bar's close button: "No" keeps the add open and the window up.
    v.close();
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(v.cl->IsAgregando());
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("999"));
    // "Sí" gives the add up and the window closes.
    v.close();
    EXPECT_FALSE(v.isVisible());
  });
  abrir([&](frmParametricas& v) {
    elegirFila(v, QStringLiteral("020"));
    clic(v, B::CmdModificar);
    reemplazarNombre(v, QStringLiteral("Otro nombre"));
    v.close();
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(bancoLibre(QStringLiteral("020")));
  });
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(9), mensaje(9), mensaje(10)}));
  EXPECT_EQ(nombreBanco(QStringLiteral("999")), QStringLiteral("<sin filas>"));
  EXPECT_EQ(nombreBanco(QStringLiteral("020")), QStringLiteral("Banco de la Provincia de Córdoba S.A."));
}

TEST_F(EdicionParametricas, LaGrillaQuedaEnLaFilaGrabadaYMuestraCadaCodigoEntero) {
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.ent_bancarias (codigo, descripcion) VALUES ('ABCDE', 'Banco de cinco letras')"));
  guion->respuestasMensaje = {plataforma::RespSi};
  abrir([&](frmParametricas& v) {
    QTableView* g = v.Grilla();
    QAbstractItemModel* m = g->model();
    // Every code fits its column as the grid draws it, and the names'
    // column reaches the grid's right edge.
    QStyleOptionViewItem opcion;
    opcion.initFrom(g);
    opcion.font = g->font();
    for (int fila = 0; fila < m->rowCount(); ++fila)
      EXPECT_LE(g->itemDelegate()->sizeHint(opcion, m->index(fila, 0)).width(), g->columnWidth(0))
          << m->data(m->index(fila, 0)).toString().toStdString();
    EXPECT_EQ(g->columnViewportPosition(1) + g->columnWidth(1), g->viewport()->width());

    // A new bank that sorts in the middle becomes the current row.
    clic(v, B::CmdAgregar);
    escribir(QStringLiteral("018"));
    tecla(Qt::Key_Return);
    escribir(QStringLiteral("Banco Nuevo S.A."));
    tecla(Qt::Key_Return);
    // Its place in the code order, as the table holds it now.
    const int total = escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.ent_bancarias")).toInt();
    const auto lugar = [](const char* codigo) {
      return escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.ent_bancarias WHERE codigo <= '%1'")
                         .arg(QString::fromLatin1(codigo)))
          .toInt();
    };
    const int nuevo = lugar("018");
    EXPECT_EQ(v.textoPanel(2), QStringLiteral("%1 de %2").arg(nuevo).arg(total));
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("018"));
    EXPECT_EQ(g->currentIndex().row(), nuevo - 1);
    EXPECT_TRUE(g->selectionModel()->isRowSelected(nuevo - 1, {}));
    // A modified one stays current.
    elegirFila(v, QStringLiteral("150"));
    clic(v, B::CmdModificar);
    reemplazarNombre(v, QStringLiteral("HSBC"));
    clic(v, B::CmdGrabar);
    const int modificado = lugar("150");
    EXPECT_EQ(v.textoPanel(2), QStringLiteral("%1 de %2").arg(modificado).arg(total));
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("150"));
    EXPECT_TRUE(g->selectionModel()->isRowSelected(modificado - 1, {}));
  });
  EXPECT_EQ(nombreBanco(QStringLiteral("018")), QStringLiteral("Banco Nuevo S.A."));
}

TEST_F(EdicionParametricas, OtraSesionSobreElMismoBanco) {
  plataforma::Conexion& sesionB = abrirOtra(QStringLiteral("otra-pc"));
  guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespSi, plataforma::RespAceptar,
                              plataforma::RespAceptar, plataforma::RespSi};
  abrir([&](frmParametricas& a) {
    // B works in its own window on its own session. While A modifies a
    // bank, B is told at once that it is busy, and stays browsing.
    bool vioB = false;
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& b = static_cast<frmParametricas&>(d);
      b.show();
      elegirFila(a, QStringLiteral("017"));
      clic(a, B::CmdModificar);
      EXPECT_TRUE(a.cl->IsModificando());
      elegirFila(b, QStringLiteral("017"));
      clic(b, B::CmdModificar);
      EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
      EXPECT_TRUE(b.cl->IsBuscando());
      EXPECT_EQ(b.windowTitle(), QStringLiteral("Actualización de Entidades Bancarias"));
      EXPECT_FALSE(b.TimerModif->isActive());
      vioB = true;
      QTest::mouseClick(b.boton(B::CmdCerrar), Qt::LeftButton);
      return d.result();
    });
    abrirBancos(&sesionB);
    EXPECT_TRUE(vioB);
    clic(a, B::CmdCancel);
    EXPECT_TRUE(a.cl->IsBuscando());

    // B changed a bank after A read it: A's modification does not start.
    ASSERT_TRUE(sesionB.ejecutar(QStringLiteral("UPDATE owner_nalvo.ent_bancarias SET descripcion='Galicia' WHERE codigo='007'")));
    ASSERT_TRUE(sesionB.ejecutar(QStringLiteral("COMMIT")));
    elegirFila(a, QStringLiteral("007"));
    clic(a, B::CmdModificar);
    EXPECT_TRUE(a.cl->IsBuscando());
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Actualización de Entidades Bancarias"));

    // A's modification lost its lock (another routine committed the
    // window's connection) and B changed the bank meanwhile: A's save is
    // refused with message 6 and the edit stays open, counting again.
    elegirFila(a, QStringLiteral("020"));
    clic(a, B::CmdModificar);
    ASSERT_TRUE(a.cl->IsModificando());
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, a.cl->pfsession));
    ASSERT_TRUE(sesionB.ejecutar(QStringLiteral("UPDATE owner_nalvo.ent_bancarias SET descripcion='Bancor' WHERE codigo='020'")));
    ASSERT_TRUE(sesionB.ejecutar(QStringLiteral("COMMIT")));
    reemplazarNombre(a, QStringLiteral("Banco de Cordoba"));
    clic(a, B::CmdGrabar);
    EXPECT_TRUE(a.cl->IsModificando());
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Modificación de Entidades Bancarias"));
    EXPECT_EQ(a.Textfields[1]->Text(), QStringLiteral("Banco de Cordoba"));
    EXPECT_TRUE(a.TimerModif->isActive());
    EXPECT_TRUE(a.boton(B::CmdGrabar)->isEnabled());
    clic(a, B::CmdCancel);
    EXPECT_TRUE(a.cl->IsBuscando());
  });
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(59), mensaje(10), mensaje(417), mensaje(6), mensaje(10)}));
  EXPECT_EQ(nombreBanco(QStringLiteral("020")), QStringLiteral("Bancor"));
  EXPECT_EQ(nombreBanco(QStringLiteral("017")), QStringLiteral("Banco BBVA Argentina S.A."));
  EXPECT_EQ(auditoria(QStringLiteral("020")), QStringLiteral("<null>"));
}

TEST_F(EdicionParametricas, AuditoriaSoloDeLoConfirmado) {
  // A bank that no branch, account or document uses, so it can go.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.ent_bancarias (codigo, descripcion, fijo) VALUES ('012', 'Banco de Prueba', 'N')"));
  guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespSi};
  abrir([&](frmParametricas& v) {
    // A window that saves inside its own transaction: its audit rows wait
    // with the change, and go when it is rolled back...
    for (const char* fin : {"ROLLBACK", "COMMIT"}) {
      elegirFila(v, QStringLiteral("007"));
      clic(v, B::CmdModificar);
      reemplazarNombre(v, QStringLiteral("Galicia ") + QString::fromLatin1(fin));
      ASSERT_TRUE(v.cl->AccionGrabar(&v.cl->sesion(), false));
      EXPECT_EQ(nombreBanco(QStringLiteral("007")), QStringLiteral("Banco de Galicia y Buenos Aires S.A.U."));
      EXPECT_EQ(auditoria(QStringLiteral("007")), QStringLiteral("<null>")) << fin;
      ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QString::fromLatin1(fin), true, std::nullopt, v.cl->pfsession));
      Func_NalvoABM::RefrescarGrillaABM(*v.cl);
    }
    // ...or are committed with it.
    EXPECT_EQ(nombreBanco(QStringLiteral("007")), QStringLiteral("Galicia COMMIT"));
    EXPECT_EQ(auditoria(QStringLiteral("007")),
              QStringLiteral("M:DESCRIPCION=Banco de Galicia y Buenos Aires S.A.U.>Galicia COMMIT"));

    // Saving the same name changes no audited column: nothing is written.
    elegirFila(v, QStringLiteral("027"));
    clic(v, B::CmdModificar);
    clic(v, B::CmdGrabar);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_EQ(auditoria(QStringLiteral("027")), QStringLiteral("<null>"));

    // A change whose audit cannot be written (its access-audit row is not
    // this user's) is not committed: one message, the bank as it was, the
    // edit still open. Once the audit can be written, the change and its
    // audit are committed together.
    const QString entrada = v.cl->ausIdEntrada;
    v.cl->ausIdEntrada = QStringLiteral("999999");
    elegirFila(v, QStringLiteral("029"));
    clic(v, B::CmdModificar);
    reemplazarNombre(v, QStringLiteral("Banco Ciudad"));
    clic(v, B::CmdGrabar);
    EXPECT_EQ(guion->textos().size(), 1);
    EXPECT_EQ(nombreBanco(QStringLiteral("029")), QStringLiteral("Banco de la Ciudad de Buenos Aires"));
    EXPECT_TRUE(v.cl->IsModificando());
    v.cl->ausIdEntrada = entrada;
    clic(v, B::CmdGrabar);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_EQ(nombreBanco(QStringLiteral("029")), QStringLiteral("Banco Ciudad"));
    EXPECT_EQ(auditoria(QStringLiteral("029")),
              QStringLiteral("M:DESCRIPCION=Banco de la Ciudad de Buenos Aires>Banco Ciudad"));

    // Snapshots of every column, compared by the dictionary's names: the
    // same audit.
    v.cl->audSQLGuardarOptimo = false;
    elegirFila(v, QStringLiteral("034"));
    clic(v, B::CmdModificar);
    reemplazarNombre(v, QStringLiteral("Patagonia"));
    clic(v, B::CmdGrabar);
    EXPECT_EQ(v.cl->audSQLGuardarAnt, QStringLiteral("*"));
    EXPECT_EQ(auditoria(QStringLiteral("034")), QStringLiteral("M:DESCRIPCION=Banco Patagonia S.A.>Patagonia"));
    v.cl->audSQLGuardarOptimo = true;

    // A deleted bank: its audited columns that held something.
    elegirFila(v, QStringLiteral("012"));
    clic(v, B::CmdBorrar);
  });
  EXPECT_EQ(guion->textos().value(1), mensaje(8));
  EXPECT_EQ(auditoria(QStringLiteral("012")),
            QStringLiteral("B:DESCRIPCION=Banco de Prueba>[BORRADO] | B:FIJO=N>[BORRADO]"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.valores_auditados_items")), QStringLiteral("5"));
}

TEST_F(EdicionParametricas, UnaFilaFijaSeVeYSeEligePeroNoCambia) {
  guion->respuestasMensaje = {plataforma::RespSi};
  abrir([&](frmParametricas& v) {
    // 011 is fixed: shown, printable, never modified nor deleted, not even
    // through the keys.
    elegirFila(v, QStringLiteral("011"));
    EXPECT_FALSE(v.boton(B::CmdModificar)->isEnabled());
    EXPECT_FALSE(v.boton(B::CmdBorrar)->isEnabled());
    EXPECT_TRUE(v.boton(B::CmdImprimir)->isEnabled());
    EXPECT_TRUE(v.boton(B::CmdAgregar)->isEnabled());
    QTest::keyClick(&v, Qt::Key_M, Qt::AltModifier);
    QTest::keyClick(&v, Qt::Key_B, Qt::AltModifier);
    v.PulsarBoton(B::CmdBorrar);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_TRUE(bancoLibre(QStringLiteral("011")));
    // The next bank is not fixed.
    clic(v, B::CmdSiguiente);
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("014"));
    EXPECT_FALSE(v.boton(B::CmdModificar)->isEnabled()) << "014 is fixed too";
    elegirFila(v, QStringLiteral("017"));
    EXPECT_TRUE(v.boton(B::CmdModificar)->isEnabled());
    EXPECT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
    // A delete given up leaves the bank free for everybody else.
    guion->respuestasMensaje = {plataforma::RespNo};
    clic(v, B::CmdBorrar);
    EXPECT_TRUE(bancoLibre(QStringLiteral("017")));
    EXPECT_TRUE(v.boton(B::CmdModificar)->isEnabled());
    // Codes are typed in capitals.
    clic(v, B::CmdAgregar);
    escribir(QStringLiteral("ab1"));
    EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("AB1"));
    guion->respuestasMensaje = {plataforma::RespSi};
    clic(v, B::CmdCancel);
  });
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(8), mensaje(9)}));
  EXPECT_EQ(nombreBanco(QStringLiteral("011")), QStringLiteral("Banco de la Nación Argentina"));
  EXPECT_EQ(nombreBanco(QStringLiteral("017")), QStringLiteral("Banco BBVA Argentina S.A."));
}

TEST_F(EdicionParametricas, LoQueSeGrabaNoTocaLaTransaccionPrincipal) {
  // The caller holds uncommitted work on the main connection.
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral(
      "INSERT INTO owner_nalvo.ent_bancarias (codigo, descripcion) VALUES ('777', 'Pendiente del que llama')")));
  guion->respuestasMensaje = {plataforma::RespSi};
  abrir([&](frmParametricas& v) {
    clic(v, B::CmdAgregar);
    escribir(QStringLiteral("310"));
    tecla(Qt::Key_Return);
    escribir(QStringLiteral("Banco del Litoral S.A."));
    tecla(Qt::Key_Return);
  });
  EXPECT_EQ(nombreBanco(QStringLiteral("310")), QStringLiteral("Banco del Litoral S.A."));
  EXPECT_EQ(nombreBanco(QStringLiteral("777")), QStringLiteral("<sin filas>"));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK")));
  EXPECT_EQ(nombreBanco(QStringLiteral("310")), QStringLiteral("Banco del Litoral S.A."));
}

// A pick from another window's lookup: the grid stands on the caller's code,
// Aceptar gives back code and description, Salir nothing, unless an edit
// was given up: then the row shown.
TEST_F(EdicionParametricas, EleccionDesdeUnaConsulta) {
  controles::MyTextBox caja;
  const auto elegir = [&](const QString& actual, std::function<void(frmParametricas&)> usuario, bool& acepto) {
    caja.setText(actual);
    guion->guionesModales.push_back([usuario](QDialog& d) {
      auto& v = static_cast<frmParametricas&>(d);
      v.show();
      v.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      usuario(v);
      if (v.isVisible()) v.close();
      return d.result();
    });
    TareasMaestros::RegistrarVentanas();
    return Func_NalvoInvocaciones::SeleccionarParametrica(QStringLiteral("Bancos"), QStringLiteral("ENT_BANCARIAS"),
                                                          QStringLiteral("ENT_BANCARIAS"), caja, &acepto);
  };
  bool acepto = false;
  EXPECT_EQ(elegir(QStringLiteral("020"),
                   [](frmParametricas& v) {
                     EXPECT_EQ(v.windowTitle(), QStringLiteral("Selección de Entidades Bancarias"));
                     EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("020"));
                     EXPECT_FALSE(v.CboTabla->isEnabled());
                     EXPECT_TRUE(v.boton(B::CmdAceptar)->isVisible());
                     clic(v, B::CmdSiguiente);
                     clic(v, B::CmdAceptar);
                   },
                   acepto),
            QStringLiteral("027"));
  EXPECT_TRUE(acepto);
  EXPECT_EQ(caja.Text(), QStringLiteral("Banco Supervielle S.A."));

  // A code added in the pick is chosen at once.
  guion->respuestasMensaje = {plataforma::RespSi};
  EXPECT_EQ(elegir(QStringLiteral("027"),
                   [](frmParametricas& v) {
                     clic(v, B::CmdAgregar);
                     EXPECT_FALSE(v.boton(B::CmdAceptar)->isVisible());
                     escribir(QStringLiteral("311"));
                     tecla(Qt::Key_Return);
                     escribir(QStringLiteral("Banco Nuevo"));
                     tecla(Qt::Key_Return);
                     EXPECT_TRUE(v.boton(B::CmdAceptar)->isVisible());
                     tecla(Qt::Key_F5);
                   },
                   acepto),
            QStringLiteral("311"));
  EXPECT_TRUE(acepto);
  EXPECT_EQ(caja.Text(), QStringLiteral("Banco Nuevo"));

  // Salir without an edit: nothing comes back.
  EXPECT_EQ(elegir(QStringLiteral("027"), [](frmParametricas& v) { clic(v, B::CmdCancelar); }, acepto),
            QStringLiteral("027"));
  EXPECT_FALSE(acepto);
  EXPECT_EQ(caja.Text(), QStringLiteral("027"));

  // Salir after an add given up: the edit given up counts as a choice, and
  // the row the window stands on comes back.
  guion->respuestasMensaje = {plataforma::RespSi};
  EXPECT_EQ(elegir(QStringLiteral("311"),
                   [](frmParametricas& v) {
                     clic(v, B::CmdAgregar);
                     escribir(QStringLiteral("312"));
                     clic(v, B::CmdCancel);
                     EXPECT_EQ(v.Textfields[0]->Text(), QStringLiteral("311"));
                     clic(v, B::CmdCancelar);
                   },
                   acepto),
            QStringLiteral("311"));
  EXPECT_TRUE(acepto);
  EXPECT_EQ(caja.Text(), QStringLiteral("Banco Nuevo"));
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(30), mensaje(9)}));
}

TEST_F(EdicionParametricas, ListadoPorDenominacion) {
  // The templates where the program looks for them.
  QTemporaryDir instalacion;
  const QString rutaAnterior = RutaInstalacion;
  RutaInstalacion = instalacion.path() + '/';
  copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
  const QString pdf = instalacion.filePath(QStringLiteral("bancos.pdf"));
  abrir([&](frmParametricas& v) {
    guion->guionesModales.push_back([](QDialog& d) {
      auto& opciones = static_cast<FrmImprimir&>(d);
      opciones.Option2->setChecked(true);
      QTest::mouseClick(opciones.CmdImprimir, Qt::LeftButton);
      return d.result();
    });
    guion->guionesModales.push_back([&](QDialog&) {
      EXPECT_TRUE(Func_NalvoImpresion::RptActivo().exportarPdf(pdf));
      return int(QDialog::Accepted);
    });
    tecla(Qt::Key_F9);
  });
  RutaInstalacion = rutaAnterior;
  EXPECT_FALSE(Func_NalvoImpresion::HuboErrorReporte()) << Func_NalvoImpresion::TextoErrorReporte().toStdString();
  const QString texto = textoPdf(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("LISTADO DE ENTIDADES BANCARIAS"))) << texto.toStdString();
  // By name: BBVA before Galicia, whose code comes first.
  EXPECT_LT(texto.indexOf(QStringLiteral("Banco BBVA")), texto.indexOf(QStringLiteral("Banco de Galicia")));
  EXPECT_GT(texto.indexOf(QStringLiteral("Banco BBVA")), 0);
  EXPECT_EQ(escalar(QStringLiteral("SELECT impres FROM owner_nalvo.auditoria WHERE tarea='ENT_BANCARIAS'")),
            QStringLiteral("1"));
}

// Every code table of the menu, as its clerk keeps it: a row added,
// renamed and deleted.
TEST_F(EdicionParametricas, CadaTablaDeCodigosDesdeSuTarea) {
  Despachador::OlvidarTodos();
  Func_NalvoInvocaciones::RegistrarEnDespachador();
  int tablas = 0;
  for (const Despachador::Pedido& p : Despachador::Tabla()) {
    if (p.lanzador != QLatin1String("AbrirParametrica")) continue;
    ++tablas;
    const QString tabla = QStringLiteral("owner_nalvo.") + p.tabla;
    QString codigo;
    guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespSi};
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<frmParametricas&>(d);
      v.show();
      v.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      // The highest code the column holds that the table does not use.
      const bool numerico = v.Textfields[0]->KeysValidos() == QStringLiteral("0123456789");
      const int largo = v.Textfields[0]->MaxLength();
      for (int n = 1; codigo.isEmpty() && n < 50; ++n) {
        const QString c = numerico ? QString::number(int(std::pow(10, std::min(largo, 6))) - n)
                                   : QStringLiteral("Z%1").arg(n).left(largo);
        if (escalar(QStringLiteral("SELECT count(*) FROM %1 WHERE codigo::text = '%2'").arg(tabla, c)) == "0")
          codigo = c;
      }
      clic(v, B::CmdAgregar);
      escribir(codigo);
      tecla(Qt::Key_Return);
      escribir(QStringLiteral("Nuevo codigo"));
      tecla(Qt::Key_Return);
      EXPECT_EQ(v.Textfields[0]->Text(), codigo) << p.codigo;
      clic(v, B::CmdModificar);
      reemplazarNombre(v, QStringLiteral("Codigo renombrado"));
      clic(v, B::CmdGrabar);
      EXPECT_EQ(escalar(QStringLiteral("SELECT descripcion FROM %1 WHERE codigo::text = '%2'").arg(tabla, codigo)),
                QStringLiteral("Codigo renombrado"))
          << p.codigo;
      clic(v, B::CmdBorrar);
      QTest::mouseClick(v.boton(B::CmdCerrar), Qt::LeftButton);
      return d.result();
    });
    Despachador::Despachar(p.codigo);
    EXPECT_FALSE(codigo.isEmpty()) << p.codigo;
    EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM %1 WHERE codigo::text = '%2'").arg(tabla, codigo)),
              QStringLiteral("0"))
        << p.codigo;
  }
  EXPECT_EQ(tablas, 11);
  EXPECT_TRUE(guion->textos().filter(QStringLiteral("rror")).isEmpty()) << guion->textos().join('|').toStdString();
  Despachador::OlvidarTodos();
}

// The inactivity timer on the banks' window with real ticks, made short.
class InactividadParametricas : public EdicionParametricas {
 protected:
  void SetUp() override {
    EdicionParametricas::SetUp();
    minutos = MinutosTimerABM;
    MinutosTimerABM = 3;
    FyG_NalvoTimer::FijarDuracionTic(40);
  }
  void TearDown() override {
    FyG_NalvoTimer::FijarDuracionTic(std::nullopt);
    MinutosTimerABM = minutos;
    EdicionParametricas::TearDown();
  }
  int minutos = 1;
};

TEST_F(InactividadParametricas, ModificacionInactivaSeCancelaYLiberaElBanco) {
  guion->respuestasMensaje = {plataforma::RespSi};
  abrir([&](frmParametricas& v) {
    // While adding, typing starts no count.
    clic(v, B::CmdAgregar);
    escribir(QStringLiteral("1"));
    EXPECT_FALSE(v.TimerModif->isActive());
    clic(v, B::CmdCancel);

    elegirFila(v, QStringLiteral("017"));
    clic(v, B::CmdModificar);
    QTRY_COMPARE(FyG_NalvoTimer::Cuenta(*v.TimerModif), 2);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Modificación de Entidades Bancarias"));
    // Typing starts the count again.
    escribir(QStringLiteral("x"));
    EXPECT_EQ(FyG_NalvoTimer::Cuenta(*v.TimerModif), 0);
    QStringList titulos;
    QObject::connect(&v, &QWidget::windowTitleChanged, &v, [&](const QString& t) { titulos << t; });
    QTRY_VERIFY_WITH_TIMEOUT(v.cl->IsBuscando(), 5000);
    EXPECT_EQ(titulos, (QStringList{"Actualización de Entidades Bancarias"}));
    EXPECT_EQ(v.Textfields[1]->Text(), QStringLiteral("Banco BBVA Argentina S.A."));
    EXPECT_FALSE(v.Textfields[1]->isEnabled());
    EXPECT_TRUE(bancoLibre(QStringLiteral("017")));
  });
  EXPECT_EQ(guion->textos(), (QStringList{mensaje(9), mensaje(60)}));
  EXPECT_EQ(nombreBanco(QStringLiteral("017")), QStringLiteral("Banco BBVA Argentina S.A."));
}

// Shows the question to cancel a modification in the program's real box,
// and notes what the box answered and how the edit stood when it closed.
class CajaDeCancelarReal : public plataforma::InteraccionGuionada {
 public:
  int mostrarMensaje(const plataforma::PedidoMensaje& p) override {
    if (p.titulo != QStringLiteral("Cancelar modificación")) return InteraccionGuionada::mostrarMensaje(p);
    registros.push_back({"mensaje", p, p.texto});
    // Never left open if the timer fails to close it.
    QTimer::singleShot(10000, [] {
      if (auto* caja = controles::frmMsgBox::Abierto()) caja->done(0);
    });
    respuestaCaja = controles::InteraccionNalvo().mostrarMensaje(p);
    estadoAlCerrar = ventana && ventana->cl ? ventana->cl->GetEstadoABM() : -1;
    return respuestaCaja;
  }
  QPointer<frmParametricas> ventana;
  int respuestaCaja = 0;
  int estadoAlCerrar = -1;
};

TEST_F(InactividadParametricas, PreguntaAbiertaSeCierraAntesDeCancelar) {
  auto* caja = new CajaDeCancelarReal;
  auto anterior = plataforma::instalarInteraccion(std::unique_ptr<plataforma::Interaccion>(caja));
  abrirCon(*caja, [&](frmParametricas& v) {
    caja->ventana = &v;
    elegirFila(v, QStringLiteral("017"));
    clic(v, B::CmdModificar);
    // The user asks to cancel and leaves the question open.
    clic(v, B::CmdCancel);
    EXPECT_EQ(caja->respuestaCaja, plataforma::RespNo);
    EXPECT_EQ(caja->estadoAlCerrar, kModificando);
    EXPECT_EQ(controles::frmMsgBox::Abierto(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(v.cl->IsBuscando(), 5000);
    EXPECT_TRUE(bancoLibre(QStringLiteral("017")));
  });
  const QStringList textos = caja->textos();
  plataforma::instalarInteraccion(std::move(anterior));
  EXPECT_EQ(textos, (QStringList{mensaje(10), mensaje(60)}));
}


// Shows the lost connection's notice in the program's real box and presses
// its Aceptar once the window's inactivity timer has stopped (or after
// 10 s): notes whether the box was still open then, and how many times the
// program's end had run.
class CajaDePerdidaReal : public plataforma::InteraccionGuionada {
 public:
  int mostrarMensaje(const plataforma::PedidoMensaje& p) override {
    if (!p.texto.startsWith(QStringLiteral("Se perdió la conexión"))) return InteraccionGuionada::mostrarMensaje(p);
    registros.push_back({"mensaje", p, p.texto});
    QElapsedTimer desde;
    desde.start();
    QTimer mirar;
    QObject::connect(&mirar, &QTimer::timeout, [&] {
      if (inactividad && inactividad->isActive() && desde.elapsed() < 10000) return;
      mirar.stop();
      controles::frmMsgBox* caja = controles::frmMsgBox::Abierto();
      abiertaAlAceptar = caja != nullptr;
      finesAlAceptar = fines;
      if (caja)
        for (auto* b : caja->findChildren<QPushButton*>())
          if (b->isVisible() && b->text() == QStringLiteral("Aceptar")) b->click();
    });
    mirar.start(20);
    return controles::InteraccionNalvo().mostrarMensaje(p);
  }
  QPointer<QTimer> inactividad;
  int fines = 0;
  bool abiertaAlAceptar = false;
  int finesAlAceptar = -1;
};

// The main session ended under a modification (an administrator, another
// start of the same user): the next action shows the lost connection's
// notice, and the inactivity timer running out behind it neither closes it
// nor ends the program; the end runs once, after Aceptar.
TEST_F(InactividadParametricas, LaConexionPerdidaEsperaAceptarAunqueSeAgoteLaInactividad) {
  auto* caja = new CajaDePerdidaReal;
  auto anterior = plataforma::instalarInteraccion(std::unique_ptr<plataforma::Interaccion>(caja));
  Func_NalvoErrores::FijarFinPorConexionPerdida([caja] { ++caja->fines; });
  MinutosTimerABM = 10;
  abrirCon(*caja, [&](frmParametricas& v) {
    caja->inactividad = v.TimerModif;
    elegirFila(v, QStringLiteral("017"));
    clic(v, B::CmdModificar);
    ASSERT_TRUE(v.TimerModif->isActive());
    ASSERT_EQ(escalar(QStringLiteral("SELECT pg_terminate_backend(%1, 60000)").arg(ConexionPrincipal->pidServidor())),
              QStringLiteral("t"));
    escribir(QStringLiteral("x"));
    clic(v, B::CmdCancel);
  });
  const QStringList textos = caja->textos();
  const bool abierta = caja->abiertaAlAceptar;
  const int finesAlAceptar = caja->finesAlAceptar, fines = caja->fines;
  Func_NalvoErrores::FijarFinPorConexionPerdida({});
  Func_NalvoErrores::ReiniciarConexionPerdida();
  plataforma::instalarInteraccion(std::move(anterior));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(finesAlAceptar, 0);
  EXPECT_EQ(fines, 1);
  EXPECT_EQ(textos.filter(QStringLiteral("Se perdió la conexión")).size(), 1) << textos.join('|').toStdString();
}

}  // namespace
}  // namespace pruebas
