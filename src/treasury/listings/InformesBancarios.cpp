/*
 * Supplies the listing windows with their default dates, the calls that fill their work tables,
 * the count of the rows obtained and the text of balances. A fill goes from LlenarYConfirmar to
 * EjecutarRutina, which writes the call with typed placeholders and binds the values, and its
 * result then decides how the transaction ends. The functions keep no state of their own: they
 * read the working year, the user's code and the main connection from the globals, which must be
 * set before a window calls them.
 */
#include "treasury/listings/InformesBancarios.h"

#include "lookups/Func_NalvoArbol.h"
#include "lookups/Func_NalvoCalend.h"
#include "platform/Decimal.h"
#include "platform/LiteralSQL.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoErrores.h"
#include "startup/Func_NalvoGeneral.h"
#include "startup/Func_NalvoOwner.h"
#include "startup/Globales.h"
#include "forms/Func_NalvoGeneral.h"
#include "forms/VentanaFiltro.h"

#include "controls/DateTimeBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace InformesBancarios {

void AceptarPropio(VentanaFiltro& ventana, std::function<void()> accion) {
  if (auto* aceptar = ventana.findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) {
    // This drops the button's existing connections to the window, so it must run after they are
    // made; one made later would fire alongside `accion`. Without a CmdAceptar button nothing
    // happens.
    aceptar->disconnect(&ventana);
    QObject::connect(aceptar, &QPushButton::clicked, &ventana, std::move(accion));
  }
}

QDate PrimerDiaHabil() {
  return Func_NalvoArbol::PrimeraFechaHabilitada(QStringLiteral("LUP"), EjercicioActual, QStringLiteral("N"));
}

QDate UltimoDiaHastaHoy() {
  const QDate ultimo =
      Func_NalvoArbol::UltimaFechaHabilitada(QStringLiteral("LUP"), EjercicioActual, QStringLiteral("N"));
  const QDate hoy = Func_NalvoGeneral::FechaServidor(false).date();
  // With today on the 15th, a last open day of the 10th gives the 10th and one of the 20th gives
  // the 15th. An invalid last day also gives today.
  return ultimo.isValid() && ultimo < hoy ? ultimo : hoy;
}

void DiaSiempreDado(QCheckBox& fila, controles::DateTimeBox& dia) {
  {
    // Blocking the signals keeps the tick from running the window's toggled handlers, so the date
    // box is enabled directly below.
    const QSignalBlocker bloqueo(&fila);
    fila.setChecked(true);
    fila.setEnabled(false);
  }
  dia.setPermiteValueNull(false);
  dia.setValue(UltimoDiaHastaHoy());
  Func_NalvoGeneral::HabilitarControl(dia, true);
}

bool FechasDelEjercicio(const QDate& desde, const QDate& hasta) {
  // Both are told, the to-date first, before the summary message.
  const bool hastaOk = Func_NalvoCalend::FechaEnEjercicio(hasta, EjercicioActual, true);
  const bool desdeOk = Func_NalvoCalend::FechaEnEjercicio(desde, EjercicioActual, true);
  if (hastaOk && desdeOk) return true;
  Func_NalvoErrores::MostrarMensaje(169, {QStringLiteral("fechas del ejercicio")});
  return false;
}

plataforma::Parametro Fecha(const std::optional<QDate>& fecha) {
  // An absent or invalid date becomes an empty parameter; a valid one travels as yyyy-MM-dd text.
  if (!fecha || !fecha->isValid()) return std::nullopt;
  return fecha->toString(Qt::ISODate);
}
plataforma::Parametro Texto(const QString& texto) { return texto; }
plataforma::Parametro Numero(long long n) { return QString::number(n); }

bool EjecutarRutina(const QString& rutina, const std::vector<QString>& tipos,
                    const std::vector<plataforma::Parametro>& valores) {
  QStringList marcas;
  // Types "numeric" and "date" give "(?::numeric,?::date)" after the routine's name. Both lists
  // must have the same length and order; nothing here compares them.
  for (const QString& t : tipos) marcas << QStringLiteral("?::") + t;
  const QString llamada =
      Func_NalvoOwner::CalificarConOwner(rutina) + QLatin1Char('(') + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
  QStringList salidas;
  return FyG_Nalvo::EjecutarSQLSTPValores(llamada, valores, salidas, true);
}

bool LlenarYConfirmar(const QString& rutina, const std::vector<QString>& tipos,
                      const std::vector<plataforma::Parametro>& valores) {
  return FyG_Nalvo::TerminarTrabajo(EjecutarRutina(rutina, tipos, valores));
}

std::optional<QString> ValorLigado(const QString& sql, const std::vector<plataforma::Parametro>& valores) {
  std::shared_ptr<plataforma::ResultadoSQL> res;
  // The tests run from left to right, so the cell is touched only once there is a result with a
  // row.
  if (!ConexionPrincipal || !FyG_Nalvo::EjecutarSQLConValores(sql, valores, false, -1, nullptr, &res) || !res ||
      res->filas() == 0 || res->esNulo(0, 0))
    return std::nullopt;
  return res->texto(0, 0);
}

long long CantidadFilasUsuario(const QString& tabla, const QString& columnaUsuario, const QString& condicion) {
  // `condicion` lands right after the user's number, so it must be empty or start with a space, as
  // " AND ..." does.
  const QString sql = QStringLiteral("SELECT count(1) FROM %1 WHERE %2=%3%4")
                          .arg(tabla, columnaUsuario, QString::number(CodUsuario), condicion);
  return Func_NalvoGeneral::ObtenerValorSQL(sql).texto().toLongLong();
}

QString FormatoSaldo(const QString& importe) {
  const plataforma::Decimal d = plataforma::Decimal::desdeTextoOCero(importe);
  QString t = d.aTexto(2);
  const bool negativo = t.startsWith(u'-');
  if (negativo) t.remove(0, 1);
  const int punto = t.indexOf(u'.');
  QString entero = t.left(punto);
  const QString decimales = t.mid(punto + 1);
  // Working from the right keeps the remaining positions valid: "1234567" becomes "1234.567" at 4
  // and "1.234.567" at 1. The sign was taken off first, or "-123456" would end as "-.123.456".
  for (int i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, u'.');
  return (negativo ? QStringLiteral("-") : QString()) + entero + u',' + decimales;
}

}  // namespace InformesBancarios
