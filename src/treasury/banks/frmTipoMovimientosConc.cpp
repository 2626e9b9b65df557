/*
 * Maintains one table of bank movement types, with a window whose look and printed list are set by
 * the data given to the base constructor. The constructor builds the boxes and
 * CargarControlesLocal then registers them and fills the two lists. One rule is added to the plain
 * code table: an abbreviation may not repeat within a bank. AbreviaturaLibre tests it against the
 * database, first when the bank is validated and again before saving.
 */
#include "treasury/banks/frmTipoMovimientosConc.h"

#include "controls/ComboTextBox.h"
#include "controls/MyTextBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/banks/NombresBancos.h"

#include <QGridLayout>
#include <QGroupBox>

using Bancos::Q;

frmTipoMovimientosConc::frmTipoMovimientosConc(QWidget* padre)
    : VentanaTablaCodigos(QStringLiteral("frmTipoMovimientosConc"),
                          {{{"Código", 5},
                            {"Descripción", 20},
                            {"Abrev. Bancaria", 10},
                            {"Ent. Bancaria", 12},
                            {"Tipo de Comprobante", 15}},
                           "abrev_bancaria",
                           2,
                           "Tipos de Movimientos de Conciliación",
                           "QMB_Tipos_Movimientos_Conc.rpt"},
                          padre) {
  caja(0, QStringLiteral("Código:"), 0, 0);
  caja(1, QStringLiteral("Descripción:"), 1, 0, 3);
  caja(2, QStringLiteral("Abrev. Bancaria:"), 2, 0);
  // The index doubles as the grid row, so boxes 3 and 4 fall just below the three text boxes on
  // rows 0 to 2.
  for (int i : {3, 4}) {
    Ctb[i] = ArmadoVentana::CrearControl(Ctb, i, QStringLiteral("Ctb(%1)").arg(i), datos());
    ArmadoVentana::EtiquetarControl(rejillaDatos(), i, i == 3 ? QStringLiteral("Banco:")
                                                               : QStringLiteral("Tipo de Comprobante:"),
                                    Ctb[i], i, 0, 3);
    ArmadoVentana::EnterPasaAlSiguiente(*this, Ctb[i]);
    ConectarControlAConsultar(Ctb[i]);
  }
  rejillaDatos()->setColumnStretch(1, 1);
  // Abbreviations are written in capitals.
  connect(Mtb[2], &controles::MyTextBox::KeyPress, this, [](int& tecla) {
    // The key is changed in place before the box takes it: 'a' (97) becomes 'A' (65). Zero,
    // negative codes and Enter (13) pass untouched.
    if (tecla > 0 && tecla != 13) tecla = QChar(tecla).toUpper().unicode();
  });
}

void frmTipoMovimientosConc::CargarControlesLocal() {
  cl->AgregaControl(*Mtb[0], kSoloAlta, 0, true, -1, 0);
  cl->AgregaControl(*Mtb[1], kAltaYModificacion, 1, false, -1, 1);
  cl->AgregaControl(*Mtb[2], kAltaYModificacion, 2, false, -1, 2);
  cl->AgregaControl(*Ctb[3], kAltaYModificacion, 3, false, -1, 3);
  cl->AgregaControl(*Ctb[4], kAltaYModificacion, 4, false, -1, 4);
  cl->GetCamposINSERT();
  cl->Controles->SetItemArrayValidacion(*Mtb[0], kAutomaticaYVentana);
  cl->Controles->SetItemArrayValidacion(*Mtb[1], kAutomaticaYVentana);
  // The abbreviation may stay empty, which AbreviaturaLibre accepts as free.
  cl->Controles->SetItemArrayValidacion(*Mtb[2], kSinValidacion);
  cl->Controles->SetItemArrayValidacion(*Ctb[3], kAutomaticaYVentana);
  cl->Controles->SetItemArrayValidacion(*Ctb[4], kSinValidacion);
  // Descriptions and abbreviations are free text: they reach SQL escaped or bound.
  for (int i : {1, 2}) Mtb[i]->setKeysValidos(controles::MyTextBox::kKeysValidosGenerales + QStringLiteral("'"));
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*Ctb[3], QStringLiteral("ENT_BANCARIAS"), false);
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *Ctb[4], {}, false, QStringLiteral(" SELECT COMPROB_TIPO, DESCRIPCION FROM ") + Q("QMB_TIPOS_COMPROB_BANCO"));
}

// Counts the rows that hold the same abbreviation and bank, and calls it free when there are none.
// A type being modified leaves its own CODIGO out of the count; otherwise saving it unchanged
// would collide with itself. When neither adding nor modifying, nothing can be saved, so the
// answer is true without a query.
bool frmTipoMovimientosConc::AbreviaturaLibre() const {
  const QString abrev = Mtb[2]->Text().trimmed();
  if (abrev.isEmpty() || !cl) return true;
  const QString tabla = Q("QMB_TIPO_MOVIMIENTOS_CONC");
  const QString banco = Ctb[3]->Text().trimmed();
  if (cl->IsAgregando())
    return ContarFilas(tabla, QStringLiteral("ABREV_BANCARIA"), abrev, QStringLiteral("CODBANCO"), banco) == 0;
  if (cl->IsModificando())
    return ContarFilas(tabla, QStringLiteral("ABREV_BANCARIA"), abrev, QStringLiteral("CODBANCO"), banco,
                       QStringLiteral("CODIGO"), Mtb[0]->Text().trimmed()) == 0;
  return true;
}

// Only the bank box triggers the test here, since the abbreviation means nothing without its bank.
// An abbreviation changed afterwards is caught by ValidarAntesDeGrabar.
std::optional<bool> frmTipoMovimientosConc::DatoValidoLocal(int Index) {
  return Index != 3 || AbreviaturaLibre();
}

// Repeats the test with both boxes as they stand at saving, and unlike DatoValidoLocal tells the
// user why it refuses.
bool frmTipoMovimientosConc::ValidarAntesDeGrabar() {
  if (AbreviaturaLibre()) return true;
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Ya existe la abreviatura Bancaria para el banco seleccionado"),
                                         QStringLiteral("ERROR"));
  return false;
}

controles::MyTextBox* frmTipoMovimientosConc::CajaTrasRefresco() { return Mtb[0]; }
