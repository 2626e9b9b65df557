// The payee listings of the demo municipality: tasks 151 (beneficiaries and
// powers) and 152 (assignees) from the menu with a filter, each of their
// five listings checked against the same selection made in SQL; a name with
// an apostrophe as the filter's value; an empty selection.

#include "reports/BaseInformes.h"

#include "access/Despachador.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoConsultas.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/LiteralSQL.h"
#include "reports/frmRptGenerico.h"
#include "startup/Globales.h"
#include "treasury/listings/TareasListados.h"
#include "treasury/listings/frmFiltroBeneficiarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Func_NalvoImpresion::HuboErrorReporte;
using Func_NalvoImpresion::RptActivo;
using Func_NalvoImpresion::TextoErrorReporte;

namespace {

class ListadosBeneficiarios : public pruebas::BaseInformes {
 protected:
  void SetUp() override {
    BaseInformes::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    pruebas::copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
    TareasListados::RegistrarVentanas();
    Func_NalvoInvocaciones::RegistrarConsultasEnDespachador();
    EjercicioActual = 2026;
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    BaseInformes::TearDown();
  }

  static std::function<int(QDialog&)> guardarVista(const QString& pdf) {
    return [pdf](QDialog&) {
      EXPECT_TRUE(RptActivo().exportarPdf(pdf)) << RptActivo().error().texto().toStdString();
      return int(QDialog::Accepted);
    };
  }
  // The names a view gives under a condition.
  static QStringList nombres(const QString& vista, const QString& columna, const QString& condicion) {
    const QString t = Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT string_agg(%1, '|') FROM owner_nalvo.%2 WHERE ")
                                                             .arg(columna, vista) +
                                                         condicion)
                          .texto();
    return t.isEmpty() ? QStringList{} : t.split(u'|');
  }
  static QString total(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("Total de bene\\S*ciarios y poderes: (\\d+)"));
    return re.match(texto).captured(1);
  }
  // A listing printed as the generic query asks for it, with the window's
  // accepted condition; its text, or empty when nothing was printed.
  static QString imprimir(FiltroListadoPagadores& f, const QString& listado, const QString& orden = {}) {
    pruebas::GuionInteraccion guion;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(listado + QStringLiteral(".pdf"));
    guion->guionesModales.push_back(guardarVista(pdf));
    VentanaFiltro::PedidoImpresion p;
    p.NomFisicoConsulta = listado;
    p.QueryCondicion = f.sSQLWhereFiltroConsulta;
    p.QueryOrden = orden;
    if (!f.Imprimir(p)) return {};
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
    return pruebas::textoPdf(pdf);
  }
  static void tildar(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2)); }
};

