-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql

-- The batches of this user's last generation, accumulated for the note to
-- the bank and the salary listing: one row per batch of the year from
-- p_nro_otb down to the first of the run (the user's print rows), each with
-- the running total. The user's earlier rows go.
CREATE OR REPLACE PROCEDURE QMB_OTB_ACUMULA(p_usuario text, p_nro_otb numeric, p_ejercicio numeric, p_codigo text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_usuario numeric := btrim(p_usuario)::numeric;
BEGIN
  PERFORM qb_exigir_usuario_exportacion(v_usuario);
  IF p_nro_otb IS NULL THEN
    RAISE EXCEPTION 'No hay órdenes de transferencia para acumular' USING ERRCODE = 'QA441';
  END IF;
  DELETE FROM qmb_tmp_otb_rpt_v2 WHERE usuario = v_usuario;
  INSERT INTO qmb_tmp_otb_rpt_v2 (usuario, nro_otb, acumulado)
  SELECT v_usuario, t.nro_otb, sum(sum(t.importe)) OVER (ORDER BY t.nro_otb)
    FROM tmp_qmb_otb_rpt t
   WHERE t.usuario = v_usuario AND t.ejercicio = p_ejercicio AND t.nro_otb <= p_nro_otb
   GROUP BY t.nro_otb;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La orden de transferencia % no está en el listado del usuario', p_nro_otb USING ERRCODE = 'QA441';
  END IF;
END
$$;
