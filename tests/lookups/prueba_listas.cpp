// The pick lists and the modal filter windows over the demo municipality,
// driven as a clerk drives them: the filter window first (ticks, F5, Esc),
// then the list (Enter, double click, Esc).

#include "access/SesionDePrueba.h"
#include "controls/AdaptadorComboBox.h"
#include "controls/ItemCombo.h"
#include "controls/numberBox.h"
#include "forms/Func_NalvoTextos.h"
#include "forms/VentanaFiltro.h"
#include "forms/frmSeleccion.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "startup/FyG_Nalvo.h"
#include "controls/MyTextBox.h"
#include "treasury/listings/frmFiltroBeneficiarios.h"
#include "treasury/listings/frmFiltroProveedores.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <type_traits>

namespace pruebas {
namespace {

using namespace Func_NalvoInvocaciones;

// A filter window with the voucher-withdrawal rows the tests need: the
// "Retirados" list and nothing else.
class FiltroRetiros : public VentanaFiltro {
 public:
  // `retirados` and its adapter already exist when this body runs, since member initialisers come
  // first. TerminarCarga is called last, after the filter row and the buttons have been added.
  FiltroRetiros() {
    setObjectName(QStringLiteral("frmFiltroRetiroComprob"));
    auto* l = new QVBoxLayout(this);
    auto* chk = new QCheckBox(QStringLiteral("&Retirados"), this);
    l->addWidget(chk);
    l->addWidget(retirados);
    controles::agregarItemCombo(*retirados, QStringLiteral("Si"), QStringLiteral("S"));
    controles::agregarItemCombo(*retirados, QStringLiteral("No"), QStringLiteral("N"));
    for (const char* nombre : {"CmdAceptar", "CmdCancelar"}) {
      auto* b = new QPushButton(QString::fromLatin1(nombre), this);
      b->setObjectName(QString::fromLatin1(nombre));
      l->addWidget(b);
    }
    l->addWidget(BarradeEstado());
    AgregarFiltro(QStringLiteral("owner_nalvo.comprobantes"), QStringLiteral("retirados"), chk, &cRetirados);
    TerminarCarga();
  }
  // Declared before the adapter, which takes this pointer when it is built; the other way round it
  // would get an uninitialised one.
  QComboBox* retirados = new QComboBox(this);
  controles::AdaptadorComboBox cRetirados{retirados};
};

// Each script is taken by the next modal window and casts it without a check, so the order of the
// enElFiltro and enLaLista calls has to match the order in which the windows open.
class Listas : public SesionDePrueba {
 protected:
  static void SetUpTestSuite() {
    SesionDePrueba::SetUpTestSuite();
    // Without a database there is nothing to fill. The rows below are added once and stay for the
    // whole suite; supplier 140 has type 2, which keeps it out of the lists limited to
    // tipo_prov=3.
    if (!base) return;
    // Names with apostrophes, whose values must come back whole.
    ejecutarAdmin(QStringLiteral(
        "INSERT INTO owner_nalvo.proveedores (cod_prov, razon_social, tipo_prov, cuit, fecha_alta)"
        " VALUES (140, 'D''Amico Hnos.', 2, '30-71234567-1', '2026-01-05');"
        " INSERT INTO owner_nalvo.beneficiarios (cod_prov, cod_ben, apynom, fecha_alta, situacion)"
        " VALUES (140, 140, 'O''Higgins, Ana', '2026-01-05', 'H')"));
  }
  void SetUp() override {
    SesionDePrueba::SetUp();
    if (IsSkipped()) return;
    conectarComo("DEMO");
    EjercicioActual = 2026;
  }

