// The cancellation and retention listings of the demo municipality: task
// 190 from the menu, each of its listings' totals against the same sums in
// SQL; the cancelled orders of task 196 filled, counted and printed for the
// user alone; task 117 under its own title; the retentions of task 191 and
// their summary by deduction; the cancellation lookup of the payment window;
// the filters no window opens.

#include "reports/BaseInformes.h"

#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/frmSeleccion.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "reports/frmRptGenerico.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/listings/TareasListados.h"
#include "treasury/listings/frmFiltroEgresosCancelaciones.h"
#include "treasury/listings/frmFiltroEgresosRetImpos.h"
#include "treasury/listings/frmFiltroOPCanceladas.h"
#include "treasury/listings/frmFiltroProveedores.h"
#include "treasury/listings/frmfiltroTransfBanco.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::RptActivo;
using Func_NalvoImpresion::TextoErrorReporte;

namespace {

// Text of the one value a query yields. The tests compare figures as text, so a count from here
// matches QString::number() of a count taken in C++.
QString sql(const QString& consulta) { return Func_NalvoGeneral::ObtenerValorSQL(consulta).texto(); }

// An amount as the listings write it: "1.234.567,89".
QString importe(const QString& numero) {
  // PostgreSQL does the rounding, in numeric, so no binary floating point creeps into the expected
  // amount, and the text comes back with two decimals. An empty argument is replaced by 0
  // beforehand, because round(coalesce(, 0)) would not parse.
  QString t = sql(QStringLiteral("SELECT round(coalesce(%1, 0)::numeric, 2)::text").arg(numero.isEmpty() ? QStringLiteral("0") : numero));
  const bool negativo = t.startsWith(u'-');
  // The sign comes off before the digits are grouped and goes back at the end. Left in place it
  // would count as a digit: "-123456" would turn into "-.123.456".
  if (negativo) t.remove(0, 1);
  QString entero = t.section(u'.', 0, 0);
  // Points go in from the right, so an insertion does not shift the positions still to come.
  // "1234567" gets one at 4, then at 1, giving "1.234.567"; stopping above 0 keeps "123456" from
  // starting with a point.
  for (int i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, u'.');
  return (negativo ? QStringLiteral("-") : QString()) + entero + u',' + t.section(u'.', 1, 1);
}

// Fixture for tests that drive the listings through their real windows. SetUp prepares the report
// files, the registrations and the global year and user; desdeElMenu runs a whole task and hands
// back the text of its PDFs, which each test then compares with figures taken straight from SQL.
class ListadosCancelaciones : public pruebas::BaseInformes {
 protected:
  void SetUp() override {
    BaseInformes::SetUp();
    // A skip or fatal failure inside the base SetUp leaves only that function, so it has to be
    // tested here; otherwise the lines below would work on an installation or a connection that
    // may not be there.
    if (IsSkipped() || HasFatalFailure()) return;
    // The report files are copied from the tree named by QB_RAIZ into this test's own installation
    // folder, so that variable must point to the project root.
    pruebas::copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
    // Both registrations come before a test calls Despachador::Despachar, which is how desdeElMenu
    // opens a task. TearDown drops them again so that they do not carry over into the next test.
    TareasListados::RegistrarVentanas();
    Func_NalvoInvocaciones::RegistrarConsultasEnDespachador();
    // The year is fixed because the SQL that the tests compare against has 2026 written into it;
    // the two must change together.
    EjercicioActual = 2026;
    // The code is looked up rather than written down. Tests of the cancelled orders use it to pick
    // this user's rows out of a table that holds those of several users.
    CodUsuario = sql(QStringLiteral("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario='DEMO'")).toInt();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    BaseInformes::TearDown();
  }
  // Makes the script that stands in for a person at the print preview: it exports the report now
  // active to `pdf` and closes the dialog as accepted. The path is captured by value because the
  // script runs later, when the caller's string may be gone.
  static std::function<int(QDialog&)> guardarVista(const QString& pdf) {
    return [pdf](QDialog&) {
      EXPECT_TRUE(RptActivo().exportarPdf(pdf)) << RptActivo().error().texto().toStdString();
      return int(QDialog::Accepted);
    };
  }
  // Clicks near the left edge, on the box itself, since the middle of a wide check box can lie
  // beyond its text, where a click does nothing. It is a real click: a second one unticks the row,
  // and a disabled row stays as it was.
  static void tildar(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2)); }
  // A task from the menu: the query window filtered by `filtrar`, each of
  // its queries printed to a PDF; their texts by query name.
  std::map<QString, QString> desdeElMenu(int tarea, const std::function<void(VentanaFiltro&)>& filtrar,
                                         std::vector<int> respuestas = {}) {
    // The modal scripts run in the order they were queued, each while its dialog is open. Here
    // that is the query window, then the filter its button opens, then one preview for each query
    // printed.
    pruebas::GuionInteraccion guion;
    // Answers for the message boxes the task raises, such as the confirmation of how many orders
    // will be printed. Tasks that ask nothing leave the list empty.
    guion->respuestasMensaje = respuestas;
    QTemporaryDir dir;
    // Shared by the two scripts: the first sets it, the second filters through it. As a QPointer
    // it turns null if the window is destroyed, so the read after the dispatch can tell whether
    // the filter still exists.
    QPointer<VentanaFiltro> filtro;
    QStringList codigos;
    // Plays the whole visit to the query window. It is still running while the filter and the
    // previews open on top of it, because the clicks below do not return until those dialogs
    // close.
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<frmRptGenerico&>(d);
      // Taken before the click on CmdFiltrar: that click runs the filter's script, which needs the
      // pointer already set.
      filtro = v.FormFiltroImpresion.data();
      v.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
      QTest::mouseClick(v.CmdFiltrar, Qt::LeftButton);
      // Goes through the combo entry by entry, so a query added to the task is printed too and
      // changes the size of the returned map, which the tests check.
      for (int i = 0; i < v.CboNomConsultas->count(); ++i) {
        v.CboNomConsultas->setCurrentIndex(i);
        const QString codigo = controles::codigoItemCombo(*v.CboNomConsultas, i);
        codigos << codigo;
        // Queued before the click, because the preview opens inside it. The query's code names the
        // file and later becomes the key of the returned text.
        guion->guionesModales.push_back(guardarVista(dir.filePath(codigo + ".pdf")));
        QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
      }
      // Escape closes the query window the way a user would, and the dialog's own result then goes
      // back to the code that opened it.
      QTest::keyClick(&v, Qt::Key_Escape);
      return d.result();
    });
    // The filter's script: the test's `filtrar` fills in the rows, then CmdAceptar is clicked.
    // `filtrar` must leave values the filter accepts, as nothing here handles a refusal.
    guion->guionesModales.push_back([&](QDialog& d) {
      d.show();
      filtrar(*filtro);
      QTest::mouseClick(filtro->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      return d.result();
    });
    CodFormularioActual = QString::number(tarea);
    // Both scripts must be queued by now: the windows are modal, so the whole visit takes place
    // inside this call and the checks below see its outcome.
    Despachador::Despachar(tarea);
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
    // Copied into the fixture because the script object ends with this function, while the tests
    // look at the messages after it returns.
    mensajes = guion->textos();
    condicion = filtro ? filtro->sSQLWhereFiltroConsulta : QString();
    std::map<QString, QString> textos;
    // The PDFs are read here since the temporary folder, and they with it, goes when the function
    // returns. Callers receive plain text.
    for (const QString& c : codigos) {
      const QString pdf = dir.filePath(c + ".pdf");
      pruebas::conservar(pdf, QStringLiteral("cancelaciones_") + c + QStringLiteral(".pdf"));
      textos[c] = pruebas::textoPdf(pdf);
    }
    return textos;
  }
  // Texts of the message boxes raised during the last desdeElMenu call, for tests that check a
  // count shown to the user or that nothing was asked.
  QStringList mensajes;
  QString condicion;
};

