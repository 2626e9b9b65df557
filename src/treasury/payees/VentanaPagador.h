#pragma once
// What the three payee windows share (beneficiaries, assignees and
// garnishments): one row shown at a time, found by the codes typed in the
// header; the situation H/N/B, set to B only by the deactivation with its
// date and reason; saving under the family's lock row with the number of
// its domain; the payment priority of a group (the beneficiaries of a
// supplier, the assignees of a beneficiary); the lookups of the consult
// button and the record card. Each window describes its table and keeps its
// own checks.

#include "controls/AdaptadorComboBox.h"
#include "forms/VentanaABM.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;

namespace controles {
class ComboTextBox;
class ControlEdicion;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class VentanaPagador : public VentanaABM {
  Q_OBJECT

 public:
  // The payee family a window keeps.
  struct Descripcion {
    QString tipo;                // "B", "C" or "E"
    QString tabla;               // the table, without owner
    QString campoClave;          // its key column
    QString dominio;             // numbering domain (no fiscal year)
    QString descripcionDominio;  // description of a domain created on first use
    QString semaforo;            // the SEMAFORO row that serialises the saves
    QString nombre;              // "Beneficiario", "Cesionario", "Embargo" (messages 210, 373)
    QString confirmacionBaja;    // parameter of message 371
    QString campoGrupo;          // the priority group's column; empty: no priority
    QString plantillaFicha;      // record card template and title
    QString tituloFicha;
    bool preguntaAlCancelar = true;  // "Cancelar" asks before the edit is given up
    QStringList campos;          // the table's columns in order
    // Indexes of the controls the shared code drives (-1: the window has none).
    int idxProveedor = 0, idxBeneficiario = 1, idxCodigo = 1;
    int idxRazonSocial = -1, idxTipoProveedor = -1, idxNombreBeneficiario = -1;
    int idxSituacion = -1, idxFechaSituacion = -1, idxMotivo = -1, idxPrioridad = -1, idxLeyenda = -1;
    int idxImporte = -1, idxCancelado = -1, idxSaldo = -1;
    // A box where Enter does nothing (the beneficiaries' remarks).
    int idxSinEnter = -1;
    // First control of each tab page, focused by a click on the tab while editing.
    std::vector<int> primerCampoPagina;
    // The code boxes with a parametric lookup: index to (title, table).
    QMap<int, std::pair<QString, QString>> consultasParametricas;
  };

  explicit VentanaPagador(Descripcion descripcion, QWidget* padre = nullptr);
  ~VentanaPagador() override;

  const Descripcion& descripcion() const { return d_; }

  // Hooks of the controller.
  void SetVariablesABMLocal() override;
  void PosCargarFormLocal() override;
  void VisualizarDatosLocal() override;
  void DesHabFormABMLocal(bool Habilitar) override;
  void CargarControlesLocal() override;
  std::optional<bool> DatosValidosLocal() override;
  std::optional<bool> DatoValidoLocal(int Index) override;
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override;
  void CmdGrabar_Click() override;
  QString TextoIndicacion(controles::ControlEdicion& control) override;

  // Enter in a header section (0 supplier, 1 beneficiary, 2 the row's own
  // code); also after a save, a deactivation, a priority change or a lookup.
  virtual void ApretoEnterSeccion(int seccion);

  // The controls by their index, as the window's arrays number them.
  QMap<int, controles::MyTextBox*> Mtb;
  QMap<int, controles::ComboTextBox*> Ctb;
  QMap<int, controles::DateTimeBox*> Dtb;
  QMap<int, QComboBox*> Cbo;
  QMap<int, controles::numberBox*> Nbx;
  QMap<int, QLabel*> lblLabels;
  QTabWidget* Tabs = nullptr;
  QPushButton* CmdModiPrioridad = nullptr;

  // The edit control of an index, whatever its kind; null when none.
  controles::ControlEdicion* control(int indice) const;

  // Operations of the buttons, also reached through the key map.
  void CmdAgregar_Click();
  void CmdModificar_Click();
  void CmdCancel_Click();
  void CmdBorrar_Click();
  void CmdModiPrioridad_Click();
  void CmdConsultar_Click();
  void CmdImprimir_Click();

 protected:
  // One registered control: its index, edit class, column and tab page (-1
  // the header), in the order of registration.
  struct Registro {
    int indice;
    int clase;
    int pagina;
    // The control array when two share the index ('C' the lists); 0: any.
    char arreglo = 0;
  };
  // The registration of the window, in order; the column of each control is
  // its index unless `columnas` says otherwise.
  virtual std::vector<Registro> Registros() const = 0;
  virtual int ColumnaDe(int indice) const { return indice; }
  // Settings after the registration: input rules, validation modes, lists.
  virtual void ConfigurarValidaciones() = 0;
  virtual void CargarCombos() = 0;
  // The window's own field checks (DatoValidoLocal).
  virtual bool ValidarCampo(int indice);
  // Whether the priority of the shown row's group may be changed.
  virtual bool PermiteModificarPrioridad() { return false; }
  // A check before a deactivation starts (false: refused, message shown).
  virtual bool PuedeDarDeBaja() { return true; }
  // What a new row starts with once the window is cleared for an add.
  virtual void InicializarAlta();
  // Name and address proposed for a new row (beneficiaries).
  virtual void ProponerDatos() {}
  // The record card's selection formula.
  virtual QString SeleccionFicha() const = 0;
  // Whether the priority group of a row takes part in priorities (the
  // beneficiaries of an internal supplier do not).
  virtual bool GrupoConPrioridad() const;
  // The value of the priority group's column for the shown row.
  QString ValorGrupo() const;

