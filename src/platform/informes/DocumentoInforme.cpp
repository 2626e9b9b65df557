#include "platform/informes/DocumentoInforme.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace informes {

using plataforma::Decimal;

namespace {

// Text is measured for the layout at the PDF's own resolution, so what the
// first pass decides is what the PDF shows.
constexpr double kDpiMaqueta = 1200.0;
constexpr double kPxPorMmMaqueta = kDpiMaqueta / 25.4;

const QPaintDevice& dispositivoMaqueta() {
  static const QImage imagen = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(qRound(kDpiMaqueta / 0.0254));
    i.setDotsPerMeterY(qRound(kDpiMaqueta / 0.0254));
    return i;
  }();
  return imagen;
}

QString textoVisible(QString t) {
  if (!t.contains(u'\r')) return t;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(u'\r', u'\n');
  return t;
}

bool creceAlgo(const Banda& b) {
  return std::any_of(b.elementos.begin(), b.elementos.end(), [](const Elemento& e) { return e.crece; });
}

int banderasTexto(const Elemento& el, const QString& texto) {
  const int vertical = el.crece || texto.contains(u'\n') ? Qt::AlignTop : Qt::AlignVCenter;
  return static_cast<int>(el.estilo.alineacion) | vertical | Qt::TextWordWrap;
}

}  // namespace

// What an expression of a band sees: the band's row, the rows its sums cover,
// the page and the parameters.
class ContextoBanda : public ContextoEvaluacion {
 public:
  ContextoBanda(const DocumentoInforme& d, int fila, int desde, int hasta, int pagina, int paginas)
      : d_(d), fila_(fila), desde_(desde), hasta_(hasta), pagina_(pagina), paginas_(paginas) {}

  ValorInforme campo(const Nodo& n) const override { return d_.valorCampo(n, fila_); }
  ValorInforme parametro(const QString& nombre) const override { return d_.parametros_.value(nombre); }
  ValorInforme especial(const QString& nombre) const override {
    if (nombre == u"pagina") return ValorInforme::numero(pagina_);
    // Not known yet while the preview is still laying out the pages: the
    // page is drawn again once it is.
    if (nombre == u"paginas") return paginas_ < 0 ? ValorInforme::texto(QStringLiteral("…")) : ValorInforme::numero(paginas_);
    if (nombre == u"registro") return fila_ >= 0 ? ValorInforme::numero(fila_ + 1) : ValorInforme();
    if (nombre == u"titulo") return ValorInforme::texto(d_.titulo_);
    return {};
  }
  ValorInforme agregado(const QString& funcion, const Nodo* argumento) const override {
    return d_.agregado(funcion, argumento, desde_, hasta_);
  }
  int pagina() const { return pagina_; }
  int paginas() const { return paginas_; }

 private:
  const DocumentoInforme& d_;
  int fila_;
  int desde_;
  int hasta_;
  int pagina_;
  int paginas_;
};

// First pass: walks the rows with their group breaks and puts each band on a
// page, breaking where the next band does not fit. It asks for rows only as
// far as it has got (and one ahead, for the group breaks), so rows read in
// parts are laid out as they come: the first page needs the first rows only.
// A band that sums or counts the rows of its group or of the report needs
// them all first; any other band does not, and is placed without them.
class Maquetador {
 public:
  explicit Maquetador(const DocumentoInforme& d)
      : d_(d), p_(*d.plantilla_), niveles_(static_cast<int>(p_.grupos.size())) {
    for (const Banda& b : p_.bandas) {
      bool usa = b.visibleSi && b.visibleSi->usaAgregados();
      for (const Elemento& el : b.elementos) {
        usa = usa || (el.valor && el.valor->usaAgregados()) || (el.visibleSi && el.visibleSi->usaAgregados());
        for (const auto& v : el.vinculos) usa = usa || v.second.usaAgregados();
      }
      sumaSusFilas_.push_back(usa);
    }
  }

  // Lays out rows until `paginas` pages are closed, `filas` more rows are
  // placed or the report ends; true once every page is laid out.
  bool avanzar(int paginas, int filas) {
    if (fase_ == Fase::Inicio) empezar();
    while (fase_ == Fase::Filas) {
      if (!hay(fila_)) {
        terminar();
        break;
      }
      if (cerradas() >= paginas || filas-- <= 0) return false;
      colocarFila(fila_++);
    }
    return true;
  }
  bool hecho() const { return fase_ == Fase::Hecho; }
  // Pages whose content is final (the last one stays open until the next starts).
  int cerradas() const {
    const int n = static_cast<int>(d_.paginas_.size());
    return fase_ == Fase::Hecho ? n : std::max(0, n - 1);
  }

 private:
  enum class Fase { Inicio, Filas, Hecho };

