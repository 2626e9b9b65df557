/*
 * Builds the window for bank transfer vouchers and handles calling one up, showing it, annulling
 * it and printing it. One index from 0 to 18 names a column, its control and its registration with
 * cl, so the three have to stay aligned. Every search ends in CargarTransferencia, which runs the
 * query through cl, lets the controls fill, and then decides which buttons are enabled. While it
 * works, cargando_ keeps the change handlers connected in the constructor from reacting to values
 * set by code. Those handlers and the button procedures also test cl first, and most of them then
 * check whether it is browsing or adding.
 */
#include "treasury/transfers/frmTransfBancarias.h"

#include "controls/AdaptadorComboBox.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ArmadoVentana.h"
#include "forms/ClaseControles.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoCombos.h"
#include "forms/Func_NalvoConsultas.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/RegistroVentanas.h"
#include "forms/ValoresControles.h"
#include "forms/VentanaFiltro.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Func_NalvoSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"
#include "treasury/common/CodigosTesoreria.h"
#include "treasury/common/GuardasCancelacion.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/transfers/ComprobantesTransferencia.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using controles::ComboTextBox;
using controles::DateTimeBox;
using controles::MyTextBox;
using B = BotonEstandar;
namespace G = Func_NalvoGeneral;
namespace T = ComprobantesTransferencia;

namespace {

// The position in this array is the field's index everywhere else: position 3 is docu_nro, shown
// by Mtb[3] and returned by control(3). Moving or inserting a name means renumbering the controls,
// the registration table and the index lists in the loops.
constexpr const char* kCampos[19] = {
    "ejercicio", "fecha_de_registro", "docu_tipo", "docu_nro",   "cod_ben",         "cuenta",
    "banco",     "sucursal",          "cuenta_ban", "importe",   "fecha",           "origen_tipo",
    "origen_nro", "estado",           "fecha_anul", "origen_tipo_dep", "origen_nro_dep", "marca_cha",
    "observaciones"};

QString Q(const char* nombre) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(nombre)); }

// Packs the three combo indexes into slots of listas_: 2 goes to 0, 11 to 1, and anything else to
// 2. Index 13 reaches its slot through that last branch, so a fourth combo would silently share it
// unless this mapping is extended.
int indiceLista(int i) { return i == 2 ? 0 : i == 11 ? 1 : 2; }

}  // namespace

