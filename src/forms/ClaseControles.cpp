/*
 * Keeps the registry of a window's edit controls, each tied to a recordset column with a kind that
 * says when it may be edited and written. From that registry it sets the tab order, moves the
 * focus, shows a row, validates the entries and builds the pieces of INSERT, UPDATE and WHERE
 * text. Controls are registered first, and their order drives the focus and validation passes,
 * while the SQL pieces follow column order. The detailed audit uses a photo of the row before the
 * change and one after it, and writes the columns that differ.
 */
#include "forms/ClaseControles.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/VentanaABM.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <map>

using controles::ControlEdicion;
using plataforma::Recordset;

namespace {

// Cuts only at the end; leading blanks are part of the value and stay.
QString sinBlancosFinales(QString texto) {
  int fin = texto.size();
  while (fin > 0 && texto.at(fin - 1).isSpace()) --fin;
  texto.truncate(fin);
  return texto;
}

// A control's value in a value list or a SET list: numbers unquoted with
// ".", everything else escaped between apostrophes without trailing blanks;
// an empty value is NULL.
QString textoValor(const ControlEdicion& c) {
  // Asked first, so an empty control gives an unquoted NULL whatever its kind.
  if (c.esNulo()) return QStringLiteral("NULL");
  if (c.esNumerico()) return plataforma::literalNumeroTexto(c.valor());
  return plataforma::literalTexto(sinBlancosFinales(c.valor()));
}

// A key control's value, as typed (not trimmed); empty for no value.
QString textoClave(const ControlEdicion& c) {
  // GetClavePrimariaRegistroInterno turns the empty text into IS NULL, because "= NULL" matches no
  // row in SQL.
  if (c.esNulo()) return {};
  if (c.esNumerico()) return plataforma::literalNumeroTexto(c.valor());
  return plataforma::literalTextoSiempre(c.valor());
}

// A field's value as read before editing, for the unchanged-data condition.
QString textoValorLeido(const plataforma::Valor& v, int tipoCampo, bool numerico) {
  if (numerico) {
    // A text that does not read as a number comes back as NULL; it then falls through to the
    // quoted forms below, so the condition still has a value to compare.
    const QString n = plataforma::literalNumeroTexto(v.texto());
    if (n != QStringLiteral("NULL")) return n;
  }
  if (tipoCampo == plataforma::adDate) {
    const QDateTime momento = v.fechaHora();
    if (momento.isValid()) {
      // A moment at midnight is written as a date alone: 5 March 2020 at 00:00 gives '05/03/2020',
      // and at 14:30 it gives '05/03/2020 14:30:00'.
      const QString formato = momento.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                             : QStringLiteral("dd/MM/yyyy HH:mm:ss");
      return plataforma::literalTextoSiempre(momento.toString(formato));
    }
  }
  return plataforma::literalTextoSiempre(v.texto());
}

// The text a control shows for a field's value.
QString textoParaControl(const plataforma::Valor& v, int tipoCampo) {
  if (v.esNulo()) return {};
  if (tipoCampo == plataforma::adDate) {
    const QDate f = v.fecha();
    // A date column whose content does not read as a date is shown as it came.
    return f.isValid() ? plataforma::textoFechaSQL(f) : v.texto();
  }
  return v.texto();
}

// The map is walked in key order, which is the column position. The column list and the value list
// of an INSERT therefore line up whatever the order in which the controls were registered.
QString unir(const std::map<int, QString>& fragmentos) {
  QString r;
  for (const auto& [pos, texto] : fragmentos) r += texto;
  return r;
}

// ---- Detailed audit

// The audited table's name as the dictionary writes it.
QString tablaAuditada(const ClaseForm& cl) { return Func_NalvoOwner::QuitarOwner(cl.pfsNomFisicoTabla).toUpper(); }

// " FROM <owner>.Diccionario WHERE (Tabla='<tabla>')": the rows of a table.
QString filasDiccionario(const QString& tabla) {
  return QStringLiteral(" FROM ") + Func_NalvoOwner::CalificarConOwner(QStringLiteral("Diccionario")) +
         QStringLiteral(" WHERE (Tabla=") + plataforma::literalTextoSiempre(tabla) + ')';
}

// The audited columns of a table, in the dictionary's order; names that are
// not plain SQL names never reach a query.
QStringList camposAuditados(const QString& tabla) {
  Recordset rs;
  FyG_Nalvo::CargarRecordset(rs,
                             QStringLiteral("SELECT *") + filasDiccionario(tabla) + QStringLiteral(" AND") +
                                 QStringLiteral("       (Auditoria='S')"),
                             {}, ConexionAuditoria ? ConexionAuditoria.get() : nullptr);
  QStringList campos;
  // A failed read gives the same empty list as a table without audited columns.
  // RegistrarAuditoriaDetalladaInterno then counts the dictionary rows to tell a missing table
  // apart.
  if (!rs.abierto()) return campos;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const QString campo = rs.campo(QStringLiteral("Nom_CampoFisico")).texto();
    if (Func_NalvoOwner::EsNombreSQL(campo)) campos << campo;
  }
  return campos;
}

