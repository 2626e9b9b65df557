// The consult button's lookups of the header fields and the printing of
// income documents: the document itself and the listings of its resource
// or clearing lines (ImpresionIngresos).

#include "treasury/income/VentanaIngresos.h"

#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "reports/FrmImprimir.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/income/GrabacionIngresos.h"
#include "treasury/income/ImpresionIngresos.h"
#include "treasury/income/frmIngresosDINClearing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <memory>

namespace {

constexpr int kMensajeSinDependencias = 321;

// The print-choice dialog with its two options relabelled; nullopt when
// the user cancelled it.
std::unique_ptr<FrmImprimir> elegir(QWidget* padre, const QString& opcion1, const QString& opcion2, bool obs) {
  auto d = std::make_unique<FrmImprimir>(padre);
  d->Option1->setText(opcion1);
  d->Option2->setText(opcion2);
  d->CheckObs->setVisible(obs);
  d->Mostrar();
  // A non-zero Aceptar_Cancelar counts as a cancel and gives nullptr. Otherwise the dialog itself
  // is handed back, hidden or not, because the callers still read Option1, Option2 and CheckObs
  // from it.
  if (d->Aceptar_Cancelar != 0) return nullptr;
  return d;
}

}  // namespace

// A DIN is asked about twice: first report or document, then which lines to list. The other income
// windows go straight to the second question, since they have no document print here.
void VentanaIngresos::CmdImprimir_Click() {
  const QString titulo = QStringLiteral("Impresión de ") + cl->pfsNomLogicoTabla;
  if (esDIN()) {
    const auto primera = elegir(this, QStringLiteral("Reporte"), QStringLiteral("Documento de Ingreso"), false);
    repaint();
    if (!primera) return;
    const Ingresos::ClaveIngreso clave{EjercicioDoc, DocuTipoDoc, Mtb[3]->Text().toLongLong()};
    // Whatever is not Option1 prints the document, so leaving both options unchecked has the same
    // effect as choosing the second one.
    if (!primera->Option1->isChecked()) {
      Ingresos::ImprimirDocumentoIngreso(this, cl, clave, titulo);
      return;
    }
    const auto segunda = elegir(this, QStringLiteral("Recursos Percibidos"), QStringLiteral("Clearing"), true);
    // Here an accepted dialog with neither option checked prints nothing, unlike the first
    // question.
    if (!segunda || (!segunda->Option1->isChecked() && !segunda->Option2->isChecked())) return;
    // The observation is looked up only when the box is ticked, and a tick on a document without
    // one still passes false to the listing.
    const bool obs = segunda->CheckObs->isChecked() && Ingresos::ExisteObservacion(clave);
    Ingresos::ImprimirListadoDIN(this, cl, clave, segunda->Option2->isChecked(), obs, titulo);
    return;
  }
  const auto d = elegir(this, QStringLiteral("Recursos Percibidos"), QStringLiteral("Clearing"), true);
  if (!d || (!d->Option1->isChecked() && !d->Option2->isChecked())) return;
  // The collection window lists its documents of the working year.
  const Ingresos::ClaveIngreso clave{EjercicioActual, DocuTipoDoc, DocuNroDoc};
  // The observation is sought by the year, type and number on the screen, while the listing below
  // uses clave, whose year is EjercicioActual.
  const bool obs = d->CheckObs->isChecked() &&
                   Ingresos::ExisteObservacion({Mtb[0]->Text().toInt(), codigoCombo(2), Mtb[3]->Text().toLongLong()});
  Ingresos::ImprimirListadoREDO(this, cl, clave, d->Option2->isChecked(), obs, titulo);
}

