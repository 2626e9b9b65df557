// The manual reconciliation (task 108) on the demo's main account
// (9430815/8, statement 1 of January 2026) worked from the menu as a clerk
// works it: the account typed, "Mostrar", rows clicked, the pair reconciled
// and annulled, refusals; the marks read back with SQL; the listing and the
// mark routines without the screen; a pair annulled from one side, with the
// reconciliation balances against the ledger; two users at once. Statement
// 2 (Fondo Federal Solidario, 8056747/9, January too) repeats lines of
// statement 1: it must never show or pair here.

#include "banks/BaseBancos.h"
#include "startup/InvariantesTesoreria.h"
#include "support/BaseDePruebas.h"
#include "support/EsperaProcesos.h"
#include "treasury/banks/ConciliacionManual.h"
#include "treasury/banks/frmConciliacionManual.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace pruebas {
namespace {

namespace CM = ConciliacionManual;

// The second clerk's statement on a thread of its own, waiting for the
// first clerk's locks; once it waits, the first does `luego` (if any) and
// commits. The second's outcome and message, after its rollback.
void SegundoEsperaAlPrimero(plataforma::Conexion& a, plataforma::Conexion& b, const QString& sql, const QString& luego,
                            const char* que, bool& segundo, QString& error) {
  std::atomic<bool> termino = false;
  std::thread otro([&] {
    segundo = b.ejecutar(sql);
    termino = true;
    error = b.ultimoError().mensaje;
    b.ejecutar(QStringLiteral("ROLLBACK"));
  });
  EXPECT_TRUE(pruebas::esperarBloqueo(a, b.pidServidor(), termino)) << que;
  if (!luego.isEmpty()) {
    EXPECT_TRUE(a.ejecutar(luego)) << que << ": " << a.ultimoError().mensaje.toStdString();
  }
  const bool confirmo = a.ejecutar(QStringLiteral("COMMIT"));
  otro.join();
  ASSERT_TRUE(confirmo);
}


class ConciliacionManualPrueba : public BaseBancos {
 protected:
  void TearDown() override {
    RegistroVentanas::Olvidar(QStringLiteral("frmConciliacionManual"));
    BaseBancos::TearDown();
  }

  // The first row of a grid's recordset that `cumple` picks (1-based; 0:
  // none); the recordset stays where it stood.
  template <class F>
  static int fila(ClaseForm* c, F cumple) {
    plataforma::Recordset* rs = c->pfrecPrincipal();
    if (!rs || !rs->abierto()) return 0;
    const int antes = rs->AbsolutePosition();
    int hallada = 0;
    for (int i = 1; i <= rs->RecordCount() && hallada == 0; ++i) {
      rs->setAbsolutePosition(i);
      if (cumple(*rs)) hallada = i;
    }
    if (antes > 0) rs->setAbsolutePosition(antes);
    return hallada;
  }
  static QString campo(ClaseForm* c, const char* nombre) {
    return c->pfrecPrincipal()->campo(QString::fromLatin1(nombre)).texto();
  }
  static int voucher(frmConciliacionManual& v, const char* tipo, const char* nro) {
    return fila(v.clItems(0), [&](const plataforma::Recordset& r) {
      return r.campo(QStringLiteral("origen_tipo")).texto() == QLatin1String(tipo) &&
             r.campo(QStringLiteral("origen_nro")).texto() == QLatin1String(nro) &&
             !r.campo(QStringLiteral("egreso")).texto().startsWith('-');
    });
  }
  static int linea(frmConciliacionManual& v, int orden) {
    return fila(v.clItems(1), [&](const plataforma::Recordset& r) {
      return r.campo(QStringLiteral("numero")).texto() == QLatin1String("1") &&
             r.campo(QStringLiteral("orden")).entero() == orden;
    });
  }
  // A click on row `fila` (1-based) of grid `i`, on a column it shows.
  static void clic(frmConciliacionManual& v, int i, int fila) {
    ASSERT_GT(fila, 0);
    QTableView* g = v.Grillas[size_t(i)];
    int columna = 0;
    while (g->isColumnHidden(columna)) ++columna;
    const QModelIndex idx = g->model()->index(fila - 1, columna);
    g->scrollTo(idx);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(idx).center());
    ASSERT_EQ(v.clItems(i)->pfrecPrincipal()->AbsolutePosition(), fila);
  }
  static int filas(frmConciliacionManual& v, int i) {
    plataforma::Recordset* rs = v.clItems(i)->pfrecPrincipal();
    return rs && rs->abierto() ? rs->RecordCount() : 0;
  }
  // The account and January 2026, then "Mostrar".
  static void mostrarEnero(frmConciliacionManual& v) {
    v.Mtb[2]->setFocus();
    escribirYEnter(v.Mtb[2], QStringLiteral("9430815/8"));
    v.Dtb[4]->setValue(QDate(2026, 1, 1));
    v.Dtb[5]->setValue(QDate(2026, 1, 31));
    v.DtbAux0->setValue(QDate(2026, 2, 10));
    QTest::mouseClick(v.Mostrar, Qt::LeftButton);
  }
  static QString marcaComprobante(const QString& tipo, const QString& nro) {
    return escalar(QStringLiteral("SELECT coalesce(conciliado, '-') || '/' || coalesce(to_char(fecha_concilia, 'DD/MM/YYYY'), '-')"
                                  " || '/' || coalesce(nro_resumen::text, '-') FROM owner_nalvo.comprobantes"
                                  " WHERE ejercicio = 2026 AND origen_tipo = '%1' AND origen_nro = %2")
                       .arg(tipo, nro));
  }
  static QString marcaLinea(int orden) {
    return escalar(QStringLiteral("SELECT coalesce(estado, '-') || '/' || coalesce(to_char(fecha_concilia, 'DD/MM/YYYY'), '-')"
                                  " || '/' || coalesce(origen_tipo, '-') || '/' || coalesce(origen_nro::text, '-')"
                                  " FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 1 AND orden = %1")
                       .arg(orden));
  }
  // The origins of the main account whose vouchers paired with statement 1
  // are not as many as the lines of statement 1 paired with them (a half
  // pair), each with both counts; empty when every pair is whole (as the
  // demo has them).
  static QString mediosPares() {
    return escalar(QStringLiteral(
        "WITH c AS (SELECT origen_tipo, origen_nro, count(*) AS n FROM owner_nalvo.qmb_comprobantes_conciliables("
        "  ARRAY['111210001']::varchar[], '-infinity', 'infinity', true, 'S', 'N', NULL, NULL)"
        "  WHERE conciliado = 'A' AND nro_resumen = 1 GROUP BY 1, 2),"
        " l AS (SELECT origen_tipo, origen_nro, count(*) AS n FROM owner_nalvo.qmb_resumenes_bancarios_mov"
        "  WHERE numero = 1 AND estado = 'A' AND origen_tipo IS NOT NULL GROUP BY 1, 2)"
        " SELECT coalesce(string_agg(origen_tipo || ' ' || origen_nro || ': ' || coalesce(c.n, 0) || ' comprobante(s), '"
        "  || coalesce(l.n, 0) || ' línea(s)', '; ' ORDER BY origen_tipo, origen_nro), '')"
        " FROM c FULL JOIN l USING (origen_tipo, origen_nro) WHERE c.n IS DISTINCT FROM l.n"));
  }
};