// A field of a snapshot as text: empty for NULL and for a snapshot without
// its row (the row after a deletion).
QString textoAuditado(const Recordset* rs, int campo) {
  // The photos are read by key, so only row 0 matters. The checks let callers pass a photo that
  // failed, or one that was never taken, and get an empty text.
  if (!rs || !rs->abierto() || rs->RecordCount() == 0 || campo < 0 || campo >= rs->cantidadCampos()) return {};
  return rs->valor(0, campo).texto();
}

// Whether the connection's open transaction holds work not yet committed.
bool hayCambiosPendientes(plataforma::Conexion& c) {
  // PostgreSQL gives a transaction its id at the first write, so a transaction that has only read
  // has none and does not count as pending work.
  return Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT pg_current_xact_id_if_assigned() IS NOT NULL"),
                                            plataforma::Valor(QStringLiteral("f")), &c)
             .texto() == QLatin1String("t");
}

}  // namespace

ClaseControles::ClaseControles(ClaseForm& duenio) : cl_(duenio) {}
ClaseControles::~ClaseControles() = default;

// Controls are told apart by address, not by name. The -1 for an unregistered one is what the
// setters below test before they touch ColControl.
int ClaseControles::indiceDe(const ControlEdicion& Control) const { return indices_.value(&Control, -1); }

std::vector<ControlEdicion*> ClaseControles::controles() const {
  std::vector<ControlEdicion*> r;
  r.reserve(ColControl.size());
  for (const Entrada& e : ColControl) r.push_back(e.Control);
  return r;
}

// Takes the column name from the controller's own list, so the INSERT and key texts can be built
// without a recordset at hand.
QString ClaseControles::nombreCampoArray(int posicion) const {
  return cl_.GetItemArray(kArrayCampos, posicion).toString();
}

void ClaseControles::AgregaControlInterno(ControlEdicion& Control, int Tipo, const Recordset& rs, int PosEnRecordset,
                                          bool bClavePrimaria, int IndiceContenedor, std::optional<int> Index) {
  // Taken before the entry is added, so it is the position the control will have in ColControl and
  // the number kept in indices_.
  const int n = Count();
  Entrada e;
  e.Control = &Control;
  e.Tipo = Tipo;
  e.PosEnRecordset = PosEnRecordset;
  e.bClavePrimaria = bClavePrimaria;
  e.IndiceContenedor = IndiceContenedor;
  // The window's own index when it gives one, otherwise the registration position. DatoValidoLocal
  // receives this number.
  e.Index = Index.value_or(n);
  e.bEnArreglo = Index.has_value();
  // Controls outside the tab control (container -1) start at 100, those on page 0 at 200, on page
  // 1 at 300. The eighth control registered, on page 0, gets 207. The groups stay apart while n is
  // below 100.
  e.TabIndex = 100 * (IndiceContenedor + 2) + n;
  int tipoCampo = 0;
  // A kLibre control has no column, so its PosEnRecordset must not be used to ask the recordset
  // anything.
  if (Tipo != kLibre) {
    tipoCampo = rs.tipoCampo(PosEnRecordset);
    if (tipoCampo != plataforma::adBinary)
      Control.configurarSegunCampo({tipoCampo, rs.precisionCampo(PosEnRecordset), rs.escalaCampo(PosEnRecordset),
                                    rs.tamanoCampo(PosEnRecordset)});
  }
  // A binary column is allowed to be null and is left out of the automatic validation, as kLibre
  // controls are too.
  e.bPermiteNulo = tipoCampo == plataforma::adBinary;
  e.tvc = (Tipo == kLibre || tipoCampo == plataforma::adBinary) ? kSinValidacion : kValidacionAutomatica;
  ColControl.push_back(e);
  indices_.insert(&Control, n);

  // Tab order: outside the tab control first, then page by page, each in
  // registration order.
  if (QWidget* w = Control.widget()) w->setProperty("TabIndex", e.TabIndex);
  // The whole chain is built again at each registration, because a new control can fall between
  // earlier ones. The pointers into ColControl serve only within this call, since a later
  // push_back can move the entries.
  std::vector<const Entrada*> orden;
  for (const Entrada& x : ColControl)
    if (x.Control->widget()) orden.push_back(&x);
  std::stable_sort(orden.begin(), orden.end(), [](auto* a, auto* b) { return a->TabIndex < b->TabIndex; });
  for (size_t i = 1; i < orden.size(); ++i) {
    QWidget* a = orden[i - 1]->Control->widget();
    QWidget* b = orden[i]->Control->widget();
    // Qt links the tab order only between widgets of the same window.
    if (a->window() == b->window()) QWidget::setTabOrder(a, b);
  }
}

