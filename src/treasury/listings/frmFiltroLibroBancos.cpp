/*
 * Prints the bank book for a period, by registration date or by document date as the constructor's
 * flag says. The window keeps the ledger account and its bank, branch and account number in step,
 * then ImprimirLibro checks the dates, has a database routine fill the work table, counts the rows
 * and, after a confirmation, runs the report. Fill, count and report share that table through the
 * user's code, so the fill must succeed before the other two read it. The count and the report
 * take the same condition, and both name the table QMB_TMP_LIBRO_BCOS to suit it.
 */
#include "treasury/listings/frmFiltroLibroBancos.h"

#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Interaccion.h"
#include "platform/LiteralSQL.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/common/ListasSeleccion.h"
#include "treasury/common/MarcoFiltro.h"
#include "treasury/common/ValidacionCuentas.h"
#include "treasury/listings/InformesBancarios.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <memory>

using Func_NalvoGeneral::HabilitarControl;

namespace {

// The order of these three matters: kTeclasCuenta is built from kLetras, and constants of one
// source file are initialized from top to bottom.
const QString kDigitos = QStringLiteral("0123456789");
const QString kLetras = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzÁÉÍÓÚÜáéíóúü");
// Letters, the blank, digits and signs a bank account number is written with.
const QString kTeclasCuenta = kLetras + QStringLiteral(" 0123456789.,;:+-*/=!¡#$()¿?´\\%&[]<>_°º|^{}¦@\"");

QString tablaLibro() { return Func_NalvoOwner::CalificarConOwner(QStringLiteral("qmb_tmp_libro_bcos")); }

// The rows the report prints under `condicion` (on the work table's
// columns, named QMB_TMP_LIBRO_BCOS). The fill numbers each account's rows
// one after another, 1 to n after its place in the book (a multiple of a
// thousand million), and the filter's columns (year, bank, branch, account,
// ledger account) are the account's own: so each account is found and
// counted by its first and last numbers through the work table's index,
// and kept when its first row passes the filter, without reading the rows
// of every account of the book.
long long filasDelLibro(const QString& condicion) {
  const QString usuario = QString::number(CodUsuario);
  // Account 1 with rows 1000000001 to 1000000042: the whole part of 1000000001 / 1000000000 is 1,
  // so the next account is sought from 2000000000 on, and the last row is the highest number below
  // that. It counts 1000000042 - 1000000001 + 1 = 42 rows. After the last account min gives null;
  // that null stops the recursion and is dropped by the join. With no accounts left, coalesce
  // turns the empty sum into 0.
  const QString sql =
      QStringLiteral(
          "WITH RECURSIVE cuentas(primera) AS ("
          "SELECT min(orden) FROM %1 WHERE usuario = %2"
          " UNION ALL SELECT (SELECT min(t.orden) FROM %1 t WHERE t.usuario = %2"
          " AND t.orden >= (c.primera / 1000000000 + 1) * 1000000000) FROM cuentas c WHERE c.primera IS NOT NULL)"
          " SELECT coalesce(sum((SELECT max(t.orden) FROM %1 t WHERE t.usuario = %2"
          " AND t.orden < (c.primera / 1000000000 + 1) * 1000000000) - c.primera + 1), 0)"
          " FROM cuentas c JOIN %1 QMB_TMP_LIBRO_BCOS ON QMB_TMP_LIBRO_BCOS.usuario = %2"
          " AND QMB_TMP_LIBRO_BCOS.orden = c.primera WHERE QMB_TMP_LIBRO_BCOS.Ejercicio = %3%4")
          .arg(tablaLibro(), usuario, QString::number(EjercicioActual), condicion);
  // A text that is no whole number converts to 0, which ImprimirLibro treats as no rows found.
  return Func_NalvoGeneral::ObtenerValorSQL(sql).texto().toLongLong();
}

}  // namespace

