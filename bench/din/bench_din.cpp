// The internal-debt income document (DIN) of a cancellation on the large
// municipality (scripts/db --volumen N: db/volumen/97 gives 10N payment
// cancellations their DIN, the last one of 5N resource and 5N clearing
// lines, 500 and 500 at N = 100), each against the same work done the
// plainest way on the same open connection, in alternated rounds:
//  1. loading that DIN in its window, as the cancellation's button opens it
//     in consultation (header, resource lines with their names, clearing
//     lines, both totals, the third tab, the check of deposited clearing
//     lines, the jurisdiction's and issuing unit's names: nine statements),
//     against the same nine SELECTs sent through libpq; target within 2x,
//     under 500 ms;
//  2. saving a new DIN of the same 500 + 500 lines written under the
//     provisional number (Ingresos::GrabarDIN as the window's "Grabar" calls
//     it: the number read NOWAIT, header, clearing and resource lines moved
//     to it, QMB_IP_ON_LINE_REGISTRACION, the domain advanced), against the
//     same moves by INSERT ... SELECT, UPDATE and DELETE, the registration
//     CALL and the domain's UPDATE through libpq; target within 3x, under
//     1 s. Every round is undone (back to "SAVEPOINT DIN").
//
// Needs PG* variables pointing at a cluster whose template (QB_PLANTILLA,
// else PGDATABASE, else qb_plantilla) holds the schema and the demo, as a
// superuser; the first run makes qb_caja_<N> from it (a few minutes), later
// runs and bench_caja and bench_libro_bancos find it.
//   bench_din [N] [R]  default 100; R rounds of the load (default 7): the
//                      load takes milliseconds, so a shared machine's
//                      spread needs more rounds to settle

#include "BaseVolumen.h"
#include "ConexionBench.h"
#include "LibpqBench.h"
#include "Medicion.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "platform/Interaccion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/income/GrabacionIngresos.h"
#include "treasury/income/TareasIngresos.h"
#include "treasury/income/frmDINCancelacionesClearing.h"

#include <QApplication>
#include <QDate>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>

