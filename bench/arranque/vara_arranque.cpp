// The start-up benchmark's yardstick: the least a Qt Widgets program that
// shows one database value does. One libpq connection as the PG* variables
// say (the program's kind: TCP, the user's password), one query, one main
// window with a menu and a status bar shown as the program shows its own
// (maximized). Writes "pintada" on its output once the window is painted,
// then ends with status 0; a failure ends it with status 1 and says why.

#include "PrimeraPintura.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <cstdio>
#include <libpq-fe.h>
#include <unistd.h>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PGconn* pg = PQconnectdb("");
  if (PQstatus(pg) != CONNECTION_OK) {
    std::fprintf(stderr, "sin conexión: %s", PQerrorMessage(pg));
    return 1;
  }
  PGresult* r = PQexec(pg, "SELECT nombre FROM owner_nalvo.usuarios WHERE usuario = current_user");
  if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) {
    std::fprintf(stderr, "la consulta no dio el usuario: %s", PQerrorMessage(pg));
    return 1;
  }
  QMainWindow ventana;
  ventana.setWindowTitle(QStringLiteral("Tesorería"));
  ventana.menuBar()->addMenu(QStringLiteral("&Sistema"))->addAction(QStringLiteral("Salir"));
  ventana.statusBar()->showMessage(QString::fromUtf8(PQgetvalue(r, 0, 0)));
  PQclear(r);
  medicion::PrimeraPintura pintura([] {
    static const char kLinea[] = "pintada\n";
    if (write(STDOUT_FILENO, kLinea, sizeof kLinea - 1) < 0) QCoreApplication::exit(1);
    QCoreApplication::exit(0);
  });
  app.installEventFilter(&pintura);
  ventana.showMaximized();
  const int estado = QApplication::exec();
  PQfinish(pg);
  return estado;
}
