// The program on a real X server with a window manager, as a clerk sees it:
// every task window of the menu, and the windows opened from inside the
// main roads (paying a supplier's orders with a garnishment and an assignee
// up to the receipt; an income document with two lines, saved), each
// looked at on the screen as the X server shows it (see Conductor.h). The
// screenshots stay in the test's folder (capturas/).

#include "access/ArranqueDePrueba.h"
#include "access/Despachador.h"
#include "access/PasosAcceso.h"
#include "access/frmInicio.h"
#include "app/Programa.h"
#include "controls/ComboTextBox.h"
#include "controls/DateTimeBox.h"
#include "controls/ItemCombo.h"
#include "controls/MyTextBox.h"
#include "controls/frmMenuOptions.h"
#include "controls/frmMsgBox.h"
#include "controls/numberBox.h"
#include "forms/FyG_NalvoTimer.h"
#include "forms/frmSeleccion.h"
#include "pantalla/Conductor.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Globales.h"
#include "lookups/frmCtasContables.h"
#include "lookups/frmFechaDeRegistro.h"
#include "treasury/banks/frmConciliacionManual.h"
#include "treasury/banks/frmResumenesBancarios.h"
#include "treasury/cheques/frmConfigCheques.h"
#include "treasury/cashplan/FrmEsquemaAIF.h"
#include "treasury/cashplan/frmDepositosEnGarantia.h"
#include "treasury/cashplan/frmFiltroDepositosGar.h"
#include "treasury/cashplan/frmEsquemaAIFItems.h"
#include "treasury/income/FrmIngresosRecaudacionItems.h"
#include "treasury/income/frmIngresosDINClearing.h"
#include "treasury/income/frmIngresosRecaudacionClearing.h"
#include "treasury/income/frmIngresosRecClrItems.h"
#include "treasury/payments/frmCancelOrdenPago.h"
#include "treasury/payments/frmComprOrdenPagoItems.h"
#include "treasury/listings/FilasCuentaBancaria.h"
#include "treasury/listings/frmFiltroLibroBancos.h"
#include "treasury/listings/frmFiltroListadoSaldosConciliacion.h"
#include "treasury/payments/frmSeleccionMultipleOrdenPago.h"
#include "treasury/refunds/frmAnulacionDeComprobante.h"
#include "treasury/retentions/frmComprREIM.h"
#include "treasury/retentions/frmREIM.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pruebas {
namespace {

using Paso = Conductor::Paso;

// The program prepared once, as its main does.
void prepararPrograma() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  Programa::Preparar();
}

// Every entry of a menu that starts a task, with its path of titles.
void entradas(const QList<QAction*>& acciones, const QString& camino, QList<QPair<QString, QAction*>>& salida) {
  for (QAction* a : acciones) {
    const QString titulo = camino + (camino.isEmpty() ? "" : " > ") + a->text().remove('&');
    if (a->menu()) entradas(a->menu()->actions(), titulo, salida);
    else if (!a->isSeparator() && a->data().isValid()) salida.append({titulo, a});
  }
}

template <class V>
std::function<bool(QWidget&)> es() {
  return [](QWidget& w) { return qobject_cast<V*>(&w) != nullptr; };
}

// A message box whose text holds `parte`, answered with its button `boton`.
Paso responder(const QString& que, const QString& boton) {
  return {que, es<controles::frmMsgBox>(), [boton](QWidget& w) {
            for (auto* b : w.findChildren<QAbstractButton*>())
              if (b->isVisible() && b->text().remove('&').compare(boton, Qt::CaseInsensitive) == 0) return b->click();
            ADD_FAILURE() << "el mensaje no tiene el botón " << boton.toStdString();
            Conductor::cerrar(w);
          }};
}

void teclear(QWidget* control, const QString& texto) {
  control->setFocus();
  QWidget* foco = QApplication::focusWidget();
  if (!foco) return;
  if (auto* l = qobject_cast<QLineEdit*>(foco)) l->selectAll();
  QTest::keyClick(foco, Qt::Key_Backspace);
  QTest::keyClicks(QApplication::focusWidget(), texto);
}
void enter() {
  if (QWidget* foco = QApplication::focusWidget()) QTest::keyClick(foco, Qt::Key_Return);
}

// Every visible column of a selection grid in sight as the list opens:
// none past the grid's edge behind a sideways scroll bar.
void columnasALaVista(const QTableView& g) {
  const QString quien = Conductor::nombre(g.window());
  ASSERT_TRUE(g.model()) << quien.toStdString();
  for (int c = 0; c < g.model()->columnCount(); ++c) {
    if (g.isColumnHidden(c)) continue;
    EXPECT_LE(g.horizontalHeader()->sectionViewportPosition(c) + g.columnWidth(c), g.viewport()->width())
        << quien.toStdString() << ": la columna «"
        << g.model()->headerData(c, Qt::Horizontal).toString().toStdString() << "» pasa el borde de la grilla";
  }
  EXPECT_EQ(g.horizontalScrollBar()->maximum(), 0) << quien.toStdString();
}

// The amounts of a grid (digits grouped by thousands and two decimals) that
// the grid, scrolled to its start, does not show whole inside its edge: a
// clerk reading there matches amounts. The part of a column inside the
// edge is where its cells are drawn.
QStringList importesFueraDelBorde(QTableView& g) {
  static const QRegularExpression importe(QStringLiteral(R"(^-?\d{1,3}(,\d{3})*\.\d\d$)"));
  QStringList r;
  const QAbstractItemModel* m = g.model();
  if (!m) return r;
  g.horizontalScrollBar()->setValue(0);
  QApplication::processEvents();
  const int margen = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 1;
  const QFontMetricsF fm(g.font());
  for (int c = 0; c < m->columnCount(); ++c) {
    if (g.isColumnHidden(c)) continue;
    const int visible = std::min(g.viewport()->width(), g.columnViewportPosition(c) + g.columnWidth(c)) -
                        std::max(0, g.columnViewportPosition(c));
    for (int f = 0; f < m->rowCount() && f < 50; ++f) {
      const QString texto = m->index(f, c).data().toString().trimmed();
      if (!importe.match(texto).hasMatch() || int(std::ceil(fm.horizontalAdvance(texto))) + margen <= visible) continue;
      r << QStringLiteral("«%1» de «%2» en %3 px").arg(texto, m->headerData(c, Qt::Horizontal).toString()).arg(std::max(visible, 0));
      break;
    }
  }
  return r;
}

// The cells of `g` in sight whose pixels on the screen are not those of a
// fresh paint of the grid: what a scroll moved and left standing. The
// screen is given time to show what the grid last painted.
QStringList celdasQueNoSonLasPintadas(QTableView& g) {
  QWidget* vista = g.viewport();
  QScreen* pantalla = vista->screen() ? vista->screen() : QGuiApplication::primaryScreen();
  const auto enPantalla = [&] {
    const QPoint origen = vista->mapToGlobal(QPoint(0, 0)) - pantalla->geometry().topLeft();
    return pantalla->grabWindow(0, origen.x(), origen.y(), vista->width(), vista->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  const QImage nueva = vista->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage vistaEnPantalla;
  if (QTest::qWaitFor([&] { return (vistaEnPantalla = enPantalla()) == nueva; }, Conductor::kEsperaPantallaMs)) return {};
  QStringList r;
  const QAbstractItemModel* m = g.model();
  const QRect todo(QPoint(0, 0), vista->size());
  for (int f = std::max(0, g.rowAt(0)); m && f < m->rowCount() && g.rowViewportPosition(f) < vista->height(); ++f)
    for (int c = 0; c < m->columnCount(); ++c) {
      if (g.isColumnHidden(c)) continue;
      const QRect celda = g.visualRect(m->index(f, c)).intersected(todo);
      if (celda.isEmpty() || vistaEnPantalla.copy(celda) == nueva.copy(celda)) continue;
      r << QStringLiteral("«%1» de «%2»").arg(m->index(f, c).data().toString(), m->headerData(c, Qt::Horizontal).toString());
    }
  if (r.isEmpty()) r << QStringLiteral("(fuera de las celdas)");
  return r;
}

// The tip a box shows its refusal in, as the clerk reads it.
bool avisoVisible(const QString& texto) {
  return QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == texto; }, Conductor::kEsperaPantallaMs);
}

