/*
 * Looks up single values in the owner's tables and fills tree widgets from a query. The lookups
 * build a SELECT from escaped literals and checked names, then take the first row; most turn a
 * missing row into an empty text or the caller's default. The list loaders share one routine,
 * which lays out the headings from a column description before it runs the query and adds an item
 * per row. Names are qualified with OwnerBase, so the owner must be resolved before any query
 * here. Conditions received as SQL text are spliced in unchanged, and their values must already be
 * escaped.
 */
#include "startup/Func_NalvoSQL.h"

#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QHeaderView>
#include <QSet>
#include <QTreeWidget>
#include <cmath>

namespace Func_NalvoSQL {

using Func_NalvoOwner::CalificarConOwner;
using Func_NalvoOwner::EsNombreSQL;
using plataforma::literalNumeroTexto;
using plataforma::literalTexto;

namespace {

// First column of the first row as text; "" for no row, NULL or a failure.
QString primerValor(const QString& sql) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  if (!rs.abierto() || rs.Eof()) return {};
  return rs.campo(0).texto();
}

// Common body of the two public loaders. limpiarFilas drops the rows already there; ordenar
// switches sorting on, while false leaves the widget's sorting as it was.
void cargarLista(QString& sql, QTreeWidget& lista, const QString& columnas, bool limpiarFilas, bool ordenar) {
  const QList<ColumnaLista> cols = InterpretarColumnas(columnas);
  QStringList titulos;
  for (const auto& c : cols) titulos << c.titulo;
  // setHeaderLabels adds columns but never removes them, so without this reset a shorter
  // description would leave old columns behind.
  lista.setColumnCount(0);
  lista.setHeaderLabels(titulos);
  for (int i = 0; i < cols.size(); ++i) {
    lista.headerItem()->setTextAlignment(i, cols[i].alineacion | Qt::AlignVCenter);
    lista.headerItem()->setData(i, Qt::UserRole, cols[i].titulo);  // the column's key
    lista.setColumnWidth(i, AnchoColumna(cols[i], lista.width(), lista.logicalDpiX()));
  }
  // clear() removes the items only; the headings set above stay.
  if (limpiarFilas) lista.clear();
  lista.setRootIsDecorated(false);
  lista.setHeaderHidden(false);
  // Set before sorting is enabled, because enabling it sorts at once by the column the indicator
  // names. Cells hold text, so "10" sorts before "9".
  lista.header()->setSortIndicator(0, Qt::AscendingOrder);
  if (ordenar) lista.setSortingEnabled(true);

  // Changes the caller's string: "//SELECT a FROM {t}" becomes "SELECT a FROM " with the qualified
  // name of t. A second load with that string finds no marker and uses it as it is.
  Func_NalvoOwner::ASIGOWNER(sql);
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  // On a failed query the list keeps its new headings and gets no rows.
  if (!rs.abierto()) return;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, rs.campo(0).texto());
    // A NULL leaves its cell unset. Fields beyond the last heading are still stored in the item,
    // though no column shows them.
    for (int j = 1; j < rs.cantidadCampos(); ++j)
      if (!rs.campo(j).esNulo()) item->setText(j, rs.campo(j).texto());
    for (int i = 0; i < cols.size(); ++i) item->setTextAlignment(i, cols[i].alineacion | Qt::AlignVCenter);
    lista.addTopLevelItem(item);
  }
}

}  // namespace

// The code must have exactly seven characters, cut 2-1-2-2: "1230405" gives tipo 12, clase 3,
// concepto 04 and subconcepto 05. Other lengths return empty without a query.
QString DenominacionRecurso(const QString& codigo, int anio) {
  if (codigo.size() != 7) return {};
  return primerValor(QStringLiteral("SELECT denominacion FROM ") + CalificarConOwner(QStringLiteral("recursos")) +
                     QStringLiteral(" WHERE anio_presup = ") + QString::number(anio) +
                     QStringLiteral("   AND tipo = ") + literalNumeroTexto(codigo.mid(0, 2)) +
                     QStringLiteral("   AND clase = ") + literalNumeroTexto(codigo.mid(2, 1)) +
                     QStringLiteral("   AND concepto = ") + literalNumeroTexto(codigo.mid(3, 2)) +
                     QStringLiteral("   AND subconcepto = ") + literalNumeroTexto(codigo.mid(5, 2)) +
                     QStringLiteral("   AND totalizadora = 'N'"));
}

