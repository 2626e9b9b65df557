/*
 * Builds the part the voucher windows share: the panel and its aliases, the button row, the
 * routing of text box events to the virtual handlers, the validations and the payee lock. The
 * constructor only creates the panel; ArmarVentana and ValidarControles are separate steps that
 * act on it, and the second also needs the controller `cl` in place.
 */
#include "treasury/common/ItemComprobante.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseControles.h"
#include "forms/ClaseForm.h"
#include "treasury/common/ReglasComprobante.h"

#include <QHBoxLayout>
#include <optional>

namespace Glob_QMB {

// The panel comes first because the other members refer to its controls. It gets a function
// instead of `cl` itself, so it reads the controller the window has at the time of the call.
ItemComprobante::ItemComprobante(QWidget* padre, PanelComprobante::Tabulacion orden)
    : VentanaItemModal(padre),
      RecDatos(new PanelComprobante(this, [this] { return cl; }, orden)),
      Mtb(RecDatos->Mtb),
      Ctb(RecDatos->Ctb),
      Cbo(RecDatos->Cbo),
      Dtb(RecDatos->Dtb),
      Nbx17(RecDatos->Nbx17),
      TextfieldsDesc5(RecDatos->TextfieldsDesc5),
      TextfieldsDesc8(RecDatos->TextfieldsDesc8) {}

ItemComprobante::~ItemComprobante() = default;

void ItemComprobante::ArmarVentana(int cajas) {
  auto* botones = new QHBoxLayout;
  ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("CmdConsultar"), QStringLiteral("Consultar"));
  ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("CmdHerramientas"), QString());
  botones->addStretch(1);
  ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("CmdGrabar"), QStringLiteral("Grabar"));
  ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("CmdCancel"), QStringLiteral("Cancelar"));
  ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"));
  ArmadoVentana::ArmarItem(*this, RecDatos, botones, [this] { CmdConsultar_Click(); }, false);
  for (int i = 0; i < cajas; ++i) {
    controles::MyTextBox* c = Mtb[size_t(i)];
    // An index without a box in the panel is skipped.
    if (!c) continue;
    // The key travels by reference, so a handler can change it for the sender.
    connect(c, &controles::MyTextBox::KeyPress, this, [this, i](int& tecla) { Mtb_KeyPress(i, tecla); });
    connect(c, &controles::MyTextBox::Change, this, [this, i] { Mtb_Change(i); });
  }
}

void ItemComprobante::ValidarControles(int validacionFecha, int validacionImporte, bool beneficiarioOpcional) {
  ClaseControles& r = *cl->Controles;
  r.SetItemArrayValidacion(RecDatos->Adaptador(12), kAutomaticaYVentana);
  r.SetItemArrayValidacion(*Dtb[16], validacionFecha);
  r.SetItemArrayValidacion(*Mtb[5], kAutomaticaYVentana);
  r.SetItemArrayValidacion(*Nbx17, validacionImporte);
  r.SetItemArray(5, *Mtb[5], beneficiarioOpcional);
  for (int i : {6, 7, 15}) r.SetItemArray(5, *Mtb[size_t(i)], true);
}

bool ItemComprobante::TomarPagadorDeTransferencia() {
  // The first two letters decide; with no origin type chosen the code is empty and no lock is
  // taken.
  const QString prefijo = CodigoCombo(12).left(2);
  if (prefijo != QLatin1String("OB") && prefijo != QLatin1String("BS")) return true;
  // The payee's class gives the table, the key column and the box holding his code; without a
  // class there is no row to lock and the answer is true.
  const std::optional<ClaseBeneficiario> clase = ClaseDeBeneficiario(CodigoCombo(4));
  return !clase || TomarPagador(clase->tabla, clase->columnaCodigo, Mtb[size_t(clase->caja)]->Text());
}

}  // namespace Glob_QMB
