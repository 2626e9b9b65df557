#pragma once
// The program's date box: a date picker with a blank state that the picker
// alone cannot show. While the box holds no date its check box is unticked
// and an overlay (`TextoTope`) covers the date with `TextoValueNull`; while
// it is disabled a grey text (`TextoEnabled`) covers the whole box with the
// date or nothing. The picker's Enter key and the user's changes reach the
// host as events; the host's own assignments raise none.

#include "controls/ControlEdicion.h"

#include <QDate>
#include <QDateTimeEdit>
#include <QWidget>
#include <optional>

class QCheckBox;
class QKeyEvent;
class QLineEdit;

namespace controles {

class DateTimeBox : public QWidget, public ControlEdicion {
  Q_OBJECT

 public:
  // How dates are shown and written: the program's own form, whatever the
  // desktop's locale.
  static const QString kFormato;

  explicit DateTimeBox(QWidget* padre = nullptr);

  // The date, or none while the box is blank.
  std::optional<QDate> Value() const;
  // An invalid date blanks the box when it may be blank (otherwise it is
  // ignored).
  void setValue(const QDate& fecha);
  // "DD/MM/YYYY" (or ISO "YYYY-MM-DD", as the database gives it); the empty
  // text blanks the box when it may be blank. Gives false for a text that is
  // no date, which changes nothing.
  bool setValue(const QString& texto);
  // A date pasted by the user: "dd/MM/yyyy" (or "d/M/yyyy", "ddMMyyyy",
  // ISO); a text that is no date (31/02, a short year) is refused (false),
  // the clerk told, and changes nothing, as typed ones are. Raises Change.
  bool pegar(const QString& texto);
  // Why the last date typed or pasted was refused (a day or month 00, a
  // day the month has not, a year of fewer than four digits, a date
  // outside the box's range): the box went
  // back to what it held when the typing began and the clerk is told
  // beside it. Empty once the clerk starts again.
  QString Rechazo() const { return rechazo_; }

  bool PermiteValueNull() const { return permiteValueNull_; }
  void setPermiteValueNull(bool permite);
  bool CheckBox() const { return checkBox_; }
  void setCheckBox(bool mostrar);
  QString TextoValueNull() const { return textoValueNull_; }
  void setTextoValueNull(const QString& texto);
  QDate MinDate() const;
  void setMinDate(const QDate& fecha);
  QDate MaxDate() const;
  // Applied only when later than MinDate.
  void setMaxDate(const QDate& fecha);

  void CambiaFormatoTrasCheckBox();
  void CambiaFormatoTrasPermiteValueNull();
  void PropiedadesDependientes();

  // The inner parts, for tests and the gallery.
  QDateEdit* DateTime() const { return picker_; }
  QCheckBox* casilla() const { return casilla_; }
  QLineEdit* TextoTope() const { return textoTope_; }
  QLineEdit* TextoEnabled() const { return textoEnabled_; }

  QSize sizeHint() const override;
  // The whole date, one line high: a layout short of room never cuts it.
  QSize minimumSizeHint() const override { return sizeHint(); }

  // ControlEdicion
  QWidget* widget() override { return this; }
  QString valor() const override;
  bool setValor(const QString& valor) override { return setValue(valor); }
  bool esNulo() const override { return !Value().has_value(); }
  void blanquear(const FuenteFecha& hoy) override;
  void habilitar(bool habilitado) override { setEnabled(habilitado); }
  void setSoloLectura(bool soloLectura) override;
  bool soloLectura() const override;
  void pintarFondo(const QColor&) override {}
  ClaseValor claseValor() const override { return ClaseValor::Fecha; }

 signals:
  void Click();
  // Only Enter is passed on from the picker.
  void KeyDown(int& KeyCode, int Shift);
  void KeyPress(int& KeyAscii);
  // The user changed the date or ticked or unticked the box.
  void Change();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CambiaFormatoTrasEnabled();
  void asignar(const QDate& fecha, const QString& textoMostrado);
  void blanquearPicker();
  // The user's own edits, as the picker reports them.
  void alCambiarPicker();
  void ubicarPartes();
  // The user started on a blank box: it takes today's date, as ticking it does.
  void empezarEnHoy();

  // Typing, part by part as the platform's picker takes it: the digits of
  // the part being typed (`digitos_`) replace it, and a full part, or a
  // separator, moves on to the next. The day typed in this run
  // (`diaPedido_`) is kept while the month and year change, each time
  // limited to the month's last day.
  // `enBlanco`: the box was blank, so the date is typed from its day on.
  bool teclear(QKeyEvent* tecla, bool enBlanco);
  void teclearDigito(int digito);
  void empezarRacha(QDateTimeEdit::Section seccion);
  void pasarASeccion(QDateTimeEdit::Section seccion);
  // The run ends (the clerk leaves the box, or goes to another part): a
  // year of fewer than four digits, or a day the month has not (31/02), is
  // refused. False when refused, or, leaving (`alSalir`) right after a
  // refusal, the first time: the clerk is held and told again.
  bool terminarRacha(bool alSalir);
  // False, refused, when the day asked for is not in the month shown.
  bool diaExiste();
  // False, with the box left alone, for a date outside the box's range.
  bool ponerFecha(int dia, int mes, int anio);
  // Puts back what the box held when the run began and tells the clerk;
  // the rest of the run is not taken.
  void rechazar(const QString& motivo);
  // Tells the clerk, beside the box, why what he gave was not taken.
  void avisar(const QString& motivo);
  // After a refusal on leaving the box by a click elsewhere: the clerk put
  // back in it, then told why.
  void volverTrasRechazo();

  QDateTimeEdit::Section seccion_ = QDateTimeEdit::DaySection;
  QString digitos_;
  // The digits and separators of the run ("/" for any separator), and
  // whether a year of fewer than four digits was closed by a separator.
  QString tecleado_;
  bool anioCorto_ = false;
  bool rechazoRetenido_ = false;
  int diaPedido_ = 0;
  // What the box held when the run began (none: blank), and whether the
  // run was refused.
  std::optional<QDate> antesDeRacha_;
  bool blancoAlEmpezar_ = false;
  bool rechazado_ = false;
  QString rechazo_;
  // While the box handles the focus leaving it.
  bool saliendo_ = false;

  QCheckBox* casilla_;
  QDateEdit* picker_;
  QLineEdit* textoTope_;
  QLineEdit* textoEnabled_;
  bool checkBox_ = false;
  bool permiteValueNull_ = true;
  bool nulo_ = false;
  bool soloLectura_ = false;
  QString textoValueNull_;
  // Set while the box itself moves the picker, whose notifications are
  // then not the user's.
  bool propio_ = false;
};

}  // namespace controles
