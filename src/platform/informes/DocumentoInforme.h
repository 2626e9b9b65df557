#pragma once
// A template bound to its rows and parameters, laid out in pages. The first
// pass decides what goes on each page; the second draws one page when it is
// asked for, so memory does not grow with the pages already drawn. The
// first pass may stop after the first page (the preview) and go on in
// steps: a page is drawn once it is laid out, and the page count is known
// when the last one is.

#include "platform/informes/ErrorInforme.h"
#include "platform/informes/FuenteDatos.h"
#include "platform/informes/PlantillaInforme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPen>
#include <QImage>
#include <QSizeF>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QRectF;

namespace informes {

class DocumentoInforme;
class Maquetador;

// Draws `texto` where QPainter::drawText(caja, banderas, texto) sets it, as
// one run at a computed point, without laying the text out in its box: when
// it is one line of plain Latin text (no trailing space, no decoration) in
// the painter's font (`m`, its metrics on the painter's device, `avance` the
// text's advance in them) that fits the box, left, right or centred, top or
// vertically centred. False, with nothing drawn, for anything else: the box
// layout sets it.
bool dibujarLineaEnPunto(QPainter& p, const QRectF& caja, int banderas, const QString& texto, const QFontMetricsF& m,
                         double avance);

// The advances of the Latin letters in one font on one device, each
// measured the first time it is asked for.
class AvancesLetras {
 public:
  AvancesLetras();
  // At least the advance of `texto` as one line in the font of `m` (always
  // the same font and device), from its letters' advances without shaping
  // the line: kerning and ligatures narrow a Latin line far more often than
  // they widen it, and never widen it by the margin added. nullopt for a
  // control character, a letter outside Latin or one missing from the font.
  std::optional<double> cota(const QFontMetricsF& m, const QString& texto);
  // The advance of `texto` as one line, exactly what
  // QFontMetricsF::horizontalAdvance gives, without shaping it: when it is
  // made only of the letters of amounts, dates and times (`kLetrasExactas`)
  // and the font sets no two of its neighbours otherwise than side by side
  // (no kerning or ligature between them: each pair is shaped once and
  // compared with its two letters' own advances), the line's advance is the
  // sum of its letters'. nullopt for any other text: measure it.
  std::optional<double> avanceExacto(const QFontMetricsF& m, const QString& texto);

  static constexpr char16_t kLetrasExactas[] = u"0123456789.,-+/:()$% ";

 private:
  static constexpr int kExactas = int(std::size(kLetrasExactas)) - 1;
  // Indexed by the letter's code; negative: not measured yet; infinite:
  // not in the font.
  std::array<float, 0x180> ancho_;
  // Each letter of kLetrasExactas shaped alone (NaN: not yet; negative: not
  // in the font), and each ordered pair: 0 not shaped yet, 1 its advance is
  // the sum of its letters', -1 it is not.
  std::array<double, kExactas> propio_;
  std::array<signed char, kExactas * kExactas> par_{};
};

using ValoresParametros = QHash<QString, ValorInforme>;  // lower-case name -> value

// Gives the laid-out subreport `nombre` of `plantilla` for the values of its
// links; nullptr when it has nothing to show (a missing referenced template).
using FabricaSubinformes = std::function<std::shared_ptr<DocumentoInforme>(
    const PlantillaInforme& plantilla, const QString& nombre, const ValoresParametros& vinculos,
    ErrorInforme* error)>;

class DocumentoInforme {
 public:
  // `continuo`: one endless page without page bands (a subreport inside a box).
  DocumentoInforme(std::shared_ptr<const PlantillaInforme> plantilla, std::shared_ptr<FuenteDatos> datos,
                   ValoresParametros parametros, FabricaSubinformes subinformes, QString titulo,
                   bool continuo = false);
  ~DocumentoInforme();
  DocumentoInforme(const DocumentoInforme&) = delete;
  DocumentoInforme& operator=(const DocumentoInforme&) = delete;

  // Checks that every field the template shows is a column of the rows, then
  // lays out the pages: all of them, or with `primeraPagina` only the first
  // (the rest with maquetarPaso/maquetarHasta; everything that draws every
  // page lays out the rest first). A template with linked subreports is
  // always laid out whole, since any row may fail it.
  bool preparar(ErrorInforme* error, bool primeraPagina = false);

