/*
 * Adapts the generic VentanaPagador to the BENEFICIARIOS table: a descriptor names the table, its
 * columns and the special controls, the constructor builds the pages, and the overrides supply the
 * registration, checks and rules. One control number ties these parts together, so it must agree
 * in all of them. When adding, InicializarAlta leaves the body closed until Enter on the supplier
 * passes ApretoEnterSeccion, which fixes the supplier, opens the body and proposes data through
 * ProponerDatos. When searching, the same Enter handler loads the supplier or the beneficiary
 * instead.
 */
#include "treasury/payees/frmBeneficiarios.h"

#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "platform/Interaccion.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using controles::MyTextBox;
namespace G = Func_NalvoGeneral;

namespace {

// Two digits, eight and one, joined by hyphens: 13 characters in all. ValidarCampo uses this
// length to tell a complete number, such as 12-34567890-1.
const QString kMascaraCuit = QStringLiteral("  -        - ");

QString TablaB(const QString& tabla) { return Func_NalvoOwner::CalificarConOwner(tabla); }

VentanaPagador::Descripcion descripcionBeneficiarios() {
  VentanaPagador::Descripcion d;
  d.tipo = QStringLiteral("B");
  d.tabla = QStringLiteral("BENEFICIARIOS");
  d.campoClave = QStringLiteral("cod_ben");
  d.dominio = QStringLiteral("BENEFICIARIO\\");
  d.descripcionDominio = QStringLiteral("Nro. de Beneficiario");
  d.semaforo = QStringLiteral("QMB_SECUENCIAS_BENEFICIARIOS");
  d.nombre = QStringLiteral("Beneficiario");
  d.confirmacionBaja = QStringLiteral("el Beneficiario seleccionado");
  d.campoGrupo = QStringLiteral("cod_prov");
  d.plantillaFicha = QStringLiteral("QMB_BeneficiarioFicha_Gral.rpt");
  d.tituloFicha = QStringLiteral("FICHA DEL BENEFICIARIO");
  // Up to observaciones (45) the position equals the control number. Leyenda is at position 46 but
  // its control is 48, because controls 46 and 47 show the supplier's name and type, which are not
  // columns of this table. A column inserted in the middle would shift every number used below.
  d.campos = QStringList{"Cod_Prov",     "Cod_Ben",      "Apynom",       "Fecha_Alta",   "Prioridad",
                         "Situacion",    "Fecha_Situacion", "Motivo",    "Obser_Situacion", "Calle",
                         "numero",       "Numero_Ad",    "Piso",         "Depto",        "Loca_Pos",
                         "Cod_Pos",      "Provincia",    "Pais",         "Caracter",     "Tipo_Instr",
                         "Copia_Instr",  "Fecha_Desig",  "Copia_Desig",  "Solicitante1", "Tipo_Doc11",
                         "Num_Doc11",    "F5601",        "Fecha_Ven1",   "Tipo_Doc21",   "Num_Doc21",
                         "Expedida1",    "Tipo_Doc31",   "Num_Doc31",    "Pais_Doc31",   "Solicitante2",
                         "Tipo_Doc12",   "Num_Doc12",    "F5602",        "Fecha_Ven2",   "Tipo_Doc22",
                         "Num_Doc22",    "Expedida2",    "Tipo_Doc32",   "Num_Doc32",    "Pais_Doc32",
                         "observaciones", "Leyenda"};
  d.idxProveedor = 0;
  d.idxBeneficiario = 1;
  d.idxCodigo = 1;
  d.idxRazonSocial = 46;
  d.idxTipoProveedor = 47;
  d.idxSituacion = 5;
  d.idxFechaSituacion = 6;
  d.idxMotivo = 7;
  d.idxPrioridad = 4;
  d.idxLeyenda = 48;
  // Control 45 is the multi-line remarks box, where Enter belongs to the text.
  d.idxSinEnter = 45;
  // The first control of each page, in the order in which the constructor adds the pages: 3 for
  // general data, 9 for the address, 18 for the accreditation and 45 for the remarks.
  d.primerCampoPagina = {3, 9, 18, 45};
  const auto motivos = std::pair{QStringLiteral("Motivos"), QStringLiteral("MOTIVOS_SITUACION_QMB")};
  const auto tributarias =
      std::pair{QStringLiteral("Tipo Identificación Tributarias"), QStringLiteral("TIPO_ID_TRIBUTARIAS")};
  const auto personales = std::pair{QStringLiteral("Tipo Documentos Personales"), QStringLiteral("TIPO_DOC_PERSONALES")};
  // Maps a control to the title and table of its lookup. Both applicants use the same three
  // offsets from their first control: 23 gives 24, 28 and 31, and 34 gives 35, 39 and 42.
  d.consultasParametricas = {{7, motivos},
                             {14, {QStringLiteral("Localidades"), QStringLiteral("LOCALIDADES")}},
                             {16, {QStringLiteral("Provincias"), QStringLiteral("PROVINCIAS")}},
                             {24, tributarias},
                             {35, tributarias},
                             {28, personales},
                             {31, personales},
                             {39, personales},
                             {42, personales}};
  return d;
}

}  // namespace