// Controls are created first and connected afterwards, since the loops at the end walk Mtb and Dtb
// and must find them filled. The handlers read cl when they run, not now, which is why they test
// it for null.
frmTransfBancarias::frmTransfBancarias(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmTransfBancarias"));
  timerModif_ = new QTimer(this);
  timerModif_->setObjectName(QStringLiteral("TimerModif"));

  auto* barra = new QHBoxLayout;
  auto boton = [&](const char* nombre, const QString& texto, const QString& ayuda = {}) {
    ArmadoVentana::CrearBoton(*this, barra, QString::fromLatin1(nombre), texto, ayuda);
  };
  boton("CmdCerrar", QStringLiteral("Cerrar"));
  for (const auto& [n, t] : {std::pair{"CmdPrimero", "|<"}, {"CmdAnterior", "<"}, {"CmdSiguiente", ">"},
                             {"CmdUltimo", ">|"}})
    boton(n, QString::fromLatin1(t));
  boton("CmdOrden", QStringLiteral("Orden"));
  boton("CmdBuscar", QStringLiteral("Buscar"));
  barra->addSpacing(8);
  boton("CmdConsultar", QStringLiteral("Consultar"));
  boton("CmdAgregar", QStringLiteral("Agregar"));
  boton("CmdModificar", QStringLiteral("Modificar"));
  boton("CmdBorrar", QStringLiteral("Anular"), QStringLiteral("Anular[Alt+B]"));
  boton("CmdImprimir", QStringLiteral("Imprimir"));
  boton("CmdHerramientas", QStringLiteral("Herramientas"));
  barra->addStretch(1);
  boton("CmdGrabar", QStringLiteral("Grabar"));
  boton("CmdCancel", QStringLiteral("Cancelar"));
  boton("CmdAceptar", QStringLiteral("&Aceptar"));
  boton("CmdCancelar", QStringLiteral("&Cancelar"));

  auto* datos = new QGroupBox(this);
  datos->setObjectName(QStringLiteral("RecDatos"));
  auto* capa = new QVBoxLayout(datos);
  auto marco = [&](const QString& titulo) {
    auto* m = new QGroupBox(titulo, datos);
    capa->addWidget(m);
    auto* g = new QGridLayout(m);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return g;
  };
  // A field with an empty caption is created but not placed in the grid. The caller has to add it
  // to the layout, as is done for 18, or hide it, as for 15 to 17.
  auto texto = [&](QGridLayout* g, int i, const QString& e, int fila, int columna = 0) {
    MyTextBox* c = ArmadoVentana::CrearControl(Mtb, i, QStringLiteral("Mtb(%1)").arg(i), g->parentWidget());
    if (!e.isEmpty()) ArmadoVentana::EtiquetarControl(g, i, e, c, fila, columna);
    return c;
  };
  auto fecha = [&](QGridLayout* g, int i, const QString& e, int fila, int columna = 0) {
    DateTimeBox* c = ArmadoVentana::CrearControl(Dtb, i, QStringLiteral("Dtb(%1)").arg(i), g->parentWidget());
    ArmadoVentana::EtiquetarControl(g, i, e, c, fila, columna);
    return c;
  };
  // The combo belongs to its parent widget, while listas_ owns the adapter that presents it to cl
  // as an edit control. Both are needed: Cbo for items and signals, the adapter for control().
  auto lista = [&](QGridLayout* g, int i, const QString& e, int fila, int columna = 0) {
    auto* c = new QComboBox(g->parentWidget());
    c->setObjectName(QStringLiteral("Cbo(%1)").arg(i));
    Cbo[i] = c;
    listas_[size_t(indiceLista(i))] = std::make_unique<controles::AdaptadorComboBox>(c);
    ArmadoVentana::EtiquetarControl(g, i, e, c, fila, columna);
  };
  auto codigo = [&](QGridLayout* g, int i, const QString& e, int fila) {
    ComboTextBox* c = ArmadoVentana::CrearControl(Ctb, i, QStringLiteral("Ctb(%1)").arg(i), g->parentWidget());
    ArmadoVentana::EtiquetarControl(g, i, e, c, fila, 0, 3);
  };

  QGridLayout* documento = marco(QString());
  texto(documento, 0, QStringLiteral("Ejercicio:"), 0);
  fecha(documento, 1, QStringLiteral("Fecha de registro:"), 0, 2);
  lista(documento, 2, QStringLiteral("Tipo de Documento:"), 1);
  texto(documento, 3, QStringLiteral("Nº:"), 1, 2);
  QGridLayout* beneficiario = marco(QStringLiteral("Beneficiario"));
  texto(beneficiario, 4, QStringLiteral("Número:"), 0);
  TextfieldsDesc4 = new MyTextBox(beneficiario->parentWidget());
  TextfieldsDesc4->setObjectName(QStringLiteral("TextfieldsDesc(4)"));
  beneficiario->addWidget(TextfieldsDesc4, 0, 2, 1, 2);
  QGridLayout* pago = marco(QString());
  texto(pago, 5, QStringLiteral("Cuenta:"), 0);
  TextfieldsDesc5 = new MyTextBox(pago->parentWidget());
  TextfieldsDesc5->setObjectName(QStringLiteral("TextfieldsDesc(5)"));
  pago->addWidget(TextfieldsDesc5, 0, 2, 1, 2);
  codigo(pago, 6, QStringLiteral("Banco:"), 1);
  codigo(pago, 7, QStringLiteral("Sucursal:"), 2);
  texto(pago, 8, QStringLiteral("Cuenta Bancaria:"), 3);
  Nbx9 = new controles::numberBox(pago->parentWidget());
  Nbx9->setObjectName(QStringLiteral("Nbx(9)"));
  ArmadoVentana::EtiquetarControl(pago, 9, QStringLiteral("Importe:"), Nbx9, 4);
  fecha(pago, 10, QStringLiteral("Fecha:"), 4, 2);
  QGridLayout* origen = marco(QStringLiteral("Origen"));
  lista(origen, 11, QStringLiteral("Tipo:"), 0);
  texto(origen, 12, QStringLiteral("Número:"), 0, 2);
  QGridLayout* anulacion = marco(QStringLiteral("Anulación"));
  lista(anulacion, 13, QStringLiteral("Estado:"), 0);
  fecha(anulacion, 14, QStringLiteral("Fecha:"), 0, 2);
  // The deposit holding the voucher and the cheque print mark are kept, never shown.
  for (int i : {15, 16, 17}) texto(anulacion, i, QString(), 1)->hide();
  QGridLayout* observaciones = marco(QStringLiteral("Observaciones"));
  MyTextBox* obs = texto(observaciones, 18, QString(), 0);
  // The object name changes to Text(18), but the field stays at Mtb[18], so code reaches it by
  // index like the others.
  obs->setObjectName(QStringLiteral("Text(18)"));
  obs->setMaxLength(250);
  observaciones->addWidget(obs, 0, 0, 1, 4);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(barra);
  principal->addWidget(datos, 1);
  principal->addWidget(BarradeEstado());
  resize(760, 600);

  Mtb[3]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[5]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[12]->setKeysValidos(QStringLiteral("0123456789"));
  Mtb[4]->setKeysValidos(QStringLiteral("0123456789"));

  connect(this->boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  ArmadoVentana::ConectarBotonesRegistro(*this, [this] { return cl; }, true);
  connect(this->boton(B::CmdOrden), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(0);
  });
  connect(this->boton(B::CmdHerramientas), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->EjecutarBotonMenu(1);
  });
  connect(this->boton(B::CmdAgregar), &QAbstractButton::clicked, this, [this] { CmdAgregar_Click(); });
  // The audit entry is written only when AccionModificar reports that the modification was
  // started.
  connect(this->boton(B::CmdModificar), &QAbstractButton::clicked, this, [this] {
    if (cl && cl->AccionModificar()) cl->RegistrarAuditoriaDetallada();
  });
  connect(this->boton(B::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(this->boton(B::CmdCancel), &QAbstractButton::clicked, this, [this] { CmdCancel_Click(); });
  connect(this->boton(B::CmdConsultar), &QAbstractButton::clicked, this, [this] { CmdConsultar_Click(); });
  connect(this->boton(B::CmdBorrar), &QAbstractButton::clicked, this, [this] { CmdBorrar_Click(); });
  connect(this->boton(B::CmdImprimir), &QAbstractButton::clicked, this, [this] { CmdImprimir_Click(); });
  // Accepting sets pfEstadoAceptarCancelar to 0, whereas cancelling only hides the window and
  // leaves that value as it was.
  connect(this->boton(B::CmdAceptar), &QAbstractButton::clicked, this, [this] {
    hide();
    if (cl) cl->pfEstadoAceptarCancelar = 0;
  });
  connect(this->boton(B::CmdCancelar), &QAbstractButton::clicked, this, [this] { hide(); });
  connect(timerModif_, &QTimer::timeout, this, [this] { FyG_NalvoTimer::ControlTiempoTranscurrido(*timerModif_, *this); });

  // Calling a voucher up: a key that changes the number blanks the voucher
  // shown; Enter shows the one typed.
  connect(Mtb[3], &MyTextBox::KeyPress, this, [this](int& tecla) {
    // Key 13 is Enter. The key arrives by reference, so setting it to 0 consumes it. An empty
    // field is searched as "0", a number for which CargarTransferencia gives no not-found notice.
    if (!cl || !cl->IsBuscando() || tecla != 13) return;
    tecla = 0;
    const QString nro = Mtb[3]->Text().trimmed();
    CargarTransferencia(QString::number(EjercicioActual), QStringLiteral("TRAN"), nro.isEmpty() ? QStringLiteral("0") : nro,
                        true);
  });
  connect(Mtb[3], &MyTextBox::Change, this, [this] {
    // The cargando_ test stops recursion, because the load below writes to this same field and
    // would fire Change again.
    if (!cl || !cl->IsBuscando() || cargando_) return;
    // Loading refills the bound controls, the number included, so what was typed is saved first
    // and put back afterwards. Typing 1 and then 2 therefore leaves "12" in the field with the
    // rest blank. The restore needs the signal blocker because cargando_ is already false again by
    // then, and an unblocked setText would start another round.
    const QString tecleado = Mtb[3]->Text();
    CargarTransferencia(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), false);
    const QSignalBlocker silencio(Mtb[3]);
    Mtb[3]->setText(tecleado);
  });
  connect(Mtb[4], &MyTextBox::Change, this, [this] { NombreBeneficiario(); });
  connect(Mtb[5], &MyTextBox::Change, this, [this] {
    // During a load nothing happens here, since CargarTransferencia writes the account's
    // description itself. While the form is starting up the description is looked up. While
    // adding, a changed account drops the bank details that belonged to the previous one.
    if (!cl || cargando_) return;
    if (cl->pfbCargandoForm) TextfieldsDesc5->setText(Func_NalvoSQL::DenominacionCuenta(Mtb[5]->Text(), QStringLiteral("N")));
    else if (cl->IsAgregando()) LimpiarDatosBancarios();
  });
  connect(Mtb[5], &MyTextBox::KeyPress, this, [this](int& tecla) {
    if (!cl || !cl->IsAgregando() || tecla != 13) return;
    tecla = 0;
    EnterEnCuenta();
  });
  for (int i : {3, 4, 5}) ConectarControlAConsultar(Mtb[i]);
  // Fields 3 and 5 are left out because Enter already has its own handler there: a search in 3 and
  // the account check in 5.
  for (int i : {4, 12, 18}) ArmadoVentana::EnterPasaAlSiguiente(*this, Mtb[i]);
  for (DateTimeBox* d : Dtb) ArmadoVentana::EnterPasaAlSiguiente(*this, d);
  ArmadoVentana::EnterPasaAlSiguiente(*this, Nbx9);
  // Typing in a text field stops timerModif_, and the resulting change lets cl decide about the
  // timer again.
  for (MyTextBox* c : Mtb) {
    connect(c, &MyTextBox::KeyDown, this, [this](int&, int) { FyG_NalvoTimer::DetenerTimerModif(timerModif_); });
    connect(c, &MyTextBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
    });
  }
  // Choosing an item, by hand or from code, runs the choice once.
  connect(Cbo[11], qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
    // CargarTransferencia rebuilds this list and selects the stored type with cargando_ raised, so
    // showing an existing voucher doesn't run the steps meant for a clerk's choice.
    if (!cargando_) Cbo11_Click();
  });
}

