/*
 * Edits the rows that say where, within a statement file's description, the movement type and the
 * voucher number stand. The constructor describes the table to VentanaTablaCodigos and lays out
 * seven boxes, numbered 0 to 6 in column order; DatoValidoLocal receives that same number.
 * CargarControlesLocal registers the boxes with the form controller and sets how they are
 * validated. Boxes 3 and 4, and 5 and 6, are pairs that ParValido judges together, while the
 * description is checked through ValidarAntesDeGrabar.
 */
#include "treasury/banks/frmConciliaConfig.h"

#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

void ErrorConfiguracion(const QString& texto) { Func_NalvoErrores::MostrarMensajeError(texto, QStringLiteral("Error")); }

}  // namespace

frmConciliaConfig::frmConciliaConfig(QWidget* padre)
    : VentanaTablaCodigos(QStringLiteral("frmConciliaConfig"),
                          {{{"Código", 0},
                            {"Campo Archivo", 0},
                            {"Descripción Movimiento", 20},
                            {"Mov.Pos.Inicial", 8},
                            {"Mov.Pos.Final", 8},
                            {"Compr.Pos.Inicial", 8},
                            {"Compr.Pos.Final", 8}},
                           "tipo_movimiento",
                           2,
                           "Movimientos de Extracto Bancario",
                           "QMB_Movimientos_Conc_BIP.rpt"},
                          padre) {
  caja(0, QStringLiteral("Código:"), 0, 0);
  caja(1, QStringLiteral("Campo Archivo:"), 0, 2);
  caja(2, QStringLiteral("Descripción:"), 1, 0, 3);
  // Builds one framed pair: `posicion` is the box for the first position and the next index is the
  // box for the length. The call with column 2 and position 5 puts boxes 5 and 6 in a frame over
  // grid columns 2 and 3.
  auto marco = [this](const char* nombre, const QString& titulo, int columna, int posicion) {
    auto* f = new QGroupBox(titulo, datos());
    f->setObjectName(QString::fromLatin1(nombre));
    auto* g = new QGridLayout(f);
    caja(posicion, QStringLiteral("Posición Inicial:"), 0, 0, 1, f, g);
    caja(posicion + 1, posicion == 3 ? QStringLiteral("Cantidad de caracteres:")
                                     : QStringLiteral("Cantidad de Caracteres:"),
         1, 0, 1, f, g);
    rejillaDatos()->addWidget(f, 2, columna, 1, 2);
  };
  marco("Frame1", QStringLiteral("Tipo de Movimiento"), 0, 3);
  marco("Frame2", QStringLiteral("Nro Comprobante"), 2, 5);
  auto* texto = new QLabel(QStringLiteral(
                               "Configuraciones para el campo DESCRIPCION de los archivos de Extracto Bancario "
                               "generados en BIP, cuyos códigos de importación son los siguientes: "
                               "IMP_EXT_TXT_V2 - IMP_EXT_V2"),
                           datos());
  texto->setObjectName(QStringLiteral("Texto"));
  texto->setWordWrap(true);
  rejillaDatos()->addWidget(texto, 3, 0, 1, 4);
  rejillaDatos()->setColumnStretch(1, 1);
  rejillaDatos()->setColumnStretch(3, 1);
  // The key arrives by reference, so what is assigned here is what gets typed: "a" (97) becomes
  // "A" (65). Enter (13) and a key already swallowed (0) pass unchanged.
  connect(Mtb[2], &controles::MyTextBox::KeyPress, this, [](int& tecla) {
    if (tecla > 0 && tecla != 13) tecla = QChar(tecla).toUpper().unicode();
  });
}

