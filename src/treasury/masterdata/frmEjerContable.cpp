/*
 * Lets the user choose the working fiscal year and applies it to the session. The constructor
 * fills the list with the years the user's group may use, each carrying a flag that says whether
 * it has open days. Accepting copies the chosen year into the global EjercicioActual, and
 * SetAyudaUsuario then updates the main window's labels and the global label colour and stores the
 * year for the user. Closing or cancelling changes nothing.
 */
#include "treasury/masterdata/frmEjerContable.h"

#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr int kMensajeSinDiasHabilitados = 201;
constexpr int kMensajeFaltaParametro = 360;
constexpr int kRojo = 255;

QString Calendario() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("lup_calendario")); }

// The main window's label of that name, when the main window is there.
QLabel* EtiquetaPrincipal(const char* nombre) {
  // The search is by object name, so this window needs no reference to the main one. Callers must
  // be ready for null.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("frmInicio"))
      if (auto* l = w->findChild<QLabel*>(QString::fromLatin1(nombre))) return l;
  return nullptr;
}

}  // namespace

frmEjerContable::frmEjerContable(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmEjerContable"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

  auto* Picture1 = new QHBoxLayout;
  auto boton = [&](const char* nombre, const QString& texto) {
    return ArmadoVentana::CrearBoton(*this, Picture1, QString::fromLatin1(nombre), texto);
  };
  auto* cerrar = boton("CmdCerrar", QStringLiteral("Cerrar"));
  Picture1->addStretch(1);
  auto* aceptar = boton("CmdAceptar", QStringLiteral("Aceptar"));
  auto* cancelar = boton("CmdCancelar", QStringLiteral("Cancelar"));
  // Present for the framework's key map, never shown.
  boton("CmdGrabar", QString())->hide();
  boton("CmdCancel", QString())->hide();

  auto* Picture2 = new QWidget(this);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  auto* rejilla = new QGridLayout(Picture2);
  auto* lblEjercicio = new QLabel(QStringLiteral("Ejercicio:"), Picture2);
  lblEjercicio->setObjectName(QStringLiteral("lblLabels0"));
  CboEjercicio = new QComboBox(Picture2);
  CboEjercicio->setObjectName(QStringLiteral("CboEjercicio"));
  lblEjercicio->setBuddy(CboEjercicio);
  auto* lblFecha = new QLabel(QStringLiteral("Fecha:"), Picture2);
  lblFecha->setObjectName(QStringLiteral("lblLabels11"));
  fecha = new controles::MyTextBox(Picture2);
  fecha->setObjectName(QStringLiteral("fecha"));
  // The date is only informative: it is shown disabled and never read back.
  fecha->setEnabled(false);
  controles::pintarCaja(fecha, QColor(0xE0, 0xE0, 0xE0), Qt::black);
  rejilla->addWidget(lblEjercicio, 0, 0);
  rejilla->addWidget(CboEjercicio, 0, 1);
  rejilla->addWidget(lblFecha, 1, 0);
  rejilla->addWidget(fecha, 1, 1);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(Picture1);
  principal->addWidget(Picture2);
  principal->addWidget(BarradeEstado());
  setFixedSize(360, 170);
  setKeyPreview(true);

  connect(cerrar, &QPushButton::clicked, this, [this] { close(); });
  connect(cancelar, &QPushButton::clicked, this, [this] { close(); });
  connect(aceptar, &QPushButton::clicked, this, &frmEjerContable::CmdAceptar_Click);

  frmResources::Instancia().GetInfoResources(*this);
  // The date comes from the database server, not from this machine's clock, as does the year
  // SetAyudaUsuario compares with.
  fecha->setText(Func_NalvoGeneral::FechaServidor(false).date().toString(QStringLiteral("dd/MM/yyyy")));
  CargarEjerciciosUsuario();
}

void frmEjerContable::SetVariablesABMLocal() {
  if (cl) cl->pfbHayGrilla = false;
}

