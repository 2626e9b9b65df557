#include "treasury/common/ArbolPlanCuentas.h"

#include "lookups/CargaArbol.h"
#include "lookups/Func_NalvoArbol.h"
#include "platform/Conexion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QTreeWidget>
#include <algorithm>
#include <vector>

namespace Glob_QMB {

QColor ColorCuentaPlan(const QString& cuentaTexto) {
  // Read as a view: the chart's load asks it of every account.
  const QStringView cuenta(cuentaTexto);
  // Retentions to deposit: the rubro blue, its accounts black.
  if (cuenta.startsWith(u"21149"))
    return cuenta.mid(5, 4) == u"0000" ? kAzul : Func_NalvoArbol::kNegro;
  // Banks: each bank's rubro and its level-6 groups (not the transit ones)
  // blue, the accounts below black.
  if (cuenta.startsWith(u"1112") && cuenta.mid(4, 1) != u"0") {
    const bool rubro = cuenta.mid(5) == u"0000";
    const bool grupo = cuenta.left(5) != u"11128" && cuenta.mid(5, 2) != u"00" && cuenta.mid(7, 2) == u"00";
    return rubro || grupo ? kAzul : Func_NalvoArbol::kNegro;
  }
  return Func_NalvoArbol::kGrisClaro;
}

namespace {

// The treasury headings, whose accounts are always shown.
constexpr const char* kEncabezados[] = {"1000", "1100", "1110", "1112", "2000", "2100", "2110", "2114"};

template <class Inicio>
bool EsEncabezado(const Inicio& inicio) {
  return std::any_of(std::begin(kEncabezados), std::end(kEncabezados),
                     [&](const char* e) { return inicio == QLatin1String(e); });
}

}  // namespace

bool CuentaSiempreVisible(const QString& cuenta) { return EsEncabezado(QStringView(cuenta).left(4)); }

QString SQLArbolPlanCuentas(const QString& prefijo) {
  QString sql = QStringLiteral("SELECT cuenta, denominacion, cta_fisica FROM ") +
                Func_NalvoOwner::CalificarConOwner(QStringLiteral("LUP_CUENTAS")) +
                QStringLiteral("  WHERE Ejercicio=") + QString::number(EjercicioActual);
  if (!prefijo.isEmpty())
    sql += QStringLiteral(" AND cuenta like ") + plataforma::literalTexto(prefijo + QLatin1Char('%'));
  return sql + QStringLiteral(" ORDER BY Ejercicio,Cuenta");
}

void CargarArbolPlanCuentas(QTreeWidget& Arbol, const QString& prefijo) {
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, SQLArbolPlanCuentas(prefijo));
  const std::shared_ptr<plataforma::ResultadoSQL> res = rs.resultado();
  const int desplazamiento = prefijo.isEmpty() ? 0 : int(prefijo.size()) - 1;
  // A bank's accounts may hang from the rubro itself, without a level-6
  // group: such a node goes under the nearest level above that has one. The
  // rows stay in their result: a large chart makes a branch's nodes only
  // when it is opened.
  Func_NalvoArbol::CargaPorNiveles carga(Arbol, true, [res](int f) {
    const QString cuenta = res->texto(f, 0);
    return Func_NalvoArbol::DatosNodo{Func_NalvoArbol::TextoNodo(cuenta, res->texto(f, 1)), ColorCuentaPlan(cuenta),
                                      res->texto(f, 2)};
  });
  const int filas = res ? res->filas() : 0;
  for (int f = 0; f < filas; ++f) {
    const char* cuenta = res->crudo(f, 0);
    const int largo = res->longitud(f, 0);
    const int entrada = carga.AgregarFila(f, Func_NalvoArbol::NivelCuentaCruda(cuenta, largo) - desplazamiento);
    if (entrada >= 0 && EsEncabezado(QLatin1String(cuenta, std::min(largo, 4)))) carga.AbrirCamino(entrada);
  }
  carga.Terminar(0);
  if (QTreeWidgetItem* primero = Arbol.topLevelItem(0)) {
    primero->setExpanded(false);
    primero->setExpanded(true);
  }
}

QString CuentaDeNodo(const QTreeWidgetItem* nodo) { return nodo ? nodo->text(0).left(9) : QString(); }

}  // namespace Glob_QMB
