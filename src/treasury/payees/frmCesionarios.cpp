/*
 * Sets up the window for a beneficiary's assignees: the table description, the controls on five
 * pages and the rules for each field, on top of the behaviour inherited from VentanaPagador. One
 * field number ties the parts together: it is the column's position in campos, the key of the
 * control in the maps by kind (Mtb, Ctb, Cbo, Dtb, Nbx) and the index used by Registros and
 * ValidarCampo. Inserting a column in the middle therefore shifts the later numbers in every
 * method. ConfigurarValidaciones and CargarCombos dereference controls made by the constructor, so
 * they can run only once those exist.
 */
#include "treasury/payees/frmCesionarios.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

using controles::MyTextBox;
namespace G = Func_NalvoGeneral;

namespace {

// A free function, because its result is an argument of the base constructor and no member of the
// window exists at that point.
VentanaPagador::Descripcion descripcionCesionarios() {
  VentanaPagador::Descripcion d;
  d.tipo = QStringLiteral("C");
  d.tabla = QStringLiteral("CESIONARIOS");
  d.campoClave = QStringLiteral("cod_ces");
  d.dominio = QStringLiteral("CESIONARIO\\");
  d.descripcionDominio = QStringLiteral("Nro. de Cesionario");
  d.semaforo = QStringLiteral("QMB_SECUENCIAS_CESIONARIOS");
  d.nombre = QStringLiteral("Cesionario");
  d.confirmacionBaja = QStringLiteral("el Cesionario seleccionado");
  d.campoGrupo = QStringLiteral("cod_ben");
  d.plantillaFicha = QStringLiteral("QMB_CesionarioFicha_Gral.rpt");
  d.tituloFicha = QStringLiteral("FICHA DEL CESIONARIO");
  // The order fixes the numbering: Cod_Prov is 0, Prioridad 6, Impo_Cedido 30 and Leyenda 33, the
  // last one. Numbers 34 to 36 below lie past the end of the list, so they stand for controls
  // without a column in it.
  d.campos = QStringList{"Cod_Prov",    "Cod_Ben",     "Cod_cES",      "Apynom",         "Fecha_Alta",
                         "Fecha_Inicio", "Prioridad",  "Situacion",    "Fecha_Situacion", "Motivo",
                         "Obser_Situacion", "Calle",   "numero",       "Numero_Ad",      "Piso",
                         "Depto",       "Loca_Pos",    "Cod_Pos",      "Provincia",      "Pais",
                         "Instrumento", "Publico",     "Escribano",    "Registro",       "Escritura",
                         "Fecha_Escritura", "Testimonio", "Privado",   "Copia",          "Certifica",
                         "Impo_Cedido", "Impo_Cancelado", "Observaciones", "Leyenda"};
  d.idxProveedor = 0;
  d.idxBeneficiario = 1;
  d.idxCodigo = 2;
  // Number 33 is shared with idxLeyenda. The legend is the list kept in Cbo, and its entry in
  // Registros is the one marked 'C'.
  d.idxRazonSocial = 33;
  d.idxTipoProveedor = 34;
  d.idxNombreBeneficiario = 35;
  d.idxSituacion = 7;
  d.idxFechaSituacion = 8;
  d.idxMotivo = 9;
  d.idxPrioridad = 6;
  d.idxLeyenda = 33;
  d.idxImporte = 30;
  d.idxCancelado = 31;
  d.idxSaldo = 36;
  // One entry for each page, in the order in which the constructor adds them: page 3, the amounts,
  // begins at field 30. A new page also needs its number in Registros.
  d.primerCampoPagina = {4, 11, 20, 30, 32};
  // The keys are the code fields, and they must agree with the Ctb numbers in
  // ConfigurarValidaciones and CargarCombos, which fill them from these same tables.
  d.consultasParametricas = {{9, {QStringLiteral("Motivos"), QStringLiteral("MOTIVOS_SITUACION_QMB")}},
                             {16, {QStringLiteral("Localidades"), QStringLiteral("LOCALIDADES")}},
                             {18, {QStringLiteral("Provincias"), QStringLiteral("PROVINCIAS")}}};
  return d;
}

}  // namespace

