#pragma once
// The retention document window (task 173): one REIM at a time, found by
// its number in the working year, with three tabs: its lines and the
// vouchers that pay them, the composition (what it grouped) and the
// relation between the two. "Agregar" proposes the period and Enter in the
// to-date generates the document; each line gets its voucher in the
// voucher editor; "Grabar" saves it with its accounting entry and prints;
// "Anular" (CmdBorrar) annuls it with the reverse entry; a single voucher
// is annulled and replaced in the editor's annulment mode.
//
// The work is split by concern: the frame, the hooks and the loading of a
// document (this file's .cpp), the document's life (frmREIMDocumento.cpp)
// and the line buttons (frmREIMComprobantes.cpp). The rules that need no
// screen are ReglasREIM.

#include "forms/ClaseForm.h"
#include "forms/VentanaABM.h"
#include "treasury/common/NumeracionOrigen.h"

#include <QStringList>
#include <array>
#include <memory>

class QComboBox;
class QPushButton;
class QTableView;

namespace controles {
class AdaptadorComboBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmREIM : public VentanaABM {
  Q_OBJECT
  // Read by name by the voucher editor (the annulment mode).
  Q_PROPERTY(bool bProveedorInterno MEMBER bProveedorInterno)

 public:
  explicit frmREIM(QWidget* padre = nullptr);
  ~frmREIM() override;

  // ---- Public members.
  bool bProveedorInterno = false;  // never set here: the editor reads it
  // The cheque-number vectors of the document being edited.
  Glob_QMB::VectoresCheque vectoresCheque;

  // ---- Controls, by the family's indexes.
  controles::numberBox* Nbx0 = nullptr;             // "Ejercicio:"
  QComboBox* Cbo1 = nullptr;                        // "Documento Tipo:"
  controles::MyTextBox* Mtb2 = nullptr;             // "Nº:"
  std::array<controles::DateTimeBox*, 8> Dtb{};     // 3 issue, 4 from, 5 to, 7 annulment
  QComboBox* Cbo6 = nullptr;                        // "Estado:"
  controles::numberBox* NbxTotal8 = nullptr;        // "Total comprobantes:"
  std::array<QTableView*, 3> GrillaItems{};
  QPushButton* CmdAgregarItem0 = nullptr;
  QPushButton* CmdModificarItem0 = nullptr;
  QPushButton* CmdDetalleItem0 = nullptr;
  QPushButton* CmdBorrarItem0 = nullptr;
  QPushButton* cmdAnularItem0 = nullptr;

  // ---- Hooks of the form controller.
  void SetVariablesABMLocal() override;
  void CargarControlesLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  std::optional<bool> DatoValidoLocal(int) override { return true; }
  std::optional<bool> BloquearTablasAsociadasLocal() override { return true; }
  std::optional<bool> AccionBorrarLocal() override { return false; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  // After "Modificar" was refused: the document shown again as it stands.
  void RefrescarDatosLocal() override;
  void CmdGrabar_Click() override;

  // ---- Loading (this file's .cpp).
  void LevantaMaestroLocal(QString& ejercicio, const QString& docuTipo, QString& docuNro, bool MuestraCartel);
  void LevantaDetallesLocal(QString& ejercicio, const QString& docuTipo, QString& docuNro, int Detalle);
  void SetItemsActivo(int DetalleActivo);
  int GetDetalleActual() const;
  void HabilitarFlechas();
  void HabilitarBotonesItems();
  void HabilitarNavegacion(bool bHabilitar);
  void ActualizarNavegacion();
  void RestablecerVentana();
  void CargarCombos();
  ClaseForm* Items(int i) const { return aClItems[size_t(i)].get(); }
  ClaseForm* ItemsActivo() const { return clItemsActivo; }
  int ModoEdicion() const { return lModoEdicion; }
  QString EstadoDocumento() const;
  long long NroDocumento() const;
  int EjercicioDocumento() const;

  // ---- The document's life (frmREIMDocumento.cpp).
  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdBorrar_Click();
  void CmdCancel_Click();
  void CmdCerrar_Click();
  void CmdImprimir_Click() { ImprimirREIM(); }
  void ImprimirREIM();
  // Enter in the to-date: checks it and generates the document.
  void GenerarHasta();
  bool ControlesValidos();

  // ---- Line buttons (frmREIMComprobantes.cpp).
  // The voucher editors hand the cheque-number vectors back after saving.
  Q_INVOKABLE void CopiarVector(const QStringList& aCuentas, const QStringList& aNros, int tam);
  void CmdAgregarItem_Click();
  void CmdModificarItem_Click();
  void CmdDetalleItem_Click();
  void cmdAnularItem_Click();
  // The line buttons by the current line of the first tab.
  void ReglasFilaActual();

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QPushButton* agregarBoton(const QString& nombre, const QString& texto);
  void CmdConsultar_Click();
  void moverEnItems(int como);
  void Mtb2_KeyDown(int& tecla);
  void Mtb2_KeyPress(int& tecla);
  void recargar(bool todo);
  void formatoColumnas();

  std::array<std::unique_ptr<ClaseForm>, 3> aClItems;
  ClaseForm* clItemsActivo = nullptr;
  std::unique_ptr<ClaseForm> clVacio_;  // active until the first tab is made active
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 7> adaptadores_;
  int lModoEdicion = 0;  // 0 browsing, 1 generating, 2 modifying, 3 annulling
  bool primeraActivacion_ = true;
};
