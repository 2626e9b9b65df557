// A retention document's life on the demo: REIM 1 (REPAD 1 and 2, lines
// 225,900.00 and 78,000.00, the second paid by CA 40012874 annulled and
// replaced by CA 40012875, deposited in DT 3, so the document is
// deposited) and REPAD 4 of cancellation 4 (45,000.00 of
// code 3) still in no document (the demo's REIM 2 taken away).

#include "../treasury_common/SesionTesoreria.h"
#include "DemoSinREIM2.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/retentions/ReglasREIM.h"

#include <optional>

namespace {

using pruebas::GuionInteraccion;

class DocumentosRetencion : public pruebas::SesionTesoreria {
 protected:
  static void SetUpTestSuite() {
    pruebas::SesionTesoreria::SetUpTestSuite();
    if (base) admin(QString::fromLatin1(pruebas::kDemoSinREIM2));
  }
  static QString mensaje(int codigo) {
    return pruebas::valorSQL(base->admin(), QStringLiteral("SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error=%1").arg(codigo));
  }
  static QString con(QString texto, const QStringList& parametros) {
    for (const auto& p : parametros) texto.replace(texto.indexOf('@'), 1, p);
    return texto;
  }
  // The sum of the retentions of the REPAD income a document grouped.
  static QString retenido(long long nro, plataforma::Conexion* c = nullptr) {
    return valor(QStringLiteral("SELECT sum(r.importe) FROM owner_nalvo.ingresos i JOIN owner_nalvo.retenciones r"
                                " ON r.ejercicio=i.ejercicio AND r.nro_cance=i.nro_cance"
                                " WHERE i.ejercicio=2026 AND i.docu_tipo='REPAD' AND i.reim_nro=%1").arg(nro), c);
  }
  // Pays every line of a document with a printed automatic cheque of
  // 111210001 numbered from `primero`.
  static void pagarLineas(long long nro, long long primero) {
    sql(QStringLiteral("UPDATE owner_nalvo.reim_composicion SET cuenta='111210001' WHERE ejercicio=2026 AND docu_nro=%1").arg(nro));
    sql(QStringLiteral(
            "INSERT INTO owner_nalvo.comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden,"
            " fecha_de_registro, banco, sucursal, cuenta_ban, origen_tipo, origen_nro, fecha, estado, marca_cha)"
            " SELECT ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, '2026-02-28', '011', '0220', '9430815/8',"
            " 'CA', %2 + row_number() OVER (ORDER BY orden), '2026-02-28', 'N', 'E'"
            " FROM owner_nalvo.reim_composicion WHERE ejercicio=2026 AND docu_nro=%1").arg(nro).arg(primero - 1));
  }
};

TEST_F(DocumentosRetencion, ElPeriodoSigueAlUltimoDepositadoOAlIngresoMasViejo) {
  const struct {
    const char* nombre;
    const char* preparar;
    QString desde;
    int mensaje;
    bool reim1Anulado = false;  // annulled behind its deposit, as an earlier release could
  } casos[] = {
      {"el último no está depositado", "UPDATE owner_nalvo.reim_quimbalda SET estado='N'", "", 483},
      {"depositado: su fecha hasta", "UPDATE owner_nalvo.reim_quimbalda SET estado='D'", "2026-01-15", 0},
      {"el último anulado no cuenta",
       "UPDATE owner_nalvo.reim_quimbalda SET estado='D';"
       "INSERT INTO owner_nalvo.reim_quimbalda VALUES (2026,'REIM',2,'2026-02-01','2026-01-15','2026-01-31','A')",
       "2026-01-15", 0},
      {"primero del año: el REPAD más viejo fuera de un REIM", "", "2026-01-19", 0, true},
      {"sin REPAD fuera de un REIM", "UPDATE owner_nalvo.ingresos SET reim_nro=1 WHERE docu_tipo='REPAD'", "", 484, true},
  };
  const auto reim1 = [](const char* estado) {
    admin(QStringLiteral("SET session_replication_role = replica; UPDATE owner_nalvo.reim_quimbalda SET estado='%1'"
                         " WHERE ejercicio=2026 AND docu_nro=1; RESET session_replication_role")
              .arg(QLatin1String(estado)));
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Its vouchers stay in their deposits: no writer annuls it now.
    if (c.reim1Anulado) reim1("A");
    for (const auto& s : QString(c.preparar).split(';', Qt::SkipEmptyParts)) sql(s);
    GuionInteraccion guion;
    const auto desde = ReglasREIM::FechaDesdeProximo();
    EXPECT_EQ(desde ? desde->toString(Qt::ISODate) : QString(), c.desde);
    EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{mensaje(c.mensaje)} : QStringList{});
    sql(QStringLiteral("ROLLBACK"));
    if (c.reim1Anulado) reim1("D");
  }
}

