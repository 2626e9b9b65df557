/*
 * Sets up the window for the garnishments on a beneficiary: the table description, four pages of
 * controls and the rules for each field, with the shared behaviour inherited from VentanaPagador.
 * As in the assignees' window, a field number is at once a position in campos, a key in the
 * control maps and the index in Registros and ValidarCampo, so the methods must be renumbered
 * together. There is no payment priority here: neither a priority index nor a group column is
 * described, and PermiteModificarPrioridad is not overridden. The constructor has to create the
 * controls before the validation and combo methods use them.
 */
#include "treasury/payees/frmEmbargos.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoGeneral.h"
#include "startup/Func_NalvoErrores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

using controles::MyTextBox;
namespace G = Func_NalvoGeneral;

namespace {

// Built outside the class because the base constructor takes it as an argument, before the
// window's own part exists.
VentanaPagador::Descripcion descripcionEmbargos() {
  VentanaPagador::Descripcion d;
  d.tipo = QStringLiteral("E");
  d.tabla = QStringLiteral("EMBARGOS");
  d.campoClave = QStringLiteral("cod_emb");
  d.dominio = QStringLiteral("EMBARGO\\");
  d.descripcionDominio = QStringLiteral("Nro. de Embargo");
  d.semaforo = QStringLiteral("QMB_SECUENCIAS_EMBARGOS");
  d.nombre = QStringLiteral("Embargo");
  d.confirmacionBaja = QStringLiteral("el Embargo seleccionado");
  d.plantillaFicha = QStringLiteral("QMB_EmbargoFicha_Gral.rpt");
  d.tituloFicha = QStringLiteral("FICHA DEL EMBARGO");
  d.preguntaAlCancelar = false;
  // Positions in this list are the field numbers: Juzgado is 4, Situacion 9, Impo_Embargado 22 and
  // Leyenda 25. The indexes 26 to 28 below fall outside it and belong to controls without a column
  // here.
  d.campos = QStringList{"Cod_Prov",  "Cod_Ben",   "Cod_Emb",         "Autos",        "Juzgado",   "Secretaria",
                         "Oficio",    "Fecha_Alta", "Fecha_Emb",      "Situacion",    "Fecha_Situacion",
                         "Motivo",    "Obser_Situacion", "Calle",     "Numero",       "Numero_Ad", "Piso",
                         "Depto",     "Loca_Pos",  "Cod_Pos",         "Provincia",    "Pais",      "Impo_Embargado",
                         "Impo_Cancelado", "Observaciones", "Leyenda"};
  d.idxProveedor = 0;
  d.idxBeneficiario = 1;
  d.idxCodigo = 2;
  d.idxRazonSocial = 25;
  d.idxTipoProveedor = 26;
  d.idxNombreBeneficiario = 27;
  d.idxSituacion = 9;
  d.idxFechaSituacion = 10;
  d.idxMotivo = 11;
  // The same number as idxRazonSocial; the legend is the list in Cbo, marked 'C' in Registros.
  d.idxLeyenda = 25;
  d.idxImporte = 22;
  d.idxCancelado = 23;
  d.idxSaldo = 28;
  // Page 0 starts at 7, the registration date, and not at its lowest field, 4. The other three
  // entries are the lowest field of their page.
  d.primerCampoPagina = {7, 13, 22, 24};
  d.consultasParametricas = {{4, {QStringLiteral("Juzgados"), QStringLiteral("JUZGADOS")}},
                             {11, {QStringLiteral("Motivos"), QStringLiteral("MOTIVOS_SITUACION_QMB")}},
                             {18, {QStringLiteral("Localidades"), QStringLiteral("LOCALIDADES")}},
                             {20, {QStringLiteral("Provincias"), QStringLiteral("PROVINCIAS")}}};
  return d;
}

}  // namespace

frmEmbargos::frmEmbargos(QWidget* padre) : VentanaPagador(descripcionEmbargos(), padre) {
  setObjectName(QStringLiteral("frmEmbargos"));
  setWindowTitle(QStringLiteral("Embargos"));
  QGroupBox* encabezado = encabezadoConBeneficiario(QStringLiteral("Embargo:"), QStringLiteral("Autos caratulados:"));

  QWidget* p0 = agregarPagina(QStringLiteral("Datos del &embargo"));
  auto* g0 = new QGridLayout(p0);
  fila(g0, 0, 0, 5, QStringLiteral("Secretaría:"), crearTexto(5, p0), 3);
  fila(g0, 1, 0, 7, QStringLiteral("Fecha de Alta:"), crearFecha(7, p0, false));
  fila(g0, 1, 2, 8, QStringLiteral("Fecha del embargo:"), crearFecha(8, p0, false));
  fila(g0, 2, 0, 4, QStringLiteral("Juzgado:"), crearCodigo(4, p0), 3);
  fila(g0, 3, 0, 6, QStringLiteral("Oficio Nº:"), crearTexto(6, p0), 3);
  // The list is 25 but its label is 29, the first number not taken by the indexes in the
  // description.
  fila(g0, 4, 0, 29, QStringLiteral("Leyenda \"NO A LA ORDEN\" :"), crearLista(25, p0));
  // The situation block starts at 9 and covers four consecutive columns, 9 to 12: situation, date,
  // reason and remark.
  g0->addWidget(marcoSituacion(p0, 9, true), 5, 0, 1, 4);
  g0->setRowStretch(6, 1);
  g0->setColumnStretch(1, 1);
  g0->setColumnStretch(3, 1);

  // The address starts at 13, two later than for the assignees, so the locality moves from 16 to
  // 18 and the province from 18 to 20.
  paginaDomicilio(agregarPagina(QStringLiteral("&Domicilio del juzgado")), 13);
  paginaImportes(agregarPagina(QStringLiteral("&Control del embargo")), QStringLiteral("Monto embargado:"));

  QWidget* p3 = agregarPagina(QStringLiteral("Ob&servaciones"));
  MyTextBox* observaciones = crearTexto(24, p3);
  observaciones->setMultiLine(true);
  (new QVBoxLayout(p3))->addWidget(observaciones, 1);

  terminarVentana(encabezado);
  etiquetaAuxiliar(14, QStringLiteral("Nº de Calle:"));
  etiquetaAuxiliar(15, QStringLiteral("Nº de Calle adicional:"));
  etiquetaAuxiliar(24, QStringLiteral("Observaciones:"));
  etiquetaAuxiliar(800, QStringLiteral("Observación:"));
}

