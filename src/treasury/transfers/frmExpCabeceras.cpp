/*
 * Maintains the export header rows, keyed by account, header and origin type, with a file name and
 * a label as their editable data. The base class supplies the window and its buttons; this class
 * adds the boxes, registers them with cl and provides the checks. DatoValidoLocal checks single
 * boxes during an edit, and ValidarAntesDeGrabar repeats the account, file name and label checks
 * in a stricter form before saving.
 */
#include "treasury/transfers/frmExpCabeceras.h"

#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "startup/ArchivosServidor.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoSQL.h"
#include "treasury/common/ValidacionCuentas.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

using B = BotonEstandar;

// The columns are listed in the order of the boxes, from 0 for the account to 4 for the label,
// which is also the position each box is registered with below.
frmExpCabeceras::frmExpCabeceras(QWidget* padre)
    : VentanaTablaCodigos(QStringLiteral("frmExpCabeceras"),
                          {{{"Cuenta", 10},
                            {"Cabecera", 16},
                            {"Tipo de Origen", 8},
                            {"Nombre de Archivo", 20},
                            {"Rótulo", 36}},
                           "cabecera",
                           1,
                           "Cabeceras de Exportación",
                           "QMB_Cabeceras_Exportacion.rpt"},
                          padre) {
  caja(0, QStringLiteral("Cuenta:"), 0, 0);
  TextfieldsDesc0 = new QLineEdit(datos());
  TextfieldsDesc0->setObjectName(QStringLiteral("TextfieldsDesc0"));
  TextfieldsDesc0->setReadOnly(true);
  // Being output alone, the description is skipped by the tab key and by clicks.
  TextfieldsDesc0->setFocusPolicy(Qt::NoFocus);
  rejillaDatos()->addWidget(TextfieldsDesc0, 0, 2, 1, 2);
  caja(1, QStringLiteral("Cabecera:"), 1, 0);
  caja(2, QStringLiteral("Tipo de Origen:"), 1, 2);
  caja(3, QStringLiteral("Nombre de Archivo:"), 2, 0, 3);
  caja(4, QStringLiteral("Rótulo:"), 3, 0, 3);
  rejillaDatos()->setColumnStretch(1, 1);
  rejillaDatos()->setColumnStretch(3, 1);
  Mtb[0]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[0]->setMaxLength(9);
  connect(Mtb[0], &controles::MyTextBox::Change, this, [this] {
    const QString cuenta = Mtb[0]->Text().trimmed();
    // The name is looked up again at each change of the account, even when half typed; an empty
    // box clears it without a query.
    TextfieldsDesc0->setText(cuenta.isEmpty() ? QString()
                                              : Func_NalvoSQL::DenominacionCuenta(cuenta, QStringLiteral("N")));
  });
  // Codes, origin types and labels go in capitals, as the bank prints them.
  for (int i : {1, 2, 4})
    connect(Mtb[i], &controles::MyTextBox::KeyPress, this, [](int& tecla) {
      // The key arrives by reference, so assigning to it replaces the character typed: 'a' (97)
      // becomes 'A' (65). Enter (13) and values of zero or below pass unchanged.
      if (tecla > 0 && tecla != 13) tecla = QChar(tecla).toUpper().unicode();
    });
  ConectarControlAConsultar(Mtb[0]);
  connect(boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
}

void frmExpCabeceras::CargarControlesLocal() {
  // These three form the key and open for additions alone; the file name and label below can also
  // be modified later.
  for (int i : {0, 1, 2}) cl->AgregaControl(*Mtb[i], kSoloAlta, i, true, -1, i);
  for (int i : {3, 4}) cl->AgregaControl(*Mtb[i], kAltaYModificacion, i, false, -1, i);
  cl->GetCamposINSERT();
  cl->Controles->SetItemArrayValidacion(*Mtb[0], kAutomaticaYVentana);
  for (int i : {1, 2}) cl->Controles->SetItemArrayValidacion(*Mtb[i], kAutomaticaYVentana);
  for (int i : {3, 4}) cl->Controles->SetItemArrayValidacion(*Mtb[i], kValidacionVentana);
  Mtb[1]->setMaxLength(30);
  Mtb[2]->setMaxLength(6);
  for (int i : {3, 4}) {
    Mtb[i]->setMaxLength(100);
    // Labels may carry an apostrophe: values reach the SQL as escaped literals.
    Mtb[i]->setKeysValidos(controles::MyTextBox::kKeysValidosGenerales + QStringLiteral("'"));
  }
}

bool frmExpCabeceras::NombreDeArchivoValido(const QString& nombre) {
  // Either may be left empty; the table's check keeps the same rule.
  const QString n = nombre.trimmed();
  // Blanks count as empty and are accepted before the name check is asked.
  return n.isEmpty() || ArchivosServidor::EsNombreSimple(n);
}

bool frmExpCabeceras::CuentaValida(bool mostrarMensaje) {
  QString banco, sucursal, nroCuenta, denominacion;
  // ValidarCuenta fills all these variables, but just the name is used here; on failure the
  // description on screen is left as it was.
  bool automatico = false;
  // A paying account: its bank and account number must be there.
  if (!Glob_QMB::ValidarCuenta(Mtb[0]->Text().trimmed(), banco, sucursal, nroCuenta, denominacion, mostrarMensaje, false,
                               false, Glob_QMB::kModoDatosBancarios, QString(), automatico))
    return false;
  TextfieldsDesc0->setText(denominacion);
  return true;
}

std::optional<bool> frmExpCabeceras::DatoValidoLocal(int Index) {
  if (!cl || !cl->IsEditando()) return true;
  // An empty account passes here so the clerk can leave the box and come back.
  // ValidarAntesDeGrabar calls CuentaValida directly, so that exception does not apply on saving.
  if (Index == 0) return Mtb[0]->Text().trimmed().isEmpty() || CuentaValida(true);
  if (Index == 3 || Index == 4) {
    if (NombreDeArchivoValido(Mtb[Index]->Text())) return true;
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El nombre de archivo y el rótulo no pueden contener carpetas ('/' ni '\\')."),
        QStringLiteral("Error"));
    return false;
  }
  return true;
}

bool frmExpCabeceras::ValidarAntesDeGrabar() {
  // Checks run from the top of the form and stop at the first failure, so the clerk gets one
  // message and the focus lands on the box that caused it.
  if (!CuentaValida(true)) {
    Mtb[0]->setFocus();
    return false;
  }
  for (int i : {3, 4})
    if (!DatoValidoLocal(i).value_or(true)) {
      Mtb[i]->setFocus();
      return false;
    }
  return true;
}

controles::MyTextBox* frmExpCabeceras::CajaTrasRefresco() { return Mtb[0]; }

void frmExpCabeceras::CmdConsultar_Click() {
  // The account is part of the key, so it can be picked only while a row is being added.
  if (!cl || !cl->IsAgregando()) return;
  const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(new frmCtasContables, Mtb[0]->Text(),
                                                                                  QString(), true, false, 0, QString());
  // Cut to the nine characters the box is limited to; an empty answer keeps the account already
  // typed.
  if (!elegida.isEmpty()) Mtb[0]->setText(elegida.left(9));
  Mtb[0]->setFocus();
}
