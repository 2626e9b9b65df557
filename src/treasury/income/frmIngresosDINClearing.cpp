// The other-income window: its header, its five sections, the kind of
// income, the document to regularise and the descriptions of the
// jurisdiction and the issuing unit.

#include "treasury/income/frmIngresosDINClearing.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoLogs.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/Func_NalvoSecuencias.h"
#include "startup/Func_NalvoSeguimiento.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"

#include <QComboBox>
#include <QGridLayout>

using controles::MyTextBox;
using Func_NalvoGeneral::DarFoco;
using Func_NalvoGeneral::HabilitarControl;
using Func_NalvoGeneral::VisibleEnVentana;

namespace {

// What the issuing-unit box takes: capitals with Ñ and the accented ones,
// the blank, signs, the at sign, the double quote and the digits.
const QString kEmitente = QStringLiteral(
    "ABCDEFGHIJKLMNÑOPQRSTUVWXYZÁÉÍÓÚÜ .,;:+-*/=!¡#$()¿?´\\%&[]<>_°º|^{}¦@\"0123456789");

// Built on the first call and kept for the whole run, so the reference stays valid for each window
// that uses it. A field's position in the list is also the index of its header control:
// jurisdiccion is the eighth name, hence Mtb[7], and tipo_de_ingreso the fourteenth, hence
// Cbo[13]. Inserting a name in the middle would shift the later ones away from their controls and
// from the positions given further down. Detail columns with no title and width 0 are read with
// the line but given no room in the grid.
const VentanaIngresos::Variante& varianteDIN() {
  static const VentanaIngresos::Variante v{
      QStringLiteral("DIN"),
      {QStringLiteral("ejercicio"), QStringLiteral("nro_orden"), QStringLiteral("docu_tipo"),
       QStringLiteral("docu_nro"), QStringLiteral("fecha_doc"), QStringLiteral("fecha_de_registro"),
       QStringLiteral("boca_recauda"), QStringLiteral("jurisdiccion"), QStringLiteral("dependencia"),
       QStringLiteral("docu_tipo_regulado"), QStringLiteral("docu_nro_regulado"),
       QStringLiteral("docu_tipo_regulador"), QStringLiteral("docu_nro_regulador"),
       QStringLiteral("tipo_de_ingreso"), QStringLiteral("contribuyente"), QStringLiteral("nro_contrib"),
       QStringLiteral("estado"), QStringLiteral("fecha_anul")},
      {{"Concepto_DI", "Concepto", 6},
       {"Partida", "Partida", 4},
       {"CodigoPE", "Código", 6},
       {"DenominacionPE", "Denominación", 17},
       {"forma_de_pago", "Forma de Pago", 24},
       {"clearing", "", 0},
       {"importe", "Importe", 7},
       {"estado_recurso", "", 0},
       {"Nro_Orden", "", 0},
       {"Tipo_Rec", "", 0}},
      7,   // jurisdiction
      19,  // its description
      16,  // state
      11,  // regularising document's type
      5,   // registration date
      17,  // annulment date
      6,   // collection point
      18,  // observation
      17,  // clearing position label
      false};
  return v;
}

}  // namespace

// The plain window is the general constructor run with the DIN description; another variant can
// pass its own and reuse the same layout.
frmIngresosDINClearing::frmIngresosDINClearing(QWidget* padre) : frmIngresosDINClearing(varianteDIN(), padre) {}