void frmConciliaConfig::CargarControlesLocal() {
  cl->AgregaControl(*Mtb[0], kSoloEscritura, 0, true, -1, 0);
  cl->AgregaControl(*Mtb[1], kSoloEscritura, 1, true, -1, 1);
  for (int i = 2; i <= 6; ++i) cl->AgregaControl(*Mtb[i], kAltaYModificacion, i, false, -1, i);
  cl->GetCamposINSERT();
  // The description has no validation of its own here because ValidarAntesDeGrabar asks for it, so
  // its query for duplicates belongs to saving.
  cl->Controles->SetItemArrayValidacion(*Mtb[2], kSinValidacion);
  for (int i : {3, 4}) cl->Controles->SetItemArrayValidacion(*Mtb[i], kAutomaticaYVentana);
  for (int i : {5, 6}) cl->Controles->SetItemArrayValidacion(*Mtb[i], kValidacionVentana);
  Mtb[2]->setKeysValidos(controles::MyTextBox::kKeysValidosGenerales + QStringLiteral("'"));
  // Digits alone keep signs out, so zero is the one typed value ParValido has to refuse as too
  // small.
  for (int i = 3; i <= 6; ++i) Mtb[i]->setKeysValidos(QStringLiteral("0123456789"));
}

// Both boxes empty is accepted, which is what lets the voucher number be left out. The checks do
// not stop at the first failure: position "0" with an empty length gives the zero message and then
// the one for the missing length.
bool frmConciliaConfig::ParValido(int posicion, int cantidad, const QString& que) const {
  const QString p = Mtb[posicion]->Text().trimmed();
  const QString c = Mtb[cantidad]->Text().trimmed();
  bool ok = true;
  // An empty text is not zero here; the later checks deal with it. toLongLong also returns 0 when
  // the digits overflow, so an absurdly long number is refused as zero.
  auto cero = [](const QString& t) { return !t.isEmpty() && t.toLongLong() == 0; };
  if (cero(p)) {
    ErrorConfiguracion(QStringLiteral("Debe ingresar un valor mayor a cero en la Posición Inicial del ") + que);
    ok = false;
  }
  if (cero(c)) {
    ErrorConfiguracion(QStringLiteral("Debe ingresar un valor mayor a cero en la Cantidad de Caracteres a leer en el ") + que);
    ok = false;
  }
  if (c.isEmpty() && !p.isEmpty()) {
    ErrorConfiguracion(QStringLiteral("Debe ingresar la cantidad de caracteres a leer del ") + que);
    ok = false;
  }
  if (!c.isEmpty() && p.isEmpty()) {
    ErrorConfiguracion(QStringLiteral("Debe ingresar la posición Inicial del ") + que);
    ok = false;
  }
  return ok;
}

std::optional<bool> frmConciliaConfig::DatoValidoLocal(int Index) {
  if (Index == 2) {
    const QString descripcion = Mtb[2]->Text().trimmed();
    if (descripcion.isEmpty()) {
      ErrorConfiguracion(QStringLiteral("Debe ingresar descripción del Tipo de Movimiento"));
      return false;
    }
    // The row being modified is not counted against itself.
    const long long otras =
        ContarFilas(Func_NalvoOwner::CalificarConOwner(QStringLiteral("QMB_CONFIGURA_CONCILIACION")),
                    QStringLiteral("TIPO_MOVIMIENTO"), descripcion, {}, {},
                    cl && cl->IsModificando() ? QStringLiteral("CODIGO") : QString(), Mtb[0]->Text().trimmed());
    if (otras > 0) {
      ErrorConfiguracion(QStringLiteral("La descripción del Tipo de Movimiento ya existe."));
      return false;
    }
    return true;
  }
  // Either box of a pair runs the check of both, since neither value means anything without the
  // other.
  if (Index == 3 || Index == 4) return ParValido(3, 4, QStringLiteral("Tipo de Movimiento"));
  if (Index == 5 || Index == 6) return ParValido(5, 6, QStringLiteral("Nro. de Comprobante"));
  return true;
}

// An empty optional would mean no verdict and counts as valid.
bool frmConciliaConfig::ValidarAntesDeGrabar() { return DatoValidoLocal(2).value_or(true); }

// The code stays blank because the table numbers the row itself, and the file field is given its
// fixed value, the one the label in the window names.
void frmConciliaConfig::PrepararAlta() {
  Mtb[0]->setText(QString());
  Mtb[1]->setText(QStringLiteral("DESCRIPCION"));
}

controles::MyTextBox* frmConciliaConfig::CajaTrasRefresco() { return Mtb[2]; }
