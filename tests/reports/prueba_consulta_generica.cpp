// The generic query of a consult task, driven as a user would: the task's
// queries and their orders from Inf_Consultas, the chooser of secondary
// orders, the filter window, and the listing printed by the filter window
// into the preview with the order chosen.

#include "BaseInformes.h"

#include "controls/MyTextBox.h"
#include "controls/frmListaDual.h"
#include "forms/CondicionFiltro.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "reports/frmRptGenerico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Func_NalvoImpresion;

namespace {

// The banks by a range of codes; prints them with the runner as the
// listings' filter windows do.
class FiltroBancos : public VentanaFiltro {
 public:
  // The window builds its widgets first, then ties the check box and the two range boxes to the
  // column E.codigo with AgregarFiltro, and calls TerminarCarga last, once the filter is declared.
  FiltroBancos() {
    setObjectName(QStringLiteral("frmFiltroBancos"));
    auto* l = new QVBoxLayout(this);
    chk = new QCheckBox(QString::fromUtf8("&Código"), this);
    desde = new controles::MyTextBox(this);
    auto* al = new QLabel(QStringLiteral("al"), this);
    hasta = new controles::MyTextBox(this);
    for (QWidget* w : {static_cast<QWidget*>(chk), static_cast<QWidget*>(desde), static_cast<QWidget*>(al),
                       static_cast<QWidget*>(hasta)})
      l->addWidget(w);
    // The object names matter: the test finds CmdAceptar by its name to press it.
    for (const char* nombre : {"CmdAceptar", "CmdCancelar", "CmdCerrar"}) {
      auto* b = new QPushButton(QString::fromLatin1(nombre), this);
      b->setObjectName(QString::fromLatin1(nombre));
      l->addWidget(b);
    }
    l->addWidget(BarradeEstado());
    // The alias E given here is the one the filter's column uses, and Imprimir passes the same
    // alias to ConsultaImpresion. Changing it in one place only would leave conditions on an alias
    // the query lacks.
    sNomTablaPrincipal = QStringLiteral("owner_nalvo.ent_bancarias E");
    AgregarFiltro(sNomTablaPrincipal, QStringLiteral("E.codigo"), chk, desde, hasta, false, {}, al);
    TerminarCarga();
  }

  // Turns a print request into a run of the report: the query is composed from the request, then
  // the job is started, given its query and its filter and order texts, and printed. Starting the
  // job comes before the rest because it begins the list of formulas again.
  bool Imprimir(const PedidoImpresion& p) override {
    // The request is kept before anything can fail, so the test can examine it even when no
    // listing comes out.
    pedidos.push_back(p);
    const auto sql = ConsultaImpresion(QStringLiteral("owner_nalvo.ent_bancarias"), {QStringLiteral("E")}, p);
    // Without a query the method leaves before a job is started, so no window is disabled for a
    // listing that will not run.
    if (!sql) return false;
    RPT_Inicializar(true);
    RPT_SetSQLQuery(*sql);
    RPT_SetFiltroYOrden(p.FiltroReporteTXT, p.OrdenReporteTXT);
    RPT_ImprimirReporte(this, nullptr, p.NomLogicoConsulta, QStringLiteral("QMB_PruebaConsulta.rpt"));
    return true;
  }

  // One entry for each call to Imprimir, in the order of the calls.
  std::vector<PedidoImpresion> pedidos;
  // The three widgets are children of this window, which destroys them; the pointers are only for
  // the test to reach them.
  QCheckBox* chk;
  controles::MyTextBox* desde;
  controles::MyTextBox* hasta;
};

class ConsultaGenerica : public pruebas::BaseInformes {
 protected:
  // Adds the rows once for the whole suite, and leaves if the base fixture has no database to
  // offer.
  static void SetUpTestSuite() {
    BaseInformes::SetUpTestSuite();
    if (!base) return;
    // CONSULTA_PRUEBA's queries are inserted with orden 2 before 1, so the chooser's order has to
    // come from that column. Among the items, OP is the fixed principal order, OS a secondary
    // order already chosen and OO one the chooser offers. The physical name goes into the SQL
    // order and the logical one into the texts shown.
    comoAdmin(QString::fromUtf8(
        "INSERT INTO owner_nalvo.inf_consultas (sistema, tarea, orden, nom_consulta_visual, nom_consulta_real,"
        "  usa_filtro, descripcion) VALUES"
        "  ('Quimbalda', 'CONSULTA_PRUEBA', 2, 'Todos los bancos', 'BANCOS_TODOS', 'N', 'Todos los bancos'),"
        "  ('Quimbalda', 'CONSULTA_PRUEBA', 1, 'Bancos por denominación', 'BANCOS_DENOM', 'S', 'Los bancos del sistema'),"
        "  ('Quimbalda', 'CONSULTA_LARGA', 1, 'Bancos', 'LARGA_1', 'N', 'Corta'),"
        "  ('Quimbalda', 'CONSULTA_LARGA', 2, 'Cancelaciones de Deudas de Ejercicios Anteriores - General', 'LARGA_2', 'N', 'Larga'),"
        "  ('Quimbalda', 'CONSULTA_LARGA', 3, 'Órdenes de Regularización Extrapresupuestarias Canceladas', 'LARGA_3', 'N', 'Larga');"
        "INSERT INTO owner_nalvo.inf_consultas_items (sistema, tarea, nom_consulta_real, orden, nom_campo_fisico,"
        "  nom_campo_logico, tipo_campo) VALUES"
        "  ('Quimbalda', 'CONSULTA_PRUEBA', 'BANCOS_DENOM', 1, 'fijo', 'Fijo', 'OP'),"
        "  ('Quimbalda', 'CONSULTA_PRUEBA', 'BANCOS_DENOM', 2, 'descripcion', 'Denominación', 'OS'),"
        "  ('Quimbalda', 'CONSULTA_PRUEBA', 'BANCOS_DENOM', 3, 'codigo', 'Código', 'OO'),"
        "  ('Quimbalda', 'CONSULTA_PRUEBA', 'BANCOS_TODOS', 1, 'codigo', 'Código', 'OS'),"
        "  ('Quimbalda', 'CONSULTA_PRUEBA', 'BANCOS_TODOS', 2, 'columna_inexistente', 'Otra', 'OO')"));
  }

