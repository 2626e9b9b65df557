-- aplicar antes de: 6200_conciliacion_manual.sql

-- Marks statement line (p_numero, p_orden): 'A' with the date and the
-- voucher's origin p_origen_tipo/p_origen_nro, 'M' with the date alone, 'N'
-- clearing all three. A reconciliation reaches only a line still not
-- reconciled, and a pair only when a voucher of that origin, of the bank
-- account of the line's statement, is already paired with the statement
-- (the voucher is marked first) and no other line of the statement holds
-- it. An annulment reaches only a reconciled line; for an annulment
-- p_origen_tipo/p_origen_nro (when given) is the voucher the line must be
-- paired with, and the voucher of a pair is annulled with its line.
-- Everything is judged under the locks it writes under: the vouchers of
-- the pair's origin paired with the statement first, then the line (the
-- order of every flow). A line that changed since it was read, or whose
-- paired voucher is not one of those locked (a pair made again meanwhile),
-- is refused as changed (QA725). Anything else changes nothing and says
-- why.
CREATE OR REPLACE FUNCTION qmb_conciliar_linea(p_numero numeric, p_orden numeric, p_marca text, p_fecha timestamp,
                                               p_origen_tipo text, p_origen_nro numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_conciliar boolean := p_marca IN ('A', 'M');
  v_estado text;
  v_tipo text;
  v_nro numeric;
  v_importe numeric;
  v_cuentas varchar[];
  v_comprobantes integer := 0;
  v_lineas integer;
  v_visto text;
  c record;
  e record;
  -- The pair's voucher, once found among those locked.
  v_par_tipo text;
  v_par_ejercicio numeric;
  v_par_docu numeric;
  v_par_cuenta text;
  v_par_egreso numeric;
  v_par_del_importe boolean;
BEGIN
  IF p_marca IS NULL OR p_marca NOT IN ('A', 'M', 'N') THEN
    PERFORM qmb_rechazar_conciliacion('QA722', format('Marca de conciliación desconocida: %s', p_marca));
  END IF;
  IF v_conciliar AND p_fecha IS NULL THEN
    PERFORM qmb_rechazar_conciliacion('QA722', format('Debe ingresar la fecha de conciliación'));
  END IF;
  IF p_marca = 'A' AND (p_origen_tipo IS NULL OR p_origen_nro IS NULL) THEN
    PERFORM qmb_rechazar_conciliacion('QA722', format('Un par se concilia con el origen de su comprobante'));
  END IF;
  -- The line as it stands, read without its lock: its origin names the
  -- pair to annul (for a pair made, the origin given); the vouchers of
  -- that origin paired with the statement are locked before the line, as
  -- every flow takes them. Only those: a voucher of the origin not paired
  -- with the statement (another year's, another statement's) is no part of
  -- the pair, and one paired after this read is refused below.
  SELECT coalesce(estado, 'N'), origen_tipo, origen_nro,
         CASE WHEN coalesce(credito, 0) = 0 THEN debito ELSE credito END
    INTO v_estado, v_tipo, v_nro, v_importe
    FROM qmb_resumenes_bancarios_mov WHERE numero = p_numero AND orden = p_orden;
  IF NOT FOUND THEN
    PERFORM qmb_rechazar_conciliacion('QA723', format('El ítem %s del resumen bancario %s ya no existe. Vuelva a mostrar los comprobantes.', p_orden, p_numero));
  END IF;
  v_visto := concat_ws('|', v_estado, v_tipo, v_nro, v_importe);
  IF p_marca = 'A' THEN
    v_tipo := p_origen_tipo;
    v_nro := p_origen_nro;
  ELSIF p_marca = 'M' OR v_estado <> 'A' THEN
    v_tipo := NULL;
  END IF;
  IF v_tipo IS NOT NULL THEN
    SELECT array_agg(DISTINCT l.cuenta) INTO v_cuentas
      FROM qmb_resumenes_bancarios r
      JOIN lup_cuentas l ON l.nro_cuenta = r.cuenta_ban AND l.cta_banco = 'S'
     WHERE r.numero = p_numero;
    -- Each source in turn, in key order (a retention cheque's payment
    -- before its annulment), each voucher as it stands under its lock,
    -- which holds to the end: those still paired with the statement are
    -- counted, and the one of the line's amount first is the pair's.
    FOR c IN
      SELECT x.docu_tipo, x.ejercicio, x.docu_nro, x.cuenta, x.origen_tipo, x.origen_nro, x.egreso,
             coalesce(x.ingreso, x.egreso) IS NOT DISTINCT FROM v_importe AS del_importe
        FROM qmb_comprobantes_conciliables(coalesce(v_cuentas, '{}'), '-infinity', 'infinity', true, 'S', 'N',
                                           NULL, NULL) x
       WHERE x.origen_tipo = v_tipo AND x.origen_nro = v_nro AND x.conciliado = 'A' AND x.nro_resumen = p_numero
       ORDER BY array_position(ARRAY['REPA', 'REIM', 'TRAN', 'DEP', 'AS']::varchar[], x.docu_tipo), x.ejercicio,
                x.docu_nro, x.cuenta, x.egreso DESC
    LOOP
      SELECT * INTO e
        FROM qmb_bloquear_comprobante_conciliable(c.docu_tipo, c.ejercicio, c.docu_nro, c.cuenta, c.origen_tipo,
                                                  c.origen_nro, c.egreso);
      IF e.o_filas > 0 AND e.o_marca = 'A' AND e.o_nro_resumen = p_numero THEN
        IF e.o_vigentes = e.o_filas THEN
          v_comprobantes := v_comprobantes + 1;
        END IF;
        IF v_par_tipo IS NULL OR (c.del_importe AND NOT v_par_del_importe) THEN
          v_par_tipo := c.docu_tipo;
          v_par_ejercicio := c.ejercicio;
          v_par_docu := c.docu_nro;
          v_par_cuenta := c.cuenta;
          v_par_egreso := c.egreso;
          v_par_del_importe := c.del_importe;
        END IF;
      END IF;
    END LOOP;
  END IF;

  SELECT coalesce(estado, 'N'), origen_tipo, origen_nro,
         CASE WHEN coalesce(credito, 0) = 0 THEN debito ELSE credito END
    INTO v_estado, v_tipo, v_nro, v_importe
    FROM qmb_resumenes_bancarios_mov WHERE numero = p_numero AND orden = p_orden FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM qmb_rechazar_conciliacion('QA723', format('El ítem %s del resumen bancario %s ya no existe. Vuelva a mostrar los comprobantes.', p_orden, p_numero));
  END IF;
  -- A pair made or changed meanwhile: its vouchers were not locked above.
  IF NOT v_conciliar AND v_estado = 'A' AND v_tipo IS NOT NULL
     AND concat_ws('|', v_estado, v_tipo, v_nro, v_importe) <> v_visto THEN
    PERFORM qmb_rechazar_conciliacion('QA725', format('El ítem %s del resumen bancario %s cambió (otro usuario lo concilió). Vuelva a mostrar los comprobantes.', p_orden, p_numero));
  END IF;
  IF v_conciliar AND v_estado <> 'N' THEN
    PERFORM qmb_rechazar_conciliacion('QA724', format('El ítem %s del resumen bancario %s ya está conciliado (otro usuario lo concilió). Vuelva a mostrar los comprobantes.', p_orden, p_numero));
  END IF;
  IF NOT v_conciliar AND v_estado = 'N' THEN
    PERFORM qmb_rechazar_conciliacion('QA725', format('El ítem %s del resumen bancario %s no está conciliado (otro usuario anuló su conciliación). Vuelva a mostrar los comprobantes.', p_orden, p_numero));
  END IF;
  IF NOT v_conciliar AND p_origen_tipo IS NOT NULL
     AND (v_tipo IS DISTINCT FROM p_origen_tipo OR v_nro IS DISTINCT FROM p_origen_nro) THEN
    PERFORM qmb_rechazar_conciliacion('QA725', format('El ítem %s del resumen bancario %s no está conciliado con el comprobante %s %s. Vuelva a mostrar los comprobantes.', p_orden, p_numero, p_origen_tipo, p_origen_nro));
  END IF;

  -- A pair annulled from its line: its voucher goes with it and takes this
  -- very line. The line goes alone only when no voucher holds it: none
  -- locked above is paired with it, and none was paired since (that pair
  -- is not the one read: refused as changed).
  IF NOT v_conciliar AND v_estado = 'A' AND v_tipo IS NOT NULL THEN
    IF v_par_tipo IS NOT NULL THEN
      PERFORM qmb_conciliar_comprobante_par(v_par_tipo, v_par_ejercicio, v_par_docu, v_par_cuenta, v_tipo, v_nro,
                                            v_par_egreso, 'N', NULL, p_numero, p_orden);
      RETURN;
    END IF;
    PERFORM 1
      FROM qmb_comprobantes_conciliables(coalesce(v_cuentas, '{}'), '-infinity', 'infinity', true, 'S', 'N',
                                         NULL, NULL) x
     WHERE x.origen_tipo = v_tipo AND x.origen_nro = v_nro AND x.conciliado = 'A' AND x.nro_resumen = p_numero;
    IF FOUND THEN
      PERFORM qmb_rechazar_conciliacion('QA725', format('El ítem %s del resumen bancario %s cambió (otro usuario lo concilió). Vuelva a mostrar los comprobantes.', p_orden, p_numero));
    END IF;
  END IF;

  -- A pair: the vouchers locked above still paired with the statement
  -- under this origin, against the other lines that already hold one.
  IF p_marca = 'A' THEN
    SELECT count(*) INTO v_lineas FROM qmb_resumenes_bancarios_mov
     WHERE numero = p_numero AND orden <> p_orden AND estado = 'A'
       AND origen_tipo = p_origen_tipo AND origen_nro = p_origen_nro;
    IF v_comprobantes <= v_lineas THEN
      PERFORM qmb_rechazar_conciliacion('QA722', format('El ítem %s del resumen bancario %s no se concilia con el comprobante %s %s: el comprobante no es de la cuenta bancaria del resumen, no está conciliado con él o ya tiene su ítem.', p_orden, p_numero, p_origen_tipo, p_origen_nro));
    END IF;
  END IF;

  UPDATE qmb_resumenes_bancarios_mov
     SET estado = p_marca,
         fecha_concilia = CASE WHEN v_conciliar THEN date_trunc('day', p_fecha) END,
         origen_tipo = CASE WHEN p_marca = 'A' THEN p_origen_tipo END,
         origen_nro = CASE WHEN p_marca = 'A' THEN p_origen_nro END
   WHERE numero = p_numero AND orden = p_orden;
END
$$;
