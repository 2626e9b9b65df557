#pragma once
// The columns of a controller's detail grid, and the re-keying of a master
// record and its detail rows from a provisional key to its final number.

#include <QString>

class ClaseForm;

namespace Func_NalvoGeneral {

// Re-dimensions the controller's field-name, title and width arrays to
// 0..tam, emptied; -1 means the controller's pfiCantCamposTabla, which
// the caller's variable then receives.
void DimensionarCamposTabla(ClaseForm& cl, int& tam);
// One grid column: field name, title and width at `indice`.
void SetCampoTabla(ClaseForm& cl, int indice, const QString& campo, const QString& titulo, int ancho);

// Copies the master row selected by `condicion` under the key `valorNuevo`,
// moves the rows of every detail table (owner-qualified names separated by
// ";") to it and deletes the master row under the old key: all or none.
// `camposMaestro` (the controller's pfsCamposINSERTTodos) receives the list
// with the key column replaced. False, and nothing run, when the list is
// empty or an unquoted value is not a number, or when a statement failed.
bool CopiarCodigoAuxiliarPorValorSecuencia(const QString& tablaMaestro, const QString& tablasDetalle,
                                           const QString& condicion, const QString& campoClave,
                                           const QString& valorNuevo, QString& camposMaestro, bool entreComillas);
// The statements of that re-keying, in order.
QStringList SentenciasCambioDeClave(const QString& tablaMaestro, const QString& tablasDetalle,
                                    const QString& condicion, const QString& campoClave, const QString& valor,
                                    const QString& camposMaestro);

// The same re-keying when the master and its details name the key with
// columns and conditions of their own; `rutina` names the caller in its
// internal errors. An empty master table moves only the detail rows.
struct CambioDeClave {
  QString tablaMaestro;
  QString tablasDetalle;
  QString condicionMaestro;
  QString condicionDetalle;
  QString campoMaestro;
  QString campoDetalle;
};
bool CopiarCodigoAuxiliarPorValor(const CambioDeClave& cambio, const QString& valorNuevo, QString& camposMaestro,
                                  bool entreComillas, const QString& rutina);
QStringList SentenciasCambioDeClave(const CambioDeClave& cambio, const QString& valor, const QString& camposMaestro);

}  // namespace Func_NalvoGeneral
