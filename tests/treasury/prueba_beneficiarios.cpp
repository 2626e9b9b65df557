// The beneficiaries window of menu task 136 over the demo's suppliers:
// finding a beneficiary by its codes, the checks of a save, adding the
// first beneficiary of a supplier under the numbering lock, the priority
// change, the deactivation with its date and reason and the hand-over of
// the priority, and the record card.

#include "BasePagadores.h"

#include "platform/informes/MotorInforme.h"
#include "forms/Func_NalvoGeneral.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "treasury/payees/frmBeneficiarios.h"

#include <QCheckBox>

namespace pruebas {
namespace {

// Fixture for the tests of the beneficiaries window. A test opens the window with
// abrirBeneficiarios, and its callback plays the user: it types codes, presses buttons and loads
// into guion the answers and dialog scripts that the next action will need. What the window shows
// is checked inside the callback. What was stored is mostly checked after it, by reading rows with
// fila and testing with libres that no row lock is left.
class Beneficiarios : public BasePagadores {
 protected:
  // A failed ASSERT inside the callback leaves only the callback, so the checks a test makes after
  // this call still run.
  void abrirBeneficiarios(std::function<void(frmBeneficiarios&)> usuario) {
    abrir<frmBeneficiarios>(136, std::move(usuario));
  }
  // Gives the columns of one beneficiary joined by '|'. columnas goes in as SQL text, so
  // expressions work too: coalesce(prioridad::text,'-') makes a null priority readable as '-'.
  static QString fila(const QString& codigo, const QString& columnas) {
    return filaDe(QStringLiteral("beneficiarios"), QStringLiteral("cod_ben"), codigo, columnas);
  }
  // The counter that numbers new beneficiaries: its value is the code the next one gets. The
  // doubled backslash is a C++ escape, so the key ends in a single one.
  static QString dominio() { return valorDominio(QStringLiteral("BENEFICIARIO\\")); }
};

TEST_F(Beneficiarios, SeEncuentraPorSusCodigosYLoTecleadoBorraLoMostrado) {
  abrirBeneficiarios([&](frmBeneficiarios& v) {
    // Opened empty, the focus on the supplier code; only the codes are typed.
    EXPECT_TRUE(tieneFoco(v.Mtb.value(0)));
    EXPECT_FALSE(v.Mtb.value(2)->isEnabled());
    EXPECT_FALSE(habilitado(v, B::CmdModificar));
    EXPECT_FALSE(v.CmdModiPrioridad->isEnabled());
    EXPECT_TRUE(guion->textos().isEmpty());

    // Accepting a supplier code brings up the supplier's name and type and moves on to the
    // beneficiary code; no beneficiary is loaded yet.
    codigo(v, 0, QStringLiteral("101"));
    EXPECT_EQ(v.Mtb.value(46)->Text(), QStringLiteral("Construcciones del Litoral S.A."));
    EXPECT_EQ(lista(v.Cbo.value(47)), QStringLiteral("Contratista"));
    EXPECT_TRUE(tieneFoco(v.Mtb.value(1)));
    // Two of its beneficiaries are not deactivated: the priority can move.
    EXPECT_TRUE(v.CmdModiPrioridad->isEnabled());

    codigo(v, 1, QStringLiteral("34"));
    EXPECT_EQ(v.Mtb.value(2)->Text(), QStringLiteral("Ferreyra, Sergio Fabián"));
    EXPECT_EQ(lista(v.Cbo.value(5)), QStringLiteral("Habilitado"));
    // Checks only that the locality code was resolved to some description, not which one.
    EXPECT_EQ(v.Ctb.value(14)->TextCombo().isEmpty(), false);
    EXPECT_FALSE(v.ChkPrioridad->isChecked());
    for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdImprimir}) EXPECT_TRUE(habilitado(v, b)) << nombreBoton(b);
    // Finding a beneficiary does not open its fields; they stay locked until Modificar is pressed.
    EXPECT_FALSE(v.Mtb.value(2)->isEnabled());

    // A digit typed in the beneficiary code starts a new search.
    tecla(Qt::Key_Backspace);
    // The supplier code goes too, although the key went to the other code, so nothing of the old
    // beneficiary is left on screen to be modified by mistake.
    EXPECT_EQ(v.Mtb.value(0)->Text(), QString());
    EXPECT_EQ(v.Mtb.value(2)->Text(), QString());
    EXPECT_EQ(v.Mtb.value(46)->Text(), QString());
    EXPECT_FALSE(habilitado(v, B::CmdModificar));

    codigo(v, 1, QStringLiteral("999"));
    // value(0) yields an empty string when no message came, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("El código de Beneficiario ingresado no existe."));
    EXPECT_EQ(v.Mtb.value(1)->Text(), QStringLiteral("999"));
    EXPECT_FALSE(habilitado(v, B::CmdModificar));

    // A deactivated beneficiary is shown, but neither modified nor printed;
    // the holder of the priority shows it ticked.
    codigo(v, 1, QStringLiteral("39"));
    EXPECT_EQ(lista(v.Cbo.value(5)), QStringLiteral("Baja"));
    // The search used the beneficiary code alone; the supplier code was filled in from the
    // beneficiary found.
    EXPECT_EQ(v.Mtb.value(0)->Text(), QStringLiteral("101"));
    for (B b : {B::CmdModificar, B::CmdBorrar, B::CmdImprimir}) EXPECT_FALSE(habilitado(v, b)) << nombreBoton(b);
    codigo(v, 1, QStringLiteral("1"));
    EXPECT_TRUE(v.ChkPrioridad->isChecked());
    // Nobody may close the window while an edit is open.
    pulsar(v, B::CmdModificar);
    v.close();
    EXPECT_TRUE(v.isVisible());
    // Cancelling an edit asks for confirmation. The answer is loaded first because the question is
    // put and answered while pulsar is still running.
    guion->respuestasMensaje = {plataforma::RespSi};
    pulsar(v, B::CmdCancel);
    EXPECT_TRUE(habilitado(v, B::CmdCerrar));
  });
}

