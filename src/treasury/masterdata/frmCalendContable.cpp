/*
 * Shows one fiscal year's days from lup_calendario in a calendar control and edits them in place.
 * Choosing a year reloads the months and then the days; each day's state becomes a tag in the
 * control, and DrawButton turns the tag into a colour. The edit state in cl decides what the user
 * may do: adding inserts a whole month, modifying lets ClickDia switch single days. Both write to
 * the database at once, so saving only commits, while cancelling rolls back and reads the screen's
 * data again.
 */
#include "treasury/masterdata/frmCalendContable.h"

#include "controls/ItemCombo.h"
#include "controls/micalenctl.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr int kMensajeCancelaAlta = 9;
constexpr int kMensajeCancelaModificacion = 10;
constexpr int kMensajeMesProrroga = 240;

const QString kTareaCalendario = QStringLiteral("CALENDARIO_CONTABLE");

// One colour for each day tag, H, D and B in this order; the legend labels and DrawButton share
// them so that they cannot differ.
const QColor kColorHabilitado(224, 224, 224);
const QColor kColorDeshabilitado(255, 0, 0);
const QColor kColorBloqueado(128, 128, 255);

QString TablaCalendario() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("lup_calendario")); }

// Expects mes to be 1 or more; 13 wraps round to January. Names are padded to 11 characters, one
// more than the longest, Septiembre, so that whatever is appended starts in the same column.
QString NombreMes(int mes) {
  static const char* kNombres[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                   "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  return QString::fromLatin1(kNombres[(mes - 1) % 12]).leftJustified(11, u' ');
}

void Pintar(QLabel* l, const QColor& fondo) {
  // A label does not fill its own background by default, and without this the Window colour set
  // below would not show.
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, fondo);
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
}

}  // namespace

frmCalendContable::frmCalendContable(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmCalendContable"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  auto* principal = new QVBoxLayout(this);
  Calendario = new controles::micalenctl(this);
  Calendario->setObjectName(QStringLiteral("Calendario"));
  principal->addWidget(Calendario, 1);

  auto* leyenda = new QHBoxLayout;
  lblHabilitado_ = new QLabel(QStringLiteral("Habilitado"), this);
  lblHabilitado_->setObjectName(QStringLiteral("lblLabels2"));
  lblDeshabilitado_ = new QLabel(QStringLiteral("Deshabilitado"), this);
  lblDeshabilitado_->setObjectName(QStringLiteral("lblLabels3"));
  LblBloqueado = new QLabel(QStringLiteral("Bloqueado"), this);
  LblBloqueado->setObjectName(QStringLiteral("LblBloqueado"));
  // Only two of the three labels are painted here; Form_Activate, called at the end of the
  // constructor, paints the third.
  Pintar(lblHabilitado_, kColorHabilitado);
  Pintar(LblBloqueado, kColorBloqueado);
  for (QLabel* l : {lblHabilitado_, lblDeshabilitado_, LblBloqueado}) {
    l->setAlignment(Qt::AlignCenter);
    l->setMargin(3);
    leyenda->addWidget(l);
  }
  principal->addLayout(leyenda);

  auto* Picture1 = new QHBoxLayout;
  auto boton = [&](const char* nombre) {
    return ArmadoVentana::CrearBoton(*this, Picture1, QString::fromLatin1(nombre), QString());
  };
  connect(boton("CmdCerrar"), &QPushButton::clicked, this, &frmCalendContable::CmdCerrar_Click);
  Picture1->addSpacing(12);
  connect(boton("CmdAgregar"), &QPushButton::clicked, this, &frmCalendContable::CmdAgregar_Click);
  connect(boton("CmdModificar"), &QPushButton::clicked, this, &frmCalendContable::CmdModificar_Click);
  Picture1->addStretch(1);
  connect(boton("CmdGrabar"), &QPushButton::clicked, this, &frmCalendContable::CmdGrabar_Click);
  connect(boton("CmdCancel"), &QPushButton::clicked, this, &frmCalendContable::CmdCancel_Click);
  principal->addLayout(Picture1);
  principal->addWidget(BarradeEstado());
  setKeyPreview(true);

  // The months must be reloaded before the days, because CargarDiasSegunMes asks the control which
  // month is selected.
  connect(Calendario, &controles::micalenctl::ClickAnio, this, [this](int&) {
    CargarMeses();
    CargarDiasSegunMes();
  });
  connect(Calendario, &controles::micalenctl::ClickMes, this, [this](int&) { CargarDiasSegunMes(); });
  // Connected before the first load below, so that a draw signal raised while the days are being
  // filled in already finds its slot.
  connect(Calendario, &controles::micalenctl::DrawButton, this, &frmCalendContable::DrawButton);
  connect(Calendario, &controles::micalenctl::ClickDia, this,
          [this](int indice, QDate& fecha) { ClickDia(indice, fecha); });

  frmResources::Instancia().GetInfoResources(*this);
  // Only the working fiscal year; choosing it lists its months.
  Calendario->BlanquearAnios();
  // The order matters from here on: the year must be selected before CargarMeses, which reads it
  // back through Ejercicio(), and the month before CargarDiasSegunMes.
  Calendario->CargarAnio(EjercicioActual);
  QString anio = QString::number(EjercicioActual);
  Calendario->SeleccionarAnio(anio);
  CargarMeses();
  // Today's month number is used even when the working year is another one.
  Calendario->SeleccionarMes(QDate::currentDate().month());
  CargarDiasSegunMes();
  HabilitarBotonesEdicion(false);
  Form_Activate();
}

