#include "treasury/masterdata/frmParametricas.h"

#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "forms/ClaseForm.h"
#include "forms/Func_NalvoABM.h"
#include "forms/frmResources.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "platform/Recordset.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Globales.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using controles::MyTextBox;

frmParametricas::frmParametricas(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmParametricas"));

  auto* Picture1 = new QHBoxLayout;
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdCerrar"), QStringLiteral("Cerrar"), QStringLiteral("Cerrar [Esc]")));
  Picture1->addSpacing(12);
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdPrimero"), QStringLiteral("|<"), QStringLiteral("Primero")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdAnterior"), QStringLiteral("<"), QStringLiteral("Anterior")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdSiguiente"), QStringLiteral(">"), QStringLiteral("Siguiente")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdUltimo"), QStringLiteral(">|"), QStringLiteral("Último")));
  Picture1->addSpacing(12);
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdAgregar"), QStringLiteral("Agregar"), QStringLiteral("Agregar")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdModificar"), QStringLiteral("Modificar"), QStringLiteral("Modificar")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdBorrar"), QStringLiteral("Borrar"), QStringLiteral("Borrar")));
  Picture1->addStretch(1);
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdGrabar"), QStringLiteral("Grabar"), QStringLiteral("Grabar")));
  Picture1->addWidget(agregarBoton(QStringLiteral("CmdCancel"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar")));

  TimerModif = new QTimer(this);
  TimerModif->setObjectName(QStringLiteral("TimerModif"));

  auto* recTarea = new QGroupBox(this);
  recTarea->setObjectName(QStringLiteral("recTarea"));
  auto* filaTabla = new QHBoxLayout(recTarea);
  auto* lblTabla = new QLabel(QStringLiteral("Tabla:"), recTarea);
  CboTabla = new QComboBox(recTarea);
  CboTabla->setObjectName(QStringLiteral("CboTabla"));
  lblTabla->setBuddy(CboTabla);
  filaTabla->addWidget(lblTabla);
  filaTabla->addWidget(CboTabla, 1);

  auto* grilla = new QTableView(this);
  grilla->setObjectName(QStringLiteral("Grilla"));
  grilla->setMinimumHeight(220);

  auto* rec_datos = new QGroupBox(this);
  rec_datos->setObjectName(QStringLiteral("rec_datos"));
  auto* campos = new QGridLayout(rec_datos);
  const QString etiquetas[] = {QStringLiteral("Código:"), QStringLiteral("Denominación:")};
  for (int i = 0; i < 2; ++i) {
    auto* caja = new MyTextBox(rec_datos);
    caja->setObjectName(QStringLiteral("Textfields%1").arg(i));
    auto* etiqueta = new QLabel(etiquetas[i], rec_datos);
    etiqueta->setObjectName(QStringLiteral("lblLabels%1").arg(i));
    etiqueta->setBuddy(caja);
    campos->addWidget(etiqueta, i, 0);
    campos->addWidget(caja, i, 1);
    Textfields << caja;
  }
  campos->setColumnStretch(1, 1);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(Picture1);
  principal->addWidget(recTarea);
  principal->addWidget(grilla, 1);
  principal->addWidget(rec_datos);
  principal->addWidget(BarradeEstado());
  setFixedSize(640, 480);

  connect(boton(BotonEstandar::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  const std::pair<BotonEstandar, void (*)(ClaseForm&, bool)> movimientos[] = {
      {BotonEstandar::CmdPrimero, &Func_NalvoABM::PrimerRegistroABM},
      {BotonEstandar::CmdAnterior, &Func_NalvoABM::AnteriorRegistroABM},
      {BotonEstandar::CmdSiguiente, &Func_NalvoABM::SiguienteRegistroABM},
      {BotonEstandar::CmdUltimo, &Func_NalvoABM::UltimoRegistroABM}};
  for (const auto& [b, mover] : movimientos)
    connect(boton(b), &QAbstractButton::clicked, this, [this, mover = mover] {
      if (cl) mover(*cl, true);
    });

  connect(boton(BotonEstandar::CmdAgregar), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->AccionAgregar();
  });
  connect(boton(BotonEstandar::CmdModificar), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->AccionModificar();
  });
  connect(boton(BotonEstandar::CmdBorrar), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->AccionBorrar(&cl->sesion(), true, true);
  });
  connect(boton(BotonEstandar::CmdGrabar), &QAbstractButton::clicked, this, [this] { CmdGrabar_Click(); });
  connect(boton(BotonEstandar::CmdCancel), &QAbstractButton::clicked, this, [this] {
    if (cl) cl->AccionCancelarEdicion(true, true, &cl->sesion());
  });
  for (MyTextBox* caja : Textfields) {
    // Typing keeps a modification alive.
    connect(caja, &MyTextBox::Change, this, [this] {
      if (cl) cl->ControlDeTimer();
    });
    // Enter goes on to the next field; after the last one the window asks
    // whether to save.
    connect(caja, &MyTextBox::KeyPress, this, [this, caja](int& tecla) {
      if (tecla != 13 || !cl || !cl->IsEditando()) return;
      tecla = 0;
      cl->SetControlEditableActual(*caja);
      cl->ProximoControlEditable(true, false);
    });
  }
}

QPushButton* frmParametricas::agregarBoton(const QString& nombre, const QString& texto, const QString& ayuda) {
  auto* b = new QPushButton(texto, this);
  b->setObjectName(nombre);
  b->setToolTip(ayuda);
  b->setAutoDefault(false);
  return b;
}

void frmParametricas::SetVariablesABMLocal() {
  // The current row is shown and written through the control registry.
  cl->Version = 2;
  cl->pfbHayGrilla = true;
  cl->pfGrillaPrincipal = Grilla();
  cl->pfsNomFisicoTabla = Func_NalvoOwner::CalificarConOwner(TablaParametrica);
  cl->pfiCantCamposGrilla = 2;
  cl->pfiCantControlesEditables = 2;
  cl->ReDimArray(kArrayCampos, 2, false);
  cl->SetItemArray(kArrayCampos, 0, QStringLiteral("CODIGO"));
  cl->SetItemArray(kArrayCampos, 1, QStringLiteral("DESCRIPCION"));
  cl->pfsCamposINSERT = QStringLiteral("CODIGO,DESCRIPCION");
  cl->ReDimArray(kArrayTitulos, 2, false);
  cl->SetItemArray(kArrayTitulos, 0, QStringLiteral("Código"));
  cl->SetItemArray(kArrayTitulos, 1, QStringLiteral("Denominación"));
  cl->pfsCampoOrden = QStringLiteral("Codigo");
}

bool frmParametricas::SeleccionarTablaDeTarea(const QString& tarea) {
  plataforma::Recordset rs;
  FyG_Nalvo::Cargar_Recordset(QStringLiteral("SELECT tabla,descripcion as Descripcion FROM ") +
                                  Func_NalvoOwner::CalificarConOwner(QStringLiteral("tabla_config")) +
                                  QStringLiteral(" WHERE tarea=") + plataforma::literalTextoSiempre(tarea) +
                                  QStringLiteral(" AND sistema ='") + kSistema + QStringLiteral("' "),
                              rs, &cl->sesion());
  if (!rs.abierto() || rs.Eof()) {
    plataforma::PedidoMensaje p;
    p.texto = QStringLiteral("La tarea: ") + tarea + QStringLiteral(" no se encuentra en la tabla: tabla_config");
    p.titulo = QStringLiteral("Aviso");
    plataforma::interaccion().mostrarMensaje(p);
    return false;
  }
  CboTabla->clear();
  controles::agregarItemCombo(*CboTabla, rs.campo(1).texto(), rs.campo(0).texto());
  CboTabla->setCurrentIndex(0);
  cl->pfsNomLogicoTabla = rs.campo(1).texto();
  return true;
}

void frmParametricas::PosCargarFormLocal() {
  frmResources::Instancia().GetInfoResources(*this);
  TipoClaseInicial = cl->pfTipoClase;
  SeleccionarTablaDeTarea(cl->ausNombreTarea);
  CboTabla->setEnabled(false);
  // A maintenance opening works on the task's table from here on.
  if (cl->pfTipoClase == kFormParametrica) cl->pfTipoClase = kFormABM;
  // Every column, ordered by code, on the window's own connection.
  cl->pfsQuery = QStringLiteral("SELECT * FROM ") + cl->pfsNomFisicoTabla;
  cl->AbrirRecordsetPrincipal();
  Func_NalvoABM::CargaGrillaConsulta(*cl);
  DesHabFormABMLocal(true);
  for (BotonEstandar b : {BotonEstandar::CmdGrabar, BotonEstandar::CmdCancel}) boton(b)->setEnabled(false);
}

void frmParametricas::CargarControlesLocal() {
  cl->AgregaControl(*Textfields[0], kSoloAlta, 0, true, -1, 0);
  cl->AgregaControl(*Textfields[1], kAltaYModificacion, 1, false, -1, 1);
  // Names may carry quotes ("Banco O'Higgins"); they reach SQL escaped.
  Textfields[1]->setKeysValidos(Textfields[1]->KeysValidos() + QStringLiteral("\"'"));
  cl->DesHabControles(false);
  VisualizarDatosLocal();
}

std::optional<bool> frmParametricas::DatosValidosLocal() { return cl->ValidacionDeControles(); }

std::optional<bool> frmParametricas::CancelarDatosABMLocal(bool MostrarCartel) {
  return cl->AccionCancelarEdicion(MostrarCartel, true, &cl->sesion());
}

void frmParametricas::CmdGrabar_Click() {
  if (!cl || !cl->IsEditando()) return;
  const bool agregando = cl->IsAgregando();
  if (!cl->AccionGrabar(&cl->sesion(), true)) return;
  if (agregando) cl->RegistrarAltaEnAuditoria();
  else cl->RegistrarModiEnAuditoria();
}

void frmParametricas::VisualizarDatosLocal() {
  cl->VisualizarDatosViaControles();
  MostrarPosicionEnBarra();
}

void frmParametricas::DesHabFormABMLocal(bool Habilitar) {
  if (!Habilitar) return;
  const plataforma::Recordset* rs = cl->pfrecPrincipal();
  const bool hayFilas = rs && rs->RecordCount() > 0;
  for (BotonEstandar b : {BotonEstandar::CmdPrimero, BotonEstandar::CmdAnterior, BotonEstandar::CmdSiguiente,
                          BotonEstandar::CmdUltimo})
    if (QAbstractButton* w = boton(b)) w->setEnabled(hayFilas);
  if (QTableView* g = Grilla()) g->setEnabled(hayFilas);
}

void frmParametricas::MostrarPosicionEnBarra() {
  const plataforma::Recordset* rs = cl ? cl->pfrecPrincipal() : nullptr;
  if (!rs || rs->RecordCount() == 0) {
    setTextoPanel(2, QString());
    return;
  }
  setTextoPanel(2, QString::number(rs->AbsolutePosition()) + QStringLiteral(" de ") + QString::number(rs->RecordCount()));
}