// Each wrong value stops the save with its message; nothing reaches the table.
TEST_F(Beneficiarios, LosChequeosDelGrabarDanSuMensaje) {
  // One refused save: nombre labels the failure trace, poner spoils the open edit, and mensaje is
  // the number of the message expected.
  struct Caso {
    const char* nombre;
    std::function<void(frmBeneficiarios&)> poner;
    int mensaje;
  };
  // Tomorrow is counted from the server's date, so a workstation clock that differs from the
  // server's cannot turn this into a valid date.
  const QDate manana = Func_NalvoGeneral::FechaServidor(false).date().addDays(1);
  // Each case spoils one thing only, so the first message shown can be put down to it.
  const std::vector<Caso> casos = {
      {"nombre vacío", [](frmBeneficiarios& v) { v.Mtb.value(2)->setText(QString()); }, 169},
      {"alta futura", [&](frmBeneficiarios& v) { v.Dtb.value(3)->setValue(manana); }, 184},
      {"motivo inexistente", [](frmBeneficiarios& v) { v.Ctb.value(7)->setText(QStringLiteral("ZZ")); }, 190},
      {"localidad inexistente", [](frmBeneficiarios& v) { v.Ctb.value(14)->setText(QStringLiteral("9999")); }, 191},
      {"CUIT incompleto",
       [](frmBeneficiarios& v) {
         // The type is valid here and only the number is short: 7 digits, where the complete one
         // in the next case has 11.
         v.Ctb.value(24)->setText(QStringLiteral("CUIT"));
         v.Mtb.value(25)->setText(QString());
         escribir(v.Mtb.value(25), QStringLiteral("2012345"));
       },
       91},
      {"CUIT sin tipo",
       [](frmBeneficiarios& v) {
         // The reverse case: a complete number with no type, refused with the same message as an
         // empty name.
         v.Ctb.value(24)->setText(QString());
         v.Mtb.value(25)->setText(QStringLiteral("20-12345678-9"));
       },
       169},
  };
  // Holds the columns the cases tamper with, for comparison once the window is closed.
  const QString antes = fila(QStringLiteral("35"), QStringLiteral("apynom,fecha_alta,motivo,loca_pos,tipo_doc11,num_doc11"));
  abrirBeneficiarios([&](frmBeneficiarios& v) {
    codigo(v, 1, QStringLiteral("35"));
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      // Without this, value(0) below would still be the message of an earlier case.
      guion->registros.clear();
      pulsar(v, B::CmdModificar);
      ASSERT_TRUE(v.cl->IsModificando());
      c.poner(v);
      // F5 saves, like the Grabar button. The refusal must leave the edit open, with the user
      // still modifying.
      tecla(Qt::Key_F5);
      EXPECT_TRUE(v.cl->IsModificando());
      // The stored text is cut at its first '@' and only its first 12 characters are compared, so
      // later parts of the shown message may differ from the stored one.
      const QString esperado = mensaje(c.mensaje).section('@', 0, 0);
      EXPECT_TRUE(guion->textos().value(0).startsWith(esperado.left(12)))
          << guion->textos().join('|').toStdString() << " / " << esperado.toStdString();
      // For the incomplete tax number the window must also bring the tab with index 2 to the
      // front.
      if (c.mensaje == 91) {
        EXPECT_EQ(v.Tabs->currentIndex(), 2);
      }
      // Leaving the edit drops the wrong value, so the next case starts again from the stored
      // data.
      guion->respuestasMensaje = {plataforma::RespSi};
      pulsar(v, B::CmdCancel);
      EXPECT_TRUE(v.cl->IsBuscando());
    }
    // With the whole tax number and its type, and neither, it passes.
    pulsar(v, B::CmdModificar);
    // This save does reach the table, yet the row must end up equal to the copy taken at the
    // start. The type and number must therefore be those beneficiary 35 already has in the demo
    // data.
    v.Ctb.value(24)->setText(QStringLiteral("CUIT"));
    v.Mtb.value(25)->setText(QStringLiteral("20-14618538-0"));
    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
  });
  EXPECT_EQ(fila(QStringLiteral("35"), QStringLiteral("apynom,fecha_alta,motivo,loca_pos,tipo_doc11,num_doc11")), antes);
}