// Each task from the menu with a filter: every listing of the task prints
// exactly the payees the same selection gives in SQL over its view.
TEST_F(ListadosBeneficiarios, DesdeElMenuCadaListadoTraeLaSeleccionDelFiltro) {
  const struct {
    int tarea;
    const char* prefijo;
    const char* vista;
    const char* columnaNombre;
    const char* condicionSQL;
    const char* titulo;
    const char* total;
    const char* ausente;
    std::function<void(FiltroListadoPagadores&)> filtrar;
  } casos[] = {
      // "Habilitado" and the first applicant's F560 due up to 30/06/2026.
      {151, "BEN", "qmb_vis_cons_ben", "apynom", "situacion='H' AND fecha_ven1 <= DATE '2026-06-30'",
       "LISTADO DE BENEFICIARIOS Y PODERES", "Total de bene\\S*ciarios y poderes: (\\d+)", "Acosta, Patricia",
       [](FiltroListadoPagadores& f) {
         tildar(f.Check[1]);
         EXPECT_EQ(f.Combo(1)->currentText(), QStringLiteral("Habilitado"));
         tildar(f.Check[8]);
         f.Fecha(8)->setValue(QDate(2026, 6, 30));
       }},
      // "Habilitado" assignees of the suppliers 101 to 117.
      {152, "CES", "qmb_vis_cons_ces", "ces_apynom", "situacion='H' AND cod_prov BETWEEN 101 AND 117",
       "LISTADO DE CESIONARIOS", "Total de cesionarios: (\\d+)", "Mutual de Trabajadores",
       [](FiltroListadoPagadores& f) {
         tildar(f.Check[1]);
         tildar(f.Check[3]);
         f.Desde(3)->setValor(QStringLiteral("101"));
         f.Hasta(3)->setValor(QStringLiteral("117"));
       }},
      // "Habilitado" garnishments.
      {153, "EMB", "qmb_vis_cons_emb", "autos", "situacion='H'", "LISTADO DE EMBARGOS", "Total de embargos: (\\d+)",
       "Recolección Ambiental", [](FiltroListadoPagadores& f) { tildar(f.Check[1]); }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tarea);
    const QStringList esperados =
        nombres(QString::fromLatin1(caso.vista), QString::fromLatin1(caso.columnaNombre), QString::fromLatin1(caso.condicionSQL));
    ASSERT_GE(esperados.size(), 2);
    pruebas::GuionInteraccion guion;
    QTemporaryDir dir;
    QPointer<FiltroListadoPagadores> filtro;
    QStringList codigos;
    for (const char* s : {"_GENERAL", "_X_FECHA_ALTA", "_X_FECHA_SITUACION", "_X_SITUACION", "_X_PROVEEDOR"})
      codigos << QString::fromLatin1(caso.prefijo) + QString::fromLatin1(s);
    if (caso.tarea == 153)
      codigos = QStringList{"EMBARGOS_GRAL", "EMB_X_JUZGADO", "EMB_X_PROVEEDOR", "EMB_X_SITUACION", "EMB_X_FECHA_ALTA"};
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& v = static_cast<frmRptGenerico&>(d);
      filtro = qobject_cast<FiltroListadoPagadores*>(v.FormFiltroImpresion.data());
      EXPECT_TRUE(filtro);
      v.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
      EXPECT_EQ(v.CboNomConsultas->count(), 5);
      QTest::mouseClick(v.CmdFiltrar, Qt::LeftButton);
      for (int i = 0; i < 5; ++i) {
        v.CboNomConsultas->setCurrentIndex(i);
        QTest::mouseClick(v.CmdImprimir, Qt::LeftButton);
      }
      QTest::keyClick(&v, Qt::Key_Escape);
      return d.result();
    });
    guion->guionesModales.push_back([&](QDialog& d) {
      d.show();
      caso.filtrar(*filtro);
      QTest::mouseClick(filtro->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      return d.result();
    });
    for (const QString& c : codigos) guion->guionesModales.push_back(guardarVista(dir.filePath(c + ".pdf")));

    CodFormularioActual = QString::number(caso.tarea);
    Despachador::Despachar(caso.tarea);

    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
    EXPECT_FALSE(HuboErrorReporte()) << TextoErrorReporte().toStdString();
    const QRegularExpression total(QString::fromLatin1(caso.total));
    for (const QString& c : codigos) {
      SCOPED_TRACE(c.toStdString());
      const QString pdf = dir.filePath(c + ".pdf");
      pruebas::conservar(pdf, QStringLiteral("pagadores_") + c + QStringLiteral(".pdf"));
      const QString texto = pruebas::textoPdf(pdf);
      EXPECT_TRUE(texto.contains(QString::fromLatin1(caso.titulo))) << texto.toStdString();
      EXPECT_EQ(total.match(texto).captured(1), QString::number(esperados.size())) << texto.toStdString();
      for (const QString& n : esperados)
        EXPECT_TRUE(texto.contains(n)) << n.toStdString() << "\n" << texto.toStdString();
      EXPECT_FALSE(texto.contains(QString::fromLatin1(caso.ausente))) << texto.toStdString();
    }
  }
}

