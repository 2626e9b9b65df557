#include "lookups/frmCtasContables.h"

#include "forms/ClaseForm.h"
#include "forms/frmResources.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {
constexpr int kMensajeHijos = 188;
constexpr int kMensajeColor = 35;
QPointer<frmCtasContables> instancia;
}  // namespace

frmCtasContables::frmCtasContables(QWidget* padre) : frmSeleccion(padre) {
  setObjectName(QStringLiteral("frmCtasContables"));
  // The tools and print buttons sit after the search button.
  const int despues = Picture1->indexOf(boton(BotonEstandar::CmdBuscar)) + 1;
  int posicion = despues;
  for (const char* nombre : {"CmdHerramientas", "CmdImprimir"}) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    Picture1->insertWidget(posicion++, b);
  }
  frmResources::Instancia().GetInfoResources(*this);
  connect(boton(BotonEstandar::CmdHerramientas), &QAbstractButton::clicked, this, [this] { CmdHerramientas_Click(); });
  // The opener selects the node to start from; every text of array 3 is
  // searched.
  posicionarEnPrimero_ = false;
  buscarUltimoTexto_ = true;
  colorSeleccion = -1;
}

frmCtasContables* frmCtasContables::Instancia() {
  if (!instancia) instancia = new frmCtasContables;
  return instancia;
}

void frmCtasContables::InitArbol(bool seleccionarSoloUltimoNivel, std::optional<int> seleccionarPorColor) {
  frmSeleccion::InitArbol(seleccionarSoloUltimoNivel, seleccionarPorColor);
  colorSeleccion = seleccionarPorColor.value_or(-1);
}

bool frmCtasContables::NodoSeleccionable(const QTreeWidgetItem& nodo) const {
  if (SelecSoloUltimoNivel) return nodo.childCount() == 0;
  // Black (0) is a colour like any other: a grey account is never chosen.
  if (colorSeleccion != -1) return ColorDeNodo(nodo) == colorSeleccion;
  return true;
}

int frmCtasContables::MensajeNodoRechazado() const { return SelecSoloUltimoNivel ? kMensajeHijos : kMensajeColor; }

void frmCtasContables::CmdHerramientas_Click() {
  if (cl) cl->EjecutarBotonMenu(1, QString(), QString());
}
