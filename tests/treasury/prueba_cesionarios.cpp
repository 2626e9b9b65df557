// The assignees window of menu task 159 over the demo: who may receive an
// assignment, the amount ceded and its balance, numbering with the default
// priority, the deactivation of the priority holder, and an addition
// refused when another clerk deactivates its beneficiary meanwhile.

#include "BasePagadores.h"

#include "startup/FyG_Nalvo.h"
#include "support/BaseDePruebas.h"
#include "treasury/payees/frmCesionarios.h"

#include <QCheckBox>

namespace pruebas {
namespace {

// Drives the assignees window with scripted clerks and checks the outcome both on its controls and
// in the cesionarios rows. A test hands abrirCesionarios a lambda that works the window; checks on
// controls belong inside it, checks on stored rows mostly after it. Replies to message boxes and
// scripts for modal windows are queued in guion before the click that needs them, and the texts
// shown are read back from it. An ASSERT that fails inside the lambda leaves just the lambda, so
// the code after the call still runs.
class Cesionarios : public BasePagadores {
 protected:
  void abrirCesionarios(std::function<void(frmCesionarios&)> usuario) {
    abrir<frmCesionarios>(159, std::move(usuario));
  }
  // Reads columns of the assignee numbered codigo, joined by '|'. The list goes into SQL, so
  // expressions such as coalesce(prioridad::text,'-') work too.
  static QString fila(const QString& codigo, const QString& columnas) {
    return filaDe(QStringLiteral("cesionarios"), QStringLiteral("cod_ces"), codigo, columnas);
  }
  // The counter holds the next number to give, not the last one given: a value read before an
  // addition is the number that addition receives.
  static QString dominio() { return valorDominio(QStringLiteral("CESIONARIO\\")); }
  // Fills an assignee of beneficiary `ben` of supplier `prov` with the
  // amount given, ready to save.
  static void llenar(frmCesionarios& v, const QString& prov, const QString& ben, const QString& nombre,
                     const QString& monto) {
    // The order matters: the beneficiary box is closed until a supplier is accepted, and the name
    // box until a beneficiary is.
    pulsar(v, B::CmdAgregar);
    codigo(v, 0, prov);
    codigo(v, 1, ben);
    escribir(v.Mtb.value(3), nombre);
    v.Cbo.value(7)->setCurrentIndex(0);
    v.Nbx.value(30)->setText(monto);
  }
  // Adds it; returns its number.
  QString agregar(frmCesionarios& v, const QString& prov, const QString& ben, const QString& nombre,
                  const QString& monto) {
    llenar(v, prov, ben, nombre, monto);
    pulsar(v, B::CmdGrabar);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. After a failed save the caller still gets whatever the number box shows.
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
    return v.Mtb.value(2)->Text();
  }
};

TEST_F(Cesionarios, SoloSeCedeDeUnBeneficiarioHabilitadoDeUnProveedorQueLoAdmite) {
  // Supplier 141 is inserted without beneficiaries, which gives the third case below a supplier
  // that exists and is refused for that reason alone.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.proveedores (cod_prov, razon_social, tipo_prov, cuit, cod_iva, fecha_alta, cod_estado)"
      " VALUES (141, 'Proveedor Nuevo S.A.', 2, '30-71234567-2', 1, '2026-01-05', 0)"));
  struct Caso {
    const char* proveedor;
    QString texto;
  };
  const std::vector<Caso> proveedores = {
      {"113", QStringLiteral("El proveedor (dado de Baja) no admite datos de Cesionario.")},
      {"900", QStringLiteral("El proveedor (Interno) no admite datos de Cesionario.")},
      {"141", QStringLiteral("El Proveedor no tiene Beneficiarios")},
      {"999", QStringLiteral("El código de Proveedor ingresado no existe.")},
  };
  abrirCesionarios([&](frmCesionarios& v) {
    EXPECT_TRUE(tieneFoco(v.Mtb.value(0)));
    pulsar(v, B::CmdAgregar);
    ASSERT_TRUE(v.cl->IsAgregando());
    EXPECT_FALSE(v.Mtb.value(1)->isEnabled());
    EXPECT_FALSE(v.Tabs->isEnabled());
    for (const Caso& c : proveedores) {
      SCOPED_TRACE(c.proveedor);
      // Cleared on each turn so that value(0) is this supplier's message and not one left by the
      // previous case.
      guion->registros.clear();
      codigo(v, 0, QString::fromLatin1(c.proveedor));
      EXPECT_EQ(guion->textos().value(0), c.texto);
      EXPECT_FALSE(v.Mtb.value(1)->isEnabled());
      EXPECT_TRUE(tieneFoco(v.Mtb.value(0)));
    }
    codigo(v, 0, QStringLiteral("101"));
    ASSERT_TRUE(v.Mtb.value(1)->isEnabled());
    // Once supplier 101 is accepted its box closes, so the supplier cannot change under a
    // beneficiary chosen for it.
    EXPECT_FALSE(v.Mtb.value(0)->isEnabled());
    // Cleared once for two refusals: beneficiary 39 leaves text 0 and beneficiary 2 leaves text 1.
    guion->registros.clear();
    codigo(v, 1, QStringLiteral("39"));
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("El beneficiario se encuentra en situación Baja."));
    codigo(v, 1, QStringLiteral("2"));
    EXPECT_EQ(guion->textos().value(1), QStringLiteral("El Beneficiario no pertenece al Proveedor seleccionado."));
    EXPECT_FALSE(v.Mtb.value(3)->isEnabled());
    codigo(v, 1, QStringLiteral("34"));
    EXPECT_TRUE(tieneFoco(v.Mtb.value(3)));
    EXPECT_TRUE(v.Tabs->isEnabled());
    EXPECT_FALSE(v.Nbx.value(31)->isEnabled());
    // Cancelling an addition asks for confirmation, so the answer has to be queued before the
    // click.
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdCancel);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_TRUE(tieneFoco(v.Mtb.value(1)));
  });
}

