/*
 * Carries a bank batch run from the entered data to the name of its export file. ValidarDatos
 * checks the data, GeneradorDeCodigo chooses procedure and view by code, and LlamarGenerador calls
 * the procedure. The run's rows are then recognised as those numbered above NroOTBAnterior, so
 * that number has to be read before the generator is called. With it PrimeraCuentaRechazada looks
 * for a bad account and CopiarAlListado fills the user's report rows, from which UltimoNroOTB
 * takes the batch number that the file names and export parameters need.
 */
#include "treasury/transfers/GeneracionOTB.h"

#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QStringList>

namespace GeneracionOTB {

namespace {

using Func_NalvoOwner::CalificarConOwner;
using plataforma::literalNumero;
using plataforma::literalTexto;

const QString kAviso = QStringLiteral("Aviso");
const QString kError = QStringLiteral("Error");

// A missing or invalid date becomes an empty text, so the procedure still receives its full number
// of parameters.
QString Fecha(const std::optional<QDate>& f) {
  return f && f->isValid() ? f->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The run's rows of the code's view: the year's batches above the one
// before the run (and, for a code that shares its view, of its origin).
QString CondicionCorrida(const Generador& g, int ejercicio, long long anterior, const QString& codigo) {
  // Strictly greater: if the last batch before the run was 40, the run's rows start at 41. The
  // leading space lets callers append the condition straight after the view's name.
  QString c = QStringLiteral(" WHERE nro_otb > %1 AND ejercicio = %2").arg(literalNumero(anterior), literalNumero(ejercicio));
  if (g.porOrigen) c += QStringLiteral(" AND origen_tipo = ") + literalTexto(codigo);
  return c;
}

// The default also covers a null answer, so callers have to test just for that text and not for
// null.
QString Valor(const QString& sql, const QString& defecto = {}) {
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor(defecto));
  return v.esNulo() ? defecto : v.texto();
}

}  // namespace

// Gathers the warnings instead of stopping at the first, so the user sees them together; an empty
// list lets the run go on.
std::vector<Aviso> ValidarDatos(const DatosGeneracion& d, const QDate& hoy) {
  std::vector<Aviso> avisos;
  if (!d.cuentaTildada) avisos.push_back({QStringLiteral("Debe ingresar la Cuenta Bancaria"), kAviso});
  // Equal dates pass: with today the 10th, an issue on the 10th and an execution on the 10th are
  // accepted, an execution on the 9th is not. A date not entered skips its comparison.
  if (d.emision && *d.emision < hoy)
    avisos.push_back({QStringLiteral("La fecha de Emisión NO puede ser MENOR que la fecha actual."), kAviso});
  if (d.emision && d.ejecucion && *d.ejecucion < *d.emision)
    avisos.push_back({QStringLiteral("La fecha de Ejecución NO puede ser MENOR que la fecha de Emisión."), kAviso});
  // Asked for this code alone, and as a chain: it adds at most one warning, for the first item
  // found wanting.
  if (d.codigo == QLatin1String("OB_BEC")) {
    if (!d.desde)
      avisos.push_back({QStringLiteral("Debe ingresar Fecha Inicio de los Pagos a realizar"), kError});
    else if (!d.hasta)
      avisos.push_back({QStringLiteral("Debe ingresar Fecha Fin de los Pagos a realizar"), kError});
    else if (d.nroEnvio.isEmpty())
      avisos.push_back({QStringLiteral("Debe ingresar Nro de Envío para el lote de Becas."), kError});
    else if (d.nroEnvio == QLatin1String("0"))
      avisos.push_back({QStringLiteral("El Nro de Envío no puede ser cero."), kError});
  }
  return avisos;
}

// The one place that ties a code to its call and its view; the functions below work from the
// Generador it returns. A new code also needs its case in NombreArchivoPropuesto, and in
// ParametrosExportacion if its export takes dates.
Generador GeneradorDeCodigo(const QString& codigo) {
  const QString otb = QStringLiteral("QMB_VIS_OTB");
  if (codigo == QLatin1String("OB_BP")) return {TipoGenerador::V2_BP, QStringLiteral("Qmb_Generar_OTB_V2_BP"), otb};
  if (codigo == QLatin1String("OB_OB") || codigo == QLatin1String("OB_BLR") || codigo == QLatin1String("OB_BN"))
    return {TipoGenerador::V2, QStringLiteral("Qmb_Generar_OTB_V2"), otb};
  // Has a view of its own and a kind of its own, because its procedure expects the code before the
  // final N and not after it.
  if (codigo == QLatin1String("OBBPJ"))
    return {TipoGenerador::V3, QStringLiteral("Qmb_Generar_OTB_V3"), QStringLiteral("QMB_VIS_OTB3"), true};
  if (codigo == QLatin1String("OB_BSF"))
    return {TipoGenerador::BSF, QStringLiteral("Qmb_Generar_OTB_BSF_V2"), QStringLiteral("QMB_VIS_OTB_BSF")};
  // The loader codes carry no procedure name: it comes from ProcedimientoDeCarga and reaches
  // LlamarGenerador as `cargador`.
  if (codigo == QLatin1String("OB_IN")) return {TipoGenerador::Cargador, {}, QStringLiteral("QMB_VIS_OTB_INT")};
  if (codigo == QLatin1String("OB_BEC")) return {TipoGenerador::Cargador, {}, QStringLiteral("QMB_VIS_OTB_BEC")};
  return {};
}

QString ProcedimientoDeCarga(const QString& codigo) {
  // Only a loader registered for the codes and present in the schema is
  // ever called, whatever st_carga holds.
  const QString nombre =
      Valor(QStringLiteral("SELECT ") + CalificarConOwner(QStringLiteral("qb_cargador_otb")) + u'(' +
            literalTexto(codigo) + u')');
  // An empty answer is turned into a fixed marker, so the caller compares with kObjetoInvalido and
  // not with an empty name.
  return nombre.isEmpty() ? kObjetoInvalido : nombre;
}

// Tells two failures apart. "40" returns 40; a negative number returns nothing and sets `ocupada`;
// an empty or non-numeric answer returns nothing and leaves it false. The pointer may be null.
std::optional<long long> NroOTBAnterior(int ejercicio, bool* ocupada) {
  if (ocupada) *ocupada = false;
  const QString v = Valor(QStringLiteral("SELECT ") + CalificarConOwner(QStringLiteral("qb_nro_otb_anterior")) + u'(' +
                          literalNumero(ejercicio) + u')');
  bool numero = false;
  const long long n = v.toLongLong(&numero);
  if (!numero || n < 0) {
    if (ocupada) *ocupada = numero;
    return std::nullopt;
  }
  return n;
}

// Values are bound by position, so their order in each case has to match the procedure's
// parameters. `resultado` receives the first output text, or an empty one if there is none, even
// when the call fails; it stays untouched when there is no generator.
bool LlamarGenerador(const Generador& g, const QString& cargador, const DatosGeneracion& d, QString& resultado) {
  using P = plataforma::Parametro;
  const QString anio = QString::number(d.ejercicio);
  const QString usuario = QString::number(CodUsuario);
  const P n(QStringLiteral("N"));
  std::vector<P> valores;
  QString nombre;
  switch (g.tipo) {
    case TipoGenerador::V2:
    // Both kinds take the same seven values; just the procedure's name differs.
    case TipoGenerador::V2_BP:
      nombre = CalificarConOwner(g.procedimiento);
      valores = {anio, Fecha(d.emision), Fecha(d.ejecucion), d.cuenta, d.cuentaBan, n, d.codigo};
      break;
    // The V2 list without the code.
    case TipoGenerador::BSF:
      nombre = CalificarConOwner(g.procedimiento);
      valores = {anio, Fecha(d.emision), Fecha(d.ejecucion), d.cuenta, d.cuentaBan, n};
      break;
    case TipoGenerador::V3:
      nombre = CalificarConOwner(g.procedimiento);
      valores = {anio, Fecha(d.emision), Fecha(d.ejecucion), d.cuenta, d.cuentaBan, d.codigo, n};
      break;
    case TipoGenerador::Cargador:
      // The loader's name as the catalogue writes it, quoted.
      nombre = CalificarConOwner(u'"' + cargador + u'"');
      // The grants loader takes twelve values against seven for the other. The start date goes
      // three ways: 01/03/2024 is sent as month 3, year 2024 and the full date. Without a start,
      // month and year go as 0.
      if (d.codigo == QLatin1String("OB_BEC"))
        valores = {usuario, anio, QString::number(d.desde ? d.desde->month() : 0),
                   QString::number(d.desde ? d.desde->year() : 0), Fecha(d.desde), Fecha(d.hasta),
                   Fecha(d.emision), Fecha(d.ejecucion), d.cuenta, d.cuentaBan, d.nroEnvio, n};
      else
        valores = {usuario, anio, Fecha(d.emision), Fecha(d.ejecucion), d.cuenta, d.cuentaBan, n};
      break;
    case TipoGenerador::Ninguno:
      return false;
  }
  QStringList marcas;
  // One mark for each value, so seven values give seven question marks and the lists above can
  // change length without touching the call.
  for (std::size_t i = 0; i < valores.size(); ++i) marcas << QStringLiteral("?");
  QStringList salidas;
  const bool ok = FyG_Nalvo::EjecutarSQLSTPValores(nombre + u'(' + marcas.join(QStringLiteral(", ")) + u')', valores,
                                                   salidas, true, 0);
  resultado = salidas.value(0);
  return ok;
}

std::optional<CuentaRechazada> PrimeraCuentaRechazada(const Generador& g, int ejercicio, long long anterior,
                                                      const QString& codigo) {
  plataforma::Recordset rs;
  // A null verdict counts as 'N', so an account the function cannot judge is treated as rejected.
  // The order makes the row reported the first of the run by batch, order and payment, and the
  // same one on a repeated check.
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral("SELECT codi_bene, beapynom, benumcuenta, mbanco FROM ") + CalificarConOwner(g.vista) +
              CondicionCorrida(g, ejercicio, anterior, codigo) + QStringLiteral(" AND upper(coalesce(") +
              CalificarConOwner(QStringLiteral("QMB_CUENTA_CBE_VALIDA")) +
              QStringLiteral("(bebanco, benumcuenta), 'N')) = 'N' ORDER BY nro_otb, ob_nro, nro_cance LIMIT 1"));
  if (!rs.abierto() || rs.Eof()) return std::nullopt;
  // Read by position: payee code, name, account and bank must keep the order of the SELECT.
  return CuentaRechazada{rs.campo(0).texto(), rs.campo(1).texto(), rs.campo(2).texto(), rs.campo(3).texto()};
}