  void empezar() {
    const QSizeF pagina = d_.tamanoPagina();
    altoPagina_ = pagina.height();
    columnasGrupo_.clear();
    for (const Grupo& g : p_.grupos) columnasGrupo_.push_back(d_.columnas_.value(g.campo, -1));
    if (!d_.continuo_) iniciarPagina();
    const int filaCero = hay(0) ? 0 : -1;
    filaActual_ = filaCero;
    for (int b : bandas(TipoBanda::EncabezadoInforme))
      colocar(b, filaCero, 0, sumaSusFilas_[b] ? d_.datos_->filas() - 1 : filaCero, 0, false);
    inicioGrupo_.assign(niveles_, 0);
    fase_ = Fase::Filas;
  }

  void colocarFila(int i) {
    filaActual_ = i;
    for (int k = cambio(i); k < niveles_; ++k) {
      inicioGrupo_[k] = i;
      for (int b : bandas(TipoBanda::EncabezadoGrupo, k)) colocar(b, i, i, sumaSusFilas_[b] ? finDeGrupo(i, k) : i, k, false);
    }
    gruposAbiertos_ = true;
    for (int b : bandas(TipoBanda::Detalle)) colocar(b, i, i, i, niveles_, true);
    const int siguiente = hay(i + 1) ? cambio(i + 1) : 0;
    for (int k = niveles_ - 1; k >= siguiente; --k)
      for (int b : bandas(TipoBanda::PieGrupo, k)) colocar(b, i, inicioGrupo_[k], i, k + 1, false);
  }

  void terminar() {
    // Rows that stopped coming (a part the server refused) end no report.
    if (const QString e = d_.datos_->errorLectura(); !e.isEmpty() && !d_.errorMaqueta_.hay())
      d_.errorMaqueta_ = ErrorInforme::de(kErrorConsulta, QStringLiteral("Consulta del informe"), e);
    const int n = d_.datos_->filas();
    filaActual_ = n > 0 ? n - 1 : -1;
    for (int b : bandas(TipoBanda::PieInforme)) colocar(b, filaActual_, 0, n - 1, 0, false);
    if (d_.continuo_) {
      d_.paginas_.push_back({0, static_cast<int>(d_.colocaciones_.size())});
      d_.altoContinuo_ = y_;
    } else {
      cerrarPagina();
    }
    fase_ = Fase::Hecho;
  }

  std::vector<int> bandas(TipoBanda tipo, int grupo = -1) const {
    std::vector<int> r;
    for (size_t i = 0; i < p_.bandas.size(); ++i)
      if (p_.bandas[i].tipo == tipo && p_.bandas[i].grupo == grupo) r.push_back(static_cast<int>(i));
    return r;
  }

  // Whether row i exists; rows read in parts are read up to it.
  bool hay(int i) const { return d_.datos_->hayFila(i); }

  // The outermost group level whose value changes at row i (which exists),
  // found for each row the first time it is asked for.
  int cambio(int i) {
    while (static_cast<int>(cambio_.size()) <= i) {
      const int j = static_cast<int>(cambio_.size());
      int k = 0;
      if (j > 0)
        while (k < niveles_ && d_.datos_->mismoValor(j - 1, j, columnasGrupo_[k])) ++k;
      cambio_.push_back(k);
    }
    return cambio_[i];
  }
  // The last row of the group of level k that row i is in.
  int finDeGrupo(int i, int k) {
    int j = i + 1;
    while (hay(j) && cambio(j) > k) ++j;
    return j - 1;
  }

  void iniciarPagina() {
    d_.paginas_.push_back({static_cast<int>(d_.colocaciones_.size()), 0});
    const int numero = static_cast<int>(d_.paginas_.size());
    y_ = p_.margenes.top();
    cuerpo_ = false;
    primeraFila_ = -1;
    ultimaFila_ = -1;
    encabezados_.clear();
    for (int b : bandas(TipoBanda::EncabezadoPagina)) {
      ContextoBanda c(d_, filaActual_, 0, -1, numero, 0);
      if (!visible(b, c)) continue;
      const double h = d_.altoBanda(p_.bandas[b], c, nullptr);
      encabezados_.push_back(static_cast<int>(d_.colocaciones_.size()));
      d_.colocaciones_.push_back({b, filaActual_, 0, -1, static_cast<float>(y_), static_cast<float>(h)});
      y_ += h;
    }
    pies_.clear();
    double altoPies = 0;
    for (int b : bandas(TipoBanda::PiePagina)) {
      ContextoBanda c(d_, filaActual_, 0, -1, numero, 0);
      if (!visible(b, c)) continue;
      const double h = d_.altoBanda(p_.bandas[b], c, nullptr);
      pies_.emplace_back(b, h);
      altoPies += h;
    }
    limite_ = altoPagina_ - p_.margenes.bottom() - altoPies;
  }

