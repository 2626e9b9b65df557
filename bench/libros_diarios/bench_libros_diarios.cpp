// The treasury's daily books on the large municipality (scripts/db
// --volumen N, default 100), each asked for from its task as a clerk does
// (the filter accepted, the routine or the view read, the report laid out
// and its first preview page drawn), against the plainest SQL of the same
// rows through libpq on the same open connection, in alternated rounds:
// - the cash book (task 179) of the busiest day of the treasury's accounts,
//   the first such day of the year and the last / the day's entry lines of
//   those accounts and the balance brought forward from their daily totals
//   (checked once against the year's lines before the day); target: under
//   2 s;
// - the daily cash report of income (task 139) of the busiest day of
//   income / every row of its view for that day in the report's order
//   (target: under 2 s).
//
// Needs PG* variables pointing at a cluster whose template (QB_PLANTILLA,
// else PGDATABASE, else qb_plantilla) holds the schema and the demo, as a
// superuser; the first run makes qb_libros_<N> from it (a few minutes),
// later runs find it. Reports; never fails on time.
//   bench_libros_diarios [N]     default 100

#include "BaseVolumen.h"
#include "ConexionBench.h"
#include "Medicion.h"
#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "platform/Interaccion.h"
#include "platform/informes/DocumentoInforme.h"
#include "platform/informes/MotorInforme.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/listings/TareasListados.h"
#include "treasury/listings/frmFiltroLibroCaja.h"
#include "treasury/listings/frmPDCI.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <cstdio>
#include <libpq-fe.h>

