// The income-by-collection window: its header, its two sections and the
// cover number, and the description of the jurisdiction.

#include "treasury/income/frmIngresosRecaudacionClearing.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/Globales.h"

#include <QComboBox>
#include <QGridLayout>

using controles::MyTextBox;
using Func_NalvoGeneral::DarFoco;
using Func_NalvoGeneral::HabilitarControl;
using Func_NalvoGeneral::VisibleEnVentana;

namespace {

// The numbers after the grid columns are control indexes. Up to 11 they equal the position in the
// column list, counted from 0: "jurisdiccion" is 6, "estado" 7, "fecha_anul" 11. The
// jurisdiction's description (12), the observation (14) and the clearing label (78) lie past the
// list because they have no column in it. Moving a column means changing its index here, in the
// constructor and in RegistrarControlesCabecera.
const VentanaIngresos::Variante& varianteREDO() {
  static const VentanaIngresos::Variante v{
      QStringLiteral("REDO"),
      {QStringLiteral("ejercicio"), QStringLiteral("nro_orden"), QStringLiteral("docu_tipo"),
       QStringLiteral("docu_nro"), QStringLiteral("fecha_doc"), QStringLiteral("boca_recauda"),
       QStringLiteral("jurisdiccion"), QStringLiteral("estado"), QStringLiteral("docu_tipo_regulador"),
       QStringLiteral("docu_nro_regulador"), QStringLiteral("fecha_de_registro"), QStringLiteral("fecha_anul")},
      {{"CodigoPE", "Código", 6},
       {"DenominacionPE", "Denominación", 23},
       {"forma_de_pago", "Forma de Pago", 25},
       {"clearing", "", 0},
       {"importe", "Importe", 7},
       {"Nro_Orden", "", 0},
       {"Tipo_Rec", "", 0},
       {"estado_recurso", "", 0}},
      6,   // jurisdiction
      12,  // its description
      7,   // state
      8,   // regularising document's type
      10,  // registration date
      11,  // annulment date
      5,   // collection point
      14,  // observation
      78,  // clearing position label
      true};
  return v;
}

}  // namespace

frmIngresosRecaudacionClearing::frmIngresosRecaudacionClearing(QWidget* padre) : VentanaIngresos(varianteREDO(), padre) {
  setObjectName(QStringLiteral("frmIngresosRecaudacionClearing"));
  setWindowTitle(QStringLiteral("Ingresos por recaudación"));
  // The controls must exist before they are placed; each index appears in one group only, and the
  // collection point, 5, stands apart as the code-and-description box.
  crearControles({0, 1, 3, 6, 9, 12}, {2, 7, 8}, {4, 10, 11}, 5);
  armarFilaNumero(QStringLiteral("MtbTapa13"), QStringLiteral("cmdDocumRelac"));
  // The description holds free text from the table, so this box must accept every character.
  Mtb[12]->setKeysValidos(TodosLosCaracteres());
  ubicar(4, QStringLiteral("Fecha del Documento:"), Dtb[4], 1, 0);
  ubicar(10, QStringLiteral("Fecha de registro:"), Dtb[10], 1, 2);
  ubicar(7, QStringLiteral("Estado:"), Cbo[7], 1, 4);
  ubicar(11, QStringLiteral("Fecha de Anulación:"), Dtb[11], 1, 6);
  ubicar(5, QStringLiteral("Boca recaudadora:"), Ctb[5], 2, 0, 3);
  ubicar(8, QStringLiteral("por:"), Cbo[8], 2, 4);
  ubicar(9, QStringLiteral("Nº:"), Mtb[9], 2, 6);
  ubicar(6, QStringLiteral("Jurisdicción:"), Mtb[6], 3, 0);
  grillaCabecera()->addWidget(Mtb[12], 3, 2, 1, 6);

  for (QWidget* w : {static_cast<QWidget*>(Mtb[3]), static_cast<QWidget*>(Mtb[6])}) ConectarControlAConsultar(w);
  // Comes last, when all header controls have been created and placed.
  conectarCabecera();
}

