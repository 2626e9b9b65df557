#pragma once
// The payment voucher editor opened from inside a cancellation being
// entered: the clerk has pressed "Agregar" in the cancellation window and
// the provisional cancellation holds the vouchers the confirmation made.

#include "payments/EntradaCancelacion.h"

#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"
#include "support/DialogoGuionado.h"
#include "treasury/payments/frmComprOrdenPagoItems.h"

#include <QGroupBox>

namespace pruebas {

class VentanaComprobante : public EntradaCancelacion {
 protected:
  // The provisional number of the demo user's entry.
  static constexpr long long kProvisoria = 99999999;

  // Runs `trabajo` inside an open provisional cancellation of `proveedor`.
  void enCancelacion(int proveedor, const std::function<void(frmCancelOrdenPago&)>& trabajo) {
    abrir([&](frmCancelOrdenPago& v) {
      pulsar(v.boton(BotonEstandar::CmdAgregar));
      ASSERT_EQ(v.Mtb[2]->Text(), QString::number(kProvisoria));
      // What the confirmation leaves: the provisional header.
      ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
          QStringLiteral("INSERT INTO owner_nalvo.egresos (ejercicio,nro_cance,estado,cod_prov,tipo_cance) VALUES (2026,") +
          QString::number(kProvisoria) + ",'N'," + QString::number(proveedor) + ",'P')"))
          << guion->textos().join('|').toStdString();
      v.bProveedorInterno = v.esProveedorInterno(proveedor);
      trabajo(v);
    });
  }

  // A voucher of the provisional cancellation as the confirmation writes it
  // (columns and values after ejercicio and nro_cance); its nro_orden.
  static long long comprobante(const QString& columnas, const QString& valores) {
    plataforma::Recordset rs;
    FyG_Nalvo::Cargar_Recordset(QStringLiteral("INSERT INTO owner_nalvo.comprobantes (ejercicio,nro_cance,") + columnas +
                                    QStringLiteral(") VALUES (2026,") + QString::number(kProvisoria) + ',' + valores +
                                    QStringLiteral(") RETURNING nro_orden"),
                                rs);
    return rs.abierto() && !rs.Eof() ? rs.campo(0).entero() : -1;
  }

  // A value as the clerk's own transaction sees it.
  static QString propio(const QString& sql) {
    const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(sql);
    return v.esNulo() ? QStringLiteral("<null>") : v.texto();
  }

  struct Apertura {
    int estado = 0;  // 1 add, 2 modify, other: view
    long long cancelacion = kProvisoria;
    long long orden = 0;
    bool editable = true;
    int proveedor = 0;
    long long nroDocumento = -1;
    QVariant cuenta;
    double origenAnterior = -1;
    QString tipoCance = QStringLiteral("P");
    bool casoEspecial = false;
  };

  // Opens the editor as the cancellation window does and lets the user
  // work in it; `e` keeps its public members afterwards.
  void editar(frmCancelOrdenPago& v, frmComprOrdenPagoItems& e, const Apertura& a,
              const std::function<void(frmComprOrdenPagoItems&)>& usuario) {
    e.EstadoABMOriginal = a.estado;
    guion->guionesModales.push_back(DialogoGuionado<frmComprOrdenPagoItems>(usuario, AlTerminar::Dejar));
    e.ProcesaItem(2026, a.cancelacion, a.orden, a.editable, v.aCuentasCheque, v.aNrosCheque, v.iCantCuentasCheque, &v,
                  a.proveedor, a.nroDocumento, false, a.cuenta, a.origenAnterior, a.tipoCance, a.casoEspecial);
  }

  // Chooses an origin type of the list by its code, as a click would.
  static void elegirOrigen(frmComprOrdenPagoItems& e, const QString& codigo) {
    e.Cbo[12]->setCurrentIndex(controles::indiceComboPorCodigo(*e.Cbo[12], codigo));
  }
  static void grabar(frmComprOrdenPagoItems& e) { pulsar(e.boton(BotonEstandar::CmdGrabar)); }
  QString ultimoMensaje() { return guion->textos().isEmpty() ? QString() : guion->textos().last(); }
};

}  // namespace pruebas