// The name and its dash are left out together when there is none, so the line ends at the payee's
// code.
QString MensajeCuentaRechazada(const CuentaRechazada& c) {
  return QStringLiteral("Formato incorrecto del número de cuenta.\rBeneficiario: ") + c.beneficiario +
         (c.nombre.isEmpty() ? QString() : QStringLiteral(" - ") + c.nombre) + QStringLiteral("\rCuenta: ") +
         c.cuenta + QStringLiteral("\rBanco: ") + c.banco;
}

// Returns the number of rows copied, 0 when the run has none and -1 when a statement fails.
// Neither statement is committed here.
long long CopiarAlListado(const Generador& g, int ejercicio, long long anterior, const QString& codigo) {
  const QString tabla = CalificarConOwner(QStringLiteral("TMP_QMB_OTB_RPT"));
  // Clears the user's rows of an earlier run, which would otherwise mix with this one and inflate
  // the count below. Rows of other users stay.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE usuario = ") +
                              literalNumero(CodUsuario)))
    return -1;
  // Copied by the server, every value as it is: a payee's name with an
  // apostrophe travels like any other.
  const QString columnas = QStringLiteral(
      "ejercicio, nro_otb, fecha_emision, fecha_ejecucion, mbanco, mcodsuc, mdescsuc, ob_nro, nro_cance, importe, "
      "cuenta_ban, beapynom, benumcuenta, besucursal, bebanco, bdescbanco, bdescsuc");
  // Must match `columnas` one for one, since the INSERT pairs them by position; the user is added
  // at the end of both. The dates lose their time of day on the way.
  const QString seleccion = QStringLiteral(
      "ejercicio, nro_otb, date_trunc('day', fecha_emision), date_trunc('day', fecha_ejecucion), mbanco, mcodsuc, "
      "mdescsuc, ob_nro, nro_cance, importe, cuenta_ban, beapynom, benumcuenta, besucursal, bebanco, bdescbanco, "
      "bdescsuc");
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("INSERT INTO %1 (%2, usuario) SELECT %3, %4 FROM %5%6")
                                  .arg(tabla, columnas, seleccion, literalNumero(CodUsuario),
                                       CalificarConOwner(g.vista), CondicionCorrida(g, ejercicio, anterior, codigo))))
    return -1;
  return Valor(QStringLiteral("SELECT count(*) FROM ") + tabla + QStringLiteral(" WHERE usuario = ") +
               literalNumero(CodUsuario))
      .toLongLong();
}

