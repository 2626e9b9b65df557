/*
 * Carries a guarantee deposit through its life in the database: numbering, accounting entry,
 * change of state, history row and receipt. A new deposit takes its key from NumerosNuevos, is
 * inserted by the caller and is completed by RegistrarAlta inside the caller's transaction.
 * CambiarEstado runs a whole transaction of its own, from the lock to the commit. Both write the
 * entry through Asentar and the history through AgregarEstado. Printing stands apart:
 * ContarImpresion updates the counter and ImprimirRecibo only prints.
 */
#include "treasury/cashplan/DepositosGarantia.h"

#include "platform/Conexion.h"
#include "platform/Decimal.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ReciboCancelacion.h"

namespace DepositosGarantia {

namespace {

QString Q(const char* tabla) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(tabla)); }
QString N(long long n) { return plataforma::literalNumero(n); }

bool sql(const QString& texto, plataforma::Conexion* conexion) {
  return FyG_Nalvo::EjecutarSQL(texto, true, std::nullopt, conexion);
}

// The result is dropped, so callers report the failure that led here and not that of the rollback.
void deshacer(plataforma::Conexion* conexion) { FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false, std::nullopt, conexion); }

// The entry's number from the year's domain, read NOWAIT; 0 when it cannot be had.
long long NumeroAsiento(int ejercicio, plataforma::Conexion* conexion) {
  using namespace Func_NalvoSecuencias;
  // Each year numbers its entries apart: for 2024 the domain is ASIENTO_LUP\2024. Asentar must
  // build the same name when it advances the number.
  const QString anio = QString::number(ejercicio);
  const QString numero =
      ObtenerSecuencia(QStringLiteral("ASIENTO_LUP\\") + anio, ModoLectura::ParaActualizarSinEspera,
                       AltaDominio{1, QStringLiteral("Nro. de Asiento Contable ejercicio ") + anio}, conexion);
  return EsNumeroValido(numero) ? numero.toLongLong() : 0;
}

// The entry of one step under a number of the year's domain, which then
// advances; the number, or 0 when anything failed.
long long Asentar(const Clave& c, int tipo, const QString& importe, int ejercicio, plataforma::Conexion* conexion) {
  // The number is read for update, used, and only then advanced, all on one connection, so two
  // sessions cannot take the same one. Any failure returns 0 with the work half done, and the
  // caller must roll back.
  const long long asiento = NumeroAsiento(ejercicio, conexion);
  if (asiento == 0) return 0;
  const QString importeSQL = plataforma::literalNumero(plataforma::Decimal::desdeTextoOCero(importe));
  // The receipt number goes twice, inside the entry's text and as a number of its own: receipt 57
  // gives ' Nro recibo : 57' and 57. All six values are replaced in a single pass, so a percent
  // sign inside one of them is not taken for a placeholder.
  const QString llamada = Q("QMB_GENERAR_ASIENT_DEPOSITOS") +
                          QStringLiteral(" (%1,%2,%3,%4,%5,%6)")
                              .arg(QString::number(ejercicio), N(asiento), QString::number(tipo), importeSQL,
                                   plataforma::literalTextoSiempre(QStringLiteral(" Nro recibo : ") +
                                                                   QString::number(c.recibo)),
                                   N(c.recibo));
  if (!FyG_Nalvo::EjecutarSQLSTP(llamada, true, std::nullopt, conexion)) return 0;
  if (!Func_NalvoSecuencias::IncrementarSecuencia(QStringLiteral("ASIENTO_LUP\\") + QString::number(ejercicio),
                                                  conexion))
    return 0;
  return asiento;
}

// The procedure takes the safekeeping number first and the receipt second, the reverse of the
// order in Clave. Both are plain integers, so a swap would compile unnoticed. The state is quoted
// as it comes, which holds because callers pass only fixed codes.
bool AgregarEstado(const Clave& c, const char* estado, plataforma::Conexion* conexion) {
  return FyG_Nalvo::EjecutarSQLSTP(Q("QMB_AGREGAR_ESTADO_DEP_GAR") + QStringLiteral(" (%1,%2,'%3')")
                                                                       .arg(N(c.resguardo), N(c.recibo),
                                                                            QLatin1String(estado)),
                                   true, std::nullopt, conexion);
}

}  // namespace

std::optional<long long> NumeroDeClave(const QString& texto) {
  const QString t = texto.trimmed();
  // The length is checked before converting, so the largest key is 999999999 and toLongLong cannot
  // overflow. Outer spaces and leading zeros are accepted: " 0042 " gives 42.
  if (t.isEmpty() || t.size() > 9) return std::nullopt;
  for (QChar ch : t)
    if (ch < u'0' || ch > u'9') return std::nullopt;
  return t.toLongLong();
}

QString Condicion(const Clave& c) { return QStringLiteral("nro_rec=%1 AND nro_res=%2").arg(N(c.recibo), N(c.resguardo)); }

