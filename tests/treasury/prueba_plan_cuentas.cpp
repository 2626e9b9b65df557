// The chart of accounts: the treasury's coloured tree, the rules of its
// window, and the chart and account windows driven from the menu as a clerk
// drives them over the demo's fiscal year 2026.

#include "reports/BaseInformes.h"

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/ComboTextBox.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/frmSeleccion.h"
#include "lookups/CargaArbol.h"
#include "support/BaseDePruebas.h"
#include "support/DialogoGuionado.h"
#include "treasury/common/ArbolPlanCuentas.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/masterdata/ReglasPlanCuentas.h"
#include "treasury/masterdata/TareasMaestros.h"
#include "treasury/masterdata/frmLUP_CuentaDetalle.h"
#include "treasury/masterdata/frmLUP_Cuentas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <thread>

namespace pruebas {
namespace {

using B = BotonEstandar;
using namespace ReglasPlanCuentas;

constexpr int kAzul = 0x0000FF;
constexpr int kNegro = 0;
constexpr int kGris = 0xC0C0C0;

// ---------------------------------------------------------------------------
// Rules without a database

TEST(ColoresPlanDeCuentas, TablaDeCasos) {
  const std::pair<const char*, int> casos[] = {
      {"111280000", kAzul},  // the transit rubro
      {"111280001", kNegro}, {"111280100", kNegro},  // transit accounts, also at level 6
      {"111210000", kAzul},  {"111210100", kAzul},   // a bank's rubro and a level-6 bank
      {"111210101", kNegro}, {"111210001", kNegro},
      {"211490000", kAzul},  {"211490001", kNegro}, {"211490100", kNegro},
      {"111200000", kGris},  {"111100000", kGris},  {"311100000", kGris}, {"211410001", kGris},
  };
  for (const auto& [cuenta, color] : casos)
    EXPECT_EQ(int(Glob_QMB::ColorCuentaPlan(QString::fromLatin1(cuenta)).rgb() & 0xFFFFFF), color) << cuenta;
}

TEST(BotonesPlanDeCuentas, TablaDeCasos) {
  struct Caso {
    const char* cuenta;
    int hijos;
    bool agregar, modificar, borrar;
  } casos[] = {
      {"111210000", 3, true, false, false},   // a bank rubro: add only
      {"111210100", 2, true, true, false},    // a level-6 bank with accounts
      {"111210101", 0, false, true, true},    // a bank account
      {"111280000", 3, true, false, false},   {"111280100", 0, false, true, true},  // transit: add under the rubro only
      {"112110000", 9, true, false, false},   {"112110001", 0, false, true, false},  // 11211: never deleted
      {"211490000", 8, true, false, false},   {"211490001", 0, false, true, true},
      {"216210100", 0, false, true, true},    {"211990000", 1, true, false, false},
      {"211410001", 0, false, true, false},   // a liability leaf elsewhere: change only
      {"211400000", 3, false, false, false},  // a liability with children
      {"111100000", 0, false, false, false},  // an asset elsewhere
      {"411110001", 0, false, false, false},
  };
  for (const Caso& c : casos) {
    const BotonesNodo b = BotonesSegunNodo(QString::fromLatin1(c.cuenta), c.hijos);
    EXPECT_EQ(b.agregar, c.agregar) << c.cuenta;
    EXPECT_EQ(b.modificar, c.modificar) << c.cuenta;
    EXPECT_EQ(b.borrar, c.borrar) << c.cuenta;
  }
  const BotonesNodo nada = BotonesSegunNodo(QString(), 0, false);
  EXPECT_FALSE(nada.agregar || nada.modificar || nada.borrar);
}

TEST(BorradoPlanDeCuentas, TablaDeCasos) {
  struct Caso {
    const char* cuenta;
    const char* padre;
    const char* tagPadre;
    int hijos;
    bool borrarPadre, mostrarAbuelo, desmarcarPadre;
  } casos[] = {
      // The only account of a non-physical bank: the bank goes too.
      {"111210201", "111210200", "N", 1, true, true, false},
      // One of several: the parent stays a totalizer.
      {"111210201", "111210200", "N", 2, false, false, false},
      // The only account under a physical level-6 account: it takes entries again.
      {"111210101", "111210100", "S", 1, false, false, true},
      // The only level-6 account under a bank rubro: the rubro always stays.
      {"111210100", "111210000", "N", 1, false, true, false},
      // Under 21199 the emptied rubro goes too; under 21149 nothing goes.
      {"211990100", "211990000", "N", 1, true, true, false},
      {"211490001", "211490000", "N", 1, false, false, false},
      // A transit group left empty stays, taking entries again.
      {"111280101", "111280100", "N", 1, false, true, true},
  };
  for (const Caso& c : casos) {
    NodoABorrar n{QString::fromLatin1(c.cuenta), QString::fromLatin1(c.padre), QString::fromLatin1(c.tagPadre), c.hijos};
    const PlanBorrado p = PlanDeBorrado(n);
    EXPECT_EQ(p.borrarPadre, c.borrarPadre) << c.cuenta << " " << c.hijos;
    EXPECT_EQ(p.mostrarAbuelo, c.mostrarAbuelo) << c.cuenta << " " << c.hijos;
    EXPECT_EQ(p.desmarcarPadre, c.desmarcarPadre) << c.cuenta << " " << c.hijos;
  }
  // The codes reach the statement quoted: the column is text.
  NodoABorrar n{QStringLiteral("111210201"), QStringLiteral("111210200"), QStringLiteral("N"), 1};
  EXPECT_EQ(SentenciasBorrado(QStringLiteral("t"), 2026, n, PlanDeBorrado(n)),
            QStringLiteral(" DELETE FROM t WHERE ejercicio = 2026   AND cuenta = '111210201';"
                           " DELETE FROM t WHERE ejercicio = 2026   AND cuenta = '111210200';"));
  EXPECT_TRUE(FaltaCuentaBancaria(QStringLiteral("111230100"), QStringLiteral("N")));
  EXPECT_FALSE(FaltaCuentaBancaria(QStringLiteral("111230100"), QStringLiteral("S")));
  EXPECT_FALSE(FaltaCuentaBancaria(QStringLiteral("111280100"), QStringLiteral("N")));
  EXPECT_FALSE(FaltaCuentaBancaria(QStringLiteral("111230101"), QStringLiteral("N")));
}

// ---------------------------------------------------------------------------
// The tree over the database

class PlanDeCuentas : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped()) return;
    conectarComo("DEMO");
    EjercicioActual = 2026;
    TareasMaestros::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    SesionDePrueba::TearDown();
  }

  // "<depth>|<code>|<colour>|<tag>|<key>" per node, in node order.
  static QStringList Lineas(const QTreeWidget& arbol) {
    QStringList l;
    for (QTreeWidgetItem* n : controles::NodosDelArbol(arbol)) {
      const int c = ColorDeNodo(*n);
      const QString color = c == kAzul ? QStringLiteral("A") : c == kGris ? QStringLiteral("G") : QStringLiteral("N");
      l << QStringLiteral("%1|%2|%3|%4|%5")
               .arg(controles::NivelNodo(n))
               .arg(Glob_QMB::CuentaDeNodo(n), color, Func_NalvoArbol::TagNodo(*n), Func_NalvoArbol::ClaveNodo(*n));
    }
    return l;
  }
  static QTreeWidgetItem* nodo(QTreeWidget& arbol, const QString& cuenta) {
    for (QTreeWidgetItem* n : controles::NodosDelArbol(arbol))
      if (Glob_QMB::CuentaDeNodo(n) == cuenta) return n;
    return nullptr;
  }
  // The node clicked as the user clicks it.
  static void elegir(frmLUP_Cuentas& v, const QString& cuenta) {
    QTreeWidgetItem* n = nodo(*v.ArbolCuentas, cuenta);
    ASSERT_TRUE(n) << cuenta.toStdString();
    for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) p->setExpanded(true);
    v.ArbolCuentas->scrollToItem(n);
    const QRect r = v.ArbolCuentas->visualItemRect(n);
    QTest::mouseClick(v.ArbolCuentas->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(v.ArbolCuentas->currentItem(), n) << cuenta.toStdString();
  }
  static void clic(VentanaABM& v, B b) { QTest::mouseClick(v.boton(b), Qt::LeftButton); }
  static bool habilitado(VentanaABM& v, B b) { return v.boton(b)->isEnabled(); }

  // Opens the chart from the menu (task 187) and lets the user work in it.
  void abrir(std::function<void(frmLUP_Cuentas&)> usuario) {
    guion->guionesModales.push_back(DialogoGuionado<frmLUP_Cuentas>(std::move(usuario), AlTerminar::Cerrar));
    Despachador::Despachar(187);
    EXPECT_TRUE(guion->guionesModales.empty()) << "the window did not open";
  }
  // The detail window the next button opens, worked by `usuario`.
  void detalle(std::function<void(frmLUP_CuentaDetalle&)> usuario) {
    guion->guionesModales.push_back(DialogoGuionado<frmLUP_CuentaDetalle>(std::move(usuario), AlTerminar::Dejar));
  }
  static void escribir(controles::MyTextBox* caja, const QString& texto) {
    caja->setText(QString());
    caja->Texto()->setFocus();
    QTest::keyClicks(caja->Texto(), texto);
  }
  static void escribir(controles::ComboTextBox* caja, const QString& texto) {
    caja->Texto()->setFocus();
    caja->Texto()->clear();
    QTest::keyClicks(caja->Texto(), texto);
  }
  static QString filas(const QString& condicion) {
    return escalar(QStringLiteral("SELECT string_agg(cuenta || ':' || cta_fisica || cta_banco || totalizadora, ','"
                                  " ORDER BY cuenta) FROM owner_nalvo.lup_cuentas WHERE ") + condicion);
  }

  GuionInteraccion guion;
};

