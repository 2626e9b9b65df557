/*
 * Runs the import/export dialog: a destination folder and file name, up to three layout codes with
 * their descriptions, and the export itself. The caller or a preset sets the task, which decides
 * the codes and file name loaded on activation and the routine that "Exportar" runs. Each change
 * in a box refreshes the description where there is one and then decides again whether exporting
 * is allowed. Tasks with no routine of their own fall through to the general cycle, which hands
 * the layouts to IntercambioArchivos and closes the dialog on success. procesarForm reads the
 * outcome after the modal loop ends.
 */
#include "reports/frmImpExpGral.h"

#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/IntercambioArchivos.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The map is built on the first call, so a registration made during static initialisation already
// finds it ready.
QMap<QString, frmImpExpGral::RutinaExportacion>& rutinas() {
  static QMap<QString, frmImpExpGral::RutinaExportacion> r;
  return r;
}

// Tasks whose layout codes come from QMB_ORDENES_BANCARIAS_CONFIG instead of being typed.
const QStringList kCodigosBancarios = {QStringLiteral("OB_BP"),  QStringLiteral("OB_BEC"), QStringLiteral("OB_IN"),
                                       QStringLiteral("OB_BLR"), QStringLiteral("OB_OB"),  QStringLiteral("OB_BSF"),
                                       QStringLiteral("OB_BN"),  QStringLiteral("OBBPJ")};

}  // namespace

// One index links the arrays: Mtb 0 and 1 are folder and file name, while 2 to 4 are header,
// detail and trailer, each with the Check and MtbDesc of the same number. Other methods rely on
// this numbering, and MtbDesc gets no box here for 0 and 1.
frmImpExpGral::frmImpExpGral(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmImpExpGral"));
  setWindowTitle(QStringLiteral("Importar/Exportar"));
  auto* principal = new QVBoxLayout(this);
  auto* destino = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    Mtb[size_t(i)] = new controles::MyTextBox(this);
    Mtb[size_t(i)]->setObjectName(QStringLiteral("Mtb(%1)").arg(i));
  }
  Mtb[0]->setMaxLength(250);
  Mtb[1]->setMaxLength(100);
  auto* etiqueta0 = new QLabel(QStringLiteral("Destino Archivo:"), this);
  auto* etiqueta1 = new QLabel(QStringLiteral("Nombre de Archivo:"), this);
  etiqueta0->setBuddy(Mtb[0]);
  etiqueta1->setBuddy(Mtb[1]);
  destino->addWidget(etiqueta0, 0, 0);
  destino->addWidget(Mtb[0], 0, 1);
  destino->addWidget(etiqueta1, 1, 0);
  destino->addWidget(Mtb[1], 1, 1);
  principal->addLayout(destino);

  auto* marco = new QGroupBox(QStringLiteral("Códigos de Configuración de Impor/Expor"), this);
  auto* codigos = new QGridLayout(marco);
  const QStringList partes = {QStringLiteral("Cabecera"), QStringLiteral("Detalle"), QStringLiteral("Pie")};
  for (int i = 2; i <= 4; ++i) {
    Check[size_t(i)] = new QCheckBox(partes[i - 2], marco);
    Check[size_t(i)]->setObjectName(QStringLiteral("Check(%1)").arg(i));
    Check[size_t(i)]->setChecked(true);
    // The ticks start on and locked; code changes them to match the layouts a task has.
    Check[size_t(i)]->setEnabled(false);
    // The box was created as a child of the window and moves into the group with its tick and
    // description.
    Mtb[size_t(i)]->setParent(marco);
    Mtb[size_t(i)]->setMaxLength(30);
    MtbDesc[size_t(i)] = new controles::MyTextBox(marco);
    MtbDesc[size_t(i)]->setObjectName(QStringLiteral("MtbDesc(%1)").arg(i));
    Func_NalvoGeneral::HabilitarControl(*MtbDesc[size_t(i)], false);
    codigos->addWidget(Check[size_t(i)], i - 2, 0);
    codigos->addWidget(Mtb[size_t(i)], i - 2, 1);
    codigos->addWidget(MtbDesc[size_t(i)], i - 2, 2);
  }
  codigos->setColumnStretch(2, 1);
  principal->addWidget(marco);

  Progreso = new QProgressBar(this);
  Progreso->setObjectName(QStringLiteral("Progreso"));
  Progreso->setVisible(false);
  principal->addWidget(Progreso);

  auto* botones = new QHBoxLayout;
  CmdExportacion = new QPushButton(QStringLiteral("&Exportar"), this);
  CmdExportacion->setObjectName(QStringLiteral("CmdExportacion"));
  CmdExportacion->setEnabled(false);
  CmdConsultar = new QPushButton(QStringLiteral("C&onsultar"), this);
  CmdConsultar->setObjectName(QStringLiteral("CmdConsultar"));
  CmdConsultar->setEnabled(false);
  CmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
  CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
  for (QPushButton* b : {CmdExportacion, CmdConsultar, CmdCerrar}) {
    // Without this, Enter in a text box could press one of the buttons, as QDialog gives push
    // buttons auto-default.
    b->setAutoDefault(false);
    botones->addWidget(b);
  }
  principal->addLayout(botones);
  principal->addWidget(BarradeEstado());
  resize(620, sizeHint().height());

  for (int i = 0; i < 5; ++i) {
    connect(Mtb[size_t(i)], &controles::MyTextBox::Change, this, [this, i] { cambioMtb(i); });
  }
  // Any change of the header tick empties the header code, so code that sets both must set the
  // tick first and the text after it. Passing false leaves TablaReferencia out of the check.
  connect(Check[2], &QCheckBox::toggled, this, [this](bool marcado) {
    Mtb[2]->setText({});
    Mtb[2]->setEnabled(marcado);
    CmdExportacion->setEnabled(ExportacionHabilitada(false));
  });
  connect(CmdConsultar, &QPushButton::clicked, this, &frmImpExpGral::consultar);
  connect(CmdExportacion, &QPushButton::clicked, this, &frmImpExpGral::exportar);
  connect(CmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
  // The focus rule: a box with the focus turns "Consultar" on and becomes
  // the active one; the focus going anywhere but to "Consultar" turns it off.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* actual) {
    // The signal covers the whole application, so focus moves in other windows are ignored here.
    if (!actual || actual->window() != this) return;
    for (auto* m : Mtb) {
      // The ancestor test also catches focus that lands on a child widget inside the box.
      if (actual == m || m->isAncestorOf(actual)) {
        ControlActivo = m;
        CmdConsultar->setEnabled(true);
        return;
      }
    }
    // "Consultar" must stay enabled while it receives the focus, or the click that moved the focus
    // there would be lost. ControlActivo keeps the box left behind, which consultar then reads.
    if (actual != CmdConsultar) CmdConsultar->setEnabled(false);
  });
}

