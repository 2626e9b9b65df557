/*
 * Lets the user replace the database password from three boxes that share their handlers, each
 * told apart by its index. Enter walks from box to box and the last one presses the accept button,
 * so keyboard and mouse both end in AceptarCambioContrasenia. That method has CambioContrasenia
 * judge the three texts and asks for the change only when the verdict is Correcta. The dialog
 * closes as accepted after a successful change, and as rejected on cancel, on a failed change or
 * when the tries run out.
 */
#include "access/frmContrasenias.h"

#include "access/CambioContrasenia.h"
#include "controls/CodigosTecla.h"
#include "controls/MyPasswordChar.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// Only a wrong old password counts, and the count lasts as long as the dialog object: the first
// two leave it open, the third closes it.
constexpr int kIntentosCambioClave = 3;
// Position i belongs to text1[i], here and in kAyudas, so the three lists must keep the same order
// and length.
const char* const kEtiquetas[] = {"Contraseña anterior:", "Nueva contraseña:", "Confirmar nueva contraseña:"};
const char* const kAyudas[] = {"Ingrese la contraseña anterior", "Ingrese la nueva contraseña",
                               "Reingrese la nueva contraseña"};
}  // namespace

frmContrasenias::frmContrasenias(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmContrasenias"));
  setWindowTitle(QStringLiteral("Cambio de Contraseña"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  plataforma::registrarFormulario(*this);
  auto* grilla = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    lblLabels[i] = new QLabel(QString::fromUtf8(kEtiquetas[i]), this);
    lblLabels[i]->setObjectName(QStringLiteral("lblLabels_%1").arg(i));
    text1[i] = new controles::MyPasswordChar(this);
    text1[i]->setObjectName(QStringLiteral("text1_%1").arg(i));
    // The hint travels with the box; eventFilter reads it back when the box gets the focus.
    text1[i]->setProperty("Tag", QString::fromUtf8(kAyudas[i]));
    lblLabels[i]->setBuddy(text1[i]->Texto());
    grilla->addWidget(lblLabels[i], i, 0);
    grilla->addWidget(text1[i], i, 1);
    // The focus goes to the inner widget that Texto() returns, not to the control around it, so
    // the filter has to sit there.
    text1[i]->Texto()->installEventFilter(this);
    connect(text1[i], &controles::MyPasswordChar::KeyDown, this,
            [this, i](int& keyCode, int) { text1_KeyDown(i, keyCode); });
    // keyAscii comes by reference: what text1_KeyPress leaves in it replaces the typed key.
    connect(text1[i], &controles::MyPasswordChar::KeyPress, this,
            [this, i](int& keyAscii) { text1_KeyPress(i, keyAscii); });
  }
  // The old password is checked, never spliced into SQL: any character goes.
  text1[0]->setKeysValidos(controles::MyPasswordChar::kKeysValidosDefecto + QStringLiteral("'\"\\"));
  cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
  cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
  cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  // Qt makes the push buttons of a dialog auto-default, and Enter in a box would then press one;
  // here Enter belongs to text1_KeyDown alone.
  for (auto* b : {cmdAceptar, cmdCancelar}) b->setAutoDefault(false);
  // The status bar of every task window: a sunken first panel with the hint.
  BarradeEstado = new QStatusBar(this);
  BarradeEstado->setObjectName(QStringLiteral("BarradeEstado"));
  BarradeEstado->setSizeGripEnabled(false);
  Panel1 = new QLabel(BarradeEstado);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::StyledPanel);
  BarradeEstado->addWidget(Panel1, 1);

  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(cmdAceptar);
  botones->addWidget(cmdCancelar);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(grilla);
  principal->addLayout(botones);
  principal->addWidget(BarradeEstado);
  setMinimumWidth(fontMetrics().averageCharWidth() * 55);

  connect(cmdAceptar, &QPushButton::clicked, this, &frmContrasenias::AceptarCambioContrasenia);
  connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
  text1[0]->setActiveControl();
}

// Selects the whole text of the box that gets the focus, so that typing replaces it, and shows its
// hint. The event is not consumed: the box still handles its own focus.
bool frmContrasenias::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn) {
    for (auto* caja : text1) {
      if (caja->Texto() != objeto) continue;
      caja->setSelStart(0);
      caja->setSelLength(int(caja->Text().size()));
      Panel1->setText(caja->property("Tag").toString());
    }
  }
  return QDialog::eventFilter(objeto, evento);
}

void frmContrasenias::text1_KeyDown(int indice, int& keyCode) {
  if (keyCode != controles::kTeclaEnter) return;
  // Enter moves on; in the last box it accepts, as in every other window.
  if (indice < 2) text1[indice + 1]->setActiveControl();
  else cmdAceptar->click();
}

// The old password goes through as typed. For the new ones the filter is also told whether the box
// is still empty, since it may treat a first character differently, and its answer replaces the
// key.
void frmContrasenias::text1_KeyPress(int indice, int& keyAscii) {
  if (indice == 0) return;
  const auto tecla = CambioContrasenia::FiltrarTeclaClaveNueva(keyAscii, text1[indice]->Text().isEmpty());
  if (tecla.pitido) QApplication::beep();
  keyAscii = tecla.keyAscii;
}

void frmContrasenias::enfocar(int indice) {
  text1[indice]->setActiveControl();
  text1[indice]->setSelStart(0);
  text1[indice]->setSelLength(int(text1[indice]->Text().size()));
}

void frmContrasenias::AceptarCambioContrasenia() {
  using CambioContrasenia::Verificacion;
  const Verificacion v = CambioContrasenia::Verificar(text1[0]->Text(), text1[1]->Text(), text1[2]->Text(),
                                                      ContraseniaBase);
  // Every failed verdict is announced here once; the cases below decide only whether to count it,
  // where the focus goes and whether to close.
  if (v != Verificacion::Correcta) {
    QApplication::beep();
    Func_NalvoErrores::MostrarMensajeError(CambioContrasenia::TextoVerificacion(v), QStringLiteral("Error"));
  }
  switch (v) {
    // An empty new password costs no try and leaves the focus where it was.
    case Verificacion::NuevaVacia:
      return;
    case Verificacion::AnteriorIncorrecta:
      if (++intentosFallidos_ >= kIntentosCambioClave) {
        reject();
        return;
      }
      enfocar(0);
      return;
    // The old password was right, so the user goes back to the new one, not to the first box.
    case Verificacion::NoCoinciden:
      enfocar(1);
      return;
    case Verificacion::Correcta:
      break;
  }
  if (CambioContrasenia::CambiarClave(text1[1]->Text())) {
    plataforma::PedidoMensaje aviso;
    aviso.texto = QStringLiteral(
        "La Contraseña se modifico en forma correcta.\n\nPara que la Modificación tenga efecto, debe salir del "
        "Sistema Principal.");
    aviso.titulo = QStringLiteral("Aviso");
    plataforma::interaccion().mostrarMensaje(aviso);
    accept();
    return;
  }
  // The execution layer has shown why.
  reject();
}
