#pragma once
// The report engine as the report runner drives it: a template file, the
// connection, the SQL of the report and of each subreport, formulas by slot,
// sort fields, a selection formula, destination, copies and printer, a start
// and a status, the preview's pages and zoom, and the last failure with its
// number, source and description.
//
// The rows are read on the connection given (the program's main one), so a
// report sees what its caller has just written to its work tables. Template
// SQL names tables as {OWNER}.tabla; the engine puts the schema owner there
// and never changes the case of the text.

#include "platform/informes/DocumentoInforme.h"
#include "platform/informes/ErrorInforme.h"
#include "platform/informes/PlantillaInforme.h"
#include "platform/informes/ProveedorDatos.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace plataforma {
class Conexion;
}

namespace informes {

class VistaInforme;

class MotorInforme {
 public:
  enum Destino { kDestinoVentana = 0, kDestinoImpresora = 1 };
  enum Estado { kEstadoSinIniciar = 0, kEstadoTerminado = 3, kEstadoFallido = 4, kEstadoCancelado = 5 };
  static constexpr const char* kPropietarioPorDefecto = "OWNER_NALVO";

  MotorInforme();
  ~MotorInforme();
  MotorInforme(const MotorInforme&) = delete;
  MotorInforme& operator=(const MotorInforme&) = delete;

  // Forgets the job: template, SQL, formulas, sort, selection, output
  // settings, status and error. The connection, owner and folders stay.
  void reiniciar();

  // The template file. False when it cannot be read or is not valid; the
  // failure is kept and reported again by iniciar().
  bool setArchivoPlantilla(const QString& ruta);
  const QString& archivoPlantilla() const { return ruta_; }
  qint64 largoPlantilla() const;  // -1 when the file cannot be read
  // Folders where templates named by subreports are looked for, after the
  // main template's own folder.
  void setCarpetasSubinformes(const QStringList& carpetas) {
    carpetas_ = carpetas;
    vigente_ = false;
  }

  void setConexion(plataforma::Conexion* conexion);
  void setProveedor(std::shared_ptr<ProveedorDatos> proveedor) {
    proveedor_ = std::move(proveedor);
    vigente_ = false;
  }
  bool verificarConexion() const;
  void setPropietario(const QString& propietario) {
    propietario_ = propietario;
    vigente_ = false;
  }
  const QString& propietario() const { return propietario_; }

  // SQL of the main report ("") or of a subreport, chosen by name.
  void setSubinformeActual(const QString& nombre) { subinformeActual_ = informes::nombreSubinforme(nombre); }
  const QString& subinformeActual() const { return subinformeActual_; }
  QString consultaSQL() const;
  void setConsultaSQL(const QString& sql);
  // Fills the chosen report's SQL with the one its template holds.
  void recuperarConsulta();
  int cantidadSubinformes() const;
  QString nombreSubinforme(int indice) const;

  // "nombre=valor" in the formula language; names match without regard to
  // case; names the template does not declare are ignored.
  void setFormula(int slot, const QString& texto);
  QString formula(int slot) const { return formulas_.value(slot); }
  // The same without parsing a text (values with quotes need no escaping).
  void setParametro(const QString& nombre, const ValorInforme& valor);
  // "+{alias.CAMPO}" / "-{alias.CAMPO}"; the slot replaces the template's own.
  void setCampoOrden(int slot, const QString& campo);
  void setFormulaSeleccion(const QString& formula) {
    seleccion_ = formula;
    vigente_ = false;
  }
  const QString& formulaSeleccion() const { return seleccion_; }

  void setTitulo(const QString& titulo) {
    titulo_ = titulo;
    vigente_ = false;
  }
  const QString& titulo() const { return titulo_; }
  void setDestino(int destino) { destino_ = destino; }
  int destino() const { return destino_; }
  void setCopias(int copias) { copias_ = copias; }
  int copias() const { return copias_; }
  void setImpresora(const QString& nombre) { impresora_ = nombre; }
  const QString& impresora() const { return impresora_; }
  // The pages of each printed copy, from 1; 0 and 0 print them all.
  void setPaginas(int desde, int hasta);
  QString paginas() const;  // as the printer takes them: "2-5", or empty
  // The window the preview is drawn in.
  void setVentanaPadre(QWidget* padre) { padre_ = padre; }