void ClaseControles::SetItemArray(int codigo, const ControlEdicion& Control, const QVariant& Valor) {
  const int i = indiceDe(Control);
  if (i < 0) return;
  Entrada& e = ColControl[size_t(i)];
  // A null value becomes an empty text, which toInt reads as 0 and toBool as false. Codes without
  // a case below are ignored, as is a control that was never registered.
  const QVariant v = Valor.isNull() ? QVariant(QString()) : Valor;
  switch (codigo) {
    case 0: e.Tipo = v.toInt(); break;
    case 1: e.Valor = v; break;
    case 3: e.IndiceContenedor = v.toInt(); break;
    case 4: e.bValidacionAlternativa = v.toBool(); break;
    case 5: e.bPermiteNulo = v.toBool(); break;
    case 6: e.iCodErrorNoEncontrado = v.toInt(); break;
    default: break;
  }
}

void ClaseControles::SetItemArrayValidacion(const ControlEdicion& Control, int tvc) {
  if (const int i = indiceDe(Control); i >= 0) ColControl[size_t(i)].tvc = tvc;
}

void ClaseControles::SetItemArrayTECEspecial(const ControlEdicion& Control, int tece) {
  if (const int i = indiceDe(Control); i >= 0) ColControl[size_t(i)].tece = tece;
}

// Reads back only codes 1 and 3. Another code, or an index out of range, gives an invalid
// QVariant.
QVariant ClaseControles::GetItemArray(int codigo, int indice) const {
  if (indice < 0 || indice >= Count()) return {};
  const Entrada& e = ColControl[size_t(indice)];
  if (codigo == 1) return e.Valor;
  if (codigo == 3) return e.IndiceContenedor;
  return {};
}

// Says where the focus may stop, which is wider than what may be changed: kLibre always passes,
// and consideraNoEditable lets the focus stop on fields that are only shown. While searching,
// kSoloAlta and kSoloModificacion both pass.
bool ClaseControles::editableEnEstado(int tipo, int estado, bool consideraNoEditable) {
  switch (tipo) {
    case kSoloAlta: return estado == kBuscando || estado == kAgregando;
    case kSoloModificacion: return estado == kBuscando || estado == kModificando;
    case kAltaYModificacion: return estado == kBuscando || estado == kAgregando || estado == kModificando;
    case kInvisible: return false;
    case kLibre: return true;
    case kNoEditable: case kFueraDeInsert: case kSoloEscritura: return consideraNoEditable;
    default: return false;
  }
}

// True when at least one key control can be changed during a modification, so that the row's key
// may differ from the one it was read with.
bool ClaseControles::ClaveEditableAlModificar() const {
  for (const Entrada& e : ColControl)
    if (e.bClavePrimaria && habilitadoEditando(e.Tipo, kModificando)) return true;
  return false;
}

// The strict rule for adding and modifying. Unlike editableEnEstado it gives nothing for kBuscando
// or kLibre, so DesHabControlesInterno has to treat searching apart.
bool ClaseControles::habilitadoEditando(int tipo, int estado) {
  return (tipo == kSoloAlta && estado == kAgregando) || (tipo == kSoloModificacion && estado == kModificando) ||
         (tipo == kAltaYModificacion && (estado == kAgregando || estado == kModificando));
}