TEST_F(DocumentosRetencion, GeneraLasRetencionesDelPeriodoUnaSolaVez) {
  // The to-date is inclusive: REPAD 4 (19 January, as the demo's REIM 2
  // ends) is grouped up to its own day, not before.
  const struct {
    const char* nombre;
    QDate hasta;
    int mensaje;
    QString lineas;
  } casos[] = {
      {"nada en el período", QDate(2026, 1, 17), 484, ""},
      {"el ingreso del mismo día hasta", QDate(2026, 1, 19), 0, "3| |45000.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    sql("UPDATE owner_nalvo.reim_quimbalda SET estado='D'");
    GuionInteraccion guion;
    const auto n = ReglasREIM::Generar(c.hasta);
    EXPECT_EQ(n.has_value(), c.mensaje == 0);
    EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{mensaje(c.mensaje)} : QStringList{});
    EXPECT_EQ(filas("SELECT cod_ret, cuenta, importe FROM owner_nalvo.reim_composicion WHERE docu_nro=2"), c.lineas);
    EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.ingresos WHERE reim_nro=2"), c.mensaje ? "0" : "1");
    sql("ROLLBACK");
  }

  sql("UPDATE owner_nalvo.reim_quimbalda SET estado='D'");
  GuionInteraccion guion;
  const auto nro = ReglasREIM::Generar(QDate(2026, 2, 28));
  ASSERT_TRUE(nro);
  EXPECT_EQ(*nro, 2);
  EXPECT_EQ(filas("SELECT fecha_desde::date, fecha_hasta::date, estado FROM owner_nalvo.reim_quimbalda WHERE docu_nro=2"),
            "2026-01-15|2026-02-28|N");
  EXPECT_EQ(filas("SELECT cod_ret, cuenta, importe FROM owner_nalvo.reim_composicion WHERE docu_nro=2"), "3| |45000.00");
  EXPECT_EQ(ReglasREIM::TotalLineas(2026, 2).aTexto(2), retenido(2));
  EXPECT_EQ(retenido(2), "45000.00");

  // Another workstation generating meanwhile waits a few seconds at most,
  // then is refused and groups nothing.
  {
    EnLaOtraSesion otraSesion;
    GuionInteraccion otro;
    EXPECT_FALSE(ReglasREIM::Generar(QDate(2026, 2, 28)));
    EXPECT_EQ(otro->textos(), QStringList{mensaje(59)});
  }
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.reim_quimbalda", otra.get()), "1");
  sql("ROLLBACK");
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.ingresos WHERE reim_nro=2"), "0");

  // Another clerk holds REPAD 4 (an annulment checking it is free): refused
  // at once with 59, nothing grouped. Were the generation to wait for him
  // instead, he commits as soon as it waits and it would go on.
  sql("UPDATE owner_nalvo.reim_quimbalda SET estado='D'");
  sql("SELECT 1 FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='REPAD' AND docu_nro=4 FOR UPDATE",
      otra.get());
  sql("SET LOCAL lock_timeout = '10s'");
  {
    GuionInteraccion otro;
    std::optional<long long> n;
    EXPECT_FALSE(pruebas::ConfirmarAlEsperar(*otra, ConexionPrincipal->pidServidor(),
                                             [&] { n = ReglasREIM::Generar(QDate(2026, 2, 28)); }))
        << "the generation waited for the other clerk";
    EXPECT_FALSE(n);
    EXPECT_EQ(otro->textos(), QStringList{mensaje(59)});
  }
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.reim_composicion WHERE docu_nro=2"), "0");
  sql("ROLLBACK");
  sql("ROLLBACK", otra.get());
}