void frmCalendContable::SetVariablesABMLocal() {
  // There is no grid in this window; the calendar control takes its place.
  if (cl) cl->pfbHayGrilla = false;
}

// The queries use the year selected in the control, not EjercicioActual directly. Text that is not
// a number gives 0.
int frmCalendContable::Ejercicio() const { return Calendario->GetAnio().toInt(); }

void frmCalendContable::changeEvent(QEvent* evento) {
  VentanaABM::changeEvent(evento);
  // Qt sends this event both when the window gains activation and when it loses it; the second
  // test keeps only the gain.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmCalendContable::Form_Activate() {
  if (QAbstractButton* b = boton(BotonEstandar::CmdAgregar)) b->setToolTip(QStringLiteral("Agregar Mes[Alt A]"));
  if (QAbstractButton* b = boton(BotonEstandar::CmdModificar)) b->setToolTip(QStringLiteral("Modificar Día [Alt M]"));
  lblDeshabilitado_->setText(QStringLiteral("Deshabilitado"));
  Pintar(lblDeshabilitado_, kColorDeshabilitado);
  // The buttons are set from the real edit state, so coming back to the window in the middle of an
  // edit does not unlock Agregar or Cerrar. With no cl yet, it counts as browsing.
  HabilitarBotonesEdicion(cl && cl->IsEditando());
}

void frmCalendContable::CargarMeses() {
  Calendario->BlanquearMeses();
  plataforma::Recordset rs;
  // DISTINCT reduces the days of a month to one row, provided they share the same description. The
  // mes column is year plus month as text, which sorts by date: 202412 comes before 202501, so
  // extension months follow December.
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral(" SELECT DISTINCT v.descripcion, mes  FROM (SELECT descripcion, fech_calenda,"
                         " to_char(fech_calenda, 'YYYY')||to_char(fech_calenda, 'MM') mes        FROM %1"
                         "       WHERE Ejercicio = %2        ORDER BY fech_calenda) v  ORDER BY v.mes ")
              .arg(TablaCalendario(), QString::number(Ejercicio())));
  if (!rs.abierto()) return;
  // k is the month's position within the fiscal year, not its calendar number: the January after a
  // full year gets 13. An entry ends with that position in two digits and then the year and month,
  // as in 13202501.
  int k = 0;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    Calendario->CargarMesSoloDescrip(controles::armarItemCombo(rs.campo(0).texto(), QString()) +
                                     QString::number(++k).rightJustified(2, u'0') + rs.campo(1).texto());
}

void frmCalendContable::CargarDiasSegunMes() {
  // Positions over 12 are extension months and belong to a later calendar year. For fiscal year
  // 2024, position 13 gives 2024 + 12/12 = 2025, and position 24 gives 2024 + 23/12, which is
  // still 2025.
  const int k = Calendario->GetMesTotal();
  const int anio = Ejercicio();
  int mes = k;
  int anioCalendario = anio;
  if (k > 12) {
    mes = Calendario->GetMesEnAnio();
    anioCalendario = anio + (k - 1) / 12;
  }
  // Without a valid month there is nothing to ask for, and the days on screen stay as they are.
  if (mes < 1 || mes > 12) return;
  plataforma::Recordset rs;
  // The calendar year is part of the filter because a fiscal year with extensions can hold two
  // Januaries; the month number alone would mix their days.
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral(" SELECT DISTINCT fech_calenda, TO_CHAR(fech_calenda,'MM')AS mes, estado, bloqueado "
                         " FROM %1 WHERE ejercicio = %2   AND TO_CHAR(fech_calenda,'MM') = '%3'"
                         "   AND TO_CHAR(fech_calenda,'YYYY')='%4' ORDER BY fech_calenda")
              .arg(TablaCalendario(), QString::number(anio), QString::number(mes).rightJustified(2, u'0'),
                   QString::number(anioCalendario)));
  if (!rs.abierto()) return;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const QString bloqueado = rs.campo(3).texto();
    // The block outweighs the state: any bloqueado other than N gives tag B, even if estado says
    // H. ClickDia does nothing on that tag, which is what keeps blocked days unchanged.
    Calendario->SetInfoFecha(rs.campo(0).fecha(), bloqueado == QStringLiteral("N") ? rs.campo(2).texto()
                                                                                    : QStringLiteral("B"));
  }
}