TEST_F(ConciliacionManualPrueba, ElFiltroLlenaYVaciaLasDosGrillas) {
  abrir<frmConciliacionManual>(108, [&](frmConciliacionManual& v) {
    // Opened: both grids empty, nothing to reconcile.
    EXPECT_EQ(v.lblLab[0]->text(), QStringLiteral(" 0 de 0"));
    for (int i : {0, 1}) {
      EXPECT_FALSE(v.CmdConciliarItem[size_t(i)]->isEnabled());
      EXPECT_FALSE(v.cmdAnularItem[size_t(i)]->isEnabled());
    }
    for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdGrabar, B::CmdAgregar})
      EXPECT_FALSE(v.boton(b)->isEnabled()) << nombreBoton(b);
    // Without an account "Mostrar" refuses.
    QTest::mouseClick(v.Mostrar, Qt::LeftButton);
    EXPECT_EQ(ultimoTexto(), mensaje(169).replace('@', QStringLiteral("una cuenta de banco válida")));

    mostrarEnero(v);
    EXPECT_EQ(v.Ctb[0]->Text(), QStringLiteral("011"));
    EXPECT_EQ(v.Ctb[1]->Text(), QStringLiteral("0220"));
    EXPECT_EQ(v.Mtb[3]->Text(), QStringLiteral("111210001"));
    EXPECT_EQ(filas(v, 1), 13);
    EXPECT_EQ(fila(v.clItems(1), [](const plataforma::Recordset& r) {
                return r.campo(QStringLiteral("numero")).texto() != QLatin1String("1");
              }),
              0)
        << "the lines grid keeps to the account's own statements";
    // Every voucher of the account in January: payment vouchers 1, 2 and 4,
    // the retention cheques (the annulled one also as its annulment), the
    // confirmed deposits; the deposit to confirm (BD 4) is not there.
    EXPECT_GT(voucher(v, "OB", "5"), 0);
    EXPECT_GT(voucher(v, "CA", "40012873"), 0);
    EXPECT_GT(voucher(v, "BD", "3"), 0);
    EXPECT_EQ(voucher(v, "BD", "4"), 0);
    EXPECT_GT(fila(v.clItems(0), [](const plataforma::Recordset& r) {
                return r.campo(QStringLiteral("origen_nro")).texto() == QLatin1String("40012874") &&
                       r.campo(QStringLiteral("egreso")).decimal().aTexto(2) == QLatin1String("-78000.00");
              }),
              0);
    const int todos = filas(v, 0);
    // The window's own rows, committed as soon as they are filled: a list
    // only shown leaves the session no transaction id (VACUUM keeps
    // nothing for it).
    EXPECT_EQ(todos, enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_comprob_concilmanu_v2")).toInt());
    EXPECT_EQ(todos, escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_comprob_concilmanu_v2 WHERE usuario = ") +
                             QString::number(CodUsuario))
                         .toInt());
    EXPECT_EQ(pruebas::xidDeSesion(base->admin(), ConexionPrincipal->pidServidor()), QStringLiteral("-"));
    // Ordered by document date first.
    EXPECT_EQ(v.clItems(0)->pfsCampoOrden, QStringLiteral("fecha_d,fecha_r,origen_tipo, origen_nro, ingreso"));

    // A date changed empties both grids; the work rows stay.
    v.Dtb[5]->DateTime()->setDate(QDate(2026, 1, 30));
    EXPECT_EQ(filas(v, 0) + filas(v, 1), 0);
    EXPECT_EQ(v.lblLab[1]->text(), QStringLiteral(" 0 de 0"));
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_comprob_concilmanu_v2")).toInt(), todos);
    v.Dtb[5]->DateTime()->setDate(QDate(2026, 1, 31));

    // Only what is not reconciled: lines 9, 10, 11 and 13.
    v.Check[6]->click();
    QTest::mouseClick(v.Mostrar, Qt::LeftButton);
    QStringList ordenes;
    for (int i = 1; i <= filas(v, 1); ++i) {
      v.clItems(1)->pfrecPrincipal()->setAbsolutePosition(i);
      ordenes << campo(v.clItems(1), "orden");
    }
    EXPECT_EQ(ordenes.join(','), QStringLiteral("9,10,11,13"));
    // Both first rows unreconciled: the pair is offered at once.
    EXPECT_TRUE(v.boton(B::CmdModificar)->isEnabled());
    EXPECT_LT(filas(v, 0), todos);
    EXPECT_EQ(fila(v.clItems(0), [](const plataforma::Recordset& r) {
                return r.campo(QStringLiteral("conciliado")).texto() != QLatin1String("N");
              }),
              0);
    // The registration date orders by it first.
    v.OptFechReg->click();
    EXPECT_EQ(filas(v, 0), 0);
    tecla(Qt::Key_F9);
    EXPECT_EQ(v.clItems(0)->pfsCampoOrden, QStringLiteral("fecha_r,fecha_d,origen_tipo, origen_nro, ingreso"));
    EXPECT_GT(filas(v, 0), 0);
    // "Pagado" gives its dates today's date and empties the grids.
    v.Check[7]->click();
    EXPECT_TRUE(v.Dtb[8]->isEnabled());
    EXPECT_EQ(v.Dtb[8]->Value(), Func_NalvoGeneral::FechaServidor(false).date());
    EXPECT_EQ(filas(v, 0) + filas(v, 1), 0);
    // F5 saves nothing; Esc closes.
    tecla(Qt::Key_F5);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
  });
}

