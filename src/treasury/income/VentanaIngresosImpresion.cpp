// The consult button's lookups of the header fields and the printing of
// income documents: the document itself and the listings of its resource
// or clearing lines (ImpresionIngresos).

#include "treasury/income/VentanaIngresos.h"

#include "controls/ComboTextBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "reports/FrmImprimir.h"
#include "startup/Globales.h"
#include "treasury/income/GrabacionIngresos.h"
#include "treasury/income/ImpresionIngresos.h"

#include <QCheckBox>
#include <QRadioButton>
#include <memory>

namespace {

// The print-choice dialog with its two options relabelled; nullopt when
// the user cancelled it.
std::unique_ptr<FrmImprimir> elegir(QWidget* padre, const QString& opcion1, const QString& opcion2, bool obs) {
  auto d = std::make_unique<FrmImprimir>(padre);
  d->Option1->setText(opcion1);
  d->Option2->setText(opcion2);
  d->CheckObs->setVisible(obs);
  d->Mostrar();
  if (d->Aceptar_Cancelar != 0) return nullptr;
  return d;
}

}  // namespace

void VentanaIngresos::CmdImprimir_Click() {
  const QString titulo = QStringLiteral("Impresión de ") + cl->pfsNomLogicoTabla;
  if (esDIN()) {
    const auto primera = elegir(this, QStringLiteral("Reporte"), QStringLiteral("Documento de Ingreso"), false);
    repaint();
    if (!primera) return;
    const Ingresos::ClaveIngreso clave{EjercicioDoc, DocuTipoDoc, Mtb[3]->Text().toLongLong()};
    if (!primera->Option1->isChecked()) {
      Ingresos::ImprimirDocumentoIngreso(this, cl, clave, titulo);
      return;
    }
    const auto segunda = elegir(this, QStringLiteral("Recursos Percibidos"), QStringLiteral("Clearing"), true);
    if (!segunda || (!segunda->Option1->isChecked() && !segunda->Option2->isChecked())) return;
    const bool obs = segunda->CheckObs->isChecked() && Ingresos::ExisteObservacion(clave);
    Ingresos::ImprimirListadoDIN(this, cl, clave, segunda->Option2->isChecked(), obs, titulo);
    return;
  }
  const auto d = elegir(this, QStringLiteral("Recursos Percibidos"), QStringLiteral("Clearing"), true);
  if (!d || (!d->Option1->isChecked() && !d->Option2->isChecked())) return;
  // The collection window lists its documents of the working year.
  const Ingresos::ClaveIngreso clave{EjercicioActual, DocuTipoDoc, DocuNroDoc};
  const bool obs = d->CheckObs->isChecked() &&
                   Ingresos::ExisteObservacion({Mtb[0]->Text().toInt(), codigoCombo(2), Mtb[3]->Text().toLongLong()});
  Ingresos::ImprimirListadoREDO(this, cl, clave, d->Option2->isChecked(), obs, titulo);
}

void VentanaIngresos::CmdConsultar_Click() {
  QWidget* control = cl ? cl->pfControlConsultar.data() : nullptr;
  if (!control) return;
  const int boca = variante().bocaRecauda;
  if (Ctb[size_t(boca)] && control == Ctb[size_t(boca)]) {
    Func_NalvoInvocaciones::SeleccionarParametrica(QStringLiteral("Boca Recaudadora"), QStringLiteral("BOCA_RECAUDADORA"),
                                                   QStringLiteral("BOCA_RECAUDADORA"), *control);
  } else if (esDIN() && control == Mtb[8]) {
    const QString elegido = Func_NalvoInvocaciones::SeleccionarDependencia(
        Mtb[7]->Text(), Mtb[8]->Text() + u';' + Mtb[8]->Text(), QStringLiteral("DEPENDENCIAS"), this);
    if (!elegido.isEmpty()) {
      Mtb[8]->setText(elegido);
      EntradaEnSeccion(1, true, true);
    }
  } else {
    // The number, jurisdiction and regularised-document lookups need the
    // income filter and the jurisdictions' windows of their subsystems.
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  if (control->isVisible() && control->isEnabled()) Func_NalvoGeneral::DarFoco(control);
}
