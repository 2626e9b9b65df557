/*
 * Lets the user pick one of a task's stored queries, choose its order and filter, and send it to
 * print. LevantaConsulta loads the queries and fills the combo; each selection then positions the
 * recordset, reloads the order fields and shows the filter's description. The order lives in two
 * places that ArmarOrdenFisico joins: the fixed main columns in sOrdenPrincipalFisico and the
 * secondary ones in the list of listaDual_. Conditions and printing belong to the filter window,
 * which this one borrows through FormFiltroImpresion and brings up to date with Activar. The
 * functions at the end open the pair of windows and register them with the dispatcher.
 */
#include "reports/frmRptGenerico.h"

#include "access/Despachador.h"
#include "controls/ItemCombo.h"
#include "controls/frmListaDual.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/RegistroVentanas.h"
#include "forms/VentanaFiltro.h"
#include "platform/Formularios.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "platform/informes/MotorInforme.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The sort fields of a query as Inf_Consultas_items gives them.
struct CampoOrden {
  QString tipo;     // "OP" principal, "OS" secondary chosen, "OO" secondary offered
  QString logico;   // shown to the user
  QString fisico;   // the column of the ORDER BY
};

// A column as ORDER BY may take it: a name, after a table alias or not.
bool esColumna(const QString& texto) {
  // Built once and reused. "fecha" and "c.fecha" match; "c.fecha desc", "lower(fecha)" and
  // "a.b.fecha" do not.
  static const QRegularExpression forma(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
  return forma.match(texto).hasMatch();
}

// Without a dot indexOf gives -1, so mid starts at 0 and keeps the whole name: "c.Fecha" and
// "Fecha" both give "fecha".
QString sinAlias(const QString& columna) { return columna.mid(columna.indexOf(u'.') + 1).toLower(); }

// The order columns of a configuration table reach the listing's ORDER BY,
// so only names that a table or view of the owner's schema has may pass.
QSet<QString> columnasDelEsquema(const QStringList& columnas) {
  // The set holds lower-case names without alias, so a lookup in it must go through sinAlias too.
  QSet<QString> r;
  QStringList literales;
  for (const QString& c : columnas)
    if (esColumna(c)) literales << plataforma::literalTextoSiempre(sinAlias(c));
  // With no usable name the query would end in "IN ()", which PostgreSQL rejects, so the empty set
  // is returned without asking the database.
  if (literales.isEmpty()) return r;
  const QString propietario =
      OwnerBase.isEmpty() ? QString::fromLatin1(informes::MotorInforme::kPropietarioPorDefecto) : OwnerBase;
  plataforma::Recordset rs;
  // One query checks all the names together. The condition attnum > 0 leaves out the system
  // columns, such as ctid, and attisdropped the columns already dropped, whose rows PostgreSQL
  // keeps in the catalogue.
  FyG_Nalvo::CargarRecordset(
      rs, QStringLiteral("SELECT DISTINCT lower(a.attname) FROM pg_catalog.pg_attribute a "
                         "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                         "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                         "WHERE n.nspname = ") +
              plataforma::literalTextoSiempre(propietario.toLower()) +
              QStringLiteral(" AND a.attnum > 0 AND NOT a.attisdropped AND lower(a.attname) IN (") +
              literales.join(u',') + u')');
  for (int i = 0; i < rs.RecordCount(); ++i) r.insert(rs.valor(i, 0).texto());
  return r;
}

void agregarItem(QListWidget& lista, const CampoOrden& c) {
  // Creating the item with the list as parent also appends it, and the list then owns it.
  auto* item = new QListWidgetItem(c.logico, &lista);
  // The physical column travels with the visible text; ArmarOrdenFisico reads it back from this
  // role.
  item->setData(Qt::UserRole, c.fisico);
}

// Takes off the last separator of a built list. It cuts two characters without looking at them, so
// the text must be empty or end in " ," or ", ", the two forms used here: "Zona ,Fecha ," gives
// "Zona ,Fecha".
QString quitarFinal(QString texto) {
  if (!texto.isEmpty()) texto.chop(2);
  return texto;
}

}  // namespace

