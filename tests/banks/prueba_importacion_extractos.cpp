// A new statement taken from the bank's file in task 106, for every import
// code set on the 'EXTRACTO' row: the fixture's lines exactly, then saved
// under the next number; an unknown abbreviation listed and nothing
// imported; the fixed-length file's short record and wrong trailer; a
// failing routine that leaves the statement as it was and is never told as
// a success; and two users importing at once, each with his own lines.

#include "banks/BaseBancos.h"
#include "treasury/banks/ImportacionExtractos.h"
#include "treasury/banks/frmResumenesBancarios.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

namespace pruebas {
namespace {

const QString kExito = QStringLiteral("La importación finalizó correctamente.");
const QString kSinItems = QStringLiteral("No hay item´s del para agregar al extracto bancario");

class ImportarExtractos : public BaseBancos {
 protected:
  static QString fixture(const char* nombre) {
    return qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/tests/banks/extractos/") + QString::fromLatin1(nombre);
  }
  static void codigo(const QString& c) {
    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.qmb_ordenes_bancarias_config SET cod_cabecera = '%1'"
                                 " WHERE codigo = 'EXTRACTO'")
                      .arg(c));
  }
  // The lines of a statement as `leer` reads them: "orden dd/mm tipo nro mov debito credito".
  static QString lineas(long long numero, const std::function<QString(const QString&)>& leer) {
    return leer(QStringLiteral("SELECT string_agg(orden || ' ' || to_char(fecha, 'DD/MM') || ' ' || comprob_tipo || ' ' ||"
                               " coalesce(comprob_nro, '-') || ' ' || cod_mov || ' ' || debito || ' ' || credito, ', '"
                               " ORDER BY orden) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1")
                    .arg(numero));
  }
  static QString contarResumen(long long numero) {
    return enVentana(QStringLiteral("SELECT (SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero = %1)"
                                    " || '/' || (SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios_mov"
                                    " WHERE numero = %1)")
                         .arg(numero));
  }
  // The import with `archivo` chosen and the question answered yes.
  void importar(frmResumenesBancarios& v, const QString& archivo) {
    if (!archivo.isEmpty()) guion->respuestasArchivo.push_back(archivo);
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    ASSERT_TRUE(v.CmdImportarItems->isEnabled());
    QTest::mouseClick(v.CmdImportarItems, Qt::LeftButton);
  }
};

const QString kLineasExt = QStringLiteral(
    "1 02/02 DEP 7001 N03 0.00 5000.00, 2 05/02 CHQ 40012890 N01 1200.50 0.00, 3 10/02 TRC - N06 0.00 300.00,"
    " 4 27/02 COM - N04 99.50 0.00");
const QString kLineasV2 = QStringLiteral(
    "1 03/02 CHQ 40012891 E01 2500.00 0.00, 2 04/02 DEP 00007002 E03 0.00 8000.00, 3 12/02 TRD 0000000077 E02 1450.25 0.00,"
    " 4 28/02 IMP - E04 49.75 0.00");

struct Caso {
  const char* codigo;
  const char* archivo;  // empty: the lines are in the work table already
  QString esperadas;
  bool avisoDeExito;
};