TEST_F(DocumentosRetencion, LasLineasSonLasRetencionesDeLoQueSeMarca) {
  // Another clerk's REPAD (of cancellation 1, 108,900.00 of code 3) is
  // committed while the generation is between its lines and its marks:
  // the generation pauses after writing its lines until that clerk ends.
  admin("CREATE FUNCTION public.prueba_pausa_reim() RETURNS trigger LANGUAGE plpgsql AS"
        " $$BEGIN PERFORM pg_advisory_xact_lock_shared(8301); RETURN NULL; END$$;"
        "CREATE TRIGGER prueba_pausa_reim AFTER INSERT ON owner_nalvo.reim_composicion"
        " FOR EACH STATEMENT EXECUTE FUNCTION public.prueba_pausa_reim()");
  sql("SELECT pg_advisory_xact_lock(8301)", otra.get());
  sql("INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro,"
      " tipo_de_ingreso, contribuyente, nro_contrib, nro_cance) VALUES (2026, 9001, 'REPAD', 5, '2026-01-20',"
      " '2026-01-20', 'N', 'Construcciones del Litoral S.A.', '101', 1)",
      otra.get());
  sql("UPDATE owner_nalvo.reim_quimbalda SET estado='D'");
  sql("SET LOCAL lock_timeout = '10s'");
  GuionInteraccion guion;
  std::optional<long long> nro;
  EXPECT_TRUE(pruebas::ConfirmarAlEsperar(*otra, ConexionPrincipal->pidServidor(),
                                          [&] { nro = ReglasREIM::Generar(QDate(2026, 2, 28)); }));
  ASSERT_TRUE(nro) << guion->textos().join('|').toStdString();
  // The lines are what was marked, and the late REPAD is in neither.
  EXPECT_EQ(filas("SELECT cod_ret, importe FROM owner_nalvo.reim_composicion WHERE docu_nro=2"), "3|45000.00");
  EXPECT_EQ(filas("SELECT docu_nro FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND reim_nro=2"), "4");
  EXPECT_EQ(ReglasREIM::TotalLineas(2026, 2).aTexto(2), retenido(2));
  sql("ROLLBACK");
  admin("DROP TRIGGER prueba_pausa_reim ON owner_nalvo.reim_composicion; DROP FUNCTION public.prueba_pausa_reim();"
        "DELETE FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND nro_orden=9001");
}

TEST_F(DocumentosRetencion, ElTotalCuentaCadaLineaUnaVez) {
  // Line 2 shows two vouchers (annulled and replacement) and counts once.
  EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.qmb_visreim WHERE docu_nro=1"), "3");
  EXPECT_EQ(ReglasREIM::TotalLineas(2026, 1).aTexto(2), "303900.00");
  EXPECT_EQ(valor("SELECT sum(importe) FROM owner_nalvo.qmb_visreim WHERE ejercicio=2026 AND docu_nro=1"), "303900.00");
  EXPECT_EQ(retenido(1), "303900.00");
}

