/*
 * Builds the SQL for trees of accounts, dependencies and coded classifiers, loads the rows into
 * tree controls, and finds the first or last open day of an accounting calendar. A load needs rows
 * sorted so that a parent precedes its children; it takes each row's level from the code or the
 * query, adds it through CargaPorNiveles and ends with Terminar, which fills the tree. Node
 * colours carry meaning, since the pick window can accept or refuse a node by its colour.
 */
#include "lookups/Func_NalvoArbol.h"

#include "controls/frmBuscar_EnArbol.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmSeleccion.h"
#include "lookups/CargaArbol.h"
#include "lookups/Func_NalvoJurisdicciones.h"
#include "platform/Conexion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QRegularExpression>
#include <QTreeWidget>

namespace Func_NalvoArbol {

namespace {

// funcion goes into the statement as it stands, so it must be an SQL aggregate name. An unusable
// system name or a query without rows gives a null date.
QDate FechaExtremaHabilitada(const char* funcion, const QString& sistema, int ejercicio, const QString& prorroga) {
  const QString tabla = TablaCalendario(sistema);
  if (tabla.isEmpty()) return {};
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs,
      QStringLiteral("SELECT %1(Fech_Calenda) FROM %2 WHERE Ejercicio = %3 AND Estado='H' AND Prorroga=%4")
          .arg(QString::fromLatin1(funcion), tabla, QString::number(ejercicio), plataforma::literalTexto(prorroga)));
  if (!rs.abierto() || rs.Eof()) return {};
  return rs.campo(0).fecha();
}

}  // namespace

// The name becomes part of a table name, so only a letter followed by up to 20 letters, digits or
// underscores is accepted. LUP gives LUP_Calendario; 1LUP gives an empty text.
QString TablaCalendario(const QString& sistema) {
  static const QRegularExpression kNombre(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,20}$"));
  if (!kNombre.match(sistema).hasMatch()) return {};
  return Func_NalvoOwner::CalificarConOwner(sistema + QStringLiteral("_Calendario"));
}

QDate UltimaFechaHabilitada(const QString& sistema, int ejercicio, const QString& prorroga) {
  return FechaExtremaHabilitada("Max", sistema, ejercicio, prorroga);
}

QDate PrimeraFechaHabilitada(const QString& sistema, int ejercicio, const QString& prorroga) {
  return FechaExtremaHabilitada("MIN", sistema, ejercicio, prorroga);
}

int NivelNodo(const QTreeWidgetItem* nodo) { return nodo ? controles::NivelNodo(nodo) : -1; }

namespace {

// The level of an account code of 9 characters (any other length: 7), read
// from any kind of text.
template <class Texto>
int NivelDeCuenta(const Texto& cuenta, qsizetype largo) {
  if (largo != 9) return 7;
  // Each test compares the whole rest of the code, in this order.
  static constexpr std::pair<int, int> kPruebas[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, 6}};
  const auto ceros = [&](int desde) {
    for (int i = desde; i < 9; ++i)
      if (cuenta[i] != u'0') return false;
    return true;
  };
  // The first test that finds only zeros to the end decides. 111200000 fails from positions 1, 2
  // and 3 and passes from 4, so it is level 4; 111280100 first passes from 7, which gives 6, as
  // the sixth level spans two digits.
  for (const auto& [desde, nivel] : kPruebas)
    if (ceros(desde)) return nivel;
  return 7;
}

}  // namespace

int NivelCuenta(const QString& cuenta) { return NivelDeCuenta(cuenta, cuenta.size()); }

// Reads the result's bytes without building a QString for each ASCII code. Other codes need the
// text version because a UTF-8 letter may take several bytes, and the length test must count
// characters.
int NivelCuentaCruda(const char* cuenta, int largo) {
  // Codes are ASCII; anything else is read as text.
  for (int i = 0; i < largo; ++i)
    if (static_cast<unsigned char>(cuenta[i]) >= 0x80) return NivelCuenta(QString::fromUtf8(cuenta, largo));
  return NivelDeCuenta(cuenta, largo);
}

namespace {

// The head of the 1112 branch and the three accounts above it, which a set limited to 11128 would
// otherwise lack.
const QString kAncestrosFijos = QStringLiteral("('111200000','111000000','110000000','100000000')");

QString Cuentas() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("LUP_CUENTAS")); }
QString Ejercicio() { return QString::number(EjercicioActual); }

