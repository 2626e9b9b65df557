-- Guarantee deposits: the accounts of their entries, the routine that
-- appends a state to a deposit's history and the routine that writes the
-- entry of one step of a deposit (registration, devolution, annulment).
--
-- The entry of a deposit (rules in docs/REGLAS_TESORERIA.md, "Guarantee
-- deposits"): registration (kind 1) debits the account of the values in
-- custody (concept GARANTIA_CUSTODIA) and credits the depositors' account
-- (GARANTIA_DEPOSITANTE) with valor_pesos; devolution (kind 2) and
-- annulment (kind 3) reverse it. Both concepts are keyed by the guarantee
-- type ('*' for every type). Types 1 and 2 (cash, certified cheque) make no
-- entry: the program does not call the routine for them.

ALTER TABLE qmb_cuentas_imputacion DROP CONSTRAINT qmb_cuentas_imputacion_concepto_check;
ALTER TABLE qmb_cuentas_imputacion ADD CONSTRAINT qmb_cuentas_imputacion_concepto_check
  CHECK (concepto IN ('PROVEEDOR', 'DEUDA_INTERNA', 'CAJA', 'RECURSO', 'RECURSO_AXT', 'GARANTIA_CUSTODIA',
                      'GARANTIA_DEPOSITANTE'));

-- Restated whole: the message of a missing account names the two new
-- concepts.
CREATE OR REPLACE FUNCTION qb_cuenta_imputacion(p_concepto text, p_clave text, p_ejercicio numeric,
                                                p_exigir boolean DEFAULT true)
  RETURNS varchar
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_cuenta varchar;
BEGIN
  SELECT i.cuenta INTO v_cuenta
    FROM qmb_cuentas_imputacion i
   WHERE i.concepto = p_concepto
     AND (i.clave = '*' OR coalesce(p_clave, '') || '.' LIKE i.clave || '.%')
   ORDER BY i.clave = '*', length(i.clave) DESC
   LIMIT 1;
  IF v_cuenta IS NOT NULL
     AND EXISTS (SELECT 1 FROM lup_cuentas l WHERE l.ejercicio = p_ejercicio AND l.cuenta = v_cuenta) THEN
    RETURN v_cuenta;
  END IF;
  IF NOT p_exigir THEN
    RETURN NULL;
  END IF;
  RAISE EXCEPTION 'Sin cuenta contable para % % en el ejercicio %', p_concepto, coalesce(p_clave, ''), p_ejercicio
    USING ERRCODE = 'QA178',
          DETAIL = format('%s|%s', CASE p_concepto
                                     WHEN 'PROVEEDOR' THEN 'de deuda con proveedores de tipo ' || coalesce(p_clave, '')
                                     WHEN 'DEUDA_INTERNA' THEN 'de la deuda interna'
                                     WHEN 'CAJA' THEN 'de la caja de la Tesorería'
                                     WHEN 'RECURSO' THEN 'del recurso ' || coalesce(p_clave, '')
                                     WHEN 'GARANTIA_CUSTODIA' THEN
                                       'de los valores en custodia de garantías de tipo ' || coalesce(p_clave, '')
                                     WHEN 'GARANTIA_DEPOSITANTE' THEN
                                       'de los depositantes de garantías de tipo ' || coalesce(p_clave, '')
                                     ELSE 'del recurso extrapresupuestario ' || coalesce(p_clave, '') END,
                          p_ejercicio);
END
$$;
REVOKE EXECUTE ON FUNCTION qb_cuenta_imputacion(text, text, numeric, boolean) FROM PUBLIC, quimbalda_usuarios;

-- QMB_AGREGAR_ESTADO_DEP_GAR(safekeeping number, receipt number, state):
-- appends the state to the deposit's history under the next line number,
-- dated today (the server's clock, not the start of the transaction). A
-- deposit that does not exist or a state that is none of the four is
-- error 20176; never commits.
CREATE PROCEDURE QMB_AGREGAR_ESTADO_DEP_GAR(p_nro_res numeric, p_nro_rec numeric, p_estado text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF p_estado IS NULL OR p_estado NOT IN ('NO', 'AN', 'AU', 'DE') THEN
    RAISE EXCEPTION 'Estado de depósito en garantía no válido: %', p_estado
      USING ERRCODE = 'QA176', DETAIL = format('%s|el estado de un depósito en garantía', coalesce(p_estado, ''));
  END IF;
  -- The deposit's row lock orders two sessions adding to one history.
  PERFORM 1 FROM qmb_depositos_garantias WHERE nro_rec = p_nro_rec AND nro_res = p_nro_res FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe el depósito en garantía recibo % resguardo %', p_nro_rec, p_nro_res
      USING ERRCODE = 'QA176', DETAIL = format('%s/%s|un depósito en garantía existente', p_nro_rec, p_nro_res);
  END IF;
  INSERT INTO qmb_dep_garantias_estados (nro_rec, nro_res, renglon, fecha, estado_gar)
  SELECT p_nro_rec, p_nro_res, coalesce(max(e.renglon), 0) + 1, clock_timestamp()::date, p_estado
    FROM qmb_dep_garantias_estados e
   WHERE e.nro_rec = p_nro_rec AND e.nro_res = p_nro_res;
END
$$;

-- QMB_GENERAR_ASIENT_DEPOSITOS(year, entry, kind, amount, reference,
-- receipt number): the entry of one step of the deposit, under the number
-- the caller took from ASIENTO_LUP\year (the caller advances the domain).
-- Kind 1 registration, 2 devolution, 3 annulment. An entry number that is
-- not a positive number, another kind, an amount of zero or a deposit that
-- does not exist is error 20176; a missing account 20178; an entry number
-- already used fails on the entries' key. Dated today; never commits.
CREATE PROCEDURE QMB_GENERAR_ASIENT_DEPOSITOS(p_ejercicio numeric, p_asiento numeric, p_tipo numeric,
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
