#include "access/frmClaveTarea.h"

#include "access/FyG_NalvoDov.h"
#include "controls/CodigosTecla.h"
#include "controls/MyPasswordChar.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// Three wrong passwords per opening of the task.
constexpr int kIntentosClaveTarea = 3;
}  // namespace

frmClaveTarea::frmClaveTarea(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmClaveTarea"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* etiqueta = new QLabel(QStringLiteral("Contraseña: "), this);
  etiqueta->setObjectName(QStringLiteral("lblLabels_1"));
  lblLabels[1] = etiqueta;
  textPassWord = new controles::MyPasswordChar(this);
  textPassWord->setObjectName(QStringLiteral("textPassWord"));
  // The typed text is never spliced into SQL, so a password may hold any
  // printable character, the apostrophe and the backslash included.
  textPassWord->setKeysValidos(controles::MyPasswordChar::kKeysValidosDefecto + QStringLiteral("'\"\\"));
  auto* fila = new QHBoxLayout(this);
  fila->addWidget(etiqueta);
  fila->addWidget(textPassWord, 1);
  setMinimumWidth(fontMetrics().averageCharWidth() * 45);
  connect(textPassWord, &controles::MyPasswordChar::KeyDown, this, &frmClaveTarea::textPassWord_KeyDown);
  textPassWord->setActiveControl();
}

void frmClaveTarea::textPassWord_KeyDown(int& keyCode, int) {
  if (keyCode != controles::kTeclaEnter) return;
  if (FyG_NalvoDov::ClaveTareaCorrecta(Sistema, Tarea, textPassWord->Text())) {
    clave_correcta = true;
    accept();
    return;
  }
  // A task whose password refuses tries for now: nothing more to type.
  if (UltimoErrorNativo == FyG_NalvoDov::kNativoClaveBloqueada || ++intentosFallidos_ >= kIntentosClaveTarea) {
    reject();
    return;
  }
  Func_NalvoErrores::MostrarMensaje(86);
  textPassWord->setActiveControl();
}
