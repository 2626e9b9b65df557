#include "forms/VentanaFiltro.h"

#include "controls/CajaTextoBase.h"
#include "controls/ComboTextBox.h"
#include "controls/ControlEdicion.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/ValoresControles.h"
#include "forms/frmResources.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/FyG_Nalvo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace {

QString sinAmpersand(QString texto) { return texto.remove(u'&'); }

// When the window was last shown, and centred.
const char* const kCentradaAl = "qb_centradaAl";
// The borders the window manager had given the window when it was centred
// (left, top, right, bottom).
const char* const kBordesAlCentrar = "qb_bordesAlCentrar";

QMargins bordes(const QWidget& w) { return w.windowHandle() ? w.windowHandle()->frameMargins() : QMargins(); }

// The window with the title bar and borders the window manager draws: the
// manager's own figures, which the widget's copy follows only once the
// window moves.
QRect marco(const QWidget& w) {
  return w.windowHandle() && w.isVisible() ? w.windowHandle()->frameGeometry() : w.frameGeometry();
}

// A date column read back as the date boxes take it.
QString valorParaControl(const plataforma::Valor& v, int tipo) {
  if (v.esNulo()) return {};
  if (tipo == plataforma::adDate) {
    const QDateTime m = QDateTime::fromString(v.texto().left(19), Qt::ISODate);
    const QDate d = m.isValid() ? m.date() : QDate::fromString(v.texto().left(10), Qt::ISODate);
    if (d.isValid()) return d.toString(QStringLiteral("dd/MM/yyyy"));
  }
  return v.texto();
}

// Filter rows start empty, numeric boxes included (a data-entry window
// clears those to 0).
void vaciar(controles::ControlEdicion& control) {
  if (!control.setValor(QString())) Func_NalvoGeneral::BlanquearControl(control);
}

// Lists show their description; every other control its value.
QString descripcionValor(controles::ControlEdicion* control) {
  return Func_NalvoGeneral::GetValorControl(control, QStringLiteral("L"));
}

}  // namespace

VentanaFiltro::VentanaFiltro(QWidget* padre) : QDialog(padre), barra_(new QStatusBar(this)) {
  barra_->setObjectName(QStringLiteral("BarradeEstado"));
  barra_->setSizeGripEnabled(false);
  installEventFilter(this);  // its own resizes, to stay centred (eventFilter)
}

VentanaFiltro::~VentanaFiltro() = default;

void VentanaFiltro::AgregarFiltro(const QString& tabla, const QString& campo, QCheckBox* check,
                                  controles::ControlEdicion* desde, controles::ControlEdicion* hasta,
                                  bool permiteNulo, const QString& condicion, QLabel* lbl, QTimeEdit* horaDesde,
                                  QTimeEdit* horaHasta) {
  const int i = iCantFiltros++;
  arrCampos << campo;
  arrTablas << tabla;
  arrCondiciones << condicion;
  arrPermiteNulo.push_back(permiteNulo);
  ControlesDesde.push_back(desde);
  ControlesHasta.push_back(hasta);
  Check.push_back(check);
  Lbl.push_back(lbl);
  TibDesde.push_back(horaDesde);
  TibHasta.push_back(horaHasta);
  connect(check, &QCheckBox::toggled, this, [this, i](bool marcado) {
    barra_->showMessage(QStringLiteral("Seleccione ") + sinAmpersand(Check[i]->text()));
    Check_Click(i, marcado);
  });
  check->installEventFilter(this);
}

