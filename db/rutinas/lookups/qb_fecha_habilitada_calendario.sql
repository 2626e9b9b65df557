-- Whether a day is open in its fiscal year's accounting calendar: the
-- year's row for that day says 'H'. The one reading of the calendar: the
-- program's date check asks it, and so do the routines that date an
-- operation of the year (`qb_exigir_fecha_del_ejercicio`).
CREATE OR REPLACE FUNCTION qb_fecha_habilitada_calendario(p_ejercicio numeric, p_fecha date) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT EXISTS (SELECT 1 FROM lup_calendario
                  WHERE ejercicio = p_ejercicio AND fech_calenda = p_fecha AND estado = 'H')
$$;