TEST_F(DocumentosRetencion, LaRelacionSeLlenaEnLaConexionPrincipal) {
  ASSERT_TRUE(ReglasREIM::CargarRelacion(2026, 1));
  EXPECT_EQ(filas("SELECT DISTINCT codigo, origen_tipo, origen_nro FROM owner_nalvo.tmp_qmb_reim_ri_rpt"
                  " WHERE usuario=1 ORDER BY 1"),
            "1|CA|40012875 / 3|CA|40012873");
  // A new document not yet committed has its relation too (no voucher yet).
  sql("UPDATE owner_nalvo.reim_quimbalda SET estado='D'");
  GuionInteraccion guion;
  ASSERT_TRUE(ReglasREIM::Generar(QDate(2026, 2, 28)));
  ASSERT_TRUE(ReglasREIM::CargarRelacion(2026, 2));
  EXPECT_EQ(filas("SELECT reim, codigo, coalesce(origen_tipo,'-') FROM owner_nalvo.tmp_qmb_reim_ri_rpt WHERE usuario=1"),
            "4|3|-");
}

TEST_F(DocumentosRetencion, GrabarAsientaElTotalYSiFallaNoDejaNada) {
  const QString dominio = "SELECT valor FROM owner_nalvo.secuencias WHERE dominio='ASIENTO_LUP\\2026'";
  const QString asientos = "SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio=2026";
  const QString antes = valor(dominio), asientosAntes = valor(asientos);
  Glob_QMB::VectoresCheque vectores;
  const auto generar = [&] {
    sql("UPDATE owner_nalvo.reim_quimbalda SET estado='D' WHERE docu_nro=1");
    GuionInteraccion g;
    const auto n = ReglasREIM::Generar(QDate(2026, 2, 28));
    EXPECT_TRUE(n);
    return n.value_or(0);
  };

  // A line without its voucher: 169, nothing saved.
  {
    const long long nro = generar();
    GuionInteraccion guion;
    EXPECT_FALSE(ReglasREIM::Grabar(2026, nro, true, QDate(2026, 2, 28), vectores));
    EXPECT_EQ(guion->textos(), QStringList{con(mensaje(169), {"todos los datos de los comprobantes"})});
    sql("ROLLBACK");
  }
  // The entry routine fails (the number it is given is taken already): no
  // REIM, no entry, the numbering as it was.
  {
    const long long nro = generar();
    pagarLineas(nro, 40012901);
    sql(QStringLiteral("INSERT INTO owner_nalvo.asientos (ejercicio, asiento, fech_asien) VALUES (2026, %1, '2026-02-28')").arg(antes));
    GuionInteraccion guion;
    EXPECT_FALSE(ReglasREIM::Grabar(2026, nro, true, QDate(2026, 2, 28), vectores));
    EXPECT_EQ(guion->textos().size(), 1);
    // The document is still pending in the transaction, unsaved.
    EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.reim_quimbalda WHERE docu_nro=2"), "1");
    sql("ROLLBACK");
    EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.reim_quimbalda WHERE docu_nro=2", otra.get()), "0");
    EXPECT_EQ(valor(asientos), asientosAntes);
    EXPECT_EQ(valor(dominio), antes);
  }
  // An entry number that cannot be read (another session holds the domain
  // past the lock timeout: "-1") stops the save before any entry.
  {
    const long long nro = generar();
    pagarLineas(nro, 40012901);
    sql("UPDATE owner_nalvo.secuencias SET valor=valor WHERE dominio='ASIENTO_LUP\\2026'", otra.get());
    sql("SET LOCAL lock_timeout = '200ms'");
    GuionInteraccion guion;
    EXPECT_FALSE(ReglasREIM::Grabar(2026, nro, true, QDate(2026, 2, 28), vectores));
    EXPECT_EQ(valor("SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio=2026 AND asiento IN (0, -1)"), "0");
    EXPECT_EQ(valor(asientos), asientosAntes);
    sql("ROLLBACK");
    sql("ROLLBACK", otra.get());
  }
  // Saved: one balanced entry of the document's total, 170 and 414.
  const long long nro = generar();
  pagarLineas(nro, 40012901);
  GuionInteraccion guion;
  const auto asiento = ReglasREIM::Grabar(2026, nro, true, QDate(2026, 2, 28), vectores);
  ASSERT_TRUE(asiento);
  EXPECT_EQ(*asiento, antes.toLongLong());
  EXPECT_EQ(guion->textos(), (QStringList{con(mensaje(170), {"El Reim", "2"}), con(mensaje(414), {antes})}));
  EXPECT_EQ(valor(dominio, otra.get()), QString::number(antes.toLongLong() + 1));
  EXPECT_EQ(filas(QStringLiteral("SELECT sum(importe_debe), sum(importe_haber) FROM owner_nalvo.asientos_reng"
                                 " WHERE ejercicio=2026 AND asiento=%1").arg(*asiento)),
            "45000.00|45000.00");
  EXPECT_EQ(filas(QStringLiteral("SELECT cuenta, importe_debe, importe_haber FROM owner_nalvo.asientos_reng"
                                 " WHERE ejercicio=2026 AND asiento=%1 ORDER BY asiento_reng").arg(*asiento)),
            "211490003|45000.00|0.00 / 111210001|0.00|45000.00");
}

