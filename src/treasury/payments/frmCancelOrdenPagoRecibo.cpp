// The payment receipt of the cancellation shown, with what goes with it:
// the annex of its vouchers and deductions, the receipts of its assignees,
// the reprint of its internal-debt income document and the authorisation
// notes of large vouchers. Printing changes no data of the cancellation and
// ends no transaction of the main connection.

#include "treasury/payments/frmCancelOrdenPago.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoConsultas.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/payments/FrmImpRetiroComprob.h"

#include <QComboBox>
#include <QRadioButton>

using Func_NalvoGeneral::NvlNumero;
using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;
namespace R = Func_NalvoImpresion;

namespace {

QString tablaRecibo(const char* nombre) { return CalificarConOwner(QString::fromUtf8(nombre)); }

// A text formula: the value between quotes, an apostrophe in it doubled so
// that a name like O'Higgins reaches the report as written.
QString formulaTexto(const char* nombre, const QString& valor) {
  return QString::fromUtf8(nombre) + QStringLiteral("='") + QString(valor).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The kinds of order a cancellation may pay, in the order they are tried:
// the query of their numbers and the words for one and for several.
struct TipoOrden {
  const char* consulta;
  const char* singular;
  const char* plural;
};
const TipoOrden kTiposOrden[] = {
    {"//select nro_op from {orden_pago} where nro_cance=%1 and ejercicio=%2 order by nro_op", "Orden de Pago",
     "Ordenes de Pago"},
    {"//select nro_op from {orden_pagoea} where nro_cance=%1 and ejercicio=%2 order by nro_op",
     "Orden de Cancelación de Ejercicios Anteriores", "Ordenes de Cancelación de Ejercicios Anteriores"},
    {"//select nro_devol from {orden_devol} where nro_cance=%1 and ejercicio=%2 order by nro_devol",
     "Orden de Devolución de Recursos", "Ordenes de Devolución de Recursos"},
    {"//select nro_regul from {regul_gastos} where nro_cance=%1 and ejercicio=%2 order by nro_regul",
     "Orden de Regularización de Gastos Presupuestarios", "Ordenes de Regularización de Gastos Presupuestarios"},
    {"//select nro_regul from {regul_gastos_ex} where nro_cance=%1 and ejercicio=%2 order by nro_regul",
     "Orden de Regularización de Gastos Extrapresupuestarios",
     "Ordenes de Regularización de Gastos Extrapresupuestarios"}};

}  // namespace

QString frmCancelOrdenPago::GetSQLParametroConfig(const QString& sistema, const QString& Parametro,
                                                  const QString& ValorPorDefecto, const QString& descripcion,
                                                  const QString& Modificable) {
  const QString condicion = QStringLiteral(" WHERE upper(Nombre_parametro)=") +
                            plataforma::literalTextoSiempre(Parametro.toUpper()) + QStringLiteral(" AND upper(Sistema)=") +
                            plataforma::literalTextoSiempre(sistema.toUpper());
  if (!descripcion.isEmpty() &&
      ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + tablaRecibo("CONFIG") + condicion,
                      plataforma::Valor(QStringLiteral("0")))
              .entero() == 0) {
    // Added on the third connection and committed there: the main
    // connection's work in progress is not the parameter's to commit.
    plataforma::Conexion* aux = ConexionAuxiliar.get();
    if (FyG_Nalvo::EjecutarSQLSTP(tablaRecibo("QMB_ALTA_PARAMETRO_RECIBO") + '(' +
                                      plataforma::literalTextoSiempre(sistema) + QStringLiteral(", ") +
                                      plataforma::literalTextoSiempre(Parametro) + QStringLiteral(", ") +
                                      plataforma::literalTextoSiempre(descripcion) + QStringLiteral(", ") +
                                      plataforma::literalTextoSiempre(ValorPorDefecto) + QStringLiteral(", ") +
                                      plataforma::literalTextoSiempre(Modificable) + ')',
                                  true, std::nullopt, aux))
      FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, aux);
  }
  const plataforma::Valor v = ObtenerValorSQL(QStringLiteral("SELECT CONTENIDO FROM ") + tablaRecibo("CONFIG") + condicion);
  // A missing row or an empty content reads as the default.
  return v.esNulo() ? ValorPorDefecto : v.texto();
}

