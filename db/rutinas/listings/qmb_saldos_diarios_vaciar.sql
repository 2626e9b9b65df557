-- aplicar antes de: 7961_saldos_diarios_de_cuentas.sql

CREATE OR REPLACE FUNCTION qmb_saldos_diarios_vaciar() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  DELETE FROM qmb_saldos_diarios;
  RETURN NULL;
END
$$;