QPushButton* VentanaFiltro::boton(const char* nombre) const {
  for (auto* b : findChildren<QPushButton*>())
    if (b->objectName().compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return b;
  return nullptr;
}

void VentanaFiltro::TerminarCarga() {
  if (auto* principal = parentWidget()) setWindowIcon(principal->window()->windowIcon());
  frmResources::Instancia().GetInfoResourcesItem(*this);
  barra_->showMessage(QStringLiteral("Seleccione Filtro"));
  if (auto* b = boton("CmdConsultar")) b->setEnabled(false);
  SetToolTipsYTabIndexBotonesFiltro();
  for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  if (auto* b = boton("CmdAceptar")) connect(b, &QPushButton::clicked, this, &VentanaFiltro::CmdAceptar_Click);
  if (auto* b = boton("CmdCancelar")) connect(b, &QPushButton::clicked, this, &VentanaFiltro::reject);
  if (auto* b = boton("CmdCerrar")) connect(b, &QPushButton::clicked, this, [this] { done(Rejected); });
  if (auto* b = boton("CmdConsultar")) connect(b, &QPushButton::clicked, this, &VentanaFiltro::consultar);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nuevo) { focoCambiado(nuevo); });
  if (ChkMinMax)
    connect(ChkMinMax, &QCheckBox::clicked, this, [this] { barra_->showMessage(sinAmpersand(ChkMinMax->text())); });
  BlanquearFiltros(false);
}

void VentanaFiltro::setVisible(bool visible) {
  // Laid out at its natural size before its native window exists: shown
  // first, the window is created at the size a child widget starts with
  // (100x30) and resized only afterwards, and the window manager may answer
  // that first size last, squeezing the rows below their height and giving
  // the frame's figures of a window that small.
  if (visible && !testAttribute(Qt::WA_WState_Created) && !testAttribute(Qt::WA_Resized)) {
    adjustSize();
    setAttribute(Qt::WA_Resized, false);
  }
  QDialog::setVisible(visible);
}

void VentanaFiltro::showEvent(QShowEvent* evento) {
  if (auto* b = boton("CmdConsultar")) b->setEnabled(false);
  AceptoForm = false;
  // Centred when it shows, laid out at its size: centred while loading it
  // was placed by a size it did not yet have, towards the screen's corner.
  if (!evento->spontaneous()) {
    setProperty(kCentradaAl, QDateTime::currentMSecsSinceEpoch());
    centrarSobreQuienLlama();
  }
  QDialog::showEvent(evento);
}

// Over the window that called it (the screen when none), inside the area
// windows may take.
void VentanaFiltro::centrarSobreQuienLlama() {
  if (isMaximized()) return;
  const QWidget* quien = parentWidget() ? parentWidget()->window() : nullptr;
  QScreen* pantalla = quien && quien->screen() ? quien->screen() : screen();
  if (!pantalla) return;
  const QRect libre = pantalla->availableGeometry();
  const QRect sobre = quien && quien->isVisible() ? marco(*quien) : libre;
  const QMargins b = bordes(*this);
  setProperty(kBordesAlCentrar, QRect(QPoint(b.left(), b.top()), QPoint(b.right(), b.bottom())));
  QRect r(QPoint(), size().grownBy(b));
  r.moveCenter(sobre.center());
  r.moveLeft(std::clamp(r.left(), libre.left(), std::max(libre.left(), libre.right() + 1 - r.width())));
  r.moveTop(std::clamp(r.top(), libre.top(), std::max(libre.top(), libre.bottom() + 1 - r.height())));
  // Placed by its own top-left corner inside the frame just read: move()
  // would place it by the frame the widget last heard of, which is still
  // none when the manager has just framed it.
  setGeometry(QRect(r.topLeft() + QPoint(b.left(), b.top()), size()));
}

void VentanaFiltro::reject() {
  AceptoForm = false;
  QDialog::reject();
}

