-- aplicar antes de: 1203_numeracion_solo_avanza.sql

-- The origin type and year an origin domain numbers, or NULLs for any other
-- domain. The key of an origin domain is a catalogued origin type, except
-- that the types beginning "EB" number under the type followed by "\CANCE".
CREATE OR REPLACE FUNCTION qb_serie_de_origen(p_dominio text, OUT tipo text, OUT ejercicio numeric)
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  m text[] := regexp_match(p_dominio, '^(.+)\\([0-9]{4})$');
  v_tipo text;
BEGIN
  IF m IS NULL THEN
    RETURN;
  END IF;
  IF right(m[1], 6) = '\CANCE' THEN
    v_tipo := left(m[1], -6);
    IF v_tipo NOT LIKE 'EB%' THEN
      RETURN;
    END IF;
  ELSIF m[1] LIKE 'EB%' THEN
    RETURN;
  ELSE
    v_tipo := m[1];
  END IF;
  IF EXISTS (SELECT 1 FROM tipo_de_origenes WHERE codigo = v_tipo) THEN
    tipo := v_tipo;
    ejercicio := m[2]::numeric;
  END IF;
END
$$;