// Every control must exist before terminarVentana closes the construction, and its number must be
// the one that Registros and the descriptor use.
frmBeneficiarios::frmBeneficiarios(QWidget* padre) : VentanaPagador(descripcionBeneficiarios(), padre) {
  setObjectName(QStringLiteral("frmBeneficiarios"));
  setWindowTitle(QStringLiteral("Beneficiarios"));
  QGroupBox* encabezado = crearEncabezado();
  auto* g = new QGridLayout(encabezado);
  fila(g, 0, 0, 0, QStringLiteral("Proveedor:"), crearTexto(0, encabezado));
  fila(g, 0, 2, 46, QStringLiteral("Razón Social:"), crearTexto(46, encabezado));
  fila(g, 0, 4, 47, QStringLiteral("Tipo:"), crearLista(47, encabezado));
  fila(g, 1, 0, 1, QStringLiteral("Beneficiario:"), crearTexto(1, encabezado));
  fila(g, 1, 2, 2, QStringLiteral("Apellido y Nombres:"), crearTexto(2, encabezado), 3);
  g->setColumnStretch(3, 1);

  // Page 0: general data and the situation.
  QWidget* p0 = agregarPagina(QStringLiteral("Datos &Generales"));
  auto* g0 = new QGridLayout(p0);
  fila(g0, 0, 0, 3, QStringLiteral("Fecha de Alta:"), crearFecha(3, p0, false));
  fila(g0, 1, 0, 4, QStringLiteral("Prioridad de pago:"), crearTexto(4, p0));
  ChkPrioridad = new QCheckBox(p0);
  ChkPrioridad->setObjectName(QStringLiteral("ChkPrioridad"));
  // The check box is only an indicator: it cannot be clicked and follows priority box 4 through
  // the connection at the end.
  ChkPrioridad->setEnabled(false);
  g0->addWidget(ChkPrioridad, 1, 2);
  fila(g0, 2, 0, 48, QStringLiteral("Leyenda \"NO A LA ORDEN\":"), crearLista(48, p0));
  // The situation block starts at 5 and supplies controls 5 to 8, which no other line here
  // creates.
  g0->addWidget(marcoSituacion(p0, 5, false), 3, 0, 1, 3);
  g0->setRowStretch(4, 1);
  g0->setColumnStretch(1, 1);

  // Page 1: the address.
  QWidget* p1 = agregarPagina(QStringLiteral("&Domicilio"));
  // Likewise the address page starts at 9 and supplies controls 9 to 17.
  paginaDomicilio(p1, 9);

  // Page 2: the instrument and the two applicants.
  QWidget* p2 = agregarPagina(QStringLiteral("A&creditación"));
  auto* g2 = new QGridLayout(p2);
  fila(g2, 0, 0, 18, QStringLiteral("Carácter:"), crearTexto(18, p2), 3);
  fila(g2, 1, 0, 19, QStringLiteral("Tipo de instrumento:"), crearLista(19, p2));
  fila(g2, 1, 2, 20, QStringLiteral("Presenta copia:"), crearLista(20, p2));
  fila(g2, 2, 0, 21, QStringLiteral("Fecha de la designación:"), crearFecha(21, p2, true));
  fila(g2, 2, 2, 22, QStringLiteral("Presenta copia de la designación:"), crearLista(22, p2));
  for (int solicitante = 0; solicitante < 2; ++solicitante) {
    // Each applicant takes eleven consecutive numbers, offsets 0 to 10: the first 23 to 33, the
    // second 34 to 44. A field added to the block would collide with 34 or with the remarks at 45.
    const int b = solicitante == 0 ? 23 : 34;
    auto* marco = new QGroupBox(p2);
    marco->setObjectName(solicitante == 0 ? QStringLiteral("Frame1") : QStringLiteral("Frame2"));
    auto* m = new QGridLayout(marco);
    fila(m, 0, 0, b, solicitante == 0 ? QStringLiteral("Primer solicitante:") : QStringLiteral("Segundo solicitante:"),
         crearTexto(b, marco), 3);
    fila(m, 1, 0, b + 1, QStringLiteral("Identificación tributaria:"), crearCodigo(b + 1, marco));
    fila(m, 1, 2, b + 2, QStringLiteral("Nº:"), crearTexto(b + 2, marco));
    fila(m, 2, 0, b + 3, QStringLiteral("Presenta F560:"), crearLista(b + 3, marco));
    fila(m, 2, 2, b + 4, QStringLiteral("Fecha de vencimiento:"), crearFecha(b + 4, marco, true));
    fila(m, 3, 0, b + 5, QStringLiteral("Tipo de documento:"), crearCodigo(b + 5, marco));
    fila(m, 3, 2, b + 6, QStringLiteral("Nº:"), crearTexto(b + 6, marco));
    fila(m, 4, 0, b + 7, QStringLiteral("Expedida por:"), crearTexto(b + 7, marco), 3);
    fila(m, 5, 0, b + 8, QStringLiteral("Tipo de documento extranjero:"), crearCodigo(b + 8, marco));
    fila(m, 5, 2, b + 9, QStringLiteral("Nº:"), crearTexto(b + 9, marco));
    fila(m, 6, 0, b + 10, QStringLiteral("País otorgante:"), crearTexto(b + 10, marco), 3);
    m->setColumnStretch(1, 1);
    m->setColumnStretch(3, 1);
    g2->addWidget(marco, 3, solicitante * 2, 1, 2);
  }
  g2->setRowStretch(4, 1);

  // Page 3: remarks.
  QWidget* p3 = agregarPagina(QStringLiteral("Ob&servaciones"));
  auto* g3 = new QVBoxLayout(p3);
  MyTextBox* observaciones = crearTexto(45, p3);
  observaciones->setMultiLine(true);
  g3->addWidget(observaciones, 1);

  terminarVentana(encabezado);
  // Prompts of the boxes whose visible captions differ or are missing.
  etiquetaAuxiliar(10, QStringLiteral("Nº de Calle:"));
  etiquetaAuxiliar(11, QStringLiteral("Nº de Calle adicional:"));
  etiquetaAuxiliar(45, QStringLiteral("Observaciones:"));
  etiquetaAuxiliar(800, QStringLiteral("Observación:"));
  // Priority "1" ticks the box and any other text clears it, whether the value was loaded or set
  // by code.
  connect(Mtb.value(4), &MyTextBox::Change, this,
          [this] { ChkPrioridad->setChecked(Mtb.value(4)->Text().trimmed() == QLatin1String("1")); });
}

