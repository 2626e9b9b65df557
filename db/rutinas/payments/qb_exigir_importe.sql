-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- An amount a routine was given: NULL or below its floor is error 20176.
CREATE OR REPLACE FUNCTION qb_exigir_importe(p_importe numeric, p_que text, p_mayor_que_cero boolean) RETURNS void
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF p_importe IS NULL OR p_importe < 0 OR (p_mayor_que_cero AND p_importe = 0) THEN
    RAISE EXCEPTION 'Importe % no válido para %', coalesce(p_importe::text, 'nulo'), p_que
      USING ERRCODE = 'QA176', DETAIL = format('%s|%s', coalesce(p_importe::text, 'nulo'), p_que);
  END IF;
END
$$;