frmTransfBancarias::~frmTransfBancarias() = default;

// Resolves an index to the control cl works with. Combos come back as their adapters and 9 is the
// single number box. The three maps hold different indexes, so the order of the lookups doesn't
// matter. An index outside 0 to 18 gives null, and CargarControlesLocal dereferences the result
// without testing it.
controles::ControlEdicion* frmTransfBancarias::control(int indice) const {
  if (indice == 2 || indice == 11 || indice == 13) return listas_[size_t(indiceLista(indice))].get();
  if (indice == 9) return Nbx9;
  if (auto* c = Mtb.value(indice)) return c;
  if (auto* c = Dtb.value(indice)) return c;
  return Ctb.value(indice);
}

// Gives the code behind the chosen item, not its caption, and an empty string when the index has
// no combo.
QString frmTransfBancarias::codigoCombo(int indice) const {
  const QComboBox* c = Cbo.value(indice);
  return c ? controles::codigoItemCombo(*c, c->currentIndex()) : QString();
}

// ---------------------------------------------------------------------------
// Set-up

void frmTransfBancarias::SetVariablesABMLocal() {
  cl->pfbHayGrilla = false;
  cl->Version = 2;
  cl->pfiCantCamposTabla = 18;
  // The size must match kCampos, as the loop below writes positions 0 to 18.
  cl->ReDimArray(kArrayCampos, 19, false);
  for (int i = 0; i < 19; ++i) cl->SetItemArray(kArrayCampos, i, QString::fromLatin1(kCampos[i]));
  G::HabilitarControl(*TextfieldsDesc4, false);
  // Aceptar and Cancelar appear only when the window was opened to pick a voucher for a caller.
  const bool seleccion = cl->IsFormABMSeleccion();
  for (B b : {B::CmdAceptar, B::CmdCancelar}) {
    boton(b)->setVisible(seleccion);
    boton(b)->setEnabled(seleccion);
  }
}