// Each entry gives the control, when it can be edited and its page, with -1 for the header.
// Controls 46 and 47 are left out since they belong to the supplier and are not stored in this
// row. Priority 4 is write-only for the code: the user does not type it here.
std::vector<VentanaPagador::Registro> frmBeneficiarios::Registros() const {
  std::vector<Registro> r = {{0, kSoloAlta, -1}, {1, kNoEditable, -1}, {2, kAltaYModificacion, -1},
                             {3, kAltaYModificacion, 0}, {48, kAltaYModificacion, 0}, {4, kSoloEscritura, 0}};
  for (int i = 5; i <= 8; ++i) r.push_back({i, kAltaYModificacion, 0});
  for (int i = 9; i <= 17; ++i) r.push_back({i, kAltaYModificacion, 1});
  for (int i = 18; i <= 44; ++i) r.push_back({i, kAltaYModificacion, 2});
  r.push_back({45, kAltaYModificacion, 3});
  return r;
}

void frmBeneficiarios::ConfigurarValidaciones() {
  ClaseControles& reg = *cl->Controles;
  for (int i : {7, 24, 28, 31, 35, 39, 42, 14, 16}) {
    // Locality and province use 191 and the document types 190, the same number that ValidarCampo
    // passes to TestIntegridadFK.
    reg.SetItemArray(6, *Ctb.value(i), (i == 14 || i == 16) ? 191 : 190);
    reg.SetItemArray(4, *Ctb.value(i), true);
    reg.SetItemArray(5, *Ctb.value(i), true);
  }
  for (int i : {10, 25, 29, 32, 36, 40, 43}) Mtb.value(i)->setKeysValidos(QStringLiteral("0123456789"));
  for (int i : {25, 36}) {
    // The typed and the output mask are the same, so Text() includes the hyphens; the length
    // comparison in ValidarCampo depends on that.
    Mtb.value(i)->setMask(kMascaraCuit);
    Mtb.value(i)->setMaskSalida(kMascaraCuit);
  }
  Mtb.value(46)->setKeysValidos(Mtb.value(2)->KeysValidos());
  Dtb.value(3)->setPermiteValueNull(false);
  for (int i : {6, 21, 27, 38}) reg.SetItemArray(5, *Dtb.value(i), true);
  // For the situation the window's own check goes with the automatic one, which brings in case 5
  // of ValidarCampo. The tax document types (24 and 35) combine both as well, while their numbers
  // (25 and 36) have only the window's check.
  reg.SetItemArrayValidacion(*control(5), kVentanaYAutomatica);
  for (int i : {24, 35}) reg.SetItemArrayValidacion(*Ctb.value(i), kAutomaticaYVentana);
  for (int i : {25, 36}) reg.SetItemArrayValidacion(*Mtb.value(i), kValidacionVentana);
  // These are the controls without a check of their own. A control given a case in ValidarCampo
  // must stay out of this list, or the loop would cancel the setting made above.
  for (int i : {1, 4, 8, 9, 10, 11, 12, 13, 15, 17, 18, 19, 20, 22, 23, 26, 27, 29, 30, 32, 33, 34, 37, 38, 40, 41,
                43, 44, 45})
    reg.SetItemArrayValidacion(*control(i), kSinValidacion);
}

