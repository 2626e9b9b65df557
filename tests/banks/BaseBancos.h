#pragma once
// The bank statement and movement-type windows opened from the menu of the
// demo municipality as DEMO and worked as a clerk works them: keys typed
// into the focused box, buttons clicked, scripted answers to the questions
// and to the modal windows; prints read back from their PDF.

#include "access/Despachador.h"
#include "access/SesionDePrueba.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/frmSeleccion.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Recordset.h"
#include "platform/informes/MotorInforme.h"
#include "platform_informes/ApoyoInformes.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Globales.h"
#include "support/DialogoGuionado.h"
#include "treasury/banks/TareasBancos.h"
#include "treasury/common/LanzadoresTesoreria.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace pruebas {

using B = BotonEstandar;

class BaseBancos : public SesionDePrueba {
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
    TareasBancos::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
    Func_NalvoInvocaciones::RegistrarEnDespachador();
  }
  void TearDown() override {
    Despachador::OlvidarTodos();
    for (const char* v : {"frmResumenesBancarios", "FrmFiltroResumenBancario", "frmTipoMovimientosConc",
                          "frmConciliaConfig", "frmResumenesBancariosItems", "frmOrdenRenumera"})
      RegistroVentanas::Olvidar(QString::fromLatin1(v));
    SesionDePrueba::TearDown();
  }

  // Opens the task of menu code `codigo` and lets the clerk work in it.
  template <class V>
  void abrir(int codigo, std::function<void(V&)> usuario) {
    bool abierta = false;
    guion->guionesModales.insert(guion->guionesModales.begin(),
                                 DialogoGuionado<V>(
                                     [&abierta, usuario](V& v) {
                                       abierta = true;
                                       usuario(v);
                                     },
                                     AlTerminar::Cerrar));
    Despachador::Despachar(codigo);
    EXPECT_TRUE(abierta) << "menu code " << codigo << ": " << guion->textos().join('|').toStdString();
  }

  static void pulsar(VentanaABM& v, B b) {
    ASSERT_TRUE(v.boton(b)) << nombreBoton(b);
    QTest::mouseClick(v.boton(b), Qt::LeftButton);
  }
  static void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
  // A text typed into a box (emptied first) and Enter.
  static void escribirYEnter(QWidget* caja, const QString& texto) {
    Teclear(caja, texto);
    tecla(Qt::Key_Return);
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
  // The answer of a pick list: the row whose first column is `codigo`.
  static std::function<int(QDialog&)> elegir(const QString& codigo) {
    return [codigo](QDialog& d) {
      auto& v = static_cast<frmSeleccion&>(d);
      v.show();
      QTableView* g = v.Grilla();
      int fila = -1;
      for (int i = 0; g->model() && i < g->model()->rowCount(); ++i)
        if (g->model()->index(i, 0).data().toString().trimmed() == codigo) fila = i;
      g->setFocus();
      if (fila < 0) {
        QTest::keyClick(g, Qt::Key_Escape);
      } else {
        g->setCurrentIndex(g->model()->index(fila, 0));
        QTest::keyClick(g, Qt::Key_Return);
      }
      return d.result();
    };
  }

  // A new statement of the main account for February 2026, balance before 1000.00.
  template <class V>
  static void nuevoResumen(V& v) {
    pulsar(v, B::CmdAgregar);
    v.Dtb[2]->setValue(QDate(2026, 2, 1));
    v.Dtb[3]->setValue(QDate(2026, 2, 28));
    escribirYEnter(v.Mtb[4], QStringLiteral("9430815/8"));
    v.Nbx[8]->setText(QStringLiteral("1000.00"));
  }

  // A value read in the window's own transaction (what it has not committed too).
  static QString enVentana(const QString& sql) { return Func_NalvoGeneral::ObtenerValorSQL(sql).texto(); }
  // What the message shown last said.
  QString ultimoTexto() { return guion->textos().isEmpty() ? QString() : guion->textos().constLast(); }

  // A new statement's header and lines written under `provisorio` on the
  // window's connection, as the line editor and the import leave them.
  static void lineasProvisorias(long long provisorio, const QStringList& importes) {
    const QString n = QString::number(provisorio);
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
        QStringLiteral("INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (%1, '2026-03-02', '2026-02-01',"
                       " '2026-02-28', '9430815/8', '011', '0220', '111210001', 1000.00)")
            .arg(n)));
    int orden = 0;
    for (const QString& importe : importes) {
      const bool debito = importe.startsWith('-');
      ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
          QStringLiteral("INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo,"
                         " cod_mov, debito, credito, estado) VALUES (%1, %2, '2026-02-10', '%3', '%4', %5, %6, 'N')")
              .arg(n)
              .arg(++orden)
              .arg(debito ? QStringLiteral("DEB") : QStringLiteral("DEP"), debito ? QStringLiteral("N04") : QStringLiteral("N03"),
                   debito ? importe.mid(1) : QStringLiteral("0"), debito ? QStringLiteral("0") : importe)));
    }
  }

  GuionInteraccion guion;
  QTemporaryDir instalacion;
};

}  // namespace pruebas
