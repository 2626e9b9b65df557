/*
 * Draws one of two revenue classifiers as a tree for picking an entry, reusing the selection
 * window it derives from. The value of clase_, set once in the constructor, chooses the loader,
 * the report and whether the first node is opened again. The tree is built from the recordset held
 * by cl, after the form has loaded and whenever the tree button is pressed. When an entry is
 * picked, its colour decides whether it is accepted.
 */
#include "treasury/masterdata/frmClasificadorRecursos.h"

#include "forms/ClaseForm.h"
#include "forms/frmResources.h"
#include "lookups/CargaArbol.h"
#include "lookups/Func_NalvoArbol.h"
#include "lookups/Func_NalvoJurisdicciones.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

namespace {
constexpr int kClasMensajeTotalizadora = 40;
}  // namespace

frmClasificadorRecursos::frmClasificadorRecursos(Clasificador clase, QWidget* padre)
    : frmSeleccion(padre), clase_(clase) {
  setObjectName(clase == Clasificador::Origen ? QStringLiteral("frmRec_orig") : QStringLiteral("frmRe_ca_ec"));
  // Counting from the search button puts both new buttons right after it, in the order of the
  // list.
  int posicion = Picture1->indexOf(boton(BotonEstandar::CmdBuscar)) + 1;
  for (const char* nombre : {"CmdArbol", "CmdImprimir"}) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    Picture1->insertWidget(posicion++, b);
  }
  // Runs once the two buttons exist and have their names.
  frmResources::Instancia().GetInfoResources(*this);
  connect(boton(BotonEstandar::CmdArbol), &QAbstractButton::clicked, this, [this] { CmdArbol_Click(); });
  connect(boton(BotonEstandar::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
}

void frmClasificadorRecursos::SetVariablesABMLocal() {
  // The inherited grid and its record-by-record buttons are hidden, since here the user moves
  // through the tree.
  Grilla()->hide();
  cl->pfbHayArbol = true;
  cl->pfbHayGrilla = false;
  for (BotonEstandar b : {BotonEstandar::CmdPrimero, BotonEstandar::CmdAnterior, BotonEstandar::CmdSiguiente,
                          BotonEstandar::CmdUltimo, BotonEstandar::CmdOrden})
    boton(b)->hide();
}

void frmClasificadorRecursos::CargarArbol() {
  plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  QTreeWidget& arbol = *Arbol();
  // Without a recordset the tree is left as it was.
  if (!rs) return;
  plataforma::CursorEspera espera;
  if (clase_ == Clasificador::Origen) Func_NalvoArbol::CargarArbolCodigoDenominacion(arbol, *rs);
  else Func_NalvoJurisdicciones::CargarArbolCuentas(arbol, *rs);
  if (QTreeWidgetItem* primero = arbol.topLevelItem(0)) {
    arbol.setCurrentItem(primero);
    if (clase_ == Clasificador::CaracterEconomico) {
      // Expanding a node that is already open does nothing in Qt; closing it first makes the next
      // call a real change, so the expanded signal is sent.
      primero->setExpanded(false);
      primero->setExpanded(true);
    }
  }
}

void frmClasificadorRecursos::PosCargarFormLocal() { CargarArbol(); }

void frmClasificadorRecursos::CmdArbol_Click() {
  // The rows already read: no new query.
  CargarArbol();
  Arbol()->setFocus();
}

void frmClasificadorRecursos::CmdImprimir_Click() {
  using namespace Func_NalvoImpresion;
  if (!cl) return;
  plataforma::CursorEspera espera;
  RPT_Inicializar(true);
  RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión de ") + cl->pfsNomLogicoTabla,
                      clase_ == Clasificador::Origen ? QStringLiteral("HOL_Rec_Orig.rpt")
                                                     : QStringLiteral("HOL_Re_Ca_Ec.rpt"),
                      nullptr, 1, 0);
}

bool frmClasificadorRecursos::NodoSeleccionable(const QTreeWidgetItem& nodo) const {
  // The mask removes the alpha byte of the Qt colour, leaving the 24-bit value to compare. Grey is
  // the only mark of a summary entry here, so the loaders must paint with this same constant.
  return ColorDeNodo(nodo) != int(Func_NalvoArbol::kGrisClaro.rgb() & 0xFFFFFF);
}

int frmClasificadorRecursos::MensajeNodoRechazado() const { return kClasMensajeTotalizadora; }
