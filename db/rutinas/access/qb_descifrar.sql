-- aplicar antes de: 1205_claves_con_llave.sql

-- The text a cipher holds, for the key it was made with.
CREATE OR REPLACE FUNCTION qb_descifrar(p_llave bytea, p_cifrado bytea) RETURNS bytea
  LANGUAGE plpgsql IMMUTABLE STRICT
  SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  r bytea := p_cifrado;
  bloque bytea;
BEGIN
  FOR i IN 0 .. length(p_cifrado) - 1 LOOP
    IF i % 32 = 0 THEN
      bloque := public.digest(p_llave || int4send(i / 32), 'sha256');
    END IF;
    r := set_byte(r, i, get_byte(p_cifrado, i) # get_byte(bloque, i % 32));
  END LOOP;
  RETURN r;
END
$$;