class Pantalla : public ArranqueDePrueba {
 protected:
  void SetUp() override {
    ArranqueDePrueba::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "esta prueba corre en un servidor X";
    prepararPrograma();
    // Today is an open day of the year: entries and saves are dated today,
    // the municipality's day (its time zone), which is not the server's
    // between midnight UTC and the municipality's midnight.
    ejecutarAdmin(QStringLiteral(
        "UPDATE owner_nalvo.lup_calendario SET estado='H', bloqueado='N' WHERE fech_calenda=(now() AT TIME ZONE 'America/Argentina/Buenos_Aires')::date;"
        "INSERT INTO owner_nalvo.lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga, debitos,"
        " creditos, saldo_caja, ingr_quimb, nro_planilla, estado_caja, descripcion)"
        " SELECT 2026, (now() AT TIME ZONE 'America/Argentina/Buenos_Aires')::date, 'H', 'N', 'N', 0, 0, 0, 'N', 0, NULL, 'Hoy' WHERE NOT EXISTS"
        " (SELECT 1 FROM owner_nalvo.lup_calendario WHERE ejercicio=2026 AND fech_calenda=(now() AT TIME ZONE 'America/Argentina/Buenos_Aires')::date)"));
    // The installation: logs and the report templates.
    const QString inst = carpeta().path();
    for (const char* c : {"Seguimiento", "Sql", "Errores Sql", "Sql Rpt", "Errores Rpt", "Forms"})
      QDir(inst).mkpath(QStringLiteral("LogsFiles/") + QString::fromLatin1(c));
    const QString informes = qEnvironmentVariable("QB_RAIZ") + QStringLiteral("/reports");
    for (const QString& sistema : QDir(informes).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      QFile::link(informes + '/' + sistema, inst + '/' + sistema);
    ASSERT_EQ(iniciar(QStringLiteral("DEMO")), NalvoMain::Arranque::VentanaPrincipal);
    principal = Acceso::VentanaPrincipal();
    ASSERT_TRUE(principal);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal, Conductor::kEsperaPantallaMs));
    conductor = std::make_unique<Conductor>(QStringLiteral("capturas/") +
                                            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A filter opens over the window that called it, not off in a corner
    // of the screen: once the window manager has framed it (its title bar
    // and borders; meanwhile it may report a passing frame of 1x1), its
    // frame is centred on the caller's, kept inside the screen's free area.
    // The frames are the manager's own figures (the widget's copy is only
    // brought up to date when the window moves).
    conductor->revisarTambien = [this](QWidget& w) {
      if (!w.inherits("VentanaFiltro") || !w.parentWidget()) return;
      const QWidget* quien = w.parentWidget()->window();
      const QString que = Conductor::nombre(&w) + QStringLiteral(" sobre ") + Conductor::nombre(quien);
      QRect marco, esperado;
      const auto centrada = [&] {
        marco = w.windowHandle()->frameGeometry();
        const QRect libre = (quien->screen() ? quien->screen() : w.screen())->availableGeometry();
        esperado = QRect(QPoint(), marco.size());
        esperado.moveCenter(quien->windowHandle()->frameGeometry().center());
        esperado.moveLeft(std::clamp(esperado.left(), libre.left(), std::max(libre.left(), libre.right() + 1 - esperado.width())));
        esperado.moveTop(std::clamp(esperado.top(), libre.top(), std::max(libre.top(), libre.bottom() + 1 - esperado.height())));
        const QPoint d = marco.topLeft() - esperado.topLeft();
        return std::abs(d.x()) <= 2 && std::abs(d.y()) <= 2;
      };
      // Framed, the window may still be on its way to its place. The checks
      // below say which of the two did not come.
      QElapsedTimer espera;
      espera.start();
      const bool llego =
          QTest::qWaitFor([&] { return Conductor::enmarcada(w) && centrada(); }, Conductor::kEsperaPantallaMs);
      ASSERT_TRUE(Conductor::enmarcada(w)) << que.toStdString() << ": el gestor de ventanas no la enmarcó en "
                                           << espera.elapsed() / 1000 << " s";
      EXPECT_TRUE(llego) << que.toStdString() << ": marco en " << marco.x() << "," << marco.y() << " "
                         << marco.width() << "x" << marco.height() << ", centrado sobre quien la llama en "
                         << esperado.x() << "," << esperado.y() << ", tras " << espera.elapsed() / 1000 << " s";
      filtrosCentrados << que;
    };
  }
  void TearDown() override {
    conductor.reset();
    if (principal) {
      principal->hide();
      principal->deleteLater();
      QApplication::processEvents();
    }
    ArranqueDePrueba::TearDown();
  }

  QAction* entrada(const QString& camino) {
    QList<QPair<QString, QAction*>> todas;
    entradas(principal->menuBar()->actions(), QString(), todas);
    for (const auto& [titulo, a] : todas)
      if (titulo == camino) return a;
    ADD_FAILURE() << "el menú no tiene " << camino.toStdString();
    return nullptr;
  }
  // The menu's entry of task `codigo`, wherever it hangs.
  Paso tarea(int codigo) {
    QList<QPair<QString, QAction*>> todas;
    entradas(principal->menuBar()->actions(), QString(), todas);
    QAction* a = nullptr;
    for (const auto& [titulo, accion] : todas)
      if (accion->data().toInt() == codigo) a = accion;
    EXPECT_TRUE(a) << "el menú no tiene la tarea " << codigo;
    return {QStringLiteral("tarea %1").arg(codigo), [this](QWidget& w) { return &w == principal; },
            [a](QWidget&) {
              if (a) a->trigger();
            }};
  }
  Paso menu(const QString& camino) {
    QAction* a = entrada(camino);
    return {QStringLiteral("menú ") + camino, [this](QWidget& w) { return &w == principal; },
            [a](QWidget&) {
              if (a) a->trigger();
            }};
  }

  frmInicio* principal = nullptr;
  std::unique_ptr<Conductor> conductor;
  // The filters found centred over their callers, with their callers.
  QStringList filtrosCentrados;
};

// Every entry of the menu whose task window is built: opened, looked at,
// closed; and so every window a task opens on its way (filters, lists).
TEST_F(Pantalla, CadaVentanaDelMenuSeVeEnLaPantalla) {
  QList<QPair<QString, QAction*>> todas;
  entradas(principal->menuBar()->actions(), QString(), todas);
  QSet<int> vistos;
  QStringList abiertas;
  for (const auto& [titulo, a] : todas) {
    const int codigo = a->data().toInt();
    const Despachador::Pedido* fila = Despachador::FilaDe(codigo);
    if (codigo == Despachador::kCodigoSalir || vistos.contains(codigo) || !fila || fila->enDesarrollo ||
        fila->sinEfecto || !Despachador::EstaRegistrado(codigo))
      continue;
    vistos.insert(codigo);
    abiertas << titulo;
    conductor->agregar({QStringLiteral("menú ") + titulo, [this](QWidget& w) { return &w == principal; },
                        [a](QWidget&) { a->trigger(); }});
  }
  ASSERT_GE(abiertas.size(), 10) << abiertas.join('\n').toStdString();
  conductor->cerrarInesperadas = true;
  EXPECT_TRUE(conductor->recorrer(*principal, 480000));
  // Every entry opened a window of its own.
  EXPECT_GE(conductor->vistas.size(), abiertas.size() + 1) << conductor->vistas.join('\n').toStdString();
  // None says it is not available in this version, but automatic cheques.
  for (const QString& aviso : conductor->avisos)
    EXPECT_TRUE(!aviso.contains(QString::fromUtf8("no está disponible")) || aviso.contains(QStringLiteral(" 186 ")))
        << aviso.toStdString();
  const QString vistas = conductor->vistas.join('\n');
  for (const char* v : {"frmExpCabeceras", "frmFiltroChequesUsados", "frmFiltroChequesEmitidos",
                        "Consulta de Transferencias Bancarias"})
    EXPECT_TRUE(vistas.contains(QString::fromUtf8(v))) << v;
}

// Supplier 117's orders taken for payment from the menu, as the clerk walks
// it: the selection of orders, the confirmation (no internal debt; the rest
// to the holder, beneficiary 17, after the garnishment and the assignment),
// each voucher completed in its editor, the save and the receipt's preview.
TEST_F(Pantalla, PagoDeUnProveedorConEmbargoYCesion) {
  auto& c = *conductor;
  c.agregar(menu(QStringLiteral("Egresos > Cancelación de Órdenes de Pago")));
  c.agregar({"agregar", es<frmCancelOrdenPago>(), [](QWidget& w) {
               static_cast<frmCancelOrdenPago&>(w).boton(BotonEstandar::CmdAgregar)->click();
             }});
  c.agregar({"proveedor 117", es<frmCancelOrdenPago>(), [](QWidget& w) {
               teclear(static_cast<frmCancelOrdenPago&>(w).Mtb[4], QStringLiteral("117"));
               enter();
             }});
  // The list opens with the clerk on its first order; a click on another
  // row moves the position shown; F5 takes the order, as the key map says,
  // until none is left.
  c.agregar({"tomar las órdenes", es<frmSeleccionMultipleOrdenPago>(), [](QWidget& w) {
               auto& s = static_cast<frmSeleccionMultipleOrdenPago&>(w);
               QTableView* g = s.Grilla();
               columnasALaVista(*g);
               EXPECT_EQ(QApplication::focusWidget(), g) << Conductor::nombre(QApplication::focusWidget()).toStdString();
               EXPECT_EQ(g->currentIndex().row(), 0);
               const int n = g->model()->rowCount();
               EXPECT_EQ(s.lblPosicion->text(), QStringLiteral("Item 1 de %1").arg(n));
               ASSERT_GT(n, 1);
               QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 1)).center());
               EXPECT_EQ(s.lblPosicion->text(), QStringLiteral("Item 2 de %1").arg(n));
               for (int i = 0; i < 10 && s.isVisible(); ++i) {
                 QWidget* foco = QApplication::focusWidget();
                 QTest::keyClick(foco && foco->window() == &s ? foco : &s, Qt::Key_F5);
                 QTest::qWait(50);
               }
               EXPECT_FALSE(s.isVisible()) << "F5 no tomó las órdenes";
               if (s.isVisible()) s.boton(BotonEstandar::CmdCancel)->click();
             }});
  c.agregar({"confirmar", es<frmCancelOrdenPago>(), [](QWidget& w) {
               auto& v = static_cast<frmCancelOrdenPago&>(w);
               EXPECT_GE(v.Grilla()->model()->rowCount(), 1);
               v.cmdConfirmarOrdenPago->click();
             }});
  c.agregar(responder(QStringLiteral("sin deuda interna"), QStringLiteral("No")));
  // The list has the keys as it opens: the clerk moves to the holder with
  // the arrow keys and takes him with Enter, nothing clicked.
  c.agregar({"beneficiario 17", es<frmSeleccion>(), [](QWidget& w) {
               QTableView* g = static_cast<frmSeleccion&>(w).Grilla();
               columnasALaVista(*g);
               int fila = -1;
               for (int i = 0; g->model() && i < g->model()->rowCount(); ++i)
                 if (g->model()->index(i, 0).data().toString().trimmed() == QLatin1String("17")) fila = i;
               ASSERT_GE(fila, 0);
               ASSERT_EQ(QApplication::focusWidget(), g);
               for (int i = 0; i < fila; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             }});
  // Each voucher completed in its editor: the cheque account typed, the
  // origin it suggests (a manual cheque with the account's next number),
  // saved. The first from the main account, Rentas Generales, which
  // proposes what this program can carry to the end: a manual cheque.
  for (int fila = 0; fila < 3; ++fila) {
    c.agregar({QStringLiteral("modificar el comprobante %1").arg(fila + 1), es<frmCancelOrdenPago>(), [fila](QWidget& w) {
                 auto& v = static_cast<frmCancelOrdenPago&>(w);
                 QTableView* g = v.GrillaItems[0];
                 // Garnishment, assignment and the holder's rest.
                 ASSERT_EQ(g->model()->rowCount(), 3);
                 const QModelIndex celda = g->model()->index(fila, 0);
                 QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celda).center());
                 v.CmdModificarItem[0]->click();
               }});
    c.agregar({QStringLiteral("completar el comprobante %1").arg(fila + 1), es<frmComprOrdenPagoItems>(), [fila](QWidget& w) {
                 auto& e = static_cast<frmComprOrdenPagoItems&>(w);
                 teclear(e.Mtb[8], fila == 0 ? QStringLiteral("111210001") : QStringLiteral("111250002"));
                 enter();
                 if (fila == 0) {
                   EXPECT_EQ(e.CodigoCombo(12), QStringLiteral("CM")) << e.Cbo[12]->currentText().toStdString();
                 }
                 // The manual cheque picked from the list, which offers the
                 // account's next number.
                 if (e.Mtb[13]->Text().trimmed().isEmpty()) {
                   e.Cbo[12]->setCurrentIndex(-1);
                   e.Cbo[12]->setCurrentIndex(controles::indiceComboPorCodigo(*e.Cbo[12], QStringLiteral("CM")));
                 }
                 EXPECT_FALSE(e.Mtb[13]->Text().trimmed().isEmpty()) << "el editor no sugirió el número del cheque";
                 e.boton(BotonEstandar::CmdGrabar)->click();
               }});
  }
  c.agregar({"grabar", es<frmCancelOrdenPago>(), [](QWidget& w) {
               w.activateWindow();
               QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F5);
             }});
  c.agregar(responder(QStringLiteral("sin registrar el pagado"), QStringLiteral("No")));
  c.agregar(responder(QStringLiteral("cancelación grabada"), QStringLiteral("Aceptar")));
  c.agregar({"imprimir los recibos", [](QWidget& w) { return w.objectName() == QLatin1String("FrmImpRetiroComprob"); },
             [](QWidget& w) {
               w.findChild<QAbstractButton*>(QStringLiteral("Option1"))->click();
               w.findChild<QAbstractButton*>(QStringLiteral("CmdAceptar"))->click();
             }});
  for (const char* vista : {"vista del recibo", "vista del anexo"})
    c.agregar({vista, [](QWidget& w) { return QString::fromLatin1(w.metaObject()->className()) == "frmRptContenedor"; },
               [](QWidget& w) { Conductor::cerrar(w); }});
  // The authorisation note goes to the printer, and the test's machine has none.
  c.agregar(responder(QStringLiteral("nota sin impresora"), QStringLiteral("Aceptar")));
  c.agregar({"cerrar la cancelación", es<frmCancelOrdenPago>(), [](QWidget& w) { Conductor::cerrar(w); }});
  EXPECT_TRUE(c.recorrer(*principal, 180000)) << c.vistas.join('\n').toStdString();
  // Saved under its number, with the three vouchers: 1,200,000 to the
  // garnishment, 2,800,000 to the assignee, the rest to the holder.
  EXPECT_EQ(escalar(QStringLiteral(
                "SELECT string_agg(c.tipo_ben || CASE c.tipo_ben WHEN 'E' THEN c.cod_emb WHEN 'R' THEN c.cod_ces ELSE c.cod_ben "
                "END || ':' || c.importe, ',' ORDER BY c.importe) FROM "
                "owner_nalvo.egresos e JOIN owner_nalvo.comprobantes c USING (ejercicio, nro_cance) WHERE e.cod_prov=117 "
                "AND e.nro_cance < 99000000 AND c.fecha_de_registro=(now() AT TIME ZONE 'America/Argentina/Buenos_Aires')::date")),
            QStringLiteral("E3:1200000.00,C17:1343000.00,R3:2800000.00"))
      << c.avisos.join('\n').toStdString();
}

