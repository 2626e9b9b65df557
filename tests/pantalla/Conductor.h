#pragma once
// A clerk at a real display. The program's windows run modally, each in an
// event loop of its own, so the clerk is not a test body that calls and
// waits: it is a timer that looks, every few milliseconds, at the window on
// top. A window that comes on top (a new one, or one whose dialog just
// closed) is first looked at as the clerk sees it: the screen's own pixels
// over the window (the root window's, not the window's own image, which
// the X server may hold while the screen shows something else). It must
// lie inside the screen's available area, must not be blank or of one
// colour, the screen must show what the window drew, and every control of
// it must be legible (`ilegibles`), as must the texts of a report it
// previews. Then the next
// step of the road works in it. Each step is posted, so a step that opens a
// modal window waits in that window's loop while the timer goes on looking.

#include "pantalla/TextosCortados.h"
#include "platform/informes/VistaInforme.h"
#include "support/DialogosSinGuion.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPushButton>
#include <QToolButton>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace pruebas {

class Conductor : public QObject {
 public:
  struct Paso {
    QString que;                             // what the clerk does, for the messages
    std::function<bool(QWidget&)> acepta;    // the window the step works in
    std::function<void(QWidget&)> hacer;
  };

  // How long the clerk waits for the display: the window manager framing or
  // moving a window, the X server showing what a window drew. A loaded
  // machine on one core takes seconds; only a window that never gets there
  // reaches this, and each wait that does says what it met and after how
  // long.
  static constexpr int kEsperaPantallaMs = 60000;

  explicit Conductor(QString carpetaCapturas) : capturas_(std::move(carpetaCapturas)) {
    QDir(capturas_).removeRecursively();
    QDir().mkpath(capturas_);
    connect(&reloj_, &QTimer::timeout, this, [this] { mirar(); });
  }

  // Steps, in the order the clerk takes them.
  void agregar(Paso p) { pasos_.push_back(std::move(p)); }
  // Windows no step expects: closed after being looked at (a tour of the
  // menu) or a failure (a road), except notices with one button, which are
  // answered as a clerk would.
  bool cerrarInesperadas = false;
  // Single-button notices answered on the way, for the messages.
  QStringList avisos;
  // Every window looked at, in order (object or class name).
  QStringList vistas;
  // What else is looked at in every window that comes on top.
  std::function<void(QWidget&)> revisarTambien;

  // Runs the steps until none is left and the program is back at `base`
  // with nothing open over it; false after `limiteMs`, once every window
  // left open is closed.
  bool recorrer(QWidget& base, int limiteMs) {
    base_ = &base;
    limite_ = limiteMs;
    // Every window of the walk is the clerk's: one the program is slow to
    // take down is named by the walk's own limit (its step and the window on
    // top), not closed under the clerk by the watch over windows nobody
    // expects while he is still waiting for it.
    const std::chrono::milliseconds vigia = esperaDeDialogos();
    fijarEsperaDeDialogos(std::max(vigia, std::chrono::milliseconds(limiteMs + kEsperaPantallaMs)));
    total_.start();
    reloj_.start(40);
    const bool ok = QTest::qWaitFor(
        [&] { return abortado_ || (pasos_.empty() && ocupadas_.isEmpty() && arriba() == base_); }, limiteMs + 5000);
    reloj_.stop();
    fijarEsperaDeDialogos(vigia);
    if (!pasos_.empty())
      ADD_FAILURE() << "el recorrido quedó en el paso «" << pasos_.front().que.toStdString() << "»; arriba: "
                    << nombre(arriba()).toStdString();
    return ok && !abortado_ && pasos_.empty();
  }