TEST_F(Cesionarios, ElPrimeroTomaLaPrioridadYSuBajaLaReasigna) {
  // Read before the window opens, since both additions move the counter: with N here, the
  // assignees get N and N+1 and the counter ends at N+2.
  const QString primero = dominio();
  QString uno, dos;
  QStringList ofrecidos;
  abrirCesionarios([&](frmCesionarios& v) {
    // An amount ceded of 0 is refused on its page; the balance follows it.
    pulsar(v, B::CmdAgregar);
    codigo(v, 0, QStringLiteral("105"));
    codigo(v, 1, QStringLiteral("36"));
    escribir(v.Mtb.value(3), QStringLiteral("Banco del Litoral S.A."));
    v.Cbo.value(7)->setCurrentIndex(0);
    // No amount has been typed yet, so the save finds 0, brings forward the page at index 3 and
    // keeps the entry open for correction.
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("El Monto Cedido debe ser mayor que 0"));
    EXPECT_EQ(v.Tabs->currentIndex(), 3);
    EXPECT_TRUE(v.cl->IsAgregando());
    v.Nbx.value(30)->setText(QStringLiteral("1500.5"));
    // The balance is already right before saving: 1500.5 ceded less nothing cancelled. Comparing
    // decimals keeps the check independent of how the box formats the number.
    EXPECT_EQ(v.Nbx.value(36)->Value(), plataforma::Decimal::desdeTextoOCero(QStringLiteral("1500.5")));
    pulsar(v, B::CmdGrabar);
    ASSERT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
    uno = v.Mtb.value(2)->Text();
    EXPECT_EQ(v.Mtb.value(6)->Text(), QStringLiteral("1"));
    EXPECT_TRUE(v.ChkPrioridad->isChecked());
    // A second assignee of the same beneficiary 36 gets no priority, because the first one holds
    // it; its priority box stays blank.
    dos = agregar(v, QStringLiteral("105"), QStringLiteral("36"), QStringLiteral("Mutual Villa Serena"),
                  QStringLiteral("800"));
    EXPECT_EQ(v.Mtb.value(6)->Text(), QString());
    EXPECT_TRUE(v.CmdModiPrioridad->isEnabled());

    // The holder deactivated: the user picks the new holder.
    codigo(v, 2, uno);
    guion->registros.clear();
    // Two messages are answered in order: the confirmation of the deactivation, then the notice
    // that the priority must be reassigned.
    guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespAceptar};
    // Modal scripts are used in the order queued: first the deactivation with reason 6, then the
    // picker, which chooses dos and notes in ofrecidos what it was offered.
    guion->guionesModales.push_back(bajaCon(QStringLiteral("6")));
    guion->guionesModales.push_back(elegir(dos, &ofrecidos));
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(guion->textos().value(1), QStringLiteral("Debe reasignar la Prioridad"));
    EXPECT_EQ(lista(v.Cbo.value(7)), QStringLiteral("Baja"));
  });
  EXPECT_EQ(uno, primero);
  EXPECT_EQ(dos, QString::number(primero.toInt() + 1));
  EXPECT_EQ(dominio(), QString::number(primero.toInt() + 2));
  // The assignee being deactivated is not offered as its own successor.
  EXPECT_EQ(ofrecidos, QStringList{dos});
  // CmdBorrar keeps the row: it passes to situation B with reason 6 and no priority, while the
  // amount ceded stays as it was.
  EXPECT_EQ(fila(uno, QStringLiteral("cod_prov,cod_ben,situacion,coalesce(prioridad::text,'-'),motivo,impo_cedido")),
            QStringLiteral("105|36|B|-|6|1500.50"));
  EXPECT_EQ(fila(dos, QStringLiteral("situacion,prioridad,impo_cancelado")), QStringLiteral("H|1|0.00"));
  EXPECT_TRUE(libres(QStringLiteral("cesionarios"), QStringLiteral("cod_ben=36")));
}

