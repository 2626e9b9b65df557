// Every listing that fills the clerk's work rows only to show or print them,
// from the menu as a reader (CONSULTA) and as a writer (DEMO): once its
// preview is up, and after it is closed, the session holds no transaction
// id. One that kept it would keep VACUUM from removing what any other
// session left dead, in every table of the cluster, for as long as the
// clerk sat at the menu.

#include "treasury/BaseLibros.h"
#include "support/DialogoGuionado.h"

#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "reports/frmRptGenerico.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/cashplan/TareasCaja.h"
#include "treasury/cashplan/frmFiltroListadoCAIF.h"
#include "treasury/listings/FilasCuentaBancaria.h"
#include "treasury/listings/FrmFiltroResumenMovDiarios.h"
#include "treasury/listings/frmFiltroBalance.h"
#include "treasury/listings/frmFiltroCompoSaldoCaja.h"
#include "treasury/listings/frmFiltroLibroBancos.h"
#include "treasury/listings/frmFiltroLibroCaja.h"
#include "treasury/listings/frmFiltroListadoResumenBancario.h"
#include "treasury/listings/frmFiltroListadoSaldosConciliacion.h"
#include "treasury/listings/frmFiltroOPCanceladas.h"
#include "treasury/listings/frmFiltrosCheques.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::TextoErrorReporte;

namespace {

// How a listing reaches its preview from the menu.
enum class Forma {
  Filtro,            // the filter accepted, the launcher prints
  FiltroQueImprime,  // the filter prints by itself and stays open until closed
  FiltroConSaldo,    // the filter accepted, the opening balance confirmed, then printed
  ConsultaGenerica,  // the query window: "Filtrar", then "Imprimir"
};

struct Listado {
  const char* nombre;
  int tarea;
  Forma forma;
  // The clerk's choices in the filter window, before Aceptar.
  std::function<void(QDialog&)> elegir;
};

template <class V>
std::function<void(QDialog&)> en(std::function<void(V&)> f) {
  return [f](QDialog& d) { f(static_cast<V&>(d)); };
}

const QDate kEnero(2026, 1, 1);

void tildar(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2)); }

const std::vector<Listado>& listados() {
  static const std::vector<Listado> l = {
      {"libro banco", 185, Forma::FiltroQueImprime, en<frmFiltroLibroBancos>([](frmFiltroLibroBancos& f) {
         f.DtbDesdeAux5->setValue(kEnero);
         f.DtbHastaAux5->setValue(QDate(2026, 3, 31));
       })},
      {"libro banco por fecha de documento", 128, Forma::FiltroQueImprime,
       en<frmFiltroLibroBancos>([](frmFiltroLibroBancos& f) {
         f.DtbDesdeAux5->setValue(kEnero);
         f.DtbHastaAux5->setValue(QDate(2026, 3, 31));
       })},
      {"libro caja", 179, Forma::Filtro, en<frmFiltroLibroCaja>([](frmFiltroLibroCaja& f) {
         f.DtbDesde1->setValue(QDate(2026, 1, 21));
         f.DtbDesde2->setValue(QDate(2026, 1, 21));
       })},
      {"saldos de tesorería", 102, Forma::Filtro, en<frmFiltroLibroCaja>([](frmFiltroLibroCaja& f) {
         f.DtbDesde1->setValue(kEnero);
         f.DtbDesde2->setValue(QDate(2026, 1, 31));
       })},
      {"composición del saldo de caja", 154, Forma::Filtro,
       en<frmFiltroCompoSaldoCaja>([](frmFiltroCompoSaldoCaja& f) { f.DtbFechaHasta()->setValue(QDate(2026, 1, 20)); })},
      {"resumen de movimientos diarios", 197, Forma::Filtro,
       en<FrmFiltroResumenMovDiarios>([](FrmFiltroResumenMovDiarios& f) { f.DtbDesde1->setValue(QDate(2026, 1, 20)); })},
      {"balance", 101, Forma::Filtro, en<frmFiltroBalance>([](frmFiltroBalance& f) {
         f.DtbDesde1->setValue(kEnero);
         f.DtbHasta1->setValue(QDate(2026, 1, 31));
       })},
      {"saldos de conciliación", 110, Forma::FiltroConSaldo,
       en<frmFiltroListadoSaldosConciliacion>([](frmFiltroListadoSaldosConciliacion& f) {
         pruebas::Teclear(f.cuenta->MtbDesde3, QStringLiteral("9430815/8"));
         f.DtbHasta0->setValue(QDate(2026, 1, 31));
         f.DtbHasta11->setValue(QDate(2026, 2, 28));
       })},
      {"comprobantes emitidos", 193, Forma::Filtro, en<frmFiltroChequesEmitidos>([](frmFiltroChequesEmitidos& f) {
         f.FechaDesde(frmFiltroChequesEmitidos::kFilaFecha)->setValue(kEnero);
         f.FechaHasta(frmFiltroChequesEmitidos::kFilaFecha)->setValue(QDate(2026, 2, 28));
       })},
      {"órdenes de pago canceladas", 196, Forma::ConsultaGenerica,
       en<frmFiltroOPCanceladas>([](frmFiltroOPCanceladas& f) {
         tildar(f.Check[5]);
         f.FechaDesde(5)->setValue(kEnero);
         f.FechaHasta(5)->setValue(QDate(2026, 3, 31));
       })},
      {"cuenta ahorro inversión financiamiento", 104, Forma::FiltroQueImprime,
       en<frmFiltroListadoCAIF>([](frmFiltroListadoCAIF& f) {
         f.DtbDesde2->setValue(kEnero);
         f.DtbHasta2->setValue(QDate(2026, 1, 31));
       })},
      {"consulta de conciliación", 109, Forma::ConsultaGenerica,
       en<frmFiltroListadoResumenBancario>([](frmFiltroListadoResumenBancario& f) {
         f.DtbDesdeAux6->setValue(kEnero);
         f.DtbHastaAux6->setValue(QDate(2026, 3, 31));
       })},
  };
  return l;
}

