/*
 * Builds five filter rows over the Ingresos table, ties each to a tick box and a column, and keeps
 * the name of a jurisdiction in step with its code. The constructor creates the controls and
 * registers the rows in the order of Fila; afterwards the work is done in the overridden hooks,
 * which tell the rows apart by Index. The name beside the jurisdiction code is no filter value of
 * its own: an empty name means that the code has not been found, so whatever changes the code must
 * also clear or renew the name.
 */
#include "treasury/masterdata/frmFiltroRedoDin.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "treasury/common/MarcoFiltro.h"
#include "treasury/masterdata/frmJurisdicciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>

namespace {

const QString kDigitosFiltroDin = QStringLiteral("0123456789");
constexpr int kMsgFiltroDinJurisdiccion = 52;

}  // namespace

frmFiltroRedoDin::frmFiltroRedoDin(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroRedoDin"));
  setWindowTitle(QStringLiteral("Filtro documentos"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("Ingresos"));

  std::vector<QCheckBox*> checks;
  QGroupBox* marco = MarcoFiltro::Crear(
      *this, QStringLiteral("Frame15"),
      {"&Fecha de registro", "&Boca Recaudadora", "Documento &Tipo", "&Documento Nº", "&Jurisdicción"}, checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  auto al = [&](int fila) {
    auto* l = new QLabel(QStringLiteral("al"), marco);
    l->setObjectName(QStringLiteral("Lbl%1").arg(fila));
    filas->addWidget(l, fila, 2);
    return l;
  };
  auto caja = [&](const QString& nombre, int fila, int columna) {
    auto* c = new controles::MyTextBox(marco);
    c->setObjectName(nombre);
    filas->addWidget(c, fila, columna);
    return c;
  };
  DtbDesde0 = new controles::DateTimeBox(marco);
  DtbDesde0->setObjectName(QStringLiteral("DtbDesde0"));
  DtbHasta0 = new controles::DateTimeBox(marco);
  DtbHasta0->setObjectName(QStringLiteral("DtbHasta0"));
  filas->addWidget(DtbDesde0, 0, 1);
  QLabel* al0 = al(0);
  filas->addWidget(DtbHasta0, 0, 3);
  CtbDesde1 = new controles::ComboTextBox(marco);
  CtbDesde1->setObjectName(QStringLiteral("CtbDesde1"));
  filas->addWidget(CtbDesde1, 1, 1, 1, 3);
  CboDesde2 = new QComboBox(marco);
  CboDesde2->setObjectName(QStringLiteral("CboDesde2"));
  filas->addWidget(CboDesde2, 2, 1, 1, 3);
  // AgregarFiltro gets a bare pointer to this adapter, so tipo_ has to keep it alive for as long
  // as the window.
  tipo_ = std::make_unique<controles::AdaptadorComboBox>(CboDesde2);
  MtbDesde3 = caja(QStringLiteral("MtbDesde3"), 3, 1);
  QLabel* al3 = al(3);
  MtbHasta3 = caja(QStringLiteral("MtbHasta3"), 3, 3);
  MtbDesde4 = caja(QStringLiteral("MtbDesde4"), 4, 1);
  MtbPeriferico4 = caja(QStringLiteral("MtbPeriferico4"), 4, 2);
  // caja gives a box one cell; the name needs columns 2 and 3, so its cell is given up and the box
  // added again with a span of two.
  filas->removeWidget(MtbPeriferico4);
  filas->addWidget(MtbPeriferico4, 4, 2, 1, 2);
  MarcoFiltro::Terminar(*this, marco, {{"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"}});

  const QString tabla = sNomTablaPrincipal;
  // The calls follow Fila and the order of the captions: the jurisdiction comes fifth and is row
  // 4, the value the hooks test. A row inserted before it would need the enum changed too.
  AgregarFiltro(tabla, QStringLiteral("fecha_de_registro"), checks[0], DtbDesde0, DtbHasta0, false, {}, al0);
  AgregarFiltro(tabla, QStringLiteral("Boca_Recauda"), checks[1], CtbDesde1);
  AgregarFiltro(tabla, QStringLiteral("Docu_Tipo"), checks[2], tipo_.get());
  AgregarFiltro(tabla, QStringLiteral("Docu_Nro"), checks[3], MtbDesde3, MtbHasta3, false,
                QStringLiteral("Docu_Tipo='REDO'"), al3);
  AgregarFiltro(tabla, QStringLiteral("Jurisdiccion"), checks[4], MtbDesde4);

  for (controles::MyTextBox* c : {MtbDesde3, MtbHasta3}) {
    c->setMaxLength(7);
    c->setKeysValidos(kDigitosFiltroDin);
  }
  MtbDesde4->setMaxLength(10);
  MtbDesde4->setKeysValidos(kDigitosFiltroDin);
  Func_NalvoGeneral::HabilitarControl(*MtbPeriferico4, false);
  for (controles::DateTimeBox* d : {DtbDesde0, DtbHasta0}) d->setPermiteValueNull(false);
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde1, QStringLiteral("BOCA_RECAUDADORA"), false);
  controles::agregarItemCombo(*CboDesde2, QStringLiteral("REDO"), QStringLiteral("REDO"));
  controles::agregarItemCombo(*CboDesde2, QStringLiteral("DIN"), QStringLiteral("DIN"));

  // An editing key makes the name stale; Enter shows the name of the code typed.
  connect(MtbDesde4, &controles::MyTextBox::KeyDown, this, [this](int& tecla, int shift) {
    if (Func_NalvoGeneral::EsTeclaDeEdicionCodigo(tecla, kDigitosFiltroDin, shift)) MtbPeriferico4->setText(QString());
  });
  connect(MtbDesde4, &controles::MyTextBox::KeyPress, this, [this](int& tecla) {
    if (tecla == 13) MostrarDenominacionJurisdiccion();
  });
  AgregarConsulta(MtbDesde4, [this] { return ConsultarJurisdiccion(); });
  SetTabIndexControlesFiltro();
  TerminarCarga();
  BlanquearFiltros(true);
}

// Defined here because the header only forward-declares AdaptadorComboBox, and unique_ptr needs
// the complete type to delete it.
frmFiltroRedoDin::~frmFiltroRedoDin() = default;

void frmFiltroRedoDin::Check_Click(int Index, bool marcado) {
  // The name box was not registered with the row, so it is blanked here; a name left behind would
  // also satisfy RangosValidosLocal for the next code.
  if (!marcado && Index == kJurisdiccion) Func_NalvoGeneral::BlanquearControl(*MtbPeriferico4);
  HabilitaControlesFiltro(Index, marcado);
}

void frmFiltroRedoDin::SetIntervaloControlLocal(int Index) {
  // This hook counts from one: row 4 arrives as 5, while Check_Click and RangosValidosLocal
  // compare with 4 itself.
  if (Index == kJurisdiccion + 1) MostrarDenominacionJurisdiccion();
}

void frmFiltroRedoDin::MostrarDenominacionJurisdiccion() {
  MtbPeriferico4->setText(Func_NalvoSQL::ValorCampoTabla(
      QStringLiteral("Jurisdicciones"), QStringLiteral("denominacion"),
      QStringLiteral("seleccionable='S' AND jurisdiccion=") + plataforma::literalTextoSiempre(MtbDesde4->Text())));
}

bool frmFiltroRedoDin::RangosValidosLocal(int Index) {
  if (Index != kJurisdiccion) return true;
  // A full code of ten digits typed without Enter has no name yet and is looked up now. A shorter
  // one is not: nine digits with no name go straight to the message.
  if (MtbDesde4->Text().size() == 10 && MtbPeriferico4->Text().isEmpty()) MostrarDenominacionJurisdiccion();
  if (!MtbPeriferico4->Text().isEmpty()) return true;
  Func_NalvoErrores::MostrarMensaje(kMsgFiltroDinJurisdiccion);
  Func_NalvoGeneral::DarFoco(MtbDesde4);
  return false;
}

std::optional<QString> frmFiltroRedoDin::ConsultarJurisdiccion() {
  QString valor;
  const QString codigo =
      Func_NalvoInvocaciones::SeleccionarJurisdiccion(this, new frmJurisdicciones, MtbDesde4->Text(), valor, true, false);
  // Leaving the lookup without a choice keeps both the code and its name as they were.
  if (codigo.isEmpty()) return std::nullopt;
  // The node reads "<code> - <name>".
  MtbPeriferico4->setText(valor.mid(13, 255));
  // Ten characters of code and three of separator put the name at position 13: "0100000000 -
  // Rentas" leaves "Rentas" in the name box and returns "0100000000".
  return codigo.left(10);
}