frmCesionarios::frmCesionarios(QWidget* padre) : VentanaPagador(descripcionCesionarios(), padre) {
  setObjectName(QStringLiteral("frmCesionarios"));
  setWindowTitle(QStringLiteral("Cesionarios"));
  QGroupBox* encabezado = encabezadoConBeneficiario(QStringLiteral("Cesionario:"), QStringLiteral("Apellido y Nombres:"));

  QWidget* p0 = agregarPagina(QStringLiteral("Datos &Generales"));
  auto* g0 = new QGridLayout(p0);
  fila(g0, 0, 0, 4, QStringLiteral("Fecha de Alta:"), crearFecha(4, p0, false));
  fila(g0, 0, 2, 6, QStringLiteral("Prioridad de pago:"), crearTexto(6, p0));
  ChkPrioridad = new QCheckBox(p0);
  ChkPrioridad->setObjectName(QStringLiteral("ChkPrioridad"));
  ChkPrioridad->setEnabled(false);
  g0->addWidget(ChkPrioridad, 0, 4);
  fila(g0, 1, 0, 5, QStringLiteral("Fecha de inicio de la cesión:"), crearFecha(5, p0, false));
  // The label is numbered 37 although the list is 33; in the other rows label and control share
  // one number.
  fila(g0, 2, 0, 37, QStringLiteral("Leyenda \"NO A LA ORDEN\" :"), crearLista(33, p0));
  g0->addWidget(marcoSituacion(p0, 7, true), 3, 0, 1, 5);
  g0->setRowStretch(4, 1);
  g0->setColumnStretch(1, 1);

  // Only the first number is passed, so the nine address columns, 11 to 19, must stay together and
  // in this order.
  paginaDomicilio(agregarPagina(QStringLiteral("&Domicilio")), 11);

  QWidget* p2 = agregarPagina(QStringLiteral("A&creditación"));
  auto* g2 = new QGridLayout(p2);
  fila(g2, 0, 0, 20, QStringLiteral("Instrumento por el cual se efectúa la cesión:"), crearTexto(20, p2), 3);
  fila(g2, 1, 0, 21, QStringLiteral("Público:"), crearLista(21, p2));
  fila(g2, 2, 0, 22, QStringLiteral("Escribano:"), crearTexto(22, p2), 3);
  fila(g2, 3, 0, 23, QStringLiteral("Registro:"), crearTexto(23, p2));
  fila(g2, 3, 2, 24, QStringLiteral("Escritura:"), crearTexto(24, p2));
  fila(g2, 4, 0, 25, QStringLiteral("Fecha de la escritura:"), crearFecha(25, p2, true));
  fila(g2, 4, 2, 26, QStringLiteral("Agrega testimonio:"), crearLista(26, p2));
  fila(g2, 5, 0, 27, QStringLiteral("Privado:"), crearLista(27, p2));
  fila(g2, 5, 2, 28, QStringLiteral("Agrega copia:"), crearLista(28, p2));
  fila(g2, 6, 0, 29, QStringLiteral("Certificada por:"), crearTexto(29, p2), 3);
  g2->setRowStretch(7, 1);
  g2->setColumnStretch(1, 1);
  g2->setColumnStretch(3, 1);

  paginaImportes(agregarPagina(QStringLiteral("M&ontos y Saldo")), QStringLiteral("Monto cedido:"));

  QWidget* p4 = agregarPagina(QStringLiteral("Ob&servaciones"));
  MyTextBox* observaciones = crearTexto(32, p4);
  observaciones->setMultiLine(true);
  (new QVBoxLayout(p4))->addWidget(observaciones, 1);

  terminarVentana(encabezado);
  // Observaciones was put straight into its layout, without the label that fila gives, so its
  // caption is registered here.
  etiquetaAuxiliar(12, QStringLiteral("Nº de Calle:"));
  etiquetaAuxiliar(13, QStringLiteral("Nº de Calle adicional:"));
  etiquetaAuxiliar(32, QStringLiteral("Observaciones:"));
  etiquetaAuxiliar(800, QStringLiteral("Observación:"));
  // The check box is disabled for the user and just mirrors field 6: the text "1" ticks it, and
  // any other text, even an empty one, clears it.
  connect(Mtb.value(6), &MyTextBox::Change, this,
          [this] { ChkPrioridad->setChecked(Mtb.value(6)->Text() == QLatin1String("1")); });
}

