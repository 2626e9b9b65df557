#pragma once
// A report template as read from its file (the format is described in
// docs/informes.md): page, parameters with defaults, the query, sort fields,
// groups, bands with their elements, and subreports, embedded or taken from
// another template.

#include "platform/informes/ErrorInforme.h"
#include "platform/informes/Expresion.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace informes {

enum class TipoBanda { EncabezadoInforme, EncabezadoPagina, EncabezadoGrupo, Detalle, PieGrupo, PiePagina, PieInforme };

struct Estilo {
  QString fuente;   // empty: the template's
  double tamano = 0;  // points; 0: the template's
  bool negrita = false;
  bool cursiva = false;
  bool subrayado = false;
  Qt::Alignment alineacion = Qt::AlignLeft;
  QString formato;
  QColor color;  // invalid: black
  QColor fondo;  // invalid: none
  double borde = 0;  // frame width in mm; 0: none
};

struct Elemento {
  enum Tipo { Texto, Linea, Rectangulo, Imagen, Subinforme };
  Tipo tipo = Texto;
  // mm from the band's top left; a line runs from (x, y) to (x + ancho, y + alto).
  double x = 0;
  double y = 0;
  double ancho = 0;
  double alto = 0;
  std::optional<Expresion> valor;  // text or image
  QString subinforme;
  std::vector<std::pair<QString, Expresion>> vinculos;  // subreport parameter := value
  std::optional<Expresion> visibleSi;
  Estilo estilo;
  bool crece = false;    // text and subreports: the height follows the content
  bool estirar = false;  // images: fill the box instead of keeping proportions
  double grosor = 0.2;   // lines and rectangles, mm
  int linea = 0;
};

struct Banda {
  TipoBanda tipo = TipoBanda::Detalle;
  int grupo = -1;
  double alto = 0;
  std::optional<Expresion> visibleSi;
  bool nuevaPaginaAntes = false;
  bool nuevaPaginaDespues = false;
  bool repetir = false;  // group header shown again at the top of each page of its group
  std::vector<Elemento> elementos;
  int linea = 0;
};

struct CampoOrden {
  QString alias;  // lower case, may be empty
  QString campo;  // lower case
  bool descendente = false;
};

// "+{alias.CAMPO}" or "-{alias.CAMPO}"; nullopt and a message otherwise.
std::optional<CampoOrden> leerCampoOrden(const QString& texto, QString* error);

struct Grupo {
  QString nombre;
  QString alias;
  QString campo;
  bool descendente = false;
  bool ordenOriginal = false;  // keep the query's order: the group is not sorted
};

struct ParametroPlantilla {
  QString nombre;  // as written
  Expresion porDefecto;
};

struct PlantillaInforme;

struct SubinformePlantilla {
  QString nombre;
  QString referencia;  // template file, when the subreport is another template
  std::shared_ptr<PlantillaInforme> plantilla;  // embedded, or the referenced one once found
};

struct PlantillaInforme {
  // Reads a template file; nullptr and the error when it cannot be read or is not valid.
  static std::shared_ptr<PlantillaInforme> leer(const QString& ruta, ErrorInforme* error);
  static std::shared_ptr<PlantillaInforme> desdeTexto(const QString& texto, const QString& nombre,
                                                      ErrorInforme* error);

  QString nombre;
  QString titulo;
  QPageSize papel{QPageSize::A4};
  QPageLayout::Orientation orientacion = QPageLayout::Portrait;
  QMarginsF margenes{10, 10, 10, 10};  // mm: left, top, right, bottom
  QString fuente = QStringLiteral("Sans");
  double tamano = 8;
  std::vector<ParametroPlantilla> parametros;
  QString consulta;
  std::vector<CampoOrden> orden;
  std::vector<Grupo> grupos;
  std::vector<Banda> bandas;
  std::vector<SubinformePlantilla> subinformes;

  const ParametroPlantilla* parametro(const QString& nombre) const;
  int indiceSubinforme(const QString& nombre) const;
  // Page width and height in mm, as oriented.
  QSizeF tamanoPagina() const;
};

// A subreport's name as the template keeps it: a template included more than
// once is named with its copy number, "X.rpt - 01" (also written "X.rpt-01").
QString nombreSubinforme(const QString& nombre);
// The template a name of that form includes ("X.rpt"); empty for other names.
QString copiaDeSubinforme(const QString& nombre);

// The file `nombre` inside `carpeta`, found without regard to case; empty
// when there is none.
QString buscarSinMayusculas(const QString& carpeta, const QString& nombre);

}  // namespace informes
