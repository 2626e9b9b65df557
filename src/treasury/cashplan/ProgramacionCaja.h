#pragma once
// The rules of the two documents of cash programming, without a screen: the
// savings-investment-financing scheme (QMB_AHORRO_CAB/DET) and the
// payable-debt statement (QMB_DEUDA_CAB/DET). Both are a header and lines a
// stored routine generates, numbered per fiscal year in a domain of their
// own; the windows call these steps inside the main connection's open
// transaction.

#include "platform/Decimal.h"

#include <QString>

namespace ProgramacionCaja {

// What tells the two documents apart where their steps are the same.
struct TipoDocumento {
  QString cabecera;            // header table, without owner
  QString lineas;              // lines table, without owner
  QString prefijoDominio;      // numbering domain before the year
  QString descripcionDominio;  // description of a domain created on first use
  QString nombreLogico;        // what the window and its messages call it
};
const TipoDocumento& Esquema();
const TipoDocumento& Deuda();

// The key condition of a document.
QString CondicionClave(int ejercicio, long long numero);

// Saving a new document: the next number of its domain (read NOWAIT, the
// row stays locked until the transaction ends), header and lines moved from
// the provisional number to it, the domain advanced. numero 0 when any step
// failed (the failure already shown); the caller then rolls back.
struct Numeracion {
  long long numero = 0;
};
Numeracion NumerarNuevo(const TipoDocumento& tipo, int ejercicio, long long provisorio, QString camposCabecera);

// Deleting a stored document: its header locked NOWAIT, lines and header
// deleted behind one savepoint, then COMMIT; on any failure everything of
// the deletion is rolled back, so no half-deleted document is left open.
enum class Borrado { Borrado, Ocupado, NoExiste, Fallo };
Borrado BorrarDocumento(const TipoDocumento& tipo, int ejercicio, long long numero);

// Periodicity of a scheme: 2, 3, 4, 6 or 12 periods in the year.
QString DescripcionPeriodicidad(int periodos);
// The title of period k's column ("Valor Trimestre IV"); empty for a
// periodicity that is none of the five.
QString TituloColumnaValor(int periodos, int k);
// "Valor_I" ... "Valor_XII".
QString NombreCampoValor(int k);
// The estimated-from code of "Todos": periods + 2.
inline int CodigoTodos(int periodos) { return periodos + 2; }
// The scheme's template for a periodicity (0: the generic one).
QString PlantillaEsquema(int periodos);

// The quarter's description in the lists (" 1 - (Enero - Marzo)").
QString DescripcionTrimestre(int trimestre);

// Debt at the close of a statement line: start + instalment x coefficient
// - cash of the period, exact, to the cent.
plataforma::Decimal DeudaCierre(const plataforma::Decimal& inicio, const plataforma::Decimal& cuota,
                                const plataforma::Decimal& coeficiente, const plataforma::Decimal& caja);

}  // namespace ProgramacionCaja