  // The next pick list shown: `usuario` acts on it once it is active.
  void enLaLista(std::function<void(frmSeleccion&)> usuario) {
    guion->guionesModales.push_back([usuario](QDialog& d) {
      auto& v = static_cast<frmSeleccion&>(d);
      v.show();
      QApplication::setActiveWindow(&v);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
      usuario(v);
      // The same 0 is returned for a chosen row and for a list left with Esc, so the outcome comes
      // from what was done in the window, not from this value.
      return 0;
    });
  }
  // The next filter window shown, likewise.
  template <class Ventana = VentanaFiltro>
  void enElFiltro(std::type_identity_t<std::function<void(Ventana&)>> usuario) {
    // type_identity_t keeps `Ventana` out of deduction: a lambda can be passed as it is, and the
    // type is VentanaFiltro unless the test names another. The value returned is the filter's own
    // result, so F5 and Esc reach the caller as they would from a real dialog.
    guion->guionesModales.push_back([usuario](QDialog& d) {
      auto& f = static_cast<Ventana&>(d);
      f.show();
      f.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
      usuario(f);
      return d.result();
    });
  }
  // The unused parameter lets the function itself be handed to enElFiltro as a script.
  static void aceptarFiltro(VentanaFiltro& f) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }
  // A click in the middle of a wide check box can fall outside its mark and label and do nothing;
  // five pixels from the left edge it lands on the mark.
  static void tildar(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2)); }

  // The values of column `c` of the list, in the order shown.
  static QStringList columna(frmSeleccion& v, int c = 0) {
    QStringList r;
    QAbstractItemModel* m = v.Grilla()->model();
    for (int i = 0; m && i < m->rowCount(); ++i) r << m->index(i, c).data().toString().trimmed();
    return r;
  }
  // Looks in the first column and gives -1 when the code is not there, so enter and dobleClic need
  // a code that the list shows.
  static int filaDe(frmSeleccion& v, const QString& codigo) { return int(columna(v).indexOf(codigo)); }
  // Chooses a row with the keyboard: to it, then Enter.
  static void enter(frmSeleccion& v, const QString& codigo) {
    QTableView* g = v.Grilla();
    g->setFocus();
    g->setCurrentIndex(g->model()->index(filaDe(v, codigo), 0));
    QTest::keyClick(g, Qt::Key_Return);
  }
  static void dobleClic(frmSeleccion& v, const QString& codigo) {
    QTableView* g = v.Grilla();
    // visualRect is in viewport coordinates, hence the clicks on the viewport. Nothing scrolls
    // here, so the row has to be in view.
    const QRect celda = g->visualRect(g->model()->index(filaDe(v, codigo), 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda.center());
  }
  static void esc(frmSeleccion& v) { QTest::keyClick(v.Grilla(), Qt::Key_Escape); }
  // An empty text splits into one empty item, not into an empty list, so a test that needs data
  // checks the first item.
  static QStringList lista(const QString& sql) { return escalar(sql).split(u','); }
  // Counts filter windows and lists alike; the tests use it to prove that a call opened no window
  // at all.
  int modales() {
    int n = 0;
    for (const auto& r : guion->registros) n += r.tipo == QStringLiteral("modal");
    return n;
  }

  GuionInteraccion guion;
};