bool VentanaFiltro::eventFilter(QObject* objeto, QEvent* evento) {
  // A size that still changes while the window settles (its own rows, the
  // screen's fitting of a status text wider than the screen) is centred
  // again, and so is the window once the window manager frames it (it was
  // centred before it had its title bar and borders, which widen it); later
  // the window stays where the clerk puts it.
  // A manager that frames a window around where it stands does not move
  // it: its frame is known by the time it activates the window.
  if (objeto == this && isVisible() &&
      (evento->type() == QEvent::Resize || evento->type() == QEvent::Move ||
       evento->type() == QEvent::WindowActivate)) {
    const QMargins b = bordes(*this);
    const QRect antes = property(kBordesAlCentrar).toRect();
    const bool enmarcada = QMargins(antes.left(), antes.top(), antes.right(), antes.bottom()) != b;
    if (enmarcada || (evento->type() == QEvent::Resize &&
                      QDateTime::currentMSecsSinceEpoch() - property(kCentradaAl).toLongLong() < 1500))
      centrarSobreQuienLlama();
  }
  if (evento->type() == QEvent::FocusOut && qobject_cast<QCheckBox*>(objeto)) barra_->clearMessage();
  return QDialog::eventFilter(objeto, evento);
}

void VentanaFiltro::keyPressEvent(QKeyEvent* evento) {
  switch (evento->key()) {
    case Qt::Key_F5:
      if (auto* b = boton("CmdAceptar"); b && b->isEnabled()) b->click();
      return;
    case Qt::Key_F3:
      if (auto* b = boton("CmdConsultar"); b && b->isEnabled()) b->click();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      focusNextChild();
      return;
    default:
      QDialog::keyPressEvent(evento);
  }
}

void VentanaFiltro::AgregarConsulta(controles::ControlEdicion* caja,
                                    std::function<std::optional<QString>()> consulta) {
  consultas_.emplace_back(caja, std::move(consulta));
}

void VentanaFiltro::focoCambiado(QWidget* nuevo) {
  auto* b = boton("CmdConsultar");
  if (!b || !nuevo || nuevo->window() != this || nuevo == b) return;
  consultaActual_ = -1;
  for (int i = 0; i < int(consultas_.size()); ++i) {
    QWidget* caja = consultas_[i].first->widget();
    if (caja == nuevo || caja->isAncestorOf(nuevo)) consultaActual_ = i;
  }
  b->setEnabled(consultaActual_ >= 0);
}

void VentanaFiltro::consultar() {
  if (consultaActual_ < 0) return;
  auto& [caja, consulta] = consultas_[consultaActual_];
  if (const auto codigo = consulta()) caja->setValor(*codigo);
  Func_NalvoGeneral::DarFoco(caja->widget());
}

std::optional<QString> VentanaFiltro::ConsultaImpresion(const QString& vista, const QStringList& alias,
                                                       const PedidoImpresion& pedido) const {
  plataforma::CursorEspera espera;
  const QString sinOrden = CondicionFiltro::SQLImpresion(vista, pedido.QueryCondicion, {}, alias);
  const bool hayFilas =
      !Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT 1 FROM (") + sinOrden + QStringLiteral(") q LIMIT 1"))
           .esNulo();
  if (!hayFilas) {
    const int r = Func_NalvoErrores::MostrarMensaje(180);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return std::nullopt;
  }
  return CondicionFiltro::SQLImpresion(vista, pedido.QueryCondicion, pedido.QueryOrden, alias);
}

void VentanaFiltro::HabilitaControlesFiltro(int i, bool marcado) {
  auto* desde = ControlesDesde.at(i);
  auto* hasta = ControlesHasta.at(i);
  Func_NalvoGeneral::HabilitarControl(*desde, marcado);
  if (hasta) Func_NalvoGeneral::HabilitarControl(*hasta, marcado);
  if (marcado) {
    // A list starts on its first item, never on a column's bounds.
    if (auto* combo = qobject_cast<QComboBox*>(desde->widget())) {
      combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    } else if (auto* clave = dynamic_cast<controles::ComboTextBox*>(desde)) {
      clave->setListIndex(clave->ListCount() > 0 ? 0 : -1);
    } else if (ChkMinMax && ChkMinMax->isChecked()) {
      plataforma::CursorEspera espera;
      CargarMinMaxFiltro(i);
    }
    SetIntervaloControlLocal(i + 1);
  } else {
    vaciar(*desde);
    if (hasta) vaciar(*hasta);
  }
}

