#pragma once
// A line of a savings-investment-financing scheme: the amounts of the
// periods before the first estimated one are shown read-only, the
// estimated periods can be corrected, the periods the scheme's periodicity
// lacks are hidden and never written; the window ends below the last period.

#include "treasury/cashplan/VentanaLineaCaja.h"

class QLabel;

class frmEsquemaAIFItems : public VentanaLineaCaja {
  Q_OBJECT

 public:
  explicit frmEsquemaAIFItems(QWidget* padre = nullptr);

  // nPeriodo: periods of the scheme's year; nEstimado: the first estimated
  // period (past nPeriodo for "Todos": nothing is editable).
  void ProcesaItem(int Ejercicio, long long Numero, int nSeccion, int Orden, int nPeriodo, int nEstimado,
                   bool Editable);

  void CargarControlesLocal() override;

 protected:
  QStringList Campos() const override;
  QString CondicionLinea() const override;
  void MostrarClaveItem() override;

 private:
  QMap<int, QLabel*> etiquetas_;
  int ejercicio_ = 0, seccion_ = 0, orden_ = 0, periodos_ = 0, estimado_ = 0;
  long long numero_ = 0;
};