// Cancellation 325 paid its supplier with the printed automatic cheque CA
// 20533919. Changed to annul it, its replacement offered the automatic
// cheque its account lists, chosen by hand: this program prints none, and
// one never printed can be neither registered as paid nor annulled, so the
// editor refuses to save it and says why. The clerk takes the transfer it
// proposed and saves the cancellation: no voucher of it is left waiting
// for a print that never comes.
TEST_F(Pantalla, ElReemplazoNoGuardaUnChequeAutomaticoQueNoSeImprime) {
  auto& c = *conductor;
  const QString pendientes = QStringLiteral(
      "SELECT count(*) FROM owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=325 AND estado<>3"
      " AND substr(origen_tipo,1,2)='CA' AND marca_cha IS NULL");
  ASSERT_EQ(escalar(pendientes), QStringLiteral("0"));
  c.agregar(menu(QStringLiteral("Egresos > Cancelación de Órdenes de Pago")));
  c.agregar({"modificar la cancelación 325", es<frmCancelOrdenPago>(), [](QWidget& w) {
               auto& v = static_cast<frmCancelOrdenPago&>(w);
               teclear(v.Mtb[2], QStringLiteral("325"));
               enter();
               ASSERT_GT(v.GrillaItems[0]->model()->rowCount(), 0);
               v.boton(BotonEstandar::CmdModificar)->click();
             }});
  c.agregar({"anular el cheque automático", es<frmCancelOrdenPago>(), [](QWidget& w) {
               auto& v = static_cast<frmCancelOrdenPago&>(w);
               QTableView* g = v.GrillaItems[0];
               int fila = -1;
               for (int i = 0; i < g->model()->rowCount(); ++i)
                 for (int j = 0; j < g->model()->columnCount(); ++j)
                   if (g->model()->index(i, j).data().toString().trimmed() == QLatin1String("20533919")) fila = i;
               ASSERT_GE(fila, 0);
               QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(fila, 1)).center());
               ASSERT_TRUE(v.cmdAnularItem0->isEnabled());
               v.cmdAnularItem0->click();
             }});
  // The voucher of a payment registered as paid: the registration is
  // annulled first.
  c.agregar(responder(QStringLiteral("el pagado ya está registrado"), QStringLiteral("Aceptar")));
  c.agregar(responder(QStringLiteral("anular el pagado"), QStringLiteral("Sí")));
  c.agregar({"elegir el cheque automático", es<frmAnulacionDeComprobante>(), [](QWidget& w) {
               auto& a = static_cast<frmAnulacionDeComprobante&>(w);
               EXPECT_EQ(a.CodigoCombo(12), QStringLiteral("OB"));
               const int automatico = controles::indiceComboPorCodigo(*a.Cbo[12], QStringLiteral("CA"));
               ASSERT_GE(automatico, 0) << "la cuenta no lista el cheque automático";
               a.Cbo[12]->setCurrentIndex(automatico);
               a.boton(BotonEstandar::CmdGrabar)->click();
             }});
  c.agregar({"el porqué", es<controles::frmMsgBox>(), [](QWidget& w) {
               QStringList texto;
               for (auto* l : w.findChildren<QWidget*>(QStringLiteral("TextoMensaje"))) texto << l->property("text").toString();
               EXPECT_TRUE(texto.join(' ').contains(QStringLiteral("no emite cheques automáticos"))) << texto.join(' ').toStdString();
               for (auto* b : w.findChildren<QAbstractButton*>())
                 if (b->isVisible()) return b->click();
             }});
  c.agregar({"la transferencia propuesta", es<frmAnulacionDeComprobante>(), [](QWidget& w) {
               auto& a = static_cast<frmAnulacionDeComprobante&>(w);
               EXPECT_TRUE(a.Cbo[12]->hasFocus() || a.Cbo[12]->isAncestorOf(QApplication::focusWidget()));
               a.Cbo[12]->setCurrentIndex(controles::indiceComboPorCodigo(*a.Cbo[12], QStringLiteral("OB")));
               a.boton(BotonEstandar::CmdGrabar)->click();
             }});
  c.agregar({"grabar la cancelación", es<frmCancelOrdenPago>(), [](QWidget& w) {
               w.activateWindow();
               QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F5);
             }});
  c.agregar({"el recibo", [](QWidget& w) { return QString::fromLatin1(w.metaObject()->className()) == "frmRptContenedor"; },
             [](QWidget& w) { Conductor::cerrar(w); }});
  c.agregar({"cerrar la cancelación", es<frmCancelOrdenPago>(), [](QWidget& w) { Conductor::cerrar(w); }});
  EXPECT_TRUE(c.recorrer(*principal, 180000)) << c.vistas.join('\n').toStdString() << c.avisos.join('\n').toStdString();
  // The cheque annulled and replaced by the transfer, which goes on through
  // its order; no voucher waits for a print.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(origen_tipo || ':' || estado, ',' ORDER BY nro_orden) FROM "
                                   "owner_nalvo.comprobantes WHERE ejercicio=2026 AND nro_cance=325 AND "
                                   "(origen_nro=20533919 OR estado<>3)")),
            QStringLiteral("CA:3,OB:1"));
  EXPECT_EQ(escalar(pendientes), QStringLiteral("0"));
}

// The number lookup of the income by collection (task 138): its filter
// accepted as it opens, the list "Selección de Ingresos por Recaudación"
// with every column in sight, left without a choice. Then a new document
// given up: Enter on "Cancelar alta" answers its default, No, and the entry
// stays; only "Sí" discards it.
TEST_F(Pantalla, LaListaDeIngresosYEnterEnCancelarAlta) {
  auto& c = *conductor;
  QString titulo, pregunta, porDefecto;
  c.agregar(tarea(138));
  c.agregar({"consultar el número", es<frmIngresosRecaudacionClearing>(), [](QWidget& w) {
               static_cast<frmIngresosRecaudacionClearing&>(w).Mtb[3]->setFocus();
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
             }});
  c.agregar({"filtro de los ingresos", [](QWidget& w) { return w.inherits("VentanaFiltro"); }, [](QWidget& w) {
               QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
             }});
  c.agregar({"lista de los ingresos", es<frmSeleccion>(), [&titulo](QWidget& w) {
               auto& s = static_cast<frmSeleccion&>(w);
               titulo = s.windowTitle();
               EXPECT_GT(s.Grilla()->model()->rowCount(), 0);
               columnasALaVista(*s.Grilla());
               s.boton(BotonEstandar::CmdCancelar)->click();
             }});
  c.agregar({"agregar y darse por vencido", es<frmIngresosRecaudacionClearing>(), [](QWidget& w) {
               auto& v = static_cast<frmIngresosRecaudacionClearing&>(w);
               v.boton(BotonEstandar::CmdAgregar)->click();
               ASSERT_TRUE(v.cl && v.cl->IsAgregando());
               v.boton(BotonEstandar::CmdCancel)->click();
             }});
  c.agregar({"Enter en la pregunta", es<controles::frmMsgBox>(), [&](QWidget& w) {
               pregunta = w.windowTitle();
               auto* foco = qobject_cast<QPushButton*>(QApplication::focusWidget());
               porDefecto = foco ? foco->text() : QString();
               QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Return);
             }});
  c.agregar({"el alta sigue; cancelarla", es<frmIngresosRecaudacionClearing>(), [](QWidget& w) {
               auto& v = static_cast<frmIngresosRecaudacionClearing&>(w);
               EXPECT_TRUE(v.cl && v.cl->IsAgregando()) << "Enter descartó el alta";
               v.boton(BotonEstandar::CmdCancel)->click();
             }});
  c.agregar(responder(QStringLiteral("descartar el alta"), QStringLiteral("Sí")));
  c.agregar({"cerrar", es<frmIngresosRecaudacionClearing>(), [](QWidget& w) {
               auto& v = static_cast<frmIngresosRecaudacionClearing&>(w);
               EXPECT_TRUE(v.cl && v.cl->IsBuscando());
               Conductor::cerrar(w);
             }});
  EXPECT_TRUE(c.recorrer(*principal, 120000)) << c.vistas.join('\n').toStdString();
  EXPECT_EQ(titulo, QString::fromUtf8("Selección de Ingresos por Recaudación"));
  EXPECT_EQ(pregunta, QStringLiteral("Cancelar alta"));
  EXPECT_EQ(porDefecto, QStringLiteral("No"));
}