void VentanaFiltro::CargarMinMaxFiltro(int i) {
  QString maximo, minimo;
  ObtenerMaximoMinimo(arrTablas.at(i), arrCampos.at(i), maximo, minimo, arrCondiciones.at(i));
  ControlesDesde.at(i)->setValor(minimo);
  if (auto* hasta = ControlesHasta.at(i)) hasta->setValor(maximo);
}

void VentanaFiltro::ObtenerMaximoMinimo(const QString& tabla, const QString& campo, QString& maximo,
                                        QString& minimo, const QString& condicion) {
  plataforma::CursorEspera espera;
  maximo.clear();
  minimo.clear();
  plataforma::Recordset tipo;
  FyG_Nalvo::CargarRecordset(tipo, QStringLiteral("SELECT %1 FROM %2 WHERE false").arg(campo, tabla));
  if (!tipo.abierto()) return;
  const int t = tipo.tipoCampo(0);
  const QString expresion = t == plataforma::adVarChar ? QStringLiteral("UPPER(%1)").arg(campo) : campo;
  QString sql = QStringLiteral("SELECT MAX(%1) as Maximo, MIN(%1) as Minimo FROM %2").arg(expresion, tabla);
  if (!condicion.isEmpty()) sql += QStringLiteral(" WHERE ") + condicion;
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, sql);
  if (!rs.abierto() || rs.Eof()) return;
  maximo = valorParaControl(rs.campo(0), t);
  minimo = valorParaControl(rs.campo(1), t);
}

CondicionFiltro::Valores VentanaFiltro::valoresFila(int i) const {
  using controles::ClaseValor;
  using CondicionFiltro::Clase;
  const auto* desde = ControlesDesde.at(i);
  const auto* hasta = ControlesHasta.at(i);
  CondicionFiltro::Valores v;
  if (dynamic_cast<const controles::ComboTextBox*>(desde)) v.clase = Clase::Clave;
  else if (desde->esNumerico()) v.clase = Clase::Numero;
  else if (desde->claseValor() == ClaseValor::Fecha) v.clase = Clase::Fecha;
  else if (desde->claseValor() == ClaseValor::Codigo) v.clase = Clase::Combo;
  v.desde = desde->valor();
  v.conHasta = hasta != nullptr;
  if (hasta) {
    v.hasta = hasta->valor();
    v.hastaSoloDigitos = v.clase == Clase::Texto && hasta->claseValor() == ClaseValor::Numero;
  }
  if (TibDesde.at(i) || TibHasta.at(i)) {
    v.conHoras = true;
    if (TibDesde.at(i)) v.horaDesde = TibDesde.at(i)->time();
    if (TibHasta.at(i)) v.horaHasta = TibHasta.at(i)->time();
  }
  return v;
}

QString VentanaFiltro::GetCampoWhereFiltroConsulta(int i) const { return GetCampoWhereFiltroConsulta(i, arrCampos.at(i)); }

QString VentanaFiltro::GetCampoWhereFiltroConsulta(int i, const QString& campo) const {
  const QString c =
      CondicionFiltro::GetCampoWhereFiltroConsulta(campo, valoresFila(i), ControlesDesde.at(i)->esNulo());
  const QString propia = QueryCampoComplementarioLocal(i, c);
  return propia.isEmpty() ? c : propia;
}

QString VentanaFiltro::ArmarFiltro() const { return ArmarFiltro(arrCampos); }

QString VentanaFiltro::ArmarFiltro(const QStringList& campos) const {
  plataforma::CursorEspera espera;
  QStringList condiciones;
  for (int i = 0; i < iCantFiltros; ++i)
    if (Check.at(i)->isChecked()) condiciones << GetCampoWhereFiltroConsulta(i, campos.at(i));
  return CondicionFiltro::UnirCondiciones(condiciones);
}

