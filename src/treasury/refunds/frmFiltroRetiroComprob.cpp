/*
 * Builds the filter window for the voucher withdrawal view: two coded lists and three date ranges,
 * each switched by its own check box. Captions, check boxes, grid rows and view columns are
 * matched only by position, so a new criterion has to be inserted at the same place in all of
 * them. The constructor creates the controls, registers them as filters of the view, gives the
 * dates their defaults and closes the loading last. Each time the window is shown, its lookup
 * button is disabled.
 */
#include "treasury/refunds/frmFiltroRetiroComprob.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "lookups/FechaDefaultEjercicio.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/common/MarcoFiltro.h"

#include <QCheckBox>
#include <QStatusBar>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmFiltroRetiroComprob::frmFiltroRetiroComprob(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroRetiroComprob"));
  setWindowTitle(QStringLiteral("Filtro Retiro de Comprobantes"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_VIS_RETIROCOMPROB"));
  sNomTablaPrincipalLogico = QStringLiteral("Retiro de Comprobantes");
  EvaluaCantRegistros = true;

  std::vector<QCheckBox*> checks;
  QGroupBox* marco = MarcoFiltro::Crear(*this, QStringLiteral("Frame1(5)"),
                                        {"&Origen", "&Retirados", "&Fecha de Registro", "Fecha del &Comprobante",
                                         "F&echa de Retiro"},
                                        checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  // Each pair is the text shown and the code behind it: "Si" is listed and "S" is its code.
  const std::array<std::array<std::pair<const char*, const char*>, 2>, 2> valores{{
      {{{"Cheque Automático", "CA"}, {"Cheque Manual", "CM"}}},
      {{{"Si", "S"}, {"No", "N"}}},
  }};
  for (int i = 0; i < 2; ++i) {
    CboDesde[i] = new QComboBox(marco);
    CboDesde[i]->setObjectName(QStringLiteral("CboDesde%1").arg(i));
    for (const auto& [descripcion, codigo] : valores[i])
      controles::agregarItemCombo(*CboDesde[i], QString::fromUtf8(descripcion), QString::fromLatin1(codigo));
    // The filter receives only a raw pointer to this adapter, so the window keeps ownership of it;
    // the combo itself belongs to the frame.
    listas_[i] = std::make_unique<controles::AdaptadorComboBox>(CboDesde[i]);
    filas->addWidget(CboDesde[i], i, 1);
  }
  std::array<QLabel*, 3> al{};
  // The lists occupy rows 0 and 1, so the dates are shifted by two: i = 0 gives DtbDesde2 on row
  // 2, and i = 2 ends on row 4.
  for (int i = 0; i < 3; ++i) {
    DtbDesde[i] = new controles::DateTimeBox(marco);
    DtbDesde[i]->setObjectName(QStringLiteral("DtbDesde%1").arg(i + 2));
    DtbHasta[i] = new controles::DateTimeBox(marco);
    DtbHasta[i]->setObjectName(QStringLiteral("DtbHasta%1").arg(i + 2));
    al[i] = new QLabel(QStringLiteral("al"), marco);
    al[i]->setObjectName(QStringLiteral("Lbl%1").arg(i + 2));
    filas->addWidget(DtbDesde[i], i + 2, 1);
    filas->addWidget(al[i], i + 2, 2);
    filas->addWidget(DtbHasta[i], i + 2, 3);
  }

  MarcoFiltro::Terminar(*this, marco,
                        {{"CmdConsultar", "C&onsultar"}, {"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"},
                         {"CmdCerrar", "Ce&rrar"}});

  const QString& vista = sNomTablaPrincipal;
  AgregarFiltro(vista, QStringLiteral("Origen_Tipo"), checks[0], listas_[0].get(), nullptr, false);
  AgregarFiltro(vista, QStringLiteral("retirados"), checks[1], listas_[1].get(), nullptr, false);
  const char* const campos[] = {"Fecha_de_registro", "Fecha", "Fecha_de_retiro"};
  // A date passes both ends and the "al" label between them, while the lists above pass null for
  // the upper end.
  for (int i = 0; i < 3; ++i)
    AgregarFiltro(vista, QString::fromLatin1(campos[i]), checks[i + 2], DtbDesde[i], DtbHasta[i], false, {}, al[i]);
  for (int i = 0; i < 3; ++i) {
    Func_NalvoGeneral::SetFechaDefaultEjercicio(*DtbDesde[i], QString());
    Func_NalvoGeneral::SetFechaDefaultEjercicio(*DtbHasta[i], QString());
  }
  SetTabIndexControlesFiltro();
  TerminarCarga();
}

frmFiltroRetiroComprob::~frmFiltroRetiroComprob() = default;

void frmFiltroRetiroComprob::showEvent(QShowEvent* evento) {
  // The base class goes first, so that the button state set below is the one that remains.
  VentanaFiltro::showEvent(evento);
  // This filter has no lookup: F3 does nothing.
  if (auto* consultar = findChild<QPushButton*>(QStringLiteral("CmdConsultar"))) consultar->setEnabled(false);
}