TEST_F(PlanDeCuentas, ArbolDeUnaCuentaPorNivel) {
  // One account per level down to the transit rubro and one account below.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, cta_padre, totalizadora) VALUES"
      " (2091,'100000000','ACTIVO','N',NULL,'S'), (2091,'110000000','CORRIENTE','N','100000000','S'),"
      " (2091,'111000000','DISPONIBLE','N','110000000','S'), (2091,'111200000','BANCOS','N','111000000','S'),"
      " (2091,'111280000','TRANSITO','N','111200000','S'), (2091,'111280001','Depósitos','S','111280000','N'),"
      " (2091,'300000000','OTROS','N',NULL,'S')"));
  EjercicioActual = 2091;
  QTreeWidget arbol;
  const QStringList esperado = {"0|100000000|G|N|1n", "1|110000000|G|N|2n", "2|111000000|G|N|3n",
                                "3|111200000|G|N|4n", "4|111280000|A|N|5n", "5|111280001|N|S|6n",
                                "0|300000000|G|N|7n"};
  for (int vez = 0; vez < 2; ++vez) {  // a refill numbers the keys from 1n again
    Glob_QMB::CargarArbolPlanCuentas(arbol, QString());
    EXPECT_EQ(Lineas(arbol), esperado);
  }
  // The chain down to the transit account is open; other headings are not.
  EXPECT_TRUE(nodo(arbol, QStringLiteral("111280000"))->isExpanded());
  EXPECT_FALSE(nodo(arbol, QStringLiteral("300000000"))->isExpanded());
  EXPECT_EQ(arbol.currentItem(), arbol.topLevelItem(0));
  // With a prefix its accounts only, counted from its level.
  Glob_QMB::CargarArbolPlanCuentas(arbol, QStringLiteral("1112"));
  EXPECT_EQ(Lineas(arbol), (QStringList{"0|111200000|G|N|1n", "1|111280000|A|N|2n", "2|111280001|N|S|3n"}));
  // A year without chart: an empty tree with nothing selected.
  EjercicioActual = 2092;
  Glob_QMB::CargarArbolPlanCuentas(arbol, QString());
  EXPECT_EQ(arbol.topLevelItemCount(), 0);
  EXPECT_EQ(arbol.currentItem(), nullptr);
}

