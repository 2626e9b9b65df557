#pragma once
// What the data-entry framework needs of any edit control: the registry
// registers, shows, clears, colours and validates controls through this
// interface, never by asking for a type name. The program's own controls
// implement it; standard Qt widgets take part through small adapters.

#include <QColor>
#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace controles {

// Background of a control the user may edit, and of one that is disabled or read-only.
inline const QColor kColorEditable{255, 255, 255};
inline const QColor kColorNoEditable{224, 224, 224};

// The field a control is bound to, as the recordset describes it (ADO type
// code, precision, numeric scale, defined size of text columns).
struct CampoDatos {
  int tipo = 0;
  int precision = 0;
  int escala = 0;
  int tamano = 0;
};

// How the values of two controls compare when a filter checks a range.
enum class ClaseValor {
  Texto,   // upper-cased text order
  Numero,  // numeric value of the text
  Fecha,   // dates; a null date takes no part
  Codigo,  // code part of a combo item, character by character
};

// Today's date as the database server sees it; asked only when needed.
using FuenteFecha = std::function<QDate()>;

class ControlEdicion {
 public:
  virtual ~ControlEdicion() = default;

  virtual QWidget* widget() = 0;
  const QWidget* widget() const { return const_cast<ControlEdicion*>(this)->widget(); }

  // The value as SQL-ready text: numbers with "." and no grouping, dates
  // "DD/MM/YYYY", the code of a combo item; the empty text is null.
  virtual QString valor() const = 0;
  // Accepts the same forms; a value the control refuses leaves it as it was
  // and gives false.
  virtual bool setValor(const QString& valor) = 0;
  // The control holds no value (blank text, no date, no item).
  virtual bool esNulo() const = 0;
  // Clears as data-entry windows clear: texts empty, numbers 0, dates null,
  // or `hoy` for a date box that may not stay blank.
  virtual void blanquear(const FuenteFecha& hoy) = 0;

  // Enabled or disabled, with the white or light grey background. The
  // program's own controls take their look from their state; a standard
  // widget is painted here.
  virtual void habilitar(bool habilitado);
  bool habilitado() const;
  // Editable or read-only, with the white or light grey background.
  virtual void setSoloLectura(bool soloLectura) = 0;
  virtual bool soloLectura() const = 0;
  // Background while enabled (the registry paints white or grey).
  virtual void pintarFondo(const QColor& color) = 0;

  virtual int maxLength() const { return 0; }
  virtual void setMaxLength(int) {}
  // The value is a number: it enters SQL unquoted, and an empty one as NULL.
  virtual bool esNumerico() const { return false; }
  virtual ClaseValor claseValor() const { return ClaseValor::Texto; }
  // The description shown for the value, in controls that look one up or
  // list one (combos); empty elsewhere.
  virtual QString descripcion() const { return {}; }
  // A code was typed but no description was found for it (the foreign-key
  // check's "not found"); controls without descriptions never say so.
  virtual bool codigoSinDescripcion() const { return false; }
  // Set-up from the bound field when the registry registers the control.
  virtual void configurarSegunCampo(const CampoDatos& campo) {}
};

// Paints a box's background and text colour in every state, so that Qt's
// own disabled colours do not replace the program's.
void pintarCaja(QWidget* caja, const QColor& fondo, const QColor& texto);
// Tells the clerk, under `control`, why what he typed was not taken: a beep
// and a tool tip. The tip shows once the events of the moment are over (a
// click elsewhere, the focus moving on: each would hide it at once).
void avisarJuntoA(QWidget* control, const QString& motivo);

}  // namespace controles