void frmTransfBancarias::CargarListas() {
  G::CargarComboDesdeTablaOQuery(*Ctb[6], QStringLiteral("ENT_BANCARIAS"), false);
  G::CargarComboDesdeTablaOQuery(*Ctb[7], QString(), false,
                                 QStringLiteral("SELECT num_sucursal, nom_sucursal as descripcion FROM ") +
                                     Q("SUC_BANCARIAS"));
  // Adding the first item to an empty combo makes it current, which would fire currentIndexChanged
  // and run Cbo11_Click. The blocker lasts until the end of the method.
  const QSignalBlocker silencio(Cbo[11]);
  Cbo[11]->clear();
  for (const char* t : {"CM", "CA", "CMP", "CAP"})
    controles::agregarItemCombo(*Cbo[11], QString::fromLatin1(t), QString::fromLatin1(t));
  Cbo[13]->clear();
  // Caption and stored code differ here: an annulled voucher reads "Anulado" but is stored as D.
  // The annulment code compares the stored letters, N for one that can be annulled and D for one
  // that already is.
  for (const auto& [d, c] : {std::pair{"Normal", "N"}, {"Anulado", "D"}, {"Depositado", "C"}, {"A Confirmar", "A"}})
    controles::agregarItemCombo(*Cbo[13], QString::fromLatin1(d), QString::fromLatin1(c));
  Cbo[2]->clear();
  controles::agregarItemCombo(*Cbo[2], QStringLiteral("TRAN"), QStringLiteral("TRAN"));
}

