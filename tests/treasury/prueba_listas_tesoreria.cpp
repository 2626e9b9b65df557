// The treasury's selection lists over the demo, driven as a clerk drives
// them: the filter accepted with F5, then a row chosen with Enter (or the
// list left with Esc); each hands back the key of the chosen demo row.

#include "access/SesionDePrueba.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/VentanaFiltro.h"
#include "forms/frmSeleccion.h"
#include "platform/Conexion.h"
#include "treasury/common/ListasSeleccion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace pruebas {
namespace {

using namespace Glob_QMB;

// A filter with one numeric row over `campo` of `tabla`.
class FiltroLista : public VentanaFiltro {
 public:
  FiltroLista(const QString& tabla, const QString& campo) {
    setObjectName(QStringLiteral("frmFiltroLista"));
    auto* l = new QVBoxLayout(this);
    auto* chk = new QCheckBox(QStringLiteral("&Número"), this);
    l->addWidget(chk);
    l->addWidget(numero);
    for (const char* nombre : {"CmdAceptar", "CmdCancelar"}) {
      auto* b = new QPushButton(QString::fromLatin1(nombre), this);
      b->setObjectName(QString::fromLatin1(nombre));
      l->addWidget(b);
    }
    l->addWidget(BarradeEstado());
    sNomTablaPrincipal = tabla;
    AgregarFiltro(tabla, campo, chk, numero);
    TerminarCarga();
  }
  controles::numberBox* numero = new controles::numberBox(this);
};

class ListasTesoreria : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped()) return;
    entrarComo(QStringLiteral("DEMO"));
  }

  // The filter accepted with F5, nothing ticked (or left with Esc).
  void filtro(bool aceptar = true) {
    guion->guionesModales.push_back([aceptar](QDialog& d) {
      d.show();
      d.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
      QTest::keyClick(QApplication::focusWidget(), aceptar ? Qt::Key_F5 : Qt::Key_Escape);
      return d.result();
    });
  }
  // In the list: the row whose column `columna` holds `valor`, then Enter;
  // an empty value leaves the list with Esc.
  void lista(int columna, const QString& valor) {
    guion->guionesModales.push_back([this, columna, valor](QDialog& d) {
      auto& v = static_cast<frmSeleccion&>(d);
      v.show();
      QApplication::setActiveWindow(&v);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      titulo = v.windowTitle();
      QAbstractButton* aceptar = v.boton(BotonEstandar::CmdAceptar);
      aceptarVisible = aceptar && aceptar->isVisible();
      QTableView* g = v.Grilla();
      filas = g->model()->rowCount();
      if (valor.isEmpty()) {
        QTest::keyClick(g, Qt::Key_Escape);
        return 0;
      }
      int fila = columna < 0 ? 0 : -1;
      for (int i = 0; i < filas && fila < 0; ++i)
        if (g->model()->index(i, columna).data().toString().trimmed() == valor) fila = i;
      elegida.clear();
      for (int c = 0; fila >= 0 && c < g->model()->columnCount(); ++c)
        elegida << g->model()->index(fila, c).data().toString().trimmed();
      EXPECT_GE(fila, 0) << "no row with " << valor.toStdString();
      g->setFocus();
      g->setCurrentIndex(g->model()->index(std::max(fila, 0), 0));
      QTest::keyClick(g, Qt::Key_Return);
      return 0;
    });
  }

  GuionInteraccion guion;
  QString titulo;
  bool aceptarVisible = false;
  int filas = -1;
  QStringList elegida;  // the values of the row chosen
};

