-- aplicar antes de: 1205_claves_con_llave.sql

-- Marks a key used, with the outcome, the moment and the transaction that
-- used it (the outcome is given only once that transaction has committed).
CREATE OR REPLACE FUNCTION qb_usar_llave(p_id bigint, p_resultado text) RETURNS void
  LANGUAGE sql VOLATILE
  SET search_path = owner_nalvo, pg_temp
AS $$
  UPDATE intentos_clave
     SET resultado = p_resultado, intento = clock_timestamp(), llave = NULL, xact = pg_current_xact_id()
   WHERE id = p_id
$$;
