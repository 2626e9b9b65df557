/*
 * Paints a sample window into an image that is then thrown away, so that Qt does its first-time
 * work for such widgets early. The drawing happens on the first call only, while the steps added
 * by other code are kept in a list and run on each call, after the drawing and in the order they
 * were added.
 */
#include "controls/Precalentamiento.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

namespace controles {

namespace {
std::vector<std::function<void()>>& pasos() {
  // Built on first use, so a step can be added even during static initialisation of another source
  // file.
  static std::vector<std::function<void()>> p;
  return p;
}

// The drawing, the first time it is asked for; later calls do nothing.
void PrecalentarDibujo() {
  static bool hecho = false;
  if (hecho) return;
  // Set before the work, so a nested call does not start a second drawing.
  hecho = true;
  QWidget ventana;
  ventana.setAttribute(Qt::WA_DontShowOnScreen);
  auto* l = new QVBoxLayout(&ventana);
  auto* fila = new QHBoxLayout;
  fila->addWidget(new QLabel(QStringLiteral("Código:")));
  fila->addWidget(new QLineEdit(QStringLiteral("0123456789")));
  auto* combo = new QComboBox;
  combo->addItem(QStringLiteral("Ejemplo"));
  fila->addWidget(combo);
  fila->addWidget(new QPushButton(QStringLiteral("&Aceptar")));
  // Until this call the widgets of the row have no parent; here they pass to ventana, which
  // deletes them.
  l->addLayout(fila);

  // Cells with every digit, the separators and letters of both cases, so
  // the grid's glyphs are in the font cache.
  QStandardItemModel modelo(40, 15);
  const QString muestra = QStringLiteral("Proveedor ÁÉÍÓÚÑ abcdefghijklmnñopqrstuvwxyz 0123456789 .,-/:$()");
  for (int f = 0; f < modelo.rowCount(); ++f)
    for (int c = 0; c < modelo.columnCount(); ++c)
      modelo.setItem(f, c, new QStandardItem(muestra.mid((f + c) % 20, 12 + c)));
  for (int c = 0; c < modelo.columnCount(); ++c)
    modelo.setHeaderData(c, Qt::Horizontal, QStringLiteral("Columna %1").arg(c + 1));
  auto* grilla = new QTableView;
  grilla->setModel(&modelo);
  grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A selected row makes the style draw selected cells as well as plain ones.
  grilla->selectRow(0);
  auto* pestanias = new QTabWidget;
  pestanias->addTab(grilla, QStringLiteral("Detalle"));
  pestanias->addTab(new QWidget, QStringLiteral("Observaciones"));
  l->addWidget(pestanias);
  auto* barra = new QStatusBar;
  barra->showMessage(QStringLiteral("Listo"));
  l->addWidget(barra);
  ventana.resize(1000, 700);

  QImage imagen(ventana.size(), QImage::Format_ARGB32_Premultiplied);
  // Declared after the image, so the painter ends before the image it draws on is destroyed.
  QPainter pintor(&imagen);
  ventana.render(&pintor);
  grilla->setModel(nullptr);  // the model goes before the view
}

}  // namespace

void AgregarPasoPrecalentamiento(std::function<void()> paso) { pasos().push_back(std::move(paso)); }

void PrecalentarVentanas() {
  PrecalentarDibujo();
  // A step must not add another one: push_back may move the vector while this loop walks it.
  for (const auto& paso : pasos()) paso();
}

}  // namespace controles