  // ---- Building the window.
  controles::MyTextBox* crearTexto(int indice, QWidget* padre);
  controles::ComboTextBox* crearCodigo(int indice, QWidget* padre);
  controles::DateTimeBox* crearFecha(int indice, QWidget* padre, bool admiteVacio);
  QComboBox* crearLista(int indice, QWidget* padre);
  controles::numberBox* crearImporte(int indice, QWidget* padre);
  QLabel* crearEtiqueta(int indice, const QString& texto, QWidget* padre, QWidget* control);
  // Label and control on a row of a grid.
  void fila(QGridLayout* g, int fila, int columna, int indice, const QString& texto, QWidget* control,
            int ancho = 1);
  // The header, the tab control, the button bar and the status bar around
  // the pages the window builds.
  QGroupBox* crearEncabezado();
  QWidget* agregarPagina(const QString& titulo);
  void terminarVentana(QWidget* encabezado);
  // Labels that give only a prompt (their control's caption differs).
  void etiquetaAuxiliar(int indice, const QString& texto);
  // The Si/No items, and the three situations, none chosen.
  static void cargarSiNo(QComboBox* c);
  static void cargarSituaciones(QComboBox* c);
  // The parts the three windows lay out alike, from the index of their
  // first control: the situation frame (situation, date, reason, remark)
  // and the address page (street to country).
  QGroupBox* marcoSituacion(QWidget* padre, int primero, bool observacionMultilinea);
  void paginaDomicilio(QWidget* pagina, int primero);
  // The header of the assignees and garnishments: supplier, beneficiary,
  // the row's own code and its name; and their page of amounts (the amount,
  // what was paid of it and the balance).
  QGroupBox* encabezadoConBeneficiario(const QString& etiquetaCodigo, const QString& etiquetaDato);
  void paginaImportes(QWidget* pagina, const QString& etiquetaImporte);

  // ---- Shared procedures.
  void SetEstadoBotones(bool bForzarDeshabilitar);
  void RefrescarEstadoControles();
  void AjustarComboSituacion();
  void BlanquearDatos(int tipoBlanqueo);
  bool CargarProveedor(bool SoloBlanquear, bool MostrarMensaje);
  bool CargarBeneficiario(bool SoloBlanquear, bool MostrarMensaje);
  bool ProveedorHabilitado(bool MostrarMensaje);
  bool ProveedorTieneBeneficiarios(bool MostrarMensaje);
  bool ProveedorTieneBeneficiariosHabilitados(bool MostrarMensaje);
  bool BeneficiarioHabilitado(bool MostrarMensaje);
  void CargarRegistro(const QString& codigo, bool MostrarMensaje);
  void CargarRegistroSinBlanquear(const QString& codigo, bool MostrarMensaje);
  void CalcularSaldo();
  void HabilitarSeccion(int seccion, bool habilitar, bool exclusiva, bool darFoco);
  void HabilitarDatos(bool habilitar);
  void CancelarEdicion(bool MostrarCartel);
  bool CambiarPrioridad(const QString& modo);
  void ActualizarBotonPrioridad();
  QString tipoProveedor() const;
  QString codigoTexto(int indice) const;
  // The reason box bound again to its table, keeping its code.
  void RecargarMotivos();
  // The SQL text of a whole number typed in a box ("0" when it is none).
  QString numeroDe(int indice) const;
  // The section of a header code box (-1 when the index is none).
  int seccionDe(int indice) const;
  bool encabezadoCon(int indice) const;
  void focoEn(int indice);

  // Whether an add may start (the beneficiaries ask for a shown supplier).
  virtual bool PuedeAgregar() { return true; }

  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

  Descripcion d_;
  QTimer* timerModif_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QGroupBox* auxiliares_ = nullptr;
  QString tablaFisica_;

 private:
  void conectarControl(int indice, controles::ControlEdicion* c, QWidget* w);
  void teclaCodigo(int indice, int& tecla);
  void teclaEnter(int indice, int& tecla, controles::ControlEdicion* origen);
  void clicPestania(int pagina);
  void darDeBaja();
  QPushButton* agregarBoton(const QString& nombre, const QString& texto, const QString& ayuda);

  std::map<int, std::unique_ptr<controles::AdaptadorComboBox>> adaptadores_;
  QStringList camposRegistro_;
};
