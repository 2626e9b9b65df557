#pragma once
// The treasury balance sheet's filter (task 101, BALANCE_QUIMBALDA,
// "Balance de Quimbalda"): the working year (shown, locked), the period,
// how deep resources and expenses are broken down, the grouping of the
// expenses and three options. Aceptar checks the period, fills the user's
// rows of TMP_QMB_BALAN_QUIM (QMB_BAL_GENERAR_BALANCE) and commits them
// (a failure rolls back); the launcher then calls Imprimir, which prints
// Qmb_BalanceQuimbalda.rpt over them. The year, the period and two of the
// options are the cash book's (without its synthetic book).

#include "treasury/listings/frmFiltroLibroCaja.h"

#include <QDate>
#include <array>

class QRadioButton;

class frmFiltroBalance : public frmFiltroLibroCaja {
  Q_OBJECT

 public:
  explicit frmFiltroBalance(QWidget* padre = nullptr);
  ~frmFiltroBalance() override;

  bool Imprimir(const PedidoImpresion& pedido) override;

  // Depth of a group of level boxes: how many are ticked (1 to 4).
  static int Profundidad(const std::array<QCheckBox*, 4>& grupo);
  int NivelRecursos() const { return Profundidad(CheckNivelRecur); }
  // The expense grouping code ("GPC", "GPO", "GPF") and its depth (3 with GPF).
  QString Agrupacion() const;
  int NivelGastos() const;

  controles::DateTimeBox* DtbHasta1 = nullptr;  // the cash book's DtbDesde2
  std::array<QCheckBox*, 4> CheckNivelRecur{}, CheckNivelEstruc{}, CheckNivelGastos{};
  std::array<QRadioButton*, 5> OptionGasto{};  // indexes 2, 3 and 4
  QCheckBox* CheckAsientos = nullptr;

 private:
  // A level box clicked: the boxes above it are ticked and locked, or the
  // one above it is freed.
  void NivelClick(std::array<QCheckBox*, 4>& grupo, int k);
  // The period checked, the balance generated and committed.
  void AceptarBalance();
  // The finest ticked box's caption of a group, without "&".
  static QString NivelMasFino(const std::array<QCheckBox*, 4>& grupo);
};