TEST_F(ImportarExtractos, CadaCodigoImportaSuArchivoYSeGrabaConElProximoNumero) {
  const Caso casos[] = {
      {"IMP_EXT", "imp_ext.txt", kLineasExt, false},
      {"IMP_EXT_TXT_V2", "imp_ext_txt_v2.txt", kLineasV2, true},
      {"imp_ext_v2", "imp_ext_v2.xlsx", kLineasV2, true},
      {"IMP_EXT_BIPI", "imp_ext_bipi.txt",
       QStringLiteral("1 02/02 DEP 7003 N03 0.00 2500.00, 2 09/02 CHQ 40012892 N01 700.00 0.00,"
                      " 3 26/02 IMP - N05 16.80 0.00"),
       false},
      {"IMP_EXT_TABLA", "", QStringLiteral("1 15/02 DEP - N03 0.00 10.00, 2 16/02 COM - N04 3.00 0.00"), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    codigo(QString::fromLatin1(c.codigo));
    long long guardado = 0;
    abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
      nuevoResumen(v);
      const long long n = v.Numero();
      if (!*c.archivo) {
        ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
            QStringLiteral("INSERT INTO owner_nalvo.qmb_tmp_extracto_banc_imp (usuario, item, fecha, concepto, debito,"
                           " credito, saldo) VALUES (%1, 1, '2026-02-15', 'DEP EFVO', 0, 10, 1010),"
                           " (%1, 2, '2026-02-16', 'COMISION', 3, 0, 1007)")
                .arg(CodUsuario)));
      }
      const int antes = int(guion->textos().size());
      importar(v, *c.archivo ? fixture(c.archivo) : QString());
      EXPECT_EQ(lineas(n, enVentana), c.esperadas) << guion->textos().join('|').toStdString();
      EXPECT_EQ(guion->textos().mid(antes).contains(kExito), c.avisoDeExito);
      EXPECT_EQ(v.Grilla()->model()->rowCount(), c.esperadas.count(',') + 1);
      EXPECT_FALSE(v.CmdImportarItems->isEnabled());
      EXPECT_TRUE(v.CmdAgregarItem->isEnabled());
      EXPECT_TRUE(v.CmdModificarItem->isEnabled());
      pulsar(v, B::CmdGrabar);
      guardado = v.Numero();
    });
    ASSERT_GT(guardado, 1);
    EXPECT_EQ(lineas(guardado, [](const QString& s) { return escalar(s); }), c.esperadas);
    // Nothing of the import is left for the next one.
    EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_extracto_banc_imp")), QStringLiteral("0"));
  }
}

// What is refused leaves the new statement without header or lines, and no
// success is told.
TEST_F(ImportarExtractos, LoRechazadoNoDejaNadaYDiceQuePaso) {
  struct Rechazo {
    const char* codigo;
    const char* archivo;
    QStringList mensajes;  // in order, the last ones shown
    QString lista;         // the abbreviations listed, when any
  };
  const Rechazo rechazos[] = {
      {"IMP_EXT_TXT_V2", "imp_ext_txt_v2_sin_tipo.txt",
       {QStringLiteral("Verifique la configuración del Extracto Bancario para las siguientes abreviaturas."), kSinItems},
       QStringLiteral("COMISION MANTENIMIEN")},
      {"IMP_EXT_TXT_V2", "imp_ext_txt_v2_sin_configuracion.txt",
       {QStringLiteral("La importación no se pudo completar por falta de configuraciones. Las faltantes deben agregarse "
                       "en Configuración --> Movimientos Extracto Bancario."),
        kSinItems},
       QStringLiteral("INTERESES GANADOS")},
      {"IMP_EXT", "imp_ext_abreviatura_desconocida.txt",
       {QStringLiteral("No existe la descripción en Tipos de Movimientos Bancarios. Abreviatura: PAGO SERVICIOS LUZ")},
       {}},
      {"IMP_EXT_BIPI", "imp_ext_bipi_corto.txt",
       {QStringLiteral("Alguna línea del archivo no tiene la longitud esperada.")}, {}},
      {"IMP_EXT_BIPI", "imp_ext_bipi_cuenta_mal.txt",
       {QStringLiteral("El número de líneas de Registros Detalle no coincide con el informado en el Registro final "
                       "del archivo.")},
       {}},
      {"IMP_EXT", "extracto.csv", {QStringLiteral("Verifique el archivo seleccionado para la importación")}, {}},
  };
  for (const Rechazo& r : rechazos) {
    SCOPED_TRACE(r.archivo);
    codigo(QString::fromLatin1(r.codigo));
    abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
      nuevoResumen(v);
      const long long n = v.Numero();
      QString listado;
      guion->guionesModales.push_back([&listado](QDialog& d) {
        auto& s = static_cast<frmSeleccion&>(d);
        s.show();
        if (s.Grilla()->model()) listado = s.Grilla()->model()->index(0, 0).data().toString().trimmed();
        return 0;
      });
      const int antes = int(guion->textos().size());
      importar(v, fixture(r.archivo));
      const QStringList mostrados = guion->textos().mid(antes);
      ASSERT_GE(mostrados.size(), r.mensajes.size()) << mostrados.join('|').toStdString();
      EXPECT_EQ(mostrados.mid(mostrados.size() - r.mensajes.size()), r.mensajes) << mostrados.join('|').toStdString();
      EXPECT_FALSE(mostrados.contains(kExito));
      EXPECT_EQ(listado, r.lista);
      EXPECT_EQ(contarResumen(n), QStringLiteral("0/0"));
      EXPECT_TRUE(v.CmdImportarItems->isEnabled());
      guion->guionesModales.clear();
      guion->respuestasMensaje.clear();
      pulsar(v, B::CmdCancel);
    });
  }
}

