-- aplicar antes de: 6000_resumenes_bancarios.sql

-- Deletes statement p_numero with its lines when it has lines and none is
-- reconciled. The header is taken without waiting (a statement another user
-- is modifying is busy: native 54) and the lines are locked before they are
-- looked at, so a line reconciled meanwhile by another user is seen as
-- reconciled and nothing is deleted. Returns the number of lines deleted, or
-- 0 when the statement may not be deleted (missing, without lines, or with
-- a line not 'N'); then nothing was deleted.
CREATE OR REPLACE FUNCTION qmb_borrar_resumen_bancario(p_numero numeric) RETURNS integer
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
  SET lock_timeout = '5s'
AS $$
DECLARE
  v_lineas     integer;
  v_conciliadas integer;
  v_filas      integer;
BEGIN
  PERFORM 1 FROM qmb_resumenes_bancarios WHERE numero = p_numero FOR UPDATE NOWAIT;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  SELECT count(*), count(*) FILTER (WHERE coalesce(estado, 'N') <> 'N')
    INTO v_lineas, v_conciliadas
    FROM (SELECT estado FROM qmb_resumenes_bancarios_mov WHERE numero = p_numero FOR UPDATE) l;
  IF v_lineas = 0 OR v_conciliadas > 0 THEN
    RETURN 0;
  END IF;
  DELETE FROM qmb_resumenes_bancarios_mov WHERE numero = p_numero;
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  IF v_filas <> v_lineas THEN
    RAISE EXCEPTION 'Los ítems del resumen % cambiaron mientras se borraba', p_numero USING ERRCODE = 'QA101';
  END IF;
  DELETE FROM qmb_resumenes_bancarios WHERE numero = p_numero;
  RETURN v_lineas;
END
$$;
