// Exchange files through layouts, against the real server and its
// exchange package: a statement text file carried through the connection
// and loaded into the user's rows, two users importing at once, a bad line
// named, an export of header, details and trailer into one file brought to
// the workstation and written once, no server file ever opened nor another
// user's file reached, and the pick list of layout codes.

#include "BaseIntercambio.h"

#include "forms/frmSeleccion.h"
#include "reports/IntercambioArchivos.h"
#include "startup/ArchivosServidor.h"
#include "startup/FyG_Nalvo.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>

using namespace IntercambioArchivos;

namespace {

class Intercambio : public BaseIntercambio {
 protected:
  // The statement layout's import of a file the session never sent, named
  // like a link planted in the import folder.
  static bool importarSinEnvio(QStringList& salidas) {
    const std::vector<plataforma::Parametro> valores{kSistema, QStringLiteral("IMP_EXT_TXT_V2"), QStringLiteral("*"),
                                                     QStringLiteral("1"), QStringLiteral("passwd")};
    return FyG_Nalvo::EjecutarSQLSTPValores(
        "owner_nalvo.PKG_ARCHIVO_IMPORTAR_EXPORTAR(?, ?, ?, 'N', ?, p_archivo => ?)", valores, salidas);
  }
  void escribir(const QString& nombre, const QStringList& lineas) {
    QFile f(puesto() + nombre);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lineas.join(u'\n') + u'\n').toUtf8());
  }
  // One record of the statement text layout (fixed width).
  static QString registro(const QString& fecha, const QString& concepto, const QString& comprobante,
                          const QString& debito, const QString& credito, const QString& saldo) {
    return fecha + concepto.leftJustified(60) + comprobante.leftJustified(15) + debito.rightJustified(15) +
           credito.rightJustified(15) + saldo.rightJustified(15);
  }
  // DEMO's beneficiaries' file with two holders: every other beneficiary
  // disabled, the first two renamed, with accounts of their own.
  void prepararBeneficiarios() {
    ASSERT_TRUE(ConexionPrincipal->ejecutar(QString::fromUtf8(
        "DELETE FROM owner_nalvo.qmb_tmp_beneficiarios_cab;"
        "INSERT INTO owner_nalvo.qmb_tmp_beneficiarios_cab (usuario, cod_inicio, nombre_archivo)"
        " VALUES (1, '001', E'B\\n1\\x02');"
        "UPDATE owner_nalvo.beneficiarios SET situacion = 'N' WHERE cod_ben NOT IN (1, 2) AND situacion = 'H';"
        "UPDATE owner_nalvo.beneficiarios SET tipo_doc11 = 'CUIT', apynom = CASE cod_ben WHEN 1 THEN 'PÉREZ JUAN'"
        " ELSE 'O''HIGGINS; ANA' END, num_doc11 = CASE cod_ben WHEN 1 THEN '20-11111111-1' ELSE '20-12345678-9' END"
        " WHERE cod_ben IN (1, 2);"
        "UPDATE owner_nalvo.cuentas_beneficiarios SET cbu = CASE cod_bce WHEN 1 THEN '0110000000000000000001'"
        " ELSE '0140000000000000000002' END WHERE cod_bce IN (1, 2) AND estado = 'A'")));
  }
  // The user's export of that name as the workstation will get it.
  QString exportado(const QString& archivo) {
    return pruebas::valorSQL(*ConexionPrincipal,
                             "SELECT coalesce(string_agg(l || E'\\n', '' ORDER BY k), '') FROM "
                             "owner_nalvo.qb_archivos_exportados a, unnest(string_to_array(a.texto, E'\\n')) "
                             "WITH ORDINALITY u (l, k) WHERE a.archivo = '" + archivo + "'");
  }
  QString filas(const QString& sql) {
    return pruebas::valorSQL(*ConexionPrincipal, QStringLiteral("SELECT string_agg(f, '|' ORDER BY f) FROM (") +
                                                     sql + QStringLiteral(") x(f)"));
  }

  pruebas::GuionInteraccion guion;
};