  // The codes of the banks a listing shows, in its order.
  static QStringList codigos(const QString& pdf) {
    QStringList r;
    // Exactly three digits after "Banco" are taken as a code, and the word boundary rejects a
    // longer number. Repeated codes are kept, so a bank printed twice would show as a difference.
    static const QRegularExpression banco(QStringLiteral("Banco (\\d{3})\\b"));
    auto it = banco.globalMatch(pruebas::textoPdf(pdf));
    while (it.hasNext()) r << it.next().captured(1);
    return r;
  }
  // Gives the codes the database itself returns for the same condition and order, as the list to
  // compare a PDF with. The argument is the tail of the statement, from WHERE or ORDER BY on.
  static QStringList codigosEnLaBase(const QString& resto) {
    QStringList r;
    std::shared_ptr<plataforma::ResultadoSQL> res;
    auto& adm = base->admin();
    if (!adm.ejecutar(QStringLiteral("SELECT codigo FROM owner_nalvo.ent_bancarias ") + resto, &res)) return {};
    for (int i = 0; i < res->filas(); ++i) r << res->texto(i, 0);
    return r;
  }
};

TEST_F(ConsultaGenerica, UnaConsultaSeImprimeEnLaVistaConElOrdenElegidoYSoloLaQueUsaElFiltroLoRecibe) {
  // The windows open modally inside one call, so their actions are scripted beforehand. Each
  // window that opens takes the next script in the queue: the consult, the order chooser, the
  // filter, then the two previews. The later ones run nested within the consult's script, and the
  // order of the push_back calls must follow the order of the clicks.
  pruebas::GuionInteraccion guion;
  FiltroBancos filtro;
  QTemporaryDir dir;
  const QString conFiltro = dir.filePath(QStringLiteral("con_filtro.pdf"));
  const QString sinFiltro = dir.filePath(QStringLiteral("sin_filtro.pdf"));
  auto vistaPrevia = [&](const QString& pdf) {
    // The path is captured by value because the returned script runs after vistaPrevia has ended.
    // It saves the PDF while the preview is open, when the active report is the one being shown.
    return [pdf](QDialog&) {
      EXPECT_TRUE(RptActivo().exportarPdf(pdf)) << RptActivo().error().texto().toStdString();
      return int(QDialog::Accepted);
    };
  };
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& v = static_cast<frmRptGenerico&>(d);
    v.show();
    // Clicks are sent only once the window is really on screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Consulta de Bancos"));
    EXPECT_EQ(filtro.windowTitle(), QStringLiteral("Filtro de Bancos"));
    EXPECT_EQ(v.CboNomConsultas->count(), 2);
    EXPECT_EQ(v.CboNomConsultas->currentText(), QString::fromUtf8("Bancos por denominación"));
    EXPECT_EQ(v.TxtOrdenPrincipal->text(), QStringLiteral("Fijo"));
    EXPECT_EQ(v.txtOrdenSecundario->text(), QString::fromUtf8("Denominación"));
    EXPECT_TRUE(v.CmdFiltrar->isEnabled());
    // A query that uses the filter gets a hint after its description, with the name of its
    // principal order field, Fijo, in it. The query without filter, checked below, gets only the
    // line break.
    EXPECT_EQ(v.MemoDescripcion->toPlainText(),
              QString::fromUtf8("Los bancos del sistema\nEn caso de requerir algún/alguna(s) Fijo , u otro dato, "
                                "puede obtenerse a través del botón 'Filtrar ...'"));

    // This click opens the chooser, whose script moves the first field offered. Código is the only
    // OO item of this query, so it is added after Denominación.
    QTest::mouseClick(v.CmdOrden, Qt::LeftButton);
    EXPECT_EQ(v.txtOrdenSecundario->text(), QString::fromUtf8("Denominación, Código"));
    // The click returns once the filter's script has accepted it, so the condition and its
    // description are ready for the next two checks.
    QTest::mouseClick(v.CmdFiltrar, Qt::LeftButton);
    EXPECT_FALSE(filtro.sSQLWhereFiltroConsulta.isEmpty());
    EXPECT_EQ(v.MemoFiltro->toPlainText(), filtro.DescripcionFiltro());

    QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
    // The runner disables the standard buttons during a report, and they must be usable again when
    // the click returns.
    for (QPushButton* b : {v.CmdImprimir, v.CmdOrden, v.CmdFiltrar}) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // The query without the filter: no condition reaches its listing, and
    // its unknown order column is left out.
    v.CboNomConsultas->setCurrentIndex(1);
    EXPECT_FALSE(v.CmdFiltrar->isEnabled());
    EXPECT_TRUE(v.MemoFiltro->toPlainText().isEmpty());
    EXPECT_EQ(v.MemoDescripcion->toPlainText(), QStringLiteral("Todos los bancos\n"));
    EXPECT_EQ(v.txtOrdenSecundario->text(), QString::fromUtf8("Código"));
    // The query's only OO item is the column that does not exist, so once it is dropped nothing is
    // left to offer.
    EXPECT_EQ(v.ListaDual()->ListaDesde->count(), 0);
    QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
    // Giving the buttons back after a report must not enable one that the chosen query keeps
    // disabled.
    EXPECT_FALSE(v.CmdFiltrar->isEnabled());
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    return d.result();
  });
  guion->guionesModales.push_back(pruebas::elegirPrimeroDeLaListaDual);
  guion->guionesModales.push_back([&](QDialog& d) {
    d.show();
    // The click goes near the left edge, on the box itself. The layout can make the widget wider
    // than its text, and a click at its centre could then fall outside the area that toggles it.
    QTest::mouseClick(filtro.chk, Qt::LeftButton, {}, QPoint(5, filtro.chk->height() / 2));
    filtro.desde->setText(QStringLiteral("011"));
    filtro.hasta->setText(QStringLiteral("191"));
    QTest::mouseClick(filtro.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    return d.result();
  });
  guion->guionesModales.push_back(vistaPrevia(conFiltro));
  guion->guionesModales.push_back(vistaPrevia(sinFiltro));

  // The call returns when the consult window closes, so both listings have been printed and saved
  // by the next line.
  Func_NalvoInvocaciones::AbrirConsultaGenerica(QStringLiteral("CONSULTA_PRUEBA"), QStringLiteral("Bancos"), filtro);

  ASSERT_EQ(filtro.pedidos.size(), 2u);
  const VentanaFiltro::PedidoImpresion& primero = filtro.pedidos[0];
  EXPECT_EQ(primero.NomFisicoConsulta, QStringLiteral("BANCOS_DENOM"));
  // The principal order comes first, then " ," and the secondary fields joined by ", ". The
  // filter's own spelling of the spaces is part of the comparison.
  EXPECT_EQ(primero.QueryOrden, QStringLiteral("fijo ,descripcion, codigo"));
  EXPECT_EQ(primero.QueryCondicion, filtro.sSQLWhereFiltroConsulta);
  EXPECT_EQ(primero.OrdenReporteTXT, QString::fromUtf8("Fijo, Denominación, Código"));
  // The listing is compared with the database for the range typed in the filter, 011 to 191, in
  // the three-column order, so both the condition and the order must have reached the query.
  EXPECT_EQ(codigos(conFiltro),
            codigosEnLaBase(QStringLiteral("WHERE codigo BETWEEN '011' AND '191' ORDER BY fijo, descripcion, codigo")));
  EXPECT_TRUE(pruebas::textoPdf(conFiltro).contains(QString::fromUtf8("Orden aplicado: Fijo, Denominación, Código")));

  const VentanaFiltro::PedidoImpresion& segundo = filtro.pedidos[1];
  EXPECT_EQ(segundo.NomFisicoConsulta, QStringLiteral("BANCOS_TODOS"));
  // This query has usa_filtro 'N', so the range typed for the first one must not be carried over
  // to it.
  EXPECT_TRUE(segundo.QueryCondicion.isEmpty());
  EXPECT_TRUE(segundo.FiltroReporteTXT.isEmpty());
  EXPECT_EQ(segundo.QueryOrden, QStringLiteral("codigo"));
  // No principal order: no dangling comma before the secondary one.
  EXPECT_EQ(segundo.OrdenReporteTXT, QString::fromUtf8("Código"));
  EXPECT_TRUE(pruebas::textoPdf(sinFiltro).contains(QString::fromUtf8("Orden aplicado: Código")));
  EXPECT_EQ(codigos(sinFiltro), codigosEnLaBase(QStringLiteral("ORDER BY codigo")));

  // One message in the whole session: the warning about the unknown order column. The filter and
  // both prints must add none.
  ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(u'|').toStdString();
  EXPECT_TRUE(guion->textos()[0].contains(QStringLiteral("columna_inexistente")));
}