// Each entry holds the field, its editing mode and its page, with -1 for the heading above the
// pages. The page numbers must match the order of the agregarPagina calls.
std::vector<VentanaPagador::Registro> frmCesionarios::Registros() const {
  std::vector<Registro> r = {{0, kSoloAlta, -1},       {1, kSoloAlta, -1},          {2, kNoEditable, -1},
                             {3, kAltaYModificacion, -1}, {4, kAltaYModificacion, 0}, {5, kAltaYModificacion, 0},
                             {6, kSoloEscritura, 0},    {33, kAltaYModificacion, 0, 'C'}};
  for (int i = 7; i <= 10; ++i) r.push_back({i, kAltaYModificacion, 0});
  for (int i = 11; i <= 19; ++i) r.push_back({i, kAltaYModificacion, 1});
  for (int i = 20; i <= 29; ++i) r.push_back({i, kAltaYModificacion, 2});
  r.push_back({30, kAltaYModificacion, 3});
  r.push_back({31, kSoloEscritura, 3});
  r.push_back({32, kAltaYModificacion, 4});
  return r;
}

void frmCesionarios::ConfigurarValidaciones() {
  ClaseControles& reg = *cl->Controles;
  for (int i : {9, 16, 18}) {
    reg.SetItemArray(6, *Ctb.value(i), i == 9 ? 190 : 191);
    // Column 5 set to true lets a field stay empty, so the reason, the locality and the province
    // are optional here.
    reg.SetItemArray(4, *Ctb.value(i), true);
    reg.SetItemArray(5, *Ctb.value(i), true);
  }
  for (int i : {4, 5}) Dtb.value(i)->setPermiteValueNull(false);
  // The dates of the situation and of the deed may be missing, unlike the two dates above, which
  // refuse null.
  for (int i : {8, 25}) reg.SetItemArray(5, *Dtb.value(i), true);
  for (int i : {2, 6, 10, 11, 12, 13, 14, 15, 17, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 31, 32})
    reg.SetItemArrayValidacion(*control(i), kSinValidacion);
  // The amount is left out of the list above because ValidarCampo has its own test for it.
  reg.SetItemArrayValidacion(*Nbx.value(30), kAutomaticaYVentana);
}

void frmCesionarios::CargarCombos() {
  G::CargarComboDesdeTablaOQuery(*Cbo.value(34), QStringLiteral("TIPOS_PROVEEDORES"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb.value(9), QStringLiteral("MOTIVOS_SITUACION_QMB"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb.value(16), QStringLiteral("LOCALIDADES"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb.value(18), QStringLiteral("PROVINCIAS"), false);
  cargarSituaciones(Cbo.value(7));
  for (int i : {21, 26, 27, 28, 33}) cargarSiNo(Cbo.value(i));
}

// Field 30 must be greater than zero: 0.01 passes and 0 is refused. Any other field goes to the
// base class.
bool frmCesionarios::ValidarCampo(int indice) {
  if (indice != 30) return VentanaPagador::ValidarCampo(indice);
  if (Nbx.value(30)->Value() > plataforma::Decimal()) return true;
  // The page comes first, since a control on a hidden page cannot take the focus, and the focus
  // comes last, after the message has been shown.
  tabs_->setCurrentIndex(3);
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El Monto Cedido debe ser mayor que 0"), QStringLiteral("Error"));
  G::DarFoco(Nbx.value(30));
  return false;
}

// Priority can change only if there is another assignee to trade places with: one row with
// situacion 'H' gives 1 > 1, false, while two give true. Without a beneficiary it returns early,
// as the condition would have no number to compare.
bool frmCesionarios::PermiteModificarPrioridad() {
  if (codigoTexto(1).isEmpty()) return false;
  return G::ContarRegistros(Func_NalvoOwner::CalificarConOwner(QStringLiteral("Cesionarios")),
                            QStringLiteral("cod_ben=") + numeroDe(1) + QStringLiteral(" AND situacion ='H'")) > 1;
}

// All three codes are needed to narrow the card to the single assignee shown. The names in braces
// are fields of the report, so the code is COD_CESIONARIO here and cod_ces in the table.
QString frmCesionarios::SeleccionFicha() const {
  return QStringLiteral("{V.COD_PROV}=") + numeroDe(0) + QStringLiteral(" AND {V.COD_BEN}=") + numeroDe(1) +
         QStringLiteral(" AND {V.COD_CESIONARIO}=") + numeroDe(2);
}
