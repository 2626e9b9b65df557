#pragma once
// What the windows that edit one payment voucher of a cancellation share:
// the voucher's panel (its controls by the family's indexes), the item
// frame with the lookup first and close last, the activation when the
// window is shown or activated again, and the close box refused while the
// voucher is being edited. Each window adds its own rules and save.

#include "forms/VentanaItemModal.h"
#include "treasury/common/PanelComprobante.h"

#include <QString>

namespace controles {
class MyTextBox;
class numberBox;
}  // namespace controles

namespace Glob_QMB {

class ItemComprobante : public VentanaItemModal {
  Q_OBJECT

 public:
  ~ItemComprobante() override;

  // ---- The voucher's panel and its controls, by the family's indexes.
  PanelComprobante* const RecDatos;
  decltype(PanelComprobante::Mtb)& Mtb;
  decltype(PanelComprobante::Ctb)& Ctb;
  decltype(PanelComprobante::Cbo)& Cbo;
  decltype(PanelComprobante::Dtb)& Dtb;
  controles::numberBox* const Nbx17;
  controles::MyTextBox* const TextfieldsDesc5;
  controles::MyTextBox* const TextfieldsDesc8;

  // The code of a standard combo's selected item ("" when none).
  QString CodigoCombo(int Index) const { return RecDatos->CodigoCombo(Index); }
  virtual void CmdConsultar_Click() = 0;

 protected:
  ItemComprobante(QWidget* padre, PanelComprobante::Tabulacion orden);

  // The panel above the buttons (CmdConsultar and CmdHerramientas at the
  // left, CmdGrabar, CmdCancel and CmdCerrar at the right) and the status
  // bar; CmdConsultar runs CmdConsultar_Click, and the keys and changes of
  // the text boxes Mtb(0) to Mtb(cajas - 1) reach Mtb_KeyPress and Mtb_Change.
  void ArmarVentana(int cajas);
  virtual void Mtb_KeyPress(int Index, int& tecla) = 0;
  virtual void Mtb_Change(int Index) = 0;

  // Shown with MostrarModal (VentanaItemModal): its first activation is
  // the one that opens the voucher.

  // The validations of the voucher's controls in `cl`: the origin type and
  // the payee checked as they change and by the window, the date and the
  // amount as `validacionFecha` and `validacionImporte` say. The payee's
  // other code boxes and the document number may be left empty; the
  // beneficiary only when `beneficiarioOpcional`.
  void ValidarControles(int validacionFecha, int validacionImporte, bool beneficiarioOpcional);

  // A transfer or deposit (origin type "OB…", "BS…") goes to the payee's
  // active account, which his bank-account window may annul meanwhile under
  // the payee's row (refused while a transfer of his waits for its order,
  // but it sees only what is committed). A save takes that row as the
  // voucher's foreign key takes it (`TomarPagador`) before its field
  // checks, so the origin's check reads the account as that edit left it,
  // and no annulment follows until the transaction ends. Other origin types
  // take nothing; false when the lock could not be taken.
  bool TomarPagadorDeTransferencia();
};

}  // namespace Glob_QMB
