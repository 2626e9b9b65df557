-- aplicar antes de: 7900_libro_caja.sql

-- The cash book's fill (7951_libro_caja_por_periodo.sql), restated whole:
-- the same rows, the balance brought forward now summed from the daily
-- totals (after merging their rows) instead of the year's lines.
CREATE OR REPLACE FUNCTION qmb_llenar_libro_caja(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                                 p_excluir_cierre text, p_incluir_apertura text, p_sintetico boolean)
  RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
  -- Plans made for each call's values: the accounts' array is then a
  -- constant, which the server looks rows up in by hash.
  SET plan_cache_mode = force_custom_plan
AS $$
DECLARE
  v_filas bigint;
  v_cuentas varchar[];
  v_anterior numeric;
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  IF p_desde IS NULL OR p_hasta IS NULL THEN
    RAISE EXCEPTION 'Falta el rango de fechas del libro caja' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM tmp_libro_caja WHERE cod_usuario = p_usuario;
  v_cuentas := ARRAY(SELECT l.cuenta FROM lup_cuentas l
                      WHERE l.ejercicio = p_ejercicio AND l.totalizadora = 'N'
                        AND (l.cuenta LIKE '1111%' OR (l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL)));
  -- The balance brought forward: the same lines as the period's below,
  -- dated before it, from their daily totals.
  PERFORM qmb_compactar_saldos_diarios(p_ejercicio);
  SELECT coalesce(sum(s.debe - s.haber), 0) INTO v_anterior
    FROM qmb_saldos_diarios s
   WHERE s.ejercicio = p_ejercicio AND s.cuenta = ANY (v_cuentas) AND s.fecha < p_desde
     AND (s.confirmado OR (p_incluir_apertura = 'S' AND s.clase = 'APERT'))
     AND NOT (p_excluir_cierre = 'S' AND s.clase = 'CIERR');
  WITH movs AS MATERIALIZED (
    SELECT a.fech_asien AS fecha, r.asiento, r.asiento_reng, r.cuenta, r.tipo_ref, r.nro_ref,
           coalesce(substr(a.encabezado, 1, 200), 'Asiento ' || r.asiento)::varchar AS descripcion,
           r.importe_debe AS ingreso, r.importe_haber AS egreso
      FROM asientos a
      JOIN asientos_reng r ON r.ejercicio = a.ejercicio AND r.asiento = a.asiento
     WHERE a.ejercicio = p_ejercicio AND a.fech_asien >= p_desde AND a.fech_asien < p_hasta + 1
       AND r.cuenta = ANY (v_cuentas)
       AND (a.est_asien = 'C' OR (p_incluir_apertura = 'S' AND r.tipo_ref = 'APERT'))
       AND NOT (p_excluir_cierre = 'S' AND coalesce(r.tipo_ref, '') = 'CIERR')
  ), filas AS (
    -- The balance brought forward, only when the period has movements (an
    -- empty period leaves no row: the caller says there is nothing to print).
    SELECT 0 AS clase, p_desde::timestamp AS fecha, NULL::numeric AS asiento, NULL::numeric AS asiento_reng,
           NULL::varchar AS docu_tipo, NULL::numeric AS docu_nro, NULL::varchar AS cuenta,
           'Saldo anterior'::varchar AS descripcion, 0::numeric AS ingreso, 0::numeric AS egreso,
           v_anterior AS importe
     WHERE EXISTS (SELECT 1 FROM movs)
    UNION ALL
    SELECT 1, m.fecha, m.asiento, m.asiento_reng, m.tipo_ref,
           CASE WHEN m.nro_ref ~ '^[0-9]{1,10}$' THEN m.nro_ref::numeric END, m.cuenta, m.descripcion,
           m.ingreso, m.egreso, m.ingreso - m.egreso
      FROM movs m
     WHERE NOT p_sintetico
    UNION ALL
    SELECT 1, m.fecha, NULL, NULL, m.tipo_ref, NULL, NULL,
           'Movimientos ' || coalesce(m.tipo_ref, 'sin tipo') || ' del día (' || count(*) || ')',
           sum(m.ingreso), sum(m.egreso), sum(m.ingreso - m.egreso)
      FROM movs m
     WHERE p_sintetico
     GROUP BY m.fecha, m.tipo_ref
  )
  INSERT INTO tmp_libro_caja (cod_usuario, nro_orden, ejercicio, fecha, docu_tipo, docu_nro, cuenta, descripcion,
                              ingreso, egreso, saldo)
  SELECT p_usuario, row_number() OVER w, p_ejercicio, f.fecha, f.docu_tipo, f.docu_nro, f.cuenta, f.descripcion,
         f.ingreso, f.egreso, sum(f.importe) OVER (w ROWS UNBOUNDED PRECEDING)
    FROM filas f
  WINDOW w AS (ORDER BY f.clase, f.fecha, f.asiento, f.asiento_reng, f.docu_tipo);
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  RETURN v_filas;
END;
$$;
