-- Removing a voucher from its document closes the gap it leaves in its
-- series: the later vouchers move down by one and the origin domain of the
-- series (the last number used: "OB\2026", "EB\CANCE\2026") comes back to
-- the highest number that remains. A domain may therefore move down, but
-- never below the highest number of its origin type already used in the
-- year, committed or written by the caller's own transaction. Every other
-- domain (the document domains, which hold the next number to give) still
-- only moves forward.

-- The origin type and year an origin domain numbers, or NULLs for any other
-- domain. The key of an origin domain is a catalogued origin type, except
-- that the types beginning "EB" number under the type followed by "\CANCE".
CREATE FUNCTION qb_serie_de_origen(p_dominio text, OUT tipo text, OUT ejercicio numeric)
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

-- The highest number of an origin type in a year over payment, retention
-- and transfer vouchers and deposits, whatever their state (0 when unused).
CREATE FUNCTION qb_mayor_nro_origen(p_tipo text, p_ejercicio numeric) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT greatest((SELECT coalesce(max(origen_nro), 0) FROM comprobantes
                    WHERE ejercicio = p_ejercicio AND origen_tipo = p_tipo),
                  (SELECT coalesce(max(origen_nro), 0) FROM comprobantes_reim
                    WHERE ejercicio = p_ejercicio AND origen_tipo = p_tipo),
                  (SELECT coalesce(max(origen_nro), 0) FROM comprobantes_tran
                    WHERE ejercicio = p_ejercicio AND origen_tipo = p_tipo),
                  (SELECT coalesce(max(origen_nro), 0) FROM origenes_de_ingreso
                    WHERE ejercicio = p_ejercicio AND origen_tipo = p_tipo))
$$;

-- The guard of every domain (restated): no delete, no new name; a lower
-- value only for an origin domain, and never below the highest number of
-- its type in use. It runs as the owner, who reads every voucher table.
CREATE OR REPLACE FUNCTION secuencias_solo_avanzan() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  s record;
  v_usado numeric;
BEGIN
  IF TG_OP = 'DELETE' THEN
    RAISE EXCEPTION 'La numeración % no se puede borrar', OLD.dominio USING ERRCODE = 'QA164';
  END IF;
  IF NEW.dominio IS DISTINCT FROM OLD.dominio THEN
    RAISE EXCEPTION 'La numeración % no se puede renombrar', OLD.dominio USING ERRCODE = 'QA164';
  END IF;
  IF NEW.valor < OLD.valor THEN
    -- Blank receipts of documentation and values are recorded nowhere: a
    -- spoilt run gives its numbers back (the window does it only while
    -- nobody has taken the following ones).
    IF left(OLD.dominio, 13) = 'RECIBODOYVAL\' THEN
      RETURN NEW;
    END IF;
    SELECT * INTO s FROM qb_serie_de_origen(OLD.dominio);
    IF s.tipo IS NULL THEN
      RAISE EXCEPTION 'La numeración % no puede retroceder de % a %', OLD.dominio, OLD.valor, NEW.valor
        USING ERRCODE = 'QA165';
    END IF;
    v_usado := qb_mayor_nro_origen(s.tipo, s.ejercicio);
    IF NEW.valor < v_usado THEN
      RAISE EXCEPTION 'La numeración % no puede bajar a %: el número % de % ya está usado', OLD.dominio, NEW.valor,
        v_usado, s.tipo
        USING ERRCODE = 'QA165';
    END IF;
  END IF;
  RETURN NEW;
END
$$;

-- Closes the gap a removed voucher left in the origin domain of key
-- p_clave (the origin type, or the "EB..." type and "\CANCE") and year
-- p_ejercicio: the domain takes p_valor, the highest number left in the
-- document, or the highest number of the type used in the year when that
-- is higher. A value of 0 or less changes nothing; a missing domain is
-- created; a type outside the catalogue of origin types only moves forward. The domain row is taken first, so a save of another user that
-- recorded a number meanwhile has committed before the year is read.
-- Inside the caller's transaction.
CREATE PROCEDURE CerrarHuecoNumeracionOrigen(p_ejercicio numeric, p_clave text, p_valor numeric)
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
  PERFORM 1 FROM secuencias WHERE dominio = v_dominio FOR UPDATE;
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

REVOKE EXECUTE ON FUNCTION qb_serie_de_origen(text) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_mayor_nro_origen(text, numeric) FROM PUBLIC, quimbalda_usuarios;
