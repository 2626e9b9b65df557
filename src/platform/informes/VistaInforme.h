#pragma once
// The preview of a laid-out report: one page at a time, with page moves and
// zoom (1 fits the page width, 2 the whole page, any other value a
// percentage). Only the page on screen is kept as a picture. A document
// whose pages are not all laid out yet is laid out from the event loop in
// short steps: its first page shows at once, a move waits only for the page
// it goes to (the last page for the end), and the page on screen is drawn
// again when the count is known.

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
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
  int cantidadPaginas() const;  // laid out so far; the total once maquetado()
  bool maquetado() const;
  // How long each background layout step may keep the event loop (ms); at
  // least one slice of rows is laid out a step whatever it says.
  void setDuracionPaso(int ms) { pasoMs_ = ms; }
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
  // Pages laid out so far, while the layout goes on and once it ends (`final`).
  void paginasContadas(int paginas, bool final);
  // The layout stopped short (the report's rows stopped coming): the text
  // of the failure; the pages laid out until then stay on view.
  void maquetaFallida(const QString& error);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void actualizarBarras();
  void maquetarPaso();
  void maquetaTerminada();
  QSize tamanoPaginaEnPantalla() const;

  std::shared_ptr<const DocumentoInforme> documento_;
  int pagina_ = 0;
  int zoom_ = kAnchoDePagina;
  int pasoMs_ = 15;  // each layout step gives the event loop back after about this long
  QImage imagen_;  // the page on screen
  int paginaImagen_ = -1;
  double escalaImagen_ = 0;
  QTimer maqueta_;
};

}  // namespace informes
