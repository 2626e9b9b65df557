/*
 * Lists the collection catalogues of the current year and imports the ticked ones into an income
 * document, or deletes them. Iniciar stores the document and the preset values, loads the list,
 * runs the filter and then shows the window modally; the other actions are driven by its buttons
 * and keys. Two selections live side by side: the check marks decide what is imported or deleted,
 * while ItemSeleccionado, the row last clicked, decides what the detail windows show. Loading the
 * list rebuilds its rows, so both selections are lost, and sUltimaCondicion keeps the last
 * condition for reloads.
 */
#include "treasury/income/frmImportRecauda.h"

#include "forms/ArmadoVentana.h"
#include "forms/frmResources.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/Bloqueos.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/income/frmFiltroImportRecauda.h"
#include "treasury/income/frmImportRecaudaItem.h"
#include "treasury/income/frmImportRecaudaRecursos.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kImpMensajeBorrar = 409;
// Index of the "Imp" header. It has to agree with the header labels and with the place of "imp"
// among the fields read in CargarRecaudaciones.
constexpr int kImpColumnaImp = 7;

QString TablaOwnerImp(const char* tabla) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(tabla)); }

// Only the exact text "No" counts as not imported. An empty or unexpected value is treated as
// imported, which blocks both import and deletion.
bool ImportadoImp(const QTreeWidgetItem* fila) { return fila->text(kImpColumnaImp) != QLatin1String("No"); }

}  // namespace

frmImportRecauda::frmImportRecauda(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmImportRecauda"));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Importación de Recaudación"));

  auto* barra = new QHBoxLayout;
  barra->setSpacing(2);
  const std::pair<const char*, const char*> botones[] = {
      {"CmdBorrar", "Borrar"}, {"CmdImportar", "Importar"}, {"CmdCerrar", "Salir"}, {"CmdConsultar", "Consultar"}};
  for (const auto& [nombre, ayuda] : botones)
    ArmadoVentana::CrearBoton(*this, barra, QString::fromLatin1(nombre), QString::fromLatin1(ayuda))
        ->setToolTip(QString::fromLatin1(ayuda));
  barra->addStretch(1);

  lista_ = new QTreeWidget(this);
  lista_->setObjectName(QStringLiteral("lvRecaudaciones"));
  lista_->setRootIsDecorated(false);
  lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lista_->setMouseTracking(true);
  lista_->setHeaderLabels({QStringLiteral("Número"), QStringLiteral("Descripción"), QStringLiteral("Fecha Recaudación"),
                           QStringLiteral("Jurisdicción"), QStringLiteral("Boca"), QStringLiteral("Fecha Proceso"),
                           QStringLiteral("Usuario"), QStringLiteral("Imp")});
  lista_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  lista_->setMinimumWidth(fontMetrics().horizontalAdvance(QString(100, QLatin1Char('x'))));

  auto* abajo = new QHBoxLayout;
  const std::pair<const char*, const char*> acciones[] = {{"cmdDetalle", "Detalle"},
                                                          {"cmdSeleccionTodo", "Seleccionar Todo"},
                                                          {"cmdDesTodo", "Deseleccionar Todo"},
                                                          {"cmdRecursos", "Recursos"},
                                                          {"cmdClearing", "Clearing"}};
  for (const auto& [nombre, texto] : acciones) {
    auto* b = new QPushButton(QString::fromLatin1(texto), this);
    b->setObjectName(QString::fromLatin1(nombre));
    // In a dialog, auto-default buttons can be pressed by Enter; this keeps the key from starting
    // one of these actions.
    b->setAutoDefault(false);
    abajo->addWidget(b);
  }
  abajo->addStretch(1);
  lblCant_ = new QLabel(this);
  lblCant_->setObjectName(QStringLiteral("lblCant"));
  lblCant_->hide();
  abajo->addWidget(lblCant_);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(lista_, 1);
  principal->addLayout(abajo);
  principal->addWidget(BarradeEstado());
  resize(900, 460);
  setKeyPreview(true);

  // Buttons are found by object name, so each name here must match one in the tables above; a
  // mismatch compiles, and shows only as a button that does nothing. The generic parameter lets
  // handlers with different return types share the helper, and the count returned by
  // CmdImportar_Click is dropped.
  auto conectar = [this](const char* nombre, auto proc) {
    connect(findChild<QAbstractButton*>(QString::fromLatin1(nombre)), &QAbstractButton::clicked, this,
            [this, proc] { (this->*proc)(); });
  };
  conectar("CmdBorrar", &frmImportRecauda::CmdBorrar_Click);
  conectar("CmdImportar", &frmImportRecauda::CmdImportar_Click);
  conectar("CmdConsultar", &frmImportRecauda::CmdConsultar_Click);
  conectar("cmdDetalle", &frmImportRecauda::cmdDetalle_Click);
  conectar("cmdSeleccionTodo", &frmImportRecauda::cmdSeleccionTodo_Click);
  conectar("cmdDesTodo", &frmImportRecauda::cmdDesTodo_Click);
  conectar("cmdRecursos", &frmImportRecauda::cmdRecursos_Click);
  conectar("cmdClearing", &frmImportRecauda::cmdClearing_Click);
  connect(boton(BotonEstandar::CmdCerrar), &QAbstractButton::clicked, this, [this] { hide(); });
  // Remembers the clicked row independently of its check mark.
  connect(lista_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* fila) { ItemSeleccionado = fila; });
  frmResources::Instancia().GetInfoResourcesItem(*this);
}