TEST_F(Beneficiarios, ElPrimerBeneficiarioTomaLosDatosDelProveedorSuNumeroYLaPrioridad) {
  // Supplier 140 is created without beneficiaries, which makes the one added below its first. The
  // apostrophe in its name, doubled here for SQL, also has to survive the window's own save.
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.proveedores (cod_prov, razon_social, tipo_prov, cuit, cod_iva, fecha_alta, cod_estado,"
      " cod_postal, loca_postal, calle_postal, nro_postal, prov_postal, pais_postal)"
      " VALUES (140, 'Imprenta O''Higgins S.R.L.', 2, '30-71234567-1', 1, '2026-01-05', 0, '3016', 1, 'Sarmiento',"
      " '455', 21, 'Argentina')"));
  // Read before the add: this is the code the new beneficiary must receive.
  const QString numero = dominio();
  // A second session that plays another workstation and holds the numbering lock further on.
  auto& otra = abrirOtra(QStringLiteral("PC-OTRA"));
  abrirBeneficiarios([&](frmBeneficiarios& v) {
    // Without a supplier shown there is no add.
    ASSERT_TRUE(v.boton(B::CmdAgregar)->isVisible() && habilitado(v, B::CmdAgregar));
    pulsar(v, B::CmdAgregar);
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_TRUE(tieneFoco(v.Mtb.value(0)));

    codigo(v, 0, QStringLiteral("140"));
    EXPECT_EQ(v.Mtb.value(46)->Text(), QStringLiteral("Imprenta O'Higgins S.R.L.")) << guion->textos().join('|').toStdString();
    pulsar(v, B::CmdAgregar);
    ASSERT_TRUE(v.cl->IsAgregando()) << guion->textos().join('|').toStdString();
    // Only the supplier code is open until it is accepted again.
    EXPECT_EQ(v.Mtb.value(0)->Text(), QString());
    EXPECT_FALSE(v.Tabs->isEnabled());
    EXPECT_FALSE(v.Mtb.value(2)->isEnabled());
    EXPECT_EQ(v.Cbo.value(5)->count(), 2) << "no Baja while adding";
    // Accepting the supplier again copies its name and postal address into the new beneficiary:
    // Sarmiento, 455 and province 21 come from the row inserted above. The supplier code is then
    // locked for the rest of the add.
    codigo(v, 0, QStringLiteral("140"));
    EXPECT_TRUE(tieneFoco(v.Mtb.value(2)));
    EXPECT_TRUE(v.Tabs->isEnabled());
    EXPECT_FALSE(v.Mtb.value(0)->isEnabled());
    EXPECT_EQ(v.Mtb.value(2)->Text(), QStringLiteral("Imprenta O'Higgins S.R.L."));
    EXPECT_EQ(v.Mtb.value(9)->Text(), QStringLiteral("Sarmiento"));
    EXPECT_EQ(v.Mtb.value(10)->Text(), QStringLiteral("455"));
    EXPECT_EQ(v.Ctb.value(16)->Text(), QStringLiteral("21"));
    EXPECT_EQ(lista(v.Cbo.value(48)), QStringLiteral("No"));
    // The first entry of the list is the state stored as H, as the row read at the end shows.
    v.Cbo.value(5)->setCurrentIndex(0);

    // Another workstation saving a beneficiary: message 59, the edit goes on.
    ASSERT_TRUE(otra.ejecutar(QStringLiteral(
        "SELECT * FROM owner_nalvo.semaforo WHERE codigo='QMB_SECUENCIAS_BENEFICIARIOS' FOR UPDATE")));
    // The save needs the semaphore row that the other session has locked, so it gives up with the
    // message.
    pulsar(v, B::CmdGrabar);
    EXPECT_EQ(guion->textos().value(0), mensaje(59));
    EXPECT_TRUE(v.cl->IsAgregando());
    // No code is shown after the refused save.
    EXPECT_EQ(v.Mtb.value(1)->Text(), QString());
    // Frees the semaphore row; while it stayed locked, the second save would be refused like the
    // first.
    otra.ejecutar(QStringLiteral("ROLLBACK"));

    pulsar(v, B::CmdGrabar);
    EXPECT_TRUE(v.cl->IsBuscando()) << guion->textos().join('|').toStdString();
    EXPECT_EQ(v.Mtb.value(1)->Text(), numero);
    EXPECT_EQ(v.Mtb.value(4)->Text(), QStringLiteral("1"));
    // Back in search mode the list has its third state again.
    EXPECT_EQ(v.Cbo.value(5)->count(), 3);
  });
  EXPECT_EQ(fila(numero, QStringLiteral("cod_prov,apynom,prioridad,situacion,leyenda,calle")),
            QStringLiteral("140|Imprenta O'Higgins S.R.L.|1|H|N|Sarmiento"));
  // Two saves were tried but the counter moved by one, so the refused attempt used up no number.
  EXPECT_EQ(dominio(), QString::number(numero.toInt() + 1));
  EXPECT_TRUE(libres(QStringLiteral("semaforo"), QStringLiteral("codigo='QMB_SECUENCIAS_BENEFICIARIOS'")));
}