TEST_F(ListasTesoreria, CuentasBancariasYTiposDeMovimiento) {
  const QStringList cuenta =
      escalar("SELECT cuenta || '|' || nro_cuenta || '|' || cod_banco || '|' || num_sucursal || '|' || denominacion"
              " FROM owner_nalvo.lup_cuentas WHERE ejercicio=2026 AND cta_banco='S' AND cta_fisica='S'"
              " ORDER BY cuenta LIMIT 1")
          .split(u'|');
  ASSERT_EQ(cuenta.size(), 5) << cuenta.join('|').toStdString();
  QString banco = QStringLiteral("x"), sucursal, nro, denominacion;
  lista(4, cuenta[0]);
  EXPECT_EQ(SeleccionarCuentaBancaria(banco, sucursal, nro, denominacion), cuenta[1]);
  EXPECT_EQ(titulo, QStringLiteral("Selección de Cuentas"));
  EXPECT_EQ(QStringList({nro, banco, sucursal, denominacion}), QStringList({cuenta[0], cuenta[2], cuenta[3], cuenta[4]}));
  // Left without a choice: nothing handed back, nothing written.
  lista(0, {});
  EXPECT_EQ(SeleccionarCuentaBancaria(banco, sucursal, nro, denominacion), QString());
  EXPECT_EQ(banco, cuenta[2]);

  QString banco2, sucursal2;
  lista(3, cuenta[1]);
  EXPECT_EQ(SeleccionarCuentaBancariaTodosEjercicios(banco2, sucursal2), cuenta[1]);
  EXPECT_EQ(banco2 + '/' + sucursal2, cuenta[2] + '/' + cuenta[3]);

  const QString tipo = escalar("SELECT min(codigo) FROM owner_nalvo.qmb_tipo_movimientos_conc");
  lista(0, tipo);
  EXPECT_EQ(SeleccionarTipoMovimientoBancario(), tipo);
  EXPECT_EQ(filas, escalar("SELECT count(*) FROM owner_nalvo.qmb_tipo_movimientos_conc").toInt());
}

