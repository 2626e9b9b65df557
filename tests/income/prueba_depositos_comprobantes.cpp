// Deposits of retention and transfer vouchers against the database: which
// pending vouchers a deposit is offered (clearing, currency, "DF"), two
// clerks who cannot take the same voucher, the save under the final number
// (and 582 for the second clerk), the confirmation with its entry and the
// retention documents it deposits, the deletion that frees the vouchers,
// a replacement voucher taken out of a deposit without touching its
// annulled predecessor, two deposits of one retention document
// confirmed at once by two clerks, and a deposit whose voucher was
// annulled behind it (as an older annulment left it) neither saved nor
// confirmed.
//
// Fixture (one database per suite): REIM 3 with vouchers OB 901 (30,000.00,
// pesos), EFP 77 (cash, 15,000.00), IN 5 (transit, 5,000.00), OB 902 on a
// line of 0 and OB 903 on an account in Patacones (7,000.00); REIM 4 with
// OB 910 annulled and its replacement OB 911 (8,000.00) on the same line.
// The demo's REIM 2 waits for the deposit of OB 326 (pesos, 30,000.00) and
// EFP 1 (cash, 15,000.00). The demo's transfer deposit BD 5 holds TRAN 4;
// TRAN 3 is pending.

#include "BaseIngresos.h"

#include "treasury/common/SeccionesDeposito.h"
#include "treasury/income/DepositosComprobantes.h"
#include "treasury/income/GrabacionDepositos.h"

#include <utility>

namespace {

namespace C = DepositosComprobantes;
namespace D = DepositosIngreso;
using C::Clase;

class DepositosComprobantesPrueba : public pruebas::BaseIngresos {
 protected:
  static void SetUpTestSuite() {
    pruebas::BaseIngresos::SetUpTestSuite();
    preparado = false;
  }
  void SetUp() override {
    pruebas::BaseIngresos::SetUp();
    if (HasFatalFailure() || IsSkipped() || preparado) return;
    preparado = true;
    for (const char* s : {
             "INSERT INTO owner_nalvo.reim_quimbalda VALUES (2026,'REIM',3,'2026-02-02','2026-01-16','2026-01-31','N',"
             "NULL), (2026,'REIM',4,'2026-02-16','2026-02-01','2026-02-15','N',NULL)",
             "INSERT INTO owner_nalvo.reim_composicion (ejercicio,docu_tipo,docu_nro,cod_ret,cuenta,orden,importe) VALUES"
             " (2026,'REIM',3,3,'111210001',900,30000), (2026,'REIM',3,1,'111210001',901,15000),"
             " (2026,'REIM',3,2,'111210001',902,5000), (2026,'REIM',3,4,'111210003',903,0),"
             " (2026,'REIM',3,5,'111210004',904,7000), (2026,'REIM',4,1,'111210002',905,8000)",
             "UPDATE owner_nalvo.lup_cuentas SET moneda = 9 WHERE ejercicio = 2026 AND cuenta = '111210004'",
             "INSERT INTO owner_nalvo.comprobantes_reim (ejercicio,docu_tipo,docu_nro,cod_ret,cuenta,orden,"
             "fecha_de_registro,banco,sucursal,cuenta_ban,origen_tipo,origen_nro,fecha,estado) VALUES"
             " (2026,'REIM',3,3,'111210001',900,'2026-02-03','011','0220','9430815/8','OB',901,'2026-02-03','N'),"
             " (2026,'REIM',3,1,'111210001',901,'2026-02-03','011','0220','9430815/8','EFP',77,'2026-02-03','N'),"
             " (2026,'REIM',3,2,'111210001',902,'2026-02-03','011','0220','9430815/8','IN',5,'2026-02-03','N'),"
             " (2026,'REIM',3,4,'111210003',903,'2026-02-03','011','0220','8056747/9','OB',902,'2026-02-03','N'),"
             " (2026,'REIM',3,5,'111210004',904,'2026-02-03','011','0220','9236009/9','OB',903,'2026-02-03','N'),"
             " (2026,'REIM',4,1,'111210002',905,'2026-02-17','011','0220','4746093/9','OB',910,'2026-02-17','D'),"
             " (2026,'REIM',4,1,'111210002',905,'2026-02-18','011','0220','4746093/9','OB',911,'2026-02-18','N')"})
      admin(QString::fromUtf8(s));
  }