TEST_F(ConciliacionManualPrueba, UnParSeConciliaSeUbicaYSeAnula) {
  abrir<frmConciliacionManual>(108, [&](frmConciliacionManual& v) {
    mostrarEnero(v);
    // Line 9 (500,000.00) with OB 5.
    clic(v, 1, linea(v, 9));
    clic(v, 0, voucher(v, "OB", "5"));
    ASSERT_TRUE(v.boton(B::CmdModificar)->isEnabled());
    pulsar(v, B::CmdModificar);
    EXPECT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("5")), QStringLiteral("A/10/02/2026/1"));
    EXPECT_EQ(marcaLinea(9), QStringLiteral("A/10/02/2026/OB/5"));
    EXPECT_EQ(campo(v.clItems(1), "descr_estado"), QStringLiteral("C.Aut"));

    // Either row finds the other.
    const int ob5 = voucher(v, "OB", "5"), l9 = linea(v, 9), l1 = linea(v, 1);
    clic(v, 0, 1);
    clic(v, 1, l1);  // off line 9 first: a click on the current row moves nothing
    clic(v, 1, l9);
    EXPECT_EQ(v.clItems(0)->pfrecPrincipal()->AbsolutePosition(), ob5);
    EXPECT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
    clic(v, 1, l1);
    clic(v, 0, ob5);
    EXPECT_EQ(v.clItems(1)->pfrecPrincipal()->AbsolutePosition(), l9);
    EXPECT_TRUE(v.boton(B::CmdBorrar)->isEnabled());
    EXPECT_FALSE(v.boton(B::CmdModificar)->isEnabled());

    // The pair annulled (678, Yes): both sides clean.
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(ultimoTexto(), mensaje(678));
    EXPECT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("5")), QStringLiteral("N/-/-"));
    EXPECT_EQ(marcaLinea(9), QStringLiteral("N/-/-/-"));

    // The item button of either side of a pair annuls the whole pair.
    for (int lado : {0, 1}) {
      clic(v, 1, linea(v, 9));
      clic(v, 0, voucher(v, "OB", "5"));
      pulsar(v, B::CmdModificar);
      ASSERT_EQ(marcaLinea(9), QStringLiteral("A/10/02/2026/OB/5"));
      clic(v, lado, lado == 0 ? voucher(v, "OB", "5") : linea(v, 9));
      ASSERT_TRUE(v.cmdAnularItem[size_t(lado)]->isEnabled());
      QTest::mouseClick(v.cmdAnularItem[size_t(lado)], Qt::LeftButton);
      EXPECT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("5")), QStringLiteral("N/-/-"))
          << "a pair annulled from side " << lado << " leaves its voucher paired";
      EXPECT_EQ(marcaLinea(9), QStringLiteral("N/-/-/-")) << "a pair annulled from side " << lado << " leaves its line";
    }

    // Another amount (line 10, 800,000.00, with OB 5) or no relation (line
    // 13, bank tax, with OB 6): 706 and nothing written.
    for (const auto& [orden, nro] : {std::pair{10, "5"}, {13, "6"}}) {
      clic(v, 1, linea(v, orden));
      clic(v, 0, voucher(v, "OB", nro));
      const int antes = int(guion->textos().size());
      pulsar(v, B::CmdModificar);
      EXPECT_EQ(int(guion->textos().size()), antes + 1);
      EXPECT_EQ(ultimoTexto(), mensaje(706));
      EXPECT_EQ(marcaLinea(orden), QStringLiteral("N/-/-/-"));
      EXPECT_FALSE(marcaComprobante(QStringLiteral("OB"), QString::fromLatin1(nro)).startsWith('A'));
    }

    // Line 13 alone: 'M' with the date and no origin; annulled again.
    clic(v, 1, linea(v, 13));
    ASSERT_TRUE(v.CmdConciliarItem[1]->isEnabled());
    QTest::mouseClick(v.CmdConciliarItem[1], Qt::LeftButton);
    EXPECT_EQ(marcaLinea(13), QStringLiteral("M/10/02/2026/-/-"));
    EXPECT_EQ(v.clItems(1)->pfrecPrincipal()->AbsolutePosition(), linea(v, 13));
    EXPECT_TRUE(v.cmdAnularItem[1]->isEnabled());
    QTest::mouseClick(v.cmdAnularItem[1], Qt::LeftButton);
    EXPECT_EQ(marcaLinea(13), QStringLiteral("N/-/-/-"));

    // OB 6 alone: 'M', no statement.
    clic(v, 0, voucher(v, "OB", "6"));
    QTest::mouseClick(v.CmdConciliarItem[0], Qt::LeftButton);
    EXPECT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("6")), QStringLiteral("M/10/02/2026/-"));
    EXPECT_EQ(campo(v.clItems(0), "descr_conciliado"), QStringLiteral("C.Man"));
    QTest::mouseClick(v.cmdAnularItem[0], Qt::LeftButton);
    EXPECT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("6")), QStringLiteral("N/-/-"));
  });
}