// A clerk adds an assignee of beneficiary 36 while another clerk, on his
// own connection, deactivates 36 with the deactivation's statements (its
// lock, then the row in situation B). Whether he commits before the save
// or while the save waits for the row he holds, the save is refused with
// the window's message for a deactivated beneficiary and writes nothing.
TEST_F(Cesionarios, ElAltaSeRechazaSiSuBeneficiarioSeDaDeBajaMientrasTanto) {
  auto otra = base->conectar(QStringLiteral("DEMO"), claveBase(QStringLiteral("DEMO")));
  ASSERT_TRUE(otra);
  // The coalesce calls are needed because || with a NULL gives NULL; an enabled beneficiary
  // without date or reason reads 'H--'.
  const QString antes = QStringLiteral("SELECT situacion || coalesce(fecha_situacion::text, '-') ||"
                                       " coalesce(motivo::text, '-') FROM owner_nalvo.beneficiarios WHERE cod_ben=36");
  ASSERT_EQ(escalar(antes), QStringLiteral("H--"));
  const QString cuantos = escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.cesionarios"));
  const QString numero = dominio();
  for (const bool espera : {false, true}) {
    SCOPED_TRACE(espera ? "la baja se confirma mientras el alta espera" : "la baja se confirma antes de grabar");
    abrirCesionarios([&](frmCesionarios& v) {
      // Filled while 36 is still enabled, so the window accepts it on entry and the refusal has to
      // come from the save itself.
      llenar(v, QStringLiteral("105"), QStringLiteral("36"), QStringLiteral("Banco del Litoral S.A."),
             QStringLiteral("1500"));
      // NOWAIT makes this fail at once, instead of hanging the test, if the window already held
      // the beneficiary's row while the clerk types.
      for (const char* paso : {"SELECT cod_ben FROM owner_nalvo.beneficiarios WHERE cod_ben=36 FOR UPDATE NOWAIT",
                               "UPDATE owner_nalvo.beneficiarios SET situacion='B', fecha_situacion=current_date,"
                               " motivo=1, prioridad=NULL WHERE cod_ben=36"})
        ASSERT_TRUE(otra->ejecutar(QString::fromLatin1(paso))) << otra->ultimoError().mensaje.toStdString();
      guion->registros.clear();
      if (espera) {
        // Gives the save's wait up to 60 seconds, so that the session's own timeout does not end
        // it before the other clerk commits. SET LOCAL lasts until the current transaction ends.
        ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(QStringLiteral("SET LOCAL lock_timeout = '60s'")));
        // The click does not return while the save waits, so it is passed as a callback and the
        // commit is made while it is still running.
        EXPECT_TRUE(ConfirmarAlEsperar(*otra, ConexionPrincipal->pidServidor(), [&] { pulsar(v, B::CmdGrabar); }));
      } else {
        ASSERT_TRUE(otra->ejecutar(QStringLiteral("COMMIT")));
        pulsar(v, B::CmdGrabar);
      }
      // The whole list is compared, so a lock error shown besides the refusal would fail the test.
      EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("El beneficiario se encuentra en situación Baja.")});
      EXPECT_TRUE(v.cl->IsAgregando());
      EXPECT_EQ(v.Mtb.value(2)->Text(), QString());
      guion->respuestasMensaje = {plataforma::RespSi};
      pulsar(v, B::CmdCancel);
    });
    // Has no effect after a commit, but if an ASSERT left the lambda early it frees the row, which
    // the UPDATE below would otherwise wait for.
    otra->ejecutar(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.cesionarios")), cuantos);
    EXPECT_EQ(dominio(), numero);
    EXPECT_TRUE(libres(QStringLiteral("beneficiarios"), QStringLiteral("cod_ben=36")));
    // The other clerk's deactivation was really committed. Without this the second turn would find
    // 36 already in situation B and be refused on entry, never reaching the save.
    ejecutarAdmin(QStringLiteral(
        "UPDATE owner_nalvo.beneficiarios SET situacion='H', fecha_situacion=NULL, motivo=NULL WHERE cod_ben=36"));
    EXPECT_EQ(escalar(antes), QStringLiteral("H--"));
  }
}

