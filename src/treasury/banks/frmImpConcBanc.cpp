/*
 * Builds a small dialog that picks a workbook and a destination, hands both to
 * PlanillaConciliacion::Importar and ends the transaction according to the result. The constructor
 * lays out the controls and connects them; showEvent resets the prompt, and CmdSi_Click does the
 * work. The window keeps no state of its own between attempts: the destination is read from the
 * radio buttons when the import starts. Importar's rows become permanent only through the COMMIT
 * issued here.
 */
#include "treasury/banks/frmImpConcBanc.h"

#include "forms/ArmadoVentana.h"
#include "platform/Interaccion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "treasury/banks/ImportacionExtractos.h"
#include "treasury/banks/PlanillaConciliacion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QRadioButton>
#include <QVBoxLayout>

using B = BotonEstandar;

frmImpConcBanc::frmImpConcBanc(QWidget* padre) : VentanaABM(padre) {
  setObjectName(QStringLiteral("frmImpConcBanc"));
  setWindowTitle(QStringLiteral("Importación de la Conciliación Bancaria"));
  auto* arriba = new QHBoxLayout;
  ArmadoVentana::CrearBoton(*this, arriba, QStringLiteral("CmdCerrar"), QString(), QStringLiteral("Salir"));
  arriba->addStretch(1);
  // The index only forms the object name, so etiqueta(3, ...) yields "lblLabels(3)"; the numbers
  // need not be consecutive.
  auto etiqueta = [this](int i, const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(QStringLiteral("lblLabels(%1)").arg(i));
    l->setWordWrap(true);
    return l;
  };
  OpLibro = new QRadioButton(QStringLiteral("Libro Banco"), this);
  OpLibro->setObjectName(QStringLiteral("OpLibro"));
  // One option starts checked, and buttons under the same parent exclude each other, so a
  // destination is chosen from the start.
  OpLibro->setChecked(true);
  OpBanco = new QRadioButton(QStringLiteral("Resumen Bancario"), this);
  OpBanco->setObjectName(QStringLiteral("OpBanco"));
  auto* opciones = new QHBoxLayout;
  opciones->addWidget(OpLibro);
  opciones->addWidget(OpBanco);
  opciones->addStretch(1);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  CmdSi = ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("CmdSi"), QStringLiteral("Si"));
  CmdNo = ArmadoVentana::CrearBoton(*this, botones, QStringLiteral("CmdNo"), QStringLiteral("No"));

  // The rows built above have no parent until addLayout hands them to this layout, which then owns
  // them.
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(arriba);
  principal->addWidget(etiqueta(0, QStringLiteral("Importación de la Conciliación Bancaria")));
  principal->addWidget(etiqueta(1, QStringLiteral("Se tomará la información contenida en el archivo a importar y esos "
                                                  "datos ingresarán en la tabla temporal")));
  principal->addLayout(opciones);
  principal->addWidget(etiqueta(3, QStringLiteral("¿Esta seguro de Continuar?")));
  principal->addLayout(botones);
  principal->addWidget(BarradeEstado());
  resize(520, 240);

  connect(boton(B::CmdCerrar), &QAbstractButton::clicked, this, [this] { close(); });
  connect(CmdNo, &QAbstractButton::clicked, this, [this] { close(); });
  connect(CmdSi, &QAbstractButton::clicked, this, [this] { CmdSi_Click(); });
}

frmImpConcBanc::~frmImpConcBanc() = default;

void frmImpConcBanc::showEvent(QShowEvent* evento) {
  VentanaABM::showEvent(evento);
  setTextoPanel(1, QStringLiteral("Seleccione una Opción"));
}

void frmImpConcBanc::CmdSi_Click() {
  plataforma::PedidoArchivo pedido;
  pedido.titulo = QStringLiteral("Archivo a importar");
  const std::optional<QString> ruta = plataforma::interaccion().elegirArchivo(pedido);
  // A cancelled dialog and a blank path both leave here, before the import, so there is no
  // transaction to end.
  if (!ruta || ruta->trimmed().isEmpty()) return;
  setTextoPanel(1, QStringLiteral("Importando datos de Excel"));
  // Workbooks of either format: the statement import reads both.
  const QString extension = ImportacionExtractos::getExtension(*ruta);
  // The match is exact, so it relies on getExtension giving capitals without the dot.
  if (extension != QLatin1String("XLS") && extension != QLatin1String("XLSX")) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Verifique el archivo seleccionado para la importación"),
                                          QStringLiteral("ERROR"));
    return;
  }
  // Testing OpLibro alone is enough: when it is unchecked, OpBanco is the one selected.
  const PlanillaConciliacion::Resultado r = PlanillaConciliacion::Importar(
      *ruta, OpLibro->isChecked() ? PlanillaConciliacion::Destino::LibroBanco
                                  : PlanillaConciliacion::Destino::ResumenBancario);
  // COMMIT is sent only if the import worked; if either fails, control falls through to the
  // ROLLBACK and the window stays open for another try.
  if (r.ok && FyG_Nalvo::EjecutarSQL(QStringLiteral("COMMIT"))) {
    Func_NalvoErrores::MostrarMensaje(ImportacionExtractos::kMensajeImportacionFinalizada);
    close();
    return;
  }
  FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  if (!r.error.isEmpty()) Func_NalvoErrores::MostrarMensajeError(r.error, QStringLiteral("ERROR"));
}
