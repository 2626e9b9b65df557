/*
 * Prints the general ledger with a running balance per account, as often as the user asks, without
 * closing the window. Aceptar settles the year, checks the ranges and dates, stores the year and
 * the filter condition in members and then calls Imprimir. That has a database routine compute the
 * balances brought forward to the first date, joins them to the confirmed entries in one query and
 * adds the title and footer formulas. Imprimir reads those members, so it relies on Aceptar having
 * run first.
 */
#include "treasury/listings/frmFiltroLibroMayor.h"

#include "controls/CodigosTecla.h"
#include "controls/DateTimeBox.h"
#include "controls/MyTextBox.h"
#include "forms/CondicionFiltro.h"
#include "forms/Func_NalvoGeneral.h"
#include "lookups/Func_NalvoCalend.h"
#include "lookups/Func_NalvoInvocaciones.h"
#include "lookups/frmCtasContables.h"
#include "platform/Interaccion.h"
#include "reports/Func_NalvoImpresion.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "treasury/listings/InformesBancarios.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QStatusBar>

namespace {

QString owner(const char* tabla) { return Func_NalvoOwner::CalificarConOwner(QString::fromLatin1(tabla)); }

// Positions in the list given to ArmarFilas below. Reordering that list without changing these
// would point the date and account code at other rows.
constexpr int kEjercicio = 0, kCuenta = 1, kFecha = 2;

}  // namespace

frmFiltroLibroMayor::frmFiltroLibroMayor(QWidget* padre) : FiltroDeFilas(padre) {
  setObjectName(QStringLiteral("frmFiltroLibroMayor"));
  // The alias lets row conditions such as Asientos.Ejercicio resolve. ConsultaMayor uses the same
  // aliases, Asientos and Lup_Cuentas, because the condition built from these rows is appended to
  // its WHERE; rename them in both places.
  sNomTablaPrincipal = owner("Asientos") + QStringLiteral(" Asientos ");
  sNomTablaPrincipalLogico = QStringLiteral("Asientos");
  // Must be set before ArmarFilas, which receives it as the account row's table.
  sNomTablaSecundaria1 = owner("Lup_Cuentas");
  ArmarFilas(QStringLiteral("Libro Mayor"),
             {
                 {QStringLiteral("E&jercicio"), TipoFila::Uno, QStringLiteral("Asientos.Ejercicio"), 4, true},
                 {QString::fromUtf8("&Nº de Cuenta"), TipoFila::Rango, QStringLiteral("Lup_Cuentas.Cuenta"), 9, true,
                  QStringLiteral("al"), {}, {}, false, sNomTablaSecundaria1},
                 {QStringLiteral("&Fecha"), TipoFila::Fechas, QStringLiteral("Asientos.Fech_Asien")},
                 {QStringLiteral("&Tipo de Asientos"), TipoFila::Lista, QStringLiteral("Asientos.Tipo_Asien"), 0, false,
                  {}, {{QStringLiteral("Manual"), QStringLiteral("M")}, {QStringLiteral("Automatico"), QStringLiteral("A")}}},
                 {QStringLiteral("&Estado de Asientos"), TipoFila::Lista, QStringLiteral("Asientos.Est_Asien"), 0, false,
                  {}, {{QStringLiteral("Confirmado"), QStringLiteral("C")}}},
             });
  CheckDescripcion = new QCheckBox(QString::fromUtf8("&Mostrar Descripción"), this);
  CheckDescripcion->setObjectName(QStringLiteral("CheckDescripcion"));
  grilla()->addWidget(CheckDescripcion, 5, 0, 1, 4);
  connect(CheckDescripcion, &QCheckBox::clicked, this,
          [this] { BarradeEstado()->showMessage(CheckDescripcion->text().remove(u'&')); });

  // The account lookup (F3) on either account box; from the first box both
  // get the account. Enter in the first box copies it into the second.
  for (controles::MyTextBox* caja : {Desde(kCuenta), Hasta(kCuenta)}) {
    // A cancelled lookup returns nullopt. Otherwise the first 9 characters are taken, the width of
    // the account boxes. Choosing from the second box leaves the first as it was, so a range can
    // be built from two lookups.
    AgregarConsulta(caja, [this, caja]() -> std::optional<QString> {
      const QString elegida =
          Func_NalvoInvocaciones::SeleccionarCuentaContable(new frmCtasContables(this), caja->Text());
      if (elegida.isEmpty()) return std::nullopt;
      const QString cuenta = elegida.left(9);
      if (caja == Desde(kCuenta)) Hasta(kCuenta)->setText(cuenta);
      return cuenta;
    });
  }
  // This overwrites an upper account already typed, so a range wider than one account needs its
  // second box filled after Enter in the first.
  connect(Desde(kCuenta), &controles::MyTextBox::KeyDown, this, [this](int& tecla, int) {
    if (tecla == controles::kTeclaEnter) Hasta(kCuenta)->setText(Desde(kCuenta)->Text());
  });

  TerminarCarga();
  InformesBancarios::AceptarPropio(*this, [this] { Aceptar(); });
  // The period always applies: its row stays ticked, from the year's first
  // open day to its last one or today, whichever is earlier.
  FechasQueSeConservan({kFecha});
  {
    const QSignalBlocker bloqueo(Check[kFecha]);
    Check[kFecha]->setChecked(true);
    Check[kFecha]->setEnabled(false);
  }
  // Enabled by hand, since the row was ticked with its signals blocked and no handler did it.
  for (controles::DateTimeBox* d : {FechaDesde(kFecha), FechaHasta(kFecha)}) d->setEnabled(true);
  // An invalid date means there is no first open day to propose, and the box keeps what it had.
  if (const QDate d = InformesBancarios::PrimerDiaHabil(); d.isValid()) FechaDesde(kFecha)->setValue(d);
  FechaHasta(kFecha)->setValue(InformesBancarios::UltimoDiaHastaHoy());
  // The year starts as the working one.
  Check[kEjercicio]->setChecked(true);
  Desde(kEjercicio)->setText(QString::number(EjercicioActual));
}