// The assignees' name rows read the view's own columns in the listing; a
// value holding "C." or "B." is kept.
TEST_F(ListadosBeneficiarios, CesionariosPorNombreEnLaVista) {
  frmFiltroCesionarios filtro;
  tildar(filtro.Check[8]);
  filtro.Desde(8)->setValor(QStringLiteral("Banco C. B. Macro"));
  filtro.Hasta(8)->setValor(QStringLiteral("Banco C. B. Macro"));
  tildar(filtro.Check[6]);
  filtro.Desde(6)->setValor(QStringLiteral("A"));
  filtro.Hasta(6)->setValor(QStringLiteral("D"));
  filtro.CmdAceptar_Click();
  EXPECT_EQ(filtro.sSQLWhereFiltroConsulta,
            QStringLiteral("(UPPER(B.Apynom)>='A' AND UPPER(B.Apynom)<='DZZZZZZZZZZZZZZZZZZ') AND "
                           "(UPPER(C.Apynom)>='BANCO C. B. MACRO' AND UPPER(C.Apynom)<='BANCO C. B. MACROZZZZZZZZZZZZZZZZZZ')"));
  EXPECT_EQ(filtro.CondicionListado(),
            QStringLiteral("(UPPER(BEN_Apynom)>='A' AND UPPER(BEN_Apynom)<='DZZZZZZZZZZZZZZZZZZ') AND "
                           "(UPPER(CES_Apynom)>='BANCO C. B. MACRO' AND UPPER(CES_Apynom)<='BANCO C. B. MACROZZZZZZZZZZZZZZZZZZ')"));
  // The pick list's count joins the three tables: assignee 1 is "Banco Macro S.A.".
  filtro.Desde(8)->setValor(QStringLiteral("Banco Macro S.A."));
  filtro.Hasta(8)->setValor(QStringLiteral("Banco Macro S.A."));
  filtro.EvaluaCantRegistros = true;
  pruebas::GuionInteraccion guion;
  filtro.CmdAceptar_Click();
  EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
}

// A name with an apostrophe as the value of the name row finds that
// beneficiary; a value holding "B." or "P." reaches the listing unaltered;
// a selection without rows asks 180 and prints nothing on No.
TEST_F(ListadosBeneficiarios, NombreConApostrofeYSeleccionVacia) {
  frmFiltroBeneficiarios filtro;
  const QString nombre = QString::fromUtf8("D'Angelo, Rosa Inés");
  tildar(filtro.Check[6]);
  // Typed as a clerk types it: the name boxes take the apostrophe.
  QTest::keyClicks(filtro.Desde(6)->Texto(), QStringLiteral("D'Angelo"));
  QTest::keyClicks(filtro.Hasta(6)->Texto(), QStringLiteral("D'Angelo"));
  EXPECT_EQ(filtro.Hasta(6)->Text(), QStringLiteral("D'Angelo"));
  filtro.CmdAceptar_Click();
  ASSERT_TRUE(filtro.AceptoForm);
  EXPECT_TRUE(filtro.sSQLWhereFiltroConsulta.startsWith(QStringLiteral("(UPPER(B.Apynom)>='D''ANGELO'")))
      << filtro.sSQLWhereFiltroConsulta.toStdString();
  const QString texto = imprimir(filtro, QStringLiteral("BEN_GENERAL"));
  EXPECT_TRUE(texto.contains(nombre)) << texto.toStdString();
  EXPECT_EQ(total(texto), QStringLiteral("1")) << texto.toStdString();

  filtro.Desde(6)->setValor(QStringLiteral("Perez B. P. Juan"));
  filtro.Hasta(6)->setValor(QStringLiteral("Perez B. P. Juan"));
  filtro.CmdAceptar_Click();
  pruebas::GuionInteraccion guion;
  VentanaFiltro::PedidoImpresion p;
  p.NomFisicoConsulta = QStringLiteral("BEN_GENERAL");
  p.QueryCondicion = filtro.sSQLWhereFiltroConsulta;
  guion->respuestasMensaje = {plataforma::RespNo};
  EXPECT_FALSE(filtro.Imprimir(p));
  EXPECT_EQ(guion->textos().size(), 1);
  EXPECT_TRUE(filtro.CondicionListado().startsWith(QStringLiteral("(UPPER(Apynom)>='PEREZ B. P. JUAN' AND")))
      << filtro.CondicionListado().toStdString();

  // An unknown listing prints nothing.
  p.NomFisicoConsulta = QStringLiteral("OTRO");
  EXPECT_FALSE(filtro.Imprimir(p));
}