// A new income document (other income) with two resource lines and the
// clearing line of their total, saved, from the menu.
TEST_F(Pantalla, UnIngresoConDosLineasSeGraba) {
  auto& c = *conductor;
  c.agregar(menu(QStringLiteral("Ingresos > Otros Ingresos")));
  c.agregar({"agregar y cabecera", es<frmIngresosDINClearing>(), [](QWidget& w) {
               auto& v = static_cast<frmIngresosDINClearing&>(w);
               v.boton(BotonEstandar::CmdAgregar)->click();
               v.Cbo[13]->setFocus();
               v.Cbo[13]->setCurrentIndex(0);
               QTest::keyClick(v.Cbo[13], Qt::Key_Return);
               teclear(v.Ctb[6], QStringLiteral("1"));
               teclear(v.Mtb[7], QStringLiteral("1110103000"));
               teclear(v.Mtb[8], QStringLiteral("0101"));
               v.CmdAgregarItem[0]->click();
             }});
  auto recurso = [](const QString& codigo, const QString& importe) {
    return [codigo, importe](QWidget& w) {
      auto& d = static_cast<FrmIngresosRecaudacionItems&>(w);
      teclear(d.Mtb(8), codigo);
      enter();
      enter();
      teclear(d.Nbx(11)->Texto(), importe);
      enter();
    };
  };
  c.agregar({"primera línea", es<FrmIngresosRecaudacionItems>(), recurso(QStringLiteral("1210101"), QStringLiteral("1200"))});
  c.agregar(responder(QStringLiteral("grabar la primera línea"), QStringLiteral("Sí")));
  c.agregar({"segunda línea", es<FrmIngresosRecaudacionItems>(), recurso(QStringLiteral("1210102"), QStringLiteral("300.50"))});
  c.agregar(responder(QStringLiteral("grabar la segunda línea"), QStringLiteral("Sí")));
  c.agregar({"cerrar las líneas", es<FrmIngresosRecaudacionItems>(), [](QWidget& w) {
               static_cast<VentanaABM&>(w).boton(BotonEstandar::CmdCancel)->click();
             }});
  c.agregar({"a la solapa de clearing", es<frmIngresosDINClearing>(), [](QWidget& w) {
               auto& v = static_cast<frmIngresosDINClearing&>(w);
               EXPECT_EQ(v.Grilla()->model()->rowCount(), 2);
               // The total under the grid grouped as the grid's amounts.
               EXPECT_EQ(v.LblNbx->text(), QStringLiteral("1,500.50"));
               v.SSTab1()->setCurrentIndex(1);
               v.GrillaClearing->setFocus();
               v.CmdAgregarItemClearing->click();
             }});
  c.agregar({"línea de clearing", es<frmIngresosRecClrItems>(), [](QWidget& w) {
               auto& d = static_cast<frmIngresosRecClrItems&>(w);
               teclear(d.Ctb(3), QStringLiteral("EF."));
               enter();
               teclear(d.Nbx(4)->Texto(), QStringLiteral("1500.50"));
               d.boton(BotonEstandar::CmdGrabar)->click();
               if (d.isVisible()) d.boton(BotonEstandar::CmdCancel)->click();
             }});
  c.agregar({"grabar", es<frmIngresosDINClearing>(), [](QWidget& w) {
               static_cast<frmIngresosDINClearing&>(w).boton(BotonEstandar::CmdGrabar)->click();
             }});
  c.agregar({"vista del documento", [](QWidget& w) { return QString::fromLatin1(w.metaObject()->className()) == "frmRptContenedor"; },
             [](QWidget& w) { Conductor::cerrar(w); }});
  c.agregar({"cerrar", es<frmIngresosDINClearing>(), [](QWidget& w) { Conductor::cerrar(w); }});
  EXPECT_TRUE(c.recorrer(*principal, 180000)) << c.vistas.join('\n').toStdString();
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.ingresos i JOIN owner_nalvo.recursos_percibidos r "
                                   "USING (ejercicio, docu_tipo, docu_nro) WHERE i.docu_tipo='DIN' AND "
                                   "i.fecha_de_registro=(now() AT TIME ZONE 'America/Argentina/Buenos_Aires')::date")),
            QStringLiteral("2"))
      << c.avisos.join('\n').toStdString();
}