  void cerrarPagina() {
    const int desde = primeraFila_ < 0 ? 0 : primeraFila_;
    const int hasta = primeraFila_ < 0 ? -1 : ultimaFila_;
    for (int i : encabezados_) {
      d_.colocaciones_[i].desde = desde;
      d_.colocaciones_[i].hasta = hasta;
    }
    double y = limite_;
    for (const auto& [b, h] : pies_) {
      d_.colocaciones_.push_back({b, ultimaFila_ >= 0 ? ultimaFila_ : filaActual_, desde, hasta,
                                  static_cast<float>(y), static_cast<float>(h)});
      y += h;
    }
    d_.paginas_.back().fin = static_cast<int>(d_.colocaciones_.size());
  }

  void nuevaPagina(int abiertos) {
    cerrarPagina();
    iniciarPagina();
    if (!gruposAbiertos_) return;
    for (int k = 0; k < abiertos; ++k) {
      const int inicio = inicioGrupo_[k];
      for (int b : bandas(TipoBanda::EncabezadoGrupo, k)) {
        if (!p_.bandas[b].repetir) continue;
        const int fin = sumaSusFilas_[b] ? finDeGrupo(inicio, k) : inicio;
        ContextoBanda c(d_, inicio, inicio, fin, static_cast<int>(d_.paginas_.size()), 0);
        if (!visible(b, c)) continue;
        const double h = d_.altoBanda(p_.bandas[b], c, nullptr);
        d_.colocaciones_.push_back({b, inicio, inicio, fin, static_cast<float>(y_), static_cast<float>(h)});
        y_ += h;
      }
    }
  }

  bool visible(int b, const ContextoBanda& c) const {
    const Banda& banda = p_.bandas[b];
    return !banda.visibleSi || banda.visibleSi->evaluar(c).aLogico();
  }

  void colocar(int b, int fila, int desde, int hasta, int abiertos, bool detalle) {
    const Banda& banda = p_.bandas[b];
    ContextoBanda c(d_, fila, desde, hasta, static_cast<int>(d_.paginas_.size()), 0);
    if (!visible(b, c)) return;
    const double h = d_.altoBanda(banda, c, nullptr);
    if (!d_.continuo_) {
      if ((banda.nuevaPaginaAntes || saltoPendiente_) && cuerpo_) nuevaPagina(abiertos);
      else if (y_ + h > limite_ + 1e-6 && cuerpo_) nuevaPagina(abiertos);
    }
    saltoPendiente_ = banda.nuevaPaginaDespues;
    d_.colocaciones_.push_back({b, fila, desde, hasta, static_cast<float>(y_), static_cast<float>(h)});
    y_ += h;
    cuerpo_ = true;
    if (detalle) {
      if (primeraFila_ < 0) primeraFila_ = fila;
      ultimaFila_ = fila;
    }
  }

  const DocumentoInforme& d_;
  const PlantillaInforme& p_;
  const int niveles_;
  std::vector<bool> sumaSusFilas_;  // by band: it sums or counts the rows it covers
  std::vector<int> columnasGrupo_;
  std::vector<int> cambio_;
  std::vector<int> inicioGrupo_;  // the first row of each open group
  bool gruposAbiertos_ = false;
  Fase fase_ = Fase::Inicio;
  int fila_ = 0;  // the next row to place
  double altoPagina_ = 0;
  double y_ = 0;
  double limite_ = 0;
  bool cuerpo_ = false;
  bool saltoPendiente_ = false;
  int filaActual_ = -1;
  int primeraFila_ = -1;
  int ultimaFila_ = -1;
  std::vector<int> encabezados_;
  std::vector<std::pair<int, double>> pies_;
};

DocumentoInforme::DocumentoInforme(std::shared_ptr<const PlantillaInforme> plantilla,
                                   std::shared_ptr<FuenteDatos> datos, ValoresParametros parametros,
                                   FabricaSubinformes subinformes, QString titulo, bool continuo)
    : plantilla_(std::move(plantilla)),
      datos_(std::move(datos)),
      parametros_(std::move(parametros)),
      fabrica_(std::move(subinformes)),
      titulo_(titulo.isEmpty() ? plantilla_->titulo : std::move(titulo)),
      continuo_(continuo) {}

DocumentoInforme::~DocumentoInforme() = default;

QSizeF DocumentoInforme::tamanoPagina() const {
  if (continuo_) return QSizeF(plantilla_->tamanoPagina().width(), altoContinuo_);
  return plantilla_->tamanoPagina();
}

