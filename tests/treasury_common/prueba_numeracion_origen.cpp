// Origin numbering, cheque numbers and the renumbering of a document's
// vouchers, on the demo municipality: Cobranzas Electrónicas (111260001)
// has its last cheque at 1200; Pagos a Proveedores (111250002) and Fondo de
// Obras Públicas (111210002) issue manual cheques, Rentas Generales
// (111210001) automatic ones; 111210101 takes the bank data of 111210100.

#include "SesionTesoreria.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoSecuencias.h"
#include "treasury/common/NumeracionOrigen.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/common/RenumeracionComprobantes.h"

#include <atomic>
#include <thread>

namespace {

using namespace Glob_QMB;

class NumeracionOrigen : public pruebas::SesionTesoreria {
 protected:
  static QString dominio(const QString& d) {
    return valor("SELECT valor || '|' || descripcion FROM owner_nalvo.secuencias WHERE dominio='" + d + "'");
  }
  static QString contador(const QString& cuenta, int ejercicio = 2026, plataforma::Conexion* c = nullptr) {
    return valor(QStringLiteral("SELECT nro_comprob FROM owner_nalvo.lup_cuentas WHERE ejercicio=%1 AND cuenta='%2'")
                     .arg(ejercicio)
                     .arg(cuenta),
                 c);
  }
};

TEST_F(NumeracionOrigen, LosDominiosDeOrigenGuardanElUltimoNumeroYNuncaRetroceden) {
  pruebas::GuionInteraccion guion;
  // A missing domain suggests 1 and is created by its first number.
  EXPECT_EQ(SecuenciaSugerirActualizar("SUGERIR", 2026, "PEF", 0, kTopeOrigen), 1);
  EXPECT_EQ(SecuenciaSugerirActualizar("ACTUALIZAR", 2026, "PEF", 57, kTopeOrigen), 0);
  EXPECT_EQ(dominio("PEF\\2026"), "57|Nro. último deposito PEF");
  EXPECT_EQ(SecuenciaSugerirActualizar("SUGERIR", 2026, "PEF", 0, kTopeOrigen), 58);
  // A lower number (a save that used an older suggestion) leaves it where it is.
  EXPECT_EQ(SecuenciaSugerirActualizar("ACTUALIZAR", 2026, "PEF", 40, kTopeOrigen), 0);
  EXPECT_EQ(dominio("PEF\\2026"), "57|Nro. último deposito PEF");
  // Nothing to record, an unknown action: nothing written.
  for (long long v : {0LL, -3LL}) EXPECT_EQ(SecuenciaSugerirActualizar("ACTUALIZAR", 2026, "BEC", v, kTopeOrigen), 0);
  EXPECT_EQ(SecuenciaSugerirActualizar("BORRAR", 2026, "BEC", 9, kTopeOrigen), 0);
  EXPECT_EQ(dominio("BEC\\2026"), "<sin filas>");
  // The demo's extraction domain holds 0: it numbers like any other.
  QString tipo = "EB";
  EXPECT_EQ(SugerirNroOrigen(2026, tipo), "1");
  EXPECT_EQ(tipo, "EB\\CANCE");
  EXPECT_EQ(SecuenciaSugerirActualizar("ACTUALIZAR", 2026, ClaveDominioOrigen("EB"), 3, kTopeOrigen), 0);
  EXPECT_EQ(dominio("EB\\CANCE\\2026"), "3|Nro. último deposito EB\\CANCE\\2026");
  // Every extraction type numbers in a domain of its own.
  tipo = "EBP";
  EXPECT_EQ(SugerirNroOrigen(2026, tipo), "1");
  EXPECT_EQ(tipo, "EBP\\CANCE");
  // At the top there is nothing to suggest.
  EXPECT_EQ(SecuenciaSugerirActualizar("SUGERIR", 2026, "PEF", 0, 57), 0);
  // (The column's last number is reached one step at a time.)
  sql("UPDATE owner_nalvo.secuencias SET valor=999999998 WHERE dominio='OB\\2026'");
  sql("UPDATE owner_nalvo.secuencias SET valor=valor+1 WHERE dominio='OB\\2026'");
  tipo = "OB";
  EXPECT_EQ(SugerirNroOrigen(2026, tipo), "");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
  // All of it belongs to the caller's transaction.
  sql("ROLLBACK");
  EXPECT_EQ(dominio("PEF\\2026"), "<sin filas>");
  EXPECT_EQ(dominio("EB\\CANCE\\2026"), "0|Nro. último deposito EB\\CANCE\\2026");
}

TEST_F(NumeracionOrigen, ElMayorNumeroDeUnTipoMiraLosCuatroOrigenesDelEjercicio) {
  pruebas::GuionInteraccion guion;
  EXPECT_EQ(MaxNroOrigen("CA"), 40012875);  // a retention voucher's cheque beats the payment vouchers'
  EXPECT_EQ(MaxNroOrigen("BD"), 5);         // deposits (BD 5 holds transfer vouchers)
  EXPECT_EQ(MaxNroOrigen("BS"), 2);         // transfers between accounts
  EXPECT_EQ(MaxNroOrigen("EB"), 0);
  EjercicioActual = 2025;
  EXPECT_EQ(MaxNroOrigen("CA"), 0);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
}

TEST_F(NumeracionOrigen, ElChequeSigueAlUltimoDeLaCuentaYSeGrabaEnSuEjercicio) {
  pruebas::GuionInteraccion guion;
  VectoresCheque v;
  // Asking twice before anything is used gives the same number.
  EXPECT_EQ(ProximoNroCheque("CM", "111260001", v, false), "1201");
  EXPECT_EQ(ProximoNroCheque("CM", "111260001", v, false), "1201");
  GuardarNroChequeCuenta(v, "111260001", 1201, false);
  EXPECT_EQ(ProximoNroCheque("CM", "111260001", v, false), "1202");
  // The number actually written on the voucher counts, not the suggestion.
  GuardarNroChequeCuenta(v, "111260001", 1210, false);
  EXPECT_EQ(ProximoNroCheque("CMP", "111260001", v, false), "1211");
  // A sub-account draws on its parent's chequebook.
  EXPECT_EQ(ProximoNroCheque("CM", "111210101", v, false), "40300151");
  EXPECT_EQ(v.iCant, 2);
  EXPECT_EQ(v.aCuentas, QStringList({"", "111260001", "111210101"}));
  // An account not held is not added by recording a number.
  GuardarNroChequeCuenta(v, "111250002", 51002350, false);
  EXPECT_EQ(v.iCant, 2);
  GuardarNroChequeCuenta(v, "111210101", 40300152, false);

  // The recording writes each account's last cheque to its bank account, in the working year only.
  EXPECT_TRUE(ActualizarUltimosNrosComprob(2026, 11, "CANCELACION", v));
  EXPECT_EQ(contador("111260001"), "1210");
  EXPECT_EQ(contador("111260001", 2025), "<null>");
  EXPECT_EQ(contador("111210100"), "40300152");
  EXPECT_EQ(contador("111210100", 2025), "40300150");
  // A counter never moves back; empty vectors write nothing and succeed.
  QString menor = "1100";
  EXPECT_TRUE(ActualizarNroComprobCuenta("111260001", menor));
  EXPECT_EQ(contador("111260001"), "1210");
  VectoresCheque vacios;
  EXPECT_TRUE(ActualizarUltimosNrosComprob(2026, 11, "CANCELACION", vacios));
  // An account outside the chart, or a number that is not one: failures, without a message.
  QString n = "5";
  EXPECT_FALSE(ActualizarNroComprobCuenta("999999999", n));
  n = "12a";
  EXPECT_FALSE(ActualizarNroComprobCuenta("111260001", n));
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
}

TEST_F(NumeracionOrigen, UnaCuentaSoloDaChequesDeSuClase) {
  pruebas::GuionInteraccion guion;
  VectoresCheque v;
  const struct {
    const char* tipo;
    const char* cuenta;
    const char* numero;
    const char* mensaje;
  } casos[] = {
      {"CA", "111260001", "", "La cuenta no admite cheque manual."},
      {"CM", "111220001", "", "La cuenta no admite cheque automático."},
      {"CAP", "111260001", "1201", nullptr},  // only the plain kinds are checked
      {"CA", "111220001", "20533922", nullptr},
      {"CM", "111210001", "40012876", nullptr},
  };
  for (const auto& c : casos) {
    guion->registros.clear();
    EXPECT_EQ(ProximoNroCheque(c.tipo, c.cuenta, v, false), c.numero) << c.tipo << ' ' << c.cuenta;
    EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList())
        << c.tipo << ' ' << c.cuenta;
  }
  // An account without a bank account has no cheques.
  guion->registros.clear();
  EXPECT_EQ(ProximoNroCheque("CM", "999999999", v, false), "");
  EXPECT_EQ(guion->textos().size(), 1);
  EXPECT_EQ(v.iCant, 3);
}