frmFiltroLibroMayor::~frmFiltroLibroMayor() = default;

// Zero is the failure mark, which is why a typed 0 is refused along with text that isn't a number.
// These tests come before the query, so the database is asked just about a positive year.
int frmFiltroLibroMayor::EjercicioValidado() {
  controles::MyTextBox* caja = Desde(kEjercicio);
  if (caja->Text().trimmed().isEmpty()) {
    Check[kEjercicio]->setChecked(true);
    caja->setText(QString::number(EjercicioActual));
  }
  bool ok = false;
  const int anio = caja->Text().trimmed().toInt(&ok);
  if (ok && anio > 0 &&
      InformesBancarios::ValorLigado(
          QStringLiteral("SELECT 1 FROM %1 WHERE ejercicio = ?::numeric LIMIT 1").arg(owner("lup_cuentas")),
          {InformesBancarios::Numero(anio)}))
    return anio;
  Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("un ejercicio que tenga plan de cuentas")});
  Func_NalvoGeneral::DarFoco(caja);
  return 0;
}

void frmFiltroLibroMayor::Aceptar() {
  // The year can't be left out of the run. Unticking it with 2020 in the box doesn't use 2020: the
  // box is emptied here, and EjercicioValidado then fills in the working year.
  if (!Check[kEjercicio]->isChecked() || Desde(kEjercicio)->Text().trimmed().isEmpty()) {
    const QSignalBlocker bloqueo(Check[kEjercicio]);
    Check[kEjercicio]->setChecked(true);
    Desde(kEjercicio)->setEnabled(true);
    Desde(kEjercicio)->setText(QString());
  }
  const int anio = EjercicioValidado();
  if (anio == 0) return;
  if (!RangosValidos()) return;
  // An empty box becomes an invalid QDate, which goes through the same year check as a typed date.
  const QDate desde = FechaDesde(kFecha)->Value().value_or(QDate());
  const QDate hasta = FechaHasta(kFecha)->Value().value_or(QDate());
  // The dates are checked against the year chosen in the window, not the working year. Both calls
  // run before the test, so a bad end date doesn't skip the check of the start date.
  const bool hastaOk = Func_NalvoCalend::FechaEnEjercicio(hasta, anio, true);
  const bool desdeOk = Func_NalvoCalend::FechaEnEjercicio(desde, anio, true);
  if (!hastaOk || !desdeOk) {
    Func_NalvoGeneral::DarFoco(FechaDesde(kFecha));
    return;
  }
  // Equal dates pass, giving a ledger of a single day.
  if (desde > hasta) {
    Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("fecha de origen mayor o igual a fecha destino")});
    Func_NalvoGeneral::DarFoco(FechaDesde(kFecha));
    return;
  }
  // From here the run is valid. The year and the condition must be stored before Imprimir, which
  // takes both from the members.
  ejercicio_ = anio;
  AceptoForm = true;
  sSQLWhereFiltroConsulta = ArmarFiltro();
  // With the year, account and date rows ticked, this joins the conditions of rows 0 and 1 and
  // leaves out row 2.
  QStringList sinFecha;
  for (int i = 0; i < iCantFiltros; ++i)
    if (i != kFecha && Check.at(i)->isChecked()) sinFecha << GetCampoWhereFiltroConsulta(i);
  sSQLWhereFiltroSaldoAnt = CondicionFiltro::UnirCondiciones(sinFecha);
  EvaluaCantRegistros = false;
  Imprimir({});
}