// The values are stored first because the filter preset needs the collection point and
// jurisdiction, and the import needs the document. The list is loaded before the filter opens, so
// cancelling the filter still leaves rows to work with. importo_ is reset on each start, so a
// result from an earlier run does not carry over.
void frmImportRecauda::Iniciar(const QString& sBoca, const QString& sJurisdiccion, const QString& sDocuTipo,
                               const QString& sDocuNro) {
  setWindowTitle(QStringLiteral("Importación de Recaudación"));
  boca_ = sBoca.trimmed();
  jurisdiccion_ = sJurisdiccion.trimmed();
  docuTipo_ = sDocuTipo;
  docuNro_ = sDocuNro;
  importo_ = false;
  CargarRecaudaciones();
  Func_NalvoGeneral::CentrarForm(*this);
  setTextoPanel(1, QStringLiteral("Seleccione Recaudación a Importar"));
  CmdConsultar_Click();
  plataforma::interaccion().ejecutarModal(*this);
}

// An empty condition means "repeat the last one", which is how a reload after deleting keeps the
// user's filter. A caller that really wants no condition must clear sUltimaCondicion first, as
// CmdConsultar_Click does. The optional connection lets a caller read through the same one it
// wrote with.
void frmImportRecauda::CargarRecaudaciones(const QString& condicion, plataforma::Conexion* conexion) {
  const QString usada = condicion.isEmpty() ? sUltimaCondicion : condicion;
  QString sql = QStringLiteral(
                    "SELECT nro_cat,descripcion,to_char(fecha_recaudacion,'DD/MM/YYYY') AS fecha_recaudacion,"
                    "jurisdiccion,descr_boca_recauda,to_char(fecha_proceso,'DD/MM/YYYY') AS fecha_proceso,"
                    "usuario,importado,imp FROM ") +
                TablaOwnerImp("qmb_vis_import_recaudacion");
  // The year is added in both cases. With EjercicioActual 2024 and "importado='N'" the clause is "
  // WHERE importado='N' AND ejercicio = 2024"; with a blank condition it is " WHERE ejercicio =
  // 2024".
  sql += usada.trimmed().isEmpty() ? QStringLiteral(" WHERE ejercicio = ") + QString::number(EjercicioActual)
                                   : QStringLiteral(" WHERE ") + usada + QStringLiteral(" AND ejercicio = ") +
                                         QString::number(EjercicioActual);
  sql += QStringLiteral(" ORDER BY nro_cat");
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql, QString(), conexion);
  lista_->clear();
  // clear() has just deleted the row objects, so a pointer kept from before would dangle.
  ItemSeleccionado = nullptr;
  sUltimaCondicion = usada;
  if (!rs.abierto()) return;
  for (; !rs.Eof(); rs.MoveNext()) {
    auto* fila = new QTreeWidgetItem(lista_);
    fila->setText(0, rs.campo(QStringLiteral("nro_cat")).texto());
    const char* columnas[] = {"descripcion", "fecha_recaudacion", "jurisdiccion", "descr_boca_recauda",
                              "fecha_proceso", "usuario", "imp"};
    // Field c goes to column c + 1, since column 0 holds the number. The last one, "imp" at c = 6,
    // lands in column 7, where ImportadoImp looks for it.
    for (int c = 0; c < 7; ++c) fila->setText(c + 1, rs.campo(QString::fromLatin1(columnas[c])).texto());
    fila->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // Setting a state is what makes the check box appear; a row without one would have nothing to
    // tick.
    fila->setCheckState(0, Qt::Unchecked);
  }
  // Column 1 is skipped because it stretches to take the remaining width.
  for (int c = 0; c < lista_->columnCount(); ++c)
    if (c != 1) lista_->resizeColumnToContents(c);
  if (lista_->topLevelItemCount() > 0) {
    lista_->setToolTip(QStringLiteral("Seleccione"));
    lblCant_->setText(QStringLiteral("Cantidad de Recaudaciones: ") + QString::number(lista_->topLevelItemCount()));
    lblCant_->show();
  }
}

