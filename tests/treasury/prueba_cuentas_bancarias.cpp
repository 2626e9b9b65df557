// The payee bank accounts of menu task 143 and the bank branches of task
// 158, over the demo's payees: one edit of a payee's accounts committed or
// rolled back as a whole, the account item's checks, the annulment held
// back by a pending transfer, and the branch lookup whose saves commit
// apart from the accounts edit.

#include "BasePagadores.h"

#include "forms/Func_NalvoGeneral.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/payees/frmBCECtasBancarias.h"
#include "treasury/payees/frmBCEItems.h"
#include "treasury/payees/frmSucBancarias.h"

#include <QLabel>

namespace pruebas {
namespace {

// An account as the clerk types it in the item window.
struct Cuenta {
  QString banco, sucursal, numero, tipo, moneda, cbu;
};

class CuentasBancarias : public BasePagadores {
 protected:
  void SetUp() override {
    BasePagadores::SetUp();
    Glob_QMB::RegistrarEnDespachador();
  }
  void abrirCuentas(std::function<void(frmBCECtasBancarias&)> usuario) {
    abrir<frmBCECtasBancarias>(143, std::move(usuario));
  }
  // The payee's accounts as the database holds them (committed), by number.
  static QString cuentas(const QString& codigo, const QString& tabla = QStringLiteral("cuentas_beneficiarios")) {
    return escalar(QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', cod_bce_item, num_cuenta, coalesce(moneda, 1),"
                                  " estado), '|' ORDER BY cod_bce_item), '') FROM owner_nalvo.%1 WHERE cod_bce=%2")
                       .arg(tabla, codigo));
  }
  // The item window's answer: the account typed, then Grabar. `antes`
  // runs with the window open, before the save.
  static std::function<int(QDialog&)> item(const Cuenta& c, std::function<void(frmBCEItems&)> antes = {}) {
    return [c, antes](QDialog& d) {
      auto* v = qobject_cast<frmBCEItems*>(&d);
      EXPECT_TRUE(v);
      if (!v) return 0;
      v->show();
      EXPECT_TRUE(v->cl && v->cl->IsAgregando());
      v->Ctb.value(2)->setText(c.banco);
      v->Ctb.value(3)->setText(c.sucursal);
      escribir(v->Mtb.value(4), c.numero);
      v->Ctb.value(5)->setText(c.tipo);
      v->Ctb.value(6)->setText(c.moneda);
      if (!c.cbu.isEmpty()) escribir(v->Mtb.value(14), c.cbu);
      if (antes) antes(*v);
      QTest::mouseClick(v->boton(B::CmdGrabar), Qt::LeftButton);
      // A refused account leaves the window open: the clerk gives it up.
      if (v->isVisible()) QTest::mouseClick(v->boton(B::CmdCancel), Qt::LeftButton);
      return 0;
    };
  }
  static void agregar(frmBCECtasBancarias& v) { QTest::mouseClick(v.CmdAgregarItem, Qt::LeftButton); }
  static void elegirFila(frmBCECtasBancarias& v, int fila) {
    QTableView* g = v.Grilla();
    g->setFocus();
    g->setCurrentIndex(g->model()->index(fila, 1));
  }
};

const Cuenta kDolares{"285", "0310", "6675297/1", "CC", "55", "2850310100000066752972"};
const Cuenta kPatacones{"011", "0221", "2040260/5", "CA", "9", ""};

// One edit: both accounts reach the database together when it is saved,
// none when it is cancelled; the payee is locked meanwhile.
TEST_F(CuentasBancarias, UnaEdicionSeGrabaOSeCancelaEntera) {
  const QString antes = cuentas(QStringLiteral("34"));
  abrirCuentas([&](frmBCECtasBancarias& v) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Actualización de Cuentas Bancarias Beneficiarios"));
    EXPECT_EQ(v.CboTipo->currentText(), QStringLiteral("Cobro"));
    EXPECT_FALSE(v.boton(B::CmdAgregar)->isVisible());
    EXPECT_FALSE(v.boton(B::CmdBorrar)->isVisible());
    codigoEn(v.Mtb.value(0), QStringLiteral("34"));
    EXPECT_EQ(v.Mtb.value(1)->Text(), QStringLiteral("Ferreyra, Sergio Fabián"));
    EXPECT_EQ(v.Mtb.value(4)->Text(), QStringLiteral("Habilitado"));
    EXPECT_EQ(v.lblLabels.value(7)->text(), QStringLiteral("Item 1 de 1"));

    // Cancel: the two accounts added go, and so does the payee's lock.
    pulsar(v, B::CmdModificar);
    ASSERT_TRUE(v.CmdAgregarItem->isEnabled());
    EXPECT_FALSE(libres(QStringLiteral("beneficiarios"), QStringLiteral("cod_ben=34")));
    guion->guionesModales = {item(kDolares)};
    agregar(v);
    guion->guionesModales = {item(kPatacones)};
    agregar(v);
    EXPECT_EQ(v.detalle()->pfrecPrincipal()->RecordCount(), 3) << guion->textos().join('|').toStdString();
    EXPECT_EQ(cuentas(QStringLiteral("34")), antes);
    v.close();
    EXPECT_TRUE(v.isVisible());
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdCancel);
    EXPECT_EQ(v.detalle()->pfrecPrincipal()->RecordCount(), 1);
    EXPECT_TRUE(libres(QStringLiteral("beneficiarios"), QStringLiteral("cod_ben=34")));

    // Grabar: both together, numbered after the payee's first account.
    pulsar(v, B::CmdModificar);
    guion->guionesModales = {item(kDolares), item(kPatacones)};
    agregar(v);
    agregar(v);
    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(v.boton(B::CmdModificar)->isEnabled());
    EXPECT_EQ(v.detalle()->pfrecPrincipal()->RecordCount(), 3);
  });
  EXPECT_EQ(cuentas(QStringLiteral("34")),
            antes + QStringLiteral("|2:6675297/1:55:A|3:2040260/5:9:A"));
}

