// The income filter over the demo: the rows each document type makes
// available, the conditions it hands back (run on the income view), its
// jurisdiction check, its two code lookups, and the income listing of the
// menu that shows it with the registration dates of the working year.

#include "access/Despachador.h"
#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "access/SesionDePrueba.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/frmBuscar_EnArbol.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/RegistroVentanas.h"
#include "forms/frmSeleccion.h"
#include "reports/frmRptGenerico.h"
#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/masterdata/TareasMaestros.h"
#include "treasury/masterdata/frmFiltroingresosRedoDin.h"
#include "treasury/masterdata/frmJurisdicciones.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace pruebas {
namespace {

using F = frmFiltroingresosRedoDin;

class FiltroIngresos : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped()) return;
    entrarComo(QStringLiteral("DEMO"));
    TareasMaestros::RegistrarVentanas();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    SesionDePrueba::TearDown();
  }

  // The rows a type rules, each "-" unavailable, "o" available, "x" ticked,
  // "#" ticked and locked: collection point, type, kind, state, issuing unit.
  static QString filas(const F& f) {
    QString r;
    for (int i : {F::kBocaRecauda, F::kDocuTipo, F::kTipoIngreso, F::kEstado, F::kEmitente}) {
      const QCheckBox* c = f.Check[size_t(i)];
      r += !c->isChecked() ? (c->isEnabled() ? u'o' : u'-') : (c->isEnabled() ? u'x' : u'#');
    }
    return r;
  }
  // The filter shown modally, worked by `usuario`, then left with Esc when
  // still open; whether it was accepted.
  bool mostrar(F& f, const std::function<void(F&)>& usuario) {
    guion->guionesModales.push_back([&f, usuario](QDialog&) {
      f.show();
      f.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
      usuario(f);
      if (f.isVisible()) QTest::keyClick(&f, Qt::Key_Escape);
      return f.result();
    });
    return f.MostrarModal();
  }
  static void teclear(controles::MyTextBox* caja, const QString& texto) {
    caja->setFocus();
    caja->setText(QString());
    if (QWidget* foco = enfocado(caja->window())) QTest::keyClicks(foco, texto);
  }
  // A key typed in the window `v`, which a closed dialog may have left
  // inactive: it gets the keys back first.
  static void tecla(QWidget& v, int t) {
    if (QWidget* foco = enfocado(&v)) QTest::keyClick(foco, Qt::Key(t));
  }
  static QWidget* enfocado(QWidget* ventana) {
    if (QApplication::activeWindow() != ventana) {
      ventana->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
    }
    QWidget* foco = QApplication::focusWidget();
    if (!foco) ADD_FAILURE() << "no widget has the focus; active window: "
                             << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                                              : std::string("none"));
    return foco;
  }
  // The income documents of the demo the condition selects, in number order.
  static QString documentos(const QString& condicion) {
    return escalar(QStringLiteral("SELECT coalesce(string_agg(docu_tipo || ' ' || docu_nro, ', ' ORDER BY docu_tipo, "
                                  "docu_nro), '-') FROM owner_nalvo.qmb_vis_ingresos WHERE ") + condicion);
  }

  GuionInteraccion guion;
};

