// Bank export files of the large municipality end to end, as the export
// window runs them (the preparation routines, the layouts run by the
// exchange package, the file carried through the connection to the
// workstation folder), against COPY ... TO STDOUT of the same rows on the
// same connection, written to a workstation file: a 10,000-transfer
// batch of the other-banks format (header, details, trailer), against a COPY
// of the batch's transfers; and the beneficiaries' file of its 50,000
// holders, against one COPY that writes the same file the plainest way (one
// query: header with the count, the fixed-width records, trailer). Target:
// each within 3x. The beneficiaries' export is also shown against a COPY of
// the holders' bare columns, which formats nothing (no target).
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo,
// as a superuser (to generate the large municipality). The large
// municipality (scripts/db --volumen 100) is generated first when the
// database does not hold it. The batch is made of generated transfers and
// every run is rolled back. Reports; never fails on time.
//   bench_exportaciones [transferencias]     default 10000

#include "ConexionBench.h"
#include "Medicion.h"
#include "Procesos.h"
#include "controls/MyTextBox.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "reports/frmImpExpGral.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLote = 99999;
const QString kCuenta = QStringLiteral("111290101");

using medicion::ejecutar;
using medicion::valor;

QString raiz() { return qEnvironmentVariable("QB_RAIZ", QStringLiteral(QB_RAIZ_FUENTES)); }

const auto& medir = medicion::medirDeshaciendo;

