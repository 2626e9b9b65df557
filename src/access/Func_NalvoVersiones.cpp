/*
 * Builds the query and the heading for the installed versions of one system and hands both, with
 * the window title and the column layout, to a list message; the query is passed on as text and is
 * not run here.
 */
#include "access/Func_NalvoVersiones.h"

#include "controls/frmMensajeLista.h"
#include "platform/LiteralSQL.h"

namespace Func_NalvoGeneral {

QString ConsultaVersionesSistema(const QString& prefijo) {
  return QStringLiteral("//SELECT VERSION,FECHA FROM {VERSIONES} WHERE PREFIJOSISTEMA=") +
         plataforma::literalTextoSiempre(prefijo);
}

// The moment comes from the caller, so the text depends on its arguments alone.
QString TextoVersionesSistema(const QString& nombre, const QDateTime& momento) {
  return QStringLiteral("Listado de versiones instaladas del sistema de ") + nombre + QStringLiteral(" al ") +
         momento.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

void MostrarVersionesSistema(const QString& prefijo, const QString& nombre) {
  controles::MostrarMensajeConLista(QStringLiteral("Versiones del sistema de ") + nombre,
                                    TextoVersionesSistema(nombre, QDateTime::currentDateTime()),
                                    ConsultaVersionesSistema(prefijo),
                                    QStringLiteral("<,45%,Versión|>,45%,Fecha de Instalación"));
}

}  // namespace Func_NalvoGeneral
