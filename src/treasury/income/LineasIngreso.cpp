/*
 * Holds the rules that the income line dialogs share and that need no controls of their own. Some
 * functions work on their arguments alone, building a resource code or refusing an amount with
 * cents; others read the highest line number from the database and add one. The last calls back
 * into the window that opened a dialog, by method name, so the dialogs need not know its class.
 */
#include "treasury/income/LineasIngreso.h"

#include "forms/Func_NalvoCombos.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoGeneral.h"
#include "treasury/common/ParametrosTesoreria.h"

#include <QMetaObject>
#include <QObject>

namespace LineasIngreso {

// Only one-character parts are padded, and clase is not padded at all: "1", "2", "3", "14" become
// "01", "2", "03", "14" and give "0120314". An empty part adds nothing, so the code then comes out
// shorter.
QString CodigoRecurso(const QString& tipo, const QString& clase, const QString& concepto,
                      const QString& subconcepto) {
  auto dos = [](const QString& parte) {
    const QString t = parte.trimmed();
    return t.size() == 1 ? Func_NalvoGeneral::CompletarTexto(t, 2, QStringLiteral("0"), false) : t;
  };
  return dos(tipo) + clase.trimmed() + dos(concepto) + dos(subconcepto);
}

// An amount of 10.50 leaves 0.50 and -10.50 leaves -0.50, so both count as having cents, while
// 10.00 passes at once whatever the code.
std::optional<QString> ImporteClearingRechazado(const QString& clearing, const plataforma::Decimal& importe,
                                                bool centavosPatacones, bool centavosLecop, bool centavosBocanoba) {
  // Cents: what is left after the whole part, taken toward zero.
  const bool conCentavos = !(importe - plataforma::Decimal(importe.parteEntera())).esCero();
  if (!conCentavos) return std::nullopt;
  // Trimmed so that a code padded with blanks still matches. The comparison is case-sensitive, and
  // a code other than these three is accepted with cents.
  const QString codigo = clearing.trimmed();
  if (codigo == QLatin1String("PAT") && !centavosPatacones)
    return QStringLiteral("un importe sin decimales para un Clearing en Patacones");
  if (codigo == QLatin1String("LEC") && !centavosLecop)
    return QStringLiteral("un importe sin decimales para un Clearing en LECOP");
  if (codigo == QLatin1String("BOC") && !centavosBocanoba)
    return QStringLiteral("un importe sin decimales para un Clearing en BOCANOBA");
  return std::nullopt;
}

std::optional<QString> ImporteClearingRechazado(const QString& clearing, const plataforma::Decimal& importe) {
  return ImporteClearingRechazado(clearing, importe, Glob_QMB::PermiteCentavosPataconesDep,
                                  Glob_QMB::PermiteCentavosLecopDep, Glob_QMB::PermiteCentavosBocanobaDep);
}

namespace {

// MAX over no rows is null, which gives 1 for the first line; a highest number of 7 gives 8. Gaps
// left by deleted lines are not filled.
long long MaximoMasUno(const QString& sql) {
  const plataforma::Valor maximo = Func_NalvoGeneral::ObtenerValorSQL(sql);
  return maximo.esNulo() ? 1 : maximo.entero(0) + 1;
}

}  // namespace

// Numbering restarts for each document, so the filter needs the whole key of year, type and
// number.
long long ProximoNroOrdenRecurso(const QString& tabla, int ejercicio, const QString& docuTipo, long long docuNro) {
  return MaximoMasUno(QStringLiteral("SELECT MAX(Nro_Orden) FROM ") + tabla + QStringLiteral(" Where Ejercicio = ") +
                      plataforma::literalNumero(ejercicio) + QStringLiteral(" AND Docu_Tipo = ") +
                      plataforma::literalTextoSiempre(docuTipo) + QStringLiteral(" AND Docu_Nro = ") +
                      plataforma::literalNumero(docuNro));
}

long long ProximoNroOrdenClearing(const QString& tabla, int ejercicio, const QString& docuNroIng,
                                  const QString& clearing) {
  return MaximoMasUno(QStringLiteral("SELECT MAX(Nro_Orden_Cle) FROM ") + tabla + QStringLiteral(" Where Ejercicio = ") +
                      plataforma::literalNumero(ejercicio) + QStringLiteral(" AND Docu_Nro_Ing = ") +
                      plataforma::literalNumeroTexto(Func_NalvoGeneral::NvlNumero(docuNroIng, QStringLiteral("0"))) +
                      QStringLiteral(" AND Clering = ") + plataforma::literalTextoSiempre(clearing));
}

// Qt finds the method at run time by its name and argument types, so changing either in the window
// is not noticed by the compiler. The direct connection runs it before returning. True means that
// the call was made, not that the document was found.
bool LevantarMaestro(QObject* maestro, int ejercicio, const QString& docuTipo, long long docuNro) {
  if (!maestro) return false;
  return QMetaObject::invokeMethod(maestro, "LevantaMaestroLocal", Qt::DirectConnection, Q_ARG(int, ejercicio),
                                   Q_ARG(QString, docuTipo), Q_ARG(qlonglong, docuNro), Q_ARG(bool, false),
                                   Q_ARG(bool, false));
}

}  // namespace LineasIngreso
