-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql

-- The year's numbering lock of the transfer-order batches: taken for the
-- caller's transaction, waiting up to five seconds for another clerk's
-- generation to commit or roll back. False when it is still busy. A real
-- lock wait (not a polling loop), so the next clerk goes on as soon as the
-- first one ends and the wait shows among the server's locks; a lock row
-- only writers may take.
CREATE OR REPLACE FUNCTION qb_bloquear_numeracion_otb(p_ejercicio numeric) RETURNS boolean
  LANGUAGE sql
  SET search_path = owner_nalvo, pg_temp
AS $$ SELECT qb_tomar_semaforo('QMB_FORMULARIO_OTB\' || p_ejercicio::integer, 5) $$;
