/*
 * Shows the rows of a query in a modal window with a title, a text and a sortable table. The free
 * function builds the window on the stack, loads the table, takes over the header clicks and
 * blocks until the window closes. Each click passes through a pure function that derives the next
 * sort from the current one, which the window keeps and applies to header and rows alike.
 */
#include "controls/frmMensajeLista.h"

#include "platform/Interaccion.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoSQL.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>


namespace controles {

// From column 0 ascending, a click on 0 gives 0 descending, and a click on 2 gives 2 ascending
// whatever the direction was.
OrdenLista OrdenTrasClic(const OrdenLista& actual, int clicada) {
  if (clicada == actual.columna)
    return {clicada, actual.sentido == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder};
  return {clicada, Qt::AscendingOrder};
}

frmMensajeLista::frmMensajeLista(QWidget* padre) : QDialog(padre) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowIcon(QApplication::windowIcon());
  // Measures are in twips, 1440 to the inch. At 96 dpi the width of 5355 becomes 357 pixels; the
  // division drops fractions.
  const auto px = [this](int twips) { return twips * logicalDpiX() / 1440; };
  setFixedSize(px(5355), px(3015));
  lblLabels0 = new QLabel(this);
  lblLabels0->setObjectName(QStringLiteral("lblLabels0"));
  lblLabels0->setGeometry(px(168), px(60), px(4980), px(636));
  lblLabels0->setWordWrap(true);
  QFont fuente = lblLabels0->font();
  fuente.setBold(true);
  lblLabels0->setFont(fuente);
  lblLabels0->setStyleSheet(QStringLiteral("color: rgb(0, 64, 64)"));
  ListaPrincipal = new QTreeWidget(this);
  ListaPrincipal->setObjectName(QStringLiteral("ListaPrincipal"));
  ListaPrincipal->setGeometry(px(36), px(744), px(5256), px(1836));
  ListaPrincipal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A width of 0 hides a column that only orders the rows.
  ListaPrincipal->header()->setMinimumSectionSize(0);
  // Otherwise the last column would be stretched to fill the table instead of keeping its own
  // width.
  ListaPrincipal->header()->setStretchLastSection(false);
  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
  CmdAceptar->setGeometry(px(2052), px(2628), px(1032), px(336));
  connect(CmdAceptar, &QPushButton::clicked, this, &QDialog::accept);
  // Measured once the window and both widgets have their initial sizes, as resizeEvent derives
  // later widths from these margins.
  for (QWidget* w : {static_cast<QWidget*>(lblLabels0), static_cast<QWidget*>(ListaPrincipal)})
    margenes_.push_back({w, width() - w->geometry().right()});
  Func_NalvoGeneral::CentrarForm(*this);
}

void frmMensajeLista::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Widened to hold a long title, the text and the list take the width
  // with the margin they had, and the button stays in the middle.
  for (const auto& [w, margen] : margenes_) w->resize(width() - margen - w->x() + 1, w->height());
  CmdAceptar->move((width() - CmdAceptar->width()) / 2, CmdAceptar->y());
}

// The new order is stored first, so the next click on the same column reverses it.
void frmMensajeLista::ordenarPor(int columna) {
  orden = OrdenTrasClic(orden, columna);
  ListaPrincipal->header()->setSortIndicator(orden.columna, orden.sentido);
  ListaPrincipal->sortItems(orden.columna, orden.sentido);
}

void MostrarMensajeConLista(const QString& sTitulo, const QString& sTexto, const QString& sConsulta,
                            const QString& sTitulos) {
  frmMensajeLista ventana;
  // The loader gets a local copy, so the caller's query text cannot change.
  QString sql = sConsulta;
  Func_NalvoSQL::CargarListViewDesdeSQL(sql, *ventana.ListaPrincipal, sTitulos);
  // The header's own click handling would keep the direction on a new
  // column; the window sorts by the text itself.
  ventana.ListaPrincipal->setSortingEnabled(false);
  ventana.ListaPrincipal->header()->setSectionsClickable(true);
  ventana.ListaPrincipal->header()->setSortIndicatorShown(true);
  // Matches the initial value of orden, so a first click on column 0 turns the rows to descending.
  ventana.ListaPrincipal->sortItems(0, Qt::AscendingOrder);
  QObject::connect(ventana.ListaPrincipal->header(), &QHeaderView::sectionClicked, &ventana,
                   [&ventana](int columna) { ventana.ordenarPor(columna); });
  ventana.lblLabels0->setText(sTexto);
  ventana.setWindowTitle(sTitulo);
  plataforma::interaccion().ejecutarModal(ventana);
}

}  // namespace controles
