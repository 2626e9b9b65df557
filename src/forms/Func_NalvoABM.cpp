#include "forms/Func_NalvoABM.h"

#include "controls/ControlEdicion.h"
#include "forms/ClaseControles.h"
#include "forms/ClaseForm.h"
#include "forms/DelegadoCelda.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/Func_NalvoRegional.h"
#include "forms/VentanaABM.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOracle.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace Func_NalvoABM {

using plataforma::Recordset;

namespace {
// Runs the recordset's query again through the execution layer, so that a
// failure is shown and logged like any other.
void requery(Recordset& rs) {
  if (!rs.conexion()) return;
  const QString sql = rs.sql();
  FyG_Nalvo::CargarRecordset(rs, sql, {}, rs.conexion());
}

void habilitar(VentanaABM* v, BotonEstandar b, bool habilitado) {
  if (!v) return;
  if (QAbstractButton* boton = v->boton(b)) boton->setEnabled(habilitado);
}

void deshabilitar(VentanaABM* v, BotonEstandar b) { habilitar(v, b, false); }

// Enables a button and gives it the focus, where the window has it.
void habilitarConFoco(VentanaABM* v, BotonEstandar b) {
  if (!v) return;
  if (QAbstractButton* boton = v->boton(b)) {
    boton->setEnabled(true);
    Func_NalvoGeneral::DarFoco(boton);
  }
}

// A first-generation window's text field `i` (named Textfields<i>): one of
// the program's edit controls or a plain line box.
QWidget* textfield(VentanaABM& v, int i) {
  const QString nombre = QStringLiteral("Textfields") + QString::number(i);
  for (QWidget* w : v.findChildren<QWidget*>())
    if (w->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

void ponerTexto(QWidget* w, const QString& texto) {
  if (auto* c = dynamic_cast<controles::ControlEdicion*>(w)) c->setValor(texto);
  else if (auto* caja = qobject_cast<QLineEdit*>(w)) caja->setText(texto);
}

void pintar(QWidget* w, const QColor& fondo) {
  if (auto* c = dynamic_cast<controles::ControlEdicion*>(w)) c->pintarFondo(fondo);
  else controles::pintarCaja(w, fondo, Qt::black);
}

template <typename Accion>
void paraCadaTextfield(ClaseForm& cl, Accion accion) {
  VentanaABM* v = cl.Form();
  if (!v) return;
  for (int i = 0; i < cl.pfiCantControlesEditables; ++i)
    if (QWidget* w = textfield(*v, i)) accion(w);
}

// The delete's own savepoint: whatever it did after it (the row lock, the
// window's associated tables) is undone when it gives up.
const QString kSavepointBorrar = QStringLiteral("BORRAR_DATOS_ABM");

// A modification audited in detail: the change and its audit, all or none.
const QString kSavepointCambioAuditado = QStringLiteral("CAMBIO_AUDITADO_ABM");

void deshacerHastaSavepoint(plataforma::Conexion& c, const QString& savepoint = kSavepointBorrar) {
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint, false, -1, &c);
  FyG_Nalvo::EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + savepoint, false, -1, &c);
}

// A change that commits by itself on a window audited in detail is made
// without committing, audited in its own transaction and only then
// committed: no change is ever committed without its audit.
bool auditaAlConfirmar(const ClaseForm& cl, bool EjecutarCommit) {
  return EjecutarCommit && cl.auNivelAuditoria == kAuditoriaDetallada;
}

bool confirmar(plataforma::Conexion& c) { return FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, &c); }

// The grid's current-row marker follows the recordset without selecting.
void seguirRecordset(ClaseForm& cl) {
  QTableView* g = cl.pfGrillaPrincipal;
  Recordset* rs = cl.pfrecPrincipal();
  if (!g || !rs || !g->selectionModel() || !g->model()) return;
  // A move may have read rows the grid does not show yet.
  if (auto* modelo = qobject_cast<ModeloRecordset*>(g->model())) modelo->alcanzarResultado();
  const int fila = rs->AbsolutePosition() - 1;
  if (fila < 0 || fila >= g->model()->rowCount()) return;
  g->selectionModel()->setCurrentIndex(g->model()->index(fila, 0), QItemSelectionModel::NoUpdate);
}

template <typename Mover>
void navegar(ClaseForm& cl, bool Visualizar, Mover mover) {
  Recordset* rs = cl.pfrecPrincipal();
  if (!rs || !rs->HayFilas()) return;
  plataforma::CursorEspera espera;
  mover(*rs);
  if (cl.pfbHayGrilla) PintarGrilla(cl);
  if (Visualizar && cl.Form()) cl.Form()->VisualizarDatosLocal();
}
}  // namespace