// The steps depend on each other: the boxes exist before AgregarFiltro ties them to their ticks,
// the filters are complete before TerminarCarga, and the button's focus handling is connected
// after that.
frmFiltroLibroBancos::frmFiltroLibroBancos(bool porFechaDocumento, QWidget* padre)
    : VentanaFiltro(padre), porFechaDocumento_(porFechaDocumento) {
  setObjectName(porFechaDocumento ? QStringLiteral("frmFiltroLibroBancosFechaDoc")
                                  : QStringLiteral("frmFiltroLibroBancos"));
  setWindowTitle(porFechaDocumento ? QStringLiteral("Libro Banco por Fecha de Documento")
                                   : QStringLiteral("Filtro de Libro Bancos"));
  sNomTablaPrincipal = tablaLibro();
  sNomTablaPrincipalLogico = QStringLiteral("Libro Bancos");

  std::vector<QCheckBox*> checks;
  // Crear fills checks with one tick box for each caption, in the order given; AgregarFiltro pairs
  // them with the boxes by index further down.
  QGroupBox* marco = MarcoFiltro::Crear(*this, QStringLiteral("Frame1"),
                                        {"&Ejercicio", "&Banco", "&Sucursal", "&Cuenta Bancaria", "Cuenta Contable"},
                                        checks);
  QGridLayout* filas = MarcoFiltro::Grilla(*marco);
  // One index serves the captions above, these boxes, the names in campos and constants such as
  // kBanco. A change of order in one has to be made in all of them, or a tick would filter by
  // another column.
  for (int i = 0; i < 5; ++i) {
    MtbDesde[size_t(i)] = new controles::MyTextBox(marco);
    MtbDesde[size_t(i)]->setObjectName(QStringLiteral("MtbDesde%1").arg(i));
    MtbDesde[size_t(i)]->setAlignment(Qt::AlignRight);
    filas->addWidget(MtbDesde[size_t(i)], i, 1);
  }
  // Makes a disabled box beside a code box that shows the name belonging to the code. It takes
  // columns 2 and 3, which the date row below uses for its "al" label and its second date.
  auto descripcion = [&](const QString& nombre, int fila) {
    auto* c = new controles::MyTextBox(marco);
    c->setObjectName(nombre);
    HabilitarControl(*c, false);
    // Room for a bank's or an account's usual name ("Cta. Cte.
    // Coparticipación Provincial"); a longer one ends in an ellipsis.
    c->setMinimumWidth(c->fontMetrics().averageCharWidth() * 36);
    filas->addWidget(c, fila, 2, 1, 2);
    return c;
  };
  Mtb501 = descripcion(QStringLiteral("Mtb501"), kBanco);
  Mtb502 = descripcion(QStringLiteral("Mtb502"), kSucursal);
  TextfieldsDesc4 = descripcion(QStringLiteral("TextfieldsDesc4"), kCuentaContable);

  // Sized to 6 so that the period keeps index 5, the number of its row in the grid. Slots 0 to 4
  // are left null here, so a loop over CheckAux has to test for that.
  CheckAux.assign(6, nullptr);
  CheckAux[5] = new QCheckBox(porFechaDocumento ? QStringLiteral("Fecha de Documento")
                                                : QStringLiteral("Rango de &fechas"),
                              marco);
  CheckAux[5]->setObjectName(QStringLiteral("CheckAux5"));
  DtbDesdeAux5 = new controles::DateTimeBox(marco);
  DtbDesdeAux5->setObjectName(QStringLiteral("DtbDesdeAux5"));
  DtbHastaAux5 = new controles::DateTimeBox(marco);
  DtbHastaAux5->setObjectName(QStringLiteral("DtbHastaAux5"));
  filas->addWidget(CheckAux[5], 5, 0);
  filas->addWidget(DtbDesdeAux5, 5, 1);
  auto* al = new QLabel(QStringLiteral("al"), marco);
  al->setObjectName(QStringLiteral("Lbl5"));
  filas->addWidget(al, 5, 2);
  filas->addWidget(DtbHastaAux5, 5, 3);

  auto* opciones = new QGroupBox(QStringLiteral("Filtrado por:"), marco);
  opciones->setObjectName(QStringLiteral("Frame19"));
  auto* capaOpciones = new QVBoxLayout(opciones);
  // Makes one option tick box. Clicking it shows its caption in the status bar, without the
  // ampersand that marks the shortcut key.
  auto opcion = [&](const char* nombre, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), opciones);
    c->setObjectName(QString::fromLatin1(nombre));
    capaOpciones->addWidget(c);
    connect(c, &QCheckBox::clicked, this, [this, c] {
      BarradeEstado()->showMessage(c->text().remove(u'&'));
    });
    return c;
  };
  CheckExcluirCuentasSM = opcion("CheckExcluirCuentasSM", "Exc&luir cuentas sin movimientos");
  CheckExcluir = opcion("CheckExcluir", "E&xcluir movimientos de cierre");
  CheckInclApert = opcion("CheckInclApert", "I&ncluir movimientos de apertura no confirmados");
  filas->addWidget(opciones, 6, 0, 1, 4);

  MarcoFiltro::Terminar(*this, marco,
                        {{"CmdAceptar", "&Aceptar"}, {"CmdCancelar", "&Cancelar"}, {"CmdConsultar", "C&onsultar"},
                         {"CmdCerrar", "Ce&rrar"}});

  const QString tabla = sNomTablaPrincipal;
  const char* campos[] = {"Ejercicio", "Banco", "Sucursal", "Cuenta", "Cuenta_Log"};
  // Ties each tick and its box to a column. The qualified column names given to ArmarFiltro in
  // ImprimirLibro follow this same order.
  for (int i = 0; i < 5; ++i)
    AgregarFiltro(tabla, QString::fromLatin1(campos[i]), checks[size_t(i)], MtbDesde[size_t(i)]);

  const struct {
    int fila;
    // A reference is enough even for kLetras + kDigitos: the temporary is bound inside the braces
    // of an aggregate, so it lives as long as cajas does.
    const QString& teclas;
    int largo;
  } cajas[] = {{kEjercicio, kDigitos, 4}, {kBanco, kLetras + kDigitos, 5}, {kSucursal, kDigitos, 5},
               {kCuenta, kTeclasCuenta, 20}, {kCuentaContable, kDigitos, 9}};
  for (const auto& c : cajas) {
    // The allowed keys and the length go together: a bank code takes letters and digits up to 5, a
    // ledger account digits up to 9, the length that ConsultarCuentaContable cuts its result to.
    MtbDesde[size_t(c.fila)]->setKeysValidos(c.teclas);
    MtbDesde[size_t(c.fila)]->setMaxLength(c.largo);
  }

  // The bank's name follows the code on each change. The code is searched in capitals, so "ab"
  // finds "AB", and a code without a match empties the name instead of leaving the previous one.
  connect(MtbDesde[kBanco], &controles::MyTextBox::Change, this, [this] {
    Mtb501->setText(InformesBancarios::ValorLigado(
                        QStringLiteral("SELECT descripcion FROM %1 WHERE codigo=?")
                            .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("ent_bancarias"))),
                        {MtbDesde[kBanco]->Text().toUpper()})
                        .value_or(QString()));
  });
  connect(MtbDesde[kSucursal], &controles::MyTextBox::Change, this, [this] {
    Mtb502->setText(InformesBancarios::ValorLigado(
                        QStringLiteral("SELECT nom_sucursal FROM %1 WHERE num_sucursal=? ORDER BY cod_banco LIMIT 1")
                            .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("suc_bancarias"))),
                        {MtbDesde[kSucursal]->Text().toUpper()})
                        .value_or(QString()));
  });
  connect(MtbDesde[kCuentaContable], &controles::MyTextBox::Change, this, [this] { CuentaContableCambio(); });
  // The three boxes share one lookup that fills them all; the captured i only tells it which value
  // to return to the box that asked.
  for (int i : {kBanco, kSucursal, kCuenta})
    AgregarConsulta(MtbDesde[size_t(i)], [this, i] { return ConsultarCuentaBancaria(i); });
  AgregarConsulta(MtbDesde[kCuentaContable], [this] { return ConsultarCuentaContable(); });

  SetTabIndexControlesFiltro();
  TerminarCarga();
  // Aceptar prints here: the window's own checks and run, not the rows'
  // accept that closes the window.
  InformesBancarios::AceptarPropio(*this, [this] { ImprimirLibro(); });
  // The lookup button's picture (a sheet under a lens) reads as the book's
  // preview: while no code box with a list has the focus it runs the book
  // as Imprimir does, instead of lying disabled and doing nothing.
  if (auto* consultar = findChild<QPushButton*>(QStringLiteral("CmdConsultar"))) {
    // Tells whether the last focus inside the window was on a code box with a list. Both handlers
    // below outlive this constructor, so they share the flag through a shared_ptr and not through
    // a reference to a local.
    auto enCaja = std::make_shared<bool>(false);
    // Connected after the base's own, so it has the last word on the button.
    connect(qApp, &QApplication::focusChanged, consultar, [this, consultar, enCaja](QWidget*, QWidget* nuevo) {
      // Focus moving to the button, to another window or to nothing leaves the flag alone. That
      // way a click still knows where the user was: going from the bank box to the button keeps it
      // true, while coming from a date box it is false.
      if (nuevo && nuevo->window() == this && nuevo != consultar) {
        *enCaja = false;
        // isAncestorOf also covers the case where the focus lands on a widget inside the box and
        // not on the box itself.
        for (int i : {kBanco, kSucursal, kCuenta, kCuentaContable})
          if (MtbDesde[size_t(i)] == nuevo || MtbDesde[size_t(i)]->isAncestorOf(nuevo)) *enCaja = true;
      }
      consultar->setEnabled(true);
    });
    connect(consultar, &QPushButton::clicked, this, [this, enCaja] {
      // With the flag true nothing is printed from here, as the click then belongs to the lookup
      // of the box.
      if (!*enCaja) ImprimirLibro();
    });
  }

  // The period: always given, from the first open day of the year to the
  // last one or today, whichever is earlier.
  for (controles::DateTimeBox* d : {DtbDesdeAux5, DtbHastaAux5}) d->setPermiteValueNull(false);
  // Ticked and then disabled, so the period cannot be switched off; ImprimirLibro relies on having
  // both dates.
  CheckAux[5]->setChecked(true);
  CheckAux[5]->setEnabled(false);
  connect(CheckAux[5], &QCheckBox::clicked, this,
          [this] { BarradeEstado()->showMessage(QStringLiteral("Seleccione ") + CheckAux[5]->text().remove(u'&')); });
  // An invalid first day is not put in the box, which then keeps the value it had.
  if (const QDate d = InformesBancarios::PrimerDiaHabil(); d.isValid()) DtbDesdeAux5->setValue(d);
  DtbHastaAux5->setValue(InformesBancarios::UltimoDiaHastaHoy());
  BlanquearFiltros(false);
}