TEST_F(NumeracionOrigen, ConResguardoLaCopiaDelUltimoChequeQuedaConfirmadaAlMomento) {
  pruebas::GuionInteraccion guion;
  ResguardaCancelaciones = true;
  VectoresCheque v;
  EXPECT_EQ(ProximoNroCheque("CM", "111260001", v, true), "1201");
  GuardarNroChequeCuenta(v, "111260001", 1204, true);
  ProximoNroCheque("CM", "111250002", v, false);  // the retention windows keep no backup
  ResguardaCancelaciones = false;
  // Seen from another session: committed on the auxiliary connection, the main transaction still open.
  EXPECT_EQ(valor("SELECT string_agg(usuario || '|' || ejercicio || '|' || cuenta || '|' || nro_comprob, ' / ') "
                  "FROM owner_nalvo.tmp_qmb_nros_comprob",
                  otra.get()),
            "1|2026|111260001|1204");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
}

TEST_F(NumeracionOrigen, DosSesionesQueNumeranChequesDeUnaCuentaNoRepitenNumeros) {
  pruebas::GuionInteraccion guion;
  VectoresCheque a, b;
  // A takes the account's chequebook for its document.
  EXPECT_EQ(ProximoNroCheque("CM", "111260001", a, false), "1201");
  {
    // B, at the same time, is told the account is being numbered, and gets no number.
    EnLaOtraSesion enB;
    EXPECT_EQ(ProximoNroCheque("CM", "111260001", b, false), "");
    EXPECT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos().value(0).startsWith("La cuenta pagadora está siendo utilizada por otro usuario."));
    // Other accounts are free.
    EXPECT_EQ(ProximoNroCheque("CM", "111250002", b, false), "51002348");
  }
  GuardarNroChequeCuenta(a, "111260001", 1201, false);
  EXPECT_EQ(ProximoNroCheque("CM", "111260001", a, false), "1202");
  GuardarNroChequeCuenta(a, "111260001", 1202, false);
  ASSERT_TRUE(ActualizarUltimosNrosComprob(2026, 11, "CANCELACION", a));
  sql("COMMIT");
  {
    // Once A's document is recorded, B goes on after A's last cheque.
    EnLaOtraSesion enB;
    EXPECT_EQ(ProximoNroCheque("CM", "111260001", b, false), "1203");
  }
  // And A, starting its next document with its old vectors, after B's if B recorded more.
  {
    EnLaOtraSesion enB;
    GuardarNroChequeCuenta(b, "111260001", 1205, false);
    ASSERT_TRUE(ActualizarUltimosNrosComprob(2026, 12, "CANCELACION", b));
    sql("COMMIT");
  }
  EXPECT_EQ(ProximoNroCheque("CM", "111260001", a, false), "1206");
  EXPECT_EQ(guion->textos().size(), 1) << guion->textos().join('\n').toStdString();
  // The test's commits are undone by hand.
  sql("ROLLBACK");
  sql("UPDATE owner_nalvo.lup_cuentas SET nro_comprob=1200 WHERE ejercicio=2026 AND cuenta='111260001'");
  sql("COMMIT");
}

