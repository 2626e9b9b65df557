/*
 * Loads the treasury's parameters into globals and settles the fiscal year the program works in.
 * One UNION query fills a table of contents by name, and small readers turn those texts into flags
 * and amounts with defaults. CargarParametrosGlobales reaches the main window as a callback, so
 * RegistrarCargaParametrosGlobales must run before that window loads. A failed read or a missing
 * closed year ends the load early, and the globals not yet assigned keep their earlier values.
 * MaxMontoComprobante uses the same row condition but queries at each call.
 */
#include "treasury/common/ParametrosTesoreria.h"

#include "access/frmInicio.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QHash>
#include <QLabel>

namespace Glob_QMB {

// These starting values match the defaults used by the load, so a window that reads them after a
// failed first load sees the same as with no rows in CONFIG.
bool ImprimeAutorizacionPeso = false;
plataforma::Decimal MontoAutorizacionPeso = 1000000;
bool ImprimeAutorizacionBonos = false;
plataforma::Decimal MontoAutorizacionBonos = 1000000;
plataforma::Decimal MaximoEfectivo = 0;
bool ResguardaCancelaciones = false;
bool PermiteCentavosPatacones = false;
bool PermiteCentavosPataconesDep = false;
bool PermiteCentavosLecop = false;
bool PermiteCentavosLecopDep = false;
bool PermiteCentavosBocanoba = false;
bool PermiteCentavosBocanobaDep = false;

using Func_NalvoOwner::CalificarConOwner;
using plataforma::Decimal;
using plataforma::literalTextoSiempre;

namespace {

// Markers of the rows that are not parameters of this system.
const QString kCerrado = QStringLiteral("#CERRADO");
// Both markers begin with #, which none of the requested names does, so they can share one table
// of contents with the parameters.
const QString kColor = QStringLiteral("#COLOR_LABEL");

// The parameters are this system's rows: a row of the same name under
// another system is not read.
QString condicionParametros(const QStringList& nombres) {
  // The text starts at FROM so that each caller writes its own column list. Only the column is
  // upper-cased, so the names must be given in capitals, and the list must not be empty because IN
  // () is not valid SQL.
  QStringList literales;
  for (const QString& n : nombres) literales << literalTextoSiempre(n);
  return QStringLiteral(" FROM ") + CalificarConOwner(QStringLiteral("CONFIG")) +
         QStringLiteral(" WHERE upper(sistema)=upper(") + literalTextoSiempre(kSistema) +
         QStringLiteral(") AND upper(nombre_parametro) IN (") + literales.join(',') + ')';
}

// Content of each row read: a NULL content is no content.
using Contenidos = QHash<QString, QString>;

// A missing row reads as an empty text and gives false. Case is ignored but blanks are not: "s" is
// true, " S" and "SI" are false.
bool bandera(const Contenidos& c, const char* nombre) {
  return c.value(QLatin1String(nombre)).toUpper() == QLatin1String("S");
}

// The default covers both a missing row and a text that is not a number. With comaDecimal,
// "1500,50" is read as 1500.50.
Decimal importe(const Contenidos& c, const char* nombre, Decimal porDefecto, bool comaDecimal = false) {
  if (!c.contains(QLatin1String(nombre))) return porDefecto;
  QString texto = c.value(QLatin1String(nombre)).trimmed();
  if (comaDecimal) texto.replace(',', '.');
  return Decimal::desdeTexto(texto).value_or(porDefecto);
}

void fijarEjercicio(int ejercicio) {
  EjercicioActual = ejercicio;
  EjercicioVigente = ejercicio;
}

}  // namespace

void CargarParametrosGlobales(frmInicio& ventana) {
  const QStringList nombres = {"IMPR_AUT_PESO",   "IMPR_AUT_PESO_MON",   "IMPR_AUTORIZACION_LP", "IMPR_AUT_LP_MON",
                               "MAXIMO_EFECTIVO", "RESGUARDA_CANCE_OOPP", "PERMITE_CVOS_PAT",     "PERMITE_CVOS_PAT_DEP",
                               "PERMITE_CVOS_LEC", "PERMITE_CVOS_LEC_DEP", "PERMITE_CVOS_BOC",    "PERMITE_CVOS_BOC_DEP"};
  // One round trip: the parameters, the last closed year only for a user
  // of the group, and the label colour of the administration system.
  const QString grupo = QStringLiteral(" FROM ") + CalificarConOwner(QStringLiteral("usuarios")) +
                        QStringLiteral(" WHERE USUARIO=") + literalTextoSiempre(UsuarioActual) +
                        QStringLiteral("   AND GRUPO_USUARIO = 'GRUPO_HCD'");
  plataforma::Recordset rs;
  // All three parts return a name and a text, hence the cast of the year to text. The closed-year
  // part gives no row unless the user is in the group, so the presence of that row is itself the
  // group test.
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral("SELECT upper(nombre_parametro), contenido") + condicionParametros(nombres) +
              QStringLiteral(" UNION ALL SELECT ") + literalTextoSiempre(kCerrado) + QStringLiteral(", ") +
              CalificarConOwner(QStringLiteral("DOV_MAX_EJERCICIO_CERRADO")) +
              QStringLiteral("()::text WHERE EXISTS (SELECT 1") + grupo + QStringLiteral(")") +
              QStringLiteral(" UNION ALL SELECT ") + literalTextoSiempre(kColor) + QStringLiteral(", contenido FROM ") +
              CalificarConOwner(QStringLiteral("CONFIG")) +
              QStringLiteral(" WHERE sistema='DOV' AND nombre_parametro='COLOR_LABEL'"));
  if (!rs.abierto()) {
    fijarEjercicio(0);
    return;
  }
  Contenidos contenidos;
  // Skipping NULL contents lets the defaults apply. The closed-year row is kept even when NULL,
  // because dropping it would make a group user look like any other and give them the server's
  // year.
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    if (!rs.campo(1).esNulo() || rs.campo(0).texto() == kCerrado) contenidos.insert(rs.campo(0).texto(), rs.campo(1).texto());

