#pragma once
// The program's main window: the user's menu as a menu bar, the toolbar of
// frequent tasks, the status bar and a background that tells the
// environment. Every task starts from here through the dispatcher; closing
// it, after a confirmation, ends the run.

#include "access/ArbolMenu.h"

#include <QDate>
#include <QMainWindow>
#include <QVector>
#include <functional>
#include <map>

class QAction;
class QFrame;
class QLabel;
class QStatusBar;
class QToolBar;

class frmInicio : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmInicio(QWidget* padre = nullptr);

  // The load sequence: fiscal year, layout, access-audit row, menu. False
  // when the program must end (the reason has been shown).
  bool Cargar();
  void ConfigurarVentanaPrincipal();
  // A chosen menu entry: the exit entry closes the window, any other code
  // goes to the dispatcher.
  void EjecutarItemMenu(int codigo);

  // The treasury's start: loads its parameters and fixes EjercicioActual
  // (0 ends the program), setting the fiscal-year labels. The treasury
  // registers its own when the program starts; until then the working year
  // is the year of the server's date.
  using CargaParametros = std::function<void(frmInicio&)>;
  static void RegistrarCargaParametrosGlobales(CargaParametros carga);
  // Whether the family's launcher that started the program is still there
  // to take the user back (tests replace it).
  static void RegistrarLanzadorPresente(std::function<bool()> presente);

  // The server's date read when the window loads.
  const QDate& FechaActual() const { return fechaActual_; }
  // The background picture shown (see ImagenesInicio::Fondo).
  int ImagenFondo() const { return imagenFondo_; }

  QToolBar* ToolbarFrecuentes = nullptr;
  QVector<QAction*> Buttons;        // 16: each task button followed by its separator
  QStatusBar* BarradeEstado = nullptr;
  QVector<QLabel*> Panels;          // 5, from index 0
  QWidget* Img = nullptr;           // the background picture, stretched
  QFrame* PictureCargaMenues = nullptr;
  QLabel* LblEjer = nullptr;
  QLabel* LblEjercicio = nullptr;
  ArbolMenu ArbolMenues;            // never shown: source of the menu bar

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void crearToolbar();
  void crearBarraDeEstado();
  void mostrarFrecuentes(const std::map<int, bool>& accesos);
  void agregarSalida();
  void ToolbarFrecuentes_ButtonClick(QAction* boton);
  void SecuenciaSalida();
  void ubicarControles();
  bool eventFilter(QObject* objeto, QEvent* evento) override;

  QDate fechaActual_;
  // Read with the server's date when the window loads, shown by ConfigurarVentanaPrincipal.
  QString descripcionSistema_;
  QString ambiente_;
  int imagenFondo_ = 1;
  bool salidaHecha_ = false;
  // The warm-up of the task windows waits for the first paint of the loaded
  // window, so the user sees the menu before it runs.
  bool precalentarAlPintar_ = false;
};

namespace Func_NalvoInicio {

// "05 de Marzo de 2025": day in two digits, the month's name with an
// initial capital, the year in four digits.
QString TextoFechaActual(const QDate& fecha);
// "V." and the program's major, minor and revision numbers.
QString TextoVersion(const QString& version);
// The background picture for the environment (CONFIG AMBIENTE, compared
// exactly): 2 production, 3 test, 4 training; 0 for any other value, which
// leaves the picture as it was.
int ImagenDeAmbiente(const QString& ambiente);

}  // namespace Func_NalvoInicio