// The rows (cuenta, denominacion, a colour letter: G grey, B black, blank
// the tree's own) as nodes, each under the last one of the level above. The
// rows stay in their result: a large chart makes the nodes of a branch only
// when it is opened.
void LlenarConCuentas(QTreeWidget& arbol, const QString& sql, const QString& prefijo) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  // The node maker below shares this result, and a large load keeps the maker for branches not
  // opened yet, so the rows must outlive rs.
  const std::shared_ptr<plataforma::ResultadoSQL> res = rs.resultado();
  // Shifts the levels so that the account named by the prefix becomes a root: 1112 gives 3, and
  // 111200000 goes from level 4 to 1. Accounts above it fall below 1 and are not added.
  const int desplazamiento = prefijo.isEmpty() ? 0 : int(prefijo.size()) - 1;
  // The chart skips levels (a bank's accounts hang from the bank itself).
  CargaPorNiveles carga(arbol, true, [res](int f) {
    DatosNodo d{TextoNodo(res->texto(f, 0), res->texto(f, 1)), std::nullopt, {}};
    const char color = res->longitud(f, 2) > 0 ? res->crudo(f, 2)[0] : ' ';
    if (color == 'G') d.color = kGrisClaro;
    else if (color == 'B') d.color = kNegro;
    return d;
  });
  const int filas = res ? res->filas() : 0;
  for (int f = 0; f < filas; ++f)
    carga.AgregarFila(f, NivelCuentaCruda(res->crudo(f, 0), res->longitud(f, 0)) - desplazamiento);
  carga.Terminar(CargaPorNiveles::kExpandirTodo);
}

}  // namespace

// prefijo narrows the full chart only; soloBancarias climbs cta_padre from the physical bank
// accounts instead. UNION drops rows already found, so a shared parent is climbed once and the
// recursion ends even if parents form a loop.
QString SQLArbolCuentasContables(const QString& prefijo, bool soloBancarias) {
  const QString color = QStringLiteral("CASE WHEN c.totalizadora='S' THEN 'G' END");
  QString sql;
  if (!soloBancarias) {
    sql = QStringLiteral("SELECT c.cuenta, c.denominacion, %1 FROM %2 c WHERE c.ejercicio=%3")
              .arg(color, Cuentas(), Ejercicio());
    if (!prefijo.isEmpty())
      sql += QStringLiteral(" AND c.cuenta LIKE ") + plataforma::literalTexto(prefijo + QLatin1Char('%'));
  } else {
    // The physical bank accounts and every account above them, once each.
    sql = QStringLiteral(
              "WITH RECURSIVE arriba AS ("
              " SELECT cuenta, cta_padre FROM %2 WHERE ejercicio=%3 AND cta_banco='S' AND cta_fisica='S'"
              " UNION"
              " SELECT p.cuenta, p.cta_padre FROM %2 p JOIN arriba a ON p.cuenta=a.cta_padre WHERE p.ejercicio=%3)"
              " SELECT c.cuenta, c.denominacion, %1 FROM %2 c"
              " WHERE c.ejercicio=%3 AND c.cuenta IN (SELECT cuenta FROM arriba)")
              .arg(color, Cuentas(), Ejercicio());
  }
  return sql + QStringLiteral(" ORDER BY c.cuenta");
}

void CargarArbolCuentasContables(QTreeWidget& arbol, const QString& prefijo, bool soloBancarias) {
  LlenarConCuentas(arbol, SQLArbolCuentasContables(prefijo, soloBancarias), prefijo);
}