// The windows the bank and cash windows open from inside: the account's
// list (F3 on the bank account) and chart (F3 on the ledger account) of
// the manual reconciliation, then its two grids; the balance dialog of the
// reconciliation balances and their preview; a line of a generated cash
// scheme; the bank transfers' query and its filter.
TEST_F(Pantalla, VentanasInternasDeConciliacionYCaja) {
  auto& c = *conductor;
  const QString esquemas = escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ahorro_cab"));
  c.agregar(tarea(108));
  c.agregar({"F3 en la cuenta del banco", es<frmConciliacionManual>(), [](QWidget& w) {
               auto& v = static_cast<frmConciliacionManual&>(w);
               v.Mtb[2]->setFocus();
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
             }});
  c.agregar({"la cuenta de la lista", es<frmSeleccion>(), [](QWidget& w) {
               QTableView* g = static_cast<frmSeleccion&>(w).Grilla();
               int fila = -1;
               for (int i = 0; g->model() && i < g->model()->rowCount(); ++i)
                 for (int j = 0; j < g->model()->columnCount(); ++j)
                   if (g->model()->index(i, j).data().toString().trimmed() == QLatin1String("9430815/8")) fila = i;
               ASSERT_GE(fila, 0);
               g->setFocus();
               g->setCurrentIndex(g->model()->index(fila, 0));
               QTest::keyClick(g, Qt::Key_Return);
             }});
  c.agregar({"F3 en la cuenta contable", es<frmConciliacionManual>(), [](QWidget& w) {
               auto& v = static_cast<frmConciliacionManual&>(w);
               EXPECT_EQ(v.Mtb[3]->Text(), QStringLiteral("111210001"));
               v.Mtb[3]->setFocus();
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
             }});
  c.agregar({"el plan de cuentas, sin elegir", es<frmCtasContables>(), [](QWidget& w) { Conductor::cerrar(w); }});
  c.agregar({"mostrar enero", es<frmConciliacionManual>(), [](QWidget& w) {
               auto& v = static_cast<frmConciliacionManual&>(w);
               v.Dtb[4]->setValue(QDate(2026, 1, 1));
               v.Dtb[5]->setValue(QDate(2026, 1, 31));
               v.DtbAux0->setValue(QDate(2026, 2, 10));
               QTest::mouseClick(v.Mostrar, Qt::LeftButton);
               EXPECT_GT(v.Grillas[0]->model()->rowCount(), 0);
               EXPECT_GT(v.Grillas[1]->model()->rowCount(), 0);
             }});
  // The grids as loaded: the cheque numbers a clerk matches by, read whole.
  c.agregar({"los comprobantes y las líneas, vistos", es<frmConciliacionManual>(), [&c](QWidget& w) {
               QApplication::processEvents();  // the layout follows the texts just set
               w.repaint();  // the grids drawn on the screen before it is looked at
               c.revisarAhora(w);
               // Every amount of both grids inside the grid's edge, whatever
               // the descriptions beside them ask for.
               for (QTableView* g : static_cast<frmConciliacionManual&>(w).Grillas)
                 EXPECT_TRUE(importesFueraDelBorde(*g).isEmpty())
                     << g->objectName().toStdString() << ": " << importesFueraDelBorde(*g).join(", ").toStdString();
             }});
  c.agregar({"cerrar la conciliación", es<frmConciliacionManual>(), [](QWidget& w) { Conductor::cerrar(w); }});

  // The demo's statement: its lines with their running balance inside the
  // grid's edge. Then a new statement's opening balance typed as the
  // printouts write amounts ("1.000,00"): refused whole and told, not taken
  // as 1.00; typed as the box shows amounts, taken.
  c.agregar(tarea(106));
  c.agregar({"el resumen 1", es<frmResumenesBancarios>(), [&c](QWidget& w) {
               auto& v = static_cast<frmResumenesBancarios&>(w);
               v.LevantaMaestroLocal(1, true, false);
               ASSERT_GT(v.Grilla()->model()->rowCount(), 10);
               QApplication::processEvents();  // the layout follows the texts just set
               w.repaint();
               c.revisarAhora(w);
               EXPECT_TRUE(importesFueraDelBorde(*v.Grilla()).isEmpty()) << importesFueraDelBorde(*v.Grilla()).join(", ").toStdString();
             }});
  c.agregar({"saldo anterior tecleado", es<frmResumenesBancarios>(), [](QWidget& w) {
               auto& v = static_cast<frmResumenesBancarios&>(w);
               v.boton(BotonEstandar::CmdAgregar)->click();
               controles::numberBox* saldo = v.Nbx[8];
               const QString antes = saldo->Text();
               teclear(saldo->Texto(), QStringLiteral("1.000,00"));
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
               EXPECT_EQ(saldo->Text(), antes);
               EXPECT_FALSE(saldo->Rechazo().isEmpty());
               EXPECT_TRUE(saldo->Texto()->hasFocus()) << "refused, the clerk stays in the box";
               EXPECT_TRUE(avisoVisible(saldo->Rechazo())) << saldo->Rechazo().toStdString();
               teclear(saldo->Texto(), QStringLiteral("1,000.00"));
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
               EXPECT_EQ(saldo->Text(), QStringLiteral("1000"));
               EXPECT_EQ(saldo->textoVisible(), QStringLiteral("1,000.00"));
               v.boton(BotonEstandar::CmdCancel)->click();
             }});
  c.agregar(responder(QStringLiteral("cancelar el alta"), QStringLiteral("Sí")));
  c.agregar({"cerrar el resumen", es<frmResumenesBancarios>(), [](QWidget& w) { Conductor::cerrar(w); }});

  c.agregar(tarea(110));
  c.agregar({"filtro de los saldos", es<frmFiltroListadoSaldosConciliacion>(), [](QWidget& w) {
               auto& f = static_cast<frmFiltroListadoSaldosConciliacion&>(w);
               f.cuenta->MtbDesde3->setFocus();
               teclear(f.cuenta->MtbDesde3, QStringLiteral("9430815/8"));
               enter();
               f.DtbHasta0->setValue(QDate(2026, 1, 31));
               f.DtbHasta11->setValue(QDate(2026, 2, 28));
               QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
             }});
  c.agregar({"saldo del banco", es<frmSaldoInicial>(), [](QWidget& w) {
               QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
             }});
  c.agregar(responder(QStringLiteral("imprimir los registros"), QStringLiteral("Sí")));
  c.agregar({"vista de los saldos", [](QWidget& w) { return QString::fromLatin1(w.metaObject()->className()) == "frmRptContenedor"; },
             [](QWidget& w) { Conductor::cerrar(w); }});

  c.agregar(tarea(120));
  c.agregar({"un esquema trimestral generado", es<FrmEsquemaAIF>(), [](QWidget& w) {
               auto& v = static_cast<FrmEsquemaAIF&>(w);
               v.boton(BotonEstandar::CmdAgregar)->click();
               for (auto [combo, codigo] : {std::pair{v.Cbo[3], "4"}, std::pair{v.Cbo[4], "3"}})
                 for (int i = 0; i < combo->count(); ++i)
                   if (combo->itemData(i).toString().trimmed() == QLatin1String(codigo)) combo->setCurrentIndex(i);
               v.CmdGenerar->click();
               QAbstractItemModel* m = v.Grilla()->model();
               for (int i = 0; m && i < m->rowCount(); ++i)
                 if (m->index(i, 3).data().toString().trimmed() == QLatin1String("Bienes de consumo"))
                   v.Grilla()->setCurrentIndex(m->index(i, 3));
               v.CmdModificarItem->click();
             }});
  c.agregar({"la línea, sin cambios", es<frmEsquemaAIFItems>(), [](QWidget& w) {
               static_cast<VentanaABM&>(w).boton(BotonEstandar::CmdCancel)->click();
             }});
  // Esc with the scheme typed asks before anything is lost; "No" keeps it.
  c.agregar({"Esc en el esquema", es<FrmEsquemaAIF>(), [](QWidget& w) {
               QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
             }});
  c.agregar(responder(QStringLiteral("seguir con el alta"), QStringLiteral("No")));
  c.agregar({"cancelar el esquema", es<FrmEsquemaAIF>(), [](QWidget& w) {
               auto& v = static_cast<FrmEsquemaAIF&>(w);
               EXPECT_NE(v.ModoEdicion, 0);
               EXPECT_GT(v.Grilla()->model()->rowCount(), 0);
               QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Escape);
             }});
  c.agregar(responder(QStringLiteral("cancelar el alta"), QStringLiteral("Sí")));
  c.agregar({"cerrar el esquema", es<FrmEsquemaAIF>(), [](QWidget& w) { Conductor::cerrar(w); }});

  const auto consulta = [](QWidget& w) { return QString::fromLatin1(w.metaObject()->className()) == "frmRptGenerico"; };
  c.agregar(tarea(194));
  c.agregar({"filtrar las transferencias", consulta, [](QWidget& w) {
               QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdFiltrar")), Qt::LeftButton);
             }});
  c.agregar({"el filtro de las transferencias", [](QWidget& w) { return w.objectName() == "frmfiltroTransfBanco"; },
             [](QWidget& w) { Conductor::cerrar(w); }});
  c.agregar({"cerrar la consulta", consulta, [](QWidget& w) { Conductor::cerrar(w); }});
  EXPECT_TRUE(c.recorrer(*principal, 180000)) << c.vistas.join('\n').toStdString() << c.avisos.join('\n').toStdString();
  EXPECT_TRUE(filtrosCentrados.join('\n').contains(QStringLiteral("frmfiltroTransfBanco")))
      << filtrosCentrados.join('\n').toStdString();
  // Nothing of the cancelled scheme is left.
  EXPECT_EQ(escalar(QStringLiteral("SELECT count(*) FROM owner_nalvo.qmb_ahorro_cab")), esquemas);
}

// The manual reconciliation's grids of January and February scrolled
// sideways as a clerk scrolls them, by their scroll bars, to their end and
// back: after each move every cell in sight reads as a fresh paint of the
// grid draws it, never a number where the grid's old edge laid it beside
// the one the new edge lays ("400128711" for cheque 40012871).
TEST_F(Pantalla, LasGrillasPintanDentroDeSusCeldasAlDesplazarse) {
  auto& c = *conductor;
  c.agregar(tarea(108));
  c.agregar({"mostrar enero y febrero", es<frmConciliacionManual>(), [](QWidget& w) {
               auto& v = static_cast<frmConciliacionManual&>(w);
               teclear(v.Mtb[2], QStringLiteral("9430815/8"));
               enter();
               EXPECT_EQ(v.Mtb[3]->Text(), QStringLiteral("111210001"));
               v.Dtb[4]->setValue(QDate(2026, 1, 1));
               v.Dtb[5]->setValue(QDate(2026, 2, 28));
               QTest::mouseClick(v.Mostrar, Qt::LeftButton);
               ASSERT_GT(v.Grillas[0]->model()->rowCount(), 0);
               ASSERT_GT(v.Grillas[1]->model()->rowCount(), 0);
             }});
  c.agregar({"desplazar las grillas", es<frmConciliacionManual>(), [](QWidget& w) {
               auto& v = static_cast<frmConciliacionManual&>(w);
               int desplazadas = 0;
               for (QTableView* g : v.Grillas) {
                 QScrollBar* barra = g->horizontalScrollBar();
                 if (barra->maximum() == 0) continue;
                 ++desplazadas;
                 const int fin = barra->maximum();
                 for (const int valor : {fin / 3, 2 * fin / 3, fin, fin / 2, 0}) {
                   barra->setValue(valor);
                   QApplication::processEvents();
                   const QStringList malas = celdasQueNoSonLasPintadas(*g);
                   EXPECT_TRUE(malas.isEmpty()) << g->objectName().toStdString() << " en " << valor << " de " << fin
                                                << ": " << malas.join(QStringLiteral(", ")).toStdString();
                   // Named once: each further look would wait as long for the screen.
                   if (!malas.isEmpty()) break;
                 }
               }
               EXPECT_GT(desplazadas, 0) << "ninguna grilla se desplaza a los lados";
             }});
  c.agregar({"cerrar la conciliación", es<frmConciliacionManual>(), [](QWidget& w) { Conductor::cerrar(w); }});
  EXPECT_TRUE(c.recorrer(*principal, 120000)) << c.vistas.join('\n').toStdString() << c.avisos.join('\n').toStdString();
}

// Dates typed as a clerk types them into the manual reconciliation's
// period and date: a whole date over the selected one, after a click on the
// month and right of the text, a pasted date; each box keeps a real date
// and shows the one it keeps. A text that is no date (a day the month has
// not, 00, a year of fewer than four digits) is refused whole on Tab,
// Enter and a click on another box, the box as it was, the clerk kept (or
// put back) there and shown why.
TEST_F(Pantalla, FechasTecleadasEnCajasReales) {
  auto& c = *conductor;
  c.agregar(tarea(108));
  c.agregar({"teclear las fechas", es<frmConciliacionManual>(), [](QWidget& w) {
               auto& v = static_cast<frmConciliacionManual&>(w);
               auto seleccionar = [](controles::DateTimeBox* d) {
                 d->setFocus();
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
               };
               // A click as the mouse gives it, inside the part or right of
               // the whole date.
               auto clic = [](controles::DateTimeBox* d, const QString& antes) {
                 QLineEdit* campo = d->DateTime()->findChild<QLineEdit*>();
                 const int x = campo->fontMetrics().horizontalAdvance(antes) + 3;
                 QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(x, campo->height() / 2));
                 QApplication::processEvents();
               };
               seleccionar(v.Dtb[4]);
               QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15032026"));
               v.Dtb[5]->setValue(QDate(2026, 12, 17));
               v.Dtb[5]->setFocus();
               clic(v.Dtb[5], QStringLiteral("17/1"));
               QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15/03/2026"));
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
               EXPECT_EQ(v.Dtb[5]->Value(), QDate(2026, 3, 15)) << "a whole date after a click on the month";
               v.Dtb[5]->setValue(QDate(2026, 12, 17));
               v.Dtb[5]->setFocus();
               clic(v.Dtb[5], QStringLiteral("17/12/2026      "));
               QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("16/03/2026"));
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
               EXPECT_EQ(v.Dtb[5]->Value(), QDate(2026, 3, 16)) << "a whole date after a click right of the text";
               QGuiApplication::clipboard()->setText(QStringLiteral("10/03/2026"));
               seleccionar(v.DtbAux0);
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
               const std::pair<controles::DateTimeBox*, QDate> casos[] = {
                   {v.Dtb[4], QDate(2026, 3, 15)}, {v.Dtb[5], QDate(2026, 3, 16)}, {v.DtbAux0, QDate(2026, 3, 10)}};
               for (const auto& [caja, fecha] : casos) {
                 EXPECT_EQ(caja->Value(), fecha) << caja->objectName().toStdString();
                 EXPECT_EQ(caja->DateTime()->text(), fecha.toString(QStringLiteral("dd/MM/yyyy")));
               }
               // A text that is no date is refused whole and the clerk told,
               // on Tab as on Enter: neither the old day and month with the
               // year typed, nor a year put at the picker's first day, nor
               // 31/02 made 28/02.
               for (const char* tecleada : {"00/00/2026\t", "01/01/0001\t", "31/02/2026\t", "15/03/202\t", "15/03/202\r",
                                            "30/02/2026\r"}) {
                 QString texto = QString::fromLatin1(tecleada);
                 const Qt::Key salida = texto.endsWith('\t') ? Qt::Key_Tab : Qt::Key_Return;
                 texto.chop(1);
                 seleccionar(v.Dtb[4]);
                 QTest::keyClicks(QApplication::focusWidget(), texto);
                 QTest::keyClick(QApplication::focusWidget(), salida);
                 EXPECT_EQ(v.Dtb[4]->Value(), QDate(2026, 3, 15)) << tecleada;
                 EXPECT_FALSE(v.Dtb[4]->Rechazo().isEmpty()) << tecleada;
                 EXPECT_TRUE(v.Dtb[4]->DateTime()->hasFocus()) << tecleada << ": the clerk stays in the box";
                 EXPECT_TRUE(avisoVisible(v.Dtb[4]->Rechazo())) << tecleada << ": " << v.Dtb[4]->Rechazo().toStdString();
               }
               // Left by a click on another box, as by Tab: refused whole,
               // the clerk put back in the box and told why.
               seleccionar(v.Dtb[4]);
               QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15/03/202"));
               QWidget* otra = v.Mtb[2]->Texto();
               QTest::mouseClick(otra, Qt::LeftButton, {}, QPoint(otra->width() / 2, otra->height() / 2));
               EXPECT_TRUE(QTest::qWaitFor([&] { return v.Dtb[4]->DateTime()->hasFocus(); }, Conductor::kEsperaPantallaMs))
                   << "the clerk is not back in the box: " << Conductor::nombre(QApplication::focusWidget()).toStdString();
               EXPECT_EQ(v.Dtb[4]->Value(), QDate(2026, 3, 15));
               EXPECT_EQ(v.Dtb[4]->Rechazo(), QStringLiteral("El año se escribe con cuatro cifras"));
               EXPECT_TRUE(avisoVisible(QStringLiteral("El año se escribe con cuatro cifras")))
                   << "no tip after the click elsewhere";
             }});
  c.agregar({"cerrar la conciliación", es<frmConciliacionManual>(), [](QWidget& w) { Conductor::cerrar(w); }});
  EXPECT_TRUE(c.recorrer(*principal, 120000)) << c.vistas.join('\n').toStdString() << c.avisos.join('\n').toStdString();
}