// Two clerks meet on the year's entry domain and the OB domain: this one
// holds ASIENTO_LUP\2026 (a retention document after an annulment) and
// records an OB; the other has recorded its OB and waits for the entry's
// number (a transfer voucher's save). The origin's row is not waited for:
// this clerk is told 59 at once, a busy row and no deadlock, and the
// other's entry goes on once this one gives up.
TEST_F(NumeracionOrigen, ElDominioDelAsientoYElDeUnOrigenNoSeEsperanEnCirculo) {
  pruebas::GuionInteraccion guion;
  const QString asiento = QStringLiteral("ASIENTO_LUP\\2026");
  ASSERT_TRUE(Func_NalvoSecuencias::EsNumeroValido(Func_NalvoSecuencias::ObtenerSecuencia(
      asiento, Func_NalvoSecuencias::ModoLectura::ParaActualizarConEspera)));
  {
    EnLaOtraSesion otraSesion;
    ASSERT_EQ(SecuenciaSugerirActualizar("ACTUALIZAR", 2026, "OB", 900, kTopeOrigen), 0);
  }
  std::atomic<bool> termino{false};
  bool numero = false;
  std::thread otroPuesto([&] {
    numero = otra->ejecutar(QStringLiteral("UPDATE owner_nalvo.secuencias SET valor = valor WHERE dominio = '%1'")
                                .arg(asiento));
    termino = true;
  });
  ASSERT_TRUE(pruebas::esperarBloqueo(*ConexionPrincipal, otra->pidServidor(), termino));
  EXPECT_FALSE(termino);
  EXPECT_EQ(SecuenciaSugerirActualizar("ACTUALIZAR", 2026, "OB", 901, kTopeOrigen), -1);
  EXPECT_EQ(UltimoErrorNativo, 54);
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].contains("otro usuario")) << guion->textos()[0].toStdString();
  sql("ROLLBACK");
  otroPuesto.join();
  EXPECT_TRUE(numero) << otra->ultimoError().descripcion().toStdString();
  EXPECT_EQ(valor("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'OB\\2026'", otra.get()), "900");
}

