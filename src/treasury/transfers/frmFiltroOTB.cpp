/*
 * Builds the filter window over the transfer-order batches and sends the one the clerk picks to
 * the bank export. The constructor pairs five check boxes with their input controls and registers
 * each pair with the base filter. CmdExportar_Click calls ElegirLote, which checks the ranges,
 * gets the condition, may ask whether to go on when no batch matches, and shows the list; the
 * chosen row becomes a LoteOTB for OrdenesTransferencia::ExportarLote. ConsultaLotes feeds both
 * the existence test and the list, so the two agree on which batches match.
 */
#include "treasury/transfers/frmFiltroOTB.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/SeleccionarRegistro.h"
#include "platform/Interaccion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QString owner(const char* tabla) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(tabla)); }

// A whole number of the chosen row (the list gives numeric columns as text).
long long numero(const QString& texto) {
  // The text is read as an integer first, which keeps every digit. Text such as "12.00" fails
  // there and goes through a double to give 12; empty or non-numeric text ends as 0, not as an
  // error.
  bool ok = false;
  const long long n = texto.trimmed().toLongLong(&ok);
  return ok ? n : static_cast<long long>(texto.trimmed().toDouble());
}

}  // namespace

frmFiltroOTB::frmFiltroOTB(QWidget* padre) : VentanaFiltro(padre) {
  setObjectName(QStringLiteral("frmFiltroOTB"));
  setWindowTitle(QString::fromUtf8("Reimpresión de Órdenes de Transferencia"));
  sNomTablaPrincipal = owner("FORMULARIO_OTB");
  sNomTablaPrincipalLogico = QString::fromUtf8("Órdenes de Transferencia");

  auto* marco = new QGroupBox(QStringLiteral("Filtrado por:"), this);
  marco->setObjectName(QStringLiteral("Frame1"));
  auto* filas = new QGridLayout(marco);
  filas->setColumnStretch(1, 1);
  filas->setColumnStretch(3, 1);
  // r is both the grid row and the number in the object name: fila(3, ...) makes "Check3" in row
  // 3. The input controls added further down must use the same rows to stand beside their check
  // boxes.
  auto fila = [&](int r, const char* titulo) {
    auto* c = new QCheckBox(QString::fromUtf8(titulo), marco);
    c->setObjectName(QStringLiteral("Check%1").arg(r));
    filas->addWidget(c, r, 0);
    return c;
  };
  QCheckBox* checkEjercicio = fila(0, "E&jercicio");
  QCheckBox* checkNumero = fila(1, "&Nro. de OTB");
  CheckFecha_Emision2 = fila(2, "&Fecha de emisión");
  CheckFecha_Emision2->setObjectName(QStringLiteral("CheckFecha_Emision2"));
  QCheckBox* checkEntidad = fila(3, "En&tidad");
  QCheckBox* checkCuenta = fila(4, "C&uenta Contable");

  MtbEjercicio = new controles::numberBox(marco);
  MtbEjercicio->setObjectName(QStringLiteral("MtbEjercicio"));
  MtbDesde1 = new controles::numberBox(marco);
  MtbDesde1->setObjectName(QStringLiteral("MtbDesde1"));
  MtbHasta1 = new controles::numberBox(marco);
  MtbHasta1->setObjectName(QStringLiteral("MtbHasta1"));
  auto* al = new QLabel(QStringLiteral("al"), marco);
  al->setObjectName(QStringLiteral("Lbl1"));
  DtbDesde2 = new controles::DateTimeBox(marco);
  DtbDesde2->setObjectName(QStringLiteral("DtbDesde2"));
  DtbDesde2->setPermiteValueNull(false);
  CboDesde3 = new QComboBox(marco);
  CboDesde3->setObjectName(QStringLiteral("CboDesde3"));
  // The filter row below gets this adapter as a raw pointer, so the window owns it in entidad_ and
  // keeps it for its whole life.
  entidad_ = std::make_unique<controles::AdaptadorComboBox>(CboDesde3);
  MtbDesde4 = new controles::MyTextBox(marco);
  MtbDesde4->setObjectName(QStringLiteral("MtbDesde4"));
  MtbDesde4->setKeysValidos(QStringLiteral("0123456789"));
  MtbDesde4->setMaxLength(9);
  // Years and batch numbers are written without grouping.
  for (controles::numberBox* caja : {MtbEjercicio, MtbDesde1, MtbHasta1}) {
    caja->setDecimales(0);
    caja->setSeparadorMiles(QString());
  }
  MtbEjercicio->setValorMax(plataforma::Decimal::desdeTextoOCero(QStringLiteral("9999")));
  MtbDesde1->setValorMax(plataforma::Decimal::desdeTextoOCero(QStringLiteral("99999999")));
  MtbHasta1->setValorMax(MtbDesde1->ValorMax());
  filas->addWidget(MtbEjercicio, 0, 1);
  filas->addWidget(MtbDesde1, 1, 1);
  filas->addWidget(al, 1, 2);
  filas->addWidget(MtbHasta1, 1, 3);
  filas->addWidget(DtbDesde2, 2, 1);
  filas->addWidget(CboDesde3, 3, 1, 1, 3);
  filas->addWidget(MtbDesde4, 4, 1);

  CmdExportar = new QPushButton(QStringLiteral("&Exportar"), this);
  CmdExportar->setObjectName(QStringLiteral("CmdExportar"));
  CmdExportar->setToolTip(QString::fromUtf8("Elegir una orden de transferencia y exportar su archivo al banco"));
  auto* cerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
  cerrar->setObjectName(QStringLiteral("CmdCerrar"));
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(CmdExportar);
  botones->addWidget(cerrar);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(marco);
  capa->addLayout(botones);
  capa->addWidget(BarradeEstado());

  // The column names must exist in the main table, since the condition built from these rows is
  // joined to the query of ConsultaLotes. The number row passes two boxes and the "al" label
  // between them; the other rows have one control.
  const QString& tabla = sNomTablaPrincipal;
  AgregarFiltro(tabla, QStringLiteral("ejercicio"), checkEjercicio, MtbEjercicio);
  AgregarFiltro(tabla, QStringLiteral("nro_otb"), checkNumero, MtbDesde1, MtbHasta1, false, {}, al);
  AgregarFiltro(tabla, QStringLiteral("fecha_emision"), CheckFecha_Emision2, DtbDesde2);
  AgregarFiltro(tabla, QStringLiteral("codigo"), checkEntidad, entidad_.get());
  AgregarFiltro(tabla, QStringLiteral("cuenta"), checkCuenta, MtbDesde4);
  // The index is the row number, so the issue date's check box goes to 2. Entries 0 and 1 stay
  // null, and code that walks CheckAux has to expect that.
  CheckAux.assign(3, nullptr);
  CheckAux[2] = CheckFecha_Emision2;

  // The bank export codes of transfer-order files (the statement import's
  // code names no batch).
  Func_NalvoGeneral::CargarComboDesdeTablaOQuery(
      *CboDesde3, {}, false,
      QStringLiteral("SELECT codigo, descripcion FROM ") + owner("QMB_ORDENES_BANCARIAS_CONFIG") +
          QStringLiteral(" WHERE codigo <> 'EXTRACTO' ORDER BY descripcion"));
  connect(CmdExportar, &QPushButton::clicked, this, &frmFiltroOTB::CmdExportar_Click);
  SetTabIndexControlesFiltro();
  setTabOrder(MtbDesde4, CmdExportar);
  setTabOrder(CmdExportar, cerrar);
  TerminarCarga();
}

