#pragma once
// The deposit windows (tasks 165, 175, 178) opened from the menu on the
// demo with today open in the calendar and the report templates installed,
// with the helpers their tests share: a deposit shown by its key, the next
// preview read back as text, sums written as the templates write them.

#include "controls/numberBox.h"
#include "income/LineasVentana.h"

#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "treasury/income/frmOrigenes_de_IngresoClearing.h"

#include <QDir>
#include <QTemporaryDir>

namespace pruebas {

class VentanaDepositos : public LineasVentana {
 protected:
  void SetUp() override {
    LineasVentana::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    hoyHabil();
    rutaAnterior_ = RutaInstalacion;
    RutaInstalacion = instalacion.path() + '/';
    copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
    for (const char* c : {"Sql Rpt", "Errores Rpt"}) QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + c);
  }
  void TearDown() override {
    RutaInstalacion = rutaAnterior_;
    for (const char* v : {"frmOrigenes_de_IngresoClearing", "frmOrigenes_IngresoItems",
                          "frmOrigenes_de_ingresoModifImporteClearing", "frmFiltroDepositos",
                          "FrmFiltroListadoDepositos", "frmRetenciones", "frmRetencionesItems"})
      RegistroVentanas::Olvidar(QString::fromLatin1(v));
    LineasVentana::TearDown();
  }
  void abrirDepositos(const std::function<void(frmOrigenes_de_IngresoClearing&)>& u) {
    abrir<frmOrigenes_de_IngresoClearing>(165, u);
  }
  // A sum of the database written as the templates write amounts.
  static QString importe(const QString& consulta) {
    return escalar("SELECT translate(to_char((" + consulta + "), 'FM999,999,999,990.00'), ',.', '.,')");
  }
  static QString total(const QString& consulta) {
    return controles::textoNumero(plataforma::Decimal::desdeTextoOCero(escalar(consulta)), 2);
  }
  // The next preview is saved as a PDF and read back into `texto`.
  void guardarVista(const QString& nombre, QString& texto) {
    guion->guionesModales.push_back([this, nombre, &texto](QDialog&) {
      const QString pdf = instalacion.filePath(nombre + QStringLiteral(".pdf"));
      EXPECT_TRUE(Func_NalvoImpresion::RptActivo().exportarPdf(pdf));
      conservar(pdf, QStringLiteral("depositos_") + nombre + QStringLiteral(".pdf"));
      texto = textoPdf(pdf);
      return int(QDialog::Accepted);
    });
  }
  static void mostrarDeposito(VentanaDeposito& v, const QString& tipo, const QString& numero) {
    v.elegirTipo(tipo);
    escribirYEnter(v.Mtb[2], numero);
  }
  // A sum as the clerk's own transaction sees it.
  static QString enLaSesion(const QString& consulta) {
    return controles::textoNumero(
        Func_NalvoGeneral::ObtenerValorSQL(consulta, plataforma::Valor(QStringLiteral("0"))).decimal(), 2);
  }
  static QString pendientesSC() {
    return "SELECT coalesce(sum(c.importe),0) FROM owner_nalvo.qmb_clering_comp c JOIN owner_nalvo.ingresos i ON "
           "i.ejercicio=c.ejercicio AND i.nro_orden=c.docu_nro_ing WHERE c.ejercicio=2026 AND c.estado='N' AND "
           "c.clering='SC' AND coalesce(i.estado,'N')='N' AND (i.tipo_de_ingreso IN ('N','D') OR "
           "i.docu_tipo IN ('ORGP','ORGE'))";
  }

  QTemporaryDir instalacion;
  QString rutaAnterior_;
};

}  // namespace pruebas