// Keys are stored in upper case to match the lookup in exportar, and registering a task again
// replaces its routine. The tasks exportar names itself are dispatched before the lookup, so a
// routine registered for one of them is not reached.
void frmImpExpGral::RegistrarExportacion(const QString& tarea, RutinaExportacion rutina) {
  rutinas().insert(tarea.toUpper(), std::move(rutina));
}

// Every task is stored, but only EXP_BENEF gets fixed layouts and a reference table; its code
// boxes and header tick are then locked so that the user cannot change them.
void frmImpExpGral::AplicarPresetsTarea(const QString& tarea) {
  Tarea = tarea;
  if (tarea != QLatin1String("EXP_BENEF")) return;
  TablaReferencia = QStringLiteral("QMB_TMP_BENEFICIARIOS_CAB");
  const QStringList formatos = {QStringLiteral("BENEFICIARIOS_CAB"), QStringLiteral("BENEFICIARIOS_DET"),
                                QStringLiteral("BENEFICIARIOS_FIN")};
  for (int i = 2; i <= 4; ++i) Mtb[size_t(i)]->setText(formatos[i - 2]);
  Check[2]->setEnabled(false);
  for (int i = 2; i <= 4; ++i) Func_NalvoGeneral::HabilitarControl(*Mtb[size_t(i)], false);
}

// Values 0 and 2 of `parametros` are the batch number and its year; a shorter list gives an empty
// number and year 0. With an empty number the general cycle filters by user instead of by batch.
void frmImpExpGral::procesarForm(const QString& sTarea, const QString& sContable, const QString& sTabla, bool& exito,
                                 const QString&, const QVariantList& parametros) {
  Tarea = sTarea;
  TablaReferencia = sTabla;
  CuentaContable = sContable;
  NroOTB = parametros.value(0).toString();
  EjercicioOTB = parametros.value(2).toInt();
  if (Tarea == QLatin1String("OB_BLR")) Check[2]->setChecked(true);
  // The fields above must be set before the dialog runs, because its activation calls
  // PrepararFormTarea, which reads Tarea and CuentaContable. The call returns once the dialog is
  // closed.
  plataforma::interaccion().ejecutarModal(*this);
  exito = ResultadoExito;
}

// The preparation runs on every activation, not just the first: coming back from another window
// reads a bank task's codes again and puts the focus on the folder box.
bool frmImpExpGral::event(QEvent* e) {
  const bool r = VentanaABM::event(e);
  if (e->type() == QEvent::WindowActivate) {
    PrepararFormTarea();
    Func_NalvoGeneral::DarFoco(Mtb[0]);
  }
  return r;
}

