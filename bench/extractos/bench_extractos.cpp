// Bank statement lines: a new statement taken from the bank's file end to
// end (the file carried through the connection or read as a workbook, the
// import's routines, header and lines written under the provisional
// number), for a 10,000-line file of each text code (IMP_EXT,
// IMP_EXT_TXT_V2, IMP_EXT_BIPI) and a 10,000-row workbook (IMP_EXT_V2),
// against COPY of the same lines into qmb_resumenes_bancarios_mov on the
// same connection (target: within 3x, under 10 s); and one line added to a
// 5,000-line statement as the line editor adds it (next number, the number
// checked free, the insert, the statement's lines reloaded with their
// balances), against the insert and the windowed lines query through libpq
// (target: within 2x, under 300 ms).
//
// The files are written from the statement lines the database holds (the
// volume's, with scripts/db --volumen N; the demo's, repeated, without it).
// Needs PG* variables pointing at a database loaded by scripts/db --demo.
// Every run is rolled back. Reports; never fails on time.
//   bench_extractos [lineas]     default 10000

#include "ConexionBench.h"
#include "ExtractosBench.h"
#include "LibpqBench.h"
#include "Medicion.h"
#include "access/Despachador.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "reports/ImportacionPlanilla.h"
#include "reports/IntercambioArchivos.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/banks/ImportacionExtractos.h"
#include "treasury/banks/ResumenesBancarios.h"
#include "treasury/banks/TareasBancos.h"
#include "treasury/banks/frmResumenesBancarios.h"
#include "treasury/common/LanzadoresTesoreria.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>

namespace {

using extractos::Movimiento;
using medicion::ejecutar;
using medicion::sql;
using medicion::valor;
namespace I = ImportacionExtractos;

constexpr long long kProvisorio = 999999997;
constexpr long long kLargo = 999999996;

// A line of the database turned into the bank's words.
struct Linea {
  QString tipo, nro, abrev;
  long long centavos = 0;
  bool debito = false;
};

QString pesos(long long c) {
  const long long a = std::llabs(c);
  return QStringLiteral("%1%2.%3").arg(c < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

// The description of IMP_EXT_V2 and IMP_EXT_TXT_V2 with the demo's
// configuration (task 200): the movement text, then the voucher number.
QString descripcion(const Linea& l) {
  if (l.tipo == QLatin1String("CHQ")) return QStringLiteral("CHEQUE PAGADO ") + l.nro.right(8).rightJustified(8, u'0');
  if (l.tipo == QLatin1String("TRD")) return QStringLiteral("TRANSF. EMITIDA ") + l.nro.right(10).rightJustified(10, u'0');
  if (l.tipo == QLatin1String("DEP")) return QStringLiteral("DEPOSITO EFECTIVO ") + l.nro.right(8).rightJustified(8, u'0');
  return QStringLiteral("IMPUESTO DEB/CRED");
}


}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (!medicion::conectarPrograma(QStringLiteral("bench_extractos"))) return 1;
  medicion::sesionDemo();
  TareasBancos::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  // The database's lines of the main account's bank whose voucher types
  // the demo's description layout knows, repeated up to n, in February.
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral("SELECT m.comprob_tipo, coalesce(m.comprob_nro, (m.numero * 100 + m.orden)::text),"
                         " t.abrev_bancaria, (100 * (m.debito + m.credito))::bigint, m.debito > 0"
                         " FROM owner_nalvo.qmb_resumenes_bancarios_mov m JOIN owner_nalvo.qmb_tipo_movimientos_conc t"
                         " ON t.codigo = m.cod_mov WHERE t.codbanco = '011' AND t.abrev_bancaria IS NOT NULL"
                         " AND m.comprob_tipo IN ('CHQ', 'TRD', 'DEP', 'IMP') ORDER BY m.numero, m.orden LIMIT %1")
              .arg(n));
  std::vector<Linea> base;
  for (; !rs.Eof(); rs.MoveNext())
    base.push_back({rs.campo(0).texto(), rs.campo(1).texto(), rs.campo(2).texto(), rs.campo(3).entero(),
                    rs.campo(4).texto() == QLatin1String("t")});
  if (base.empty()) {
    std::fprintf(stderr, "no hay ítems de resúmenes del banco 011 para escribir los archivos\n");
    return 1;
  }
  std::vector<Movimiento> ext, v2;
  QByteArray bipi, copia;
  long long saldo = 0;
  bipi += (QStringLiteral("1") + QStringLiteral("9430815/8").leftJustified(20) + QStringLiteral("0220") +
           QStringLiteral("2026020120260228"))
              .leftJustified(199)
              .toLatin1() +
          "*\n";
  for (int i = 0; i < n; ++i) {
    const Linea& l = base[size_t(i) % base.size()];
    const QDate fecha = QDate(2026, 2, 1).addDays(i % 28);
    saldo += l.debito ? -l.centavos : l.centavos;
    const QString d = l.debito ? pesos(l.centavos) : QString(), c = l.debito ? QString() : pesos(l.centavos);
    ext.push_back({fecha, l.abrev + u' ' + l.nro, l.nro, d, c, pesos(saldo)});
    v2.push_back({fecha, descripcion(l), QString(), d, c, pesos(saldo)});
    bipi += (QStringLiteral("2") + fecha.toString(QStringLiteral("yyyyMMdd")) + l.abrev.leftJustified(20) +
             l.abrev.leftJustified(60) + l.nro.left(15).leftJustified(15) + (l.debito ? u'D' : u'C') +
             QString::number(l.centavos).rightJustified(15, u'0') + (saldo < 0 ? u'-' : u'+') +
             QString::number(std::llabs(saldo)).rightJustified(15, u'0'))
                .leftJustified(199)
                .toLatin1() +
            "*\n";
    copia += QStringLiteral("%1,%2,%3,%4,%5,,%6,%7,N\n")
                 .arg(kProvisorio)
                 .arg(i + 1)
                 .arg(fecha.toString(Qt::ISODate), l.tipo, l.nro, d.isEmpty() ? QStringLiteral("0") : d,
                      c.isEmpty() ? QStringLiteral("0") : c)
                 .toUtf8();
  }
  bipi += (QStringLiteral("9") + QString::number(n).rightJustified(6, u'0')).leftJustified(199).toLatin1() + "*\n";