TEST_F(PlanDeCuentas, VentanaDelMenuColoreadaYBotonesPorPrefijo) {
  abrir([this](frmLUP_Cuentas& v) {
    EXPECT_EQ(v.windowTitle().startsWith(QStringLiteral("Actualización de Cuentas Contables")) ||
                  v.windowTitle().contains(QStringLiteral("Cuentas Contables")),
              true);
    EXPECT_EQ(controles::NodosDelArbol(*v.ArbolCuentas).size(),
              escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026")).toInt());
    const QStringList lineas = Lineas(*v.ArbolCuentas);
    EXPECT_TRUE(lineas.contains(QStringLiteral("4|111210000|A|N|6n"))) << lineas.mid(0, 8).join(' ').toStdString();
    EXPECT_TRUE(nodo(*v.ArbolCuentas, QStringLiteral("111210000"))->isExpanded());
    elegir(v, QStringLiteral("111210001"));
    EXPECT_EQ(v.Mtb1->Text(), QStringLiteral("111210001"));
    EXPECT_EQ(v.TextfieldsDesc1->Text(), QStringLiteral("Cta. Cte. Rentas Generales"));
    EXPECT_EQ(v.cl->pfrecPrincipal()->campo(QStringLiteral("cuenta")).texto(), QStringLiteral("111210001"));
    EXPECT_FALSE(habilitado(v, B::CmdAgregar));
    EXPECT_TRUE(habilitado(v, B::CmdModificar));
    EXPECT_TRUE(habilitado(v, B::CmdBorrar));
    // Under the transit rubro only the rubro takes new accounts.
    elegir(v, QStringLiteral("111280000"));
    EXPECT_TRUE(habilitado(v, B::CmdAgregar));
    EXPECT_FALSE(habilitado(v, B::CmdModificar));
    elegir(v, QStringLiteral("112110001"));
    EXPECT_TRUE(habilitado(v, B::CmdModificar));
    EXPECT_FALSE(habilitado(v, B::CmdBorrar));
    // Retentions are liabilities: the add is refused on the click.
    elegir(v, QStringLiteral("211490000"));
    ASSERT_TRUE(habilitado(v, B::CmdAgregar));
    clic(v, B::CmdAgregar);
    EXPECT_TRUE(habilitado(v, B::CmdCerrar));
  });
  EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Solo se puede agregar en el Activo")});
  EXPECT_EQ(guion->titulos(), QStringList{QStringLiteral("Quimbalda")});
}

TEST_F(PlanDeCuentas, BancoConSuCuentaGrabadoYBorradoEnUnBloque) {
  const QString cbu = QStringLiteral("0650030601843433542526");  // check digits right
  abrir([&](frmLUP_Cuentas& v) {
    // A bank (non-physical level 6) under the rubro of Banco Municipal.
    elegir(v, QStringLiteral("111230000"));
    detalle([&](frmLUP_CuentaDetalle& d) {
      EXPECT_EQ(d.Mtb(1)->Text(), QStringLiteral("111230100"));
      EXPECT_EQ(d.Mtb(17)->Text(), QStringLiteral("111230000"));
      EXPECT_TRUE(d.Cbo(3)->isEnabled()) << "the user chooses for a level-6 account";
      EXPECT_EQ(d.Cbo(3)->currentText(), QStringLiteral("No"));
      EXPECT_FALSE(d.Ctb(5)->isEnabled());
      escribir(d.Mtb(2), QStringLiteral("Banco Municipal - Sucursal Centro"));
      clic(d, B::CmdGrabar);
      EXPECT_FALSE(d.isVisible());
    });
    clic(v, B::CmdAgregar);
    EXPECT_EQ(v.Mtb1->Text(), QStringLiteral("111230100"));
    EXPECT_FALSE(habilitado(v, B::CmdCerrar));
    // A bank without an account may not be saved.
    clic(v, B::CmdGrabar);
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("Ha ingresado un Banco, debe ingresar una cuenta Bancaria"));
    ASSERT_TRUE(habilitado(v, B::CmdAgregar));
    // Its first account carries the bank data.
    detalle([&](frmLUP_CuentaDetalle& d) {
      EXPECT_EQ(d.Mtb(1)->Text(), QStringLiteral("111230101"));
      EXPECT_EQ(d.Cbo(3)->currentText(), QStringLiteral("Si"));
      EXPECT_FALSE(d.Cbo(3)->isEnabled());
      EXPECT_TRUE(d.Ctb(5)->isEnabled());
      EXPECT_TRUE(d.MtbCBU(10)->isEnabled());
      EXPECT_FALSE(d.Ctb(6)->isEnabled()) << "the branch waits for a bank";
      escribir(d.Mtb(2), QStringLiteral("Cta. Cte. Obras Barriales"));
      escribir(d.Ctb(5), QStringLiteral("065"));
      EXPECT_TRUE(d.Ctb(6)->isEnabled());
      escribir(d.Ctb(6), QStringLiteral("0030"));
      escribir(d.Mtb(7), QStringLiteral("7001234/5"));
      escribir(d.Ctb(8), QStringLiteral("CC"));
      escribir(d.Ctb(4), QStringLiteral("1"));
      escribir(d.MtbCBU(9), cbu);
      clic(d, B::CmdGrabar);
      EXPECT_TRUE(d.OKSalida);
    });
    clic(v, B::CmdAgregar);
    EXPECT_EQ(v.Mtb1->Text(), QStringLiteral("111230101"));
    // Not committed yet: another session does not see them.
    EXPECT_EQ(filas(QStringLiteral("ejercicio=2026 AND cuenta LIKE '1112301%'")), QStringLiteral("<null>"));
    clic(v, B::CmdGrabar);
    EXPECT_TRUE(habilitado(v, B::CmdCerrar));
    EXPECT_EQ(filas(QStringLiteral("ejercicio=2026 AND cuenta LIKE '1112301%'")),
              QStringLiteral("111230100:NSS,111230101:SSN"));
    // Deleting the bank's only account asks whether the bank goes too.
    elegir(v, QStringLiteral("111230101"));
    guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespSi};
    clic(v, B::CmdBorrar);
    EXPECT_EQ(Glob_QMB::CuentaDeNodo(v.ArbolCuentas->currentItem()), QStringLiteral("111230000"));
  });
  EXPECT_EQ(guion->textos().mid(1), (QStringList{mensaje(8), mensaje(573)}));
  EXPECT_EQ(filas(QStringLiteral("ejercicio=2026 AND cuenta LIKE '1112301%'")), QStringLiteral("<null>"));
}

