// Annulling a voucher of a recorded cancellation of the demo while it is
// modified: a transfer already sent in a transfer order asks the bank's
// rejection code first and keeps it; a cheque goes straight to the
// annulment editor. The editor is mostly a stand-in registered under its
// name that keeps what it was given, once the program's own. Also what
// the row of the line grids enables and shows.

#include "payments/EntradaCancelacion.h"

#include "startup/Func_NalvoGeneral.h"
#include "support/EsperaProcesos.h"
#include "treasury/common/frmCodigoRechazoOTB.h"
#include "treasury/refunds/TareasDevoluciones.h"
#include "treasury/refunds/frmAnulacionDeComprobante.h"

namespace pruebas {
namespace {

// What the annulment editor was given, as it saw it.
struct Llamada {
  bool hecha = false;
  int estado = 0;
  int ejercicio = 0;
  qlonglong cancelacion = 0;
  qlonglong orden = 0;
  bool editable = false;
  int tam = -1;
  QWidget* maestro = nullptr;
  qlonglong proveedor = 0;
  int documento = -1;
};
Llamada llamada;

class AnulacionDePrueba : public QDialog {
  Q_OBJECT
  Q_PROPERTY(int EstadoABMOriginal MEMBER EstadoABMOriginal)

 public:
  using QDialog::QDialog;
  int EstadoABMOriginal = 0;

  // As the editor does after saving: the vectors, one more account, go back to the master.
  Q_INVOKABLE void ProcesaItem(int Ejercicio, qlonglong Cancelacion, qlonglong Orden, bool Editable,
                               QStringList& aCuentas, QStringList& aNros, int& tam, QWidget* frmMaestro,
                               qlonglong codProveedor, int nroDocumento) {
    llamada = {true, EstadoABMOriginal, Ejercicio, Cancelacion, Orden, Editable, tam, frmMaestro, codProveedor,
               nroDocumento};
    aCuentas << QStringLiteral("111250002");
    aNros << QStringLiteral("51002399");
    QMetaObject::invokeMethod(frmMaestro, "CopiarVector", Qt::DirectConnection, Q_ARG(QStringList, aCuentas),
                              Q_ARG(QStringList, aNros), Q_ARG(int, tam + 1));
  }
};

const QString kEditor = QStringLiteral("frmAnulacionDeComprobante");

class AnulacionItem : public EntradaCancelacion {
 protected:
  void SetUp() override {
    EntradaCancelacion::SetUp();
    if (IsSkipped()) return;
    llamada = {};
    RegistroVentanas::Registrar(kEditor, [](QWidget* padre) { return new AnulacionDePrueba(padre); });
  }
  void TearDown() override {
    RegistroVentanas::Olvidar(kEditor);
    EntradaCancelacion::TearDown();
  }

  // Shows demo cancellation `numero` and modifies it.
  static void modificar(frmCancelOrdenPago& v, const char* numero) {
    escribirYEnter(v.Mtb[2], QString::fromLatin1(numero));
    pulsar(v.boton(BotonEstandar::CmdModificar));
    ASSERT_EQ(v.EdicionActual(), 2);
  }
  // Stands on the voucher of origin type `tipo`; its nro_orden.
  static qlonglong pararEn(frmCancelOrdenPago& v, const QString& tipo) {
    for (int i = 0; i < filas(v.GrillaItems[0]); ++i) {
      v.GrillaItems[0]->selectRow(i);
      const plataforma::Recordset* rs = v.Detalle(0)->pfrecPrincipal();
      if (rs->campo(QStringLiteral("origen_tipo")).texto() == tipo) return rs->campo(QStringLiteral("nro_orden")).entero();
    }
    ADD_FAILURE() << "no voucher " << tipo.toStdString();
    return 0;
  }
  // What the window's open transaction sees.
  static QString enLaEntrada(const QString& sql) {
    return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(QStringLiteral("<null>"))).texto();
  }
  static QString rechazo(qlonglong orden) {
    return enLaEntrada(QStringLiteral("SELECT coalesce(rechazo_banco_otb, '<null>') FROM owner_nalvo.comprobantes "
                                      "WHERE ejercicio=2026 AND nro_orden=") +
                       QString::number(orden));
  }
  // The next modal window is the rejection prompt; the clerk types `codigo`
  // and accepts, or cancels when there is none.
  void prompt(std::optional<QString> codigo, QString* etiqueta = nullptr) {
    guion->guionesModales.push_back([codigo, etiqueta](QDialog& d) {
      auto& f = static_cast<frmCodigoRechazoOTB&>(d);
      f.show();
      EXPECT_EQ(f.windowTitle(), QStringLiteral("Código de rechazo bancario"));
      if (etiqueta) *etiqueta = f.lblLabels0->text();
      if (!codigo) {
        f.CmdCancelar->click();
        return 0;
      }
      f.activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([&f] { return QApplication::activeWindow() == &f; }));
      QTest::keyClicks(QApplication::focusWidget(), *codigo);
      f.CmdAceptar->click();
      return 1;
    });
  }
};