  // The vouchers offered, as "type number" in the list's order.
  static QString ofrecidos(Clase c, const QString& clearing, const QString& moneda, bool figurativo,
                           bool verTodos = false) {
    C::Filtro f;
    f.ejercicio = 2026;
    f.clearing = clearing;
    f.moneda = moneda;
    f.figurativo = figurativo;
    f.verTodos = verTodos;
    plataforma::Recordset rs;
    EXPECT_TRUE(C::CargarPendientes(c, f, rs));
    QStringList r;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
      r << rs.campo(QStringLiteral("origen_tipo")).texto() + ' ' + rs.campo(QStringLiteral("origen_nro")).texto();
    r.sort();
    return r.join(',');
  }
  // A retention voucher of the fixture by its origin.
  static C::Comprobante reim(const QString& tipo, long long nro) {
    C::Comprobante v;
    const QStringList f = valor(QStringLiteral("SELECT docu_nro || '|' || cod_ret || '|' || cuenta || '|' || orden FROM "
                                               "owner_nalvo.comprobantes_reim WHERE origen_tipo='%1' AND origen_nro=%2")
                                    .arg(tipo)
                                    .arg(nro))
                              .split('|');
    v.ejercicio = 2026;
    v.docuTipo = QStringLiteral("REIM");
    v.docuNro = f.value(0).toLongLong();
    v.codRet = f.value(1);
    v.cuenta = f.value(2);
    v.orden = f.value(3).toLongLong();
    v.origenTipo = tipo;
    v.origenNro = nro;
    return v;
  }
  static C::Comprobante tran(long long nro) {
    C::Comprobante v;
    v.ejercicio = 2026;
    v.docuTipo = QStringLiteral("TRAN");
    v.docuNro = nro;
    return v;
  }
  // A new deposit's header under `provisorio`, as the first "Agr&egar" writes it.
  static D::PedidoGrabacion nuevo(long long provisorio, const QString& clearing, long long numero) {
    D::PedidoGrabacion p;
    p.alta = true;
    p.cabecera.clave = {2026, QStringLiteral("BD"), provisorio};
    p.cabecera.fechaDoc = QDate(2026, 3, 9);
    p.cabecera.cuenta = QStringLiteral("111210001");
    p.cabecera.banco = QStringLiteral("011");
    p.cabecera.sucursal = QStringLiteral("0220");
    p.cabecera.cuentaBancaria = QStringLiteral("9430815/8");
    p.cabecera.clearing = clearing;
    EXPECT_TRUE(D::EscribirCabecera(p.cabecera));
    p.nroTipeado = p.nroSugerido = numero;
    return p;
  }
  static QString estadoDe(const QString& tipo, long long nro) {
    return valor(QStringLiteral("SELECT estado || coalesce(' ' || origen_tipo_dep || ' ' || origen_nro_dep, '') FROM "
                                "owner_nalvo.comprobantes_reim WHERE origen_tipo='%1' AND origen_nro=%2")
                     .arg(tipo)
                     .arg(nro));
  }
  static QString reimEstado(int nro) {
    return valor(QStringLiteral("SELECT estado FROM owner_nalvo.reim_quimbalda WHERE ejercicio=2026 AND docu_nro=%1")
                     .arg(nro));
  }
  static inline bool preparado = false;
};

TEST_F(DepositosComprobantesPrueba, CadaDepositoRecibeLosComprobantesDeSuClearingYMoneda) {
  struct Caso {
    const char* que;
    Clase clase;
    const char* clearing;
    const char* moneda;
    bool figurativo, verTodos;
    const char* esperado;
  } casos[] = {
      {"efectivo: solo EFP", Clase::Retenciones, "EF.", "1", false, false, "EFP 1,EFP 77"},
      {"pesos: ni EFP, ni IN, ni línea en 0", Clase::Retenciones, "SC", "1", false, false, "OB 326,OB 901,OB 911"},
      {"Patacones: la cuenta en Patacones", Clase::Retenciones, "PAT", "9", false, false, "OB 903"},
      {"DF: solo IN", Clase::Retenciones, "SC", "1", true, false, "IN 5"},
      {"ver todos", Clase::Retenciones, "", "1", false, true, "EFP 1,EFP 77,IN 5,OB 326,OB 901,OB 903,OB 911"},
      {"transferencias en pesos: TRAN 3 (TRAN 4 está en BD 5)", Clase::Transferencias, "24", "1", false, false,
       "CM 20600013"},
      {"transferencias en efectivo", Clase::Transferencias, "EF.", "1", false, false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(ofrecidos(c.clase, c.clearing, c.moneda, c.figurativo, c.verTodos), c.esperado);
  }
  // The listing's total is the SQL sum of what it lists.
  C::Filtro f;
  f.ejercicio = 2026;
  f.clearing = "SC";
  EXPECT_EQ(C::TotalPendientes(Clase::Retenciones, f).aTexto(2), "68000.00");
}

TEST_F(DepositosComprobantesPrueba, DosEmpleadosNoTomanElMismoComprobante) {
  pruebas::GuionInteraccion guion;
  const long long provisorio = D::NumeroProvisorio();
  const D::ClaveDeposito mio{2026, "BD", provisorio};
  nuevo(provisorio, "SC", 0);
  ASSERT_TRUE(C::BloquearPendientes(Clase::Retenciones));
  ASSERT_TRUE(C::Tomar(Clase::Retenciones, mio, reim("OB", 901)));
  EXPECT_EQ(estadoDe("OB", 901), "A BD " + QString::number(provisorio));
  {
    // The other clerk opening the picker is turned away at once.
    EnLaOtraSesion otraSesion;
    EXPECT_FALSE(C::BloquearPendientes(Clase::Retenciones));
    EXPECT_TRUE(unMensaje(guion->textos(), kOcupado)) << guion->textos().join('|').toStdString();
    sql("ROLLBACK");
  }
  // Taking it a second time is refused: it is no longer pending.
  EXPECT_FALSE(C::Tomar(Clase::Retenciones, mio, reim("OB", 901)));
  sql("COMMIT");
  {
    // Once the first clerk's work is committed the other takes what is left.
    EnLaOtraSesion otraSesion;
    nuevo(provisorio - 1, "SC", 0);
    EXPECT_TRUE(C::BloquearPendientes(Clase::Retenciones));
    EXPECT_EQ(ofrecidos(Clase::Retenciones, "SC", "1", false), "OB 326,OB 911");
    EXPECT_FALSE(C::Tomar(Clase::Retenciones, {2026, "BD", provisorio - 1}, reim("OB", 901)));
    sql("ROLLBACK");
  }
  EXPECT_EQ(valor("SELECT estado FROM owner_nalvo.comprobantes_reim WHERE origen_tipo='OB' AND origen_nro=901",
                  otra.get()),
            "A");
  // Given back: pending again, its document "Normal".
  EXPECT_TRUE(C::Liberar(Clase::Retenciones, mio, reim("OB", 901)));
  EXPECT_EQ(estadoDe("OB", 901), "N");
  sql("DELETE FROM owner_nalvo.origenes_de_ingreso WHERE " +
      QStringLiteral("ejercicio=2026 AND origen_tipo='BD' AND origen_nro=%1").arg(provisorio));
  sql("COMMIT");
}

TEST_F(DepositosComprobantesPrueba, QuitarElReemplazoDejaAnuladoASuPredecesor) {
  pruebas::GuionInteraccion guion;
  const long long provisorio = D::NumeroProvisorio();
  const D::ClaveDeposito mio{2026, "BD", provisorio};
  nuevo(provisorio, "SC", 0);
  ASSERT_TRUE(C::Tomar(Clase::Retenciones, mio, reim("OB", 911)));
  // The annulled predecessor shares the line: it is neither taken nor given back.
  EXPECT_FALSE(C::Tomar(Clase::Retenciones, mio, reim("OB", 910)));
  EXPECT_FALSE(C::Liberar(Clase::Retenciones, mio, reim("OB", 910)));
  EXPECT_TRUE(C::Liberar(Clase::Retenciones, mio, reim("OB", 911)));
  EXPECT_EQ(estadoDe("OB", 910), "D");
  EXPECT_EQ(estadoDe("OB", 911), "N");
  // A voucher of another deposit is not given back from this one.
  EXPECT_FALSE(C::Liberar(Clase::Transferencias, mio, tran(4)));
  EXPECT_EQ(valor("SELECT estado || origen_tipo_dep || origen_nro_dep FROM owner_nalvo.comprobantes_tran WHERE "
                  "docu_nro=4"),
            "ABD5");
}

TEST_F(DepositosComprobantesPrueba, SeGrabaConSuNumeroSeConfirmaConSuAsientoYSeBorra) {
  pruebas::GuionInteraccion guion;
  const D::TipoDeposito& r = C::Tipo(Clase::Retenciones);
  const long long sugerido = SeccionesDeposito::SugerirNumero(2026, "BD");
  // Another clerk saves the suggested number first, with OB 911.
  {
    EnLaOtraSesion otraSesion;
    D::PedidoGrabacion p = nuevo(D::NumeroProvisorio() - 1, "SC", sugerido);
    ASSERT_TRUE(C::Tomar(Clase::Retenciones, p.cabecera.clave, reim("OB", 911)));
    const D::Grabacion g = D::GrabarDeposito(p, r);
    ASSERT_EQ(g.resultado, D::ResultadoGrabacion::Grabado) << guion->textos().join('|').toStdString();
    EXPECT_EQ(g.numero, sugerido);
  }
  // This clerk's save of the same number: 582 and the next suggestion; a
  // deposit without vouchers is refused first with 173.
  D::PedidoGrabacion p = nuevo(D::NumeroProvisorio(), "SC", sugerido);
  EXPECT_EQ(D::GrabarDeposito(p, r).resultado, D::ResultadoGrabacion::Detenido);
  EXPECT_TRUE(guion->textos().last().contains(QString::fromUtf8("Depósito de Retenciones Impositivas")))
      << guion->textos().join('|').toStdString();
  ASSERT_TRUE(C::Tomar(Clase::Retenciones, p.cabecera.clave, reim("OB", 901)));
  D::Grabacion g = D::GrabarDeposito(p, r);
  ASSERT_EQ(g.resultado, D::ResultadoGrabacion::NumeroTomado);
  EXPECT_EQ(g.numero, sugerido + 1);
  p.nroTipeado = p.nroSugerido = g.numero;
  g = D::GrabarDeposito(p, r);
  ASSERT_EQ(g.resultado, D::ResultadoGrabacion::Grabado) << guion->textos().join('|').toStdString();
  const QString nro = QString::number(g.numero);
  // The deposit and its voucher moved to the final number; no provisional row.
  EXPECT_EQ(estadoDe("OB", 901), "A BD " + nro);
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso WHERE origen_nro >= 999000000", otra.get()),
            "0");
  EXPECT_EQ(valor("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='BD\\2026'", otra.get()), nro);

  // Confirmed: vouchers and deposit "C", one entry of the SQL sum; REIM 3
  // still has pending vouchers, so it stays "Normal".
  const D::ClaveDeposito clave{2026, "BD", g.numero};
  const D::Confirmacion c = D::ConfirmarDeposito(clave, QDate(2026, 3, 10), "Boleta de Depósito", {}, r);
  ASSERT_FALSE(c.asiento.isEmpty()) << guion->textos().join('|').toStdString();
  EXPECT_EQ(c.importe.aTexto(2), "30000.00");
  EXPECT_EQ(estadoDe("OB", 901), "C BD " + nro);
  EXPECT_EQ(valor("SELECT estado_origen || fecha::date FROM owner_nalvo.origenes_de_ingreso WHERE origen_tipo='BD' "
                  "AND origen_nro=" + nro, otra.get()),
            "C2026-03-10");
  EXPECT_EQ(valor("SELECT count(*) || '/' || sum(importe_debe) || '/' || sum(importe_haber) || '/' || "
                  "string_agg(DISTINCT cuenta, ',') FROM owner_nalvo.asientos_reng WHERE ejercicio=2026 AND asiento=" +
                      c.asiento,
                  otra.get()),
            "2/30000.00/30000.00/111100000,111210001");
  EXPECT_TRUE(valor("SELECT encabezado FROM owner_nalvo.asientos WHERE ejercicio=2026 AND asiento=" + c.asiento)
                  .startsWith(QString::fromUtf8("Para registrar  el depósito de Comprobantes REIM según Boleta")));
  EXPECT_EQ(reimEstado(3), "N");

  // The other clerk's deposit (OB 911, all that REIM 4 has alive) is
  // confirmed: REIM 4 is deposited; its annulled OB 910 stays annulled.
  const D::Confirmacion c3 = D::ConfirmarDeposito({2026, "BD", sugerido}, QDate(2026, 3, 10), "Boleta", {}, r);
  ASSERT_FALSE(c3.asiento.isEmpty());
  EXPECT_EQ(reimEstado(4), "D");
  EXPECT_EQ(estadoDe("OB", 910), "D");

  // A confirmed deposit cannot be deleted; an empty one cannot be confirmed.
  EXPECT_FALSE(D::BloquearDepositoParaBorrar(clave, r));
  const long long asientos = valor("SELECT count(*) FROM owner_nalvo.asientos").toLongLong();
  D::PedidoGrabacion vacio = nuevo(D::NumeroProvisorio(), "SC", 0);
  sql("COMMIT");
  EXPECT_TRUE(D::ConfirmarDeposito(vacio.cabecera.clave, QDate(2026, 3, 10), "Boleta", {}, r).asiento.isEmpty());
  EXPECT_TRUE(guion->textos().last().contains(QString::fromUtf8("ítems de Depósito de Retenciones Impositivas")))
      << guion->textos().last().toStdString();
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.asientos").toLongLong(), asientos);
  EXPECT_EQ(valor("SELECT estado_origen FROM owner_nalvo.origenes_de_ingreso WHERE origen_nro=" +
                  QString::number(vacio.cabecera.clave.nro)),
            "A");
}

TEST_F(DepositosComprobantesPrueba, BorrarUnDepositoDevuelveSusComprobantesYSuREIM) {
  pruebas::GuionInteraccion guion;
  const D::TipoDeposito& r = C::Tipo(Clase::Retenciones);
  D::PedidoGrabacion p = nuevo(D::NumeroProvisorio(), "EF.", SeccionesDeposito::SugerirNumero(2026, "BD"));
  ASSERT_TRUE(C::Tomar(Clase::Retenciones, p.cabecera.clave, reim("EFP", 77)));
  const D::Grabacion g = D::GrabarDeposito(p, r);
  ASSERT_EQ(g.resultado, D::ResultadoGrabacion::Grabado);
  const D::ClaveDeposito clave{2026, "BD", g.numero};
  // Held by another clerk: 59, nothing deleted.
  sql("SELECT 1 FROM owner_nalvo.origenes_de_ingreso WHERE origen_tipo='BD' AND origen_nro=" +
          QString::number(g.numero) + " FOR UPDATE",
      otra.get());
  EXPECT_FALSE(D::BloquearDepositoParaBorrar(clave, r));
  sql("ROLLBACK", otra.get());
  ASSERT_TRUE(D::BloquearDepositoParaBorrar(clave, r));
  ASSERT_TRUE(D::EliminarDeposito(clave, r));
  EXPECT_EQ(valor("SELECT estado || coalesce(origen_tipo_dep, '-') || coalesce(origen_nro_dep::text, '-') FROM "
                  "owner_nalvo.comprobantes_reim WHERE origen_tipo='EFP' AND origen_nro=77",
                  otra.get()),
            "N--");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.origenes_de_ingreso WHERE origen_tipo='BD' AND origen_nro=" +
                      QString::number(g.numero),
                  otra.get()),
            "0");
  EXPECT_EQ(reimEstado(3), "N");
}

