// Finding a payment while browsing: the supplier and cancellation lookups,
// and moving through the year's payments of the window's kind in number
// order (ascending or, after "Orden", descending).

#include "treasury/refunds/FrmCancelOrdenDevol.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Decimal.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/listings/frmFiltroEgresosCancelaciones.h"
#include "treasury/listings/frmFiltroProveedores.h"

#include <QLabel>

using plataforma::literalNumero;

namespace {

// The lists' name of the window's kind.
QString tipoLista(const QString& sufijo) {
  if (sufijo == QLatin1String("Regul")) return QStringLiteral("OR");
  if (sufijo == QLatin1String("Regul_Ex")) return QStringLiteral("ORE");
  return QStringLiteral("OD");
}

// Provisional numbers (10^8 minus a user code) are never browsed.
constexpr long long kPrimerProvisorio = 99000000;

}  // namespace

void FrmCancelOrdenDevol::CmdConsultar_Click() {
  if (iModo == 1 && Mtb4->isEnabled()) {
    // The suppliers this kind of order may be paid to.
    int codigo = int(Mtb4->Text().trimmed().toLongLong());
    frmFiltroProveedores filtro(this);
    filtro.EvaluaCantRegistros = true;
    Func_NalvoInvocaciones::SeleccionarProveedor(filtro, QStringLiteral("CONSULTA_PROVEEDORES"), codigo,
                                                 QStringLiteral("QMB_") + Sufijo.toUpper(), QString());
    if (codigo == 0) {
      Func_NalvoGeneral::DarFoco(Mtb4);
      return;
    }
    Mtb4->setText(QString::number(codigo));
    AceptarProveedor();
    return;
  }
  if (iModo == 0) CmdBuscar_Click();
}

// The year's payments of the window's kind, narrowed first by the
// cancellations' filter of that kind, as the payment-order window does.
void FrmCancelOrdenDevol::CmdBuscar_Click() {
  if (iModo != 0) return;
  frmFiltroEgresosCancelaciones filtro(this);
  int anio = Ejercicio();
  long long numero = 0;
  if (!Glob_QMB::SeleccionarCancelacion(filtro, anio, numero, {}, tipoLista(Sufijo)) || numero == 0) return;
  Nbx0->setValue(plataforma::Decimal(anio));
  LevantaMaestroLocal(anio, numero, true, false);
}

void FrmCancelOrdenDevol::CmdOrden_Click() {
  if (iModo != 0) return;
  ordenDescendente_ = !ordenDescendente_;
  setTextoPanel(1, ordenDescendente_ ? QStringLiteral("Orden descendente") : QStringLiteral("Orden ascendente"));
}

void FrmCancelOrdenDevol::Navegar(int como) {
  if (iModo != 0) return;
  const long long actual = Mtb2->Text().trimmed().toLongLong();
  // Forward in the chosen order is "next"; the first is where it starts.
  const bool haciaArriba = (como == 0 || como == 2) != ordenDescendente_;
  QString condicion = QStringLiteral("ejercicio=%1 AND tipo_cance=%2 AND nro_cance<%3")
                          .arg(literalNumero(static_cast<long long>(Ejercicio())),
                               plataforma::literalTextoSiempre(idTipoCance.mid(1, 1)), literalNumero(kPrimerProvisorio));
  if (como == 1 || como == 2) {
    if (actual == 0) return;
    condicion += (haciaArriba ? QStringLiteral(" AND nro_cance>") : QStringLiteral(" AND nro_cance<")) +
                 literalNumero(actual);
  }
  const QString funcion = haciaArriba ? QStringLiteral("min") : QStringLiteral("max");
  const long long numero =
      Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT %1(nro_cance) FROM %2 WHERE %3")
                                             .arg(funcion, Func_NalvoOwner::CalificarConOwner(QStringLiteral("egresos")),
                                                  condicion),
                                         plataforma::Valor(QStringLiteral("0")))
          .entero();
  if (numero == 0) {
    setTextoPanel(1, QStringLiteral("No hay más cancelaciones"));
    return;
  }
  LevantaMaestroLocal(Ejercicio(), numero, true, false);
}