// Task 190 with a supplier range: every listing prints by its query name,
// its count and total those of the same DISTINCT rows in SQL.
TEST_F(ListadosCancelaciones, Tarea190CadaListadoConLosTotalesDeSQL) {
  // Row 0 comes ticked and locked. The order row is locked too when the filter is opened from the
  // menu, whereas the lookup of kind OP, tested further down, finds it enabled. Row 9 is the
  // supplier range, the same 100 to 130 as in the SQL below.
  const auto textos = desdeElMenu(190, [](VentanaFiltro& v) {
    auto& f = static_cast<frmFiltroEgresosCancelaciones&>(v);
    EXPECT_TRUE(f.Check[0]->isChecked());
    EXPECT_FALSE(f.Check[0]->isEnabled());
    EXPECT_FALSE(f.Check[frmFiltroEgresosCancelaciones::kFilaOrden]->isEnabled());
    tildar(f.Check[9]);
    f.Desde(9)->setValor(QStringLiteral("100"));
    f.Hasta(9)->setValor(QStringLiteral("130"));
  });
  // Fatal, because the loop below fetches texts with at(), which throws for a missing name. The
  // exact number also catches a listing that appears without a case here.
  ASSERT_EQ(textos.size(), 5u);
  const QString donde = QStringLiteral(" WHERE ejercicio=2026 AND cod_prov BETWEEN 100 AND 130");
  // Each listing with its title, the columns that make one of its rows distinct, its view and the
  // column it adds up. The column list decides the expected count: two rows of the view that
  // differ just in the backing document are one row for a listing without that column and two for
  // EGRESOS_CANCE_OP_DOCRESP.
  const struct {
    const char* consulta;
    const char* titulo;
    const char* columnas;
    const char* vista;
    const char* importe;
  } casos[] = {
      {"EGRESOS_CANCE_OP_GRAL", "Listado de Cancelación de Ordenes de Pago",
       "nro_cance, cod_prov, estado, fecha_de_registro, docu_tipo, docu_nro, pagado, razon_social, importetotalcance",
       "qmb_vis_egresos_canceop", "importetotalcance"},
      {"EGRESOS_CANCE_OP_NROCANCE", "Listado de Cancelación de Ordenes de Pago",
       "nro_cance, cod_prov, estado, fecha_de_registro, docu_tipo, docu_nro, pagado, razon_social, importetotalcance",
       "qmb_vis_egresos_canceop", "importetotalcance"},
      {"EGRESOS_CANCE_OD_GRAL", "Listado de Cancelación de Ordenes de Devolución",
       "nro_cance, cod_prov, estado, fecha_de_registro, docu_tipo, docu_nro, pagado, razon_social, importe",
       "qmb_vis_egresos_canceod", "importe"},
      {"EGRESOS_CANCE_OD_NROCANCE", "Listado de Cancelación de Ordenes de Devolución",
       "nro_cance, cod_prov, estado, fecha_de_registro, docu_tipo, docu_nro, pagado, razon_social, importe",
       "qmb_vis_egresos_canceod", "importe"},
      {"EGRESOS_CANCE_OP_DOCRESP", "LISTADO DE CANCELACIONES POR DOC. RESPALDATORIO",
       "nro_cance, estado, fecha_de_registro, pagado, importe, tipo_doc_resp, nro_doc_resp", "qmb_vis_egresos_canceop",
       "importe"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.consulta);
    const QString texto = textos.at(QString::fromLatin1(c.consulta));
    // DISTINCT goes inside the subquery so that the count and the sum are taken over the same
    // reduced rows. Summing the view directly would add a cancellation once for each of its
    // repeated rows.
    const QString filas = QStringLiteral("(SELECT DISTINCT %1 FROM owner_nalvo.%2 %3) q")
                              .arg(QString::fromLatin1(c.columnas), QString::fromLatin1(c.vista), donde);
    const QString cuenta = sql(QStringLiteral("SELECT count(*) FROM ") + filas);
    // coalesce turns the sum of no rows into 0, which importe() writes as "0,00".
    const QString suma = sql(QStringLiteral("SELECT coalesce(sum(%1), 0) FROM ").arg(QString::fromLatin1(c.importe)) + filas);
    // Case is ignored because the titles are written in capitals in one case and in mixed case in
    // the others.
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de registros: ") + cuenta)) << cuenta.toStdString() << "\n"
                                                                                << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total: ") + importe(suma))) << importe(suma).toStdString() << "\n"
                                                                            << texto.toStdString();
  }
  // Proves the supplier range has payment order cancellations. Without it, empty listings and zero
  // totals would agree with SQL and the test would show nothing.
  EXPECT_GT(sql("SELECT count(*) FROM owner_nalvo.qmb_vis_egresos_canceop" + donde).toInt(), 0);
}