// The session's server process ended under the clerk (another start of
// the same user ending it, an administrator): the next task he opens tells
// him the connection was lost, on the screen, and the program's end waits
// until he has read it and pressed Aceptar.
TEST_F(Pantalla, LaConexionPerdidaSeMuestraYEsperaAceptar) {
  int fines = 0;
  int finesAlVerla = -1;
  Func_NalvoErrores::FijarFinPorConexionPerdida([&fines] { ++fines; });
  // The program's three sessions, as a second start of the same user ends them.
  const QString pids = QStringLiteral("%1,%2,%3")
                           .arg(ConexionPrincipal->pidServidor())
                           .arg(ConexionAuditoria->pidServidor())
                           .arg(ConexionAuxiliar->pidServidor());
  // Each ended and gone before the clerk goes on (the server waits for it).
  ASSERT_EQ(escalar(QStringLiteral("SELECT count(*) FILTER (WHERE pg_terminate_backend(p, 60000)) FROM "
                                   "unnest(ARRAY[%1]) p")
                        .arg(pids)),
            "3");
  auto& c = *conductor;
  c.agregar(tarea(183));
  c.agregar({"el aviso de la conexión perdida",
             [](QWidget& w) {
               auto* caja = qobject_cast<controles::frmMsgBox*>(&w);
               return caja && caja->Mensaje.startsWith(QString::fromUtf8("Se perdió la conexión con la base de datos"));
             },
             [&](QWidget& w) {
               finesAlVerla = fines;
               EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, Conductor::kEsperaPantallaMs));
               responder(QString(), QStringLiteral("Aceptar")).hacer(w);
             }});
  c.cerrarInesperadas = true;
  EXPECT_TRUE(c.recorrer(*principal, 120000)) << c.vistas.join('\n').toStdString();
  EXPECT_EQ(finesAlVerla, 0);
  EXPECT_EQ(fines, 1);
  Func_NalvoErrores::FijarFinPorConexionPerdida({});
  Func_NalvoErrores::ReiniciarConexionPerdida();
}

// Task 183 lists the demo's two cheque layouts, and one of them is changed
// and saved.
TEST_F(Pantalla, LasPlantillasDeChequesDelDemo) {
  auto& c = *conductor;
  c.agregar(tarea(183));
  c.agregar({"las plantillas", es<frmConfigCheques>(), [](QWidget& w) {
               auto& v = static_cast<frmConfigCheques&>(w);
               QTableView* g = v.Grilla();
               ASSERT_TRUE(g && g->model());
               QStringList documentos;
               for (int i = 0; i < g->model()->rowCount(); ++i) documentos << g->model()->index(i, 0).data().toString().trimmed();
               ASSERT_EQ(documentos, QStringList({"CH_NACION", "CH_NBSF"}));
               g->setFocus();
               g->setCurrentIndex(g->model()->index(1, 0));
               EXPECT_EQ(v.Mtb[0]->Text().trimmed(), QStringLiteral("CH_NBSF"));
               v.boton(BotonEstandar::CmdModificar)->click();
               teclear(v.Mtb[1], QStringLiteral("Cheques Caja"));
               v.boton(BotonEstandar::CmdGrabar)->click();
             }});
  c.agregar({"cerrar las plantillas", es<frmConfigCheques>(), [](QWidget& w) { Conductor::cerrar(w); }});
  EXPECT_TRUE(c.recorrer(*principal, 120000)) << c.vistas.join('\n').toStdString() << c.avisos.join('\n').toStdString();
  EXPECT_EQ(escalar(QStringLiteral("SELECT impresora FROM owner_nalvo.config_cheques WHERE documento='CH_NBSF'")),
            QStringLiteral("Cheques Caja"));
}

// The bank book's lookup button, whose picture reads as a preview, runs
// the book as its Imprimir does while no code box is being looked up.
TEST_F(Pantalla, LaVistaDelLibroBancoCorreComoImprimir) {
  auto& c = *conductor;
  c.agregar(tarea(185));
  c.agregar({"la vista del libro", [](QWidget& w) { return w.objectName() == QLatin1String("frmFiltroLibroBancos"); },
             [](QWidget& w) {
               auto& f = static_cast<frmFiltroLibroBancos&>(w);
               // A ledger account fills the bank's and branch's names, read
               // from their start when the window is looked at again.
               f.Check[frmFiltroLibroBancos::kCuentaContable]->click();
               teclear(f.MtbDesde[frmFiltroLibroBancos::kCuentaContable], QStringLiteral("111210001"));
               enter();
               EXPECT_FALSE(f.Mtb501->Text().isEmpty());
               // The bank's and the account's names read whole.
               for (controles::MyTextBox* nombre : {f.Mtb501, f.TextfieldsDesc4}) {
                 QWidget* caja = nombre->Texto();
                 EXPECT_LE(caja->fontMetrics().horizontalAdvance(nombre->Text()), caja->width() - 8)
                     << nombre->Text().toStdString();
               }
               f.DtbHastaAux5->setFocus();
               auto* vista = w.findChild<QPushButton*>(QStringLiteral("CmdConsultar"));
               ASSERT_TRUE(vista && vista->isEnabled());
               QTest::mouseClick(vista, Qt::LeftButton);
             }});
  c.agregar(responder(QStringLiteral("imprimir los registros del libro"), QStringLiteral("Sí")));
  c.agregar({"vista del libro", [](QWidget& w) { return QString::fromLatin1(w.metaObject()->className()) == "frmRptContenedor"; },
             [](QWidget& w) { Conductor::cerrar(w); }});
  c.agregar({"cerrar el filtro", [](QWidget& w) { return w.objectName() == QLatin1String("frmFiltroLibroBancos"); },
             [](QWidget& w) { Conductor::cerrar(w); }});
  EXPECT_TRUE(c.recorrer(*principal, 120000)) << c.vistas.join('\n').toStdString() << c.avisos.join('\n').toStdString();
}

// The guarantee deposits' lookup from inside their window: F3 on the
// receipt number opens the filter, the deposits in state "Normal" are
// listed, the first one is shown, and its history of states is looked at.
TEST_F(Pantalla, LaBusquedaYLaHistoriaDeUnDepositoEnGarantia) {
  auto& c = *conductor;
  c.agregar(tarea(123));
  // The clerk has put the window in the screen's upper left corner, so a
  // filter centred on the screen is not centred on it.
  c.agregar({"la ventana a un rincón", es<frmDepositosEnGarantia>(), [](QWidget& w) {
               const QRect libre = w.screen()->availableGeometry();
               const QSize tamanio = w.minimumSizeHint().expandedTo(libre.size() * 2 / 3).boundedTo(libre.size());
               Conductor::colocar(w, libre.topLeft(), tamanio);
             }});
  c.agregar({"F3 en el recibo", es<frmDepositosEnGarantia>(), [](QWidget& w) {
               auto& v = static_cast<frmDepositosEnGarantia&>(w);
               const QPoint lejos = v.windowHandle()->frameGeometry().center() - v.screen()->availableGeometry().center();
               EXPECT_GT(lejos.manhattanLength(), 100) << "la ventana no se movió del centro";
               v.Mtb[0]->setFocus();
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
             }});
  c.agregar({"los depósitos normales", es<frmFiltroDepositosGar>(), [](QWidget& w) {
               auto& f = static_cast<frmFiltroDepositosGar&>(w);
               f.Check[10]->setChecked(true);
               for (int i = 0; i < f.CboDesde10->count(); ++i)
                 if (f.CboDesde10->itemData(i).toString().trimmed() == QLatin1String("NO")) f.CboDesde10->setCurrentIndex(i);
               QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
             }});
  c.agregar({"el primero de la lista", es<frmSeleccion>(), [](QWidget& w) {
               QTableView* g = static_cast<frmSeleccion&>(w).Grilla();
               ASSERT_GT(g->model()->rowCount(), 0);
               g->setFocus();
               g->setCurrentIndex(g->model()->index(0, 0));
               QTest::keyClick(g, Qt::Key_Return);
             }});
  c.agregar({"su historia", es<frmDepositosEnGarantia>(), [](QWidget& w) {
               auto& v = static_cast<frmDepositosEnGarantia&>(w);
               EXPECT_FALSE(v.Mtb[1]->Text().isEmpty());
               v.cmdHistorial->click();
             }});
  c.agregar({"la historia vista", [](QWidget& w) { return qobject_cast<QDialog*>(&w) != nullptr; },
             [](QWidget& w) { Conductor::cerrar(w); }});
  c.agregar({"cerrar los depósitos", es<frmDepositosEnGarantia>(), [](QWidget& w) { Conductor::cerrar(w); }});
  EXPECT_TRUE(c.recorrer(*principal, 120000)) << c.vistas.join('\n').toStdString() << c.avisos.join('\n').toStdString();
  EXPECT_TRUE(filtrosCentrados.join('\n').contains(QStringLiteral("frmFiltroDepositosGar")))
      << filtrosCentrados.join('\n').toStdString();
}

