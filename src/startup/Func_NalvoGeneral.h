#pragma once
// Command line, workstation facts and the opening of connections.

#include "platform/Conexion.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace Func_NalvoGeneral {

// The program's command line as the launcher passed it (set by main()).
void FijarLineaDeComandos(const QString& linea);
QString LineaDeComandos();

// Words of the command line numbered from 1 (element 0 stays empty);
// blanks and tabs separate words, at most `maxPalabras` are read.
QStringList ObtenerArgumentos(int maxPalabras = 10);
QStringList ObtenerArgumentos(const QString& linea, int maxPalabras);
void ObtenerNombrePC();

// Opens `conexion` as `usuario` with the password typed at the launcher,
// begins its transaction and runs the set-up statements.
bool ConectarBase(std::unique_ptr<plataforma::Conexion>& conexion, const QString& usuario, const QString& clave);
bool EstablecerParametrosBase(const QString& usuario, const QString& sistema, plataforma::Conexion& conexion);
// The connection description kept in CadenaConexion: where and who, never the password.
QString DescribirConexion(const QString& usuario);

}  // namespace Func_NalvoGeneral