  ImprimeAutorizacionPeso = bandera(contenidos, "IMPR_AUT_PESO");
  MontoAutorizacionPeso = importe(contenidos, "IMPR_AUT_PESO_MON", 1000000);
  ImprimeAutorizacionBonos = bandera(contenidos, "IMPR_AUTORIZACION_LP");
  MontoAutorizacionBonos = importe(contenidos, "IMPR_AUT_LP_MON", 1000000);

  QDate hoy = ventana.FechaActual();
  // QDate::year gives 0 for an invalid date, which would set the working year to 0, so the
  // server's clock is asked instead.
  if (!hoy.isValid())
    hoy = Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT clock_timestamp()::date")).fecha();
  const int anioServidor = hoy.year();
  fijarEjercicio(anioServidor);
  if (contenidos.contains(kCerrado)) {
    const int cerrado = int(plataforma::Valor(contenidos.value(kCerrado)).entero(0));
    // Set before the message, so the year is already 0 while message 2004 is shown.
    EjercicioActual = cerrado;
    if (cerrado == 0) {
      Func_NalvoErrores::MostrarMensaje(2004);
      fijarEjercicio(0);
      return;
    }
    // Only a warning, and the load goes on. With a server year of 2024, a closed year of 2021
    // brings the message and 2022 does not.
    if (cerrado < anioServidor - 2) Func_NalvoErrores::MostrarMensaje(2003, {QString::number(cerrado)});
    fijarEjercicio(cerrado);
    const QString anio = QString::number(cerrado);
    ventana.LblEjercicio->setText(anio);
    ventana.LblEjer->setText(QStringLiteral("Ejercicio: ") + anio);
    ventana.LblEjer->setVisible(true);
    // Holds only if COLOR_LABEL is missing or not a number; otherwise the value read below
    // replaces it.
    ColorLabel = 255;
  }

  MaximoEfectivo = importe(contenidos, "MAXIMO_EFECTIVO", 0, true);
  ResguardaCancelaciones = bandera(contenidos, "RESGUARDA_CANCE_OOPP");
  PermiteCentavosPatacones = bandera(contenidos, "PERMITE_CVOS_PAT");
  PermiteCentavosPataconesDep = bandera(contenidos, "PERMITE_CVOS_PAT_DEP");
  PermiteCentavosLecop = bandera(contenidos, "PERMITE_CVOS_LEC");
  PermiteCentavosLecopDep = bandera(contenidos, "PERMITE_CVOS_LEC_DEP");
  PermiteCentavosBocanoba = bandera(contenidos, "PERMITE_CVOS_BOC");
  PermiteCentavosBocanobaDep = bandera(contenidos, "PERMITE_CVOS_BOC_DEP");

  // A missing row gives an empty text, which toInt rejects, so absent and non-numeric colours both
  // end in the message and leave ColorLabel as it was.
  bool esNumero = false;
  const int color = contenidos.value(kColor).trimmed().toInt(&esNumero);
  if (esNumero)
    ColorLabel = color;
  else
    Func_NalvoErrores::MostrarMensaje(360, {QStringLiteral("COLOR_LABEL")});
  ventana.LblEjercicio->setVisible(false);
}

void RegistrarCargaParametrosGlobales() { frmInicio::RegistrarCargaParametrosGlobales(&CargarParametrosGlobales); }

std::optional<Decimal> MaxMontoComprobante() {
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT contenido") +
                                                                 condicionParametros({"MAX_MONTO_COMPROB"}));
  // NULL and unreadable contents both become nullopt here, so a single test below reports either
  // case.
  std::optional<Decimal> maximo = v.esNulo() ? std::nullopt : Decimal::desdeTexto(v.texto().trimmed());
  if (!maximo) Func_NalvoErrores::MostrarMensaje(360, {QStringLiteral("MAX_MONTO_COMPROB")});
  return maximo;
}

}  // namespace Glob_QMB
