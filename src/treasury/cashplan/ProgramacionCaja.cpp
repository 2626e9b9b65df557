/*
 * Runs the database steps that the two cash documents share and supplies the names and texts that
 * depend on their periods. Each function that touches tables takes a TipoDocumento, so the scheme
 * and the debt statement go through the same SQL with other table names and another numbering
 * domain. NumerarNuevo neither commits nor rolls back and leaves that to its caller, while
 * BorrarDocumento ends the transaction itself once its savepoint is set. The remaining functions
 * are plain calculations without state.
 */
#include "treasury/cashplan/ProgramacionCaja.h"

#include "forms/Func_NalvoRegistros.h"
#include "platform/Conexion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"

namespace ProgramacionCaja {

namespace {

const char* const kRomanos[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

QString Q(const QString& tabla) { return Func_NalvoOwner::CalificarConOwner(tabla); }

}  // namespace

const TipoDocumento& Esquema() {
  // Built on the first call and kept until the program ends, so a caller may hold the reference.
  // The prefix ends in a backslash and the year follows it: the domain for 2026 is EAIF\2026.
  static const TipoDocumento t{QStringLiteral("QMB_AHORRO_CAB"), QStringLiteral("qmb_ahorro_det"),
                               QStringLiteral("EAIF\\"),
                               QString::fromUtf8("Esquema Ahorro-Inversión-Financiamiento"),
                               QString::fromUtf8("Esquema Ahorro - Inversión - Financiamiento")};
  return t;
}

const TipoDocumento& Deuda() {
  static const TipoDocumento t{QStringLiteral("QMB_DEUDA_CAB"), QStringLiteral("qmb_deuda_det"),
                               QStringLiteral("DEUDA_EJ\\"), QStringLiteral("Deuda Exigible del Ejercicio"),
                               QStringLiteral("Deuda Exigible del Ejercicio")};
  return t;
}

// Year and number together form the key, and the same text serves the header and the lines table.
// Year 2026 and number 15 give Ejercicio=2026 AND Numero=15.
QString CondicionClave(int ejercicio, long long numero) {
  return QStringLiteral("Ejercicio=%1 AND Numero=%2")
      .arg(plataforma::literalNumero(ejercicio), plataforma::literalNumero(numero));
}

Numeracion NumerarNuevo(const TipoDocumento& tipo, int ejercicio, long long provisorio, QString camposCabecera) {
  using namespace Func_NalvoSecuencias;
  const QString dominio = tipo.prefijoDominio + QString::number(ejercicio);
  // Reads the number without advancing the domain; that waits until the rows have been moved, so
  // the order is read, move, increment.
  const QString numero = ObtenerSecuencia(dominio, ModoLectura::ParaActualizarSinEspera,
                                          AltaDominio{1, tipo.descripcionDominio});
  if (!EsNumeroValido(numero)) return {};
  if (!Func_NalvoGeneral::CopiarCodigoAuxiliarPorValorSecuencia(Q(tipo.cabecera), Q(tipo.lineas),
                                                                CondicionClave(ejercicio, provisorio),
                                                                QStringLiteral("numero"), numero, camposCabecera, true))
    return {};
  // A failure here leaves the rows already moved to the new number in the open transaction, which
  // is why the caller must roll back on numero 0.
  if (!IncrementarSecuencia(dominio)) return {};
  return {numero.toLongLong()};
}

Borrado BorrarDocumento(const TipoDocumento& tipo, int ejercicio, long long numero) {
  plataforma::Conexion& c = *ConexionPrincipal;
  const QString clave = CondicionClave(ejercicio, numero);
  // The second statement ends the whole transaction, so work pending on the connection from before
  // the savepoint goes too, and the header's lock is released.
  const auto deshacer = [] {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT borrar_documento"), false);
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false);
  };
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT borrar_documento"))) return Borrado::Fallo;
  Bloqueos::Filas rs;
  const Bloqueos::Resultado bloqueo =
      Bloqueos::DocumentoCaja(tipo.cabecera, ejercicio, numero, Bloqueos::Modo::SinEspera, &rs, &c);
  // A row held by another session is told apart from any other error, so that the window can
  // report it as busy.
  if (bloqueo != Bloqueos::Resultado::Bloqueadas) {
    deshacer();
    return bloqueo == Bloqueos::Resultado::Ocupadas ? Borrado::Ocupado : Borrado::Fallo;
  }
  // The lock query can succeed and still find no row, for instance when the document was deleted
  // after it was shown.
  if (rs->filas() == 0) {
    deshacer();
    return Borrado::NoExiste;
  }
  // Lines go before their header, and the first statement that fails stops the rest. A failed
  // COMMIT counts as a failed deletion and is undone in the same way.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Q(tipo.lineas), clave)) ||
      !FyG_Nalvo::EjecutarSQL(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Q(tipo.cabecera), clave)) ||
      !FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
    deshacer();
    return Borrado::Fallo;
  }
  return Borrado::Borrado;
}