void frmBeneficiarios::CargarCombos() {
  G::CargarComboDesdeTablaOQuery(*Cbo.value(47), QStringLiteral("TIPOS_PROVEEDORES"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb.value(7), QStringLiteral("MOTIVOS_SITUACION_QMB"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb.value(14), QStringLiteral("LOCALIDADES"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb.value(16), QStringLiteral("PROVINCIAS"), false);
  for (int i : {24, 35}) G::CargarComboDesdeTablaOQuery(*Ctb.value(i), QStringLiteral("TIPO_ID_TRIBUTARIAS"), false);
  for (int i : {28, 31, 39, 42})
    G::CargarComboDesdeTablaOQuery(*Ctb.value(i), QStringLiteral("TIPO_DOC_PERSONALES"), false);
  cargarSituaciones(Cbo.value(5));
  controles::agregarItemCombo(*Cbo.value(19), QStringLiteral("Público"), QStringLiteral("P"));
  controles::agregarItemCombo(*Cbo.value(19), QStringLiteral("Privado"), QStringLiteral("R"));
  // Qt selects the first item added to an empty combo, so the selection is removed; otherwise
  // "Público" would appear as if it had been chosen.
  Cbo.value(19)->setCurrentIndex(-1);
  for (int i : {20, 22, 26, 37, 48}) cargarSiNo(Cbo.value(i));
}

bool frmBeneficiarios::ValidarCampo(int indice) {
  switch (indice) {
    case 5: {
      // Not enabled only once none of its assignees is.
      const QString codigo = codigoTexto(1);
      // Only a change to "N" on a beneficiary that already has a number needs the query; a new one
      // cannot have assignees yet.
      if (codigo.isEmpty() || control(5)->valor() != QLatin1String("N")) return true;
      const auto n = G::ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + TablaB(QStringLiteral("Cesionarios")) +
                                            QStringLiteral(" WHERE cod_ben=") + numeroDe(1) +
                                            QStringLiteral(" AND situacion='H'"),
                                        plataforma::Valor(QStringLiteral("0")));
      // Only assignees in situation 'H' stand in the way. With two assignees, one 'N' and one 'B',
      // the count is 0 and the change is accepted.
      if (n.entero() == 0) return true;
      Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Debe primero Deshabilitar a todos sus Cesionarios"),
                                             QStringLiteral("Error"));
      G::DarFoco(Cbo.value(5));
      return false;
    }
    case 24:
    case 35: {
      // The type is required only when the number beside it is filled. This and the case below
      // keep the pair together: both given or both empty. Here the integrity test runs on the
      // blank type and decides the outcome.
      if (Mtb.value(indice + 1)->esNulo() || !Ctb.value(indice)->Text().trimmed().isEmpty()) return true;
      return G::TestIntegridadFK(*cl, *Ctb.value(indice), false, 190);
    }
    case 25:
    case 36: {
      // The reverse rule: a number is demanded once there is a type, and it must be complete.
      if (Ctb.value(indice - 1)->Text().trimmed().isEmpty()) return true;
      const QString numero = Mtb.value(indice)->Text();
      // Places not yet typed remain as spaces in the mask, so 12-3456789 -1 has the right length
      // but is refused for its space.
      if (!Mtb.value(indice)->esNulo() && !numero.contains(u' ') && numero.size() == kMascaraCuit.size()) return true;
      // The accreditation page is brought forward first, because a control on a hidden page cannot
      // show the focus.
      tabs_->setCurrentIndex(2);
      G::DarFoco(Mtb.value(indice));
      Func_NalvoErrores::MostrarMensaje(91);
      return false;
    }
    default: return VentanaPagador::ValidarCampo(indice);
  }
}

// Priority orders the beneficiaries of one supplier, so it can change only if more than one is not
// withdrawn. With three beneficiaries of which two are in 'B', the count is 1 and the answer is
// false. The supplier's own state and type can also refuse it.
bool frmBeneficiarios::PermiteModificarPrioridad() {
  if (cl->Tag.toString().toUpper() != QLatin1String("BENEFICIARIOS") || codigoTexto(0).isEmpty()) return false;
  const QString proveedor = numeroDe(0);
  if (G::ContarRegistros(TablaB(QStringLiteral("Beneficiarios")),
                         QStringLiteral("cod_prov=") + proveedor + QStringLiteral(" AND situacion <> 'B'")) <= 1)
    return false;
  const QString donde = QStringLiteral(" WHERE cod_prov=") + proveedor;
  if (G::ObtenerValorSQL(QStringLiteral("SELECT cod_estado from ") + TablaB(QStringLiteral("Proveedores")) + donde)
          .texto()
          .trimmed() == QLatin1String("2"))
    return false;
  return G::ObtenerValorSQL(QStringLiteral("SELECT tipo_prov from ") + TablaB(QStringLiteral("Proveedores")) + donde)
             .texto()
             .trimmed() != QLatin1String("3");
}

bool frmBeneficiarios::PuedeAgregar() {
  if (ProveedorHabilitado(true)) return true;
  G::DarFoco(Mtb.value(0));
  return false;
}

// Stricter than the check for disabling in ValidarCampo: any assignee not in 'B' prevents the
// withdrawal. An assignee in 'N' therefore allows its beneficiary to be disabled but not
// withdrawn.
bool frmBeneficiarios::PuedeDarDeBaja() {
  const auto n = G::ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + TablaB(QStringLiteral("Cesionarios")) +
                                        QStringLiteral(" WHERE cod_ben=") + numeroDe(1) +
                                        QStringLiteral(" AND situacion<>'B'"),
                                    plataforma::Valor(QStringLiteral("0")));
  if (n.entero() == 0) return true;
  Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Debe primero dar de Baja a todos sus Cesionarios"),
                                         QStringLiteral("Error"));
  return false;
}