QString VentanaFiltro::DescripcionFiltro() const {
  QStringList lineas;
  for (int i = 0; i < iCantFiltros; ++i) {
    if (!Check.at(i)->isChecked()) continue;
    const QString titulo = sinAmpersand(Check.at(i)->text());
    const QString desde = descripcionValor(ControlesDesde.at(i));
    if (desde.trimmed().isEmpty()) {
      lineas << titulo + QStringLiteral(": no tiene ");
      continue;
    }
    QString linea = titulo + QStringLiteral(": ") + desde;
    if (ControlesHasta.at(i))
      linea += ' ' + (Lbl.at(i) ? Lbl.at(i)->text() : QString()) + ' ' + descripcionValor(ControlesHasta.at(i));
    lineas << linea;
  }
  return lineas.join(QStringLiteral("\r\n"));
}

namespace {

// The number a typed text starts with: blanks ignored, "." as the point,
// 0 when it does not start with one.
plataforma::Decimal numeroInicial(QString texto) {
  texto.remove(u' ');
  static const QRegularExpression inicio(QStringLiteral(R"(^[-+]?(\d+(\.\d+)?|\.\d+))"));
  const QRegularExpressionMatch m = inicio.match(texto);
  QString numero = m.hasMatch() ? m.captured(0) : QString();
  if (numero.startsWith(u'+')) numero.remove(0, 1);
  return plataforma::Decimal::desdeTextoOCero(numero);
}

}  // namespace

// The from value is past the to value, by the kind of value the row holds.
// Codes kept as text compare as text ("9" after "10"); only a box that takes
// exactly the ten digits, or a number box, compares numbers.
bool RangoValidoControl(const controles::ControlEdicion& desde, const controles::ControlEdicion& hasta) {
  using controles::ClaseValor;
  const QString d = desde.valor(), h = hasta.valor();
  switch (desde.claseValor()) {
    case ClaseValor::Numero: {
      const auto* caja = dynamic_cast<const controles::CajaTextoBase*>(&desde);
      if (caja && caja->KeysValidos() != QStringLiteral("0123456789")) return d.toUpper() > h.toUpper();
      return numeroInicial(d) > numeroInicial(h);
    }
    case ClaseValor::Fecha: {
      const QDate a = QDate::fromString(d, QStringLiteral("dd/MM/yyyy"));
      const QDate b = QDate::fromString(h, QStringLiteral("dd/MM/yyyy"));
      return a.isValid() && b.isValid() && a > b;
    }
    case ClaseValor::Codigo:
      return d > h;
    case ClaseValor::Texto:
      return d.toUpper() > h.toUpper();
  }
  return false;
}


bool VentanaFiltro::RangosValidos() {
  plataforma::CursorEspera espera;
  bool valido = true;
  // A row is examined to the end, so one row may give more than one
  // message; the rows after a failed one are not visited.
  for (int i = 0; i < iCantFiltros && valido; ++i) {
    auto* desde = ControlesDesde.at(i);
    auto* hasta = ControlesHasta.at(i);
    if (!Check.at(i)->isChecked() || !desde->habilitado()) continue;
    const QString titulo = QStringLiteral(" en ") + sinAmpersand(Check.at(i)->text());
    auto fallar = [&](int mensaje, const QString& parametro, controles::ControlEdicion* foco) {
      valido = false;
      Func_NalvoErrores::MostrarMensaje(mensaje, {parametro});
      if (foco) Func_NalvoGeneral::DarFoco(foco->widget());
    };
    // The window's own check shows its own message and mutes ours for the row.
    const bool fallaLocal = !RangosValidosLocal(i);
    if (fallaLocal) valido = false;
    const bool opcional = arrPermiteNulo.at(i);
    const bool sinDesde = desde->esNulo();
    const bool sinHasta = hasta && hasta->esNulo();
    const bool completo = !hasta ? opcional || !sinDesde : opcional ? sinDesde == sinHasta : !sinDesde && !sinHasta;
    // A key typed that matches nothing is no value to filter by.
    if (desde->codigoSinDescripcion()) fallar(190, QStringLiteral("Código ") + titulo, nullptr);
    if (!completo && !fallaLocal) {
      if (!opcional)
        fallar(178, (hasta ? QStringLiteral("los datos del rango ") : QStringLiteral("el dato ")) + titulo,
               sinDesde ? desde : hasta);
      else
        fallar(177, titulo, desde);
    }
    if (hasta && completo && !fallaLocal && RangoValidoControl(*desde, *hasta)) fallar(183, titulo, desde);
  }
  return valido;
}