TEST_F(DepositosComprobantesPrueba, ElDepositoDeTransferenciasDeLaDemoSeConfirma) {
  pruebas::GuionInteraccion guion;
  const D::TipoDeposito& t = C::Tipo(Clase::Transferencias);
  const D::ClaveDeposito bd5{2026, "BD", 5};
  EXPECT_EQ(C::TotalItems(Clase::Transferencias, bd5).total.aTexto(2), "12500.50");
  // A second clerk saving a transfer deposit meanwhile waits for nobody:
  // the lock row of transfers is held, so the save stops.
  sql("SELECT 1 FROM owner_nalvo.semaforo WHERE codigo='QMB_DEPOSITOS_TRAN' FOR UPDATE", otra.get());
  D::PedidoGrabacion p;
  p.cabecera = *D::LeerCabecera(bd5);
  EXPECT_EQ(D::GrabarDeposito(p, t).resultado, D::ResultadoGrabacion::Detenido);
  EXPECT_TRUE(guion->textos().join('|').contains(kOcupado)) << guion->textos().join('|').toStdString();
  sql("ROLLBACK", otra.get());
  // Without its lock row the save stops too.
  admin("DELETE FROM owner_nalvo.semaforo WHERE codigo='QMB_DEPOSITOS_TRAN'");
  EXPECT_EQ(D::GrabarDeposito(p, t).resultado, D::ResultadoGrabacion::Detenido);
  EXPECT_TRUE(guion->textos().last().contains("QMB_DEPOSITOS_TRAN")) << guion->textos().join('|').toStdString();
  admin("INSERT INTO owner_nalvo.semaforo (codigo, descripcion) VALUES ('QMB_DEPOSITOS_TRAN', "
        "'Depósitos de comprobantes de transferencias')");
  const D::Confirmacion c = D::ConfirmarDeposito(bd5, QDate(2026, 3, 10), "Boleta de Depósito", {}, t);
  ASSERT_FALSE(c.asiento.isEmpty()) << guion->textos().join('|').toStdString();
  EXPECT_EQ(valor("SELECT estado FROM owner_nalvo.comprobantes_tran WHERE docu_nro=4", otra.get()), "C");
  EXPECT_EQ(valor("SELECT sum(importe_debe) || '/' || sum(importe_haber) FROM owner_nalvo.asientos_reng WHERE "
                  "ejercicio=2026 AND asiento=" + c.asiento,
                  otra.get()),
            "12500.50/12500.50");
}

