// The withdrawal of cheque vouchers at the counter (menu task 176) as a
// clerk records it: the filter opens with the window, the vouchers it
// chooses are listed, "Modificar" locks exactly those, each withdrawal
// date is entered in the item window and "Grabar" commits them all, while
// "Cancelar" undoes them all. Bad dates are refused and write nothing.

#include "support/EsperaProcesos.h"
#include "treasury/BasePagadores.h"

#include "treasury/common/LanzadoresTesoreria.h"
#include "treasury/refunds/TareasDevoluciones.h"
#include "treasury/refunds/frmFiltroRetiroComprob.h"
#include "treasury/refunds/frmRetiroComprob.h"
#include "treasury/refunds/frmRetiroComprobItems.h"

#include <QCheckBox>

namespace {

using pruebas::B;
using pruebas::BasePagadores;

// Unwithdrawn manual cheques registered in January.
const char* const kCondicion =
    " origen_tipo = 'CM' AND fecha_de_retiro IS NULL AND fecha_de_registro BETWEEN '2026-01-01' AND '2026-01-31'";

class RetiroComprobantes : public BasePagadores {
 protected:
  void SetUp() override {
    BasePagadores::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CodUsuario = escalar(QStringLiteral("SELECT cod_usuario FROM owner_nalvo.usuarios WHERE usuario='DEMO'")).toInt();
    TareasDevoluciones::RegistrarVentanas();
    Glob_QMB::RegistrarEnDespachador();
  }