// The blanking goes first since it would erase what the later steps set. With the supplier, its
// name and the beneficiary's name now empty, HabilitarCuerpoAlta keeps the body closed and puts
// the focus on the supplier.
void frmBeneficiarios::InicializarAlta() {
  BlanquearDatos(0);
  AjustarComboSituacion();
  HabilitarCuerpoAlta(0);
  // The default is found by its code "N" and not by position, so it does not depend on how
  // cargarSiNo orders the list.
  Cbo.value(48)->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo.value(48), QStringLiteral("N")));
}

// Opens the body only when the supplier's code and name and the beneficiary's name are all present
// and the supplier is enabled. A supplier that is not enabled also overrides `foco`, sending the
// user back to box 0.
void frmBeneficiarios::HabilitarCuerpoAlta(int foco) {
  if (!cl->IsEditando()) return;
  bool abierto = !codigoTexto(46).isEmpty() && !codigoTexto(0).isEmpty() && !codigoTexto(2).isEmpty();
  if (!ProveedorHabilitado(true)) {
    abierto = false;
    foco = 0;
  }
  HabilitarDatos(abierto);
  // These two lines come after HabilitarDatos because they make exceptions to it: priority stays
  // closed even in an open body, and the supplier can still be typed in a closed one while adding.
  G::HabilitarControl(*Mtb.value(4), false);
  if (cl->IsAgregando()) G::HabilitarControl(*Mtb.value(0), true);
  G::DarFoco(Mtb.value(foco));
}

