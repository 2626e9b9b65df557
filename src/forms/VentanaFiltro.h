#pragma once
// The base of the program's filter windows: the members every filter window
// answers to (launchers, the query runner and the selection layer drive any
// of them by these names), the rows it registers and the shared work of
// ticking, presetting, checking and describing them. Each filter window
// lays out its own rows and registers them with AgregarFiltro.

#include "forms/CondicionFiltro.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimeEdit;

namespace controles {
class ControlEdicion;
}

// Whether a filter row's range is inverted (its "from" value past its "to"
// value), compared by the kind of the "from" control.
bool RangoValidoControl(const controles::ControlEdicion& desde, const controles::ControlEdicion& hasta);

class VentanaFiltro : public QDialog {
  Q_OBJECT

 public:
  explicit VentanaFiltro(QWidget* padre = nullptr);
  ~VentanaFiltro() override;

  // What the caller reads after showing the window.
  bool AceptoForm = false;
  QString sSQLWhereFiltroConsulta;
  bool EvaluaCantRegistros = false;

  QString sNomTablaPrincipal;
  QString sNomTablaPrincipalLogico;
  QString sNomTablaSecundaria1, sNomTablaSecundaria2, sNomTablaSecundaria3, sNomTablaSecundaria4;
  // Set by a caller whose list reads another source than the window's
  // tables: the FROM the existence check reads for a condition (empty: the
  // window's tables).
  std::function<QString(const QString& condicion)> origenExistencia;

  // The registered rows, by row number from 0.
  int iCantFiltros = 0;
  std::vector<controles::ControlEdicion*> ControlesDesde;
  std::vector<controles::ControlEdicion*> ControlesHasta;  // nullptr: the row has none
  QStringList arrCampos, arrTablas, arrCondiciones;
  std::vector<bool> arrPermiteNulo;
  std::vector<QCheckBox*> Check;
  std::vector<QLabel*> Lbl;                         // nullptr where the row has no range
  std::vector<QTimeEdit*> TibDesde, TibHasta;       // nullptr where the row has no hours
  QCheckBox* ChkMinMax = nullptr;
  // The window's other check boxes by index (nullptr where it has none),
  // and whether its accept prints the report itself.
  std::vector<QCheckBox*> CheckAux;
  bool ImpresionInterno = false;

  // Saved state, put back when the window is left without accepting.
  std::vector<QVariant> arrCopiaCheck, arrCopiaDesde, arrCopiaHasta;
  QVariant CopiaChkMinMax;

  // Presets one row from a condition text ("(H)Ejercicio=2008",
  // "Fecha>'01/01/2008'"); false, after the internal-error box, when no row
  // has the field.
  bool AgregarCondicion(const QString& Condicion);
  // The items of a comma-separated list, up to the first empty one.
  void AgregarCondicionesPrevias(const QString& Condiciones);
  // tccf 0 tick, 1 from value, 2 to value, 3 the min-max box.
  QVariant GetArr(int tccf, int i) const;
  bool HayControlHasta(int Index) const;  // Index from 1

  // Shows the window modally with the rows' state saved, and puts it back
  // when the user leaves without accepting. Returns AceptoForm.
  bool MostrarModal();
  // Laid out at its natural size before it first shows (see the source).
  void setVisible(bool visible) override;
  void GuardarEstadoFiltros();
  void RestaurarEstadoFiltros();
  // Unticks and clears the rows (only those whose check box is enabled
  // unless all are asked for).
  void BlanquearFiltros(bool todas);

  // The shared work, also called by launchers and the query runner.
  void HabilitaControlesFiltro(int i, bool marcado);
  void CargarMinMaxFiltro(int i);
  static void ObtenerMaximoMinimo(const QString& tabla, const QString& campo, QString& maximo, QString& minimo,
                                  const QString& condicion);
  QString ArmarFiltro() const;
  // The same condition over other column names, one per row (a listing's
  // view that names the rows' fields otherwise): the values and the
  // windows' own rewritings stay, only the fields change.
  QString ArmarFiltro(const QStringList& campos) const;
  QString GetCampoWhereFiltroConsulta(int i) const;
  QString GetCampoWhereFiltroConsulta(int i, const QString& campo) const;
  QString DescripcionFiltro() const;
  bool RangosValidos();
  void SetToolTipsYTabIndexBotonesFiltro();
  void SetTabIndexControlesFiltro();
  // Whether the window's main and secondary tables hold a row under the
  // condition (accepting an empty filter asks first).
  virtual bool ExistenRegistros(const QString& condicion) const;