// Compares text, not numbers: " 1 " matches after trimming, but "01" or an empty type does not and
// so makes an entry.
bool TipoSinAsiento(const QString& tipoGarantia) {
  const QString t = tipoGarantia.trimmed();
  return t == QLatin1String("1") || t == QLatin1String("2");
}

// A failed query and a missing row give the same answer, a deposit with `existe` false. Nothing is
// locked, so the state may change after this read; CambiarEstado reads it again under its own
// lock.
Deposito Leer(const Clave& c, plataforma::Conexion* conexion) {
  Deposito d;
  plataforma::Recordset rs;
  plataforma::Conexion& con = conexion ? *conexion : *ConexionPrincipal;
  if (!rs.abrir(con, QStringLiteral("SELECT estado, cant_rec, cant_dev, valor_pesos, tipo_garan FROM %1 WHERE %2")
                         .arg(Q("QMB_DEPOSITOS_GARANTIAS"), Condicion(c))) ||
      rs.RecordCount() == 0)
    return d;
  d.existe = true;
  d.estado = rs.campo(0).texto().trimmed();
  d.cantRec = int(rs.campo(1).entero(0));
  d.cantDev = int(rs.campo(2).entero(0));
  d.valorPesos = rs.campo(3).decimal();
  d.tipoGarantia = rs.campo(4).texto().trimmed();
  return d;
}

// Both numbers stay reserved by the caller's open transaction until it ends. When the second
// cannot be had the first is not released here: that too is left to the caller's rollback.
std::optional<Clave> NumerosNuevos(plataforma::Conexion* conexion) {
  using namespace Func_NalvoSecuencias;
  const QString rec = ObtenerSecuencia(QStringLiteral("NRO_REC"), ModoLectura::ParaActualizarSinEspera,
                                       AltaDominio{1, QStringLiteral("Sec.frm/Nro_Rec Depositos de Garantia")},
                                       conexion);
  if (!EsNumeroValido(rec)) return std::nullopt;
  const QString res = ObtenerSecuencia(QStringLiteral("NRO_RES"), ModoLectura::ParaActualizarSinEspera,
                                       AltaDominio{1, QStringLiteral("Sec.frm/Nro_Res Depositos de Garantia")},
                                       conexion);
  if (!EsNumeroValido(res)) return std::nullopt;
  return Clave{rec.toLongLong(), res.toLongLong()};
}

std::optional<long long> RegistrarAlta(const Clave& c, const QString& tipoGarantia, const QString& importe,
                                       int ejercicio, plataforma::Conexion* conexion) {
  long long asiento = 0;
  // Asentar says 0 for failure, while here 0 means a type without entry. The failure is therefore
  // turned into nullopt before the two can be confused.
  if (!TipoSinAsiento(tipoGarantia)) {
    asiento = Asentar(c, 1, importe, ejercicio, conexion);
    if (asiento == 0) return std::nullopt;
  }
  // The first step that fails stops the rest, and what was already done waits for the caller's
  // rollback.
  if (!Func_NalvoSecuencias::IncrementarSecuencia(QStringLiteral("NRO_RES"), conexion) ||
      !Func_NalvoSecuencias::IncrementarSecuencia(QStringLiteral("NRO_REC"), conexion) ||
      !AgregarEstado(c, "NO", conexion))
    return std::nullopt;
  return asiento;
}

// Works in a fixed order: lock, check the state, update, entry, history, commit. Each way out
// before the commit rolls back first, so no lock outlives the call.
Cambio CambiarEstado(const Clave& c, bool devolucion, int ejercicio, const QDate& fecha,
                     plataforma::Conexion* conexion) {
  plataforma::Conexion& con = conexion ? *conexion : *ConexionPrincipal;
  const QString tabla = Q("QMB_DEPOSITOS_GARANTIAS");
  const char* desde = devolucion ? "AU" : "NO";
  const char* hasta = devolucion ? "DE" : "AN";
  // Another clerk working on the deposit refuses the change at once.
  Bloqueos::Filas rs;
  const Bloqueos::Resultado bloqueo =
      Bloqueos::DepositoGarantia(c.recibo, c.resguardo, Bloqueos::Modo::SinEspera, &rs, &con);
  if (bloqueo != Bloqueos::Resultado::Bloqueadas) {
    const bool ocupado = bloqueo == Bloqueos::Resultado::Ocupadas;
    // The rollback comes before the message, so the transaction is not kept open while the user
    // reads it.
    deshacer(conexion);
    if (ocupado) Func_NalvoErrores::MostrarMensaje(59);
    return {ocupado ? Resultado::Ocupado : Resultado::Fallo, 0};
  }
  // A deposit that no longer exists is reported like one in another state.
  if (rs->filas() == 0 || rs->texto(0, 0).trimmed() != QLatin1String(desde)) {
    deshacer(conexion);
    return {Resultado::EstadoDistinto, 0};
  }
  // Type and amount come from the locked row and not from the caller, so the entry matches what is
  // stored even if the window shows older data.
  const QString tipo = rs->texto(0, 1).trimmed();
  const QString importe = plataforma::Decimal::desdeTextoOCero(rs->texto(0, 2)).aTexto(2);
  // Only from the state the change needs: a deposit is never returned or
  // annulled twice.
  if (!FyG_Nalvo::EjecutarUpdateOptimista(
          QStringLiteral(" UPDATE %1 SET ESTADO='%2',FECHA_ESTADO=%3 WHERE %4 AND ESTADO='%5'")
              .arg(tabla, QLatin1String(hasta), plataforma::literalFecha(fecha), Condicion(c), QLatin1String(desde)),
          false, true, conexion)) {
    deshacer(conexion);
    return {Resultado::Fallo, 0};
  }
  long long asiento = 0;
  if (!TipoSinAsiento(tipo)) {
    asiento = Asentar(c, devolucion ? 2 : 3, importe, ejercicio, conexion);
    if (asiento == 0) {
      deshacer(conexion);
      return {Resultado::Fallo, 0};
    }
  }
  // The history row is tried first, and its failure skips the COMMIT, so a change of state is
  // never committed without its history.
  if (!AgregarEstado(c, hasta, conexion) || !sql(QStringLiteral("COMMIT"), conexion)) {
    deshacer(conexion);
    return {Resultado::Fallo, 0};
  }
  return {Resultado::Hecho, asiento};
}

