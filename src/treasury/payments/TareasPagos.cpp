#include "treasury/payments/TareasPagos.h"

#include "access/Despachador.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/payments/frmCancelOrdenPago.h"

namespace TareasPagos {

void AbrirCancelacion(const QString& tarea, const QString& sufijo, const QString& ejercicio, const QString& numero) {
  using Func_NalvoOwner::CalificarConOwner;
  auto cl = std::make_unique<ClaseForm>();
  cl->Version = 2;
  cl->pfsNomFisicoTabla = CalificarConOwner(QStringLiteral("Orden_Pago") + sufijo);
  cl->pfsNomLogicoTabla = sufijo.isEmpty() ? QStringLiteral("Ordenes de Pago")
                                           : QStringLiteral("Ordenes de Deudas de Ejercicios Antriores");
  cl->pfbFormMaestroDetalle = true;
  cl->pfsCamposSELECT =
      QStringLiteral(" DISTINCT OP.Ejercicio,C.docu_nro,OP.Nro_Cance,E.estado,P.Cod_Prov,P.razon_social,OP.Fech_Op,"
                     "OP.Nro_Op,OP.Importe_Total,OP.Importe_Liquido,") +
      (sufijo.isEmpty() ? QStringLiteral("importe_bonificacion") : QStringLiteral("0 as importe_bonificacion")) +
      QStringLiteral(",importe_deducciones,OP.tipo_doc,OP.nro_doc,E.fecha_anula");
  cl->pfsQuery = QStringLiteral(" SELECT ") + cl->pfsCamposSELECT + QStringLiteral(" FROM ") + cl->pfsNomFisicoTabla +
                 QStringLiteral(" OP JOIN ") + CalificarConOwner(QStringLiteral("proveedores")) +
                 QStringLiteral(" P ON OP.cod_prov=P.cod_prov LEFT JOIN ") + CalificarConOwner(QStringLiteral("comprobantes")) +
                 QStringLiteral(" C ON C.Ejercicio=OP.Ejercicio AND C.Nro_Cance=OP.Nro_Cance AND C.docu_tipo='REPA' LEFT JOIN ") +
                 CalificarConOwner(QStringLiteral("egresos")) +
                 QStringLiteral(" E ON E.Ejercicio=OP.Ejercicio AND E.nro_cance=OP.nro_cance WHERE OP.Ejercicio = ") + ejercicio +
                 QStringLiteral(" AND OP.Nro_Cance=") + numero;
  cl->pfsCampoOrden.clear();
  auto* ventana = RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmCancelOrdenPago"));
  if (!ventana) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  cl->FormMaestro = ventana;
  ventana->setProperty("Sufijo", sufijo);
  ventana->setProperty("idTipoCance", sufijo.isEmpty() ? QStringLiteral("'P'") : QStringLiteral("'A'"));
  if (ejercicio.toLongLong() != 0) {
    cl->pfbPideParametrosEntrada = true;
    cl->ReDimArray(3, 3, false);
    cl->SetItemArray(3, 0, ejercicio);
    cl->SetItemArray(3, 1, numero);
  }
  cl->EjecutarABM(ventana, tarea, false);
  Func_NalvoGeneral::LiberarClaseForm(cl);
}

void RegistrarVentanas() {
  RegistroVentanas::Registrar(QStringLiteral("frmCancelOrdenPago"),
                              [](QWidget* padre) { return new frmCancelOrdenPago(padre); });
  Despachador::Registrar(171, [](const Despachador::Pedido& p) {
    AbrirCancelacion(p.tarea, QString(), p.ejercicio.isEmpty() ? QStringLiteral("0") : p.ejercicio,
                     p.numero.isEmpty() ? QStringLiteral("0") : p.numero);
  });
  Despachador::Registrar(113, [](const Despachador::Pedido& p) {
    AbrirCancelacion(p.tarea, QStringLiteral("EA"), p.ejercicio.isEmpty() ? QStringLiteral("0") : p.ejercicio,
                     p.numero.isEmpty() ? QStringLiteral("0") : p.numero);
  });
}

}  // namespace TareasPagos