bool DocumentoInforme::preparar(ErrorInforme* error, bool primeraPagina) {
  for (int c = datos_->columnas() - 1; c >= 0; --c) columnas_.insert(datos_->nombreColumna(c).toLower(), c);
  auto falta = [&](const QString& campo, int linea) {
    if (error)
      *error = ErrorInforme::de(kErrorCampoInexistente, QStringLiteral("Plantilla ") + plantilla_->nombre,
                                QStringLiteral("El campo %1 (línea %2) no está en el resultado de la consulta")
                                    .arg(campo)
                                    .arg(linea));
    return false;
  };
  for (const Grupo& g : plantilla_->grupos)
    if (!columnas_.contains(g.campo)) return falta(QStringLiteral("{%1}").arg(g.campo), 0);
  for (const Banda& b : plantilla_->bandas) {
    std::vector<std::pair<const Expresion*, int>> expresiones;
    if (b.visibleSi) expresiones.emplace_back(&*b.visibleSi, b.linea);
    for (const Elemento& el : b.elementos) {
      if (el.valor) expresiones.emplace_back(&*el.valor, el.linea);
      if (el.visibleSi) expresiones.emplace_back(&*el.visibleSi, el.linea);
      for (const auto& v : el.vinculos) expresiones.emplace_back(&v.second, el.linea);
    }
    for (const auto& [ex, linea] : expresiones) {
      QString ausente;
      ex->recorrer([&](const Nodo& n) {
        if (n.tipo != Nodo::Campo) return;
        const int c = columnas_.value(n.nombre, -1);
        if (c < 0 && ausente.isEmpty()) ausente = n.texto;
        columnaDeCampo_.insert(&n, c);
      });
      if (!ausente.isEmpty()) return falta(ausente, linea);
    }
  }
  errorMaqueta_ = {};
  maquetador_ = std::make_unique<Maquetador>(*this);
  // A subreport with links may fail on any row: such a report is laid out
  // whole, so its failure still comes before anything is shown.
  const bool enPasos = primeraPagina && !continuo_ &&
                       std::none_of(plantilla_->bandas.begin(), plantilla_->bandas.end(), [](const Banda& b) {
                         return std::any_of(b.elementos.begin(), b.elementos.end(), [](const Elemento& el) {
                           return el.tipo == Elemento::Subinforme && !el.vinculos.empty();
                         });
                       });
  maquetarHasta(enPasos ? 1 : std::numeric_limits<int>::max());
  // Subreports without links are the same on every page: run them now, so
  // a failing query stops the report instead of leaving a hole in it.
  const ContextoBanda sinFila(*this, -1, 0, -1, 0, 0);
  for (const Banda& b : plantilla_->bandas) {
    for (const Elemento& el : b.elementos) {
      if (el.tipo != Elemento::Subinforme || !el.vinculos.empty() || errorMaqueta_.hay()) continue;
      ErrorInforme e;
      subinforme(el, sinFila, &e);
      if (e.hay()) errorMaqueta_ = e;
    }
  }
  if (errorMaqueta_.hay()) {
    if (error) *error = errorMaqueta_;
    return false;
  }
  return true;
}

Maquetador& DocumentoInforme::maquetador() const {
  if (!maquetador_) maquetador_ = std::make_unique<Maquetador>(*this);
  return *maquetador_;
}

bool DocumentoInforme::maquetado() const { return maquetador().hecho(); }

int DocumentoInforme::cantidadPaginas() const { return maquetador().cerradas(); }

bool DocumentoInforme::maquetarHasta(int paginas) const {
  maquetador().avanzar(paginas, std::numeric_limits<int>::max());
  return cantidadPaginas() >= paginas;
}

void DocumentoInforme::terminarMaqueta() const { maquetarHasta(std::numeric_limits<int>::max()); }

bool DocumentoInforme::maquetarPaso(int filas) const {
  return maquetador().avanzar(std::numeric_limits<int>::max(), filas);
}

ValorInforme DocumentoInforme::valorCampo(const Nodo& campo, int fila) const {
  const auto it = columnaDeCampo_.constFind(&campo);
  return datos_->valor(fila, it != columnaDeCampo_.constEnd() ? *it : columnas_.value(campo.nombre, -1));
}

ValorInforme DocumentoInforme::agregado(const QString& funcion, const Nodo* argumento, int desde, int hasta) const {
  if (funcion == u"cuenta") return ValorInforme::numero(std::max(0, hasta - desde + 1));
  Decimal total;
  if (argumento->tipo == Nodo::Campo) {
    const int c = columnas_.value(argumento->nombre, -1);
    for (int f = desde; f <= hasta; ++f)
      if (!datos_->esNulo(f, c)) total += Decimal::desdeTextoOCero(datos_->texto(f, c));
  } else {
    for (int f = desde; f <= hasta; ++f) {
      const ContextoBanda c(*this, f, f, f, 0, 0);
      if (const auto v = evaluar(*argumento, c).aNumero()) total += *v;
    }
  }
  return ValorInforme::numero(total);
}

