// The resource-line and clearing-line dialogs worked as a clerk works them
// on a document being entered: lines numbered one after another, a copy, a
// change, a line only shown, and the amount rules of each kind of line.

#include "income/BaseLineasIngreso.h"
#include "startup/Func_NalvoOwner.h"
#include "treasury/common/ParametrosTesoreria.h"
#include "treasury/income/FrmIngresosRecaudacionItems.h"
#include "treasury/income/LineasIngreso.h"
#include "treasury/income/frmIngresosRecClrItems.h"

#include <QComboBox>

namespace pruebas {
namespace {

// The income window that opened a dialog: it notes each time it is asked
// to show its document again.
class MaestroFalso : public VentanaABM {
  Q_OBJECT

 public:
  // The resource dialog is never handed this object, yet the first test finds its calls recorded
  // here, so the window has to be reachable by some other route. The object name given to the
  // constructor is the only identity it is given.
  explicit MaestroFalso(const QString& nombre) { setObjectName(nombre); }
  void SetVariablesABMLocal() override {}
  void PosCargarFormLocal() override {}
  void VisualizarDatosLocal() override {}
  void DesHabFormABMLocal(bool) override {}
  // Q_INVOKABLE registers the method with Qt's meta-object system, so it can be called by name on
  // a plain VentanaABM or QObject. For such a call the name and parameter types are the contract;
  // changing either breaks it at run time, not at compile time.
  Q_INVOKABLE void LevantaMaestroLocal(int ejercicio, const QString& tipo, qlonglong nro, bool desdeMaestro,
                                       bool cartel) {
    // Only the document's key is noted, and the two flags are dropped. For a user code of 7 the
    // DIN document gives "2026 DIN -7".
    llamadas << QStringLiteral("%1 %2 %3").arg(ejercicio).arg(tipo).arg(nro);
  }
  // Kept in call order and not cleared by the tests, so the counts build up within one test: 4
  // after the additions of the clearing test, 5 after its change.
  QStringList llamadas;
};

using plataforma::RespSi;

class DialogosLineas : public BaseLineasIngreso {
 protected:
  static QString tablaRecursos() { return QStringLiteral("OWNER_NALVO.Recursos_Percibidos"); }
  // concat_ws skips NULLs, so a row prints only the fields it has. A budget line shows tipo,
  // clase, concepto and subconcepto and then "-" for its missing codigo_axt, as in
  // "1|12|1|1|1|-|5|SC|150.25|N|P", while an off-budget line shrinks to "2|21000|6|EF.|60.00|N|E".
  // The document is looked up under the negative user code, the number it has while being entered.
  QString recursos(const QString& tipo) {
    return filas(QStringLiteral("SELECT concat_ws('|', nro_orden, tipo, clase, concepto, subconcepto, "
                                "coalesce(codigo_axt,'-'), forma_de_pago, clearing, importe, estado_recurso, tipo_rec)"
                                " FROM owner_nalvo.recursos_percibidos WHERE ejercicio=2026 AND docu_tipo='%1'"
                                " AND docu_nro=%2 ORDER BY nro_orden")
                     .arg(tipo)
                     .arg(-CodUsuario));
  }
  // Clearing lines hang from the document's order number, not from its docu_nro. Sorting by code
  // first and then by line puts "24" ahead of "EF.", and "EF." ahead of "PAT", in the expected
  // texts.
  QString clearings(long long orden) {
    return filas(QStringLiteral("SELECT concat_ws('|', clering, nro_orden_cle, importe, estado) FROM"
                                " owner_nalvo.qmb_clering_comp WHERE ejercicio=2026 AND docu_nro_ing=%1"
                                " ORDER BY clering, nro_orden_cle")
                     .arg(orden));
  }
  // `partes` is raw SQL that fills four columns at once, tipo to subconcepto, so it must hold
  // exactly four values. `axt` decides the kind of line: empty stores NULL with tipo_rec "P",
  // anything else is quoted and stored with "E".
  void lineaRecurso(const QString& tipo, int nro, const QString& partes, const QString& axt, const QString& importe) {
    // A fatal assertion inside a helper leaves only the helper. The calling test goes on and fails
    // later on the rows it expected.
    ASSERT_TRUE(FyG_Nalvo::EjecutarSQL(
        QStringLiteral("INSERT INTO owner_nalvo.recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo,"
                       " clase, concepto, subconcepto, codigo_axt, forma_de_pago, clearing, importe, estado_recurso,"
                       " tipo_rec) VALUES (2026, %1, '%2', %3, %4, %5, '6', 'EF.', %6, 'N', '%7')")
            .arg(nro)
            .arg(tipo)
            .arg(-CodUsuario)
            .arg(partes, axt.isEmpty() ? QStringLiteral("NULL") : "'" + axt + "'", importe)
            .arg(axt.isEmpty() ? QStringLiteral("P") : QStringLiteral("E"))));
  }
  // One line typed into an open resource dialog and saved with Enter.
  static void tipearRecurso(FrmIngresosRecaudacionItems& v, const QString& codigo, const QString& importe) {
    Teclear(v.Mtb(8), codigo);
    // The first Enter has the code looked up, which is what fills the name in Mtb(19), and the
    // second comes before the amount. The Enter after the amount saves the line, and that way of
    // saving asks message 30, so the test must have an answer queued for it.
    enter();
    enter();
    Teclear(v.Nbx(11)->Texto(), importe);
    enter();
  }
};

TEST_F(DialogosLineas, RecursosAgregadosUnoTrasOtroReleenElMaestro) {
  MaestroFalso maestro(QStringLiteral("frmIngresosDINClearing"));
  nuevoDocumento(QStringLiteral("DIN"));
  // One answer for each of the two lines saved with Enter. The tests below that save with
  // CmdGrabar queue none, and their message lists show that no question was asked.
  guion->respuestasMensaje = {RespSi, RespSi};
  // The script is queued before ProcesaItem because the dialog is worked while that call is
  // running. The stored rows are compared only after it returns.
  guionar([&](QDialog& d) {
    // The cast is unchecked, so each script must be queued for the very dialog class that opens
    // next.
    auto& v = static_cast<FrmIngresosRecaudacionItems&>(d);
    EXPECT_EQ(v.Mtb(1)->Text(), QStringLiteral("1"));
    // Payment form 5 and clearing "SC" are what a new line starts with. The clerk can't edit the
    // clearing here, and both values reach the stored rows below untouched.
    EXPECT_EQ(v.Ctb(9)->Text(), QStringLiteral("5"));
    EXPECT_EQ(v.Ctb(10)->Text(), QStringLiteral("SC"));
    EXPECT_FALSE(v.Ctb(10)->isEnabled());
    EXPECT_EQ(v.Cbo(18)->currentData().toString(), QStringLiteral("P"));
    // The seven digits are stored split as 12, 1, 01 and 01, which gives "12|1|1|1" in the row.
    // 1210102 differs only in the last part and gives "12|1|1|2".
    Teclear(v.Mtb(8), QStringLiteral("1210101"));
    enter();
    EXPECT_EQ(v.Mtb(19)->Text(), QStringLiteral("Tasa General de Inmuebles Urbanos"));
    enter();
    Teclear(v.Nbx(11)->Texto(), QStringLiteral("150.25"));
    enter();
    // Saved: the dialog stays, ready for the next line.
    EXPECT_TRUE(v.isVisible());
    // The number moves from 1 to 2 and the code is emptied, so the same dialog can take the next
    // line without being opened again.
    EXPECT_EQ(v.Mtb(1)->Text(), QStringLiteral("2"));
    EXPECT_EQ(v.Mtb(8)->Text(), QString());
    // Other income may be negative.
    tipearRecurso(v, QStringLiteral("1210102"), QStringLiteral("-20"));
    // Cancel here only ends the entry: it asks nothing, and both lines saved before it are still
    // in the table afterwards.
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_FALSE(v.isVisible());
  });
  FrmIngresosRecaudacionItems dialogo;
  // Line number 0 goes with operation "A", as the line doesn't exist yet and the dialog numbers
  // it. The copy, change and view calls of the next test pass the number of a real line instead.
  dialogo.ProcesaItem(QStringLiteral("OTROS_INGRESOS"), 2026, QStringLiteral("DIN"), -CodUsuario, 0, 0, tablaRecursos(),
                      QStringLiteral("A"));
  EXPECT_EQ(recursos(QStringLiteral("DIN")),
            QStringLiteral("1|12|1|1|1|-|5|SC|150.25|N|P / 2|12|1|1|2|-|5|SC|-20.00|N|P"));
  const QString llamada = QStringLiteral("2026 DIN %1").arg(-CodUsuario);
  // One call per saved line, both with the same document key. Closing the dialog adds no third
  // one.
  EXPECT_EQ(maestro.llamadas, QStringList({llamada, llamada}));
  // Only the two questions to save were asked: nothing refused.
  EXPECT_EQ(guion->textos(), QStringList({mensaje(30), mensaje(30)}));
}

TEST_F(DialogosLineas, CopiaCambioYVistaDeUnaLinea) {
  nuevoDocumento(QStringLiteral("REDO"));
  lineaRecurso(QStringLiteral("REDO"), 1, QStringLiteral("12, 1, 1, 1"), QString(), QStringLiteral("100"));
  // An off-budget line has its four budget columns NULL and its code in codigo_axt. These two
  // seeded lines cover both ways in which the dialog has to rebuild the code it shows.
  lineaRecurso(QStringLiteral("REDO"), 2, QStringLiteral("NULL, NULL, NULL, NULL"), QStringLiteral("21000"),
               QStringLiteral("50"));
  // The windows load a dialog for each line they open.
  auto procesar = [&](long long nro, int tipo, const char* operacion) {
    // A new dialog for each call keeps the state of one operation from reaching the next. `tipo`
    // tells the kinds of line apart: 0 for the budget line, 1 for the one with codigo_axt.
    FrmIngresosRecaudacionItems dialogo;
    dialogo.ProcesaItem(QStringLiteral("INGRESOS"), 2026, QStringLiteral("REDO"), -CodUsuario, nro, tipo,
                        tablaRecursos(), QString::fromLatin1(operacion));
  };
  // A copy: a new number, the source's resource, payment form and clearing,
  // amount 0; it closes once saved.
  guionar([&](QDialog& d) {
    auto& v = static_cast<FrmIngresosRecaudacionItems&>(d);
    EXPECT_EQ(v.Mtb(1)->Text(), QStringLiteral("3"));
    EXPECT_EQ(v.Mtb(8)->Text(), QStringLiteral("1210101"));
    EXPECT_EQ(v.Mtb(19)->Text(), QStringLiteral("Tasa General de Inmuebles Urbanos"));
    // Form 6 and "EF." are the source line's values. A new line would show 5 and "SC", so this
    // tells a real copy from a fresh entry.
    EXPECT_EQ(v.Ctb(9)->Text(), QStringLiteral("6"));
    EXPECT_EQ(v.Ctb(10)->Text(), QStringLiteral("EF."));
    EXPECT_TRUE(v.Nbx(11)->Value().esCero());
    Teclear(v.Nbx(11)->Texto(), QStringLiteral("75"));
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    // A copy or a change closes on saving, while an addition stays open for more lines. The script
    // therefore needs no Cancel.
    EXPECT_FALSE(v.isVisible());
  });
  procesar(1, 0, "C");
  // A change of the off-budget line: its code is kept in Codigo_AXT.
  guionar([&](QDialog& d) {
    auto& v = static_cast<FrmIngresosRecaudacionItems&>(d);
    EXPECT_EQ(v.Mtb(8)->Text(), QStringLiteral("21000"));
    EXPECT_EQ(v.Mtb(19)->Text(), QStringLiteral("Recursos Propios de Capital"));
    Teclear(v.Nbx(11)->Texto(), QStringLiteral("60"));
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_FALSE(v.isVisible());
  });
  procesar(2, 1, "M");
  EXPECT_EQ(recursos(QStringLiteral("REDO")), QStringLiteral("1|12|1|1|1|-|6|EF.|100.00|N|P / 2|21000|6|EF.|60.00|N|E / "
                                                             "3|12|1|1|1|-|6|EF.|75.00|N|P"));
  // Shown only: nothing editable, only closing.
  guionar([&](QDialog& d) {
    auto& v = static_cast<FrmIngresosRecaudacionItems&>(d);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Detalle de Items Ingresos por recaudación"));
    EXPECT_EQ(v.Mtb(8)->Text(), QStringLiteral("1210101"));
    // The casts give the braced list a single element type, without which the loop wouldn't
    // compile over three different widget classes.
    for (QWidget* w : {static_cast<QWidget*>(v.Mtb(8)), static_cast<QWidget*>(v.Ctb(9)),
                       static_cast<QWidget*>(v.Nbx(11))})
      EXPECT_FALSE(w->isEnabled());
    // isHidden tells whether the button itself was hidden, whatever the state of its parent
    // window, so it is stricter than finding it not visible.
    for (BotonEstandar b : {BotonEstandar::CmdGrabar, BotonEstandar::CmdCancel, BotonEstandar::CmdConsultar})
      EXPECT_TRUE(v.boton(b)->isHidden());
    EXPECT_TRUE(v.boton(BotonEstandar::CmdCerrar)->isEnabled());
    pulsar(v.boton(BotonEstandar::CmdCerrar));
  });
  procesar(1, 0, "D");
  // Covers the copy, the change and the view together: none of them showed a message or asked a
  // question.
  EXPECT_EQ(guion->textos(), QStringList());
}

TEST_F(DialogosLineas, ImporteYCodigoDeUnRecursoSegunLaTarea) {
  MaestroFalso maestro(QStringLiteral("frmIngresosRecaudacionClearing"));
  nuevoDocumento(QStringLiteral("REDO"));
  struct Caso {
    const char* tarea;
    const char* codigo;
    const char* importe;
    int mensaje;  // 0: saved
    const char* parametro;
  };
  // INGRESOS refuses zero and negatives with 231. OTROS_INGRESOS refuses zero with 488, while the
  // first test shows it taking -20. The unknown code is refused with 169 although its amount is
  // good. Only the last case saves, and the single row expected at the end depends on that.
  const Caso casos[] = {
      {"INGRESOS", "1210101", "0", 231, "Importe"},
      {"INGRESOS", "1210101", "-5", 231, "Importe"},
      {"OTROS_INGRESOS", "1210101", "0", 488, "Importe"},
      {"INGRESOS", "9999999", "10", 169, "Código correcto"},
      {"INGRESOS", "1210101", "10", 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tarea) + " " + c.codigo + " " + c.importe);
    // The recorded messages outlive each dialog, so without this a case would also see those of
    // the cases before it.
    guion->registros.clear();
    guionar([&](QDialog& d) {
      auto& v = static_cast<FrmIngresosRecaudacionItems&>(d);
      Teclear(v.Mtb(8), QString::fromLatin1(c.codigo));
      enter();
      Teclear(v.Nbx(11)->Texto(), QString::fromLatin1(c.importe));
      pulsar(v.boton(BotonEstandar::CmdGrabar));
      // Refused or saved, the entry stays open for another line.
      EXPECT_TRUE(v.isVisible());
      // Without this the dialog would stay open after either outcome and ProcesaItem would not
      // return.
      pulsar(v.boton(BotonEstandar::CmdCancel));
    });
    FrmIngresosRecaudacionItems dialogo;
    dialogo.ProcesaItem(QString::fromLatin1(c.tarea), 2026, QStringLiteral("REDO"), -CodUsuario, 0, 0,
                        tablaRecursos(), QStringLiteral("A"));
    if (c.mensaje == 0) {
      EXPECT_EQ(guion->textos(), QStringList());
    } else {
      // The message text carries "@" where the parameter goes: 231 gets "Importe" and 169 gets
      // "Código correcto". The parameter is read as UTF-8 because of its accent, while the plain
      // ASCII fields of the case can go through fromLatin1.
      EXPECT_EQ(guion->textos(),
                QStringList{mensaje(c.mensaje).replace(QLatin1Char('@'), QString::fromUtf8(c.parametro))});
    }
  }
  // The saved line is number 1, so the four refused attempts left no row and used up no number.
  EXPECT_EQ(recursos(QStringLiteral("REDO")), QStringLiteral("1|12|1|1|1|-|5|SC|10.00|N|P"));
}

TEST_F(DialogosLineas, CentavosEnClearingSegunConfiguracion) {
  using LineasIngreso::ImporteClearingRechazado;
  // The amounts are built from text, so 0.01 and 100.50 are exact and the test for cents doesn't
  // depend on binary rounding.
  const auto d = [](const char* t) { return plataforma::Decimal::desdeTextoOCero(QString::fromLatin1(t)); };
  struct Caso {
    const char* codigo;
    const char* importe;
    bool permitido;  // the CONFIG flag of that code
    const char* rechazo;
  };
  // PAT, LEC and BOC refuse cents unless their own flag is on, and the sign makes no difference. A
  // whole amount passes with the flag off, and EF. takes cents with no flag at all.
  const Caso casos[] = {
      {"PAT", "100.50", false, "un importe sin decimales para un Clearing en Patacones"},
      {"PAT", "-100.50", false, "un importe sin decimales para un Clearing en Patacones"},
      {"PAT", "100", false, nullptr},
      {"PAT", "100.50", true, nullptr},
      {"LEC", "0.01", false, "un importe sin decimales para un Clearing en LECOP"},
      {"LEC", "0.01", true, nullptr},
      {"BOC", "7.10", false, "un importe sin decimales para un Clearing en BOCANOBA"},
      {"BOC", "7.10", true, nullptr},
      {"EF.", "100.50", false, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.importe);
    const QString codigo = QString::fromLatin1(c.codigo);
    // Only the flag of the case's own code is raised, so a rule that read another code's flag
    // would fail the permitted cases.
    const bool pat = codigo == QLatin1String("PAT") && c.permitido;
    const bool lec = codigo == QLatin1String("LEC") && c.permitido;
    const bool boc = codigo == QLatin1String("BOC") && c.permitido;
    const auto r = ImporteClearingRechazado(codigo, d(c.importe), pat, lec, boc);
    // An empty result means the amount is accepted. The marker text stands for it on both sides,
    // so a wrong refusal shows its wording in the failure.
    EXPECT_EQ(r.value_or(QStringLiteral("<aceptado>")),
              c.rechazo ? QString::fromUtf8(c.rechazo) : QStringLiteral("<aceptado>"));
  }
}

TEST_F(DialogosLineas, ClearingNumeradoPorCodigoYReglasDelImporte) {
  MaestroFalso maestro(QStringLiteral("frmIngresosRecaudacionClearing"));
  const long long orden = nuevoDocumento(QStringLiteral("REDO"));
  // This setting is global to the process, so it is set here to make sure PAT 100.50 is refused
  // whatever ran earlier.
  Glob_QMB::PermiteCentavosPataconesDep = false;
  // Both fields are typed again on each call, so what a refused line leaves in the dialog doesn't
  // carry over into the next one.
  auto linea = [](frmIngresosRecClrItems& v, const QString& codigo, const QString& importe) {
    Teclear(v.Ctb(3), codigo);
    enter();
    Teclear(v.Nbx(4)->Texto(), importe);
    pulsar(v.boton(BotonEstandar::CmdGrabar));
  };
  guionar([&](QDialog& d) {
    auto& v = static_cast<frmIngresosRecClrItems&>(d);
    EXPECT_EQ(v.Mtb(1)->Text(), QString::number(orden));
    linea(v, QStringLiteral("EF."), QStringLiteral("10"));
    linea(v, QStringLiteral("EF."), QStringLiteral("20.50"));
    linea(v, QStringLiteral("PAT"), QStringLiteral("100.50"));  // refused: whole amounts only
    linea(v, QStringLiteral("PAT"), QStringLiteral("100"));
    linea(v, QStringLiteral("24"), QStringLiteral("0"));  // refused: zero
    linea(v, QString(), QStringLiteral("5"));            // refused: no code
    linea(v, QStringLiteral("ZZ"), QStringLiteral("5"));  // refused: unknown code
    // A negative amount is taken for this code, though zero was refused three lines earlier.
    linea(v, QStringLiteral("24"), QStringLiteral("-3"));
    EXPECT_TRUE(v.isVisible());
    // Cancel closes without a question and keeps what was added.
    pulsar(v.boton(BotonEstandar::CmdCancel));
    EXPECT_FALSE(v.isVisible());
  });
  frmIngresosRecClrItems dialogo;
  dialogo.EstadoABMOriginal = 1;
  dialogo.ProcesaItem(2026, QString::number(orden), 0, QString(), QStringLiteral("REDO"),
                      QString::number(-CodUsuario), &maestro);
  // Numbers run separately within each code: EF. has 1 and 2, while 24 and PAT start at 1. PAT got
  // 1 after its 100.50 had been refused, so a refusal uses no number.
  EXPECT_EQ(clearings(orden), QStringLiteral("24|1|-3.00|N / EF.|1|10.00|N / EF.|2|20.50|N / PAT|1|100.00|N"));
  // Eight lines were tried and four saved; the refused ones don't ask the window to show its
  // document again.
  EXPECT_EQ(maestro.llamadas.size(), 4);
  EXPECT_EQ(guion->textos(),
            QStringList({mensaje(169).replace('@', QStringLiteral("un importe sin decimales para un Clearing en Patacones")),
                         mensaje(169).replace('@', QStringLiteral("un imprte mayor que cero")),
                         QStringLiteral("Debe ingresar Clearing"), QStringLiteral("El código de Clearing es incorrecto")}));

  // A line changed keeps its code: only the amount may change.
  guion->registros.clear();
  guionar([&](QDialog& d) {
    auto& v = static_cast<frmIngresosRecClrItems&>(d);
    EXPECT_EQ(v.Ctb(3)->Text(), QStringLiteral("EF."));
    EXPECT_FALSE(v.Ctb(3)->isEnabled());
    EXPECT_TRUE(v.Nbx(4)->isEnabled());
    Teclear(v.Nbx(4)->Texto(), QStringLiteral("12"));
    pulsar(v.boton(BotonEstandar::CmdGrabar));
    EXPECT_FALSE(v.isVisible());
  });
  frmIngresosRecClrItems cambio;
  cambio.EstadoABMOriginal = 2;
  cambio.ProcesaItem(2026, QString::number(orden), 2, QStringLiteral("EF."), QStringLiteral("REDO"),
                     QString::number(-CodUsuario), &maestro);
  EXPECT_EQ(clearings(orden), QStringLiteral("24|1|-3.00|N / EF.|1|10.00|N / EF.|2|12.00|N / PAT|1|100.00|N"));
  EXPECT_EQ(maestro.llamadas.size(), 5);
  EXPECT_EQ(guion->textos(), QStringList());
}

}  // namespace
}  // namespace pruebas

#include "prueba_dialogos_lineas.moc"