// Without the screen: the rows the routines refuse, the annulment row of a
// retention cheque, and the work rows of other users.
TEST_F(ConciliacionManualPrueba, LasMarcasSoloTocanLaFilaComoSeMostro) {
  CM::Filtro f;
  f.desde = QDate(2026, 1, 1);
  f.hasta = QDate(2026, 1, 31);
  f.cuentaBancaria = QStringLiteral("9430815/8");
  ejecutarAdmin(QStringLiteral("INSERT INTO owner_nalvo.tmp_qmb_comprob_concilmanu_v2 (usuario, origen_tipo, origen_nro)"
                               " SELECT cod_usuario, 'XX', 1 FROM owner_nalvo.usuarios WHERE usuario <> 'DEMO' LIMIT 1"));
  ASSERT_TRUE(CM::CargarComprobantes(f));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_comprob_concilmanu_v2 WHERE origen_tipo = 'XX'")),
            QStringLiteral("1"));

  const QDate hoy(2026, 2, 11);
  // The annulment of CA 40012874 is marked in its own columns: the
  // voucher's own mark and statement stay empty (an annulled cheque never
  // takes one).
  CM::Comprobante anulacion{QStringLiteral("REIM"), QStringLiteral("2026"), QStringLiteral("1"),
                            QStringLiteral("111210001"), QStringLiteral("CA"), QStringLiteral("40012874"),
                            std::nullopt, QStringLiteral("-78000.00")};
  ASSERT_TRUE(CM::MarcarComprobante(anulacion, 'A', hoy, QStringLiteral("1")));
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")));
  EXPECT_EQ(escalar(QStringLiteral("SELECT coalesce(conciliado, '-') || coalesce(nro_resumen::text, '-') || '/' ||"
                                   " conciliacion_anul || nro_resumen_anul || to_char(fecha_conc_anul, 'DDMM')"
                                   " FROM owner_nalvo.comprobantes_reim WHERE origen_nro = 40012874")),
            QStringLiteral("--/A11102"));

  // Refused with the reason, and nothing written.
  CM::Comprobante bd4{QStringLiteral("DEP"), QStringLiteral("2026"), {}, QStringLiteral("111210001"),
                      QStringLiteral("BD"), QStringLiteral("4"), QStringLiteral("100.00"), std::nullopt};
  CM::Comprobante ob1{QStringLiteral("REPA"), QStringLiteral("2026"), QStringLiteral("1"), QStringLiteral("111210001"),
                      QStringLiteral("OB"), QStringLiteral("1"), std::nullopt, QStringLiteral("1500000.0")};
  CM::Comprobante ob5{QStringLiteral("REPA"), QStringLiteral("2026"), QStringLiteral("4"), QStringLiteral("111210001"),
                      QStringLiteral("OB"), QStringLiteral("5"), std::nullopt, QStringLiteral("500000.0")};
  CM::Comprobante ob6{QStringLiteral("REPA"), QStringLiteral("2026"), QStringLiteral("4"), QStringLiteral("111210001"),
                      QStringLiteral("OB"), QStringLiteral("6"), std::nullopt, QStringLiteral("800000.00")};
  // Cancellation 5's cheque (annulled with it, state 4), transfer voucher 1
  // (annulled, 'D'), and the cheque of retention document 1 annulled here.
  CM::Comprobante repa5{QStringLiteral("REPA"), QStringLiteral("2026"), QStringLiteral("5"), QStringLiteral("111250002"),
                        QStringLiteral("CM"), QStringLiteral("51002343"), std::nullopt, QStringLiteral("420000.00")};
  CM::Comprobante tran1{QStringLiteral("TRAN"), QStringLiteral("2026"), QStringLiteral("1"), QStringLiteral("111210001"),
                        QStringLiteral("BS"), QStringLiteral("1"), std::nullopt, QStringLiteral("150000.00")};
  CM::Comprobante ca873{QStringLiteral("REIM"), QStringLiteral("2026"), QStringLiteral("1"), QStringLiteral("111210001"),
                        QStringLiteral("CA"), QStringLiteral("40012873"), std::nullopt, QStringLiteral("225900.00")};
  // Annulled behind its deposit, as an earlier release could (today's
  // database refuses it to every writer): written without the triggers.
  ejecutarAdmin(QStringLiteral("SET session_replication_role = replica;"
                               "UPDATE owner_nalvo.reim_quimbalda SET estado = 'A' WHERE ejercicio = 2026 AND docu_nro = 1;"
                               "RESET session_replication_role"));
  const CM::Linea l13{QStringLiteral("1"), QStringLiteral("3")}, l19{QStringLiteral("1"), QStringLiteral("9")},
      l22{QStringLiteral("2"), QStringLiteral("2")};
  const QString uno = QStringLiteral("1"), dos = QStringLiteral("2");
  struct Rechazo {
    const char* que;
    std::function<bool()> marcar;
    const char* motivo;
  };
  const Rechazo rechazos[] = {
      {"a deposit not confirmed", [&] { return CM::MarcarComprobante(bd4, 'M', hoy, std::nullopt); },
       "ya no existe como se mostró"},
      {"a payment voucher annulled", [&] { return CM::MarcarComprobante(repa5, 'M', hoy, std::nullopt); },
       "ya no existe como se mostró"},
      {"a transfer voucher annulled", [&] { return CM::MarcarComprobante(tran1, 'A', hoy, uno); },
       "ya no existe como se mostró"},
      {"a cheque of an annulled retention document", [&] { return CM::MarcarComprobante(ca873, 'M', hoy, std::nullopt); },
       "ya no existe como se mostró"},
      // "1500000.0" is its amount, and it is paired.
      {"a voucher reconciled again", [&] { return CM::MarcarComprobante(ob1, 'M', hoy, std::nullopt); },
       "ya está conciliado"},
      {"a voucher paired a second time from a line", [&] { return CM::MarcarLinea(l19, 'A', hoy, ob1); },
       "ya tiene su ítem"},
      {"a voucher paired with another account's statement", [&] { return CM::MarcarComprobante(ob5, 'A', hoy, dos); },
       "no es de la cuenta bancaria del resumen bancario 2"},
      {"a line paired with a voucher of another account", [&] { return CM::MarcarLinea(l22, 'A', hoy, ob5); },
       "no es de la cuenta bancaria del resumen"},
      {"an annulment of what is not reconciled", [&] { return CM::MarcarComprobante(ob6, 'N', QDate(), std::nullopt); },
       "no está conciliado (otro usuario"},
      {"a line annulled as the pair of a voucher it is not paired with",
       [&] { return CM::MarcarLinea(l13, 'N', QDate(), ob6); }, "no está conciliado con el comprobante OB 6"},
      {"a voucher annulled as paired with another statement",
       [&] { return CM::MarcarComprobante(ob1, 'N', QDate(), dos); }, "no está conciliado con el resumen bancario 2"},
  };
  for (const Rechazo& r : rechazos) {
    const int antes = int(guion->textos().size());
    EXPECT_FALSE(r.marcar()) << r.que;
    if (int(guion->textos().size()) != antes + 1) {
      ADD_FAILURE() << r.que << ": taken without a refusal";
      continue;
    }
    EXPECT_TRUE(guion->textos().last().contains(QString::fromUtf8(r.motivo)))
        << r.que << ": " << guion->textos().last().toStdString();
  }
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK")));
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.reim_quimbalda SET estado = 'D' WHERE ejercicio = 2026 AND docu_nro = 1"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT coalesce(conciliado, '-') FROM owner_nalvo.origenes_de_ingreso WHERE origen_tipo = 'BD'"
                                   " AND origen_nro = 4")),
            QStringLiteral("-"));
  EXPECT_EQ(marcaLinea(3), QStringLiteral("A/05/02/2026/OB/1"));
  EXPECT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("1")), QStringLiteral("A/05/02/2026/1"));

  // Amounts compare as numbers: "500000.0" pairs with 500,000.00; never
  // with statement 2's line of the same type, number and amount.
  EXPECT_TRUE(CM::ParValido(ob5, {QStringLiteral("1"), QStringLiteral("9")}));
  EXPECT_FALSE(CM::ParValido(ob5, {QStringLiteral("1"), QStringLiteral("10")}));
  EXPECT_FALSE(CM::ParValido(ob5, l22)) << "a voucher pairs with another account's line";
  ob5.egreso = QStringLiteral("500000.00");
  EXPECT_TRUE(CM::ParValido(ob5, {QStringLiteral("1"), QStringLiteral("9")}));
}

