-- An operation's date as the calendar check takes it, for a routine that
-- dates one: inside its fiscal year (QA202, message 202) and, unless
-- `p_dia_habilitado` is false (a date the routine does not choose, such as
-- an earlier entry's), an open day of that year's calendar (QA203,
-- message 203). The error's text is the message's.
CREATE OR REPLACE FUNCTION qb_exigir_fecha_del_ejercicio(p_ejercicio numeric, p_fecha date,
                                                         p_dia_habilitado boolean DEFAULT true) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_codigo integer;
BEGIN
  IF p_fecha IS NULL OR extract(year FROM p_fecha) <> p_ejercicio THEN
    v_codigo := 202;
  ELSIF p_dia_habilitado AND NOT qb_fecha_habilitada_calendario(p_ejercicio, p_fecha) THEN
    v_codigo := 203;
  ELSE
    RETURN;
  END IF;
  RAISE EXCEPTION '% (%, ejercicio %)',
    coalesce((SELECT e.mensaje FROM errores_vb e WHERE e.codigo_error = v_codigo), 'Fecha no admitida'),
    coalesce(to_char(p_fecha, 'DD/MM/YYYY'), 'nula'), p_ejercicio
    USING ERRCODE = 'QA' || v_codigo;
END
$$;
