#pragma once
// The filter over income documents. Two callers show it: the income listing
// (the generic query of CONSULTA_OTROS_INGRESOS, whose rows filter the
// user's rows of TMP_QMB_INGRESOS_RPT) and the lookup of income documents
// (SeleccionarIngreso, whose rows filter QMB_VIS_INGRESOS: the fields are
// columns of both). Twelve rows; which of them can be ticked follows the
// document type (TipoDoc) the caller gives or the Documento Tipo list picks.

#include "forms/VentanaFiltro.h"

#include <QString>
#include <array>
#include <memory>

class QComboBox;

namespace controles {
class AdaptadorComboBox;
class ComboTextBox;
class DateTimeBox;
class MyTextBox;
class numberBox;
}  // namespace controles

class frmFiltroingresosRedoDin : public VentanaFiltro {
  Q_OBJECT
  // The caller's document type ("REDO", "DIN", "RO", "DERE" or ""): setting
  // it sets the rows up for that type, as a window loaded for it would be.
  Q_PROPERTY(QString TipoDoc READ tipoDoc WRITE AsignarTipoDoc)

 public:
  // The rows, in the order they are registered.
  enum Fila {
    kFechaRegistro = 0,
    kFechaDocumento = 1,
    kBocaRecauda = 2,
    kDocuTipo = 3,
    kDocuNro = 4,
    kTipoIngreso = 5,
    kEstado = 6,
    kEstadoDeposito = 7,
    kJurisdiccion = 8,
    kEmitente = 9,
    kEjercicio = 10,
    kImporteTotal = 11,
  };
  static inline const QString kTareaListado = QStringLiteral("CONSULTA_OTROS_INGRESOS");

  explicit frmFiltroingresosRedoDin(QWidget* padre = nullptr);
  ~frmFiltroingresosRedoDin() override;

  QString tipoDoc() const { return TipoDoc; }
  // Sets the type and makes its rows available or not.
  void AsignarTipoDoc(const QString& tipo);
  // The rows available by document type.
  void AplicarTipoDoc();
  // The name of the code in row 8 (jurisdiction) or 9 (issuing unit), empty
  // when no row matches.
  void MostrarDescripcionCodigo(int i);

  // The generic query's task and chosen query; empty when it is a lookup.
  QString sTarea;
  QString sNomFisicoConsulta;
  bool EsListado() const { return sTarea == kTareaListado; }

  // Controls by row (nullptr where a row has none).
  std::array<controles::DateTimeBox*, 2> DtbDesde{}, DtbHasta{};
  controles::ComboTextBox* CtbDesde2 = nullptr;
  std::array<QComboBox*, 8> CboDesde{};  // rows 3, 5, 6 and 7
  std::array<controles::MyTextBox*, 11> MtbDesde{};  // rows 4, 8, 9 and 10
  controles::MyTextBox* MtbHasta4 = nullptr;
  std::array<controles::MyTextBox*, 10> MtbPeriferico{};  // rows 8 and 9: the code's name
  controles::numberBox* NbxDesde11 = nullptr;
  controles::numberBox* NbxHasta11 = nullptr;

  // The income listing chosen in the generic query: the user's rows loaded
  // again, then the listing of the query's code over them, with the rows'
  // condition; false when nothing was printed.
  bool Imprimir(const PedidoImpresion& pedido) override;
  // The general load of the user's rows of the working year.
  bool CargarTablaTemporalIngresos();

  void SetIntervaloControlLocal(int Index) override;
  bool RangosValidosLocal(int Index) override;
  void Check_Click(int Index, bool marcado) override;
  void ConsultaGenericaActiva(const QString& tarea, const QString& nomFisicoConsulta) override;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void InicializarControles();
  void CargarCombos();
  void FechasPorDefecto();
  // The listing's registration dates: ticked, locked, from the first open
  // day of the working year to the last one or today, whichever is earlier.
  void FechasListado();
  void CboDesde_Click();
  // A row made available (unticked, enabled) or unavailable (unticked,
  // disabled).
  void Disponible(int fila, bool disponible);
  std::optional<QString> ConsultarJurisdiccion();
  std::optional<QString> ConsultarEmitente();
  void EmitirListadoIngresos(const QString& plantilla, const QString& sql, const QString& FiltroReporteTXT,
                             const QString& OrdenReporteTXT);

  QString TituloListado;

  QString TipoDoc;
  bool listadoPreparado_ = false;
  std::array<std::unique_ptr<controles::AdaptadorComboBox>, 8> adaptadores_;
};