void frmCalendContable::DrawButton(int indice) {
  // The colour depends on the tag alone. A value other than H, D or B is reported as an internal
  // error, so a new day state needs its own branch here.
  const QString tag = Calendario->tagDia(indice);
  if (tag == QStringLiteral("H")) Calendario->pintarDia(indice, kColorHabilitado);
  else if (tag == QStringLiteral("D")) Calendario->pintarDia(indice, kColorDeshabilitado);
  else if (tag == QStringLiteral("B")) Calendario->pintarDia(indice, kColorBloqueado);
  else Func_NalvoGeneral::MensajeErrorInterno(QStringLiteral("Error Interno.DrawButton en ") + objectName());
}

void frmCalendContable::ClickDia(int indice, const QDate& fecha) {
  // Days react only while modifying. During an add the clicks are ignored, although the new month
  // is already on screen.
  if (!cl || cl->pfEstadoABM != kModificando || !fecha.isValid()) return;
  const QString tag = Calendario->tagDia(indice);
  const int ejercicio = Ejercicio();
  QString nuevo;
  if (tag == QStringLiteral("D")) {
    // Opening a day needs no check; only closing one asks whether other records prevent it.
    nuevo = QStringLiteral("H");
  } else if (tag == QStringLiteral("H")) {
    // The tables that forbid closing a day are registered under this task,
    // whatever the access audit of the run.
    if (!Func_NalvoCalend::PuedeDeshabilitarFecha(QStringLiteral("Contabilidad"), kTareaCalendario, ejercicio, fecha))
      return;
    nuevo = QStringLiteral("D");
  } else {
    return;
  }
  // The day shows its new state only when the row took it.
  if (Func_NalvoCalend::CambiarEstadoFechaCalendario(ejercicio, fecha, nuevo)) Calendario->SetInfoFecha(fecha, nuevo);
}

bool frmCalendContable::AgregarMesAlCalendario(int ejercicio, int mes) {
  // n is the position of the last month in the control, 0 when the year has none. The caller must
  // not reload the list between choosing mes and this call, because both depend on it.
  const int n = Calendario->GetMesUltimoProrroga();
  const int anioCalendario = n > 0 ? Calendario->GetNuevoAnio() : ejercicio;
  // A month counts as an extension when its calendar year is not the fiscal year. With fiscal year
  // 2024 and a new year of 2025, each row gets S and the January description ends in (Prór. 2025).
  const QString prorroga = anioCalendario == ejercicio ? QStringLiteral("N") : QStringLiteral("S");
  QString descripcion = NombreMes(mes);
  if (n >= 12)
    descripcion += QStringLiteral(" (Prór. ") + QString::number(anioCalendario) + ')';
  else
    descripcion += ' ';
  // The whole month in one statement: either every day goes in or none
  // does, so a month with missing days can never be saved.
  QStringList filas;
  // Stepping by days until the month changes gives 28 to 31 rows with no table of lengths.
  // December ends too, since the next day has month 1. A mes of 13 makes an invalid date and no
  // rows.
  for (QDate dia(anioCalendario, mes, 1); dia.isValid() && dia.month() == mes; dia = dia.addDays(1)) {
    // Qt numbers the days from Monday = 1, so 6 and 7 are the weekend.
    const QString estado = dia.dayOfWeek() >= 6 ? QStringLiteral("D") : QStringLiteral("H");
    // The values must keep the order of the column list in the INSERT below. All the texts go in
    // through a single arg call, so a percent sign inside one is not taken for another
    // placeholder.
    filas << QStringLiteral("(%1,%2,%3,'N'    ,%4,NULL   ,NULL    ,NULL      ,'N'       ,NULL        ,NULL   , %5)")
                 .arg(QString::number(ejercicio), plataforma::literalFecha(dia), plataforma::literalTexto(estado),
                      plataforma::literalTexto(prorroga), plataforma::literalTexto(descripcion));
  }
  // An INSERT with an empty VALUES list would not be valid SQL, so false is returned without going
  // to the database.
  if (filas.isEmpty()) return false;
  return FyG_Nalvo::EjecutarSQL(
      QStringLiteral("INSERT INTO %1       (ejercicio,        fech_calenda,estado    , bloqueado, prorroga    ,"
                     "debitos,creditos,saldo_caja,ingr_quimb,nro_planilla,estado_caja,descripcion)   VALUES")
          .arg(TablaCalendario()) +
      filas.join(u','));
}