// The demo's statement file with "\." for its third line and 0x02 in a
// concept: all its lines reach the server, so the line that is no movement
// refuses the whole file (it once cut the file there, imported two lines
// and told a success).
TEST_F(ImportarExtractos, UnArchivoConUnaLineaBarraPuntoSeRechazaEntero) {
  QFile demo(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/db/demo/extractos/extracto_febrero_imp_ext.txt"));
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  QList<QByteArray> lineas = demo.readAll().split('\n');
  ASSERT_EQ(lineas.size(), 5);
  lineas[1].replace("CHEQUE ", "CHEQUE\x02");
  lineas[2] = "\\.";
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("extracto.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(lineas.join('\n'));
  f.close();
  codigo(QStringLiteral("IMP_EXT"));
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    nuevoResumen(v);
    const long long n = v.Numero();
    const int antes = int(guion->textos().size());
    importar(v, f.fileName());
    const QStringList mostrados = guion->textos().mid(antes);
    EXPECT_EQ(mostrados.value(mostrados.size() - 1), QStringLiteral("Verifique el rango de fechas del extracto bancario"))
        << mostrados.join('|').toStdString();
    EXPECT_FALSE(mostrados.contains(kExito));
    EXPECT_EQ(contarResumen(n), QStringLiteral("0/0"));
    guion->respuestasMensaje.clear();
    pulsar(v, B::CmdCancel);
  });
}

// A routine that fails (here: the lines refused by the table, then the
// call itself failing) leaves the statement as it was, work rows included.
TEST_F(ImportarExtractos, UnaRutinaQueFallaDejaElResumenComoEstaba) {
  codigo(QStringLiteral("IMP_EXT"));
  // The window's connection holds no lock that the changes below wait for.
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  ejecutarAdmin(QStringLiteral("ALTER TABLE owner_nalvo.qmb_resumenes_bancarios_mov ADD CONSTRAINT prueba_falla"
                               " CHECK (comprob_nro IS DISTINCT FROM '40012890') NOT VALID"));
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    nuevoResumen(v);
    const long long n = v.Numero();
    importar(v, fixture("imp_ext.txt"));
    EXPECT_EQ(ultimoTexto(), QStringLiteral("No se pudo insertar en QMB_RESUMENES_BANCARIOS_MOV."));
    EXPECT_EQ(contarResumen(n), QStringLiteral("0/0"));
    EXPECT_EQ(v.Grilla()->model() ? v.Grilla()->model()->rowCount() : 0, 0);
    pulsar(v, B::CmdCancel);
  });
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  ejecutarAdmin(QStringLiteral("ALTER TABLE owner_nalvo.qmb_resumenes_bancarios_mov DROP CONSTRAINT prueba_falla"));

  ejecutarAdmin(QStringLiteral("ALTER PROCEDURE owner_nalvo.qmb_importar_extracto_banc(numeric, numeric, numeric, text,"
                               " timestamp, timestamp, numeric, text, text) RENAME TO qmb_importar_extracto_banc_x"));
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    nuevoResumen(v);
    const long long n = v.Numero();
    importar(v, fixture("imp_ext.txt"));
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Ha ocurrido un error en el agregado de los item´s"));
    EXPECT_FALSE(guion->textos().contains(kExito));
    EXPECT_EQ(contarResumen(n), QStringLiteral("0/0"));
    // The file's rows went back with the rest.
    EXPECT_EQ(enVentana(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_extracto_banc_imp")), QStringLiteral("0"));
    pulsar(v, B::CmdCancel);
  });
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  ejecutarAdmin(QStringLiteral("ALTER PROCEDURE owner_nalvo.qmb_importar_extracto_banc_x(numeric, numeric, numeric, text,"
                               " timestamp, timestamp, numeric, text, text) RENAME TO qmb_importar_extracto_banc"));
}