TEST_F(FiltroIngresos, LasFilasDisponiblesSiguenAlTipoDeDocumento) {
  const struct {
    const char* tipo;
    const char* previa;
    const char* filas;
    const char* condicion;
  } casos[] = {
      // The other-income lookup: the type locked on DIN, its kind and issuing unit offered.
      {"DIN", "Docu_tipo='DIN'", "o#ooo", "(DOCU_TIPO='DIN') AND (EJERCICIO='2026')"},
      // Collections have neither kind nor issuing unit.
      {"REDO", "Docu_tipo='REDO'", "o#-o-", "(DOCU_TIPO='REDO') AND (EJERCICIO='2026')"},
      // The document to regularise: the documents in force.
      {"RO", "", "ooox" "o", "(ESTADO='N' or (ESTADO is Null)) AND (EJERCICIO='2026')"},
      {"DERE", "", "-o---", "(EJERCICIO='2026')"},
      // The listing: every row but the deposit state.
      {"", "", "ooooo", "(EJERCICIO='2026')"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    F f;
    f.setProperty("TipoDoc", QString::fromLatin1(c.tipo));
    f.AgregarCondicionesPrevias(QString::fromLatin1(c.previa));
    EXPECT_EQ(filas(f), QString::fromLatin1(c.filas));
    EXPECT_FALSE(f.Check[F::kEstadoDeposito]->isEnabled());
    EXPECT_TRUE(f.Check[F::kEjercicio]->isChecked());
    EXPECT_FALSE(f.Check[F::kEjercicio]->isEnabled());
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.AceptoForm);
    EXPECT_EQ(f.sSQLWhereFiltroConsulta, QString::fromLatin1(c.condicion));
  }

  // Picking the type by hand: ticking the row takes REDO, then DIN gives
  // the kind and the issuing unit back, unticked.
  F f;
  f.Check[F::kEmitente]->setChecked(true);
  f.Check[F::kDocuTipo]->setChecked(true);
  EXPECT_EQ(f.CboDesde[F::kDocuTipo]->currentText().trimmed(), QStringLiteral("REDO"));
  EXPECT_EQ(f.tipoDoc(), QStringLiteral("REDO"));
  EXPECT_EQ(filas(f), QStringLiteral("ox-o-"));
  f.CboDesde[F::kDocuTipo]->setCurrentIndex(1);
  EXPECT_EQ(filas(f), QStringLiteral("oxooo"));
  EXPECT_FALSE(f.CboDesde[F::kTipoIngreso]->isEnabled());
  // A preset on a field the filter has not: said, and the others still apply.
  f.AgregarCondicionesPrevias(QStringLiteral("Contribuyente='X',Docu_Nro=7"));
  EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No se encontró el campo Contribuyente en el filtro")});
}

