-- aplicar antes de: 3601_paquete_archivo.sql

-- A number written into a fixed-width field: right aligned, or error 20187
-- when it does not fit (to_char marks an overflow with "#").
CREATE OR REPLACE FUNCTION qb_ajustar_numero(p_valor text, p_ancho integer, p_campo text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
AS $$
BEGIN
  IF p_valor IS NULL THEN
    RETURN repeat(' ', p_ancho);
  END IF;
  IF length(p_valor) > p_ancho OR strpos(p_valor, '#') > 0 THEN
    RAISE EXCEPTION 'El valor % del campo % no cabe en % posiciones', p_valor, p_campo, p_ancho
      USING ERRCODE = 'QA187';
  END IF;
  RETURN lpad(p_valor, p_ancho);
END
$$;