// Two users import different files at the same time, each into his new
// statement: each gets his own lines, before and after both commit.
TEST_F(ImportarExtractos, DosUsuariosALaVezTomanCadaUnoSusLineas) {
  plataforma::Conexion& demo = abrirOtra(QStringLiteral("PC-A"));
  plataforma::Conexion& cajero = abrirOtra(QStringLiteral("PC-B"), QStringLiteral("Quimbalda"), QStringLiteral("CAJERO"));
  const QString codCajero = escalar(QStringLiteral("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario='CAJERO'"));
  struct Sesion {
    plataforma::Conexion* c;
    QString usuario;
    long long numero;
    QString concepto;
  };
  const Sesion sesiones[] = {{&demo, QString::number(CodUsuario), 999999201, QStringLiteral("DEP EFVO")},
                             {&cajero, codCajero, 999999202, QStringLiteral("COMISION")}};
  // Each loads his file's lines (as the layout does) and adds them, the
  // second while the first has not committed.
  for (const Sesion& s : sesiones) {
    const bool credito = s.concepto.startsWith(QLatin1String("DEP"));
    ASSERT_TRUE(s.c->ejecutar(
        QStringLiteral("DELETE FROM owner_nalvo.qmb_tmp_extracto_banc_imp WHERE usuario = %1;"
                       " INSERT INTO owner_nalvo.qmb_tmp_extracto_banc_imp (usuario, item, fecha, concepto, debito,"
                       " credito) SELECT %1, g, '2026-02-10', '%2', %3, %4 FROM generate_series(1, %5) g")
            .arg(s.usuario, s.concepto, credito ? QStringLiteral("0") : QStringLiteral("g"),
                 credito ? QStringLiteral("g") : QStringLiteral("0"), credito ? QStringLiteral("3") : QStringLiteral("2"))))
        << s.c->ultimoError().mensaje.toStdString();
    std::shared_ptr<plataforma::ResultadoSQL> r;
    ASSERT_TRUE(s.c->ejecutar(QStringLiteral("CALL owner_nalvo.qmb_importar_extracto_banc(%1, 2026, %2, '111210001',"
                                             " '2026-02-01', '2026-02-28', 0, NULL, NULL)")
                                  .arg(s.usuario)
                                  .arg(s.numero),
                              &r))
        << s.c->ultimoError().mensaje.toStdString();
    EXPECT_EQ(r->texto(0, 0), QStringLiteral("0"));
  }
  for (const Sesion& s : sesiones) ASSERT_TRUE(s.c->ejecutar(QStringLiteral("COMMIT")));
  const auto de = [](long long n) {
    return escalar(QStringLiteral("SELECT string_agg(cod_mov || ' ' || debito || ' ' || credito, ', ' ORDER BY orden)"
                                  " FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1")
                       .arg(n));
  };
  EXPECT_EQ(de(999999201), QStringLiteral("N03 0.00 1.00, N03 0.00 2.00, N03 0.00 3.00"));
  EXPECT_EQ(de(999999202), QStringLiteral("N04 1.00 0.00, N04 2.00 0.00"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_tmp_extracto_banc_imp")), QStringLiteral("0"));
}

// A value the file or the sheet does not write as the statement layout
// does is refused naming its line, never read another way nor rounded: an
// amount with an exponent or more decimals than the currency, a date serial
// past any calendar. A statement longer than its lines can be numbered is
// refused saying so. Nothing is written.
TEST_F(ImportarExtractos, UnValorMalEscritoSeRechazaNombrandoSuLinea) {
  struct Caso {
    const char* codigo;
    const char* archivo;  // empty: 32,768 lines already in the work table
    QStringList partes;   // what one message shown says
  };
  const Caso casos[] = {
      {"IMP_EXT", "imp_ext_exponente.txt", {QStringLiteral("línea 2"), QStringLiteral("\"121.2e3\" no es un número")}},
      {"IMP_EXT", "imp_ext_tres_decimales.txt",
       {QStringLiteral("línea 3"), QStringLiteral("\"300.005\" tiene más de 2 decimales")}},
      {"IMP_EXT_V2", "imp_ext_v2_fecha_fuera.xlsx", {QStringLiteral("La celda B7 de la planilla no es una fecha")}},
      {"IMP_EXT_V2", "imp_ext_v2_fecha_fuera.xlsx", {QStringLiteral("Verifique la linea 7 del archivo XLS")}},
      {"IMP_EXT_V2", "imp_ext_v2_tres_decimales.xlsx",
       {QStringLiteral("La celda E8 de la planilla tiene más de 2 decimales: \"1450.255\"")}},
      {"IMP_EXT_TABLA", "", {QStringLiteral("tendría 32768 líneas; un extracto admite hasta 32767")}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.archivo);
    codigo(QString::fromLatin1(c.codigo));
    abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
      nuevoResumen(v);
      const long long n = v.Numero();
      if (!*c.archivo) {
        ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
            QStringLiteral("INSERT INTO owner_nalvo.qmb_tmp_extracto_banc_imp (usuario, item, fecha, concepto, debito,"
                           " credito) SELECT %1, g, '2026-02-15', 'DEP EFVO', 0, 1 FROM generate_series(1, 32768) g")
                .arg(CodUsuario)));
      }
      const int antes = int(guion->textos().size());
      importar(v, *c.archivo ? fixture(c.archivo) : QString());
      const QStringList mostrados = guion->textos().mid(antes);
      EXPECT_TRUE(std::any_of(mostrados.begin(), mostrados.end(), [&](const QString& m) {
        return std::all_of(c.partes.begin(), c.partes.end(), [&](const QString& p) { return m.contains(p); });
      })) << mostrados.join('|').toStdString();
      EXPECT_FALSE(mostrados.contains(kExito));
      EXPECT_EQ(contarResumen(n), QStringLiteral("0/0"));
      guion->respuestasMensaje.clear();
      pulsar(v, B::CmdCancel);
    });
  }
}