TEST_F(Intercambio, UnExtractoDeTextoSeCargaEnElServidorConLasFilasDelUsuario) {
  escribir(QStringLiteral("extracto diciembre.txt"),
           {registro("02/12/2026", "TRANSFERENCIA O'BRIEN", "000123", "", "15000.00", "1250000.00"), QString(),
            registro("03/12/2026", "CHEQUE 4411", "000124", "300.5", "", "1249699.50")});
  ASSERT_TRUE(ImportarArchivoEnServidor(puesto(), QStringLiteral("extracto diciembre.txt"),
                                        QStringLiteral("IMP_EXT_TXT_V2")))
      << guion->textos().join('|').toStdString();
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_EQ(filas("SELECT concat_ws(';', usuario, item, to_char(fecha, 'DD/MM/YYYY'), concepto, comprobante, "
                  "debito, credito, saldo) FROM owner_nalvo.qmb_tmp_extracto_banc_imp"),
            "1;1;02/12/2026;TRANSFERENCIA O'BRIEN;000123;15000.00;1250000.00|"
            "1;3;03/12/2026;CHEQUE 4411;000124;300.50;1249699.50");
  // The lines came through the connection and are gone once loaded.
  EXPECT_EQ(pruebas::valorSQL(*ConexionPrincipal, "SELECT count(*) FROM pg_temp.qb_lineas_subidas"), "0");
  // The run wrote nothing into the shared layout row: another session can
  // take it at once, and its stored file name and filter are as they were.
  auto& adm = base->admin();
  EXPECT_EQ(pruebas::valorSQL(adm, "SELECT nombre_archivo || coalesce(condicion, '-') FROM owner_nalvo.dov_impexp_cab "
                                   "WHERE codigo = 'IMP_EXT_TXT_V2' FOR UPDATE NOWAIT"),
            "imp_ext_txt_v2.txt-");
  adm.ejecutar(QStringLiteral("ROLLBACK"));
}