frmFiltroLibroBancos::~frmFiltroLibroBancos() = default;

// Rows that are both ticked and disabled are unticked when the window is shown, while their value
// stays visible in a disabled box. The year is not lost as a filter, because the count and the
// report compare it with EjercicioActual by themselves. A row already unticked is passed over, so
// showing the window again does no harm.
void frmFiltroLibroBancos::showEvent(QShowEvent* evento) {
  VentanaFiltro::showEvent(evento);
  if (auto* consultar = findChild<QPushButton*>(QStringLiteral("CmdConsultar"))) consultar->setEnabled(true);
  for (int i = 0; i < iCantFiltros; ++i) {
    QCheckBox* c = Check[size_t(i)];
    if (!c->isChecked() || c->isEnabled()) continue;
    // The value is read before the tick is removed and written back afterwards, so it survives
    // whatever unticking does to the box.
    const QString valor = ControlesDesde[size_t(i)]->valor();
    c->setChecked(false);
    ControlesDesde[size_t(i)]->setValor(valor);
    HabilitarControl(*ControlesDesde[size_t(i)], false);
  }
}

// Finds the bank, branch and number that belong to a ledger account and puts them in their rows.
// When the account is not accepted it returns false before changing a box or a tick.
bool frmFiltroLibroBancos::ValidarYCompletar(const QString& cuenta) {
  QString banco, sucursal, nroCuenta, denominacion;
  bool automatico = false;
  if (!Glob_QMB::ValidarCuenta(cuenta, banco, sucursal, nroCuenta, denominacion, true, false, false,
                               Glob_QMB::kModoListaMonedas, QString(), automatico))
    return false;
  // Ticked first: ticking a row enables (and may preset) its box.
  for (int i : {kBanco, kSucursal, kCuenta}) Check[size_t(i)]->setChecked(true);
  MtbDesde[kBanco]->setText(banco);
  MtbDesde[kSucursal]->setText(sucursal);
  MtbDesde[kCuenta]->setText(nroCuenta);
  return true;
}