class ListadosSinTransaccion : public pruebas::BaseLibros {
 protected:
  void SetUp() override {
    BaseLibros::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Func_NalvoInvocaciones::RegistrarConsultasEnDespachador();
  }
  // The listings' windows, and the cash programme's (its listing, task 104).
  void registrarVentanas() override {
    BaseLibros::registrarVentanas();
    TareasCaja::RegistrarVentanas();
  }
  void TearDown() override {
    // The next test finds the session it expects.
    entrarComo(QStringLiteral("DEMO"));
    BaseLibros::TearDown();
  }
  static void entrarComo(const QString& usuario) {
    pruebas::GuionInteraccion g;
    ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionPrincipal, usuario, usuario.toLower()))
        << g->textos().join(u'|').toStdString();
    CodUsuario =
        sql(QStringLiteral("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario = '%1'").arg(usuario)).toInt();
  }
  static QString xid() { return pruebas::xidDeSesion(base->admin(), ConexionPrincipal->pidServidor()); }

  // The listing from the menu up to its preview, where `enVista` runs;
  // whether the preview opened.
  static bool mostrar(const Listado& l, const std::function<void()>& enVista) {
    pruebas::GuionInteraccion guion;
    guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespSi, plataforma::RespSi};
    bool vista = false;
    auto filtro = [&l](QDialog& d) {
      // Active, as a clerk's window is: the keys typed go to it.
      d.show();
      d.activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; })) << l.nombre;
      l.elegir(d);
      QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      // A window that prints by itself stays open: the clerk closes it.
      if (l.forma == Forma::FiltroQueImprime && d.isVisible()) QTest::keyClick(&d, Qt::Key_Escape);
      return d.result();
    };
    auto alVer = [&](QDialog&) {
      vista = true;
      enVista();
      return int(QDialog::Accepted);
    };
    if (l.forma == Forma::ConsultaGenerica) {
      guion->guionesModales.push_back([](QDialog& d) {
        auto& v = static_cast<frmRptGenerico&>(d);
        v.show();
        QTest::mouseClick(v.CmdFiltrar, Qt::LeftButton);
        QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
        QTest::keyClick(&v, Qt::Key_Escape);
        return d.result();
      });
    }
    guion->guionesModales.push_back(filtro);
    if (l.forma == Forma::FiltroConSaldo) {
      // The balance the dialog proposes, confirmed.
      guion->guionesModales.push_back([](QDialog& d) {
        d.show();
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
        return d.result();
      });
    }
    guion->guionesModales.push_back(alVer);
    CodFormularioActual = QString::number(l.tarea);
    Despachador::Despachar(l.tarea);
    EXPECT_FALSE(HuboErrorReporte()) << l.nombre << ": " << TextoErrorReporte().toStdString();
    EXPECT_TRUE(vista) << l.nombre << ": " << guion->textos().join(u'|').toStdString();
    return vista;
  }
};

TEST_F(ListadosSinTransaccion, NingunListadoDejaLaSesionConUnaTransaccion) {
  for (const char* usuario : {"CONSULTA", "DEMO"}) {
    entrarComo(QString::fromLatin1(usuario));
    for (const Listado& l : listados()) {
      SCOPED_TRACE(std::string(usuario) + " " + l.nombre);
      mostrar(l, [] { EXPECT_EQ(xid(), QStringLiteral("-")) << "with the preview up"; });
      EXPECT_EQ(xid(), QStringLiteral("-")) << "after the window closed";
    }
  }
}

// With the bank book shown and closed, VACUUM removes what another session
// deleted meanwhile: nothing of the clerk's session keeps it.
TEST_F(ListadosSinTransaccion, VacuumQuitaLoQueOtraSesionBorroTrasElLibroBanco) {
  entrarComo(QStringLiteral("CONSULTA"));
  ASSERT_TRUE(mostrar(listados().front(), [] {}));
  EXPECT_TRUE(pruebas::vacuumQuitaLoMuerto(base->admin()));
}

}  // namespace