void frmIngresosRecaudacionClearing::RegistrarControlesCabecera() {
  // Rows follow the variant's column order. Year and order number form the key. The number can be
  // entered only while adding, and the fields marked kSoloEscritura are filled by the program.
  // Mtb[12] is left out because its text is looked up and not stored.
  registrarCabecera({{Mtb[0], 0, kSoloEscritura, true, -1},
                     {Mtb[1], 1, kSoloEscritura, true, -1},
                     {&adaptador(2), 2, kSoloEscritura, false, -1},
                     {Mtb[3], 3, kSoloAlta, false, -1},
                     {Dtb[4], 4, kAltaYModificacion, false, kAutomaticaYVentana},
                     {Ctb[5], 5, kAltaYModificacion, false, -1},
                     {Mtb[6], 6, kAltaYModificacion, false, kAutomaticaYVentana},
                     {&adaptador(7), 7, kSoloEscritura, false, -1},
                     {&adaptador(8), 8, kSoloEscritura, false, -1},
                     {Mtb[9], 9, kSoloEscritura, false, -1},
                     {Dtb[10], 10, kSoloEscritura, false, -1},
                     {Dtb[11], 11, kSoloEscritura, false, -1}});
  // A document that has not been annulled has no annulment date, so this box must be able to hold
  // null.
  Dtb[11]->setPermiteValueNull(true);
}

void frmIngresosRecaudacionClearing::ConfigurarCampos() {
  VentanaIngresos::ConfigurarCampos();
  // The cover number is limited to digits, ten at most.
  MtbTapa->setKeysValidos(QStringLiteral("0123456789"));
  MtbTapa->setAlignment(1);
  MtbTapa->setMaxLength(10);
}

void frmIngresosRecaudacionClearing::PrimeraActivacion() {
  HabilitarControl(*Mtb[12], false);
  MtbObs[14]->setText(QString());
  MtbObs[14]->setEnabled(false);
  bSavepointEstablecido = false;
}

// ---------------------------------------------------------------------------
// Sections

void frmIngresosRecaudacionClearing::HabilitarSeccion(int Seccion, bool Habilitar, bool DeshabilitarOtras,
                                                      bool ConFoco) {
  // The inner calls pass false for DeshabilitarOtras, so the recursion stops after one level.
  // Enabling section 1 this way first disables section 0; a section number outside 0 and 1
  // disables both.
  if (DeshabilitarOtras)
    for (int i = 0; i <= 1; ++i)
      if (i != Seccion) HabilitarSeccion(i, false, false, true);
  // Focus moves only when a section is being enabled, and below only if its first control is
  // visible.
  const bool foco = Habilitar && ConFoco;
  if (Seccion == 0) {
    HabilitarControl(*Mtb[3], Habilitar);
    // Depends on the operation and not on Habilitar: the cover box stays in view throughout an
    // addition, even when section 0 is disabled.
    MtbTapa->setVisible(TipoOperacion == 1);
    if (VisibleEnVentana(Mtb[3]) && foco) DarFoco(Mtb[3]);
  } else if (Seccion == 1) {
    HabilitarControl(*Dtb[4], Habilitar);
    HabilitarControl(*Ctb[5], Habilitar);
    HabilitarControl(*Mtb[6], Habilitar);
    if (VisibleEnVentana(Dtb[4]) && foco) DarFoco(Dtb[4]);
  }
}