TEST_F(ListasTesoreria, DocumentosDelEjercicioTrasSuFiltro) {
  // A bank transfer: its number and its year.
  const QString tran = escalar("SELECT max(docu_nro) FROM owner_nalvo.comprobantes_tran WHERE ejercicio=2026");
  FiltroLista transferencias(QStringLiteral("OWNER_NALVO.COMPROBANTES_TRAN"), QStringLiteral("docu_nro"));
  QString ejercicio;
  filtro();
  lista(3, tran);
  EXPECT_EQ(SeleccionarTransferencia(transferencias, ejercicio, {}), tran);
  EXPECT_EQ(ejercicio, QStringLiteral("2026"));
  EXPECT_EQ(titulo, QStringLiteral("Selección de Transferencias Bancarias"));
  EXPECT_EQ(transferencias.windowTitle(), QStringLiteral("Filtro de Transferencias Bancarias"));

  // Income documents: in mode RO the type comes back too.
  const QString din = escalar("SELECT max(docu_nro) FROM owner_nalvo.ingresos WHERE docu_tipo='DIN' AND estado IS NULL");
  FiltroLista ingresos(QStringLiteral("OWNER_NALVO.QMB_VIS_INGRESOS"), QStringLiteral("docu_nro"));
  QString tipoDoc = QStringLiteral("RO");
  filtro();
  lista(4, din);
  EXPECT_EQ(SeleccionarIngreso(ingresos, QStringLiteral("CONSULTA_INGRESOS"), kBuscando, tipoDoc, {}), din.toInt());
  EXPECT_EQ(tipoDoc, QStringLiteral("DIN"));
  EXPECT_TRUE(aceptarVisible);
  // While the caller adds, the list is for looking only.
  filtro();
  lista(0, {});
  EXPECT_EQ(SeleccionarIngreso(ingresos, QStringLiteral("CONSULTA_INGRESOS"), kAgregando, tipoDoc, {}), 0);
  EXPECT_FALSE(aceptarVisible);
  EXPECT_EQ(titulo, QStringLiteral("Selección de Otros Ingresos"));
  // A cancelled filter hands back nothing and shows no list.
  filtro(false);
  EXPECT_EQ(SeleccionarDin(ingresos, QStringLiteral("CONSULTA_INGRESOS"), kBuscando, tipoDoc, {}), 0);

  // A payment-order cancellation: its year and number.
  const QString cance = escalar("SELECT max(nro_cance) FROM owner_nalvo.qmb_vis_egresos_canceop WHERE ejercicio=2026");
  FiltroLista cancelaciones(QStringLiteral("OWNER_NALVO.QMB_VIS_EGRESOS_CANCEOP"), QStringLiteral("nro_cance"));
  int anio = 0;
  long long nro = 0;
  filtro();
  lista(0, cance);
  EXPECT_TRUE(SeleccionarCancelacion(cancelaciones, anio, nro, {}, QStringLiteral("OP")));
  EXPECT_EQ(QString::number(anio) + '/' + QString::number(nro), QStringLiteral("2026/") + cance);
  EXPECT_EQ(cancelaciones.windowTitle(), QStringLiteral("Filtro Cancelación de Ordenes de Pago"));
  // Without an order or voucher column in the filter: one row per
  // cancellation of the kind, whatever its vouchers.
  EXPECT_EQ(QString::number(filas), escalar("SELECT count(*) FROM owner_nalvo.egresos WHERE tipo_cance='P'"));
  // A filter on a voucher column reads the vouchers: the cancellations that
  // paid by that cheque number.
  const QString cheque = escalar("SELECT min(origen_nro) FROM owner_nalvo.qmb_vis_egresos_canceop WHERE origen_nro > 0");
  const QString deCheque = escalar("SELECT min(nro_cance) FROM owner_nalvo.qmb_vis_egresos_canceop WHERE origen_nro=" + cheque);
  FiltroLista porVale(QStringLiteral("OWNER_NALVO.QMB_VIS_EGRESOS_CANCEOP"), QStringLiteral("origen_nro"));
  filtro();
  lista(0, deCheque);
  EXPECT_TRUE(SeleccionarCancelacion(porVale, anio, nro, QStringLiteral("origen_nro=") + cheque, QStringLiteral("OP")));
  EXPECT_EQ(QString::number(nro), deCheque);
  EXPECT_EQ(QString::number(filas),
            escalar("SELECT count(*) FROM (SELECT DISTINCT nro_cance, cod_prov, razon_social, fecha_de_registro::date,"
                    " estado, tipo_de_proveedor, ejercicio FROM owner_nalvo.qmb_vis_egresos_canceop WHERE origen_nro=" +
                    cheque + ") x"));
  // A filter on an order reads the orders too: the annulled cancellation 5
  // had paid order 6; the list holds the rows of the cancellations of that
  // order only.
  const int todas = filas;
  FiltroLista porOrden(QStringLiteral("OWNER_NALVO.QMB_VIS_EGRESOS_CANCEOP"), QStringLiteral("nro_op"));
  filtro();
  lista(0, QStringLiteral("5"));
  EXPECT_TRUE(SeleccionarCancelacion(porOrden, anio, nro, QStringLiteral("nro_op=6"), QStringLiteral("OP")));
  EXPECT_EQ(nro, 5);
  EXPECT_EQ(QString::number(filas),
            escalar("SELECT count(*) FROM (SELECT DISTINCT nro_cance, cod_prov, razon_social, fecha_de_registro::date,"
                    " estado, tipo_de_proveedor, ejercicio FROM owner_nalvo.qmb_vis_egresos_canceop WHERE nro_op=6) x"));
  EXPECT_LT(filas, todas);

  // Tax retentions, saving schemes and payable debt: their numbers.
  FiltroLista reim(QStringLiteral("OWNER_NALVO.REIM_QUIMBALDA"), QStringLiteral("RT.docu_nro"));
  filtro();
  lista(0, QStringLiteral("1"));
  EXPECT_EQ(SeleccionarREIM(reim, QStringLiteral("REIM"), {}), 1);
  const QString aif = escalar("SELECT max(numero) FROM owner_nalvo.qmb_ahorro_cab");
  FiltroLista esquemas(QStringLiteral("OWNER_NALVO.QMB_AHORRO_CAB"), QStringLiteral("numero"));
  filtro();
  lista(1, aif);
  EXPECT_EQ(SeleccionarEsquemaAIF(esquemas, QStringLiteral("PROGCAJ_ESQUEMA_AIF"), {}), aif.toLongLong());
  const QString deuda = escalar("SELECT max(numero) FROM owner_nalvo.qmb_deuda_cab");
  FiltroLista deudas(QStringLiteral("OWNER_NALVO.QMB_DEUDA_CAB"), QStringLiteral("numero"));
  filtro();
  lista(1, deuda);
  EXPECT_EQ(SeleccionarDeudaExigible(deudas, QStringLiteral("PROGCAJ_DEUDA"), {}), deuda.toLongLong());
  EXPECT_EQ(titulo, QStringLiteral("Selección de Deuda Exigible del Ejercicio"));
}

