/*
 * Pads texts to a fixed width, passes combo item texts on to the controls' own routines, and loads
 * combos from a table or a query. Both loading overloads get their rows from one helper, which
 * chooses the statement, reports bad arguments and returns null when there is nothing usable. They
 * differ in what follows: a plain combo box copies the rows into items, while the
 * key-plus-description control is bound to the recordset itself.
 */
#include "forms/Func_NalvoCombos.h"

#include "controls/ComboTextBox.h"
#include "controls/ItemCombo.h"
#include "forms/Func_NalvoGeneral.h"
#include "platform/Recordset.h"
#include "startup/FyG_Nalvo.h"
#include "startup/Func_NalvoOwner.h"

#include <QComboBox>
#include <QRegularExpression>
#include <memory>

namespace Func_NalvoGeneral {

QString CompletarTexto(const QString& texto, int ancho, const QString& relleno, bool rellenoDerecha) {
  if (ancho <= 0) return {};
  const QString fila = relleno.repeated(ancho);
  if (rellenoDerecha) return (texto + fila).left(ancho);
  // Dropping as many characters from the front as the text has leaves exactly the width, provided
  // relleno is one character. With "0" and width 5, "45" becomes "0000045" and then "00045"; with
  // width 4, "123456" keeps "3456".
  return (fila + texto).mid(texto.size());
}

QString ArmarItemCombo(const QString& descripcion, const QString& codigo) {
  return controles::armarItemCombo(descripcion, codigo);
}

QString DescripcionItemCombo(const QString& itemCombo) { return controles::descripcionDeItem(itemCombo); }

QString CodigoItemCombo(const QString& itemCombo) { return controles::codigoDeItem(itemCombo); }

namespace {

const QString kRutina = QStringLiteral("Func_NalvoGeneral.CargarComboDesdeTablaOQuery");

// The rows for a combo, or none after the message. A table name reaches the
// statement only when it is a plain name.
std::shared_ptr<plataforma::Recordset> filasDelCombo(const QString& tabla, const QString& query) {
  // A query that is not blank wins and tabla is then ignored, unchecked.
  QString sql = query;
  if (sql.trimmed().isEmpty()) {
    if (tabla.trimmed().isEmpty()) {
      MensajeErrorInterno(QStringLiteral("Error Interno. Los parámetros Tabla y Query, uno debe ser nulo \". ") + kRutina);
      return nullptr;
    }
    // The pattern admits no dot, so a name that already carries an owner is refused; the owner is
    // added below.
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!nombre.match(tabla.trimmed()).hasMatch()) {
      MensajeErrorInterno(QStringLiteral("Error Interno. Tabla no válida. ") + kRutina);
      return nullptr;
    }
    // The table needs a Descripcion column for the ordering, and its first two columns must be
    // code and description, since callers read them by position.
    sql = QStringLiteral("SELECT * FROM ") + Func_NalvoOwner::CalificarConOwner(tabla.trimmed()) + QStringLiteral(" ORDER BY Descripcion ");
  }
  auto rs = std::make_shared<plataforma::Recordset>();
  FyG_Nalvo::CargarRecordset(*rs, sql);
  if (!rs->abierto()) return nullptr;  // the failure was already shown
  return rs;
}

}  // namespace

bool CargarComboDesdeTablaOQuery(QComboBox& combo, const QString& tabla, bool itemEnBlanco, const QString& query) {
  const auto rs = filasDelCombo(tabla, query);
  if (!rs) return false;
  if (itemEnBlanco) controles::agregarItemCombo(combo, QString(), QString());
  const int n = rs->RecordCount();
  if (n <= 0) {
    // Clearing also removes the blank item just added and whatever the combo held before the call.
    combo.clear();
    return true;
  }
  // A null code or description is taken as the empty text.
  for (int f = 0; f < n; ++f) controles::agregarItemCombo(combo, rs->valor(f, 1).texto(), rs->valor(f, 0).texto());
  return true;
}

// The blank item flag is unnamed because this overload ignores it.
bool CargarComboDesdeTablaOQuery(controles::ComboTextBox& combo, const QString& tabla, bool, const QString& query) {
  const auto rs = filasDelCombo(tabla, query);
  if (!rs) return false;
  // The second column's name is read below, so a one-column query is turned away before the
  // control is touched.
  if (rs->cantidadCampos() < 2) {
    MensajeErrorInterno(QStringLiteral("Error Interno. Control no encontrado. ") + kRutina);
    return false;
  }
  combo.setMsgClaveNoEncontrada(QString());
  combo.setCampoClave(rs->nombreCampo(0));
  combo.setCampoDetalle(rs->nombreCampo(1));
  return combo.RecordSet(rs);
}

}  // namespace Func_NalvoGeneral