// A from value above its to value: message 183, nothing accepted, nothing
// printed; an order number with a quote is a value, not SQL.
TEST_F(ListadosCancelaciones, RangoInvertidoDa183) {
  // The filter is used here without its query window, so the test itself gives the kind through
  // the property and calls CmdAceptar_Click directly.
  frmFiltroEgresosCancelaciones f;
  f.setProperty("TipoCance", QStringLiteral("OP"));
  pruebas::GuionInteraccion guion;
  // 20 to 10 is the inverted range. The row has to be ticked for its two values to count.
  tildar(f.Check[8]);
  f.Desde(8)->setValor(QStringLiteral("20"));
  f.Hasta(8)->setValor(QStringLiteral("10"));
  f.CmdAceptar_Click();
  // AceptoForm is what tells a caller whether to go on, so a refusal must leave it false as well
  // as show the message.
  EXPECT_FALSE(f.AceptoForm);
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos().value(0).contains(QStringLiteral("mayor que el valor final")));
  // Choosing "Anulado" locks the paid row; "Normal" opens it again, unticked.
  tildar(f.Check[frmFiltroEgresosCancelaciones::kFilaEstado]);
  // Index 0 is "Normal" and 1 is "Anulado". The paid row is ticked between the two choices, so the
  // checks can see that locking it also removes the tick and leaves no hidden condition on a
  // disabled row.
  f.Combo(frmFiltroEgresosCancelaciones::kFilaEstado)->setCurrentIndex(0);
  EXPECT_TRUE(f.Check[frmFiltroEgresosCancelaciones::kFilaPagado]->isEnabled());
  tildar(f.Check[frmFiltroEgresosCancelaciones::kFilaPagado]);
  f.Combo(frmFiltroEgresosCancelaciones::kFilaEstado)->setCurrentIndex(1);
  EXPECT_FALSE(f.Check[frmFiltroEgresosCancelaciones::kFilaPagado]->isChecked());
  EXPECT_FALSE(f.Check[frmFiltroEgresosCancelaciones::kFilaPagado]->isEnabled());
  // The kind chooses the order row's field; the listing names its kind.
  f.setProperty("TipoCance", QStringLiteral("EA"));
  // Changing the kind on a filter already in use must renew both the label the user sees and the
  // field the condition is built from; if one lagged behind, the row would filter by something
  // other than what it says.
  EXPECT_EQ(f.Check[frmFiltroEgresosCancelaciones::kFilaOrden]->text(), QStringLiteral("Deuda"));
  EXPECT_EQ(f.arrCampos.at(frmFiltroEgresosCancelaciones::kFilaOrden), QStringLiteral("VIS.Nro_Op"));
  EXPECT_EQ(f.ArmarListado(QStringLiteral("EGRESOS_CANCE_EA_GRAL"), {}, {})->titulo,
            QString::fromUtf8("Listado de Cancelación de Deudas de Ejercicios Anteriores"));
  // A query name the filter does not know gives an empty result, not a listing with default SQL.
  EXPECT_FALSE(f.ArmarListado(QStringLiteral("OTRA"), {}, {}));
}

// F3 on the payment window's cancellation number: the filter of kind OP,
// then the year's OP cancellations only.
TEST_F(ListadosCancelaciones, BusquedaDeCancelacionesDeOrdenesDePago) {
  pruebas::GuionInteraccion guion;
  frmFiltroEgresosCancelaciones filtro;
  // -1 cannot equal a count, so if the selection window never opens the comparison below fails.
  int filas = -1;
  // First dialog of the lookup: the filter, with its title and its order row set for kind OP. It
  // is accepted with no further row ticked, so its condition is just the one it starts with.
  guion->guionesModales.push_back([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Filtro Cancelación de Ordenes de Pago"));
    EXPECT_TRUE(filtro.Check[frmFiltroEgresosCancelaciones::kFilaOrden]->isEnabled());
    filtro.CmdAceptar_Click();
    return d.result();
  });
  // Second dialog: the pick list built from that condition. Its rows are counted and it is then
  // rejected, which is why SeleccionarCancelacion is expected to return false.
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmSeleccion&>(d);
    filas = v.Grilla()->model()->rowCount();
    return int(QDialog::Rejected);
  });
  int anio = 2026;
  long long nro = 0;
  EXPECT_FALSE(Glob_QMB::SeleccionarCancelacion(filtro, anio, nro, {}, QStringLiteral("OP")));
  // Kind OP of the lookup corresponds to tipo_cance 'P' in the table. Cancellations of other kinds
  // in the list would make the two counts differ.
  EXPECT_EQ(QString::number(filas),
            sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.egresos WHERE tipo_cance='P' AND ejercicio=2026")));
  EXPECT_TRUE(filtro.sSQLWhereFiltroConsulta.contains(QStringLiteral("VIS.Ejercicio")));
}