QFont DocumentoInforme::fuente(const Elemento& el, double pxPorMm, double dpiDispositivo) const {
  if (pxPorMm != escalaFuentes_ || dpiDispositivo != dpiFuentes_) {
    fuentes_.clear();
    letras_.clear();
    escalaFuentes_ = pxPorMm;
    dpiFuentes_ = dpiDispositivo;
  }
  auto it = fuentes_.constFind(&el);
  if (it != fuentes_.constEnd()) return *it;
  QFont f(el.estilo.fuente.isEmpty() ? plantilla_->fuente : el.estilo.fuente);
  const double puntos = el.estilo.tamano > 0 ? el.estilo.tamano : plantilla_->tamano;
  f.setPointSizeF(puntos * pxPorMm * 25.4 / dpiDispositivo);
  f.setBold(el.estilo.negrita);
  f.setItalic(el.estilo.cursiva);
  f.setUnderline(el.estilo.subrayado);
  f.setHintingPreference(QFont::PreferNoHinting);
  fuentes_.insert(&el, f);
  return f;
}

DocumentoInforme::LetraElemento& DocumentoInforme::letra(const Elemento& el, double pxPorMm,
                                                         const QPaintDevice& dispositivo) const {
  const QFont base = fuente(el, pxPorMm, dispositivo.logicalDpiY());
  std::shared_ptr<LetraElemento>& l = letras_[&el];
  if (!l) {
    // Resolved for the device once: metrics made from it, and the painter
    // given it, share it instead of resolving it again for every field.
    const QFont f(base, &dispositivo);
    l = std::make_shared<LetraElemento>(LetraElemento{
        f, QFontMetricsF(f, &dispositivo), QPen(el.estilo.color.isValid() ? el.estilo.color : QColor(Qt::black)), {}});
  }
  return *l;
}

AvancesLetras::AvancesLetras() {
  ancho_.fill(-1.0f);
  propio_.fill(std::numeric_limits<double>::quiet_NaN());
}

std::optional<double> AvancesLetras::cota(const QFontMetricsF& m, const QString& texto) {
  double suma = 0;
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u >= 0x180 || (u >= 0x7F && u < 0xA0)) return std::nullopt;
    float& ancho = ancho_[u];
    if (ancho < 0) ancho = m.inFont(c) ? float(m.horizontalAdvance(c)) : std::numeric_limits<float>::infinity();
    if (std::isinf(ancho)) return std::nullopt;
    suma += ancho;
  }
  return suma * 1.02 + 1.0;
}

std::optional<double> AvancesLetras::avanceExacto(const QFontMetricsF& m, const QString& texto) {
  static const std::array<signed char, 0x80> indice = [] {
    std::array<signed char, 0x80> r;
    r.fill(-1);
    for (int i = 0; i < kExactas; ++i) r[kLetrasExactas[i]] = static_cast<signed char>(i);
    return r;
  }();
  if (texto.isEmpty()) return std::nullopt;
  double suma = 0;
  int anterior = -1;
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    const int i = u < 0x80 ? indice[u] : -1;
    if (i < 0) return std::nullopt;
    double& propio = propio_[i];
    if (std::isnan(propio)) propio = m.inFont(c) ? m.horizontalAdvance(QString(c)) : -1.0;
    if (propio < 0) return std::nullopt;
    if (anterior >= 0) {
      signed char& par = par_[anterior * kExactas + i];
      if (par == 0) {
        const QChar dos[] = {QChar(kLetrasExactas[anterior]), c};
        par = m.horizontalAdvance(QString(dos, 2)) == propio_[anterior] + propio ? 1 : -1;
      }
      if (par < 0) return std::nullopt;
    }
    suma += propio;
    anterior = i;
  }
  return suma;
}

double DocumentoInforme::altoElemento(const Elemento& el, const ContextoBanda& c) const {
  if (!el.crece) return el.alto;
  if (el.visibleSi && !el.visibleSi->evaluar(c).aLogico()) return el.alto;
  if (el.tipo == Elemento::Subinforme) {
    ErrorInforme e;
    const auto sub = subinforme(el, c, &e);
    if (e.hay() && !errorMaqueta_.hay()) errorMaqueta_ = e;
    return sub ? std::max(el.alto, sub->altoContenido()) : el.alto;
  }
  const QString texto = textoVisible(el.valor->evaluar(c).formateado(el.estilo.formato));
  if (texto.isEmpty()) return el.alto;
  const QFontMetricsF fm(fuente(el, kPxPorMmMaqueta, kDpiMaqueta), &dispositivoMaqueta());
  const double ancho = el.ancho * kPxPorMmMaqueta;
  const QRectF r = fm.boundingRect(QRectF(0, 0, ancho, 1e7), banderasTexto(el, texto), texto);
  return std::max(el.alto, r.height() / kPxPorMmMaqueta);
}