// A pair annulled from either side (item button on an 'A' row): both sides
// are freed at once, the book still ends where the ledger ends and the
// reconciled bank balance does not move (the voucher comes back as issued,
// its line as a bank debit); then the same pair reconciles again.
TEST_F(ConciliacionManualPrueba, UnParAnuladoDesdeUnLadoCuadraConElMayorYSeVuelveAConciliar) {
  const CM::Comprobante ob1{QStringLiteral("REPA"), QStringLiteral("2026"), QStringLiteral("1"),
                            QStringLiteral("111210001"), QStringLiteral("OB"), QStringLiteral("1"), std::nullopt,
                            QStringLiteral("1500000.00")};
  const CM::Linea l3{QStringLiteral("1"), QStringLiteral("3")};
  // Book and reconciled bank balance of Rentas Generales for January, cut
  // off at the end of February, by registration date.
  const auto saldos = [] {
    EXPECT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral(
        "CALL owner_nalvo.QMB_GENERAR_SALDOS_CONCILIA_V2(%1, '2026-01-01', '2026-01-31', '9430815/8', 0, 1,"
        " '2026-02-28', 'S', 'N', NULL, NULL, 2026)").arg(CodUsuario)));
    return enVentana(QStringLiteral("SELECT string_agg(tipo_item || ' ' || importe, ' | ' ORDER BY orden) FROM"
                                    " owner_nalvo.tmp_qmb_saldos_conciliacion WHERE tipo_item IN ('SALDO', 'TOTFIN')"));
  };
  const QString mayor = escalar(QStringLiteral(
      "SELECT sum(importe_debe - importe_haber) FROM owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a"
      " USING (ejercicio, asiento) WHERE r.cuenta = '111210001' AND a.fech_asien < '2026-02-01'"));
  const QString antes = saldos();
  ASSERT_TRUE(antes.startsWith(QStringLiteral("SALDO ") + mayor + QStringLiteral(" |"))) << antes.toStdString();
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK")));

  for (int lado : {0, 1}) {
    const bool ok = lado == 0 ? CM::MarcarComprobante(ob1, 'N', QDate(), std::nullopt)
                              : CM::MarcarLinea(l3, 'N', QDate(), std::nullopt);
    ASSERT_TRUE(ok && FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) << guion->textos().join('|').toStdString();
    EXPECT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("1")), QStringLiteral("N/-/-"))
        << "one side of a pair annulled alone (side " << lado << ")";
    EXPECT_EQ(marcaLinea(3), QStringLiteral("N/-/-/-")) << "one side of a pair annulled alone (side " << lado << ")";
    EXPECT_EQ(saldos(), antes) << "the reconciliation balances no longer agree with the ledger (side " << lado << ")";
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK")));
    // Reconciled again as the demo has it.
    const QDate dia(2026, 2, 5);
    ASSERT_TRUE(CM::MarcarComprobante(ob1, 'A', dia, l3.numero) && CM::MarcarLinea(l3, 'A', dia, ob1) &&
                FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT")))
        << guion->textos().join('|').toStdString();
    EXPECT_EQ(marcaLinea(3), QStringLiteral("A/05/02/2026/OB/1"));
    EXPECT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("1")), QStringLiteral("A/05/02/2026/1"));
  }
}