// Task 196 with the registration dates ticked and the paid dates not:
// message 275 with the user's count, the PDF's total the SQL sum. A second
// clerk, in his own session, has filled his rows for March first (and
// refills them while the first clerk's are there): neither print nor fill
// touches or shows the other's rows.
TEST_F(ListadosCancelaciones, Tarea196OrdenesDePagoCanceladasDelUsuario) {
  const QString desde = QStringLiteral("01/01/2026"), hasta = QStringLiteral("31/12/2026");
  // A second connection of its own, so the two clerks work in separate sessions and transactions
  // as they would on two machines.
  std::unique_ptr<plataforma::Conexion> otra;
  // The current user and password are kept aside while the other clerk connects, then put back so
  // that the rest runs as the first one. They are restored before the ASSERT, which leaves the
  // test at once if the connection failed.
  const QString usuario = UsuarioActual, clave = ContraseniaBase;
  const bool conectado = Func_NalvoGeneral::ConectarBase(otra, "CAJERO", "cajero");
  UsuarioActual = usuario;
  ContraseniaBase = clave;
  ASSERT_TRUE(conectado);
  const QString cajero = sql(QStringLiteral("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario='CAJERO'"));
  // Arguments are the user, the year, the registration dates from and to, and the paid dates from
  // and to. Empty strings leave a range open.
  const QString llenarMarzo = QStringLiteral(
      "CALL owner_nalvo.QMB_GENERAR_OP_CANCELADAS(%1, 2026, '01/03/2026', '31/03/2026', '', '')").arg(cajero);
  // There is no condition on the user, on purpose: run in the second clerk's session, it counts
  // what he can see. It keeps giving the same figure after the first clerk fills his rows only if
  // those stay hidden from him.
  const QString susFilas = QStringLiteral(
      "SELECT count(*) || '/' || coalesce(sum(importe_total), 0) FROM owner_nalvo.tmp_qmb_listado_op_canceladas");
  ASSERT_TRUE(otra->ejecutar(llenarMarzo));
  // Committed so that his rows are really in the table, visible to other transactions, when the
  // first clerk's fill runs. Uncommitted rows would not put that fill to the test.
  ASSERT_TRUE(otra->ejecutar(QStringLiteral("COMMIT")));
  const QString marzo = pruebas::valorSQL(*otra, susFilas);
  // The registration date of a cancellation is the earliest among its vouchers, hence the min()
  // over comprobantes.
  EXPECT_EQ(marzo.section(u'/', 0, 0),
            sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.orden_pago o JOIN owner_nalvo.egresos e ON "
                               "e.ejercicio=o.ejercicio AND e.nro_cance=o.nro_cance AND e.tipo_cance='P' WHERE "
                               "o.ejercicio=2026 AND (SELECT min(c.fecha_de_registro) FROM owner_nalvo.comprobantes c "
                               "WHERE c.ejercicio=e.ejercicio AND c.nro_cance=e.nro_cance) BETWEEN '2026-03-01' AND "
                               "'2026-03-31'")));
  // With no rows for March, the later checks that his rows are untouched would hold trivially.
  ASSERT_NE(marzo.section(u'/', 0, 0), QStringLiteral("0"));
  const auto textos = desdeElMenu(
      196,
      [&](VentanaFiltro& v) {
        auto& f = static_cast<frmFiltroOPCanceladas&>(v);
        // Row 5 is the registration dates and row 6 the paid dates. Row 6 is left alone and
        // checked to be unticked, since a paid range would drop orders the SQL below still counts.
        tildar(f.Check[5]);
        f.FechaDesde(5)->setValue(desde);
        f.FechaHasta(5)->setValue(hasta);
        EXPECT_FALSE(f.Check[6]->isChecked());
      },
      {plataforma::RespSi});
  ASSERT_EQ(textos.size(), 1u);
  const QString texto = textos.begin()->second;
  // The expected rows come from two sources: orders that point to their cancellation, and orders
  // reached through egresos_anulaciones. UNION ALL keeps an order found in both, for instance one
  // cancelled, annulled and cancelled again, so it counts and adds up twice. The upper limit
  // carries a time so that the last day is included.
  const QString filas = QStringLiteral(
      "(SELECT o.nro_op, o.importe_total FROM owner_nalvo.orden_pago o JOIN owner_nalvo.egresos e ON e.ejercicio=o.ejercicio"
      " AND e.nro_cance=o.nro_cance AND e.tipo_cance='P' WHERE o.ejercicio=2026 AND (SELECT min(c.fecha_de_registro) FROM"
      " owner_nalvo.comprobantes c WHERE c.ejercicio=e.ejercicio AND c.nro_cance=e.nro_cance) BETWEEN '2026-01-01' AND"
      " '2026-12-31 23:59:59' UNION ALL SELECT o.nro_op, o.importe_total FROM owner_nalvo.egresos_anulaciones a JOIN"
      " owner_nalvo.orden_pago o ON o.ejercicio=a.ejercicio AND o.nro_op=a.nro_op JOIN owner_nalvo.egresos e ON"
      " e.ejercicio=a.ejercicio AND e.nro_cance=a.nro_cance AND e.tipo_cance='P' WHERE a.ejercicio=2026 AND (SELECT"
      " min(c.fecha_de_registro) FROM owner_nalvo.comprobantes c WHERE c.ejercicio=e.ejercicio AND c.nro_cance=e.nro_cance)"
      " BETWEEN '2026-01-01' AND '2026-12-31 23:59:59') q");
  const QString cuenta = sql(QStringLiteral("SELECT count(*) FROM ") + filas);
  ASSERT_GT(cuenta.toInt(), 0);
  // One message, the confirmation with the count, answered with RespSi above. A second one would
  // mean a warning or an error.
  ASSERT_EQ(mensajes.size(), 1);
  EXPECT_TRUE(mensajes.value(0).contains(QStringLiteral("Se imprimirán ") + cuenta + QStringLiteral(" Orden/es")))
      << mensajes.value(0).toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("LISTADO DE ORDENES DE PAGO CANCELADAS"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Total: ") +
                             importe(sql(QStringLiteral("SELECT sum(importe_total) FROM ") + filas))))
      << texto.toStdString();
  // The rows in the table must be as many as the message announced and the listing added up, so
  // the three figures come from one and the same fill.
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_listado_op_canceladas WHERE cod_usuario=") +
                QString::number(CodUsuario)),
            cuenta);
  // The second clerk's rows are as he left them, and his refill while the
  // first clerk's rows stand leaves those alone.
  EXPECT_EQ(pruebas::valorSQL(*otra, susFilas), marzo);
  // The same fill repeated must give the same count and sum: it replaces the clerk's earlier rows
  // and does not add to them.
  ASSERT_TRUE(otra->ejecutar(llenarMarzo));
  EXPECT_EQ(pruebas::valorSQL(*otra, susFilas), marzo);
  // Committed before the first clerk's rows are counted again, so that any deletion made by this
  // refill would show in his session.
  ASSERT_TRUE(otra->ejecutar(QStringLiteral("COMMIT")));
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.tmp_qmb_listado_op_canceladas WHERE cod_usuario=") +
                QString::number(CodUsuario)),
            cuenta);
  // Nor may a clerk fill another's rows.
  EXPECT_FALSE(otra->ejecutar(QStringLiteral(
      "CALL owner_nalvo.QMB_GENERAR_OP_CANCELADAS(%1, 2026, '', '', '', '')").arg(CodUsuario)));
}

