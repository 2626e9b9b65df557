// The garnishments window of menu task 141 over the demo: a garnishment
// numbered and saved with its court and amount, the cancel that asks
// nothing, the deactivation with date and reason, and the card of the
// garnishments of its beneficiary.

#include "BasePagadores.h"

#include "platform/informes/MotorInforme.h"
#include "reports/Func_NalvoImpresion.h"
#include "treasury/payees/frmEmbargos.h"

namespace pruebas {
namespace {

class Embargos : public BasePagadores {
 protected:
  void abrirEmbargos(std::function<void(frmEmbargos&)> usuario) { abrir<frmEmbargos>(141, std::move(usuario)); }
  static QString fila(const QString& codigo, const QString& columnas) {
    return filaDe(QStringLiteral("embargos"), QStringLiteral("cod_emb"), codigo, columnas);
  }
  static QString dominio() { return valorDominio(QStringLiteral("EMBARGO\\")); }
};

TEST_F(Embargos, SeNumeraSeGrabaSeDaDeBajaYSuFichaEsLaDeSuBeneficiario) {
  const QString numero = dominio();
  QDate propuesta;
  int paginas = -1;
  abrirEmbargos([&](frmEmbargos& v) {
    // Giving an addition up asks nothing: the window empties and the
    // beneficiary's code takes the focus.
    pulsar(v, B::CmdAgregar);
    codigo(v, 0, QStringLiteral("117"));
    pulsar(v, B::CmdCancel);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.Mtb.value(0)->Text(), QString());
    EXPECT_TRUE(tieneFoco(v.Mtb.value(1)));

    pulsar(v, B::CmdAgregar);

    codigo(v, 0, QStringLiteral("117"));
    codigo(v, 1, QStringLiteral("17"));
    ASSERT_TRUE(tieneFoco(v.Mtb.value(3)));
    escribir(v.Mtb.value(3), QStringLiteral("Perez, Ana c/ Mantenimiento Urbano S.R.L. s/ Cobro"));
    v.Ctb.value(4)->setText(QStringLiteral("1"));
    v.Mtb.value(5)->setText(QStringLiteral("Secretaría Única"));
    v.Mtb.value(6)->setText(QStringLiteral("Oficio Nº 101/2026"));
    v.Cbo.value(9)->setCurrentIndex(0);
    guion->registros.clear();
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("El Monto embargado no puede ser 0"));
    EXPECT_EQ(v.Tabs->currentIndex(), 2);
    v.Nbx.value(22)->setText(QStringLiteral("2500"));
    EXPECT_EQ(v.Nbx.value(28)->Value(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("2500")));
    pulsar(v, B::CmdGrabar);
    ASSERT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.Mtb.value(2)->Text(), numero);
    EXPECT_FALSE(v.CmdModiPrioridad->isEnabled());

    // Giving a modification up asks nothing either; the code keeps the focus.
    guion->registros.clear();
    pulsar(v, B::CmdModificar);
    ASSERT_TRUE(v.cl->IsModificando());
    pulsar(v, B::CmdCancel);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(tieneFoco(v.Mtb.value(2)));
    EXPECT_EQ(v.Mtb.value(2)->Text(), numero);

    // The card selects by supplier and beneficiary: this garnishment and
    // beneficiary 17's other two (3, and 6 settled by cancellation 4), a
    // page each.
    guion->guionesModales.push_back([&](QDialog&) {
      paginas = Func_NalvoImpresion::RptActivo().cantidadPaginas();
      return 0;
    });
    pulsar(v, B::CmdImprimir);
    EXPECT_EQ(paginas, 3);

    guion->respuestasMensaje = {plataforma::RespSi};
    guion->guionesModales.push_back(bajaCon(QStringLiteral("7"), &propuesta));
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(lista(v.Cbo.value(9)), QStringLiteral("Baja"));
    EXPECT_FALSE(habilitado(v, B::CmdModificar));
    EXPECT_EQ(v.Tabs->currentIndex(), 0);
  });
  EXPECT_EQ(dominio(), QString::number(numero.toInt() + 1));
  EXPECT_EQ(fila(numero, QStringLiteral("cod_prov,cod_ben,juzgado,impo_embargado,impo_cancelado,leyenda,situacion,"
                                        "motivo,fecha_situacion::date")),
            QStringLiteral("117|17|1|2500.00|0.00|N|B|7|") + propuesta.toString(Qt::ISODate));
  EXPECT_TRUE(libres(QStringLiteral("semaforo"), QStringLiteral("codigo='QMB_SECUENCIAS_EMBARGOS'")));
}

TEST_F(Embargos, UnEmbargoSeEncuentraPorSuCodigoConSuBeneficiario) {
  abrirEmbargos([&](frmEmbargos& v) {
    codigo(v, 2, QStringLiteral("4"));
    EXPECT_EQ(v.Mtb.value(0)->Text(), QStringLiteral("119"));
    EXPECT_EQ(v.Mtb.value(27)->Text(), QStringLiteral("Recolección Ambiental S.A."));
    EXPECT_EQ(lista(v.Cbo.value(9)), QStringLiteral("Baja"));
    for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdImprimir}) EXPECT_FALSE(habilitado(v, b)) << nombreBoton(b);
    codigo(v, 2, QStringLiteral("77"));
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("El código de Embargo ingresado no existe."));
    EXPECT_EQ(v.Mtb.value(3)->Text(), QString());
    EXPECT_EQ(v.Mtb.value(2)->Text(), QStringLiteral("77"));
  });
}

}  // namespace
}  // namespace pruebas