void frmEjerContable::CargarEjerciciosUsuario() {
  CboEjercicio->clear();
  // The count only tells whether the user belongs to the group; 0 is handed over as the default
  // value.
  const plataforma::Valor grupo = Func_NalvoGeneral::ObtenerValorSQL(
      QStringLiteral("SELECT COUNT(*) From ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("usuarios")) +
          QStringLiteral(" WHERE USUARIO=") + plataforma::literalTextoSiempre(UsuarioActual) +
          QStringLiteral("   AND GRUPO_USUARIO = 'GRUPO_HCD'"),
      plataforma::Valor(0));
  QString sql;
  if (grupo.entero() == 0) {
    // Years with an open day get flag 1, and years with none get flag 0. If 2024 has open and
    // closed days and 2023 only closed ones, the result is 2024 with 1 and 2023 with 0. Without
    // the EXCEPT, 2024 would appear twice. Both sides of it select a constant 0 because EXCEPT
    // compares whole rows.
    sql = QStringLiteral(" SELECT DISTINCT ejercicio, 1 estado FROM ") + Calendario() +
          QStringLiteral(" WHERE estado = 'H' \r UNION ALL \r  (SELECT DISTINCT ejercicio, 0 estado FROM ") +
          Calendario() + QStringLiteral(" WHERE estado <> 'H' \r   EXCEPT \r   SELECT DISTINCT ejercicio,  0 estado FROM ") +
          Calendario() + QStringLiteral(" WHERE estado = 'H' ) ORDER BY ejercicio DESC ");
  } else {
    // The parameter decides how far back this group can go, with N as its default.
    const QString habilita =
        Func_NalvoSQL::LeerParametroConfig(QStringLiteral("Contabilidad"), QStringLiteral("HAB_ULT_EJERCICIO_CERRADO"),
                                           QStringLiteral("N"));
    const plataforma::Valor cerrado = Func_NalvoGeneral::ObtenerValorSQL(
        QStringLiteral("SELECT ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("DOV_MAX_EJERCICIO_CERRADO")) +
            QStringLiteral("()"),
        plataforma::Valor(0));
    // Without a closed year such a user has no year to work in: the list
    // stays empty and Aceptar does nothing.
    if (cerrado.esNulo() || cerrado.entero() <= 0) return;
    // With 2022 as the last closed year, N lists 2022 and the earlier years that have open days;
    // any other value lists 2022 alone. The flag is always 1 here, so these users never get the
    // question in CmdAceptar_Click.
    sql = QStringLiteral("SELECT DISTINCT ejercicio, 1 estado FROM ") + Calendario() +
          QStringLiteral(" WHERE estado = 'H' ") +
          (habilita == QLatin1String("N") ? QStringLiteral(" AND EJERCICIO <= ") : QStringLiteral(" AND EJERCICIO = ")) +
          QString::number(cerrado.entero()) + QStringLiteral(" ORDER BY EJERCICIO DESC ");
  }
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  if (!rs.abierto()) return;
  // The entry's text is the year and its data is the flag; CmdAceptar_Click reads both back.
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    CboEjercicio->addItem(QString::number(rs.campo(0).entero()), int(rs.campo(1).entero()));
  const int actual = CboEjercicio->findText(QString::number(EjercicioActual));
  // When the working year is not listed, the last entry is chosen, which is the oldest year
  // because the list runs downwards. An empty list gives -1, and Aceptar then returns at once.
  CboEjercicio->setCurrentIndex(actual >= 0 ? actual : CboEjercicio->count() - 1);
}

void frmEjerContable::CmdAceptar_Click() {
  const int i = CboEjercicio->currentIndex();
  if (i < 0) return;
  // A year with no open day is allowed, but only after the user agrees; yes and accept both count
  // as agreement.
  if (CboEjercicio->itemData(i).toInt() == 0) {
    const int r = Func_NalvoErrores::MostrarMensaje(kMensajeSinDiasHabilitados);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return;
  }
  // Must be set before the next call, which takes the year from this global. A failure to store it
  // is shown in a message there and does not keep the window open.
  EjercicioActual = CboEjercicio->itemText(i).toInt();
  SetAyudaUsuario();
  close();
}

void frmEjerContable::SetAyudaUsuario() {
  const QString anio = QString::number(EjercicioActual);
  // Either label can be missing when the main window is not there, so each use below is guarded.
  QLabel* lblEjercicio = EtiquetaPrincipal("LblEjercicio");
  QLabel* lblEjer = EtiquetaPrincipal("LblEjer");
  // In the server's current year the labels are hidden; in any other year LblEjer is shown and the
  // label colour changes, so the user notices working outside the present year.
  if (EjercicioActual == Func_NalvoGeneral::FechaServidor(false).date().year()) {
    // Starts from the colour in use and is copied back only when the parameter was read, so a
    // missing parameter leaves ColorLabel as it was.
    int color = ColorLabel;
    const bool hay = Func_NalvoOwner::CargarParametroConfig(color, QStringLiteral("COLOR_LABEL"), kMensajeFaltaParametro,
                                                            QStringLiteral("DOV"), QStringLiteral("COLOR_LABEL"));
    if (hay) ColorLabel = color;
    if (lblEjercicio) {
      lblEjercicio->setText(anio);
      lblEjercicio->setVisible(false);
    }
    if (lblEjer) {
      lblEjer->setText(QStringLiteral("Ejercicio: ") + anio);
      lblEjer->setVisible(false);
    }
    // The message waits until the labels have been updated, so they are already right while it is
    // on screen.
    if (!hay)
      Func_NalvoErrores::MostrarMensajeError(
          QStringLiteral("Se produjo un error tomando el valor para COLOR_LABEL de CONFIG"), QStringLiteral("Error Interno"));
  } else {
    if (lblEjercicio) lblEjercicio->setText(anio);
    if (lblEjer) {
      lblEjer->setText(QStringLiteral("Ejercicio: ") + anio);
      lblEjer->setVisible(true);
    }
    ColorLabel = kRojo;
  }
  // The new text can have another length, so the labels that exist are fitted to it.
  for (QLabel* l : {lblEjercicio, lblEjer})
    if (l) l->adjustSize();
  // Stored and committed at once on the auxiliary connection: no later
  // rollback of the main connection's work takes it back, and it commits
  // nothing of that work.
  QString llamada = QStringLiteral("//{DOV_SET_EJERCICIO_USUARIO} (") + plataforma::literalTextoSiempre(UsuarioActual) +
                    QStringLiteral(",") + anio + QStringLiteral(")");
  // Works on the text in place, so it has to run before the call is sent.
  Func_NalvoOwner::ASIGOWNER(llamada);
  plataforma::Conexion* auxiliar = ConexionAuxiliar.get();
  // The COMMIT is tried only if the call succeeded; a failure of either one leads to the rollback,
  // so the auxiliary connection is not left with half-done work.
  if (!FyG_Nalvo::EjecutarSQLSTP(llamada, true, std::nullopt, auxiliar) ||
      !FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, auxiliar)) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), false, -1, auxiliar);
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Se produjo un error fijando los valores por defecto del usuario"),
                                           QStringLiteral("Error Interno"));
  }
}