// The chooser of queries shows each name whole, the longest too, whichever
// is chosen: the window widens to it.
TEST_F(ConsultaGenerica, ElElegidorDeConsultasMuestraEnteroSuNombreMasLargo) {
  frmRptGenerico v;
  // The window is filled directly with the task's queries and shown without a modal loop, so no
  // script is needed here.
  ASSERT_TRUE(v.LevantaConsulta(QStringLiteral("CONSULTA_LARGA")));
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  QComboBox& c = *v.CboNomConsultas;
  ASSERT_EQ(c.count(), 3);
  for (int i = 0; i < c.count(); ++i) {
    c.setCurrentIndex(i);
    // The option is filled by hand because the combo box's own initStyleOption is protected. It
    // lets the style say how much room the text really has, without the frame and the arrow.
    QStyleOptionComboBox o;
    o.initFrom(&c);
    o.editable = false;
    o.frame = c.hasFrame();
    o.currentText = c.currentText();
    const QRect campo = c.style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, &c);
    EXPECT_GE(campo.width(), c.fontMetrics().horizontalAdvance(c.currentText())) << c.currentText().toStdString();
    // A box wide enough for its text could still run past the window's edge, so the window must
    // have widened along with it.
    EXPECT_LE(c.geometry().right(), v.width()) << c.currentText().toStdString();
  }
}