TEST_F(PlanDeCuentas, CancelarDejaElPlanComoEstaba) {
  const QString antes = filas(QStringLiteral("ejercicio=2026 AND cuenta LIKE '11122%'"));
  abrir([&](frmLUP_Cuentas& v) {
    const int nodos = controles::NodosDelArbol(*v.ArbolCuentas).size();
    elegir(v, QStringLiteral("111220000"));
    detalle([&](frmLUP_CuentaDetalle& d) {
      escribir(d.Mtb(2), QStringLiteral("Nuevo Banco de Santa Fe - Sucursal Norte"));
      clic(d, B::CmdGrabar);
    });
    clic(v, B::CmdAgregar);
    ASSERT_EQ(v.Mtb1->Text(), QStringLiteral("111220100"));
    // Closing is refused in the middle of an edit; Esc reaches Cancelar.
    v.close();
    EXPECT_TRUE(v.isVisible());
    guion->respuestasMensaje = {plataforma::RespSi};
    QTest::keyClick(v.ArbolCuentas->isEnabled() ? static_cast<QWidget*>(v.ArbolCuentas) : &v, Qt::Key_Escape);
    EXPECT_EQ(controles::NodosDelArbol(*v.ArbolCuentas).size(), nodos);
    EXPECT_EQ(Glob_QMB::CuentaDeNodo(v.ArbolCuentas->currentItem()), QStringLiteral("111220000"));
    EXPECT_TRUE(habilitado(v, B::CmdCerrar));
  });
  EXPECT_TRUE(guion->textos().contains(mensaje(9)));
  EXPECT_EQ(filas(QStringLiteral("ejercicio=2026 AND cuenta LIKE '11122%'")), antes);
}