void frmTransfBancarias::PosCargarFormLocal() {
  CargarListas();
  G::HabilitarControl(*TextfieldsDesc5, false);
  // Printing waits for a voucher; CargarTransferencia enables the button when its query returns a
  // row.
  boton(B::CmdImprimir)->setEnabled(false);
  boton(B::CmdBorrar)->setToolTip(QStringLiteral("Anular[Alt+B]"));
}

void frmTransfBancarias::CargarControlesLocal() {
  struct Registro {
    int tipo;
    bool clave;
    int validacion;
  };
  // Returns how a field is registered: its edit kind, whether it is part of the key, and how it is
  // validated. Fields 0, 2 and 3 form the key. For example, 3 gets kSoloAlta, true and
  // kAutomaticaYVentana, while 5 and 11 have no case of their own and take the default.
  const auto registro = [](int i) -> Registro {
    switch (i) {
      case 0: case 2: return {kNoEditable, true, kValidacionAutomatica};
      case 3: return {kSoloAlta, true, kAutomaticaYVentana};
      case 1: case 6: case 7: case 8: case 13: case 14: return {kSoloEscritura, false, kSinValidacion};
      case 4: case 9: case 10: case 12: return {kSoloAlta, false, kAutomaticaYVentana};
      case 15: case 16: case 17: return {kInvisible, false, kValidacionAutomatica};
      case 18: return {kSoloAlta, false, kSinValidacion};
      default: return {kSoloAlta, false, kValidacionAutomatica};
    }
  };
  for (int i = 0; i < 19; ++i) cl->AgregaControl(*control(i), registro(i).tipo, i, registro(i).clave, -1, i);
  // The validation goes in a second pass because it is set on controls that AgregaControl has
  // already registered.
  for (int i = 0; i < 19; ++i) cl->Controles->SetItemArrayValidacion(*control(i), registro(i).validacion);
  for (int i : {15, 16, 17}) cl->Controles->SetItemArray(5, *control(i), true);
  cl->GetCamposINSERT();
}

void frmTransfBancarias::VisualizarDatosLocal() {
  if (cl) cl->VisualizarDatosViaControles();
}

void frmTransfBancarias::DesHabFormABMLocal(bool Habilitar) {
  if (Habilitar) Func_NalvoABM::HabilitarBotonesABM(*cl);
  else Func_NalvoABM::DeshabilitarBotonesABM(*cl);
}

void frmTransfBancarias::BloquearObservaciones(bool bloquear) { Mtb[18]->setSoloLectura(bloquear); }