// Two users at the same moment on line 10: the second waits for the first,
// is refused with its reason, and keeps no mark. The first pairs the line
// with OB 6 (the second pairs it with OB 5), or annuls OB 6 (the second,
// whose list still shows it, pairs it).
TEST_F(ConciliacionManualPrueba, DosUsuariosALaVezSobreUnaLinea) {
  const auto par = [](const char* nro, const char* docu, const char* importe) {
    return QStringLiteral("SELECT owner_nalvo.qmb_conciliar_comprobante('REPA', 2026, %1, '111210001', 'OB', %2, %3, 'A',"
                          " '2026-02-12', 1); SELECT owner_nalvo.qmb_conciliar_linea(1, 10, 'A', '2026-02-12', 'OB', %2)")
        .arg(QString::fromLatin1(docu), QString::fromLatin1(nro), QString::fromLatin1(importe));
  };
  const QString estadoOb6 = escalar(QStringLiteral(
      "SELECT estado FROM owner_nalvo.comprobantes WHERE ejercicio = 2026 AND origen_tipo = 'OB' AND origen_nro = 6"));
  struct Caso {
    const char* que;
    QString primero, segundo;
    const char* motivo;
    QString linea10, ob6;
  };
  const Caso casos[] = {
      {"both pair the line", par("6", "4", "800000.00"), par("5", "4", "500000.00"), "ya está conciliado",
       QStringLiteral("A/12/02/2026/OB/6"), QStringLiteral("A/12/02/2026/1")},
      {"the first annuls the payment the second pairs",
       // Rejected by the bank (it is in transfer order 3), then annulled.
       QStringLiteral("UPDATE owner_nalvo.comprobantes SET rechazo_banco_otb = 'R02', estado = 3 WHERE ejercicio = 2026"
                      " AND origen_tipo = 'OB' AND origen_nro = 6"),
       par("6", "4", "800000.00"), "ya no existe como se mostró", QStringLiteral("N/-/-/-"), QStringLiteral("N/-/-")},
  };
  for (const Caso& c : casos) {
    plataforma::Conexion& a = abrirOtra(QStringLiteral("PC-A"));
    plataforma::Conexion& b = abrirOtra(QStringLiteral("PC-B"));
    ASSERT_TRUE(a.ejecutar(c.primero)) << c.que << ": " << a.ultimoError().mensaje.toStdString();
    bool segundo = true;
    QString error;
    SegundoEsperaAlPrimero(a, b, c.segundo, QString(), c.que, segundo, error);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_FALSE(segundo) << c.que;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.motivo))) << c.que << ": " << error.toStdString();
    EXPECT_EQ(marcaLinea(10), c.linea10) << c.que;
    EXPECT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("6")), c.ob6) << c.que;
    EXPECT_NE(marcaComprobante(QStringLiteral("OB"), QStringLiteral("5")).left(1), QStringLiteral("A")) << c.que;
    // Back as the demo has them (an annulled voucher stays annulled for
    // every writer: put back without the rules).
    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET estado = 'N', fecha_concilia = NULL,"
                                 " origen_tipo = NULL, origen_nro = NULL WHERE numero = 1 AND orden = 10;"
                                 " SET session_replication_role = replica;"
                                 " UPDATE owner_nalvo.comprobantes SET conciliado = 'N', fecha_concilia = NULL,"
                                 " nro_resumen = NULL, rechazo_banco_otb = NULL, estado = %1 WHERE ejercicio = 2026"
                                 " AND origen_tipo = 'OB' AND origen_nro = 6; RESET session_replication_role")
                      .arg(estadoOb6));
  }
}

// The pair of line 3 and OB 1 annulled at once from the vouchers' grid and
// from the lines' grid. The voucher's annulment has taken OB 1 (its first
// lock) when the line's annulment starts: the line's waits for the voucher
// before it takes the line, so the voucher's goes on to the line, commits,
// and the line's is refused as a pair another user annulled; or the line's
// runs first and the voucher's waits and is refused the same way. Never a
// deadlock; the reconciliation balances and every book stay the ledger's.
TEST_F(ConciliacionManualPrueba, UnParAnuladoDesdeLasDosGrillasALaVezNoSeTraba) {
  const QString comprobante = QStringLiteral(
      "SELECT owner_nalvo.qmb_conciliar_comprobante('REPA', 2026, 1, '111210001', 'OB', 1, 1500000.00, 'N', NULL, NULL)");
  const QString linea = QStringLiteral("SELECT owner_nalvo.qmb_conciliar_linea(1, 3, 'N', NULL, NULL, NULL)");
  struct Caso {
    const char* que;
    QString primero;  // the first clerk, holding what he did
    QString segundo;  // the second clerk, who waits
    QString despues;  // the first clerk, once the second waits
  };
  const Caso casos[] = {
      {"the vouchers' grid has taken OB 1",
       QStringLiteral("SELECT 1 FROM owner_nalvo.comprobantes WHERE ejercicio = 2026 AND docu_tipo = 'REPA' AND"
                      " docu_nro = 1 AND origen_tipo = 'OB' AND origen_nro = 1 FOR UPDATE"),
       linea, comprobante},
      {"the lines' grid annulled first", linea, comprobante, QString()},
  };
  for (const Caso& c : casos) {
    plataforma::Conexion& a = abrirOtra(QStringLiteral("PC-A"));
    plataforma::Conexion& b = abrirOtra(QStringLiteral("PC-B"));
    ASSERT_TRUE(a.ejecutar(c.primero)) << c.que << ": " << a.ultimoError().mensaje.toStdString();
    bool segundo = true;
    QString error;
    SegundoEsperaAlPrimero(a, b, c.segundo, c.despues, c.que, segundo, error);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_FALSE(segundo) << c.que;
    EXPECT_TRUE(error.contains(QStringLiteral("no está conciliado"))) << c.que << ": " << error.toStdString();
    EXPECT_EQ(marcaLinea(3), QStringLiteral("N/-/-/-")) << c.que;
    EXPECT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("1")), QStringLiteral("N/-/-")) << c.que;
    invariantes::comprobarLibrosConElMayor(&escalar, 2026, CodUsuario);
    base->admin().ejecutar(QStringLiteral("ROLLBACK"));
    // Reconciled again as the demo has it.
    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET estado = 'A', fecha_concilia ="
                                 " '2026-02-05', origen_tipo = 'OB', origen_nro = 1 WHERE numero = 1 AND orden = 3;"
                                 " UPDATE owner_nalvo.comprobantes SET conciliado = 'A', fecha_concilia = '2026-02-05',"
                                 " nro_resumen = 1 WHERE ejercicio = 2026 AND origen_tipo = 'OB' AND origen_nro = 1"));
  }
}