// The number is written between quotes; its digits need no escaping.
QString RazonSocialProveedor(long long codProv) {
  return primerValor(QStringLiteral("SELECT Razon_social FROM ") + CalificarConOwner(QStringLiteral("Proveedores")) +
                     QStringLiteral(" WHERE cod_prov = '") + QString::number(codProv) + '\'');
}

// tablaConfig becomes part of the statement as a name, so it must be a plain one; tabla is only a
// value compared, and is escaped instead.
QString TareaDeTabla(const QString& tabla, const QString& tablaConfig) {
  if (!EsNombreSQL(tablaConfig)) return {};
  return primerValor(QStringLiteral("SELECT tarea FROM ") + CalificarConOwner(tablaConfig) + QStringLiteral(" WHERE tabla=") +
                     literalTexto(tabla));
}

// Returns the form code padded to three digits with the task joined on: 7 and "ALTA" give
// "007ALTA". LTRIM drops the blank TO_CHAR keeps for the sign. The system is filtered in both
// tables because the join matches on the task alone.
QString CodFormularioTareaItem(const QString& sistema, const QString& menu, const QString& item) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral("SELECT LTRIM(TO_CHAR(t.cod_formulario,'000')) AS cod_formulario,t.tarea FROM ") +
              CalificarConOwner(QStringLiteral("vis_tareas")) + QStringLiteral(" t,") +
              CalificarConOwner(QStringLiteral("tareas_menues")) + QStringLiteral(" tm WHERE t.tarea=tm.tarea AND ") +
              QStringLiteral("t.sistema=") + literalTexto(sistema) + QStringLiteral(" AND tm.sistema=") + literalTexto(sistema) +
              QStringLiteral(" AND ") + QStringLiteral("tm.menu=") + literalTexto(menu) + QStringLiteral(" AND tm.item=") +
              literalNumeroTexto(item));
  if (!rs.abierto() || rs.Eof()) return {};
  return rs.campo(0).texto() + rs.campo(1).texto();
}

QString ObtenerTipoUsuario(const QString& usuario) {
  return primerValor(QStringLiteral("SELECT tipo_usuario FROM ") + CalificarConOwner(QStringLiteral("usuarios")) +
                     QStringLiteral(" WHERE usuario=") + literalTexto(usuario));
}

// tabla is used as given, so the caller qualifies it with its owner when needed. Only the first
// matching row is examined, and a refused name or failed query answers false.
bool EsRegistroFijo(const QString& tabla, const QString& condicion) {
  if (!EsNombreSQL(tabla, true)) return false;
  plataforma::Recordset rs;
  // All columns are read because naming Fijo would make the statement fail on a table without it.
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE ") + condicion);
  // A table without the column reads NULL: not fixed.
  return rs.abierto() && !rs.Eof() && rs.campo(QStringLiteral("Fijo")).texto().toUpper() == QLatin1String("S");
}

// The owner is added here, so tabla must come without one; campo may carry one qualifier, but an
// expression such as MAX(x) is refused and gives an empty text.
QString ValorCampoTabla(const QString& tabla, const QString& campo, const QString& condicion) {
  if (!EsNombreSQL(tabla) || !EsNombreSQL(campo, true)) return {};
  plataforma::CursorEspera cursor;
  return primerValor(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + CalificarConOwner(tabla) +
                     QStringLiteral(" WHERE ") + condicion);
}