TEST_F(Beneficiarios, LaPrioridadPasaDeUnoAOtroDesdeElBoton) {
  QStringList ofrecidos;
  abrirBeneficiarios([&](frmBeneficiarios& v) {
    codigo(v, 1, QStringLiteral("38"));
    ASSERT_TRUE(v.CmdModiPrioridad->isEnabled());
    // The pick list is modal and runs inside the click, so its script must be queued beforehand.
    // It picks 38 and notes the codes offered.
    guion->guionesModales.push_back(elegir(QStringLiteral("38"), &ofrecidos));
    QTest::mouseClick(v.CmdModiPrioridad, Qt::LeftButton);
    EXPECT_EQ(v.Mtb.value(4)->Text(), QStringLiteral("1"));
    EXPECT_TRUE(v.ChkPrioridad->isChecked());
  });
  // The current holder, 22, is offered along with 38.
  EXPECT_EQ(ofrecidos, (QStringList{QStringLiteral("22"), QStringLiteral("38")}));
  // The former holder is left with a null priority, not a zero.
  EXPECT_EQ(fila(QStringLiteral("22"), QStringLiteral("coalesce(prioridad::text,'-')")), QStringLiteral("-"));
  EXPECT_EQ(fila(QStringLiteral("38"), QStringLiteral("prioridad")), QStringLiteral("1"));
  // No row of the supplier may stay locked, neither the old holder's nor the new one's.
  EXPECT_TRUE(libres(QStringLiteral("beneficiarios"), QStringLiteral("cod_prov=122")));
}