// The pair of line 10 and OB 6 annulled from the lines' grid by clerk Z
// while clerk X annuls it from the vouchers' grid and clerk Y makes it
// again. Z has read its line when it is held: a session holds the table of
// the retention documents' composition, which the search for the line's
// voucher reads (and Y's search too, once Y has taken OB 6). X annuls and
// commits; the holder lets go; Y's pair is in but not committed when Z
// goes on. Z judges the pair under the locks it writes under: refused as a
// line another clerk changed (or annuls the pair whole), never freeing the
// line alone beside its paired voucher, as it did when it compared the
// line with what it had read before the lock.
TEST_F(ConciliacionManualPrueba, UnParAnuladoDesdeSuLineaMientrasOtrosLoAnulanYLoRehacenQuedaEntero) {
  const QString par = QStringLiteral(
      "SELECT owner_nalvo.qmb_conciliar_comprobante('REPA', 2026, 4, '111210001', 'OB', 6, 800000.00, 'A', '2026-02-12',"
      " 1); SELECT owner_nalvo.qmb_conciliar_linea(1, 10, 'A', '2026-02-12', 'OB', 6)");
  plataforma::Conexion& z = abrirOtra(QStringLiteral("PC-Z"));
  plataforma::Conexion& x = abrirOtra(QStringLiteral("PC-X"));
  plataforma::Conexion& y = abrirOtra(QStringLiteral("PC-Y"));
  const auto titular = base->conectar(qEnvironmentVariable("PGUSER", QStringLiteral("postgres")),
                                      qEnvironmentVariable("PGPASSWORD"));
  ASSERT_TRUE(titular);
  // What earlier tests of the suite left on other pairs stays as it is.
  // (The read ends its transaction: it read the table held below.)
  const QString mediosAntes = mediosPares();
  base->admin().ejecutar(QStringLiteral("ROLLBACK"));
  ASSERT_TRUE(y.ejecutar(par) && y.ejecutar(QStringLiteral("COMMIT"))) << y.ultimoError().mensaje.toStdString();
  ASSERT_EQ(marcaLinea(10), QStringLiteral("A/12/02/2026/OB/6"));
  ASSERT_EQ(marcaComprobante(QStringLiteral("OB"), QStringLiteral("6")), QStringLiteral("A/12/02/2026/1"));

  ASSERT_TRUE(titular->ejecutar(QStringLiteral("LOCK TABLE owner_nalvo.reim_composicion IN ACCESS EXCLUSIVE MODE")))
      << titular->ultimoError().mensaje.toStdString();
  bool anulo = false;
  QString errorZ;
  std::atomic<bool> terminoZ = false;
  std::thread clerkZ([&] {
    anulo = z.ejecutar(QStringLiteral("SELECT owner_nalvo.qmb_conciliar_linea(1, 10, 'N', NULL, NULL, NULL)"));
    errorZ = z.ultimoError().mensaje;
    z.ejecutar(anulo ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    terminoZ = true;
  });
  EXPECT_TRUE(pruebas::esperarBloqueo(*titular, z.pidServidor(), terminoZ));
  EXPECT_FALSE(terminoZ) << "Z was not held after reading its line: " << errorZ.toStdString();

  EXPECT_TRUE(x.ejecutar(QStringLiteral("SELECT owner_nalvo.qmb_conciliar_comprobante_par('REPA', 2026, 4, '111210001',"
                                        " 'OB', 6, 800000.00, 'N', NULL, 1, 10)")) &&
              x.ejecutar(QStringLiteral("COMMIT")))
      << x.ultimoError().mensaje.toStdString();

  bool pareo = false;
  std::atomic<bool> terminoY = false;
  std::thread clerkY([&] {
    pareo = y.ejecutar(par);
    terminoY = true;
  });
  EXPECT_TRUE(pruebas::esperarBloqueo(*titular, y.pidServidor(), terminoY));
  ASSERT_TRUE(titular->ejecutar(QStringLiteral("COMMIT")));
  clerkY.join();
  EXPECT_TRUE(pareo) << y.ultimoError().mensaje.toStdString();
  // Y's pair is in, not committed: Z, gone on, waits for Y's rows (or,
  // having found the line before Y took it, is refused at once).
  EXPECT_TRUE(esperarQue([&] {
    return terminoZ || valorSQL(*titular, QStringLiteral("SELECT %1 = ANY (pg_blocking_pids(%2))")
                                              .arg(y.pidServidor())
                                              .arg(z.pidServidor())) == QLatin1String("t");
  }));
  ASSERT_TRUE(y.ejecutar(QStringLiteral("COMMIT"))) << y.ultimoError().mensaje.toStdString();
  clerkZ.join();

  EXPECT_TRUE(anulo || errorZ.contains(QStringLiteral("cambió")) || errorZ.contains(QStringLiteral("no está conciliado")))
      << errorZ.toStdString();
  const QString linea = marcaLinea(10);
  const QString ob6 = marcaComprobante(QStringLiteral("OB"), QStringLiteral("6"));
  EXPECT_TRUE((linea == QStringLiteral("N/-/-/-") && ob6 == QStringLiteral("N/-/-")) ||
              (linea == QStringLiteral("A/12/02/2026/OB/6") && ob6 == QStringLiteral("A/12/02/2026/1")))
      << "line 10 " << linea.toStdString() << ", OB 6 " << ob6.toStdString();
  EXPECT_EQ(mediosPares(), mediosAntes);
  // Back as the demo has them.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET estado = 'N', fecha_concilia = NULL,"
                               " origen_tipo = NULL, origen_nro = NULL WHERE numero = 1 AND orden = 10;"
                               " UPDATE owner_nalvo.comprobantes SET conciliado = NULL, fecha_concilia = NULL,"
                               " nro_resumen = NULL WHERE ejercicio = 2026 AND origen_tipo = 'OB' AND origen_nro = 6"));
}