// An empty codProv is changed to "0" in the caller's own variable, not just for the query.
QString ObtenerRazonSocial(QString& codProv, const QString& valorPorDefecto) {
  if (codProv.isEmpty()) codProv = QStringLiteral("0");
  const plataforma::Valor v = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT Razon_Social FROM ") + CalificarConOwner(QStringLiteral("Proveedores")) +
          QStringLiteral(" WHERE Cod_prov=") + literalNumeroTexto(codProv),
      plataforma::Valor(valorPorDefecto));
  return v.esNulo() ? valorPorDefecto : v.texto();
}

QString LeerParametroConfig(const QString& sistema, const QString& nombre, const QString& valorPorDefecto) {
  // An empty system compares with NULL and so always gives the default.
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT CONTENIDO FROM ") + CalificarConOwner(QStringLiteral("CONFIG")) +
                                                QStringLiteral(" WHERE upper(Nombre_parametro)=") + literalTexto(nombre.toUpper()) +
                                                QStringLiteral(" AND upper(Sistema)=") + literalTexto(sistema.toUpper()),
                                            plataforma::Valor(valorPorDefecto))
      .texto();
}

// Reads many parameters in one query. Results keep the order of pares, and porDefecto needs an
// entry for each pair, since values are replaced by position; a pair without a row keeps its
// default.
QStringList LeerParametrosConfig(const QList<std::pair<QString, QString>>& pares, const QStringList& porDefecto) {
  QStringList valores = porDefecto;
  QStringList condiciones;
  for (const auto& [sistema, nombre] : pares)
    condiciones << QStringLiteral("(upper(Sistema)=") + literalTexto(sistema.toUpper()) +
                       QStringLiteral(" AND upper(Nombre_parametro)=") + literalTexto(nombre.toUpper()) + ')';
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral("SELECT upper(Sistema), upper(Nombre_parametro), CONTENIDO FROM ") +
                                     CalificarConOwner(QStringLiteral("CONFIG")) + QStringLiteral(" WHERE ") +
                                     condiciones.join(QStringLiteral(" OR ")));
  QSet<int> leidos;
  // Every pair is tried against each row, so a pair listed twice is filled twice. leidos makes the
  // first row win when several match.
  for (rs.MoveFirst(); rs.abierto() && !rs.Eof(); rs.MoveNext())
    for (int i = 0; i < pares.size(); ++i)
      if (!leidos.contains(i) && rs.campo(0).texto() == pares[i].first.toUpper() &&
          rs.campo(1).texto() == pares[i].second.toUpper()) {
        valores[i] = rs.campo(2).texto();
        leidos.insert(i);
      }
  return valores;
}

// Fails closed: without a row, or when the query fails, the year counts as blocked. For " 2024 "
// the parameter read is BLOQ_2024.
bool AnioPresupBloqueado(const QString& anio) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT contenido FROM ") + CalificarConOwner(QStringLiteral("CONFIG")) +
                                     QStringLiteral(" WHERE sistema = 'Presupuesto'") +
                                     QStringLiteral("   AND nombre_parametro = ") +
                                     plataforma::literalTextoSiempre(QStringLiteral("BLOQ_") + anio.trimmed()));
  if (!rs.abierto() || rs.Eof()) return true;
  return rs.campo(0).texto().toUpper() == QLatin1String("S");
}

// Searches only the accounts of EjercicioActual.
QString DenominacionCuenta(const QString& cuenta, const QString& totalizadora) {
  if (cuenta.isEmpty()) return {};
  return primerValor(QStringLiteral("SELECT Denominacion From ") + CalificarConOwner(QStringLiteral("Lup_Cuentas")) +
                     QStringLiteral(" WHERE Cuenta =") + literalTexto(cuenta) + ' ' + QStringLiteral(" AND totalizadora=") +
                     literalTexto(totalizadora) + QStringLiteral(" AND ejercicio=") + QString::number(EjercicioActual));
}

