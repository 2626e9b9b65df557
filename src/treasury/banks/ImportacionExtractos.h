#pragma once
// The statement file import without its screen: the import code configured
// for 'EXTRACTO', the file's extension, the calls of the four import
// routines with their values bound, their result codes as the clerk reads
// them, and the savepoint that undoes a failed import. The statement
// window drives it (CmdImportarItems_Click); the tests call it too. The
// file formats are in docs/formatos-de-extracto.md.

#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ImportacionExtractos {

// "La importación finalizó correctamente.", the notice an import that
// ended well closes with.
inline constexpr int kMensajeImportacionFinalizada = 9022;

// The import code of the 'EXTRACTO' row (COD_CABECERA, in upper case);
// nullopt when there is no row or no code.
std::optional<QString> CodigoImportacion();

// The extension of a file name: the text after its last ".", in upper
// case; empty when it has none.
QString getExtension(const QString& archivo);

// Rows of the user's own in a work table of the import.
long long FilasDelUsuario(const char* tabla);

// What the statement routines receive of the statement on screen.
struct DatosResumen {
  long long numero = 0;
  QString cuenta;            // the ledger account
  QDate desde, hasta;        // the period
  plataforma::Decimal saldoAnterior;
};

// The outcome of one routine: whether the call ran, and its answer.
struct Resultado {
  bool llamada = false;
  QString codigo;            // as the routine answered it ("0" is success)
  QString texto;             // what the code concerns (an abbreviation, a movement type)
  bool exito() const { return llamada && codigo.trimmed() == QLatin1String("0"); }
};

// QMB_IMPORTAEXTRACTO_ATMP: the fixed-length records into detail lines.
Resultado SepararRegistros();
// QMB_IMPORTAR_EXTRACTO_BANC_BIP: movement type and voucher number cut out
// of the descriptions; codigo "0", "1" or "2".
Resultado ConvertirDescripciones(const QString& extension);
// QMB_IMPORTAR_EXTRACTO_BANC_BP (`desdeRegistros`, the fixed-length file)
// or QMB_IMPORTAR_EXTRACTO_BANC: the lines added to the statement.
Resultado AgregarAlResumen(bool desdeRegistros, const DatosResumen& resumen);

// The message of a statement routine's result code: the first column of
// messages serves IMP_EXT_BIPI and IMP_EXT_TABLA, the second IMP_EXT and
// its versions 2.
QString MensajeResultado(int codigo, const QString& texto, bool primeraColumna);
// The message of a result code of QMB_IMPORTAEXTRACTO_ATMP.
QString MensajeRegistros(int codigo);

// The import's savepoint on the main connection: taken when built; a
// failure goes back to it (Deshacer), a success releases it (Confirmar).
// Left alone, it goes back to it.
class PuntoImportacion {
 public:
  PuntoImportacion();
  ~PuntoImportacion();
  PuntoImportacion(const PuntoImportacion&) = delete;
  PuntoImportacion& operator=(const PuntoImportacion&) = delete;
  bool tomado() const { return tomado_; }
  void Deshacer();
  void Confirmar();

 private:
  bool tomado_ = false;
};

}  // namespace ImportacionExtractos