QString frmCancelOrdenPago::GetImporteALetras(const plataforma::Decimal& importe, const QString& NombreMoneda) {
  return ObtenerValorSQL(QStringLiteral("SELECT ") + tablaRecibo("ImporteALetras") + '(' + importe.aTexto() + ',' +
                         plataforma::literalTextoSiempre(NombreMoneda) + QStringLiteral(") "))
      .texto();
}

void frmCancelOrdenPago::CmdImprimir_Click() {
  const QString anio = QString::number(EjercicioActual);
  const QString numero = nroCancelacion();
  const QString estado = Cbo[3]->currentIndex() < 0 ? QString() : Cbo[3]->currentData().toString();
  if (GetSQLParametroConfig(QStringLiteral("Quimbalda"), QStringLiteral("IMP_RECIBOS_ANULADOS"), QStringLiteral("N"),
                            QStringLiteral("Imprime recibos anulados (S/N)"), QStringLiteral("S")) == QStringLiteral("N") &&
      estado == QStringLiteral("A")) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No se puede imprimir una cancelación anulada"),
                                           QStringLiteral("Error"));
    return;
  }
  const long long cesionarios =
      ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tablaRecibo("comprobantes") + QStringLiteral(" WHERE ejercicio=") +
                      anio + QStringLiteral(" AND nro_cance=") + numero + QStringLiteral(" AND tipo_ben IN ('R','I') AND estado<>3"))
          .entero();
  const long long deducciones = ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tablaRecibo("retenciones") +
                                                QStringLiteral(" WHERE ejercicio=") + anio +
                                                QStringLiteral(" AND nro_cance=") + numero)
                                    .entero();
  // What was paid in vouchers plus what was withheld.
  const plataforma::Decimal importe = NbxTotal[10]->Value() + NbxTotal[4]->Value();
  const QString letras = GetImporteALetras(importe, QString());
  const QString titulo = QStringLiteral("Cancelación de Ordenes de Pago");
  const QString seleccion = QStringLiteral("{QMB_VIS_COMPROBYDEDUC.EJERCICIO}=") + anio +
                            QStringLiteral(" AND {QMB_VIS_COMPROBYDEDUC.nro_cance}=") + numero;

  if (bProveedorInterno) {
    ImprimirReciboCancelacion(anio, numero, seleccion, QStringLiteral("QMB_ReciboDeCancelacion.rpt"), titulo, letras,
                              cesionarios, importe, deducciones, estado);
    ImprimirAnexoRecibo(anio, numero, seleccion, QStringLiteral("QMB_ReciboDeCancelacionAnexo.rpt"), titulo, letras,
                        estado);
  } else if (cesionarios < 1) {
    ImprimirReciboCancelacion(anio, numero, seleccion, QStringLiteral("QMB_ReciboDeCancelacion.rpt"), titulo, letras,
                              cesionarios, importe, deducciones, estado);
  } else {
    FrmImpRetiroComprob eleccion(this);
    plataforma::interaccion().ejecutarModal(eleccion);
    if (eleccion.Aceptar_Cancelar == 0) {
      ImprimirReciboCancelacion(anio, numero, seleccion, QStringLiteral("QMB_ReciboDeCancelacion.rpt"), titulo, letras,
                                cesionarios, importe, deducciones, estado);
      if (eleccion.Option1->isChecked())
        ImprimirRecibosCesionarios(anio, numero,
                                   QStringLiteral("{v.EJERCICIO}=") + anio + QStringLiteral(" AND {V.nro_cance}=") + numero,
                                   QStringLiteral("QMB_ReciboDeCancelacionRecibo.rpt"), titulo, estado, QString());
      else if (eleccion.Option2->isChecked())
        ImprimirAnexoRecibo(anio, numero, seleccion, QStringLiteral("QMB_ReciboDeCancelacionAnexo.rpt"), titulo, letras,
                            estado);
    }
  }
  if (bHayDeudaInterna) imprimirDin(anio);
  if (Glob_QMB::ImprimeAutorizacionBonos)
    imprimirNotaAutorizacion(anio, numero, Glob_QMB::MontoAutorizacionBonos, QStringLiteral("<>1"));
  if (Glob_QMB::ImprimeAutorizacionPeso)
    imprimirNotaAutorizacion(anio, numero, Glob_QMB::MontoAutorizacionPeso, QStringLiteral("=1"));
}