TEST_F(ConsultaGenerica, LaVentanaDeFiltroSeBuscaPorSuNombreYUnaTareaSinConsultasNoAbre) {
  pruebas::GuionInteraccion guion;
  CodFormularioActual = QStringLiteral("151");
  // This overload looks the filter window up by name. A name nobody registered gives a single
  // message, with the current form's code in it.
  Func_NalvoInvocaciones::AbrirConsultaGenerica(QStringLiteral("CONSULTA_PRUEBA"), QStringLiteral("Bancos"),
                                                QStringLiteral("frmFiltroNoConstruido"), QStringLiteral("P"));
  ASSERT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(guion->textos()[0].contains(QString::fromUtf8("151 no está disponible"))) << guion->textos()[0].toStdString();

  // A QPointer turns null when its object is destroyed, which lets the test check later that the
  // window was unloaded.
  QPointer<VentanaFiltro> creada;
  // The function registered here captures a local variable by reference, so it has to be forgotten
  // before the test ends.
  RegistroVentanas::Registrar(QStringLiteral("frmFiltroBancos"), [&](QWidget*) {
    auto* f = new FiltroBancos;
    creada = f;
    return f;
  });
  // Drops the message of the first part, so that the checks below count only their own.
  guion->registros.clear();
  QString tipo;
  guion->guionesModales.push_back([&](QDialog&) {
    // The property is read while the consult is open, because the filter window no longer exists
    // when the call returns. The last argument of the call, "P", arrives as TipoCance. The name
    // asked for is in capitals, unlike the registered one, and must still match.
    tipo = creada ? creada->property("TipoCance").toString() : QString();
    return int(QDialog::Rejected);
  });
  // From the menu the task is checked first, so these are tasks of the
  // demo's: one with queries, one without.
  Func_NalvoInvocaciones::AbrirConsultaGenerica(QStringLiteral("CONSULTA_BENEFICIARIOS"), QStringLiteral("Bancos"),
                                                QStringLiteral("FRMFILTROBANCOS"), QStringLiteral("P"));
  EXPECT_EQ(tipo, QStringLiteral("P"));
  EXPECT_TRUE(creada.isNull());  // unloaded with the consult

  guion->registros.clear();
  Func_NalvoInvocaciones::AbrirConsultaGenerica(QStringLiteral("LIBRO_BANCOS"), QStringLiteral("Nada"),
                                                QStringLiteral("frmFiltroBancos"));
  EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No se han definido Consultas para esta Tarea")});
  // The message must come in place of the window, so no modal may have been recorded.
  for (const auto& r : guion->registros) EXPECT_NE(r.tipo, QStringLiteral("modal"));
  RegistroVentanas::Olvidar(QStringLiteral("frmFiltroBancos"));
}

}  // namespace
