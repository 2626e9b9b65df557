/*
 * Edits one line of a payable-debt statement, stored in qmb_deuda_det. ProcesaItem keeps the
 * line's key and the classification's name in members before it calls Abrir, and CondicionLinea
 * and MostrarClaveItem read them from there. Box i of Nbx belongs to entry i of Campos(), so the
 * constructor, the control classes and the recalculation all depend on that one numbering. A
 * change of the coefficient or of the cash passes through the Change handler and ends in the
 * closing debt.
 */
#include "treasury/cashplan/frmDeudaExigibleItems.h"

#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/LiteralSQL.h"
#include "treasury/cashplan/ProgramacionCaja.h"

#include <QGridLayout>
#include <QGroupBox>

using controles::numberBox;

frmDeudaExigibleItems::frmDeudaExigibleItems(QWidget* padre)
    : VentanaLineaCaja(QStringLiteral("frmDeudaExigibleItems"), QStringLiteral("qmb_deuda_det"), padre) {
  Mtb2 = new controles::MyTextBox(RecDatos);
  Mtb2->setObjectName(QStringLiteral("Mtb(2)"));
  ArmadoVentana::EtiquetarControl(rejilla_, 2, QString::fromUtf8("Clasificación:"), Mtb2, 0);
  const char* const textos[] = {"Deuda Ex. al Inicio:", "Cuota:", "Coeficiente:", "Caja del Período:",
                                "Deuda Ex. al cierre:"};
  for (int i = 0; i < 8; ++i) {
    numberBox* n = ArmadoVentana::CrearControl(Nbx, i, QStringLiteral("Nbx(%1)").arg(i), RecDatos);
    // Boxes 0 to 2 carry the key (year, number, classification). They stay hidden and get no
    // label, limits or handler.
    if (i < 3) {
      n->hide();
      continue;
    }
    // Box 5 is the coefficient: four decimals, never negative, at most 99999. The amounts around
    // it have two decimals and may be negative.
    n->setDecimales(i == 5 ? 4 : 2);
    n->setPermiteNegativos(i != 5);
    n->setValorMax(plataforma::Decimal::desdeTextoOCero(i == 5 ? QStringLiteral("99999") : QStringLiteral("9999999999999")));
    // The captions start at box 3: it takes textos[0] and position 1, since the classification's
    // name has position 0.
    ArmadoVentana::EtiquetarControl(rejilla_, i, QString::fromUtf8(textos[i - 3]), n, i - 2);
    ArmadoVentana::EnterPasaAlSiguiente(*this, n);
    connect(n, &numberBox::Change, this, [this, i] {
      Cambio();
      // While cargando_ is set the boxes are being filled, and recalculating would replace the
      // stored closing debt. Writing box 7 cannot start a second recalculation, because only 5 and
      // 6 are tested.
      if (!cargando_ && (i == 5 || i == 6)) RecalcularCierre();
    });
  }
}

QStringList frmDeudaExigibleItems::Campos() const {
  return {QStringLiteral("Ejercicio"), QStringLiteral("numero"),      QStringLiteral("codigo_ga_ca_ec"),
          QStringLiteral("Deuda_inicio"), QStringLiteral("Cuota"),     QStringLiteral("Coeficiente"),
          QStringLiteral("Caja_periodo"), QStringLiteral("Deuda_cierre")};
}

// The three values together identify the line; without the classification the condition would
// cover all the lines of the statement.
QString frmDeudaExigibleItems::CondicionLinea() const {
  return QStringLiteral("Ejercicio = %1 AND numero = %2 AND codigo_ga_ca_ec = %3")
      .arg(plataforma::literalNumero(ejercicio_), plataforma::literalNumero(numero_),
           plataforma::literalNumero(codigo_));
}

void frmDeudaExigibleItems::MostrarClaveItem() {
  Nbx[0]->setValue(plataforma::Decimal(ejercicio_));
  Nbx[1]->setValue(plataforma::Decimal(numero_));
  Nbx[2]->setValue(plataforma::Decimal(codigo_));
  Mtb2->setText(descripcion_);
}

void frmDeudaExigibleItems::ProcesaItem(int Ejercicio, long long Numero, long long nCodigo_ga_ca_ec,
                                        const QString& descGa_ca_ec, bool Editable) {
  ejercicio_ = Ejercicio;
  numero_ = Numero;
  codigo_ = nCodigo_ga_ca_ec;
  descripcion_ = descGa_ca_ec;
  Abrir(Editable);
}

void frmDeudaExigibleItems::CargarControlesLocal() {
  const int clases[8] = {kInvisible, kInvisible, kInvisible, kSoloEscritura,
                         kSoloEscritura, kAltaYModificacion, kAltaYModificacion, kSoloEscritura};
  // The first three boxes are flagged apart as the key. clases must keep one entry per box, in the
  // order of Campos().
  for (int i = 0; i < 8; ++i) cl->AgregaControl(*Nbx[i], clases[i], i, i < 3, -1, i);
  cl->GetCamposINSERT();
  Func_NalvoGeneral::HabilitarControl(*Mtb2, false);
}

// With a start of 1000, an instalment of 200, a coefficient of 0.5 and cash of 300, box 7 gets
// 1000 + 200 x 0.5 - 300 = 800.
void frmDeudaExigibleItems::RecalcularCierre() {
  // An empty box counts as 0.
  Nbx[7]->setValue(ProgramacionCaja::DeudaCierre(Nbx[3]->Value(), Nbx[4]->Value(), Nbx[5]->Value(), Nbx[6]->Value()));
}