void frmTransfBancarias::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  if (!cl) return;
  // This block runs on the first show only, because its last step clears pfbCargandoForm. Later
  // shows just restore the working year and the state of fields 0 and 18.
  if (cl->pfbCargandoForm) {
    cl->SetEstadoABM(kBuscando, true, true);
    // Set after SetEstadoABM, since the number must accept typing while browsing: it is how a
    // voucher is called up.
    G::HabilitarControl(*Mtb[3], true);
    Cbo[2]->setCurrentIndex(0);
    BloquearObservaciones(true);
    G::DarFoco(Mtb[3]);
    cl->pfbCargandoForm = false;
  }
  Mtb[0]->setText(QString::number(EjercicioActual));
  G::HabilitarControl(*Mtb[0], false);
  G::HabilitarControl(*Mtb[18], true);
}

void frmTransfBancarias::closeEvent(QCloseEvent* evento) {
  // The enabled state of Cerrar also governs the title-bar close, so the window can't be closed
  // that way while the button is disabled.
  if (!boton(B::CmdCerrar)->isEnabled()) {
    evento->ignore();
    return;
  }
  VentanaABM::closeEvent(evento);
}

// ---------------------------------------------------------------------------
// Loading

void frmTransfBancarias::CargarTransferencia(const QString& ejercicio, const QString& docuTipo,
                                             const QString& docuNro, bool MostrarNoEncontrado) {
  if (!cl || !cl->IsBuscando()) return;
  const QString sql = docuTipo == QLatin1String("TRAN")
                          ? T::ConsultaTransferencia(cl->pfsNomFisicoTabla, ejercicio, docuNro)
                          : T::ConsultaTransferencia(cl->pfsNomFisicoTabla, QStringLiteral("0"), QStringLiteral("-1"));
  // Raised before the query fills the controls and lowered on the last line. There is no return in
  // between, and one added there would have to lower it, or the change handlers would stay mute.
  cargando_ = true;
  cl->ArmarConsultaSimple(sql, true);
  // All buttons go off first and the permitted ones are then turned on one by one, so nothing
  // remains enabled from the voucher shown before.
  Func_NalvoABM::DeshabilitarBotonesABM(*cl);
  boton(B::CmdCerrar)->setEnabled(true);
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hay = G::HayRegistros(rs);
  boton(B::CmdAgregar)->setEnabled(true);
  boton(B::CmdModificar)->setEnabled(false);
  boton(B::CmdImprimir)->setEnabled(hay);
  if (!hay) {
    TextfieldsDesc4->setText(QString());
    TextfieldsDesc5->setText(QString());
    boton(B::CmdBorrar)->setEnabled(false);
    // Number 0 stands for an empty field here, so it gives no notice even when one was asked for.
    if (MostrarNoEncontrado && docuNro.toLongLong() != 0)
      Func_NalvoErrores::MostrarMensaje(279, {QStringLiteral("Transferencia Bancaria")});
  } else {
    // Only a voucher in state N can be annulled; D, C and A leave the button disabled.
    boton(B::CmdBorrar)->setEnabled(rs->campo(QStringLiteral("estado")).texto() == QLatin1String("N"));
    NombreBeneficiario();
    TextfieldsDesc5->setText(Func_NalvoSQL::DenominacionCuenta(Mtb[5]->Text(), QStringLiteral("N")));
    if (!Mtb[5]->Text().isEmpty()) {
      // The stored type and number are copied before TiposOrigenDeCuenta rebuilds the list, and
      // set again once the list is complete. The type has to come last, because its item may be
      // the one added just below.
      const QString tipo = rs->campo(QStringLiteral("origen_tipo")).texto();
      const QString nro = rs->campo(QStringLiteral("origen_nro")).texto();
      TiposOrigenDeCuenta();
      // The flag is looked up for the working year and this account. S adds the manual cheque to
      // the list; any other answer, an empty one included, adds the automatic cheque.
      const QString automatico =
          G::ObtenerValorSQL(QStringLiteral("SELECT automatico FROM ") + Q("vis_lup_cuentas") +
                             QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                             QStringLiteral(" AND cuenta_hijo=") + plataforma::literalTexto(Mtb[5]->Text()))
              .texto();
      // A stored voucher of either cheque kind can be shown.
      if (automatico == QLatin1String("S"))
        controles::agregarItemCombo(*Cbo[11], QStringLiteral("Cheque Manual"), QStringLiteral("CM"));
      else
        controles::agregarItemCombo(*Cbo[11], QString::fromUtf8("Cheque Automático"), QStringLiteral("CA"));
      Mtb[12]->setText(nro);
      Cbo[11]->setCurrentIndex(controles::indiceComboPorCodigo(*Cbo[11], tipo));
    }
  }
  Cbo[2]->setCurrentIndex(0);
  Mtb[0]->setText(QString::number(EjercicioActual));
  G::HabilitarControl(*Mtb[3], true);
  G::DarFoco(Mtb[3]);
  boton(B::CmdConsultar)->setEnabled(true);
  cargando_ = false;
}