// conjunto decides which accounts appear; the colour then tells those that may be chosen (B) from
// the rest (G). With soloTransitorias, neither conTransitorias nor filtroMoneda changes the set.
QString SQLArbolCuentasBancarias(bool conTransitorias, bool soloTransitorias, int filtroMoneda,
                                 const QString& moneda) {
  const QString t = Cuentas();
  const QString y = Ejercicio();
  QString conjunto;
  if (soloTransitorias) {
    conjunto = QStringLiteral("SELECT cuenta FROM %1 WHERE ejercicio=%2 AND (cuenta LIKE '11128%' OR cuenta IN %3)")
                   .arg(t, y, kAncestrosFijos);
  } else {
    if (filtroMoneda == 1) {
      // Only accounts that are not totals are removed for their currency, so the totals above them
      // stay. A null moneda counts as 1: asking for 2 drops such an account.
      conjunto = QStringLiteral(
                     "SELECT cuenta FROM %1 WHERE ejercicio=%2 AND (cuenta LIKE '1112%' OR cuenta IN %3)"
                     " EXCEPT SELECT cuenta FROM %1 WHERE ejercicio=%2 AND COALESCE(moneda,1)<>%4"
                     " AND totalizadora='N'")
                     .arg(t, y, kAncestrosFijos, plataforma::literalNumeroTexto(moneda));
    } else {
      conjunto = QStringLiteral(
                     "SELECT cuenta FROM %1 WHERE ejercicio=%2 AND ("
                     "(cta_banco='S' AND cta_fisica='N' AND totalizadora='N' AND cod_banco IS NULL)"
                     " OR cuenta LIKE '1112%'"
                     " OR (cta_banco='S' AND cta_fisica='S' AND totalizadora='N' AND cod_banco IS NOT NULL)"
                     " OR cuenta IN %3)")
                     .arg(t, y, kAncestrosFijos);
    }
    if (!conTransitorias)
      conjunto = QStringLiteral("(%1) EXCEPT SELECT cuenta FROM %2 WHERE ejercicio=%3 AND cuenta LIKE '11128%'")
                     .arg(conjunto, t, y);
  }
  // Which accounts may be chosen, the rule of the treasury's account check
  // read for the whole set at once: a non-physical bank sub-account is
  // judged by its parent of the same year.
  auto vale = [soloTransitorias](const QString& fila) {
    return soloTransitorias ? fila + QStringLiteral(".cuenta LIKE '11128%'")
                            : QStringLiteral("COALESCE(") + fila + QStringLiteral(".moneda,1) IN (1,9,10,11,55,99)");
  };
  const QString primera = QStringLiteral("((c.cta_banco='S' AND c.totalizadora='N')%1%2)")
                              .arg(conTransitorias ? QStringLiteral(" OR (c.cuenta LIKE '11128%' AND c.totalizadora='N')")
                                                   : QString(),
                                   soloTransitorias ? QStringLiteral(" OR c.totalizadora='N'") : QString());
  // A non-physical bank account outside 11128 is judged by its parent's totalizadora and currency,
  // the others by their own. Without soloTransitorias, a physical account with moneda 2 fails and
  // one with null passes.
  const QString examinada =
      QStringLiteral("CASE WHEN c.cta_banco='S' AND c.cta_fisica='N' AND c.totalizadora='N'"
                     " AND c.cuenta NOT LIKE '11128%' THEN p.totalizadora='N' AND %1"
                     " ELSE c.totalizadora='N' AND %2 END")
          .arg(vale(QStringLiteral("p")), vale(QStringLiteral("c")));
  // The LEFT JOIN keeps accounts whose parent has no row. Their p columns are null and COALESCE
  // makes the undecided answer false, so an account judged by its parent becomes G.
  return QStringLiteral("SELECT c.cuenta, c.denominacion,"
                     " CASE WHEN %1 AND COALESCE(%2, false) THEN 'B' ELSE 'G' END"
                     " FROM %3 c LEFT JOIN %3 p ON p.ejercicio=c.ejercicio AND p.cuenta=c.cta_padre"
                     " WHERE c.ejercicio=%4 AND c.cuenta IN (%5) ORDER BY c.cuenta")
          .arg(primera, examinada, t, y, conjunto);
}

void CargarArbolCuentasBancarias(QTreeWidget& arbol, const QString& prefijo, bool conTransitorias,
                                 bool soloTransitorias, int filtroMoneda, const QString& moneda) {
  // The statement is not filtered by prefijo, which only shifts the levels in the load.
  LlenarConCuentas(arbol, SQLArbolCuentasBancarias(conTransitorias, soloTransitorias, filtroMoneda, moneda), prefijo);
}

void ContraerArbol(QTreeWidget& arbol) {
  arbol.setUpdatesEnabled(false);
  arbol.collapseAll();
  arbol.setUpdatesEnabled(true);
}

// camino holds the codes from the top dependency down. Arrays compare element by element and a
// shorter one precedes its extensions, so {10} comes before {10,5}, and that before {20}. Codes
// compare as text: 10 precedes 9.
QString SQLArbolDependencias(const std::optional<QString>& jurisdiccion) {
  // Filtering the starting rows is enough, because the recursion joins on the same jurisdiction.
  // No value means every jurisdiction.
  const QString condicion =
      jurisdiccion ? QStringLiteral(" AND d.jurisdiccion=") + plataforma::literalTexto(*jurisdiccion) : QString();
  // Each jurisdiction's dependencies from those without parent down their
  // parent links, each parent followed by its subtree, siblings by code.
  return QStringLiteral(
          "WITH RECURSIVE arbol AS ("
          " SELECT d.jurisdiccion, d.codigo, d.descripcion, 1 AS nivel, ARRAY[d.codigo::text] AS camino"
          " FROM %1 d WHERE d.padre IS NULL%3"
          " UNION ALL"
          " SELECT d.jurisdiccion, d.codigo, d.descripcion, a.nivel + 1, a.camino || d.codigo::text"
          " FROM %1 d JOIN arbol a ON d.jurisdiccion=a.jurisdiccion AND d.padre=a.codigo)"
          " SELECT a.jurisdiccion, j.denominacion, a.codigo, a.descripcion, a.nivel"
          " FROM arbol a JOIN %2 j ON j.jurisdiccion=a.jurisdiccion ORDER BY a.jurisdiccion, a.camino")
          .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("dependencias")),
               Func_NalvoOwner::CalificarConOwner(QStringLiteral("jurisdicciones")), condicion);
}

