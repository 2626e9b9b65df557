#pragma once
// The demo's treasury workstation (and a second one) for the income
// documents, with the program's report templates installed, and the
// document a window has on screen before its save: a new one written under
// the user's provisional number, uncommitted, as the line operations leave
// it.

#include "treasury_common/SesionTesoreria.h"

#include "platform_informes/ApoyoInformes.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/income/GrabacionIngresos.h"

#include <QDir>

namespace pruebas {

class BaseIngresos : public SesionTesoreria {
 protected:
  // Message 59, the row held by another user.
  static inline const QString kOcupado = QString::fromUtf8("El registro está siendo utilizado por otro usuario.");
  // Exactly one message was shown, and it begins with `inicio`.
  static bool unMensaje(const QStringList& textos, const QString& inicio) {
    return textos.size() == 1 && textos[0].startsWith(inicio);
  }

  void SetUp() override {
    SesionTesoreria::SetUp();
    if (HasFatalFailure()) return;
    for (const char* c : {"Sql Rpt", "Errores Rpt"}) QDir(instalacion().path()).mkpath(QStringLiteral("LogsFiles/") + c);
    static bool copiadas = false;
    if (!copiadas) {
      copiarArbol(qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports"), instalacion().path());
      copiadas = true;
    }
    RptOrganismo = QStringLiteral("Municipalidad de");
    RptNombreOrg = QStringLiteral("Villa Serena");
  }

  // The next number of the year's DIN domain.
  static long long proximoDIN() {
    return valor(QStringLiteral("SELECT valor FROM owner_nalvo.secuencias WHERE dominio = 'QMB\\DIN\\2026'")).toLongLong();
  }

  // A new document as the first line operations leave it: the master under
  // minus the user's code, resource lines of `importes` and one clearing
  // line of their total. Returns its internal number.
  static long long documentoProvisorio(const QString& tipo, const QStringList& importes, const QString& tipoIngreso = "N") {
    const long long orden = Ingresos::NuevoNroOrdenIngreso();
    sql(QStringLiteral("INSERT INTO owner_nalvo.ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, "
                       "fecha_de_registro, boca_recauda, jurisdiccion, dependencia, tipo_de_ingreso) VALUES (2026, %1, "
                       "'%2', -1, '2026-03-02', '2026-03-02', 1, '1110103000', '01', %3)")
            .arg(orden)
            .arg(tipo, tipo == QLatin1String("REDO") ? QStringLiteral("NULL") : plataforma::literalTextoSiempre(tipoIngreso)));
    int n = 0;
    for (const QString& i : importes)
      sql(QStringLiteral("INSERT INTO owner_nalvo.recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, "
                         "clase, concepto, subconcepto, forma_de_pago, clearing, importe, tipo_rec) VALUES (2026, %1, "
                         "'%2', -1, 12, 1, 3, 1, '5', 'EF.', %3, 'P')")
              .arg(++n)
              .arg(tipo, i));
    if (!importes.isEmpty() && tipoIngreso != QLatin1String("R"))
      sql(QStringLiteral("INSERT INTO owner_nalvo.qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, "
                         "importe) SELECT 2026, %1, 1, 'EF.', sum(importe) FROM owner_nalvo.recursos_percibidos "
                         "WHERE ejercicio = 2026 AND docu_tipo = '%2' AND docu_nro = -1")
              .arg(orden)
              .arg(tipo));
    return orden;
  }

  // What the window passes to the save; its master update is the
  // contributor's name written as typed.
  static Ingresos::PedidoGrabacion pedido(const QString& tipo, long long nro, long long orden, bool alta,
                                          const QString& observacion = {}) {
    Ingresos::PedidoGrabacion p;
    p.clave = {2026, tipo, nro};
    p.nroOrden = orden;
    p.alta = alta;
    p.camposMaestro = camposIngresos();
    p.observacion = observacion;
    p.fecha = QDate(2026, 3, 2);
    p.actualizarMaestro = [orden] {
      return FyG_Nalvo::EjecutarSQL(QStringLiteral("UPDATE owner_nalvo.ingresos SET contribuyente = 'Ventanilla 2' "
                                                   "WHERE ejercicio = 2026 AND nro_orden = ") +
                                    QString::number(orden));
    };
    return p;
  }

  static QString camposIngresos() {
    return valor(QStringLiteral("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM "
                                "information_schema.columns WHERE table_schema = 'owner_nalvo' AND table_name = 'ingresos'"));
  }

  // The document's entries netted by account ("cuenta|importe / ..."), debit positive.
  static QString netos(const QString& tipo, long long nro) {
    return filas(QStringLiteral("SELECT cuenta, sum(importe_debe - importe_haber) FROM owner_nalvo.asientos_reng WHERE "
                                "ejercicio = 2026 AND tipo_ref = '%1' AND nro_ref = '%2' GROUP BY cuenta "
                                "HAVING sum(importe_debe - importe_haber) <> 0 ORDER BY cuenta")
                     .arg(tipo)
                     .arg(nro));
  }
};

}  // namespace pruebas
