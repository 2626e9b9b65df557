#include "forms/ClaseControles.h"

#include "forms/ClaseForm.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/VentanaABM.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"

#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <map>

using controles::ControlEdicion;
using plataforma::Recordset;

namespace {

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
  if (c.esNulo()) return QStringLiteral("NULL");
  if (c.esNumerico()) return plataforma::literalNumeroTexto(c.valor());
  return plataforma::literalTexto(sinBlancosFinales(c.valor()));
}

// A key control's value, as typed (not trimmed); empty for no value.
QString textoClave(const ControlEdicion& c) {
  if (c.esNulo()) return {};
  if (c.esNumerico()) return plataforma::literalNumeroTexto(c.valor());
  return plataforma::literalTextoSiempre(c.valor());
}

// A field's value as read before editing, for the unchanged-data condition.
QString textoValorLeido(const plataforma::Valor& v, int tipoCampo, bool numerico) {
  if (numerico) {
    const QString n = plataforma::literalNumeroTexto(v.texto());
    if (n != QStringLiteral("NULL")) return n;
  }
  if (tipoCampo == plataforma::adDate) {
    const QDateTime momento = v.fechaHora();
    if (momento.isValid()) {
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
    return f.isValid() ? plataforma::textoFechaSQL(f) : v.texto();
  }
  return v.texto();
}

QString unir(const std::map<int, QString>& fragmentos) {
  QString r;
  for (const auto& [pos, texto] : fragmentos) r += texto;
  return r;
}

}  // namespace

int ClaseControles::indiceDe(const ControlEdicion& Control) const { return indices_.value(&Control, -1); }

std::vector<ControlEdicion*> ClaseControles::controles() const {
  std::vector<ControlEdicion*> r;
  r.reserve(ColControl.size());
  for (const Entrada& e : ColControl) r.push_back(e.Control);
  return r;
}

QString ClaseControles::nombreCampoArray(int posicion) const {
  return cl_.GetItemArray(kArrayCampos, posicion).toString();
}

void ClaseControles::AgregaControlInterno(ControlEdicion& Control, int Tipo, const Recordset& rs, int PosEnRecordset,
                                          bool bClavePrimaria, int IndiceContenedor, std::optional<int> Index) {
  const int n = Count();
  Entrada e;
  e.Control = &Control;
  e.Tipo = Tipo;
  e.PosEnRecordset = PosEnRecordset;
  e.bClavePrimaria = bClavePrimaria;
  e.IndiceContenedor = IndiceContenedor;
  e.Index = Index.value_or(n);
  e.TabIndex = 100 * (IndiceContenedor + 2) + n;
  int tipoCampo = 0;
  if (Tipo != kLibre) {
    tipoCampo = rs.tipoCampo(PosEnRecordset);
    if (tipoCampo != plataforma::adBinary)
      Control.configurarSegunCampo({tipoCampo, rs.precisionCampo(PosEnRecordset), rs.escalaCampo(PosEnRecordset),
                                    rs.tamanoCampo(PosEnRecordset)});
  }
  e.bPermiteNulo = tipoCampo == plataforma::adBinary;
  e.tvc = (Tipo == kLibre || tipoCampo == plataforma::adBinary) ? kSinValidacion : kValidacionAutomatica;
  ColControl.push_back(e);
  indices_.insert(&Control, n);

  // Tab order: outside the tab control first, then page by page, each in
  // registration order.
  if (QWidget* w = Control.widget()) w->setProperty("TabIndex", e.TabIndex);
  std::vector<const Entrada*> orden;
  for (const Entrada& x : ColControl)
    if (x.Control->widget()) orden.push_back(&x);
  std::stable_sort(orden.begin(), orden.end(), [](auto* a, auto* b) { return a->TabIndex < b->TabIndex; });
  for (size_t i = 1; i < orden.size(); ++i) {
    QWidget* a = orden[i - 1]->Control->widget();
    QWidget* b = orden[i]->Control->widget();
    if (a->window() == b->window()) QWidget::setTabOrder(a, b);
  }
}