QString frmCancelOrdenPago::conceptoRecibo(const QString& anio, const QString& numero, const QString& proveedor,
                                           const QString& nombre) {
  const QString cola = QStringLiteral(" del Ejercicio ") + anio + QStringLiteral(", del Proveedor ") + nombre +
                       QStringLiteral(" (") + proveedor + ')';
  if (GetSQLParametroConfig(QStringLiteral("Quimbalda"), QStringLiteral("IMP_RECIBO_PAGO_OP"), QStringLiteral("S"),
                            QStringLiteral("Imprime numeros de Ordenes de Pago en el Recibo de Pago (S/N)"),
                            QStringLiteral("S")) != QStringLiteral("S"))
    return QStringLiteral("En concepto del pago de la Cancelación N° ") + numero + cola;
  QString lista;
  QString singular;
  QString plural;
  for (const TipoOrden& t : kTiposOrden) {
    QString consulta = QString::fromUtf8(t.consulta).arg(numero, anio);
    lista = Func_NalvoGeneral::ListaDesdeSQL(consulta, QStringLiteral(", "), QString(), QString());
    singular = QString::fromUtf8(t.singular);
    plural = QString::fromUtf8(t.plural);
    if (!lista.isEmpty()) break;
  }
  if (lista.isEmpty()) {
    // An annulled cancellation: its orders no longer carry its number.
    QString consultaTipo = QStringLiteral("//select TIPO_CANCE from {EGRESOS} where nro_cance=") + numero +
                           QStringLiteral(" and ejercicio=") + anio;
    const QString tipo = ObtenerValorSQL(consultaTipo).texto();
    const TipoOrden* elegido = &kTiposOrden[0];
    if (tipo == QStringLiteral("D")) elegido = &kTiposOrden[2];
    else if (tipo == QStringLiteral("R")) elegido = &kTiposOrden[3];
    else if (tipo == QStringLiteral("E")) elegido = &kTiposOrden[4];
    else if (tipo == QStringLiteral("A")) elegido = &kTiposOrden[1];
    singular = QString::fromUtf8(elegido->singular);
    plural = QString::fromUtf8(elegido->plural);
    QString consulta = QStringLiteral("//select nro_op from {egresos_anulaciones} where nro_cance=") + numero +
                       QStringLiteral(" and ejercicio=") + anio + QStringLiteral(" order by nro_op");
    lista = Func_NalvoGeneral::ListaDesdeSQL(consulta, QStringLiteral(", "), QString(), QString());
  }
  const bool una = !lista.contains(u',');
  return (una ? QStringLiteral("En concepto del pago de la ") + singular
              : QStringLiteral("En concepto del pago de las ") + plural) +
         QStringLiteral(" N° ") + lista + cola;
}