TEST_F(FiltroIngresos, LaCondicionDeCadaFilaSeleccionaLosDocumentos) {
  const struct {
    int fila;
    const char* desde;
    const char* hasta;
    const char* condicion;
    const char* documentos;
  } casos[] = {
      {F::kFechaRegistro, "10/02/2026", "12/02/2026",
       "FECHA_DE_REGISTRO>=to_timestamp('10/02/2026 00:00:00','DD/MM/YYYY HH24:MI:SS') AND "
       "FECHA_DE_REGISTRO<=to_timestamp('12/02/2026 23:59:59','DD/MM/YYYY HH24:MI:SS')",
       "DIN 6, DIN 7, DIN 9, DIN 10, REDO 1004"},
      {F::kFechaDocumento, "14/01/2026", "14/01/2026", "CAST(FECHA_DOC AS date)='14/01/2026'", "REDO 1001"},
      {F::kBocaRecauda, "4", nullptr, "BOCA_RECAUDA='4'", "REDO 1002, REDO 1004"},
      {F::kDocuNro, "1001", "1003", "DOCU_NRO>='1001' AND DOCU_NRO<='1003'", "REDO 1001, REDO 1002, REDO 1003"},
      {F::kDocuNro, "7", "7", "DOCU_NRO='7'", "DIN 7"},
      {F::kTipoIngreso, "D", nullptr, "TIPO_DE_INGRESO='D'", "DIN 3"},
      {F::kEstado, "A", nullptr, "ESTADO='A'", "DIN 9, REDO 1003"},
      {F::kJurisdiccion, "1110104000", nullptr, "JURISDICCION='1110104000'", "DIN 2, DIN 7, DIN 9"},
      {F::kEmitente, "02", nullptr, "DEPENDENCIA='02'", "DIN 7"},
      {F::kImporteTotal, "17350.5", "22150", "IMPORTE_TOTAL >= 17350.5 AND IMPORTE_TOTAL <= 22150",
       "DIN 2, DIN 6, DIN 8, REDO 1000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.condicion);
    F f;
    f.Check[size_t(c.fila)]->setChecked(true);
    ASSERT_TRUE(f.ControlesDesde[size_t(c.fila)]->setValor(QString::fromLatin1(c.desde)));
    if (c.hasta) {
      ASSERT_TRUE(f.ControlesHasta[size_t(c.fila)]->setValor(QString::fromLatin1(c.hasta)));
    }
    f.CmdAceptar_Click();
    ASSERT_TRUE(f.AceptoForm) << guion->textos().join('|').toStdString();
    // In the order of the rows: the working year is row 10.
    const QString fila = QStringLiteral("(%1)").arg(QString::fromUtf8(c.condicion));
    const QString anio = QStringLiteral("(EJERCICIO='2026')");
    const QString esperada = c.fila < F::kEjercicio ? fila + QStringLiteral(" AND ") + anio
                                                    : anio + QStringLiteral(" AND ") + fila;
    EXPECT_EQ(f.sSQLWhereFiltroConsulta, esperada);
    EXPECT_EQ(documentos(f.sSQLWhereFiltroConsulta), QString::fromLatin1(c.documentos));
  }
  // The state Normal also takes the documents without a state.
  F f;
  f.Check[F::kEstado]->setChecked(true);
  f.CmdAceptar_Click();
  EXPECT_EQ(f.sSQLWhereFiltroConsulta, QStringLiteral("(ESTADO='N' or (ESTADO is Null)) AND (EJERCICIO='2026')"));
  EXPECT_EQ(documentos(QStringLiteral("NOT (") + f.sSQLWhereFiltroConsulta + ')'),
            QStringLiteral("DIN 9, REDO 1001, REDO 1003"));
}

TEST_F(FiltroIngresos, JurisdiccionYEmitenteSeBuscanYSeNombran) {
  const QString hacienda = QStringLiteral("Secretaría de Hacienda y Finanzas");
  F f;
  const bool acepto = mostrar(f, [&](F& v) {
    auto* consultar = v.findChild<QPushButton*>(QStringLiteral("CmdConsultar"));
    v.Check[F::kJurisdiccion]->setChecked(true);
    // A group that cannot be chosen has no name: Aceptar refuses it.
    teclear(v.MtbDesde[F::kJurisdiccion], QStringLiteral("1120000000"));
    EXPECT_TRUE(consultar->isEnabled());
    tecla(v, Qt::Key_F5);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(guion->textos(), QStringList{mensaje(52)});
    EXPECT_TRUE(v.MtbDesde[F::kJurisdiccion]->isAncestorOf(QApplication::focusWidget()));

    // F3 there opens the jurisdictions' tree: the one chosen is named from it.
    guion->guionesModales.push_back([](QDialog& d) {
      auto& arbol = static_cast<frmJurisdicciones&>(d);
      arbol.show();
      arbol.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&arbol));
      for (QTreeWidgetItem* n : controles::NodosDelArbol(*arbol.Arbol()))
        if (n->text(0).startsWith(QStringLiteral("1110103000"))) arbol.Arbol()->setCurrentItem(n);
      QTest::keyClick(arbol.Arbol(), Qt::Key_F5);
      return 0;
    });
    tecla(v, Qt::Key_F3);
    EXPECT_EQ(v.MtbDesde[F::kJurisdiccion]->Text(), QStringLiteral("1110103000"));
    EXPECT_EQ(v.MtbPeriferico[F::kJurisdiccion]->Text(), hacienda);
    EXPECT_FALSE(v.MtbPeriferico[F::kJurisdiccion]->isEnabled());
    // An editing key makes the name stale at once.
    tecla(v, Qt::Key_Backspace);
    EXPECT_EQ(v.MtbPeriferico[F::kJurisdiccion]->Text(), QString());
    if (QWidget* foco = enfocado(&v)) QTest::keyClicks(foco, QStringLiteral("0"));

    // The issuing units of the jurisdiction typed.
    v.Check[F::kEmitente]->setChecked(true);
    guion->guionesModales.push_back([](QDialog& d) {
      auto& arbol = static_cast<frmSeleccion&>(d);
      arbol.show();
      arbol.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&arbol));
      QStringList nodos;
      for (QTreeWidgetItem* n : controles::NodosDelArbol(*arbol.Arbol())) {
        nodos << n->text(0);
        if (n->text(0).startsWith(QStringLiteral("0101 "))) arbol.Arbol()->setCurrentItem(n);
      }
      EXPECT_TRUE(nodos.contains(QStringLiteral("01 - Dirección General de Hacienda y Finanzas")))
          << nodos.join('|').toStdString();
      QTest::keyClick(arbol.Arbol(), Qt::Key_Return);
      return 0;
    });
    v.MtbDesde[F::kEmitente]->setFocus();
    tecla(v, Qt::Key_F3);
    EXPECT_EQ(v.MtbDesde[F::kEmitente]->Text(), QStringLiteral("0101"));
    EXPECT_EQ(v.MtbPeriferico[F::kEmitente]->Text(),
              escalar("SELECT descripcion FROM owner_nalvo.dependencias WHERE codigo='0101' LIMIT 1"));
    // Away from the two code boxes, F3 does nothing.
    v.Check[F::kDocuNro]->setChecked(true);
    v.MtbDesde[F::kDocuNro]->setFocus();
    enfocado(&v);
    EXPECT_FALSE(consultar->isEnabled());
    v.Check[F::kDocuNro]->setChecked(false);
    // The code typed without Enter is named at Aceptar.
    QTest::keyClick(&v, Qt::Key_F5);
  });
  EXPECT_TRUE(acepto);
  EXPECT_EQ(guion->textos(), QStringList{mensaje(52)});
  EXPECT_EQ(f.MtbPeriferico[F::kJurisdiccion]->Text(), hacienda);
  EXPECT_EQ(f.sSQLWhereFiltroConsulta,
            QStringLiteral("(JURISDICCION='1110103000') AND (DEPENDENCIA='0101') AND (EJERCICIO='2026')"));
  // Unticking a row empties its name.
  f.Check[F::kEmitente]->setChecked(false);
  EXPECT_EQ(f.MtbPeriferico[F::kEmitente]->Text(), QString());
}