// The retention document window (task 173) as a clerk reaches its voucher
// editor: the demo's REIM 2 called by its number and printed, then opened
// to be changed, its first line's voucher shown ("Detalle") and opened for
// annulment (the editor with its fields open), both given up. The editor is
// looked at both ways, and the printed document.
TEST_F(Pantalla, ElEditorDeComprobantesDelREIM) {
  auto& c = *conductor;
  const auto vista = [](QWidget& w) { return QString::fromLatin1(w.metaObject()->className()) == "frmRptContenedor"; };
  const auto primeraLinea = [](frmREIM& v) {
    QTableView* g = v.GrillaItems[0];
    ASSERT_GE(g->model()->rowCount(), 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 3)).center());
  };
  const auto editor = [](QWidget& w) { return w.inherits("frmComprREIM"); };
  c.agregar(tarea(173));
  c.agregar({"llamar el REIM 2 e imprimirlo", es<frmREIM>(), [](QWidget& w) {
               auto& v = static_cast<frmREIM&>(w);
               teclear(v.Mtb2, QStringLiteral("2"));
               enter();
               ASSERT_EQ(v.GrillaItems[0]->model()->rowCount(), 2);
               v.boton(BotonEstandar::CmdImprimir)->click();
             }});
  c.agregar({"la vista del REIM", vista, [](QWidget& w) { Conductor::cerrar(w); }});
  c.agregar({"ver el comprobante", es<frmREIM>(), [primeraLinea](QWidget& w) {
               auto& v = static_cast<frmREIM&>(w);
               v.boton(BotonEstandar::CmdModificar)->click();
               ASSERT_EQ(v.ModoEdicion(), 2);
               primeraLinea(v);
               ASSERT_TRUE(v.CmdDetalleItem0->isEnabled());
               v.CmdDetalleItem0->click();
             }});
  c.agregar({"el comprobante, visto", editor, [](QWidget& w) {
               auto& e = static_cast<frmComprREIM&>(w);
               EXPECT_FALSE(e.Anulacion());
               EXPECT_EQ(e.Mtb[6]->Text(), QStringLiteral("111210002"));
               Conductor::cerrar(w);
             }});
  c.agregar({"anular el comprobante", es<frmREIM>(), [primeraLinea](QWidget& w) {
               auto& v = static_cast<frmREIM&>(w);
               primeraLinea(v);
               ASSERT_TRUE(v.cmdAnularItem0->isEnabled());
               v.cmdAnularItem0->click();
             }});
  // Esc in the editor with its fields open is its "Cancelar": the edit
  // given up, the editor gone, the document as it was.
  c.agregar({"la anulación, sin grabar", editor, [](QWidget& w) {
               auto& e = static_cast<frmComprREIM&>(w);
               EXPECT_TRUE(e.Anulacion());
               QWidget* foco = QApplication::focusWidget();
               QTest::keyClick(foco && foco->window() == &w ? foco : &w, Qt::Key_Escape);
             }});
  c.agregar({"cancelar el REIM", es<frmREIM>(), [](QWidget& w) {
               static_cast<frmREIM&>(w).boton(BotonEstandar::CmdCancel)->click();
             }});
  c.agregar(responder(QStringLiteral("cancelar la modificación"), QStringLiteral("Sí")));
  // The annulment's date, asked in a dialog whose title reads whole.
  c.agregar({"anular el REIM", es<frmREIM>(), [](QWidget& w) {
               static_cast<frmREIM&>(w).boton(BotonEstandar::CmdBorrar)->click();
             }});
  c.agregar({"la fecha de anulación, sin anular", es<frmFechaDeRegistro>(), [](QWidget& w) { Conductor::cerrar(w); }});
  c.agregar({"cerrar el REIM", es<frmREIM>(), [](QWidget& w) { Conductor::cerrar(w); }});
  EXPECT_TRUE(c.recorrer(*principal, 180000)) << c.vistas.join('\n').toStdString() << c.avisos.join('\n').toStdString();
  const QString vistas = c.vistas.join('\n');
  for (const char* v : {"frmRptContenedor", "frmComprREIM", "frmAnulComprREIM", "frmFechaDeRegistro"})
    EXPECT_TRUE(vistas.contains(QString::fromLatin1(v))) << v << "\n" << vistas.toStdString();
  // Nothing of the document changed.
  EXPECT_EQ(escalar(QStringLiteral("SELECT string_agg(origen_tipo || origen_nro || ':' || estado, ',' ORDER BY orden) FROM "
                                   "owner_nalvo.comprobantes_reim WHERE ejercicio=2026 AND docu_nro=2")),
            QStringLiteral("OB326:N,EFP1:N"));
}

// The cancellation window in browse mode, a cancellation shown: its tools
// menu read whole, then its orders put in another order (the grid loaded
// again), the columns it does not show still hidden. Task 146's filter
// with the main account, its name read from its start.
// "Modificar" on a cancellation another clerk holds, clicked on the screen:
// message 59, accepted; the window is as it was before the attempt (its
// buttons, the focus on the number with "Consultar" beside it), and the
// same click once the other clerk lets go modifies. Then "No" to "Cancelar
// modificación" and a tick of the inactivity timer: the title still names
// the modification; "Sí" ends it.
TEST_F(Pantalla, ModificarOcupadaYNoACancelarLaModificacion) {
  auto& c = *conductor;
  auto otra = base->conectar(QStringLiteral("DEMO"), claveBase(QStringLiteral("DEMO")));
  ASSERT_TRUE(otra);
  ASSERT_TRUE(otra->ejecutar(QStringLiteral(
      "SELECT 1 FROM owner_nalvo.orden_pago WHERE ejercicio = 2026 AND nro_cance = 1 FOR NO KEY UPDATE")));
  const BotonEstandar botones[] = {BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar, BotonEstandar::CmdConsultar,
                                   BotonEstandar::CmdAgregar, BotonEstandar::CmdImprimir, BotonEstandar::CmdCerrar};
  auto estado = [&botones](frmCancelOrdenPago& v) {
    QStringList r{v.windowTitle()};
    for (BotonEstandar b : botones) r << v.boton(b)->objectName() + (v.boton(b)->isEnabled() ? "+" : "-");
    return r;
  };
  QStringList antes, despues, titulos;
  QString texto59;
  bool focoEnElNumero = false;
  c.agregar(menu(QStringLiteral("Egresos > Cancelación de Órdenes de Pago")));
  c.agregar({"la cancelación 1, Modificar", es<frmCancelOrdenPago>(), [&](QWidget& w) {
               auto& v = static_cast<frmCancelOrdenPago&>(w);
               teclear(v.Mtb[2], QStringLiteral("1"));
               enter();
               antes = estado(v);
               QTest::mouseClick(v.boton(BotonEstandar::CmdModificar), Qt::LeftButton);
             }});
  c.agregar({"el mensaje 59", es<controles::frmMsgBox>(), [&](QWidget& w) {
               for (auto* l : w.findChildren<QLabel*>())
                 if (l->text().contains(QStringLiteral("otro usuario"))) texto59 = l->text();
               QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Return);
             }});
  c.agregar({"como antes; otra vez Modificar", es<frmCancelOrdenPago>(), [&](QWidget& w) {
               auto& v = static_cast<frmCancelOrdenPago&>(w);
               despues = estado(v);
               QWidget* f = QApplication::focusWidget();
               focoEnElNumero = f && (f == v.Mtb[2] || v.Mtb[2]->isAncestorOf(f));
               otra->ejecutar(QStringLiteral("ROLLBACK"));
               QTest::mouseClick(v.boton(BotonEstandar::CmdModificar), Qt::LeftButton);
               ASSERT_EQ(v.EdicionActual(), 2);
               titulos << v.windowTitle();
               QTest::mouseClick(v.boton(BotonEstandar::CmdCancel), Qt::LeftButton);
             }});
  c.agregar(responder(QStringLiteral("no cancelar la modificación"), QStringLiteral("No")));
  c.agregar({"un minuto sin tocar nada", es<frmCancelOrdenPago>(), [&](QWidget& w) {
               auto& v = static_cast<frmCancelOrdenPago&>(w);
               EXPECT_EQ(v.EdicionActual(), 2);
               const int minutos = MinutosTimerABM;
               MinutosTimerABM = 3;
               FyG_NalvoTimer::ControlTiempoTranscurrido(*v.TimerModif(), v);
               MinutosTimerABM = minutos;
               titulos << v.windowTitle();
               QTest::mouseClick(v.boton(BotonEstandar::CmdCancel), Qt::LeftButton);
             }});
  c.agregar(responder(QStringLiteral("cancelar la modificación"), QStringLiteral("Sí")));
  c.agregar({"cerrar", es<frmCancelOrdenPago>(), [](QWidget& w) {
               EXPECT_EQ(static_cast<frmCancelOrdenPago&>(w).EdicionActual(), 0);
               Conductor::cerrar(w);
             }});
  EXPECT_TRUE(c.recorrer(*principal, 120000)) << c.vistas.join('\n').toStdString();
  EXPECT_TRUE(texto59.startsWith(QStringLiteral("El registro está siendo utilizado por otro usuario"))) << texto59.toStdString();
  EXPECT_EQ(despues, antes);
  EXPECT_TRUE(focoEnElNumero);
  EXPECT_EQ(titulos, QStringList(2, QStringLiteral("Modificación de Ordenes de Pago")));
}

