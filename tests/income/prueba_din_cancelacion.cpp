// The internal-debt income document of a cancellation, as the cancellation's
// DIN button opens it (its open transaction, "SAVEPOINT DIN" and the debt):
// lines entered until both totals match the debt, the save numbered,
// registered and handed back uncommitted, then kept or undone with the
// cancellation; a busy numbering domain; a saved DIN shown and printed; the
// income lookup's filter.

#include "income/LineasVentana.h"
#include "income/EntradaDin.h"

#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/income/frmDINCancelacionesClearing.h"
#include "treasury/masterdata/frmFiltroRedoDin.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

namespace pruebas {
namespace {

const QString kCampos = QStringLiteral(
    "ejercicio,nro_orden,docu_tipo,docu_nro,fecha_doc,fecha_de_registro,boca_recauda,jurisdiccion,dependencia,asiento,"
    "contribuyente,nro_contrib,fecha_anul,tipo_de_ingreso,estado");

class DinCancelacion : public LineasVentana {
 protected:
  void SetUp() override {
    LineasVentana::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    hoyHabil();
  }
  void TearDown() override {
    RegistroVentanas::Olvidar(QStringLiteral("frmDINCancelacionesClearing"));
    RegistroVentanas::Olvidar(QStringLiteral("frmFiltroRedoDin"));
    LineasVentana::TearDown();
  }