// The fill of tasks 196 and 118 against the rules written the plainest way
// (each order's registration date and paid state looked up by itself), for
// each combination of date ranges: the same rows, order for order.
TEST_F(ListadosCancelaciones, LlenadoDeOrdenesCanceladasComoLasReglas) {
  // %1 is the order table, %2 the cancellation type and %3 the date condition. The paid state
  // comes from the entry of egresos_pagado with the highest nro_orden: its date counts only when
  // that state is 'P', and a cancellation without entries gets 'X'. The supplier name is cut to 40
  // characters, as the stored one is.
  const QString reglas = QStringLiteral(
      "SELECT o.nro_op, e.nro_cance, e.cod_prov, o.jurisdiccion, r.fecha, p.fecha_de_pagado, o.importe_total,"
      " o.importe_liquido, coalesce(p.estado, 'X'), e.estado, left(pr.razon_social, 40)"
      " FROM (SELECT ejercicio, nro_op, nro_cance, jurisdiccion, importe_total, importe_liquido FROM owner_nalvo.%1"
      "        WHERE ejercicio=2026 AND nro_cance IS NOT NULL"
      "       UNION ALL SELECT o.ejercicio, o.nro_op, a.nro_cance, o.jurisdiccion, o.importe_total, o.importe_liquido"
      "        FROM owner_nalvo.egresos_anulaciones a JOIN owner_nalvo.%1 o ON o.ejercicio=a.ejercicio AND o.nro_op=a.nro_op"
      "        WHERE a.ejercicio=2026) o"
      " JOIN owner_nalvo.egresos e ON e.ejercicio=o.ejercicio AND e.nro_cance=o.nro_cance AND e.tipo_cance='%2'"
      " LEFT JOIN owner_nalvo.proveedores pr ON pr.cod_prov=e.cod_prov"
      " LEFT JOIN LATERAL (SELECT min(c.fecha_de_registro) AS fecha FROM owner_nalvo.comprobantes c"
      "                     WHERE c.ejercicio=e.ejercicio AND c.nro_cance=e.nro_cance) r ON true"
      " LEFT JOIN LATERAL (SELECT ep.estado, CASE WHEN ep.estado='P' THEN ep.fecha END AS fecha_de_pagado"
      "                     FROM owner_nalvo.egresos_pagado ep WHERE ep.ejercicio=e.ejercicio AND ep.nro_cance=e.nro_cance"
      "                    ORDER BY ep.nro_orden DESC LIMIT 1) p ON true"
      " WHERE %3");
  // The columns follow the order of those in `reglas`, because EXCEPT matches them by position and
  // not by name. A column added to one query must go in the same place in the other.
  const QString escritas = QStringLiteral(
      "SELECT nro_op, nro_cance, cod_prov, jurisdiccion, fecha_de_registro, fecha_de_pagado, importe_total,"
      " importe_liquido, pagado, estado_cance, razon_social FROM owner_nalvo.tmp_qmb_listado_op_canceladas"
      " WHERE cod_usuario=%1").arg(CodUsuario);
  // Each case states its dates twice: as text for the routine and as a condition for the rules.
  // The routine's to date is inclusive, so '31/03/2026' becomes fecha < '2026-04-01', which also
  // takes in entries made during that last day.
  const struct {
    const char* rutina;
    const char* tabla;
    const char* tipo;
    const char* fechas;  // the routine's four date arguments
    const char* condicion;
    bool conFilas;  // the demo has rows for it
  } casos[] = {
      {"QMB_GENERAR_OP_CANCELADAS", "orden_pago", "P", "'', '', '', ''", "true", true},
      {"QMB_GENERAR_OP_CANCELADAS", "orden_pago", "P", "'01/03/2026', '31/03/2026', '', ''",
       "r.fecha >= '2026-03-01' AND r.fecha < '2026-04-01'", true},
      {"QMB_GENERAR_OP_CANCELADAS", "orden_pago", "P", "'', '', '01/01/2026', '31/12/2026'",
       "p.fecha_de_pagado >= '2026-01-01' AND p.fecha_de_pagado < '2027-01-01'", true},
      {"QMB_GENERAR_OP_CANCELADAS", "orden_pago", "P", "'01/01/2026', '31/03/2026', '01/01/2026', '30/06/2026'",
       "r.fecha >= '2026-01-01' AND r.fecha < '2026-04-01' AND p.fecha_de_pagado >= '2026-01-01'"
       " AND p.fecha_de_pagado < '2026-07-01'", false},
      {"QMB_GENERAR_EA_CANCELADAS", "orden_pagoea", "A", "'', '', '', ''", "true", false},
  };
  // The cases run one after another for the same user, so each fill must clear what the previous
  // one left or the counts stop matching.
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rutina) + " " + c.fechas);
    ASSERT_TRUE(ConexionPrincipal->ejecutar(
        QStringLiteral("CALL owner_nalvo.%1(%2, 2026, %3)").arg(QString::fromLatin1(c.rutina)).arg(CodUsuario)
            .arg(QString::fromLatin1(c.fechas))));
    const QString esperadas = reglas.arg(QString::fromLatin1(c.tabla), QString::fromLatin1(c.tipo),
                                         QString::fromLatin1(c.condicion));
    const QString cuenta = sql(QStringLiteral("SELECT count(*) FROM (") + esperadas + QStringLiteral(") q"));
    // Where the demo is known to have rows, an empty result fails, since two empty sets would
    // compare as equal. The other cases may be empty.
    if (c.conFilas) {
        EXPECT_NE(cuenta, QStringLiteral("0"));
    }
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM (") + escritas + QStringLiteral(") q")), cuenta);
    // EXCEPT ALL respects repeated rows: with an order written twice but expected once, one copy
    // is left over, where plain EXCEPT would hide it. It is run in both directions because each
    // finds only the rows that its first query has in excess.
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT ALL (%2)) q").arg(escritas, esperadas)),
              QStringLiteral("0"));
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT ALL (%2)) q").arg(esperadas, escritas)),
              QStringLiteral("0"));
  }
  // Drops what the fills left uncommitted, so the test's rows do not stay in the table for this
  // user.
  ConexionPrincipal->ejecutar(QStringLiteral("ROLLBACK"));
}