void ClaseControles::ProximoControlEditableInterno(int estado, bool& encontrado, bool ConsideraNoEditable) {
  VentanaABM* v = cl_.Form();
  QTabWidget* tab = v ? v->SSTab1() : nullptr;
  encontrado = false;
  // The search starts after the current position, so a position of -1 makes it begin at the first
  // control. When nothing fits, posicion_ ends at Count() and encontrado stays false.
  ++posicion_;
  while (!encontrado && posicion_ < Count()) {
    const Entrada& e = ColControl[size_t(posicion_)];
    QWidget* w = e.Control->widget();
    bool sirve = editableEnEstado(e.Tipo, estado, ConsideraNoEditable) && w && w->isEnabled() &&
                 Func_NalvoGeneral::VisibleEnVentana(w);
    // A control whose container differs from that of the entry registered just before it starts a
    // new page, and is skipped while that page is disabled or there is no tab control.
    if (sirve && posicion_ > 0 && e.IndiceContenedor >= 0 &&
        e.IndiceContenedor != ColControl[size_t(posicion_ - 1)].IndiceContenedor)
      sirve = tab && tab->isTabEnabled(e.IndiceContenedor);
    if (sirve) encontrado = true;
    else ++posicion_;
  }
  if (!encontrado) return;
  const Entrada& e = ColControl[size_t(posicion_)];
  // The page is brought to the front before the focus is given, because a widget on a hidden page
  // cannot take it.
  if (posicion_ > 0 && e.IndiceContenedor >= 0 && e.IndiceContenedor != ColControl[size_t(posicion_ - 1)].IndiceContenedor &&
      tab)
    tab->setCurrentIndex(e.IndiceContenedor);
  if (v) v->setTextoPanel(1, QStringLiteral("Ingrese ") + cl_.SetTextoBarraDeEstadoSegunControl(*e.Control));
  Func_NalvoGeneral::DarFoco(e.Control->widget());
}

void ClaseControles::SetControlEditableActualInterno(const ControlEdicion& Control) {
  const int i = indiceDe(Control);
  // For an unregistered control this stores -1, so the next advance starts from the first entry.
  posicion_ = i;
  if (i < 0) return;
  const Entrada& e = ColControl[size_t(i)];
  VentanaABM* v = cl_.Form();
  if (!v) return;
  v->setTextoPanel(1, QStringLiteral("Ingrese ") + cl_.SetTextoBarraDeEstadoSegunControl(*e.Control));
  QTabWidget* tab = v->SSTab1();
  // The focus is given again only when the page has to change; otherwise the control is taken to
  // have it already.
  if (tab && e.IndiceContenedor >= 0 && e.IndiceContenedor != tab->currentIndex() &&
      tab->isTabEnabled(e.IndiceContenedor)) {
    tab->setCurrentIndex(e.IndiceContenedor);
    Func_NalvoGeneral::DarFoco(e.Control->widget());
  }
}

void ClaseControles::DesHabControlesInterno(bool Habilitar, int estado, std::optional<QColor> color) {
  // A colour given by the caller wins over both defaults.
  const QColor fondo = color.value_or(Habilitar ? controles::kColorEditable : controles::kColorNoEditable);
  for (const Entrada& e : ColControl) {
    QWidget* w = e.Control->widget();
    if (e.Tipo == kInvisible && w) w->setVisible(false);
    // While searching, Habilitar rules every control. In the other states it rules only those the
    // state lets the user change, and the rest are disabled even when Habilitar is true.
    if (estado == kBuscando || habilitadoEditando(e.Tipo, estado)) {
      if (w) w->setEnabled(Habilitar);
      e.Control->pintarFondo(fondo);
    } else {
      Func_NalvoGeneral::HabilitarControl(*e.Control, false);
    }
  }
  posicion_ = 0;
}