// Another clerk holds payee 34: "Modificar" is refused (59) and leaves the
// window as it was before the attempt, the payee and his accounts on the
// screen, the focus on his code; once he lets go, the same button modifies.
TEST_F(CuentasBancarias, ModificarRechazadoDejaAlPagadorALaVista) {
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("PC-2"));
  const auto vista = [](frmBCECtasBancarias& v) {
    QStringList r{v.windowTitle(), v.Mtb.value(0)->Text(), v.Mtb.value(1)->Text(), v.Mtb.value(4)->Text(),
                  QString::number(v.detalle()->pfrecPrincipal()->RecordCount())};
    for (B b : {B::CmdModificar, B::CmdConsultar, B::CmdImprimir, B::CmdCerrar})
      r << v.boton(b)->objectName() + (v.boton(b)->isEnabled() ? "+" : "-");
    return r;
  };
  abrirCuentas([&](frmBCECtasBancarias& v) {
    codigoEn(v.Mtb.value(0), QStringLiteral("34"));
    v.Mtb.value(0)->setFocus();
    QApplication::processEvents();
    const QStringList antes = vista(v);
    ASSERT_EQ(antes.value(2), QStringLiteral("Ferreyra, Sergio Fabián"));
    ASSERT_TRUE(habilitado(v, B::CmdModificar));
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.beneficiarios WHERE cod_ben = 34 FOR UPDATE")));
    pulsar(v, B::CmdModificar);
    EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_EQ(vista(v), antes);
    EXPECT_TRUE(tieneFoco(v.Mtb.value(0)));
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("ROLLBACK")));
    pulsar(v, B::CmdModificar);
    EXPECT_TRUE(v.cl->IsModificando());
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdCancel);
    EXPECT_TRUE(v.cl->IsBuscando());
  });
}