void VentanaIngresos::CmdConsultar_Click() {
  // pfControlConsultar names the field to look up, and the chain below compares it with the
  // window's controls. Branches that move the focus themselves return; the others reach the common
  // ending, which puts the focus back on the field.
  QWidget* control = cl ? cl->pfControlConsultar.data() : nullptr;
  if (!control) return;
  // The positions of these two controls differ between income windows, so they come from the
  // variant instead of being fixed numbers like Mtb[3].
  const int boca = variante().bocaRecauda;
  const int juris = variante().jurisdiccion;
  auto* din = qobject_cast<frmIngresosDINClearing*>(this);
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
  } else if (control == Mtb[3]) {
    // The number of a document of the window's type, which is then shown.
    QString tipo = variante().tipo;
    // The condition is built from tipo before the call, because ConsultarIngreso takes tipo by
    // reference and may leave another value in it.
    const QString previa = QStringLiteral("Docu_tipo='") + tipo + QLatin1Char('\'');
    const auto numero = ConsultarIngreso(tipo, cl->pfEstadoABM, previa);
    // An empty optional means that the filter window could not be created and the user has already
    // been told. A zero means that no document came back, and then only the focus is restored.
    if (!numero) return;
    if (*numero != 0) {
      Mtb[3]->setText(QString::number(*numero));
      EntradaEnSeccion(0, true, true);
    }
  } else if (din && (control == Mtb[10] || control == Cbo[9])) {
    // The document to regularise: any DIN or REDO still in force.
    QString tipo = QStringLiteral("RO");
    // No condition is passed, so the search is not limited to one type. The starting "RO" goes in
    // by reference, and whatever tipo holds afterwards selects the entry of Cbo[9] that must match
    // the number.
    const auto numero = ConsultarIngreso(tipo, kModificando, {});
    if (!numero) return;
    if (*numero != 0) {
      Mtb[10]->setText(QString::number(*numero));
      Cbo[9]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[9], tipo));
      din->AsignarNumeroProvisorio();
      EntradaEnSeccion(4, true, true);
      return;
    }
  } else if (control == Mtb[size_t(juris)]) {
    std::unique_ptr<VentanaABM> arbol(RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmJurisdicciones"), this));
    if (!arbol) {
      RegistroVentanas::AvisarNoDisponible();
      return;
    }
    QString elegido;
    // release() gives up ownership before the call, so this method must not use or delete the tree
    // window afterwards.
    const QString codigo = Func_NalvoInvocaciones::SeleccionarJurisdiccion(
        this, arbol.release(), Mtb[size_t(juris)]->Text(), elegido, true, false);
    if (!codigo.isEmpty()) {
      // The code is cut to 10 characters. The name starts at position 13 of the chosen text, so a
      // text of 40 characters leaves its last 27 as the name.
      Mtb[size_t(juris)]->setText(codigo.left(10));
      Mtb[size_t(variante().descJurisdiccion)]->setText(elegido.mid(13, 255));
      if (din) {
        // In a DIN the next field to fill is the dependency, so the focus goes to Mtb[8]. The
        // return below keeps the common ending from pulling it back to the jurisdiction.
        EntradaEnSeccion(3, true, true);
        Func_NalvoGeneral::DarFoco(Mtb[8]);
      } else {
        EntradaEnSeccion(1, true, true);
      }
      return;
    }
  } else {
    return;
  }
  // This is reached after a successful lookup and also when nothing was chosen. Entering a section
  // may have disabled the field, hence the test before giving it the focus and putting the caret
  // after its text.
  if (control->isVisible() && control->isEnabled()) {
    Func_NalvoGeneral::DarFoco(control);
    if (auto* caja = qobject_cast<controles::MyTextBox*>(control)) caja->setSelStart(caja->Text().size());
  }
}

std::optional<int> VentanaIngresos::ConsultarIngreso(QString& tipo, int estadoABM, const QString& condiciones) {
  std::unique_ptr<VentanaFiltro> filtro(
      RegistroVentanas::Crear<VentanaFiltro>(QStringLiteral("frmFiltroingresosRedoDin"), this));
  if (!filtro) {
    RegistroVentanas::AvisarNoDisponible();
    return std::nullopt;
  }
  return Glob_QMB::SeleccionarIngreso(*filtro, QStringLiteral("CONSULTA_INGRESOS"), estadoABM, tipo, condiciones);
}

bool frmIngresosDINClearing::CumpleCondicionesSeleccionNodo(int&, QString& Texto, const QString& NombreTarea) {
  // Only the jurisdiction tree has a condition: a node is accepted when at least one row of
  // Dependencias belongs to it. Nodes of other trees pass without a query.
  if (NombreTarea != QLatin1String("JURISDICCIONES")) return true;
  const QString cuenta = QStringLiteral("SELECT COUNT(1) FROM ") +
                        Func_NalvoOwner::CalificarConOwner(QStringLiteral("Dependencias")) +
                        QStringLiteral(" WHERE jurisdiccion =") + plataforma::literalTextoSiempre(Texto);
  const long long dependencias = Func_NalvoGeneral::ObtenerValorSQL(cuenta).entero();
  if (dependencias >= 1) return true;
  Func_NalvoErrores::MostrarMensaje(kMensajeSinDependencias);
  return false;
}
