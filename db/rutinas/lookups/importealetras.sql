-- aplicar antes de: 3040_rutinas_consultas.sql

-- An amount in Spanish words for the receipts: the currency word in lower
-- case, the integer part in words, then " con  <cents>/100 .-" or " .-".
-- The same rules as the program's own amount-in-words class (clsNum2Let):
-- words and cents come from the amount rounded to the cent, halves to the
-- even cent; one million and one billion in the singular ("Un millon"), the
-- other scale words as receipts print them ("Un mil", "Un millardos");
-- the sign is dropped. An amount of more than 15 integer digits once
-- rounded, or NULL, gives NULL. With p_centavos_siempre 'S' the cents are
-- written also when there are none (" con  0/100 .-"), as the guarantee
-- deposits' receipts print them.
CREATE OR REPLACE FUNCTION ImporteALetras(p_importe numeric, p_moneda text, p_centavos_siempre text DEFAULT 'N') RETURNS text
  LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  centenas constant text[] := ARRAY['Ciento', 'Doscientos', 'Trescientos', 'Cuatrocientos', 'Quinientos',
                                    'Seiscientos', 'Setecientos', 'Ochocientos', 'Novecientos'];
  unidades constant text[] := ARRAY['Un', 'Dos', 'Tres', 'Cuatro', 'Cinco', 'Seis', 'Siete', 'Ocho', 'Nueve'];
  decenas constant text[] := ARRAY['Diez', 'Veinte', 'Treinta', 'Cuarenta', 'Cincuenta', 'Sesenta', 'Setenta',
                                   'Ochenta', 'Noventa'];
  once_a_quince constant text[] := ARRAY['Once ', 'Doce ', 'Trece ', 'Catorce ', 'Quince '];
  v_centesimos numeric;
  v_fraccion numeric;
  v_centavos bigint;
  digitos text;
  largo integer;
  w text := '';
  p integer;
  d integer;
  lugar integer;
  anterior integer;
  par integer;
  agregar boolean;
  grupo_es_uno boolean;
BEGIN
  IF p_importe IS NULL OR abs(p_importe) >= 1e15 THEN
    RETURN NULL;
  END IF;
  -- Hundredths, halves to the even one.
  v_centesimos := trunc(abs(p_importe) * 100);
  v_fraccion := abs(p_importe) * 100 - v_centesimos;
  IF v_fraccion > 0.5 OR (v_fraccion = 0.5 AND mod(v_centesimos, 2) <> 0) THEN
    v_centesimos := v_centesimos + 1;
  END IF;
  IF v_centesimos >= 1e17 THEN
    RETURN NULL;
  END IF;
  v_centavos := mod(v_centesimos, 100)::bigint;
  digitos := div(v_centesimos, 100)::bigint::text;
  largo := length(digitos);

  FOR i IN 1 .. largo LOOP
    p := largo - i + 1;
    d := substr(digitos, i, 1)::integer;
    lugar := p % 3;
    agregar := true;
    IF lugar = 1 AND p < largo THEN
      anterior := substr(digitos, i - 1, 1)::integer;
      par := anterior * 10 + d;
      IF par = 0 THEN
        IF upper(right(w, 7)) = 'CIENTO ' THEN
          w := left(w, length(w) - 7) || 'Cien ';
        END IF;
      ELSIF par BETWEEN 11 AND 15 THEN
        w := left(w, greatest(length(w) - 5, 0)) || once_a_quince[par - 10];
        agregar := false;
      ELSIF par BETWEEN 16 AND 19 THEN
        w := left(w, greatest(length(w) - 2, 0)) || 'ci';
      ELSIF par BETWEEN 21 AND 29 THEN
        w := left(w, greatest(length(w) - 2, 0)) || 'i';
      ELSIF anterior <> 0 AND d <> 0 THEN
        w := w || 'y ';
      END IF;
    END IF;
    IF agregar AND d > 0 THEN
      w := w || CASE lugar WHEN 0 THEN centenas[d] WHEN 1 THEN unidades[d] ELSE decenas[d] END || ' ';
    END IF;
    -- The group of three that ends here is exactly one.
    grupo_es_uno := substr(digitos, greatest(1, i - 2), least(i - 1, 2) + 1)::integer = 1;
    IF p = 4 AND NOT (w LIKE '%millones ' OR w LIKE '%millon ' OR w LIKE '%millardos '
                      OR w LIKE '%billones ' OR w LIKE '%billon ') THEN
      w := w || 'mil ';
    ELSIF p = 7 AND NOT (w LIKE '%millardos ' OR w LIKE '%billones ' OR w LIKE '%billon ') THEN
      w := w || CASE WHEN grupo_es_uno THEN 'millon ' ELSE 'millones ' END;
    ELSIF p = 10 AND NOT (w LIKE '%billones ' OR w LIKE '%billon ') THEN
      w := w || 'millardos ';
    ELSIF p = 13 THEN
      w := w || CASE WHEN grupo_es_uno THEN 'billon ' ELSE 'billones ' END;
    END IF;
  END LOOP;
  IF length(w) > 1 THEN
    w := left(w, 1) || lower(substr(w, 2));
  END IF;

  RETURN lower(coalesce(p_moneda, '')) || ' ' || w
         || CASE WHEN v_centavos <> 0 OR upper(btrim(coalesce(p_centavos_siempre, 'N'))) = 'S'
                 THEN ' con  ' || v_centavos || '/100 .-'
                 ELSE ' .-' END;
END
$$;