// Defined here and not in the header because entidad_ points to a class the header only declares;
// its deletion needs the full type.
frmFiltroOTB::~frmFiltroOTB() = default;

// The column order is a contract with ElegirLote: it reads number, year, code and account from
// positions 0, 1, 2 and 6, and its column titles follow the same order. Moving a column means
// changing both places.
QString frmFiltroOTB::ConsultaLotes(const QString& condicion) const {
  // Annulled batches are never sent to the bank again.
  QString sql = QStringLiteral(
                    "SELECT f.nro_otb, f.ejercicio, f.codigo, (SELECT c.descripcion FROM ") +
                owner("QMB_ORDENES_BANCARIAS_CONFIG") +
                QStringLiteral(
                    " c WHERE c.codigo = f.codigo) AS descripcion, f.fecha_emision, f.fecha_ejecucion, f.cuenta,"
                    " f.cantidad, f.importe FROM ") +
                sNomTablaPrincipal + QStringLiteral(" f WHERE f.estado = 'N'");
  // An empty condition leaves every batch in state 'N'. The condition is joined without brackets,
  // so it must be a chain of AND terms to stay bound to the state test.
  if (!condicion.isEmpty()) sql += QStringLiteral(" AND ") + condicion;
  return sql;
}

bool frmFiltroOTB::ExistenRegistros(const QString& condicion) const {
  // The batch query is wrapped and cut to one row, so a null value means that no batch matches.
  return !Func_NalvoGeneral::ObtenerValorSQL(QStringLiteral("SELECT 1 FROM (") + ConsultaLotes(condicion) +
                                             QStringLiteral(") q LIMIT 1"))
              .esNulo();
}

std::optional<OrdenesTransferencia::LoteOTB> frmFiltroOTB::ElegirLote() {
  if (!RangosValidos()) return std::nullopt;
  const QString condicion = ArmarFiltro();
  // The clerk may still go on to an empty list by answering yes or accept; another answer counts
  // as choosing nothing.
  if (EvaluaCantRegistros && !ExistenRegistros(condicion)) {
    const int r = Func_NalvoErrores::MostrarMensaje(180);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return std::nullopt;
  }
  Func_NalvoGeneral::ListaSeleccion lista;
  lista.consulta = ConsultaLotes(condicion);
  lista.orden = QStringLiteral("nro_otb");
  lista.nombreLogico = QString::fromUtf8("Órdenes de Transferencia");
  lista.columnas = {{QStringLiteral("Nro. OTB"), 6},
                    {QStringLiteral("Ejercicio"), 5},
                    {QStringLiteral("Entidad"), 6},
                    {QString::fromUtf8("Descripción"), 24},
                    {QString::fromUtf8("Fecha de Emisión"), 9},
                    {QString::fromUtf8("Fecha de Ejecución"), 9},
                    {QStringLiteral("Cuenta"), 9},
                    {QStringLiteral("Cantidad"), 6},
                    {QStringLiteral("Importe"), 10}};
  const std::optional<QStringList> fila = Func_NalvoGeneral::EjecutarListaSeleccion(lista);
  if (!fila) return std::nullopt;
  OrdenesTransferencia::LoteOTB lote;
  // value() gives an empty text for a position the row lacks, which numero turns into 0.
  lote.nro = numero(fila->value(0));
  lote.ejercicio = int(numero(fila->value(1)));
  lote.codigo = fila->value(2).trimmed();
  lote.cuenta = fila->value(6).trimmed();
  return lote;
}

void frmFiltroOTB::CmdExportar_Click() {
  BarradeEstado()->showMessage(QString::fromUtf8("Elija la orden de transferencia a exportar"));
  if (const auto lote = ElegirLote())
    OrdenesTransferencia::ExportarLote(*lote, QStringLiteral("frmFiltroOTB"), this);
  BarradeEstado()->showMessage(QStringLiteral("Seleccione Filtro"));
}
