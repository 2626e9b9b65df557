#pragma once
// What the two windows of cash programming share: a document of the working
// fiscal year (a header of year, number, date and two lists, and lines a
// stored routine generates) looked up by its number, added, generated,
// corrected line by line, saved under the next number of its domain,
// modified, deleted and printed. The scheme window (FrmEsquemaAIF, task
// 120) and the payable-debt statement window (frmDeudaExigible, task 121)
// give their lists, their lines, their generation, their lookup and their
// print.
//
// Everything an add or a modification writes (the header the generation
// inserts, the generated lines, the corrected lines and the recalculations)
// stays in the main connection's open transaction until Grabar commits it
// or Cancelar rolls it back. A new document lives under the user's
// provisional number until the save numbers it.

#include "forms/VentanaABM.h"
#include "treasury/cashplan/ProgramacionCaja.h"

#include <QMap>
#include <memory>

class QComboBox;
namespace plataforma {
class Recordset;
}
class QLabel;
class QPushButton;
class QShowEvent;
class QTimer;

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class VentanaDocumentoCaja : public VentanaABM {
  Q_OBJECT

 public:
  explicit VentanaDocumentoCaja(const ProgramacionCaja::TipoDocumento& tipo, const QString& nombre,
                                const QString& textoNumero, const QString& textoLista3, const QString& textoLista4,
                                QWidget* padre = nullptr);
  ~VentanaDocumentoCaja() override;

  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool) override {}
  void CargarControlesLocal() override;
  std::optional<bool> BloquearTablasAsociadasLocal() override { return true; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  // After "Modificar" or "Borrar" was refused: the document shown again as
  // it now stands, browsing, the focus on its number.
  void RefrescarDatosLocal() override;
  void CmdGrabar_Click() override;

  void LevantaMaestroLocal(long long numero, bool LlamadoDesdeMaestro, bool MuestraCartel);
  void LevantaDetallesLocal(long long numero);
  bool HayDetallesLocal() const;

  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdCancel_Click();
  void CmdBorrar_Click();
  void CmdConsultar_Click();
  void CmdImprimir_Click();
  void CmdGenerar_Click();
  void CmdModificarItem_Click();
  void CmdDetalleItem_Click();

  // The number in the number box (0: none) and the working year.
  long long Numero() const;
  // The document whose header the window shows (0: none).
  long long NumeroMostrado() const;
  int Ejercicio() const;
  // 0 browsing, 1 adding, 2 modifying.
  int ModoEdicion = 0;
  bool CabeceraInsertada = false;
  ClaseForm* clItems() const { return clItems_.get(); }

  QMap<int, controles::numberBox*> Nbx;     // 0 year
  QMap<int, controles::MyTextBox*> Mtb;     // 1 number
  QMap<int, controles::DateTimeBox*> Dtb;   // 2 date
  QMap<int, QComboBox*> Cbo;                // 3 and 4 the header's two lists
  QMap<int, QLabel*> lblLabels;             // 7 the line counter
  QPushButton* CmdGenerar = nullptr;
  QPushButton* CmdModificarItem = nullptr;
  QPushButton* CmdDetalleItem = nullptr;

 protected:
  // What each document gives.
  virtual QStringList CamposCabecera() const = 0;
  virtual void CargarListas() = 0;
  // Builds the lines controller's columns (`clItems_` is new and empty).
  virtual void ColumnasLineas(ClaseForm& c) = 0;
  virtual QString ConsultaLineas(long long numero) const = 0;
  virtual QString OrdenLineas() const = 0;
  // Checks the lists and generates the lines through GenerarConCabecera.
  virtual void Generar() = 0;
  // Opens the current line; `editable` to correct it.
  virtual void AbrirLinea(bool editable) = 0;
  virtual long long Buscar() = 0;
  virtual void Imprimir() = 0;
  virtual QString TextoBorrado() const = 0;
  // After a header was shown (the scheme rebuilds its columns).
  virtual void CabeceraMostrada() {}

  // The lines' recordset on the grid's current row; null without lines.
  plataforma::Recordset* LineaActual();
  // The list's code chosen (0: none).
  int CodigoLista(int indice) const;
  // Rebuilds the lines controller for the document's columns and loads them.
  void ArmarLineas();
  // The header written (inserted or updated, uncommitted), then the
  // generation called; false when there is no header to generate under.
  bool GenerarConCabecera(const QString& llamada);
  bool DatosCabeceraValidos();
  void MostrarPosicion();

  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

  const ProgramacionCaja::TipoDocumento& tipo_;
  std::unique_ptr<ClaseForm> clItems_;

 private:
  void ReiniciarVentana(bool Limpiar);
  void PrepararAlta(const QDate& fecha);
  void HabilitarNavegacion(bool habilitar);
  void ActualizarBotonesItems(bool soloDetalle);
  void teclaNumero(int tecla, int shift);
  void seguirGrilla();
  bool FechaDeTarea(QDate& fecha);
  bool ExisteCabecera();
  void MensajeRollback();

  std::unique_ptr<controles::AdaptadorComboBox> adaptador3_, adaptador4_;
  QTimer* timerModif_ = nullptr;
  bool grillaConectada_ = false;
};
