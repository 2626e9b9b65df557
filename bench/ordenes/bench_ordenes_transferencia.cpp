// A transfer-order batch of 5,000 pending transfers of one paying account,
// end to end as the batch window makes it: the generator (lock, number,
// batch, vouchers stamped), the payee-account check of the run's rows, the
// copy to the user's print rows and the bank file written by the export
// window (header, details, trailer) into the workstation folder. The
// yardstick is the same work written the plainest way on the same
// connection: one INSERT ... SELECT of the batch, one UPDATE of the
// vouchers and a COPY of the batch's transfers to a file. Target: within
// 3x, and under 10 s.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo,
// as a superuser, on this machine (the server writes the files). The
// transfers are generated in the run's transaction, and every round is
// rolled back. Reports; never fails on time.
//   bench_ordenes_transferencia [transferencias]     default 5000

#include "ConexionBench.h"
#include "Medicion.h"
#include "controls/MyTextBox.h"
#include "platform/Interaccion.h"
#include "reports/frmImpExpGral.h"
#include "startup/Globales.h"
#include "treasury/transfers/GeneracionOTB.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

const QString kCuenta = QStringLiteral("111260001");

using medicion::ejecutar;
using medicion::valor;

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
  const int transferencias = argc > 1 ? std::atoi(argv[1]) : 5000;
  if (!medicion::conectarPrincipal(QStringLiteral("bench_ordenes_transferencia"))) return 1;
  CodUsuario = 1;
  EjercicioActual = 2026;

  QTemporaryDir carpeta;
  for (const char* c : {"exportacion", "puesto", "copia"}) QDir(carpeta.path()).mkpath(QString::fromLatin1(c));
  for (const QString& c : {QString(), QStringLiteral("/exportacion"), QStringLiteral("/puesto"), QStringLiteral("/copia")})
    QFile::setPermissions(carpeta.path() + c, QFileDevice::Permissions(0x7777));
  const QString puesto = carpeta.path() + QStringLiteral("/puesto/");
  const QString copia = carpeta.path() + QStringLiteral("/copia/");
  // The pending transfers: copies of the demo's transfer OB 313 (the
  // account's other-banks payee), each with a number of its own.
  const bool listo =
      ejecutar(QStringLiteral("UPDATE owner_nalvo.config SET contenido = '%1/exportacion/' "
                              "WHERE nombre_parametro = 'PATH_EXP_NALVO'")
                   .arg(carpeta.path())) &&
      ejecutar(QStringLiteral("UPDATE owner_nalvo.config SET contenido = 'Linux' "
                              "WHERE nombre_parametro IN ('OS_ORACLE', 'OS_NALVO')")) &&
      ejecutar(QStringLiteral(
                   "INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro,"
                   " fecha, cuenta, banco, sucursal, cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro,"
                   " cod_bce_item, importe)"
                   " SELECT c.ejercicio, c.nro_cance, c.tipo_ben, c.cod_ben, c.fecha_de_registro, c.fecha, c.cuenta,"
                   " c.banco, c.sucursal, c.cuenta_ban, c.docu_tipo, c.docu_nro, 'OB', 1000000 + i, c.cod_bce_item,"
                   " 100 + i % 1000 + (i % 100) / 100.0"
                   " FROM owner_nalvo.comprobantes c, generate_series(1, %1 - 2) i"
                   " WHERE c.ejercicio = 2026 AND c.origen_tipo = 'OB' AND c.origen_nro = 313")
                   .arg(transferencias));
  if (!listo) return 1;
  const long long anterior = GeneracionOTB::NroOTBAnterior(2026).value_or(-1);
  if (anterior < 0) return 1;
  std::printf("transferencias pendientes de la cuenta %s: %s\n", qPrintable(kCuenta),
              qPrintable(valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio = 2026"
                                              " AND cuenta = '%1' AND nro_otb IS NULL AND estado = 1")
                                   .arg(kCuenta))));

  GeneracionOTB::DatosGeneracion d;
  d.ejercicio = 2026;
  d.emision = d.ejecucion = QDate::fromString(valor(QStringLiteral("SELECT current_date")), Qt::ISODate);
  d.cuenta = kCuenta;
  d.codigo = QStringLiteral("OB_OB");
  const auto g = GeneracionOTB::GeneradorDeCodigo(d.codigo);

  long lineasLote = 0, copiadas = 0;
  auto programa = [&] {
    QString resultado;
    if (!GeneracionOTB::LlamarGenerador(g, {}, d, resultado) || resultado != QLatin1String("N")) return false;
    if (GeneracionOTB::PrimeraCuentaRechazada(g, 2026, anterior, d.codigo)) return false;
    copiadas = long(GeneracionOTB::CopiarAlListado(g, 2026, anterior, d.codigo));
    QFile::remove(puesto + "OTB_OTROSBANCOS.txt");
    frmImpExpGral v;
    v.Tarea = d.codigo;
    v.TablaReferencia = QStringLiteral("QMB_EXP_CABECERA_OTB");
    v.CuentaContable = kCuenta;
    v.NroOTB = GeneracionOTB::UltimoNroOTB(2026);
    v.EjercicioOTB = 2026;
    v.PrepararFormTarea();
    v.Mtb[0]->setText(puesto);
    v.Mtb[1]->setText(QStringLiteral("OTB_OTROSBANCOS.txt"));
    const bool ok = v.ExportarOTB();
    lineasLote = lineas(puesto + "OTB_OTROSBANCOS.txt");
    return ok;
  };
  auto vara = [&] {
    const QString lote = QString::number(anterior + 1);
    return ejecutar(QStringLiteral("INSERT INTO owner_nalvo.formulario_otb (ejercicio, nro_otb, fecha_emision,"
                                   " fecha_ejecucion, codigo, origen_tipo, cuenta, cantidad, importe)"
                                   " SELECT 2026, %1, current_date, current_date, 'OB_OB', 'OB', '%2', count(*),"
                                   " sum(importe) FROM owner_nalvo.comprobantes WHERE ejercicio = 2026 AND cuenta = '%2'"
                                   " AND origen_tipo = 'OB' AND nro_otb IS NULL AND estado = 1")
                        .arg(lote, kCuenta)) &&
           ejecutar(QStringLiteral("UPDATE owner_nalvo.comprobantes SET nro_otb = %1 WHERE ejercicio = 2026"
                                   " AND cuenta = '%2' AND origen_tipo = 'OB' AND nro_otb IS NULL AND estado = 1")
                        .arg(lote, kCuenta)) &&
           ejecutar(QStringLiteral("COPY (SELECT cod_inicio, cbu, importe, cuit, beapynom, nro_cance"
                                   " FROM owner_nalvo.qmb_vis_otb_v2 WHERE ejercicio = 2026 AND nro_otb = %1"
                                   " ORDER BY ob_nro, nro_cance) TO '%2lote.copy'")
                        .arg(lote, copia));
  };

  medir(programa);
  std::printf("filas de impresión: %ld; archivo del lote: %ld líneas\n", copiadas, lineasLote);
  if (!mensajes->textos().isEmpty()) std::printf("mensajes: %s\n", qPrintable(mensajes->textos().join(" | ")));
  medir(vara);
  std::printf("COPY del lote: %ld líneas\n", lineas(copia + "lote.copy"));
  const auto r = medicion::alternar([&] { return medir(programa); }, [&] { return medir(vara); }, 5);
  std::printf("\n");
  medicion::imprimirTiempos("lote generado, revisado, copiado y exportado", r.programa);
  medicion::imprimirTiempos("INSERT ... SELECT, UPDATE y COPY", r.vara);
  medicion::imprimirRelacion("lote / INSERT, UPDATE y COPY", r.relaciones(), 3.0);
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
  return 0;
}
