#pragma once
// The record selection of a report, written in the formula language
// ({I.docu_nro} = 15 and {I.docu_tipo} = 'DIN'), becomes an SQL condition
// with every value bound. Only comparisons of fields with values or fields,
// "in [..]", isnull(), and / or / not and parentheses are accepted; anything
// else is refused, so no text of the formula reaches the SQL.

#include "platform/informes/TextoSQL.h"
#include "platform/informes/ValorInforme.h"

#include <QString>
#include <functional>
#include <optional>

namespace informes {


// Adds the condition's values to `consulta.valores` and returns the
// condition; nullopt and a message when the formula is refused. With
// `aliasEnvoltura` every field is read from that alias (a wrapped statement).
std::optional<QString> traducirFormulaSeleccion(
    const QString& formula, const QString& aliasEnvoltura,
    const std::function<std::optional<ValorInforme>(const QString& nombre)>& parametro,
    ConsultaPreparada& consulta, QString* error);

}  // namespace informes