// A suite of its own (a database of its own): the storm leaves the marks
// where it ends.
class ConciliacionEnTormenta : public ConciliacionManualPrueba {};

// A storm on statement 1: fifteen sessions at once, each a fixed sequence
// of thirty steps drawn from the automatic run of the account and the
// clerks' pairs and annulments (from the voucher, from the line, of the
// pair) on ten of its lines and their vouchers (payments, a retention
// cheque, deposits), each step committed or, refused, rolled back. No
// step ends in a deadlock, and the statement ends with every pair whole
// and every book equal to the ledger.
TEST_F(ConciliacionEnTormenta, UnaTormentaDeParesYAnulacionesNoDejaMediosParesNiSeTraba) {
  struct Par {
    const char* docuTipo;
    const char* docuNro;  // SQL: a number or NULL
    const char* origenTipo;
    const char* origenNro;
    const char* egreso;  // SQL: an amount or NULL
    int orden;           // its line of statement 1
  };
  static const Par pares[] = {
      {"REPA", "1", "OB", "1", "1500000.00", 3},      {"REPA", "2", "OB", "2", "1200000.00", 4},
      {"REPA", "2", "OB", "3", "2505000.00", 5},      {"REPA", "1", "CA", "40012871", "250000.00", 6},
      {"REPA", "4", "OB", "5", "500000.00", 9},       {"REPA", "4", "OB", "6", "800000.00", 10},
      {"REIM", "1", "CA", "40012873", "225900.00", 11}, {"DEP", "NULL", "BD", "1", "NULL", 1},
      {"DEP", "NULL", "BD", "2", "NULL", 2},          {"DEP", "NULL", "BD", "3", "NULL", 8},
  };
  const auto comprobante = [](const Par& p, const char* marca, const char* resumen) {
    return QStringLiteral("SELECT owner_nalvo.qmb_conciliar_comprobante('%1', 2026, %2, '111210001', '%3', %4, %5, '%6',"
                          " %7, %8)")
        .arg(QLatin1String(p.docuTipo), QLatin1String(p.docuNro), QLatin1String(p.origenTipo),
             QLatin1String(p.origenNro), QLatin1String(p.egreso), QLatin1String(marca),
             QLatin1String(*marca == 'A' ? "'2026-02-12'" : "NULL"), QLatin1String(resumen));
  };
  const auto paso = [&](std::mt19937& azar) {
    const Par& p = pares[azar() % std::size(pares)];
    switch (azar() % 5) {
      case 0:
        return QStringLiteral("CALL owner_nalvo.qmb_conciliacion_automatica_02('9430815/8')");
      case 1:
        return comprobante(p, "A", "1") +
               QStringLiteral("; SELECT owner_nalvo.qmb_conciliar_linea(1, %1, 'A', '2026-02-12', '%2', %3)")
                   .arg(p.orden)
                   .arg(QLatin1String(p.origenTipo), QLatin1String(p.origenNro));
      case 2:
        return comprobante(p, "N", "NULL");
      case 3:
        return QStringLiteral("SELECT owner_nalvo.qmb_conciliar_linea(1, %1, 'N', NULL, NULL, NULL)").arg(p.orden);
      default:
        return QStringLiteral("SELECT owner_nalvo.qmb_conciliar_comprobante_par('%1', 2026, %2, '111210001', '%3', %4,"
                              " %5, 'N', NULL, 1, %6)")
            .arg(QLatin1String(p.docuTipo), QLatin1String(p.docuNro), QLatin1String(p.origenTipo),
                 QLatin1String(p.origenNro), QLatin1String(p.egreso))
            .arg(p.orden);
    }
  };
  constexpr int kSesiones = 15;
  constexpr int kPasos = 30;
  std::vector<plataforma::Conexion*> sesiones;
  for (int i = 0; i < kSesiones; ++i) sesiones.push_back(&abrirOtra(QStringLiteral("PC-%1").arg(i)));
  std::vector<QStringList> fallas(kSesiones);
  std::vector<int> hechos(kSesiones, 0);
  std::vector<std::thread> hilos;
  for (int i = 0; i < kSesiones; ++i) {
    hilos.emplace_back([&, i] {
      std::mt19937 azar(1370 + unsigned(i));
      plataforma::Conexion& c = *sesiones[size_t(i)];
      for (int n = 0; n < kPasos; ++n) {
        if (c.ejecutar(paso(azar)) && c.ejecutar(QStringLiteral("COMMIT"))) {
          ++hechos[size_t(i)];
          continue;
        }
        const plataforma::ErrorBD e = c.ultimoError();
        // A refusal says why (the routines' QA7xx); a busy row (the
        // sessions' lock bound) is a wait that ended; anything else fails.
        if (!e.sqlstate.startsWith(QStringLiteral("QA7")) && e.sqlstate != QStringLiteral("55P03"))
          fallas[size_t(i)] << e.sqlstate + ' ' + e.mensaje;
        c.ejecutar(QStringLiteral("ROLLBACK"));
      }
    });
  }
  for (std::thread& h : hilos) h.join();
  int total = 0;
  for (int i = 0; i < kSesiones; ++i) {
    EXPECT_TRUE(fallas[size_t(i)].isEmpty()) << "session " << i << ": " << fallas[size_t(i)].join(" | ").toStdString();
    total += hechos[size_t(i)];
  }
  EXPECT_GT(total, 0);
  EXPECT_EQ(mediosPares(), QString());
  invariantes::comprobarLibrosConElMayor(&escalar, 2026, CodUsuario);
  base->admin().ejecutar(QStringLiteral("ROLLBACK"));
}

}  // namespace
}  // namespace pruebas