// Reads the user's report rows, so CopiarAlListado has to run first. With no rows MAX is null and
// the result is an empty text.
QString UltimoNroOTB(int ejercicio) {
  return Valor(QStringLiteral(" SELECT MAX (nro_otb)   FROM  ") + CalificarConOwner(QStringLiteral("TMP_QMB_OTB_RPT")) +
               QStringLiteral("  WHERE ejercicio =") + literalNumero(ejercicio) + QStringLiteral(" AND usuario = ") +
               literalNumero(CodUsuario));
}

QString NumeroLoteBLR(const QString& nroOtb) {
  // Going through a number drops spaces and leading zeros. "7" gives 0000007, seven places, while
  // "12" gives 00000012, eight; a number longer than eight digits is kept whole.
  const QString n = QString::number(nroOtb.trimmed().toLongLong());
  // Six zeros are always written; the last two places only when the number has them.
  return n.size() == 1 ? QStringLiteral("000000") + n : n.rightJustified(8, u'0');
}

QString NombreArchivoCabecera(const QString& cuenta) {
  // An account may have several headers; the order puts the lowest `cabecera` first, and rows
  // without a file name are passed over.
  const QString nombre = Valor(QStringLiteral("SELECT nombre_archivo FROM ") +
                               CalificarConOwner(QStringLiteral("QMB_EXP_CABECERA_OTB")) +
                               QStringLiteral(" WHERE cuenta = ") + literalTexto(cuenta) +
                               QStringLiteral(" AND nombre_archivo IS NOT NULL ORDER BY cabecera"));
  return nombre.isEmpty() ? QStringLiteral("OTB.TXT") : nombre;
}

