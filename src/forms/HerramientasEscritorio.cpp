/*
 * Resolves the command of each desktop tool and starts it as a detached process, noting its
 * process id under a key so that a second request can tell it is still running. Menu tools are
 * keyed by their title and free commands by their own text, in the same table. Both tables last
 * until the program ends and have no lock, so callers must stay on one thread.
 */
#include "forms/HerramientasEscritorio.h"

#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <csignal>
#include <sys/types.h>

namespace HerramientasEscritorio {

namespace {
QHash<QString, QString>& comandosFijados() {
  static QHash<QString, QString> c;
  return c;
}
struct Iniciada {
  qint64 pid = 0;
  QString programa;
};
// An entry is not removed when its process ends; sigueCorriendo finds it stale and the next start
// under that key overwrites it.
QHash<QString, Iniciada>& iniciadas() {
  static QHash<QString, Iniciada> i;
  return i;
}

QStringList programasUsuales(const QString& titulo) {
  if (titulo == QStringLiteral("Calculadora"))
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
  if (titulo == QStringLiteral("Block de Notas"))
    return {QStringLiteral("gedit"), QStringLiteral("gnome-text-editor"), QStringLiteral("kate"),
            QStringLiteral("mousepad"), QStringLiteral("pluma"), QStringLiteral("xed")};
  return {};
}

// Whether the process we started is still that program: the id may have
// been given to another process since.
bool sigueCorriendo(const Iniciada& i) {
  // Signal 0 delivers nothing and only tests that the process can be signalled. The id is checked
  // first because kill with 0 would address our own process group, and 0 is what a missing entry
  // holds.
  if (i.pid <= 0 || ::kill(pid_t(i.pid), 0) != 0) return false;
  QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(i.pid));
  if (!cmdline.open(QIODevice::ReadOnly)) return true;
  // The arguments in cmdline are separated by null bytes and the first is the program. Only file
  // names are compared, so /usr/bin/gedit matches a command given as gedit.
  const QString primero = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
  return QFileInfo(primero).fileName() == QFileInfo(i.programa).fileName();
}
}  // namespace

QString TituloHerramienta(int opcion) {
  switch (opcion) {
    case 0: return QStringLiteral("Calculadora");
    case 1: return QStringLiteral("Calendario");
    case 2: return QStringLiteral("Block de Notas");
    default: return {};
  }
}

QString ComandoHerramienta(const QString& titulo) {
  if (auto it = comandosFijados().constFind(titulo); it != comandosFijados().constEnd()) return *it;
  const QString configurado = QSettings().value(QStringLiteral("Herramientas/") + titulo).toString().trimmed();
  if (!configurado.isEmpty()) return configurado;
  // The family's calendar tool lives in the installation folder.
  if (titulo == QStringLiteral("Calendario"))
    return RutaInstalacion.isEmpty() ? QString() : QDir(RutaInstalacion).filePath(QStringLiteral("calendario"));
  for (const QString& programa : programasUsuales(titulo))
    if (!QStandardPaths::findExecutable(programa).isEmpty()) return programa;
  return {};
}

void FijarComandoHerramienta(const QString& titulo, const QString& comando) {
  if (comando.isEmpty()) comandosFijados().remove(titulo);
  else comandosFijados().insert(titulo, comando);
}

qint64 ProcesoHerramienta(const QString& titulo) {
  const Iniciada i = iniciadas().value(titulo);
  return sigueCorriendo(i) ? i.pid : 0;
}

namespace {
bool iniciar(const QString& clave, const QString& comando, const QString& titulo) {
  // A tool already running counts as success, and nothing is started.
  if (ProcesoHerramienta(clave) != 0) return true;
  // Quoted parts stay together: kate "my notes.txt" gives the program kate and a single argument.
  QStringList partes = QProcess::splitCommand(comando);
  qint64 pid = 0;
  const QString programa = partes.isEmpty() ? QString() : partes.takeFirst();
  // Detached, so that a tool outlives the program while the user still uses
  // it; it gets none of our standard channels.
  QProcess proceso;
  proceso.setProgram(programa);
  proceso.setArguments(partes);
  proceso.setStandardInputFile(QProcess::nullDevice());
  proceso.setStandardOutputFile(QProcess::nullDevice());
  proceso.setStandardErrorFile(QProcess::nullDevice());
  if (programa.isEmpty() || !proceso.startDetached(&pid)) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No se pudo abrir ") + titulo + QStringLiteral("."),
                                           QStringLiteral("Herramientas"));
    return false;
  }
  iniciadas().insert(clave, {pid, programa});
  return true;
}
}  // namespace

bool AbrirHerramienta(const QString& titulo) { return iniciar(titulo, ComandoHerramienta(titulo), titulo); }

// Since the whole command line is the key, the same program with other arguments counts as a
// different one and starts again.
bool AbrirPrograma(const QString& comando) { return iniciar(comando, comando, comando); }

}  // namespace HerramientasEscritorio
