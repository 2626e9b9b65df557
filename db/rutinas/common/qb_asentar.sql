-- aplicar antes de: 3000_rutinas_tesoreria_base.sql

-- Posts one entry of the year: the accounts with their signed amounts
-- (positive to the debit, negative to the credit), netted by account; a
-- zero net leaves the account out. The entry is numbered from the domain
-- "ASIENTO_LUP\<year>" (created at 1), its lines carry the reference given,
-- debits first. Answers the entry's number, or NULL when nothing is left to
-- post. A posting that does not balance is error 20179 and writes nothing.
CREATE OR REPLACE FUNCTION qb_asentar(p_ejercicio numeric, p_fecha date, p_encabezado text, p_tipo_ref text, p_nro_ref text,
                           p_cuentas text[], p_importes numeric[])
  RETURNS numeric
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_dominio text := 'ASIENTO_LUP\' || p_ejercicio;
  v_debe numeric;
  v_haber numeric;
  v_asiento numeric;
  v_sin_cuenta bigint;
BEGIN
  SELECT coalesce(sum(l.neto) FILTER (WHERE l.neto > 0), 0), coalesce(-sum(l.neto) FILTER (WHERE l.neto < 0), 0),
         count(*) FILTER (WHERE l.cuenta IS NULL)
    INTO v_debe, v_haber, v_sin_cuenta
    FROM (SELECT u.cuenta, sum(u.importe) AS neto FROM unnest(p_cuentas, p_importes) AS u (cuenta, importe)
           GROUP BY u.cuenta) l;
  IF v_debe <> v_haber OR v_sin_cuenta > 0 THEN
    RAISE EXCEPTION '"%" no balancea: debe %, haber %', p_encabezado, v_debe, v_haber
      USING ERRCODE = 'QA179', DETAIL = format('"%s"|%s|%s', p_encabezado, v_debe, v_haber);
  END IF;
  IF v_debe = 0 THEN
    RETURN NULL;
  END IF;

  INSERT INTO secuencias (dominio, valor, descripcion)
  VALUES (v_dominio, 1, 'Nro. de Asiento Contable ejercicio ' || p_ejercicio)
  ON CONFLICT (dominio) DO NOTHING;
  UPDATE secuencias SET valor = valor + 1 WHERE dominio = v_dominio RETURNING valor - 1 INTO v_asiento;

  INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
  VALUES (p_ejercicio, v_asiento, p_fecha, p_encabezado, 'Tesorería Municipal', 'C', 'A');
  INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
  SELECT p_ejercicio, v_asiento, row_number() OVER (ORDER BY l.neto < 0, l.cuenta), l.cuenta,
         greatest(l.neto, 0), greatest(-l.neto, 0), p_tipo_ref, p_nro_ref
    FROM (SELECT u.cuenta, sum(u.importe) AS neto FROM unnest(p_cuentas, p_importes) AS u (cuenta, importe)
           GROUP BY u.cuenta HAVING sum(u.importe) <> 0) l;
  RETURN v_asiento;
END
$$;