// Runs on each change of the ledger account, so also on half-typed ones. As long as the digits
// match no account of the current year, the name is empty and the bank, branch and account rows
// are emptied and unticked; once they match, ValidarYCompletar fills those rows.
void frmFiltroLibroBancos::CuentaContableCambio() {
  const QString cuenta = MtbDesde[kCuentaContable]->Text();
  const QString denominacion =
      InformesBancarios::ValorLigado(QStringLiteral("SELECT denominacion FROM %1 WHERE ejercicio=? AND cuenta=?")
                                         .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("lup_cuentas"))),
                                     {QString::number(EjercicioActual), cuenta})
          .value_or(QString());
  TextfieldsDesc4->setText(denominacion);
  if (!denominacion.isEmpty()) {
    // The result is not needed here: the name already shows that the ledger account exists.
    ValidarYCompletar(cuenta);
    return;
  }
  for (int i : {kBanco, kSucursal, kCuenta}) {
    MtbDesde[size_t(i)]->setText(QString());
    Check[size_t(i)]->setChecked(false);
  }
}

// Called from the bank, branch or account box, it fills all four rows from one choice and returns
// the part that belongs to the row in fila. Without a choice it returns nullopt and leaves the
// rows untouched.
std::optional<QString> frmFiltroLibroBancos::ConsultarCuentaBancaria(int fila) {
  QString banco, sucursal, cuenta, denominacion;
  // Two numbers come back and are easily swapped: the returned one is the bank's account number,
  // for row kCuenta, while the argument cuenta receives the ledger account, for row
  // kCuentaContable.
  const QString numero = Glob_QMB::SeleccionarCuentaBancaria(banco, sucursal, cuenta, denominacion);
  if (numero.isEmpty()) return std::nullopt;
  // Ticks come before texts, as in ValidarYCompletar, because ticking may preset a box and would
  // overwrite what was chosen.
  for (int i : {kBanco, kSucursal, kCuenta, kCuentaContable}) Check[size_t(i)]->setChecked(true);
  MtbDesde[kBanco]->setText(banco);
  MtbDesde[kSucursal]->setText(sucursal);
  MtbDesde[kCuenta]->setText(numero);
  MtbDesde[kCuentaContable]->setText(cuenta);
  return fila == kBanco ? banco : fila == kSucursal ? sucursal : numero;
}