void CargarArbolDependencias(QTreeWidget& arbol, const std::optional<QString>& jurisdiccion) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, SQLArbolDependencias(jurisdiccion));
  CargaPorNiveles carga(arbol);
  QString ultima;
  // Without this flag a first row with an empty jurisdiction code would equal the empty ultima and
  // get no parent.
  bool primera = true;
  for (; rs.abierto() && !rs.Eof(); rs.MoveNext()) {
    const QString j = rs.campo(0).texto();
    // The jurisdiction is the level above its top dependencies.
    if (primera || j != ultima) carga.Agregar(TextoNodo(j, rs.campo(1).texto()), 1, kVerde);
    primera = false;
    ultima = j;
    // Level 1 is the jurisdiction, so the query's nivel 1 becomes 2.
    carga.Agregar(TextoNodo(rs.campo(2).texto(), rs.campo(3).texto()), int(rs.campo(4).entero()) + 1);
  }
  carga.Terminar(CargaPorNiveles::kExpandirTodo);
}

// Each test compares the whole rest of the code, so levels 1 and 2 need five characters: 30000 is
// 1, 31000 is 2, 31200 is 3.
int NivelCodigoAxt(const QString& codigo) {
  if (codigo.mid(1, codigo.size()) == QLatin1String("0000")) return 1;
  if (codigo.mid(2, codigo.size()) == QLatin1String("000")) return 2;
  return 3;
}

namespace {

// Code-ordered rows of a two- or three-level classifier.
void LlenarConCodigos(QTreeWidget& arbol, plataforma::Recordset& rs, const char* campoCodigo,
                      const char* campoNombre, int (*nivel)(const QString&), int expandir) {
  CargaPorNiveles carga(arbol);
  if (rs.RecordCount() > 0) rs.MoveFirst();
  for (; rs.abierto() && !rs.Eof(); rs.MoveNext()) {
    const QString codigo = rs.campo(QString::fromLatin1(campoCodigo)).texto();
    const bool total = rs.campo(QStringLiteral("totalizadora")).texto() == QLatin1String("S");
    carga.Agregar(TextoNodo(codigo, rs.campo(QString::fromLatin1(campoNombre)).texto()), nivel(codigo),
                  total ? std::optional<QColor>(kGrisClaro) : std::nullopt);
  }
  // Leaves the caller's recordset on its first row rather than at the end.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  carga.Terminar(expandir);
}

}  // namespace

void CargarArbolCodigoAxt(plataforma::Recordset& rs, QTreeWidget& arbol) {
  LlenarConCodigos(arbol, rs, "codigo_axt", "descripcion", &NivelCodigoAxt, 0);
}

void CargarArbolCodigoDenominacion(QTreeWidget& arbol, plataforma::Recordset& rs) {
  LlenarConCodigos(arbol, rs, "codigo", "denominacion", &Func_NalvoJurisdicciones::NivelCodigoDosNiveles,
                   CargaPorNiveles::kExpandirTodo);
}

// The result is equally empty when the table name is refused, no row is found or the run is not
// accepted. condicion enters the WHERE as written, so it must be a complete SQL condition.
QString SeleccionarCodigoAxt(const QString& tabla, const QString& nomLogico, const QString& condicion,
                             bool VerUltimo) {
  if (!Func_NalvoOwner::EsNombreSQL(tabla)) return {};
  auto cl = std::make_unique<ClaseForm>();
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(tabla);
  cl->pfsNomLogicoTabla = nomLogico;
  cl->pfsQuery = QStringLiteral(" SELECT * FROM  ") + cl->pfsNomFisicoTabla;
  if (!condicion.isEmpty()) cl->pfsQuery += QStringLiteral("   WHERE ") + condicion;
  cl->pfsCampoOrden = QStringLiteral("ejercicio,codigo_axt");
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, cl->pfsQuery, cl->pfsCampoOrden);
  QString resultado;
  if (rs.abierto() && rs.RecordCount() > 0) {
    auto* ventana = new frmSeleccion;
    QTreeWidget& arbol = *ventana->Arbol();
    CargarArbolCodigoAxt(rs, arbol);
    // constLast needs a node: there is at least one row here, and NivelCodigoAxt never gives a
    // level below 1, so each row read becomes one.
    if (VerUltimo) arbol.scrollToItem(controles::NodosDelArbol(arbol).constLast());
    QStringList salida;
    // Codes in the tree's own colour may be chosen; the grey totals not.
    if (cl->EjecutarSeleccionArbol(ventana, salida, true, kColorTextoVentana)) resultado = salida.value(0);
  }
  Func_NalvoGeneral::LiberarClaseForm(cl);
  return resultado;
}

}  // namespace Func_NalvoArbol
