#pragma once
// An item editor shown modally by its document window: it is shown through
// MostrarModal, which returns once the window hides; its first activation
// (when it is shown) opens the item, and every later activation (a message
// box closing, another window giving the focus back) runs Form_Activate
// again; the close box is refused while CmdCerrar is disabled, that is
// while the item is being edited ("Grabar" or "Cancelar" end it).

#include "forms/VentanaABM.h"

class QCloseEvent;
class QEvent;
class QShowEvent;

class VentanaItemModal : public VentanaABM {
  Q_OBJECT

 public:
  using VentanaABM::VentanaABM;

 protected:
  // Shows the window modally, centred, and returns once it is hidden.
  void MostrarModal();
  // Runs when the window is shown, and when it is activated again once the
  // first activation after opening is over (activacionPendiente_ false).
  virtual void Form_Activate() = 0;
  void showEvent(QShowEvent* evento) override;
  bool event(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

  bool mostrando_ = false;
  bool activacionPendiente_ = false;
};
