/*
 * Takes the clerk through one run of receipts while a database transaction holds the numbering.
 * The first show goes to Cargar, which gets the starting number from R::Abrir and keeps it in
 * desde_; CmdImprimir_Click then checks the range, reads the start again, fills the run, prints it
 * and asks how it came out. The ways out share two fields: a nonzero Aceptar_Cancelar means there
 * is still something to roll back, and cargado_ means this opening has not been wound up. Clearing
 * cargado_ keeps the destructor from rolling back a second time and lets a later show load afresh.
 */
#include "treasury/refunds/frmImprimeRecibosDocuYVal.h"

#include "access/FyG_NalvoDov.h"
#include "controls/CodigosTecla.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/frmResources.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/refunds/RecibosDocuYVal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using controles::MyTextBox;
namespace R = RecibosDocuYVal;

frmImprimeRecibosDocuYVal::frmImprimeRecibosDocuYVal(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmImprimeRecibosDocuYVal"));
  setWindowTitle(QString::fromUtf8("Impresión de Recibos de Documentación y Valores"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  auto* rejilla = new QGridLayout;
  const char* const etiquetas[] = {"Desde:", "Hasta:", "Cantidad de Copias por Recibo:"};
  for (int i = 0; i < 3; ++i) {
    MyTextBox* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), this);
    // Digits are the only valid keys, so neither a sign nor a decimal point belongs in these
    // boxes. The lengths allow ten digits for the numbers and three for the copies, which caps the
    // copies at 999.
    c->setKeysValidos(QStringLiteral("0123456789"));
    c->setMaxLength(i == 2 ? 3 : 10);
    ArmadoVentana::EtiquetarControl(rejilla, i, QString::fromUtf8(etiquetas[i]), c, i);
    // Enter moves on to the next control.
    connect(c, &MyTextBox::KeyPress, this, [this](int& tecla) {
      // tecla is a reference: the zero goes back to the box that sent the key, so Enter is not
      // handled there as well.
      if (tecla != controles::kTeclaEnter) return;
      tecla = 0;
      focusNextChild();
    });
  }
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  CmdImprimir = ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("CmdImprimir"), QStringLiteral("&Imprimir"));
  Command1 = ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("Command1"), QStringLiteral("&Cancelar"));
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(rejilla);
  principal->addLayout(botones);
  connect(CmdImprimir, &QPushButton::clicked, this, &frmImprimeRecibosDocuYVal::CmdImprimir_Click);
  connect(Command1, &QPushButton::clicked, this, &frmImprimeRecibosDocuYVal::Command1_Click);
  setMinimumWidth(fontMetrics().averageCharWidth() * 60);
}

frmImprimeRecibosDocuYVal::~frmImprimeRecibosDocuYVal() {
  // Unloaded while its run is not kept: the numbering is let go.
  if (Aceptar_Cancelar != 0 && cargado_) FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
}

void frmImprimeRecibosDocuYVal::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // A window that is hidden and shown again without being closed keeps its number; only a fresh
  // opening asks for the numbering.
  if (!cargado_) Cargar();
}

void frmImprimeRecibosDocuYVal::Cargar() {
  cargado_ = true;
  setWindowIcon(QApplication::windowIcon());
  Aceptar_Cancelar = 1;
  desde_ = R::Abrir(EjercicioActual);
  if (!desde_) {
    // The year's receipts cannot be held (another clerk prints them, or
    // the user may not write the numbering): only Cancelar.
    for (QWidget* w : {static_cast<QWidget*>(Mtb[0]), static_cast<QWidget*>(Mtb[1]),
                       static_cast<QWidget*>(CmdImprimir)})
      w->setEnabled(false);
  } else {
    // Desde is fixed, since the run must start where the numbering stands; the clerk only moves
    // Hasta, which starts on the same number.
    Mtb[0]->setText(QString::number(*desde_));
    Mtb[1]->setText(QString::number(*desde_));
    Mtb[2]->setText(QStringLiteral("1"));
    Mtb[0]->setEnabled(false);
    Mtb[1]->setFocus();
  }
  CmdImprimir->setVisible(
      FyG_NalvoDov::TienePermisosCompletos(kSistema, UsuarioActual, QStringLiteral("IMPRESION_REDO")));
}