TEST_F(DepositosComprobantesPrueba, DosDepositosDeUnREIMConfirmadosALaVezLoDejanDepositado) {
  pruebas::GuionInteraccion guion;
  const D::TipoDeposito& r = C::Tipo(Clase::Retenciones);
  // The demo's REIM 2 is paid by OB 326 and EFP 1: each goes into a deposit of its own.
  const auto depositar = [&](const QString& clearing, const QString& tipo, long long nro) {
    D::PedidoGrabacion p = nuevo(D::NumeroProvisorio(), clearing, SeccionesDeposito::SugerirNumero(2026, "BD"));
    EXPECT_TRUE(C::Tomar(Clase::Retenciones, p.cabecera.clave, reim(tipo, nro)));
    const D::Grabacion g = D::GrabarDeposito(p, r);
    EXPECT_EQ(g.resultado, D::ResultadoGrabacion::Grabado) << guion->textos().join('|').toStdString();
    return D::ClaveDeposito{2026, "BD", g.numero};
  };
  const D::ClaveDeposito primero = depositar("SC", "OB", 326), segundo = depositar("EF.", "EFP", 1);
  ASSERT_EQ(reimEstado(2), "N");

  // The first clerk's confirmation has done its work and not committed yet
  // when the second clerk confirms the other deposit: the second waits for
  // the first and then finds both vouchers confirmed.
  D::Confirmacion c2;
  bool esperoAlPrimero = false;
  D::Confirmacion c1;
  {
    EnLaOtraSesion primerEmpleado;
    c1 = D::ConfirmarDeposito(
        primero, QDate(2026, 3, 10), "Boleta", [&] {
          std::swap(ConexionPrincipal, otra);
          sql("SET LOCAL lock_timeout = '10s'");
          esperoAlPrimero = pruebas::ConfirmarAlEsperar(*otra, ConexionPrincipal->pidServidor(), [&] {
            c2 = D::ConfirmarDeposito(segundo, QDate(2026, 3, 10), "Boleta", {}, r);
          });
          std::swap(ConexionPrincipal, otra);
          return true;
        },
        r);
  }
  EXPECT_TRUE(esperoAlPrimero);
  EXPECT_FALSE(c1.asiento.isEmpty()) << guion->textos().join('|').toStdString();
  EXPECT_FALSE(c2.asiento.isEmpty()) << guion->textos().join('|').toStdString();
  EXPECT_EQ(estadoDe("OB", 326), "C BD " + QString::number(primero.nro));
  EXPECT_EQ(estadoDe("EFP", 1), "C BD " + QString::number(segundo.nro));
  EXPECT_EQ(reimEstado(2), "D");
}