void frmImportRecauda::CmdConsultar_Click() {
  frmFiltroImportRecauda filtro(this);
  filtro.EvaluaCantRegistros = false;
  // The jurisdiction is quoted as text and the collection point goes in bare as a number:
  // "1110100000" and "3" give "(h)jurisdiccion='1110100000',(h)boca_recauda=3".
  const QString preset =
      QStringLiteral("(h)jurisdiccion='") + jurisdiccion_ + QStringLiteral("',(h)boca_recauda=") + boca_;
  const QString condicion = Glob_QMB::ObtenerFiltroConsulta(filtro, QStringLiteral("CONSULTA_ASIENTOS"), preset);
  // Cancelling the filter leaves the list, its ticks and the remembered condition as they were.
  if (!filtro.AceptoForm) return;
  // An empty condition lists the whole year.
  sUltimaCondicion.clear();
  CargarRecaudaciones(condicion);
}

// Imports the ticked rows from top to bottom and returns how many went in during this call. An
// imported row is reported and skipped, but a failed call stops the loop. If 12, 13 and 14 are
// ticked and 13 fails, the result is 1: 12 is marked "Si", while 13 and 14 stay ticked in the open
// window.
int frmImportRecauda::CmdImportar_Click() {
  int importados = 0;
  for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* fila = lista_->topLevelItem(i);
    if (fila->checkState(0) != Qt::Checked) continue;
    const QString catalogo = fila->text(0);
    if (ImportadoImp(fila)) {
      Func_NalvoErrores::MostrarMensajeError(
          QStringLiteral("No se importará el Catálogo ") + catalogo + QStringLiteral(" porque ya fue importado"),
          QStringLiteral("Importación"));
      continue;
    }
    plataforma::CursorEspera espera;
    // A failed call is undone alone by the execution layer: the document
    // row and the catalogues imported before it stay in the transaction.
    const bool ok = FyG_Nalvo::EjecutarSQLSTP(
        TablaOwnerImp("QMB_IMPORTAR_INGRESO") + QLatin1Char('(') + plataforma::literalNumero(EjercicioActual) + QLatin1Char(',') +
        plataforma::literalNumeroTexto(catalogo) + QLatin1Char(',') + plataforma::literalTextoSiempre(docuTipo_) +
        QLatin1Char(',') + plataforma::literalNumeroTexto(docuNro_) + QLatin1Char(')'));
    if (!ok) {
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Se produjo un error importando el catálogo Nro ") + catalogo,
                                             QStringLiteral("Error"));
      // What went in before stays, and so does the window for another try.
      if (importados > 0) importo_ = true;
      return importados;
    }
    ++importados;
    // Unticking the row and marking it "Si" keeps a second try, after a later row fails, from
    // importing the same catalogue again.
    fila->setCheckState(0, Qt::Unchecked);
    fila->setText(kImpColumnaImp, QStringLiteral("Si"));
  }
  // The flag is only ever raised here. A retry that imports nothing must not hide that an earlier,
  // partly failed call did import something.
  if (importados > 0) importo_ = true;
  // Reached also when no row was ticked or all ticked ones were skipped, so the window closes in
  // those cases too.
  hide();
  return importados;
}