TEST_F(ListasTesoreria, DepositosConSusItemsYFilasDelUsuario) {
  // Browsing the income deposits: only the origins with clearing lines.
  ClaseForm llamador;
  llamador.ausNombreTarea = QStringLiteral("DEPOSITOS");
  llamador.pfsNomLogicoTabla = QStringLiteral("Orígenes de Ingreso");
  FiltroLista depositos(QStringLiteral("OWNER_NALVO.ORIGENES_DE_INGRESO"), QStringLiteral("OI.origen_nro"));
  filtro();
  lista(-1, QStringLiteral("primera"));
  const QString origen = SeleccionarOrigenesIngreso(depositos, llamador, {});
  ASSERT_GE(elegida.size(), 6);
  EXPECT_EQ(origen, elegida[5] + ',' + elegida[2]);
  EXPECT_NE(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_clering_comp WHERE origen_tipo='%1' AND "
                                   "origen_nro=%2")
                        .arg(elegida[5], elegida[2])),
            QStringLiteral("0"));
  EXPECT_EQ(titulo, QStringLiteral("Selección de Filtro Orígenes de Ingreso"));
  EXPECT_EQ(depositos.windowTitle(), QStringLiteral("Filtro Orígenes de Ingreso"));
  EXPECT_LE(filas, escalar("SELECT count(DISTINCT (origen_tipo, origen_nro)) FROM owner_nalvo.qmb_clering_comp").toInt());

  // The income report rows: only the user's own are listed.
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_qmb_ingresos_rpt (usuario, ejercicio, docu_tipo, docu_nro)"
                               " VALUES (%1, 2026, 'DIN', 501), (%1, 2026, 'REDO', 502), (%1 + 1000, 2026, 'DIN', 503)")
                    .arg(CodUsuario));
  FiltroLista reporte(QStringLiteral("OWNER_NALVO.TMP_QMB_INGRESOS_RPT"), QStringLiteral("docu_nro"));
  QString tipoDoc = QStringLiteral("RO");
  filtro();
  lista(4, QStringLiteral("502"));
  EXPECT_EQ(SeleccionarIngresoReporte(reporte, QStringLiteral("REIM"), kBuscando, tipoDoc, {}), 502);
  EXPECT_EQ(tipoDoc, QStringLiteral("REDO"));
  EXPECT_EQ(filas, 2);
  ejecutarAdmin(QStringLiteral("DELETE FROM owner_nalvo.tmp_qmb_ingresos_rpt WHERE docu_nro BETWEEN 501 AND 503"));

  // The documents related to an income document: a list to look at.
  lista(0, {});
  MostrarDinRelacionados(QStringLiteral("DIN"), escalar("SELECT max(docu_nro) FROM owner_nalvo.ingresos WHERE "
                                                        "docu_tipo='DIN'")
                                                    .toLongLong());
  EXPECT_EQ(titulo, QStringLiteral("Selección de DIN Relacionados"));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

// The documents related to an income document are filled apart from the
// window's edit: once their list is closed no connection of the program
// keeps a transaction id, for a reader as for a writer, and an edit open on
// the main connection ("Modificar" holds the document's row) keeps what it
// held.
TEST_F(ListasTesoreria, LosDocumentosRelacionadosNoRetienenUnaTransaccion) {
  const QString din = escalar("SELECT max(docu_nro) FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='DIN'");
  const auto xid = [](const std::unique_ptr<plataforma::Conexion>& c) {
    return xidDeSesion(base->admin(), c->pidServidor());
  };
  const auto mostrar = [&] {
    lista(0, {});
    MostrarDinRelacionados(QStringLiteral("DIN"), din.toLongLong());
    EXPECT_EQ(titulo, QStringLiteral("Selección de DIN Relacionados"));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  };
  for (const char* usuario : {"CONSULTA", "DEMO"}) {
    SCOPED_TRACE(usuario);
    entrarComo(QString::fromLatin1(usuario));
    mostrar();
    EXPECT_EQ(xid(ConexionPrincipal), QStringLiteral("-"));
    EXPECT_EQ(xid(ConexionAuxiliar), QStringLiteral("-"));
  }
  const QString documento =
      QStringLiteral("SELECT 1 FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=%1 ").arg(din);
  ASSERT_TRUE(ConexionPrincipal->ejecutar(documento + QStringLiteral("FOR NO KEY UPDATE")));
  const QString edicion = xid(ConexionPrincipal);
  ASSERT_NE(edicion, QStringLiteral("-"));
  mostrar();
  EXPECT_EQ(xid(ConexionPrincipal), edicion);
  EXPECT_EQ(xid(ConexionAuxiliar), QStringLiteral("-"));
  EXPECT_FALSE(abrirOtra(QStringLiteral("PC2")).ejecutar(documento + QStringLiteral("FOR UPDATE NOWAIT")))
      << "the edit's row was let go";
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
}

}  // namespace
}  // namespace pruebas