// A cancellation being entered (provisional number 99999999) paid by manual
// cheques 3 to 8 of 111250002 and 6 to 9 of 111210002, extractions 1 to 3
// and transfers 401 to 403 (past the demo's), with the user's backup copy of its vouchers.
class Renumeracion : public NumeracionOrigen {
 protected:
  static constexpr long long kCance = 99999999;
  void SetUp() override {
    NumeracionOrigen::SetUp();
    if (HasFatalFailure()) return;
    sql("INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance) VALUES (2026,99999999,'N',117,'P')");
    const QString series = " FROM (VALUES ('111250002','CM',3,8), ('111210002','CM',6,9), (NULL,'EB',1,3), "
                           "('111210001','OB',401,403)) c(cuenta,tipo,desde,hasta), generate_series(c.desde, c.hasta) n";
    sql("INSERT INTO owner_nalvo.comprobantes (ejercicio,nro_cance,tipo_ben,cod_ben,cuenta,origen_tipo,origen_nro,importe)"
        " SELECT 2026, 99999999, 'C', 17, c.cuenta, c.tipo, n, 1000" + series);
    sql("INSERT INTO owner_nalvo.tmp_qmb_comprobantes (ejercicio,nro_cance,nro_orden,tipo_ben,cod_ben,cuenta,origen_tipo,"
        "origen_nro,importe,estado,usuario) SELECT 2026, 99999999, 0, 'C', 17, c.cuenta, c.tipo, n, 1000, 1, 1" + series,
        ConexionAuxiliar.get());
    sql("COMMIT", ConexionAuxiliar.get());
    sql("UPDATE owner_nalvo.secuencias SET valor=403 WHERE dominio='OB\\2026'");
  }
  // The vouchers' numbers of one series, in the document and in the backup.
  static QString serie(const QString& tipo, const QString& cuenta = {}) {
    const QString donde = " WHERE ejercicio=2026 AND nro_cance=99999999 AND origen_tipo='" + tipo + "'" +
                          (cuenta.isEmpty() ? QString() : " AND cuenta='" + cuenta + "'");
    return valor("SELECT string_agg(origen_nro::text, ',' ORDER BY origen_nro) FROM owner_nalvo.comprobantes" + donde) +
           " | " +
           valor("SELECT string_agg(origen_nro::text, ',' ORDER BY origen_nro) FROM owner_nalvo.tmp_qmb_comprobantes" +
                     donde,
                 otra.get());
  }
  // The window removes the voucher and its backup copy, then renumbers.
  static void quitar(const QString& tipo, const QString& cuenta, long long nro, VectoresCheque& v) {
    const QString donde = QStringLiteral(" WHERE ejercicio=2026 AND nro_cance=99999999 AND origen_tipo='%1' AND "
                                         "origen_nro=%2 AND cuenta IS NOT DISTINCT FROM %3")
                              .arg(tipo)
                              .arg(nro)
                              .arg(cuenta.isEmpty() ? "NULL" : "'" + cuenta + "'");
    sql("DELETE FROM owner_nalvo.comprobantes" + donde);
    sql("DELETE FROM owner_nalvo.tmp_qmb_comprobantes" + donde, ConexionAuxiliar.get());
    sql("COMMIT", ConexionAuxiliar.get());
    RenumerarTrasQuitarComprobante(cuenta, tipo, nro, kCance, v, "comprobantes", "nro_cance");
  }
};

