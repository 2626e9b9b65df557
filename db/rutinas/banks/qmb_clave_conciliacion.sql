-- aplicar antes de: 6200_conciliacion_manual.sql

-- The key a voucher and a statement line share once they are paired: origin
-- type, origin number and amount written together, the amount always with
-- two decimals ("OB5500000.00"), so that both sides write it alike.
CREATE OR REPLACE FUNCTION qmb_clave_conciliacion(p_tipo text, p_nro numeric, p_importe numeric) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT p_tipo || p_nro::text || to_char(p_importe, 'FM999999999999990.00')
$$;
