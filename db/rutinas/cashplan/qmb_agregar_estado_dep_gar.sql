-- aplicar antes de: 7700_depositos_en_garantia.sql

-- QMB_AGREGAR_ESTADO_DEP_GAR(safekeeping number, receipt number, state):
-- appends the state to the deposit's history under the next line number,
-- dated today (the server's clock, not the start of the transaction). A
-- deposit that does not exist or a state that is none of the four is
-- error 20176; never commits.
CREATE OR REPLACE PROCEDURE QMB_AGREGAR_ESTADO_DEP_GAR(p_nro_res numeric, p_nro_rec numeric, p_estado text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF p_estado IS NULL OR p_estado NOT IN ('NO', 'AN', 'AU', 'DE') THEN
    RAISE EXCEPTION 'Estado de depósito en garantía no válido: %', p_estado
      USING ERRCODE = 'QA176', DETAIL = format('%s|el estado de un depósito en garantía', coalesce(p_estado, ''));
  END IF;
  -- The deposit's row lock orders two sessions adding to one history.
  PERFORM 1 FROM qmb_depositos_garantias WHERE nro_rec = p_nro_rec AND nro_res = p_nro_res FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe el depósito en garantía recibo % resguardo %', p_nro_rec, p_nro_res
      USING ERRCODE = 'QA176', DETAIL = format('%s/%s|un depósito en garantía existente', p_nro_rec, p_nro_res);
  END IF;
  INSERT INTO qmb_dep_garantias_estados (nro_rec, nro_res, renglon, fecha, estado_gar)
  SELECT p_nro_rec, p_nro_res, coalesce(max(e.renglon), 0) + 1, clock_timestamp()::date, p_estado
    FROM qmb_dep_garantias_estados e
   WHERE e.nro_rec = p_nro_rec AND e.nro_res = p_nro_res;
END
$$;
