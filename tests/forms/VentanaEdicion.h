#pragma once
// A task window of the test table that edits its rows: the test window with
// the edit buttons, the inactivity timer and the hooks the edit cycle calls,
// each answering as the test sets it. The fixture opens it as the entry
// point leaves a window (recordset, grid, registered controls) without
// running it modally, so each step is driven one by one.

#include "forms/BaseFormularios.h"

#include "forms/Func_NalvoABM.h"
#include "forms/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOracle.h"

#include <QTest>
#include <QTimer>

namespace pruebas {

class VentanaEdicion : public VentanaPrueba {
 public:
  explicit VentanaEdicion(QWidget* padre = nullptr) : VentanaPrueba(padre) {
    for (const char* nombre : {"CmdGrabar", "CmdCancel", "CmdAceptar", "CmdCancelar", "CmdImprimir"}) {
      auto* b = new QPushButton(QString::fromLatin1(nombre), this);
      b->setObjectName(QString::fromLatin1(nombre));
      b->setAutoDefault(false);
      layout()->addWidget(b);
    }
    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("TimerModif"));
  }

  // Recorded with the edit state it is called in.
  void RefrescarDatosLocal() override {
    llamadas << QStringLiteral("RefrescarDatosLocal en %1").arg(cl ? cl->pfEstadoABM : -1);
  }
  std::optional<bool> BloquearTablasAsociadasLocal() override { return asociadas; }
  std::optional<bool> AccionBorrarLocal() override { return borrarAsociadas; }
  std::optional<bool> CancelarDatosABMLocal(bool MostrarCartel) override {
    llamadas << QStringLiteral("CancelarDatosABMLocal(%1)").arg(MostrarCartel);
    if (!cancelarPrimero) return std::nullopt;
    if (!*cancelarPrimero) return false;
    return cl->AccionCancelarEdicion(MostrarCartel, true, &cl->sesion());
  }
  std::optional<bool> Cancelar_datos(bool MostrarCartel) override {
    llamadas << QStringLiteral("Cancelar_datos(%1)").arg(MostrarCartel);
    if (!cancelarSegundo) return std::nullopt;
    if (!*cancelarSegundo) return false;
    return cl->AccionCancelarEdicion(MostrarCartel, true, &cl->sesion());
  }

  std::optional<bool> asociadas = true;
  std::optional<bool> borrarAsociadas = true;
  // nullopt: the window lacks the hook; false: the hook fails.
  std::optional<bool> cancelarPrimero = true;
  std::optional<bool> cancelarSegundo;
  QTimer* timer;
};

class BaseEdicion : public BaseFormularios {
 protected:
  void SetUp() override {
    BaseFormularios::SetUp();
    if (HasFatalFailure()) return;
    // Every test starts from the same three rows.
    ejecutarAdmin(QStringLiteral(
        "DELETE FROM owner_nalvo.qmb_prueba_abm;"
        "INSERT INTO owner_nalvo.qmb_prueba_abm (codigo, nombre, importe, fecha) VALUES"
        "  (1, 'Primera', 10, '2024-03-05'), (2, 'Segunda', 20, NULL), (3, 'Tercera', NULL, NULL)"));
    abrir();
  }
  void TearDown() override {
    Func_NalvoGeneral::LiberarClaseForm(cl);
    delete v.data();
    BaseFormularios::TearDown();
  }

  virtual void abrir() {
    abrirVentana(new VentanaEdicion, 2, {"codigo", "nombre", "importe", "fecha"});
  }
  // A window of the generation given over these columns of the test table.
  void abrirVentana(VentanaEdicion* ventana, int version, const QStringList& campos) {
    v = ventana;
    cl = std::make_unique<ClaseForm>();
    cl->setForm(v);
    v->cl = cl.get();
    cl->Version = version;
    cl->pfsNomFisicoTabla = QStringLiteral("OWNER_NALVO.QMB_PRUEBA_ABM");
    cl->pfsNomLogicoTabla = QStringLiteral("Pruebas");
    cl->pfsQuery = QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM owner_nalvo.qmb_prueba_abm");
    cl->pfsCampoOrden = QStringLiteral("codigo");
    cl->pfiCantCamposGrilla = int(campos.size());
    cl->ReDimArray(kArrayCampos, int(campos.size()), false);
    cl->ReDimArray(kArrayTitulos, int(campos.size()), false);
    for (int i = 0; i < campos.size(); ++i) cl->SetItemArrayCampoTabla(i, campos[i], campos[i], 10);
    cl->AbrirRecordsetPrincipal();
    cl->pfGrillaPrincipal = v->grilla;
    Func_NalvoABM::CargaGrillaConsulta(*cl);
    if (version == 2) {
      v->CargarControlesLocal();
      cl->GetCamposINSERT();
    } else {
      cl->pfsCamposINSERT = campos.join(',');
      cl->pfiCantControlesEditables = int(campos.size());
      v->VisualizarDatosLocal();
    }
    cl->TitularForm(true);
    v->show();
    v->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(v));
    v->llamadas.clear();
  }

  // Whether another session can take the row's lock at once: nobody holds it.
  bool filaLibre(const QString& condicion) {
    auto otra = base->conectar(QStringLiteral("DEMO"), claveBase(QStringLiteral("DEMO")));
    const bool libre = !Func_NalvoOracle::BloquearTabla(QStringLiteral("owner_nalvo.qmb_prueba_abm"), QStringLiteral("*"),
                                                        condicion, false, otra.get());
    // Given back at once: a closed session's locks outlive it for a moment.
    otra->ejecutar(QStringLiteral("ROLLBACK"));
    return libre;
  }
  // What the table holds for a row, as committed.
  static QString nombreGuardado(int codigo) {
    return escalar(QStringLiteral("SELECT nombre FROM owner_nalvo.qmb_prueba_abm WHERE codigo=%1").arg(codigo));
  }

  GuionInteraccion guion;
  QPointer<VentanaEdicion> v;
  std::unique_ptr<ClaseForm> cl;
};

}  // namespace pruebas
