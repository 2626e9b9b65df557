#pragma once
// The general routines of the data-entry framework that its controller,
// registry and grids share: column widths, control clearing and focus,
// the key map of task windows and the release of a controller. (The
// start-up part of this module is in startup/Func_NalvoGeneral.h.)

#include <QDateTime>
#include <QString>
#include <Qt>
#include <memory>
#include <vector>

class ClaseForm;
class QTableView;
class QWidget;
class VentanaABM;

namespace controles {
class ControlEdicion;
}
namespace plataforma {
class Recordset;
}

namespace Func_NalvoGeneral {

// A width in characters as twips, as the grids size their columns.
int AnchoEnTwips(int n);
// Twips to pixels on the screen the widget is shown on.
int TwipsAPixeles(int twips, const QWidget* referencia = nullptr);
// A grid column's width in pixels for `caracteres` characters: the width
// in twips, and never less than what that many capitals of the grid's
// font, or the column's title, need.
int AnchoColumnaGrilla(const QTableView& grilla, int caracteres, const QString& titulo);
// The pixels of a grid's column that its cells' text does not take: the
// focus frame's margins at its sides and the grid line.
int MargenCeldaGrilla(const QTableView& grilla);

// The server's current date (and time when asked).
QDateTime FechaServidor(bool conHora);

// Clears a control: mode 0 always, 1 only an enabled one, 2 only a disabled one.
void BlanquearControl(controles::ControlEdicion& control, int TipoBlanqueo = 0);
void BlanquearControles(const std::vector<controles::ControlEdicion*>& controles, int TipoBlanqueo = 0);
void HabilitarControl(controles::ControlEdicion& control, bool habilitado);
bool HabilitadoYVisible(const QWidget* control);
// Whether the control is meant to be seen in its window: neither it nor a
// container of it is hidden; the pages of a tab control that are not on
// top do not count as hidden.
bool VisibleEnVentana(const QWidget* control);
// Gives the focus to a visible and enabled control; true when it did.
bool DarFoco(QWidget* control);

// The automatic checks of a registered control before a save. Presence: a
// control that may not be empty must hold a value (message 169 with its
// prompt) and a date may not be later than the server's today (message
// 184). Code with description: an empty code where none is allowed gives
// message 169. On failure the control gets the focus.
bool TestIntegridadExistencia(ClaseForm& cl, controles::ControlEdicion& control, bool permiteVacio,
                              const QString& texto);
bool TestIntegridadFK(ClaseForm& cl, controles::ControlEdicion& control, bool permiteVacio, int codigoMensaje);

// The shared key map of task windows: Esc, F3 to F10, Alt+A/M/B/Z,
// Ctrl+Alt+D and, when asked, the record-move keys. True when the key is
// consumed.
bool ValidaHotKeyForm(int tecla, Qt::KeyboardModifiers modificadores, bool bContemploTeclasMovimiento,
                      VentanaABM& ventana);

// Enter moves to the next control, as Tab would; true when the key was Enter.
bool TeclaEnterSiguienteControl(int tecla);

// Shows the save and cancel buttons of an edit (CmdGrabar, CmdCancel) and
// hides those of a choice (CmdAceptar, CmdCancelar), or the reverse.
void MostrarBotonesGrabar(ClaseForm& cl, bool visible);

// Releases a controller after its window has closed: closes its access-audit
// row when still open, then ends the registry and the controller.
void LiberarClaseForm(std::unique_ptr<ClaseForm>& cl);

// A plain box with one button for the framework's internal errors.
void MensajeErrorInterno(const QString& texto);

}  // namespace Func_NalvoGeneral