TEST_F(PlanDeCuentas, ProponeElCodigoSiguienteBajoSuPadre) {
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, cta_banco, cta_padre,"
      " totalizadora) VALUES (2026,'111290000','Otros Bancos','N','S','111200000','S'),"
      " (2026,'111290100','Banco A','S','S','111290000','N'), (2026,'111290300','Banco B','N','S','111290000','S'),"
      " (2026,'111290301','Cuenta B1','S','S','111290300','N')"));
  struct Caso {
    const char* padre;
    const char* propuesta;
    const char* fisica;  // the new account's cuenta física and whether it may be chosen
    bool eligeFisica;
  } casos[] = {
      {"111290000", "111290400", "No", true},   // after 01 and 03 in digits 6-7
      {"111290300", "111290302", "Si", false},  // under a non-physical bank: physical
      {"111290100", "111290101", "No", false},  // under a physical account: not
      {"111280000", "111280100", "No", false},  // transit: never physical
  };
  abrir([&](frmLUP_Cuentas& v) {
    for (const Caso& c : casos) {
      elegir(v, QString::fromLatin1(c.padre));
      detalle([&](frmLUP_CuentaDetalle& d) {
        EXPECT_EQ(d.Mtb(1)->Text(), QString::fromLatin1(c.propuesta)) << c.padre;
        EXPECT_EQ(d.Cbo(3)->currentText(), QString::fromLatin1(c.fisica)) << c.padre;
        EXPECT_EQ(d.Cbo(3)->isEnabled(), c.eligeFisica) << c.padre;
        EXPECT_EQ(d.Ctb(5)->isEnabled(), d.Cbo(3)->currentText() == QStringLiteral("Si")) << c.padre;
        // Cancelar, or Esc, which closes the window the same way.
        if (c.padre[4] == '8') QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else clic(d, B::CmdCancel);
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.OKSalida);
      });
      clic(v, B::CmdAgregar);
      EXPECT_FALSE(habilitado(v, B::CmdGrabar)) << "an add left unsaved can only be cancelled";
      guion->respuestasMensaje = {plataforma::RespSi};
      clic(v, B::CmdCancel);
    }
  });
}