TEST_F(Renumeracion, QuitarUnChequeManualCierraElHuecoDeSuCuentaTrasPreguntar) {
  pruebas::GuionInteraccion guion;
  VectoresCheque v;
  ProximoNroCheque("CM", "111250002", v, false);
  GuardarNroChequeCuenta(v, "111250002", 8, false);
  // "No" leaves everything as it was.
  guion->respuestasMensaje = {7};
  RenumerarTrasQuitarComprobante("111250002", QString("CM"), 5, kCance, v, "comprobantes", "nro_cance");
  EXPECT_EQ(guion->textos(), QStringList({"¿Desea renumerar los comprobantes del tipo CM?"}));
  EXPECT_EQ(serie("CM", "111250002"), "3,4,5,6,7,8 | 3,4,5,6,7,8");
  EXPECT_EQ(v.aNros.value(1), "8");
  // "Yes": the later cheques of that account move down, in the backup too; the other account's stay.
  guion->respuestasMensaje = {6};
  quitar("CM", "111250002", 5, v);
  EXPECT_EQ(serie("CM", "111250002"), "3,4,5,6,7 | 3,4,5,6,7");
  EXPECT_EQ(serie("CM", "111210002"), "6,7,8,9 | 6,7,8,9");
  EXPECT_EQ(v.aNros.value(1), "7");
  // The last cheque: nothing moves, the account's last number follows.
  guion->respuestasMensaje = {6};
  quitar("CM", "111250002", 7, v);
  EXPECT_EQ(serie("CM", "111250002"), "3,4,5,6 | 3,4,5,6");
  EXPECT_EQ(v.aNros.value(1), "6");
  // The only cheques of an account gone: back to the account's counter.
  ProximoNroCheque("CM", "111210002", v, false);
  GuardarNroChequeCuenta(v, "111210002", 9, false);
  sql("DELETE FROM owner_nalvo.comprobantes WHERE nro_cance=99999999 AND cuenta='111210002' AND origen_nro < 9");
  guion->respuestasMensaje = {6};
  quitar("CM", "111210002", 9, v);
  EXPECT_EQ(v.aNros.value(2), "40100311");
}

TEST_F(Renumeracion, ExtraccionesYTransferenciasDejanSuDominioEnElUltimoNumeroUsado) {
  pruebas::GuionInteraccion guion;
  VectoresCheque v;
  // Extractions ask, renumber whatever the account, and record the highest that remains.
  guion->respuestasMensaje = {6};
  quitar("EB", {}, 2, v);
  EXPECT_EQ(serie("EB"), "1,2 | 1,2");
  EXPECT_EQ(dominio("EB\\CANCE\\2026").section('|', 0, 0), "2");
  // A transfer renumbers without asking, and its domain comes back to the
  // highest number left, without adding one: the next transfer is 403 again.
  guion->registros.clear();
  quitar("OB", "111210001", 402, v);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
  EXPECT_EQ(serie("OB", "111210001"), "401,402 | 401,402");
  EXPECT_EQ(dominio("OB\\2026").section('|', 0, 0), "402");
  QString tipo = "OB";
  EXPECT_EQ(SugerirNroOrigen(2026, tipo), "403");
  // No extraction left in the document: the year's highest (none) changes nothing.
  sql("DELETE FROM owner_nalvo.comprobantes WHERE nro_cance=99999999 AND origen_tipo='EB'");
  guion->respuestasMensaje = {6};
  quitar("EB", {}, 2, v);
  EXPECT_EQ(dominio("EB\\CANCE\\2026").section('|', 0, 0), "2");
  // A voucher without a type or number has left no gap.
  guion->registros.clear();
  RenumerarTrasQuitarComprobante("111210001", std::nullopt, 401, kCance, v, "comprobantes", "nro_cance");
  RenumerarTrasQuitarComprobante("111210001", QString("OB"), std::nullopt, kCance, v, "comprobantes", "nro_cance");
  EXPECT_EQ(serie("OB", "111210001"), "401,402 | 401,402");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
}

