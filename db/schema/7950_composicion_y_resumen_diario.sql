-- The composition of the cash balance (task 154) and the daily movements
-- summary (task 197).
--
-- Both read the treasury's movements as the cash book does: the cash
-- accounts (1111...) from the ledger (qmb_movimientos_caja, closed entries,
-- unconfirmed opening lines when asked, closing lines left out when asked)
-- and, for the summary, the bank accounts' movements from
-- qmb_vis_movimientos_banco, which also knows each movement's document date
-- and whether a deposit is still to confirm.

-- The entries of a period (the summary's cash side, the cash book of a
-- day and its balance brought forward), read from the index alone.
CREATE INDEX asientos_fecha ON asientos (ejercicio, fech_asien) INCLUDE (asiento, est_asien);

ALTER TABLE qmb_tmp_composicion_saldo_caja
  ALTER COLUMN docu_tipo TYPE varchar(10),
  ADD COLUMN ejercicio numeric(4),
  ADD COLUMN nro_ref varchar(20),
  ADD COLUMN cantidad integer;

ALTER TABLE tmp_qmb_resumen_mov_diarios
  ADD COLUMN grupo varchar(20),
  ADD COLUMN docu_tipo varchar(10),
  ADD COLUMN desc_moneda varchar(40),
  ADD COLUMN cantidad integer;

-- qmb_gen_composicion_saldo_caja(usuario, ejercicio, desde, hasta,
-- excluir cierre 'S'/'N', incluir apertura no confirmada 'S'/'N'). Rules:
--   * Replaces every row of p_usuario (row security lets a user write only
--     his own); the caller commits.
--   * The cash balance at p_hasta is split into the documents that make it:
--     the movements of the cash accounts up to p_hasta grouped by document
--     (tipo_ref, nro_ref), each with its net (debit minus credit); a
--     document whose movements cancel out is no part of the balance and
--     gets no row.
--   * orden 0: the balance before p_desde (when p_desde is not January 1
--     and there are movements before it); 1: the opening (APERT); 2: the
--     documents that brought money in (net above zero); 3: those that took
--     it out (net below zero); 4: the closing (CIERR).
--   * fecha is the document's first movement in the period, descripcion
--     that movement's entry heading; cantidad the document's entry lines.
--   * The sum of importe over the user's rows is the cash accounts' balance
--     at p_hasta.
--   * Missing dates, p_desde after p_hasta or dates of another year raise
--     application error 20150 and change nothing.
CREATE PROCEDURE qmb_gen_composicion_saldo_caja(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                                p_excluir_cierre text, p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta
     OR extract(year FROM p_desde) <> p_ejercicio OR extract(year FROM p_hasta) <> p_ejercicio THEN
    RAISE EXCEPTION 'El rango de fechas de la composición del saldo de caja no es válido' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM qmb_tmp_composicion_saldo_caja WHERE usuario = p_usuario;
  WITH movs AS (
    SELECT m.*, row_number() OVER (ORDER BY m.fecha, m.asiento, m.asiento_reng) AS n
      FROM qmb_movimientos_caja(p_ejercicio, p_excluir_cierre, p_incluir_apertura) m
     WHERE m.cuenta LIKE '1111%' AND m.fecha < p_hasta + 1
  ), docs AS (
    SELECT CASE WHEN coalesce(m.tipo_ref, '') = 'APERT' THEN 1
                WHEN coalesce(m.tipo_ref, '') = 'CIERR' THEN 4
                WHEN sum(m.ingreso - m.egreso) > 0 THEN 2 ELSE 3 END AS orden,
           min(m.fecha) AS fecha, m.tipo_ref, m.nro_ref,
           (array_agg(m.descripcion ORDER BY m.n))[1] AS descripcion,
           sum(m.ingreso - m.egreso) AS importe, count(*) AS cantidad
      FROM movs m
     WHERE m.fecha >= p_desde
     GROUP BY m.tipo_ref, m.nro_ref
    HAVING sum(m.ingreso - m.egreso) <> 0
    UNION ALL
    SELECT 0, p_desde::timestamp, NULL, NULL, 'Saldo al ' || to_char(p_desde - 1, 'DD/MM/YYYY'),
           sum(m.ingreso - m.egreso), count(*)
      FROM movs m
     WHERE m.fecha < p_desde
    HAVING count(*) > 0
  )
  INSERT INTO qmb_tmp_composicion_saldo_caja (usuario, ejercicio, orden, fecha, docu_tipo, docu_nro, nro_ref,
                                              descripcion, importe, cantidad)
  SELECT p_usuario, p_ejercicio, d.orden, d.fecha, d.tipo_ref,
         CASE WHEN d.nro_ref ~ '^[0-9]{1,10}$' THEN d.nro_ref::numeric END, d.nro_ref,
         substr(d.descripcion, 1, 200), d.importe, d.cantidad
    FROM docs d;
END;
$$;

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
CREATE PROCEDURE QMB_RESUMEN_MOV_DIARIOS(p_ejercicio numeric, p_usuario numeric, p_dia date, p_depositos text,
                                         p_tipo_fecha text, p_por_moneda text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_documento boolean := p_tipo_fecha = 'FECHA_DOCUMENTO';
  v_moneda boolean := p_por_moneda = 'S';
BEGIN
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