TEST_F(PlanDeCuentas, ClaveBancariaYDatosDeUnaCuentaFisica) {
  abrir([&](frmLUP_Cuentas& v) {
    elegir(v, QStringLiteral("111220002"));
    detalle([&](frmLUP_CuentaDetalle& d) {
      EXPECT_FALSE(d.Cbo(3)->isEnabled());
      // Bank and branch stay as they are once vouchers of the year use the account.
      EXPECT_EQ(d.Ctb(5)->isEnabled(), !d.CuentaUsadaEnComprobantes());
      EXPECT_TRUE(d.Ctb(8)->isEnabled());
      EXPECT_FALSE(d.Ctb(5)->TextCombo().isEmpty());
      struct Caso {
        const char* cbu;
        bool valida;
      } casos[] = {
          {"3300401502206057898091", false},  // wrong 22nd digit
          {"3300401602206057898090", false},  // wrong 8th digit
          {"330040150220605789809", false},   // 21 digits
          {"33004015022060578980A0", false},  // a letter
          {"3300401502206057898090", true},
      };
      for (const Caso& c : casos) {
        guion->registros.clear();
        escribir(d.MtbCBU(9), QString::fromLatin1(c.cbu));
        clic(d, B::CmdGrabar);
        EXPECT_EQ(d.OKSalida, c.valida) << c.cbu << " " << guion->textos().join('|').toStdString();
        if (!c.valida) {
          EXPECT_EQ(guion->textos().value(0), mensaje(190).replace(u'@', QStringLiteral("CBU"))) << c.cbu;
        }
      }
    });
    clic(v, B::CmdModificar);
    clic(v, B::CmdGrabar);
  });
  EXPECT_EQ(escalar(QStringLiteral("SELECT cbu FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cuenta='111220002'")),
            QStringLiteral("3300401502206057898090"));
}

// An account's parent exists while accounts hang from it, for a writer
// with plain SQL as for the windows: each attempt is refused and leaves
// nothing written, also when it meets the other clerk's work not yet
// committed (the attempt waits, the other commits, the attempt sees it).
struct IntentoCuenta {
  const char* caso;
  const char* antes;    // committed by the other clerk before the attempt
  const char* titular;  // left uncommitted by the other clerk while the attempt runs
  const char* intento;
  const char* estado;   // SQLSTATE of the refusal
  const char* queda;    // the accounts 1112307% afterwards
  bool termina = true;  // the other clerk commits once the attempt waits; else he never ends
};