namespace {

// Every row of `texto` through libpq on the program's connection.
double libpq(const QByteArray& texto, int* filas = nullptr) {
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  return medicion::segundos([&] {
    PGresult* r = PQexec(pg, texto.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) medicion::fallo("libpq: %s\n", PQerrorMessage(pg));
    if (filas) *filas = PQntuples(r);
    PQclear(r);
  });
}

// The task for `dia`, from the menu to the first preview page drawn; the
// number of pages laid out.
double tarea(plataforma::InteraccionGuionada& guion, int codigo, const QDate& dia, int* paginas) {
  guion.guionesModales.push_back([dia](QDialog& d) {
    auto& f = static_cast<VentanaFiltro&>(d);
    f.show();
    if (auto* caja = qobject_cast<frmFiltroLibroCaja*>(&f)) {
      caja->DtbDesde1->setValue(dia);
      caja->DtbDesde2->setValue(dia);
    } else if (auto* parte = qobject_cast<frmPDCI*>(&f)) {
      parte->DtbDesde1->setValue(dia);
    }
    f.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))->click();
    return d.result();
  });
  bool dibujada = false;
  guion.guionesModales.push_back([&](QDialog&) {
    const auto documento = Func_NalvoImpresion::RptActivo().documento();
    dibujada = documento && !documento->imagenPagina(0, 96.0 / 25.4).isNull();
    if (paginas && documento) *paginas = documento->cantidadPaginas();
    return int(QDialog::Accepted);
  });
  const double s = medicion::segundos([&] {
    CodFormularioActual = QString::number(codigo);
    Despachador::Despachar(codigo);
  });
  if (!dibujada) medicion::fallo("la tarea %d no mostró su primera página\n", codigo);
  if (!guion.textos().isEmpty()) medicion::fallo("la tarea %d preguntó: %s\n", codigo, qPrintable(guion.textos().join(u'|')));
  guion.registros.clear();
  guion.guionesModales.clear();
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const QString base = QStringLiteral("qb_libros_%1").arg(n);
  if (!medicion::baseDeVolumen(base, n)) return 1;
  qputenv("PGDATABASE", base.toUtf8());
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::conectarPrincipal(QStringLiteral("bench_libros_diarios")) || !medicion::conectarAuxiliares()) return 1;
  medicion::sesionDemo();
  RutaInstalacion = medicion::raizProyecto() + QStringLiteral("/reports");
  TareasListados::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  // The treasury's accounts (as the routine gives them to the server, one
  // array) and the busiest days: the cash book of the first such day of the
  // year and of the last one, whose balance brought forward sums almost the
  // whole year.
  const QString cuentas = medicion::valor(QStringLiteral(
      "SELECT array_agg(cuenta)::text FROM owner_nalvo.lup_cuentas WHERE ejercicio = 2026 AND totalizadora = 'N' AND "
      "(cuenta LIKE '1111%' OR (cta_fisica = 'S' AND cta_banco = 'S' AND cod_banco IS NOT NULL))"));
  const QString porDia = QStringLiteral(
      "WITH d AS (SELECT CAST(a.fech_asien AS date) AS dia, count(*) AS n FROM owner_nalvo.asientos_reng r JOIN "
      "owner_nalvo.asientos a USING (ejercicio, asiento) WHERE r.ejercicio = 2026 AND r.cuenta = ANY ('%1'::varchar[]) "
      "GROUP BY 1) SELECT %2(dia) FROM d WHERE n = (SELECT max(n) FROM d)")
                             .arg(cuentas);
  const QDate diasCaja[] = {QDate::fromString(medicion::valor(porDia.arg(QStringLiteral("min"))), Qt::ISODate),
                            QDate::fromString(medicion::valor(porDia.arg(QStringLiteral("max"))), Qt::ISODate)};
  const QDate diaIngresos = QDate::fromString(
      medicion::valor(QStringLiteral("SELECT CAST(fecha_de_registro AS date) FROM owner_nalvo.vispartediariocajaingresos_cl "
                                     "WHERE ejercicio = 2026 GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1")),
      Qt::ISODate);
  if (!diasCaja[0].isValid() || !diasCaja[1].isValid() || !diaIngresos.isValid()) {
    medicion::fallo("la base no tiene movimientos de tesorería en 2026\n");
    return 1;
  }
  // The balance brought forward from the accounts' daily totals (kept by the
  // entries' writers), as a competent engineer reads a balance at a day.
  auto anteriorPorDias = [&](const QDate& dia) {
    return QStringLiteral(
               "SELECT coalesce(sum(s.debe - s.haber), 0) FROM owner_nalvo.qmb_saldos_diarios s WHERE s.ejercicio = 2026 "
               "AND s.cuenta = ANY ('%2'::varchar[]) AND s.fecha < '%1' AND s.confirmado")
        .arg(dia.toString(Qt::ISODate), cuentas);
  };
  auto libroPlano = [&](const QDate& dia) {
    return QStringLiteral(
               "SELECT a.fech_asien, r.asiento, r.asiento_reng, r.cuenta, r.tipo_ref, r.nro_ref, a.encabezado, "
               "r.importe_debe, r.importe_haber FROM owner_nalvo.asientos_reng r JOIN owner_nalvo.asientos a USING "
               "(ejercicio, asiento) WHERE r.ejercicio = 2026 AND a.est_asien = 'C' AND a.fech_asien >= '%1' AND "
               "a.fech_asien < DATE '%1' + 1 AND r.cuenta = ANY ('%2'::varchar[]) ORDER BY a.fech_asien, r.asiento, "
               "r.asiento_reng; ")
               .arg(dia.toString(Qt::ISODate), cuentas)
               .toUtf8() +
           anteriorPorDias(dia).toUtf8();
  };
  // The balance brought forward summed from the lines themselves, to check
  // the daily totals the yardstick and the program read.
  auto anteriorPorLineas = [&](const QDate& dia) {
    return QStringLiteral(
               "SELECT coalesce(sum(r.importe_debe - r.importe_haber), 0) FROM owner_nalvo.asientos_reng r JOIN "
               "owner_nalvo.asientos a USING (ejercicio, asiento) WHERE r.ejercicio = 2026 AND a.est_asien = 'C' AND "
               "a.fech_asien < '%1' AND r.cuenta = ANY ('%2'::varchar[])")
        .arg(dia.toString(Qt::ISODate), cuentas);
  };
  const QString di = diaIngresos.toString(Qt::ISODate);
  const QByteArray partePlano =
      QStringLiteral("SELECT * FROM owner_nalvo.vispartediariocajaingresos_cl WHERE ejercicio = 2026 AND "
                     "fecha_de_registro >= '%1' AND fecha_de_registro < DATE '%1' + 1 ORDER BY orden, nro_orden, "
                     "docu_tipo, docu_nro, origen_tipo, origen_nro")
          .arg(di)
          .toUtf8();
  int filasParte = 0, paginasParte = 0;
  libpq(partePlano, &filasParte);
  struct Libro {
    QDate dia;
    int lineas = 0, paginas = 0;
    medicion::Rondas rondas;
  } libros[2];
  for (int i = 0; i < 2; ++i) {
    Libro& l = libros[i];
    l.dia = diasCaja[i];
    const QByteArray plano = libroPlano(l.dia);
    libpq(plano.left(plano.indexOf(';')), &l.lineas);
    const QString porDias = medicion::valor(anteriorPorDias(l.dia));
    const QString porLineas = medicion::valor(anteriorPorLineas(l.dia));
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    ConexionPrincipal->reanudar();
    if (porDias.isEmpty() || porDias.toDouble() != porLineas.toDouble())
      medicion::fallo("saldo anterior del %s: %s por los saldos diarios, %s por las líneas\n",
                      qPrintable(l.dia.toString(Qt::ISODate)), qPrintable(porDias), qPrintable(porLineas));
    l.rondas = medicion::alternar([&] { return tarea(*guion, 179, l.dia, &l.paginas); }, [&] { return libpq(plano); });
  }
  const medicion::Rondas parte = medicion::alternar([&] { return tarea(*guion, 139, diaIngresos, &paginasParte); },
                                                    [&] { return libpq(partePlano); });

  std::printf("libros diarios de la tesorería (municipio de volumen %d):\n", n);
  for (const Libro& l : libros) {
    std::printf("  libro caja del %s: %d renglones de asiento en el día, %d páginas\n",
                qPrintable(l.dia.toString(u"dd/MM/yyyy")), l.lineas, l.paginas);
    medicion::imprimirTiempos("libro caja, tarea 179 (objetivo < 2 s)", l.rondas.programa);
    medicion::imprimirTiempos("libro caja, SQL plano", l.rondas.vara);
    medicion::imprimirRelacion("libro caja / SQL plano", l.rondas.relaciones(), 2.0);
  }
  std::printf("  parte diario de ingresos del %s: %d filas, %d páginas\n",
              qPrintable(diaIngresos.toString(u"dd/MM/yyyy")), filasParte, paginasParte);
  medicion::imprimirTiempos("parte diario, tarea 139 (objetivo < 2 s)", parte.programa);
  medicion::imprimirTiempos("parte diario, SQL plano", parte.vara);
  medicion::imprimirRelacion("parte diario / SQL plano", parte.relaciones(), 2.0);
  return medicion::erroresDeLaCorrida() ? 1 : 0;
}