// The item's checks refuse the account and keep the window open.
TEST_F(CuentasBancarias, LaCuentaNuevaSeRechazaPorMonedaFormatoYCBU) {
  struct Caso {
    const char* nombre;
    Cuenta cuenta;
    QString texto;
  };
  const std::vector<Caso> casos = {
      {"segunda activa en pesos", {"285", "0310", "6675298/2", "CC", "1", ""},
       QStringLiteral("Ya existe una cuenta activa con la moneda seleccionada")},
      {"número sin formato", {"285", "0310", "66752", "CC", "55", ""},
       QStringLiteral("Formato incorrecto del número de cuenta.\rEl formato debe ser 1111111/2.")},
      {"CBU con dígito errado", {"285", "0310", "6675298/2", "CC", "55", "2850310100000066752973"},
       QStringLiteral("El CBU no es válido. No coincide el segundo dígito verificador.")},
      {"CBU corto", {"285", "0310", "6675298/2", "CC", "55", "28503101"},
       QStringLiteral("El CBU no es válido. ")},
  };
  const QString antes = cuentas(QStringLiteral("33"));
  abrirCuentas([&](frmBCECtasBancarias& v) {
    codigoEn(v.Mtb.value(0), QStringLiteral("33"));
    pulsar(v, B::CmdModificar);
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      guion->registros.clear();
      bool abierta = false;
      guion->guionesModales = {item(c.cuenta, [&](frmBCEItems&) { abierta = true; })};
      agregar(v);
      EXPECT_TRUE(abierta);
      ASSERT_FALSE(guion->textos().isEmpty());
      EXPECT_TRUE(guion->textos().value(0).startsWith(c.texto)) << guion->textos().join('|').toStdString();
      EXPECT_EQ(v.detalle()->pfrecPrincipal()->RecordCount(), 1);
    }
    // Grabar with nothing added commits nothing new.
    pulsar(v, B::CmdGrabar);
  });
  EXPECT_EQ(cuentas(QStringLiteral("33")), antes);
}

