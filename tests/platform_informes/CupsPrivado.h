#pragma once
// A CUPS scheduler of the test's own: a queue "prueba" that writes to a file
// (the PDF filters of the system do the copies and page ranges), so the
// pages that would reach the printer can be read back. Nothing outside the
// test's temporary folder changes; the CUPS client of this process is aimed
// at it through CUPS_SERVER while it lives.

#include "support/EsperaProcesos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace pruebas {

inline constexpr const char* kPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

class CupsPrivado {
 public:
  CupsPrivado() {
    if (!dir_.isValid() || !QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")) || !QFileInfo::exists(QString::fromLatin1(kPpd))) {
      motivo_ = QStringLiteral("falta cupsd o el PPD de PDF de cups-filters");
      return;
    }
    // The filters run as "lp": they must reach the spool and write the output.
    QFile(dir_.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "logs", "salida"}) QDir(dir_.path()).mkpath(QString::fromLatin1(sub));
    for (const char* sub : {"spool/tmp", "salida"}) QFile(dir_.filePath(QString::fromLatin1(sub))).setPermissions(QFileDevice::Permissions(0x7777));
    socket_ = dir_.filePath(QStringLiteral("cups.sock"));
    escribir(QStringLiteral("cupsd.conf"), QStringLiteral(
        "Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\nPreserveJobFiles Yes\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n").arg(socket_));
    escribir(QStringLiteral("cups-files.conf"), QStringLiteral(
        "FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
        "ErrorLog %1/logs/error_log\nAccessLog %1/logs/access_log\nPageLog %1/logs/page_log\n"
        "TempDir %1/spool/tmp\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser lp\nGroup lp\n"
        "Sandboxing Relaxed\n").arg(dir_.path()));
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"), dir_.filePath(QStringLiteral("cupsd.conf")),
                  QStringLiteral("-s"), dir_.filePath(QStringLiteral("cups-files.conf"))});
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(socket_) && cupsd_.state() != QProcess::NotRunning && t.elapsed() < pruebas::kEsperaProceso) QThread::msleep(50);
    if (!QFileInfo::exists(socket_)) {
      cupsd_.waitForFinished(100);
      motivo_ = QStringLiteral("cupsd no arrancó: ") + QString::fromUtf8(cupsd_.readAll()) + leer(QStringLiteral("logs/error_log"));
      return;
    }
    anterior_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socket_.toUtf8());
    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    lpadmin.start(QStringLiteral("lpadmin"), {QStringLiteral("-h"), socket_, QStringLiteral("-p"), QStringLiteral("prueba"),
                                             QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("file://") + salida(),
                                             QStringLiteral("-P"), QString::fromLatin1(kPpd)});
    lpadmin.waitForFinished(pruebas::kEsperaProceso);
    QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-h"), socket_, QStringLiteral("-d"), QStringLiteral("prueba")});
    if (lpadmin.exitCode() != 0) motivo_ = QStringLiteral("lpadmin: ") + QString::fromUtf8(lpadmin.readAll());
  }
  ~CupsPrivado() {
    if (cupsd_.state() != QProcess::NotRunning) {
      cupsd_.terminate();
      if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
      cupsd_.waitForFinished(5000);
    }
    if (!socket_.isEmpty()) {
      if (anterior_.isEmpty()) qunsetenv("CUPS_SERVER");
      else qputenv("CUPS_SERVER", anterior_);
    }
  }
  const QString& motivoParaOmitir() const { return motivo_; }
  // A stopped queue keeps its jobs pending until it is started again.
  bool detenerCola() { return administrar(QStringLiteral("/usr/sbin/cupsdisable")); }
  bool reanudarCola() { return administrar(QStringLiteral("/usr/sbin/cupsenable")); }
  QString salida() const { return dir_.filePath(QStringLiteral("salida/impreso.pdf")); }
  QString registro() const { return leer(QStringLiteral("logs/error_log")); }
  // The documents of every job sent so far, in the order they were sent
  // (the queue keeps them: each job's output file replaces the last one's).
  QStringList documentos() const {
    QStringList r;
    const QDir spool(dir_.filePath(QStringLiteral("spool")));
    for (const QString& f : spool.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name)) r << spool.filePath(f);
    return r;
  }

 private:
  bool administrar(const QString& programa) {
    return QProcess::execute(programa, {QStringLiteral("-h"), socket_, QStringLiteral("prueba")}) == 0;
  }
  void escribir(const QString& nombre, const QString& texto) {
    QFile f(dir_.filePath(nombre));
    f.open(QIODevice::WriteOnly);
    f.write(texto.toUtf8());
  }
  QString leer(const QString& nombre) const {
    QFile f(dir_.filePath(nombre));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QTemporaryDir dir_;
  QString socket_;
  QProcess cupsd_;
  QByteArray anterior_;
  QString motivo_;
};


}  // namespace pruebas
