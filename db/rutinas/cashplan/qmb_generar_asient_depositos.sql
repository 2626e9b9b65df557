-- aplicar antes de: 7700_depositos_en_garantia.sql

-- QMB_GENERAR_ASIENT_DEPOSITOS(year, entry, kind, amount, reference,
-- receipt number): the entry of one step of the deposit, under the number
-- the caller took from ASIENTO_LUP\year (the caller advances the domain).
-- Kind 1 registration, 2 devolution, 3 annulment. An entry number that is
-- not a positive number, another kind, an amount of zero or a deposit that
-- does not exist is error 20176; a missing account 20178; an entry number
-- already used fails on the entries' key. Dated today; never commits.
CREATE OR REPLACE PROCEDURE QMB_GENERAR_ASIENT_DEPOSITOS(p_ejercicio numeric, p_asiento numeric, p_tipo numeric,
                                              p_importe numeric, p_referencia text, p_nro_rec numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_tipo_garan numeric;
  v_custodia varchar;
  v_depositantes varchar;
  v_signo numeric;
  v_encabezado text;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF p_asiento IS NULL OR p_asiento <= 0 OR p_asiento <> trunc(p_asiento) THEN
    RAISE EXCEPTION 'Número de asiento no válido: %', p_asiento
      USING ERRCODE = 'QA176', DETAIL = format('%s|el número de asiento', coalesce(p_asiento::text, ''));
  END IF;
  IF p_tipo IS NULL OR p_tipo NOT IN (1, 2, 3) THEN
    RAISE EXCEPTION 'Tipo de asiento de depósito en garantía no válido: %', p_tipo
      USING ERRCODE = 'QA176', DETAIL = format('%s|el tipo de asiento de un depósito en garantía',
                                               coalesce(p_tipo::text, ''));
  END IF;
  IF p_importe IS NULL OR p_importe = 0 THEN
    RAISE EXCEPTION 'Importe no válido para el asiento del depósito en garantía: %', p_importe
      USING ERRCODE = 'QA176', DETAIL = format('%s|el asiento de un depósito en garantía', coalesce(p_importe::text, ''));
  END IF;
  SELECT g.tipo_garan INTO v_tipo_garan FROM qmb_depositos_garantias g WHERE g.nro_rec = p_nro_rec;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe el depósito en garantía recibo %', p_nro_rec
      USING ERRCODE = 'QA176', DETAIL = format('%s|un depósito en garantía existente', p_nro_rec);
  END IF;
  v_custodia := qb_cuenta_imputacion('GARANTIA_CUSTODIA', v_tipo_garan::text, p_ejercicio);
  v_depositantes := qb_cuenta_imputacion('GARANTIA_DEPOSITANTE', v_tipo_garan::text, p_ejercicio);
  v_signo := CASE p_tipo WHEN 1 THEN 1 ELSE -1 END;
  v_encabezado := CASE p_tipo WHEN 1 THEN 'Para registrar el depósito en garantía'
                              WHEN 2 THEN 'Para registrar la devolución del depósito en garantía'
                              ELSE 'Para registrar la anulación del depósito en garantía' END
                  || coalesce(' -' || nullif(btrim(p_referencia), ''), ' - Nro recibo : ' || p_nro_rec);
  INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
  VALUES (p_ejercicio, p_asiento, clock_timestamp()::date, v_encabezado, 'Tesorería Municipal', 'C', 'A');
  -- A negative amount (a correction) moves to the other side: the net of
  -- each account is what the step asks for.
  INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
  VALUES (p_ejercicio, p_asiento, 1, v_custodia, greatest(v_signo * p_importe, 0), greatest(-v_signo * p_importe, 0),
          'DGAR', p_nro_rec::text),
         (p_ejercicio, p_asiento, 2, v_depositantes, greatest(-v_signo * p_importe, 0),
          greatest(v_signo * p_importe, 0), 'DGAR', p_nro_rec::text);
END
$$;
