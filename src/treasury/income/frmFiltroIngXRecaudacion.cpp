/*
 * Builds a filter over Ingresos with two ranges (date and document number) and two single values
 * (collection point and jurisdiction). Most of the logic concerns the jurisdiction: MtbPeriferico3
 * holds the name found for the code in MtbDesde3, and a filled name is what counts as proof that
 * the code is valid. Editing the code therefore empties the name, while Enter, the lookup window
 * or the range check fill it again. RangosValidosLocal refuses the row as long as the name is
 * empty.
 */
#include "treasury/income/frmFiltroIngXRecaudacion.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoBarraTeclas.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaABM.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "treasury/common/MarcoFiltro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {
constexpr int kFirMensajeJurisdiccion = 52;
}  // namespace

frmFiltroIngXRecaudacion::frmFiltroIngXRecaudacion(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroIngXRecaudacion"));
  setWindowTitle(QString::fromUtf8("Filtro Ingresos por recaudación"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("Ingresos"));

  std::vector<QCheckBox*> checks;
  QGroupBox* marco = MarcoFiltro::Crear(
      *this, QStringLiteral("Frame1"),
      {"&Fecha de registro", "&Boca Recaudadora", "&Documento REDO", "&Jurisdicción"}, checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  // Puts the "al" label in column 2, between both ends of a range, and returns it because
  // AgregarFiltro takes it along with the range's controls.
  auto al = [&](int fila) {
    auto* l = new QLabel(QStringLiteral("al"), marco);
    l->setObjectName(QStringLiteral("Lbl%1").arg(fila));
    filas->addWidget(l, fila, 2);
    return l;
  };
  // Makes a digits-only box. The jurisdiction's name box is built by hand further down because it
  // must accept letters.
  auto caja = [&](const char* nombre, int fila, int columna) {
    auto* c = new controles::MyTextBox(marco);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setKeysValidos(QStringLiteral("0123456789"));
    filas->addWidget(c, fila, columna);
    return c;
  };
  DtbDesde0 = new controles::DateTimeBox(marco);
  DtbDesde0->setObjectName(QStringLiteral("DtbDesde0"));
  DtbHasta0 = new controles::DateTimeBox(marco);
  DtbHasta0->setObjectName(QStringLiteral("DtbHasta0"));
  for (controles::DateTimeBox* d : {DtbDesde0, DtbHasta0}) d->setPermiteValueNull(false);
  filas->addWidget(DtbDesde0, 0, 1);
  QLabel* al0 = al(0);
  filas->addWidget(DtbHasta0, 0, 3);
  CtbDesde1 = new controles::ComboTextBox(marco);
  CtbDesde1->setObjectName(QStringLiteral("CtbDesde1"));
  // One row high and three columns wide: this filter has no upper end, so the combo also covers
  // the places of "al" and of the second box.
  filas->addWidget(CtbDesde1, 1, 1, 1, 3);
  MtbDesde2 = caja("MtbDesde2", 2, 1);
  QLabel* al2 = al(2);
  MtbHasta2 = caja("MtbHasta2", 2, 3);
  for (controles::MyTextBox* c : {MtbDesde2, MtbHasta2}) c->setMaxLength(7);
  MtbDesde3 = caja("MtbDesde3", 3, 1);
  MtbDesde3->setMaxLength(10);
  // The name shown beside the code takes any text.
  MtbPeriferico3 = new controles::MyTextBox(marco);
  MtbPeriferico3->setObjectName(QStringLiteral("MtbPeriferico3"));
  MtbPeriferico3->setMaxLength(255);
  filas->addWidget(MtbPeriferico3, 3, 2, 1, 2);
  MarcoFiltro::Terminar(*this, marco,
                        {{"CmdConsultar", "C&onsultar"}, {"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"},
                         {"CmdCerrar", "Ce&rrar"}});

  const QString& t = sNomTablaPrincipal;
  AgregarFiltro(t, QStringLiteral("fecha_de_registro"), checks[0], DtbDesde0, DtbHasta0, false, {}, al0);
  AgregarFiltro(t, QStringLiteral("Boca_Recauda"), checks[1], CtbDesde1);
  // Only the minimum and maximum keep to the REDO documents.
  AgregarFiltro(t, QStringLiteral("Docu_Nro"), checks[2], MtbDesde2, MtbHasta2, false,
                QStringLiteral("Docu_Tipo='REDO'"), al2);
  // Registered with a lower control only, like the collection point. The name box is not part of
  // the filter.
  AgregarFiltro(t, QStringLiteral("Jurisdiccion"), checks[3], MtbDesde3);
  Func_NalvoGeneral::HabilitarControl(*MtbPeriferico3, false);
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*CtbDesde1, QStringLiteral("BOCA_RECAUDADORA"), false);

  // A key that edits the code makes the shown name out of date. Without this clearing, the old
  // name would let RangosValidosLocal accept the new code unchecked.
  connect(MtbDesde3, &controles::MyTextBox::KeyDown, this, [this](int& tecla, int shift) {
    if (Func_NalvoGeneral::EsTeclaDeEdicionCodigo(tecla, MtbDesde3->KeysValidos(), shift))
      MtbPeriferico3->setText(QString());
  });
  connect(MtbDesde3, &controles::MyTextBox::KeyPress, this, [this](int& tecla) {
    // 13 is the Enter key.
    if (tecla == 13) MostrarDenominacionJurisdiccion();
  });
  AgregarConsulta(MtbDesde3, [this] { return ConsultarJurisdiccion(); });
  SetTabIndexControlesFiltro();
  TerminarCarga();
  BlanquearFiltros(false);
}

// Unticking the jurisdiction also drops its name, so that no name from an earlier code is left to
// pass the range check.
void frmFiltroIngXRecaudacion::Check_Click(int Index, bool marcado) {
  if (Index == 3 && !marcado) MtbPeriferico3->setText(QString());
  VentanaFiltro::Check_Click(Index, marcado);
}

void frmFiltroIngXRecaudacion::SetIntervaloControlLocal(int Index) {
  if (Index == 4) MostrarDenominacionJurisdiccion();
}

// Looks the name up for the code as typed. The seleccionable='S' condition means that a code which
// exists but cannot be selected finds no name, just like an unknown one, and so is refused.
void frmFiltroIngXRecaudacion::MostrarDenominacionJurisdiccion() {
  MtbPeriferico3->setText(Func_NalvoSQL::ValorCampoTabla(
      QStringLiteral("Jurisdicciones"), QStringLiteral("denominacion"),
      QStringLiteral("seleccionable='S' AND jurisdiccion=") + plataforma::literalTextoSiempre(MtbDesde3->Text())));
}

// Rows other than the jurisdiction pass. Here the name is looked up only if it is missing and the
// code has its full ten characters: "12345" skips the query, the name stays empty, the message
// appears and the focus returns to the code. A name already shown is accepted without another
// query.
bool frmFiltroIngXRecaudacion::RangosValidosLocal(int Index) {
  if (Index != 3) return true;
  if (MtbPeriferico3->Text().isEmpty() && MtbDesde3->Text().size() == 10) MostrarDenominacionJurisdiccion();
  if (!MtbPeriferico3->Text().isEmpty()) return true;
  Func_NalvoErrores::MostrarMensaje(kFirMensajeJurisdiccion);
  Func_NalvoGeneral::DarFoco(MtbDesde3);
  return false;
}

// Besides returning the code, this fills the name, so a jurisdiction picked from the window passes
// the range check without a query. Nothing changes when the choice is empty or the window cannot
// be created.
std::optional<QString> frmFiltroIngXRecaudacion::ConsultarJurisdiccion() {
  auto* ventana = RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmJurisdicciones"), this);
  if (!ventana) return std::nullopt;
  QString texto;
  const QString codigo =
      Func_NalvoInvocaciones::SeleccionarJurisdiccion(this, ventana, MtbDesde3->Text(), texto, true, false);
  if (codigo.isEmpty()) return std::nullopt;
  // The name is taken from offset 13 of the returned text; 255 is the length limit of the name
  // box.
  MtbPeriferico3->setText(texto.mid(13, 255));
  return codigo.left(10);
}
