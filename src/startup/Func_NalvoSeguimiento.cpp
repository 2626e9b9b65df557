/*
 * Loads the switches of the SQL trace and appends records to its daily files.
 * CargarParametrosSeguimiento sets the globals that the rest reads, so it has to run before
 * tracing can start. GrabarSeguimiento numbers a record, masks its secrets and writes it where
 * RutaSeguimiento says, with a second file for replayable statements.
 */
#include "startup/Func_NalvoSeguimiento.h"

#include "platform/Formularios.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QDir>
#include <QTime>

namespace Func_NalvoSeguimiento {

bool SeguimientoSQLPorUsuario = false;
bool SeguimientoSQLExtendido = false;
int ContadorSeguimiento = 0;

void CargarParametrosSeguimiento() {
  // The three settings in one query.
  const QStringList valores = Func_NalvoSQL::LeerParametrosConfig(
      {{QStringLiteral("DOV"), QStringLiteral("TIMEOUT_SQL")},
       {kSistema, QStringLiteral("SEGUIMIENTO_SQL")},
       {kSistema, QStringLiteral("SEGUIMIENTO_SQL_EXTENDIDO")}},
      {QStringLiteral("1"), QStringLiteral("DESHABILITADO"), QStringLiteral("N")});
  bool ok = false;
  // A value that is not a number falls back to 1. FyG_Nalvo compares it with whole elapsed seconds
  // using a strict "greater than", so 1 logs statements from two full seconds on.
  TimeoutSQL = valores[0].trimmed().toInt(&ok);
  if (!ok) TimeoutSQL = 1;
  SeguimientoSQLPorUsuario = false;
  const QString& modo = valores[1];
  bool encendido = false;
  if (modo == QLatin1String("FULL")) {
    encendido = true;
  } else if (modo == QLatin1String("USUARIO")) {
    // A schema whose USUARIOS lacks the column never traces in this mode.
    const QString usuario = plataforma::literalTexto(UsuarioActual);
    plataforma::Recordset rs;
    FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT * FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("USUARIOS")) +
                                       QStringLiteral(" WHERE USUARIO=") + usuario);
    // The row is read with SELECT * so that a missing column shows up as an absent field; a query
    // naming it would fail instead.
    if (ExisteCampo(rs, QStringLiteral("SEGUIMIENTO_SQL"))) {
      encendido = Func_NalvoGeneral::ObtenerValorSQL(
                      QStringLiteral("//SELECT SEGUIMIENTO_SQL FROM {USUARIOS} WHERE USUARIO=") + usuario,
                      plataforma::Valor(QStringLiteral("N")))
                      .texto() == QLatin1String("S");
      SeguimientoSQLPorUsuario = encendido;
    }
  }
  if (encendido) SeguimientoSQLExtendido = valores[2] == QLatin1String("S");
  // Set last, so the queries above still run under the previous state of the switch.
  SeguimientoSQL = encendido;
}

// In user mode, user ANA and prefix SEG give ANA_SEG, the eight digits of the date and ".log",
// under LogsFiles/Seguimiento of the installation folder.
QString RutaSeguimiento(const QString& prefijo, const QDate& fecha, bool extendido) {
  const QString usuario = SeguimientoSQLPorUsuario ? UsuarioActual + '_' : QString();
  return QDir(RutaInstalacion).filePath(QStringLiteral("LogsFiles/Seguimiento/") + usuario + prefijo +
                                        fecha.toString(QStringLiteral("yyyyMMdd")) +
                                        (extendido ? QStringLiteral("_extendido.log") : QStringLiteral(".log")));
}

bool GrabarSeguimiento(const QString& prefijo, const QString& procedimiento, const QString& texto) {
  const QStringList formularios = plataforma::nombresFormularios();
  // Names the last two forms in the list; with fewer than two the record carries no form part.
  const QString parteFormularios =
      formularios.size() >= 2 ? QStringLiteral(" Form: ") + formularios[formularios.size() - 2] + '-' + formularios.last()
                              : QString();
  // Counted before the write, so a record that could not be written leaves a gap in the IDs.
  ++ContadorSeguimiento;
  const Func_NalvoLogs::TextoSeguro seguro = Func_NalvoLogs::OcultarSecretos(texto);
  const QString traza = Func_NalvoLogs::QuitarSecretos(seguro.texto, seguro.secretos);
  // Taken once, so both files of a record carry the same day even when midnight passes between the
  // writes.
  const QDate hoy = QDate::currentDate();
  const bool ok = Func_NalvoLogs::AgregarAlArchivo(
      RutaSeguimiento(prefijo, hoy),
      {QStringLiteral("ID: ") + QString::number(ContadorSeguimiento) + parteFormularios,
       QStringLiteral("QMB") + VersionSistema + ' ' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + '.' +
           procedimiento,
       QStringLiteral("PC:[") + NombrePC + QStringLiteral("]USRWIN:[") + UsuarioWindows + QStringLiteral("]USR:[") +
           UsuarioActual + ']',
       traza, QString()});
  // The extended file is a script that can be run again: only statements
  // that change data, and never one that carried a secret.
  if (SeguimientoSQLExtendido && !seguro.tieneSecretos() &&
      !QStringView(texto).trimmed().left(6).toString().toUpper().startsWith(QLatin1String("SELECT")))
    Func_NalvoLogs::AgregarAlArchivo(RutaSeguimiento(prefijo, hoy, true), {texto, QStringLiteral("/")});
  // Reports the main file only; a failure in the extended one does not reach the caller.
  return ok;
}

bool ExisteCampo(const plataforma::Recordset& rs, const QString& nombre) {
  const QString buscado = nombre.toUpper();
  for (int i = 0; i < rs.cantidadCampos(); ++i)
    if (rs.nombreCampo(i).toUpper() == buscado) return true;
  return false;
}

}  // namespace Func_NalvoSeguimiento
