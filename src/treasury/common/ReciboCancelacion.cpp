/*
 * Prints the papers of a cancellation: the main receipt, its annex, the assignees' receipts, the
 * DIN reprint and the authorisation notes. Imprimir refuses annulled cancellations when configured
 * to, gathers counts and the amount in words, and chooses the reports. Each report function calls
 * RPT_Inicializar, adds its formulas and selection, and only then prints; all of them go through
 * the same RPT_ calls, so one report must be finished before the next begins. Concepto writes the
 * sentence that says what was paid, and Parametro reads settings from CONFIG, creating a described
 * one that is absent.
 */
#include "treasury/common/ReciboCancelacion.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoConsultas.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/FrmImpRetiroComprob.h"
#include "treasury/common/ParametrosTesoreria.h"

#include <QRadioButton>

using Func_NalvoGeneral::ObtenerValorSQL;
using Func_NalvoOwner::CalificarConOwner;
namespace R = Func_NalvoImpresion;

namespace ReciboCancelacion {
namespace {

QString tablaRecibo(const char* nombre) { return CalificarConOwner(QString::fromUtf8(nombre)); }

// A text formula: the value between quotes, an apostrophe in it doubled so
// that a name like O'Higgins reaches the report as written.
QString formulaTexto(const char* nombre, const QString& valor) {
  // With the name ciudad and the value O'Higgins the result is ciudad='O''Higgins'. Numeric
  // formulas such as Cancelacion are built by their callers without quotes.
  return QString::fromUtf8(nombre) + QStringLiteral("='") + QString(valor).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The kinds of order a cancellation may pay, in the order they are tried:
// the query of their numbers and the words for one and for several.
struct TipoOrden {
  // In each query %1 is the cancellation number and %2 the year, the order in which Concepto fills
  // them.
  const char* consulta;
  const char* singular;
  const char* plural;
};
// The order matters twice: Concepto stops at the first kind that has orders, and for an annulled
// cancellation it picks an entry by its fixed index. Moving an entry means changing those indexes
// too.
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

namespace {

QString encabezadoRecibo() {
  return ObtenerValorSQL(QStringLiteral("SELECT contenido FROM ") + tablaRecibo("CONFIG") +
                         QStringLiteral(" WHERE Sistema='Quimbalda' AND Nombre_parametro='ENCABEZAMIENTO_RECIBO'"))
      .texto();
}

// A provider named Norte with code 45 gives "Norte (45)".
QString nombreYCodigo(const Datos& d) {
  return d.nombreProveedor + QStringLiteral(" (") + QString::number(d.proveedor) + ')';
}

void imprimir(QWidget* ventana, ClaseForm* cl, const QString& titulo, const QString& plantilla) {
  R::RPT_ImprimirReporte(ventana, cl, QStringLiteral("Impresión de ") + titulo, plantilla, nullptr, 1, 0, QString());
}

// The counts, the words and the selection come from Imprimir, so that the main receipt and the
// annex work from the same values. The year is sent as quoted text while the cancellation number
// is sent as a number.
void reciboPrincipal(QWidget* ventana, ClaseForm* cl, const Datos& d, const QString& seleccion, const QString& letras,
                     long long cantCesionarios, long long cantDeducciones) {
  const QString anio = QString::number(d.anio);
  R::RPT_Inicializar(false);
  R::RPT_AgregarFormula(formulaTexto("ProvInterno", d.proveedorInterno ? QStringLiteral("S") : QStringLiteral("N")));
  R::RPT_AgregarFormula(formulaTexto("ImporteEnLetras", letras));
  R::RPT_AgregarFormula(QStringLiteral("ImporteEnNumeros=") + d.importe.aTexto());
  R::RPT_AgregarFormula(QStringLiteral("Cancelacion=") + QString::number(d.numero));
  R::RPT_AgregarFormula(formulaTexto("Ejercicio", anio));
  R::RPT_AgregarFormula(formulaTexto("Proveedor", nombreYCodigo(d)));
  R::RPT_AgregarFormula(formulaTexto("EncabezadoRecibo", encabezadoRecibo()));
  const QString concepto = Concepto(d.anio, d.numero, d.proveedor, d.nombreProveedor);
  // The concept is sent in five formulas of 200 characters, 1000 in all. A text of 450 gives
  // pieces of 200, 200 and 50 and two empty ones, since mid past the end returns an empty text.
  // Cutting comes before formulaTexto doubles the apostrophes, so a doubled pair is never split
  // between two formulas.
  for (int i = 0; i < 5; ++i)
    R::RPT_AgregarFormula(formulaTexto(QStringLiteral("IN_TEXTO_CONCEPTO%1").arg(i + 1).toUtf8().constData(),
                                       concepto.mid(i * 200, 200)));
  // The state goes as it is stored; "A" is the value Imprimir treats as annulled.
  R::RPT_AgregarFormula(formulaTexto("IN_Anulado", d.estado));
  R::RPT_SetFormulaSeleccion(seleccion);
  R::RPT_AgregarFormula(QStringLiteral("Repa=") + QString::number(d.repa));
  R::RPT_AgregarFormula(QStringLiteral("CantCesionarios=") + QString::number(cantCesionarios));
  R::RPT_AgregarFormula(QStringLiteral("CantDeducciones=") + QString::number(cantDeducciones));
  imprimir(ventana, cl, d.titulo, QStringLiteral("QMB_ReciboDeCancelacion.rpt"));
}

// Uses the same selection as the main receipt but sends neither provider, heading, concept nor
// counts.
void anexo(QWidget* ventana, ClaseForm* cl, const Datos& d, const QString& seleccion, const QString& letras) {
  R::RPT_Inicializar(false);
  R::RPT_AgregarFormula(formulaTexto("ProvInterno", d.proveedorInterno ? QStringLiteral("S") : QStringLiteral("N")));
  R::RPT_AgregarFormula(formulaTexto("ImporteEnLetras", letras));
  R::RPT_AgregarFormula(QStringLiteral("Cancelacion=") + QString::number(d.numero));
  R::RPT_AgregarFormula(formulaTexto("Ejercicio", QString::number(d.anio)));
  R::RPT_AgregarFormula(formulaTexto("IN_Anulado", d.estado));
  R::RPT_SetFormulaSeleccion(seleccion);
  imprimir(ventana, cl, d.titulo, QStringLiteral("QMB_ReciboDeCancelacionAnexo.rpt"));
}

void recibosCesionarios(QWidget* ventana, ClaseForm* cl, const Datos& d) {
  const QString anio = QString::number(d.anio);
  const QString numero = QString::number(d.numero);
  R::RPT_Inicializar(false);
  R::RPT_AgregarFormula(QStringLiteral("Cancelacion=") + numero);
  R::RPT_AgregarFormula(formulaTexto("Ejercicio", anio));
  R::RPT_AgregarFormula(formulaTexto("Proveedor", nombreYCodigo(d)));
  R::RPT_AgregarFormula(formulaTexto("IN_Anulado", d.estado));
  R::RPT_AgregarFormula(formulaTexto("EncabezadoRecibo", encabezadoRecibo()));
  R::RPT_SetFormulaSeleccion(QStringLiteral("{v.EJERCICIO}=") + anio + QStringLiteral(" AND {V.nro_cance}=") + numero);
  imprimir(ventana, cl, d.titulo, QStringLiteral("QMB_ReciboDeCancelacionRecibo.rpt"));
}

void reimprimirDin(QWidget* ventana, ClaseForm* cl, const Datos& d) {
  const QString anio = QString::number(d.anio);
  // The number is converted once, and the same literal serves the procedure call and the report's
  // selection, so both refer to the same document.
  const QString din = plataforma::literalNumero(d.din.toLongLong());
  R::RPT_Inicializar(true);
  // The report rows of the document, as its type is stored.
  FyG_Nalvo::EjecutarSQLSTP(tablaRecibo("qmb_generar_ingresospararpt") + '(' + QString::number(CodUsuario) + ',' + anio +
                            QStringLiteral(",'DIN',") + din + ')');
  // The procedure above must run first, as it generates the rows this report reads. The selection
  // includes the user's code, which was also passed to the procedure, so rows generated for
  // another user are left out.
  R::RPT_SetFormulaSeleccion(QStringLiteral("{I.docu_nro} = ") + din + QStringLiteral(" and {I.ejercicio}= ") + anio +
                             QStringLiteral(" and {I.docu_tipo}= 'DIN' and {I.nro_usuario}=") +
                             QString::number(CodUsuario));
  R::RPT_AgregarFormula(QStringLiteral("Reimpresion = 'REIMPRESION'"));
  R::RPT_AgregarFormula(QStringLiteral("MostrarB = 'N'"));
  // The controller serves only for the title here; the report itself is given none.
  R::RPT_ImprimirReporte(ventana, nullptr, QStringLiteral("Impresión de ") + (cl ? cl->pfsNomLogicoTabla : d.titulo),
                         QStringLiteral("QMB_din.rpt"), nullptr, 1, 0, QString());
}

void notaAutorizacion(QWidget* ventana, ClaseForm* cl, const Datos& d, const plataforma::Decimal& limite,
                      const QString& condicionMoneda) {
  // %2 is the view's prefix and is repeated, while the query supplies the first prefix itself. For
  // cancellation 15 of 2024 with a limit of 1000000 in pesos, the last tests are importe> 1000000
  // and moneda=1, each with the view's name in front.
  const QString condicion = QStringLiteral("ejercicio= %1 AND %2nro_cance= %3 AND %2importe> %4 AND %2moneda%5");
  const QString anio = QString::number(d.anio);
  const QString numero = QString::number(d.numero);
  // The count comes first so that no empty note is printed. The comparison is strict: an amount
  // equal to the limit needs no note.
  if (ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + tablaRecibo("QMB_VIS_ADJUNTO_REPA") +
                      QStringLiteral(" WHERE QMB_VIS_ADJUNTO_REPA.") +
                      condicion.arg(anio, QStringLiteral("QMB_VIS_ADJUNTO_REPA."), numero, limite.aTexto(),
                                    condicionMoneda))
          .entero() <= 0)
    return;
  const QString ciudad = ObtenerValorSQL(QStringLiteral("SELECT contenido FROM ") + tablaRecibo("config") +
                                         QStringLiteral(" WHERE nombre_parametro='CIUDAD'"))
                             .texto();
  R::RPT_Inicializar(true);
  // The same condition again in the report's own syntax. The two must change together, or the note
  // could list rows other than those counted.
  R::RPT_SetFormulaSeleccion(QStringLiteral("{QMB_VIS_ADJUNTO_REPA.ejercicio}= ") + anio +
                             QStringLiteral(" AND {QMB_VIS_ADJUNTO_REPA.nro_cance}= ") + numero +
                             QStringLiteral(" AND {QMB_VIS_ADJUNTO_REPA.importe}> ") + limite.aTexto() +
                             QStringLiteral(" AND {QMB_VIS_ADJUNTO_REPA.moneda}") + condicionMoneda);
  R::RPT_SetDestino(1);
  R::RPT_AgregarFormula(formulaTexto("ciudad", ciudad));
  R::RPT_ImprimirReporte(ventana, cl, QString(), QStringLiteral("QMB_ReciboDeCancelacionNota.rpt"), nullptr, 1, 0,
                         QString());
}

}  // namespace

QString Parametro(const QString& sistema, const QString& parametro, const QString& valorPorDefecto,
                  const QString& descripcion, const QString& modificable) {
  // Both sides are upper-cased, so the case in which the row was stored does not matter.
  const QString condicion = QStringLiteral(" WHERE upper(Nombre_parametro)=") +
                            plataforma::literalTextoSiempre(parametro.toUpper()) + QStringLiteral(" AND upper(Sistema)=") +
                            plataforma::literalTextoSiempre(sistema.toUpper());
  // A call without a description only reads; creating the row needs a description to store with
  // it.
  if (!descripcion.isEmpty() &&
      ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + tablaRecibo("CONFIG") + condicion,
                      plataforma::Valor(QStringLiteral("0")))
              .entero() == 0) {
    plataforma::Conexion* aux = ConexionAuxiliar.get();
    // The procedure takes the description before the default value, the reverse of this function's
    // own parameters. The COMMIT goes to the same auxiliary connection, and only if the creation
    // succeeded.
    if (FyG_Nalvo::EjecutarSQLSTP(tablaRecibo("QMB_ALTA_PARAMETRO_RECIBO") + '(' +
                                      plataforma::literalTextoSiempre(sistema) + QStringLiteral(", ") +
                                      plataforma::literalTextoSiempre(parametro) + QStringLiteral(", ") +
                                      plataforma::literalTextoSiempre(descripcion) + QStringLiteral(", ") +
                                      plataforma::literalTextoSiempre(valorPorDefecto) + QStringLiteral(", ") +
                                      plataforma::literalTextoSiempre(modificable) + ')',
                                  true, std::nullopt, aux))
      FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, aux);
  }
  // Read after the possible creation, so a row just added is read back like any other.
  const plataforma::Valor v = ObtenerValorSQL(QStringLiteral("SELECT CONTENIDO FROM ") + tablaRecibo("CONFIG") + condicion);
  // A missing row or an empty content reads as the default.
  return v.esNulo() ? valorPorDefecto : v.texto();
}

