/*
 * Runs a dialog that moves items between two lists and undoes the moves unless the user accepts
 * them. Each showing first selects a row in both lists and copies their contents; buttons and
 * double clicks then move items one at a time, and accepting checks the minimum before closing.
 * When the showing ends without acceptance, both lists are rebuilt from the copies, so the caller
 * has to fill them before the showing starts.
 */
#include "controls/frmListaDual.h"

#include "platform/Interaccion.h"
#include "startup/Func_NalvoErrores.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace controles {

namespace {

QStringList textos(const QListWidget& lista) {
  QStringList t;
  for (int i = 0; i < lista.count(); ++i) t << lista.item(i)->text();
  return t;
}

// The items with their data (a code behind the text shown).
std::vector<std::pair<QString, QVariant>> foto(const QListWidget& lista) {
  std::vector<std::pair<QString, QVariant>> f;
  for (int i = 0; i < lista.count(); ++i) f.emplace_back(lista.item(i)->text(), lista.item(i)->data(Qt::UserRole));
  return f;
}

// Builds new items in the saved order. clear() deletes the old ones, so no pointer to an item
// survives this call, and only the text and the UserRole data come back.
void reponer(QListWidget& lista, const std::vector<std::pair<QString, QVariant>>& items) {
  lista.clear();
  for (const auto& [texto, dato] : items) {
    auto* item = new QListWidgetItem(texto, &lista);
    item->setData(Qt::UserRole, dato);
  }
}

}  // namespace

frmListaDual::frmListaDual(QWidget* padre) : QDialog(padre) {
  setWindowTitle(QStringLiteral("Selección"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  ListaDesde = new QListWidget(this);
  ListaDesde->setObjectName(QStringLiteral("ListaDesde"));
  ListaHasta = new QListWidget(this);
  ListaHasta->setObjectName(QStringLiteral("ListaHasta"));
  CmdEnviar[0] = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
  CmdEnviar[1] = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), this);
  ComAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
  CmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  // Qt makes a dialog's push buttons auto-default, so without this Enter pressed in a list could
  // trigger one of them.
  for (auto* b : {CmdEnviar[0], CmdEnviar[1], ComAceptar, CmdCancelar}) b->setAutoDefault(false);

  auto* capa = new QGridLayout(this);
  capa->addWidget(new QLabel(QStringLiteral("Desde:"), this), 0, 0);
  capa->addWidget(new QLabel(QStringLiteral("Hasta:"), this), 0, 2);
  capa->addWidget(ListaDesde, 1, 0);
  auto* envios = new QVBoxLayout;
  envios->addStretch();
  envios->addWidget(CmdEnviar[0]);
  envios->addWidget(CmdEnviar[1]);
  envios->addStretch();
  capa->addLayout(envios, 1, 1);
  capa->addWidget(ListaHasta, 1, 2);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(ComAceptar);
  botones->addWidget(CmdCancelar);
  botones->addStretch();
  capa->addLayout(botones, 2, 0, 1, 3);

  connect(CmdEnviar[0], &QPushButton::clicked, this, [this] { mover(*ListaDesde, *ListaHasta); });
  connect(CmdEnviar[1], &QPushButton::clicked, this, [this] { mover(*ListaHasta, *ListaDesde); });
  // mover works on the current row, which the double click has already set to the clicked item.
  connect(ListaDesde, &QListWidget::itemDoubleClicked, this, [this] { mover(*ListaDesde, *ListaHasta); });
  connect(ListaHasta, &QListWidget::itemDoubleClicked, this, [this] { mover(*ListaHasta, *ListaDesde); });
  connect(ComAceptar, &QPushButton::clicked, this, [this] { aceptar(); });
  // Esc and the close box reject the dialog as "Cancelar" does.
  connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

int frmListaDual::Mostrar() {
  activar();
  const int r = plataforma::interaccion().ejecutarModal(*this);
  // The flag decides, not the result code; activar cleared it, so an earlier acceptance cannot
  // keep the moves of this showing.
  if (!Acepto) restaurar();
  return r;
}

QStringList frmListaDual::ItemsHasta() const { return textos(*ListaHasta); }

void frmListaDual::activar() {
  Acepto = false;
  // Row -1 means no current row, which mover takes as nothing to move.
  ListaDesde->setCurrentRow(ListaDesde->count() > 0 ? 0 : -1);
  ListaHasta->setCurrentRow(ListaHasta->count() > 0 ? 0 : -1);
  habilitarEnvios();
  fotoDesde_ = foto(*ListaDesde);
  fotoHasta_ = foto(*ListaHasta);
}

void frmListaDual::restaurar() {
  reponer(*ListaDesde, fotoDesde_);
  reponer(*ListaHasta, fotoHasta_);
}

void frmListaDual::mover(QListWidget& origen, QListWidget& destino) {
  const int elegido = origen.currentRow();
  if (elegido < 0) return;
  const bool destinoSinSeleccion = destino.currentRow() < 0;
  // takeItem releases the item without deleting it and addItem takes ownership, so the data behind
  // the text travels along.
  destino.addItem(origen.takeItem(elegido));
  // Normally selects the item just added at the end. A list without a current row selects row 0,
  // which is that same item if the list was empty.
  destino.setCurrentRow(destinoSinSeleccion ? 0 : destino.count() - 1);
  // The selection goes to the row above, so repeated clicks keep moving items: taking row 3
  // selects row 2, and taking row 0 selects the new row 0.
  origen.setCurrentRow(origen.count() == 0 ? -1 : std::max(elegido - 1, 0));
  habilitarEnvios();
}

void frmListaDual::habilitarEnvios() {
  CmdEnviar[0]->setEnabled(ListaDesde->count() > 0);
  CmdEnviar[1]->setEnabled(ListaHasta->count() > 0);
}

void frmListaDual::aceptar() {
  // With a minimum of 2 and one item chosen, the moves are undone and the window stays open; the
  // default of 0 refuses nothing.
  if (ListaHasta->count() < CantMinimaHasta) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Debe seleccionar al menos un Elemento"), QStringLiteral("Error"));
    // The rebuild drops the current rows, so activar has to follow it to select again and refresh
    // the buttons.
    restaurar();
    activar();
    return;
  }
  Acepto = true;
  accept();
}

}  // namespace controles
