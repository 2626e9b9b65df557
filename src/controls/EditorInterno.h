#pragma once
// The inner box of the validated and password text boxes: a one-line
// QLineEdit, or a QPlainTextEdit for a multi-line box, seen through one
// set of operations so the boxes' rules are written once.

#include <QList>
#include <QString>
#include <Qt>
#include <functional>

class QWidget;

namespace controles {

class EditorInterno {
 public:
  virtual ~EditorInterno() = default;
  static EditorInterno* crear(QWidget* padre, bool multiLinea);

  virtual QWidget* widget() = 0;
  // Widgets whose key, mouse and focus events the box watches.
  virtual QList<QWidget*> observados() = 0;
  virtual QString texto() const = 0;
  virtual void setTexto(const QString& texto) = 0;
  // Selection start (the caret when nothing is selected) and length.
  virtual int inicioSeleccion() const = 0;
  virtual int largoSeleccion() const = 0;
  virtual void seleccionar(int inicio, int largo) = 0;
  // 0 means no limit.
  virtual int maxLength() const = 0;
  virtual void setMaxLength(int largo) = 0;
  // Types `texto` at the caret, over the selection.
  virtual void insertar(const QString& texto) = 0;
  virtual void borrarAtras() = 0;
  virtual void setAlineacion(Qt::Alignment alineacion) = 0;
  virtual void setMarco(bool marco) = 0;
  virtual void setSoloLectura(bool soloLectura) = 0;
  virtual bool soloLectura() const = 0;
  // Called on every change of the text, also a change made by setTexto.
  std::function<void()> alCambiar;
};

}  // namespace controles
