#pragma once
// The program keeps Oracle's native error numbers (the message table maps
// them to messages); here they come from PostgreSQL's SQLSTATE.

#include <QString>

namespace plataforma {

// Native number for a SQLSTATE; the detail and message tell apart the two
// foreign-key cases. Application errors of the schema ('QA101'...) are
// 20000 plus their three digits. 0 for an empty state.
int errorNativoDeSqlstate(const QString& sqlstate, const QString& mensaje = {},
                          const QString& detalle = {});

constexpr int kNativoRegistroDesactualizado = 20101;
constexpr int kNativoServidorNoDisponible = 1034;
constexpr int kNativoClaveIncorrecta = 1017;

}  // namespace plataforma
