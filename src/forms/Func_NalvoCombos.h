#pragma once
// Combo items (a description padded to 150 characters followed by its
// code), fixed-width texts and the loading of a combo from a table or a
// query. Lists keep the code in each item's data; the text forms are for
// callers that still build or take apart the padded item.

#include <QString>

class QComboBox;

namespace controles {
class ComboTextBox;
}

namespace Func_NalvoGeneral {

// `texto` filled with `relleno` and cut to `ancho` characters: on the right
// (left-justified), or with `rellenoDerecha` false in front (right-justified,
// cut from the front).
QString CompletarTexto(const QString& texto, int ancho, const QString& relleno, bool rellenoDerecha = true);

QString ArmarItemCombo(const QString& descripcion, const QString& codigo);
QString DescripcionItemCombo(const QString& itemCombo);
QString CodigoItemCombo(const QString& itemCombo);

// Fills a combo box with the rows of the owner's table `tabla` (code first,
// description second, ordered by description) or of `query` when given;
// the rows follow any items already there, after a blank item when
// `itemEnBlanco`. A query without rows leaves the list empty. False, after
// the message, when neither source is given or the statement failed.
bool CargarComboDesdeTablaOQuery(QComboBox& combo, const QString& tabla, bool itemEnBlanco,
                                 const QString& query = {});
// Binds the key-plus-description combo to the same rows: key from the first
// column, description from the second, a key not found leaving it blank.
bool CargarComboDesdeTablaOQuery(controles::ComboTextBox& combo, const QString& tabla, bool itemEnBlanco,
                                 const QString& query = {});

}  // namespace Func_NalvoGeneral