  // The pages laid out so far; all of them once maquetado().
  int cantidadPaginas() const;
  bool maquetado() const;
  // Lays out until `paginas` pages are ready or the report ends; true when
  // that many pages exist.
  bool maquetarHasta(int paginas) const;
  void terminarMaqueta() const;
  // Places up to `filas` more rows; true once every page is laid out.
  bool maquetarPaso(int filas) const;
  // What stopped the layout once it had begun (rows that stopped coming);
  // the pages laid out until then stay.
  const ErrorInforme& errorMaqueta() const { return errorMaqueta_; }
  QSizeF tamanoPagina() const;  // mm
  double altoContenido() const { return altoContinuo_; }  // continuous layout, mm
  const PlantillaInforme& plantilla() const { return *plantilla_; }
  const FuenteDatos& datos() const { return *datos_; }
  const QString& titulo() const { return titulo_; }

  // Draws page `indice` (0-based, laid out already) with its top left at the
  // painter's origin; while the count is not known, {#paginas} reads "…".
  void dibujarPagina(QPainter& p, int indice, double pxPorMm) const;
  // The page as a picture with a white background.
  QImage imagenPagina(int indice, double pxPorMm) const;
  // Every page onto a printer or PDF writer already set to this page size;
  // `progreso` (page, count) returns false to stop. False when stopped.
  bool dibujarTodo(QPainter& p, QPagedPaintDevice& dispositivo,
                   const std::function<bool(int, int)>& progreso = {}) const;
  bool escribirPdf(const QString& ruta, ErrorInforme* error,
                   const std::function<bool(int, int)>& progreso = {}) const;

 private:
  friend class ContextoBanda;
  friend class Maquetador;
  struct Colocacion {
    int banda;
    int fila;
    int desde;
    int hasta;
    float y;
    float alto;
  };
  struct Pagina {
    int inicio;  // into colocaciones_
    int fin;
  };

  ValorInforme valorCampo(const Nodo& campo, int fila) const;
  ValorInforme agregado(const QString& funcion, const Nodo* argumento, int desde, int hasta) const;
  double altoBanda(const Banda& b, const class ContextoBanda& c, std::vector<double>* desplazamientos) const;
  double altoElemento(const Elemento& el, const ContextoBanda& c) const;
  void dibujarBanda(QPainter& p, const Colocacion& col, double pxPorMm, int pagina, double x0, double y0) const;
  void dibujarElemento(QPainter& p, const Elemento& el, const ContextoBanda& c, const QRectF& caja,
                       double pxPorMm) const;
  QFont fuente(const Elemento& el, double pxPorMm, double dpiDispositivo) const;
  // What drawing an element's text on a device asks for each time, made
  // once per element (and kept as long as fuentes_): its font resolved for
  // the device, that font's metrics, its pen and its letters' advances.
  struct LetraElemento {
    QFont fuente;
    QFontMetricsF medidas;
    QPen lapiz;
    AvancesLetras letras;
  };
  LetraElemento& letra(const Elemento& el, double pxPorMm, const QPaintDevice& dispositivo) const;

  std::shared_ptr<DocumentoInforme> subinforme(const Elemento& el, const ContextoBanda& c, ErrorInforme* error) const;
  QImage imagen(const ValorInforme& v) const;

  std::shared_ptr<const PlantillaInforme> plantilla_;
  std::shared_ptr<FuenteDatos> datos_;
  ValoresParametros parametros_;
  FabricaSubinformes fabrica_;
  QString titulo_;
  bool continuo_;
  QHash<QString, int> columnas_;  // lower-case field name -> column
  // The first pass's state and result, laid out on demand.
  Maquetador& maquetador() const;
  mutable std::unique_ptr<Maquetador> maquetador_;
  mutable std::vector<Colocacion> colocaciones_;
  mutable std::vector<Pagina> paginas_;
  mutable double altoContinuo_ = 0;
  mutable QHash<QString, std::shared_ptr<DocumentoInforme>> subinformes_;
  mutable QHash<QByteArray, QImage> imagenes_;
  QHash<const Nodo*, int> columnaDeCampo_;  // each field reference of the template -> its column
  mutable QHash<const Elemento*, QFont> fuentes_;
  mutable QHash<const Elemento*, std::shared_ptr<LetraElemento>> letras_;
  mutable double escalaFuentes_ = 0;
  mutable double dpiFuentes_ = 0;
  mutable ErrorInforme errorMaqueta_;
};

}  // namespace informes