  // Accepting, as the button does; the query runner calls it by name.
  void CmdAceptar_Click();

  // What a report launcher hands to the window's Imprimir.
  struct PedidoImpresion {
    QString NomFisicoConsulta;  // report code
    QString NomLogicoConsulta;  // report title
    QString QueryCondicion;
    QString QueryOrden;
    QString FiltroReporteTXT;
    bool MuestraPortada = false;
    QString OrdenReporteTXT;
  };
  // Prints the window's report; a window without one prints nothing.
  virtual bool Imprimir(const PedidoImpresion& pedido) { return false; }
  // The report query over `vista` for a print: the condition without the
  // window's table aliases, and the order. When it returns no row the user
  // is asked (message 180) and nullopt means "do not print".
  std::optional<QString> ConsultaImpresion(const QString& vista, const QStringList& alias,
                                           const PedidoImpresion& pedido) const;

  // Hooks a window may give: after a row was ticked (Index from 1), its own
  // check of a row before accepting (row from 0), and a condition of its
  // own for a row (empty: keep the built one).
  virtual void SetIntervaloControlLocal(int Index) {}
  // What ticking or unticking a row does once the status bar names it; a
  // window whose rows react otherwise (dates that keep their values) gives
  // its own.
  virtual void Check_Click(int Index, bool marcado) { HabilitaControlesFiltro(Index, marcado); }
  // The generic query that shows the window names its task and the code of
  // its chosen query each time it becomes active and before it shows the
  // window, so a window that serves several callers can tell the listing.
  virtual void ConsultaGenericaActiva(const QString& tarea, const QString& nomFisicoConsulta) {}
  virtual bool RangosValidosLocal(int Index) { return true; }
  virtual QString QueryCampoComplementarioLocal(int i, const QString& condicion) const { return {}; }

  QStatusBar* BarradeEstado() const { return barra_; }

 protected:
  // The usual foot of a filter under its frame of rows: "Aplica mínimo y
  // máximo" (`textoMinMax`, its mnemonic as the window has it), then
  // Consultar, Aceptar, Cancelar and Cerrar, then the status bar.
  void ArmarPieFiltro(QWidget* marco, const QString& textoMinMax = QString::fromUtf8("A&plica mínimo y máximo"));
  // Registers the next row (in the order of its check box).
  void AgregarFiltro(const QString& tabla, const QString& campo, QCheckBox* check,
                     controles::ControlEdicion* desde, controles::ControlEdicion* hasta = nullptr,
                     bool permiteNulo = false, const QString& condicion = {}, QLabel* lbl = nullptr,
                     QTimeEdit* horaDesde = nullptr, QTimeEdit* horaHasta = nullptr);
  // A box whose value can be chosen from a list: while it has the focus
  // CmdConsultar (F3) is enabled and writes the chosen code into it.
  void AgregarConsulta(controles::ControlEdicion* caja, std::function<std::optional<QString>()> consulta);
  // The window's buttons (found by name once the window has laid them out)
  // and the rows start as the template does; call after registering.
  void TerminarCarga();

  void showEvent(QShowEvent* evento) override;
  void reject() override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  CondicionFiltro::Valores valoresFila(int i) const;
  QPushButton* boton(const char* nombre) const;
  void mostrarAyuda(const QString& texto);
  void centrarSobreQuienLlama();

  void focoCambiado(QWidget* nuevo);
  void consultar();

  QStatusBar* barra_;
  std::vector<std::pair<controles::ControlEdicion*, std::function<std::optional<QString>()>>> consultas_;
  int consultaActual_ = -1;
};
