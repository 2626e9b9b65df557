#pragma once
// Running the project's scripts and psql from a benchmark against one
// database of the cluster.

#include "Medicion.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <cstdio>

namespace medicion {

// Runs a program with PGDATABASE set to `base`, feeding it `entrada`; true
// when it ended normally with status 0.
inline bool correr(const QString& programa, const QStringList& argumentos, const QString& base,
                   const QString& entrada = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PGDATABASE"), base);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(programa, argumentos);
  if (!p.waitForStarted()) return false;
  p.write(entrada.toUtf8());
  p.closeWriteChannel();
  p.waitForFinished(-1);
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    medicion::fallo("falló %s (%d)\n", qPrintable(programa), p.exitCode());
    return false;
  }
  return true;
}

}  // namespace medicion
