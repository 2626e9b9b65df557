// The bank files of the demo's transfer-order batches exported from the
// import/export window as the batch window opens it: every export code's
// file at the chosen folder byte for byte as the bank expects it (the
// fixtures under exportaciones/), names as the banks take them, a
// malformed account blocking only its own batch, a failed preparation
// leaving no file, and an existing file replaced only when the clerk says
// so.

#include "BaseIntercambio.h"

#include "controls/MyTextBox.h"
#include "reports/frmImpExpGral.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

class ExportacionesBancarias : public BaseIntercambio {
 protected:
  void SetUp() override {
    BaseIntercambio::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fijarEmisionLotesDemo();
  }
  struct Resultado {
    bool exito = false;
    QString nombre;  // Mtb(1) when "Exportar" was pressed
  };
  // Opens the window for the batch as the batch window does, chooses the
  // workstation folder (and `nombre` when given) and presses "Exportar".
  Resultado exportar(const QString& tarea, int lote, const QString& cuenta, const QString& nombre = {},
                     int ejercicio = 2026) {
    Resultado r;
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<frmImpExpGral&>(d);
      v.show();
      QApplication::setActiveWindow(&v);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      v.Mtb[0]->setText(puesto());
      if (!nombre.isEmpty()) v.Mtb[1]->setText(nombre);
      r.nombre = v.Mtb[1]->Text();
      EXPECT_TRUE(v.CmdExportacion->isEnabled()) << tarea.toStdString();
      QTest::mouseClick(v.CmdExportacion, Qt::LeftButton);
      if (v.isVisible()) v.reject();
      return d.result();
    });
    frmImpExpGral ventana;
    ventana.procesarForm(tarea, cuenta, QStringLiteral("QMB_EXP_CABECERA_OTB"), r.exito, QStringLiteral("frmOTB"),
                         {QVariant(lote), QStringLiteral("I"), QVariant(ejercicio)});
    return r;
  }
  static QByteArray fixture(const QString& nombre) {
    QFile f(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/tests/reports/exportaciones/") + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fixture ") + nombre.toUtf8() + '>';
  }
  QByteArray local(const QString& nombre) const {
    QFile f(puesto() + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
  }
  void ejecutar(const QString& sql) {
    ASSERT_TRUE(ConexionPrincipal->ejecutar(sql)) << ConexionPrincipal->ultimoError().mensaje.toStdString();
  }

  pruebas::GuionInteraccion guion;
};