// "dd/MM/yyyy" in characters of the grid's width measure.
constexpr int kCaracteresFecha = 10;
// "999,999,999.99": digits and separators are narrower than the measure's
// letter, so eleven of them hold an amount under a thousand million.
constexpr int kCaracteresImporte = 11;

// How many of the rows already read a column's width looks at: a screen's
// worth, what a clerk sees first.
constexpr int kFilasMedidas = 50;

namespace {
// Whether column `c` shows numbers (amounts, numbers of cheques and
// vouchers): they are the ones laid to the right.
bool columnaNumerica(const QAbstractItemModel& m, int c) {
  if (m.rowCount() == 0) return false;
  return Qt::Alignment(m.index(0, c).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight;
}

// The widths of a grid's columns: the one the window gave each (`base`)
// and the one its texts ask for (`deseado`). A text column widens to its
// texts only as far as it pushes no number past the grid's edge: the
// numbers a clerk matches must be read whole, while a description may be
// cut with an ellipsis. Worked out again when the grid's visible width
// changes (the window shown or resized, a scroll bar coming).
class RepartoAnchos : public QObject {
 public:
  static constexpr const char* kNombre = "RepartoAnchosGrilla";
  explicit RepartoAnchos(QTableView& g) : QObject(&g), g_(g) {
    setObjectName(QLatin1String(kNombre));
    g.viewport()->installEventFilter(this);
  }
  static RepartoAnchos& de(QTableView& g) {
    if (auto* r = g.findChild<QObject*>(QLatin1String(kNombre), Qt::FindDirectChildrenOnly))
      return *static_cast<RepartoAnchos*>(r);
    return *new RepartoAnchos(g);
  }

  QVector<int> base, deseado;

  void aplicar() {
    const QAbstractItemModel* m = g_.model();
    if (!m) return;
    const int n = std::min<int>(int(base.size()), m->columnCount());
    const int visible = g_.viewport()->width();
    anchoVisto_ = visible;
    // The rightmost number that the given widths leave inside the edge.
    int x = 0, ultimaNumerica = -1, borde = 0;
    for (int c = 0; c < n; ++c) {
      if (g_.isColumnHidden(c)) continue;
      x += base[c];
      if (x <= visible && columnaNumerica(*m, c)) {
        ultimaNumerica = c;
        borde = x;
      }
    }
    // What the texts before it may take, shared out in proportion.
    long long pedido = 0;
    for (int c = 0; c < ultimaNumerica; ++c)
      if (!g_.isColumnHidden(c)) pedido += std::max(0, deseado[c] - base[c]);
    const long long libre = std::max(0, visible - borde);
    for (int c = 0; c < n; ++c) {
      int ancho = deseado[c];
      if (c < ultimaNumerica && pedido > libre)
        ancho = base[c] + int(std::max(0, deseado[c] - base[c]) * libre / pedido);
      if (g_.columnWidth(c) != ancho) g_.setColumnWidth(c, ancho);
    }
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (objeto == g_.viewport() && evento->type() == QEvent::Resize && g_.viewport()->width() != anchoVisto_)
      aplicar();
    return false;
  }

 private:
  QTableView& g_;
  int anchoVisto_ = -1;
};

// A text longer than the characters the window gave its column (a long
// description, a name in capitals) widens the column to show it whole,
// up to a bound, as far as no number goes past the grid's edge for it.
// A result read in parts comes with more than these rows in its first part.
// `base`: the widths the window gave (the grid's own may be the last
// column's stretch over what the others left).
void AnchoSegunContenido(QTableView& g, const QVector<int>& base) {
  const QAbstractItemModel* m = g.model();
  if (!m) return;
  const int columnas = int(base.size());
  RepartoAnchos& reparto = RepartoAnchos::de(g);
  reparto.base = base;
  reparto.deseado = base;
  const int filas = std::min(m->rowCount(), kFilasMedidas);
  const QFontMetricsF fmGrilla(g.font());
  const int margen = Func_NalvoGeneral::MargenCeldaGrilla(g);
  const int tope = int(std::ceil(fmGrilla.horizontalAdvance(QString(kCaracteresTopeContenido, QLatin1Char('N'))))) + margen;
  for (int c = 0; c < columnas; ++c) {
    const int ancho = base[c];
    if (g.isColumnHidden(c) || ancho >= tope) continue;
    int necesita = ancho;
    for (int f = 0; f < filas; ++f) {
      const QModelIndex i = m->index(f, c);
      const QString texto = i.data(Qt::DisplayRole).toString();
      const QVariant fuente = i.data(Qt::FontRole);
      const QFontMetricsF fm = fuente.isValid() ? QFontMetricsF(fuente.value<QFont>()) : fmGrilla;
      // Most cells are short: only one that could pass the width is measured.
      if (texto.isEmpty() || texto.size() * fm.maxWidth() + margen <= necesita) continue;
      // The cell lays its text out to a fraction of a pixel: rounded up.
      necesita = std::max(necesita, int(std::ceil(fm.horizontalAdvance(texto))) + margen);
      if (necesita >= tope) break;
    }
    reparto.deseado[c] = std::min(necesita, tope);
  }
  reparto.aplicar();
}

// The widths shared out again once the grid knows which columns it hides.
void RepartirAnchos(QTableView& g) {
  if (auto* r = g.findChild<QObject*>(QLatin1String(RepartoAnchos::kNombre), Qt::FindDirectChildrenOnly))
    static_cast<RepartoAnchos*>(r)->aplicar();
}
}  // namespace

ModeloRecordset& ModeloDeGrilla(QTableView& grilla) {
  if (auto* m = qobject_cast<ModeloRecordset*>(grilla.model())) return *m;
  auto* m = new ModeloRecordset(&grilla);
  grilla.setModel(m);
  // Cells drawn from one layout of their text, unless the window paints
  // them its own way.
  if (grilla.itemDelegate() && grilla.itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
    grilla.setItemDelegate(new DelegadoCelda(&grilla));
  return *m;
}

ModeloRecordset::Columna ColumnaSegunCampo(const Recordset& rs, int campo, const QString& titulo) {
  ModeloRecordset::Columna c;
  c.titulo = titulo;
  const int tipo = rs.tipoCampo(campo);
  if (tipo == plataforma::adNumeric && rs.escalaCampo(campo) > 0) c.formato = ModeloRecordset::Formato::Importe;
  if (tipo == plataforma::adDecimalVariable) c.formato = ModeloRecordset::Formato::NumeroVariable;
  if (tipo == plataforma::adDate) c.formato = ModeloRecordset::Formato::Fecha;
  // General alignment: numbers to the right, everything else to the left.
  const bool aDerecha = tipo == plataforma::adDecimalVariable || tipo == plataforma::adNumeric ||
                        tipo == plataforma::adInteger;
  c.alineacion = (aDerecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  return c;
}

void CargaGrillaConsulta(ClaseForm& cl) {
  plataforma::CursorEspera espera;
  VentanaABM* v = cl.Form();
  if ((cl.pfTipoClase == kFormABM || cl.pfTipoClase == kFormABMSeleccion) && cl.Version == 1 && v) {
    if (QWidget* datos = v->rec_datos()) datos->setEnabled(false);
  }
  Recordset* rs = cl.pfrecPrincipal();
  if (!cl.pfsQuery.isEmpty() && cl.pfbHayGrilla) {
    // A recordset opened a moment ago is bound as it is; otherwise the
    // query runs again.
    if (rs && !cl.recordsetRecienAbierto()) requery(*rs);
    cl.marcarRecordsetLeido();
    AnchoColumnasGrilla(cl);
    CargaGrilla(cl);
  }
  if (!cl.pfsQuery.isEmpty() && (!rs || !rs->HayFilas())) {
    using B = BotonEstandar;
    if (cl.pfTipoClase == kFormABM) {
      deshabilitar(v, B::CmdBorrar);
      deshabilitar(v, B::CmdModificar);
    }
    for (B b : {B::CmdPrimero, B::CmdUltimo, B::CmdSiguiente, B::CmdAnterior, B::CmdBuscar, B::CmdConsultar,
                B::CmdOrden})
      deshabilitar(v, b);
  }
}

void CargaGrilla(ClaseForm& cl) {
  QTableView* g = cl.pfGrillaPrincipal;
  if (!g) return;
  ModeloRecordset& modelo = ModeloDeGrilla(*g);
  Recordset* rs = cl.pfrecPrincipal();
  const bool nuevoVinculo = !rs || modelo.resultado() != rs->resultado();
  // Rows of one height, so that a long result is never measured row by row;
  // set before the rows come, so that each row is made at that height
  // instead of made and then resized one by one.
  g->verticalHeader()->setVisible(false);
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
  modelo.vincular(rs ? rs->resultado() : nullptr);
  g->setVisible(true);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setWordWrap(false);
  g->setShowGrid(true);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  g->horizontalHeader()->setHighlightSections(false);
  FormateaColumnasGrillaABM(cl);
  const int columnas = modelo.columnCount();
  // A column with neither title nor width is the window's hidden one
  // (a key, a mark): never shown, however often the grid loads again.
  for (int i = 0; i < columnas; ++i)
    g->setColumnHidden(i, i >= cl.pfiCantCamposGrilla ||
                              (!cl.GetArrayVacio(kArrayAnchos, i) && cl.GetItemArray(kArrayAnchos, i).toInt() == 0 &&
                               cl.GetItemArray(kArrayTitulos, i).toString().trimmed().isEmpty()));
  RepartirAnchos(*g);
  if (nuevoVinculo && cl.Form()) cl.Form()->vincularGrilla(g);
  seguirRecordset(cl);
}

void FormateaColumnasGrillaABM(ClaseForm& cl) {
  QTableView* g = cl.pfGrillaPrincipal;
  Recordset* rs = cl.pfrecPrincipal();
  if (!g) return;
  QVector<ModeloRecordset::Columna> columnas;
  const int campos = rs ? rs->cantidadCampos() : 0;
  for (int i = 0; i < cl.pfiCantCamposGrilla && i < campos; ++i)
    columnas << ColumnaSegunCampo(*rs, i, cl.GetItemArray(kArrayTitulos, i).toString());
  ModeloDeGrilla(*g).setColumnas(columnas);
  QVector<int> anchos;
  for (int i = 0; i < columnas.size(); ++i) {
    int caracteres = cl.GetItemArray(kArrayAnchos, i).toInt();
    // A date column is never narrower than the whole date, nor an amount
    // column than the amounts a treasury handles.
    if (columnas[i].formato == ModeloRecordset::Formato::Fecha) caracteres = std::max(caracteres, kCaracteresFecha);
    if (columnas[i].formato == ModeloRecordset::Formato::Importe) caracteres = std::max(caracteres, kCaracteresImporte);
    anchos << Func_NalvoGeneral::AnchoColumnaGrilla(*g, caracteres, columnas[i].titulo);
    g->setColumnWidth(i, anchos.back());
  }
  AnchoSegunContenido(*g, anchos);
  // The last column takes whatever width the grid has left.
  g->horizontalHeader()->setStretchLastSection(true);
}

void AnchoColumnasGrilla(ClaseForm& cl) {
  if (!cl.pfbHayGrilla || !cl.GetArrayVacio(kArrayAnchos, 0)) return;
  Recordset* rs = cl.pfrecPrincipal();
  cl.ReDimArray(kArrayAnchos, cl.pfiCantCamposGrilla, false);
  for (int i = 0; i < cl.pfiCantCamposGrilla; ++i)
    cl.SetItemArray(kArrayAnchos, i, rs ? Func_NalvoGeneral::AnchoCampo(*rs, i) : 0);
}

void AnchoColumnasGrillaMinimo(ClaseForm& cl, int columna, int minimo) {
  if (!cl.pfbHayGrilla) return;
  Recordset* rs = cl.pfrecPrincipal();
  cl.ReDimArray(kArrayAnchos, cl.pfiCantCamposGrilla, false);
  for (int i = 0; i < cl.pfiCantCamposGrilla; ++i) {
    const int ancho = rs ? Func_NalvoGeneral::AnchoCampo(*rs, i) : 0;
    cl.SetItemArray(kArrayAnchos, i, i == columna ? std::max(minimo, ancho) : ancho);
  }
}

void RefrescarGrillaABM(ClaseForm& cl) {
  Recordset* rs = cl.pfrecPrincipal();
  if (!rs) return;
  plataforma::CursorEspera espera;
  const int posicion = rs->HayFilas() ? rs->AbsolutePosition() : 2;
  // Leaving a save, the row just written becomes current wherever the
  // order puts it; the key controls still hold its key.
  const std::vector<ClaseControles::ValorClave> clave =
      cl.Version == 2 && cl.IsEditando() && cl.Controles ? cl.Controles->ValoresClaveInterno()
                                                         : std::vector<ClaseControles::ValorClave>{};
  requery(*rs);
  cl.marcarRecordsetLeido();
  if (cl.pfbHayGrilla) CargaGrilla(cl);
  if (!rs->Eof()) {
    if (const int grabada = ClaseControles::PosicionDeClave(*rs, clave)) rs->setAbsolutePosition(grabada);
    else if (rs->ExistePosicion(posicion + 1)) rs->setAbsolutePosition(std::max(posicion, 1));
    else rs->MoveLast();
  }
  // The grid marks the row that is current now, as after any move.
  if (cl.pfbHayGrilla) PintarGrilla(cl);
  else seguirRecordset(cl);
}

void PintarGrilla(ClaseForm& cl) {
  QTableView* g = cl.pfGrillaPrincipal;
  Recordset* rs = cl.pfrecPrincipal();
  if (!g || !rs) return;
  MarcarRegistroEnGrilla(*g, *rs);
  const int fila = rs->AbsolutePosition() - 1;
  if (fila >= 0 && g->model() && fila < g->model()->rowCount()) g->scrollTo(g->model()->index(fila, 0));
  g->viewport()->update();
}

void MarcarRegistroEnGrilla(QTableView& grilla, const Recordset& rs) {
  QItemSelectionModel* sel = grilla.selectionModel();
  QAbstractItemModel* modelo = grilla.model();
  if (!sel || !modelo) return;
  // A move may have read rows the grid does not show yet.
  if (auto* m = qobject_cast<ModeloRecordset*>(modelo)) m->alcanzarResultado();
  const int fila = rs.AbsolutePosition() - 1;
  const QModelIndexList marcadas = sel->selectedRows();
  if (!marcadas.isEmpty() && marcadas.first().row() == fila) return;
  if (fila < 0 || fila >= modelo->rowCount()) {
    sel->clearSelection();
    return;
  }
  const QModelIndex indice = modelo->index(fila, 0);
  sel->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void PrimerRegistroABM(ClaseForm& cl, bool Visualizar) {
  navegar(cl, Visualizar, [](Recordset& rs) { rs.MoveFirst(); });
}

void UltimoRegistroABM(ClaseForm& cl, bool Visualizar) {
  navegar(cl, Visualizar, [](Recordset& rs) { rs.MoveLast(); });
}

void SiguienteRegistroABM(ClaseForm& cl, bool Visualizar) {
  navegar(cl, Visualizar, [](Recordset& rs) {
    if (rs.ExistePosicion(rs.AbsolutePosition() + 1)) rs.MoveNext();
  });
}

void AnteriorRegistroABM(ClaseForm& cl, bool Visualizar) {
  navegar(cl, Visualizar, [](Recordset& rs) {
    if (rs.AbsolutePosition() > 1) rs.MovePrevious();
  });
}

void BuscarElemGrilla(Recordset* rs, QTableView* grilla, const QString& criterio) {
  if (!rs || !rs->HayFilas()) return;
  rs->MoveFirst();
  rs->Find(criterio);
  if (rs->Eof() || !grilla || !grilla->selectionModel() || !grilla->model()) return;
  const QModelIndex indice = grilla->model()->index(rs->AbsolutePosition() - 1, 0);
  grilla->selectionModel()->select(indice, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// ---------------------------------------------------------------------------
// Data-entry operations

bool BorrarDatosABM(ClaseForm& cl, const std::optional<QString>& ClavePrimaria, bool EjecutarCommit,
                    bool MostrarCartelBorrar, plataforma::Conexion* sesion) {
  using B = BotonEstandar;
  plataforma::Conexion& c = conexionOPrincipal(sesion);
  VentanaABM* v = cl.Form();
  cl.pfEstadoABM = kBorrando;
  if (v) v->setWindowTitle(cl.TitularForm(false, kEstadoActual));
  QString clave;
  if (ClavePrimaria) clave = *ClavePrimaria;
  else if (cl.Version == 1) clave = v ? v->ClavePrimariaRegistroLocal().value_or(QString()) : QString();
  else clave = cl.GetClavePrimariaRegistro();

  const int respuesta = MostrarCartelBorrar ? Func_NalvoErrores::MostrarMensaje(8) : plataforma::RespAceptar;
  bool resultado = false;
  if (respuesta == plataforma::RespAceptar || respuesta == plataforma::RespSi) {
    plataforma::CursorEspera espera;
    bool seguir = FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepointBorrar, true, std::nullopt, &c) &&
                  !Func_NalvoOracle::BloquearTabla(cl.pfsNomFisicoTabla, QStringLiteral("*"), clave, true, &c);
    if (seguir && cl.Version == 2 && cl.pfbTieneTablasAsociadas && v) seguir = v->AccionBorrarLocal().value_or(true);
    if (!seguir) {
      deshacerHastaSavepoint(c);
    } else {
      const QString borrar = QStringLiteral("DELETE FROM ") + cl.pfsNomFisicoTabla + QStringLiteral(" WHERE ") + clave;
      const bool auditada = auditaAlConfirmar(cl, EjecutarCommit);
      const bool ok = auditada ? FyG_Nalvo::EjecutarSQL(borrar, true, std::nullopt, &c) &&
                                     cl.GrabarAuditoriaDetallada(false) && confirmar(c)
                      : EjecutarCommit ? FyG_Nalvo::EjecutarSQLConCommit({borrar}, true, std::nullopt, &c)
                                       : FyG_Nalvo::EjecutarSQL(borrar, true, std::nullopt, &c);
      if (ok) {
        if (!EjecutarCommit)
          FyG_Nalvo::EjecutarSQL(QStringLiteral("RELEASE SAVEPOINT ") + kSavepointBorrar, false, -1, &c);
        RefrescarGrillaABM(cl);
        Recordset* rs = cl.pfrecPrincipal();
        if (!rs || !rs->HayFilas()) {
          for (B b : {B::CmdBorrar, B::CmdModificar, B::CmdPrimero, B::CmdUltimo, B::CmdSiguiente, B::CmdAnterior,
                      B::CmdBuscar, B::CmdImprimir, B::CmdOrden, B::cmdBuscar_Profundo})
            deshabilitar(v, b);
          if (cl.Version == 1) paraCadaTextfield(cl, [](QWidget* w) { ponerTexto(w, QString()); });
        } else if (cl.pfbHayGrilla) {
          PintarGrilla(cl);
        }
        resultado = true;
      } else if (auditada) {
        deshacerHastaSavepoint(c);
      } else if (EjecutarCommit) {
        FyG_Nalvo::EjecutarSQL(QStringLiteral("RollBack"), true, std::nullopt, &c);
      } else {
        deshacerHastaSavepoint(c);
      }
    }
  }
  cl.pfEstadoABM = kBuscando;
  cl.TitularForm(true, kEstadoActual);
  return resultado;
}

bool InsertarDatosABM(ClaseForm& cl, const QString& valores, bool EjecutarCommit, plataforma::Conexion* sesion) {
  Func_NalvoRegional::ControlarSeparadorDecimal();
  plataforma::Conexion& c = conexionOPrincipal(sesion);
  const QString insertar = QStringLiteral(" INSERT INTO ") + cl.pfsNomFisicoTabla + QStringLiteral(" (") +
                           cl.pfsCamposINSERT + QStringLiteral(") VALUES(") + valores + ')';
  return EjecutarCommit ? FyG_Nalvo::EjecutarSQLConCommit({insertar.trimmed()}, true, std::nullopt, &c)
                        : FyG_Nalvo::EjecutarSQL(insertar, true, std::nullopt, &c);
}

bool ModificarDatosTabla(const QString& tabla, const QString& setList, const QString& noModificados,
                         const QString& clave, bool EjecutarCommit, plataforma::Conexion* sesion) {
  Func_NalvoRegional::ControlarSeparadorDecimal();
  QString condicion = clave;
  if (!noModificados.isEmpty()) condicion += QStringLiteral(" AND ") + noModificados;
  const QString actualizar =
      QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + setList + QStringLiteral(" WHERE ") + condicion;
  return FyG_Nalvo::EjecutarUpdateOptimista(actualizar, EjecutarCommit, true, &conexionOPrincipal(sesion));
}

bool AgregarDatosABM(ClaseForm& cl, bool EjecutarCommit, plataforma::Conexion* sesion) {
  VentanaABM* v = cl.Form();
  const QString valores = cl.Version == 1 ? (v ? v->DatosAAgregarLocal().value_or(QString()) : QString())
                                          : cl.GetDatosDesdeControlesFormatoAgregar();
  if (!InsertarDatosABM(cl, valores, EjecutarCommit, sesion)) return false;
  if (cl.pfbRefrescarDatosABM) {
    FinEdicionABM(cl);
    if (v) Func_NalvoGeneral::DarFoco(v->boton(BotonEstandar::CmdAgregar));
  }
  return true;
}

bool ModificarDatosABM(ClaseForm& cl, bool EjecutarCommit, bool UsarNoModificados, plataforma::Conexion* sesion) {
  VentanaABM* v = cl.Form();
  QString clave, setList, noModificados;
  if (cl.Version == 1) {
    if (v) {
      clave = v->ClavePrimariaRegistroLocal().value_or(QString());
      setList = v->DatosAModificarLocal().value_or(QString());
      noModificados = v->DatosNoModificadosLocal().value_or(QString());
    }
  } else {
    clave = cl.GetClavePrimariaRegistro();
    setList = cl.GetDatosDesdeControlesFormatoModificar();
    if (UsarNoModificados) noModificados = cl.GetDatosDesdeControlesFormatoNoModificado();
  }
  if (auditaAlConfirmar(cl, EjecutarCommit)) {
    plataforma::Conexion& c = conexionOPrincipal(sesion);
    if (!FyG_Nalvo::EjecutarSQL(QStringLiteral("SAVEPOINT ") + kSavepointCambioAuditado, true, std::nullopt, &c))
      return false;
    if (!ModificarDatosTabla(cl.pfsNomFisicoTabla, setList, noModificados, clave, false, sesion) ||
        !cl.GrabarAuditoriaDetallada(false)) {
      deshacerHastaSavepoint(c, kSavepointCambioAuditado);
      return false;
    }
    if (!confirmar(c)) return false;
  } else if (!ModificarDatosTabla(cl.pfsNomFisicoTabla, setList, noModificados, clave, EjecutarCommit, sesion)) {
    return false;
  }
  if (cl.pfbRefrescarDatosABM) {
    FinEdicionABM(cl);
    if (v) Func_NalvoGeneral::DarFoco(v->boton(BotonEstandar::CmdModificar));
  }
  return true;
}

bool CancelarDatosABM(ClaseForm& cl, bool MostrarCartel, bool EjecutarRollBack, std::optional<int> EstadoABM,
                      plataforma::Conexion* sesion) {
  using B = BotonEstandar;
  const int estado = EstadoABM.value_or(cl.pfEstadoABM);
  const int respuesta = MostrarCartel ? Func_NalvoErrores::MostrarMensaje(estado == kAgregando ? 9 : 10)
                                      : plataforma::RespAceptar;
  const bool confirmado = respuesta == plataforma::RespAceptar || respuesta == plataforma::RespSi;
  VentanaABM* v = cl.Form();
  if (!confirmado) {
    if (cl.Version == 1 && v) Func_NalvoGeneral::DarFoco(textfield(*v, cl.pfiIndiceActual));
    return false;
  }
  if (EjecutarRollBack) FyG_Nalvo::EjecutarSQL(QStringLiteral("RollBack"), true, std::nullopt, &conexionOPrincipal(sesion));
  if (cl.Version == 1) {
    if (cl.pfbRefrescarDatosABM) FinEdicionABM(cl);
    habilitarConFoco(v, cl.pfEstadoABM == kAgregando ? B::CmdAgregar : B::CmdModificar);
    return true;
  }
  habilitarConFoco(v, cl.IsAgregando() ? B::CmdAgregar : B::CmdModificar);
  cl.SetEstadoABM(kBuscando, true, true);
  return true;
}

// ---------------------------------------------------------------------------
// Edit mode and button states

void HabilitarBotonesABM(ClaseForm& cl) {
  using B = BotonEstandar;
  VentanaABM* v = cl.Form();
  if (!v) return;
  const int tipo = cl.pfTipoClase;
  const bool deAlta = tipo == kFormABM || tipo == kFormABMSeleccion;
  habilitar(v, B::CmdCerrar, true);
  if (deAlta) habilitar(v, B::CmdAgregar, true);
  Recordset* rs = cl.pfrecPrincipal();
  const bool filas = rs && rs->HayFilas();
  if (!cl.pfsQuery.isEmpty()) {
    if (filas) {
      if (deAlta) {
        habilitar(v, B::CmdModificar, true);
        habilitar(v, B::CmdBorrar, true);
      }
      for (B b : {B::CmdPrimero, B::CmdUltimo, B::CmdSiguiente, B::CmdAnterior, B::CmdBuscar, B::CmdConsultar,
                  B::CmdOrden, B::CmdImprimir})
        habilitar(v, b, true);
      if (cl.pfbHayGrilla && cl.pfGrillaPrincipal) cl.pfGrillaPrincipal->setEnabled(true);
    } else if (!cl.pfbFormMaestroDetalle && tipo != kFormSeleccion) {
      deshabilitar(v, B::CmdModificar);
      deshabilitar(v, B::CmdBorrar);
    }
  }
  if (tipo == kFormABMSeleccion) {
    habilitar(v, B::CmdAceptar, filas || cl.pfbFormMaestroDetalle);
    habilitar(v, B::CmdCancelar, true);
  }
}

void DeshabilitarBotonesABM(ClaseForm& cl) {
  using B = BotonEstandar;
  VentanaABM* v = cl.Form();
  if (!v) return;
  const int tipo = cl.pfTipoClase;
  for (B b : {B::CmdPrimero, B::CmdUltimo, B::CmdSiguiente, B::CmdAnterior, B::CmdCerrar, B::CmdBuscar})
    deshabilitar(v, b);
  if (tipo == kFormABM || tipo == kFormABMSeleccion)
    for (B b : {B::CmdBorrar, B::CmdAgregar, B::CmdModificar}) deshabilitar(v, b);
  for (B b : {B::CmdConsultar, B::cmdOrdenarPor, B::CmdOrden}) deshabilitar(v, b);
  if (cl.pfbHayGrilla && cl.pfGrillaPrincipal) cl.pfGrillaPrincipal->setEnabled(false);
  if (tipo == kFormABM) {
    deshabilitar(v, B::CmdAceptar);
    deshabilitar(v, B::CmdCancelar);
  }
  deshabilitar(v, B::CmdImprimir);
}

void InicioEdicionABM(ClaseForm& cl) {
  using B = BotonEstandar;
  VentanaABM* v = cl.Form();
  if (!v) return;
  if (cl.Version == 1) {
    if (QWidget* datos = v->rec_datos()) datos->setEnabled(true);
    habilitar(v, B::CmdGrabar, true);
    habilitar(v, B::CmdCancel, true);
    DeshabilitarBotonesABM(cl);
    v->DesHabFormABMLocal(false);
    const bool agregando = cl.pfEstadoABM == kAgregando;
    QWidget* primero = nullptr;
    paraCadaTextfield(cl, [&](QWidget* w) {
      pintar(w, w->isEnabled() ? controles::kColorEditable : controles::kColorNoEditable);
      if (agregando) ponerTexto(w, QString());
      if (!primero && w->isEnabled()) primero = w;
    });
    if (primero) primero->setFocus(Qt::OtherFocusReason);
    return;
  }
  habilitar(v, B::CmdGrabar, true);
  habilitar(v, B::CmdCancel, true);
  DeshabilitarBotonesABM(cl);
  if (cl.pfbRealizaDesHabControles) cl.DesHabControles(true, controles::kColorEditable);
  v->DesHabFormABMLocal(false);
  if (cl.GetEstadoABM() == kAgregando)
    Func_NalvoGeneral::BlanquearControles(cl.Controles->controles(), cl.pfTipoBlanqueoControl);
  cl.SetInicializaControlesEdicion();
  cl.ProximoControlEditable(false, false);
}

void FinEdicionABM(ClaseForm& cl) {
  using B = BotonEstandar;
  VentanaABM* v = cl.Form();
  if (!v) return;
  deshabilitar(v, B::CmdGrabar);
  deshabilitar(v, B::CmdCancel);
  if (cl.Version == 1) {
    if (QWidget* datos = v->rec_datos()) datos->setEnabled(false);
    // Enabled again inside the disabled container, which keeps them out of reach.
    paraCadaTextfield(cl, [](QWidget* w) { w->setEnabled(true); });
    if (!cl.pfsQuery.isEmpty()) RefrescarGrillaABM(cl);
    v->DesHabFormABMLocal(true);
    return;
  }
  cl.DesHabControles(false);
  if (!cl.pfsQuery.isEmpty()) RefrescarGrillaABM(cl);
  HabilitarBotonesABM(cl);
  v->VisualizarDatosLocal();
  v->DesHabFormABMLocal(true);
}

void VisualizarDatosTextfields(ClaseForm& cl) {
  if (cl.pfsQuery.isEmpty() || (cl.pfTipoClase != kFormABM && cl.pfTipoClase != kFormABMSeleccion)) return;
  Recordset* rs = cl.pfrecPrincipal();
  VentanaABM* v = cl.Form();
  if (!v) return;
  const bool sinFila = !rs || rs->Bof() || rs->Eof();
  for (int i = 0; i < cl.pfiCantControlesEditables; ++i) {
    QWidget* w = textfield(*v, i);
    if (!w) continue;
    ponerTexto(w, sinFila ? QString() : rs->campo(cl.GetItemArray(kArrayCampos, i).toString()).texto());
  }
}

bool FocoSiguienteTextfield(ClaseForm& cl, int& indice) {
  VentanaABM* v = cl.Form();
  const int ultimo = cl.pfiCantControlesEditables - 1;
  while (v && indice < ultimo) {
    ++indice;
    QWidget* w = textfield(*v, indice);
    if (w && Func_NalvoGeneral::VisibleEnVentana(w) && w->isEnabled()) {
      w->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return false;
}

}  // namespace Func_NalvoABM