// Loads what the task dictates: first the layout codes of a bank task, then the file name for two
// of them. The order matters, as the file name query filters by the header code just placed in
// Mtb(2).
void frmImpExpGral::PrepararFormTarea() {
  if (kCodigosBancarios.contains(Tarea)) {
    plataforma::Recordset rs;
    FyG_Nalvo::CargarRecordset(rs, QStringLiteral(" SELECT cod_cabecera,cod_detalle,cod_pie FROM ") +
                                       Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_ORDENES_BANCARIAS_CONFIG")) +
                                       QStringLiteral(" WHERE codigo  = ") + plataforma::literalTexto(Tarea));
    for (int i = 2; i <= 4; ++i) Func_NalvoGeneral::HabilitarControl(*Mtb[size_t(i)], false);
    const bool hay = rs.abierto() && !rs.Eof();
    // The tick comes before the texts because toggling it empties Mtb(2); the other way round, the
    // code just loaded would be wiped.
    Check[2]->setChecked(hay && !rs.campo(0).esNulo());
    for (int i = 2; i <= 4; ++i) Mtb[size_t(i)]->setText(hay ? rs.campo(i - 2).texto() : QString());
    // Without a configuration row, or with a null code, the part is unticked, so its missing
    // description does not block the export.
    if (!hay || rs.campo(2).esNulo()) Check[4]->setChecked(false);
    if (!hay || rs.campo(1).esNulo()) Check[3]->setChecked(false);
  }
  // The file name of these two is the account's export header's.
  const QString origen = Tarea == QLatin1String("OBBPJ") ? QStringLiteral("OBBPJ")
                         : Tarea == QLatin1String("OB_BP") ? QStringLiteral("OB")
                                                           : QString();
  if (!origen.isEmpty()) {
    // A missing row gives "-" by default and an empty name is turned into "-" too, so the file
    // name box is never left empty here, which would keep "Exportar" disabled.
    const QString nombre = Func_NalvoGeneral::ObtenerValorSQL(
                               QStringLiteral(" SELECT nombre_archivo FROM ") +
                                   Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_EXP_CABECERA_OTB")) +
                                   QStringLiteral(" WHERE cuenta = ") + plataforma::literalTexto(CuentaContable) +
                                   QStringLiteral("  and cabecera =") + plataforma::literalTexto(Mtb[2]->Text()) +
                                   QStringLiteral(" and  origen_tipo=") + plataforma::literalTexto(origen),
                               plataforma::Valor(QStringLiteral("-")))
                               .texto();
    Mtb[1]->setText(nombre.isEmpty() ? QStringLiteral("-") : nombre);
  }
}

// The detail layout needs a description whatever its tick says, while header and trailer need one
// only when ticked. Descriptions are tested instead of codes, so a code for which none was found
// does not pass. Example: header unticked, detail described, trailer ticked with no description
// gives false.
bool frmImpExpGral::ExportacionHabilitada(bool conTabla) const {
  if (MtbDesc[3]->Text().isEmpty() || Mtb[0]->Text().isEmpty() || Mtb[1]->Text().isEmpty()) return false;
  for (int i = 2; i <= 4; ++i)
    if (Check[size_t(i)]->isChecked() && MtbDesc[size_t(i)]->Text().isEmpty()) return false;
  return !conTabla || !TablaReferencia.isEmpty();
}

// Folder and file name (0 and 1) only trigger the new check; for the codes the description is
// looked up first, since the check reads it.
void frmImpExpGral::cambioMtb(int indice) {
  if (indice >= 2) {
    const QString codigo = Mtb[size_t(indice)]->Text();
    // UPPER lets the user type a code in lower case; exportarFormatos converts it the same way
    // before the run.
    MtbDesc[size_t(indice)]->setText(
        codigo.isEmpty() ? QString()
                         : Func_NalvoSQL::ValorCampoTabla(QStringLiteral("DOV_IMPEXP_CAB"), QStringLiteral("descripcion"),
                                                          QStringLiteral("codigo = UPPER(") +
                                                              plataforma::literalTexto(codigo) + u')'));
  }
  CmdExportacion->setEnabled(ExportacionHabilitada());
}

void frmImpExpGral::consultar() {
  // Focus in any box enables the button, but only the folder box has something to choose.
  if (ControlActivo != Mtb[0]) return;
  PrepararArchivoSalida();
  Func_NalvoGeneral::DarFoco(Mtb[0]);
}

// Passes the window's own ExportacionOk, which the called function can clear but never sets; a
// routine that uses this must set it to true before its first layout.
bool frmImpExpGral::EjecutarImportarExportar(const QString& codigo, const QString& condicion, const QString& archivo,
                                             bool agregar, bool pendiente) {
  return IntercambioArchivos::EjecutarImportarExportar(codigo, ExportacionOk, condicion, archivo, agregar, pendiente);
}