std::optional<QString> frmFiltroLibroBancos::ConsultarCuentaContable() {
  // The tree opens with the account now in the box. An empty answer means none was chosen, and the
  // box keeps its text.
  const QString elegida = Func_NalvoInvocaciones::SeleccionarCuentaBancariaEnArbol(
      new frmCtasContables, MtbDesde[kCuentaContable]->Text(), QString(), true, false, 0, QString());
  if (elegida.isEmpty()) return std::nullopt;
  // Only the first nine characters are kept, the most the box accepts.
  const QString cuenta = elegida.left(9);
  MtbDesde[kCuentaContable]->setText(cuenta);
  return cuenta;
}

// The fill numbers each row by its place in the book's order (bank, branch,
// account, then the registration or document date, the kind descending, the
// origin's order and number), so the report reads the rows by that number:
// the work table's index by user and number gives the first page's rows
// without sorting the whole book.
QString frmFiltroLibroBancos::ConsultaReporte(const QString& condicion) const {
  // The ledger account's name comes from a subselect, so a row whose account has no name in that
  // year is still printed, with a null name. All six values go into a single arg call, which
  // replaces the markers in one pass: a percent sign typed in the condition cannot be mistaken for
  // a marker.
  return QStringLiteral(
             "SELECT QMB_TMP_LIBRO_BCOS.*, ENT_BANCARIAS.DESCRIPCION AS DESC_BANCO, "
             "(SELECT l.denominacion FROM %1 l WHERE l.ejercicio = QMB_TMP_LIBRO_BCOS.EJERCICIO AND l.cuenta = "
             "QMB_TMP_LIBRO_BCOS.CUENTA_LOG) AS DENOMINACION"
             " FROM %2 QMB_TMP_LIBRO_BCOS, %3 ENT_BANCARIAS WHERE QMB_TMP_LIBRO_BCOS.BANCO = ENT_BANCARIAS.CODIGO "
             " AND QMB_TMP_LIBRO_BCOS.Usuario=%4 AND QMB_TMP_LIBRO_BCOS.Ejercicio=%5%6\r"
             "   Order By QMB_TMP_LIBRO_BCOS.orden asc ")
      .arg(Func_NalvoOwner::CalificarConOwner(QStringLiteral("lup_cuentas")), tablaLibro(),
           Func_NalvoOwner::CalificarConOwner(QStringLiteral("ent_bancarias")), QString::number(CodUsuario),
           QString::number(EjercicioActual), condicion);
}

