#include "BaseNumeracion.h"

#include "startup/Func_NalvoAsientos.h"

namespace {

using Func_NalvoAsientos::DatosAsientoGenerico;
using Func_NalvoAsientos::GenerarAsientoGenerico;

class AsientoGenerico : public BaseNumeracion {
 protected:
  static DatosAsientoGenerico transferencia() {
    DatosAsientoGenerico d;
    d.ejercicio = "2026";
    d.fecha = "15/03/2026";
    d.encabezado = "Para registrar el alta de la Transferencia 7/2026";
    d.pie = "Tesorería";
    d.cuentaDebe = "111100000";
    d.cuentaHaber = " 111210001 ";
    d.tipoRefDebe = " TRAN ";
    d.nroRefDebe = "7";
    d.tipoRefHaber = "TRAN";
    d.nroRefHaber = "";
    d.importe = "1,234.50";
    return d;
  }
  // What the main session sees of an entry: header, then each line.
  static QString asiento(const QString& ejercicio, const QString& numero) {
    const QString donde = QStringLiteral(" WHERE ejercicio = %1 AND asiento = %2").arg(ejercicio, numero);
    return valor("SELECT coalesce(string_agg(to_char(fech_asien, 'DD/MM/YYYY') || '|' || encabezado || '|' || pie || '|' "
                 "|| est_asien || tipo_asien, ';'), '') FROM owner_nalvo.asientos" + donde,
                 ConexionPrincipal.get()) +
           " / " +
           valor("SELECT coalesce(string_agg(asiento_reng || ':' || cuenta || ':' || importe_debe || ':' || importe_haber "
                 "|| ':' || coalesce(tipo_ref, '-') || ':' || nro_ref, ' ' ORDER BY asiento_reng), '') "
                 "FROM owner_nalvo.asientos_reng" + donde,
                 ConexionPrincipal.get());
  }
  static QString dominioEnSesion(const QString& dominio) {
    return valor("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = '" + dominio + "'", ConexionPrincipal.get());
  }
};

TEST_F(AsientoGenerico, CabeceraYDosRenglonesBalanceadosConElNumeroDelEjercicio) {
  // Numbers follow whatever the demo year already holds.
  const int sig = valorDominio("ASIENTO_LUP\\2026").toInt();
  const QString previos = valor("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio = 2026");
  const QString n1 = QString::number(sig), n2 = QString::number(sig + 1);
  pruebas::GuionInteraccion guion;
  DatosAsientoGenerico d = transferencia();
  EXPECT_EQ(GenerarAsientoGenerico(d), n1);
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_EQ(asiento("2026", n1),
            "15/03/2026|Para registrar el alta de la Transferencia 7/2026|Tesorería|CA / "
            "1:111100000:1234.50:0.00:TRAN:7 2:111210001:0.00:1234.50:TRAN:0");
  // The caller's variables carry the normalised values.
  EXPECT_EQ(d.importe, "1234.50");
  EXPECT_EQ(d.cuentaHaber, "111210001");
  EXPECT_EQ(d.tipoRefDebe, "TRAN");
  EXPECT_EQ(d.nroRefHaber, "0");
  EXPECT_EQ(dominioEnSesion("ASIENTO_LUP\\2026"), n2);

  DatosAsientoGenerico vacio = transferencia();
  vacio.cuentaDebe = "";
  vacio.importe = "";
  EXPECT_EQ(GenerarAsientoGenerico(vacio), n2);
  EXPECT_EQ(asiento("2026", n2).section(" / ", 1), "1:0:0.00:0.00:TRAN:7 2:111210001:0.00:0.00:TRAN:0");
  // Nothing is committed by the routine itself.
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio = 2026"), previos);
  EXPECT_EQ(valorDominio("ASIENTO_LUP\\2026"), n1);
}

TEST_F(AsientoGenerico, UnEjercicioSinDominioLoCreaDesdeUno) {
  pruebas::GuionInteraccion guion;
  DatosAsientoGenerico d = transferencia();
  d.ejercicio = "2027";
  d.fecha = "04/01/2027";
  EXPECT_EQ(GenerarAsientoGenerico(d), "1");
  EXPECT_EQ(valor("SELECT valor || '|' || descripcion FROM owner_nalvo.secuencias WHERE dominio = 'ASIENTO_LUP\\2027'",
                  ConexionPrincipal.get()),
            "2|Nro. de Asiento Contable ejercicio 2027");
}

TEST_F(AsientoGenerico, ImporteNegativoQuedaCorregidoYBalanceado) {
  // Numbers follow whatever the demo year already holds.
  const int sig = valorDominio("ASIENTO_LUP\\2026").toInt();
  const QString previos = valor("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio = 2026");
  const QString n1 = QString::number(sig), n2 = QString::number(sig + 1);
  pruebas::GuionInteraccion guion;
  DatosAsientoGenerico d = transferencia();
  d.importe = "-250";
  ASSERT_EQ(GenerarAsientoGenerico(d), n1);
  EXPECT_EQ(asiento("2026", n1).section(" / ", 1), "1:111100000:0.00:250.00:TRAN:7 2:111210001:250.00:0.00:TRAN:0");
}

// A failing credit line: nothing of the entry stays, the domain has not
// moved, and what the caller did before the call survives its commit.
TEST_F(AsientoGenerico, FalloDeUnRenglonNoDejaNadaNiConsumeNumero) {
  auto& adm = base->admin();
  ASSERT_TRUE(adm.ejecutar("INSERT INTO owner_nalvo.secuencias VALUES ('ASIENTO_LUP\\2028', 10, 'Nro. de Asiento Contable ejercicio 2028')"));
  ASSERT_TRUE(adm.ejecutar("COMMIT"));
  pruebas::GuionInteraccion guion;
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("UPDATE owner_nalvo.secuencias SET valor = 400 WHERE dominio = 'CANC_OP\\2026'"));
  DatosAsientoGenerico d = transferencia();
  d.ejercicio = "2028";
  d.tipoRefHaber = "REFERENCIA_LARGA";
  EXPECT_EQ(GenerarAsientoGenerico(d), "0");
  EXPECT_EQ(guion->textos().size(), 1);
  EXPECT_EQ(asiento("2028", "10"), " / ");
  EXPECT_EQ(dominioEnSesion("ASIENTO_LUP\\2028"), "10");
  // The next entry takes the number the failed one did not consume.
  DatosAsientoGenerico bien = transferencia();
  bien.ejercicio = "2028";
  EXPECT_EQ(GenerarAsientoGenerico(bien), "10");
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
  EXPECT_EQ(valorDominio("CANC_OP\\2026"), "400");
  EXPECT_EQ(valorDominio("ASIENTO_LUP\\2028"), "11");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.asientos_reng WHERE ejercicio = 2028"), "2");
}