// Every byte of every line reaches the package as it is in the file: a
// line "\." does not end the data, 0x01 and 0x02 neither split nor quote a
// line, backslash sequences stay text; an empty line is NULL. A file that
// cannot arrive whole leaves nothing.
TEST_F(Intercambio, CadaLineaLlegaEnteraOElArchivoSeRechaza) {
  const struct {
    const char* que;
    QByteArray archivo;
    QList<QByteArray> lineas;  // as the package reads them; "-" for NULL
  } casos[] = {
      {"LF",
       QByteArray("uno\n\\.\ndos\x02tres\x01" "cuatro\n\\N y \\t\ncon\ttab\n\ncr\rdentro\nfin", 53),
       {"uno", "\\.", "dos\x02tres\x01" "cuatro", "\\N y \\t", "con\ttab", "-", "cr\rdentro", "fin"}},
      {"CRLF", "uno\r\n\\.\r\n\r\ndos\r\n", {"uno", "\\.", "-", "dos"}},
      {"CR", "uno\r\\.\rdos\r", {"uno", "\\.", "dos"}},
  };
  const auto hex = [](const QList<QByteArray>& l) {
    QStringList r;
    for (const QByteArray& b : l) r << (b == "-" ? QStringLiteral("-") : QString::fromLatin1(b.toHex()));
    return r.join(u',');
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    QFile f(puesto() + "lineas.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.archivo);
    f.close();
    ASSERT_TRUE(ArchivosServidor::LlevarArchivoIntercambio(puesto(), "lineas.txt", "1_lineas.txt"))
        << guion->textos().join('|').toStdString();
    EXPECT_EQ(pruebas::valorSQL(*ConexionPrincipal,
                                "SELECT string_agg(coalesce(encode(convert_to(t, 'UTF8'), 'hex'), '-'), ',' ORDER BY n)"
                                " FROM owner_nalvo.qb_leer_archivo_importacion('1_lineas.txt')"),
              hex(c.lineas));
  }
  EXPECT_TRUE(guion->textos().isEmpty());

  // A NUL byte no text column keeps: the file is refused before anything goes.
  QFile f(puesto() + "nulo.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("uno\ndos\0tres\n", 13));
  f.close();
  EXPECT_FALSE(ArchivosServidor::LlevarArchivoIntercambio(puesto(), "nulo.txt", "1_nulo.txt"));
  EXPECT_EQ(guion->textos().value(0),
            "El archivo " + puesto() + "nulo.txt no se puede importar: la línea 2 tiene un carácter nulo.");
  // Fewer lines kept than read (here the session's table drops one): none stays.
  ASSERT_TRUE(ConexionPrincipal->ejecutar(
      "CREATE FUNCTION pg_temp.perder() RETURNS trigger LANGUAGE plpgsql AS"
      " $$BEGIN RETURN CASE WHEN NEW.linea = 'dos' THEN NULL ELSE NEW END; END$$;"
      "CREATE TRIGGER perder BEFORE INSERT ON pg_temp.qb_lineas_subidas FOR EACH ROW EXECUTE FUNCTION pg_temp.perder()"));
  f.setFileName(puesto() + "corto.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("uno\ndos\ntres\n");
  f.close();
  EXPECT_FALSE(ArchivosServidor::LlevarArchivoIntercambio(puesto(), "corto.txt", "1_corto.txt"));
  EXPECT_EQ(guion->textos().value(1), "El archivo " + puesto() +
                                          "corto.txt no llegó entero al servidor: se leyeron 3 líneas y se guardaron 2.");
  EXPECT_EQ(pruebas::valorSQL(*ConexionPrincipal,
                              "SELECT count(*) FROM pg_temp.qb_lineas_subidas WHERE archivo IN ('1_nulo.txt', '1_corto.txt')"),
            "0");
}

// The demo's statement file with "\." for its third line and 0x02 in the
// cheque's concept: its four lines reach the layout's rows, the debits as
// in the file (the third line is no movement: its row is empty).
TEST_F(Intercambio, ElExtractoDeDemostracionLlegaConTodasSusLineas) {
  QFile demo(qEnvironmentVariable("QB_RAIZ") + "/db/demo/extractos/extracto_febrero_imp_ext.txt");
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  QList<QByteArray> lineas = demo.readAll().split('\n');
  ASSERT_EQ(lineas.size(), 5);
  lineas[1].replace("CHEQUE ", "CHEQUE\x02");
  lineas[2] = "\\.";
  QFile f(puesto() + "extracto.txt");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(lineas.join('\n'));
  f.close();
  ASSERT_TRUE(ImportarArchivoEnServidor(puesto(), "extracto.txt", "IMP_EXT")) << guion->textos().join('|').toStdString();
  EXPECT_EQ(filas("SELECT concat_ws(';', item, to_char(fecha, 'DD/MM'), replace(concepto, E'\\x02', '<02>'), debito,"
                  " credito) FROM owner_nalvo.qmb_tmp_extracto_banc_imp"),
            "1;02/02;DEP EFVO SUC 0220;5000.00|2;05/02;CHEQUE<02>40012890;1200.50|3|4;27/02;COMISION;99.50");
  EXPECT_EQ(pruebas::valorSQL(*ConexionPrincipal, "SELECT sum(debito) FROM owner_nalvo.qmb_tmp_extracto_banc_imp"),
            "1300.00");
}

TEST_F(Intercambio, DosUsuariosImportanALaVezYCadaUnoConservaSusFilas) {
  escribir(QStringLiteral("demo.txt"), {registro("01/12/2026", "DEPOSITO", "1", "", "10.00", "10.00"),
                                        registro("01/12/2026", "DEPOSITO", "2", "", "20.00", "30.00")});
  escribir(QStringLiteral("parcial.txt"), {registro("05/12/2026", "COMISION", "9", "1.00", "", "29.00")});
  ASSERT_TRUE(ImportarArchivoEnServidor(puesto(), QStringLiteral("demo.txt"), QStringLiteral("IMP_EXT_TXT_V2")));

  // The other clerk imports while the first one's rows are still
  // uncommitted; the layout empties the destination first, but only the
  // user's own rows. (Importing a statement is a writer's work: a user who
  // may only read writes no work rows by hand.)
  auto parcial = base->conectar(QStringLiteral("PARCIAL"), QStringLiteral("#parciallaicrap"));
  ASSERT_TRUE(parcial && parcial->abierta());
  std::swap(ConexionPrincipal, parcial);
  CodUsuario = 6;
  const bool ok = ImportarArchivoEnServidor(puesto(), QStringLiteral("parcial.txt"), QStringLiteral("IMP_EXT_TXT_V2"));
  ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"));
  std::swap(ConexionPrincipal, parcial);
  CodUsuario = 1;
  ASSERT_TRUE(ok) << guion->textos().join('|').toStdString();
  ASSERT_TRUE(ConexionPrincipal->ejecutar(QStringLiteral("COMMIT")));

  EXPECT_EQ(pruebas::valorSQL(base->admin(), "SELECT string_agg(usuario || ':' || comprobante, ',' ORDER BY usuario, "
                                             "item) FROM owner_nalvo.qmb_tmp_extracto_banc_imp"),
            "1:1,1:2,6:9");
  // A user cannot load rows in another's name.
  QStringList salidas;
  const std::vector<plataforma::Parametro> valores{kSistema, QStringLiteral("IMP_EXT_TXT_V2"), QStringLiteral("*"),
                                                   QStringLiteral("6"), QStringLiteral("1_demo.txt")};
  ASSERT_TRUE(FyG_Nalvo::EjecutarSQLSTPValores(
      "owner_nalvo.PKG_ARCHIVO_IMPORTAR_EXPORTAR(?, ?, ?, 'N', ?, p_archivo => ?)", valores, salidas));
  EXPECT_EQ(salidas.value(0), "El usuario 6 no es el de la sesión");
  base->admin().ejecutar(QStringLiteral("DELETE FROM owner_nalvo.qmb_tmp_extracto_banc_imp; COMMIT"));
}

TEST_F(Intercambio, UnaLineaMalaDetieneLaImportacionYLaNombra) {
  escribir(QStringLiteral("catalogo.txt"),
           {"1501;02/12/2026;B01;11;2;01;00;PEREZ JUAN;1500.50", "1501;02/12/2026;B01;11;2;01;00;D'ANGELO ANA;120.00",
            "1501;31/11/2026;B01;11;2;01;00;GOMEZ LUIS;80.00", "1501;02/12/2026;B01;11;2;01;00;RUIZ;10.00"});
  EXPECT_FALSE(ImportarArchivoEnServidor(puesto(), QStringLiteral("catalogo.txt"), QStringLiteral("IMP_CATALOGO")));
  ASSERT_EQ(guion->titulos(), QStringList{"Error"});
  // The file as the user named it, not the key it travelled under.
  EXPECT_TRUE(guion->textos()[0].startsWith("Error en la línea 3 del archivo catalogo.txt:"))
      << guion->textos()[0].toStdString();
  EXPECT_TRUE(guion->textos()[0].contains("Se leyeron 2 líneas correctas antes; no se importó ninguna."));
  EXPECT_EQ(pruebas::valorSQL(*ConexionPrincipal, "SELECT count(*) FROM owner_nalvo.qmb_tmp_catalogo_imp"), "0");

  // The same catalogue, mended, loads with its apostrophes as typed.
  escribir(QStringLiteral("catalogo.txt"), {"1501;02/12/2026;B01;11;2;01;00;PEREZ JUAN;1500.50",
                                            "1501;02/12/2026;B01;11;2;01;00;D'ANGELO ANA;120.00"});
  guion->registros.clear();
  ASSERT_TRUE(ImportarArchivoEnServidor(puesto(), QStringLiteral("catalogo.txt"), QStringLiteral("IMP_CATALOGO")))
      << guion->textos().join('|').toStdString();
  EXPECT_EQ(filas("SELECT concat_ws(';', item, nro_cat, tipo, clase, concepto, subconcepto, contribuyente, importe) "
                  "FROM owner_nalvo.qmb_tmp_catalogo_imp"),
            "1;1501;11;2;1;0;PEREZ JUAN;1500.50|2;1501;11;2;1;0;D'ANGELO ANA;120.00");
}

TEST_F(Intercambio, LasFallasDeLaImportacionSeMuestranYDevuelvenFalso) {
  escribir(QStringLiteral("bien.txt"), {registro("01/12/2026", "DEPOSITO", "1", "", "10.00", "10.00")});
  QFile(puesto() + "vacio.txt").open(QIODevice::WriteOnly);
  struct {
    QString carpeta, archivo, codigo;
    QStringList titulos;
    QString primerTexto;
  } casos[] = {
      {"", "bien.txt", "IMP_EXT_TXT_V2", {"Error"}, "Seleccione bien la ruta o el archivo a importar."},
      {puesto(), "", "IMP_EXT_TXT_V2", {"Error"}, "Seleccione bien la ruta o el archivo a importar."},
      {puesto(),
       "falta.txt",
       "IMP_EXT_TXT_V2",
       {"No existe archivo Origen", "Error"},
       "No se puede copiar el archivo: " + puesto() + "falta.txt"},
      {puesto(), "vacio.txt", "IMP_EXT_TXT_V2", {"Error"},
       "No se pudo leer el archivo vacio.txt: no llegó ninguna línea del archivo vacio.txt"},
      {puesto(), "bien.txt", "NO_EXISTE", {"Error"}, "No existe el formato de intercambio NO_EXISTE del sistema Quimbalda"},
  };
  for (const auto& c : casos) {
    guion->registros.clear();
    EXPECT_FALSE(ImportarArchivoEnServidor(c.carpeta, c.archivo, c.codigo)) << c.primerTexto.toStdString();
    EXPECT_EQ(guion->titulos(), c.titulos) << c.primerTexto.toStdString();
    EXPECT_EQ(guion->textos().value(0), c.primerTexto);
  }
  EXPECT_EQ(NombreEnServidor(QStringLiteral("Extracto Nación ../x.txt")), "1_Extracto_Naci_n__._x.txt");
}

TEST_F(Intercambio, UnaExportacionEscribeCabeceraDetalleYPieEnUnArchivoQueLlegaAlPuesto) {
  prepararBeneficiarios();
  std::vector<std::pair<int, int>> pasos;
  PedidoExportacion p{{"BENEFICIARIOS_CAB", "BENEFICIARIOS_DET", "BENEFICIARIOS_FIN"},
                      "USUARIO=1",
                      "benef_1.txt",
                      puesto(),
                      "PATEI.txt"};
  ASSERT_TRUE(Exportar(p, [&](int hecho, int total) { pasos.emplace_back(hecho, total); }))
      << guion->textos().join('|').toStdString();
  EXPECT_EQ(pasos, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
  const QStringList lineas = leer(puesto() + "PATEI.txt").split(u'\n');
  ASSERT_EQ(lineas.size(), 5) << lineas.join('|').toStdString();
  // Fields padded to their widths, a missing date or number blank, the
  // name as the bank takes it, the trailer with the count.
  // A line break or a character of the server's COPY inside a field is a
  // blank: the record stays one line of its width.
  EXPECT_EQ(lineas[0], "001" + QStringLiteral("B 1 ").leftJustified(40) + QString(14, u' ') + "00000002" +
                           QString(61, u' '));
  EXPECT_EQ(lineas[1], "003" + QStringLiteral("20111111111") + QStringLiteral("PEREZ JUAN").leftJustified(70) +
                           "0110000000000000000001" + "00000001" + QString(12, u' '));
  EXPECT_EQ(lineas[2].mid(14, 20), "O'HIGGINS; ANA      ");
  EXPECT_EQ(lineas[3], "00900000002" + QString(115, u' '));
  EXPECT_EQ(lineas[4], "");

  // A filter that is not a plain comparison never reaches the server's SQL;
  // the export stops there and fetches nothing.
  guion->registros.clear();
  p.condicion = QStringLiteral("USUARIO=1 OR 1=1");
  p.nombreDestino = QStringLiteral("otro.txt");
  EXPECT_FALSE(Exportar(p));
  EXPECT_EQ(guion->textos(), QStringList{"Condición de exportación no admitida: USUARIO=1 OR 1=1"});
  EXPECT_FALSE(QFile::exists(puesto() + "otro.txt"));
}

TEST_F(Intercambio, ElArchivoDeVariosFormatosSeEscribeUnaVezConSuUltimoFormato) {
  prepararBeneficiarios();
  ASSERT_TRUE(ConexionPrincipal->ejecutar(
      "INSERT INTO owner_nalvo.qb_archivos_exportados (usuario, archivo, texto) VALUES (1, '1_benef.txt', 'anterior')"));
  const QString u = QStringLiteral("USUARIO=1");
  const QString archivo = QStringLiteral("1_benef.txt");
  bool ok = true;
  // The header and the details wait on the server; the file is untouched.
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_CAB"), ok, u, archivo, false, true));
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_DET"), ok, u, archivo, true, true));
  EXPECT_TRUE(ok) << guion->textos().join('|').toStdString();
  EXPECT_EQ(exportado(archivo), "anterior\n");
  // A run that fails writes nothing either.
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_FIN"), ok, u + " OR 1=1", archivo, true));
  EXPECT_FALSE(ok);
  EXPECT_EQ(exportado(archivo), "anterior\n");
  // The file's last run writes it whole: header, details in order, trailer.
  ok = true;
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_FIN"), ok, u, archivo, true));
  EXPECT_TRUE(ok) << guion->textos().join('|').toStdString();
  const QString pie = "00900000002" + QString(115, u' ');
  QStringList lineas = exportado(archivo).split(u'\n');
  ASSERT_EQ(lineas.size(), 5) << lineas.join('|').toStdString();
  EXPECT_TRUE(lineas[0].startsWith("001B 1 ") && lineas[1].startsWith("00320111111111PEREZ JUAN") &&
              lineas[2].startsWith("00320123456789O'HIGGINS; ANA"))
      << lineas.join('|').toStdString();
  EXPECT_EQ(lineas[3], pie);
  // With nothing waiting, a run that adds goes after the lines the file has.
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_FIN"), ok, u, archivo, true));
  lineas = exportado(archivo).split(u'\n');
  ASSERT_EQ(lineas.size(), 6) << lineas.join('|').toStdString();
  EXPECT_EQ(lineas[3], pie);
  EXPECT_EQ(lineas[4], pie);
}

TEST_F(Intercambio, LosFormatosDeUnArchivoSeLeenJuntosEnSuUltimaCorrida) {
  prepararBeneficiarios();
  const QString u = QStringLiteral("USUARIO=1");
  const QString archivo = QStringLiteral("1_benef.txt");
  bool ok = true;
  // What changes after the header's and details' runs is in the file, with
  // the header's and trailer's counts taken from the same data.
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_CAB"), ok, u, archivo, false, true));
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_DET"), ok, u, archivo, true, true));
  ASSERT_TRUE(ConexionPrincipal->ejecutar("UPDATE owner_nalvo.beneficiarios SET situacion = 'N' WHERE cod_ben = 2"));
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_FIN"), ok, u, archivo, true));
  EXPECT_TRUE(ok) << guion->textos().join('|').toStdString();
  QStringList lineas = exportado(archivo).split(u'\n');
  ASSERT_EQ(lineas.size(), 4) << lineas.join('|').toStdString();
  EXPECT_EQ(lineas[0].mid(57, 8), "00000001");
  EXPECT_TRUE(lineas[1].startsWith("00320111111111PEREZ JUAN"));
  EXPECT_EQ(lineas[2], "00900000001" + QString(115, u' '));

  // A record that does not fit fails the file's last run, which names the
  // layout it belongs to; the file stays as it was.
  cambiarConfiguracion(QStringLiteral("dov_impexp_item"),
                       QStringLiteral("UPDATE owner_nalvo.dov_impexp_item SET longitud = 2"
                                      " WHERE codigo = 'BENEFICIARIOS_DET' AND nombre_campo_tabla = 'COD_BEN'"));
  guion->registros.clear();
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_CAB"), ok, u, archivo, false, true));
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_DET"), ok, u, archivo, true, true));
  EXPECT_TRUE(ok);
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_FIN"), ok, u, archivo, true));
  EXPECT_FALSE(ok);
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].startsWith("No se pudo exportar el formato BENEFICIARIOS_DET: El valor 00000001"))
      << guion->textos()[0].toStdString();
  EXPECT_EQ(exportado(archivo).split(u'\n').size(), 4);
}

TEST_F(Intercambio, NingunaRutinaAbreArchivosDelServidorNiLlegaALosDeOtroUsuario) {
  // The review's attack: links planted in the folders CONFIG names, to the
  // server's own files and to a file the server account could overwrite.
  // The owner holds no server-file right; the package reads only the lines
  // the session sent and writes only rows of the user's own.
  EXPECT_EQ(pruebas::valorSQL(base->admin(), "SELECT pg_has_role('owner_nalvo', 'pg_read_server_files', 'MEMBER') OR "
                                   "pg_has_role('owner_nalvo', 'pg_write_server_files', 'MEMBER')"),
            "f");
  base->admin().ejecutar(QStringLiteral("ROLLBACK"));
  QTemporaryDir servidor;
  QFile::setPermissions(servidor.path(), QFileDevice::Permissions(0x7777));
  const QString objetivo = servidor.path() + QStringLiteral("/objetivo.conf");
  {
    QFile f(objetivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("intacto\n");
  }
  QFile::setPermissions(objetivo, QFileDevice::Permissions(0x6666));
  ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), servidor.path() + QStringLiteral("/passwd")));
  ASSERT_TRUE(QFile::link(objetivo, servidor.path() + QStringLiteral("/1_benef.txt")));
  cambiarConfiguracion(QStringLiteral("config"), QStringLiteral("UPDATE owner_nalvo.config SET contenido = '%1/' "
                                                                "WHERE nombre_parametro IN ('PATH_IMP_NALVO', 'PATH_EXP_NALVO')")
                                                     .arg(servidor.path()));
  QStringList salidas;
  ASSERT_TRUE(importarSinEnvio(salidas));
  EXPECT_EQ(salidas.value(0), "No se pudo leer el archivo passwd: no llegó ninguna línea del archivo passwd");
  EXPECT_EQ(pruebas::valorSQL(*ConexionPrincipal, "SELECT count(*) FROM owner_nalvo.qmb_tmp_extracto_banc_imp"), "0");
  prepararBeneficiarios();
  bool ok = true;
  ASSERT_TRUE(EjecutarImportarExportar(QStringLiteral("BENEFICIARIOS_FIN"), ok, "USUARIO=1", "1_benef.txt"));
  EXPECT_TRUE(ok) << guion->textos().join('|').toStdString();
  EXPECT_EQ(leer(objetivo), "intacto\n");
  EXPECT_EQ(QDir(servidor.path()).entryList(QDir::Files | QDir::System).size(), 3);

  // Another user neither sees DEMO's export nor fetches it, whatever code
  // his program claims.
  auto& adm = base->admin();
  ASSERT_TRUE(adm.ejecutar("INSERT INTO owner_nalvo.qb_archivos_exportados VALUES (1, '1_ajeno.txt', 'secreto'); COMMIT"));
  auto consulta = base->conectar(QStringLiteral("CONSULTA"), QStringLiteral("#consultaatlusnoc"));
  ASSERT_TRUE(consulta && consulta->abierta());
  EXPECT_EQ(pruebas::valorSQL(*consulta, "SELECT count(*) FROM owner_nalvo.qb_archivos_exportados"), "0");
  std::swap(ConexionPrincipal, consulta);
  guion->registros.clear();
  const bool traido = ArchivosServidor::TraerArchivoIntercambio(QStringLiteral("1_ajeno.txt"), puesto(), "robado.txt");
  std::swap(ConexionPrincipal, consulta);
  ASSERT_TRUE(adm.ejecutar("DELETE FROM owner_nalvo.qb_archivos_exportados; COMMIT"));
  EXPECT_FALSE(traido);
  EXPECT_EQ(guion->titulos().value(0), "No existe archivo Origen");
  EXPECT_FALSE(QFile::exists(puesto() + "robado.txt"));
  // Neither the export's name nor the local one may leave its folder:
  // refused before anything is written, the export kept to be fetched.
  const struct {
    const char* exportado;
    const char* local;
  } fuera[] = {{"1_benef.txt", "../fuera.txt"}, {"1_benef.txt", "sub/../../fuera.txt"}, {"../1_benef.txt", "x.txt"}};
  for (const auto& f : fuera) {
    guion->registros.clear();
    EXPECT_FALSE(ArchivosServidor::TraerArchivoIntercambio(QString::fromUtf8(f.exportado), puesto(), f.local))
        << f.exportado << " " << f.local;
    EXPECT_EQ(guion->titulos().value(0), "Nombre de archivo no válido") << f.local;
  }
  EXPECT_FALSE(QFile::exists(raiz.filePath("fuera.txt")));
  EXPECT_FALSE(QFile::exists(puesto() + "x.txt"));
  // DEMO fetches his own, once.
  EXPECT_TRUE(ArchivosServidor::TraerArchivoIntercambio(QStringLiteral("1_benef.txt"), puesto(), "mio.txt"));
  EXPECT_EQ(leer(puesto() + "mio.txt"), "00900000002" + QString(115, u' ') + "\n");
  EXPECT_EQ(pruebas::valorSQL(*ConexionPrincipal, "SELECT count(*) FROM owner_nalvo.qb_archivos_exportados"), "0");
}