  // The filter, as the clerk fills it: manual cheques not withdrawn,
  // registered in January.
  void filtroDeEnero() {
    guion->guionesModales.push_back([](QDialog& d) {
      auto* f = qobject_cast<frmFiltroRetiroComprob*>(&d);
      EXPECT_TRUE(f) << d.objectName().toStdString();
      if (!f) return 0;
      f->show();
      // Every opening starts with nothing ticked.
      for (QCheckBox* c : f->Check) EXPECT_FALSE(c->isChecked());
      for (int i : {0, 1, 2}) f->Check[size_t(i)]->click();
      f->CboDesde[0]->setCurrentIndex(f->CboDesde[0]->findText(QStringLiteral("Cheque Manual")));
      f->CboDesde[1]->setCurrentIndex(f->CboDesde[1]->findText(QStringLiteral("No")));
      f->DtbDesde[0]->setValue(QDate(2026, 1, 1));
      f->DtbHasta[0]->setValue(QDate(2026, 1, 31));
      QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
      return d.result();
    });
  }
  // The date the clerk enters for one voucher, then Grabar.
  void fechaDeRetiro(const QDate& fecha) {
    guion->guionesModales.push_back([fecha](QDialog& d) {
      auto* v = qobject_cast<frmRetiroComprobItems*>(&d);
      EXPECT_TRUE(v) << d.objectName().toStdString();
      if (!v) return 0;
      v->show();
      EXPECT_TRUE(v->Dtb[5]->isEnabled());
      v->Dtb[5]->setValue(fecha);
      QTest::mouseClick(v->boton(BotonEstandar::CmdGrabar), Qt::LeftButton);
      return 0;
    });
  }
  // Task 176 from the menu: the window and its filter open; the clerk works.
  void abrirRetiro(std::function<void(frmRetiroComprob&)> usuario) {
    bool abierta = false;
    guion->guionesModales.push_back([this, &abierta, usuario](QDialog& d) {
      auto* v = qobject_cast<frmRetiroComprob*>(&d);
      EXPECT_TRUE(v) << d.objectName().toStdString();
      if (!v) return 0;
      abierta = true;
      v->show();
      // The filter opens as soon as the window shows: wait until the clerk
      // has answered it (offscreen, the window need not become active again).
      EXPECT_TRUE(QTest::qWaitFor([this] { return guion->guionesModales.empty(); }, pruebas::kEsperaProceso))
          << "the filter did not open";
      usuario(*v);
      if (v->isVisible() && v->boton(B::CmdCerrar)->isEnabled()) QTest::mouseClick(v->boton(B::CmdCerrar), Qt::LeftButton);
      return 0;
    });
    filtroDeEnero();
    CodFormularioActual = QStringLiteral("176");
    Despachador::Despachar(176);
    EXPECT_TRUE(abierta) << guion->textos().join('|').toStdString();
  }
  static int filas(frmRetiroComprob& v) { return v.Grilla()->model() ? v.Grilla()->model()->rowCount() : 0; }
  static QString retiros() {
    return escalar(QStringLiteral("SELECT coalesce(string_agg(nro_orden || '=' || coalesce(fecha_de_retiro::date::text, '-'), "
                                  "',' ORDER BY nro_orden), '') FROM owner_nalvo.comprobantes WHERE origen_tipo IN ('CM','CA')"));
  }
};

TEST_F(RetiroComprobantes, LasFechasSeGrabanJuntasYCancelarLasDeshace) {
  const int esperadas = escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_vis_retirocomprob WHERE ") +
                                QString::fromLatin1(kCondicion))
                            .toInt();
  ASSERT_GT(esperadas, 0);
  const QString antes = retiros();
  const QDate dia(2026, 2, 2);
  abrirRetiro([&](frmRetiroComprob& v) {
    ASSERT_EQ(filas(v), esperadas);
    EXPECT_TRUE(v.boton(B::CmdModificar)->isEnabled());
    QTest::mouseClick(v.boton(B::CmdModificar), Qt::LeftButton);
    EXPECT_EQ(v.iModoEdicion, 2);
    EXPECT_FALSE(v.boton(B::CmdCerrar)->isEnabled());
    // One date per voucher listed; the list stays as the filter chose it.
    for (int i = 0; i < esperadas; ++i) {
      fechaDeRetiro(dia);
      QTest::mouseClick(v.CmdModificarItem, Qt::LeftButton);
    }
    QTest::mouseClick(v.boton(B::CmdGrabar), Qt::LeftButton);
    EXPECT_EQ(v.iModoEdicion, 0);
  });
  EXPECT_TRUE(guion->guionesModales.empty());
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.comprobantes WHERE fecha_de_retiro = '2026-02-02'")),
            QString::number(esperadas));
  const QString grabadas = retiros();
  EXPECT_NE(grabadas, antes);

  // A second round given up: nothing changes.
  abrirRetiro([&](frmRetiroComprob& v) {
    // The same filter now finds them withdrawn: nothing listed.
    EXPECT_EQ(filas(v), 0);
  });
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.comprobantes SET fecha_de_retiro = NULL WHERE fecha_de_retiro = '2026-02-02'"));
  abrirRetiro([&](frmRetiroComprob& v) {
    QTest::mouseClick(v.boton(B::CmdModificar), Qt::LeftButton);
    fechaDeRetiro(QDate(2026, 2, 3));
    QTest::mouseClick(v.CmdModificarItem, Qt::LeftButton);
    guion->respuestasMensaje = {plataforma::RespSi};  // "¿Cancela la modificación?"
    QTest::mouseClick(v.boton(B::CmdCancel), Qt::LeftButton);
    EXPECT_EQ(v.iModoEdicion, 0);
  });
  EXPECT_EQ(retiros(), antes);
}

TEST_F(RetiroComprobantes, UnaFechaVaciaOFuturaSeRechazaSinEscribir) {
  const QString antes = retiros();
  const QDate hoy = QDate::fromString(escalar(QStringLiteral("SELECT current_date")), Qt::ISODate);
  struct Caso {
    QDate fecha;
    int mensaje;
  };
  for (const Caso& c : {Caso{QDate(), 169}, Caso{hoy.addDays(1), 184}}) {
    guion->registros.clear();
    abrirRetiro([&](frmRetiroComprob& v) {
      QTest::mouseClick(v.boton(B::CmdModificar), Qt::LeftButton);
      fechaDeRetiro(c.fecha);
      QTest::mouseClick(v.CmdModificarItem, Qt::LeftButton);
      QTest::mouseClick(v.boton(B::CmdGrabar), Qt::LeftButton);
    });
    const QString inicio = mensaje(c.mensaje).section('@', 0, 0);
    const QStringList vistos = guion->textos();
    EXPECT_TRUE(std::any_of(vistos.begin(), vistos.end(),
                            [&](const QString& t) { return t.startsWith(inicio); }))
        << c.mensaje << ": " << guion->textos().join('|').toStdString();
    EXPECT_EQ(retiros(), antes);
  }
}