bool VentanaFiltro::ExistenRegistros(const QString& condicion) const {
  if (origenExistencia)
    if (const QString origen = origenExistencia(condicion); !origen.isEmpty())
      return Func_NalvoGeneral::ExistenRegistros(origen, condicion);
  QStringList tablas{sNomTablaPrincipal};
  for (const QString& t : {sNomTablaSecundaria1, sNomTablaSecundaria2, sNomTablaSecundaria3, sNomTablaSecundaria4})
    if (!t.isEmpty()) tablas << t;
  return Func_NalvoGeneral::ExistenRegistros(tablas.join(QStringLiteral(", ")), condicion);
}

void VentanaFiltro::CmdAceptar_Click() {
  if (!RangosValidos()) return;
  const QString condicion = ArmarFiltro();
  if (EvaluaCantRegistros && !ExistenRegistros(condicion)) {
    const int r = Func_NalvoErrores::MostrarMensaje(180);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return;
  }
  // Accepted only once the window really closes, so a refused count and a
  // later close do not read as an accept.
  sSQLWhereFiltroConsulta = condicion;
  AceptoForm = true;
  done(Accepted);
}

bool VentanaFiltro::AgregarCondicion(const QString& Condicion) {
  const auto previa = CondicionFiltro::InterpretarCondicion(Condicion);
  int fila = -1;
  for (int i = 0; i < iCantFiltros; ++i)
    if (arrCampos.at(i).compare(previa.campo, Qt::CaseInsensitive) == 0) fila = i;
  if (fila < 0) {
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("No se encontró el campo ") + previa.campo + QStringLiteral(" en el filtro"),
        QStringLiteral("Error interno"));
    return false;
  }
  auto* desde = ControlesDesde.at(fila);
  auto* hasta = ControlesHasta.at(fila);
  Check.at(fila)->setChecked(true);
  Check.at(fila)->setEnabled(previa.editable);
  Func_NalvoGeneral::HabilitarControl(*desde, previa.editable);
  if (hasta) Func_NalvoGeneral::HabilitarControl(*hasta, previa.editable);
  if (previa.operador != u'<') desde->setValor(previa.valor);
  if (previa.operador != u'>' && hasta) hasta->setValor(previa.valor);
  return true;
}

void VentanaFiltro::AgregarCondicionesPrevias(const QString& Condiciones) {
  for (const QString& c : Condiciones.split(u',')) {
    if (c.isEmpty()) break;
    AgregarCondicion(c);
  }
}

bool VentanaFiltro::HayControlHasta(int Index) const {
  return Index >= 1 && Index <= iCantFiltros && ControlesHasta.at(Index - 1) != nullptr;
}

QVariant VentanaFiltro::GetArr(int tccf, int i) const {
  auto en = [i](const std::vector<QVariant>& v) { return i >= 0 && i < int(v.size()) ? v[i] : QVariant(); };
  switch (tccf) {
    case 0: return en(arrCopiaCheck);
    case 1: return en(arrCopiaDesde);
    case 2: return en(arrCopiaHasta);
    case 3: return CopiaChkMinMax;
  }
  return {};
}

void VentanaFiltro::GuardarEstadoFiltros() {
  arrCopiaCheck.assign(iCantFiltros, {});
  arrCopiaDesde.assign(iCantFiltros, {});
  arrCopiaHasta.assign(iCantFiltros, {});
  for (int i = 0; i < iCantFiltros; ++i) {
    arrCopiaCheck[i] = Check[i]->isChecked() ? 1 : 0;
    arrCopiaDesde[i] = ControlesDesde[i]->valor();
    if (ControlesHasta[i]) arrCopiaHasta[i] = ControlesHasta[i]->valor();
  }
  CopiaChkMinMax = ChkMinMax && ChkMinMax->isChecked() ? 1 : 0;
}

