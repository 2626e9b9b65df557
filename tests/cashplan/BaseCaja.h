#pragma once
// The cash-programming windows opened from the menu of the demo
// municipality as DEMO and worked as a clerk works them; prints read back
// from their PDF.

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/RegistroVentanas.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Recordset.h"
#include "platform/informes/MotorInforme.h"
#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "support/DialogoGuionado.h"
#include "treasury/cashplan/TareasCaja.h"
#include "treasury/cashplan/VentanaDocumentoCaja.h"
#include "treasury/common/LanzadoresTesoreria.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace pruebas {

using B = BotonEstandar;

class BaseCaja : public SesionDePrueba {
 protected:
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    entrarComo(QStringLiteral("DEMO"));
    NombreMunicipalidad = QStringLiteral("Municipalidad de Villa Serena");
    ASSERT_TRUE(instalacion.isValid());
    RutaInstalacion = instalacion.path() + '/';
    for (const char* c : {"Seguimiento", "Sql", "Errores Sql", "Sql Rpt", "Errores Rpt"})
      QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + QString::fromLatin1(c));
    copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
    TareasCaja::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
    Func_NalvoInvocaciones::RegistrarEnDespachador();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    TareasCaja::OlvidarVentanas();
    SesionDePrueba::TearDown();
  }

  // The task of menu code `codigo`, worked by `clerk` while it is open.
  template <class V>
  void abrir(int codigo, std::function<void(V&)> clerk) {
    bool abierta = false;
    guion->guionesModales.insert(guion->guionesModales.begin(), DialogoGuionado<V>(
                                                                    [&abierta, clerk](V& v) {
                                                                      abierta = true;
                                                                      clerk(v);
                                                                    },
                                                                    AlTerminar::Cerrar));
    Despachador::Despachar(codigo);
    EXPECT_TRUE(abierta) << "menu code " << codigo << ": " << guion->textos().join('|').toStdString();
  }
  // The next modal window, of class V, worked by `clerk`.
  template <class V>
  void luego(std::function<void(V&)> clerk, AlTerminar fin = AlTerminar::Dejar) {
    guion->guionesModales.push_back(DialogoGuionado<V>(std::move(clerk), fin));
  }

  static void pulsar(VentanaABM& v, B b) {
    ASSERT_TRUE(v.boton(b)) << nombreBoton(b);
    QTest::mouseClick(v.boton(b), Qt::LeftButton);
  }
  static void pulsar(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  static void elegir(QComboBox* c, const QString& codigo) {
    for (int i = 0; i < c->count(); ++i)
      if (c->itemData(i).toString().trimmed() == codigo) c->setCurrentIndex(i);
  }
  // The document's line whose grid column `columna` shows `valor` becomes
  // the grid's current row.
  static bool irALinea(VentanaDocumentoCaja& v, int columna, const QString& valor) {
    QAbstractItemModel* m = v.Grilla()->model();
    for (int i = 0; m && i < m->rowCount(); ++i)
      if (m->index(i, columna).data().toString().trimmed() == valor) {
        v.Grilla()->setCurrentIndex(m->index(i, 3));
        return true;
      }
    return false;
  }
  // A number typed into the document's number box, and Enter.
  static void mostrarNumero(VentanaDocumentoCaja& v, long long numero) {
    v.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&v] { return QApplication::activeWindow() == &v; }));
    Teclear(v.Mtb[1], QString::number(numero));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // The titles of the grid's visible columns.
  static QStringList columnas(VentanaDocumentoCaja& v) {
    QStringList t;
    QAbstractItemModel* m = v.Grilla()->model();
    for (int i = 0; m && i < m->columnCount(); ++i)
      if (!v.Grilla()->isColumnHidden(i)) t << m->headerData(i, Qt::Horizontal).toString();
    return t;
  }

  // The next report shown in the preview goes to `*texto` as pdftotext reads it.
  void vistaATexto(QString* texto) {
    guion->guionesModales.push_back([texto](QDialog& d) {
      QTemporaryDir dir;
      const QString ruta = dir.filePath(QStringLiteral("informe.pdf"));
      *texto = Func_NalvoImpresion::RptActivo().exportarPdf(ruta) ? textoPdf(ruta) : QStringLiteral("<sin pdf>");
      d.reject();
      return 0;
    });
  }
  // A value read in the window's own transaction.
  static QString enVentana(const QString& sql) { return Func_NalvoGeneral::ObtenerValorSQL(sql).texto(); }
  QString ultimoTexto() { return guion->textos().isEmpty() ? QString() : guion->textos().constLast(); }
  // An amount as the reports write it: "1.234.567,89".
  static QString importe(const QString& sql) {
    return plataforma::Decimal::desdeTextoOCero(sql).aTextoPantalla(2, true);
  }

  GuionInteraccion guion;
  QTemporaryDir instalacion;
};

}  // namespace pruebas
