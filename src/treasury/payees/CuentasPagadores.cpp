/*
 * Keeps the three payee kinds in one list, so that code working on bank accounts finds the master
 * table, the key column and the accounts table from a one-letter code instead of branching on it.
 * The test for pending transfers builds its own count query, because the voucher's type filter and
 * key column differ by kind. The hiding of columns is separate: it works on a controller's main
 * grid once that grid has a model.
 */
#include "treasury/payees/CuentasPagadores.h"

#include "forms/ClaseForm.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"

#include <QTableView>

namespace CuentasPagadores {

QString Tabla(const QString& nombre) { return Func_NalvoOwner::CalificarConOwner(nombre); }

const std::vector<TipoPagador>& Tipos() {
  static const std::vector<TipoPagador> tipos = {
      {QStringLiteral("Cobro"), QStringLiteral("B"), QStringLiteral("Beneficiarios"), QStringLiteral("Cod_Ben"),
       QStringLiteral("ApyNom"), QStringLiteral("Cuentas_Beneficiarios"), QStringLiteral("Apellido:")},
      {QStringLiteral("Crédito"), QStringLiteral("C"), QStringLiteral("Cesionarios"), QStringLiteral("Cod_Ces"),
       QStringLiteral("ApyNom"), QStringLiteral("Cuentas_Cesionarios"), QStringLiteral("Apellido: ")},
      {QStringLiteral("Embargo"), QStringLiteral("E"), QStringLiteral("Embargos"), QStringLiteral("Cod_Emb"),
       QStringLiteral("Autos"), QStringLiteral("Cuentas_Embargos"), QStringLiteral("Autos:")}};
  return tipos;
}

// The fallback is the first entry of the list, so the order in Tipos() matters. The reference
// points into a static list and stays valid.
const TipoPagador& TipoDe(const QString& codigo) {
  for (const TipoPagador& t : Tipos())
    if (t.codigo == codigo) return t;
  return Tipos().front();
}

bool TieneOTBPendientes(const QString& tipo, long long codigo) {
  QString condicionTipo, columna;
  if (tipo == QLatin1String("B")) {
    // The parentheses keep the OR together; without them the AND conditions around it would bind
    // to one half only.
    condicionTipo = QStringLiteral(" (C.TIPO_BEN='C' or C.TIPO_BEN='D')  AND");
    columna = QStringLiteral(" c.cod_ben=  ");
  } else if (tipo == QLatin1String("C")) {
    condicionTipo = QStringLiteral(" C.TIPO_BEN='R'  AND");
    columna = QStringLiteral(" c.cod_ces=  ");
  } else {
    // Here an unknown code counts as a garnishment, whereas TipoDe falls back on the
    // beneficiaries.
    condicionTipo = QStringLiteral(" C.TIPO_BEN='E'  AND");
    columna = QStringLiteral(" c.cod_emb=  ");
  }
  const QString sql = QStringLiteral(" SELECT count(1) ") + QStringLiteral(" From ") +
                      Tabla(QStringLiteral("Egresos")) + QStringLiteral(" E,") +
                      Tabla(QStringLiteral("Comprobantes")) + QStringLiteral(" C") +
                      QStringLiteral(" Where ") + QStringLiteral(" C.ejercicio   = E.ejercicio AND ") +
                      QStringLiteral(" E.estado <> 'A' AND ") + QStringLiteral(" C.origen_tipo   = 'OB' AND ") +
                      condicionTipo + QStringLiteral(" c.nro_cance=e.nro_cance  AND ") +
                      QStringLiteral(" c.nro_otb is null and ") + columna + plataforma::literalNumero(codigo);
  return Func_NalvoGeneral::ObtenerValorSQL(sql, plataforma::Valor()).entero() > 0;
}

void OcultarColumnasSinAncho(ClaseForm& cl) {
  QTableView* g = cl.pfGrillaPrincipal;
  if (!g || !g->model()) return;
  for (int i = 0; i < g->model()->columnCount() && i < cl.pfiCantCamposGrilla; ++i)
    g->setColumnHidden(i, cl.GetItemArray(kArrayAnchos, i).toInt() == 0);
}

}  // namespace CuentasPagadores