// Section 0 is the supplier and section 1 the beneficiary's number. A failed load or a supplier
// not enabled returns the focus to box 0 and changes nothing else here.
void frmBeneficiarios::ApretoEnterSeccion(int seccion) {
  if (!cl) return;
  if (seccion == 0) {
    if (!CargarProveedor(false, true)) {
      focoEn(0);
      return;
    }
    if (cl->IsAgregando()) {
      if (!ProveedorHabilitado(true)) {
        focoEn(0);
        return;
      }
      // The supplier is fixed; the body opens with the proposed data.
      G::HabilitarControl(*Mtb.value(0), false);
      // The body is opened before the data is proposed, and the focus goes to the name last, after
      // any question or list that ProponerDatos has shown.
      HabilitarDatos(true);
      ProponerDatos();
      focoEn(2);
    } else if (cl->IsBuscando()) {
      // The priority button depends on the supplier just loaded, so it is worked out again; the
      // focus then moves to the number to continue the search.
      if (!codigoTexto(0).isEmpty()) ActualizarBotonPrioridad();
      focoEn(1);
    }
  } else if (seccion == 1) {
    // The number acts only as a search key. While adding or modifying, Enter on it does nothing in
    // this method.
    if (!cl->IsBuscando() || codigoTexto(1).isEmpty()) return;
    CargarRegistroSinBlanquear(codigoTexto(1), true);
    if (!codigoTexto(0).isEmpty()) ActualizarBotonPrioridad();
    focoEn(1);
  }
}

