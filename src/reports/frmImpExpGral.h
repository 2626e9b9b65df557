#pragma once
// The general import/export window: the destination folder and file name of
// an export, its header, detail and trailer layouts (locked, from the bank
// export code or the task's presets) with their descriptions, and the
// "Exportar" command, which runs the export routine of the task code with a
// progress bar. Routines of particular task codes are registered by the
// libraries that build them; a task without one runs the layouts through
// the exchange engine's export cycle.

#include "forms/VentanaABM.h"

#include "platform/Recordset.h"

#include <QList>
#include <QVariant>
#include <array>
#include <functional>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace controles {
class MyTextBox;
}

class frmImpExpGral : public VentanaABM {
  Q_OBJECT
  // The launchers set the task code by this name; a task's presets follow.
  Q_PROPERTY(QString Tarea READ tareaActual WRITE AplicarPresetsTarea)

 public:
  explicit frmImpExpGral(QWidget* padre = nullptr);

  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}

  // Opens the window modally for a bank export code (see the members below)
  // and returns in `exito` whether the export succeeded. parametros: 0 the
  // batch number, 2 its fiscal year.
  void procesarForm(const QString& sTarea, const QString& sContable, const QString& sTabla, bool& exito,
                    const QString& frmLlamante, const QVariantList& parametros);
  // The task code, with the presets of a task opened from its menu
  // (EXP_BENEF), before showing.
  void AplicarPresetsTarea(const QString& tarea);
  QString tareaActual() const { return Tarea; }

  QString Tarea;
  QString TablaReferencia;
  QString CuentaContable;
  QString NroOTB;
  int EjercicioOTB = 0;
  bool ExportacionOk = false;
  bool ResultadoExito = false;
  QString NombreArchivoCabecera;
  QWidget* ControlActivo = nullptr;

  // Index 0 destination folder, 1 file name, 2-4 header, detail and
  // trailer layout codes; descriptions and check boxes at 2-4.
  std::array<controles::MyTextBox*, 5> Mtb{};
  std::array<controles::MyTextBox*, 5> MtbDesc{};
  std::array<QCheckBox*, 5> Check{};
  QPushButton* CmdExportacion;
  QPushButton* CmdConsultar;
  QPushButton* CmdCerrar;
  QProgressBar* Progreso;

  // Runs one layout for the window's export, clearing ExportacionOk when
  // the server does not answer its marker (`agregar` and `pendiente` as in
  // IntercambioArchivos::EjecutarImportarExportar).
  bool EjecutarImportarExportar(const QString& codigo, const QString& condicion = {}, const QString& archivo = {},
                                bool agregar = false, bool pendiente = false);

  using RutinaExportacion = std::function<void(frmImpExpGral&)>;
  static void RegistrarExportacion(const QString& tarea, RutinaExportacion rutina);

  // Each activation: the layouts of the export code into the locked boxes.
  void PrepararFormTarea();
  // Rule A: whether "Exportar" may run.
  bool ExportacionHabilitada(bool conTabla = true) const;

  // --- The bank export routines (frmImpExpGralExportaciones.cpp) ---
  // "Consultar" on the folder box: the destination dialog with the file
  // name the task proposes; the folder into Mtb(0), the name into Mtb(1).
  void PrepararArchivoSalida();
  // Whether the exported batch's accounts of the provincial bank are well
  // formed (at most 9 characters, one after the only "/").
  bool CuentasOTBCorrectas();
  // Each export returns true when its file reached the destination.
  bool ExportarOTB();
  bool ExportarOTBBancoProvincia();
  bool ExportarOTBOtrosBancos();
  bool ExportarBeneficiarios();
  bool ExportarTransferencias();
  bool ExportarInterbanking();
  bool ExportarBecas();
  // The batch filter of the layouts: "EJERCICIO=   <year>  AND NRO_OTB=  <n>".
  QString CondicionLote() const;

 protected:
  bool event(QEvent* e) override;

 private:
  void cambioMtb(int indice);
  void consultar();
  void exportar();
  void exportarFormatos();

  // --- Bank export routines' own steps (frmImpExpGralExportaciones.cpp) ---
  struct CorridaFormato {
    QString formato;
    QString condicion;
  };
  // Runs the layouts into one server file, in order, stopping at the first
  // that fails; true when all ran and ExportacionOk holds.
  bool CorrerFormatos(const QList<CorridaFormato>& corridas, const QString& archivoServidor);
  // Brings the server file to Mtb(0) + nombreLocal, asking before it
  // replaces a file there; tells the export done (with `detalleExito`
  // after its text) and sets ResultadoExito.
  bool TraerArchivoExportado(const QString& archivoServidor, const QString& nombreLocal, const QString& detalleExito);
  // Runs the layouts into the user's server file and brings it to
  // nombreLocal; with `cerrar` the window closes after a failed run or the
  // success (a failed copy leaves it open).
  bool ExportarArchivo(const QList<CorridaFormato>& corridas, const QString& nombreLocal, const QString& detalleExito,
                       bool cerrar);
  // "Se ha exportado con Exito" followed by `detalle`, as the notice it is.
  static void AvisarExportado(const QString& detalle);
  // A batch file's layouts: the header when "Cabecera" is ticked, the
  // detail always, the trailer when "Pie" is ticked.
  QList<CorridaFormato> CorridasOTB(const QString& cabecera, const QString& condicionCabecera,
                                    const QString& detalle, const QString& condicionDetalle, const QString& pie,
                                    const QString& condicionPie) const;
  // The label of the account's export header of `cabecera` and `origen`.
  plataforma::Valor RotuloCabecera(const QString& cabecera, const QString& origen, const QString& campo) const;
  // The account check, with its notice when it fails.
  bool CuentasDelLoteCorrectas();
  // OBBPJ: whether the account has the label of `cabecera`, else its notice.
  bool HayRotuloJudicial(const QString& cabecera);
  // OBBPJ: the provincial bank's file, then the other banks'.
  void ExportarPagosJudiciales();
  bool EjecutarPreparacion(const QString& llamada);
};