TEST_F(RetiroComprobantes, UnRangoInvertidoLoRechazaElFiltroYCancelarNoListaNada) {
  bool sigueAbierto = false;
  bool abierta = false;
  guion->guionesModales.push_back([&](QDialog& d) {
    auto* v = qobject_cast<frmRetiroComprob*>(&d);
    if (!v) return 0;
    abierta = true;
    v->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return guion->guionesModales.empty(); }, pruebas::kEsperaProceso));
    // The filter given up: nothing listed, nothing to modify.
    EXPECT_EQ(filas(*v), 0);
    EXPECT_FALSE(v->boton(B::CmdModificar)->isEnabled());
    EXPECT_FALSE(v->CmdDetalleItem->isEnabled());
    QTest::mouseClick(v->boton(B::CmdCerrar), Qt::LeftButton);
    return 0;
  });
  guion->guionesModales.push_back([&](QDialog& d) {
    auto* f = qobject_cast<frmFiltroRetiroComprob*>(&d);
    EXPECT_TRUE(f);
    if (!f) return 0;
    f->show();
    f->Check[2]->click();
    f->DtbDesde[0]->setValue(QDate(2026, 1, 31));
    f->DtbHasta[0]->setValue(QDate(2026, 1, 1));
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    sigueAbierto = f->isVisible();
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CmdCancelar")), Qt::LeftButton);
    return 0;
  });
  CodFormularioActual = QStringLiteral("176");
  Despachador::Despachar(176);
  EXPECT_TRUE(abierta);
  EXPECT_TRUE(sigueAbierto);
  EXPECT_TRUE(guion->textos().join('|').contains(mensaje(183).section('@', 0, 0).trimmed()))
      << guion->textos().join('|').toStdString();
}

TEST_F(RetiroComprobantes, ModificarBloqueaSoloLoListado) {
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("PC-CAJA2"));
  const QString listado = escalar(QStringLiteral("SELECT min(nro_orden) FROM owner_nalvo.qmb_vis_retirocomprob WHERE ") +
                                  QString::fromLatin1(kCondicion));
  // A voucher of another month, not in the list.
  const QString otroMes = escalar(QStringLiteral(
      "SELECT min(nro_orden) FROM owner_nalvo.comprobantes WHERE origen_tipo='CM' AND fecha_de_registro >= '2026-02-01'"));
  auto bloquea = [&otra](const QString& nro) {
    const bool ok = otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.comprobantes WHERE nro_orden=") + nro +
                                  QStringLiteral(" FOR UPDATE NOWAIT"));
    otra.ejecutar(QStringLiteral("ROLLBACK"));
    return ok;
  };
  abrirRetiro([&](frmRetiroComprob& v) {
    QTest::mouseClick(v.boton(B::CmdModificar), Qt::LeftButton);
    ASSERT_EQ(v.iModoEdicion, 2);
    EXPECT_FALSE(bloquea(listado));
    EXPECT_TRUE(bloquea(otroMes));
    guion->respuestasMensaje = {plataforma::RespSi};
    QTest::mouseClick(v.boton(B::CmdCancel), Qt::LeftButton);
  });
  // Another clerk holding a listed voucher: "Modificar" is refused at once.
  ASSERT_TRUE(otra.ejecutar(QStringLiteral("SELECT 1 FROM owner_nalvo.comprobantes WHERE nro_orden=") + listado +
                            QStringLiteral(" FOR UPDATE")));
  guion->registros.clear();
  abrirRetiro([&](frmRetiroComprob& v) {
    QTest::mouseClick(v.boton(B::CmdModificar), Qt::LeftButton);
    EXPECT_EQ(v.iModoEdicion, 0);
  });
  EXPECT_TRUE(guion->textos().contains(mensaje(59))) << guion->textos().join('|').toStdString();
  otra.ejecutar(QStringLiteral("ROLLBACK"));
}

}  // namespace