// The listings of task 190 read the cancellations through the view that
// works out each cancellation's figures once: for each listing and filter,
// the same rows as its statement over the pick lists' view, whose figures
// are looked up voucher by voucher.
TEST_F(ListadosCancelaciones, ListadosDeCancelacionesComoLaVistaDeVales) {
  frmFiltroEgresosCancelaciones f;
  // Conditions written the way the filter writes them, with the VIS alias, covering plain columns
  // and the figures worked out for each cancellation, such as the paid state, the total and the
  // registration date.
  const char* condiciones[] = {
      "VIS.Ejercicio='2026'",
      "VIS.Ejercicio='2026' AND VIS.Cod_Prov>='100' AND VIS.Cod_Prov<='130'",
      "VIS.Ejercicio='2026' AND VIS.Origen_Nro>='1' AND VIS.Origen_Nro<='999999999'",
      "VIS.Ejercicio='2026' AND VIS.Pagado='P'",
      "VIS.Ejercicio='2026' AND VIS.Estado='A'",
      "VIS.Ejercicio='2026' AND vis.importeTotalCance>=1000",
      "VIS.Ejercicio='2026' AND VIS.Fecha_de_Registro>='2026-03-01' AND VIS.Docu_Tipo='REPA'",
  };
  int conFilas = 0;
  // Four listings, one for each kind, by seven conditions: 28 comparisons.
  for (const char* consulta : {"EGRESOS_CANCE_OP_GRAL", "EGRESOS_CANCE_OD_NROCANCE", "EGRESOS_CANCE_OR_GRAL",
                               "EGRESOS_CANCE_EA_GRAL"}) {
    for (const char* condicion : condiciones) {
      SCOPED_TRACE(std::string(consulta) + ": " + condicion);
      const QString nueva = f.ArmarListado(QString::fromLatin1(consulta), QString::fromLatin1(condicion), {})->sql;
      // The view's name must appear in the statement, or the replacement below would change
      // nothing and the query would be compared with itself.
      ASSERT_TRUE(nueva.contains(QStringLiteral("qmb_vis_egresos_cance_listado"), Qt::CaseInsensitive));
      // The old statement is the new one with just the view's name changed, so a difference in
      // rows can come only from the views.
      QString vieja = nueva;
      vieja.replace(QStringLiteral("qmb_vis_egresos_cance_listado"), QStringLiteral("qmb_vis_egresos_cance_vales"),
                    Qt::CaseInsensitive);
      EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT ALL (%2)) q").arg(nueva, vieja)),
                QStringLiteral("0"));
      EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT ALL (%2)) q").arg(vieja, nueva)),
                QStringLiteral("0"));
      // Counts the comparisons that had rows. Some conditions may match nothing for some kinds, so
      // the test asks for at least four at the end, not for rows in each.
      if (sql(QStringLiteral("SELECT count(*) FROM (") + nueva + QStringLiteral(") q")) != QStringLiteral("0"))
        ++conFilas;
    }
  }
  EXPECT_GE(conFilas, 4);
}

// Task 117: the regularisation orders under their own title, and the order
// lookup lists regularisation orders.
TEST_F(ListadosCancelaciones, Tarea117RegularizacionesConSuTitulo) {
  QStringList tituloLista;
  // The task uses the same filter class as the returned orders, with kind "R"; the kind is what
  // changes the table, the label of the order row and the title. No row is added, so the listing
  // covers the year.
  const auto textos = desdeElMenu(117, [&](VentanaFiltro& v) {
    auto& f = static_cast<frmFiltroODCanceladas&>(v);
    EXPECT_EQ(f.TipoCance(), QStringLiteral("R"));
    EXPECT_EQ(f.sNomTablaPrincipal, QStringLiteral("OWNER_NALVO.QMB_VIS_OR_CANCELADAS"));
    EXPECT_TRUE(f.Check[1]->text().contains(QString::fromUtf8("Regularización")));
  }, {plataforma::RespSi});
  ASSERT_EQ(textos.size(), 1u);
  const QString texto = textos.begin()->second;
  // The title is checked in two pieces, so a line break between them in the PDF does not matter.
  EXPECT_TRUE(texto.contains(QStringLiteral("LISTADO DE ORDENES DE REGULARIZACION"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("PRESUPUESTARIAS CANCELADAS"))) << texto.toStdString();
  const QString cuenta = sql(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_vis_or_canceladas WHERE ejercicio=2026"));
  ASSERT_EQ(mensajes.size(), 1);
  EXPECT_TRUE(mensajes.value(0).contains(QStringLiteral("Se imprimirán ") + cuenta)) << mensajes.value(0).toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Total: ") +
                             importe(sql("SELECT sum(importe_total) FROM owner_nalvo.qmb_vis_or_canceladas WHERE ejercicio=2026"))))
      << texto.toStdString();

  // F3 on the order number: the year's regularisation orders.
  frmFiltroODCanceladas f;
  // Opened on its own, the filter has no menu task to give it the kind, so it is set before the
  // window is shown.
  f.setProperty("TipoCance", QStringLiteral("R"));
  pruebas::GuionInteraccion guion;
  int filas = -1;
  // Counts the rows of the pick list and closes it without choosing. `filas` stays at -1 if F3
  // opens nothing.
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& s = static_cast<frmSeleccion&>(d);
    filas = s.Grilla()->model()->rowCount();
    return int(QDialog::Rejected);
  });
  f.show();
  // A widget gets keyboard focus only in an active window, so the window is shown, activated and
  // waited for before the focus is set.
  QApplication::setActiveWindow(&f);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
  tildar(f.Check[1]);
  f.Desde(1)->Texto()->setFocus();
  QApplication::processEvents();
  // The key goes to the window and not to the box. The focus on row 1's box must already be in
  // place, which is why pending events are processed first.
  QTest::keyClick(&f, Qt::Key_F3);
  EXPECT_EQ(QString::number(filas), sql("SELECT count(*) FROM owner_nalvo.regul_gastos WHERE ejercicio=2026"));
}

