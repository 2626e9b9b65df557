#pragma once
// The invisible window that holds what many windows share: the pictures and
// tooltips of the standard buttons, two image lists and an arrow picture.
// Loaded on first use; the report runner unloads it at the start of every
// report and the main window at exit, and the next use loads it again. A
// picture is drawn the first time it is asked for and kept (the same icon
// on every later call): a window pays only for the buttons it has.

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>
#include <map>
#include <memory>

class frmResources : public QDialog {
 public:
  static constexpr const char* kTitulo = "Formulario de Resources - Permanece Invisible";

  // The window, loaded when it is not.
  static frmResources& Instancia();
  static bool Cargada();
  static void Descargar();

  // Dress the standard buttons of a window by their object names: empty
  // caption, the shared picture, the tooltip; the tools button is hidden
  // except by GetInfoResourcesFiltro. A window lacking a button is dressed
  // without it.
  void GetInfoResources(QWidget& frm) const;      // data-entry and selection windows
  void GetInfoResourcesItem(QWidget& frm) const;  // item, filter and dialog windows
  void GetInfoResourcesFiltro(QWidget& frm) const;  // the import and export window

  // Font and label colour of a task window's option buttons, frames and
  // its label array `lblLabels`; other labels keep theirs. "Arial" stands
  // for the desktop's sans font.
  void SetInfoFontControles(QWidget& ventana, const QString& sTipoletra, int iSize, bool bNegrita) const;

  // The picture of a source button or image by name; null when unknown.
  QIcon Imagen(const QString& nombre) const;
  // Image lists; their image 1 is element 0. ListadeImagenesInicio: 1 the
  // sort button, 2 the tools button of the window toolbars. Imagenes: 1 the
  // "Mostrar" button of manual reconciliation.
  const QList<QIcon>& ListadeImagenesInicio() const;
  const QList<QIcon>& Imagenes() const;
  QIcon Abajo() const { return Imagen(QStringLiteral("Abajo")); }

 private:
  frmResources();

  mutable std::map<QString, QIcon> pictures_;
  mutable QList<QIcon> listaInicio_;
  mutable QList<QIcon> imagenes_;
};