// The condition is added after arg() has replaced the placeholders, so a percent sign in a filter
// value isn't taken for one. It must come without a leading AND.
QString frmFiltroLibroMayor::ConsultaMayor(const QString& condicion) {
  // The window sum adds debit minus credit line by line to the balance brought forward: from 100,
  // a debit of 50 and then a credit of 30 show 150 and 120. Its order must match the final ORDER
  // BY, or the balances would not follow the printed lines. WHERE acts before the sum, so
  // filtered-out lines don't count in it. Accounts without a Tmp_Mayor row for the user and year
  // drop out, while a line with an unknown reference type stays, with no description.
  return QStringLiteral(
             "SELECT Asientos.ejercicio, Asientos.asiento, Asientos.fech_asien, Asientos.encabezado, "
             "Asientos.tipo_asien, Asientos_Reng.asiento_reng, Asientos_Reng.cuenta, Asientos_Reng.importe_debe, "
             "Asientos_Reng.importe_haber, Asientos_Reng.tipo_ref, Asientos_Reng.nro_ref, Lup_Cuentas.denominacion, "
             "Asien_Tipo_Ref.descripcion AS desc_tipo_ref, Tmp_Mayor.saldo_anterior, "
             "Tmp_Mayor.saldo_anterior + sum(Asientos_Reng.importe_debe - Asientos_Reng.importe_haber) OVER "
             "(PARTITION BY Lup_Cuentas.cuenta ORDER BY date_trunc('day', Asientos.fech_asien), Asientos.asiento, "
             "Asientos_Reng.asiento_reng) AS saldo "
             "FROM %1 Asientos JOIN %2 Asientos_Reng ON Asientos.ejercicio = Asientos_Reng.ejercicio AND "
             "Asientos.asiento = Asientos_Reng.asiento "
             "JOIN %3 Lup_Cuentas ON Asientos_Reng.cuenta = Lup_Cuentas.cuenta AND Asientos_Reng.ejercicio = "
             "Lup_Cuentas.ejercicio "
             "JOIN %4 Tmp_Mayor ON Tmp_Mayor.cuenta = Lup_Cuentas.cuenta AND Tmp_Mayor.ejercicio = Lup_Cuentas.ejercicio "
             "LEFT JOIN %5 Asien_Tipo_Ref ON Asien_Tipo_Ref.codigo = Asientos_Reng.tipo_ref "
             "WHERE Asientos.est_asien = 'C' AND Tmp_Mayor.usuario = %6")
             .arg(owner("ASIENTOS"), owner("ASIENTOS_RENG"), owner("LUP_CUENTAS"), owner("TMP_MAYOR"),
                  owner("ASIEN_TIPO_REF"), QString::number(CodUsuario)) +
         (condicion.isEmpty() ? QString() : QStringLiteral(" AND ") + condicion) +
         QStringLiteral("  ORDER BY Lup_Cuentas.cuenta ASC, date_trunc('day', Asientos.fech_asien), Asientos.asiento, "
                        "Asientos_Reng.asiento_reng");
}