TEST_F(Beneficiarios, LaBajaDelTitularEntregaLaPrioridadEnUnaSolaTransaccion) {
  QDate propuesta;
  QStringList ofrecidos;
  abrirBeneficiarios([&](frmBeneficiarios& v) {
    // A beneficiary whose assignee is still enabled is refused at once.
    codigo(v, 1, QStringLiteral("1"));
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(guion->textos().value(0), QStringLiteral("Debe primero dar de Baja a todos sus Cesionarios"));
    EXPECT_TRUE(v.cl->IsBuscando());

    // Beneficiary 5 holds the priority of supplier 105, so its deactivation has to name a new
    // holder.
    codigo(v, 1, QStringLiteral("5"));
    guion->registros.clear();
    guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespAceptar};
    // Scripts are used in the order queued: first the dialog for date and reason, then the list of
    // candidates. The two answers above serve the confirmation and the notice about the priority.
    guion->guionesModales.push_back(bajaCon(QStringLiteral("1"), &propuesta));
    guion->guionesModales.push_back(elegir(QStringLiteral("36"), &ofrecidos));
    pulsar(v, B::CmdBorrar);
    ASSERT_EQ(guion->textos().size(), 2) << guion->textos().join('|').toStdString();
    EXPECT_TRUE(guion->textos().value(0).startsWith(QStringLiteral("¿Confirma la baja?")));
    EXPECT_TRUE(guion->textos().value(0).contains(QStringLiteral("el Beneficiario seleccionado")));
    EXPECT_EQ(guion->textos().value(1), QStringLiteral("Debe reasignar la Prioridad"));
    EXPECT_EQ(guion->titulos().value(1), QStringLiteral("Aviso"));
    EXPECT_TRUE(v.cl->IsBuscando());
    EXPECT_EQ(lista(v.Cbo.value(5)), QStringLiteral("Baja"));
    EXPECT_EQ(v.Mtb.value(4)->Text(), QString());
    EXPECT_FALSE(habilitado(v, B::CmdModificar));
  });
  // The date the dialog proposed is the server's, and the row below must carry that same date.
  EXPECT_EQ(propuesta, Func_NalvoGeneral::FechaServidor(false).date());
  // Unlike the priority button, this list leaves out the present holder, who is being deactivated.
  EXPECT_EQ(ofrecidos, QStringList{QStringLiteral("36")});
  EXPECT_EQ(fila(QStringLiteral("5"), QStringLiteral("situacion,coalesce(prioridad::text,'-'),motivo,fecha_situacion::date")),
            QStringLiteral("B|-|1|") + propuesta.toString(Qt::ISODate));
  EXPECT_EQ(fila(QStringLiteral("36"), QStringLiteral("prioridad")), QStringLiteral("1"));
  EXPECT_TRUE(libres(QStringLiteral("beneficiarios"), QStringLiteral("cod_prov=105")));
}