QString ImporteALetras(const plataforma::Decimal& importe, const QString& moneda, const QString& marca) {
  // Without a mark the SQL function is called with two arguments; the third is added only when
  // there is one.
  return ObtenerValorSQL(QStringLiteral("SELECT ") + tablaRecibo("ImporteALetras") + '(' + importe.aTexto() + ',' +
                         plataforma::literalTextoSiempre(moneda) +
                         (marca.isEmpty() ? QString() : u',' + plataforma::literalTextoSiempre(marca)) +
                         QStringLiteral(") "))
      .texto();
}

// Builds the sentence from the orders the cancellation paid. Orders 12 and 15 of provider Norte,
// code 45, in 2024 give "En concepto del pago de las Ordenes de Pago N° 12, 15 del Ejercicio 2024,
// del Proveedor Norte (45)".
QString Concepto(int anioNumero, long long nroCance, long long codProv, const QString& nombre) {
  const QString anio = QString::number(anioNumero);
  const QString numero = QString::number(nroCance);
  const QString proveedor = QString::number(codProv);
  const QString cola = QStringLiteral(" del Ejercicio ") + anio + QStringLiteral(", del Proveedor ") + nombre +
                       QStringLiteral(" (") + proveedor + ')';
  // Any content other than a capital S turns the order numbers off, and the sentence then names
  // the cancellation itself. The call also creates the parameter with S if it is absent.
  if (Parametro(QStringLiteral("Quimbalda"), QStringLiteral("IMP_RECIBO_PAGO_OP"), QStringLiteral("S"),
                            QStringLiteral("Imprime numeros de Ordenes de Pago en el Recibo de Pago (S/N)"),
                            QStringLiteral("S")) != QStringLiteral("S"))
    return QStringLiteral("En concepto del pago de la Cancelación N° ") + numero + cola;
  QString lista;
  QString singular;
  QString plural;
  // The words are taken along with each list, so at the break they belong to the kind that had
  // orders. When no kind has any, they are left at the last entry and the branch below replaces
  // them.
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
    // Orden de Pago is the fallback for a type that is not one of the four letters, including an
    // empty one.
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
  // The separator doubles as the plural test: a list without a comma holds one number or none, and
  // takes the singular words.
  const bool una = !lista.contains(u',');
  return (una ? QStringLiteral("En concepto del pago de la ") + singular
              : QStringLiteral("En concepto del pago de las ") + plural) +
         QStringLiteral(" N° ") + lista + cola;
}

