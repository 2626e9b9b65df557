/*
 * Builds a folder browser and its two variants, one that also lists files and one that does not.
 * The current folder and the proposed file name are the shared state: a successful move to a
 * folder redraws the lists and rewrites the path box from both. The path box has the last word,
 * since accepting copies its text to the result and rejecting empties the result. The constructors
 * leave the folder unset, so SetearEstadoInicial belongs before the showing.
 */
#include "controls/frmSeleccionArchivo.h"

#include "startup/Func_NalvoErrores.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

namespace controles {

QString UnirRuta(const QString& carpeta, const QString& nombre) {
  // The root "/" with "a.txt" gives "/a.txt", and "/datos" gives "/datos/a.txt". An empty name
  // leaves the folder with its final slash.
  return carpeta.endsWith(QLatin1Char('/')) ? carpeta + nombre : carpeta + QLatin1Char('/') + nombre;
}

DialogoArchivo::DialogoArchivo(bool conArchivos, const QString& etiquetaUnidad, QWidget* padre) : QDialog(padre) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Unidad = new QComboBox(this);
  Unidad->setObjectName(QStringLiteral("Unidad"));
  // The volumes stand in for drives: the root first, then each mount.
  QStringList unidades{QDir::rootPath()};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (!unidades.contains(v.rootPath())) unidades << v.rootPath();
  Unidad->addItems(unidades);
  Carpetas = new QListWidget(this);
  Carpetas->setObjectName(QStringLiteral("Carpetas"));
  mtbPath = new QLineEdit(this);
  mtbPath->setObjectName(QStringLiteral("mtbPath"));
  CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  auto* capa = new QGridLayout(this);
  capa->addWidget(new QLabel(etiquetaUnidad, this), 0, 0);
  capa->addWidget(Unidad, 1, 0);
  capa->addWidget(CmdAceptar, 0, 1);
  capa->addWidget(CmdCancelar, 1, 1);
  capa->addWidget(new QLabel(QStringLiteral("Carpeta:"), this), 2, 0);
  capa->addWidget(Carpetas, 3, 0, 1, 2);
  // Without files, Archivos stays null, which is what mostrarCarpeta tests before filling it.
  if (conArchivos) {
    Archivos = new QListWidget(this);
    Archivos->setObjectName(QStringLiteral("Archivos"));
    capa->addWidget(Archivos, 4, 0, 1, 2);
    connect(Archivos, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      nombre_ = item->text();
      mtbPath->setText(UnirRuta(carpeta_, nombre_));
    });
  }
  capa->addWidget(new QLabel(QStringLiteral("Nombre de Archivo:"), this), 5, 0);
  capa->addWidget(mtbPath, 6, 0, 1, 2);

  // The activated signal comes only from the user, so the setCurrentIndex inside CambiarUnidad
  // does not call it again.
  connect(Unidad, &QComboBox::activated, this, [this](int i) { CambiarUnidad(i); });
  connect(Carpetas, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // The entry ".." needs cleanPath: "/srv/datos/.." becomes "/srv". The path is complete before
    // the list is cleared, which deletes the item.
    CambiarCarpeta(QDir::cleanPath(QDir(carpeta_).filePath(item->text())));
  });
  connect(CmdAceptar, &QPushButton::clicked, this, [this] {
    PathSalidaFull = mtbPath->text();
    accept();
  });
  connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
  // Cancel, Esc and the window's close button all end in rejected, so no path from an earlier
  // showing survives.
  connect(this, &QDialog::rejected, this, [this] { PathSalidaFull.clear(); });
}

void DialogoArchivo::prepararNombre(const QString& nombre) {
  nombre_ = nombre;
  setWindowIcon(QApplication::windowIcon());
}

bool DialogoArchivo::CambiarCarpeta(const QString& carpeta) {
  const QFileInfo info(carpeta);
  // The checks come before carpeta_ changes, so a refusal leaves folder, lists and path box as
  // they were.
  if (!info.isDir() || !info.isReadable() || !QDir(carpeta).isReadable()) return false;
  carpeta_ = QDir(carpeta).absolutePath();
  mostrarCarpeta();
  return true;
}

void DialogoArchivo::CambiarUnidad(int indice) {
  Unidad->setCurrentIndex(indice);
  if (CambiarCarpeta(Unidad->itemText(indice))) return;
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Unidad no disponible"), QStringLiteral("Error"));
  // Falls back once to the second entry. The test on the index ends the recursion when that entry
  // fails too, after a second message.
  if (Unidad->count() > 2 && indice != 1) CambiarUnidad(1);
}

void DialogoArchivo::mostrarCarpeta() {
  Carpetas->clear();
  const QDir dir(carpeta_);
  if (!dir.isRoot()) Carpetas->addItem(QStringLiteral(".."));
  Carpetas->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
  if (Archivos) {
    Archivos->clear();
    Archivos->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
  }
  mtbPath->setText(UnirRuta(carpeta_, nombre_));
}

frmSeleccionArchivo::frmSeleccionArchivo(QWidget* padre)
    : DialogoArchivo(true, QStringLiteral("Unidad:"), padre) {
  setWindowTitle(QStringLiteral("Selección de Archivo"));
}

void frmSeleccionArchivo::SetearEstadoInicial(const QString& Path, const QString& NameDefault) {
  prepararNombre(NameDefault);
  CambiarCarpeta(Path);
  // Written again because a refused Path skips mostrarCarpeta, and the new name would not reach
  // the box.
  mtbPath->setText(UnirRuta(carpetaActual(), NameDefault));
}

frmDestinoArchivo::frmDestinoArchivo(QWidget* padre) : DialogoArchivo(false, QStringLiteral("Guardar en:"), padre) {
  setWindowTitle(QStringLiteral("Guardar Archivo"));
}

void frmDestinoArchivo::SetearEstadoInicial(const QString& NameDefault) {
  prepararNombre(NameDefault);
  CambiarCarpeta(QDir::currentPath());
  mtbPath->setText(UnirRuta(carpetaActual(), NameDefault));
}

}  // namespace controles