frmIngresosDINClearing::frmIngresosDINClearing(const Variante& variante, QWidget* padre)
    : VentanaIngresos(variante, padre) {
  setObjectName(QStringLiteral("frmIngresosDINClearing"));
  setWindowTitle(QStringLiteral("Otros Ingresos"));
  // The controls must exist before the lines below place and connect them. The lists give the
  // indexes of the text boxes, the combos and the date boxes, and 6 is the one ComboTextBox; each
  // index belongs to one kind only, so Mtb[9] or Cbo[7] is not a control of this window.
  crearControles({0, 1, 3, 7, 8, 10, 12, 14, 15, 19, 20}, {2, 9, 11, 13, 16}, {4, 5, 17}, 6);
  armarFilaNumero(QStringLiteral("MtbTapa"), QStringLiteral("CmdDocuRelacionados"));
  MtbTapa->setEnabled(false);
  for (int i : {19, 20}) Mtb[size_t(i)]->setKeysValidos(TodosLosCaracteres());
  QGridLayout* g = grillaCabecera();
  ubicar(4, QStringLiteral("Fecha del Documento:"), Dtb[4], 1, 0);
  ubicar(5, QStringLiteral("Fecha de registro:"), Dtb[5], 1, 2);
  ubicar(16, QStringLiteral("Estado:"), Cbo[16], 1, 4);
  // The label number differs from the control's index here: varianteDIN gives 17 to the label of
  // the clearing position, so the annulment date, Dtb[17], uses 18.
  ubicar(18, QStringLiteral("Fecha de Anulación:"), Dtb[17], 1, 6);
  ubicar(6, QStringLiteral("Boca recaudadora:"), Ctb[6], 2, 0, 3);
  ubicar(13, QStringLiteral("Tipo de ingreso:"), Cbo[13], 2, 4);
  ubicar(7, QStringLiteral("Jurisdicción:"), Mtb[7], 3, 0);
  g->addWidget(Mtb[19], 3, 2, 1, 6);
  ubicar(8, QStringLiteral("Emitente:"), Mtb[8], 4, 0);
  g->addWidget(Mtb[20], 4, 2, 1, 6);
  ubicar(9, QStringLiteral("del:"), Cbo[9], 5, 0);
  ubicar(10, QStringLiteral("Nº:"), Mtb[10], 5, 2);
  ubicar(11, QStringLiteral("por:"), Cbo[11], 5, 4);
  ubicar(12, QStringLiteral("Nº:"), Mtb[12], 5, 6);
  ubicar(14, QStringLiteral("Contribuyente:"), Mtb[14], 6, 0, 5);
  ubicar(15, QStringLiteral("Nº:"), Mtb[15], 6, 6);

  // The boxes the consult button looks up.
  for (QWidget* w : {static_cast<QWidget*>(Mtb[3]), static_cast<QWidget*>(Mtb[7]), static_cast<QWidget*>(Mtb[8]),
                     static_cast<QWidget*>(Mtb[10]), static_cast<QWidget*>(Cbo[9])})
    ConectarControlAConsultar(w);
  conectarCabecera();
}

// Ties each header control to its field position in varianteDIN, with its edit mode and
// validation. All 18 fields appear once, but not in numeric order: the kind of income (13) comes
// before the document to regularise (9 and 10), as it does in the sections. Combos are registered
// through their adapter, not directly.
void frmIngresosDINClearing::RegistrarControlesCabecera() {
  registrarCabecera({{Mtb[0], 0, kSoloEscritura, true, -1},
                     {Mtb[1], 1, kSoloEscritura, true, -1},
                     {&adaptador(2), 2, kSoloEscritura, false, -1},
                     {Mtb[3], 3, kSoloAlta, false, kSinValidacion},
                     {Dtb[4], 4, kAltaYModificacion, false, -1},
                     {Dtb[5], 5, kSoloEscritura, false, kAutomaticaYVentana},
                     {Ctb[6], 6, kAltaYModificacion, false, -1},
                     {Mtb[7], 7, kAltaYModificacion, false, kAutomaticaYVentana},
                     {Mtb[8], 8, kAltaYModificacion, false, kAutomaticaYVentana},
                     {&adaptador(13), 13, kSoloAlta, false, kValidacionVentana},
                     {&adaptador(9), 9, kAltaYModificacion, false, kValidacionVentana},
                     {Mtb[10], 10, kAltaYModificacion, false, kValidacionVentana},
                     {&adaptador(16), 16, kSoloEscritura, false, kValidacionVentana},
                     {&adaptador(11), 11, kAltaYModificacion, false, kValidacionVentana},
                     {Mtb[12], 12, kAltaYModificacion, false, kValidacionVentana},
                     {Mtb[14], 14, kSoloEscritura, false, -1},
                     {Mtb[15], 15, kSoloEscritura, false, -1},
                     {Dtb[17], 17, kSoloEscritura, false, -1}});
}

// Each combo is cleared before it is filled, so a second call does not duplicate entries, and is
// left at -1 so that no kind counts as chosen. "Deuda interna" must stay last, at index 2:
// AjustarTiposDeIngreso removes it by that position.
void frmIngresosDINClearing::CargarCombos() {
  VentanaIngresos::CargarCombos();
  for (int i : {9}) {
    Cbo[size_t(i)]->clear();
    controles::agregarItemCombo(*Cbo[size_t(i)], QStringLiteral("DIN"), QStringLiteral("DIN"));
    controles::agregarItemCombo(*Cbo[size_t(i)], QStringLiteral("REDO"), QStringLiteral("REDO"));
    Cbo[size_t(i)]->setCurrentIndex(-1);
  }
  QComboBox* tipos = Cbo[13];
  tipos->clear();
  controles::agregarItemCombo(*tipos, QStringLiteral("Normal"), QStringLiteral("N"));
  controles::agregarItemCombo(*tipos, QStringLiteral("Regularizador"), QStringLiteral("R"));
  controles::agregarItemCombo(*tipos, QStringLiteral("Deuda interna"), QStringLiteral("D"));
  tipos->setCurrentIndex(-1);
}

