// Bank statements: opening the longest statement in its window (header,
// lines with running balances, totals), against the same windowed query and
// the totals through libpq on the same open connection (target: within 2x,
// under 1 s); and saving a new statement of 2,000 lines (numbering,
// re-keying of header and lines), against one INSERT ... SELECT, UPDATE and
// DELETE of the same rows through libpq (target: within 2x, under 1 s).
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo
// --volumen N (which adds a statement of 5,000 lines), as a superuser.
// Reports; never fails on time. The statements it saves are deleted and
// the numbering set back at the end.

#include "ConexionBench.h"
#include "LibpqBench.h"
#include "Medicion.h"
#include "access/Despachador.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Globales.h"
#include "treasury/banks/ResumenesBancarios.h"
#include "treasury/banks/TareasBancos.h"
#include "treasury/banks/frmResumenesBancarios.h"
#include "treasury/common/LanzadoresTesoreria.h"

#include <QApplication>
#include <QTableView>
#include <cstdio>
#include <libpq-fe.h>

namespace {

using medicion::ejecutar;
using medicion::sql;
using medicion::valor;

constexpr long long kProvisorio = 999999998;
constexpr int kLineasNuevas = 2000;
constexpr long long kVara = 800000000;

// The header and the 2,000 lines of a new statement under the provisional
// number, as the line editor or the import leaves them.
bool provisorio() {
  return ejecutar(QStringLiteral("INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (%1, current_date,"
                                 " '2026-11-01', '2026-11-30', '9430815/8', '011', '0220', '111210001', 0)")
                      .arg(kProvisorio)) &&
         ejecutar(QStringLiteral("INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha,"
                                 " comprob_tipo, cod_mov, debito, credito, estado) SELECT %1, g, '2026-11-10', 'DEP',"
                                 " 'N03', 0, g, 'N' FROM generate_series(1, %2) g")
                      .arg(kProvisorio)
                      .arg(kLineasNuevas));
}


}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::conectarPrograma(QStringLiteral("bench_resumenes"))) return 1;
  medicion::sesionDemo();
  TareasBancos::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  const QStringList mayor = valor(QStringLiteral("SELECT numero || '|' || count(*) FROM"
                                                 " owner_nalvo.qmb_resumenes_bancarios_mov GROUP BY numero"
                                                 " ORDER BY count(*) DESC LIMIT 1"))
                                .split('|');
  const long long numero = mayor.value(0).toLongLong();
  const int lineas = mayor.value(1).toInt();
  if (lineas < 5000) {
    std::fprintf(stderr, "el resumen más largo tiene %d ítems: cargue la base con scripts/db --volumen N\n", lineas);
    return 1;
  }

  // Opening: the window from the menu, the statement typed in; each round
  // loads it again in the open window, against libpq on its connection.
  medicion::Rondas apertura;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmResumenesBancarios&>(d);
    v.show();
    v.LevantaMaestroLocal(numero, true, false);  // warm both sides' server caches once
    auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
    const QByteArray lineasSQL = (ResumenesBancarios::ConsultaLineas(numero) + QStringLiteral(" ORDER BY orden")).toUtf8();
    const QByteArray totales =
        QStringLiteral("SELECT COALESCE(SUM(debito), 0), COALESCE(SUM(credito), 0) FROM"
                       " owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1")
            .arg(numero)
            .toUtf8();
    apertura = medicion::alternar(
        [&] {
          return medicion::segundos([&] {
            v.Mtb[0]->setText(QString::number(numero));
            v.LevantaMaestroLocal(numero, true, false);
            QApplication::processEvents();
          });
        },
        [&] { return sql(pg, lineasSQL) + sql(pg, totales); });
    if (v.Grilla()->model()->rowCount() != lineas) std::fprintf(stderr, "la grilla no muestra todos los ítems\n");
    ConexionPrincipal->reanudar();
    v.close();
    return 0;
  });
  Despachador::Despachar(106);

  // Saving: numbering and re-keying of 2,000 lines, then COMMIT. What an
  // interrupted run left is cleared first.
  medicion::sinDisparadores(QStringLiteral("DELETE FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1"
                                           " OR numero BETWEEN %2 AND %2 + 99;"
                                           " DELETE FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero = %1"
                                           " OR numero BETWEEN %2 AND %2 + 99")
                                .arg(kProvisorio)
                                .arg(kVara));
  const QString dominio = valor(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='MOV_BANCARIOS\\'"));
  std::vector<long long> grabados;
  const medicion::Rondas grabacion = medicion::alternar(
      [&] {
        if (!provisorio() || !ejecutar(QStringLiteral("COMMIT"))) return 0.0;
        long long n = 0;
        const double s = medicion::segundos([&] {
          n = ResumenesBancarios::NumerarResumenNuevo(kProvisorio).numero;
          ejecutar(QStringLiteral("COMMIT"));
        });
        grabados.push_back(n);
        return s;
      },
      [&] {
        if (!provisorio() || !ejecutar(QStringLiteral("COMMIT"))) return 0.0;
        // Numbers of their own, apart from the domain's.
        const long long n = kVara + static_cast<long long>(grabados.size());
        grabados.push_back(n);
        auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
        const QByteArray texto =
            QStringLiteral("INSERT INTO owner_nalvo.qmb_resumenes_bancarios SELECT %1, fecha, periodo1, periodo2,"
                           " cuenta_ban, banco, sucursal, cuenta, saldo_ant FROM owner_nalvo.qmb_resumenes_bancarios"
                           " WHERE numero = %2; UPDATE owner_nalvo.qmb_resumenes_bancarios_mov SET numero = %1"
                           " WHERE numero = %2; DELETE FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero = %2;"
                           " COMMIT")
                .arg(n)
                .arg(kProvisorio)
                .toUtf8();
        const double s = sql(pg, texto);
        ConexionPrincipal->reanudar();
        return s;
      });
  QStringList lista;
  for (long long n : grabados) lista << QString::number(n);
  medicion::sinDisparadores(QStringLiteral("DELETE FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero IN (%1);"
                                           " DELETE FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero IN (%1);"
                                           " UPDATE owner_nalvo.secuencias SET valor = %2 WHERE dominio = 'MOV_BANCARIOS\\'")
                                .arg(lista.join(','), dominio));

  std::printf("resúmenes bancarios:\n");
  medicion::imprimirRelacion("abrir un resumen de ítems con saldos/libpq", apertura.relaciones(), 2.0);
  medicion::imprimirTiempos("abrir el resumen (objetivo < 1 s)", apertura.programa);
  std::printf("  (%d ítems, resumen %lld)\n", lineas, numero);
  medicion::imprimirRelacion("grabar un resumen nuevo de 2.000 ítems/libpq", grabacion.relaciones(), 2.0);
  medicion::imprimirTiempos("grabar el resumen nuevo (objetivo < 1 s)", grabacion.programa);
  for (const QString& t : guion->textos()) std::printf("mensaje: %s\n", qPrintable(t));
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
