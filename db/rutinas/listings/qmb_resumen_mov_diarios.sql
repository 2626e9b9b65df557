-- aplicar antes de: 7950_composicion_y_resumen_diario.sql

-- QMB_RESUMEN_MOV_DIARIOS(ejercicio, usuario, dia, depositos 'N' incluye
-- los a confirmar / 'C' solo confirmados, 'FECHA_REGISTRO' /
-- 'FECHA_DOCUMENTO', por moneda 'S'/'N'). Rules:
--   * Replaces every row of p_usuario; the caller commits.
--   * One row per group (grupo 'Caja', orden 10: the cash accounts' closed
--     entry lines of the day; grupo 'Bancos', orden 20: the confirmed
--     movements of the physical bank accounts on the day), kind of
--     movement (docu_tipo) and, with p_por_moneda 'S', the account's
--     currency (an account without one is in pesos, 1): cantidad
--     movements, ingreso, egreso and saldo = ingreso - egreso.
--   * The day is the movement's registration date, or with
--     'FECHA_DOCUMENTO' its document date (the ledger's lines have one
--     date, the entry's). A deposit still to confirm has no registration
--     date yet: with p_depositos 'N' it counts on its document date as
--     kind 'DEPC'; with 'C' it is left out.
--   * Any other argument value, or a day out of the year, raises
--     application error 20150 and changes nothing.
CREATE OR REPLACE PROCEDURE QMB_RESUMEN_MOV_DIARIOS(p_ejercicio numeric, p_usuario numeric, p_dia date, p_depositos text,
                                         p_tipo_fecha text, p_por_moneda text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_documento boolean := p_tipo_fecha = 'FECHA_DOCUMENTO';
  v_moneda boolean := p_por_moneda = 'S';
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  IF p_dia IS NULL OR extract(year FROM p_dia) <> p_ejercicio THEN
    RAISE EXCEPTION 'La fecha del resumen no corresponde al ejercicio' USING ERRCODE = 'QA150';
  END IF;
  IF p_depositos IS NULL OR p_depositos NOT IN ('N', 'C') OR p_tipo_fecha IS NULL
     OR p_tipo_fecha NOT IN ('FECHA_REGISTRO', 'FECHA_DOCUMENTO') OR p_por_moneda IS NULL
     OR p_por_moneda NOT IN ('S', 'N') THEN
    RAISE EXCEPTION 'Opciones del resumen de movimientos diarios no válidas' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM tmp_qmb_resumen_mov_diarios WHERE usuario = p_usuario;
  WITH cuentas AS (
    SELECT l.cuenta, coalesce(l.moneda, 1) AS moneda,
           CASE WHEN l.cuenta LIKE '1111%' THEN 10 ELSE 20 END AS orden
      FROM lup_cuentas l
     WHERE l.ejercicio = p_ejercicio AND l.totalizadora = 'N'
       AND (l.cuenta LIKE '1111%' OR (l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL))
  ), movs AS (
    SELECT r.cuenta, coalesce(r.tipo_ref, 'AS')::varchar(10) AS tipo, r.importe_debe AS ingreso,
           r.importe_haber AS egreso
      FROM asientos a
      JOIN asientos_reng r ON r.ejercicio = a.ejercicio AND r.asiento = a.asiento
     WHERE a.ejercicio = p_ejercicio AND a.fech_asien >= p_dia AND a.fech_asien < p_dia + 1 AND a.est_asien = 'C'
       AND r.cuenta LIKE '1111%'
    UNION ALL
    SELECT m.cuenta, m.docu_tipo, m.ingreso, m.egreso
      FROM qmb_vis_movimientos_banco m
     WHERE m.ejercicio = p_ejercicio AND m.confirmado = 'S' AND m.cuenta NOT LIKE '1111%'
       AND ((NOT v_documento AND m.fecha >= p_dia AND m.fecha < p_dia + 1)
         OR (v_documento AND m.fecha_doc >= p_dia AND m.fecha_doc < p_dia + 1))
    UNION ALL
    SELECT d.cuenta, 'DEPC', d.monto_dep, 0
      FROM qmb_vis_depositos d
     WHERE p_depositos = 'N' AND d.ejercicio = p_ejercicio AND d.estado_origen <> 'C' AND d.cuenta IS NOT NULL
       AND coalesce(d.fecha_doc, d.fecha) >= p_dia AND coalesce(d.fecha_doc, d.fecha) < p_dia + 1
  ), grupos AS (
    SELECT c.orden, m.tipo, CASE WHEN v_moneda THEN c.moneda END AS moneda, count(*) AS cantidad,
           sum(m.ingreso) AS ingreso, sum(m.egreso) AS egreso
      FROM movs m
      JOIN cuentas c ON c.cuenta = m.cuenta
     GROUP BY 1, 2, 3
  )
  INSERT INTO tmp_qmb_resumen_mov_diarios (usuario, ejercicio, fecha, orden, grupo, docu_tipo, descripcion, moneda,
                                           desc_moneda, cantidad, ingreso, egreso, saldo)
  SELECT p_usuario, p_ejercicio, p_dia::timestamp, g.orden, CASE g.orden WHEN 10 THEN 'Caja' ELSE 'Bancos' END,
         g.tipo,
         CASE g.tipo WHEN 'REPA' THEN 'Comprobantes de pago'
                     WHEN 'TRAN' THEN 'Comprobantes de transferencia'
                     WHEN 'REIM' THEN 'Pagos de retenciones'
                     WHEN 'DEP' THEN 'Depósitos confirmados'
                     WHEN 'DEPC' THEN 'Depósitos a confirmar'
                     WHEN 'AS' THEN 'Asientos manuales'
                     WHEN 'DIN' THEN 'Documentos de ingreso'
                     WHEN 'REDO' THEN 'Recibos de documentación y valores'
                     WHEN 'APERT' THEN 'Apertura'
                     WHEN 'CIERR' THEN 'Cierre'
                     ELSE coalesce((SELECT t.descripcion FROM tipo_de_origenes t WHERE t.codigo = g.tipo), g.tipo) END,
         g.moneda,
         CASE WHEN g.moneda IS NOT NULL THEN
           coalesce((SELECT mo.descripcion FROM monedas mo WHERE mo.codigo = g.moneda), 'Moneda ' || g.moneda) END,
         g.cantidad, g.ingreso, g.egreso, g.ingreso - g.egreso
    FROM grupos g;
END;
$$;
