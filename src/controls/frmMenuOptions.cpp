#include "forms/frmMenuOptions.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmMenuOptions::frmMenuOptions(QWidget* padre)
    : QDialog(padre, Qt::Popup), lista_(new QListWidget(this)), sentido_(new QToolButton(this)) {
  setObjectName(QStringLiteral("frmMenuOptions"));
  lista_->setObjectName(QStringLiteral("lstOpciones"));
  sentido_->setObjectName(QStringLiteral("cmdSentido"));
  sentido_->setToolTip(QStringLiteral("Ascendente / Descendente"));
  sentido_->setFocusPolicy(Qt::NoFocus);
  sentido_->hide();
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(1, 1, 1, 1);
  l->setSpacing(0);
  l->addWidget(lista_);
  l->addWidget(sentido_, 0, Qt::AlignRight);
  connect(lista_, &QListWidget::itemActivated, this, [this] { elegir(); });
  connect(sentido_, &QToolButton::clicked, this, [this] { invertirSentido(); });
  lista_->installEventFilter(this);
}

void frmMenuOptions::AgregarOpcion(const QString& caption, const QString& tag) {
  if (lista_->count() >= kMaximoOpciones) return;
  auto* item = new QListWidgetItem(caption, lista_);
  item->setData(Qt::UserRole, tag);
  if (lista_->count() == 1) lista_->setCurrentRow(0);
}

int frmMenuOptions::CantOpciones() const { return lista_->count(); }

void frmMenuOptions::setCampoActivo(int opcion, int sentido) {
  activo_ = opcion >= 0 && opcion < lista_->count() ? opcion : -1;
  CampoOrdenSentido = sentido == 1 ? 1 : 0;
  sentido_->setVisible(activo_ >= 0);
  if (activo_ >= 0) lista_->setCurrentRow(activo_);
  pintarFlecha();
}

void frmMenuOptions::invertirSentido() {
  if (activo_ < 0) return;
  CampoOrdenSentido = 1 - CampoOrdenSentido;
  pintarFlecha();
}

void frmMenuOptions::pintarFlecha() {
  const QIcon flecha = style()->standardIcon(CampoOrdenSentido == 1 ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp);
  for (int i = 0; i < lista_->count(); ++i) lista_->item(i)->setIcon(i == activo_ ? flecha : QIcon());
  sentido_->setIcon(flecha);
}

void frmMenuOptions::elegir() {
  QListWidgetItem* item = lista_->currentItem();
  if (!item) return;
  CampoResultado = item->data(Qt::UserRole).toString();
  CampoResultadoAux = item->text();
  accept();
}

bool frmMenuOptions::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == lista_ && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Space) {
      invertirSentido();
      return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      elegir();
      return true;
    }
  }
  return QDialog::eventFilter(objeto, evento);
}