void ClaseControles::SetItemArray(int codigo, const ControlEdicion& Control, const QVariant& Valor) {
  const int i = indiceDe(Control);
  if (i < 0) return;
  Entrada& e = ColControl[size_t(i)];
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

QVariant ClaseControles::GetItemArray(int codigo, int indice) const {
  if (indice < 0 || indice >= Count()) return {};
  const Entrada& e = ColControl[size_t(indice)];
  if (codigo == 1) return e.Valor;
  if (codigo == 3) return e.IndiceContenedor;
  return {};
}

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

bool ClaseControles::habilitadoEditando(int tipo, int estado) {
  return (tipo == kSoloAlta && estado == kAgregando) || (tipo == kSoloModificacion && estado == kModificando) ||
         (tipo == kAltaYModificacion && (estado == kAgregando || estado == kModificando));
}

void ClaseControles::ProximoControlEditableInterno(int estado, bool& encontrado, bool ConsideraNoEditable) {
  VentanaABM* v = cl_.Form();
  QTabWidget* tab = v ? v->SSTab1() : nullptr;
  encontrado = false;
  ++posicion_;
  while (!encontrado && posicion_ < Count()) {
    const Entrada& e = ColControl[size_t(posicion_)];
    QWidget* w = e.Control->widget();
    bool sirve = editableEnEstado(e.Tipo, estado, ConsideraNoEditable) && w && w->isEnabled() &&
                 Func_NalvoGeneral::VisibleEnVentana(w);
    if (sirve && posicion_ > 0 && e.IndiceContenedor >= 0 &&
        e.IndiceContenedor != ColControl[size_t(posicion_ - 1)].IndiceContenedor)
      sirve = tab && tab->isTabEnabled(e.IndiceContenedor);
    if (sirve) encontrado = true;
    else ++posicion_;
  }
  if (!encontrado) return;
  const Entrada& e = ColControl[size_t(posicion_)];
  if (posicion_ > 0 && e.IndiceContenedor >= 0 && e.IndiceContenedor != ColControl[size_t(posicion_ - 1)].IndiceContenedor &&
      tab)
    tab->setCurrentIndex(e.IndiceContenedor);
  if (v) v->setTextoPanel(1, QStringLiteral("Ingrese ") + cl_.SetTextoBarraDeEstadoSegunControl(*e.Control));
  Func_NalvoGeneral::DarFoco(e.Control->widget());
}

void ClaseControles::SetControlEditableActualInterno(const ControlEdicion& Control) {
  const int i = indiceDe(Control);
  posicion_ = i;
  if (i < 0) return;
  const Entrada& e = ColControl[size_t(i)];
  VentanaABM* v = cl_.Form();
  if (!v) return;
  v->setTextoPanel(1, QStringLiteral("Ingrese ") + cl_.SetTextoBarraDeEstadoSegunControl(*e.Control));
  QTabWidget* tab = v->SSTab1();
  if (tab && e.IndiceContenedor >= 0 && e.IndiceContenedor != tab->currentIndex() &&
      tab->isTabEnabled(e.IndiceContenedor)) {
    tab->setCurrentIndex(e.IndiceContenedor);
    Func_NalvoGeneral::DarFoco(e.Control->widget());
  }
}

void ClaseControles::DesHabControlesInterno(bool Habilitar, int estado, std::optional<QColor> color) {
  const QColor fondo = color.value_or(Habilitar ? controles::kColorEditable : controles::kColorNoEditable);
  for (const Entrada& e : ColControl) {
    QWidget* w = e.Control->widget();
    if (e.Tipo == kInvisible && w) w->setVisible(false);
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
  std::map<int, QString> fragmentos;
  for (const Entrada& e : ColControl) {
    if (e.Tipo == kFueraDeInsert || e.Tipo == kLibre) continue;
    const ControlEdicion& c = *e.Control;
    if (estado == kAgregando && !FormaFisica) {
      fragmentos[e.PosEnRecordset] = textoValor(c) + ',';
    } else if (estado == kModificando && !FormaFisica) {
      if (!e.bClavePrimaria && (e.Tipo == kSoloModificacion || e.Tipo == kAltaYModificacion || e.Tipo == kSoloEscritura))
        fragmentos[e.PosEnRecordset] = rs.nombreCampo(e.PosEnRecordset) + QStringLiteral(" = ") + textoValor(c) + ',';
    } else if (estado == kModificando && FormaFisica && NoModificado) {
      if (e.bClavePrimaria || (e.Tipo != kSoloModificacion && e.Tipo != kAltaYModificacion)) continue;
      const QString campo = rs.nombreCampo(e.PosEnRecordset);
      const plataforma::Valor v = rs.campo(e.PosEnRecordset);
      fragmentos[e.PosEnRecordset] =
          (v.esNulo() || v.texto().isEmpty())
              ? campo + QStringLiteral(" IS NULL AND ")
              : campo + QStringLiteral(" = ") + textoValorLeido(v, rs.tipoCampo(e.PosEnRecordset), c.esNumerico()) +
                    QStringLiteral(" AND ");
    }
  }
  QString r = unir(fragmentos);
  r.chop(FormaFisica ? 5 : 1);
  return r;
}

QString ClaseControles::GetCamposInsertInterno() const {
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
    if (!e.bClavePrimaria || e.Tipo == kLibre) continue;
    const QString valor = textoClave(*e.Control);
    fragmentos[e.PosEnRecordset] = nombreCampoArray(e.PosEnRecordset) +
                                   (valor.isEmpty() ? QStringLiteral(" IS NULL AND ")
                                                    : QStringLiteral(" = ") + valor + QStringLiteral(" AND "));
  }
  if (fragmentos.empty()) {
    Func_NalvoGeneral::MensajeErrorInterno(QStringLiteral(
        "ErrorInterno: ClaseControles.GetClavePrimariRegistroInterno (campos claves en CargarControlesLocal sin definir)"));
    return {};
  }
  QString r = unir(fragmentos);
  r.chop(5);
  return r;
}

void ClaseControles::VisualizarDatosViaControlesInterno(const Recordset& rs, int TipoBlanqueo) {
  if (rs.RecordCount() == 0) {
    Func_NalvoGeneral::BlanquearControles(controles(), TipoBlanqueo);
    return;
  }
  if (rs.Bof() || rs.Eof()) return;
  for (const Entrada& e : ColControl)
    e.Control->setValor(textoParaControl(rs.campo(e.PosEnRecordset), rs.tipoCampo(e.PosEnRecordset)));
}

bool ClaseControles::ValidacionDeControlesInterno() {
  VentanaABM* v = cl_.Form();
  // The window's own check; a window without it lets the control pass.
  auto deVentana = [v](const Entrada& e) { return !v || v->DatoValidoLocal(e.Index).value_or(true); };
  for (const Entrada& e : ColControl) {
    bool valido = true;
    auto automatica = [&] {
      return ValidacionDeControlAutomaticoInterno(*e.Control, e.bPermiteNulo, e.iCodErrorNoEncontrado);
    };
    if (e.Tipo >= kSoloAlta && e.Tipo <= kInvisible) {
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
  const bool alternativa = i >= 0 && ColControl[size_t(i)].bValidacionAlternativa;
  return alternativa ? Func_NalvoGeneral::TestIntegridadFK(cl_, Control, bPermiteNulo, iCodErrorNoEncontrado)
                     : Func_NalvoGeneral::TestIntegridadExistencia(cl_, Control, bPermiteNulo, QString());
}