  // The controls of `w` a clerk cannot read, one line each: a label,
  // button or field lower than its text, a caption cut at its side or by
  // the window's edge, a button with neither text nor picture, a field that
  // shows the end of a text longer than itself, a combo box whose choice
  // does not fit it, a grid's title or cell cut by its column, a column
  // the grid cannot scroll to; a report's text cut by its box on the pages
  // a preview has laid out; a window too narrow for its title. Only the
  // program's own controls (those it names) are looked at, not the inner
  // parts of Qt's.
  static QStringList ilegibles(const QWidget& w) {
    QStringList r;
    // The title bar shows the title in bold beside the icon and the
    // buttons; narrower, the window manager cuts it in the middle.
    if (w.isWindow() && !w.windowTitle().isEmpty()) {
      QFont negrita = w.font();
      negrita.setBold(true);
      const int titulo = QFontMetrics(negrita).horizontalAdvance(w.windowTitle()) + 90;
      if (w.width() < titulo)
        r << QStringLiteral("título «%1» cortado (%2 de %3)").arg(w.windowTitle()).arg(w.width()).arg(titulo);
    }
    for (auto* v : w.findChildren<informes::VistaInforme*>())
      if (v->isVisibleTo(&w) && v->documento())
        for (const QString& t : TextosCortados::de(*v->documento(), v->logicalDpiY()))
          r << QStringLiteral("informe «%1», %2").arg(v->documento()->titulo(), t);
    for (QWidget* h : w.findChildren<QWidget*>()) {
      const QString n = h->objectName();
      if (n.isEmpty() || n.startsWith(QLatin1String("qt_")) || !h->isVisibleTo(&w)) continue;
      const QFontMetrics fm = h->fontMetrics();
      // An inner part (a combo box's "Texto") is named with its control's name.
      const QWidget* p = h->parentWidget();
      const QString dueno = p && p != &w && !p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))
                                ? p->objectName() + '/'
                                : QString();
      const QString quien = QString::fromLatin1(h->metaObject()->className()) + ' ' + dueno + n;
      auto caption = [](QString t) { return t.replace(QLatin1String("&&"), QLatin1String("\x01")).remove('&').replace('\x01', '&'); };
      if (qobject_cast<QPushButton*>(h) || qobject_cast<QToolButton*>(h)) {
        auto* b = static_cast<QAbstractButton*>(h);
        const QString t = caption(b->text());
        // The month calendar keeps a blank button for each cell no day of
        // the month falls on, as the calendar control is drawn.
        const bool celdaSinDia = h->parentWidget() && h->parentWidget()->inherits("controles::micalenctl");
        if (t.trimmed().isEmpty() && b->icon().isNull() && !celdaSinDia)
          r << quien + QStringLiteral(": sin texto ni imagen");
        if (b->height() < fm.height()) r << quien + QStringLiteral(": más bajo (%1) que su texto").arg(b->height());
        const int ancho = fm.horizontalAdvance(t) + (b->icon().isNull() || t.isEmpty() ? 0 : b->iconSize().width());
        if (!t.isEmpty() && b->width() < ancho + 4)
          r << quien + QStringLiteral(": «%1» cortado (%2 de %3)").arg(t).arg(b->width()).arg(ancho + 4);
      } else if (auto* l = qobject_cast<QLabel*>(h)) {
        const QString t = caption(l->text());
        if (t.trimmed().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(t)) continue;
        const int lineas = l->wordWrap() ? 1 : int(t.count('\n')) + 1;
        if (l->height() < fm.height() * lineas)
          r << quien + QStringLiteral(": «%1» más bajo (%2) que su texto").arg(t).arg(l->height());
        // What the label shows: its box, as far as its window lets it.
        const int izquierda = l->mapTo(&w, l->contentsRect().topLeft()).x();
        const int visible = std::min(l->contentsRect().width(), w.width() - izquierda);
        if (!l->wordWrap() && lineas == 1 && visible < fm.horizontalAdvance(t))
          r << quien + QStringLiteral(": «%1» cortado (%2 de %3)").arg(t).arg(visible).arg(fm.horizontalAdvance(t));
      } else if (qobject_cast<QLineEdit*>(h) || qobject_cast<QComboBox*>(h) || qobject_cast<QAbstractSpinBox*>(h)) {
        if (h->height() < fm.height() + 4) r << quien + QStringLiteral(": más bajo (%1) que su texto").arg(h->height());
        auto* e = qobject_cast<QLineEdit*>(h);
        if (e && !e->hasFocus() && e->cursorPosition() > 0 &&
            fm.horizontalAdvance(e->displayText()) > e->contentsRect().width() - 8)
          r << quien + QStringLiteral(": muestra el final de «%1»").arg(e->text());
        if (auto* c = qobject_cast<QComboBox*>(h); c && !c->isEditable() && !c->currentText().isEmpty()) {
          QStyleOptionComboBox o;
          o.initFrom(c);
          o.editable = false;
          o.frame = c->hasFrame();
          o.currentText = c->currentText();
          const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
          const int texto = fm.horizontalAdvance(c->currentText()) + (c->itemIcon(c->currentIndex()).isNull() ? 0 : c->iconSize().width() + 4);
          if (campo.width() < texto)
            r << quien + QStringLiteral(": «%1» cortado (%2 de %3)").arg(c->currentText()).arg(campo.width()).arg(texto);
        }
      } else if (auto* g = qobject_cast<QTableView*>(h); g && g->model()) {
        r << celdasCortadas(*g, quien);
      }
    }
    return r;
  }

  // A grid's titles and the cells it shows, each against its column; a
  // column past the grid's edge when the grid does not scroll to it.
  static QStringList celdasCortadas(const QTableView& g, const QString& quien) {
    QStringList r;
    const QAbstractItemModel& m = *g.model();
    const QHeaderView& titulos = *g.horizontalHeader();
    // The space a title or a cell's text leaves at its sides, as the style
    // draws it; a cell also gives a pixel to the grid's line.
    const int margen = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
    const int margenCelda = margen + (g.showGrid() ? 1 : 0);
    const int primera = std::max(0, g.rowAt(0));
    const int ultima = g.rowAt(g.viewport()->height() - 1) < 0 ? m.rowCount() - 1 : g.rowAt(g.viewport()->height() - 1);
    // A text column may give way, cut with an ellipsis, to the numbers on
    // its right: the room it would need more than this pushes one of them
    // past the grid's edge.
    const auto aLaDerecha = [&](int c) {
      return m.rowCount() > 0 && (Qt::Alignment(m.index(0, c).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);
    };
    // The last column stretched over what the others leave asks only for
    // its title and its texts.
    int ultimaVisible = -1;
    for (int c = 0; c < m.columnCount(); ++c)
      if (!g.isColumnHidden(c)) ultimaVisible = c;
    const auto anchoPedido = [&](int c) {
      if (c != ultimaVisible || !titulos.stretchLastSection()) return g.columnWidth(c);
      int pide = titulos.fontMetrics().horizontalAdvance(m.headerData(c, Qt::Horizontal).toString()) + margen;
      for (int f = primera; f <= ultima && f < primera + 40; ++f)
        pide = std::max(pide, int(std::ceil(QFontMetricsF(g.font()).horizontalAdvance(
                                  m.index(f, c).data(Qt::DisplayRole).toString().trimmed()))) + margenCelda);
      return std::min(pide, g.columnWidth(c));
    };
    std::vector<int> holgura(size_t(m.columnCount()), std::numeric_limits<int>::max());
    for (int c = m.columnCount() - 1, borde = -1; c >= 0; --c) {
      if (borde >= 0) holgura[size_t(c)] = g.viewport()->width() - borde;
      const int derecha = g.columnViewportPosition(c) + anchoPedido(c);
      if (!g.isColumnHidden(c) && aLaDerecha(c) && derecha <= g.viewport()->width()) borde = std::max(borde, derecha);
    }
    for (int c = 0; c < m.columnCount(); ++c) {
      if (g.isColumnHidden(c)) continue;
      const int ancho = g.columnWidth(c);
      const QString titulo = m.headerData(c, Qt::Horizontal).toString();
      if (titulos.isVisible() && !titulo.isEmpty()) {
        const int necesita = titulos.fontMetrics().horizontalAdvance(titulo) + margen;
        if (ancho < necesita)
          r << quien + QStringLiteral(": el título «%1» cortado (%2 de %3)").arg(titulo).arg(ancho).arg(necesita);
      }
      if (g.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
          g.columnViewportPosition(c) + ancho > g.viewport()->width())
        r << quien + QStringLiteral(": la columna «%1» pasa el borde de la grilla").arg(titulo);
      // The part of the column the grid shows, where it reaches past an
      // edge: a number (laid to the right) must be read whole there.
      const int desde = std::max(0, g.columnViewportPosition(c));
      const int hasta = std::min(g.viewport()->width(), g.columnViewportPosition(c) + ancho);
      const bool enElBorde = hasta - desde < ancho;
      for (int f = primera; f <= ultima && f < primera + 40; ++f) {
        const QModelIndex i = m.index(f, c);
        const QString texto = i.data(Qt::DisplayRole).toString().trimmed();
        if (texto.isEmpty()) continue;
        const QVariant fuente = i.data(Qt::FontRole);
        // Laid out to a fraction of a pixel, as the cell lays it out.
        const QFontMetricsF fm(fuente.isValid() ? fuente.value<QFont>() : g.font());
        const int necesita = int(std::ceil(fm.horizontalAdvance(texto))) + margenCelda;
        const bool cedeAUnNumero = !aLaDerecha(c) && necesita - ancho > holgura[size_t(c)];
        if (ancho < necesita && !cedeAUnNumero) {
          r << quien + QStringLiteral(": la celda «%1» de «%2» cortada (%3 de %4)").arg(texto, titulo).arg(ancho).arg(necesita);
          break;  // one cell of a column is enough to tell
        }
        const bool cifra = Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight;
        if (cifra && enElBorde && hasta > desde && hasta - desde < necesita) {
          r << quien + QStringLiteral(": la cifra «%1» de «%2» cortada por el borde de la grilla (%3 de %4)")
                           .arg(texto, titulo).arg(hasta - desde).arg(necesita);
          break;
        }
      }
    }
    return r;
  }

  // Looks at `w` again, as it stands after a step changed it (a name
  // filled, a grid loaded), as if it had just come on top.
  void revisarAhora(QWidget& w) { revisar(w); }

  static QString nombre(const QWidget* w) {
    if (!w) return QStringLiteral("(ninguna)");
    const QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return n + QStringLiteral(" «") + w->windowTitle() + QStringLiteral("»");
  }

  // The window with its title bar and borders, as the window manager
  // reports it: the widget's own copy of the frame lags behind (it may
  // still be the bare window just after the manager framed it).
  static QRect marco(const QWidget& w) {
    return w.windowHandle() && w.isVisible() ? w.windowHandle()->frameGeometry() : w.frameGeometry();
  }
  static bool enmarcada(const QWidget& w) {
    return w.windowHandle() && w.windowHandle()->isExposed() && w.windowHandle()->frameMargins().top() > 0;
  }
  // The screen's pixels over the window (the root window's), and what part
  // of them is what the window drew itself.
  static QImage pantallaSobre(const QWidget& w) {
    QScreen* pantalla = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    const QRect area = w.geometry().translated(-pantalla->geometry().topLeft());
    return pantalla->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  static double seVe(QWidget& w, const QImage& enPantalla) {
    return fraccionIgual(enPantalla, w.grab().toImage().convertToFormat(QImage::Format_RGB32));
  }

  // Puts `w`, framed, with its frame at `destino` (the frame's top left
  // corner, the window's own size), as a clerk drags and stretches it:
  // placed by the frame the manager gives it, then waited for until the
  // manager reports it there and the screen shows it there. False, with a
  // failure naming what it met, when either does not come.
  static bool colocar(QWidget& w, const QPoint& destino, const QSize& tamanio) {
    const QString n = nombre(&w);
    QElapsedTimer espera;
    espera.start();
    if (!QTest::qWaitFor([&] { return enmarcada(w); }, kEsperaPantallaMs)) {
      ADD_FAILURE() << n.toStdString() << ": el gestor de ventanas no la enmarcó en " << espera.elapsed() / 1000 << " s";
      return false;
    }
    // Placed by its own top-left corner inside the frame: move() would place
    // it by the widget's copy of the frame.
    const QMargins m = w.windowHandle()->frameMargins();
    w.setGeometry(QRect(destino + QPoint(m.left(), m.top()), tamanio));
    const QRect pedido(destino, tamanio.grownBy(m));
    double visto = 0;
    const bool llego = QTest::qWaitFor(
        [&] { return marco(w) == pedido && (visto = seVe(w, pantallaSobre(w))) > 0.9; }, kEsperaPantallaMs);
    const QRect r = marco(w);
    EXPECT_TRUE(llego) << n.toStdString() << ": pedida con el marco en " << pedido.x() << "," << pedido.y() << " "
                       << pedido.width() << "x" << pedido.height() << ", tras " << espera.elapsed() / 1000
                       << " s el marco está en " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                       << " y la pantalla muestra " << visto << " de lo que dibujó";
    return llego;
  }

  // The window on top: the innermost modal one, else the active one.
  static QWidget* arriba() {
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    return QApplication::activeWindow();
  }

  // Closes a window as a clerk would: its close button when it has one,
  // else Escape.
  static void cerrar(QWidget& w) {
    for (const char* n : {"CmdCerrar", "cmdCerrar", "CmdSalir", "cmdSalir"}) {
      auto* b = w.findChild<QAbstractButton*>(QString::fromLatin1(n));
      if (b && b->isVisible() && b->isEnabled()) {
        b->click();
        return;
      }
    }
    if (auto* d = qobject_cast<QDialog*>(&w)) d->reject();
    else w.close();
  }

 private:
  void mirar() {
    // Looking at a window waits for the screen; the timer's ticks meanwhile
    // are not a second look.
    if (abortado_ || revisando_) return;
    if (total_.hasExpired(limite())) {
      abortar();
      return;
    }
    QWidget* w = arriba();
    if (!w || !w->isVisible()) return;
    if (w != actual_) {
      actual_ = w;
      desde_.start();
      // On a tour of the menu the main window, back on top after every
      // task, is looked at once.
      revisada_ = cerrarInesperadas && w == base_ && vistas.contains(nombre(w));
      return;
    }
    // Time to be drawn, as the clerk's eye gives it.
    if (!revisada_) {
      if (desde_.elapsed() < 600) return;
      revisando_ = true;
      revisar(*w);
      revisando_ = false;
      revisada_ = true;
      desde_.start();
    }
    if (ocupadas_.contains(w)) return;
    if (!pasos_.empty() && pasos_.front().acepta(*w)) {
      Paso p = std::move(pasos_.front());
      pasos_.pop_front();
      hacerEn(*w, std::move(p.hacer));
      return;
    }
    if (w == base_) return;
    // A window may still be on its way after the last step: wait a little
    // before calling this one unexpected.
    if (desde_.elapsed() < (cerrarInesperadas ? 300 : 1500)) return;
    const bool aviso = esAviso(*w);
    if (aviso) avisos << textoDe(*w);
    else if (!cerrarInesperadas)
      ADD_FAILURE() << "ventana inesperada: " << nombre(w).toStdString() << " (paso esperado: «"
                    << (pasos_.empty() ? std::string("ninguno") : pasos_.front().que.toStdString()) << "») "
                    << textoDe(*w).toStdString();
    hacerEn(*w, [aviso](QWidget& v) {
      if (!aviso) return cerrar(v);
      for (auto* b : v.findChildren<QAbstractButton*>())
        if (b->isVisible()) return b->click();
    });
  }

  void hacerEn(QWidget& w, std::function<void(QWidget&)> hacer) {
    QPointer<QWidget> v(&w);
    ocupadas_.insert(&w);
    QTimer::singleShot(0, this, [this, v, hacer = std::move(hacer), clave = &w] {
      if (v) hacer(*v);
      ocupadas_.remove(clave);
      // The window is looked at again when it comes back on top.
      if (actual_ == clave) desde_.start();
    });
  }

  // A message box with one visible button.
  static bool esAviso(const QWidget& w) {
    if (QString::fromLatin1(w.metaObject()->className()) != QLatin1String("frmMsgBox")) return false;
    int visibles = 0;
    for (auto* b : w.findChildren<QAbstractButton*>()) visibles += b->isVisible();
    return visibles == 1;
  }
  static QString textoDe(const QWidget& w) {
    QStringList t;
    for (auto* l : w.findChildren<QWidget*>(QStringLiteral("TextoMensaje"))) t << l->property("text").toString();
    return t.join(' ');
  }

  // The screen over the window, against what the window drew itself.
  void revisar(QWidget& w) {
    const QString n = nombre(&w);
    vistas << n;
    QScreen* pantalla = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    const QRect libre = pantalla->availableGeometry();
    QImage enServidor;
    double dominante = 1, iguales = 0;
    // A window still being placed and drawn: until the window manager has
    // put its frame where it stays and the server shows what it drew (both
    // lag on a busy machine).
    QElapsedTimer espera;
    espera.start();
    bool llego = false;
    while (true) {
      enServidor = pantallaSobre(w);
      dominante = fraccionDominante(enServidor);
      iguales = seVe(w, enServidor);
      llego = dominante < 0.995 && iguales > 0.9 && libre.contains(marco(w));
      if (llego || espera.hasExpired(kEsperaPantallaMs)) break;
      QTest::qWait(200);
    }
    // What a window that never got there was waited for.
    const std::string tras = llego ? std::string() : " (tras " + std::to_string(espera.elapsed() / 1000) + " s)";
    const QRect marco = Conductor::marco(w);
    EXPECT_TRUE(libre.contains(marco)) << n.toStdString() << ": el marco (" << marco.x() << "," << marco.y() << " "
                                       << marco.width() << "x" << marco.height() << ") sale del área libre ("
                                       << libre.width() << "x" << libre.height() << ")" << tras << "; mínimo "
                                       << w.minimumSize().width() << "x" << w.minimumSize().height() << anchos(w, libre.width());
    const QString archivo = QStringLiteral("%1/%2-%3.png")
                                .arg(capturas_)
                                .arg(++capturadas_, 3, 10, QLatin1Char('0'))
                                .arg(w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className())
                                                              : w.objectName());
    enServidor.save(archivo);
    if (revisarTambien) revisarTambien(w);
    const QStringList malos = ilegibles(w);
    EXPECT_TRUE(malos.isEmpty()) << n.toStdString() << " (" << archivo.toStdString() << "):\n  "
                                 << malos.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_LT(dominante, 0.995) << n.toStdString() << ": la pantalla la muestra de un solo color ("
                                << archivo.toStdString() << ")" << tras;
    EXPECT_GT(iguales, 0.9) << n.toStdString() << ": la pantalla no muestra lo que la ventana dibujó ("
                            << archivo.toStdString() << ")" << tras;
  }

  // The controls that ask for more width than the screen has, for the message.
  static std::string anchos(const QWidget& w, int ancho) {
    std::string r;
    for (QWidget* h : w.findChildren<QWidget*>())
      if (h->isVisibleTo(&w) && h->minimumSizeHint().width() > ancho * 2 / 3)
        r += "; " + std::string(h->metaObject()->className()) + " " + h->objectName().toStdString() + " " +
             std::to_string(h->minimumSizeHint().width());
    return r;
  }

  static double fraccionDominante(const QImage& img) {
    if (img.isNull() || img.width() * img.height() == 0) return 1;
    QHash<QRgb, int> cuenta;
    int maximo = 0;
    for (int y = 0; y < img.height(); ++y) {
      const auto* fila = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < img.width(); ++x) maximo = std::max(maximo, ++cuenta[fila[x]]);
    }
    return double(maximo) / (img.width() * img.height());
  }
  static double fraccionIgual(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 0;
    long long iguales = 0;
    for (int y = 0; y < a.height(); ++y) {
      const auto* fa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* fb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      for (int x = 0; x < a.width(); ++x) iguales += (fa[x] & 0xFFFFFF) == (fb[x] & 0xFFFFFF);
    }
    return double(iguales) / (double(a.width()) * a.height());
  }

  qint64 limite() const { return limite_; }
  void abortar() {
    abortado_ = true;
    ADD_FAILURE() << "el recorrido no terminó a tiempo; arriba: " << nombre(arriba()).toStdString();
    // Every modal window is closed from the top, so the loops unwind.
    for (int i = 0; i < 50; ++i) {
      QWidget* m = QApplication::activeModalWidget();
      if (!m) break;
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
      else m->close();
      QApplication::processEvents();
    }
  }

 private:
  QString capturas_;
  std::deque<Paso> pasos_;
  QTimer reloj_;
  QElapsedTimer total_, desde_;
  QPointer<QWidget> actual_;
  QWidget* base_ = nullptr;
  QSet<QWidget*> ocupadas_;
  bool revisada_ = false, abortado_ = false, revisando_ = false;
  int capturadas_ = 0;
  qint64 limite_ = 120000;
};

}  // namespace pruebas