double DocumentoInforme::altoBanda(const Banda& b, const ContextoBanda& c, std::vector<double>* desplazamientos) const {
  if (desplazamientos) desplazamientos->assign(b.elementos.size(), 0.0);
  if (!creceAlgo(b)) return b.alto;
  std::vector<double> crecimiento(b.elementos.size(), 0.0);
  for (size_t i = 0; i < b.elementos.size(); ++i)
    if (b.elementos[i].crece) crecimiento[i] = altoElemento(b.elementos[i], c) - b.elementos[i].alto;
  // An element below a growing one moves down with it.
  double masBajo = 0;
  for (size_t i = 0; i < b.elementos.size(); ++i) {
    const Elemento& el = b.elementos[i];
    double desplazamiento = 0;
    for (size_t g = 0; g < b.elementos.size(); ++g) {
      const Elemento& otro = b.elementos[g];
      if (g != i && crecimiento[g] > 0 && el.y >= otro.y + otro.alto - 1e-6)
        desplazamiento = std::max(desplazamiento, crecimiento[g]);
    }
    if (desplazamientos) (*desplazamientos)[i] = desplazamiento;
    masBajo = std::max(masBajo, desplazamiento + crecimiento[i]);
  }
  return b.alto + masBajo;
}

std::shared_ptr<DocumentoInforme> DocumentoInforme::subinforme(const Elemento& el, const ContextoBanda& c,
                                                               ErrorInforme* error) const {
  ValoresParametros vinculos;
  QString clave = el.subinforme.toLower();
  for (const auto& [nombre, ex] : el.vinculos) {
    const ValorInforme v = ex.evaluar(c);
    vinculos.insert(nombre.toLower(), v);
    clave += u'\x1f' + nombre.toLower() + u'=' + v.aTexto();
  }
  if (auto it = subinformes_.constFind(clave); it != subinformes_.constEnd()) return *it;
  if (!fabrica_) return nullptr;
  auto sub = fabrica_(*plantilla_, el.subinforme, vinculos, error);
  if (subinformes_.size() > 64) subinformes_.clear();
  if (!error || !error->hay()) subinformes_.insert(clave, sub);
  return sub;
}

QImage DocumentoInforme::imagen(const ValorInforme& v) const {
  const QByteArray* bytes = v.bytes();
  if (!bytes || bytes->isEmpty()) return {};
  auto it = imagenes_.constFind(*bytes);
  if (it != imagenes_.constEnd()) return *it;
  QImage img = QImage::fromData(*bytes);
  if (imagenes_.size() > 32) imagenes_.clear();
  imagenes_.insert(*bytes, img);
  return img;
}