TEST_F(DocumentosRetencion, AnularPideComprobantesImpresosYRevierteElAsiento) {
  // REIM 2 was saved by the previous test with two printed cheques... make one unprinted.
  ASSERT_EQ(valor("SELECT estado FROM owner_nalvo.reim_quimbalda WHERE docu_nro=2"), "N");
  const struct {
    const char* nombre;
    const char* preparar;
    QString estado;
    bool documento;
    ReglasREIM::ComprobanteLinea linea;
    QString texto;
  } casos[] = {
      {"anulado", "", "A", true, {}, "El REIM está anulado"},
      {"depositado", "", "D", true, {}, "El REIM está depositado"},
      {"cheque automático sin imprimir", "UPDATE owner_nalvo.comprobantes_reim SET marca_cha=NULL WHERE docu_nro=2", "N",
       true, {}, "Faltan imprimir comprobantes."},
      {"el comprobante sin imprimir", "UPDATE owner_nalvo.comprobantes_reim SET marca_cha=NULL WHERE docu_nro=2", "D",
       false, {"3", "111210001", "CA", "40012901"}, "Falta imprimir el comprobante."},
      {"en un depósito", "UPDATE owner_nalvo.comprobantes_reim SET estado='A' WHERE docu_nro=2", "N", true, {},
       "Existen comprobantes Confirmados o A confirmar."},
      {"el comprobante conciliado",
       "UPDATE owner_nalvo.comprobantes_reim SET conciliado='M', fecha_concilia='2026-03-01' WHERE docu_nro=2"
       " AND origen_nro=40012901",
       "D", false, {"3", "111210001", "CA", "40012901"}, "El comprobante CA 40012901 del REIM 2 está CONCILIADO."},
      {"se puede", "", "N", true, {}, ""},
      {"un comprobante de un REIM depositado", "", "D", false, {"3", "111210001", "CA", "40012901"}, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const auto& s : QString(c.preparar).split(';', Qt::SkipEmptyParts)) sql(s);
    GuionInteraccion guion;
    EXPECT_EQ(ReglasREIM::SePuedeAnular(2026, 2, c.estado, c.documento, c.linea), c.texto.isEmpty());
    EXPECT_EQ(guion->textos(), c.texto.isEmpty() ? QStringList{} : QStringList{con(mensaje(447), {c.texto})});
    sql("ROLLBACK");
  }

  // Never dated before the document's registration: the reversal would be
  // booked before what it reverses. Refused by the database with the
  // cancellation's message, and nothing written.
  const QDate registro = QDate::fromString(valor("SELECT fecha_de_registro::date FROM owner_nalvo.reim_quimbalda"
                                                 " WHERE docu_nro=2"),
                                           Qt::ISODate);
  ASSERT_TRUE(registro.isValid());
  {
    GuionInteraccion guion;
    EXPECT_FALSE(ReglasREIM::Anular(2026, 2, registro.addDays(-1)));
    EXPECT_EQ(guion->textos().value(0), con(mensaje(169), {"una fecha mayor o igual que la del registro del REIM"}))
        << guion->textos().join('|').toStdString();
    EXPECT_EQ(filas("SELECT estado, coalesce(fecha_anula::text, '-') FROM owner_nalvo.reim_quimbalda WHERE docu_nro=2"),
              "N|-");
  }

  GuionInteraccion guion;
  const auto reverso = ReglasREIM::Anular(2026, 2, registro);
  ASSERT_TRUE(reverso) << guion->textos().join('|').toStdString();
  EXPECT_EQ(guion->textos(), QStringList{con(mensaje(414), {QString::number(*reverso)})});
  EXPECT_EQ(filas("SELECT estado, fecha_anula::date FROM owner_nalvo.reim_quimbalda WHERE docu_nro=2"),
            "A|" + registro.toString(Qt::ISODate));
  // The two entries of the document net to zero on every account.
  EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM (SELECT cuenta FROM owner_nalvo.asientos_reng r"
                                 " JOIN owner_nalvo.asientos a USING (ejercicio, asiento)"
                                 " WHERE r.ejercicio=2026 AND (r.asiento=%1 OR a.encabezado LIKE '%%REIM 2/2026')"
                                 " GROUP BY cuenta HAVING sum(importe_debe-importe_haber)<>0) x").arg(*reverso),
                  otra.get()),
            "0");
}