TEST_F(FiltroIngresos, ElListadoDeIngresosFiltraPorLasFechasDelEjercicio) {
  Glob_QMB::RegistrarEnDespachador();
  const QString desde = escalar("SELECT to_char(min(fech_calenda), 'DD/MM/YYYY') FROM owner_nalvo.lup_calendario "
                                "WHERE ejercicio=2026 AND estado='H' AND prorroga='N'");
  const QString hasta = escalar("SELECT to_char(least(max(fech_calenda), current_date), 'DD/MM/YYYY') FROM "
                                "owner_nalvo.lup_calendario WHERE ejercicio=2026 AND estado='H' AND prorroga='N'");
  const QString esperada = QStringLiteral(
                               "(FECHA_DE_REGISTRO>=to_timestamp('%1 00:00:00','DD/MM/YYYY HH24:MI:SS') AND "
                               "FECHA_DE_REGISTRO<=to_timestamp('%2 23:59:59','DD/MM/YYYY HH24:MI:SS')) AND "
                               "(EJERCICIO='2026')")
                               .arg(desde, hasta);
  bool abierta = false;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto& g = static_cast<frmRptGenerico&>(d);
    abierta = true;
    g.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Consulta de Ingresos"));
    VentanaFiltro* filtro = g.FormFiltroImpresion;
    EXPECT_EQ(filtro->windowTitle(), QStringLiteral("Filtro de Ingresos"));
    // Without the filter opened, the listing is the working year's.
    EXPECT_EQ(filtro->sSQLWhereFiltroConsulta, esperada);
    auto& f = static_cast<F&>(*filtro);
    for (const char* consulta : {"INGRESOS_GRAL", "INGRESOS_X_DOC"}) {
      SCOPED_TRACE(consulta);
      const bool porDocumento = QLatin1String(consulta) == QLatin1String("INGRESOS_X_DOC");
      g.CboNomConsultas->setCurrentIndex(g.CboNomConsultas->findData(QString::fromLatin1(consulta)));
      EXPECT_EQ(g.sNomFisicoConsulta, QString::fromLatin1(consulta));
      guion->guionesModales.push_back([&](QDialog&) {
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_TRUE(f.Check[F::kFechaRegistro]->isChecked());
        EXPECT_FALSE(f.Check[F::kFechaRegistro]->isEnabled());
        EXPECT_FALSE(f.Check[F::kEstadoDeposito]->isEnabled());
        for (QCheckBox* c : f.CheckAux) EXPECT_EQ(c->isEnabled(), porDocumento);
        // A changed range holds until the filter is shown again.
        f.DtbDesde[0]->setValue(QDate(2026, 2, 1));
        f.CmdAceptar_Click();
        return 0;
      });
      g.CmdFiltrar->click();
      EXPECT_TRUE(f.sSQLWhereFiltroConsulta.contains(QStringLiteral("'01/02/2026 00:00:00'")))
          << f.sSQLWhereFiltroConsulta.toStdString();
    }
    g.close();
    return 0;
  });
  Despachador::Despachar(188);
  EXPECT_TRUE(abierta);
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
}