// The garnishments by court of one court list only its garnishments; the
// garnishment window's presets (its supplier and beneficiary) tick both
// rows, editable, and the pick list's condition keeps to that beneficiary.
TEST_F(ListadosBeneficiarios, EmbargosDeUnJuzgadoYDeUnBeneficiario) {
  frmFiltroEmbargos filtro;
  filtro.AgregarCondicionesPrevias(QStringLiteral("(H)E.Juzgado=1"));
  filtro.CmdAceptar_Click();
  ASSERT_TRUE(filtro.AceptoForm);
  EXPECT_EQ(filtro.CondicionListado(), QStringLiteral("(Juzgado='1')"));
  const QStringList esperados = nombres(QStringLiteral("qmb_vis_cons_emb"), QStringLiteral("autos"), QStringLiteral("juzgado=1"));
  ASSERT_EQ(esperados.size(), 1);
  const QString texto = imprimir(filtro, QStringLiteral("EMB_X_JUZGADO"), QStringLiteral("juzgado, cod_emb"));
  EXPECT_TRUE(texto.contains(esperados.value(0).left(30))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Total de embargos: 1"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Juzgado: 1"))) << texto.toStdString();

  pruebas::GuionInteraccion guion;
  frmFiltroEmbargos deLaVentana;
  int codigo = 0;
  QString condicion;
  guion->guionesModales.push_back([&](QDialog& d) {
    EXPECT_TRUE(deLaVentana.Check[3]->isChecked() && deLaVentana.Check[3]->isEnabled());
    EXPECT_TRUE(deLaVentana.Check[5]->isChecked() && deLaVentana.Check[5]->isEnabled());
    EXPECT_EQ(deLaVentana.Desde(5)->Text(), QStringLiteral("1"));
    deLaVentana.CmdAceptar_Click();
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(Func_NalvoInvocaciones::SeleccionarBeneficiarioCesionarioEmbargo(
      deLaVentana, QStringLiteral("E"), codigo, QStringLiteral("(H)P.cod_prov=101,(H)B.cod_ben=1"), true, condicion));
  EXPECT_EQ(condicion, QStringLiteral("(P.Cod_Prov='101') AND (B.Cod_Ben='1')"));
  EXPECT_EQ(Func_NalvoGeneral::ObtenerValorSQL(
                QStringLiteral("SELECT string_agg(E.cod_emb::text, ',') FROM owner_nalvo.embargos E JOIN "
                               "owner_nalvo.beneficiarios B ON B.cod_ben=E.cod_ben JOIN owner_nalvo.proveedores P ON "
                               "P.cod_prov=E.cod_prov WHERE ") +
                condicion)
                .texto(),
            QStringLiteral("1"));
}

// Rows 8 and 10: a date selects the due dates up to it, no date those
// without one.
TEST_F(ListadosBeneficiarios, VencidosALaFecha) {
  frmFiltroBeneficiarios filtro;
  tildar(filtro.Check[10]);
  filtro.Fecha(10)->setValue(QDate(2026, 7, 1));
  filtro.CmdAceptar_Click();
  EXPECT_EQ(filtro.sSQLWhereFiltroConsulta, QStringLiteral("(CAST(B.Fecha_Ven2 AS date)<=") + plataforma::literalFecha(QDate(2026, 7, 1)) + u')');
  EXPECT_EQ(nombres(QStringLiteral("qmb_vis_cons_ben"), QStringLiteral("apynom"), QStringLiteral("fecha_ven2 <= DATE '2026-07-01'")), QStringList{QStringLiteral("Castro, Jorge Luis")});
  filtro.Fecha(10)->setValue(QString());
  filtro.CmdAceptar_Click();
  EXPECT_EQ(filtro.sSQLWhereFiltroConsulta, QStringLiteral("(B.Fecha_Ven2 IS NULL )"));
}

}  // namespace