TEST_F(DocumentosRetencion, UnaAnulacionQueNoSeConfirmaDejaElDocumentoComoEstaba) {
  const QString asientos = "SELECT count(*) FROM owner_nalvo.asientos WHERE ejercicio=2026";
  const QString antes = valor(asientos);
  const QString estado = valor("SELECT estado FROM owner_nalvo.reim_quimbalda WHERE docu_nro=1");
  // REIM 1 as if in force and annullable (its deposits undone, its
  // cheques printed and not reconciled: no writer may take a voucher out of
  // a confirmed deposit, so its vouchers are written without the rules and
  // put back at the end; the document in this transaction only); and a
  // voucher whose line does not exist: the COMMIT fails on its deferred key.
  admin("SET session_replication_role = replica;"
        " CREATE TEMP TABLE reim1_antes AS SELECT * FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND docu_nro=1;"
        " UPDATE owner_nalvo.comprobantes_reim SET estado='N', origen_tipo_dep=NULL, origen_nro_dep=NULL, conciliado=NULL,"
        " marca_cha=coalesce(marca_cha, 'S') WHERE ejercicio=2026 AND docu_nro=1 AND estado <> 'D';"
        " RESET session_replication_role");
  struct Devolver {
    ~Devolver() {
      ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
      admin("SET session_replication_role = replica;"
            " DELETE FROM owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND docu_nro=1;"
            " INSERT INTO owner_nalvo.comprobantes_reim SELECT * FROM reim1_antes; DROP TABLE reim1_antes;"
            " RESET session_replication_role");
    }
  } devolver;
  sql("UPDATE owner_nalvo.reim_quimbalda SET estado='N' WHERE ejercicio=2026 AND docu_nro=1");
  sql("INSERT INTO owner_nalvo.comprobantes_reim (ejercicio, docu_tipo, docu_nro, cod_ret, cuenta, orden, origen_tipo,"
      " origen_nro, estado) VALUES (2026, 'REIM', 1, 9, '111210001', 999, 'EFP', 77, 'N')");
  GuionInteraccion guion;
  EXPECT_FALSE(ReglasREIM::Anular(2026, 1, QDate(2026, 3, 2)));
  ASSERT_FALSE(guion->textos().isEmpty());
  EXPECT_EQ(guion->textos().last(), "No se pudo anular el REIM Nro. 1: no se grabó ningún cambio.");
  EXPECT_FALSE(guion->textos().join(' ').contains(con(mensaje(414), {""}).trimmed()));
  EXPECT_EQ(valor("SELECT estado FROM owner_nalvo.reim_quimbalda WHERE docu_nro=1", otra.get()), estado);
  EXPECT_EQ(valor(asientos, otra.get()), antes);
}

}  // namespace