QString ClaseControles::GetDatosDesdeControlesInterno(const Recordset& rs, int estado, bool FormaFisica,
                                                      bool NoModificado) const {
  // Builds one of three texts. Adding gives values, "1,'A',NULL"; modifying gives assignments,
  // "Cod = 1,Nom = 'A'"; modifying with FormaFisica and NoModificado gives a condition on the old
  // values, "Cod = 1 AND Nom IS NULL". Other combinations leave it empty.
  std::map<int, QString> fragmentos;
  for (const Entrada& e : ColControl) {
    if (e.Tipo == kFueraDeInsert || e.Tipo == kLibre) continue;
    const ControlEdicion& c = *e.Control;
    if (estado == kAgregando && !FormaFisica) {
      // The key is the column, so if two controls share one, the last registered gives the value.
      fragmentos[e.PosEnRecordset] = textoValor(c) + ',';
    } else if (estado == kModificando && !FormaFisica) {
      // Key columns stay out of the SET list. kSoloEscritura fields are written here but left out
      // of the unchanged-data condition below.
      if (!e.bClavePrimaria && (e.Tipo == kSoloModificacion || e.Tipo == kAltaYModificacion || e.Tipo == kSoloEscritura))
        fragmentos[e.PosEnRecordset] = rs.nombreCampo(e.PosEnRecordset) + QStringLiteral(" = ") + textoValor(c) + ',';
    } else if (estado == kModificando && FormaFisica && NoModificado) {
      if (e.bClavePrimaria || (e.Tipo != kSoloModificacion && e.Tipo != kAltaYModificacion)) continue;
      const QString campo = rs.nombreCampo(e.PosEnRecordset);
      // Comes from the recordset's current row, not from the control, so rs must still stand on
      // the row as it was read before editing.
      const plataforma::Valor v = rs.campo(e.PosEnRecordset);
      fragmentos[e.PosEnRecordset] =
          (v.esNulo() || v.texto().isEmpty())
              ? campo + QStringLiteral(" IS NULL AND ")
              : campo + QStringLiteral(" = ") + textoValorLeido(v, rs.tipoCampo(e.PosEnRecordset), c.esNumerico()) +
                    QStringLiteral(" AND ");
    }
  }
  QString r = unir(fragmentos);
  // Drops the last separator: the five characters of " AND " or the single comma. On an empty text
  // chop does nothing.
  r.chop(FormaFisica ? 5 : 1);
  return r;
}

QString ClaseControles::GetCamposInsertInterno() const {
  // Leaves out the same two kinds as GetDatosDesdeControlesInterno does; if only one of them
  // changed, columns and values would no longer match.
  std::map<int, QString> fragmentos;
  for (const Entrada& e : ColControl)
    if (e.Tipo != kFueraDeInsert && e.Tipo != kLibre) fragmentos[e.PosEnRecordset] = nombreCampoArray(e.PosEnRecordset) + ',';
  QString r = unir(fragmentos);
  r.chop(1);
  return r;
}

QString ClaseControles::GetClavePrimariaRegistroInterno() const {
  std::map<int, QString> fragmentos;
  for (const Entrada& e : ColControl) {
    // A kLibre control has no column to compare, so it cannot be part of the key even when marked
    // as one.
    if (!e.bClavePrimaria || e.Tipo == kLibre) continue;
    const QString valor = textoClave(*e.Control);
    fragmentos[e.PosEnRecordset] = nombreCampoArray(e.PosEnRecordset) +
                                   (valor.isEmpty() ? QStringLiteral(" IS NULL AND ")
                                                    : QStringLiteral(" = ") + valor + QStringLiteral(" AND "));
  }
  // No key control was registered. That is a mistake in the window's set-up, so it is reported,
  // and the caller gets an empty text instead of a condition.
  if (fragmentos.empty()) {
    Func_NalvoGeneral::MensajeErrorInterno(QStringLiteral(
        "ErrorInterno: ClaseControles.GetClavePrimariRegistroInterno (campos claves en CargarControlesLocal sin definir)"));
    return {};
  }
  QString r = unir(fragmentos);
  r.chop(5);
  return r;
}

std::vector<ClaseControles::ValorClave> ClaseControles::ValoresClaveInterno() const {
  std::vector<ValorClave> clave;
  for (const Entrada& e : ColControl) {
    if (!e.bClavePrimaria || e.Tipo == kLibre) continue;
    // A single empty key control voids the whole key. PosicionDeClave answers 0 to the empty list,
    // instead of matching on the part that is known.
    if (e.Control->esNulo()) return {};
    clave.push_back({e.PosEnRecordset, e.Control->valor(), e.Control->esNumerico()});
  }
  return clave;
}