void frmIngresosRecaudacionClearing::EntradaEnSeccion(int Seccion, bool MuestraCartel, bool LlamadoDesdeMaestro) {
  if (!cl) return;
  if (Seccion == 0) {
    // While adding, Mtb[3] is normally filled by section 3 with the provisional number, so Enter
    // in the cover box passes this test. If the document exists, the user is told, the query is
    // logged and focus returns to the cover box with section 1 still closed. Otherwise the number
    // is locked and the date, collection point and jurisdiction open, with the detail buttons off.
    if (TipoOperacion == 1 && !Mtb[3]->Text().isEmpty()) {
      if (ExisteDocumento()) {
        Func_NalvoErrores::MostrarMensaje(1);
        Func_NalvoLogs::GrabarLogErrorSQL(QStringLiteral("QMB"), querySeguimiento, UltimoMensaje);
        DarFoco(MtbTapa);
      } else {
        HabilitarSeccion(0, false, false, true);
        HabilitarSeccion(1, true, false, true);
        for (int d : {0, 1, 2}) HabilitarBotonesDetalle(false, false, d);
      }
    }
    if ((cl->IsBuscando() && !Mtb[3]->Text().isEmpty()) || cl->IsModificando()) {
      // The key is saved before the load because the load takes its year, type and number from the
      // document's key fields.
      GuardarClaveDocumento(false);
      LevantaMaestroLocal(EjercicioDoc, DocuTipoDoc, DocuNroDoc, LlamadoDesdeMaestro, MuestraCartel);
    }
  } else if (Seccion == 3 && TipoOperacion == 1) {
    // The start of the cover number: the number box keeps the provisional one.
    HabilitarControl(*MtbTapa, true);
    // Disabled so that the provisional number cannot be typed over; the user's number goes into
    // the cover box, which is emptied and given focus.
    HabilitarControl(*Mtb[3], false);
    MtbTapa->setVisible(true);
    Mtb[3]->setText(QString::number(Func_NalvoSecuencias::NumeroProvisorio()));
    MtbTapa->setText(QString());
    DarFoco(MtbTapa);
  }
}

// ---------------------------------------------------------------------------
// Header fields

void frmIngresosRecaudacionClearing::MostrarDescripciones(bool SoloBlanquear) {
  // Blanked before the lookup, so the description of the previous jurisdiction never stays beside
  // a new code.
  Func_NalvoGeneral::BlanquearControl(*Mtb[12]);
  if (SoloBlanquear) return;
  // Only selectable jurisdictions are searched, so the code of a non-selectable one matches no
  // row.
  Mtb[12]->setText(Func_NalvoSQL::ValorCampoTabla(
      QStringLiteral("Jurisdicciones"), QStringLiteral("denominacion"),
      QStringLiteral("jurisdiccion=") + plataforma::literalTextoSiempre(Mtb[6]->Text()) +
          QStringLiteral(" AND seleccionable='S'")));
}

void frmIngresosRecaudacionClearing::Mtb_Change(int Index) {
  VentanaIngresos::Mtb_Change(Index);
  // Covers changes made by the program or a lookup as well as typing, keeping code and description
  // together.
  if (Index == 6) MostrarDescripciones(false);
}

void frmIngresosRecaudacionClearing::Mtb_KeyDown(int Index, int& KeyCode, int Shift) {
  VentanaIngresos::Mtb_KeyDown(Index, KeyCode, Shift);
  if (Index != 6) return;
  // Works on a copy so the caller's KeyCode is untouched. Codes 8 and 46 are translated because Qt
  // numbers Backspace and Delete differently; 46 would otherwise mean the full stop. Digits need
  // no translation: "5" is 53 in both.
  int tecla = KeyCode;
  if (tecla == 8) tecla = Qt::Key_Backspace;
  else if (tecla == 46) tecla = Qt::Key_Delete;
  if (Func_NalvoGeneral::EsTeclaDeEdicion(tecla, QStringLiteral("0123456789"), Qt::NoModifier))
    MostrarDescripciones(false);
}

void frmIngresosRecaudacionClearing::Mtb_Enter(int Index) {
  // Enter on the number is handled wholly here and does not reach the base class. While searching,
  // focus returns to the number so another document can be looked up at once.
  if (Index == 3) {
    EntradaEnSeccion(0, true, true);
    if (cl && cl->IsBuscando()) DarFoco(Mtb[3]);
    return;
  }
  VentanaIngresos::Mtb_Enter(Index);
}

void frmIngresosRecaudacionClearing::MtbTapa_GotFocus() { setTextoPanel(1, QStringLiteral("Ingrese Nº")); }

void frmIngresosRecaudacionClearing::MtbTapa_LostFocus() { setTextoPanel(1, QString()); }

// Takes the same path as Enter on the number box: section 0 checks the document and, if it is new,
// opens section 1.
void frmIngresosRecaudacionClearing::MtbTapa_Enter() { EntradaEnSeccion(0, true, true); }