TEST(CalificarIdentificador, SoloLaPalabraSueltaYFueraDeLosTextos) {
  struct Caso {
    // Only the bare word gets the prefix, whatever its case, and its spelling is kept. A name that
    // already has a prefix, is in double quotes or only starts with the word stays as it is, and
    // so does text between apostrophes. In the fourth case the doubled apostrophe in
    // 'd''descripcion' does not end the text, so just the column before the equals sign changes.
    const char* condicion;
    const char* resultado;
  } casos[] = {
      {"descripcion='Obras'", "CA.descripcion='Obras'"},
      {"UPPER(DESCRIPCION)='X'", "UPPER(CA.DESCRIPCION)='X'"},
      {"TP.descripcion='a' AND descripcion_larga=1", "TP.descripcion='a' AND descripcion_larga=1"},
      {"razon_social='la descripcion' AND descripcion='d''descripcion'",
       "razon_social='la descripcion' AND CA.descripcion='d''descripcion'"},
      {"\"descripcion\"=1 OR x.descripcion.y=2", "\"descripcion\"=1 OR x.descripcion.y=2"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Func_NalvoGeneral::CalificarIdentificador(QString::fromUtf8(c.condicion), "descripcion", "CA"),
              QString::fromUtf8(c.resultado))
        << c.condicion;
}

TEST_F(Listas, GenericaDevuelveElValorOElDefecto) {
  const QStringList campos{"cod_prov", "razon_social"};
  const std::vector<int> anchos{6, 42};
  const QStringList titulos{"Proveedor", "Razón Social"};
  bool acepto = false;
  enLaLista([](frmSeleccion& v) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Selección de Proveedores"));
    EXPECT_EQ(columna(v), (QStringList{"900", "901", "902"}));
    dobleClic(v, "901");
  });
  // The 1 picks the column whose value comes back, counted from 0: razon_social of the chosen row,
  // although the script found the row by its code.
  EXPECT_EQ(SeleccionarDeTabla("Proveedores", "owner_nalvo.proveedores", campos, "cod_prov", anchos, titulos, 1, "x",
                               false, "tipo_prov=3", 0, acepto),
            escalar("SELECT razon_social FROM owner_nalvo.proveedores WHERE cod_prov=901"));
  EXPECT_TRUE(acepto);
  enLaLista(esc);
  EXPECT_EQ(SeleccionarDeTabla("Proveedores", "owner_nalvo.proveedores", campos, "cod_prov", anchos, titulos, 0, "x",
                               false, "tipo_prov=3", 0, acepto),
            QStringLiteral("x"));
  EXPECT_FALSE(acepto);
  // No column, or more than the list takes: no window at all.
  acepto = true;
  const QStringList siete{"a", "b", "c", "d", "e", "f", "g"};
  EXPECT_EQ(SeleccionarDeTabla("P", "owner_nalvo.proveedores", {}, "", {}, {}, 0, "x", false, "", 0, acepto), QString());
  EXPECT_EQ(SeleccionarDeTabla("P", "owner_nalvo.proveedores", siete, "", std::vector<int>(7, 5), siete, 0, "x", false,
                               "", 0, acepto),
            QString());
  // Still the true set by hand above: the refused calls do not touch it, and they give an empty
  // text, not the default "x". Zero and seven columns are both turned away before a window opens,
  // so the count stays at two.
  EXPECT_TRUE(acepto);
  EXPECT_EQ(modales(), 2);
}