// Deletes the ticked catalogues after one confirmation, each as its own unit of work: savepoint,
// lock, check, deletes, commit. A refusal or failure affects that catalogue alone and the loop
// goes on. All statements take the auxiliary connection, so the commits and rollbacks act on the
// transaction of that connection.
void frmImportRecauda::CmdBorrar_Click() {
  plataforma::Conexion* aux = ConexionAuxiliar.get();
  const int r = Func_NalvoErrores::MostrarMensaje(kImpMensajeBorrar, {QStringLiteral("seleccionada")});
  if (r == plataforma::RespSi) {
    for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
      QTreeWidgetItem* fila = lista_->topLevelItem(i);
      if (fila->checkState(0) != Qt::Checked) continue;
      const QString catalogo = fila->text(0);
      const QString noBorrable =
          QStringLiteral("No se puede eliminar el Catálogo ") + catalogo + QStringLiteral(" porque ya fue importado");
      if (ImportadoImp(fila)) {
        Func_NalvoErrores::MostrarMensajeError(noBorrable, QStringLiteral("Importación"));
        continue;
      }
      const QString numero = plataforma::literalNumeroTexto(catalogo);
      // Set again for each row because the commit of the previous one ends its savepoint. Without
      // a savepoint there is nothing to go back to, so the row is skipped.
      if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT borrar"), true, std::nullopt, aux)) continue;
      // The list may be stale: under the row's lock the catalogue must
      // still be unimported (one being imported elsewhere is busy).
      Bloqueos::Filas estado;
      bool ok = Bloqueos::Catalogo(catalogo, Bloqueos::Modo::SinEspera, &estado, true, aux) ==
                Bloqueos::Resultado::Bloqueadas;
      // The state is read only if the lock was obtained. The comparison is with the stored flag
      // "N", not with the "No" that the list shows. If no row came back, there is no flag to
      // refuse by and the deletes still run.
      if (ok && estado->filas() > 0 && estado->texto(0, 0) != QLatin1String("N")) {
        Func_NalvoErrores::MostrarMensajeError(noBorrable, QStringLiteral("Importación"));
        ok = false;
      }
      // The clearing and resource lines go before the catalogue they hang from. Once one delete
      // fails, ok stops the remaining ones, and the return to the savepoint restores what was
      // already removed.
      for (const char* tabla : {"qmb_ingresos_clearing", "qmb_ingresos_recursos", "qmb_ingresos_catalogo"})
        ok = ok && FyG_Nalvo::EjecutarSQL(
                       QStringLiteral("DELETE FROM %1 WHERE nro_cat=%2").arg(TablaOwnerImp(tabla), numero), true,
                       std::nullopt, aux);
      if (ok) ok = FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, aux);
      if (!ok) FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT borrar"), true, std::nullopt, aux);
    }
    // Nothing of a refused catalogue stays open on the connection.
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"), true, std::nullopt, aux);
  }
  // Runs even when the user answered no. The empty condition repeats the last filter, and reading
  // on aux uses the connection that made the deletions.
  CargarRecaudaciones(QString(), aux);
}

// Ticks imported rows as well. Import and deletion sort them out later, with a message for each.
void frmImportRecauda::cmdSeleccionTodo_Click() {
  for (int i = 0; i < lista_->topLevelItemCount(); ++i) lista_->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void frmImportRecauda::cmdDesTodo_Click() {
  for (int i = 0; i < lista_->topLevelItemCount(); ++i) lista_->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

// Works on the row last clicked, whatever is ticked, and does nothing until a row has been clicked
// after the latest load.
void frmImportRecauda::cmdDetalle_Click() {
  if (!ItemSeleccionado) return;
  frmImportRecaudaItem detalle(this);
  detalle.ProcesaItem(ItemSeleccionado->text(0).toLongLong(), false);
}

void frmImportRecauda::cmdRecursos_Click() {
  if (!ItemSeleccionado) return;
  frmImportRecaudaRecursos lineas(this);
  lineas.LevantaDetallesLocal(ItemSeleccionado->text(0).toLongLong(), 0);
}

void frmImportRecauda::cmdClearing_Click() {
  if (!ItemSeleccionado) return;
  frmImportRecaudaRecursos lineas(this);
  // The same window serves both line buttons; the second argument tells them apart, 0 for
  // resources and 1 for clearing.
  lineas.LevantaDetallesLocal(ItemSeleccionado->text(0).toLongLong(), 1);
}

// Returns true for the keys it has dealt with and false for the rest. Escape hides the window just
// as the exit button does.
bool frmImportRecauda::Form_KeyDown(QKeyEvent* evento) {
  const int tecla = evento->key();
  if (tecla == Qt::Key_Escape) {
    hide();
    return true;
  }
  if (tecla == Qt::Key_F3) {
    CmdConsultar_Click();
    return true;
  }
  // & binds tighter than &&, so this reads as B together with Alt. Other modifiers held at the
  // same time do not prevent it.
  if (tecla == Qt::Key_B && evento->modifiers() & Qt::AltModifier) {
    CmdBorrar_Click();
    return true;
  }
  return false;
}