bool frmFiltroLibroMayor::Imprimir(const PedidoImpresion&) {
  plataforma::CursorEspera espera;
  const QDate desde = FechaDesde(kFecha)->Value().value_or(QDate());
  const QDate hasta = FechaHasta(kFecha)->Value().value_or(QDate());
  using namespace InformesBancarios;
  // The balances are committed like the other books' rows; the report
  // reads them on this same connection.
  if (!LlenarYConfirmar(QStringLiteral("LUP_LIBRO_MAYOR"), {"numeric", "numeric", "date"},
                        {Numero(CodUsuario), Numero(ejercicio_), Fecha(desde)})) {
    // Leaving here keeps the ledger from being printed over balances that were not renewed for
    // this year and start date.
    Func_NalvoErrores::MostrarMensajeError(
        QStringLiteral("No se pudo ejecutar correctamente el procedimiento almacenado LUP_LIBRO_MAYOR"),
        QStringLiteral("Error Interno"));
    Func_NalvoErrores::MostrarMensajeError(QStringLiteral("Se produjo un error en el Store Procedure LUP_Libro_Mayor"),
                                           QStringLiteral("Error Interno"));
    return false;
  }
  using namespace Func_NalvoImpresion;
  RPT_Inicializar(true);
  RPT_SetSQLQuery(ConsultaMayor(sSQLWhereFiltroConsulta));
  RPT_AgregarFormula(QStringLiteral("titulo='LIBRO MAYOR'"));
  RPT_AgregarFormula(QStringLiteral("Subtitulo='Desde el ") + desde.toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" hasta el ") + hasta.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("'"));
  RPT_AgregarFormula(QStringLiteral("Ejercicio='") + QString::number(ejercicio_) + QStringLiteral("'"));
  RPT_SetTextoAlPieMayor(DescripcionFiltro());
  // The tick changes just the layout; both reports get the same query and formulas.
  RPT_ImprimirReporte(this, nullptr, QStringLiteral("LIBRO MAYOR"),
                      CheckDescripcion->isChecked() ? QStringLiteral("LUP_Mayor.rpt")
                                                    : QStringLiteral("LUP_Mayor_sin_descripcion.rpt"),
                      nullptr, 1, 0);
  return true;
}

void frmFiltroLibroMayor::RPT_SetTextoAlPieMayor(const QString& filtro) {
  // The pieces as RPT_SetFiltroYOrden cuts them, but no "Ninguno" for an
  // empty filter and no applied order.
  using namespace Func_NalvoImpresion;
  QString texto = QStringLiteral("Filtro aplicado: ") + filtro;
  // The limit includes the 17 characters of the prefix, so the filter itself may have up to 983.
  // Past it neither the filtro formulas nor Orden1 are set, but the report still prints.
  if (texto.size() > 1000) {
    Func_NalvoErrores::MostrarMensajeError(
        QString::fromUtf8("El filtro supera los 1000 caractéres y no podrá ser mostrado"), QStringLiteral("Error interno"));
    return;
  }
  // Each turn cuts one piece off the front, so a short filter ends the loop after filtro1 and the
  // later formulas aren't set. Text left after the fourth piece is not shown.
  for (int n = 1; n <= 4 && !texto.isEmpty(); ++n) {
    const int largo = RPT_LargoTramoFiltro(texto);
    RPT_AgregarFormula(QStringLiteral("filtro%1=").arg(n) + RPT_EntrecomillarFormula(texto.left(largo), QStringLiteral(" - ")));
    texto.remove(0, largo);
  }
  RPT_AgregarFormula(QStringLiteral("Orden1= chr(13)+' '"));
}