// The same deactivation left open (its window kept up, human time): the
// assignee's save waits no longer than the session's lock timeout, is told
// the row is busy (59), writes nothing and leaves the window adding.
TEST_F(Cesionarios, ElAltaNoEsperaSinFinUnaBajaQueQuedaAbierta) {
  auto otra = base->conectar(QStringLiteral("DEMO"), claveBase(QStringLiteral("DEMO")));
  ASSERT_TRUE(otra);
  const QString cuantos = escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.cesionarios"));
  const QString numero = dominio();
  // Taken from the errors table, so the check follows the stored wording of message 59.
  const QString ocupado = escalar(QStringLiteral("SELECT mensaje FROM owner_nalvo.errores_vb WHERE codigo_error=59"));
  abrirCesionarios([&](frmCesionarios& v) {
    llenar(v, QStringLiteral("105"), QStringLiteral("36"), QStringLiteral("Banco del Litoral S.A."),
           QStringLiteral("1500"));
    ASSERT_TRUE(otra->ejecutar(
        QStringLiteral("SELECT cod_ben FROM owner_nalvo.beneficiarios WHERE cod_ben=36 FOR UPDATE NOWAIT")));
    guion->registros.clear();
    // No lock_timeout is set here, unlike in the previous test: the click returns when the
    // session's own limit runs out.
    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(guion->textos().contains(ocupado)) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(v.cl->IsAgregando());
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdCancel);
  });
  // The row stays locked until here, so the save could not have succeeded by finding it released.
  otra->ejecutar(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.cesionarios")), cuantos);
  EXPECT_EQ(dominio(), numero);
}

TEST_F(Cesionarios, ElSaldoEsLoCedidoMenosLoCancelado) {
  // A cancelled amount other than 0 makes the balance differ from the amount ceded; with 1000
  // ceded it would be 749.75.
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.cesionarios SET impo_cancelado = 250.25 WHERE cod_ces = 3"));
  const QString esperado =
      escalar(QStringLiteral("SELECT impo_cedido - impo_cancelado FROM owner_nalvo.cesionarios WHERE cod_ces=3"));
  abrirCesionarios([&](frmCesionarios& v) {
    // Enter in the beneficiary code brings its supplier, then the assignee.
    codigo(v, 1, QStringLiteral("17"));
    EXPECT_EQ(v.Mtb.value(0)->Text(), QStringLiteral("117"));
    EXPECT_EQ(v.Mtb.value(35)->Text(), QStringLiteral("Mantenimiento Urbano S.R.L."));
    EXPECT_TRUE(tieneFoco(v.Mtb.value(2)));
    codigo(v, 2, QStringLiteral("3"));
    EXPECT_EQ(v.Nbx.value(36)->Value(), plataforma::Decimal::desdeTextoOCero(esperado));
    EXPECT_EQ(v.Cbo.value(7)->count(), 3);
    pulsar(v, B::CmdModificar);
    // The situation list has three entries while browsing and two while modifying, so an index
    // valid in one mode may not fit the other.
    EXPECT_EQ(v.Cbo.value(7)->count(), 2);
    EXPECT_FALSE(v.Nbx.value(31)->isEnabled());
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdCancel);
    // Cancelling a modification returns the focus to the assignee's number, whereas cancelling an
    // addition leaves it on the beneficiary's code.
    EXPECT_TRUE(tieneFoco(v.Mtb.value(2)));
  });
}

}  // namespace
}  // namespace pruebas
