/*
 * Combines, in one query, a user's own default values with the general ones that no row of his
 * replaces, then writes each value into the registered control its name finds. The lookup walks
 * the controller's list of controls, so they must be registered before the values are loaded. The
 * rows read stay with the controller afterwards, in place of any earlier set.
 */
#include "forms/Func_NalvoValoresDefault.h"

#include "controls/ControlEdicion.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/ValoresControles.h"
#include "forms/VentanaABM.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"

#include <QWidget>

namespace Func_NalvoGeneral {

void CargarValoresDefault(const QString& usuario, const QString& sistema, ClaseForm& cl) {
  const QString V = Func_NalvoOwner::CalificarConOwner(QStringLiteral("valores_campos_default"));
  const QString C = Func_NalvoOwner::CalificarConOwner(QStringLiteral("campos_default"));
  const QString S = plataforma::literalTextoSiempre(sistema);
  const QString F = plataforma::literalTextoSiempre(cl.Form() ? cl.Form()->objectName() : QString());
  const QString U = plataforma::literalTextoSiempre(usuario);
  // Control names match without regard to case, so a user's own mtb(1)
  // hides the general Mtb(1).
  const QString sql =
      QStringLiteral("SELECT sistema,nom_formulario,nom_control,val_control,'U' operacion FROM ") + V +
      QStringLiteral(" WHERE sistema=") + S + QStringLiteral(" AND nom_formulario=") + F +
      QStringLiteral(" AND usuario=") + U + QStringLiteral(" UNION ALL ") +
      QStringLiteral(" SELECT sistema,nom_formulario,nom_control,val_control,'A' operacion FROM ") + C +
      QStringLiteral(" WHERE sistema=") + S + QStringLiteral(" AND nom_formulario=") + F +
      QStringLiteral(" AND (sistema,nom_formulario,upper(nom_control)) IN (") +
      QStringLiteral(" SELECT sistema,nom_formulario,upper(nom_control) FROM ") + C + QStringLiteral(" WHERE sistema=") + S +
      QStringLiteral(" AND nom_formulario=") + F + QStringLiteral(" EXCEPT ") +
      QStringLiteral(" SELECT sistema,nom_formulario,upper(nom_control) FROM ") + V + QStringLiteral(" WHERE sistema=") + S +
      QStringLiteral(" AND nom_formulario=") + F + QStringLiteral(" AND usuario=") + U + QStringLiteral(")");
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, sql);
  const bool soloUsables = cl.pfTipoConsultaValoresDefault == 0 || cl.pfTipoConsultaValoresDefault == 2;
  // Columns are read by position: 2 is nom_control and 3 is val_control in both halves of the
  // query, so a change in the select list must be matched here. A recordset left closed skips the
  // loop but is still stored below.
  for (int f = 0; rs->abierto() && f < rs->RecordCount(); ++f) {
    controles::ControlEdicion* control = BuscarControlPorNombre(cl, rs->valor(f, 2).texto());
    // A row naming no registered control is passed over here, yet remains in the stored recordset.
    if (!control) continue;
    QWidget* w = control->widget();
    if (soloUsables && !(w && w->isEnabled() && VisibleEnVentana(w))) continue;
    SetValorControl(control, rs->valor(f, 3).texto());
  }
  cl.pfRecCamposDefault = rs;
}

controles::ControlEdicion* BuscarControlPorNombre(ClaseForm& cl, const QString& nombre) {
  if (cl.Version != 2 || !cl.Controles) return nullptr;
  for (const ClaseControles::Entrada& e : cl.Controles->ColControl) {
    if (!e.Control || !e.Control->widget()) continue;
    // An element with Index 1 whose widget is named Mtb is compared as Mtb(1), the form the tables
    // hold. The first match in registration order wins.
    QString completo = e.Control->widget()->objectName();
    if (e.bEnArreglo) completo += QStringLiteral("(%1)").arg(e.Index);
    if (completo.compare(nombre, Qt::CaseInsensitive) == 0) return e.Control;
  }
  return nullptr;
}

}  // namespace Func_NalvoGeneral
