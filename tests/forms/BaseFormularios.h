/*
 * Gives the form tests a table with known rows, tasks with differing permissions, and a window
 * that logs the framework's calls. The suite setup creates the table and tasks once, and each test
 * then connects as DEMO. A test puts its settings in describir, which the window applies when the
 * framework asks for its variables; the edit boxes are bound later, when it asks for the controls.
 * What happened is read from llamadas, in call order.
 */
#pragma once
// The demo database with a small table of every field kind the framework
// formats, a task over it, and a task window built on the framework.

#include "access/SesionDePrueba.h"
#include "controls/AdaptadorComboBox.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "controls/numberBox.h"
#include "forms/ClaseForm.h"
#include "forms/VentanaABM.h"
#include "platform/Recordset.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace pruebas {

// A task window as the program's windows are built: standard buttons,
// grid, edit controls with their labels, status bar. It notes every hook
// the framework calls.
class VentanaPrueba : public VentanaABM {
 public:
  explicit VentanaPrueba(QWidget* padre = nullptr) : VentanaABM(padre) {
    setObjectName(QStringLiteral("frmPrueba"));
    auto* l = new QVBoxLayout(this);
    // The object names are the standard button names, and the buttons must exist before boton is
    // asked for CmdCerrar below.
    for (const char* nombre : {"CmdCerrar", "CmdPrimero", "CmdAnterior", "CmdSiguiente", "CmdUltimo", "CmdAgregar",
                               "CmdModificar", "CmdBorrar", "CmdConsultar", "CmdBuscar", "CmdOrden"}) {
      auto* b = new QPushButton(QString::fromLatin1(nombre), this);
      b->setObjectName(QString::fromLatin1(nombre));
      // In a Qt dialog, Enter can press an auto-default button; with this off, Enter in an edit
      // box does not set off one of these.
      b->setAutoDefault(false);
      l->addWidget(b);
    }
    connect(boton(BotonEstandar::CmdCerrar), &QPushButton::clicked, this, [this] {
      // Noted before close, so the click stands ahead of any hook that closing may call.
      llamadas << QStringLiteral("CmdCerrar_Click");
      close();
    });
    grilla = new QTableView(this);
    grilla->setObjectName(QStringLiteral("Grilla"));
    l->addWidget(grilla);
    auto* marco = new QGroupBox(QStringLiteral("Datos"), this);
    auto* lm = new QVBoxLayout(marco);
    codigo = new controles::numberBox(marco);
    nombre = new controles::MyTextBox(marco);
    fecha = new controles::DateTimeBox(marco);
    // The first pair spells out its type so that the list's type can be deduced and the others
    // converted to it. The ampersand gives the label a shortcut key that moves the focus to its
    // buddy.
    for (auto [w, texto] : {std::pair<QWidget*, const char*>{codigo, "&Código:"}, {nombre, "Nombre:"}, {fecha, "Fecha:"}}) {
      auto* etiqueta = new QLabel(QString::fromUtf8(texto), marco);
      etiqueta->setBuddy(w);
      lm->addWidget(etiqueta);
      lm->addWidget(w);
    }
    l->addWidget(marco);
    l->addWidget(BarradeEstado());
  }

  void SetVariablesABMLocal() override {
    llamadas << QStringLiteral("SetVariablesABMLocal");
    // Records whether the main recordset was already there at this point, so a test can check the
    // order in which the framework works.
    recordsetAlDescribir = cl->pfrecPrincipal() != nullptr;
    // An empty std::function throws when called, so a window without settings skips it.
    if (describir) describir(*cl);
  }
  void PosCargarFormLocal() override { llamadas << QStringLiteral("PosCargarFormLocal"); }
  void VisualizarDatosLocal() override {
    llamadas << QStringLiteral("VisualizarDatosLocal");
    cl->VisualizarDatosViaControles();
  }
  void DesHabFormABMLocal(bool) override { llamadas << QStringLiteral("DesHabFormABMLocal"); }
  void CargarControlesLocal() override {
    llamadas << QStringLiteral("CargarControlesLocal");
    // The numbers 0, 1 and 3 match the places of codigo, nombre and fecha in the test table,
    // counted from 0; importe, at 2, has no box. The controls are added before the calls that
    // disable or fill them.
    cl->AgregaControl(*codigo, kSoloAlta, 0, true);
    cl->AgregaControl(*nombre, kAltaYModificacion, 1);
    cl->AgregaControl(*fecha, kAltaYModificacion, 3);
    cl->DesHabControles(false);
    cl->VisualizarDatosViaControles();
  }
  void GetParametrosEntradaLocal() override { llamadas << QStringLiteral("GetParametrosEntradaLocal"); }
  std::optional<bool> DatoValidoLocal(int Index) override {
    llamadas << QStringLiteral("DatoValidoLocal(%1)").arg(Index);
    // Always holds a value, never an empty optional; a test sets datoValido to false to see how
    // the framework takes a refusal.
    return datoValido;
  }

