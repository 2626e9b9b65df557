/*
 * Builds a modal print dialog and hands the choices back through plain getters. The constructor
 * fills the printer list from the print server, limits the page range to the report's size and
 * wires the controls so that the range stays in order. Mostrar runs the dialog and returns whether
 * it was accepted; the caller then reads printer, copies and pages from the controls, which keep
 * their values after the dialog closes.
 */
#include "reports/frmOpcionesImpresion.h"

#include "platform/Interaccion.h"
#include "platform/informes/ImpresoraCups.h"
#include "startup/Func_NalvoGeneral.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

frmOpcionesImpresion::frmOpcionesImpresion(int paginas, QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmOpcionesImpresion"));
  setWindowTitle(QStringLiteral("Imprimir"));
  setWindowIcon(QApplication::windowIcon());
  // A report that declares no pages still gets a valid range of 1 to 1.
  paginas = std::max(1, paginas);

  CboImpresora = new QComboBox(this);
  CboImpresora->setObjectName(QStringLiteral("CboImpresora"));
  const QStringList colas = informes::ImpresoraCups::impresoras();
  CboImpresora->addItems(colas);
  // The position is -1 when the default queue is not in the list, and the first one is then
  // chosen.
  const int predeterminada = colas.indexOf(informes::ImpresoraCups::predeterminada());
  CboImpresora->setCurrentIndex(predeterminada >= 0 ? predeterminada : 0);
  NbxCopias = new QSpinBox(this);
  NbxCopias->setObjectName(QStringLiteral("NbxCopias"));
  NbxCopias->setRange(1, 99);

  auto* rango = new QGroupBox(QString::fromUtf8("Páginas"), this);
  OptTodas = new QRadioButton(QStringLiteral("&Todas"), rango);
  OptTodas->setObjectName(QStringLiteral("OptTodas"));
  OptTodas->setChecked(true);
  OptPaginas = new QRadioButton(QStringLiteral("&Desde"), rango);
  OptPaginas->setObjectName(QStringLiteral("OptPaginas"));
  NbxDesde = new QSpinBox(rango);
  NbxDesde->setObjectName(QStringLiteral("NbxDesde"));
  NbxHasta = new QSpinBox(rango);
  NbxHasta->setObjectName(QStringLiteral("NbxHasta"));
  NbxDesde->setRange(1, paginas);
  NbxHasta->setRange(1, paginas);
  NbxHasta->setValue(paginas);
  auto* filaRango = new QHBoxLayout;
  filaRango->addWidget(OptPaginas);
  filaRango->addWidget(NbxDesde);
  filaRango->addWidget(new QLabel(QStringLiteral("hasta"), rango));
  filaRango->addWidget(NbxHasta);
  filaRango->addStretch();
  auto* capaRango = new QVBoxLayout(rango);
  capaRango->addWidget(OptTodas);
  capaRango->addLayout(filaRango);

  lblAviso = new QLabel(this);
  lblAviso->setObjectName(QStringLiteral("lblAviso"));
  CmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
  CmdImprimir->setObjectName(QStringLiteral("CmdImprimir"));
  CmdImprimir->setDefault(true);
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  CmdCancelar->setAutoDefault(false);
  // Without a queue there is nowhere to print, so the notice stays visible and only cancelling is
  // left.
  if (colas.isEmpty()) {
    lblAviso->setText(QStringLiteral("No hay impresoras instaladas"));
    CmdImprimir->setEnabled(false);
  } else {
    lblAviso->hide();
  }

  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("&Impresora:"), CboImpresora);
  campos->addRow(QStringLiteral("C&opias:"), NbxCopias);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdImprimir);
  botones->addWidget(CmdCancelar);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addWidget(rango);
  capa->addWidget(lblAviso);
  capa->addLayout(botones);

  auto habilitarRango = [this] {
    NbxDesde->setEnabled(OptPaginas->isChecked());
    NbxHasta->setEnabled(OptPaginas->isChecked());
  };
  // Needed once by hand, because toggled fires on changes and "Todas" was already chosen before
  // the connection.
  habilitarRango();
  connect(OptPaginas, &QRadioButton::toggled, this, habilitarRango);
  // The range never runs backwards.
  connect(NbxDesde, &QSpinBox::valueChanged, this, [this](int v) {
    // Each end pushes the other: raising the start to 5 with the end at 3 moves the end to 5. That
    // fires the handler below, which finds 5 > 5 false, so the two do not keep calling each other.
    if (NbxHasta->value() < v) NbxHasta->setValue(v);
  });
  connect(NbxHasta, &QSpinBox::valueChanged, this, [this](int v) {
    if (NbxDesde->value() > v) NbxDesde->setValue(v);
  });
  connect(CmdImprimir, &QPushButton::clicked, this, [this] {
    Acepto = true;
    accept();
  });
  connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Acepto is cleared first, so an earlier acceptance cannot pass for this one. The answer comes
// from that flag and not from the modal call's result.
bool frmOpcionesImpresion::Mostrar() {
  Acepto = false;
  adjustSize();
  Func_NalvoGeneral::CentrarForm(*this);
  plataforma::interaccion().ejecutarModal(*this);
  return Acepto;
}

QString frmOpcionesImpresion::Impresora() const { return CboImpresora->currentText(); }
int frmOpcionesImpresion::Copias() const { return NbxCopias->value(); }
// The 0 tells the caller that no range was chosen, even if the disabled boxes still hold numbers.
int frmOpcionesImpresion::PaginaDesde() const { return OptPaginas->isChecked() ? NbxDesde->value() : 0; }
int frmOpcionesImpresion::PaginaHasta() const { return OptPaginas->isChecked() ? NbxHasta->value() : 0; }