// Returns false only when an annulled cancellation is refused. Cancelling the choice of receipts
// still gives true.
bool Imprimir(QWidget* ventana, ClaseForm* cl, const Datos& d) {
  const QString anio = QString::number(d.anio);
  const QString numero = QString::number(d.numero);
  // The parameter is read before the state is tested, so its row is created on the first print
  // even if the cancellation is not annulled. Only a content of exactly N refuses.
  if (Parametro(QStringLiteral("Quimbalda"), QStringLiteral("IMP_RECIBOS_ANULADOS"), QStringLiteral("N"),
                QStringLiteral("Imprime recibos anulados (S/N)"), QStringLiteral("S")) == QStringLiteral("N") &&
      d.estado == QStringLiteral("A")) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No se puede imprimir una cancelación anulada"),
                                           QStringLiteral("Error"));
    return false;
  }
  const QString donde = QStringLiteral(" WHERE ejercicio=") + anio + QStringLiteral(" AND nro_cance=") + numero;
  const long long cesionarios =
      ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tablaRecibo("comprobantes") + donde +
                      QStringLiteral(" AND tipo_ben IN ('R','I') AND estado<>3"))
          .entero();
  const long long deducciones =
      ObtenerValorSQL(QStringLiteral("SELECT count(1) FROM ") + tablaRecibo("retenciones") + donde).entero();
  const QString letras = ImporteALetras(d.importe, QString());
  const QString seleccion = QStringLiteral("{QMB_VIS_COMPROBYDEDUC.EJERCICIO}=") + anio +
                            QStringLiteral(" AND {QMB_VIS_COMPROBYDEDUC.nro_cance}=") + numero;

  // An internal provider gets the receipt and the annex without being asked, even if there are
  // assignees. Otherwise the choice is offered only when at least one assignee was counted.
  if (d.proveedorInterno) {
    reciboPrincipal(ventana, cl, d, seleccion, letras, cesionarios, deducciones);
    anexo(ventana, cl, d, seleccion, letras);
  } else if (cesionarios < 1) {
    reciboPrincipal(ventana, cl, d, seleccion, letras, cesionarios, deducciones);
  } else {
    FrmImpRetiroComprob eleccion(ventana);
    plataforma::interaccion().ejecutarModal(eleccion);
    // Any other value skips the receipts, but the DIN reprint and the notes below are still
    // handled.
    if (eleccion.Aceptar_Cancelar == 0) {
      reciboPrincipal(ventana, cl, d, seleccion, letras, cesionarios, deducciones);
      // The main receipt has been printed by now; the option adds the assignees' receipts or the
      // annex, and with neither checked nothing more is added.
      if (eleccion.Option1->isChecked())
        recibosCesionarios(ventana, cl, d);
      else if (eleccion.Option2->isChecked())
        anexo(ventana, cl, d, seleccion, letras);
    }
  }
  if (d.hayDeudaInterna) reimprimirDin(ventana, cl, d);
  // The two notes divide the currencies between them: code 1 is tested against the peso limit and
  // every other code against the bond limit. Both flags start false, so no note is printed until
  // CargarParametrosGlobales has read an S.
  if (Glob_QMB::ImprimeAutorizacionBonos)
    notaAutorizacion(ventana, cl, d, Glob_QMB::MontoAutorizacionBonos, QStringLiteral("<>1"));
  if (Glob_QMB::ImprimeAutorizacionPeso)
    notaAutorizacion(ventana, cl, d, Glob_QMB::MontoAutorizacionPeso, QStringLiteral("=1"));
  return true;
}

}  // namespace ReciboCancelacion
