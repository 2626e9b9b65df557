#pragma once
// The daily movements summary's filter (task 197,
// RESUMEN_MOVIMIENTOS_DIARIOS, "Resumen de Movimientos Diarios"): the
// working year (locked) and one day of it, whether that day is the
// registration or the document date, whether deposits still to confirm
// count and whether the summary is split by currency. Aceptar fills the
// user's rows of TMP_QMB_RESUMEN_MOV_DIARIOS and commits them; the
// launcher's Imprimir prints Qmb_ResumenMovDiarios.rpt or
// Qmb_ResumenMovDiariosXmoneda.rpt over them.

#include "forms/VentanaFiltro.h"

#include <QDate>

class QComboBox;

namespace controles {
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class FrmFiltroResumenMovDiarios : public VentanaFiltro {
  Q_OBJECT

 public:
  explicit FrmFiltroResumenMovDiarios(QWidget* padre = nullptr);
  ~FrmFiltroResumenMovDiarios() override;

  bool Imprimir(const PedidoImpresion& pedido) override;

  controles::MyTextBox* MtbDesde0 = nullptr;
  controles::DateTimeBox* DtbDesde1 = nullptr;
  QComboBox* CboDesde2 = nullptr;  // the kind of date; CheckAux(2) enables it
  // CheckAux(2) "&Resumen realizado por", (3) "&Incluye depósitos a
  // confirmar", (4) "&Discrimina Moneda": the Part's CheckDep.

  void Check_Click(int Index, bool marcado) override;

 private:
  void CheckDep_Click(int Index, bool marcado);
  void Aceptar();

  QDate fechaResumen_;
  QString textoDepositos_;
};