// Fields 0 to 3 form the heading, page -1, and the rest carry the page on which the constructor
// puts them. The legend, 25, is listed between 9 and 10, out of numeric order, because it belongs
// to page 0.
std::vector<VentanaPagador::Registro> frmEmbargos::Registros() const {
  std::vector<Registro> r = {{0, kSoloAlta, -1}, {1, kSoloAlta, -1}, {2, kNoEditable, -1},
                             {3, kAltaYModificacion, -1}};
  for (int i = 4; i <= 9; ++i) r.push_back({i, kAltaYModificacion, 0});
  r.push_back({25, kAltaYModificacion, 0, 'C'});
  for (int i = 10; i <= 12; ++i) r.push_back({i, kAltaYModificacion, 0});
  for (int i = 13; i <= 21; ++i) r.push_back({i, kAltaYModificacion, 1});
  r.push_back({22, kAltaYModificacion, 2});
  r.push_back({23, kSoloEscritura, 2});
  r.push_back({24, kAltaYModificacion, 3});
  return r;
}

void frmEmbargos::ConfigurarValidaciones() {
  ClaseControles& reg = *cl->Controles;
  for (int i : {4, 11, 18, 20}) {
    // The locality and the province take 191, the court and the reason 190, the same split as in
    // the assignees' window.
    reg.SetItemArray(6, *Ctb.value(i), (i == 18 || i == 20) ? 191 : 190);
    reg.SetItemArray(4, *Ctb.value(i), true);
    // The court is required; the others may stay empty.
    reg.SetItemArray(5, *Ctb.value(i), i != 4);
  }
  // The registration and garnishment dates refuse null, while the date of the situation, 10, may
  // stay empty.
  for (int i : {7, 8}) Dtb.value(i)->setPermiteValueNull(false);
  reg.SetItemArray(5, *Dtb.value(10), true);
  for (int i : {2, 12, 13, 14, 15, 16, 17, 19, 21, 23, 24}) reg.SetItemArrayValidacion(*control(i), kSinValidacion);
  // Field 22 is kept out of the list above because ValidarCampo checks it.
  reg.SetItemArrayValidacion(*Nbx.value(22), kAutomaticaYVentana);
}

// The tables loaded into the Ctb fields must be those named in consultasParametricas, so that the
// list and the lookup offer the same codes.
void frmEmbargos::CargarCombos() {
  G::CargarComboDesdeTablaOQuery(*Cbo.value(26), QStringLiteral("TIPOS_PROVEEDORES"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb.value(4), QStringLiteral("JUZGADOS"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb.value(11), QStringLiteral("MOTIVOS_SITUACION_QMB"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb.value(18), QStringLiteral("LOCALIDADES"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb.value(20), QStringLiteral("PROVINCIAS"), false);
  cargarSituaciones(Cbo.value(9));
  cargarSiNo(Cbo.value(25));
}

// Only the amount, field 22, is tested here, and zero is what it refuses; the remaining fields go
// to the base class.
bool frmEmbargos::ValidarCampo(int indice) {
  if (indice != 22) return VentanaPagador::ValidarCampo(indice);
  if (!Nbx.value(22)->Value().esCero()) return true;
  // Page 2 holds the amounts. It must be in front before DarFoco, because a control on a hidden
  // page cannot receive the focus.
  tabs_->setCurrentIndex(2);
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("El Monto embargado no puede ser 0"), QStringLiteral("Error"));
  G::DarFoco(Nbx.value(22));
  return false;
}

// The card of the garnishments of the beneficiary shown: every one of them,
// the one shown among them.
QString frmEmbargos::SeleccionFicha() const {
  // The code of the garnishment, field 2, is left out on purpose: with supplier 12 and beneficiary
  // 3 the filter asks for COD_PROV 12 and COD_BEN 3 alone.
  return QStringLiteral("{V.COD_PROV}=") + numeroDe(0) + QStringLiteral(" AND {V.COD_BEN}=") + numeroDe(1);
}
