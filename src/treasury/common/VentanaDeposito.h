#pragma once
// The header of a deposit window, as every deposit window shows and enters
// it (collected income; retention and transfer vouchers): one row of
// Origenes_de_Ingreso registered with the launcher's controller `cl`, keyed
// by year, origin type and number, entered section by section (0 key, 1
// document date and clearing, 2 paying-in account, 4 the number of a new
// deposit). The rules of the sections live in SeccionesDeposito; a window
// derived from this one adds its items, its loading and its buttons.

#include "forms/VentanaABM.h"
#include "forms/VentanaPorSecciones.h"

#include <QString>
#include <array>
#include <memory>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class ControlEdicion;
class DateTimeBox;
class MyTextBox;
}  // namespace controles

class VentanaDeposito : public VentanaABM, public VentanaPorSecciones {
  Q_OBJECT

 public:
  ~VentanaDeposito() override;

  // 0 browsing, 1 entering a new deposit, 2 modifying one.
  int ModoDeposito = 0;
  // The key worked on (TomarClaveDeposito); empty: 0, "", 0.
  int EjercicioDeposito = 0;
  QString OrigenTipoDeposito;
  long long OrigenNroDeposito = 0;
  // The account's bank data, from the account check.
  QString BancoDeCuenta, SucursalDeCuenta, CuentaBancariaDeCuenta, DenominacionDeCuenta;
  // The last number suggested for the new deposit.
  QString NroSugerido;

  // ---- Controls, by the indexes the family gives them.
  std::array<controles::MyTextBox*, 13> Mtb{};  // 0 year, 2 number, 4 account, 8 bank account, 12 account name
  std::array<QComboBox*, 6> Cbo{};              // 1 origin type, 5 state
  std::array<controles::ComboTextBox*, 11> Ctb{};  // 6 bank, 7 branch, 10 clearing
  std::array<controles::DateTimeBox*, 10> Dtb{};   // 3 document date, 9 registration date
  controles::MyTextBox* MtbTapa = nullptr;      // 13: the number typed or suggested while adding
  controles::MyTextBox* MtbNota = nullptr;      // 14: shown while a note is entered
  controles::DateTimeBox* DtbFechaTapa = nullptr;  // 9: blank date while not confirmed
  std::array<QLabel*, 12> lblLabels{};

  // ---- Sections.
  void EntradaEnSeccion(int Seccion, bool MuestraCartel) override;
  virtual void EntradaEnSeccion(int Seccion, bool MuestraCartel, bool LlamadoDesdeMaestro, bool SetearFocoLocal);
  void HabilitarSeccion(int Seccion, bool Habilitar, bool DeshabilitarOtras = false, bool DarFocoSeccion = true);
  void TomarClaveDeposito();
  bool ExisteNumeroDeposito();
  void BlanquearDatosBancarios();
  void MostrarDenominacionCuenta();

  // ---- What each deposit window gives.
  // Shows the deposit of that key and its items.
  Q_INVOKABLE virtual void LevantaMaestroLocal(int ejercicio, const QString& origen_tipo, long long origen_nro,
                                               bool LlamadoDesdeMaestro, bool MuestraCartel) = 0;
  virtual void HabilitarBotonesDeposito() = 0;

  // ---- Header values.
  QString codigoTipo() const;       // the code of Cbo(1)
  QString descripcionTipo() const;  // its description
  QString estadoMostrado() const;   // the code of Cbo(5)
  void elegirTipo(const QString& codigo);
  void elegirEstado(const QString& codigo);
  // The registered header controls cleared (the registry's mode), the year
  // back to the working year and the bank data cleared.
  void BlanquearControlesDeposito(int TipoBlanqueo);

  // ---- Hooks of the form controller shared by the deposit windows.
  std::optional<bool> DatoValidoLocal(int Index) override;

 protected:
  VentanaDeposito(const QString& nombre, QWidget* padre);

  // The header frame, built once by the constructor; the derived window
  // lays it out with its items.
  QGroupBox* cabecera() const { return cabecera_; }
  // Registers the eleven header controls with `cl` in the family's order
  // (edit classes and validation modes) and fills the combos.
  void RegistrarCabecera();
  // The origin types a deposit of this window may take, code and description.
  virtual QString ConsultaTiposDeOrigen() const = 0;
  // The header's controls' events: Enter on the number, cover number,
  // account and clearing, the origin type chosen.
  virtual void Cbo_Click(int Index);
  virtual void Cbo_Enter(int Index);
  virtual void Mtb_Enter(int Index);
  virtual void Mtb_EdicionEnNumero();
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void armarCabecera();
  controles::ControlEdicion* registrado(int indice) const;

  QGroupBox* cabecera_ = nullptr;
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 6> adaptadores_;
};
