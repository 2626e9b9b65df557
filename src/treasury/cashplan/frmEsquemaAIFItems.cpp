/*
 * Edits the amounts of one line of a scheme, stored in qmb_ahorro_det. The window is built once
 * with boxes for twelve periods, and CargarControlesLocal then adapts it to the line: how many
 * periods exist and from which one on they can be corrected. ProcesaItem therefore stores the key,
 * the number of periods and the first estimated one before it calls Abrir. Boxes 0 to 3 are the
 * key and box k + 3 is period k, the same order as in Campos().
 */
#include "treasury/cashplan/frmEsquemaAIFItems.h"

#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "platform/LiteralSQL.h"
#include "treasury/cashplan/ProgramacionCaja.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using controles::numberBox;

frmEsquemaAIFItems::frmEsquemaAIFItems(QWidget* padre)
    : VentanaLineaCaja(QStringLiteral("frmEsquemaAIFItems"), QStringLiteral("qmb_ahorro_det"), padre) {
  for (int i = 0; i < 16; ++i) {
    numberBox* n = ArmadoVentana::CrearControl(Nbx, i, QStringLiteral("Nbx(%1)").arg(i), RecDatos);
    // The key boxes (year, number, section, order) stay hidden and have no entry in etiquetas_.
    if (i < 4) {
      n->hide();
      continue;
    }
    n->setDecimales(2);
    n->setPermiteNegativos(true);
    n->setValorMax(plataforma::Decimal::desdeTextoOCero(QStringLiteral("9999999999999.99")));
    // Box 4 is period 1 at position 0, box 15 is period 12 at position 11. The caption is
    // provisional, as CargarControlesLocal writes the one that suits the periodicity.
    etiquetas_[i] = ArmadoVentana::EtiquetarControl(rejilla_, i, QStringLiteral("Período %1:").arg(i - 3), n, i - 4);
    ArmadoVentana::EnterPasaAlSiguiente(*this, n);
    connect(n, &numberBox::Change, this, [this] { Cambio(); });
  }
}

QStringList frmEsquemaAIFItems::Campos() const {
  QStringList c{QStringLiteral("Ejercicio"), QStringLiteral("numero"), QStringLiteral("seccion"),
                QStringLiteral("orden")};
  // All twelve value fields are listed whatever the periodicity, so the positions of the boxes
  // never shift.
  for (int k = 1; k <= 12; ++k) c << ProgramacionCaja::NombreCampoValor(k);
  return c;
}

// Section and order complete the key: year and number alone would cover the whole scheme.
QString frmEsquemaAIFItems::CondicionLinea() const {
  return QStringLiteral("Ejercicio = %1 AND numero = %2 AND Seccion = %3 AND orden = %4")
      .arg(plataforma::literalNumero(ejercicio_), plataforma::literalNumero(numero_),
           plataforma::literalNumero(seccion_), plataforma::literalNumero(orden_));
}

void frmEsquemaAIFItems::MostrarClaveItem() {
  Nbx[0]->setValue(plataforma::Decimal(ejercicio_));
  Nbx[1]->setValue(plataforma::Decimal(numero_));
  Nbx[2]->setValue(plataforma::Decimal(seccion_));
  Nbx[3]->setValue(plataforma::Decimal(orden_));
}

void frmEsquemaAIFItems::ProcesaItem(int Ejercicio, long long Numero, int nSeccion, int Orden, int nPeriodo,
                                     int nEstimado, bool Editable) {
  ejercicio_ = Ejercicio;
  numero_ = Numero;
  seccion_ = nSeccion;
  orden_ = Orden;
  periodos_ = nPeriodo;
  estimado_ = nEstimado;
  Abrir(Editable);
  for (int i = 4; i < 16; ++i) Nbx[i]->setValue(plataforma::Decimal());
}

// Depends on periodos_ and estimado_ being set already; with their initial 0 every period would be
// hidden.
void frmEsquemaAIFItems::CargarControlesLocal() {
  for (int i = 0; i < 4; ++i) cl->AgregaControl(*Nbx[i], kInvisible, i, true, -1, i);
  for (int k = 1; k <= 12; ++k) {
    const int i = k + 3;
    // Actual periods are shown, estimated ones corrected, missing ones hidden.
    const int clase = k > periodos_ ? kInvisible : k < estimado_ ? kSoloEscritura : kAltaYModificacion;
    // With periodos_ = 4 and estimado_ = 3, periods 1 and 2 are read-only, 3 and 4 can be
    // corrected and 5 to 12 are hidden. With estimado_ = 5 none can be corrected. Visibility is
    // set both ways, so a box hidden for one line returns for another.
    Nbx[i]->setVisible(k <= periodos_);
    etiquetas_[i]->setVisible(k <= periodos_);
    etiquetas_[i]->setText(ProgramacionCaja::TituloColumnaValor(periodos_, k) + QLatin1Char(':'));
    cl->AgregaControl(*Nbx[i], clase, i, false, -1, i);
    // A period the scheme lacks stays empty.
    if (k > periodos_) cl->Controles->SetItemArray(5, *Nbx[i], true);
  }
  cl->GetCamposINSERT();
}