QString NombreArchivoBSF(const QDate& hoy, const QString& nroOtb) {
  // The files of the day are counted by the batches issued today (by date,
  // whatever time they carry) other than this run's, which is the next.
  const QString cuenta = Valor(QStringLiteral(" SELECT COUNT (DISTINCT nro_otb)+1 FROM  ") +
                               CalificarConOwner(QStringLiteral("QMB_VIS_OTB_SANTAFE")) +
                               QStringLiteral(" v_aux  WHERE date_trunc('day', v_aux.FECHA_EMISION) = ") +
                               plataforma::literalFecha(hoy) + QStringLiteral(" AND v_aux.nro_otb <> ") +
                               literalNumero(nroOtb.trimmed().toLongLong()));
  // A count plus one is never null, so an empty text means that the query itself gave no answer.
  if (cuenta.isEmpty()) return QStringLiteral("BSF.TXT");
  const QString cliente = Func_NalvoSQL::LeerParametroConfig(QStringLiteral("Quimbalda"),
                                                             QStringLiteral("OTB_BSF_CODIGO_CLIENTE"), QString());
  // No separator, padding or extension: with two other batches issued on 15 March, the client code
  // is followed by 03153.
  return cliente + hoy.toString(QStringLiteral("MMdd")) + cuenta;
}

// Tells an unknown code, which gets no value at all, from OB_BP, which gets an empty name: a known
// code with nothing to propose.
std::optional<QString> NombreArchivoPropuesto(const QString& codigo, const QString& nroOtb, const QString& cuenta,
                                              const QDate& hoy) {
  // Batch 12 on 15 March 2024 gives the configured prefix, then 2024031500000012.txt.
  if (codigo == QLatin1String("OB_BLR"))
    return Func_NalvoSQL::LeerParametroConfig(QStringLiteral("Quimbalda"), QStringLiteral("OTB_BLR_PREFIJO_ARCHIVO"),
                                              QString()) +
           hoy.toString(QStringLiteral("yyyyMMdd")) + NumeroLoteBLR(nroOtb) + QStringLiteral(".txt");
  if (codigo == QLatin1String("OB_BP")) return QString();
  if (codigo == QLatin1String("OBBPJ")) {
    // The dash stands for a missing label; it and an empty label both fall back to the general
    // name.
    const QString rotulo = Valor(QStringLiteral(" SELECT rotulo FROM  ") +
                                     CalificarConOwner(QStringLiteral("QMB_EXP_CABECERA_OTB")) +
                                     QStringLiteral(" WHERE cuenta = ") + literalTexto(cuenta) +
                                     QStringLiteral("  and  origen_tipo='OBBPJ' ORDER BY cabecera"),
                                 QStringLiteral("-"));
    return rotulo == QLatin1String("-") || rotulo.isEmpty() ? QStringLiteral("OTB.TXT") : rotulo + QStringLiteral(".TXT");
  }
  if (codigo == QLatin1String("OB_BN")) return NombreArchivoCabecera(cuenta);
  if (codigo == QLatin1String("OB_OB")) return QStringLiteral("OTB_OTROSBANCOS.txt");
  if (codigo == QLatin1String("OB_IN")) return QStringLiteral("INTERBANKING.txt");
  if (codigo == QLatin1String("OB_BEC")) return QStringLiteral("BECAS.txt");
  if (codigo == QLatin1String("OB_BSF")) return NombreArchivoBSF(hoy, nroOtb);
  return std::nullopt;
}

QVariantList ParametrosExportacion(const QString& codigo, const QString& nroOtb, int ejercicio,
                                   const std::optional<QDate>& desde, const std::optional<QDate>& hasta) {
  // The export takes its parameters by position: three for most codes, seven for these two. A
  // missing date is sent as a null value instead of being skipped, so what follows it keeps its
  // place.
  QVariantList p{nroOtb, QStringLiteral("I"), QString::number(ejercicio)};
  if (codigo == QLatin1String("OB_BEC") || codigo == QLatin1String("OB_BSF"))
    p << (desde ? QVariant(*desde) : QVariant()) << (hasta ? QVariant(*hasta) : QVariant()) << QString() << QString();
  return p;
}

}  // namespace GeneracionOTB