  // Runs the report to its destination: the preview inside the parent
  // window, or the printer. `progreso` (page, count) is called while the
  // printed pages are drawn and returns false to cancel. True when it ended
  // well; estado() and error() say how it ended.
  bool iniciar(const std::function<bool(int, int)>& progreso = {});
  // Writes the report into a PDF file: the pages of the last run when
  // nothing of the job has changed since (the preview on screen), so the
  // rows are neither read again nor held twice; otherwise a new run.
  bool exportarPdf(const QString& ruta, const std::function<bool(int, int)>& progreso = {});
  // Prints the last run's pages on a printer set up by the caller (a print dialog).
  bool imprimirEn(QPrinter& impresora);
  // Sends the last run's document, as it is laid out, to the printer with
  // the copies and pages set; `progreso` as in iniciar(). True when the
  // queue took the job; the job may still fail or be cancelled there.
  bool imprimirDocumento(const std::function<bool(int, int)>& progreso = {});
  // Cancels the last print job while the queue still holds it.
  bool cancelarImpresion();
  int estado() const { return estado_; }
  const ErrorInforme& error() const { return error_; }
  int trabajoImpresion() const { return trabajo_; }  // CUPS job of the last print
  const QString& colaImpresion() const { return cola_; }  // the queue that took it

  // Preview
  VistaInforme* vista() const;
  void setZoom(int nivel);
  void primeraPagina();
  void paginaSiguiente();
  void paginaAnterior();
  void ultimaPagina();
  int paginaActual() const;
  // The report's page count: lays out the pages the preview has not laid
  // out yet (the view's own count does not wait).
  int cantidadPaginas() const;

  // The last run: its laid-out pages, and its main SQL and bound values
  // as they were sent.
  std::shared_ptr<const DocumentoInforme> documento() const { return documento_; }
  const ConsultaPreparada& consultaEjecutada() const { return ejecutada_; }

 private:
  bool fallar(const ErrorInforme& e);
  bool preparar(bool primeraPagina = false);
  std::optional<ValoresParametros> parametros(const PlantillaInforme& p, const ValoresParametros& base);
  bool prepararConsulta(const PlantillaInforme& p, const QString& sql, const ValoresParametros& valores,
                        bool principal, ConsultaPreparada& salida);
  const SubinformePlantilla* subinforme(const PlantillaInforme& p, const QString& nombre);
  // Where templates named by subreports are looked for.
  QStringList carpetasDeReferencias() const;

  QString ruta_;
  std::shared_ptr<PlantillaInforme> plantilla_;
  ErrorInforme errorPlantilla_;
  QStringList carpetas_;
  std::shared_ptr<ProveedorDatos> proveedor_;
  plataforma::Conexion* conexion_ = nullptr;
  QString propietario_ = QString::fromLatin1(kPropietarioPorDefecto);
  QString subinformeActual_;
  QMap<QString, QString> consultas_;  // lower-case subreport name ("" main) -> SQL set by the caller
  QMap<int, QString> formulas_;
  ValoresParametros parametrosFijados_;
  QMap<int, QString> orden_;
  QString seleccion_;
  QString titulo_;
  int destino_ = kDestinoVentana;
  int copias_ = 1;
  QString impresora_;
  int paginaDesde_ = 0;
  int paginaHasta_ = 0;
  QString cola_;
  QPointer<QWidget> padre_;
  QPointer<VistaInforme> vista_;
  int estado_ = kEstadoSinIniciar;
  int trabajo_ = 0;
  ErrorInforme error_;
  ValoresParametros valoresPrincipal_;
  std::shared_ptr<DocumentoInforme> documento_;
  bool vigente_ = false;  // documento_ is what the job as set now would give
  ConsultaPreparada ejecutada_;
};

}  // namespace informes
