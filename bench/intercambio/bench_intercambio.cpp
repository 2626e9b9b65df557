// Imports of bank statements end to end against COPY of the same rows into
// the same table: a 10,000-line statement text file loaded by the exchange
// package (its lines carried through the connection included), and a
// 5,000-row statement workbook (.xlsx) read and stored by the spreadsheet
// import. The yardstick is COPY FROM STDIN of the same rows, as csv, on the
// same connection. Target: each within 3x of its COPY.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo.
// Every run is rolled back. Reports; never fails on time.
//   bench_intercambio [lineas] [filas]     default 10000 5000

#include "ConexionBench.h"
#include "ExtractosBench.h"
#include "Medicion.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "reports/ImportacionPlanilla.h"
#include "reports/IntercambioArchivos.h"
#include "startup/Globales.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

using medicion::ejecutar;
using medicion::valor;
using extractos::Movimiento;
using extractos::escribir;
using extractos::libro;
using extractos::texto;

std::vector<Movimiento> movimientos(int n) {
  std::vector<Movimiento> r;
  long long saldo = 125000000;  // cents
  for (int i = 0; i < n; ++i) {
    const long long importe = 1000 + (i * 7919LL) % 2500000;
    const bool debito = i % 3 == 0;
    saldo += debito ? -importe : importe;
    auto pesos = [](long long c) { return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')); };
    r.push_back({QDate(2026, 1, 1).addDays(i % 360),
                 (debito ? QStringLiteral("CHEQUE O'HIGGINS %1") : QStringLiteral("TRANSFERENCIA RECIBIDA %1")).arg(i),
                 QStringLiteral("%1").arg(100000 + i, 6, 10, QLatin1Char('0')), debito ? pesos(importe) : QString(),
                 debito ? QString() : pesos(importe), pesos(saldo)});
  }
  return r;
}

// The same rows as COPY reads them (csv).
QByteArray csv(const std::vector<Movimiento>& m, bool conItem, int primerItem, int paso) {
  QByteArray r;
  for (std::size_t i = 0; i < m.size(); ++i) {
    QString concepto = m[i].concepto;
    concepto.replace(u'"', QStringLiteral("\"\""));
    r += QStringLiteral("1,%1%2,\"%3\",%4,%5,%6,%7\n")
             .arg(conItem ? QString::number(primerItem + paso * int(i)) + u',' : QString(),
                  m[i].fecha.toString(Qt::ISODate), concepto, m[i].comprobante, m[i].debito, m[i].credito, m[i].saldo)
             .toUtf8();
  }
  return r;
}

const auto& medir = medicion::medirDeshaciendo;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  auto* mensajes = guion.get();
  plataforma::instalarInteraccion(std::move(guion));
  const int lineas = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int filas = argc > 2 ? std::atoi(argv[2]) : 5000;
  if (!medicion::conectarPrincipal(QStringLiteral("bench_intercambio"))) return 1;
  CodUsuario = 1;

  // The workstation's folder.
  QTemporaryDir raiz;
  const QString puesto = raiz.path() + u'/';
  ejecutar(QStringLiteral("DELETE FROM owner_nalvo.qmb_tmp_extracto_banc_imp"));

  const auto texto10k = movimientos(lineas);
  const auto libro5k = movimientos(filas);
  const QByteArray textoCsv = csv(texto10k, true, 1, 1), libroCsv = csv(libro5k, true, filas - 1, -1);
  if (!escribir(puesto + "extracto.txt", texto(texto10k)) || !libro(puesto + "extracto.xlsx", libro5k)) {
    medicion::fallo("no se pudieron escribir los archivos de prueba\n");
    return 1;
  }

  const QString copia = QStringLiteral(
      "COPY owner_nalvo.qmb_tmp_extracto_banc_imp (usuario, item, fecha, concepto, comprobante, debito, credito, "
      "saldo) FROM STDIN WITH (FORMAT csv)");
  const auto rondasTexto = medicion::alternar(
      [&] {
        return medir([&] {
          return IntercambioArchivos::ImportarArchivoEnServidor(puesto, QStringLiteral("extracto.txt"),
                                                                QStringLiteral("IMP_EXT_TXT_V2"));
        });
      },
      [&] { return medir([&] { return ConexionPrincipal->copiarDesdeCliente(copia, textoCsv); }); });
  const auto rondasLibro = medicion::alternar(
      [&] {
        return medir([&] {
          int fila = 0;
          return ImportacionPlanilla::ImportarPlanillaSistema(puesto + "extracto.xlsx", QStringLiteral("IMP_EXT_V2"),
                                                              fila, kSistema);
        });
      },
      [&] { return medir([&] { return ConexionPrincipal->copiarDesdeCliente(copia, libroCsv); }); });

  // One more run of each, kept to check what it stored.
  IntercambioArchivos::ImportarArchivoEnServidor(puesto, QStringLiteral("extracto.txt"), QStringLiteral("IMP_EXT_TXT_V2"));
  const QString deTexto = valor("SELECT count(*) FROM owner_nalvo.qmb_tmp_extracto_banc_imp");
  int fila = 0;
  ImportacionPlanilla::ImportarPlanillaSistema(puesto + "extracto.xlsx", QStringLiteral("IMP_EXT_V2"), fila, kSistema);
  const QString deLibro = valor("SELECT count(*) || ' filas, ítems ' || min(item) || '-' || max(item) FROM "
                                "owner_nalvo.qmb_tmp_extracto_banc_imp");
  ejecutar(QStringLiteral("ROLLBACK"));
  for (const QString& m : mensajes->textos()) std::fprintf(stderr, "mensaje: %s\n", qPrintable(m));

  std::printf("Importación de extractos contra COPY de las mismas filas (%d líneas de texto, %d filas de planilla)\n",
              lineas, filas);
  std::printf("  guardadas: %s del texto; %s de la planilla\n", qPrintable(deTexto), qPrintable(deLibro));
  medicion::imprimirTiempos("texto por la conexión (programa)", rondasTexto.programa);
  medicion::imprimirTiempos("texto: COPY", rondasTexto.vara);
  medicion::imprimirRelacion("texto por la conexión / COPY", rondasTexto.relaciones(), 3.0);
  medicion::imprimirTiempos("planilla .xlsx (programa)", rondasLibro.programa);
  medicion::imprimirTiempos("planilla: COPY", rondasLibro.vara);
  medicion::imprimirRelacion("planilla .xlsx / COPY", rondasLibro.relaciones(), 3.0);
  return 0;
}
