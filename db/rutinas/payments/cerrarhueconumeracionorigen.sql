-- aplicar antes de: 5700_numeracion_de_origen_cierra_huecos.sql

-- Closes the gap a removed voucher left in the origin domain of key
-- p_clave (the origin type, or the "EB..." type and "\CANCE") and year
-- p_ejercicio: the domain takes p_valor, the highest number left in the
-- document, or the highest number of the type used in the year when that
-- is higher. A value of 0 or less changes nothing; a missing domain is
-- created; a type outside the catalogue of origin types only moves forward. The domain row is taken first, so a save of another user that
-- recorded a number meanwhile has committed before the year is read;
-- without waiting, as every origin domain (a busy one is 55P03, message
-- 59): the caller may hold the year's entry domain, which a save that
-- holds this row waits for.
-- Inside the caller's transaction.
CREATE OR REPLACE PROCEDURE CerrarHuecoNumeracionOrigen(p_ejercicio numeric, p_clave text, p_valor numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_dominio text := p_clave || '\' || p_ejercicio;
  s record;
  v_valor numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF coalesce(p_valor, 0) <= 0 THEN
    RETURN;
  END IF;
  SELECT * INTO s FROM qb_serie_de_origen(v_dominio);
  PERFORM 1 FROM secuencias WHERE dominio = v_dominio FOR UPDATE NOWAIT;
  -- A type outside the catalogue has no series to read: its domain only
  -- moves forward, as every other recording of a number does.
  v_valor := CASE WHEN s.tipo IS NULL THEN p_valor ELSE greatest(p_valor, qb_mayor_nro_origen(s.tipo, s.ejercicio)) END;
  INSERT INTO secuencias (dominio, valor, descripcion)
  VALUES (v_dominio, v_valor, 'Nro. último deposito ' || p_clave)
  ON CONFLICT (dominio) DO UPDATE
    SET valor = CASE WHEN s.tipo IS NULL THEN greatest(secuencias.valor, EXCLUDED.valor) ELSE EXCLUDED.valor END
   WHERE secuencias.valor IS DISTINCT FROM EXCLUDED.valor;
END
$$;