// The count includes withdrawn beneficiaries, so the supplier's own data is proposed only when it
// has never had a beneficiary that is still on the table.
void frmBeneficiarios::ProponerDatos() {
  const auto n = G::ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + TablaB(QStringLiteral("beneficiarios")) +
                                        QStringLiteral(" WHERE cod_prov=") + numeroDe(0),
                                    plataforma::Valor(QStringLiteral("0")));
  CopiarDatosBeneficiario(n.entero());
}

// Chooses the source by `cantidad`: with 0 it is the supplier itself, otherwise a withdrawn
// beneficiary chosen by the user. If there are three and none is in 'B', it returns without asking
// and the boxes remain for the user to fill.
void frmBeneficiarios::CopiarDatosBeneficiario(long long cantidad) {
  QString origen;
  if (cantidad == 0) {
    // The supplier's first beneficiary is the supplier at its postal address.
    origen = QStringLiteral(" SELECT razon_social,calle_postal,nro_postal,nro_postal_med,piso_postal,dept_postal,"
                            "loca_postal,cod_postal,prov_postal,pais_postal  FROM ") +
             TablaB(QStringLiteral("Proveedores")) + QStringLiteral(" WHERE cod_prov=") + numeroDe(0);
  } else {
    const auto bajas = G::ObtenerValorSQL(QStringLiteral("SELECT COUNT(1) FROM ") + TablaB(QStringLiteral("beneficiarios")) +
                                              QStringLiteral(" WHERE cod_prov=") + numeroDe(0) +
                                              QStringLiteral(" AND situacion='B' "),
                                          plataforma::Valor(QStringLiteral("0")));
    if (bajas.entero() == 0) return;
    // One of them may be entered again under a new number.
    if (Func_NalvoErrores::MostrarMensaje(374) != plataforma::RespSi) return;
    bool acepto = false;
    // The list is limited to withdrawn beneficiaries of the same supplier, so data cannot be taken
    // from another supplier's.
    const QString elegido = Func_NalvoInvocaciones::SeleccionarDeTabla(
        cl->pfsNomLogicoTabla, tablaFisica_, {QStringLiteral("cod_ben"), QStringLiteral("apynom")},
        QStringLiteral("cod_ben"), {7, 50}, {QStringLiteral("Beneficiario"), QStringLiteral("Apellido y Nombres")}, 0,
        QString(), false, QStringLiteral(" cod_prov=") + numeroDe(0) + QStringLiteral(" AND situacion='B' "), 0,
        acepto);
    if (!acepto) {
      focoEn(2);
      return;
    }
    // The columns must come in the same order as in the supplier's query, name first and then the
    // nine parts of the address, since one loop copies both. The old number is not among them, and
    // so the new beneficiary does not take it.
    origen = QStringLiteral(" SELECT apynom,calle,numero,numero_ad,piso,depto,loca_pos,cod_pos,provincia,pais  FROM ") +
             TablaB(QStringLiteral("Beneficiarios")) + QStringLiteral(" WHERE cod_ben=") +
             G::NvlNumero(elegido, QStringLiteral("0"));
  }
  plataforma::Recordset rs;
  FyG_Nalvo::CargarRecordset(rs, origen);
  // If the query did not open or found no row, nothing is copied and the boxes keep what they had.
  if (!rs.abierto() || rs.Eof()) return;
  // Column 0 goes to the name in control 2, and columns 1 to 9 go to address controls 9 to 17;
  // thus column 6, the locality, lands in control 14.
  const int destinos[] = {2, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  for (int c = 0; c < 10; ++c) {
    const plataforma::Valor v = rs.campo(c);
    // A null column leaves its control as it was instead of writing an empty value over it.
    if (!v.esNulo()) control(destinos[c])->setValor(v.texto());
  }
}

// Builds the filter that limits the printed sheet to the record on screen: supplier 12 and
// beneficiary 34 give {V.COD_PROV}=12 AND {V.COD_BEN}=34.
QString frmBeneficiarios::SeleccionFicha() const {
  return QStringLiteral("{V.COD_PROV}=") + numeroDe(0) + QStringLiteral(" AND {V.COD_BEN}=") + numeroDe(1);
}