TEST_F(AnulacionItem, TransferenciaEnOrdenPideElCodigoDelBancoYLoGuarda) {
  abrir([&](frmCancelOrdenPago& v) {
    // Cancellation 3: a manual cheque and transfer 4, sent in transfer order 2.
    modificar(v, "3");
    const qlonglong orden = pararEn(v, QStringLiteral("OB"));
    ASSERT_TRUE(v.cmdAnularItem0->isEnabled());

    // Without a code the voucher is not annulled and nothing is written.
    QString etiqueta;
    prompt(std::nullopt, &etiqueta);
    pulsar(v.cmdAnularItem0);
    EXPECT_EQ(etiqueta, QStringLiteral("Ingrese el código de rechazo  del banco para la OB 4:"));
    EXPECT_FALSE(llamada.hecha);
    EXPECT_EQ(rechazo(orden), QStringLiteral("<null>"));

    // With it: kept as typed, then the editor annuls that voucher.
    pararEn(v, QStringLiteral("OB"));
    const int cuentas = v.iCantCuentasCheque;
    prompt(QStringLiteral("R'03"));
    pulsar(v.cmdAnularItem0);
    EXPECT_EQ(rechazo(orden), QStringLiteral("R'03"));
    ASSERT_TRUE(llamada.hecha);
    EXPECT_EQ(llamada.estado, 2);
    EXPECT_EQ(llamada.ejercicio, 2026);
    EXPECT_EQ(llamada.cancelacion, 3);
    EXPECT_EQ(llamada.orden, orden);
    EXPECT_TRUE(llamada.editable);
    EXPECT_EQ(llamada.tam, cuentas);
    EXPECT_EQ(llamada.maestro, &v);
    EXPECT_EQ(llamada.proveedor, 105);
    EXPECT_EQ(llamada.documento, 3) << "the receipt number of the cancellation's vouchers";
    // The vectors as the editor handed them back.
    EXPECT_EQ(v.iCantCuentasCheque, cuentas + 1);
    EXPECT_EQ(v.aCuentasCheque.last(), QStringLiteral("111250002"));
    EXPECT_EQ(filas(v.GrillaItems[0]), 2) << "the list reloaded";
    EXPECT_EQ(codigoCombo(v.Cbo[6]), QStringLiteral("N"));
  });
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
}

TEST_F(AnulacionItem, UnChequeVaDirectoAlEditor) {
  abrir([&](frmCancelOrdenPago& v) {
    modificar(v, "3");
    const qlonglong orden = pararEn(v, QStringLiteral("CM"));
    guion->registros.clear();
    pulsar(v.cmdAnularItem0);
    ASSERT_TRUE(llamada.hecha);
    EXPECT_EQ(llamada.orden, orden);
    for (const auto& r : guion->registros) EXPECT_NE(r.tipo, QStringLiteral("modal")) << "no prompt";
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();

    // A program without the editor says the option is not available.
    RegistroVentanas::Olvidar(kEditor);
    llamada = {};
    pararEn(v, QStringLiteral("CM"));
    pulsar(v.cmdAnularItem0);
    EXPECT_FALSE(llamada.hecha);
    EXPECT_EQ(guion->textos().size(), 1);
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("La opción de menú 171 no está disponible en esta versión del sistema."));
  });
}

