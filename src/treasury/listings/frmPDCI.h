#pragma once
// The daily cash report's filter: income (task 139,
// PARTE_DIARIO_CAJA_INGRESOS) or expenses (task 172,
// PARTE_DIARIO_CAJA_EGRESOS), told by the property Tarea the launcher sets.
// One registration date of the working year and three options; the report
// reads its view directly (VisParteDiarioCajaIngresos_Cl or
// VisParteDiarioCajaEgresos_Cl), detailed or synthetic.

#include "forms/VentanaFiltro.h"

class QCheckBox;

namespace controles {
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class frmPDCI : public VentanaFiltro {
  Q_OBJECT
  Q_PROPERTY(QString Tarea READ tarea WRITE AsignarTarea)

 public:
  static inline const QString kIngresos = QStringLiteral("PARTE_DIARIO_CAJA_INGRESOS");
  static inline const QString kEgresos = QStringLiteral("PARTE_DIARIO_CAJA_EGRESOS");

  explicit frmPDCI(QWidget* padre = nullptr);
  ~frmPDCI() override;

  QString tarea() const { return tarea_; }
  // The view, caption and logical name of the task.
  void AsignarTarea(const QString& tarea);

  bool Imprimir(const PedidoImpresion& pedido) override;
  void Check_Click(int Index, bool marcado) override;

  controles::MyTextBox* MtbDesde0 = nullptr;
  controles::DateTimeBox* DtbDesde1 = nullptr;
  controles::DateTimeBox* DtbFechaEmision = nullptr;
  QCheckBox* CheckExcluir = nullptr;
  QCheckBox* CheckApert = nullptr;

  // The report's query from the launcher's: the options' conditions and the
  // task's order.
  QString ConsultaReporte(const QString& consulta) const;

 private:
  void Aceptar();

  QString tarea_;
};