frmRptGenerico::frmRptGenerico(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmRptGenerico"));
  setWindowTitle(QString::fromUtf8("Consulta Genérica"));
  setWindowIcon(QApplication::windowIcon());

  CboNomConsultas = new QComboBox(this);
  CboNomConsultas->setObjectName(QStringLiteral("CboNomConsultas"));
  // Measured again each time it is filled (CargarComboConsultas).
  CboNomConsultas->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  TxtOrdenPrincipal = new QLineEdit(this);
  TxtOrdenPrincipal->setObjectName(QStringLiteral("TxtOrdenPrincipal"));
  TxtOrdenPrincipal->setReadOnly(true);
  txtOrdenSecundario = new QLineEdit(this);
  txtOrdenSecundario->setObjectName(QStringLiteral("txtOrdenSecundario"));
  txtOrdenSecundario->setReadOnly(true);
  CmdOrden = new QPushButton(QStringLiteral("&Ordenar ..."), this);
  CmdOrden->setObjectName(QStringLiteral("CmdOrden"));
  MemoDescripcion = new QPlainTextEdit(this);
  MemoDescripcion->setObjectName(QStringLiteral("MemoDescripcion"));
  MemoDescripcion->setReadOnly(true);
  MemoFiltro = new QPlainTextEdit(this);
  MemoFiltro->setObjectName(QStringLiteral("MemoFiltro"));
  MemoFiltro->setReadOnly(true);
  for (QPlainTextEdit* m : {MemoDescripcion, MemoFiltro}) m->setFixedHeight(fontMetrics().lineSpacing() * 5 + 12);
  CmdFiltrar = new QPushButton(QStringLiteral("&Filtrar ..."), this);
  CmdFiltrar->setObjectName(QStringLiteral("CmdFiltrar"));
  Check1 = new QCheckBox(QStringLiteral("Muestra Portada"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  CmdImprimir = new QPushButton(QStringLiteral("&Ver Consulta"), this);
  CmdImprimir->setObjectName(QStringLiteral("CmdImprimir"));
  // Enter in another control must not press one of these buttons by way of the dialog's
  // auto-default.
  for (QPushButton* b : {CmdOrden, CmdFiltrar, CmdImprimir}) b->setAutoDefault(false);
  barra_ = new QStatusBar(this);
  barra_->setSizeGripEnabled(false);
  auto* panel = new QLabel(QStringLiteral("Seleccione Filtro"), barra_);
  panel->setObjectName(QStringLiteral("Panel1"));
  barra_->addWidget(panel, 1);
  // Lives as long as this window, because its lists keep the secondary order between one opening
  // and the next and are read when printing.
  listaDual_ = new controles::frmListaDual(this);
  listaDual_->setObjectName(QStringLiteral("frmListaDual"));

  auto etiqueta = [this](const QString& texto, QWidget* control) {
    auto* l = new QLabel(texto, this);
    l->setBuddy(control);
    return l;
  };
  auto* capa = new QGridLayout;
  capa->addWidget(etiqueta(QStringLiteral("Consulta: "), CboNomConsultas), 0, 0);
  capa->addWidget(CboNomConsultas, 0, 1, 1, 2);
  capa->addWidget(etiqueta(QStringLiteral("Orden Principal: "), TxtOrdenPrincipal), 1, 0);
  capa->addWidget(TxtOrdenPrincipal, 1, 1, 1, 2);
  capa->addWidget(etiqueta(QStringLiteral("Orden(es) Secundario(s): "), txtOrdenSecundario), 2, 0);
  capa->addWidget(txtOrdenSecundario, 2, 1);
  capa->addWidget(CmdOrden, 2, 2);
  capa->addWidget(MemoDescripcion, 3, 0, 1, 3);
  capa->addWidget(etiqueta(QStringLiteral("Filtrada por las siguientes condiciones: "), MemoFiltro), 4, 0, 1, 3);
  capa->addWidget(MemoFiltro, 5, 0, 1, 2);
  capa->addWidget(CmdFiltrar, 5, 2, Qt::AlignTop);
  capa->addWidget(Check1, 6, 0);
  capa->addWidget(CmdImprimir, 6, 2);
  capa->setColumnStretch(1, 1);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(capa);
  principal->addWidget(barra_);
  resize(fontMetrics().averageCharWidth() * 90, sizeHint().height());
  setTabOrder(CboNomConsultas, CmdOrden);

  // The signal comes only when the index really changes, which is why CargarComboConsultas calls
  // the handler itself after filling the combo.
  connect(CboNomConsultas, &QComboBox::currentIndexChanged, this, [this] { CboNomConsultas_Click(); });
  connect(CmdOrden, &QPushButton::clicked, this, [this] { CmdOrden_Click(); });
  connect(CmdFiltrar, &QPushButton::clicked, this, [this] { CmdFiltrar_Click(); });
  connect(CmdImprimir, &QPushButton::clicked, this, [this] { CmdImprimir_Click(); });
  // The report runner finds the window among the loaded ones by its name.
  plataforma::registrarFormulario(*this);
}

frmRptGenerico::~frmRptGenerico() = default;

// Returns false, after telling the user, when the task has no queries; the combo is then not
// filled and the caller does not show the window. The row order fixed here by "orden" is also the
// order of the combo.
bool frmRptGenerico::LevantaConsulta(const QString& tarea) {
  sTarea = tarea;
  rsConsultas = std::make_unique<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rsConsultas, QStringLiteral("SELECT * FROM ") +
                                               Func_NalvoOwner::CalificarConOwner(QStringLiteral("Inf_Consultas")) +
                                               QStringLiteral(" WHERE Sistema='") + kSistema +
                                               QStringLiteral("' AND tarea=") + plataforma::literalTextoSiempre(tarea) +
                                               QStringLiteral(" ORDER BY orden"));
  if (rsConsultas->RecordCount() == 0) {
    plataforma::PedidoMensaje p;
    p.texto = QStringLiteral("No se han definido Consultas para esta Tarea");
    plataforma::interaccion().mostrarMensaje(p);
    return false;
  }
  CargarComboConsultas();
  return true;
}

void frmRptGenerico::CargarComboConsultas() {
  // Clearing the combo and adding the first entry both change the index. With the signals held,
  // the handler runs once, at the end, with the combo complete.
  const QSignalBlocker bloqueo(CboNomConsultas);
  CboNomConsultas->clear();
  // One entry per row and in the same order, so an entry's index is also its row number;
  // PosicionarConsulta depends on this.
  for (int i = 0; i < rsConsultas->RecordCount(); ++i)
    controles::agregarItemCombo(*CboNomConsultas, rsConsultas->valor(i, rsConsultas->indiceCampo(QStringLiteral("nom_consulta_visual"))).texto(),
                                rsConsultas->valor(i, rsConsultas->indiceCampo(QStringLiteral("nom_consulta_real"))).texto());
  // The queries' names are long: the combo holds its longest one whole,
  // and the window widens to it.
  CboNomConsultas->setMinimumWidth(CboNomConsultas->sizeHint().width());
  CboNomConsultas->setCurrentIndex(0);
  CboNomConsultas_Click();
}

void frmRptGenerico::PosicionarConsulta(int indice) {
  // Moves the current row by steps from the first: index 3 means MoveFirst and three times
  // MoveNext. It is needed because CargarCamposOrden reads the fields of the current row.
  rsConsultas->MoveFirst();
  for (int i = 0; i < indice; ++i) rsConsultas->MoveNext();
}

void frmRptGenerico::CboNomConsultas_Click() {
  const int i = CboNomConsultas->currentIndex();
  // An empty combo has index -1, and the recordset does not exist before LevantaConsulta.
  if (i < 0 || !rsConsultas) return;
  sNomLogicoConsulta = controles::descripcionItemCombo(*CboNomConsultas, i);
  sNomFisicoConsulta = controles::codigoItemCombo(*CboNomConsultas, i);
  // The order of these three matters: the row must be current before its fields are read, and
  // CargarCamposOrden sets usaFiltro_, which MostrarFiltro tests.
  PosicionarConsulta(i);
  CargarCamposOrden();
  MostrarFiltro();
  // The first load happens before the window is shown; showEvent then gives the focus to the
  // combo.
  if (!isVisible()) return;
  if (CmdFiltrar->isEnabled()) CmdFiltrar->setFocus();
  else CmdImprimir->setFocus();
}

// Rebuilds everything that depends on the query: the order texts, the two lists, the filter button
// and the description. The order fields are first gathered, then checked against the database in
// one go, and only then shared out by type.
void frmRptGenerico::CargarCamposOrden() {
  listaDual_->CantMinimaHasta = 1;
  TxtOrdenPrincipal->clear();
  txtOrdenSecundario->clear();
  sOrdenPrincipalFisico.clear();
  sOrdenFisico.clear();
  // Fields left from the previous query would otherwise end up in this one's ORDER BY.
  listaDual_->ListaDesde->clear();
  listaDual_->ListaHasta->clear();

  sNomConsultaReal = rsConsultas->campo(QStringLiteral("nom_consulta_real")).texto();
  // Only an exact "S" turns the filter on; a lower-case "s" or an empty value leaves it off.
  usaFiltro_ = rsConsultas->campo(QStringLiteral("usa_filtro")).texto() == QLatin1String("S");
  CmdFiltrar->setEnabled(usaFiltro_);

  rsCamposConsulta = std::make_unique<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(
      *rsCamposConsulta,
      QStringLiteral("SELECT * FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("Inf_Consultas_items")) +
          QStringLiteral(" WHERE Sistema='") + kSistema + QStringLiteral("' AND Tarea=") +
          plataforma::literalTextoSiempre(sTarea) + QStringLiteral(" AND Nom_Consulta_Real=") +
          plataforma::literalTextoSiempre(sNomConsultaReal) +
          QStringLiteral(" ORDER BY Sistema,Tarea, Orden, Nom_Consulta_Real, Nom_Campo_Fisico "));
  std::vector<CampoOrden> campos;
  QStringList columnas;
  plataforma::Recordset& rs = *rsCamposConsulta;
  for (int i = 0; i < rs.RecordCount(); ++i) {
    CampoOrden c{rs.valor(i, rs.indiceCampo(QStringLiteral("tipo_campo"))).texto(),
                 rs.valor(i, rs.indiceCampo(QStringLiteral("nom_campo_logico"))).texto(),
                 rs.valor(i, rs.indiceCampo(QStringLiteral("nom_campo_fisico"))).texto().trimmed()};
    // Other types are skipped here, so the last branch of the sharing loop below can take whatever
    // is left as "OO".
    if (c.tipo != QLatin1String("OP") && c.tipo != QLatin1String("OS") && c.tipo != QLatin1String("OO")) continue;
    campos.push_back(c);
    columnas << c.fisico;
  }
  const QSet<QString> conocidas = columnasDelEsquema(columnas);
  QStringList rechazadas;
  for (const CampoOrden& c : campos) {
    // Both tests are needed. The set knows only bare names, so "a b.fecha" would be found in it as
    // "fecha" if another field asked for that column; the form test is what refuses it.
    if (!esColumna(c.fisico) || !conocidas.contains(sinAlias(c.fisico))) {
      rechazadas << c.fisico;
      continue;
    }
    if (c.tipo == QLatin1String("OP")) {
      TxtOrdenPrincipal->setText(TxtOrdenPrincipal->text() + c.logico + QStringLiteral(" ,"));
      // Keeps its trailing separator, unlike the visible text, because ArmarOrdenFisico puts the
      // secondary columns right after it.
      sOrdenPrincipalFisico += c.fisico + QStringLiteral(" ,");
    } else if (c.tipo == QLatin1String("OS")) {
      agregarItem(*listaDual_->ListaHasta, c);
      txtOrdenSecundario->setText(txtOrdenSecundario->text() + c.logico + QStringLiteral(" ,"));
    } else {
      agregarItem(*listaDual_->ListaDesde, c);
    }
  }
  // The refused fields are reported together in one message, and the query stays loaded with the
  // others.
  if (!rechazadas.isEmpty())
    Func_NalvoErrores::MostrarMensajeError(
        QString::fromUtf8("Error Interno. frmRptGenerico.CargarCamposOrden (campos de orden que no son columnas "
                          "de la base: %1)")
            .arg(rechazadas.join(QStringLiteral(", "))),
        QStringLiteral("Error Interno"));

  QString nota;
  // The note is written before the separators are cut, so with the main order "Zona ," it reads
  // "Zona , u otro dato". Without a main order it names the query instead.
  if (usaFiltro_) {
    const QString tema = TxtOrdenPrincipal->text().isEmpty()
                             ? rsConsultas->campo(QStringLiteral("nom_consulta_visual")).texto()
                             : TxtOrdenPrincipal->text();
    nota = QString::fromUtf8("En caso de requerir algún/alguna(s) ") + tema +
           QString::fromUtf8(" u otro dato, puede obtenerse a través del botón ") + QStringLiteral("'Filtrar ...'");
  }
  MemoDescripcion->setPlainText(rsConsultas->campo(QStringLiteral("descripcion")).texto() + QStringLiteral("\n") + nota);
  TxtOrdenPrincipal->setText(quitarFinal(TxtOrdenPrincipal->text()));
  txtOrdenSecundario->setText(quitarFinal(txtOrdenSecundario->text()));
  // The tooltips show the whole order when the boxes are too narrow for it.
  TxtOrdenPrincipal->setToolTip(TxtOrdenPrincipal->text());
  txtOrdenSecundario->setToolTip(txtOrdenSecundario->text());
}

// Only the visible text is renewed here, and only if the choice was accepted. The columns are not
// copied: ArmarOrdenFisico takes them from the same list at print time.
void frmRptGenerico::CmdOrden_Click() {
  listaDual_->Mostrar();
  if (listaDual_->Acepto) {
    QString texto;
    for (int i = 0; i < listaDual_->ListaHasta->count(); ++i)
      texto += listaDual_->ListaHasta->item(i)->text() + QStringLiteral(", ");
    txtOrdenSecundario->setText(quitarFinal(texto));
  }
  txtOrdenSecundario->setToolTip(txtOrdenSecundario->text());
  Activar();
  CmdImprimir->setFocus();
}

// The filter window is told the task and query before it is shown. Its record count check is
// turned off and stays off afterwards, since Activar restores the value it finds, which is then
// false.
void frmRptGenerico::CmdFiltrar_Click() {
  if (!FormFiltroImpresion) return;
  FormFiltroImpresion->EvaluaCantRegistros = false;
  FormFiltroImpresion->ConsultaGenericaActiva(sTarea, sNomFisicoConsulta);
  FormFiltroImpresion->MostrarModal();
  Activar();
  CmdImprimir->setFocus();
}

// Main columns first, then the chosen secondary ones. With "c.zona ," and the items fecha and
// numero, the text grows to "c.zona ,fecha, numero, " and is returned as "c.zona ,fecha, numero".
// With only the main order it gives "c.zona", and with neither an empty text.
QString frmRptGenerico::ArmarOrdenFisico() const {
  QString orden;
  for (int i = 0; i < listaDual_->ListaHasta->count(); ++i)
    orden += listaDual_->ListaHasta->item(i)->data(Qt::UserRole).toString() + QStringLiteral(", ");
  if (!sOrdenPrincipalFisico.isEmpty()) orden = sOrdenPrincipalFisico + orden;
  return quitarFinal(orden);
}

void frmRptGenerico::HabilitarBotones(bool habilitar) {
  CmdImprimir->setEnabled(habilitar);
  CmdOrden->setEnabled(habilitar);
  // The filter only for a query that takes it.
  CmdFiltrar->setEnabled(habilitar && usaFiltro_);
}

void frmRptGenerico::CmdImprimir_Click() {
  // The buttons are disabled and the flag is set before anything else, so that a second click
  // cannot start another print and closeEvent and reject refuse to close the window under the
  // running one.
  HabilitarBotones(false);
  imprimiendo_ = true;
  const int i = CboNomConsultas->currentIndex();
  sNomLogicoConsulta = controles::descripcionItemCombo(*CboNomConsultas, i);
  sNomFisicoConsulta = controles::codigoItemCombo(*CboNomConsultas, i);
  // A query that does not take the filter gets none of its conditions:
  // the user can neither see nor change them.
  const bool conFiltro = usaFiltro_ && FormFiltroImpresion;
  // Built again for each print, so it reflects the lists as they are now.
  sOrdenFisico = ArmarOrdenFisico();
  VentanaFiltro::PedidoImpresion pedido;
  pedido.NomFisicoConsulta = sNomFisicoConsulta;
  pedido.NomLogicoConsulta = sNomLogicoConsulta;
  pedido.QueryCondicion = conFiltro ? FormFiltroImpresion->sSQLWhereFiltroConsulta : QString();
  pedido.QueryOrden = sOrdenFisico;
  pedido.FiltroReporteTXT = conFiltro ? FormFiltroImpresion->DescripcionFiltro() : QString();
  pedido.MuestraPortada = Check1->isChecked();
  // The two orders the report names, without a dangling comma when one is empty.
  QStringList ordenes{TxtOrdenPrincipal->text().trimmed(), txtOrdenSecundario->text().trimmed()};
  // An empty text equals QString(), so an empty order drops out before the join: "Zona" with no
  // secondary order gives "Zona", not "Zona, ".
  ordenes.removeAll(QString());
  pedido.OrdenReporteTXT = ordenes.join(QStringLiteral(", "));
  if (FormFiltroImpresion) FormFiltroImpresion->Imprimir(pedido);
  imprimiendo_ = false;
  HabilitarBotones(true);
  // Printing went through the filter window, so its state for this query is set again and its
  // description shown anew.
  Activar();
}

// The memo shows the filter only if the query takes one and a condition is in force; in the other
// cases it is cleared, so the text of an earlier query does not remain.
void frmRptGenerico::MostrarFiltro() {
  if (usaFiltro_ && FormFiltroImpresion && !FormFiltroImpresion->sSQLWhereFiltroConsulta.isEmpty())
    MemoFiltro->setPlainText(FormFiltroImpresion->DescripcionFiltro());
  else
    MemoFiltro->clear();
}

// Applies the filter to the current query as if its accept button had been pressed. The query is
// set before accepting, and the description is read after it, when the condition is up to date.
void frmRptGenerico::Activar() {
  if (!FormFiltroImpresion) return;
  VentanaFiltro& f = *FormFiltroImpresion;
  // The record count check is held off during this call made from code, then returned to the value
  // it had.
  const bool evalua = f.EvaluaCantRegistros;
  f.EvaluaCantRegistros = false;
  f.ConsultaGenericaActiva(sTarea, sNomFisicoConsulta);
  f.CmdAceptar_Click();
  MostrarFiltro();
  f.EvaluaCantRegistros = evalua;
}

void frmRptGenerico::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  CboNomConsultas->setFocus();
  Activar();
}

void frmRptGenerico::closeEvent(QCloseEvent* evento) {
  // Not while a query runs.
  if (isVisible() && imprimiendo_) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}

// Esc arrives here directly, without a close event, so the same refusal is repeated.
void frmRptGenerico::reject() {
  if (isVisible() && imprimiendo_) return;
  QDialog::reject();
}

namespace Func_NalvoInvocaciones {

// The query window lives on the stack and only borrows the filter, which must outlast this call.
// The call returns when the modal window closes, or at once if the task has no queries.
void AbrirConsultaGenerica(const QString& tarea, const QString& titulo, VentanaFiltro& filtro) {
  std::optional<plataforma::CursorEspera> espera(std::in_place);
  frmRptGenerico ventana;
  ventana.FormFiltroImpresion = &filtro;
  ventana.setWindowTitle(QStringLiteral("Consulta de ") + titulo);
  ventana.sTarea = tarea;
  filtro.setWindowTitle(QStringLiteral("Filtro de ") + titulo);
  // The wait cursor ends before LevantaConsulta, which may show a message, and before the modal
  // window. The optional exists so that it can be ended here rather than at the end of the
  // function.
  espera.reset();
  if (ventana.LevantaConsulta(tarea)) plataforma::interaccion().ejecutarModal(ventana);
}

void AbrirConsultaGenerica(const QString& tarea, const QString& titulo, const QString& filtro,
                           const QString& tipoCance) {
  // The filter window's name is checked before the task is started, so an unknown name gives only
  // the notice and no task is opened.
  if (!RegistroVentanas::Existe(filtro)) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  // A query task is checked like any other task (rights, its password, the
  // audit row), which closes when the controller goes.
  auto cl = std::make_unique<ClaseForm>();
  if (cl->EjecutarTarea(tarea)) {
    // The first loaded form becomes the parent, or none if the list is empty. The pointer still
    // owns the window and destroys it at the end of this block, before the controller is released.
    std::unique_ptr<VentanaFiltro> ventana(
        RegistroVentanas::Crear<VentanaFiltro>(filtro, plataforma::formulariosCargados().value(0)));
    if (ventana) {
      // Set before the query opens, so the filter window already has it when Activar first calls
      // on it.
      if (!tipoCance.isEmpty()) ventana->setProperty("TipoCance", tipoCance);
      AbrirConsultaGenerica(tarea, titulo, *ventana);
    }
  }
  // Reached also when the task was refused or the window could not be created, so the controller
  // is released on each of these paths.
  Func_NalvoGeneral::LiberarClaseForm(cl);
}

// Must run before a task with the launcher "AbrirConsultaGenerica" is dispatched. In the request,
// "ventana" is the name of the filter window to create and "tipo" becomes its TipoCance property.
void RegistrarConsultasEnDespachador() {
  Despachador::RegistrarLanzador(QStringLiteral("AbrirConsultaGenerica"), [](const Despachador::Pedido& p) {
    AbrirConsultaGenerica(p.tarea, p.titulo, p.ventana, p.tipo);
  });
}

}  // namespace Func_NalvoInvocaciones