// Two clerks in "Resúmenes Bancarios": the other holds statement 81 in
// "Modificar". Here "Modificar" and then "Borrar" are refused (59, accepted
// with Enter) and each leaves the window as it was before the attempt: the
// statement on the screen as it stands, its lines and its buttons, the focus
// on its number. Once the other lets go, "Borrar" asks naming statement 81
// while it is on the screen, and deletes it.
TEST_F(Pantalla, ModificarYBorrarRechazadosDejanElResumenALaVista) {
  auto& c = *conductor;
  ejecutarAdmin(QStringLiteral(
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios VALUES (81, '2026-03-02', '2026-02-01', '2026-02-28',"
      " '1042527/9', '330', '0401', '111220001', 0);"
      "INSERT INTO owner_nalvo.qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, cod_mov, debito,"
      " credito, estado) SELECT 81, g, '2026-02-03', 'DEP', 'S03', 0, 10 * g, 'N' FROM generate_series(1, 4) g"));
  auto otra = base->conectar(QStringLiteral("DEMO"), claveBase(QStringLiteral("DEMO")));
  ASSERT_TRUE(otra);
  ASSERT_TRUE(otra->ejecutar(
      QStringLiteral("SELECT 1 FROM owner_nalvo.qmb_resumenes_bancarios WHERE numero = 81 FOR NO KEY UPDATE")));
  auto estado = [](frmResumenesBancarios& v) {
    QStringList r{v.windowTitle(), v.Mtb[0]->Text(), v.Mtb[4]->Text(),
                  QString::number(v.Grilla()->model() ? v.Grilla()->model()->rowCount() : 0)};
    for (BotonEstandar b : {BotonEstandar::CmdAgregar, BotonEstandar::CmdModificar, BotonEstandar::CmdBorrar,
                            BotonEstandar::CmdConsultar, BotonEstandar::CmdImprimir, BotonEstandar::CmdCerrar})
      r << v.boton(b)->objectName() + (v.boton(b)->isEnabled() ? "+" : "-");
    return r;
  };
  auto focoEnElNumero = [](frmResumenesBancarios& v) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == v.Mtb[0] || v.Mtb[0]->isAncestorOf(f));
  };
  // A message box: its texts kept, then the button `boton` clicked.
  auto leerYResponder = [](const QString& que, const QString& boton, QStringList* textos,
                           std::function<void()> antes = {}) -> Paso {
    return {que, es<controles::frmMsgBox>(), [=](QWidget& w) {
              if (antes) antes();
              for (auto* l : w.findChildren<QLabel*>())
                if (l->isVisible() && !l->text().trimmed().isEmpty()) *textos << l->text();
              for (auto* b : w.findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text().remove('&').compare(boton, Qt::CaseInsensitive) == 0) return b->click();
              ADD_FAILURE() << "el mensaje no tiene el botón " << boton.toStdString();
              Conductor::cerrar(w);
            }};
  };
  QPointer<frmResumenesBancarios> ventana;
  QStringList antes, trasModificar, trasBorrar, enLaPregunta, textos;
  bool focoTrasModificar = false, focoTrasBorrar = false;
  c.agregar(tarea(106));
  c.agregar({"el resumen 81, Modificar", es<frmResumenesBancarios>(), [&](QWidget& w) {
               ventana = static_cast<frmResumenesBancarios*>(&w);
               teclear(ventana->Mtb[0], QStringLiteral("81"));
               enter();
               // Back in the number box, where it was typed ("Consultar" beside it).
               ventana->Mtb[0]->setFocus();
               antes = estado(*ventana);
               QTest::mouseClick(ventana->boton(BotonEstandar::CmdModificar), Qt::LeftButton);
             }});
  c.agregar(leerYResponder(QStringLiteral("el mensaje 59 tras Modificar"), QStringLiteral("Aceptar"), &textos));
  c.agregar({"como antes; Borrar", es<frmResumenesBancarios>(), [&](QWidget&) {
               trasModificar = estado(*ventana);
               focoTrasModificar = focoEnElNumero(*ventana);
               QTest::mouseClick(ventana->boton(BotonEstandar::CmdBorrar), Qt::LeftButton);
             }});
  c.agregar(leerYResponder(QStringLiteral("la pregunta de borrar, Sí"), QStringLiteral("Sí"), &textos));
  c.agregar(leerYResponder(QStringLiteral("el mensaje 59 tras Borrar"), QStringLiteral("Aceptar"), &textos));
  c.agregar({"como antes; el otro suelta; Borrar", es<frmResumenesBancarios>(), [&](QWidget&) {
               trasBorrar = estado(*ventana);
               focoTrasBorrar = focoEnElNumero(*ventana);
               otra->ejecutar(QStringLiteral("ROLLBACK"));
               QTest::mouseClick(ventana->boton(BotonEstandar::CmdBorrar), Qt::LeftButton);
             }});
  c.agregar(leerYResponder(QStringLiteral("la pregunta de borrar con el resumen a la vista, Sí"), QStringLiteral("Sí"),
                           &textos, [&] { enLaPregunta = estado(*ventana); }));
  c.agregar({"borrado; cerrar", es<frmResumenesBancarios>(), [&](QWidget& w) {
               EXPECT_TRUE(ventana->Mtb[0]->Text().isEmpty());
               EXPECT_FALSE(ventana->boton(BotonEstandar::CmdBorrar)->isEnabled());
               Conductor::cerrar(w);
             }});
  EXPECT_TRUE(c.recorrer(*principal, 120000)) << c.vistas.join('\n').toStdString();
  ASSERT_EQ(antes.mid(1, 3), (QStringList{QStringLiteral("81"), QStringLiteral("1042527/9"), QStringLiteral("4")}));
  EXPECT_EQ(trasModificar, antes);
  EXPECT_EQ(trasBorrar, antes);
  // Asked with the statement on the screen (the question has the focus).
  EXPECT_EQ(enLaPregunta.mid(0, 4), antes.mid(0, 4));
  EXPECT_TRUE(focoTrasModificar);
  EXPECT_TRUE(focoTrasBorrar);
  const QString pregunta = QString::fromUtf8("¿Confirma borrar el resumen bancario 81?");
  ASSERT_EQ(textos.size(), 4) << textos.join('|').toStdString();
  EXPECT_TRUE(textos[0].startsWith(QStringLiteral("El registro está siendo utilizado por otro usuario"))) << textos[0].toStdString();
  EXPECT_EQ(textos[1], pregunta);
  EXPECT_EQ(textos[2], textos[0]);
  EXPECT_EQ(textos[3], pregunta);
  EXPECT_EQ(valorSQL(base->admin(), QStringLiteral("SELECT (SELECT count(*) FROM owner_nalvo.qmb_resumenes_bancarios"
                                                   " WHERE numero = 81) + (SELECT count(*) FROM"
                                                   " owner_nalvo.qmb_resumenes_bancarios_mov WHERE numero = 81)")),
            QStringLiteral("0"));
}

TEST_F(Pantalla, LaCancelacionEnConsultaYElFiltroDeCheques) {
  auto& c = *conductor;
  auto ocultas = std::make_shared<QList<int>>();
  const auto columnasOcultas = [](QTableView* g) {
    QList<int> r;
    for (int i = 0; g->model() && i < g->model()->columnCount(); ++i)
      if (g->isColumnHidden(i)) r << i;
    return r;
  };
  c.agregar(menu(QStringLiteral("Egresos > Cancelación de Órdenes de Pago")));
  c.agregar({"la cancelación 1", es<frmCancelOrdenPago>(), [ocultas, columnasOcultas](QWidget& w) {
               auto& v = static_cast<frmCancelOrdenPago&>(w);
               // Nothing shown yet: no voucher to act on.
               for (QPushButton* b : {v.CmdAgregarItem0, v.CmdModificarItem[0], v.CmdModificarItem[1], v.CmdBorrarItem0,
                                      v.CmdDetalleItem0, v.cmdAnularItem0, v.cmdDIN0, v.cmdImportarCheq0})
                 EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
               teclear(v.Mtb[2], QStringLiteral("1"));
               enter();
               ASSERT_GT(v.Grilla()->model()->rowCount(), 0);
               *ocultas = columnasOcultas(v.Grilla());
               EXPECT_FALSE(ocultas->isEmpty());
               v.boton(BotonEstandar::CmdHerramientas)->click();
             }});
  c.agregar({"el menú de herramientas", es<controles::frmMenuOptions>(), [](QWidget& w) { Conductor::cerrar(w); }});
  // Another cancellation, then the first again: the orders grid loaded
  // twice more, its hidden columns still hidden.
  c.agregar({"la cancelación 2 y otra vez la 1", es<frmCancelOrdenPago>(), [&c, ocultas, columnasOcultas](QWidget& w) {
               auto& v = static_cast<frmCancelOrdenPago&>(w);
               for (const char* numero : {"2", "1"}) {
                 teclear(v.Mtb[2], QString::fromLatin1(numero));
                 enter();
               }
               ASSERT_GT(v.Grilla()->model()->rowCount(), 0);
               EXPECT_EQ(columnasOcultas(v.Grilla()), *ocultas);
               c.revisarAhora(w);
               Conductor::cerrar(w);
             }});
  c.agregar(tarea(146));
  c.agregar({"la cuenta de los cheques", [](QWidget& w) { return w.objectName() == QLatin1String("frmFiltroChequesUsados"); },
             [&c](QWidget& w) {
               auto* cuenta = w.findChild<controles::MyTextBox*>(QStringLiteral("MtbDesde1"));
               ASSERT_TRUE(cuenta);
               teclear(cuenta, QStringLiteral("111210001"));
               enter();
               c.revisarAhora(w);
               Conductor::cerrar(w);
             }});
  EXPECT_TRUE(c.recorrer(*principal, 180000)) << c.vistas.join('\n').toStdString() << c.avisos.join('\n').toStdString();
  EXPECT_TRUE(c.vistas.join('\n').contains(QStringLiteral("frmMenuOptions"))) << c.vistas.join('\n').toStdString();
}

}  // namespace
}  // namespace pruebas
