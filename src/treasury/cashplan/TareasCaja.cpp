/*
 * Ties window names to the code that builds each window, so that an opener needs the name and not
 * the class. RegistrarVentanas and OlvidarVentanas walk the same table, which keeps them in step:
 * an entry added to it is both registered and forgotten.
 */
#include "treasury/cashplan/TareasCaja.h"

#include "forms/RegistroVentanas.h"
#include "treasury/cashplan/FrmEsquemaAIF.h"
#include "treasury/cashplan/frmDepositosEnGarantia.h"
#include "treasury/cashplan/frmDeudaExigible.h"
#include "treasury/cashplan/frmDeudaExigibleItems.h"
#include "treasury/cashplan/frmEsquemaAIFItems.h"
#include "treasury/cashplan/frmFiltroDepGarantia.h"
#include "treasury/cashplan/frmFiltroDocumentoCaja.h"
#include "treasury/cashplan/frmFiltroListadoCAIF.h"

#include <utility>

namespace TareasCaja {

namespace {

// The names are the lookup keys, so they must match what the openers ask for, capitals included
// (FrmEsquemaAIF, but frmEsquemaAIFItems). Two names share the class frmFiltroDocumentoCaja, and
// its flag selects the document: false for the scheme, true for the payable debt.
const std::pair<const char*, RegistroVentanas::Fabrica> kVentanas[] = {
    {"frmDepositosEnGarantia", [](QWidget* padre) -> QDialog* { return new frmDepositosEnGarantia(padre); }},
    {"frmFiltroDepGarantia", [](QWidget* padre) -> QDialog* { return new frmFiltroDepGarantia(padre); }},
    {"FrmEsquemaAIF", [](QWidget* padre) -> QDialog* { return new FrmEsquemaAIF(padre); }},
    {"frmEsquemaAIFItems", [](QWidget* padre) -> QDialog* { return new frmEsquemaAIFItems(padre); }},
    {"frmDeudaExigible", [](QWidget* padre) -> QDialog* { return new frmDeudaExigible(padre); }},
    {"frmDeudaExigibleItems", [](QWidget* padre) -> QDialog* { return new frmDeudaExigibleItems(padre); }},
    {"frmFiltroAIF", [](QWidget* padre) -> QDialog* { return new frmFiltroDocumentoCaja(false, padre); }},
    {"frmFiltroDeudaExigible", [](QWidget* padre) -> QDialog* { return new frmFiltroDocumentoCaja(true, padre); }},
    {"frmFiltroListadoCAIF", [](QWidget* padre) -> QDialog* { return new frmFiltroListadoCAIF(padre); }},
};

}  // namespace

void RegistrarVentanas() {
  for (const auto& [nombre, fabrica] : kVentanas) RegistroVentanas::Registrar(QString::fromLatin1(nombre), fabrica);
}

void OlvidarVentanas() {
  for (const auto& v : kVentanas) RegistroVentanas::Olvidar(QString::fromLatin1(v.first));
}

}  // namespace TareasCaja
