/*
 * Checks that decimals are written with a point, ending the process when they are not, and turns
 * Spanish text into single bytes for a DOS character set.
 */
#include "forms/Func_NalvoRegional.h"

#include "controls/numberBox.h"
#include "platform/Decimal.h"
#include "platform/LiteralSQL.h"
#include "startup/Func_NalvoErrores.h"

#include <cstdlib>

namespace Func_NalvoRegional {

bool SeparadorDecimalEsPunto() {
  const auto unoComaUno = plataforma::Decimal::desdeTexto(QStringLiteral("1.1"));
  const QString enSQL = plataforma::literalNumero(*unoComaUno);
  // Built as "1", separator, "1", so position 1 holds the separator: "1,1" fails the test. Both
  // the SQL literal and the boxes' format must pass.
  const QString enControles = QStringLiteral("1") + controles::formatoNumerico().decimal + QStringLiteral("1");
  return enSQL.size() > 1 && enSQL.at(1) == '.' && enControles.at(1) == '.';
}

void ControlarSeparadorDecimal() {
  if (SeparadorDecimalEsPunto()) return;
  Func_NalvoErrores::MostrarMensajeError(
      QStringLiteral("Se detectó un cambio de la configuración de números de Windows.") + QChar(13) +
          QStringLiteral("El sistema se cerrará"),
      QStringLiteral("Error"));
  // No window unloads and nothing is committed: the server discards the
  // open transactions when the connections drop.
  std::_Exit(EXIT_FAILURE);
}

// Works on one UTF-16 unit at a time, so only precomposed letters match: an e followed by a
// combining accent gives "e?". Units from 256 up become "?", as the euro sign does.
QByteArray ConvertirAcentosDOS(const QString& texto) {
  QByteArray r;
  r.reserve(texto.size());
  for (const QChar c : texto) {
    switch (c.unicode()) {
      case u'á': r += char(160); break;
      case u'é': r += char(130); break;
      case u'í': r += char(161); break;
      case u'ó': r += char(162); break;
      case u'ú': r += char(163); break;
      case u'ñ': r += char(164); break;
      case u'Ñ': r += char(165); break;
      case u'Á': r += 'A'; break;
      case u'É': r += 'E'; break;
      case u'Í': r += 'I'; break;
      case u'Ó': r += 'O'; break;
      case u'Ú': r += 'U'; break;
      default: r += c.unicode() < 256 ? char(c.unicode()) : '?'; break;
    }
  }
  return r;
}

}  // namespace Func_NalvoRegional