TEST_F(PlanDeCuentas, LaCuentaMadreExisteMientrasTengaHijas) {
  // A bank (not physical) with its one account, and a physical account
  // with none, under the rubro of Banco Municipal.
  const QString kFijar = QStringLiteral(
      "DELETE FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta ~ '^11123(07|08)';"
      "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, cta_banco, cta_padre,"
      " totalizadora) VALUES (2026, '111230700', 'Banco de prueba', 'N', 'S', '111230000', 'S'),"
      " (2026, '111230701', 'Cta. de prueba', 'S', 'S', '111230700', 'N'),"
      " (2026, '111230800', 'Cta. física de prueba', 'S', 'S', '111230000', 'N')");
  const QString kAlta = QStringLiteral(
      "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_padre)"
      " VALUES (2026, '111230702', 'Otra cuenta', '111230700')");
  const QString kBorrarBanco = QStringLiteral(
      "DELETE FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta IN ('111230701', '111230700')");
  const QString kQueda = QStringLiteral(
      "SELECT coalesce(string_agg(cuenta, ',' ORDER BY cuenta), '-') FROM owner_nalvo.lup_cuentas"
      " WHERE ejercicio = 2026 AND cuenta LIKE '1112307%'");
  const IntentoCuenta casos[] = {
      {"alta bajo una madre borrada", "B", nullptr, "A", "QA170", "-"},
      {"alta mientras otro borra la madre", nullptr, "B", "A", "QA170", "-"},
      // The wait ends, within its bound, with the busy row's state (59).
      {"alta mientras otro borra la madre y no termina", nullptr, "B", "A", "55P03", "111230700,111230701", false},
      {"borrado de la madre mientras otro agrega una cuenta", nullptr, "A", "B", "QA103",
       "111230700,111230701,111230702"},
      {"borrado de una madre con cuentas", nullptr, nullptr,
       "DELETE FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta = '111230700'", "QA103",
       "111230700,111230701"},
      // The demo's 920000000 names no account of the next level by its
      // code, but 921100001 names it as its parent.
      {"borrado de una madre cuya cuenta salta niveles", nullptr, nullptr,
       "DELETE FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta = '920000000'", "QA103",
       "111230700,111230701"},
      {"cuenta llevada bajo una madre que no existe", nullptr, nullptr,
       "UPDATE owner_nalvo.lup_cuentas SET cta_padre = '111239900' WHERE ejercicio = 2026 AND cuenta = '111230701'",
       "QA170", "111230700,111230701"},
  };
  const auto sql = [&](const char* t) {
    return QString(t) == "B" ? kBorrarBanco : QString(t) == "A" ? kAlta : QString(t);
  };
  for (const IntentoCuenta& c : casos) {
    SCOPED_TRACE(c.caso);
    ejecutarAdmin(kFijar);
    plataforma::Conexion& escritor = abrirOtra(QStringLiteral("psql-1"));
    plataforma::Conexion& otro = abrirOtra(QStringLiteral("psql-2"));
    ASSERT_TRUE(escritor.ejecutar(QStringLiteral("SET lock_timeout = '60s'")));
    if (c.antes) {
      ASSERT_TRUE(otro.ejecutar(sql(c.antes)) && otro.ejecutar(QStringLiteral("COMMIT")));
    }
    bool hecho = true;
    if (c.titular) {
      ASSERT_TRUE(otro.ejecutar(sql(c.titular)));
    }
    if (c.titular && c.termina) {
      EXPECT_TRUE(ConfirmarAlEsperar(otro, escritor.pidServidor(), [&] { hecho = escritor.ejecutar(sql(c.intento)); }));
    } else {
      hecho = escritor.ejecutar(sql(c.intento));
    }
    EXPECT_FALSE(hecho);
    EXPECT_EQ(escritor.ultimoError().sqlstate, QString(c.estado));
    escritor.ejecutar(QStringLiteral("COMMIT"));
    otro.ejecutar(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(escalar(kQueda), QString(c.queda));
  }

  // The windows: an account added under a parent another clerk deleted
  // while the account window was open, then while it was being saved; the
  // last account of a bank deleted, with the bank, while another clerk is
  // adding an account under the bank, then once he has added it.
  ejecutarAdmin(kFijar);
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("otra-pc"));
  plataforma::Conexion& vigilante = abrirOtra(QStringLiteral("vigia"));
  const QString kBorrarFisica =
      QStringLiteral("DELETE FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta = '111230800'");
  guion->respuestasMensaje = {plataforma::RespAceptar, plataforma::RespSi, plataforma::RespAceptar,
                              plataforma::RespSi,      plataforma::RespSi, plataforma::RespSi,
                              plataforma::RespAceptar, plataforma::RespSi, plataforma::RespSi,
                              plataforma::RespAceptar};
  abrir([&](frmLUP_Cuentas& v) {
    for (bool pendiente : {false, true}) {
      elegir(v, QStringLiteral("111230800"));
      detalle([&](frmLUP_CuentaDetalle& d) {
        ASSERT_EQ(d.Mtb(1)->Text(), QStringLiteral("111230801"));
        escribir(d.Mtb(2), QStringLiteral("Cta. nueva de prueba"));
        ASSERT_TRUE(otra.ejecutar(kBorrarFisica)) << otra.ultimoError().mensaje.toStdString();
        if (pendiente) {
          EXPECT_TRUE(ConfirmarAlEsperar(otra, ConexionPrincipal->pidServidor(), [&] { clic(d, B::CmdGrabar); }));
        } else {
          ASSERT_TRUE(otra.ejecutar(QStringLiteral("COMMIT")));
          clic(d, B::CmdGrabar);
        }
        EXPECT_FALSE(d.OKSalida);
        EXPECT_TRUE(d.isVisible());
        clic(d, B::CmdCerrar);
      });
      clic(v, B::CmdAgregar);
      EXPECT_FALSE(habilitado(v, B::CmdGrabar));
      ejecutarAdmin(QStringLiteral(
          "INSERT INTO owner_nalvo.lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, cta_banco, cta_padre,"
          " totalizadora) VALUES (2026, '111230800', 'Cta. física de prueba', 'S', 'S', '111230000', 'N')"));
      clic(v, B::CmdCancel);
    }
    ASSERT_TRUE(otra.ejecutar(kAlta));
    elegir(v, QStringLiteral("111230701"));
    {
      // Refused at once: watched from a third session, the delete never
      // waits for the other clerk's add.
      std::atomic<bool> terminado{false};
      bool espero = false;
      std::thread vigia(
          [&] { espero = pruebas::esperarBloqueo(vigilante, ConexionPrincipal->pidServidor(), terminado) && !terminado; });
      clic(v, B::CmdBorrar);
      terminado = true;
      vigia.join();
      EXPECT_FALSE(espero) << "the delete waited for the add";
    }
    ASSERT_TRUE(otra.ejecutar(QStringLiteral("COMMIT")));
    clic(v, B::CmdBorrar);
    EXPECT_TRUE(nodo(*v.ArbolCuentas, QStringLiteral("111230701")));
  });
  // Message 408, "@ no existe para @.", with the routine's two values.
  QString sinMadre = mensaje(408);
  sinMadre.replace(sinMadre.indexOf('@'), 1, QStringLiteral("La cuenta madre 111230800"));
  sinMadre.replace(QStringLiteral("@"), QStringLiteral("el ejercicio 2026"));
  EXPECT_EQ(guion->textos(), (QStringList{sinMadre, mensaje(9), sinMadre, mensaje(9), mensaje(8), mensaje(573),
                                          mensaje(59), mensaje(8), mensaje(573), mensaje(3)}));
  EXPECT_EQ(escalar(kQueda), QStringLiteral("111230700,111230701,111230702"));
  EXPECT_EQ(filas(QStringLiteral("ejercicio = 2026 AND cuenta LIKE '1112308%'")), QStringLiteral("111230800:SSN"));
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND cuenta ~ '^11123(07|08)'"));
}

