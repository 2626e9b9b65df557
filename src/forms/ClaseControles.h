#pragma once
// The control registry of a data-entry window: its edit controls with the
// field each one shows, its edit class, key flag, tab page and validation
// mode. From it the controller shows the current row, enables the controls
// for an edit state, walks the editable controls, validates them and builds
// the SQL fragments of the data-entry operations.

#include "controls/ControlEdicion.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace plataforma {
class Recordset;
}

class ClaseForm;

// Edit classes: in which states a control is edited and which fragments its
// field enters.
enum ClaseEdicion {
  kSoloAlta = 0,          // edited while adding
  kSoloModificacion = 1,  // edited while modifying
  kAltaYModificacion = 2,
  kNoEditable = 3,
  kInvisible = 4,
  kFueraDeInsert = 5,     // never written by the registry
  kSoloEscritura = 6,     // written, not compared
  kLibre = 7,             // not bound to the table
};

// Validation modes.
enum ModoValidacion {
  kValidacionAutomatica = 0,
  kValidacionVentana = 1,
  kSinValidacion = 2,
  kAutomaticaYVentana = 3,
  kVentanaYAutomatica = 4,
};

class ClaseControles {
 public:
  struct Entrada {
    controles::ControlEdicion* Control = nullptr;
    int Tipo = kSoloAlta;
    int PosEnRecordset = 0;
    bool bClavePrimaria = false;
    int IndiceContenedor = -1;
    QVariant Valor = QString();
    bool bValidacionAlternativa = false;
    bool bPermiteNulo = false;
    int iCodErrorNoEncontrado = 190;
    int tvc = kValidacionAutomatica;
    int tece = 0;
    // Index of the control in its window's control array: what the window's
    // own check and prompt receive.
    int Index = 0;
    // Registered as an element of a control array (an Index was given):
    // its name is then written with the index, as in Mtb(3).
    bool bEnArreglo = false;
    int TabIndex = 0;
  };

  explicit ClaseControles(ClaseForm& duenio);
  ~ClaseControles();
  ClaseControles(const ClaseControles&) = delete;
  ClaseControles& operator=(const ClaseControles&) = delete;

  // Registers a control bound to field PosEnRecordset of the recordset.
  // Index defaults to the registry index.
  void AgregaControlInterno(controles::ControlEdicion& Control, int Tipo, const plataforma::Recordset& rs,
                            int PosEnRecordset, bool bClavePrimaria = false, int IndiceContenedor = -1,
                            std::optional<int> Index = std::nullopt);

  // Settings by code: 0 Tipo, 1 Valor, 3 IndiceContenedor,
  // 4 bValidacionAlternativa, 5 bPermiteNulo, 6 iCodErrorNoEncontrado.
  void SetItemArray(int codigo, const controles::ControlEdicion& Control, const QVariant& Valor);
  void SetItemArrayValidacion(const controles::ControlEdicion& Control, int tvc);
  void SetItemArrayTECEspecial(const controles::ControlEdicion& Control, int tece);
  // Code 1 the Valor, 3 the IndiceContenedor of the control at a registry index.
  QVariant GetItemArray(int codigo, int indice) const;

  // Moves to the next control editable in `estado`; `encontrado` tells
  // whether there was one.
  void ProximoControlEditableInterno(int estado, bool& encontrado, bool ConsideraNoEditable);
  void SetControlEditableActualInterno(const controles::ControlEdicion& Control);
  void SetInicializaControlesEdicionInterno() { posicion_ = -1; }
  // Enables the controls editable in `estado` with `color` (white when
  // enabling, grey otherwise by default) and greys out the rest.
  void DesHabControlesInterno(bool Habilitar, int estado, std::optional<QColor> color = std::nullopt);

  // Value list (estado 1), SET list (estado 2) or, with both flags, the
  // unchanged-data condition (estado 2) read from the recordset's row.
  QString GetDatosDesdeControlesInterno(const plataforma::Recordset& rs, int estado, bool FormaFisica = false,
                                        bool NoModificado = false) const;
  QString GetCamposInsertInterno() const;
  // The key condition of the values now in the key controls.
  QString GetClavePrimariaRegistroInterno() const;
  // Finding a row again once the rows are read anew: the values now in the
  // key controls (none when a key control is empty), and the first row of
  // `rs` whose key fields hold them (1-based; 0 when none does).
  struct ValorClave {
    int campo = 0;
    QString texto;
    bool numerico = false;
  };
  std::vector<ValorClave> ValoresClaveInterno() const;
  static int PosicionDeClave(const plataforma::Recordset& rs, const std::vector<ValorClave>& clave);
  void VisualizarDatosViaControlesInterno(const plataforma::Recordset& rs, int TipoBlanqueo);

  // Detailed audit: the snapshot of the row before the change (GuardaAnt,
  // which also fixes the audited columns) or after it, read on the window's
  // connection; and the comparison that writes the header and lines. False
  // when a row of the audit could not be written: a change not yet
  // committed must then not be committed without it.
  void RegistrarAuditoriaDetalladaInterno(bool GuardaAnt);
  bool GrabarAuditoriaDetalladaInterno(bool EjecutarCommit);
  const plataforma::Recordset* auditoriaAntes() const { return auditoriaAntes_.get(); }
  const plataforma::Recordset* auditoriaDespues() const { return auditoriaDespues_.get(); }

  bool ValidacionDeControlesInterno();
  bool ValidacionDeControlAutomaticoInterno(controles::ControlEdicion& Control, bool bPermiteNulo,
                                            int iCodErrorNoEncontrado);

  int Count() const { return int(ColControl.size()); }
  const Entrada& entrada(int indice) const { return ColControl.at(size_t(indice)); }
  // Registry index of a control; -1 when it is not registered.
  int indiceDe(const controles::ControlEdicion& Control) const;
  int posicionActual() const { return posicion_; }
  std::vector<controles::ControlEdicion*> controles() const;
  // Whether a control of the key is edited while modifying: the change may
  // move the row's key.
  bool ClaveEditableAlModificar() const;

  std::vector<Entrada> ColControl;

 private:
  // Whether a control of class `tipo` stops the next-editable walk in `estado`.
  static bool editableEnEstado(int tipo, int estado, bool consideraNoEditable);
  static bool habilitadoEditando(int tipo, int estado);
  QString nombreCampoArray(int posicion) const;
  // The texts of a dictionary column in the two snapshots (both empty when
  // the before snapshot has no field of that name).
  void GetValoresCampoAuditado(const QString& campo, QString& anterior, QString& nuevo) const;

  ClaseForm& cl_;
  std::unique_ptr<plataforma::Recordset> auditoriaAntes_;
  std::unique_ptr<plataforma::Recordset> auditoriaDespues_;
  // The change of the last before snapshot has been written already.
  bool auditoriaEscrita_ = false;
  QHash<const controles::ControlEdicion*, int> indices_;
  int posicion_ = -1;
};