// A payee with a transfer voucher not yet on a transfer order keeps its
// accounts; once the order is issued the annulment goes through.
TEST_F(CuentasBancarias, NoSeAnulaConTransferenciasPendientes) {
  abrirCuentas([&](frmBCECtasBancarias& v) {
    codigoEn(v.Mtb.value(0), QStringLiteral("30"));
    pulsar(v, B::CmdModificar);
    elegirFila(v, 0);
    ASSERT_TRUE(v.CmdBorrarItem->isEnabled());
    guion->registros.clear();
    QTest::mouseClick(v.CmdBorrarItem, Qt::LeftButton);
    EXPECT_EQ(guion->textos(), QStringList{QString(mensaje(492)).replace(u'@', QStringLiteral("Beneficiario"))});
    for (const auto& r : guion->registros) EXPECT_NE(r.tipo, QStringLiteral("modal"));

    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET nro_otb = 3 WHERE ejercicio = 2026 AND nro_cance = 8"));
    guion->respuestasMensaje = {plataforma::RespSi};
    guion->guionesModales = {[this](QDialog& d) {
      auto& it = static_cast<frmBCEItems&>(d);
      it.show();
      EXPECT_TRUE(it.cl->IsModificando());
      EXPECT_EQ(it.Cbo.value(10)->currentText(), QStringLiteral("Anulada"));
      EXPECT_EQ(it.Dtb.value(11)->Value(), Func_NalvoGeneral::FechaServidor(false).date());
      it.Ctb.value(12)->setText(QStringLiteral("5"));
      QTest::mouseClick(it.boton(B::CmdGrabar), Qt::LeftButton);
      EXPECT_FALSE(it.isVisible()) << guion->textos().join('|').toStdString();
      return 0;
    }};
    QTest::mouseClick(v.CmdBorrarItem, Qt::LeftButton);
    // An annulled account can be neither changed nor annulled again.
    elegirFila(v, 0);
    EXPECT_FALSE(v.CmdBorrarItem->isEnabled());
    EXPECT_FALSE(v.CmdModificarItem->isEnabled());
    pulsar(v, B::CmdGrabar);
  });
  EXPECT_EQ(cuentas(QStringLiteral("30")), QStringLiteral("1:7078719/6:1:N"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT motivo FROM owner_nalvo.cuentas_beneficiarios WHERE cod_bce=30")),
            QStringLiteral("5"));
}

// A branch added in the branch lookup is committed at once, apart from
// the accounts edit, which a cancel still rolls back whole.
TEST_F(CuentasBancarias, ElegirSucursalNoGrabaLaEdicionDeCuentas) {
  const QString antes = cuentas(QStringLiteral("35"));
  abrirCuentas([&](frmBCECtasBancarias& v) {
    codigoEn(v.Mtb.value(0), QStringLiteral("35"));
    pulsar(v, B::CmdModificar);
    guion->guionesModales = {item(kDolares), [&](QDialog& d) {
                               auto& it = static_cast<frmBCEItems&>(d);
                               it.show();
                               it.activateWindow();
                               EXPECT_TRUE(QTest::qWaitForWindowActive(&it));
                               it.Ctb.value(2)->setText(QStringLiteral("285"));
                               it.Ctb.value(3)->Texto()->setFocus();
                               QApplication::processEvents();
                               QTest::mouseClick(it.boton(B::CmdConsultar), Qt::LeftButton);
                               EXPECT_EQ(it.Ctb.value(2)->Text(), QStringLiteral("285"));
                               EXPECT_EQ(it.Ctb.value(3)->Text(), QStringLiteral("0990"));
                               EXPECT_EQ(it.Ctb.value(3)->TextCombo(), QStringLiteral("Villa Serena - Centro"));
                               // Back from the lookup the desktop activates the item window
                               // again; the offscreen platform leaves that to the test.
                               it.activateWindow();
                               QApplication::processEvents();
                               escribir(it.Mtb.value(4), QStringLiteral("1234567/8"));
                               // Enter goes on in the order of the fields: the number, then the form.
                               tecla(Qt::Key_Return);
                               EXPECT_TRUE(tieneFoco(it.Mtb.value(8)));
                               it.Ctb.value(5)->setText(QStringLiteral("CA"));
                               it.Ctb.value(6)->setText(QStringLiteral("9"));
                               QTest::mouseClick(it.boton(B::CmdGrabar), Qt::LeftButton);
                               EXPECT_FALSE(it.isVisible()) << guion->textos().join('|').toStdString();
                               return 0;
                             },
                             [&](QDialog& d) {
                               auto& s = static_cast<frmSucBancarias&>(d);
                               s.show();
                               EXPECT_EQ(s.cl->pfrecPrincipal()->RecordCount(), 2);
                               EXPECT_TRUE(s.boton(B::CmdAceptar)->isVisible());
                               pulsar(s, B::CmdAgregar);
                               EXPECT_EQ(s.Ctb.value(0)->Text(), QStringLiteral("285"));
                               escribir(s.Mtb.value(1), QStringLiteral("0990"));
                               escribir(s.Mtb.value(2), QStringLiteral("Villa Serena - Centro"));
                               s.Ctb.value(8)->setText(QStringLiteral("1"));
                               s.Ctb.value(10)->setText(QStringLiteral("21"));
                               escribir(s.Mtb.value(11), QStringLiteral("Argentina"));
                               pulsar(s, B::CmdGrabar);
                               EXPECT_TRUE(s.cl->IsBuscando()) << guion->textos().join('|').toStdString();
                               EXPECT_EQ(s.cl->pfrecPrincipal()->RecordCount(), 3);
                               // The new branch is there for everybody already.
                               EXPECT_EQ(escalar(QStringLiteral("SELECT nom_sucursal FROM owner_nalvo.suc_bancarias"
                                                                " WHERE cod_banco='285' AND num_sucursal='0990'")),
                                         QStringLiteral("Villa Serena - Centro"));
                               // The clerk picks the new branch in the list and accepts it.
                               QTableView* g = s.Grilla();
                               const QModelIndexList nueva = g->model()->match(
                                   g->model()->index(0, 1), Qt::DisplayRole, QStringLiteral("0990"), 1, Qt::MatchExactly);
                               EXPECT_EQ(nueva.size(), 1);
                               if (!nueva.isEmpty()) g->setCurrentIndex(nueva.front());
                               EXPECT_EQ(s.Mtb.value(1)->Text(), QStringLiteral("0990"));
                               pulsar(s, B::CmdAceptar);
                               return 0;
                             }};
    agregar(v);
    // The first account is still uncommitted while the second is typed.
    agregar(v);
    EXPECT_EQ(v.detalle()->pfrecPrincipal()->RecordCount(), 3);
    EXPECT_EQ(cuentas(QStringLiteral("35")), antes);
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdCancel);
  });
  EXPECT_EQ(cuentas(QStringLiteral("35")), antes);
}

