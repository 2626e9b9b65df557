-- aplicar antes de: 3000_rutinas_tesoreria_base.sql

-- A date written day/month/year (one or two digits for the day and the
-- month, four for the year), as the program writes dates into its calls; a
-- time after it is ignored. Anything else is application error 20177.
CREATE OR REPLACE FUNCTION qb_fecha_dmy(p_texto text) RETURNS date
  LANGUAGE plpgsql IMMUTABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_partes text[];
BEGIN
  v_partes := regexp_match(p_texto, '^\s*(\d{1,2})/(\d{1,2})/(\d{4})(\s.*)?$');
  IF v_partes IS NOT NULL THEN
    BEGIN
      RETURN make_date(v_partes[3]::integer, v_partes[2]::integer, v_partes[1]::integer);
    EXCEPTION WHEN datetime_field_overflow THEN
      NULL;
    END;
  END IF;
  RAISE EXCEPTION 'Fecha no válida: %', coalesce(p_texto, 'nula')
    USING ERRCODE = 'QA177', DETAIL = format('"%s"', coalesce(p_texto, ''));
END
$$;