// Gives the position counted from 1, so 0 can mean that no row matches. With repeated keys the
// first row wins.
int ClaseControles::PosicionDeClave(const Recordset& rs, const std::vector<ValorClave>& clave) {
  if (clave.empty()) return 0;
  // Compared as the registry compares a row it read: numbers by value,
  // everything else as the control shows it.
  auto coincide = [&rs](int fila, const ValorClave& c) {
    const plataforma::Valor v = rs.valor(fila, c.campo);
    if (c.numerico) return plataforma::literalNumeroTexto(v.texto()) == plataforma::literalNumeroTexto(c.texto);
    return textoParaControl(v, rs.tipoCampo(c.campo)) == c.texto;
  };
  for (int fila = 0; fila < rs.RecordCount(); ++fila)
    if (std::all_of(clave.begin(), clave.end(), [&](const ValorClave& c) { return coincide(fila, c); })) return fila + 1;
  return 0;
}

void ClaseControles::VisualizarDatosViaControlesInterno(const Recordset& rs, int TipoBlanqueo) {
  // Whether there is a row, not how many: a list read by parts stays so.
  if (!rs.HayFilas()) {
    Func_NalvoGeneral::BlanquearControles(controles(), TipoBlanqueo);
    return;
  }
  // There are rows but none is current, so the controls keep what they show.
  if (rs.Bof() || rs.Eof()) return;
  for (const Entrada& e : ColControl)
    e.Control->setValor(textoParaControl(rs.campo(e.PosEnRecordset), rs.tipoCampo(e.PosEnRecordset)));
}

bool ClaseControles::ValidacionDeControlesInterno() {
  VentanaABM* v = cl_.Form();
  // The window's own check; a window without it lets the control pass.
  auto deVentana = [v](const Entrada& e) { return !v || v->DatoValidoLocal(e.Index).value_or(true); };
  // Goes in registration order and stops at the first control that fails, so later ones are not
  // checked.
  for (const Entrada& e : ColControl) {
    bool valido = true;
    auto automatica = [&] {
      return ValidacionDeControlAutomaticoInterno(*e.Control, e.bPermiteNulo, e.iCodErrorNoEncontrado);
    };
    // Relies on the numeric order of the kinds: those from kSoloAlta to kInvisible follow their
    // tvc, and the others are checked only when tvc is kValidacionVentana.
    if (e.Tipo >= kSoloAlta && e.Tipo <= kInvisible) {
      // In the two combined cases the order matters: the second check does not run when the first
      // one fails. A tvc without a case leaves the control valid.
      switch (e.tvc) {
        case kValidacionAutomatica: valido = automatica(); break;
        case kValidacionVentana: valido = deVentana(e); break;
        case kAutomaticaYVentana: valido = automatica() && deVentana(e); break;
        case kVentanaYAutomatica: valido = deVentana(e) && automatica(); break;
        default: break;
      }
    } else if (e.tvc == kValidacionVentana) {
      valido = deVentana(e);
    }
    if (!valido) return false;
  }
  return true;
}

bool ClaseControles::ValidacionDeControlAutomaticoInterno(ControlEdicion& Control, bool bPermiteNulo,
                                                          int iCodErrorNoEncontrado) {
  const int i = indiceDe(Control);
  // An unregistered control has no settings and gets the existence test.
  const bool alternativa = i >= 0 && ColControl[size_t(i)].bValidacionAlternativa;
  return alternativa ? Func_NalvoGeneral::TestIntegridadFK(cl_, Control, bPermiteNulo, iCodErrorNoEncontrado)
                     : Func_NalvoGeneral::TestIntegridadExistencia(cl_, Control, bPermiteNulo, QString());
}

// ---------------------------------------------------------------------------
// Detailed audit