TEST_F(Beneficiarios, UnaBajaSinNuevoTitularSeAbandonaEntera) {
  // Beneficiary 22 holds the priority of supplier 122, whose other
  // beneficiary (38) is enabled too (whatever an earlier test left).
  ejecutarAdmin(QStringLiteral("UPDATE owner_nalvo.beneficiarios SET prioridad = CASE cod_ben WHEN 22 THEN 1 END"
                               " WHERE cod_prov = 122"));
  // Taken after the reset above, whose CASE has no ELSE: 22 gets priority 1 and the supplier's
  // other rows get null.
  const QString antes = fila(QStringLiteral("22"), QStringLiteral("situacion,prioridad,coalesce(motivo,'-')"));
  abrirBeneficiarios([&](frmBeneficiarios& v) {
    codigo(v, 1, QStringLiteral("22"));
    // No to the question: nothing happens, and nothing of it stays held.
    guion->respuestasMensaje = {plataforma::RespNo};
    pulsar(v, B::CmdBorrar);
    EXPECT_TRUE(guion->textos().value(0).startsWith(QStringLiteral("¿Confirma la baja?")))
        << guion->textos().join('|').toStdString();
    EXPECT_TRUE(v.cl->IsBuscando());
    // Checked while the window is still open, since closing it could free the lock and hide the
    // fault.
    EXPECT_TRUE(libres(QStringLiteral("beneficiarios"), QStringLiteral("cod_ben=22")));
    // Looks at the window's own server session: '-' means it has no transaction id, so the refused
    // question left no transaction open that had locked or changed rows.
    EXPECT_EQ(xidDeSesion(base->admin(), ConexionPrincipal->pidServidor()), QStringLiteral("-"));
    // The list cancelled, the retry refused: the whole deactivation is undone.
    guion->registros.clear();
    // Three answers for three boxes: yes to the deactivation, accept to the priority notice, and
    // cancel when the error box offers to try again.
    guion->respuestasMensaje = {plataforma::RespSi, plataforma::RespAceptar, plataforma::RespCancelar};
    guion->guionesModales.push_back(bajaCon(QStringLiteral("1")));
    guion->guionesModales.push_back(elegir(QString()));
    pulsar(v, B::CmdBorrar);
    EXPECT_EQ(guion->textos().value(1), QStringLiteral("Debe reasignar la Prioridad"))
        << guion->textos().join('|').toStdString();
    EXPECT_EQ(guion->titulos().last(), QStringLiteral("Error"));
    EXPECT_TRUE(v.cl->IsBuscando());
    // The window has to agree with the undone transaction: still enabled and still holding the
    // priority.
    EXPECT_EQ(lista(v.Cbo.value(5)), QStringLiteral("Habilitado"));
    EXPECT_EQ(v.Mtb.value(4)->Text(), QStringLiteral("1"));
  });
  EXPECT_EQ(fila(QStringLiteral("22"), QStringLiteral("situacion,prioridad,coalesce(motivo,'-')")), antes);
  EXPECT_TRUE(libres(QStringLiteral("beneficiarios"), QStringLiteral("cod_prov=122")));
}

TEST_F(Beneficiarios, ElDialogoDeBajaDevuelveFechaYMotivoSoloSiElLlamadorLosAcepta) {
  abrirBeneficiarios([&](frmBeneficiarios& v) {
    codigo(v, 1, QStringLiteral("40"));
    // The dialog is called directly here, not through the Borrar button, so the test puts the
    // window into its deleting state itself.
    ASSERT_TRUE(v.cl->SetEstadoABM(kBorrando, true, true));
    // A reason not in the table: the window's own check refuses it, its
    // boxes keep their values and the dialog stays open; then cancelled.
    bool seguiaAbierto = false;
    guion->guionesModales.push_back([&](QDialog& d) {
      // The cast is unchecked: a script must be queued for exactly the dialog that will open next.
      auto& dlg = static_cast<frmFechaMotivosBaja&>(d);
      dlg.show();
      escribir(dlg.Ctb->Texto(), QStringLiteral("ZZ"));
      QTest::mouseClick(dlg.boton(B::CmdAceptar), Qt::LeftButton);
      // Noted before Escape closes the dialog, because afterwards it would be false in any case.
      seguiaAbierto = dlg.isVisible();
      // The refused reason must not have reached the caller's box.
      EXPECT_EQ(v.Ctb.value(7)->Text(), QString());
      QTest::keyClick(&dlg, Qt::Key_Escape);
      return 0;
    });
    EXPECT_FALSE(frmFechaMotivosBaja::Mostrar(*v.cl, QStringLiteral("Motivos"), QStringLiteral("MOTIVOS_SITUACION_QMB"),
                                              QStringLiteral("MOTIVOS_SITUACION_QMB"), *v.Dtb.value(6),
                                              *v.Ctb.value(7), 0));
    EXPECT_TRUE(seguiaAbierto);
    EXPECT_EQ(guion->textos().value(0).left(20), mensaje(190).left(20));
    EXPECT_FALSE(v.Dtb.value(6)->Value().has_value());
    // Mode 3: nothing can be typed nor accepted; only closing leaves.
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& dlg = static_cast<frmFechaMotivosBaja&>(d);
      dlg.show();
      EXPECT_FALSE(dlg.Dtb->isEnabled());
      EXPECT_FALSE(dlg.Ctb->isEnabled());
      for (B b : {B::CmdAceptar, B::CmdCancelar, B::CmdConsultar}) EXPECT_FALSE(dlg.boton(b)->isEnabled());
      EXPECT_TRUE(dlg.boton(B::CmdCerrar)->isEnabled());
      QTest::mouseClick(dlg.boton(B::CmdCerrar), Qt::LeftButton);
      return 0;
    });
    // Gives the caller a date beforehand, so that closing in mode 3 can be seen to leave it
    // untouched.
    v.Dtb.value(6)->setValue(QDate(2026, 3, 2));
    EXPECT_FALSE(frmFechaMotivosBaja::Mostrar(*v.cl, QStringLiteral("Motivos"), QStringLiteral("MOTIVOS_SITUACION_QMB"),
                                              QStringLiteral("MOTIVOS_SITUACION_QMB"), *v.Dtb.value(6),
                                              *v.Ctb.value(7), 3));
    EXPECT_EQ(v.Dtb.value(6)->Value(), QDate(2026, 3, 2));
    // Undoes by hand the state set at the start; the rollback then ends whatever transaction is
    // open on the main connection.
    v.cl->SetEstadoABM(kBuscando, true, true);
    FyG_Nalvo::EjecutarSQL(QStringLiteral("ROLLBACK"));
  });
}