  QTemporaryDir raiz;
  const QString puesto = raiz.path() + u'/';
  if (!extractos::escribir(puesto + "ext.txt", extractos::texto(ext, QStringLiteral("MOV001"))) ||
      !extractos::escribir(puesto + "v2.txt", extractos::texto(v2)) || !extractos::libro(puesto + "v2.xlsx", v2) ||
      !extractos::escribir(puesto + "bipi.txt", bipi)) {
    std::fprintf(stderr, "no se pudieron escribir los archivos\n");
    return 1;
  }

  I::DatosResumen datos{kProvisorio, QStringLiteral("111210001"), QDate(2026, 2, 1), QDate(2026, 2, 28), {}};
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  // The yardstick: the header and a COPY of the same lines, undone.
  const QString cabecera = QStringLiteral("INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (%1, current_date,"
                                          " '2026-02-01', '2026-02-28', '9430815/8', '011', '0220', '111210001', 0)")
                               .arg(kProvisorio);
  const QString copiar = QStringLiteral(
      "COPY owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov, debito,"
      " credito, estado) FROM STDIN WITH (FORMAT csv)");
  const auto vara = [&] {
    return medicion::medirDeshaciendo([&] {
      return ConexionPrincipal->ejecutar(cabecera) && ConexionPrincipal->copiarDesdeCliente(copiar, copia);
    });
  };
  struct Caso {
    const char* codigo;
    const char* archivo;
  };
  const Caso casos[] = {{"IMP_EXT", "ext.txt"}, {"IMP_EXT_TXT_V2", "v2.txt"}, {"IMP_EXT_V2", "v2.xlsx"},
                        {"IMP_EXT_BIPI", "bipi.txt"}};
  // The movement of COPY's lines: any of the bank's, the yardstick checks no type.
  copia.replace(",,", ",N03,");
  std::vector<std::pair<const char*, medicion::Rondas>> resultados;
  for (const Caso& c : casos) {
    const QString codigo = QString::fromLatin1(c.codigo), archivo = QString::fromLatin1(c.archivo);
    bool completo = true;
    const auto programa = [&] {
      return medicion::medirDeshaciendo([&] {
        const bool registros = codigo == QLatin1String("IMP_EXT_BIPI");
        int fila = 0;
        const bool cargado = archivo.endsWith(QLatin1String(".xlsx"))
                                 ? ImportacionPlanilla::ImportarPlanilla(archivo, puesto, codigo, fila)
                                 : IntercambioArchivos::ImportarArchivoEnServidor(puesto, archivo, codigo);
        bool ok = cargado;
        if (ok && registros) ok = I::SepararRegistros().exito();
        if (ok && codigo.contains(QLatin1String("V2"))) ok = I::ConvertirDescripciones(I::getExtension(archivo)).exito();
        if (ok) ok = I::AgregarAlResumen(registros, datos).exito();
        if (ok) ok = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1")
                                 .arg(kProvisorio))
                         .toInt() == n;
        completo = completo && ok;
        return ok;
      });
    };
    resultados.emplace_back(c.codigo, medicion::alternar(programa, vara));
    if (!completo) std::fprintf(stderr, "%s: alguna importación no dejó los %d ítems\n", c.codigo, n);
  }

  // One line added to a 5,000-line statement, in its open window.
  ejecutar(QString(cabecera).replace(QString::number(kProvisorio), QString::number(kLargo)));
  ejecutar(QStringLiteral("INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo,"
                          " cod_mov, debito, credito, estado) SELECT %1, g, '2026-02-10', 'DEP', 'N03', 0, g, 'N'"
                          " FROM generate_series(1, 5000) g")
              .arg(kLargo));
  ejecutar(QStringLiteral("COMMIT"));
  medicion::Rondas agregar;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmResumenesBancarios&>(d);
    v.show();
    v.LevantaMaestroLocal(kLargo, true, false);
    const QString linea = QStringLiteral("INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha,"
                                         " comprob_tipo, comprob_nro, cod_mov, debito, credito, estado) VALUES (%1, %2,"
                                         " '2026-02-11', 'CHQ', '40012999', 'N01', 125.50, 0, 'N')");
    const QByteArray lineasSQL =
        (ResumenesBancarios::ConsultaLineas(kLargo) + QStringLiteral(" ORDER BY orden")).toUtf8();
    agregar = medicion::alternar(
        [&] {
          return medicion::medirDeshaciendo([&] {
            const int orden = ResumenesBancarios::ProximoOrden(kLargo);
            if (ResumenesBancarios::OrdenOcupado(kLargo, orden, 0)) return false;
            const bool ok = FyG_Nalvo::EjecutarSQL(linea.arg(kLargo).arg(orden));
            v.LevantaDetallesLocal(kLargo);
            QApplication::processEvents();
            return ok && v.Grilla()->model()->rowCount() == 5001;
          });
        },
        [&] {
          return medicion::medirDeshaciendo([&] {
            sql(pg, linea.arg(kLargo).arg(5001).toUtf8());
            sql(pg, lineasSQL);
            ConexionPrincipal->reanudar();
            return true;
          });
        });
    v.close();
    return 0;
  });
  Despachador::Despachar(106);
  ejecutar(QStringLiteral("ROLLBACK"));
  medicion::sinDisparadores(
      QStringLiteral("DELETE FROM owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = %1;"
                     " DELETE FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero = %1")
          .arg(kLargo));
  ejecutar(QStringLiteral("COMMIT"));

  std::printf("Importación de extractos de %d ítems a un resumen nuevo contra COPY de los mismos ítems\n", n);
  for (const auto& [codigo, r] : resultados) {
    medicion::imprimirTiempos(codigo, r.programa);
    medicion::imprimirRelacion(codigo, r.relaciones(), 3.0);
  }
  if (!resultados.empty()) medicion::imprimirTiempos("COPY", resultados.front().second.vara);
  medicion::imprimirTiempos("agregar un ítem a un resumen de 5.000 (objetivo < 300 ms)", agregar.programa);
  medicion::imprimirRelacion("agregar un ítem / INSERT y consulta por libpq", agregar.relaciones(), 2.0);
  for (const QString& t : guion->textos()) std::printf("mensaje: %s\n", qPrintable(t));
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
