#pragma once
// The voucher that pays one line of a retention document (a row of
// COMPROBANTES_REIM): the beneficiary of an internal supplier, the paying
// account with its bank data, the instrument (origin type and number), the
// date. The document window opens it modally for one line through
// ProcesaItem, to add, modify or view the voucher; in its annulment mode
// (frmAnulComprREIM) it annuls the voucher and enters its replacement for
// the line's amount, with two entries through the treasury's cash.
//
// Everything it writes stays in the document's open transaction on the
// main connection, under the savepoint COMPROBANTES; the document's save
// commits it, its cancel undoes it. The cheque-number vectors come in as
// a copy and go back through the master's CopiarVector after a save.
//
// The work is split by concern: opening, fields and lookups (this file's
// .cpp) and the saves of both modes (frmComprREIMGrabacion.cpp).

#include "forms/VentanaItemModal.h"
#include "platform/Decimal.h"
#include "treasury/common/NumeracionOrigen.h"

#include <QPointer>
#include <QVariantList>
#include <array>
#include <memory>

class QComboBox;
class QGroupBox;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmComprREIM : public VentanaItemModal {
  Q_OBJECT
  Q_PROPERTY(int EstadoABMOriginal MEMBER EstadoABMOriginal)

 public:
  // `anulacion`: the annulment and replacement of the voucher.
  explicit frmComprREIM(QWidget* padre = nullptr, bool anulacion = false);
  ~frmComprREIM() override;

  // The line and its voucher as the document window passes them.
  struct Linea {
    int ejercicio = 0;
    QString docuTipo = QStringLiteral("REIM");
    long long docuNro = 0;
    long long codRet = 0;
    QString origenTipo;    // empty when adding
    long long origenNro = 0;
    plataforma::Decimal importe;
    QString cuenta;
    QString orden;
  };
  // Shows the window modally for the line and returns once it is hidden.
  // `editable` false only shows the voucher. `vectores` is copied.
  void ProcesaItem(const Linea& linea, bool editable, const Glob_QMB::VectoresCheque& vectores, QObject* maestro);
  // The same for callers that open it by name: EstadoABMOriginal, then the
  // line's fields in order, the editable flag, the vectors (accounts,
  // numbers, count) and the master.
  Q_INVOKABLE void ProcesaItemPorNombre(const QVariantList& a);

  // ---- Public members (the caller sets the first, reads the others).
  int EstadoABMOriginal = 0;       // 1 add, 2 modify, else view
  QString CuentaSeleccionada;      // of a saved modification
  QString OrigenTipoSeleccionado;  // of a saved modification
  bool Anulacion() const { return anulacion_; }
  const Glob_QMB::VectoresCheque& Vectores() const { return vectores_; }

  // ---- Controls, by the family's indexes.
  std::array<controles::MyTextBox*, 15> Mtb{};    // 0-3 key, 5 beneficiary, 6 account, 9, 11, 13, 14
  std::array<controles::DateTimeBox*, 13> Dtb{};  // 4 registration, 12 date
  std::array<controles::ComboTextBox*, 9> Ctb{};  // 7 bank, 8 branch
  QComboBox* Cbo10 = nullptr;                     // origin type
  controles::numberBox* Nbx15 = nullptr;          // amount
  controles::MyTextBox* TextfieldsDesc5 = nullptr;
  controles::MyTextBox* TextfieldsDesc6 = nullptr;
  QGroupBox* RecDatos = nullptr;

  // ---- Hooks.
  void SetVariablesABMLocal() override;
  void CargarControlesLocal() override;
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  std::optional<bool> DatoValidoLocal(int Index) override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;

  // ---- Rules.
  QString CodigoOrigen() const;
  // A choice in the origin-type list: the account checked, the number suggested.
  void Cbo10_Click();
  bool BeneficiarioValido();
  // The amount and currency checks, then the registry's: message 169 or
  // the field's own, false.
  bool ValidarComprobante();
  void LimpiarDatosCuenta();
  void CmdConsultar_Click();

 protected:
  void Form_Activate() override;

 private:
  void MostrarDatosLinea();
  void InicializarComprobanteNuevo();
  void PrepararReemplazo();
  bool ChequearCuenta(bool mostrarMensaje);
  void CargarTiposOrigenCuenta(bool seleccionar);
  void EnterEnCuenta();
  void NombreBeneficiario();
  QString sql(const QString& tabla) const;
  QString condicionComprobante(const QString& cuenta) const;

  // ---- Saves (frmComprREIMGrabacion.cpp).
  bool GrabarComprobante();
  bool GrabarAnulacion(const QDate& fecha);
  bool Dividir(const plataforma::Decimal& importe);
  bool RegistrarNumero();
  long long ProximoNroOrden();

  bool anulacion_ = false;
  std::unique_ptr<ClaseForm> controlador_;
  std::unique_ptr<controles::AdaptadorComboBox> adaptador10_;
  QPointer<QObject> maestro_;
  Linea linea_;
  bool editable_ = false;
  Glob_QMB::VectoresCheque vectores_;
  bool bEsCheque = false;
  bool bModificaConOrigen = false;
  int iIndiceOrigenCargado = -1;
  long long lNroOrigenCargado = 0;
  QString sCuentaCargada;
  bool cargando_ = false;
  bool defaultsAplicados_ = false;
  bool eligiendo_ = false;
};