// Task 191 over a registration range: both listings print; each
// retention's total in the summary is the SQL sum of its deduction.
TEST_F(ListadosCancelaciones, Tarea191RetencionesYSuResumen) {
  // The range is the whole of 2026 by registration date, the same as in the SQL below.
  const auto textos = desdeElMenu(191, [](VentanaFiltro& v) {
    auto& f = static_cast<frmFiltroEgresosRetImpos&>(v);
    tildar(f.Check[frmFiltroEgresosRetImpos::kFilaFecha]);
    f.FechaDesde(frmFiltroEgresosRetImpos::kFilaFecha)->setValue(QStringLiteral("01/01/2026"));
    f.FechaHasta(frmFiltroEgresosRetImpos::kFilaFecha)->setValue(QStringLiteral("31/12/2026"));
  });
  ASSERT_EQ(textos.size(), 2u);
  const QString resumen = textos.at(QStringLiteral("EGRESOS_REIM_RESUMEN"));
  const QString general = textos.at(QStringLiteral("EGRESOS_REIM_GRAL"));
  EXPECT_TRUE(general.contains(QStringLiteral("Listado de Retenciones Impositivas"), Qt::CaseInsensitive));
  // One line of text with name=sum pairs parted by bars, for example "A=10.50|B=3.00". The amounts
  // are summed by code in the inner query and the description is joined afterwards, so two codes
  // with the same description stay two pairs.
  const QString grupos = sql(QStringLiteral(
      "SELECT string_agg(d.descripcion || '=' || s, '|' ORDER BY d.descripcion) FROM (SELECT v.ejercicio, v.cod_ret,"
      " sum(v.importe) s FROM owner_nalvo.qmb_visreim v JOIN owner_nalvo.reim_quimbalda r ON r.ejercicio=v.ejercicio AND"
      " r.docu_tipo=v.docu_tipo AND r.docu_nro=v.docu_nro WHERE v.ejercicio=2026 AND r.fecha_de_registro BETWEEN"
      " '2026-01-01' AND '2026-12-31 23:59:59' GROUP BY v.ejercicio, v.cod_ret) x JOIN owner_nalvo.deducciones d ON"
      " d.ejercicio=x.ejercicio AND d.codigo=x.cod_ret"));
  // Without groups the loop below would have nothing to compare.
  ASSERT_FALSE(grupos.isEmpty());
  for (const QString& g : grupos.split(u'|')) {
    const QString nombre = g.section(u'=', 0, 0), suma = g.section(u'=', 1);
    // Finds the heading of the retention, then looks for its sum from that point on, so an equal
    // amount printed earlier does not count. A missing amount gives -1, which is not greater than
    // `en` and fails.
    const int en = resumen.indexOf(QStringLiteral("Retención: ") + nombre);
    ASSERT_GE(en, 0) << nombre.toStdString() << "\n" << resumen.toStdString();
    EXPECT_GT(resumen.indexOf(importe(suma), en), en) << nombre.toStdString() << " " << importe(suma).toStdString();
  }
  // A from date after the to date: 183, nothing accepted.
  frmFiltroEgresosRetImpos f;
  pruebas::GuionInteraccion guion;
  // A fresh filter with the dates swapped. The refusal must leave one message and AceptoForm
  // false, as with the number ranges.
  tildar(f.Check[frmFiltroEgresosRetImpos::kFilaFecha]);
  f.FechaDesde(frmFiltroEgresosRetImpos::kFilaFecha)->setValue(QStringLiteral("31/12/2026"));
  f.FechaHasta(frmFiltroEgresosRetImpos::kFilaFecha)->setValue(QStringLiteral("01/01/2026"));
  f.CmdAceptar_Click();
  EXPECT_FALSE(f.AceptoForm);
  EXPECT_EQ(guion->textos().size(), 1);
  // The summary keeps its own order whatever the query asks for.
  EXPECT_TRUE(f.ArmarListado(QStringLiteral("EGRESOS_REIM_RESUMEN"), {}, QStringLiteral("docu_nro"))
                  ->sql.endsWith(QStringLiteral("Order By DEDUC.DESCRIPCION, VIS.CUENTA ")));
}

// The filters no window opens: the voucher cancellations' condition names
// the aliases of its three tables and its count joins them; the retention
// documents' optional rows accept empty boxes and print the documents.
TEST_F(ListadosCancelaciones, FiltrosSinVentanaQueLosAbra) {
  frmFiltroCancelaciones c;
  // Makes accepting the filter also count the matching rows, so the statement that joins the three
  // tables is really run against the database.
  c.EvaluaCantRegistros = true;
  tildar(c.Check[5]);
  c.Desde(5)->setValor(QStringLiteral("1"));
  c.Hasta(5)->setValor(QStringLiteral("99999"));
  tildar(c.Check[7]);
  c.Desde(7)->setValor(QStringLiteral("A"));
  c.Hasta(7)->setValor(QStringLiteral("Z"));
  pruebas::GuionInteraccion guion;
  c.CmdAceptar_Click();
  EXPECT_TRUE(c.AceptoForm);
  // With the count running, no message means that it found rows to accept and the statement was
  // valid.
  EXPECT_TRUE(guion->textos().isEmpty());
  EXPECT_TRUE(c.sSQLWhereFiltroConsulta.contains(QStringLiteral("E.Nro_Cance")));
  // The name is compared in capitals, so the range A to Z takes in names typed in lower case.
  EXPECT_TRUE(c.sSQLWhereFiltroConsulta.contains(QStringLiteral("UPPER(P.Razon_Social)")));

  frmFiltroREIM r;
  // Ticked with both boxes empty, the row asks for documents without a number, so the condition
  // becomes IS NULL and not a refusal.
  tildar(r.Check[1]);
  r.CmdAceptar_Click();
  EXPECT_TRUE(r.AceptoForm);
  EXPECT_EQ(r.sSQLWhereFiltroConsulta, QStringLiteral("(Docu_Nro IS NULL )"));
  // A second click unticks row 1, so the next condition carries the state alone.
  tildar(r.Check[1]);
  tildar(r.Check[3]);
  EXPECT_EQ(r.Combo(3)->currentText().trimmed(), QStringLiteral("Normal"));
  // The state is taken from the data, so the listing has at least one document to print; findData
  // then picks the combo entry by its code, not by its text.
  const QString estado = sql("SELECT min(estado) FROM owner_nalvo.reim_quimbalda");
  r.Combo(3)->setCurrentIndex(r.Combo(3)->findData(estado));
  r.CmdAceptar_Click();
  QTemporaryDir dir;
  // The script for the preview is queued first because ImprimirDocumentos opens it before
  // returning.
  guion->guionesModales.push_back(guardarVista(dir.filePath("reim.pdf")));
  ASSERT_TRUE(r.ImprimirDocumentos(r.sSQLWhereFiltroConsulta));
  const QString texto = pruebas::textoPdf(dir.filePath("reim.pdf"));
  EXPECT_TRUE(texto.contains(QStringLiteral("Total de documentos: ") +
                             sql("SELECT count(*) FROM owner_nalvo.reim_quimbalda WHERE estado='" + estado + "'")))
      << texto.toStdString();
}