  // The cancellation's button: its savepoint, then the window on `nro` with
  // the debt; the number the window hands back.
  QVariant abrirDin(const QVariant& nro, const QString& deuda, bool consulta,
                    const std::function<void(frmDINCancelacionesClearing&)>& usuario) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT DIN"));
    guion->guionesModales.insert(guion->guionesModales.begin(),
                                 DialogoGuionado<frmDINCancelacionesClearing>(usuario, AlTerminar::Cerrar));
    return Glob_QMB::AbrirDinCancelacion(QStringLiteral("frmDINCancelacionesClearing"),
                                         QStringLiteral("FrmIngresosRecaudacionItems"),
                                         QStringLiteral("CANCELACION_ORDEN_PAGO"), nro,
                                         plataforma::Decimal::desdeTextoOCero(deuda), kCampos, consulta);
  }
  // The lines and header as the clerk types them (EntradaDin.h).
  void agregarRecurso(frmDINCancelacionesClearing& v, const QString& importe) {
    entrada_din::agregarRecurso(*guion, v, importe);
  }
  void agregarClearing(frmDINCancelacionesClearing& v, const QString& importe) {
    entrada_din::agregarClearing(*guion, v, importe);
  }
  static void cabecera(frmDINCancelacionesClearing& v) { entrada_din::cabecera(v); }
  static QString dominio() { return escalar("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='QMB\\DIN\\2026'"); }
  static QString textos(GuionInteraccion& g) { return g->textos().join('|'); }
};

// From a cancellation owing 500.00 of internal debt: the lines must add up
// to the debt on both sides before the DIN takes its number; saved, it is
// registered under that number and handed back, and the cancellation's
// cancel undoes all of it while its save keeps it.
TEST_F(DinCancelacion, LaDeudaSeSaldaConUnDINQueVuelveALaCancelacion) {
  const QString numero = dominio();
  for (const bool confirmar : {false, true}) {
    SCOPED_TRACE(confirmar ? "cancelación grabada" : "cancelación cancelada");
    QString orden;
    const QVariant devuelto = abrirDin(QVariant(), QStringLiteral("500"), false, [&](frmDINCancelacionesClearing& v) {
      ASSERT_TRUE(v.cl->IsAgregando()) << textos(guion).toStdString();
      EXPECT_EQ(v.windowTitle(), QStringLiteral("Alta de Otros Ingresos"));
      EXPECT_EQ(v.Nbx18->Value(), plataforma::Decimal(500));
      EXPECT_EQ(codigo(v.Cbo[13]), QStringLiteral("D"));
      EXPECT_FALSE(v.Mtb[3]->isVisible());
      orden = v.Mtb[1]->Text();
      cabecera(v);
      agregarRecurso(v, QStringLiteral("300"));
      // The first line wrote the header under the clerk's provisional number.
      EXPECT_EQ(leer(QStringLiteral("SELECT docu_nro || '|' || tipo_de_ingreso FROM owner_nalvo.ingresos WHERE "
                                    "ejercicio=2026 AND nro_orden=") + orden),
                QStringLiteral("-1|D"));
      ASSERT_EQ(v.LblNbx->text(), QStringLiteral("300.00")) << textos(guion).toStdString();
      agregarClearing(v, QStringLiteral("300"));
      ASSERT_EQ(v.LblNbxClearing->text(), QStringLiteral("300.00")) << textos(guion).toStdString();
      guion->registros.clear();
      // Equal totals, but not the debt: 451 and no number.
      pulsar(v.boton(BotonEstandar::CmdGrabar));
      EXPECT_EQ(guion->textos().value(0), mensaje(451).replace(QLatin1Char('@'), QStringLiteral("500.00")))
          << textos(guion).toStdString();
      EXPECT_EQ(dominio(), numero);
      EXPECT_TRUE(v.isVisible());
      // Resources of the debt, clearing short of it: the totals differ.
      agregarRecurso(v, QStringLiteral("200"));
      guion->registros.clear();
      pulsar(v.boton(BotonEstandar::CmdGrabar));
      EXPECT_EQ(textos(guion), QStringLiteral("Los totales de los recursos y el clearing deben coincidir. Total de "
                                              "Recursos:500.00 Total de Clearing:300.00"));
      agregarClearing(v, QStringLiteral("200"));
      guion->registros.clear();
      pulsar(v.boton(BotonEstandar::CmdGrabar));
      EXPECT_TRUE(guion->textos().isEmpty()) << textos(guion).toStdString();
      EXPECT_FALSE(v.isVisible());
    });
    ASSERT_EQ(devuelto.toString(), numero);
    const QString clave = QStringLiteral(" WHERE ejercicio=2026 AND docu_tipo='DIN' AND docu_nro=") + numero;
    // In the cancellation's transaction: the document under its number with
    // its lines, registered, the domain moved on; no provisional row.
    EXPECT_EQ(leer(QStringLiteral("SELECT nro_orden || '|' || tipo_de_ingreso FROM owner_nalvo.ingresos") + clave),
              orden + QStringLiteral("|D"));
    EXPECT_EQ(leer(QStringLiteral("SELECT count(*) || '|' || sum(importe) FROM owner_nalvo.recursos_percibidos") + clave),
              QStringLiteral("2|500.00"));
    EXPECT_EQ(leer(QStringLiteral("SELECT sum(importe) FROM owner_nalvo.qmb_clering_comp WHERE ejercicio=2026 AND "
                                  "docu_nro_ing=") + orden),
              QStringLiteral("500.00"));
    EXPECT_EQ(leer(QStringLiteral("SELECT count(*) FROM owner_nalvo.ingresos WHERE docu_nro<0")), QStringLiteral("0"));
    EXPECT_NE(leer(QStringLiteral("SELECT count(*) FROM owner_nalvo.asientos_reng WHERE ejercicio=2026 AND "
                                  "tipo_ref='DIN' AND nro_ref='") + numero + '\''),
              QStringLiteral("0"));
    EXPECT_EQ(leer(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='QMB\\DIN\\2026'")),
              QString::number(numero.toLongLong() + 1));
    // Nothing was committed by the window.
    EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.ingresos" + clave), QStringLiteral("0"));
    FyG_Nalvo::EjecutarSQL(confirmar ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.ingresos" + clave), confirmar ? "1" : "0");
    EXPECT_EQ(escalar("SELECT count(*) FROM owner_nalvo.qmb_clering_comp WHERE ejercicio=2026 AND docu_nro_ing=" + orden),
              confirmar ? "2" : "0");
    EXPECT_EQ(dominio(), QString::number(numero.toLongLong() + (confirmar ? 1 : 0)));
  }
}

// The domain's row held by another clerk's open cancellation: the save
// says so at once and keeps the entry; once that clerk is through, the
// next number is taken.
TEST_F(DinCancelacion, UnDominioOcupadoNoDejaEsperando) {
  plataforma::Conexion& otro = abrirOtra(QStringLiteral("CAJA2"));
  ASSERT_TRUE(otro.ejecutar(QStringLiteral(
      "SELECT valor FROM owner_nalvo.secuencias WHERE dominio='QMB\\DIN\\2026' FOR UPDATE")));
  const QString numero = dominio();
  const QVariant devuelto = abrirDin(QVariant(), QStringLiteral("120.50"), false, [&](frmDINCancelacionesClearing& v) {
    cabecera(v);
    agregarRecurso(v, QStringLiteral("120.50"));
    agregarClearing(v, QStringLiteral("120.50"));
    guion->registros.clear();
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_EQ(guion->textos().value(0), mensaje(59)) << textos(guion).toStdString();
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(v.cl->IsModificando());
    EXPECT_EQ(v.Mtb[3]->Text(), QStringLiteral("-1"));
    ASSERT_TRUE(otro.ejecutar(QStringLiteral("ROLLBACK")));
    guion->registros.clear();
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_TRUE(guion->textos().isEmpty()) << textos(guion).toStdString();
  });
  EXPECT_EQ(devuelto.toString(), numero);
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
}

// Cancelling the entry goes back to "DIN": the header and lines written go,
// what the cancellation had done before stays, and nothing comes back.
TEST_F(DinCancelacion, CancelarVuelveAlSavepointDIN) {
  FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE owner_nalvo.config SET descripcion=descripcion || '*' "
                                        "WHERE nombre_parametro='IMP_RECIBO_PAGO_OP'"));
  const QString antes = leer(QStringLiteral("SELECT count(*) FROM owner_nalvo.config WHERE descripcion LIKE '%*'"));
  const QVariant devuelto = abrirDin(QVariant(), QStringLiteral("80"), false, [&](frmDINCancelacionesClearing& v) {
    cabecera(v);
    agregarRecurso(v, QStringLiteral("80"));
    EXPECT_EQ(leer(QStringLiteral("SELECT count(*) FROM owner_nalvo.ingresos WHERE docu_nro=-1")), QStringLiteral("1"));
    guion->respuestasMensaje.push_back(plataforma::RespSi);
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_FALSE(v.isVisible());
  });
  EXPECT_TRUE(devuelto.isNull());
  EXPECT_EQ(leer(QStringLiteral("SELECT count(*) FROM owner_nalvo.ingresos WHERE docu_nro=-1")), QStringLiteral("0"));
  EXPECT_EQ(leer(QStringLiteral("SELECT count(*) FROM owner_nalvo.recursos_percibidos WHERE docu_nro=-1")),
            QStringLiteral("0"));
  EXPECT_EQ(leer(QStringLiteral("SELECT count(*) FROM owner_nalvo.config WHERE descripcion LIKE '%*'")), antes);
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
}

// A saved DIN opened from its cancellation: both tabs shown, nothing to
// edit, and its print carries the sums of its lines.
TEST_F(DinCancelacion, UnDINGrabadoSeConsultaYSeImprime) {
  QTemporaryDir instalacion;
  const QString rutaAnterior = RutaInstalacion;
  RutaInstalacion = instalacion.path() + '/';
  copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
  for (const char* c : {"Sql Rpt", "Errores Rpt"}) QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + c);
  QString impreso;
  const QVariant devuelto = abrirDin(QVariant(3), QStringLiteral("5200000"), true, [&](frmDINCancelacionesClearing& v) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Consulta de Otros Ingresos"));
    EXPECT_EQ(v.Mtb[3]->Text(), QStringLiteral("3"));
    EXPECT_EQ(filas(v.Grilla()), escalar("SELECT count(*) FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 "
                                         "AND docu_tipo='DIN' AND docu_nro=3").toInt());
    EXPECT_EQ(filas(v.GrillaClearing), escalar("SELECT count(*) FROM owner_nalvo.qmb_clering_comp c JOIN "
                                               "owner_nalvo.ingresos i ON i.ejercicio=c.ejercicio AND "
                                               "i.nro_orden=c.docu_nro_ing WHERE i.ejercicio=2026 AND "
                                               "i.docu_tipo='DIN' AND i.docu_nro=3").toInt());
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(v.CmdAgregarItem[0]), static_cast<QAbstractButton*>(v.CmdAgregarItem[1]),
                               static_cast<QAbstractButton*>(v.CmdModificarItem), static_cast<QAbstractButton*>(v.CmdBorrarItem),
                               static_cast<QAbstractButton*>(v.CmdAgregarItemClearing),
                               static_cast<QAbstractButton*>(v.CmdModificarItemClearing),
                               static_cast<QAbstractButton*>(v.CmdBorrarItemClearing)})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(v.boton(BotonEstandar::CmdGrabar)->isVisible());
    EXPECT_FALSE(v.Mtb[3]->isEnabled());
    EXPECT_TRUE(v.cl->IsBuscando());
    guion->guionesModales.push_back([&](QDialog&) {
      const QString pdf = instalacion.filePath(QStringLiteral("din.pdf"));
      EXPECT_TRUE(Func_NalvoImpresion::RptActivo().exportarPdf(pdf));
      impreso = textoPdf(pdf);
      return int(QDialog::Accepted);
    });
    pulsar(v.boton(BotonEstandar::CmdImprimir));
  });
  RutaInstalacion = rutaAnterior;
  EXPECT_EQ(devuelto.toInt(), 3);
  EXPECT_TRUE(impreso.contains(QString::fromUtf8("Documento de Ingreso Nº 3/2026"))) << impreso.toStdString();
  // 5,200,000.00 in the document's resources and clearing, as the lines sum.
  EXPECT_EQ(escalar("SELECT sum(importe) FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 AND "
                    "docu_tipo='DIN' AND docu_nro=3"),
            QStringLiteral("5200000.00"));
  EXPECT_TRUE(impreso.contains(QStringLiteral("5.200.000,00"))) << impreso.toStdString();
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
}