QString Plantilla(Recibo r) {
  return r == Recibo::Devolucion ? QStringLiteral("QMB_DEPOSITOGARANTIADEVOL.rpt")
                                 : QStringLiteral("QMB_DEPOSITOGARANTIA.rpt");
}

// The order of the tests decides. A returned deposit (DE) whose first receipt was never printed,
// cantRec 0, still gets the deposit receipt; with cantRec 1 and cantDev 0 it gets the devolution
// one; with 1 and 1 the user chooses. A missing deposit has counters of -1, not 0, and so falls
// through to the user's choice as well.
std::optional<Recibo> ReciboQueCorresponde(const Deposito& d) {
  if (d.estado == QLatin1String("NO")) return Recibo::Deposito;
  if (d.estado == QLatin1String("AN") || d.estado == QLatin1String("AU") || d.cantRec == 0) return Recibo::Deposito;
  if (d.estado == QLatin1String("DE") && d.cantDev == 0) return Recibo::Devolucion;
  return std::nullopt;
}

// The addition is done by the database, so two prints at the same time both count. The COMMIT
// closes whatever is open on the main connection, so call this with no other work pending there.
bool ContarImpresion(const Clave& c, Recibo r) {
  const QString campo = r == Recibo::Devolucion ? QStringLiteral("cant_dev") : QStringLiteral("cant_rec");
  if (sql(QStringLiteral(" UPDATE %1 SET %2= %2 + 1 WHERE %3").arg(Q("QMB_DEPOSITOS_GARANTIAS"), campo, Condicion(c)),
          nullptr) &&
      sql(QStringLiteral("COMMIT"), nullptr))
    return true;
  deshacer(nullptr);
  Func_NalvoErrores::MostrarMensajeError(
      QStringLiteral("Ocurrio un error al intentar imprimir el Deposito en Garantia, comuniquese con el "
                     "Administrador del Sistema."),
      QStringLiteral("Error"));
  return false;
}

void ImprimirRecibo(QWidget* ventana, const QString& titulo, const Clave& c, Recibo r,
                    const plataforma::Decimal& valorPesos) {
  using namespace Func_NalvoImpresion;
  const QString letras = ReciboCancelacion::ImporteALetras(valorPesos, QStringLiteral("Pesos"), QStringLiteral("S"));
  const QString seleccion = QStringLiteral("{QMB_VIEW_DEP_GARAN.nro_rec} = %1 and {QMB_VIEW_DEP_GARAN.nro_res} = %2")
                                .arg(N(c.recibo), N(c.resguardo));
  const bool duplicado = Func_NalvoSQL::LeerParametroConfig(QStringLiteral("Quimbalda"),
                                                            QStringLiteral("IMPRIME_DUPLIC_REC_DEP_GARANTIA"),
                                                            QStringLiteral("N")) == QLatin1String("S");
  // The duplicate is a second print job and not a second copy of the first, because only it
  // carries the DUPLICADO formula. Each pass sets the report up from the start.
  for (int copia = 0; copia < (duplicado ? 2 : 1); ++copia) {
    RPT_Inicializar(true);
    if (copia == 1) RPT_AgregarFormula(QStringLiteral("Reimpresion='DUPLICADO'"));
    RPT_AgregarFormula(QStringLiteral("ImporteaLetras=") + RPT_EntrecomillarFormula(letras, QStringLiteral(" ")));
    RPT_SetFormulaSeleccion(seleccion);
    RPT_SetCopias(1);
    RPT_SetDestino(1);
    RPT_ImprimirReporte(ventana, nullptr, QStringLiteral("Impresión de ") + titulo, Plantilla(r), nullptr, 1, 0,
                        QString());
  }
}

}  // namespace DepositosGarantia