// Each listing as the generic query asks for it: the user's rows loaded
// again, then laid out from its own template with the documents of its
// types; the totals are the database's.
TEST_F(FiltroIngresos, CadaListadoSaleDeSuPlantillaConLosTotalesDeLaBase) {
  QTemporaryDir instalacion;
  const QString rutaAnterior = RutaInstalacion;
  RutaInstalacion = instalacion.path() + '/';
  copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
  for (const char* c : {"Sql Rpt", "Errores Rpt"}) QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + c);
  const QString lineas = QStringLiteral(
      "FROM owner_nalvo.recursos_percibidos r JOIN owner_nalvo.ingresos i ON i.ejercicio=r.ejercicio AND "
      "i.docu_tipo=r.docu_tipo AND i.docu_nro=r.docu_nro WHERE r.ejercicio=2026 AND r.docu_nro>0 AND ");
  // "(N líneas)" and the amount as the templates write it.
  auto total = [&](const QString& condicion) {
    return escalar(QStringLiteral("SELECT '(' || count(*) || ' líneas) ' || translate(to_char(sum(r.importe), "
                                  "'FM999,999,999,990.00'), ',.', '.,') ") + lineas + condicion);
  };
  const struct {
    const char* codigo;
    const char* titulo;
    const char* tipos;
    const char* grupo;
    bool sinAnulados;
  } casos[] = {
      {"INGRESOS_X_JURIS", "LISTADO DE INGRESOS POR JURISDICCION", "i.docu_tipo IN ('REDO','DIN','DERE')",
       "Jurisdicción: 1110104000 - Secretaría de Obras y Servicios Públicos", false},
      {"INGRESOS_X_BOCAREC", "LISTADO DE INGRESOS POR BOCA RECAUDADORA", "i.docu_tipo IN ('REDO','DIN','DERE')",
       "Boca recaudadora: 4 - Pago electrónico", false},
      {"INGRESOS_GRAL", "LISTADO DE INGRESOS GENERAL", "i.docu_tipo IN ('REDO','DIN','DERE')", "DIN 1", false},
      {"INGRESOS_GRALXCOD", "LISTADO DE INGRESOS POR CODIGO", "true", "Recursos presupuestarios", false},
      {"INGRESOS_X_DOC", "LISTADO DE INGRESOS POR DOCUMENTO", "i.docu_tipo IN ('REDO','DIN')", "DIN Nº 1 - Normal",
       false},
      // Without the annulled documents.
      {"INGRESOS_X_DOC", "LISTADO DE INGRESOS POR DOCUMENTO",
       "i.docu_tipo IN ('REDO','DIN') AND coalesce(i.estado, 'N') <> 'A'", "DIN Nº 1 - Normal", true},
  };
  F f;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    f.ConsultaGenericaActiva(F::kTareaListado, QString::fromLatin1(c.codigo));
    f.CheckAux[1]->setChecked(c.sinAnulados);
    f.CmdAceptar_Click();
    QString texto;
    guion->guionesModales.push_back([&](QDialog&) {
      const QString pdf = instalacion.filePath(QStringLiteral("listado.pdf"));
      EXPECT_TRUE(Func_NalvoImpresion::RptActivo().exportarPdf(pdf));
      texto = textoPdf(pdf);
      return int(QDialog::Accepted);
    });
    VentanaFiltro::PedidoImpresion p;
    p.NomFisicoConsulta = QString::fromLatin1(c.codigo);
    p.QueryOrden = QStringLiteral("docu_nro");
    ASSERT_TRUE(f.Imprimir(p)) << guion->textos().join('|').toStdString();
    EXPECT_FALSE(Func_NalvoImpresion::HuboErrorReporte()) << Func_NalvoImpresion::TextoErrorReporte().toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.grupo))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Fecha de Registro: "))) << texto.toStdString();
    const QString esperado = total(QString::fromLatin1(c.tipos));
    const QRegularExpression linea(QStringLiteral("Total general ") +
                                   QRegularExpression::escape(esperado.section(u' ', 0, 1)) + QStringLiteral("\\s+") +
                                   QRegularExpression::escape(esperado.section(u' ', 2)));
    EXPECT_TRUE(linea.match(texto).hasMatch()) << esperado.toStdString() << "\n" << texto.toStdString();
    // The by-document options are used once.
    EXPECT_FALSE(f.CheckAux[1]->isChecked());
  }
  // Only the user's rows of the year were loaded, and they stay for the next listing.
  EXPECT_EQ(escalar("SELECT count(DISTINCT usuario) || '|' || count(*) FROM owner_nalvo.tmp_qmb_ingresos_rpt"),
            QStringLiteral("1|") + escalar(QStringLiteral("SELECT count(*) ") + lineas + QStringLiteral("true")));

  // A query the listing does not know prints nothing.
  VentanaFiltro::PedidoImpresion otro;
  otro.NomFisicoConsulta = QStringLiteral("OTRO");
  EXPECT_FALSE(f.Imprimir(otro));
  EXPECT_EQ(guion->textos(), QStringList{QString::fromUtf8("Verifique que la Consulta esté ingresada correctamente")});
  RutaInstalacion = rutaAnterior;
}

}  // namespace
}  // namespace pruebas