TEST_F(Listas, FilaCompletaConApostrofos) {
  QStringList fila{"sin tocar"};
  bool acepto = false;
  enLaLista([](frmSeleccion& v) { enter(v, "140"); });
  const QString valor = SeleccionarDeTablaConFila(
      "Proveedores", "owner_nalvo.proveedores P, owner_nalvo.beneficiarios B", {"P.cod_prov", "P.razon_social",
      "B.apynom", "B.prioridad"}, "P.cod_prov", {6, 30, 30, 3}, {"Proveedor", "Razón Social", "Beneficiario", "Prior."},
      1, "", true, "P.cod_prov=B.cod_prov AND P.cod_prov IN (101, 140)", 0, fila, acepto);
  EXPECT_TRUE(acepto);
  EXPECT_EQ(valor, QStringLiteral("D'Amico Hnos."));
  // The beneficiary was added without a priority; it comes back as an empty text, so the row keeps
  // one entry for each column.
  EXPECT_EQ(fila, (QStringList{"140", "D'Amico Hnos.", "O'Higgins, Ana", ""}));
  // Nine columns: the default, nothing chosen, `fila` untouched.
  const QStringList nueve{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  // Unlike SeleccionarDeTabla, which gives an empty text and leaves `acepto` alone, this one
  // answers too many columns with the default "d" and sets `acepto` to false. The earlier row
  // survives in `fila`.
  EXPECT_EQ(SeleccionarDeTablaConFila("P", "owner_nalvo.proveedores", nueve, "", std::vector<int>(9, 3), nueve, 0, "d",
                                      false, "", 0, fila, acepto),
            QStringLiteral("d"));
  EXPECT_FALSE(acepto);
  EXPECT_EQ(fila.value(1), QStringLiteral("D'Amico Hnos."));
}

TEST_F(Listas, ProveedoresConOrdenesConfirmadasDelEjercicio) {
  const QStringList esperados = lista(
      "SELECT string_agg(DISTINCT cod_prov::text, ',') FROM owner_nalvo.orden_pago"
      " WHERE ejercicio=2026 AND estado_op='N' AND confirmado='S'");
  ASSERT_FALSE(esperados.value(0).isEmpty());
  const QString elegido = esperados.last();
  frmFiltroProveedores filtro;
  int codProv = 7;
  enElFiltro(aceptarFiltro);
  enLaLista([&](frmSeleccion& v) {
    QStringList vistos = columna(v);
    EXPECT_EQ(vistos, esperados);
    enter(v, elegido);
  });
  SeleccionarProveedor(filtro, "ORDEN_PAGO", codProv, "QMB", "");
  EXPECT_EQ(codProv, elegido.toInt());
  EXPECT_EQ(filtro.property("Sistema").toString(), QStringLiteral("QMB"));
  // The filter cancelled: no list, the code stays.
  enElFiltro([](VentanaFiltro& f) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
  SeleccionarProveedor(filtro, "ORDEN_PAGO", codProv, "QMB", "");
  EXPECT_EQ(codProv, elegido.toInt());
  // Two windows from the first call and the filter alone from the second, which proves that
  // cancelling it opens no list.
  EXPECT_EQ(modales(), 3);
}

TEST_F(Listas, ProveedoresPorCategoriaYTipoPrevio) {
  frmFiltroProveedores filtro;
  int codProv = 0;
  // The preset type row, and the category the clerk chooses.
  enElFiltro<frmFiltroProveedores>([](frmFiltroProveedores& f) {
    // Ticked by the "(h)Tipo_prov=3" passed to the call below, not by the script: the condition
    // has been turned into a filter row with its value.
    EXPECT_TRUE(f.Check[2]->isChecked());
    EXPECT_EQ(f.Combo(frmFiltroProveedores::kFilaTipo)->currentData().toString(), QStringLiteral("3"));
    tildar(f.Check[frmFiltroProveedores::kFilaRubro]);
    f.Desde(frmFiltroProveedores::kFilaRubro)->setValor(QStringLiteral("Interno"));
    f.Hasta(frmFiltroProveedores::kFilaRubro)->setValor(QStringLiteral("Interno"));
    aceptarFiltro(f);
  });
  enLaLista([](frmSeleccion& v) {
    EXPECT_EQ(columna(v), lista("SELECT string_agg(DISTINCT P.cod_prov::text, ',') FROM owner_nalvo.proveedores P"
                                " JOIN owner_nalvo.vi_subrub_prov V ON V.cod_prov=P.cod_prov JOIN owner_nalvo.cat_agrup C"
                                " ON C.codigo=V.cod_rubro WHERE P.tipo_prov=3 AND C.descripcion='Interno'"));
    esc(v);
  });
  SeleccionarProveedor(filtro, "DEP_GARANTIA", codProv, "TODOS", "(h)Tipo_prov=3");
  EXPECT_EQ(codProv, 0);
  EXPECT_EQ(modales(), 2);
}

TEST_F(Listas, PrioridadesBloqueadasPorOtraSesion) {
  plataforma::Conexion& otra = abrirOtra(QStringLiteral("PC-OTRA"));
  ASSERT_TRUE(otra.ejecutar(QStringLiteral("SELECT * FROM owner_nalvo.beneficiarios WHERE cod_prov=101 FOR UPDATE")));
  // Another session holds the rows, so the call gives up with message 59 and 0 and shows no list,
  // instead of waiting for the lock.
  EXPECT_EQ(AbrirPrioridades("BENEFICIARIOS", "owner_nalvo.beneficiarios", 101), 0);
  EXPECT_EQ(guion->textos(), QStringList{mensaje(59)});
  EXPECT_EQ(modales(), 0);
  ASSERT_TRUE(otra.ejecutar(QStringLiteral("ROLLBACK")));

  // Free again: the holder first, marked; cancelled, the rows stay locked
  // until this session ends its transaction.
  enLaLista([](frmSeleccion& v) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Selección de Prioridad de Beneficiarios"));
    EXPECT_EQ(columna(v).value(0), QStringLiteral("1"));
    EXPECT_EQ(columna(v, 2).value(0), QStringLiteral("*"));
    EXPECT_EQ(v.boton(BotonEstandar::CmdAceptar)->toolTip(), QStringLiteral("Grabar"));
    esc(v);
  });
  EXPECT_EQ(AbrirPrioridades("BENEFICIARIOS", "owner_nalvo.beneficiarios", 101), 0);
  // NOWAIT fails at once while the rows are locked, which shows that cancelling the list does not
  // release them.
  EXPECT_FALSE(otra.ejecutar(QStringLiteral("SELECT * FROM owner_nalvo.beneficiarios WHERE cod_prov=101 FOR UPDATE NOWAIT")));
  // Clears the failed transaction of `otra`; without it the query after the COMMIT would fail
  // because of the earlier error, locked rows or not.
  otra.ejecutar(QStringLiteral("ROLLBACK"));
  FyG_Nalvo::EjecutarSQL(QStringLiteral(" COMMIT "));
  EXPECT_TRUE(otra.ejecutar(QStringLiteral("SELECT * FROM owner_nalvo.beneficiarios WHERE cod_prov=101 FOR UPDATE NOWAIT")));
}

TEST_F(Listas, BeneficiariosDelProveedorYDeTodos) {
  enLaLista([](frmSeleccion& v) {
    EXPECT_EQ(columna(v, 3).value(0), QStringLiteral("1"));  // the holder first
    esc(v);
  });
  EXPECT_EQ(SeleccionarBeneficiarioDeProveedor("101", "Beneficiarios"), 0);
  // The supplier code arrives as text and has to be a plain number: with "101 OR 1=1" no window
  // opens, as the final count of three shows.
  EXPECT_EQ(SeleccionarBeneficiarioDeProveedor("101 OR 1=1", "Beneficiarios"), 0);
  QString nombre = QStringLiteral("sin elegir");
  enLaLista([](frmSeleccion& v) { esc(v); });
  EXPECT_EQ(SeleccionarBeneficiario(nombre, "Beneficiarios"), 0);
  EXPECT_EQ(nombre, QStringLiteral("sin elegir"));
  enLaLista([](frmSeleccion& v) {
    EXPECT_EQ(columna(v).value(0), QStringLiteral("1"));
    dobleClic(v, "140");
  });
  EXPECT_EQ(SeleccionarBeneficiario(nombre, "Beneficiarios"), 140);
  EXPECT_EQ(nombre, QStringLiteral("O'Higgins, Ana"));
  EXPECT_EQ(modales(), 3);
}

TEST_F(Listas, BeneficiarioPorProveedorInterno) {
  QString titulo;
  enLaLista([](frmSeleccion& v) {
    EXPECT_EQ(columna(v), (QStringList{"900", "901", "902"}));
    enter(v, "900");
  });
  enLaLista([&](frmSeleccion& v) {
    titulo = v.windowTitle();
    enter(v, columna(v).value(0));
  });
  const int ben = SeleccionarBeneficiarioPorProveedor("Proveedores Internos");
  EXPECT_EQ(titulo, QStringLiteral("Selección de Beneficiarios del proveedor 900"));
  // The script took the first row, so this also checks the order: the beneficiary with priority 1
  // leads the list.
  EXPECT_EQ(QString::number(ben),
            escalar("SELECT cod_ben FROM owner_nalvo.beneficiarios WHERE cod_prov=900 AND prioridad=1"));
}

TEST_F(Listas, DocumentosDeChequesYAniosDePresupuesto) {
  enLaLista([](frmSeleccion& v) {
    EXPECT_EQ(columna(v), (QStringList{"CH_NACION", "CH_NBSF"}));
    enter(v, "CH_NBSF");
  });
  EXPECT_EQ(SeleccionarDocumentoConfigCheques(), QStringLiteral("CH_NBSF"));
  enLaLista([](frmSeleccion& v) {
    EXPECT_EQ(columna(v), lista("SELECT string_agg(DISTINCT anio_presup::text, ',') FROM owner_nalvo.estruc_prog"));
    EXPECT_EQ(columna(v, 1).value(0), "Presupuesto " + columna(v).value(0));
    enter(v, columna(v).value(0));
  });
  EXPECT_EQ(SeleccionarAnioPresupuesto("ESTRUC_PROG"),
            escalar("SELECT min(anio_presup) FROM owner_nalvo.estruc_prog"));
  // A table name that would change the statement shows nothing.
  EXPECT_EQ(SeleccionarAnioPresupuesto("ESTRUC_PROG; DELETE FROM x"), QString());
  EXPECT_EQ(modales(), 2);
}

TEST_F(Listas, FiltroCanceladoVuelveComoEstaba) {
  // One filter object serves all three calls, since what it keeps between them is what is tested:
  // Esc undoes the changes, F5 keeps them for the next opening.
  frmFiltroBeneficiarios filtro;
  int codigo = 5;
  QString condicion = QStringLiteral("antes");
  // Ticked and typed, then Esc: as it was.
  enElFiltro<frmFiltroBeneficiarios>([](frmFiltroBeneficiarios& f) {
    tildar(f.Check[6]);
    f.Desde(6)->setValor(QStringLiteral("PEREZ"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  EXPECT_FALSE(SeleccionarBeneficiarioCesionarioEmbargo(filtro, "B", codigo, "", true, condicion));
  EXPECT_FALSE(filtro.Check[6]->isChecked());
  EXPECT_EQ(condicion, QStringLiteral("antes"));
  // Accepted with a supplier: only its condition comes back, no list.
  enElFiltro<frmFiltroBeneficiarios>([](frmFiltroBeneficiarios& f) {
    EXPECT_TRUE(f.Check[3]->isChecked());
    aceptarFiltro(f);
  });
  // With true the call stops at the condition: the preset 102 comes back as P.Cod_Prov='102', no
  // list opens and `codigo` stays 5. With false, as in the last call, the list opens and gives the
  // code.
  EXPECT_TRUE(SeleccionarBeneficiarioCesionarioEmbargo(filtro, "B", codigo, "(H)P.cod_prov=102", true, condicion));
  EXPECT_TRUE(condicion.contains(QStringLiteral("P.Cod_Prov='102'"))) << condicion.toStdString();
  EXPECT_EQ(codigo, 5);
  // The accepted state is still there the next time.
  enElFiltro<frmFiltroBeneficiarios>([](frmFiltroBeneficiarios& f) {
    EXPECT_TRUE(f.Check[3]->isChecked());
    aceptarFiltro(f);
  });
  enLaLista([](frmSeleccion& v) {
    // An empty list would pass this loop; the Enter on "2" and the code checked after the call
    // cover that case.
    for (const QString& proveedor : columna(v, 2)) EXPECT_EQ(proveedor, QStringLiteral("102"));
    enter(v, "2");
  });
  EXPECT_TRUE(SeleccionarBeneficiarioCesionarioEmbargo(filtro, "B", codigo, "", false, condicion));
  EXPECT_EQ(codigo, 2);
}

TEST_F(Listas, FiltroDeRetiros) {
  FiltroRetiros filtro;
  enElFiltro([](VentanaFiltro& f) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
  // "$$" marks a cancelled filter, so that it is not mistaken for an accepted one with nothing
  // ticked, which still gives the condition on origen_tipo.
  EXPECT_EQ(ArmarFiltroRetiroComprobantes(filtro), QStringLiteral("$$"));
  enElFiltro(aceptarFiltro);
  EXPECT_EQ(ArmarFiltroRetiroComprobantes(filtro), QStringLiteral(" WHERE origen_tipo='CM' OR origen_tipo='CA'"));
  enElFiltro<FiltroRetiros>([](FiltroRetiros& f) {
    // Check[0] is the row the constructor added; index 0 of the combo is "Si", with value "S", and
    // becomes the "not ... is null" part.
    tildar(f.Check[0]);
    f.retirados->setCurrentIndex(0);
    aceptarFiltro(f);
  });
  // AND binds more tightly than OR in SQL, so the two origins need brackets once a second
  // condition follows; without them each 'CM' row would pass, withdrawn or not.
  EXPECT_EQ(ArmarFiltroRetiroComprobantes(filtro),
            QStringLiteral(" WHERE (origen_tipo='CM' OR origen_tipo='CA') AND ( not fecha_de_retiro is null )"));
}

TEST_F(Listas, DepositosConSuUltimoEstadoYResumenes) {
  FiltroRetiros sinFiltro;  // any filter window: accepted with nothing ticked
  QString recibo = QStringLiteral("sin tocar");
  QString esperado;
  enElFiltro(aceptarFiltro);
  enLaLista([&](frmSeleccion& v) {
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Depositos en Garantia Existentes"));
    EXPECT_EQ(columna(v).join(','), escalar("SELECT string_agg(nro_rec::text, ',' ORDER BY nro_rec, nro_res)"
                                            " FROM owner_nalvo.qmb_depositos_garantias"));
    // The state shown is the one with the highest `renglon` for the same nro_rec and nro_res;
    // "AN", for example, shows as "Anulado", and codes other than NO, AN and AU as "Devuelto".
    EXPECT_EQ(columna(v, 6).join(','),
              escalar("SELECT string_agg(CASE e.estado_gar WHEN 'NO' THEN 'Normal' WHEN 'AN' THEN 'Anulado'"
                      " WHEN 'AU' THEN 'Autorizado' ELSE 'Devuelto' END, ',' ORDER BY d.nro_rec, d.nro_res)"
                      " FROM owner_nalvo.qmb_depositos_garantias d JOIN owner_nalvo.qmb_dep_garantias_estados e"
                      " ON e.nro_rec=d.nro_rec AND e.nro_res=d.nro_res AND e.renglon=(SELECT max(renglon)"
                      " FROM owner_nalvo.qmb_dep_garantias_estados x WHERE x.nro_rec=d.nro_rec AND x.nro_res=d.nro_res)"));
    esperado = columna(v).value(1);
    enter(v, esperado);
  });
  SeleccionarDepositoGarantia(sinFiltro, "DEP", recibo, "LUP");
  EXPECT_EQ(recibo, esperado);

  // The statement list counts the filter's rows before it accepts.
  sinFiltro.sNomTablaPrincipal = QStringLiteral("owner_nalvo.qmb_resumenes_bancarios");
  enElFiltro(aceptarFiltro);
  enLaLista([&](frmSeleccion& v) {
    EXPECT_EQ(columna(v).join(','), escalar("SELECT string_agg(r.numero::text, ',' ORDER BY r.numero) FROM"
                                            " owner_nalvo.qmb_resumenes_bancarios r JOIN owner_nalvo.suc_bancarias s"
                                            " ON s.cod_banco=r.banco AND s.num_sucursal=r.sucursal"));
    enter(v, columna(v).value(0));
  });
  // The first row holds the lowest number because the list is ordered by `numero`; the result is
  // compared with the table itself, not with what the list showed.
  EXPECT_EQ(QString::number(SeleccionarResumenBancario(sinFiltro, "RESUMENES", "")),
            escalar("SELECT min(numero) FROM owner_nalvo.qmb_resumenes_bancarios"));
}

}  // namespace
}  // namespace pruebas
