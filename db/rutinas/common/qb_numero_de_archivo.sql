-- aplicar antes de: 3601_paquete_archivo.sql

-- A number field of an imported file as a layout writes it: an optional
-- sign, digits and, unless the layout implies its decimals (p_implicitos),
-- one decimal point; no exponent, no "NaN", nothing else. It keeps no more
-- decimals than its column (p_escala; NULL: any), which would round it
-- without a word. The error names the value; the import names its line.
CREATE OR REPLACE FUNCTION qb_numero_de_archivo(p_texto text, p_escala integer, p_implicitos integer DEFAULT NULL)
  RETURNS numeric
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v numeric;
BEGIN
  IF p_texto IS NULL THEN
    RETURN NULL;
  END IF;
  IF (p_implicitos IS NULL AND p_texto !~ '^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)$')
     OR (p_implicitos IS NOT NULL AND p_texto !~ '^[+-]?[0-9]+$') THEN
    RAISE EXCEPTION 'El importe "%" no es un número', p_texto USING ERRCODE = 'invalid_text_representation';
  END IF;
  v := p_texto::numeric;
  IF p_implicitos IS NOT NULL THEN
    v := v / (10::numeric ^ p_implicitos);
  END IF;
  IF p_escala IS NOT NULL AND v <> round(v, p_escala) THEN
    RAISE EXCEPTION 'El importe "%" tiene más de % decimales', p_texto, p_escala
      USING ERRCODE = 'numeric_value_out_of_range';
  END IF;
  RETURN v;
END
$$;