// IN 5 of REIM 3 in a saved deposit: a writer's annulment of the voucher is
// refused by the database. Its document annulled behind the deposit (what an
// earlier release's annulment did, and what its upgrade leaves as it was):
// the deposit's save and its confirmation lock the document and the vouchers
// and refuse with 447; nothing is confirmed and no entry is written.
TEST_F(DepositosComprobantesPrueba, UnComprobanteAnuladoNoSeGrabaNiSeConfirmaEnUnDeposito) {
  pruebas::GuionInteraccion guion;
  const D::TipoDeposito& r = C::Tipo(Clase::Retenciones);
  D::PedidoGrabacion p = nuevo(D::NumeroProvisorio(), "SC", SeccionesDeposito::SugerirNumero(2026, "BD"));
  ASSERT_TRUE(C::Tomar(Clase::Retenciones, p.cabecera.clave, reim("IN", 5)));
  const D::Grabacion g = D::GrabarDeposito(p, r);
  ASSERT_EQ(g.resultado, D::ResultadoGrabacion::Grabado) << guion->textos().join('|').toStdString();
  const D::ClaveDeposito clave{2026, "BD", g.numero};
  EXPECT_FALSE(otra->ejecutar(QStringLiteral("UPDATE owner_nalvo.comprobantes_reim SET estado='D',"
                                             " fecha_anul='2026-03-10' WHERE origen_tipo='IN' AND origen_nro=5")));
  EXPECT_EQ(otra->ultimoError().detalle,
            QString::fromUtf8("El comprobante IN 5 del REIM 3 está en un depósito (Confirmado o A confirmar)."));
  otra->ejecutar(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(estadoDe("IN", 5), "A BD " + QString::number(g.numero));
  // Today's database refuses that state to every writer: the earlier
  // release's rows, written without its triggers.
  admin("SET session_replication_role = replica;"
        "UPDATE owner_nalvo.reim_quimbalda SET estado='A' WHERE ejercicio=2026 AND docu_nro=3;"
        "RESET session_replication_role");
  const QString motivo = valor("SELECT replace(mensaje, '@', 'El comprobante IN 5 del REIM 3 está anulado.') FROM"
                               " owner_nalvo.errores_vb WHERE codigo_error=447");
  const long long asientos = valor("SELECT count(*) FROM owner_nalvo.asientos").toLongLong();
  EXPECT_TRUE(D::ConfirmarDeposito(clave, QDate(2026, 3, 10), "Boleta", {}, r).asiento.isEmpty());
  EXPECT_EQ(guion->textos().value(guion->textos().size() - 1), motivo) << guion->textos().join('|').toStdString();
  D::PedidoGrabacion modificado;
  modificado.cabecera = *D::LeerCabecera(clave);
  EXPECT_EQ(D::GrabarDeposito(modificado, r).resultado, D::ResultadoGrabacion::Detenido);
  EXPECT_EQ(guion->textos().value(guion->textos().size() - 1), motivo) << guion->textos().join('|').toStdString();
  EXPECT_EQ(valor("SELECT estado_origen FROM owner_nalvo.origenes_de_ingreso WHERE origen_tipo='BD' AND origen_nro=" +
                      QString::number(g.numero),
                  otra.get()),
            "A");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.asientos", otra.get()).toLongLong(), asientos);
  // As the fixture had them, the deposit deleted.
  admin("UPDATE owner_nalvo.reim_quimbalda SET estado='N' WHERE ejercicio=2026 AND docu_nro=3");
  ASSERT_TRUE(D::BloquearDepositoParaBorrar(clave, r));
  ASSERT_TRUE(D::EliminarDeposito(clave, r));
  EXPECT_EQ(estadoDe("IN", 5), "N");
}

}  // namespace