namespace {

using medicion::ejecutar;
using medicion::valor;

const QString kCampos = QStringLiteral(
    "ejercicio,nro_orden,docu_tipo,docu_nro,fecha_doc,fecha_de_registro,boca_recauda,jurisdiccion,dependencia,asiento,"
    "contribuyente,nro_contrib,fecha_anul,tipo_de_ingreso,estado");

// A copy of DIN `nro` under the provisional number -1 and the internal
// number `orden`: its header, resource and clearing lines, not yet saved.
QString copiaProvisoria(long long nro, long long ordenOriginal, long long orden) {
  return QStringLiteral(
             "INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro,"
             " boca_recauda, jurisdiccion, dependencia, tipo_de_ingreso, contribuyente, nro_contrib)"
             " SELECT ejercicio, %3, docu_tipo, -1, current_date, current_date, boca_recauda, jurisdiccion, dependencia,"
             " tipo_de_ingreso, contribuyente, nro_contrib FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND"
             " docu_tipo='DIN' AND docu_nro=%1;"
             " INSERT INTO owner_nalvo.recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase,"
             " concepto, subconcepto, forma_de_pago, clearing, importe, estado_recurso, tipo_rec, concepto_di)"
             " SELECT ejercicio, nro_orden, docu_tipo, -1, tipo, clase, concepto, subconcepto, forma_de_pago, clearing,"
             " importe, 'N', tipo_rec, concepto_di FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 AND"
             " docu_tipo='DIN' AND docu_nro=%1;"
             " INSERT INTO owner_nalvo.qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado)"
             " SELECT ejercicio, %3, nro_orden_cle, clering, importe, 'N' FROM owner_nalvo.qmb_clering_comp WHERE"
             " ejercicio=2026 AND docu_nro_ing=%2")
      .arg(nro)
      .arg(ordenOriginal)
      .arg(orden);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const int rondasCarga = argc > 2 ? std::max(1, std::atoi(argv[2])) : medicion::kRondas;
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::sesionEnVolumen(QStringLiteral("qb_caja"), n, QStringLiteral("Quimbalda|bench|din|0"))) return 1;
  if (!medicion::abrirHoyEnCalendario()) return 1;
  TareasIngresos::RegistrarVentanas();
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());

  // The volume's largest cancellation DIN.
  const QString nroTexto = valor(QStringLiteral(
      "SELECT i.docu_nro FROM owner_nalvo.ingresos i WHERE i.ejercicio=2026 AND i.docu_tipo='DIN' AND"
      " i.tipo_de_ingreso='D' AND i.nro_cance IS NOT NULL ORDER BY (SELECT count(*) FROM owner_nalvo.recursos_percibidos r"
      " WHERE r.ejercicio=i.ejercicio AND r.docu_tipo=i.docu_tipo AND r.docu_nro=i.docu_nro) DESC, i.docu_nro DESC LIMIT 1"));
  const long long nro = nroTexto.toLongLong();
  const long long ordenOriginal = valor(QStringLiteral("SELECT nro_orden FROM owner_nalvo.ingresos WHERE ejercicio=2026"
                                                       " AND docu_tipo='DIN' AND docu_nro=%1").arg(nro)).toLongLong();
  const QString lineas = valor(QStringLiteral("SELECT (SELECT count(*) FROM owner_nalvo.recursos_percibidos WHERE"
                                              " ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=%1) || '/' || (SELECT"
                                              " count(*) FROM owner_nalvo.qmb_clering_comp WHERE ejercicio=2026 AND"
                                              " docu_nro_ing=%2)").arg(nro).arg(ordenOriginal));
  const QString documentos = valor(QStringLiteral("SELECT count(*) FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND"
                                                  " docu_tipo='DIN' AND tipo_de_ingreso='D'"));
  if (nro <= 0 || lineas.section('/', 0, 0).toInt() < 5 * n) {
    medicion::fallo("no hay un DIN de cancelación de %d líneas (%s): cargue la base con scripts/db --volumen N\n", 5 * n,
                    qPrintable(lineas));
    return 1;
  }
  const QString deuda = valor(QStringLiteral("SELECT sum(importe) FROM owner_nalvo.recursos_percibidos WHERE"
                                             " ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=%1").arg(nro));
  ejecutar(QStringLiteral("ROLLBACK"));

  // 1. The load, in the window the cancellation's button opens.
  medicion::Rondas carga;
  int filasRecursos = 0, filasClearing = 0;
  QString camposMaestro;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmDINCancelacionesClearing&>(d);
    v.show();  // the first showing loads the document once: both sides' caches warm
    QApplication::processEvents();
    camposMaestro = v.cl->pfsCamposINSERTTodos;
    // The window's own statements, as it ran them.
    QList<QByteArray> consultas;
    consultas << (QStringLiteral("SELECT ") + v.cl->pfsCamposSELECT +
                  QStringLiteral(" FROM owner_nalvo.Ingresos WHERE ejercicio=2026 AND Docu_Tipo='DIN' AND Docu_Nro=%1")
                      .arg(nro))
                     .toUtf8();
    for (int i : {0, 1, 2}) consultas << v.clDetalles[size_t(i)]->pfsQuery.toUtf8();
    consultas << QStringLiteral("SELECT COALESCE(SUM(importe),0) FROM owner_nalvo.Recursos_Percibidos RP WHERE"
                                " RP.ejercicio=2026 and RP.docu_tipo='DIN' and RP.docu_nro=%1").arg(nro).toUtf8();
    consultas << QStringLiteral("SELECT COALESCE(SUM(importe),0) FROM owner_nalvo.qmb_clering_comp C WHERE"
                                " C.ejercicio=2026 and C.docu_nro_ing=%1").arg(ordenOriginal).toUtf8();
    // Whether a clearing line was deposited (the buttons' check).
    consultas << QStringLiteral("SELECT COUNT(1) FROM owner_nalvo.qmb_clering_comp WHERE ejercicio=2026 and"
                                " docu_nro_ing=%1 and (estado='A' OR estado='C')").arg(ordenOriginal).toUtf8();
    // The names of the jurisdiction and the issuing unit shown.
    consultas << QStringLiteral("SELECT denominacion FROM owner_nalvo.Jurisdicciones WHERE jurisdiccion='%1' AND"
                                " seleccionable='S'").arg(v.Mtb[7]->Text()).toUtf8();
    consultas << QStringLiteral("SELECT descripcion FROM owner_nalvo.Dependencias WHERE codigo='%1' AND"
                                " jurisdiccion='%2'").arg(v.Mtb[8]->Text(), v.Mtb[7]->Text()).toUtf8();
    carga = medicion::alternar(
        [&] {
          return medicion::segundos([&] {
            v.LevantaMaestroLocal(2026, QStringLiteral("DIN"), nro, true, false);
            QApplication::processEvents();
          });
        },
        [&] {
          double s = 0;
          for (const QByteArray& c : consultas) s += medicion::sql(pg, c);
          return s;
        },
        rondasCarga);
    filasRecursos = v.Grilla()->model() ? v.Grilla()->model()->rowCount() : 0;
    filasClearing = v.GrillaClearing->model() ? v.GrillaClearing->model()->rowCount() : 0;
    ConexionPrincipal->reanudar();
    v.hide();
    return 0;
  });
  ejecutar(QStringLiteral("SAVEPOINT DIN"));
  Glob_QMB::AbrirDinCancelacion(QStringLiteral("frmDINCancelacionesClearing"),
                                QStringLiteral("FrmIngresosRecaudacionItems"), QStringLiteral("CANCELACION_ORDEN_PAGO"),
                                QVariant(nro), plataforma::Decimal::desdeTextoOCero(deuda), kCampos, true);
  ejecutar(QStringLiteral("ROLLBACK"));
  if (filasRecursos < 5 * n || filasClearing < 5 * n)
    medicion::fallo("la ventana mostró %d recursos y %d clearing\n", filasRecursos, filasClearing);

  // 2. The save of a new DIN of the same lines, undone after each round.
  const QDate hoy = QDate::currentDate();
  long long numeroPrograma = 0;
  QString entradaPrograma, entradaSQL;
  const QString sumaEntrada = QStringLiteral(
      "SELECT count(*) || '/' || sum(importe_debe) FROM owner_nalvo.asientos_reng r WHERE r.ejercicio=2026 AND"
      " r.asiento=(SELECT asiento FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=%1)");
  const auto preparar = [&]() -> long long {
    ejecutar(QStringLiteral("SAVEPOINT DIN"));
    const long long orden = valor(QStringLiteral("SELECT nextval('owner_nalvo.nroorden_ingresos_seq')")).toLongLong();
    ejecutar(copiaProvisoria(nro, ordenOriginal, orden));
    return orden;
  };
  const medicion::Rondas grabacion = medicion::alternar(
      [&] {
        const long long orden = preparar();
        Ingresos::PedidoGrabacion p;
        p.enCancelacion = true;
        p.alta = true;
        p.clave = {2026, QStringLiteral("DIN"), -1};
        p.nroOrden = orden;
        p.camposMaestro = camposMaestro;
        p.fecha = hoy;
        p.actualizarMaestro = [] { return true; };
        Ingresos::Grabacion g;
        const double s = medicion::segundos([&] { g = Ingresos::GrabarDIN(p); });
        if (g.resultado != Ingresos::ResultadoGrabacion::Grabada) medicion::fallo("GrabarDIN no grabó\n");
        numeroPrograma = g.numero;
        entradaPrograma = valor(sumaEntrada.arg(g.numero));
        ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT DIN"));
        return s;
      },
      [&] {
        const long long orden = preparar();
        const QString numero =
            valor(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='QMB\\DIN\\2026'"));
        const QByteArray vara =
            QStringLiteral(
                "SELECT valor FROM owner_nalvo.secuencias WHERE dominio='QMB\\DIN\\2026' FOR UPDATE NOWAIT;"
                " INSERT INTO owner_nalvo.ingresos (%3) SELECT %4 FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND"
                " docu_tipo='DIN' AND docu_nro=-1;"
                " UPDATE owner_nalvo.qmb_clering_comp SET docu_nro_ing=%2 WHERE ejercicio=2026 AND docu_nro_ing=%2;"
                " UPDATE owner_nalvo.recursos_percibidos SET docu_nro=%1 WHERE ejercicio=2026 AND docu_tipo='DIN' AND"
                " docu_nro=-1;"
                " DELETE FROM owner_nalvo.ingresos WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=-1;"
                " CALL owner_nalvo.qmb_ip_on_line_registracion(2026, 'DIN', %1, 'A', DATE '%5');"
                " UPDATE owner_nalvo.secuencias SET valor=valor+1 WHERE dominio='QMB\\DIN\\2026'")
                .arg(numero)
                .arg(orden)
                .arg(kCampos, QString(kCampos).replace(QStringLiteral("docu_nro"), numero),
                     hoy.toString(QStringLiteral("yyyy-MM-dd")))
                .toUtf8();
        const double s = medicion::sql(pg, vara);
        ConexionPrincipal->reanudar();
        entradaSQL = valor(sumaEntrada.arg(numero));
        ejecutar(QStringLiteral("ROLLBACK TO SAVEPOINT DIN"));
        return s;
      });
  ejecutar(QStringLiteral("ROLLBACK"));
  if (entradaPrograma.isEmpty() || entradaPrograma != entradaSQL)
    medicion::fallo("las entradas difieren: %s / %s\n", qPrintable(entradaPrograma), qPrintable(entradaSQL));

  std::printf("DIN de cancelación (%s DIN de deuda interna; el cargado, %lld, de %s líneas de recursos/clearing):\n",
              qPrintable(documentos), nro, qPrintable(lineas));
  medicion::imprimirRelacion("cargar el DIN en su ventana/sus SELECT por libpq", carga.relaciones(), 2.0);
  medicion::imprimirTiempos("cargar el DIN (objetivo < 500 ms)", carga.programa);
  std::printf("  (la ventana mostró %d recursos y %d líneas de clearing)\n", filasRecursos, filasClearing);
  medicion::imprimirRelacion("grabar un DIN nuevo/INSERT ... SELECT, UPDATE, CALL", grabacion.relaciones(), 3.0);
  medicion::imprimirTiempos("grabar el DIN (objetivo < 1 s)", grabacion.programa);
  medicion::imprimirTiempos("grabar por libpq", grabacion.vara);
  std::printf("  (número %lld; asiento de la registración, renglones/debe: %s)\n", numeroPrograma,
              qPrintable(entradaPrograma));
  for (const QString& t : guion->textos()) std::printf("mensaje: %s\n", qPrintable(t));
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
