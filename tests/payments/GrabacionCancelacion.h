#pragma once
// A new cancellation ready to be recorded, as a clerk leaves it on the
// demo: the entry started, the supplier typed and its orders taken in the
// selection, and then what the confirmation leaves in the window's open
// transaction (the provisional header and the vouchers) written as SQL on
// the window's own connection. Also the preview of each printed report,
// written to a PDF and read back as text.

#include "payments/EntradaCancelacion.h"

#include "lookups/frmFechaDeRegistro.h"
#include "platform_informes/ApoyoInformes.h"
#include "platform/informes/MotorInforme.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/common/ParametrosTesoreria.h"

#include <QProcess>
#include <QTemporaryDir>

namespace pruebas {

class GrabacionCancelacion : public EntradaCancelacion {
 protected:
  void SetUp() override {
    EntradaCancelacion::SetUp();
    if (IsSkipped()) return;
    Glob_QMB::ImprimeAutorizacionPeso = false;
    Glob_QMB::ImprimeAutorizacionBonos = false;
    // These saves number from 10: the demo's transfer-batch cancellations
    // (301-312) moved both domains past them, and domains only move forward.
    ejecutarAdmin(QStringLiteral("SET session_replication_role = replica"));
    ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.secuencias SET valor = 10 "
                                 "WHERE dominio IN ('CANC_OP\\2026', 'REPA\\2026')"));
    ejecutarAdmin(QStringLiteral("RESET session_replication_role"));
    // The installation with the program's report templates and its logs.
    ASSERT_TRUE(instalacion.isValid());
    RutaInstalacion = instalacion.path() + '/';
    for (const char* c : {"Seguimiento", "Sql", "Errores Sql", "Sql Rpt", "Errores Rpt"})
      QDir(instalacion.path()).mkpath(QStringLiteral("LogsFiles/") + QString::fromLatin1(c));
    copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion.path());
  }
  void TearDown() override {
    Glob_QMB::ImprimeAutorizacionPeso = false;
    Glob_QMB::MontoAutorizacionPeso = plataforma::Decimal(1000000);
    EntradaCancelacion::TearDown();
  }

  // "Agregar", the supplier, and every order it offers taken.
  void entrar(frmCancelOrdenPago& v, const QString& proveedor) {
    seleccion([](frmSeleccionMultipleOrdenPago& s) {
      for (int i = 0; i < 10 && s.isVisible(); ++i) tomar(s);
    });
    pulsar(v.boton(BotonEstandar::CmdAgregar));
    ASSERT_EQ(v.EdicionActual(), 1);
    escribirYEnter(v.Mtb[4], proveedor);
  }
  // What the confirmation leaves: the provisional header and, for each
  // (account, origin type, number, amount), a voucher paying beneficiary
  // `beneficiario`; the cheque numbers used are in the window's vectors.
  struct Comprobante {
    const char* cuenta;
    const char* tipo;
    long long numero;
    const char* importe;
  };
  static void confirmar(frmCancelOrdenPago& v, const QString& proveedor, int beneficiario,
                        std::initializer_list<Comprobante> comprobantes) {
    const QString p = v.Mtb[2]->Text();
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
        QStringLiteral("INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance) VALUES (2026,") +
        p + QStringLiteral(",'N',") + proveedor + QStringLiteral(",'P')")));
    for (const Comprobante& c : comprobantes) {
      ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
          QStringLiteral("INSERT INTO owner_nalvo.comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, "
                         "fecha_de_registro, fecha, cuenta, banco, sucursal, cuenta_ban, docu_tipo, origen_tipo, "
                         "origen_nro, importe, estado) SELECT 2026, %1, 'C', %2, current_date, current_date, "
                         "l.cuenta_hijo, l.cod_banco, l.num_sucursal, l.nro_cuenta, 'REPA', '%3', %4, %5, 1 "
                         "FROM owner_nalvo.vis_lup_cuentas l WHERE l.ejercicio=2026 AND l.cuenta_hijo='%6'")
              .arg(p)
              .arg(beneficiario)
              .arg(QString::fromLatin1(c.tipo))
              .arg(c.numero)
              .arg(QString::fromLatin1(c.importe), QString::fromLatin1(c.cuenta))));
      if (QString::fromLatin1(c.tipo).startsWith(QStringLiteral("C"))) {
        const QString cuenta = QString::fromLatin1(c.cuenta);
        int i = v.aCuentasCheque.indexOf(cuenta);
        if (i < 1) {
          v.aCuentasCheque << cuenta;
          v.aNrosCheque << QString();
          i = int(v.aCuentasCheque.size()) - 1;
          v.iCantCuentasCheque = i;
        }
        v.aNrosCheque[i] = QString::number(c.numero);
      }
    }
    QString anio = QStringLiteral("2026");
    QString numero = p;
    v.LevantaMaestroLocal(anio, numero, false, false, false);
  }
  // Supplier 108's four orders (2,171,800.00) paid by two manual cheques of
  // the suppliers' payment account to its holder, beneficiary 8.
  void entrarProveedor108(frmCancelOrdenPago& v) {
    entrar(v, QStringLiteral("108"));
    confirmar(v, QStringLiteral("108"), 8,
              {{"111250002", "CM", 51002348, "1000000.00"}, {"111250002", "CM", 51002349, "1171800.00"}});
  }

  // The next report shown in the preview goes to `*texto` as pdftotext reads it.
  void vistaATexto(QString* texto) {
    guion->guionesModales.push_back([texto](QDialog& d) {
      *texto = exportarTexto();
      d.reject();
      return 0;
    });
  }
  // The current report job as a PDF, read back as text.
  static QString exportarTexto() {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("informe.pdf"));
    if (!Func_NalvoImpresion::RptActivo().exportarPdf(ruta)) return QStringLiteral("<sin pdf>");
    return textoPdf(ruta);
  }
  // The words of ImporteALetras for an amount, as the database answers them.
  static QString enLetras(const QString& importe) {
    return escalar(QStringLiteral("SELECT owner_nalvo.importealetras(") + importe + QStringLiteral(", '')"));
  }
  // Blanks run together, as pdftotext may lay a long line out.
  static QString simple(QString t) { return t.simplified(); }

  static QString dominio(const char* nombre) {
    return escalar(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio='") + QString::fromLatin1(nombre) +
                   '\'');
  }
  // A value read in the window's own transaction (what it has not committed too).
  static QString enVentana(const QString& sql) { return Func_NalvoGeneral::ObtenerValorSQL(sql).texto(); }

  QTemporaryDir instalacion;
};

}  // namespace pruebas