// The lookup's filter: the caller's type ticked and locked, its condition
// the only one; a jurisdiction without a selectable name refused (52).
TEST_F(DinCancelacion, ElFiltroDeDocumentosFijaElTipo) {
  frmFiltroRedoDin f;
  f.AgregarCondicionesPrevias(QStringLiteral("Docu_tipo=DIN"));
  using F = frmFiltroRedoDin;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Filtro documentos"));
  EXPECT_TRUE(f.Check[F::kDocuTipo]->isChecked());
  EXPECT_FALSE(f.Check[F::kDocuTipo]->isEnabled());
  EXPECT_EQ(f.CboDesde2->currentText().trimmed(), QStringLiteral("DIN"));
  for (int i : {F::kFechaRegistro, F::kBocaRecauda, F::kDocuNro, F::kJurisdiccion})
    EXPECT_FALSE(f.Check[size_t(i)]->isChecked()) << i;
  EXPECT_FALSE(f.MtbPeriferico4->isEnabled());
  f.CmdAceptar_Click();
  EXPECT_TRUE(f.AceptoForm);
  EXPECT_EQ(f.sSQLWhereFiltroConsulta, QStringLiteral("(Docu_Tipo='DIN')"));

  // A jurisdiction that is not selectable.
  frmFiltroRedoDin g;
  g.Check[F::kJurisdiccion]->setChecked(true);
  g.MtbDesde4->setText(QStringLiteral("1110100000"));
  g.MostrarDenominacionJurisdiccion();
  g.CmdAceptar_Click();
  EXPECT_FALSE(g.AceptoForm);
  EXPECT_EQ(guion->textos().value(0), mensaje(52));
  // The number range of a document.
  frmFiltroRedoDin h;
  h.Check[F::kDocuNro]->setChecked(true);
  h.MtbDesde3->setText(QStringLiteral("2"));
  h.MtbHasta3->setText(QStringLiteral("6"));
  h.CmdAceptar_Click();
  EXPECT_EQ(h.sSQLWhereFiltroConsulta, QStringLiteral("(Docu_Nro>='2' AND Docu_Nro<='6')"));
}

}  // namespace
}  // namespace pruebas
