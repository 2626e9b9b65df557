/*
 * Builds the filter dialog over qmb_vis_import_recaudacion and, once it is accepted, narrows the
 * resulting WHERE text to catalogues with importado='N' unless ChkImportadas is ticked. The
 * constructor lays out six from/to rows, hands each pair to the base filter, fills the combos and
 * only then fixes the tab order, ends the load and blanks the filters. The row number ties it
 * together: the same index picks the check box, the controls, the "al" label and the case in
 * Check_Click. A new row therefore has to use one number in all of these places.
 */
#include "treasury/income/frmFiltroImportRecauda.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaABM.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/common/MarcoFiltro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

frmFiltroImportRecauda::frmFiltroImportRecauda(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroImportRecauda"));
  setWindowTitle(QString::fromUtf8("Filtro de Catálogos"));
  sNomTablaPrincipal = Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_vis_import_recaudacion"));

  // Crear fills this vector by reference, one check box for each caption in its order, so
  // checks[3] below belongs to "Boca Recaudadora:".
  std::vector<QCheckBox*> checks;
  QGroupBox* marco = MarcoFiltro::Crear(*this, QStringLiteral("Frame1"),
                                        {"&Descripción:", "&Fecha recaudación:", "&Jurisdicción:",
                                         "Boca Recaudadora:", "&Fecha de Proceso:", "Usuario:"},
                                        checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  std::array<QLabel*, 6> al{};
  for (int i = 0; i < 6; ++i) {
    al[size_t(i)] = new QLabel(QStringLiteral("al"), marco);
    al[size_t(i)]->setObjectName(QStringLiteral("Lbl%1").arg(i));
    filas->addWidget(al[size_t(i)], i, 2);
  }
  // Only these slots of the six-wide arrays are filled. MtbDesde[1], for example, stays null
  // because row 1 holds dates, so check the row before using a pointer.
  for (int i : {0, 2, 5}) {
    MtbDesde[size_t(i)] = new controles::MyTextBox(marco);
    MtbDesde[size_t(i)]->setObjectName(QStringLiteral("MtbDesde%1").arg(i));
    MtbHasta[size_t(i)] = new controles::MyTextBox(marco);
    MtbHasta[size_t(i)]->setObjectName(QStringLiteral("MtbHasta%1").arg(i));
    filas->addWidget(MtbDesde[size_t(i)], i, 1);
    filas->addWidget(MtbHasta[size_t(i)], i, 3);
  }
  for (int i : {1, 4}) {
    DtbDesde[size_t(i)] = new controles::DateTimeBox(marco);
    DtbDesde[size_t(i)]->setObjectName(QStringLiteral("DtbDesde%1").arg(i));
    DtbHasta[size_t(i)] = new controles::DateTimeBox(marco);
    DtbHasta[size_t(i)]->setObjectName(QStringLiteral("DtbHasta%1").arg(i));
    for (controles::DateTimeBox* d : {DtbDesde[size_t(i)], DtbHasta[size_t(i)]}) d->setPermiteValueNull(false);
    filas->addWidget(DtbDesde[size_t(i)], i, 1);
    filas->addWidget(DtbHasta[size_t(i)], i, 3);
  }
  CtbDesde3 = new controles::ComboTextBox(marco);
  CtbDesde3->setObjectName(QStringLiteral("CtbDesde3"));
  CtbHasta3 = new controles::ComboTextBox(marco);
  CtbHasta3->setObjectName(QStringLiteral("CtbHasta3"));
  filas->addWidget(CtbDesde3, 3, 1);
  filas->addWidget(CtbHasta3, 3, 3);

  auto* marco2 = new QGroupBox(this);
  marco2->setObjectName(QStringLiteral("Frame2"));
  ChkImportadas = new QCheckBox(QStringLiteral("Incluye las recaudaciones ya importadas"), marco2);
  ChkImportadas->setObjectName(QStringLiteral("ChkImportadas"));
  (new QVBoxLayout(marco2))->addWidget(ChkImportadas);
  MarcoFiltro::Terminar(*this, marco,
                        {{"CmdConsultar", "C&onsultar"}, {"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"},
                         {"CmdCerrar", "Ce&rrar"}});
  ChkMinMax->setText(QString::fromUtf8("A&plica Mínimo y Máximo"));
  // The cast is unchecked and needs the dialog's layout to be a QVBoxLayout already, so this has
  // to follow Terminar. Position 1 makes the box the second item of that layout.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, marco2);

  const QString& t = sNomTablaPrincipal;
  AgregarFiltro(t, QStringLiteral("descripcion"), checks[0], MtbDesde[0], MtbHasta[0], false, {}, al[0]);
  AgregarFiltro(t, QStringLiteral("fecha_recaudacion"), checks[1], DtbDesde[1], DtbHasta[1], false, {}, al[1]);
  AgregarFiltro(t, QStringLiteral("jurisdiccion"), checks[2], MtbDesde[2], MtbHasta[2], false, {}, al[2]);
  AgregarFiltro(t, QStringLiteral("boca_recauda"), checks[3], CtbDesde3, CtbHasta3, false, {}, al[3]);
  AgregarFiltro(t, QStringLiteral("fecha_proceso"), checks[4], DtbDesde[4], DtbHasta[4], false, {}, al[4]);
  AgregarFiltro(t, QStringLiteral("usuario"), checks[5], MtbDesde[5], MtbHasta[5], false, {}, al[5]);

  // Both ends of the jurisdiction range take up to ten digits and get their own lookup. The lambda
  // copies the pointer c, since a reference to the loop variable would dangle after the loop.
  for (controles::MyTextBox* c : {MtbDesde[2], MtbHasta[2]}) {
    c->setMaxLength(10);
    c->setKeysValidos(QStringLiteral("0123456789"));
    AgregarConsulta(c, [this, c] { return ConsultarJurisdiccion(c); });
  }
  for (controles::ComboTextBox* c : {CtbDesde3, CtbHasta3})
    Func_NalvoGeneral::CargarComboDesdeTablaOQuery(*c, QStringLiteral("BOCA_RECAUDADORA"), false);
  SetTabIndexControlesFiltro();
  TerminarCarga();
  BlanquearFiltros(true);

  // Unless the imported ones are asked for, only those still to import.
  connect(this, &QDialog::accepted, this, [this] {
    // The base must have built its WHERE text before accepted is emitted, because this only puts a
    // condition in front of it. With "usuario='X'" the result is " importado='N' And usuario='X'";
    // with no other filter it is " importado='N' " alone, with no dangling And.
    if (ChkImportadas->isChecked()) return;
    sSQLWhereFiltroConsulta = sSQLWhereFiltroConsulta.isEmpty()
                                  ? QStringLiteral(" importado='N' ")
                                  : QStringLiteral(" importado='N' And ") + sSQLWhereFiltroConsulta;
  });
  // Listens to clicked and not toggled, so only the user's action writes to the status bar; a
  // setChecked from code does not.
  connect(ChkImportadas, &QCheckBox::clicked, this,
          [this] { BarradeEstado()->showMessage(ChkImportadas->text().remove(QLatin1Char('&'))); });
}

// The base handles the tick first, and only then is the lower combo looked at. A value already in
// it is kept, an empty list is left alone, and the upper combo is not touched.
void frmFiltroImportRecauda::Check_Click(int Index, bool marcado) {
  VentanaFiltro::Check_Click(Index, marcado);
  // The collection point starts on the first one of the list.
  if (Index == 3 && marcado && CtbDesde3->Text().isEmpty() && CtbDesde3->ListCount() > 0) CtbDesde3->setListIndex(0);
}

// Opens the jurisdictions window on the code now in the box and returns the chosen code. A window
// that cannot be created and a choice that comes back empty both give nullopt. The description
// received in texto is not used here.
std::optional<QString> frmFiltroImportRecauda::ConsultarJurisdiccion(controles::MyTextBox* caja) {
  auto* ventana = RegistroVentanas::Crear<VentanaABM>(QStringLiteral("frmJurisdicciones"), this);
  if (!ventana) return std::nullopt;
  QString texto;
  const QString codigo =
      Func_NalvoInvocaciones::SeleccionarJurisdiccion(this, ventana, caja->Text(), texto, true, false);
  if (codigo.isEmpty()) return std::nullopt;
  return codigo.left(10);
}