void frmCancelOrdenPago::ImprimirReciboCancelacion(const QString& anio, const QString& numero, const QString& seleccion,
                                                   const QString& plantilla, const QString& titulo, const QString& letras,
                                                   long long cantCesionarios, const plataforma::Decimal& importe,
                                                   long long cantDeducciones, const QString& estado) {
  const QString encabezado =
      ObtenerValorSQL(QStringLiteral(" SELECT contenido FROM ") + tablaRecibo("CONFIG") +
                      QStringLiteral(" WHERE Sistema = 'Quimbalda'  AND Nombre_parametro= 'ENCABEZAMIENTO_RECIBO'"))
          .texto();
  const QString proveedor = Mtb[4]->Text();
  const QString nombre = TextfieldsDesc4->Text();
  R::RPT_Inicializar(false);
  R::RPT_AgregarFormula(formulaTexto("ProvInterno", bProveedorInterno ? QStringLiteral("S") : QStringLiteral("N")));
  R::RPT_AgregarFormula(formulaTexto("ImporteEnLetras", letras));
  R::RPT_AgregarFormula(QStringLiteral("ImporteEnNumeros=") + importe.aTexto());
  R::RPT_AgregarFormula(QStringLiteral("Cancelacion=") + numero);
  R::RPT_AgregarFormula(formulaTexto("Ejercicio", anio));
  R::RPT_AgregarFormula(formulaTexto("Proveedor", nombre + QStringLiteral(" (") + proveedor + ')'));
  R::RPT_AgregarFormula(formulaTexto("EncabezadoRecibo", encabezado));
  const QString concepto = conceptoRecibo(anio, numero, proveedor, nombre);
  for (int i = 0; i < 5; ++i)
    R::RPT_AgregarFormula(formulaTexto(QStringLiteral("IN_TEXTO_CONCEPTO%1").arg(i + 1).toUtf8().constData(),
                                       concepto.mid(i * 200, 200)));
  R::RPT_AgregarFormula(formulaTexto("IN_Anulado", estado));
  R::RPT_SetFormulaSeleccion(seleccion);
  R::RPT_AgregarFormula(QStringLiteral("Repa=") + NvlNumero(Mtb[1]->Text(), QStringLiteral("0")));
  R::RPT_AgregarFormula(QStringLiteral("CantCesionarios=") + QString::number(cantCesionarios));
  R::RPT_AgregarFormula(QStringLiteral("CantDeducciones=") + QString::number(cantDeducciones));
  R::RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión de ") + titulo, plantilla, nullptr, 1, 0, QString());
}

void frmCancelOrdenPago::ImprimirAnexoRecibo(const QString& anio, const QString& numero, const QString& seleccion,
                                             const QString& plantilla, const QString& titulo, const QString& letras,
                                             const QString& estado) {
  R::RPT_Inicializar(false);
  R::RPT_AgregarFormula(formulaTexto("ProvInterno", bProveedorInterno ? QStringLiteral("S") : QStringLiteral("N")));
  R::RPT_AgregarFormula(formulaTexto("ImporteEnLetras", letras));
  R::RPT_AgregarFormula(QStringLiteral("Cancelacion=") + numero);
  R::RPT_AgregarFormula(formulaTexto("Ejercicio", anio));
  R::RPT_AgregarFormula(formulaTexto("IN_Anulado", estado));
  R::RPT_SetFormulaSeleccion(seleccion);
  R::RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión de ") + titulo, plantilla, nullptr, 1, 0, QString());
}