QString ObtenerRazonSocialActiva(QString& codProv, const QString& valorPorDefecto, bool incluirSuspendidos,
                                 bool incluirBajas, bool mostrarMensaje) {
  if (codProv.isEmpty()) codProv = QStringLiteral("0");
  const QString codigo = literalNumeroTexto(codProv);
  // With both flags the list is "0,1,2". State 3 is never in it, so a blocked supplier is not
  // accepted under any flags.
  QString estados = QStringLiteral("0");
  if (incluirSuspendidos) estados += QStringLiteral(",1");
  if (incluirBajas) estados += QStringLiteral(",2");
  const QString proveedores = CalificarConOwner(QStringLiteral("Proveedores"));
  const plataforma::Valor nombre = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT Razon_Social FROM ") + proveedores + QStringLiteral(" WHERE Cod_prov= ") + codigo +
      QStringLiteral(" AND COD_ESTADO IN (") + estados + ')');
  if (!nombre.esNulo()) return nombre.texto();
  // Asked only after the name was not found, to tell the user why. The fallback "X" matches none
  // of the notices below, so an unknown supplier gives the default silently.
  const QString estado = Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT COD_ESTADO FROM ") + proveedores +
                                                                QStringLiteral(" WHERE Cod_prov=") + codigo,
                                                            plataforma::Valor(QStringLiteral("X")))
                             .texto();
  if (!mostrarMensaje) return valorPorDefecto;
  QString aviso;
  if (estado == QLatin1String("1")) aviso = QStringLiteral("El Proveedor seleccionado se encuentra Suspendido");
  else if (estado == QLatin1String("2")) aviso = QStringLiteral("El Proveedor seleccionado se encuentra dado de Baja");
  else if (estado == QLatin1String("3")) aviso = QStringLiteral("El Proveedor seleccionado se encuentra Bloqueado");
  if (!aviso.isEmpty()) Func_NalvoErrores::MostrarMensajeError(aviso, QStringLiteral("Error"));
  return valorPorDefecto;
}

// Each column is "alignment,width,title", with "|" between columns: ">,20%,Total,neto" is
// right-aligned, 20 percent wide and titled "Total,neto". Missing parts are tolerated: left
// alignment, width 0, empty title.
QList<ColumnaLista> InterpretarColumnas(const QString& columnas) {
  QList<ColumnaLista> r;
  if (columnas.isEmpty()) return r;
  for (const QString& item : columnas.split('|')) {
    const QStringList partes = item.split(',');
    ColumnaLista c;
    const QString alineacion = partes.value(0).trimmed();
    c.alineacion = alineacion == QLatin1String("=") ? Qt::AlignHCenter
                   : alineacion == QLatin1String(">") ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    QString ancho = partes.value(1).trimmed();
    c.porcentaje = ancho.endsWith('%');
    if (c.porcentaje) ancho.chop(1);
    c.ancho = ancho.toDouble();
    // Joined again so that a title may contain commas.
    c.titulo = partes.mid(2).join(',');
    r << c;
  }
  return r;
}

// A percentage is taken of the list's width: 25 in a list of 400 gives 100 pixels. Other widths
// count 1440 to the inch, so 720 at 96 dots per inch gives 48.
int AnchoColumna(const ColumnaLista& columna, int anchoLista, double puntosPorPulgada) {
  if (columna.porcentaje) return int(std::lround(columna.ancho * anchoLista / 100.0));
  return int(std::lround(columna.ancho * puntosPorPulgada / 1440.0));
}

void CargarListaDesdeSQL(QString& sql, QTreeWidget& lista, const QString& columnas) {
  cargarLista(sql, lista, columnas, true, false);
}

// Adds to the rows already present, so loading the same query twice shows its rows twice.
void CargarListViewDesdeSQL(QString& sql, QTreeWidget& lista, const QString& columnas) {
  cargarLista(sql, lista, columnas, false, true);
}

}  // namespace Func_NalvoSQL