  // What the window sets in SetVariablesABMLocal.
  std::function<void(ClaseForm&)> describir;
  bool recordsetAlDescribir = false;
  bool datoValido = true;
  QStringList llamadas;
  QTableView* grilla;
  controles::numberBox* codigo;
  controles::MyTextBox* nombre;
  controles::DateTimeBox* fecha;
};

class BaseFormularios : public SesionDePrueba {
 protected:
  // Every test starts connected as the demo user with every right.
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (HasFatalFailure()) return;
    entrarComo(QStringLiteral("DEMO"));
  }
  void entrarComo(const QString& usuario) {
    // The connection and UsuarioActual must name the same user, so tests change user through here
    // and not by one of the two alone.
    conectarComo(usuario);
    UsuarioActual = usuario;
  }

  static void SetUpTestSuite() {
    SesionDePrueba::SetUpTestSuite();
    if (!base) return;
    // The table is created under owner_nalvo's role, which is dropped before the tasks are added.
    // While session_replication_role is replica, PostgreSQL does not fire ordinary triggers, so
    // the task rows go in without their effects. The data rows cover the awkward cases: a quote
    // inside a name, a negative amount, a date with a time, and nulls in nearly every column.
    ejecutarAdmin(QStringLiteral(
        "SET ROLE owner_nalvo;"
        "CREATE TABLE owner_nalvo.qmb_prueba_abm ("
        "  codigo numeric(4) PRIMARY KEY, nombre varchar(30), importe numeric(12,2), fecha timestamp(0),"
        "  cantidad numeric(5), saldo numeric, nota varchar(20), foto bytea);"
        "INSERT INTO owner_nalvo.qmb_prueba_abm VALUES"
        "  (1, 'Primera', 1234567.5, '2024-03-05 00:00:00', 12, 10.5, 'a', NULL),"
        "  (2, 'O''Brien', -3.25, '2024-12-31 10:15:00', NULL, NULL, NULL, NULL),"
        "  (3, NULL, NULL, NULL, 7, 2, 'c', NULL);"
        "GRANT SELECT, INSERT, UPDATE, DELETE ON owner_nalvo.qmb_prueba_abm TO quimbalda_usuarios;"
        "RESET ROLE;"
        // The writers' group is the cluster's: these tasks of this database
        // alone must not make the other suites' readers writers.
        "SET session_replication_role = replica;"
        "INSERT INTO owner_nalvo.tareas (sistema, tarea, descripcion, permiso_acceso, permiso_alta, permiso_baja,"
        "  permiso_modi, tipo_auditoria) VALUES"
        "  ('Quimbalda', 'PRUEBA_ABM', 'Prueba de ventanas', 1, 1, 1, 1, NULL),"
        "  ('Quimbalda', 'PRUEBA_SIN_AUDITORIA', 'Prueba sin auditoría', 1, 1, 1, 1, 'S'),"
        "  ('Quimbalda', 'PRUEBA_CONSULTA', 'Prueba solo consulta', 1, 99, 99, 99, NULL);"
        "RESET session_replication_role"));
  }

  // A controller whose main recordset is `sql` on the main connection.
  static std::unique_ptr<ClaseForm> controladorSobre(const QString& sql) {
    auto cl = std::make_unique<ClaseForm>();
    // The query has to be in place before the recordset is opened.
    cl->pfsQuery = sql;
    cl->AbrirRecordsetPrincipal();
    return cl;
  }

  static int filasAuditoria(const QString& tarea, const QString& estado) {
    // Counts every matching row in the table, so rows left by earlier steps count too. Both values
    // go in with one arg call, so a percent mark inside tarea is not taken for a placeholder.
    return escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.auditoria WHERE tarea='%1' AND estado='%2'")
                       .arg(tarea, estado))
        .toInt();
  }
};

}  // namespace pruebas