QString DescripcionPeriodicidad(int periodos) {
  switch (periodos) {
    case 2: return QStringLiteral("Semestral");
    case 3: return QStringLiteral("Cuatrimestral");
    case 4: return QStringLiteral("Trimestral");
    case 6: return QStringLiteral("Bimestral");
    case 12: return QStringLiteral("Mensual");
    default: return {};
  }
}

QString TituloColumnaValor(int periodos, int k) {
  QString prefijo;
  switch (periodos) {
    case 2: prefijo = QStringLiteral("Valor Semestre "); break;
    case 3: prefijo = QStringLiteral("Valor Cuatrimestre "); break;
    case 4: prefijo = QStringLiteral("Valor Trimestre "); break;
    case 6: prefijo = QStringLiteral("Valor Bimestre "); break;
    case 12: prefijo = QStringLiteral("Valor Mes "); break;
    default: return {};
  }
  // k is checked against the twelve numerals and not against periodos, so the caller keeps it
  // within the periods. Periodicity 6 with k 3 gives "Valor Bimestre III".
  return k >= 1 && k <= 12 ? prefijo + QLatin1String(kRomanos[k - 1]) : QString();
}

// Gives the field name for period k: 9 gives Valor_IX, while 0 or 13 gives an empty name.
QString NombreCampoValor(int k) {
  return k >= 1 && k <= 12 ? QStringLiteral("Valor_") + QLatin1String(kRomanos[k - 1]) : QString();
}

QString PlantillaEsquema(int periodos) {
  // The number goes into the name as it comes, without a check against the five periodicities: 4
  // gives QMB_EsquemaAIF4.rpt.
  return periodos != 0 ? QStringLiteral("QMB_EsquemaAIF%1.rpt").arg(periodos) : QStringLiteral("QMB_EsquemaAIF.rpt");
}

QString DescripcionTrimestre(int trimestre) {
  switch (trimestre) {
    case 1: return QStringLiteral(" 1 - (Enero - Marzo)");
    case 2: return QStringLiteral(" 2 - (Abril - Junio)");
    case 3: return QStringLiteral(" 3 - (Julio - Septiembre)");
    case 4: return QStringLiteral(" 4 - (Octubre - Diciembre)");
    default: return {};
  }
}

plataforma::Decimal DeudaCierre(const plataforma::Decimal& inicio, const plataforma::Decimal& cuota,
                                const plataforma::Decimal& coeficiente, const plataforma::Decimal& caja) {
  // Rounded once, at the end, so no cents are lost in the product. With start 1000, instalment
  // 250.50, coefficient 2 and cash 300.25 the result is 1200.75; it turns negative when cash
  // exceeds the rest.
  return (inicio + cuota * coeficiente - caja).redondeado(2);
}

}  // namespace ProgramacionCaja