// The supplier lookup's filter: an incomplete CUIT gives 91; state and
// postal code select the suppliers SQL selects; the general listing prints
// them.
TEST_F(ListadosCancelaciones, FiltroDeProveedores) {
  frmFiltroProveedores f;
  f.setProperty("Sistema", QStringLiteral("TODOS"));
  pruebas::GuionInteraccion guion;
  tildar(f.Check[frmFiltroProveedores::kFilaCuit]);
  // Typed key by key, so the box handles the digits as it would a user's. The first number has 10
  // digits and a CUIT has 11; the second is complete.
  QTest::keyClicks(f.Desde(frmFiltroProveedores::kFilaCuit)->Texto(), QStringLiteral("2012345678"));
  QTest::keyClicks(f.Hasta(frmFiltroProveedores::kFilaCuit)->Texto(), QStringLiteral("20123456789"));
  f.CmdAceptar_Click();
  EXPECT_FALSE(f.AceptoForm);
  EXPECT_EQ(guion->textos(), QStringList{QString::fromUtf8("El número de CUIT está incompleto.")});
  // The row is unticked before going on, or its incomplete number would also stop the next
  // acceptance.
  tildar(f.Check[frmFiltroProveedores::kFilaCuit]);

  // A postal code that some supplier in state 0 has, so that the two conditions together select at
  // least one.
  const QString postal = sql("SELECT min(cod_postal) FROM owner_nalvo.proveedores WHERE cod_estado=0");
  ASSERT_FALSE(postal.isEmpty());
  tildar(f.Check[9]);
  EXPECT_EQ(f.Combo(9)->currentText().trimmed(), QStringLiteral("Normal"));
  tildar(f.Check[10]);
  // The same code in both boxes makes the range a single value.
  f.Desde(10)->setValor(postal);
  f.Hasta(10)->setValor(postal);
  f.EvaluaCantRegistros = true;
  f.CmdAceptar_Click();
  ASSERT_TRUE(f.AceptoForm);
  const QString esperados = sql(QStringLiteral("SELECT string_agg(cod_prov::text, ',' ORDER BY cod_prov) FROM "
                                               "owner_nalvo.proveedores WHERE cod_estado=0 AND cod_postal='%1'").arg(postal));
  // The lookup's own query is run with the condition the filter built, and the codes are joined in
  // order. Comparing the whole list, not a count, shows a wrong supplier even when the number
  // agrees.
  EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(cod_prov::text, ',' ORDER BY cod_prov) FROM (") +
                Func_NalvoInvocaciones::ConsultaProveedores(QStringLiteral("TODOS"), 2026, f.sSQLWhereFiltroConsulta) +
                QStringLiteral(") q")),
            esperados);
  QTemporaryDir dir;
  guion->guionesModales.push_back(guardarVista(dir.filePath("prov.pdf")));
  // The print request a query window would send, made by hand: the name of the query and the
  // condition just accepted.
  VentanaFiltro::PedidoImpresion p;
  p.NomFisicoConsulta = QStringLiteral("PROV_GENERAL");
  p.QueryCondicion = f.sSQLWhereFiltroConsulta;
  ASSERT_TRUE(f.Imprimir(p));
  EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
  const QString texto = pruebas::textoPdf(dir.filePath("prov.pdf"));
  // The listings take each supplier once, with its lowest line of business.
  const QString conRubro = sql(QStringLiteral("SELECT count(DISTINCT p.cod_prov) FROM owner_nalvo.proveedores p JOIN "
                                              "owner_nalvo.vi_subrub_prov v ON v.cod_prov=p.cod_prov WHERE "
                                              "p.cod_estado=0 AND p.cod_postal='%1'").arg(postal));
  EXPECT_TRUE(texto.contains(QStringLiteral("Total de proveedores: ") + conRubro)) << texto.toStdString();
  // Each listing by its name; an unknown one prints nothing.
  for (const char* l : {"PROV_X_TIPO_PROV", "PROV_X_RUBRO", "PROV_X_ESTADO"}) {
    // The same request and condition serve the three listings; only the name changes. The preview
    // script and the answer are set again on each pass, since each listing opens its own preview
    // and may ask for confirmation.
    p.NomFisicoConsulta = QString::fromLatin1(l);
    guion->guionesModales.push_back(guardarVista(dir.filePath(QString::fromLatin1(l) + ".pdf")));
    guion->respuestasMensaje = {plataforma::RespSi};
    EXPECT_TRUE(f.Imprimir(p)) << l;
    EXPECT_FALSE(HuboErrorReporte()) << l << TextoErrorReporte().toStdString();
  }
  p.NomFisicoConsulta = QStringLiteral("OTRO");
  // No preview is queued for this one: an unknown name must be turned down before a dialog opens.
  EXPECT_FALSE(f.Imprimir(p));
}

// Task 194 over a registration range: the generic query opens on the bank
// transfers' filter; the listing counts and sums the transfer vouchers of
// those days in the query's order.
TEST_F(ListadosCancelaciones, Tarea194TransferenciasBancarias) {
  using F = frmfiltroTransfBanco;
  const auto textos = desdeElMenu(194, [](VentanaFiltro& v) {
    auto& f = static_cast<F&>(v);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Filtro de Transferencias Bancarias"));
    EXPECT_TRUE(f.Check[0]->isChecked());
    EXPECT_FALSE(f.Check[0]->isEnabled());
    // The range ends on 28 February, the last day of the month in 2026, which the SQL below writes
    // as before 1 March.
    tildar(f.Check[F::kFilaFecha]);
    f.FechaDesde(F::kFilaFecha)->setValue(QStringLiteral("01/01/2026"));
    f.FechaHasta(F::kFilaFecha)->setValue(QStringLiteral("28/02/2026"));
  });
  ASSERT_EQ(textos.size(), 1u);
  // simplified() reduces runs of spaces and line breaks to one space, so that "TRAN " and the
  // number beside it can be found however the PDF's layout parts them.
  const QString texto = textos.at(QStringLiteral("TRANSF_BANCO_GRAL")).simplified();
  // Four figures in one text, read back by section: how many transfers, the total without state
  // 'D', the lowest number and the total of state 'D' alone. "12|3500.00|4|200.00" would be 12
  // listed, 3500 in the total and 200 apart. The count takes in both groups.
  const QString filas = sql(QStringLiteral(
      "SELECT count(*) || '|' || coalesce(sum(importe) FILTER (WHERE estado <> 'D'), 0) || '|' || min(docu_nro) || '|' || "
      "coalesce(sum(importe) FILTER (WHERE estado = 'D'), 0) FROM owner_nalvo.comprobantes_tran WHERE "
      "ejercicio=2026 AND fecha_de_registro >= '2026-01-01' AND fecha_de_registro < '2026-03-01'"));
  // Also protects the sections below: with no rows min() is null, which would make the whole
  // joined text null.
  ASSERT_NE(filas.section(u'|', 0, 0), QStringLiteral("0"));
  EXPECT_TRUE(texto.contains(QStringLiteral("Transferencias listadas: ") + filas.section(u'|', 0, 0))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Total: ") + importe(filas.section(u'|', 1, 1)))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("TRAN ") + filas.section(u'|', 2, 2))) << texto.toStdString();
  // An annulled transfer is listed, but summed apart from the total.
  EXPECT_NE(filas.section(u'|', 3, 3).toDouble(), 0) << "no annulled transfer in those days";
  EXPECT_TRUE(texto.contains(QStringLiteral("Anuladas: ") + importe(filas.section(u'|', 3, 3)))) << texto.toStdString();
  // Unlike the cancelled orders, this listing prints without asking for confirmation, so a message
  // here would be a warning or an error.
  EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'|').toStdString();
  // Only the general listing is this window's.
  EXPECT_FALSE(F::ConsultaListado(QStringLiteral("OTRA"), {}, {}));
}

}  // namespace
