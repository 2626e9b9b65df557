/*
 * Builds the SQL, record selections, formulas and template names for the income prints and hands
 * them to the RPT_ report runner. A listing query is put together as column list, FROM fragment,
 * optional observation join and an open WHERE, and the print functions then append the key
 * condition whose table prefix fits that FROM. The document print works differently: a database
 * procedure first prepares rows for the user, and a selection formula picks them out. The report
 * settings go to the runner in separate calls, so they all have to be made before
 * RPT_ImprimirReporte runs the template.
 */
#include "treasury/income/ImpresionIngresos.h"

#include "forms/Func_NalvoGeneral.h"
#include "platform/LiteralSQL.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

namespace Ingresos {

using namespace Func_NalvoImpresion;

namespace {

// Report SQL names the owner's tables "{OWNER}.": the runner puts the
// user's owner there. A document may lack a collection point, a
// jurisdiction or an issuing unit, and a line its form of payment: those
// joins are outer, so the document is listed all the same; an issuing unit
// is one of its jurisdiction's.
const char* const kFromRecursos =
    " FROM {OWNER}.INGRESOS I"
    " JOIN {OWNER}.RECURSOS_PERCIBIDOS RP ON RP.EJERCICIO = I.EJERCICIO AND RP.DOCU_NRO = I.DOCU_NRO"
    " AND RP.DOCU_TIPO = I.DOCU_TIPO"
    " LEFT JOIN {OWNER}.BOCA_RECAUDADORA BR ON BR.CODIGO = I.BOCA_RECAUDA"
    " LEFT JOIN {OWNER}.JURISDICCIONES J ON J.JURISDICCION = I.JURISDICCION"
    " LEFT JOIN {OWNER}.RECURSOS R ON R.ANIO_PRESUP = RP.EJERCICIO AND R.TIPO = RP.TIPO AND R.CLASE = RP.CLASE"
    " AND R.CONCEPTO = RP.CONCEPTO AND R.SUBCONCEPTO = RP.SUBCONCEPTO"
    " LEFT JOIN {OWNER}.AXT_RECURSOS AXT ON AXT.EJERCICIO = RP.EJERCICIO AND AXT.CODIGO_AXT = RP.CODIGO_AXT"
    " LEFT JOIN {OWNER}.FORMAS_DE_PAGO FP ON FP.CODIGO = RP.FORMA_DE_PAGO";
// Kept apart from kFromRecursos because only the RecursosDIN listing selects a D column. It refers
// to the alias I, so it has to follow that FROM.
const char* const kDependencias =
    " LEFT JOIN {OWNER}.DEPENDENCIAS D ON D.JURISDICCION = I.JURISDICCION AND D.CODIGO = I.DEPENDENCIA";
// An inner join, unlike the outer ones above: a document without an observation row yields no
// lines in a listing that shows observations. OBS is matched by the full document key of year,
// type and number.
const char* const kObservaciones =
    " JOIN {OWNER}.QMB_INGRESOS_OBSE OBS ON OBS.EJERCICIO = I.EJERCICIO AND OBS.DOCU_TIPO = I.DOCU_TIPO"
    " AND OBS.DOCU_NRO = I.DOCU_NRO";
// INGRESOS has no alias here, so conditions on this query must say "ingresos." and not "I.". The
// clearing lines hang from the document's NRO_ORDEN, held in DOCU_NRO_ING, and not from its
// DOCU_NRO.
const char* const kFromClearing =
    " FROM {OWNER}.INGRESOS"
    " JOIN {OWNER}.QMB_CLERING_COMP QMB_CLERING_COMP ON QMB_CLERING_COMP.EJERCICIO = INGRESOS.EJERCICIO"
    " AND QMB_CLERING_COMP.DOCU_NRO_ING = INGRESOS.NRO_ORDEN"
    " JOIN {OWNER}.CLEARING CL ON CL.CODIGO = QMB_CLERING_COMP.CLERING"
    " LEFT JOIN {OWNER}.JURISDICCIONES JURISDICCIONES ON JURISDICCIONES.JURISDICCION = INGRESOS.JURISDICCION"
    " LEFT JOIN {OWNER}.BOCA_RECAUDADORA ON BOCA_RECAUDADORA.CODIGO = INGRESOS.BOCA_RECAUDA"
    " LEFT JOIN {OWNER}.ASIEN_TIPO_REF ON ASIEN_TIPO_REF.CODIGO = QMB_CLERING_COMP.ORIGEN_TIPO";
// The same join as kObservaciones, written against INGRESOS because kFromClearing does not define
// the alias I. The two fragments cannot be exchanged.
const char* const kObservacionesClearing =
    " JOIN {OWNER}.QMB_INGRESOS_OBSE OBS ON OBS.EJERCICIO = INGRESOS.EJERCICIO AND OBS.DOCU_TIPO = INGRESOS.DOCU_TIPO"
    " AND OBS.DOCU_NRO = INGRESOS.DOCU_NRO";

// Builds one formula assignment for the runner: the name, an equals sign and the value quoted as
// report text, so "Fecha" gives "Fecha=" followed by the quoted date.
QString formulaTexto(const QString& nombre, const QString& valor) {
  return nombre + QStringLiteral("=") + RPT_EntrecomillarFormula(valor, QStringLiteral(" "));
}

}  // namespace

// The pieces are joined without separators, which works because the FROM and join fragments each
// begin with a blank and the WHERE has one on both sides. A new fragment must keep to this, and
// joins must go in before the WHERE.
QString ConsultaListado(Listado listado, bool obs) {
  QString sql;
  switch (listado) {
    case Listado::RecursosDIN:
      // The two column lists differ in order as well as in content. Without observations
      // RP.DOCU_TIPO is selected too, renamed RP_DOCU_TIPO so that it does not share a name with
      // I.DOCU_TIPO.
      sql = obs ? QStringLiteral(
                      "SELECT I.DOCU_TIPO, I.FECHA_DE_REGISTRO, I.JURISDICCION, I.DOCU_TIPO_REGULADO, I.DOCU_NRO_REGULADO,"
                      " I.DOCU_TIPO_REGULADOR, I.DOCU_NRO_REGULADOR, I.TIPO_DE_INGRESO, I.ESTADO, I.FECHA_DOC, I.FECHA_ANUL,"
                      " RP.DOCU_NRO, RP.TIPO, RP.CLASE, RP.CONCEPTO, RP.SUBCONCEPTO, RP.IMPORTE, RP.PARTIDA, RP.CONCEPTO_DI,"
                      " J.DENOMINACION AS DES_JURISDICCION, BR.DESCRIPCION AS DES_BOCA, D.DESCRIPCION AS DES_DEPENDENCIA,"
                      " OBS.OBSERVACIONES, AXT.CODIGO_AXT, AXT.DESCRIPCION AS DES_AXT, FP.DESCRIPCION AS DES_FORMA_PAGO,"
                      " R.DENOMINACION AS DES_RECURSO")
                : QStringLiteral(
                      "SELECT I.DOCU_TIPO, I.FECHA_DE_REGISTRO, I.JURISDICCION, I.DOCU_TIPO_REGULADO, I.DOCU_NRO_REGULADO,"
                      " I.DOCU_TIPO_REGULADOR, I.DOCU_NRO_REGULADOR, I.TIPO_DE_INGRESO, I.ESTADO, I.FECHA_DOC, I.FECHA_ANUL,"
                      " RP.EJERCICIO, RP.DOCU_TIPO AS RP_DOCU_TIPO, RP.DOCU_NRO, RP.TIPO, RP.CLASE, RP.CONCEPTO,"
                      " RP.SUBCONCEPTO, RP.IMPORTE, RP.PARTIDA, RP.CONCEPTO_DI, J.DENOMINACION AS DES_JURISDICCION,"
                      " BR.DESCRIPCION AS DES_BOCA, D.DESCRIPCION AS DES_DEPENDENCIA, R.DENOMINACION AS DES_RECURSO,"
                      " AXT.CODIGO_AXT, AXT.DESCRIPCION AS DES_AXT, FP.DESCRIPCION AS DES_FORMA_PAGO");
      sql += QLatin1String(kFromRecursos) + QLatin1String(kDependencias);
      // The column list with observations names OBS.OBSERVACIONES, so this join has to depend on
      // the same flag; without it the alias would be unknown to the database.
      if (obs) sql += QLatin1String(kObservaciones);
      break;
    case Listado::RecursosREDO:
      // Neither list takes a column from D, so kDependencias is left out of this case.
      sql = obs ? QStringLiteral(
                      "SELECT I.FECHA_DE_REGISTRO, I.JURISDICCION, I.ESTADO, I.FECHA_DOC, I.FECHA_ANUL, RP.DOCU_NRO,"
                      " RP.TIPO, RP.CLASE, RP.CONCEPTO, RP.SUBCONCEPTO, RP.IMPORTE, J.DENOMINACION AS DES_JURISDICCION,"
                      " BR.DESCRIPCION AS DES_BOCA, OBS.OBSERVACIONES, R.DENOMINACION AS DES_RECURSO, AXT.CODIGO_AXT,"
                      " AXT.DESCRIPCION AS DES_AXT, FP.DESCRIPCION AS DES_FORMA_PAGO")
                : QStringLiteral(
                      "SELECT I.FECHA_DE_REGISTRO, I.JURISDICCION, I.ESTADO, I.FECHA_DOC, I.FECHA_ANUL, RP.DOCU_NRO,"
                      " RP.TIPO, RP.CLASE, RP.CONCEPTO, RP.SUBCONCEPTO, RP.IMPORTE, J.DENOMINACION AS DES_JURISDICCION,"
                      " BR.DESCRIPCION AS DES_BOCA, FP.DESCRIPCION AS DES_FORMA_PAGO, R.DENOMINACION AS DES_RECURSO,"
                      " AXT.CODIGO_AXT, AXT.DESCRIPCION AS DES_AXT");
      sql += QLatin1String(kFromRecursos);
      if (obs) sql += QLatin1String(kObservaciones);
      break;
    case Listado::ClearingREDO:
      sql = QStringLiteral(
          "SELECT INGRESOS.DOCU_TIPO, INGRESOS.DOCU_NRO, INGRESOS.FECHA_DE_REGISTRO, INGRESOS.JURISDICCION,"
          " INGRESOS.ESTADO, INGRESOS.FECHA_DOC, INGRESOS.FECHA_ANUL, QMB_CLERING_COMP.IMPORTE,"
          " QMB_CLERING_COMP.ORIGEN_NRO, QMB_CLERING_COMP.ESTADO AS ESTADO_CLEARING,"
          " JURISDICCIONES.DENOMINACION AS DES_JURISDICCION, BOCA_RECAUDADORA.DESCRIPCION AS DES_BOCA");
      // The last two descriptions change places between the variants: the origin comes before the
      // clearing with observations and after it without them.
      sql += obs ? QStringLiteral(", OBS.OBSERVACIONES, ASIEN_TIPO_REF.DESCRIPCION AS DES_ORIGEN, CL.DESCRIPCION AS "
                                  "DES_CLEARING")
                 : QStringLiteral(", CL.DESCRIPCION AS DES_CLEARING, ASIEN_TIPO_REF.DESCRIPCION AS DES_ORIGEN");
      sql += QLatin1String(kFromClearing);
      if (obs) sql += QLatin1String(kObservacionesClearing);
      break;
  }
  return sql + QStringLiteral(" WHERE ");
}

// The same listing and flag must be given here and to ConsultaListado, so that template and query
// belong together. RecursosREDO with observations gives "QMB_ingxRecaudacion_obs.rpt"; a value
// that is neither of the resource listings takes the clearing template.
QString PlantillaListado(Listado listado, bool obs) {
  const char* base = listado == Listado::RecursosDIN    ? "QMB_otrosxing"
                     : listado == Listado::RecursosREDO ? "QMB_ingxRecaudacion"
                                                        : "QMB_IngresosClearing";
  return QString::fromLatin1(base) + (obs ? QStringLiteral("_obs.rpt") : QStringLiteral(".rpt"));
}

// Number 15 of year 2024 gives "rp.docu_nro = 15 and rp.ejercicio= 2024 and rp.docu_tipo= " and
// then the type as an SQL literal. The alias RP exists only in kFromRecursos, so this condition
// does not fit the clearing query.
QString CondicionRecursos(const ClaveIngreso& c) {
  return QStringLiteral("rp.docu_nro = ") + QString::number(c.nro) + QStringLiteral(" and rp.ejercicio= ") +
         QString::number(c.ejercicio) + QStringLiteral(" and rp.docu_tipo= ") + plataforma::literalTextoSiempre(c.tipo);
}

// Fits ConsultaListado only for ClearingREDO, where INGRESOS stands under its own name. The key is
// tested on the document and not on its clearing lines, which are reached through the join.
QString CondicionClearing(const ClaveIngreso& c) {
  return QStringLiteral(" ingresos.docu_nro = ") + QString::number(c.nro) + QStringLiteral(" and  ingresos.ejercicio = ") +
         QString::number(c.ejercicio) + QStringLiteral(" and ingresos.docu_tipo = ") +
         plataforma::literalTextoSiempre(c.tipo);
}

// The same key as CondicionClearing, but in the report's formula syntax: fields stand in braces
// and the type is quoted by RPT_EntrecomillarFormula instead of as an SQL literal.
QString SeleccionClearing(const ClaveIngreso& c) {
  return QStringLiteral("{ingresos.docu_nro} = ") + QString::number(c.nro) + QStringLiteral(" and {ingresos.ejercicio}= ") +
         QString::number(c.ejercicio) + QStringLiteral(" and {ingresos.docu_tipo}= ") +
         RPT_EntrecomillarFormula(c.tipo, QStringLiteral(" "));
}

// Works in two steps: the database procedure generates the rows for this user and document, then
// the report selects them by the same four values. The procedure therefore has to run before the
// report does.
void ImprimirDocumentoIngreso(QWidget* ventana, ClaseForm* cl, const ClaveIngreso& c, const QString& titulo) {
  const QString tipo = RPT_EntrecomillarFormula(c.tipo, QStringLiteral(" "));
  // The user number is part of the selection because the rows are generated per user; without it,
  // rows prepared for the same document by another user would be printed as well.
  const QString seleccion = QStringLiteral("{I.docu_nro} = ") + QString::number(c.nro) + QStringLiteral(" and {I.ejercicio}= ") +
                            QString::number(c.ejercicio) + QStringLiteral(" and {I.docu_tipo}= ") + tipo +
                            QStringLiteral(" and {I.nro_usuario}=") + QString::number(CodUsuario);
  // The rows of the print; a failure was shown, and the report runs anyway.
  FyG_Nalvo::EjecutarSQLSTP(Func_NalvoOwner::CalificarConOwner(
      QStringLiteral("qmb_generar_ingresospararpt(") + QString::number(CodUsuario) + u',' + QString::number(c.ejercicio) +
      u',' + plataforma::literalTextoSiempre(c.tipo) + u',' + QString::number(c.nro) + u')'));
  RPT_Inicializar(true);
  RPT_SetCopias(1);
  RPT_SetFormulaSeleccion(seleccion);
  RPT_AgregarFormula(QStringLiteral("Reimpresion = 'REIMPRESION'"));
  RPT_AgregarFormula(QStringLiteral("MostrarB = 'S'"));
  RPT_ImprimirReporte(ventana, cl, titulo, QStringLiteral("QMB_din.rpt"), nullptr, 1, 0, {});
}

// The two branches feed the report differently. Clearing sets only a selection formula and leaves
// the template its own query, while resource lines replace the query with the one from
// ConsultaListado.
void ImprimirListadoDIN(QWidget* ventana, ClaseForm* cl, const ClaveIngreso& c, bool clearing, bool obs,
                        const QString& titulo) {
  RPT_Inicializar(true);
  RPT_SetCopias(1);
  RPT_AgregarFormula(QStringLiteral("Ejercicio = ") + QString::number(c.ejercicio));
  if (clearing) {
    // The selection must come from SeleccionClearing, since a formula takes the brace syntax and
    // not the SQL text of CondicionClearing.
    RPT_SetFormulaSeleccion(SeleccionClearing(c));
    RPT_ImprimirReporte(ventana, cl, titulo, PlantillaListado(Listado::ClearingREDO, obs), nullptr, 1, 0, {});
    return;
  }
  RPT_SetSQLQuery(ConsultaListado(Listado::RecursosDIN, obs) + CondicionRecursos(c));
  RPT_ImprimirReporte(ventana, cl, titulo, PlantillaListado(Listado::RecursosDIN, obs), nullptr, 1, 0, {});
}

// Unlike ImprimirListadoDIN, both kinds of listing set their query here, so no selection formula
// is used.
void ImprimirListadoREDO(QWidget* ventana, ClaseForm* cl, const ClaveIngreso& c, bool clearing, bool obs,
                         const QString& titulo) {
  RPT_Inicializar(true);
  RPT_AgregarFormula(QStringLiteral("Ejercicio = ") + QString::number(c.ejercicio));
  // The date is turned into day/month/year text before it is quoted, so the template receives text
  // and not a date value.
  RPT_AgregarFormula(formulaTexto(QStringLiteral("Fecha"), Func_NalvoGeneral::FechaServidor(false).toString(
                                                              QStringLiteral("dd/MM/yyyy"))));
  RPT_SetCopias(1);
  // One value decides both query and template, and the key condition follows the same flag. They
  // must change together: "rp." belongs to the resource query and "ingresos." to the clearing one.
  const Listado l = clearing ? Listado::ClearingREDO : Listado::RecursosREDO;
  RPT_SetSQLQuery(ConsultaListado(l, obs) + (clearing ? CondicionClearing(c) : CondicionRecursos(c)));
  RPT_ImprimirReporte(ventana, cl, titulo, PlantillaListado(l, obs), nullptr, 1, 0, {});
}

}  // namespace Ingresos
