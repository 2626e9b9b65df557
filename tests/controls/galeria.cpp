// A window with every input control in its states, to look at them:
//   galeria_controles                 shows the window
//   galeria_controles --captura f.png saves a picture of it and ends

#include "controls/DateTimeBox.h"
#include "controls/MyPasswordChar.h"
#include "controls/MyTextBox.h"
#include "controls/micalenctl.h"
#include "controls/numberBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace controles;

namespace {

// Builds a month entry: the name padded with spaces to 150 characters, then the month number in
// two digits, the year, and the calendar month in two digits. Number 13, year 2025 and month 1 end
// in "13202501". A name longer than 150 is not cut, so it would push those digits further right.
QString itemMes(const QString& nombre, int numero, int anio, int mes) {
  return nombre.leftJustified(150, QLatin1Char(' ')) +
         QStringLiteral("%1%2%3").arg(numero, 2, 10, QLatin1Char('0')).arg(anio).arg(mes, 2, 10, QLatin1Char('0'));
}

// Hands the new form layout back through filas, replacing the pointer held there. Rows added
// afterwards land in the latest group, so each group must be made before its rows.
QGroupBox* grupo(const QString& titulo, QFormLayout*& filas) {
  auto* g = new QGroupBox(titulo);
  filas = new QFormLayout(g);
  filas->setLabelAlignment(Qt::AlignRight);
  return g;
}

// Returns a window without a parent, which the caller must delete. The controls are created
// without one too; the layouts they are added to place them under the window, so they go with it.
QWidget* armarGaleria() {
  auto* ventana = new QWidget;
  ventana->setWindowTitle(QStringLiteral("Galería de controles de Quimbalda"));
  auto* columnas = new QHBoxLayout(ventana);
  auto* izquierda = new QVBoxLayout;
  columnas->addLayout(izquierda);

  QFormLayout* f;
  izquierda->addWidget(grupo(QStringLiteral("Caja de texto validada (MyTextBox)"), f));
  auto* nombre = new MyTextBox;
  nombre->setText(QStringLiteral("Juan Pérez Ñandú"));
  f->addRow(QStringLiteral("Editable:"), nombre);
  auto* mayusculas = new MyTextBox;
  mayusculas->setKeysValidos(QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZÁÉÍÓÚÜ "));
  mayusculas->setText(QStringLiteral("SÓLO MAYÚSCULAS"));
  f->addRow(QStringLiteral("Sólo mayúsculas:"), mayusculas);
  auto* mascara = new MyTextBox;
  // Only digits are valid keys, since the slashes come from the mask. The mask has 2+1+2+1+4 = 10
  // characters, the same as the maximum length and as the sample date.
  mascara->setKeysValidos(QStringLiteral("0123456789"));
  mascara->setMaxLength(10);
  mascara->setMask(QStringLiteral("  /  /    "));
  mascara->setText(QStringLiteral("15/03/2024"));
  f->addRow(QStringLiteral("Con máscara:"), mascara);
  auto* numerica = new MyTextBox;
  numerica->configurarSegunCampo({131, 8, 0, 19});
  numerica->setText(QStringLiteral("20240315"));
  f->addRow(QStringLiteral("Campo numérico:"), numerica);
  auto* deshabilitada = new MyTextBox;
  deshabilitada->setText(QStringLiteral("No se puede editar"));
  deshabilitada->habilitar(false);
  f->addRow(QStringLiteral("Deshabilitada:"), deshabilitada);
  auto* lectura = new MyTextBox;
  lectura->setText(QStringLiteral("Sólo lectura"));
  lectura->setSoloLectura(true);
  f->addRow(QStringLiteral("Sólo lectura:"), lectura);

  izquierda->addWidget(grupo(QStringLiteral("Caja de clave (MyPasswordChar)"), f));
  auto* clave = new MyPasswordChar;
  clave->setText(QStringLiteral("secreto"));
  f->addRow(QStringLiteral("Contraseña:"), clave);
  auto* claveGris = new MyPasswordChar;
  claveGris->setText(QStringLiteral("otra"));
  claveGris->habilitar(false);
  f->addRow(QStringLiteral("Deshabilitada:"), claveGris);

  izquierda->addWidget(grupo(QStringLiteral("Caja numérica (numberBox)"), f));
  auto* importe = new numberBox;
  // 15 digits with 2 decimals leave 13 for the integer part; the sample uses 7 of them.
  importe->configurarSegunCampo({131, 15, 2, 19});
  importe->setText(QStringLiteral("1234567.89"));
  f->addRow(QStringLiteral("Importe:"), importe);
  auto* vacio = new numberBox;
  f->addRow(QStringLiteral("Vacía:"), vacio);
  auto* cero = new numberBox;
  // A cleared numeric box holds 0 and is not null, unlike one given an empty text.
  cero->blanquear({});
  cero->habilitar(false);
  f->addRow(QStringLiteral("Deshabilitada (0):"), cero);

  izquierda->addWidget(grupo(QStringLiteral("Caja de fecha (DateTimeBox)"), f));
  auto* fecha = new DateTimeBox;
  fecha->setValue(QDate(2024, 3, 15));
  f->addRow(QStringLiteral("Con fecha:"), fecha);
  auto* enBlanco = new DateTimeBox;
  enBlanco->setTextoValueNull(QStringLiteral("Sin fecha"));
  // A default QDate is not a valid date; passing it is how the gallery asks for a blank box.
  enBlanco->setValue(QDate());
  f->addRow(QStringLiteral("En blanco:"), enBlanco);
  auto* fechaGris = new DateTimeBox;
  fechaGris->setValue(QStringLiteral("31/12/2024"));
  fechaGris->habilitar(false);
  f->addRow(QStringLiteral("Deshabilitada:"), fechaGris);
  auto* blancoGris = new DateTimeBox;
  blancoGris->setValue(QDate());
  blancoGris->habilitar(false);
  f->addRow(QStringLiteral("Deshabilitada en blanco:"), blancoGris);
  izquierda->addStretch();

  QFormLayout* fc;
  auto* g = grupo(QStringLiteral("Calendario (micalenctl)"), fc);
  auto* calendario = new micalenctl;
  calendario->CargarAnio(2023);
  calendario->CargarAnio(2024);
  for (int m = 1; m <= 12; ++m) calendario->CargarMesSoloDescrip(itemMes(micalenctl::MesDime(m), m, 2024, m));
  // For the first twelve entries the month number and the calendar month are equal. The thirteenth
  // keeps number 13 but falls in January of the next year, which is why itemMes takes them
  // separately.
  calendario->CargarMesSoloDescrip(itemMes(micalenctl::MesDime(13), 13, 2025, 1));
  QString anio = QStringLiteral("2024");
  calendario->SeleccionarAnio(anio);
  calendario->SeleccionarMes(13);
  // The host colours the days by their state, as the calendar window does.
  QObject::connect(calendario, &micalenctl::DrawButton, calendario, [calendario](int i) {
    if (calendario->tagDia(i) == QLatin1String("B")) calendario->pintarDia(i, QColor(160, 160, 160));
  });
  // Both dates lie in the month selected above and are a Thursday and a Friday, so the grey is not
  // confused with the red of weekends.
  calendario->SetInfoFecha(QDate(2025, 1, 2), QStringLiteral("B"));
  calendario->SetInfoFecha(QDate(2025, 1, 3), QStringLiteral("B"));
  fc->addRow(calendario);
  fc->addRow(new QLabel(QStringLiteral("Mes 13 del ejercicio 2024: enero de 2025.\n"
                                       "Sábados y domingos en rojo; 2 y 3 bloqueados (gris).")));
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(g);
  derecha->addStretch();
  columnas->addLayout(derecha);
  return ventana;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Must come before the window is built: a default QLocale takes the default in force when it is
  // created.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  QWidget* ventana = armarGaleria();
  ventana->show();
  const QStringList args = app.arguments();
  const int i = args.indexOf(QStringLiteral("--captura"));
  // With no file name after the option, the condition fails and the window simply stays open.
  if (i >= 0 && i + 1 < args.size()) {
    const QString archivo = args[i + 1];
    // The timer fires only once exec is running, and half a second gives the window time to be
    // laid out and painted. archivo is captured by value because it is gone when this block ends;
    // ventana lives until exec returns.
    QTimer::singleShot(500, &app, [&, archivo] {
      const bool ok = ventana->grab().save(archivo);
      // The exit code tells a calling script whether the picture was written: 0 if saved, 1 if
      // not.
      app.exit(ok ? 0 : 1);
    });
  }
  const int r = app.exec();
  // Widgets must be destroyed while the QApplication still exists, so the window goes before app
  // leaves scope.
  delete ventana;
  return r;
}