// The checks go from cheap to costly: dates, ranges, the fill, the count, the user's answer. Each
// one returns on failure, so the report is prepared only when the work table holds this run's rows
// and the user has agreed.
void frmFiltroLibroBancos::ImprimirLibro() {
  const std::optional<QDate> desde = DtbDesdeAux5->Value();
  const std::optional<QDate> hasta = DtbHastaAux5->Value();
  // The optionals are tested before they are dereferenced; after this line both dates are known to
  // exist.
  if (!desde || !hasta || !InformesBancarios::FechasDelEjercicio(*desde, *hasta)) return;
  // Today is asked of the server, so the clock of the workstation does not decide which dates are
  // in the future.
  const QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  if (*desde > *hasta) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("La Fecha Desde debe ser menor o igual a la Fecha Hasta"),
                                           QStringLiteral("Error"));
    return;
  }
  if (*desde > hoy || *hasta > hoy) {
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Ha ingresado una fecha posterior a la actual"),
                                           QStringLiteral("Error"));
    return;
  }
  // Called before ArmarFiltro, so that no condition is built from ranges that fail their check.
  if (!RangosValidos()) return;
  AceptoForm = true;
  // The rows' fields qualified with the work table, as the report's query
  // names it.
  sSQLWhereFiltroConsulta = ArmarFiltro({QStringLiteral("QMB_TMP_LIBRO_BCOS.EJERCICIO"), QStringLiteral("QMB_TMP_LIBRO_BCOS.BANCO"),
                                         QStringLiteral("QMB_TMP_LIBRO_BCOS.SUCURSAL"), QStringLiteral("QMB_TMP_LIBRO_BCOS.CUENTA"),
                                         QStringLiteral("QMB_TMP_LIBRO_BCOS.CUENTA_LOG")});
  plataforma::CursorEspera espera;

  // Turns a tick into the "S" or "N" that the fill routine takes as text. In the call below, types
  // and values are paired by position, eight of each, so a new parameter needs an entry in both
  // lists. Of the account rows only the ledger account is passed; bank, branch and number act
  // later, through the condition.
  auto sn = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
  using namespace InformesBancarios;
  // Committed at once: the book is only shown, so the session keeps no
  // transaction id while its preview is up or after the window closes.
  const bool lleno = LlenarYConfirmar(
      porFechaDocumento_ ? QStringLiteral("QMB_GENERAR_LIBRO_BANCO_FDOCU") : QStringLiteral("QMB_GENERAR_LIBRO_BANCO"),
      {"numeric", "numeric", "date", "date", "text", "text", "text", "text"},
      {Numero(CodUsuario), Numero(EjercicioActual), Fecha(desde), Fecha(hasta), Texto(MtbDesde[kCuentaContable]->Text()),
       sn(CheckExcluirCuentasSM), sn(CheckExcluir), sn(CheckInclApert)});
  // A failed fill prints nothing: the rows of an earlier run are not this one.
  if (!lleno) return;

  // The leading AND is needed because both statements paste the condition straight after the year:
  // "Ejercicio=2024" is followed by " AND ...", or by nothing when no row is ticked.
  const QString condicion =
      sSQLWhereFiltroConsulta.isEmpty() ? QString() : QStringLiteral(" AND ") + sSQLWhereFiltroConsulta;
  const long long n = filasDelLibro(condicion);
  // The message depends on the name box: empty means the ledger account was not found, filled
  // means it exists but has no rows under the filter.
  if (n == 0) {
    Func_NalvoErrores::MostrarMensajeError(TextfieldsDesc4->Text().isEmpty()
                                               ? QStringLiteral("No existe la cuenta contable ingresada")
                                               : QStringLiteral("No se encontraron movimientos en la cuenta contable seleccionada"),
                                           QStringLiteral("Error"));
    return;
  }
  // The count is shown before printing, as the book can be long. Yes and Accept both go on; with
  // any other answer the method ends and the filled rows simply stay in the work table.
  const int r = Func_NalvoErrores::MostrarMensaje(275, {QString::number(n), QStringLiteral("items del Libro Bancos")});
  if (r != plataforma::RespSi && r != plataforma::RespAceptar) return;

  using namespace Func_NalvoImpresion;
  const QString fechaDesde = desde->toString(QStringLiteral("dd/MM/yyyy"));
  const QString fechaHasta = hasta->toString(QStringLiteral("dd/MM/yyyy"));
  RPT_Inicializar(true);
  // Uses the same condition that was counted, over the rows just filled for this user.
  RPT_SetSQLQuery(ConsultaReporte(condicion));
  RPT_AgregarFormula(QStringLiteral("Subtitulo=") +
                     RPT_EntrecomillarFormula(QStringLiteral("Desde el ") + fechaDesde + QStringLiteral(" hasta el ") +
                                                  fechaHasta,
                                              QStringLiteral(" ")));
  RPT_AgregarFormula(QStringLiteral("Municipalidad=") + RPT_EntrecomillarFormula(NombreMunicipalidad, QStringLiteral(" ")));
  // The year goes between quotes here, so the report receives it as text.
  RPT_AgregarFormula(QStringLiteral("Ejercicio='") + QString::number(EjercicioActual) + QStringLiteral("'"));
  // The formula is sent even when the option is not ticked, then as an empty text, so the report
  // gets a value for Filtro1 in both cases.
  RPT_AgregarFormula(QStringLiteral("Filtro1= '") +
                     (CheckInclApert->isChecked() ? QStringLiteral("Incluye movimientos de apertura no confirmados")
                                                  : QString()) +
                     QStringLiteral("'"));
  RPT_SetCopias(1);
  // Title and template follow the same flag that chose the fill routine, so a book filled by
  // document date is printed with the document date's template.
  RPT_ImprimirReporte(this, nullptr,
                      porFechaDocumento_ ? QStringLiteral("Libro Bancos por Fecha de Documento")
                                         : QStringLiteral("Libro Bancos"),
                      porFechaDocumento_ ? QStringLiteral("QMB_Libro_Bancos_Clearing_fdocu.rpt")
                                         : QStringLiteral("QMB_Libro_Bancos_Clearing.rpt"),
                      nullptr, 1, 0);
}