TEST_F(Beneficiarios, ConsultarBuscaProveedoresYBeneficiariosConElFiltroDelListado) {
  QStringList proveedoresListados;
  abrirBeneficiarios([&](frmBeneficiarios& v) {
    // F3 on the supplier: its pick list; the choice is shown at once.
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& lista = static_cast<frmSeleccion&>(d);
      lista.show();
      QAbstractItemModel* m = lista.Grilla()->model();
      for (int i = 0; i < m->rowCount(); ++i) proveedoresListados << m->index(i, 0).data().toString().trimmed();
      // elegir returns a script, which is called at once on this same dialog after its rows have
      // been noted.
      return elegir(QStringLiteral("105"))(d);
    });
    tecla(Qt::Key_F3);
    EXPECT_EQ(v.Mtb.value(46)->Text(), QStringLiteral("Combustibles Villa Serena S.A."));
    ASSERT_TRUE(tieneFoco(v.Mtb.value(1)));
    // F3 on the beneficiary: the listing's filter with the supplier preset,
    // then the beneficiaries it lets through.
    QStringList proveedoresDeLaLista;
    guion->guionesModales.push_back([&](QDialog& d) {
      d.show();
      d.activateWindow();
      // The F5 sent next accepts the filter just as it was preset; the dialog is given time to
      // become the active window first.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
      QTest::keyClick(&d, Qt::Key_F5);
      return d.result();
    });
    guion->guionesModales.push_back([&](QDialog& d) {
      auto& lista = static_cast<frmSeleccion&>(d);
      lista.show();
      QAbstractItemModel* m = lista.Grilla()->model();
      // In this list the supplier code is in the third column; in the supplier list above it was
      // the first.
      for (int i = 0; i < m->rowCount(); ++i) proveedoresDeLaLista << m->index(i, 2).data().toString().trimmed();
      return elegir(QStringLiteral("36"))(d);
    });
    tecla(Qt::Key_F3);
    EXPECT_EQ(v.Mtb.value(2)->Text(), QStringLiteral("Sánchez, Sergio Fabián"));
    // Needed because the next check also holds for an empty list, where 0 equals 0.
    EXPECT_FALSE(proveedoresDeLaLista.isEmpty());
    EXPECT_EQ(proveedoresDeLaLista.count(QStringLiteral("105")), proveedoresDeLaLista.size());
  });
  EXPECT_TRUE(proveedoresListados.contains(QStringLiteral("900")));
}

TEST_F(Beneficiarios, LaFichaMuestraSoloElBeneficiarioElegido) {
  // Both start with values that fail the final checks, so the test cannot pass if the preview
  // never opens.
  int paginas = -1;
  QString error = QStringLiteral("sin vista");
  abrirBeneficiarios([&](frmBeneficiarios& v) {
    codigo(v, 1, QStringLiteral("34"));
    guion->guionesModales.push_back([&](QDialog&) {
      // The report is read from inside the preview's script, while it is the active one.
      paginas = Func_NalvoImpresion::RptActivo().cantidadPaginas();
      const auto& e = Func_NalvoImpresion::RptActivo().error();
      error = e.hay() ? e.texto() : QString();
      return 0;
    });
    tecla(Qt::Key_F9);
  });
  EXPECT_EQ(error, QString());
  // One page is the sign that the card was limited to beneficiary 34.
  EXPECT_EQ(paginas, 1);
}

}  // namespace
}  // namespace pruebas