void frmCancelOrdenPago::ImprimirRecibosCesionarios(const QString& anio, const QString& numero, const QString& seleccion,
                                                    const QString& plantilla, const QString& titulo,
                                                    const QString& estado, const QString& sql) {
  const QString encabezado =
      ObtenerValorSQL(QStringLiteral(" SELECT contenido FROM ") + tablaRecibo("CONFIG") +
                      QStringLiteral(" WHERE Sistema = 'Quimbalda'  AND Nombre_parametro= 'ENCABEZAMIENTO_RECIBO'"))
          .texto();
  R::RPT_Inicializar(false);
  R::RPT_AgregarFormula(QStringLiteral("Cancelacion=") + numero);
  R::RPT_AgregarFormula(formulaTexto("Ejercicio", anio));
  R::RPT_AgregarFormula(formulaTexto("Proveedor", TextfieldsDesc4->Text() + QStringLiteral(" (") + Mtb[4]->Text() + ')'));
  R::RPT_AgregarFormula(formulaTexto("IN_Anulado", estado));
  R::RPT_AgregarFormula(formulaTexto("EncabezadoRecibo", encabezado));
  if (!sql.isEmpty()) R::RPT_SetSQLQuery(sql);
  R::RPT_SetFormulaSeleccion(seleccion);
  R::RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión de ") + titulo, plantilla, nullptr, 1, 0, QString());
}

void frmCancelOrdenPago::imprimirDin(const QString& anio) {
  const QString din = NvlNumero(vNroDin.toString(), QStringLiteral("0"));
  R::RPT_Inicializar(true);
  // The report rows of the document, as its type is stored.
  FyG_Nalvo::EjecutarSQLSTP(tablaRecibo("qmb_generar_ingresospararpt") + '(' + QString::number(CodUsuario) + ',' + anio +
                            QStringLiteral(",'DIN',") + din + ')');
  R::RPT_SetFormulaSeleccion(QStringLiteral("{I.docu_nro} = ") + din + QStringLiteral(" and {I.ejercicio}= ") + anio +
                             QStringLiteral(" and {I.docu_tipo}= 'DIN' and {I.nro_usuario}=") +
                             QString::number(CodUsuario));
  R::RPT_AgregarFormula(QStringLiteral("Reimpresion = 'REIMPRESION'"));
  R::RPT_AgregarFormula(QStringLiteral("MostrarB = 'N'"));
  R::RPT_ImprimirReporte(this, nullptr, QStringLiteral("Impresión de ") + cl->pfsNomLogicoTabla,
                         QStringLiteral("QMB_din.rpt"), nullptr, 1, 0, QString());
}

void frmCancelOrdenPago::imprimirNotaAutorizacion(const QString& anio, const QString& numero,
                                                  const plataforma::Decimal& limite, const QString& condicionMoneda) {
  if (ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + tablaRecibo("QMB_VIS_ADJUNTO_REPA") +
                      QStringLiteral(" WHERE QMB_VIS_ADJUNTO_REPA.ejercicio= ") + anio +
                      QStringLiteral(" AND QMB_VIS_ADJUNTO_REPA.nro_cance= ") + numero +
                      QStringLiteral(" AND QMB_VIS_ADJUNTO_REPA.importe> ") + limite.aTexto() +
                      QStringLiteral(" AND QMB_VIS_ADJUNTO_REPA.moneda") + condicionMoneda)
          .entero() <= 0)
    return;
  const QString ciudad = ObtenerValorSQL(QStringLiteral("SELECT contenido FROM ") + tablaRecibo("config") +
                                         QStringLiteral(" WHERE nombre_parametro='CIUDAD'"))
                             .texto();
  R::RPT_Inicializar(true);
  R::RPT_SetFormulaSeleccion(QStringLiteral("{QMB_VIS_ADJUNTO_REPA.ejercicio}= ") + anio +
                             QStringLiteral(" AND {QMB_VIS_ADJUNTO_REPA.nro_cance}= ") + numero +
                             QStringLiteral(" AND {QMB_VIS_ADJUNTO_REPA.importe}> ") + limite.aTexto() +
                             QStringLiteral(" AND {QMB_VIS_ADJUNTO_REPA.moneda}") + condicionMoneda);
  R::RPT_SetDestino(1);
  R::RPT_AgregarFormula(formulaTexto("ciudad", ciudad));
  R::RPT_ImprimirReporte(this, cl, QString(), QStringLiteral("QMB_ReciboDeCancelacionNota.rpt"), nullptr, 1, 0,
                         QString());
}