// The year's entry domain held by another workstation past the lock bound
// (a clerk annulling a voucher inside a retention document): the entry is
// not written, nothing of it stays, and the clerk reads the busy message,
// read although the entry's block has just failed.
TEST_F(AsientoGenerico, ElDominioOcupadoMuestraElMensaje59YNoEscribeNada) {
  {
    // The program's access-audit connection, open beside the main one.
    pruebas::GuionInteraccion g;
    ASSERT_TRUE(Func_NalvoGeneral::ConectarBase(ConexionAuditoria, "DEMO", "demo"));
  }
  ASSERT_TRUE(otra->ejecutar("UPDATE owner_nalvo.secuencias SET valor = valor WHERE dominio = 'ASIENTO_LUP\\2026'"));
  pruebas::GuionInteraccion guion;
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("SET lock_timeout = 50"));
  const QString antes = dominioEnSesion("ASIENTO_LUP\\2026");
  DatosAsientoGenerico d = transferencia();
  d.encabezado = "Entrada con el dominio ocupado";
  EXPECT_EQ(GenerarAsientoGenerico(d), "0");
  EXPECT_EQ(guion->textos(), QStringList{mensajeDeTabla(59)});
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.asientos WHERE encabezado = 'Entrada con el dominio ocupado'",
                  ConexionPrincipal.get()),
            "0");
  EXPECT_EQ(dominioEnSesion("ASIENTO_LUP\\2026"), antes);
  ConexionAuditoria.reset();
}

// A failure of a later entry in the same transaction never reaches back
// into an earlier one or its number.
TEST_F(AsientoGenerico, UnFalloNoDeshaceElAsientoAnteriorDeLaMismaTransaccion) {
  pruebas::GuionInteraccion guion;
  auto entrada = [] {
    DatosAsientoGenerico d = transferencia();
    d.ejercicio = "2029";
    d.fecha = "02/01/2029";
    return d;
  };
  DatosAsientoGenerico primero = entrada();
  ASSERT_EQ(GenerarAsientoGenerico(primero), "1");
  DatosAsientoGenerico segundo = entrada();
  segundo.fecha = "31/02/2029";
  EXPECT_EQ(GenerarAsientoGenerico(segundo), "0");
  EXPECT_EQ(dominioEnSesion("ASIENTO_LUP\\2029"), "2");
  DatosAsientoGenerico tercero = entrada();
  EXPECT_EQ(GenerarAsientoGenerico(tercero), "2");
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("COMMIT"));
  EXPECT_EQ(valor("SELECT string_agg(asiento::text, ',' ORDER BY asiento) FROM owner_nalvo.asientos WHERE ejercicio = 2029"),
            "1,2");
  EXPECT_EQ(valorDominio("ASIENTO_LUP\\2029"), "3");
}

TEST_F(AsientoGenerico, SinNumeroNoSeEscribeNada) {
  pruebas::GuionInteraccion guion;
  // A domain whose value is no number to use (domains never go back: a
  // year whose domain was made so).
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQL("INSERT INTO owner_nalvo.secuencias VALUES ('ASIENTO_LUP\\2031', 0, 'cero')"));
  DatosAsientoGenerico d = transferencia();
  d.ejercicio = "2031";
  EXPECT_EQ(GenerarAsientoGenerico(d), "0");
  EXPECT_EQ(dominioEnSesion("ASIENTO_LUP\\2031"), "0");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio = 2031", ConexionPrincipal.get()), "0");
  // A year that is no number numbers nothing and opens no domain.
  DatosAsientoGenerico sinAnio = transferencia();
  sinAnio.ejercicio = "dos mil";
  EXPECT_EQ(GenerarAsientoGenerico(sinAnio), "0");
  EXPECT_EQ(sinAnio.ejercicio, "0");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.secuencias WHERE dominio LIKE 'ASIENTO_LUP\\\\0%'",
                  ConexionPrincipal.get()),
            "0");
  EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(AsientoGenerico, TextosConApostrofosLleganTalCual) {
  // Numbers follow whatever the demo year already holds.
  const int sig = valorDominio("ASIENTO_LUP\\2026").toInt();
  const QString previos = valor("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio = 2026");
  const QString n1 = QString::number(sig), n2 = QString::number(sig + 1);
  pruebas::GuionInteraccion guion;
  DatosAsientoGenerico d = transferencia();
  d.encabezado = "Pago a O'Higgins'); DELETE FROM owner_nalvo.asientos; --";
  ASSERT_EQ(GenerarAsientoGenerico(d), n1);
  EXPECT_EQ(asiento("2026", n1).section('|', 1, 1), d.encabezado);
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio = 2026", ConexionPrincipal.get()), QString::number(previos.toInt() + 1));
}

}  // namespace