void frmIngresosDINClearing::ConfigurarCampos() {
  VentanaIngresos::ConfigurarCampos();
  Mtb[8]->setKeysValidos(kEmitente);
  // The annulment date may be empty, as it is for a document that has not been annulled.
  Dtb[17]->setPermiteValueNull(true);
  // Shown only: whatever the document holds.
  for (int i : {14, 15}) Mtb[size_t(i)]->setKeysValidos(TodosLosCaracteres());
}

// Boxes 19 and 20 are filled by MostrarDescripciones from the codes in 7 and 8, so they are not
// open to typing.
void frmIngresosDINClearing::PrimeraActivacion() {
  MtbTapa->setEnabled(false);
  for (int i : {19, 20}) HabilitarControl(*Mtb[size_t(i)], false);
  MtbObs[18]->setText(QString());
}

bool frmIngresosDINClearing::EsRegularizador() const { return codigoCombo(13) == QLatin1String("R"); }

// ---------------------------------------------------------------------------
// Sections

void frmIngresosDINClearing::HabilitarSeccion(int Seccion, bool Habilitar, bool DeshabilitarOtras, bool ConFoco) {
  // Turns off only sections 0 and 1, whatever the section asked for; 2, 3 and 4 have to be closed
  // by the caller. The inner call passes false for DeshabilitarOtras, so it does not go any
  // deeper.
  if (DeshabilitarOtras)
    for (int i = 0; i <= 1; ++i)
      if (i != Seccion) HabilitarSeccion(i, false, false, true);
  // Focus moves only when a section is being opened; closing one with ConFoco true leaves it where
  // it was.
  const bool foco = Habilitar && ConFoco;
  switch (Seccion) {
    // The number box is hidden as well as disabled when the section closes. MtbTapa depends on the
    // add mode instead, and cl is tested because this can run without it.
    case 0:
      HabilitarControl(*Mtb[3], Habilitar);
      Mtb[3]->setVisible(Habilitar);
      MtbTapa->setVisible(cl && cl->IsAgregando());
      if (VisibleEnVentana(Mtb[3]) && foco) DarFoco(Mtb[3]);
      break;
    // MostrarDescripciones calls back into this method for section 3, so opening or closing this
    // section also decides whether the issuing unit can be typed. The chain ends there, as section
    // 3 does not refresh the descriptions.
    case 1:
      HabilitarControl(*Ctb[6], Habilitar);
      HabilitarControl(*Mtb[7], Habilitar);
      MostrarDescripciones(false);
      if (VisibleEnVentana(Ctb[6]) && foco) DarFoco(Ctb[6]);
      break;
    case 2:
      HabilitarControl(adaptador(13), Habilitar);
      if (foco) DarFoco(Cbo[13]);
      break;
    case 3:
      // Besides being asked for, the issuing unit needs an edit in progress; while searching it
      // stays disabled.
      HabilitarControl(*Mtb[8], Habilitar && cl && cl->IsEditando());
      if (foco) DarFoco(Mtb[8]);
      break;
    // Only the document to regularise (9 and 10) can be opened. The regularising one (11 and 12)
    // is disabled on both paths, because it is not entered here.
    case 4:
      HabilitarControl(adaptador(9), Habilitar);
      HabilitarControl(*Mtb[10], Habilitar);
      HabilitarControl(adaptador(11), false);
      HabilitarControl(*Mtb[12], false);
      if (VisibleEnVentana(Cbo[9]) && foco) DarFoco(Cbo[9]);
      break;
    default:
      break;
  }
}