// Looks the name up through the provider row, accepting only providers of type 3 and beneficiaries
// whose situacion is H. Text that isn't a whole number, such as "12a", is searched as code 0
// instead of reaching the SQL as typed.
void frmTransfBancarias::NombreBeneficiario() {
  const QString cod = Mtb[4]->Text().trimmed();
  if (cod.isEmpty()) {
    TextfieldsDesc4->setText(QString());
    return;
  }
  bool numero = false;
  const long long n = cod.toLongLong(&numero);
  TextfieldsDesc4->setText(
      G::ObtenerValorSQL(QStringLiteral("SELECT B.apynom FROM %1 P, %2 B WHERE P.cod_prov = B.cod_prov AND "
                                        "P.tipo_prov = 3 AND B.situacion = 'H' AND B.cod_ben =%3")
                             .arg(Q("Proveedores"), Q("Beneficiarios"), plataforma::literalNumero(numero ? n : 0)))
          .texto()
          .trimmed());
}

// ---------------------------------------------------------------------------
// Consult, annulment, printing

void frmTransfBancarias::CmdConsultar_Click() {
  if (!cl) return;
  // While adding, the button serves the field being filled in and the method ends here even if
  // that is neither 4 nor 5, so a voucher search can't replace the data being entered.
  if (cl->IsAgregando()) {
    if (cl->pfControlConsultar == Mtb[4]) {
      const int cod = Func_NalvoInvocaciones::SeleccionarBeneficiarioPorProveedor(QStringLiteral("Proveedores Internos"));
      if (cod != 0) {
        Mtb[4]->setText(QString::number(cod));
        NombreBeneficiario();
        cl->ProximoControlEditable(true, false);
      }
    } else if (cl->pfControlConsultar == Mtb[5]) {
      const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
          new frmCtasContables(this), Mtb[5]->Text(), QString(), true, false, 0, QString());
      if (!elegida.isEmpty()) {
        // Only the first nine characters of the choice are kept as the account. If the text
        // changes, the Change handler clears the old bank details at once, before CuentaValida
        // runs.
        Mtb[5]->setText(elegida.left(9));
        // The source types are offered, and the first one chosen, only for a valid account. The
        // amount is enabled and focused in either case.
        if (CuentaValida(false)) {
          TiposOrigenDeCuenta();
          ElegirTipoOrigen(0);
        }
        G::HabilitarControl(*Nbx9, true);
        G::DarFoco(Nbx9);
      }
    }
    return;
  }
  VentanaFiltro* filtro = RegistroVentanas::Crear<VentanaFiltro>(QStringLiteral("frmfiltroTransfBancarias"), this);
  if (!filtro) {
    RegistroVentanas::AvisarNoDisponible();
    return;
  }
  QString ejercicio;
  const QString nro = Glob_QMB::SeleccionarTransferencia(*filtro, ejercicio, QString());
  // The filter window has this window as parent and would otherwise live until this one closes,
  // one more for each search. Its results are already in nro and ejercicio.
  delete filtro;
  if (nro.isEmpty()) {
    G::DarFoco(Mtb[3]);
    return;
  }
  // Without the flag, setting the number would make the Change handler blank the window with a
  // query of its own just before the real load.
  cargando_ = true;
  Mtb[3]->setText(nro);
  cargando_ = false;
  CargarTransferencia(ejercicio, QStringLiteral("TRAN"), nro, false);
}