void ClaseControles::RegistrarAuditoriaDetalladaInterno(bool GuardaAnt) {
  // Meant to be called with GuardaAnt before the change and without it afterwards. The first call
  // fixes the column list that the second reuses, so the two photos can be compared column by
  // column.
  QString tabla;
  if (GuardaAnt) {
    QString columnas = QStringLiteral("*");
    if (cl_.audSQLGuardarOptimo) {
      tabla = tablaAuditada(cl_);
      const QStringList campos = camposAuditados(tabla);
      if (!campos.isEmpty()) {
        columnas = campos.join(QStringLiteral(", "));
      } else {
        // No audited columns can mean two things. If the dictionary has rows for the table, the
        // photo simply takes every column; if it has none, the user is told and the photo is still
        // taken with "*".
        const plataforma::Valor cuenta = Func_NalvoGeneral::ObtenerValorSQL(
            QStringLiteral("SELECT count(1)") + filasDiccionario(tabla), plataforma::Valor(QStringLiteral("0")));
        if (cuenta.entero() == 0)
          Func_NalvoErrores::MostrarMensajeError(
              QStringLiteral("La tabla ") + tabla +
                  QStringLiteral(" no existe en el Diccionario. Consulte al Administrador del Sistema."),
              QStringLiteral("Error Interno"));
      }
    }
    cl_.audSQLGuardarAnt = columnas;
  }
  // The key is worked out once and kept, so the second photo looks for the row under its old key
  // even if the controls have changed since.
  if (cl_.audClavePrimariaAnt.isEmpty()) cl_.audClavePrimariaAnt = cl_.GetClavePrimariaRegistro();
  // Read where the change is made, so that a change not yet committed is seen.
  plataforma::Conexion& c = cl_.sesion();
  auto foto = std::make_unique<Recordset>();
  FyG_Nalvo::Cargar_Recordset(QStringLiteral("SELECT ") + cl_.audSQLGuardarAnt + QStringLiteral(" FROM ") +
                                  cl_.pfsNomFisicoTabla + QStringLiteral(" WHERE ") + cl_.audClavePrimariaAnt,
                              *foto, &c, false);
  if (!foto->abierto()) {
    c.limpiarErrores();
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("El inconveniente se presenta en alguna de las siguientes tablas: \n\r  ") + tabla +
            QStringLiteral("\n\r  Diccionario "),
        QStringLiteral("Error Interno"));
    // A failed photo is kept as a null pointer, which later readers treat as having no photo.
    foto.reset();
  }
  if (GuardaAnt) {
    auditoriaAntes_ = std::move(foto);
    // A new photo of the row before the change opens a new round, so the next change can be
    // written again.
    auditoriaEscrita_ = false;
  } else {
    auditoriaDespues_ = std::move(foto);
  }
}

void ClaseControles::GetValoresCampoAuditado(const QString& campo, QString& anterior, QString& nuevo) const {
  anterior.clear();
  nuevo.clear();
  if (!auditoriaAntes_) return;
  for (int i = 0; i < auditoriaAntes_->cantidadCampos(); ++i) {
    // Only the recordset's name is put in capitals here, so campo must already come in capitals to
    // match.
    if (auditoriaAntes_->nombreCampo(i).toUpper() != campo) continue;
    anterior = textoAuditado(auditoriaAntes_.get(), i);
    nuevo = textoAuditado(auditoriaDespues_.get(), i);
    return;
  }
}

