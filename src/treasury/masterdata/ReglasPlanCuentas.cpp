/*
 * Decides what may be done with accounts of the treasury's chart, whose nine-digit codes carry
 * their level: five digits of prefix, two of group and two of final account, with zeros where a
 * level is not reached. From the code, the number of children and a tag, the functions work out
 * which buttons apply, whether a bank account is lacking and what a deletion takes with it. A
 * deletion goes in two steps: PlanDeBorrado decides and SentenciasBorrado turns the plan into SQL
 * text without running it. Only ProximoNumeroCuenta reads the database.
 */
#include "treasury/masterdata/ReglasPlanCuentas.h"

#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"

#include <QStringList>

namespace ReglasPlanCuentas {

namespace {

// The treasury's prefixes and what each allows.
const QStringList kPrefijosTesoreria = {QStringLiteral("11121"), QStringLiteral("11122"), QStringLiteral("11123"),
                                        QStringLiteral("11128"), QStringLiteral("11129"), QStringLiteral("21149"),
                                        QStringLiteral("21199"), QStringLiteral("21621"), QStringLiteral("11211")};
// Where only the rubro takes new accounts.
const QStringList kSoloBajoRubro = {QStringLiteral("21149"), QStringLiteral("21199"), QStringLiteral("21621"),
                                    QStringLiteral("11211"), QStringLiteral("11128")};
// The treasury's prefixes except 11211, whose accounts can be added and modified but not deleted.
const QStringList kConBorrado = {QStringLiteral("11121"), QStringLiteral("11122"), QStringLiteral("11123"),
                                 QStringLiteral("11128"), QStringLiteral("11129"), QStringLiteral("21149"),
                                 QStringLiteral("21199"), QStringLiteral("21621")};

// 111210000 is a rubro, as its last four digits are zeros. 111210300 is level six: group 03, final
// digits 00. 111210305 is neither.
bool EsRubro(const QString& cuenta) { return cuenta.mid(5, 4) == QLatin1String("0000"); }
bool EsNivelSeis(const QString& cuenta) {
  return cuenta.mid(5, 2) != QLatin1String("00") && cuenta.mid(7, 2) == QLatin1String("00");
}

}  // namespace

bool EsRubroDeBanco(const QString& cuenta) {
  // The length is tested first, so that the fifth digit can be read. 111210000 passes; 111200000
  // does not, because its fifth digit is 0.
  return cuenta.size() == 9 && cuenta.startsWith(QLatin1String("1112")) && cuenta[4] >= QLatin1Char('1') &&
         cuenta[4] <= QLatin1Char('9') && EsRubro(cuenta);
}

BotonesNodo BotonesSegunNodo(const QString& cuenta, int hijos, bool hayNodo) {
  BotonesNodo b;
  // With no node selected the buttons keep the defaults of BotonesNodo.
  if (!hayNodo) return b;
  const QString prefijo = Prefijo(cuenta);
  const bool tesoreria = kPrefijosTesoreria.contains(prefijo);
  // 111210300 accepts a new account below it, but 211490300 does not, as that prefix takes them
  // only under its rubro.
  b.agregar = tesoreria && (EsRubro(cuenta) || (!kSoloBajoRubro.contains(prefijo) && EsNivelSeis(cuenta)));
  const bool activoOPasivo = cuenta.startsWith(QLatin1Char('1')) || cuenta.startsWith(QLatin1Char('2'));
  if (activoOPasivo) {
    // Inside the treasury any account but the rubro can be modified, with or without children.
    // Outside it, only a liability (first digit 2) without children can.
    b.modificar = tesoreria ? !EsRubro(cuenta) : hijos == 0 && cuenta.startsWith(QLatin1Char('2'));
    b.borrar = kConBorrado.contains(prefijo) && !EsRubro(cuenta) && hijos == 0;
  }
  return b;
}

bool FaltaCuentaBancaria(const QString& cuenta, const QString& tag) {
  static const QStringList kSinBancos = {QStringLiteral("21149"), QStringLiteral("21199"), QStringLiteral("21621"),
                                         QStringLiteral("11128"), QStringLiteral("11211")};
  // Applies to codes ending in 00 with tag N: 111210300 with N gives true, and 111210305 gives
  // false whatever its tag.
  return !kSinBancos.contains(Prefijo(cuenta)) && cuenta.mid(7, 2) == QLatin1String("00") && tag == QLatin1String("N");
}

PlanBorrado PlanDeBorrado(const NodoABorrar& n) {
  PlanBorrado plan;
  const QString prefijo = Prefijo(n.cuenta);
  // The count includes the account being deleted, so 1 means the parent is left empty.
  const bool unico = n.hijosDelPadre == 1;
  const bool padreNoFisico = n.tagPadre == QLatin1String("N");
  // An emptied parent goes too, unless it belongs to 21149 or 11128 or is a bank's rubro. Deleting
  // 111210301, the only child of 111210300 with parent tag N, removes both.
  plan.borrarPadre = padreNoFisico && unico && prefijo != QLatin1String("21149") && prefijo != QLatin1String("11128") &&
                     !EsRubroDeBanco(n.padre);
  // Not the same test as borrarPadre: an emptied parent under 11128 or a bank's rubro stays, yet
  // this flag is still set.
  plan.mostrarAbuelo = padreNoFisico && unico && prefijo != QLatin1String("21149");
  // A level-6 parent left without accounts takes entries again, also when
  // it is a transit group that stays.
  plan.desmarcarPadre = unico && !EsRubro(n.padre) && !plan.borrarPadre;
  return plan;
}

QString SentenciasBorrado(const QString& tabla, int ejercicio, const NodoABorrar& n, const PlanBorrado& plan) {
  const QString anio = QString::number(ejercicio);
  // The account goes first, then its parent, each statement closed by a semicolon so that the
  // whole can be sent as one text. A plan from PlanDeBorrado never asks both to unmark and to
  // delete the parent, so at most two statements result.
  QString sql = QStringLiteral(" DELETE FROM ") + tabla + QStringLiteral(" WHERE ejercicio = ") + anio +
                QStringLiteral("   AND cuenta = ") + plataforma::literalTextoSiempre(n.cuenta) + QLatin1Char(';');
  if (plan.desmarcarPadre)
    sql += QStringLiteral(" UPDATE ") + tabla + QStringLiteral(" SET totalizadora = 'N'  WHERE ejercicio = ") + anio +
           QStringLiteral("   AND cuenta = ") + plataforma::literalTextoSiempre(n.padre) + QLatin1Char(';');
  if (plan.borrarPadre)
    sql += QStringLiteral(" DELETE FROM ") + tabla + QStringLiteral(" WHERE ejercicio = ") + anio +
           QStringLiteral("   AND cuenta = ") + plataforma::literalTextoSiempre(n.padre) + QLatin1Char(';');
  return sql;
}

std::optional<QString> ProximoNumeroCuenta(int ejercicio, const QString& tabla, const QString& padre) {
  // The parent's level decides which pair of digits is numbered: the group under a rubro, the
  // final two under a level-six account.
  const bool rubro = EsRubro(padre);
  // The greatest group in use, as text: the codes are never added up.
  const QString sql = rubro ? QStringLiteral(" SELECT MAX(SUBSTR(cuenta,6,2))  FROM %1 WHERE ejercicio = %2"
                                             "   AND cuenta LIKE %3 AND length(cuenta) = 9")
                                  .arg(tabla, QString::number(ejercicio),
                                       plataforma::literalTextoSiempre(padre.left(5) + QLatin1Char('%')))
                            : QStringLiteral(" SELECT MAX(SUBSTR(cuenta,8,2)) FROM %1 WHERE ejercicio = %2"
                                             "   AND cuenta LIKE %3 AND length(cuenta) = 9")
                                  .arg(tabla, QString::number(ejercicio),
                                       plataforma::literalTextoSiempre(padre.left(7) + QLatin1Char('%')));
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(sql);
  bool ok = false;
  const int mayor = v.texto().toInt(&ok);
  // A null or non-numeric maximum counts as 0, so the first number is 1. The parent matches the
  // LIKE as well, but its own digits are 00 and do not disturb the count.
  const int siguiente = (ok ? mayor : 0) + 1;
  // Two digits hold no more than 99, so a full level gives nullopt, which the caller has to
  // handle.
  if (siguiente > 99) return std::nullopt;
  // Padding keeps the code at nine digits and lets the text maximum follow numeric order. Under
  // 111210000 a maximum of 07 gives 111210800; under 111210300 a maximum of 02 gives 111210303.
  const QString grupo = QString::number(siguiente).rightJustified(2, QLatin1Char('0'));
  return rubro ? padre.left(5) + grupo + QStringLiteral("00") : padre.left(7) + grupo;
}

}  // namespace ReglasPlanCuentas