void frmCalendContable::HabilitarBotonesEdicion(bool editando) {
  // The two groups are opposites: leaving must be impossible while changes are pending, and saving
  // impossible when there are none.
  for (BotonEstandar b : {BotonEstandar::CmdAgregar, BotonEstandar::CmdModificar, BotonEstandar::CmdCerrar})
    if (QAbstractButton* x = boton(b)) x->setEnabled(!editando);
  // Save and cancel stay in sight, disabled while browsing.
  for (BotonEstandar b : {BotonEstandar::CmdGrabar, BotonEstandar::CmdCancel}) {
    if (QAbstractButton* x = boton(b)) {
      x->setEnabled(editando);
      x->setVisible(true);
    }
  }
}

void frmCalendContable::CmdAgregar_Click() {
  if (!cl || cl->IsEditando()) return;
  // Taken before the insert, because the reload further down changes what the control answers.
  const int n = Calendario->GetMesUltimoProrroga();
  // From the thirteenth month on, the user is told which month and year will be added. The answer
  // is not used, so this informs and does not ask.
  if (n >= 12)
    Func_NalvoErrores::MostrarMensaje(kMensajeMesProrroga, {Calendario->GetNuevoMesErr().left(10).trimmed(),
                                                            QString::number(Calendario->GetNuevoAnio())});
  HabilitarBotonesEdicion(true);
  cl->pfEstadoABM = kAgregando;
  cl->TitularForm(true);
  // An empty year starts with January.
  const int mes = n > 0 ? Calendario->GetNuevoMes() : 1;
  const bool agregado = AgregarMesAlCalendario(Ejercicio(), mes);
  CargarMeses();
  // After a successful insert the new month is the last of the list, so its position is the old
  // count plus one: 12 months before, position 13 now.
  Calendario->SeleccionarMes(n + 1);
  CargarDiasSegunMes();
  // Nothing went in (the database said why): there is nothing to save.
  if (!agregado) {
    // Puts back the browsing state set aside above, so Grabar and Cancel do not stay enabled with
    // no new month behind them.
    HabilitarBotonesEdicion(false);
    cl->pfEstadoABM = kBuscando;
    cl->TitularForm(true);
  }
}

void frmCalendContable::CmdModificar_Click() {
  if (!cl || cl->IsEditando()) return;
  HabilitarBotonesEdicion(true);
  // Nothing is read or written yet; this state is what makes ClickDia accept clicks.
  cl->pfEstadoABM = kModificando;
  cl->TitularForm(true);
}

void frmCalendContable::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  // A save the database refused leaves the edit open, to save again or
  // cancel: its changes never go with some later, unrelated commit.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) return;
  // Reached only after the commit succeeded, so the window never returns to browsing with unsaved
  // rows.
  HabilitarBotonesEdicion(false);
  cl->pfEstadoABM = kBuscando;
  cl->TitularForm(true);
}

void frmCalendContable::CmdCancel_Click() {
  if (!cl || !cl->IsEditando()) return;
  // The question differs for an add and a modification, and any answer but yes keeps the edit
  // open.
  const int mensaje = cl->IsAgregando() ? kMensajeCancelaAlta : kMensajeCancelaModificacion;
  if (Func_NalvoErrores::MostrarMensaje(mensaje) != plataforma::RespSi) return;
  if (!CancelarEdicion()) return;
  cl->TitularForm(true);
}

bool frmCalendContable::CancelarEdicion() {
  // Read first, because the state is overwritten below and the choice to reload the months depends
  // on it.
  const bool agregando = cl->IsAgregando();
  // If the rollback fails, the edit state is left untouched and the user can try again.
  if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"))) return false;
  cl->pfEstadoABM = kBuscando;
  if (agregando) {
    // The list is read again: the month whose rows are gone is no longer there.
    CargarMeses();
    // The month that was selected may have just disappeared, so the selection moves to the last
    // one still in the reloaded list.
    Calendario->SeleccionarMes(Calendario->GetMesUltimoProrroga());
  }
  // Every day of the month shown again as the calendar now holds it.
  Calendario->Actualiza();
  // Comes after Actualiza, so the states read from the table are the last ones applied to the
  // days.
  CargarDiasSegunMes();
  HabilitarBotonesEdicion(false);
  return true;
}

void frmCalendContable::CmdCerrar_Click() { close(); }

void frmCalendContable::closeEvent(QCloseEvent* evento) {
  // While editing only the edit's own buttons end it.
  if (cl && cl->IsEditando()) {
    // Cerrar is disabled during an edit, but the title bar's close button still arrives here;
    // ignoring the event keeps the window and its open transaction together.
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}