TEST_F(ExportacionesBancarias, CadaCodigoBancarioEscribeElArchivoDeSuLoteComoLoEsperaElBanco) {
  struct Caso {
    const char* tarea;
    int lote;
    const char* cuenta;
    const char* nombre;  // nullptr: the account's export header names the file
    QStringList archivos;
    QStringList avisos;
  } casos[] = {
      {"OB_BP", 4, "111250001", nullptr, {"PROVINCIAL.TXT"}, {"Se ha exportado con Exito"}},
      {"OB_OB", 5, "111260001", "otros_5.txt", {"otros_5.txt"}, {"Se ha exportado con Exito"}},
      {"OB_BSF", 6, "111220001", "santafe_6.txt", {"santafe_6.txt"}, {"Se ha exportado con Exito"}},
      {"OB_BN", 1, "111210001", "nacion_1.txt", {"nacion_1.txt"}, {"Se ha exportado con Exito"}},
      {"OBBPJ", 7, "111270001", nullptr, {"JUDICIALES.TXT", "JUDICIALES_.TXT"},
       {"Se ha exportado con Exito el archivo para el Banco Provincia",
        "Se ha exportado con Exito el archivo para Otros Bancos"}},
      {"OB_BLR", 2, "111250002", "transferencias_2.txt", {"transferencias_2.txt"}, {"Se ha exportado con Exito"}},
      {"OB_IN", 8, "111240001", "interbancarias.txt", {"interbancarias.txt"}, {"Se ha exportado con Exito"}},
      {"OB_BEC", 9, "111230001", "becas.txt", {"becas.txt"}, {"Se ha exportado con Exito"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tarea);
    guion->registros.clear();
    const Resultado r = exportar(c.tarea, c.lote, c.cuenta, c.nombre ? QString::fromUtf8(c.nombre) : QString());
    EXPECT_TRUE(r.exito) << guion->textos().join('|').toStdString();
    EXPECT_EQ(guion->textos(), c.avisos);
    // Told as the notice it is, never under the error's icon.
    for (const auto& registro : guion->registros)
      if (registro.tipo == QLatin1String("mensaje"))
        EXPECT_EQ(registro.mensaje.icono, plataforma::IconoInformacion) << registro.mensaje.texto.toStdString();
    EXPECT_EQ(r.nombre, c.archivos.first());
    for (const QString& a : c.archivos) EXPECT_EQ(local(a), fixture(a)) << a.toStdString();
  }
  // No run wrote its filter or its file into the shared layout rows.
  EXPECT_EQ(pruebas::valorSQL(*ConexionPrincipal, "SELECT count(*) FROM owner_nalvo.dov_impexp_cab"
                                                  " WHERE condicion IS NOT NULL"),
            "0");
}

TEST_F(ExportacionesBancarias, LosNombresQuedanEnMayusculasSinAcentosYConUnBytePorLetra) {
  auto texto = [](const char* nombre) {
    return pruebas::valorSQL(*ConexionPrincipal, QString::fromUtf8("SELECT owner_nalvo.qb_texto_bancario('%1')")
                                                     .arg(QString::fromUtf8(nombre)));
  };
  EXPECT_EQ(texto("Peña Ñandú, Güemes y Çelik S.A."), "PENA NANDU, GUEMES Y CELIK S.A.");
  EXPECT_EQ(texto("Nº 5 ªb Ōtake"), "NO 5 AB  TAKE");
  // Every character up to U+024F, alone and among accented letters, comes
  // out as the plain translation gives it: accents and ñ, ç, º, ª mapped,
  // upper case, anything else outside printable ASCII a blank.
  EXPECT_EQ(pruebas::valorSQL(
                *ConexionPrincipal,
                QString::fromUtf8(
                    "SELECT count(*) FROM generate_series(1, 591) i,"
                    " LATERAL (VALUES (chr(i)), ('aé' || chr(i) || 'Ñ ç'), (chr(i) || 'x')) v(x)"
                    " WHERE owner_nalvo.qb_texto_bancario(x) IS DISTINCT FROM regexp_replace(upper(translate(x,"
                    " 'áàäâãéèëêíìïîóòöôõúùüûñçÁÀÄÂÃÉÈËÊÍÌÏÎÓÒÖÔÕÚÙÜÛÑÇºª',"
                    " 'aaaaaeeeeiiiiooooouuuuncAAAAAEEEEIIIIOOOOOUUUUNCoa')), '[^\\x20-\\x7E]', ' ', 'g')")),
            "0");
}

TEST_F(ExportacionesBancarias, UnaCuentaMalFormadaBloqueaSoloLaExportacionDeSuLote) {
  // Distribuidora Norte's provincial account, paid in batch 4 only.
  struct Caso {
    const char* cuenta;
    const char* municipio;
    bool bloquea;
  } casos[] = {
      {"5820415/01", "3016", true},   // two characters after "/"
      {"58204150", "3016", true},     // no "/"
      {"5820415/012", "1111", true},  // longer than 9
      {"582041/55", "1111", false},   // that municipality checks neither the last part nor other banks
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuenta);
    cambiarConfiguracion(QStringLiteral("config"),
                         QStringLiteral("UPDATE owner_nalvo.config SET contenido = '%1' "
                                        "WHERE sistema = 'DOV' AND nombre_parametro = 'COD_MUNICIPALIDAD'")
                             .arg(c.municipio));
    ejecutar(QStringLiteral("UPDATE owner_nalvo.cuentas_beneficiarios SET num_cuenta = '%1' "
                            "WHERE cod_bce = 4 AND cod_bce_item = 1")
                 .arg(c.cuenta));
    QFile::remove(puesto() + "PROVINCIAL.TXT");
    guion->registros.clear();
    const Resultado r = exportar("OB_BP", 4, "111250001");
    EXPECT_EQ(r.exito, !c.bloquea);
    EXPECT_EQ(QFile::exists(puesto() + "PROVINCIAL.TXT"), !c.bloquea);
    if (c.bloquea) {
      EXPECT_EQ(guion->textos(), QStringList{"Existen Cuentas Incorrectas. No se pudo realizar la Exportación"});
    }
  }
  // The judicial payments' batch of the same provincial bank still goes.
  guion->registros.clear();
  EXPECT_TRUE(exportar("OBBPJ", 7, "111270001").exito) << guion->textos().join('|').toStdString();
  EXPECT_EQ(local("JUDICIALES.TXT"), fixture("JUDICIALES.TXT"));
}