bool ClaseControles::GrabarAuditoriaDetalladaInterno(bool EjecutarCommit) {
  // A change is written once: a window that counts it after the action
  // already wrote it adds nothing.
  if (auditoriaEscrita_) return true;
  // Any state other than modifying is recorded as a deletion.
  const bool modificacion = cl_.pfEstadoABM == kModificando;
  VentanaABM* v = cl_.Form();
  const QString nombreVentana = v ? v->objectName() : QString();
  if (!auditoriaAntes_) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("Este Formulario no esta preparado para la Auditoría Detallada.") + nombreVentana,
        QStringLiteral("Error Interno"));
    // A deletion stops here and reports success. A modification takes the first photo now, which
    // also fixes the columns and the key that the second one needs.
    if (!modificacion) return true;
    RegistrarAuditoriaDetalladaInterno(true);
  }
  RegistrarAuditoriaDetalladaInterno(false);
  const QString tabla = tablaAuditada(cl_);

  struct Columna {
    QString nombre, anterior, nuevo;
  };
  std::vector<Columna> columnas;
  // In this mode the photo was already limited to the audited columns, if the table has them, so
  // its own columns are used. Otherwise the photo holds the full row and the dictionary picks what
  // to compare.
  if (cl_.audSQLGuardarOptimo) {
    if (!auditoriaAntes_) return true;
    for (int i = 0; i < auditoriaAntes_->cantidadCampos(); ++i)
      columnas.push_back({auditoriaAntes_->nombreCampo(i).toUpper(), textoAuditado(auditoriaAntes_.get(), i),
                          textoAuditado(auditoriaDespues_.get(), i)});
  } else {
    for (const QString& campo : camposAuditados(tabla)) {
      Columna col{campo, {}, {}};
      GetValoresCampoAuditado(campo, col.anterior, col.nuevo);
      columnas.push_back(col);
    }
  }

  // A change still open in its transaction is audited there, to be
  // committed or rolled back with it; one already committed (a window that
  // counts its change after committing it) on the audit connection. The
  // rows go through the schema's routines, which check that the access-audit
  // row is this user's.
  plataforma::Conexion& negocio = cl_.sesion();
  // Without an audit connection the business connection is the only place to write, whatever the
  // state of its transaction.
  const bool conElCambio = !ConexionAuditoria || hayCambiosPendientes(negocio);
  plataforma::Conexion* destino = conElCambio ? &negocio : ConexionAuditoria.get();
  QString secuencia;
  bool completa = true;
  for (const Columna& col : columnas) {
    // A deletion has empty new values, so columns that were empty before are skipped as well.
    if (col.anterior == col.nuevo) continue;
    // The header is written at the first difference and its number reused for the other lines, so
    // a change that alters nothing audited leaves no header.
    if (secuencia.isEmpty()) {
      QString claveTexto = cl_.audClavePrimariaAnt;
      // The condition is stored as plain reading text: "Cod = 'A'" is kept as "Cod = A".
      claveTexto.remove('\'');
      // A window without an access entry of its own takes its master window's, and keeps it for
      // later changes.
      if (cl_.ausIdEntrada.isEmpty()) {
        if (cl_.FormMaestro && cl_.FormMaestro->cl) {
          cl_.ausIdEntrada = cl_.FormMaestro->cl->ausIdEntrada;
          cl_.auNivelAuditoria = cl_.FormMaestro->cl->auNivelAuditoria;
        } else {
          Func_NalvoErrores::MostrarMensajeError(
              QStringLiteral("Falta definir la propiedad FormMaestro en la clase del Form ") + nombreVentana,
              QStringLiteral("Error Interno"));
        }
      }
      const plataforma::Valor cabecera = Func_NalvoGeneral::ObtenerValorSQL(
          QStringLiteral("SELECT ") +
              Func_NalvoOwner::CalificarConOwner(
                  QStringLiteral("AuditoriaDetalladaCabecera(") + plataforma::literalNumeroTexto(cl_.ausIdEntrada) +
                  ',' + plataforma::literalTextoSiempre(tabla) + ',' +
                  (modificacion ? QStringLiteral("'M'") : QStringLiteral("'B'")) + ',' +
                  plataforma::literalTexto(claveTexto) + ')'),
          {}, destino);
      // A result that is no number becomes the text NULL, which the check below treats like a
      // missing header.
      secuencia = plataforma::literalNumeroTexto(cabecera.texto());
      // Lines never stand without their header.
      if (cabecera.esNulo() || secuencia == QLatin1String("NULL")) {
        completa = false;
        break;
      }
    }
    const QString nuevo = modificacion ? col.nuevo : QStringLiteral("[BORRADO]");
    // The call stands before "&& completa" so that the remaining lines are still written after one
    // has failed.
    completa = FyG_Nalvo::EjecutarSQL(QStringLiteral("SELECT ") +
                                          Func_NalvoOwner::CalificarConOwner(
                                              QStringLiteral("AuditoriaDetalladaItem(") + secuencia + ',' +
                                              plataforma::literalTextoSiempre(col.nombre) + ',' +
                                              plataforma::literalTexto(col.anterior) + ',' +
                                              plataforma::literalTexto(nuevo) + ')'),
                                      true, std::nullopt, destino) &&
               completa;
  }
  // After a failure this stays false, so a later call tries again instead of returning early.
  auditoriaEscrita_ = completa;
  // Commits only what went to the separate audit connection. Lines written with the change wait
  // for that transaction's own commit or rollback.
  if (EjecutarCommit && !conElCambio) FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"), true, std::nullopt, destino);
  return completa;
}
