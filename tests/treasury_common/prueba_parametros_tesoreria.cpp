// The treasury's parameters and the working fiscal year: read into the
// globals from the demo's CONFIG, for a user of the group GRUPO_HCD the
// last closed year, and the whole start of the program through the main
// window's registration.

#include "treasury/common/ParametrosTesoreria.h"

#include "access/ArranqueDePrueba.h"
#include "access/PasosAcceso.h"
#include "access/frmInicio.h"
#include "BaseTesoreriaComun.h"

#include <QLabel>

namespace {

using namespace Glob_QMB;
using plataforma::Decimal;

QString textoMensaje(plataforma::Conexion& c, int codigo, const QStringList& valores = {}) {
  QString texto = pruebas::valorSQL(c, "SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error=" +
                                           QString::number(codigo));
  for (const QString& v : valores) texto.replace(texto.indexOf('@'), 1, v);
  return texto;
}

class ParametrosTesoreria : public pruebas::BaseTesoreriaComun {
 protected:
  void SetUp() override {
    BaseTesoreriaComun::SetUp();
    ColorLabel = -1;
  }
  void TearDown() override {
    BaseTesoreriaComun::TearDown();
    // Each test leaves the demo's configuration as it found it.
    admin("UPDATE owner_nalvo.usuarios SET grupo_usuario=NULL WHERE usuario='DEMO'");
    admin("INSERT INTO owner_nalvo.config (sistema, nombre_parametro, contenido) VALUES ('DOV', 'COLOR_LABEL', "
          "'8388608') ON CONFLICT DO NOTHING");
  }
  int anioServidor() {
    return pruebas::valorSQL(base->admin(), "SELECT extract(year FROM clock_timestamp() AT TIME ZONE "
                                            "'America/Argentina/Buenos_Aires')")
        .toInt();
  }
  // Only `anio` closed in the budget system (none for 0).
  void cerrarSolo(int anio) {
    admin("DELETE FROM owner_nalvo.config WHERE sistema='Presupuesto' AND nombre_parametro LIKE 'BLOQ%'");
    if (anio)
      admin(QStringLiteral("INSERT INTO owner_nalvo.config (sistema, nombre_parametro, contenido) VALUES "
                           "('Presupuesto', 'BLOQ_%1', 'S'), ('Presupuesto', 'BLOQ_%2', 'N')")
                .arg(anio)
                .arg(anio + 1));
  }
  QString mensaje(int codigo, const QStringList& valores = {}) { return textoMensaje(base->admin(), codigo, valores); }
};

TEST_F(ParametrosTesoreria, LeeLosParametrosDeEsteSistema) {
  {  // The demo's values; a user outside the group works in the server's year.
    pruebas::GuionInteraccion guion;
    frmInicio v;
    CargarParametrosGlobales(v);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(EjercicioActual, anioServidor());
    EXPECT_EQ(EjercicioVigente, EjercicioActual);
    EXPECT_TRUE(ImprimeAutorizacionPeso);
    EXPECT_EQ(MontoAutorizacionPeso, Decimal(1000000));
    EXPECT_FALSE(ImprimeAutorizacionBonos);
    EXPECT_EQ(MaximoEfectivo, Decimal(500000));
    EXPECT_TRUE(ResguardaCancelaciones);
    EXPECT_FALSE(PermiteCentavosPatacones || PermiteCentavosPataconesDep || PermiteCentavosLecop ||
                 PermiteCentavosLecopDep || PermiteCentavosBocanoba || PermiteCentavosBocanobaDep);
    EXPECT_EQ(ColorLabel, 8388608);
    EXPECT_FALSE(v.LblEjercicio->isVisibleTo(&v));
    EXPECT_FALSE(v.LblEjer->isVisibleTo(&v));
    EXPECT_EQ(v.LblEjer->text(), "");
    EXPECT_EQ(MaxMontoComprobante(), Decimal::desdeTexto("999999999.99"));
  }
  // Contents as administrators write them: "s" is "S", "SI" is not; a
  // decimal comma only in the cash maximum; a NULL content and a row of
  // another system give the default.
  admin("UPDATE owner_nalvo.config SET contenido = CASE nombre_parametro"
        " WHEN 'IMPR_AUT_PESO' THEN 'n' WHEN 'IMPR_AUTORIZACION_LP' THEN 's' WHEN 'RESGUARDA_CANCE_OOPP' THEN 'SI'"
        " WHEN 'PERMITE_CVOS_LEC_DEP' THEN 'S' WHEN 'MAXIMO_EFECTIVO' THEN '1500,50'"
        " WHEN 'IMPR_AUT_PESO_MON' THEN '1500,50' WHEN 'IMPR_AUT_LP_MON' THEN '2500.75' END"
        " WHERE sistema='Quimbalda' AND nombre_parametro IN ('IMPR_AUT_PESO', 'IMPR_AUTORIZACION_LP',"
        " 'RESGUARDA_CANCE_OOPP', 'PERMITE_CVOS_LEC_DEP', 'MAXIMO_EFECTIVO', 'IMPR_AUT_PESO_MON', 'IMPR_AUT_LP_MON')");
  admin("UPDATE owner_nalvo.config SET contenido=NULL WHERE nombre_parametro='MAX_MONTO_COMPROB'");
  admin("DELETE FROM owner_nalvo.config WHERE nombre_parametro IN ('PERMITE_CVOS_BOC', 'COLOR_LABEL')");
  admin("INSERT INTO owner_nalvo.config (sistema, nombre_parametro, contenido) VALUES ('DOV', 'PERMITE_CVOS_BOC', 'S')");
  {
    pruebas::GuionInteraccion guion;
    frmInicio v;
    ColorLabel = -1;
    CargarParametrosGlobales(v);
    EXPECT_FALSE(ImprimeAutorizacionPeso);
    EXPECT_TRUE(ImprimeAutorizacionBonos);
    EXPECT_FALSE(ResguardaCancelaciones);
    EXPECT_TRUE(PermiteCentavosLecopDep);
    EXPECT_FALSE(PermiteCentavosBocanoba);
    EXPECT_EQ(MaximoEfectivo, Decimal::desdeTexto("1500.5"));
    EXPECT_EQ(MontoAutorizacionPeso, Decimal(1000000));
    EXPECT_EQ(MontoAutorizacionBonos, Decimal::desdeTexto("2500.75"));
    // Without COLOR_LABEL the colour stays and the user is told.
    EXPECT_EQ(ColorLabel, -1);
    EXPECT_EQ(guion->textos(), QStringList{mensaje(360, {"COLOR_LABEL"})});
    // A voucher limit that is not there is told, not taken as a number.
    EXPECT_EQ(MaxMontoComprobante(), std::nullopt);
    EXPECT_EQ(guion->textos().value(1), mensaje(360, {"MAX_MONTO_COMPROB"}));
  }
}

TEST_F(ParametrosTesoreria, UnUsuarioDelConcejoTrabajaEnElUltimoEjercicioCerrado) {
  admin("UPDATE owner_nalvo.usuarios SET grupo_usuario='GRUPO_HCD' WHERE usuario='DEMO'");
  const int hoy = anioServidor();
  const struct {
    int cerrado;
    int ejercicio;
    QStringList mensajes;
  } casos[] = {
      {hoy - 1, hoy - 1, {}},
      {hoy - 2, hoy - 2, {}},
      {hoy - 3, hoy - 3, {mensaje(2003, {QString::number(hoy - 3)})}},
      {0, 0, {mensaje(2004)}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cerrado);
    cerrarSolo(c.cerrado);
    pruebas::GuionInteraccion guion;
    frmInicio v;
    ColorLabel = -1;
    CargarParametrosGlobales(v);
    EXPECT_EQ(guion->textos(), c.mensajes);
    EXPECT_EQ(EjercicioActual, c.ejercicio);
    EXPECT_EQ(EjercicioVigente, c.ejercicio);
    if (c.ejercicio) {
      EXPECT_EQ(v.LblEjer->text(), "Ejercicio: " + QString::number(c.ejercicio));
      EXPECT_TRUE(v.LblEjer->isVisibleTo(&v));
      EXPECT_FALSE(v.LblEjercicio->isVisibleTo(&v));
      EXPECT_EQ(ColorLabel, 8388608);  // COLOR_LABEL is read after the year
    } else {
      EXPECT_EQ(ColorLabel, -1);  // nothing after the year is read
    }
  }
}

// The whole start, as the program's main() registers it.
class ArranqueTesoreria : public pruebas::ArranqueDePrueba {
 protected:
  void SetUp() override {
    ArranqueDePrueba::SetUp();
    RegistrarCargaParametrosGlobales();
  }
  void TearDown() override {
    delete Acceso::VentanaPrincipal();
    frmInicio::RegistrarCargaParametrosGlobales(nullptr);
    ArranqueDePrueba::TearDown();
  }
};

TEST_F(ArranqueTesoreria, ElInicioFijaElEjercicioDeTrabajo) {
  pruebas::GuionInteraccion guion;
  ASSERT_EQ(iniciar("CONCEJO"), NalvoMain::Arranque::VentanaPrincipal) << guion->textos().join('|').toStdString();
  frmInicio* v = Acceso::VentanaPrincipal();
  EXPECT_EQ(EjercicioActual, 2025);  // the demo's last closed year
  EXPECT_EQ(EjercicioVigente, 2025);
  EXPECT_EQ(v->LblEjer->text(), "Ejercicio: 2025");
  EXPECT_TRUE(v->LblEjer->isVisible());
  EXPECT_FALSE(v->LblEjercicio->isVisible());
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
  delete v;
  cerrarConexiones();

  ASSERT_EQ(iniciar("DEMO"), NalvoMain::Arranque::VentanaPrincipal) << guion->textos().join('|').toStdString();
  EXPECT_EQ(EjercicioActual, Acceso::VentanaPrincipal()->FechaActual().year());
  EXPECT_FALSE(Acceso::VentanaPrincipal()->LblEjer->isVisible());
  delete Acceso::VentanaPrincipal();
  cerrarConexiones();

  // No closed year: the council's user is told and the program ends.
  ejecutarAdmin("UPDATE owner_nalvo.config SET contenido='N' WHERE sistema='Presupuesto'");
  EXPECT_NE(iniciar("CONCEJO"), NalvoMain::Arranque::VentanaPrincipal);
  EXPECT_EQ(guion->textos(), QStringList{textoMensaje(base->admin(), 2004)});
}

}  // namespace