void DocumentoInforme::dibujarElemento(QPainter& p, const Elemento& el, const ContextoBanda& c, const QRectF& caja,
                                       double pxPorMm) const {
  auto lapiz = [&](double grosorMm) {
    QPen pen(el.estilo.color.isValid() ? el.estilo.color : QColor(Qt::black));
    pen.setWidthF(std::max(grosorMm * pxPorMm, 0.5));
    return pen;
  };
  switch (el.tipo) {
    case Elemento::Linea:
      p.setPen(lapiz(el.grosor));
      p.drawLine(caja.topLeft(), caja.topLeft() + QPointF(el.ancho * pxPorMm, el.alto * pxPorMm));
      return;
    case Elemento::Rectangulo:
      p.setPen(lapiz(el.grosor));
      p.setBrush(el.estilo.fondo.isValid() ? QBrush(el.estilo.fondo) : QBrush(Qt::NoBrush));
      p.drawRect(caja);
      p.setBrush(Qt::NoBrush);
      return;
    case Elemento::Imagen: {
      const QImage img = imagen(el.valor->evaluar(c));
      if (img.isNull()) return;
      QRectF destino = caja;
      if (!el.estirar) {
        const QSizeF s = QSizeF(img.size()).scaled(caja.size(), Qt::KeepAspectRatio);
        destino = QRectF(caja.x() + (caja.width() - s.width()) / 2, caja.y() + (caja.height() - s.height()) / 2,
                         s.width(), s.height());
      }
      p.drawImage(destino, img);
      return;
    }
    case Elemento::Subinforme: {
      const auto sub = subinforme(el, c, nullptr);
      if (!sub || sub->cantidadPaginas() == 0) return;
      p.save();
      p.setClipRect(caja, Qt::IntersectClip);
      p.translate(caja.topLeft());
      sub->dibujarPagina(p, 0, pxPorMm);
      p.restore();
      return;
    }
    case Elemento::Texto: {
      if (el.estilo.fondo.isValid()) p.fillRect(caja, el.estilo.fondo);
      if (el.estilo.borde > 0) {
        p.setPen(lapiz(el.estilo.borde));
        p.setBrush(Qt::NoBrush);
        p.drawRect(caja);
      }
      const QString texto = textoVisible(el.valor->evaluar(c).formateado(el.estilo.formato));
      if (texto.isEmpty()) return;
      const double margen = (el.estilo.borde > 0 || el.estilo.fondo.isValid()) ? 0.5 * pxPorMm : 0;
      const QRectF dentro = caja.adjusted(margen, 0, -margen, 0);
      const int banderas = banderasTexto(el, texto);
      LetraElemento& l = letra(el, pxPorMm, *p.device());
      const QFont* f = &l.fuente;
      const QFontMetricsF* m = &l.medidas;
      // One line is the common case: its advance, measured once for each
      // size tried, both says whether it fits and places it.
      const bool unaLinea = !texto.contains(u'\n');
      double avance = 0;
      if (unaLinea) {
        // A left-aligned line that fits even at its widest is not measured:
        // only whether it fits matters there, not where it ends. An amount,
        // a date or a page number is added up from its letters' advances
        // when the font sets them side by side: where it ends is then known
        // without shaping it twice.
        const bool izquierda = (banderas & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter)) == Qt::AlignLeft;
        std::optional<double> cota = izquierda ? l.letras.cota(*m, texto) : std::nullopt;
        if (cota && *cota <= dentro.width()) avance = *cota;
        else if (const auto exacto = l.letras.avanceExacto(*m, texto)) avance = *exacto;
        else avance = m->horizontalAdvance(texto);
      }
      // A box that does not grow keeps its text inside: a text longer than
      // the box (a long municipality name in a heading, a title wider than
      // its column) is set smaller, down to half its size, rather than run
      // over the line below or be cut.
      const auto noCabe = [&] {
        if (unaLinea && avance <= dentro.width()) return false;
        // A word wider than the box (a column's title) is cut at its side
        // however high the box is.
        const QRectF necesita = m->boundingRect(dentro, banderas, texto);
        return necesita.height() > dentro.height() + 0.5 || necesita.width() > dentro.width() + 0.5;
      };
      std::optional<QFont> menor;
      std::optional<QFontMetricsF> medidasMenor;
      if (!el.crece && noCabe()) {
        menor.emplace(l.fuente);
        const double tope = menor->pointSizeF() / 2;
        do {
          menor->setPointSizeF(std::max(tope, menor->pointSizeF() - 0.5));
          medidasMenor.emplace(*menor, p.device());
          m = &*medidasMenor;
          if (unaLinea) avance = m->horizontalAdvance(texto);
        } while (menor->pointSizeF() > tope && noCabe());
        f = &*menor;
      }
      // The painter keeps the font and pen of the field before when they
      // are the same.
      if (!(p.font() == *f)) p.setFont(*f);
      p.setPen(l.lapiz);
      if (unaLinea && dibujarLineaEnPunto(p, dentro, banderas, texto, *m, avance)) return;
      p.drawText(dentro, banderas, texto);
      return;
    }
  }
}

bool dibujarLineaEnPunto(QPainter& p, const QRectF& caja, int banderas, const QString& texto, const QFontMetricsF& m,
                         double avance) {
  constexpr int kHorizontal = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter;
  const int horizontal = banderas & kHorizontal;
  const int vertical = banderas & Qt::AlignVertical_Mask;
  if ((banderas & ~(kHorizontal | Qt::AlignVertical_Mask | Qt::TextWordWrap)) != 0 ||
      (horizontal != Qt::AlignLeft && horizontal != Qt::AlignRight && horizontal != Qt::AlignHCenter) ||
      (vertical != Qt::AlignTop && vertical != Qt::AlignVCenter) || p.layoutDirection() == Qt::RightToLeft)
    return false;
  const QFont& f = p.font();
  if (texto.isEmpty() || f.underline() || f.strikeOut() || f.overline() || f.letterSpacing() != 0 ||
      f.wordSpacing() != 0 || texto.back().isSpace())
    return false;
  // Letters the font has: the line's height is then the font's (a letter
  // from another font may make it taller), and nothing breaks or reorders
  // it. Tabs and control characters are left to the layout.
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7F) continue;
    if (u < 0xA0 || u > 0x17F || !m.inFont(c)) return false;
  }
  if (avance > caja.width()) return false;
  // What the box layout computes for one line: the line's height is the
  // font's ascent and descent; the box clips a line that overflows it (left
  // to the layout, which clips).
  const double alto = m.ascent() + m.descent();
  const double dy = vertical == Qt::AlignVCenter ? (caja.height() - alto) / 2 : 0.0;
  const double dx = horizontal == Qt::AlignRight     ? caja.width() - avance
                    : horizontal == Qt::AlignHCenter ? (caja.width() - avance) / 2
                                                     : 0.0;
  if (!caja.contains(QRectF(caja.x() + dx, caja.y() + dy, avance, alto))) return false;
  // The layout sets the line's top on a 1/64 pixel (truncated, as Qt's
  // fixed point does) and its baseline one ascent below.
  const double arriba = std::trunc((caja.y() + dy) * 64) / 64;
  p.drawText(QPointF(caja.x() + dx, arriba + m.ascent()), texto);
  return true;
}