long lineas(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return long(f.readAll().count('\n'));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto guion = std::make_unique<plataforma::InteraccionGuionada>();
  auto* mensajes = guion.get();
  plataforma::instalarInteraccion(std::move(guion));
  const int transferencias = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (!medicion::conectarPrincipal(QStringLiteral("bench_exportaciones"))) return 1;
  CodUsuario = 1;

  if (valor(QStringLiteral("SELECT 1 FROM pg_tables WHERE schemaname = 'public' AND tablename = 'qb_volumen'")) !=
          QLatin1String("1") ||
      valor(QStringLiteral("SELECT 1 FROM public.qb_volumen WHERE n = 100")) != QLatin1String("1")) {
    std::printf("generando el municipio de volumen 100 (unos minutos)...\n");
    std::fflush(stdout);
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    if (!medicion::correr(raiz() + QStringLiteral("/scripts/db"), {QStringLiteral("--volumen"), QStringLiteral("100")},
                          qEnvironmentVariable("PGDATABASE")))
      return 1;
    ConexionPrincipal->reanudar();
  }

  // The workstation's folders: the export's, and the yardsticks'.
  QTemporaryDir carpeta;
  for (const char* c : {"puesto", "copia"}) QDir(carpeta.path()).mkpath(QString::fromLatin1(c));
  const QString puesto = carpeta.path() + QStringLiteral("/puesto/");
  const QString copia = carpeta.path() + QStringLiteral("/copia/");
  // A COPY's output through the connection into a workstation file.
  auto alPuesto = [](const QString& consulta, const QString& ruta) {
    QByteArray datos;
    QFile f(ruta);
    return ConexionPrincipal->copiarHaciaCliente(QStringLiteral("COPY (%1) TO STDOUT").arg(consulta), datos) &&
           f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
  };
  bool listo = true;

  // The batch: generated transfers of the year to holders with an account,
  // gathered on the main payments account, with its export header.
  listo = listo &&
          ejecutar(QStringLiteral(
                       "INSERT INTO owner_nalvo.formulario_otb (ejercicio, nro_otb, fecha_emision, fecha_ejecucion,"
                       " codigo, origen_tipo, cuenta, banco, sucursal, cuenta_ban, usuario)"
                       " SELECT 2026, %1, DATE '2026-06-01', DATE '2026-06-02', 'OB_OB', 'OB', cuenta_hijo, cod_banco,"
                       " num_sucursal, nro_cuenta, 1 FROM owner_nalvo.vis_lup_cuentas"
                       " WHERE ejercicio = 2026 AND cuenta_hijo = '%2'")
                       .arg(kLote)
                       .arg(kCuenta)) &&
          ejecutar(QStringLiteral("UPDATE owner_nalvo.comprobantes SET nro_otb = %1 WHERE nro_orden IN ("
                                  " SELECT nro_orden FROM owner_nalvo.comprobantes WHERE ejercicio = 2026"
                                  " AND origen_tipo = 'OB' AND tipo_ben = 'C' AND cod_bce_item IS NOT NULL"
                                  " AND cuenta = '%2' ORDER BY nro_orden LIMIT %3)")
                       .arg(kLote)
                       .arg(kCuenta)
                       .arg(transferencias)) &&
          ejecutar(QStringLiteral("INSERT INTO owner_nalvo.qmb_exp_cabecera_otb (cuenta, cabecera, origen_tipo, rotulo)"
                                  " VALUES ('%1', 'OTB_GEN_CAB', 'OB', 'MUNICIPALIDAD DE VILLA SERENA')"
                                  " ON CONFLICT DO NOTHING")
                       .arg(kCuenta));
  if (!listo) return 1;
  const QString enLote =
      valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_vis_otb_v2 WHERE ejercicio = 2026 AND nro_otb = %1")
                .arg(kLote));
  const QString beneficiarios = valor(QStringLiteral(
      "SELECT count(*) FROM owner_nalvo.beneficiarios b JOIN owner_nalvo.cuentas_beneficiarios c"
      " ON c.cod_bce = b.cod_ben AND c.estado = 'A' WHERE b.situacion = 'H' AND c.cbu IS NOT NULL"));
  std::printf("lote de %s transferencias; %s beneficiarios con cuenta\n", qPrintable(enLote), qPrintable(beneficiarios));

  auto ventana = [&](const QString& tarea) {
    auto v = std::make_unique<frmImpExpGral>();
    v->Tarea = tarea;
    v->TablaReferencia = QStringLiteral("QMB_EXP_CABECERA_OTB");
    v->CuentaContable = kCuenta;
    v->NroOTB = QString::number(kLote);
    v->EjercicioOTB = 2026;
    if (tarea == QLatin1String("EXP_BENEF"))
      v->AplicarPresetsTarea(tarea);
    else
      v->PrepararFormTarea();
    v->Mtb[0]->setText(puesto);
    return v;
  };

  long lineasLote = 0, lineasBenef = 0;
  auto lote = [&] {
    QFile::remove(puesto + "lote.txt");
    auto v = ventana(QStringLiteral("OB_OB"));
    v->Mtb[1]->setText(QStringLiteral("lote.txt"));
    const bool ok = v->ExportarOTB();
    lineasLote = lineas(puesto + "lote.txt");
    return ok;
  };
  auto copiaLote = [&] {
    return alPuesto(QStringLiteral("SELECT cod_inicio, cbu, importe, cuit, beapynom, nro_cance"
                                   " FROM owner_nalvo.qmb_vis_otb_v2 WHERE ejercicio = 2026 AND nro_otb = %1"
                                   " ORDER BY ob_nro, nro_cance, codi_bene")
                        .arg(kLote),
                    copia + "lote.copy");
  };
  auto benef = [&] {
    for (const QString& f : QDir(puesto).entryList({QStringLiteral("PATEI*")})) QFile::remove(puesto + f);
    auto v = ventana(QStringLiteral("EXP_BENEF"));
    v->Mtb[1]->setText(QStringLiteral("x"));
    const bool ok = v->ExportarBeneficiarios();
    const QStringList hechos = QDir(puesto).entryList({QStringLiteral("PATEI*")});
    lineasBenef = hechos.isEmpty() ? -1 : lineas(puesto + hechos.first());
    return ok;
  };
  auto copiaBenef = [&] {
    return alPuesto(QStringLiteral(
        "SELECT b.cod_ben, b.apynom, coalesce(CASE WHEN b.tipo_doc11 = 'CUIT' THEN b.num_doc11 END, p.cuit),"
        " c.cbu FROM owner_nalvo.beneficiarios b JOIN owner_nalvo.cuentas_beneficiarios c"
        " ON c.cod_bce = b.cod_ben AND c.estado = 'A' LEFT JOIN owner_nalvo.proveedores p"
        " ON p.cod_prov = b.cod_prov AND b.prioridad = 1 WHERE b.situacion = 'H' AND c.cbu IS NOT NULL"
        " ORDER BY b.cod_ben, c.cod_bce_item"),
                    copia + "benef.copy");
  };

  // The same file in one plain COPY: the holders read once, counted for the
  // header and trailer, each record padded to its fields' widths.
  auto archivoBenef = [&] {
    return alPuesto(QStringLiteral(
        "WITH d AS (SELECT b.cod_ben, c.cod_bce_item, b.apynom, c.cbu,"
        " coalesce(CASE WHEN b.tipo_doc11 = 'CUIT' THEN b.num_doc11 END, p.cuit) AS cuit"
        " FROM owner_nalvo.beneficiarios b JOIN owner_nalvo.cuentas_beneficiarios c"
        " ON c.cod_bce = b.cod_ben AND c.estado = 'A' LEFT JOIN owner_nalvo.proveedores p"
        " ON p.cod_prov = b.cod_prov AND b.prioridad = 1 WHERE b.situacion = 'H' AND c.cbu IS NOT NULL),"
        " f AS (SELECT to_char(localtimestamp(0), 'YYYYMMDDHH24MISS') AS t)"
        " SELECT l FROM (SELECT 0 AS g, NULL::numeric AS b, NULL::numeric AS i, '001'"
        " || rpad('PATEI' || f.t || '004.txt', 40) || f.t || to_char(count(*), 'FM00000000') || repeat(' ', 61) AS l"
        " FROM d, f WHERE d.cuit IS NOT NULL GROUP BY f.t"
        " UNION ALL SELECT 1, cod_ben, cod_bce_item, '003' || rpad(replace(cuit, '-', ''), 11)"
        " || rpad(owner_nalvo.qb_texto_bancario(apynom), 70) || rpad(cbu, 22) || to_char(cod_ben, 'FM00000000')"
        " || repeat(' ', 12) FROM d WHERE cuit IS NOT NULL"
        " UNION ALL SELECT 2, NULL, NULL, '009' || to_char(count(*), 'FM00000000') || repeat(' ', 115)"
        " FROM d WHERE cuit IS NOT NULL) x ORDER BY g, b, i"),
                    copia + "benef.txt");
  };

  // Once each, to warm the caches and to check the files.
  medir(lote);
  medir(benef);
  std::printf("archivo del lote: %ld líneas; archivo de beneficiarios: %ld líneas\n", lineasLote, lineasBenef);
  if (!mensajes->textos().isEmpty()) std::printf("mensajes: %s\n", qPrintable(mensajes->textos().join(" | ")));
  medir(archivoBenef);
  std::printf("el mismo archivo por COPY: %ld líneas\n", lineas(copia + "benef.txt"));

  const auto rLote = medicion::alternar([&] { return medir(lote); }, [&] { return medir(copiaLote); }, 5);
  const auto rBenef = medicion::alternar([&] { return medir(benef); }, [&] { return medir(archivoBenef); }, 5);
  const auto rCrudo = medicion::alternar([&] { return medir(benef); }, [&] { return medir(copiaBenef); }, 5);
  std::printf("\n");
  medicion::imprimirTiempos("lote de transferencias, exportación", rLote.programa);
  medicion::imprimirTiempos("lote de transferencias, COPY", rLote.vara);
  medicion::imprimirRelacion("lote de transferencias / COPY", rLote.relaciones(), 3.0);
  medicion::imprimirTiempos("beneficiarios, exportación", rBenef.programa);
  medicion::imprimirTiempos("beneficiarios, el mismo archivo por COPY", rBenef.vara);
  medicion::imprimirRelacion("beneficiarios / mismo archivo por COPY", rBenef.relaciones(), 3.0);
  medicion::imprimirTiempos("beneficiarios, COPY de las columnas", rCrudo.vara);
  const auto crudo = medicion::resumir(rCrudo.relaciones());
  std::printf("  %-44s: %.2fx / %.2fx / %.2fx (mín / mediana / máx, sin objetivo)\n",
              "beneficiarios / COPY de las columnas", crudo.minimo, crudo.mediana, crudo.maximo);
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  return 0;
}