// The longest statement its lines can number, 32,767 lines, is imported
// whole, its last line numbered 32767.
TEST_F(ImportarExtractos, UnExtractoDeTantasLineasComoAdmiteSeImportaEntero) {
  codigo(QStringLiteral("IMP_EXT_TABLA"));
  abrir<frmResumenesBancarios>(106, [&](frmResumenesBancarios& v) {
    nuevoResumen(v);
    const long long n = v.Numero();
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
        QStringLiteral("INSERT INTO owner_nalvo.qmb_tmp_extracto_banc_imp (usuario, item, fecha, concepto, debito,"
                       " credito) SELECT %1, g, '2026-02-15', 'DEP EFVO', 0, 1 FROM generate_series(1, 32767) g")
            .arg(CodUsuario)));
    const int antes = int(guion->textos().size());
    importar(v, QString());
    EXPECT_EQ(contarResumen(n), QStringLiteral("1/32767")) << guion->textos().mid(antes).join('|').toStdString();
    EXPECT_EQ(enVentana(QStringLiteral("SELECT max(orden) || '/' || sum(credito) FROM"
                                       " owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1")
                            .arg(n)),
              QStringLiteral("32767/32767.00"));
    guion->respuestasMensaje.clear();
    pulsar(v, B::CmdCancel);
  });
}

TEST(ExtensionExtracto, EsLoQueSigueAlUltimoPunto) {
  EXPECT_EQ(::ImportacionExtractos::getExtension(QStringLiteral("extracto.txt")), QStringLiteral("TXT"));
  EXPECT_EQ(::ImportacionExtractos::getExtension(QStringLiteral("EXTRACTO.XLSX")), QStringLiteral("XLSX"));
  EXPECT_EQ(::ImportacionExtractos::getExtension(QStringLiteral("a.b.txt")), QStringLiteral("TXT"));
  EXPECT_EQ(::ImportacionExtractos::getExtension(QStringLiteral("extracto")), QString());
}

}  // namespace
}  // namespace pruebas