// The chart printed from its window, with the program's own template.
class ImpresionPlanDeCuentas : public BaseInformes {
 protected:
  void SetUp() override {
    BaseInformes::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
    TareasMaestros::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
    EjercicioActual = 2026;
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    BaseInformes::TearDown();
  }
};

TEST_F(ImpresionPlanDeCuentas, ImprimeLasCuentasDelEjercicioMostrado) {
  GuionInteraccion guion;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("plan.pdf"));
  guion->guionesModales.push_back([](QDialog& d) {
    auto& v = static_cast<frmLUP_Cuentas&>(d);
    v.show();
    QTest::mouseClick(v.boton(B::CmdImprimir), Qt::LeftButton);
    v.close();
    return 0;
  });
  guion->guionesModales.push_back([pdf](QDialog&) {
    EXPECT_TRUE(Func_NalvoImpresion::RptActivo().exportarPdf(pdf));
    return int(QDialog::Accepted);
  });
  Despachador::Despachar(187);
  EXPECT_TRUE(guion->guionesModales.empty());
  EXPECT_FALSE(Func_NalvoImpresion::HuboErrorReporte()) << Func_NalvoImpresion::TextoErrorReporte().toStdString();
  const QString texto = textoPdf(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("Plan de Cuentas"))) << texto.left(400).toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("111210001")));
  const QString cuentas =
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT count(*) FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026"))
          .texto();
  EXPECT_TRUE(texto.contains(QStringLiteral("Cuentas del ejercicio: ") + cuentas)) << cuentas.toStdString();
}

}  // namespace
}  // namespace pruebas