// The program's own editor takes the members as the window hands them.
using AnulacionConSuEditor = AnulacionItem;

TEST_F(AnulacionConSuEditor, ElChequeSeAbreEnLaVentanaDeAnulacion) {
  TareasDevoluciones::RegistrarVentanas();
  abrir([&](frmCancelOrdenPago& v) {
    modificar(v, "3");
    pararEn(v, QStringLiteral("CM"));
    bool abierta = false;
    guion->guionesModales.push_back([&](QDialog& d) {
      auto* a = qobject_cast<frmAnulacionDeComprobante*>(&d);
      EXPECT_TRUE(a);
      if (!a) return 0;
      abierta = true;
      a->show();
      EXPECT_EQ(a->EstadoABMOriginal, 2);
      EXPECT_EQ(a->CodProv, 105);
      EXPECT_EQ(a->CodigoCombo(12), QStringLiteral("CM"));
      EXPECT_EQ(a->Mtb[8]->Text(), QStringLiteral("111250002"));
      EXPECT_EQ(a->Mtb[15]->Text(), QStringLiteral("3")) << "the cancellation's receipt number";
      pulsar(a->boton(BotonEstandar::CmdCancel));
      return 0;
    });
    pulsar(v.cmdAnularItem0);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(filas(v.GrillaItems[0]), 2);
  });
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
}

TEST_F(AnulacionItem, LaFilaHabilitaAnularYBorrarYMuestraSuPosicion) {
  abrir([&](frmCancelOrdenPago& v) {
    // Cancellation 1: a transfer pending (estado 1) and two cheques already withdrawn (2).
    escribirYEnter(v.Mtb[2], QStringLiteral("1"));
    ASSERT_EQ(filas(v.GrillaItems[0]), 3);
    const auto estadoDe = [&](int fila) {
      v.GrillaItems[0]->selectRow(fila);
      return v.Detalle(0)->pfrecPrincipal()->campo(QStringLiteral("estado")).entero();
    };
    for (int i = 0; i < 3; ++i) {
      estadoDe(i);
      EXPECT_FALSE(v.cmdAnularItem0->isEnabled()) << "only while modifying";
      EXPECT_EQ(v.lblPosicionItems[0]->text(), QStringLiteral("Item %1 de 3").arg(i + 1));
    }
    v.SSTab1()->setCurrentIndex(1);
    v.GrillaItems[1]->selectRow(1);
    EXPECT_EQ(v.lblPosicionItems[1]->text(), QStringLiteral("Item 2 de 2"));
    v.SSTab1()->setCurrentIndex(0);

    // Focus on the grid offers its navigation; its keys are the window's
    // hot keys (Alt+Z: the window's information).
    v.boton(BotonEstandar::CmdOrden)->setEnabled(false);
    v.GrillaItems[0]->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.boton(BotonEstandar::CmdOrden)->isEnabled(); },
                                pruebas::kEsperaProceso));
    guion->registros.clear();
    QTest::keyClick(v.GrillaItems[0], Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(guion->titulos(), QStringList(QStringLiteral("Información")));

    pulsar(v.boton(BotonEstandar::CmdModificar));
    ASSERT_EQ(v.EdicionActual(), 2);
    for (int i = 0; i < 3; ++i) {
      const long long estado = estadoDe(i);
      EXPECT_EQ(v.cmdAnularItem0->isEnabled(), estado != 2 && estado != 3) << "row " << i;
      EXPECT_FALSE(v.CmdBorrarItem0->isEnabled()) << "only while adding";
    }
  });
}

}  // namespace
}  // namespace pruebas

#include "prueba_cancelacion_anulacion.moc"
