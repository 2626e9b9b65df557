#pragma once
// The file choice dialogs: a file to read (frmSeleccionArchivo) or where to
// write one (frmDestinoArchivo), by drive, folder and file, or by typing the
// path. PathSalidaFull holds the choice after the showing; empty means none.
// The desktop's interaction service answers file requests with them.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace controles {

// The folder, one "/" only when the folder lacks it, and the name.
QString UnirRuta(const QString& carpeta, const QString& nombre);

class DialogoArchivo : public QDialog {
  Q_OBJECT

 public:
  QString PathSalidaFull;
  QComboBox* Unidad;
  QListWidget* Carpetas;
  QListWidget* Archivos = nullptr;  // only to read a file
  QLineEdit* mtbPath;
  QPushButton* CmdAceptar;
  QPushButton* CmdCancelar;

  QString carpetaActual() const { return carpeta_; }
  // Moves the folder list; false (and no move) when the folder cannot be read.
  bool CambiarCarpeta(const QString& carpeta);
  // The user picks the entry at `indice` of the drive list.
  void CambiarUnidad(int indice);

 protected:
  DialogoArchivo(bool conArchivos, const QString& etiquetaUnidad, QWidget* padre);
  void prepararNombre(const QString& nombre);

 private:
  void mostrarCarpeta();

  QString carpeta_;
  QString nombre_;
};

class frmSeleccionArchivo : public DialogoArchivo {
  Q_OBJECT
 public:
  explicit frmSeleccionArchivo(QWidget* padre = nullptr);
  void SetearEstadoInicial(const QString& Path, const QString& NameDefault);
};

class frmDestinoArchivo : public DialogoArchivo {
  Q_OBJECT
 public:
  explicit frmDestinoArchivo(QWidget* padre = nullptr);
  // The folder list opens at the process's current folder.
  void SetearEstadoInicial(const QString& NameDefault);
};

}  // namespace controles