void DocumentoInforme::dibujarBanda(QPainter& p, const Colocacion& col, double pxPorMm, int pagina, double x0,
                                    double y0) const {
  const Banda& b = plantilla_->bandas[col.banda];
  const ContextoBanda c(*this, col.fila, col.desde, col.hasta, pagina + 1, maquetado() ? cantidadPaginas() : -1);
  std::vector<double> desplazamientos;
  const bool crece = creceAlgo(b);
  if (crece) altoBanda(b, c, &desplazamientos);
  for (size_t i = 0; i < b.elementos.size(); ++i) {
    const Elemento& el = b.elementos[i];
    if (el.visibleSi && !el.visibleSi->evaluar(c).aLogico()) continue;
    const double dy = crece ? desplazamientos[i] : 0.0;
    const double alto = crece && el.crece ? altoElemento(el, c) : el.alto;
    const QRectF caja((x0 + el.x) * pxPorMm, (y0 + col.y + el.y + dy) * pxPorMm, el.ancho * pxPorMm,
                      alto * pxPorMm);
    dibujarElemento(p, el, c, caja, pxPorMm);
  }
}

void DocumentoInforme::dibujarPagina(QPainter& p, int indice, double pxPorMm) const {
  if (indice < 0 || indice >= cantidadPaginas()) return;
  const Pagina& pagina = paginas_[indice];
  const double x0 = continuo_ ? 0.0 : plantilla_->margenes.left();
  for (int i = pagina.inicio; i < pagina.fin; ++i) dibujarBanda(p, colocaciones_[i], pxPorMm, indice, x0, 0.0);
}

QImage DocumentoInforme::imagenPagina(int indice, double pxPorMm) const {
  const QSizeF mm = tamanoPagina();
  QImage img(QSize(qCeil(mm.width() * pxPorMm), qCeil(mm.height() * pxPorMm)), QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(pxPorMm * 1000));
  img.setDotsPerMeterY(qRound(pxPorMm * 1000));
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  dibujarPagina(p, indice, pxPorMm);
  return img;
}

bool DocumentoInforme::dibujarTodo(QPainter& p, QPagedPaintDevice& dispositivo,
                                   const std::function<bool(int, int)>& progreso) const {
  terminarMaqueta();
  const double pxPorMm = dispositivo.logicalDpiX() / 25.4;
  for (int i = 0; i < cantidadPaginas(); ++i) {
    if (progreso && !progreso(i, cantidadPaginas())) return false;
    if (i > 0) dispositivo.newPage();
    dibujarPagina(p, i, pxPorMm);
  }
  return true;
}

bool DocumentoInforme::escribirPdf(const QString& ruta, ErrorInforme* error,
                                   const std::function<bool(int, int)>& progreso) const {
  terminarMaqueta();
  if (errorMaqueta_.hay()) {
    if (error) *error = errorMaqueta_;
    return false;
  }
  QPdfWriter pdf(ruta);
  pdf.setResolution(static_cast<int>(kDpiMaqueta));
  pdf.setPageLayout(QPageLayout(QPageSize(tamanoPagina(), QPageSize::Millimeter, QString(),
                                          QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF()));
  pdf.setTitle(titulo_.isEmpty() ? plantilla_->titulo : titulo_);
  pdf.setCreator(QStringLiteral("Quimbalda"));
  QPainter p;
  if (!p.begin(&pdf)) {
    if (error)
      *error = ErrorInforme::de(kErrorArchivoSalida, QStringLiteral("Archivo PDF"),
                                QStringLiteral("No se puede escribir el archivo %1").arg(ruta));
    return false;
  }
  const bool completo = dibujarTodo(p, pdf, progreso);
  p.end();
  return completo;
}

}  // namespace informes