void frmImpExpGral::exportar() {
  // Checked again at the click, as the boxes may have changed through a path that did not refresh
  // the button.
  if (!ExportacionHabilitada()) return;
  if (Tarea == QLatin1String("OB_BP") || Tarea == QLatin1String("OB_OB") || Tarea == QLatin1String("OB_BSF") ||
      Tarea == QLatin1String("OB_BN")) {
    ExportarOTB();
    return;
  }
  if (Tarea == QLatin1String("OBBPJ")) return ExportarPagosJudiciales();
  if (Tarea == QLatin1String("OB_BLR")) {
    ExportarTransferencias();
    return;
  }
  if (Tarea == QLatin1String("EXP_BENEF")) {
    ExportarBeneficiarios();
    return;
  }
  if (Tarea == QLatin1String("OB_BEC")) {
    ExportarBecas();
    return;
  }
  if (Tarea == QLatin1String("OB_IN")) {
    ExportarInterbanking();
    return;
  }
  // Routines registered from outside come after the fixed tasks and before the general cycle,
  // which serves whatever is left.
  const auto rutina = rutinas().find(Tarea.toUpper());
  if (rutina != rutinas().end()) {
    (*rutina)(*this);
    return;
  }
  exportarFormatos();
}

// The export cycle over the window's layouts: the user's prepared rows, or
// the batch's when the window has one, into a server file of the user's
// own, brought to the folder and name of the boxes.
void frmImpExpGral::exportarFormatos() {
  IntercambioArchivos::PedidoExportacion p;
  // The detail always goes in, so the list is never empty and first() below is valid. With the
  // header unticked and the trailer ticked, the run is detail, then trailer.
  for (int i = 2; i <= 4; ++i)
    if (i == 3 || Check[size_t(i)]->isChecked()) p.formatos << Mtb[size_t(i)]->Text().toUpper();
  // User 12 without a batch gives "USUARIO=12"; batch 45 of 2024 gives "EJERCICIO=2024 AND
  // NRO_OTB=45". A batch text that is not a number becomes 0, so only digits and a sign can enter
  // the condition.
  p.condicion = NroOTB.isEmpty() ? QStringLiteral("USUARIO=%1").arg(CodUsuario)
                                 : QStringLiteral("EJERCICIO=%1 AND NRO_OTB=%2").arg(EjercicioOTB).arg(NroOTB.toLongLong());
  const QString nombreFormato = Func_NalvoSQL::ValorCampoTabla(
      QStringLiteral("DOV_IMPEXP_CAB"), QStringLiteral("nombre_archivo"),
      QStringLiteral("sistema = ") + plataforma::literalTexto(kSistema) +
          QStringLiteral(" AND codigo = ") + plataforma::literalTexto(p.formatos.first()));
  // The user's code in front keeps two users who run the same layout from sharing one server file:
  // "pagos.txt" becomes "12_pagos.txt" for user 12.
  p.archivoServidor = QString::number(CodUsuario) + u'_' + nombreFormato;
  p.carpetaDestino = Mtb[0]->Text();
  if (!p.carpetaDestino.endsWith(u'/')) p.carpetaDestino += u'/';
  p.nombreDestino = Mtb[1]->Text();

  // The range must match the total that Exportar counts, the layouts plus the fetch; the callback
  // ignores that second argument and reads the bar's maximum instead.
  Progreso->setRange(0, int(p.formatos.size()) + 1);
  Progreso->setValue(0);
  Progreso->setVisible(true);
  // Both buttons are off during the run because the callback processes events so that the bar and
  // panel repaint. User input is held back there as well, so no second export can start halfway.
  CmdExportacion->setEnabled(false);
  CmdCerrar->setEnabled(false);
  ExportacionOk = true;
  const bool ok = IntercambioArchivos::Exportar(p, [this](int hecho, int) {
    Progreso->setValue(hecho);
    setTextoPanel(1, QStringLiteral("Exportando: paso %1 de %2").arg(hecho).arg(Progreso->maximum()));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  CmdCerrar->setEnabled(true);
  Progreso->setVisible(false);
  setTextoPanel(1, {});
  // After a failure the window stays open with its boxes as they were, and "Exportar" is enabled
  // again if they still pass the check.
  if (!ok) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("No se pudo realizar la Exportación"), QStringLiteral("Aviso"));
    CmdExportacion->setEnabled(ExportacionHabilitada());
    return;
  }
  // Set before accept(), because procesarForm copies it as soon as the modal loop ends; closing
  // the window without an export leaves it unchanged.
  ResultadoExito = true;
  AvisarExportado(QStringLiteral(" el archivo ") + p.carpetaDestino + p.nombreDestino);
  accept();
}