void VentanaFiltro::RestaurarEstadoFiltros() {
  if (int(arrCopiaCheck.size()) != iCantFiltros) return;
  // The min-max box goes back last, so that ticking a row does not read
  // values that the saved ones replace at once.
  if (ChkMinMax) ChkMinMax->setChecked(false);
  auto poner = [](controles::ControlEdicion* control, const QVariant& valor) {
    if (!control) return;
    if (valor.toString().isEmpty()) vaciar(*control);
    else control->setValor(valor.toString());
  };
  for (int i = 0; i < iCantFiltros; ++i) {
    Check[i]->setChecked(arrCopiaCheck[i].toInt() == 1);
    poner(ControlesDesde[i], arrCopiaDesde[i]);
    poner(ControlesHasta[i], arrCopiaHasta[i]);
  }
  if (ChkMinMax) ChkMinMax->setChecked(CopiaChkMinMax.toInt() == 1);
}

void VentanaFiltro::BlanquearFiltros(bool todas) {
  for (int i = 0; i < iCantFiltros; ++i) {
    if (!todas && !Check[i]->isEnabled()) continue;
    Check[i]->setChecked(false);
    for (auto* c : {ControlesDesde[i], ControlesHasta[i]}) {
      if (!c) continue;
      Func_NalvoGeneral::HabilitarControl(*c, false);
      vaciar(*c);
    }
  }
}

bool VentanaFiltro::MostrarModal() {
  GuardarEstadoFiltros();
  plataforma::interaccion().ejecutarModal(*this);
  if (!AceptoForm) RestaurarEstadoFiltros();
  return AceptoForm;
}

void VentanaFiltro::SetToolTipsYTabIndexBotonesFiltro() {
  const std::pair<const char*, const char*> botones[] = {
      {"CmdCerrar", "Cerrar [Esc]"}, {"CmdConsultar", "Consultar [F3]"},
      {"CmdAceptar", "Aceptar [F5]"}, {"CmdCancelar", "Cancelar [Esc]"}};
  QWidget* anterior = nullptr;
  for (const auto& [nombre, ayuda] : botones) {
    auto* b = boton(nombre);
    if (!b) continue;
    b->setToolTip(QString::fromUtf8(ayuda));
    b->setFocusPolicy(Qt::StrongFocus);
    if (anterior) setTabOrder(anterior, b);
    anterior = b;
  }
}

void VentanaFiltro::SetTabIndexControlesFiltro() {
  QWidget* anterior = nullptr;
  auto encadenar = [&](QWidget* w) {
    if (!w) return;
    if (anterior) setTabOrder(anterior, w);
    anterior = w;
  };
  for (int i = 0; i < iCantFiltros; ++i) {
    encadenar(ControlesDesde[i]->widget());
    if (ControlesHasta[i]) encadenar(ControlesHasta[i]->widget());
  }
  encadenar(boton("CmdAceptar"));
}

void VentanaFiltro::ArmarPieFiltro(QWidget* marco, const QString& textoMinMax) {
  ChkMinMax = new QCheckBox(textoMinMax, this);
  ChkMinMax->setObjectName(QStringLiteral("ChkMinMax"));
  auto* botones = new QHBoxLayout;
  botones->addWidget(ChkMinMax);
  botones->addStretch(1);
  for (const auto& [nombre, texto] : {std::pair{"CmdConsultar", "C&onsultar"}, std::pair{"CmdAceptar", "&Aceptar"},
                                      std::pair{"CmdCancelar", "&Cancelar"}, std::pair{"CmdCerrar", "Ce&rrar"}}) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromLatin1(nombre));
    botones->addWidget(b);
  }
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(marco);
  capa->addLayout(botones);
  capa->addWidget(BarradeEstado());
}