// The payees the list shows, by kind; a code not found, a payee not enabled.
TEST_F(CuentasBancarias, ElPagadorSeBuscaPorTipoYSoloElHabilitadoSeModifica) {
  abrirCuentas([&](frmBCECtasBancarias& v) {
    codigoEn(v.Mtb.value(0), QStringLiteral("999"));
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Beneficiario Inexistente")});
    EXPECT_EQ(v.Mtb.value(0)->Text(), QStringLiteral("999"));
    EXPECT_FALSE(habilitado(v, B::CmdModificar));
    // A deactivated beneficiary is shown, never modified.
    codigoEn(v.Mtb.value(0), QStringLiteral("39"));
    EXPECT_EQ(v.Mtb.value(4)->Text(), QStringLiteral("Baja"));
    EXPECT_FALSE(habilitado(v, B::CmdModificar));
    codigoEn(v.Mtb.value(0), QStringLiteral("38"));
    EXPECT_TRUE(habilitado(v, B::CmdModificar));
    ASSERT_EQ(v.detalle()->pfrecPrincipal()->RecordCount(), 2);
    // Newest first: the account that replaced the annulled one.
    EXPECT_EQ(v.detalle()->pfrecPrincipal()->campo(QStringLiteral("EstadoDesc")).texto(), QStringLiteral("Activa"));
    EXPECT_TRUE(v.CmdDetalleItem->isEnabled());
    // A digit typed in the code empties what was shown.
    v.Mtb.value(0)->setFocus();
    QApplication::processEvents();
    tecla(Qt::Key_Backspace);
    EXPECT_EQ(v.Mtb.value(1)->Text(), QString());
    EXPECT_EQ(v.detalle()->pfrecPrincipal()->RecordCount(), 0);

    // Garnishments: their court case as the name, their own accounts.
    v.CboTipo->setCurrentIndex(2);
    QMetaObject::invokeMethod(v.CboTipo, "activated", Q_ARG(int, 2));
    EXPECT_EQ(v.lblLabels.value(1)->text(), QStringLiteral("Autos:"));
    codigoEn(v.Mtb.value(0), QStringLiteral("4"));
    EXPECT_TRUE(v.Mtb.value(1)->Text().startsWith(QStringLiteral("Gómez, Ramón")));
    EXPECT_EQ(v.detalle()->pfrecPrincipal()->RecordCount(), 2);
  });
}

// From the menu the branches start empty; a known bank lists its own.
TEST_F(CuentasBancarias, SucursalesDesdeElMenu) {
  abrir<frmSucBancarias>(158, [&](frmSucBancarias& s) {
    EXPECT_EQ(s.cl->pfrecPrincipal()->RecordCount(), 0);
    EXPECT_FALSE(habilitado(s, B::CmdAgregar));
    EXPECT_FALSE(s.boton(B::CmdAceptar)->isVisible());
    escribir(s.Ctb.value(0)->Texto(), QStringLiteral("999"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(s.cl->pfrecPrincipal()->RecordCount(), 0);
    EXPECT_FALSE(habilitado(s, B::CmdAgregar));
    s.Ctb.value(0)->setText(QString());
    escribir(s.Ctb.value(0)->Texto(), QStringLiteral("011"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(s.cl->pfrecPrincipal()->RecordCount(), 3);
    EXPECT_EQ(s.Mtb.value(1)->Text(), QStringLiteral("0010"));
    EXPECT_TRUE(habilitado(s, B::CmdAgregar));
    EXPECT_TRUE(habilitado(s, B::CmdImprimir));
    // A province that does not exist stops the save.
    pulsar(s, B::CmdModificar);
    s.Ctb.value(10)->setText(QStringLiteral("77"));
    guion->registros.clear();
    pulsar(s, B::CmdGrabar);
    EXPECT_TRUE(s.cl->IsModificando());
    EXPECT_TRUE(guion->textos().value(0).startsWith(mensaje(169).section(u'@', 0, 0).left(10)))
        << guion->textos().join('|').toStdString();
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(s, B::CmdCancel);
    EXPECT_TRUE(s.cl->IsBuscando());
  });
}

}  // namespace
}  // namespace pruebas