TEST_F(Intercambio, LaListaDeCodigosDevuelveElElegidoOConservaLaDescripcion) {
  auto elegir = [&](const QString& codigo) {
    guion->guionesModales.push_back([codigo](QDialog& d) {
      auto& v = static_cast<frmSeleccion&>(d);
      v.show();
      QApplication::setActiveWindow(&v);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      QTableView* g = v.Grilla();
      QStringList codigos;
      for (int i = 0; i < g->model()->rowCount(); ++i) codigos << g->model()->index(i, 0).data().toString().trimmed();
      EXPECT_EQ(codigos.join(','), "IMP_EXT,IMP_EXT_TXT_V2,IMP_EXT_V2");
      if (codigo.isEmpty()) {
        QTest::keyClick(g, Qt::Key_Escape);
      } else {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(int(codigos.indexOf(codigo)), 0));
        QTest::keyClick(g, Qt::Key_Return);
      }
      return 0;
    });
  };
  const QString condicion = QStringLiteral(" CODIGO IN('IMP_EXT', 'IMP_EXT_TXT_V2','IMP_EXT_V2')");
  QString descripcion = QStringLiteral("sin cambio");
  elegir({});
  EXPECT_EQ(SeleccionarCodigoImpExp(kSistema, descripcion, condicion), "");
  EXPECT_EQ(descripcion, "sin cambio");
  elegir(QStringLiteral("IMP_EXT_TXT_V2"));
  EXPECT_EQ(SeleccionarCodigoImpExp(kSistema, descripcion, condicion), "IMP_EXT_TXT_V2");
  EXPECT_EQ(descripcion, "Importación de Extracto Bancario (texto)");
}

}  // namespace
