/*
 * Builds one filter window for two document tables: the deuda flag given to the constructor picks
 * the window's name, title, main table, last rows and list contents. The constructor works in
 * order: it creates a check box and the controls of each row, adds the footer, then ties each
 * column to its check box and controls through AgregarFiltro. Both variants share rows 0 to 2 and
 * differ from row 3 on. The lists are registered through adapters that this object owns in
 * listas_.
 */
#include "treasury/cashplan/frmFiltroDocumentoCaja.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/cashplan/ProgramacionCaja.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

frmFiltroDocumentoCaja::frmFiltroDocumentoCaja(bool deuda, QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(deuda ? QStringLiteral("frmFiltroDeudaExigible") : QStringLiteral("frmFiltroAIF"));
  setWindowTitle(deuda ? QStringLiteral("Filtro de Deuda Exigible del Ejercicio")
                       : QString::fromUtf8("Filtro de Esquema Ahorro - Inversión - Financiamiento"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(deuda ? QStringLiteral("qmb_deuda_cab")
                                                                : QStringLiteral("qmb_ahorro_cab"));

  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), this);
  marco->setObjectName(QStringLiteral("Frame1"));
  auto* filas = new QGridLayout(marco);
  filas->setColumnStretch(1, 1);
  filas->setColumnStretch(3, 1);
  QStringList titulos{QStringLiteral("&Ejercicio:"), QString::fromUtf8("&Número:"), QStringLiteral("&Fecha de Alta")};
  if (deuda)
    titulos << QStringLiteral("Trimestre Desde:") << QStringLiteral("Trimestre Hasta:");
  else
    titulos << QString::fromUtf8("Período:");
  std::vector<QCheckBox*> checks;
  // The index i is at once the grid row, the number in the check box's name and the position in
  // checks that the AgregarFiltro calls use. A title inserted in the middle shifts all three.
  for (int i = 0; i < titulos.size(); ++i) {
    checks.push_back(new QCheckBox(titulos.at(i), marco));
    checks.back()->setObjectName(QStringLiteral("Check%1").arg(i));
    filas->addWidget(checks.back(), i, 0);
  }
  QLabel* al[2];
  // Rows 1 and 2 are the ranges: al[0] stands between the two numbers and al[1] between the two
  // dates.
  for (int i = 0; i < 2; ++i) {
    al[i] = new QLabel(QStringLiteral("al"), marco);
    al[i]->setObjectName(QStringLiteral("Lbl%1").arg(i + 1));
    filas->addWidget(al[i], i + 1, 2);
  }
  auto crear = [](auto* control, const QString& nombre) {
    control->setObjectName(nombre);
    return control;
  };
  MtbDesde0 = crear(new controles::MyTextBox(marco), QStringLiteral("MtbDesde0"));
  MtbDesde1 = crear(new controles::MyTextBox(marco), QStringLiteral("MtbDesde1"));
  MtbHasta1 = crear(new controles::MyTextBox(marco), QStringLiteral("MtbHasta1"));
  DtbDesde2 = crear(new controles::DateTimeBox(marco), QStringLiteral("DtbDesde2"));
  DtbHasta2 = crear(new controles::DateTimeBox(marco), QStringLiteral("DtbHasta2"));
  filas->addWidget(MtbDesde0, 0, 1);
  filas->addWidget(MtbDesde1, 1, 1);
  filas->addWidget(MtbHasta1, 1, 3);
  filas->addWidget(DtbDesde2, 2, 1);
  filas->addWidget(DtbHasta2, 2, 3);
  // Digits only, four at most, so the highest number that can be typed is 9999.
  for (controles::MyTextBox* caja : {MtbDesde1, MtbHasta1}) {
    caja->setKeysValidos(QStringLiteral("0123456789"));
    caja->setMaxLength(4);
  }
  for (controles::DateTimeBox* fecha : {DtbDesde2, DtbHasta2}) fecha->setPermiteValueNull(false);
  // Each title from row 3 on gets a list: two with deuda, one without. Adapters are appended in
  // row order, so row i has its own at listas_[i - 3]; row 4 is listas_[1].
  for (int i = 3; i < titulos.size(); ++i) {
    CboDesde[i] = crear(new QComboBox(marco), QStringLiteral("CboDesde%1").arg(i));
    filas->addWidget(CboDesde[i], i, 1);
    listas_.push_back(std::make_unique<controles::AdaptadorComboBox>(CboDesde[i]));
    if (deuda) {
      for (int t = 1; t <= 4; ++t)
        controles::agregarItemCombo(*CboDesde[i], ProgramacionCaja::DescripcionTrimestre(t), QString::number(t));
    } else {
      for (int p : {2, 3, 4, 6, 12})
        controles::agregarItemCombo(*CboDesde[i], ProgramacionCaja::DescripcionPeriodicidad(p), QString::number(p));
    }
  }

  ArmarPieFiltro(marco);

  const QString& tabla = sNomTablaPrincipal;
  AgregarFiltro(tabla, QStringLiteral("ejercicio"), checks[0], MtbDesde0);
  AgregarFiltro(tabla, QStringLiteral("numero"), checks[1], MtbDesde1, MtbHasta1, false, {}, al[0]);
  AgregarFiltro(tabla, QStringLiteral("fecha_alta"), checks[2], DtbDesde2, DtbHasta2, false, {}, al[1]);
  // AgregarFiltro receives raw adapter pointers, so listas_ must keep its adapters for as long as
  // the filter is in use.
  if (deuda) {
    AgregarFiltro(tabla, QStringLiteral("trimestre_desde"), checks[3], listas_[0].get());
    AgregarFiltro(tabla, QStringLiteral("trimestre_hasta"), checks[4], listas_[1].get());
  } else {
    AgregarFiltro(tabla, QStringLiteral("periodo"), checks[3], listas_[0].get());
  }
  SetTabIndexControlesFiltro();
  TerminarCarga();
}

// Defined here because the header only forward-declares AdaptadorComboBox, and unique_ptr needs
// the complete type to delete it.
frmFiltroDocumentoCaja::~frmFiltroDocumentoCaja() = default;