// Moves the entry of a document on when a section is completed. When adding, the number (0) leads
// to the kind of income (2); kind R then goes through the document to regularise (4) before the
// collection point and jurisdiction (1), while the other kinds go straight to 1. A check that
// fails leaves the current section open, so the user can correct it and try again.
void frmIngresosDINClearing::EntradaEnSeccion(int Seccion, bool MuestraCartel, bool LlamadoDesdeMaestro) {
  if (!cl) return;
  switch (Seccion) {
    case 0: {
      const bool hayNumero = !Mtb[3]->Text().isEmpty();
      // When adding, the typed number must be unused. A free one closes this section and opens the
      // kind of income; a taken one shows message 1, is logged, and gets the focus back in the
      // number box.
      if (cl->IsAgregando() && hayNumero) {
        if (!ExisteDocumento(QStringLiteral("N"))) {
          HabilitarSeccion(0, false, false, true);
          HabilitarSeccion(2, true, false, true);
          HabilitarBotonesDetalle(false, false, 2);
        } else {
          Func_NalvoErrores::MostrarMensaje(1);
          Func_NalvoLogs::GrabarLogErrorSQL(QStringLiteral("QMB"), querySeguimiento, UltimoMensaje);
          if (SeguimientoSQL)
            Func_NalvoSeguimiento::GrabarSeguimiento(QStringLiteral("SEG"),
                                                     QStringLiteral("EntradaEnSeccionDIN - ExisteDocumento"),
                                                     querySeguimiento);
          DarFoco(Mtb[3]);
        }
      }
      // When searching, a number must have been typed; when modifying, the document is reloaded
      // without that test. The key is stored before the load, which takes the stored exercise,
      // type and number.
      if ((cl->IsBuscando() && hayNumero) || cl->IsModificando()) {
        GuardarClaveDocumento(false);
        LevantaMaestroLocal(EjercicioDoc, DocuTipoDoc, DocuNroDoc, LlamadoDesdeMaestro, MuestraCartel);
      }
      break;
    }
    case 3:
      MostrarDescripciones(false);
      break;
    case 2: {
      const QString tipo = codigoCombo(13);
      if (!cl->IsAgregando() || tipo.isEmpty()) break;
      HabilitarSeccion(2, false, false, true);
      // R opens section 4 and any other kind opens section 1, so "D" would follow the same path as
      // "N".
      HabilitarSeccion(tipo == QLatin1String("R") ? 4 : 1, true, false, true);
      HabilitarBotonesDetalle(false, false, 0);
      HabilitarBotonesDetalle(false, false, 1);
      // A regularising DIN gets its first lines by copying, not by the add buttons.
      HabilitarAgregarRecursos(tipo != QLatin1String("R"));
      break;
    }
    case 4: {
      // The tests run in order and the first failure stops the rest: both boxes filled, the
      // document exists, it is neither annulled nor regularised already, its clearings are
      // confirmed. The lock is requested last, so a document refused by a test is not held.
      // Section 1 opens only once the lock is granted.
      if (!cl->IsAgregando() || codigoCombo(9).isEmpty() || Mtb[10]->Text().isEmpty()) break;
      if (!ExisteDocumento(QStringLiteral("RO"))) break;
      if (DocumentoAnuladoORegularizado(QStringLiteral("RO"))) break;
      if (!ClearingsConfirmadosParaRegularizar()) break;
      // Held until the edit is saved or cancelled.
      if (!Bloqueos::ConAviso(Bloqueos::DocumentoIngresoPorTipo(Mtb[0]->Text(), codigoCombo(9), Mtb[10]->Text(),
                                                                Bloqueos::Modo::SinEspera, false)))
        break;
      HabilitarSeccion(4, false, false, true);
      HabilitarSeccion(1, true, false, true);
      break;
    }
    case 1: {
      // Only a regularising document does anything here, and only while editing with a valid
      // header.
      if (!cl->IsEditando() || !EsRegularizador()) break;
      if (!DatosValidosMaestroLocal()) break;
      // Copying the lines of the document to regularise comes first. If it works, the key is
      // stored, the document is loaded again so that the window shows the copied lines, and the
      // add buttons withheld in section 2 are given back.
      if (AgregarRecurso(0, QStringLiteral("RO"))) {
        GuardarClaveDocumento(false);
        LevantaMaestroLocal(EjercicioDoc, DocuTipoDoc, DocuNroDoc, false, false);
        HabilitarNavegacionDetalle(true);
        HabilitarAgregarRecursos(true);
      } else {
        Func_NalvoErrores::MostrarMensajeError(
            QStringLiteral("No se pueden agregar los recursos del documento a regularizar"), QStringLiteral("Error"));
        // Without the copied lines the document cannot go on, so the whole edit is cancelled and
        // not just this step.
        CancelarDatosABMLocal(false);
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Header fields

void frmIngresosDINClearing::MostrarDescripciones(bool SoloBlanquear) {
  // Both are blanked first, so an old description does not remain beside a new code, and blanking
  // alone also closes section 3 below.
  Func_NalvoGeneral::BlanquearControl(*Mtb[19]);
  Func_NalvoGeneral::BlanquearControl(*Mtb[20]);
  if (!SoloBlanquear) {
    const QString juris = plataforma::literalTextoSiempre(Mtb[7]->Text());
    Mtb[19]->setText(Func_NalvoSQL::ValorCampoTabla(QStringLiteral("Jurisdicciones"), QStringLiteral("denominacion"),
                                                    QStringLiteral("jurisdiccion=") + juris +
                                                        QStringLiteral(" AND seleccionable='S'")));
    // The issuing unit is looked up within the jurisdiction: the same code under another
    // jurisdiction does not give its description.
    Mtb[20]->setText(Func_NalvoSQL::ValorCampoTabla(
        QStringLiteral("Dependencias"), QStringLiteral("descripcion"),
        QStringLiteral("codigo=") + plataforma::literalTextoSiempre(Mtb[8]->Text()) +
            QStringLiteral(" AND jurisdiccion=") + juris));
  }
  // The issuing unit opens only when the jurisdiction resolved to a name. An unknown or
  // non-selectable code leaves box 19 empty and keeps section 3 closed. Opening it also asks for
  // the focus.
  HabilitarSeccion(3, !Mtb[19]->Text().isEmpty() && !Mtb[7]->Text().isEmpty(), false, true);
}

// "Deuda interna" can be searched for but not entered. The entry count tells which state the combo
// is in: 3 when editing begins, so index 2 is removed; 2 when a search begins, so it is added
// again. Repeating the call in the same mode changes nothing. It needs cl to be set.
void frmIngresosDINClearing::AjustarTiposDeIngreso() {
  QComboBox* tipos = Cbo[13];
  if (cl->IsBuscando() && tipos->count() == 2)
    controles::agregarItemCombo(*tipos, QStringLiteral("Deuda interna"), QStringLiteral("D"));
  else if (cl->IsEditando() && tipos->count() == 3)
    tipos->removeItem(2);
}

// Closes the kind once it is chosen and opens the document to regularise only for R; for another
// kind section 4 is closed. With no kind chosen nothing changes.
void frmIngresosDINClearing::AplicarTipoDeIngreso() {
  const QString tipo = codigoCombo(13);
  if (tipo.isEmpty()) return;
  HabilitarSeccion(2, false, false, true);
  HabilitarSeccion(4, tipo == QLatin1String("R"), false, true);
}

// A number already in the box is kept; only an empty one gets a provisional number from the
// sequence.
void frmIngresosDINClearing::AsignarNumeroProvisorio() {
  if (Mtb[3]->Text().isEmpty()) Mtb[3]->setText(QString::number(Func_NalvoSecuencias::NumeroProvisorio()));
}

// Setting the descriptions changes boxes 19 and 20, which are not tested here, so the refresh does
// not trigger itself again.
void frmIngresosDINClearing::Mtb_Change(int Index) {
  VentanaIngresos::Mtb_Change(Index);
  // The descriptions follow every keystroke.
  if (Index == 7 || Index == 8) MostrarDescripciones(false);
}

void frmIngresosDINClearing::Mtb_Enter(int Index) {
  switch (Index) {
    case 3:
      EntradaEnSeccion(0, true, true);
      // A search keeps the focus in the number box, ready for the next number.
      if (cl && cl->IsBuscando()) DarFoco(Mtb[3]);
      break;
    case 7:
      // Refreshes the descriptions first, since that decides whether the issuing unit is enabled;
      // the move to the next editable control happens only if it is.
      EntradaEnSeccion(3, true, true);
      if (Func_NalvoGeneral::HabilitadoYVisible(Mtb[8]) && cl) cl->ProximoControlEditable(true, false);
      break;
    case 8:
      // The issuing unit is the last header box of the sequence, so it completes section 1. For a
      // regularising document this copies the lines and reloads the header, and the descriptions
      // are then refreshed from whatever boxes 7 and 8 hold afterwards.
      EntradaEnSeccion(1, true, true);
      MostrarDescripciones(false);
      break;
    case 10:
      // The number is assigned before the section 4 checks, so the new document already has one
      // when they run.
      AsignarNumeroProvisorio();
      EntradaEnSeccion(4, true, true);
      break;
    default:
      VentanaIngresos::Mtb_Enter(Index);
      break;
  }
}

void frmIngresosDINClearing::Cbo_Enter(int Index) {
  if (Index == 13) {
    // EntradaEnSeccion does nothing for section 2 unless a document is being added, so this call
    // is what applies the kind in the other modes. When adding, the second call goes on to open
    // the next section and set the detail buttons.
    AplicarTipoDeIngreso();
    EntradaEnSeccion(2, true, true);
    return;
  }
  VentanaIngresos::Cbo_Enter(Index);
}