TEST_F(ExportacionesBancarias, UnaPreparacionQueFallaNoDejaArchivoYLoDice) {
  // The transfer file of a batch that does not exist.
  const Resultado r = exportar("OB_BLR", 99, "111250002", "transferencias_99.txt");
  EXPECT_FALSE(r.exito);
  EXPECT_FALSE(QFile::exists(puesto() + "transferencias_99.txt"));
  const QStringList textos = guion->textos();
  ASSERT_EQ(textos.size(), 2) << textos.join('|').toStdString();
  EXPECT_TRUE(textos[0].contains("No existe la orden de transferencia bancaria 99/2026")) << textos[0].toStdString();
  EXPECT_EQ(textos[1], "No se pudo realizar la Exportación");
  EXPECT_EQ(guion->titulos().value(1), "Aviso");

  // A layout the server refuses stops the file there: nothing is fetched.
  guion->registros.clear();
  ejecutar("UPDATE owner_nalvo.comprobantes SET importe = 9999999999999.99 WHERE ejercicio = 2026 AND nro_otb = 5"
           " AND origen_nro = 304");
  EXPECT_FALSE(exportar("OB_OB", 5, "111260001", "otros_5.txt").exito);
  EXPECT_FALSE(QFile::exists(puesto() + "otros_5.txt"));
  ASSERT_EQ(guion->textos().size(), 2) << guion->textos().join('|').toStdString();
  EXPECT_EQ(guion->titulos().value(0), "Error");
  EXPECT_EQ(guion->textos().value(1), "No se pudo realizar la Exportación");
}

TEST_F(ExportacionesBancarias, UnArchivoQueYaExisteSoloSeReemplazaSiElUsuarioLoPide) {
  {
    QFile f(puesto() + "otros_5.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior\n");
  }
  guion->respuestasMensaje = {plataforma::RespNo};
  EXPECT_FALSE(exportar("OB_OB", 5, "111260001", "otros_5.txt").exito);
  EXPECT_EQ(local("otros_5.txt"), "anterior\n");
  EXPECT_EQ(guion->textos(), QStringList{"El archivo " + puesto() + "otros_5.txt ya existe. ¿Desea reemplazarlo?"});

  guion->registros.clear();
  guion->respuestasMensaje = {plataforma::RespSi};
  EXPECT_TRUE(exportar("OB_OB", 5, "111260001", "otros_5.txt").exito);
  EXPECT_EQ(local("otros_5.txt"), fixture("otros_5.txt"));
}

TEST_F(ExportacionesBancarias, LosDosArchivosDePagosJudicialesNuncaLlevanElMismoNombre) {
  // Neither header names a file and the proposed name has no ".TXT".
  ejecutar("UPDATE owner_nalvo.qmb_exp_cabecera_otb SET nombre_archivo = 'judiciales.txt'"
           " WHERE cuenta = '111270001' AND cabecera = 'OTB_BPJ_CAB'");
  EXPECT_TRUE(exportar("OBBPJ", 7, "111270001").exito);
  EXPECT_EQ(local("judiciales.txt"), fixture("JUDICIALES.TXT"));
  EXPECT_EQ(local("judiciales_.txt"), fixture("JUDICIALES_.TXT"));
}

}  // namespace
