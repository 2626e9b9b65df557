-- aplicar antes de: 7961_saldos_diarios_de_cuentas.sql

-- The reference kind of a line as the books tell it apart.
CREATE OR REPLACE FUNCTION qmb_clase_saldo_diario(p_tipo_ref text) RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN p_tipo_ref IN ('APERT', 'CIERR') THEN p_tipo_ref ELSE '' END::varchar
$$;
