// Typing in the jurisdiction and issuing-unit boxes of the income windows
// over the large municipality: every keystroke looks the descriptions up
// again. Each key is timed from the key press to the description shown
// (the other-income window: jurisdiction and issuing unit, while a new
// document is entered; the income-by-collection window: jurisdiction),
// against plain libpq running the same lookups on the same connection.
// Target: under 10 ms per keystroke.
//
// Needs PG* variables pointing at a database loaded by scripts/db --demo,
// as a superuser. A database without the large municipality gets it first
// (scripts/db --volumen N, default 11); later runs find it there. Nothing
// is written: every entry is rolled back. Reports; never fails on time.
//   bench_ingresos [N]

#include "ConexionBench.h"
#include "Medicion.h"
#include "access/Despachador.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Globales.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/income/TareasIngresos.h"
#include "treasury/income/frmIngresosDINClearing.h"
#include "treasury/income/frmIngresosRecaudacionClearing.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <libpq-fe.h>

namespace {

QString raiz() { return qEnvironmentVariable("QB_RAIZ", QStringLiteral(QB_RAIZ_FUENTES)); }

QStringList columna(const QString& sql) {
  QStringList r;
  plataforma::Recordset rs;
  if (!rs.abrir(*ConexionPrincipal, sql)) return r;
  for (; !rs.Eof(); rs.MoveNext()) r << rs.campo(0).texto();
  return r;
}

// Seconds plain libpq takes to run `sqls` one after the other on the
// program's own connection.
double libpq(const QStringList& sqls) {
  auto* pg = static_cast<PGconn*>(ConexionPrincipal->nativo());
  const double s = medicion::segundos([&] {
    for (const QString& sql : sqls) PQclear(PQexec(pg, sql.toUtf8().constData()));
  });
  ConexionPrincipal->reanudar();
  return s;
}

// The lookups one keystroke makes, as the windows write them.
QStringList consultas(const QString& juris, const QString& unidad, bool conUnidad) {
  QStringList r{QStringLiteral("SELECT denominacion FROM OWNER_NALVO.Jurisdicciones WHERE jurisdiccion='") + juris +
                QStringLiteral("' AND seleccionable='S'")};
  if (conUnidad)
    r << QStringLiteral("SELECT descripcion FROM OWNER_NALVO.Dependencias WHERE codigo='") + unidad +
             QStringLiteral("' AND jurisdiccion='") + juris + '\'';
  return r;
}

// Types `texto` key by key into the window's box with the focus, timing
// each key. The window's own focus child: without a window manager the
// window may never become the active one.
void teclear(QWidget& ventana, const QString& texto, std::vector<double>& tiempos) {
  for (const QChar c : texto) {
    QWidget* caja = ventana.focusWidget();
    if (!caja) return;
    tiempos.push_back(medicion::segundos([&] { QTest::keyClick(caja, c.toLatin1()); }));
  }
}

// Clears the box and gives it the focus.
void vaciar(controles::MyTextBox* caja) {
  caja->setText(QString());
  Func_NalvoGeneral::DarFoco(caja);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 11;
  plataforma::InteraccionGuionada* guion = medicion::instalarGuion();
  if (!medicion::conectarPrincipal(QStringLiteral("bench_ingresos"))) return 1;
  if (columna(QStringLiteral("SELECT to_regclass('public.qb_volumen') IS NOT NULL")).value(0) != QStringLiteral("t")) {
    std::printf("generando el municipio de volumen %d...\n", n);
    ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(raiz() + QStringLiteral("/scripts/db"), {QStringLiteral("--volumen"), QString::number(n)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
      medicion::fallo("falló scripts/db --volumen %d\n", n);
      return 1;
    }
  }
  ConexionPrincipal->ejecutar(QStringLiteral("COMMIT"));
  for (auto* c : {&ConexionAuditoria, &ConexionAuxiliar}) {
    plataforma::ParametrosConexion p;
    p.usuario = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
    p.clave = qEnvironmentVariable("PGPASSWORD");
    *c = std::make_unique<plataforma::Conexion>();
    if (!(*c)->abrir(p)) return 1;
  }
  medicion::sesionDemo();
  TareasIngresos::RegistrarVentanas();
  Glob_QMB::RegistrarEnDespachador();

  // Jurisdictions of the large municipality, spread over its range.
  const QStringList jurisdicciones = columna(
      QStringLiteral("SELECT jurisdiccion FROM owner_nalvo.jurisdicciones WHERE jurisdiccion LIKE '113%' "
                     "ORDER BY md5(jurisdiccion) LIMIT ") +
      QString::number(medicion::kRondas));
  const int totalJuris = columna(QStringLiteral("SELECT count(*) FROM owner_nalvo.jurisdicciones")).value(0).toInt();
  const int totalUnidades = columna(QStringLiteral("SELECT count(*) FROM owner_nalvo.dependencias")).value(0).toInt();
  if (jurisdicciones.isEmpty()) {
    medicion::fallo("no hay jurisdicciones del municipio de volumen\n");
    return 1;
  }
  const QString unidad = QStringLiteral("0302");

  std::vector<double> teclasDIN, teclasREDO, varaDIN, varaREDO;
  std::vector<double> relacionesDIN, relacionesREDO;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmIngresosDINClearing&>(d);
    v.show();
    // A new document of kind "Normal": the collection point and jurisdiction open.
    v.InicializarBusqueda(true);
    v.cl->SetEstadoABM(kAgregando, true, true);
    v.TipoOperacion = 1;
    for (int s : {0, 4, 1}) v.HabilitarSeccion(s, false, false, true);
    v.AjustarTiposDeIngreso();
    v.Cbo[13]->setCurrentIndex(0);
    v.EntradaEnSeccion(2, true, true);
    for (int ronda = 0; ronda < medicion::kRondas; ++ronda) {
      const QString juris = jurisdicciones[ronda % jurisdicciones.size()];
      std::vector<double> programa;
      vaciar(v.Mtb[8]);
      vaciar(v.Mtb[7]);
      teclear(v, juris, programa);
      teclear(v, unidad, programa);  // the issuing unit took the focus when the jurisdiction was found
      if (v.Mtb[19]->Text().isEmpty() || v.Mtb[20]->Text().isEmpty())
        std::printf("  sin descripción para %s / %s\n", qPrintable(juris), qPrintable(unidad));
      // The same lookups through libpq, keystroke by keystroke.
      std::vector<double> vara;
      for (int i = 1; i <= juris.size(); ++i) vara.push_back(libpq(consultas(juris.left(i), QString(), true)));
      for (int i = 1; i <= unidad.size(); ++i) vara.push_back(libpq(consultas(juris, unidad.left(i), true)));
      const auto p = medicion::resumir(programa);
      const auto y = medicion::resumir(vara);
      relacionesDIN.push_back(p.mediana / y.mediana);
      teclasDIN.insert(teclasDIN.end(), programa.begin(), programa.end());
      varaDIN.insert(varaDIN.end(), vara.begin(), vara.end());
    }
    v.cl->sesion().ejecutar(QStringLiteral("ROLLBACK"));
    v.cl->SetEstadoABM(kBuscando, true, true);
    v.InicializarBusqueda(true);
    v.close();
    return 0;
  });
  Despachador::Despachar(170);

  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmIngresosRecaudacionClearing&>(d);
    v.show();
    v.InicializarBusqueda(true);
    v.cl->SetEstadoABM(kAgregando, true, true);
    v.TipoOperacion = 1;
    v.EntradaEnSeccion(3, true, true);
    v.MtbTapa->setText(QStringLiteral("990001"));
    v.EntradaEnSeccion(0, true, true);
    for (int ronda = 0; ronda < medicion::kRondas; ++ronda) {
      const QString juris = jurisdicciones[ronda % jurisdicciones.size()];
      std::vector<double> programa;
      vaciar(v.Mtb[6]);
      teclear(v, juris, programa);
      if (v.Mtb[12]->Text().isEmpty()) std::printf("  sin descripción para %s\n", qPrintable(juris));
      // The window looks the description up on the key and again on the change.
      std::vector<double> vara;
      for (int i = 1; i <= juris.size(); ++i) {
        QStringList dos = consultas(juris.left(i - 1), QString(), false);
        dos << consultas(juris.left(i), QString(), false);
        vara.push_back(libpq(dos));
      }
      relacionesREDO.push_back(medicion::resumir(programa).mediana / medicion::resumir(vara).mediana);
      teclasREDO.insert(teclasREDO.end(), programa.begin(), programa.end());
      varaREDO.insert(varaREDO.end(), vara.begin(), vara.end());
    }
    v.cl->sesion().ejecutar(QStringLiteral("ROLLBACK"));
    v.cl->SetEstadoABM(kBuscando, true, true);
    v.InicializarBusqueda(true);
    v.close();
    return 0;
  });
  Despachador::Despachar(138);

  std::printf("descripciones por tecla (%d jurisdicciones, %d unidades emisoras; %zu teclas por ventana):\n",
              totalJuris, totalUnidades, teclasDIN.size());
  medicion::imprimirTiempos("Otros Ingresos: tecla (objetivo < 10 ms)", teclasDIN);
  medicion::imprimirTiempos("  las mismas consultas por libpq", varaDIN);
  medicion::imprimirRelacion("  mediana de la tecla / libpq", relacionesDIN, 1.5);
  medicion::imprimirTiempos("Ingresos por recaudación: tecla (< 10 ms)", teclasREDO);
  medicion::imprimirTiempos("  las mismas consultas por libpq", varaREDO);
  medicion::imprimirRelacion("  mediana de la tecla / libpq", relacionesREDO, 1.5);
  for (const QString& t : guion->textos()) std::printf("mensaje: %s\n", qPrintable(t));
  ConexionAuxiliar.reset();
  ConexionAuditoria.reset();
  ConexionPrincipal.reset();
  return 0;
}