void frmImprimeRecibosDocuYVal::CmdImprimir_Click() {
  if (!desde_) return;
  const R::Control control = R::ControlarRango(*desde_, Mtb[1]->Text());
  if (control.resultado == R::Control::Rechazar) {
    Func_NalvoErrores::MostrarMensaje(169, {control.parametro});
    return;
  }
  // Only this result asks first. Answering no ends the whole window through Terminar, with a
  // rollback, while a rejected range above leaves it open to be corrected.
  if (control.resultado == R::Control::Preguntar &&
      Func_NalvoErrores::MostrarMensaje(372, {QString::number(control.diferencia), QStringLiteral("recibos")}) ==
          plataforma::RespNo) {
    Terminar();
    return;
  }
  // The numbering may have moved since the window opened only if the row was
  // let go: read it again under the same lock.
  const std::optional<long long> desde = R::Abrir(EjercicioActual);
  if (!desde) {
    Terminar();
    return;
  }
  // The size of the run was worked out from the earlier start and is kept. With a difference of 4,
  // a start that moved from 100 to 110 gives receipts 110 to 114.
  desde_ = desde;
  if (!R::Llenar(EjercicioActual, *desde, control.diferencia)) {
    // Nothing of the run is left and the numbering is free again.
    Terminar();
    return;
  }
  using namespace Func_NalvoImpresion;
  bool esNumero = false;
  const int copias = Mtb[2]->Text().trimmed().toInt(&esNumero);
  RPT_Inicializar(false);
  RPT_SetOrdenCampos(QStringLiteral("+{tmp_recibodocuyval.NRO}"));
  RPT_SetDestino(1);
  // An empty box or a zero falls back to one copy: "" and "0" print 1, "3" prints 3.
  RPT_SetCopias(esNumero && copias > 0 ? copias : 1);
  // The report's table is shared between users, so the selection by user keeps out rows another
  // clerk has filled.
  RPT_SetFormulaSeleccion(QStringLiteral("{tmp_recibodocuyval.USUARIO}=") + QString::number(CodUsuario));
  RPT_AgregarFormula(QStringLiteral("Ejercicio=") + QString::number(EjercicioActual));
  RPT_ImprimirReporte(this, nullptr, QString::fromUtf8("Recibos de Documentación y Valores"),
                      QStringLiteral("QMB_ReciboDocuYVal.rpt"), nullptr, 1, 0);
  // From here the run counts as kept, so Terminar will not roll back unless Devolver succeeds and
  // sets this to 1 again.
  Aceptar_Cancelar = 0;
  if (Func_NalvoErrores::MostrarMensaje(631) == plataforma::RespNo) {
    if (R::Devolver(EjercicioActual, *desde, control.diferencia)) {
      Aceptar_Cancelar = 1;
    } else {
      plataforma::PedidoMensaje p;
      p.texto = QString::fromUtf8(
          "Otro usuario ya tomó los números siguientes: los recibos %1 a %2 quedan usados.")
                    .arg(*desde)
                    .arg(*desde + control.diferencia);
      p.icono = plataforma::IconoExclamacion;
      plataforma::interaccion().mostrarMensaje(p);
    }
  }
  Terminar();
}

void frmImprimeRecibosDocuYVal::Command1_Click() {
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  Aceptar_Cancelar = 1;
  cargado_ = false;
  hide();
  // The base version is named outright because this class's reject() calls this method; a plain
  // reject() would recurse without end.
  QDialog::reject();
}

void frmImprimeRecibosDocuYVal::Terminar() {
  // Read before it is cleared: the old value decides on the rollback, and the zero tells the
  // destructor that nothing is pending.
  if (Aceptar_Cancelar != 0) FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  Aceptar_Cancelar = 0;
  cargado_ = false;
  QDialog::accept();
}

void frmImprimeRecibosDocuYVal::closeEvent(QCloseEvent* evento) {
  if (Aceptar_Cancelar != 0 && cargado_) {
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
    Aceptar_Cancelar = 1;
    cargado_ = false;
  }
  QDialog::closeEvent(evento);
}

// Qt calls reject() on Escape, so that key goes the same way as the Cancelar button and lets the
// numbering go.
void frmImprimeRecibosDocuYVal::reject() { Command1_Click(); }