// Annuls the voucher shown, dated with the server's day. The checks run in order: date allowed for
// the task, not annulled already, clerk's confirmation, and cheque printed. Nothing is recorded
// until all of them pass.
void frmTransfBancarias::CmdBorrar_Click() {
  if (!cl || !cl->IsBuscando() || !G::HayRegistros(cl->pfrecPrincipal())) return;
  QDate fecha = G::FechaServidor(false).date();
  bool esNumero = false;
  const int anio = Mtb[0]->Text().toInt(&esNumero);
  if (!Func_NalvoCalend::FechaValidaParaTarea(fecha, esNumero ? anio : 0, QStringLiteral("CORREC_RECUR"), true)) return;
  const long long nro = Mtb[3]->Text().toLongLong();
  // Asks the database again instead of relying on the loaded row, which may be out of date if
  // another user annulled the voucher meanwhile. In that case the method ends without a notice.
  if (G::ObtenerValorSQL(QStringLiteral(" SELECT COUNT(1) FROM ") + Q("comprobantes_tran") +
                         QStringLiteral(" WHERE ejercicio=") + QString::number(EjercicioActual) +
                         QStringLiteral(" AND   Docu_Tipo='TRAN' and Docu_Nro=") + plataforma::literalNumero(nro) +
                         QStringLiteral(" AND estado='D'"))
          .texto()
          .toInt() > 0)
    return;
  // The date goes on screen before the question so that the clerk sees what is being confirmed,
  // and is blanked again if the answer isn't yes.
  Dtb[14]->setValue(fecha);
  if (Func_NalvoErrores::MostrarMensaje(489) != plataforma::RespSi) {
    Dtb[14]->setValue(QDate());
    return;
  }
  // An automatic cheque is annulled only once printed.
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  // A null marca_cha on a CA voucher means that its cheque hasn't been printed. Other source types
  // skip this test.
  if (rs->campo(QStringLiteral("origen_tipo")).texto() == QLatin1String("CA") &&
      rs->campo(QStringLiteral("marca_cha")).esNulo()) {
    Func_NalvoErrores::MostrarMensaje(447, {QStringLiteral("Falta imprimir el comprobante.")});
    return;
  }
  cl->RegistrarAuditoriaDetallada();
  const QString asiento = T::Anular(esNumero ? anio : 0, nro, fecha);
  // Reloading comes before the result is tested, so the window shows the stored state whether or
  // not an entry came back. The closing notice needs the entry returned by Anular and is skipped
  // when that is empty.
  CargarTransferencia(Mtb[0]->Text(), QStringLiteral("TRAN"), QString::number(nro), true);
  if (asiento.isEmpty()) return;
  Func_NalvoErrores::MostrarMensaje(414, {asiento});
}

void frmTransfBancarias::CmdImprimir_Click() {
  if (!cl) return;
  plataforma::Recordset rs;
  const QString anio = Mtb[0]->Text().trimmed(), nro = Mtb[3]->Text().trimmed();
  // Runs its own query for the year and number on screen, leaving cl's recordset and the controls
  // as they are.
  FyG_Nalvo::CargarRecordset(rs, T::ConsultaTransferencia(cl->pfsNomFisicoTabla, anio, nro));
  if (rs.RecordCount() == 0) {
    // With no matching row the clerk is asked, and printing continues only on yes or accept.
    const int r = Func_NalvoErrores::MostrarMensaje(180);
    if (r != plataforma::RespSi && r != plataforma::RespAceptar) return;
  }
  using namespace Func_NalvoImpresion;
  // The report call receives neither the selection nor the order as arguments, so they have to be
  // set beforehand, after the initialisation. For year 2024 and number 15 the selection reads
  // {C.ejercicio} = 2024 AND {C.docu_nro} = 15.
  RPT_Inicializar(true);
  RPT_SetFormulaSeleccion(QStringLiteral("{C.ejercicio} = %1 AND {C.docu_nro} = %2")
                              .arg(plataforma::literalNumeroTexto(anio), plataforma::literalNumeroTexto(nro)));
  RPT_SetFiltroYOrden(QString(), QString());
  RPT_ImprimirReporte(this, cl, QStringLiteral("Impresión de TRANSFERENCIAS BANCARIAS"),
                      QStringLiteral("qmb_transbanc.rpt"), nullptr, 73, 0);
}
