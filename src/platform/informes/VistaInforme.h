#pragma once
// The preview of a laid-out report: one page at a time, with page moves and
// zoom (1 fits the page width, 2 the whole page, any other value a
// percentage). Only the page on screen is kept as a picture.

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>

namespace informes {

class DocumentoInforme;

class VistaInforme : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit VistaInforme(QWidget* padre = nullptr);
  ~VistaInforme() override;

  void setDocumento(std::shared_ptr<const DocumentoInforme> documento);
  const DocumentoInforme* documento() const { return documento_.get(); }

  int paginaActual() const { return pagina_ + 1; }  // 1-based; 0 without pages
  int cantidadPaginas() const;
  void irAPagina(int numero);  // 1-based, kept inside the document
  void primeraPagina();
  void paginaAnterior();
  void paginaSiguiente();
  void ultimaPagina();

  static constexpr int kAnchoDePagina = 1;
  static constexpr int kPaginaEntera = 2;
  // Percentages are kept between 10 and 800; 0 and negative levels are ignored.
  void setZoom(int nivel);
  int zoom() const { return zoom_; }
  double pixelesPorMilimetro() const;

 signals:
  void paginaCambiada(int actual, int total);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void actualizarBarras();
  QSize tamanoPaginaEnPantalla() const;

  std::shared_ptr<const DocumentoInforme> documento_;
  int pagina_ = 0;
  int zoom_ = kAnchoDePagina;
  QImage imagen_;  // the page on screen
  int paginaImagen_ = -1;
  double escalaImagen_ = 0;
};

}  // namespace informes
