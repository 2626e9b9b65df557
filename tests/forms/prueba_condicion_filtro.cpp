// The conditions of filter rows, as exact WHERE texts, and the reading of
// preset conditions and of the report query.

#include "forms/CondicionFiltro.h"

#include <gtest/gtest.h>

namespace {

using CondicionFiltro::Clase;
using CondicionFiltro::Valores;

// Leaving out the upper value clears conHasta, which is not the same as an upper value that is
// present but empty: the first gives a single comparison, not a range.
Valores fila(Clase clase, const QString& desde, std::optional<QString> hasta = std::nullopt) {
  Valores v;
  v.clase = clase;
  v.desde = desde;
  v.conHasta = hasta.has_value();
  v.hasta = hasta.value_or(QString());
  return v;
}

struct Caso {
  const char* nombre;
  QString campo;
  Valores valores;
  // Passed as the third argument. When true the condition asks for IS NULL and the values of the
  // row are not used.
  bool desdeNulo;
  QString esperado;
};

// Text made only of digits is compared as it stands, other text in upper case on both sides. In a
// range the upper end of such text is padded with Z so that values beginning with it are included:
// from ab to ac also finds ACEITE, since 'ACEITE' sorts before 'ACZZZ'. For the same reason ab to
// ab stays a range, while 100 to 100 shrinks to an equality.
TEST(CondicionFiltro, CondicionDeCadaClaseDeFila) {
  Valores conHoras = fila(Clase::Fecha, "05/03/2024", "05/03/2024");
  // With hours the same day at both ends must remain a range, from 08:30 to 12:00, whereas without
  // them it becomes an equality on the date.
  conHoras.conHoras = true;
  conHoras.horaDesde = QTime(8, 30, 0);
  conHoras.horaHasta = QTime(12, 0, 0);
  Valores hastaDigitos = fila(Clase::Texto, "ab", "12");
  // The flag keeps the Z padding off the upper end, which stays '12' even though the lower end is
  // not a number.
  hastaDigitos.hastaSoloDigitos = true;
  Valores diaSinHasta = fila(Clase::Fecha, "05/03/2024");
  // Hours are enabled but none are set and there is no upper date, so the condition has to cover
  // the whole day, from 00:00:00 to 23:59:59.
  diaSinHasta.conHoras = true;

  // Apostrophes are doubled, so typed text such as b') OR (1=1 stays inside its literal. An
  // invalid date or number turns into NULL, and a comparison with NULL matches no row. Numbers are
  // compared by value, so 7 and 7.00 collapse into one equality. The extra null part for N needs
  // both the Combo class and the field ESTADO: neither P.Estado nor the Clave class gets it.
  const Caso casos[] = {
      {"texto de ab a ac", "B.Nombre", fila(Clase::Texto, "ab", "ac"), false,
       "UPPER(B.Nombre)>='AB' AND UPPER(B.Nombre)<='ACZZZZZZZZZZZZZZZZZZ'"},
      {"numeros iguales en texto", "Codigo", fila(Clase::Texto, "100", "100"), false, "Codigo='100'"},
      {"textos iguales", "Nombre", fila(Clase::Texto, "ab", "ab"), false,
       "UPPER(Nombre)>='AB' AND UPPER(Nombre)<='ABZZZZZZZZZZZZZZZZZZ'"},
      {"numeros distintos en texto", "Codigo", fila(Clase::Texto, "100", "200"), false,
       "Codigo>='100' AND Codigo<='200'"},
      {"tope solo digitos", "Codigo", hastaDigitos, false, "UPPER(Codigo)>='AB' AND UPPER(Codigo)<='12'"},
      {"texto sin hasta", "Nombre", fila(Clase::Texto, "o'brien"), false, "UPPER(Nombre)='O''BRIEN'"},
      {"numero en texto sin hasta", "Codigo", fila(Clase::Texto, "42"), false, "Codigo='42'"},
      {"apostrofo en rango", "Nombre", fila(Clase::Texto, "a'", "b') OR (1=1"), false,
       "UPPER(Nombre)>='A''' AND UPPER(Nombre)<='B'') OR (1=1ZZZZZZZZZZZZZZZZZZ'"},
      {"fechas iguales sin horas", "Fecha", fila(Clase::Fecha, "05/03/2024", "05/03/2024"), false,
       "CAST(Fecha AS date)='05/03/2024'"},
      {"fechas distintas sin horas", "Fecha", fila(Clase::Fecha, "01/03/2024", "31/03/2024"), false,
       "Fecha>=to_timestamp('01/03/2024 00:00:00','DD/MM/YYYY HH24:MI:SS') AND "
       "Fecha<=to_timestamp('31/03/2024 23:59:59','DD/MM/YYYY HH24:MI:SS')"},
      {"fechas iguales con horas", "Fecha", conHoras, false,
       "Fecha>=to_timestamp('05/03/2024 08:30:00','DD/MM/YYYY HH24:MI:SS') AND "
       "Fecha<=to_timestamp('05/03/2024 12:00:00','DD/MM/YYYY HH24:MI:SS')"},
      {"un dia con horas sin hasta", "Fecha", diaSinHasta, false,
       "Fecha>=to_timestamp('05/03/2024 00:00:00','DD/MM/YYYY HH24:MI:SS') AND "
       "Fecha<=to_timestamp('05/03/2024 23:59:59','DD/MM/YYYY HH24:MI:SS')"},
      {"fecha no valida", "Fecha", fila(Clase::Fecha, "31/02/2024"), false, "CAST(Fecha AS date)=NULL"},
      {"numeros", "Importe", fila(Clase::Numero, "10.5", "20"), false, "Importe >= 10.5 AND Importe <= 20"},
      {"numeros iguales", "Importe", fila(Clase::Numero, "7", "7.00"), false, "Importe=7"},
      {"numero sin hasta", "Importe", fila(Clase::Numero, "-3.25"), false, "Importe=-3.25"},
      {"numero no valido", "Importe", fila(Clase::Numero, "1;DROP", "2"), false, "Importe >= NULL AND Importe <= 2"},
      {"estado N", "ESTADO", fila(Clase::Combo, "N"), false, "ESTADO='N' or (ESTADO is Null)"},
      {"estado A", "ESTADO", fila(Clase::Combo, "A"), false, "ESTADO='A'"},
      {"otro campo con N", "P.Estado", fila(Clase::Combo, "N"), false, "P.Estado='N'"},
      {"combos distintos", "Tipo", fila(Clase::Combo, "A", "C"), false, "Tipo>='A' AND Tipo<='C'"},
      // The key of a key-plus-description combo as typed, with no null part.
      {"clave", "B.Tipo", fila(Clase::Clave, "ab"), false, "B.Tipo='ab'"},
      {"clave N en estado", "ESTADO", fila(Clase::Clave, "N"), false, "ESTADO='N'"},
      {"sin valor", "B.Cuit", fila(Clase::Texto, ""), true, "B.Cuit IS NULL "},
  };
  // The expected texts are compared character by character, including the space after IS NULL, so
  // a change of spacing in the builder fails here too.
  for (const Caso& c : casos)
    EXPECT_EQ(CondicionFiltro::GetCampoWhereFiltroConsulta(c.campo, c.valores, c.desdeNulo), c.esperado)
        << c.nombre;
}

// Each condition gets its own parentheses because one may carry a bare "or", as the ESTADO='N' one
// does; joined without them, AND would bind tighter and change which rows match. An empty list
// gives an empty text, not a pair of parentheses.
TEST(CondicionFiltro, UnionDeFilas) {
  EXPECT_EQ(CondicionFiltro::UnirCondiciones({}), QString());
  EXPECT_EQ(CondicionFiltro::UnirCondiciones({"a=1", "", "b IS NULL "}), "(a=1) AND () AND (b IS NULL )");
}

// A leading (H), in either case, marks the condition as editable and is removed. Spaces around the
// parts and the outer quotes go too, and a doubled apostrophe becomes a single one. A text without
// an operator has no field: all of it becomes the value, with '=' as the operator.
TEST(CondicionFiltro, CondicionesPrevias) {
  struct {
    QString texto, campo, valor;
    QChar operador;
    bool editable;
  } casos[] = {
      {"(H)Ejercicio=2008", "Ejercicio", "2008", u'=', true},
      {"(h)Ejercicio = 2008", "Ejercicio", "2008", u'=', true},
      {"Ejercicio=2008", "Ejercicio", "2008", u'=', false},
      {"Fecha>'01/01/2008'", "Fecha", "01/01/2008", u'>', false},
      {" Fecha < '31/12/2008' ", "Fecha", "31/12/2008", u'<', false},
      {"Nombre='O''Brien'", "Nombre", "O'Brien", u'=', false},
      {"Ejercicio", "", "Ejercicio", u'=', false},
  };
  for (const auto& c : casos) {
    // The operator splits the text: in Fecha>'01/01/2008' what stands before > is the field and
    // what follows is the value, without its quotes.
    const auto r = CondicionFiltro::InterpretarCondicion(c.texto);
    EXPECT_EQ(r.campo, c.campo) << c.texto.toStdString();
    EXPECT_EQ(r.valor, c.valor) << c.texto.toStdString();
    EXPECT_EQ(r.operador, c.operador) << c.texto.toStdString();
    EXPECT_EQ(r.editable, c.editable) << c.texto.toStdString();
  }
}

TEST(CondicionFiltro, ConsultaDelInformeSinAlias) {
  // Only the listed aliases are removed, and only where they stand as whole names. SUB.x keeps its
  // prefix although it ends in "B.", and the 'AB.P.' inside quotes is data and must not change.
  EXPECT_EQ(CondicionFiltro::SQLImpresion("owner_nalvo.vis_beneficiarios",
                                          "(B.Cod_Ben='7') AND (UPPER(P.Nombre)>='AB.P.') AND (SUB.x=1)",
                                          "Cod_Ben", {"B", "P"}),
            "SELECT * FROM owner_nalvo.vis_beneficiarios WHERE (Cod_Ben='7') AND (UPPER(Nombre)>='AB.P.') "
            "AND (SUB.x=1)\r\n   ORDER BY Cod_Ben");
  // With no condition and no order, the WHERE and ORDER BY parts disappear entirely instead of
  // being left without content.
  EXPECT_EQ(CondicionFiltro::SQLImpresion("v", "", "", {"B"}), "SELECT * FROM v");
}

}  // namespace
