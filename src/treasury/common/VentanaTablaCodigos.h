#pragma once
// What the treasury's small code-table windows share (the bank movement
// types, task 105, the places of the movement type and voucher number in a
// statement file's description, task 200, the export headers of the
// transfer files, task 130): the grid of the table's rows,
// the edit boxes below it, the buttons, the save that puts the saved row in
// front, the refresh after a save, a delete or a cancel, and the listing.
// Each window builds its own boxes and checks.
//
// A modification or a deletion always acts on the row shown in the grid:
// the row is shown again in the boxes before either begins, so a code typed
// into the code box while browsing never reaches another row.

#include "forms/VentanaABM.h"

#include <QMap>

class QGridLayout;
class QGroupBox;
class QShowEvent;
class QTimer;

namespace controles {
class MyTextBox;
}

class VentanaTablaCodigos : public VentanaABM {
  Q_OBJECT

 public:
  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  std::optional<bool> DatosValidosLocal() override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdBorrar_Click();
  void CmdCancel_Click();
  void CmdImprimir_Click();

  QMap<int, controles::MyTextBox*> Mtb;

 protected:
  // A grid column: title and width in characters (0: out of sight).
  struct Columna {
    const char* titulo;
    int ancho;
  };
  struct Descripcion {
    std::vector<Columna> columnas;
    const char* campoFrente;       // the column whose saved value is put in front
    int cajaFrente;                // the box that holds it
    const char* tituloListado;     // "Impresión de " + this
    const char* plantilla;         // the listing's template
  };
  VentanaTablaCodigos(const QString& nombre, Descripcion descripcion, QWidget* padre);

  // The edit area, which each window fills.
  QGroupBox* datos() const { return datos_; }
  QGridLayout* rejillaDatos() const { return rejilla_; }
  controles::MyTextBox* caja(int indice, const QString& etiqueta, int fila, int columna, int ancho = 1,
                             QWidget* contenedor = nullptr, QGridLayout* rejilla = nullptr);

  // The window's own check before the controller's: false stops the save.
  virtual bool ValidarAntesDeGrabar() { return true; }
  // What the new row starts with, before the controller's add.
  virtual void PrepararAlta() {}
  // The box that takes the focus after a refresh (none: no box).
  virtual controles::MyTextBox* CajaTrasRefresco() { return nullptr; }
  // The starting state: whether the code box is open while browsing.
  virtual bool CodigoEditableAlConsultar() const { return true; }

  // The count of rows whose `columna` equals `valor`, with `excluir` (when
  // given) as "AND <excluirColumna> <> value"; the values travel bound.
  static long long ContarFilas(const QString& tabla, const QString& columna, const QString& valor,
                               const QString& otraColumna = {}, const QString& otroValor = {},
                               const QString& excluirColumna = {}, const QString& excluirValor = {});

  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  void Refrescar();
  // The columns without a width are kept out of sight.
  void OcultarColumnas();
  void MostrarPosicionEnBarra();
  void HabilitarNavegacion(bool habilitar);

  Descripcion descripcion_;
  QGroupBox* datos_ = nullptr;
  QGridLayout* rejilla_ = nullptr;
  QTimer* timerModif_ = nullptr;
};