// The domain comes down to the document's highest number, but never below
// a number of its type that another voucher of the year holds (here one
// written by this very transaction); nothing else takes a domain down.
TEST_F(Renumeracion, UnDominioNoBajaDeUnNumeroUsadoEnElAnio) {
  pruebas::GuionInteraccion guion;
  VectoresCheque v;
  sql("INSERT INTO owner_nalvo.comprobantes (ejercicio,nro_cance,tipo_ben,cod_ben,cuenta,origen_tipo,origen_nro,importe)"
      " VALUES (2026, 4, 'C', 17, '111210001', 'OB', 410, 1)");
  sql("UPDATE owner_nalvo.secuencias SET valor=410 WHERE dominio='OB\\2026'");
  quitar("OB", "111210001", 402, v);
  EXPECT_EQ(serie("OB", "111210001"), "401,402 | 401,402");
  EXPECT_EQ(dominio("OB\\2026").section('|', 0, 0), "410");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();

  // Written by hand: an origin domain down to its highest number used, and
  // no lower; a document domain not at all.
  sql("UPDATE owner_nalvo.secuencias SET valor=415 WHERE dominio='OB\\2026'");
  const struct {
    const char* dominio;
    int valor;
    bool admitido;
  } casos[] = {{"OB\\2026", 409, false}, {"OB\\2026", 410, true}, {"CANC_OP\\2026", 9, false}};
  for (const auto& c : casos) {
    const QString antes = dominio(c.dominio);
    const bool hecho = FyG_Nalvo::EjecutarSQL(
        QStringLiteral("UPDATE owner_nalvo.secuencias SET valor=%1 WHERE dominio='%2'").arg(c.valor).arg(c.dominio));
    EXPECT_EQ(hecho, c.admitido) << c.dominio << ' ' << c.valor;
    EXPECT_EQ(dominio(c.dominio).section('|', 0, 0), c.admitido ? QString::number(c.valor) : antes.section('|', 0, 0))
        << c.dominio;
  }
  // A removed voucher of a type outside the catalogue leaves its domain
  // where it is: there is no series of the year to read.
  sql("INSERT INTO owner_nalvo.secuencias VALUES ('ZZ\\2026', 9, 'Nro. último deposito ZZ')");
  EXPECT_TRUE(CerrarHuecoOrigen(2026, "ZZ", 3));
  EXPECT_EQ(dominio("ZZ\\2026").section('|', 0, 0), "9");
}

TEST_F(Renumeracion, LosComprobantesDeRetencionSeRenumeranPorSuDocumento) {
  pruebas::GuionInteraccion guion;
  VectoresCheque v;
  ProximoNroCheque("CM", "111210001", v, false);
  // Retention document 1: automatic cheques 40012873 to 40012875 of Rentas
  // Generales, printed before the account went over to manual cheques. The
  // first one taken out (in a deposit, no writer may delete it: written
  // without the rules, and put back at the end).
  admin("SET session_replication_role = replica;"
        " CREATE TEMP TABLE cheque_quitado AS SELECT * FROM owner_nalvo.comprobantes_reim"
        " WHERE ejercicio=2026 AND docu_nro=1 AND origen_nro=40012873;"
        " DELETE FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND docu_nro=1 AND origen_nro=40012873;"
        " RESET session_replication_role");
  struct Devolver {
    ~Devolver() {
      ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
      admin("SET session_replication_role = replica;"
            " INSERT INTO owner_nalvo.comprobantes_reim SELECT * FROM cheque_quitado; DROP TABLE cheque_quitado;"
            " RESET session_replication_role");
    }
  } devolver;
  RenumerarTrasQuitarComprobante("111210001", QString("CA"), 40012873, 1, v, "comprobantes_reim", "docu_nro");
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('\n').toStdString();
  EXPECT_EQ(valor("SELECT string_agg(origen_nro::text, ',' ORDER BY origen_nro) FROM owner_nalvo.comprobantes_reim "
                  "WHERE ejercicio=2026 AND docu_nro=1"),
            "40012873,40012874");
  EXPECT_EQ(v.aNros.value(1), "40012874");
}

}  // namespace
