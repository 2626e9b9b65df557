-- Annulments the bank book follows as the ledger does, and the checks that
-- keep an annulment from undoing what another document still holds.
--
-- * A payment voucher annulled and replaced (estado 3) leaves its account
--   on the day of its annulment: the ledger's replacement entry gives the
--   old account the amount back and takes it from the new one. The day is
--   kept in comprobantes_anulados (the vouchers' table keeps the column
--   order its cancellation backup copies), and the bank book's view gives
--   the old voucher an inflow on it. The annulment of its cancellation no
--   longer returns that voucher a second time.
-- * A retention document (REIM) annulled: its reversal entry takes back
--   what its vouchers paid, so its live vouchers are annulled with it ('D'
--   on the annulment's date, the view's existing inflow of an annulled
--   retention voucher), and no deposit, reconciliation or listing takes
--   them as in force any more. Its REPAD income is freed for the next
--   generation in the same transaction.
-- * Annulling a cancellation locks its REPAD before checking it is in no
--   document (a generation that holds it and commits first is waited for,
--   then refused with 20186), and refuses while a transfer voucher of it
--   is in a transfer-order batch without the bank's rejection (20184).
--   Changing a cancellation's retentions locks the REPAD the same way.

-- The day each payment voucher was annulled and replaced.
CREATE TABLE comprobantes_anulados (
  ejercicio  numeric(4)   NOT NULL,
  nro_orden  numeric(10)  NOT NULL,
  fecha_anul timestamp(0) NOT NULL,
  PRIMARY KEY (ejercicio, nro_orden),
  FOREIGN KEY (ejercicio, nro_orden) REFERENCES comprobantes (ejercicio, nro_orden) DEFERRABLE INITIALLY DEFERRED
);

-- Vouchers annulled before: the day of their replacement's entry, else the
-- registration of the cancellation's first later voucher of the same
-- amount (a replacement in the same account books no entry), else their own.
INSERT INTO comprobantes_anulados (ejercicio, nro_orden, fecha_anul)
SELECT c.ejercicio, c.nro_orden,
       coalesce((SELECT min(a.fech_asien) FROM asientos a
                  WHERE a.ejercicio = c.ejercicio
                    AND a.encabezado = format('Para registrar el reemplazo del comprobante %s de la cancelación %s/%s',
                                              c.nro_orden, c.nro_cance, c.ejercicio)),
                (SELECT min(n.fecha_de_registro) FROM comprobantes n
                  WHERE n.ejercicio = c.ejercicio AND n.nro_cance = c.nro_cance AND n.nro_orden > c.nro_orden
                    AND n.importe = c.importe),
                c.fecha_de_registro, c.fecha, LOCALTIMESTAMP(0))
  FROM comprobantes c
 WHERE c.estado = 3;

-- The annulment of one payment voucher (5300, 5605) also keeps its day.
CREATE OR REPLACE PROCEDURE Anular_Comprobante(p_ejercicio numeric, p_nro_cance numeric, p_nro_orden numeric,
                                               p_fecha_anul text, p_fecha text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  c comprobantes;
  v_anulacion date := qb_fecha_dmy(p_fecha_anul);
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_fecha_dmy(p_fecha);
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance);
  SELECT * INTO c FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND nro_orden = p_nro_orden
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El comprobante % no es de la cancelación % del ejercicio %', p_nro_orden, p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA170',
            DETAIL = format('El comprobante Nro. %s|la cancelación %s del ejercicio %s', p_nro_orden, p_nro_cance,
                            p_ejercicio);
  END IF;
  IF c.estado IN (3, 4) THEN
    RAISE EXCEPTION 'El comprobante % ya está anulado', p_nro_orden
      USING ERRCODE = 'QA171', DETAIL = format('el comprobante %s', p_nro_orden);
  END IF;
  IF c.estado = 2 THEN
    RAISE EXCEPTION 'El comprobante % ya no puede anularse', p_nro_orden
      USING ERRCODE = 'QA184', DETAIL = format('El comprobante %s ya no puede anularse.', p_nro_orden);
  END IF;
  IF c.conciliado IN ('A', 'M') AND c.fecha_concilia IS NOT NULL THEN
    RAISE EXCEPTION 'El comprobante % está conciliado', p_nro_orden
      USING ERRCODE = 'QA184', DETAIL = format('El comprobante %s está CONCILIADO.', p_nro_orden);
  END IF;
  IF v_anulacion < c.fecha_de_registro::date THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del comprobante % (%)', v_anulacion,
      p_nro_orden, c.fecha_de_registro::date
      USING ERRCODE = 'QA182', DETAIL = 'una fecha de anulación no menor que la de registro del comprobante';
  END IF;
  UPDATE comprobantes SET estado = 3
   WHERE ejercicio = p_ejercicio AND nro_orden = p_nro_orden;
  INSERT INTO comprobantes_anulados (ejercicio, nro_orden, fecha_anul)
  VALUES (p_ejercicio, p_nro_orden, v_anulacion);
END
$$;

CREATE INDEX comprobantes_anulados_fecha ON comprobantes_anulados (ejercicio, fecha_anul);

-- The bank book's movements (7880) with the annulled and replaced payment
-- vouchers' inflow; the annulment of a cancellation returns only the
-- vouchers it annulled itself.
CREATE OR REPLACE VIEW qmb_vis_movimientos_banco AS
SELECT c.ejercicio, c.cuenta, c.fecha_de_registro AS fecha, coalesce(c.fecha, c.fecha_de_registro) AS fecha_doc,
       c.origen_tipo, c.origen_nro, 'REPA'::varchar(5) AS docu_tipo, c.docu_nro,
       ('Cancelación ' || c.nro_cance || coalesce(' - ' || p.razon_social, ''))::varchar(200) AS descripcion,
       0::numeric(15,2) AS ingreso, c.importe AS egreso, 'S'::varchar(1) AS confirmado,
       c.conciliado, c.fecha_concilia, c.nro_resumen, 5 AS orden_tipo
  FROM comprobantes c
  JOIN egresos e ON e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance
  LEFT JOIN proveedores p ON p.cod_prov = e.cod_prov
 WHERE c.fecha_de_registro IS NOT NULL AND c.cuenta IS NOT NULL
UNION ALL
SELECT c.ejercicio, c.cuenta, e.fecha_anula, e.fecha_anula, c.origen_tipo, c.origen_nro, 'REPA', c.docu_nro,
       'Anulación de la cancelación ' || e.nro_cance, c.importe, 0, 'S', NULL, NULL, NULL, 5
  FROM comprobantes c
  JOIN egresos e ON e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance
 WHERE e.estado = 'A' AND e.fecha_anula IS NOT NULL AND c.estado <> 3 AND c.fecha_de_registro IS NOT NULL
   AND c.cuenta IS NOT NULL
UNION ALL
SELECT c.ejercicio, c.cuenta, x.fecha_anul, x.fecha_anul, c.origen_tipo, c.origen_nro, 'REPA', c.docu_nro,
       'Anulación del comprobante ' || c.origen_tipo || ' ' || c.origen_nro || ' de la cancelación ' || c.nro_cance,
       c.importe, 0, 'S', NULL, NULL, NULL, 5
  FROM comprobantes_anulados x
  JOIN comprobantes c ON c.ejercicio = x.ejercicio AND c.nro_orden = x.nro_orden
 WHERE c.estado = 3 AND c.fecha_de_registro IS NOT NULL AND c.cuenta IS NOT NULL
UNION ALL
SELECT t.ejercicio, t.cuenta, t.fecha_de_registro, coalesce(t.fecha, t.fecha_de_registro), t.origen_tipo,
       t.origen_nro, t.docu_tipo, t.docu_nro, 'Transferencia ' || t.docu_nro || coalesce(' - ' || t.observaciones, ''),
       0, t.importe, 'S', t.conciliado, t.fecha_concilia, t.nro_resumen, 3
  FROM comprobantes_tran t
UNION ALL
SELECT t.ejercicio, t.cuenta, t.fecha_anul, t.fecha_anul, t.origen_tipo, t.origen_nro, t.docu_tipo, t.docu_nro,
       'Anulación de la transferencia ' || t.docu_nro, t.importe, 0, 'S', NULL, NULL, NULL, 3
  FROM comprobantes_tran t
 WHERE t.estado = 'D' AND t.fecha_anul IS NOT NULL
UNION ALL
SELECT v.ejercicio, v.cuenta, v.fecha_de_registro, coalesce(v.fecha, v.fecha_de_registro), v.origen_tipo,
       v.origen_nro, v.docu_tipo, v.docu_nro, 'Pago de retenciones ' || v.docu_tipo || ' ' || v.docu_nro,
       0, r.importe, 'S', v.conciliado, v.fecha_concilia, v.nro_resumen, 4
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
 WHERE v.fecha_de_registro IS NOT NULL
UNION ALL
SELECT v.ejercicio, v.cuenta, v.fecha_anul, v.fecha_anul, v.origen_tipo, v.origen_nro, v.docu_tipo, v.docu_nro,
       'Anulación del pago de retenciones ' || v.docu_tipo || ' ' || v.docu_nro, r.importe, 0, 'S',
       v.conciliacion_anul, v.fecha_conc_anul, v.nro_resumen, 4
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
 WHERE v.estado = 'D' AND v.fecha_anul IS NOT NULL AND v.fecha_de_registro IS NOT NULL
UNION ALL
-- A deposit's amount is the sum of its items (qmb_vis_depositos' monto_dep),
-- summed for that deposit alone.
SELECT o.ejercicio, o.cuenta, o.fecha, coalesce(o.fecha_doc, o.fecha), o.origen_tipo, o.origen_nro, 'DEP',
       o.origen_nro, 'Depósito ' || o.origen_tipo || ' ' || o.origen_nro,
       coalesce((SELECT sum(it.importe) FROM qmb_vis_items_deposito it
                  WHERE it.ejercicio = o.ejercicio AND it.origen_tipo = o.origen_tipo AND it.origen_nro = o.origen_nro),
                0),
       0, CASE WHEN o.estado_origen = 'C' THEN 'S' ELSE 'N' END, o.conciliado, o.fecha_concilia, o.nro_resumen, 1
  FROM origenes_de_ingreso o
 WHERE o.fecha IS NOT NULL AND o.cuenta IS NOT NULL
UNION ALL
SELECT r.ejercicio, r.cuenta::varchar(9), a.fech_asien, a.fech_asien, coalesce(r.tipo_ref, 'AS')::varchar(6),
       r.asiento::numeric(9), 'AS', r.asiento_reng,
       coalesce(substr(a.encabezado, 1, 200), 'Asiento ' || r.asiento), r.importe_debe, r.importe_haber,
       CASE WHEN a.est_asien = 'C' THEN 'S' ELSE 'N' END, r.conciliado, r.fecha_concilia, r.nro_resumen, 2
  FROM asientos_reng r
  JOIN asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
 WHERE a.tipo_asien = 'M';

-- QMB_REIM_ASIENTO_ANUL (7300) restated: the reversal as the document's
-- vouchers stand now, then those vouchers annulled on the same date and
-- the REPAD income it grouped freed, all in the caller's transaction.
CREATE OR REPLACE PROCEDURE QMB_REIM_ASIENTO_ANUL(p_ejercicio numeric, p_nro numeric, p_fecha text,
                                                  INOUT p_asiento numeric DEFAULT NULL)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_fecha date := qb_fecha_dmy(p_fecha);
  v_cuentas text[];
  v_importes numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM 1 FROM reim_quimbalda
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro AND estado = 'A';
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El REIM % anulado no existe para el ejercicio %', p_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El REIM Nro. %s anulado|el ejercicio %s', p_nro, p_ejercicio);
  END IF;
  SELECT array_agg(x.cuenta), array_agg(-x.importe) INTO v_cuentas, v_importes
    FROM qb_reim_movimientos(p_ejercicio, p_nro) x;
  p_asiento := qb_asentar(p_ejercicio, v_fecha,
                          format('Para registrar la anulación del REIM %s/%s', p_nro, p_ejercicio),
                          'AREIM', p_nro::text, coalesce(v_cuentas, '{}'), coalesce(v_importes, '{}'));
  UPDATE comprobantes_reim SET estado = 'D', fecha_anul = v_fecha
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REIM' AND docu_nro = p_nro AND estado <> 'D';
  UPDATE ingresos SET reim_nro = NULL
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND reim_nro = p_nro;
END
$$;

-- The REPAD of a cancellation locked, waiting for a generation that holds
-- it, and then checked free (20186).
CREATE FUNCTION qb_bloquear_repad_libre(p_ejercicio numeric, p_nro_cance numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM 1 FROM ingresos
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND nro_cance = p_nro_cance
     FOR UPDATE;
  PERFORM qb_exigir_repad_libre(p_ejercicio, p_nro_cance);
END
$$;
REVOKE EXECUTE ON FUNCTION qb_bloquear_repad_libre(numeric, numeric) FROM PUBLIC, quimbalda_usuarios;

-- Changing a cancellation's retentions (5605) locks its REPAD before
-- checking it is in no document.
-- agregar_retencion_cancelacion(numeric,numeric,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.agregar_retencion_cancelacion(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_tipo text DEFAULT NULL::text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  e egresos;
  v_recibo text;
  v_cuentas text[];
  v_importes numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  e := qb_cancelacion(p_ejercicio, p_nro_cance, p_tipo);
  IF NOT EXISTS (SELECT * FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance)
                 EXCEPT ALL
                 SELECT * FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance)
     AND NOT EXISTS (SELECT * FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                     EXCEPT ALL
                     SELECT * FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance)) THEN
    RETURN;
  END IF;
  PERFORM qb_bloquear_repad_libre(p_ejercicio, p_nro_cance);

  v_recibo := qb_recibo(p_ejercicio, p_nro_cance);
  IF EXISTS (SELECT 1 FROM asientos_reng WHERE ejercicio = p_ejercicio AND tipo_ref = 'REPA' AND nro_ref = v_recibo) THEN
    SELECT array_agg(l.cuenta), array_agg(l.importe) INTO v_cuentas, v_importes
      FROM (SELECT r.cuenta::text AS cuenta, r.importe FROM retenciones r
             WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance
            UNION ALL
            SELECT n.cuenta, -n.importe FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance) n
            UNION ALL
            SELECT qb_cuenta_imputacion('PROVEEDOR', p.tipo_prov::text, p_ejercicio),
                   (SELECT coalesce(sum(n.importe), 0)
                      FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance) n)
                   - (SELECT coalesce(sum(r.importe), 0) FROM retenciones r
                       WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance)
              FROM proveedores p WHERE p.cod_prov = e.cod_prov) l;
    PERFORM qb_asentar(p_ejercicio, clock_timestamp()::date,
                       format('Para registrar la modificación de las retenciones de la cancelación %s/%s',
                              p_nro_cance, p_ejercicio),
                       'REPA', v_recibo, v_cuentas, v_importes);
  END IF;

  DELETE FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  INSERT INTO retenciones SELECT * FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance);
  PERFORM qb_repad(p_ejercicio, p_nro_cance, v_recibo::numeric);
END
$procedure$;

-- The annulment of a cancellation (5605): its vouchers locked, refused
-- while a transfer of it is in a batch the bank has not rejected, its
-- REPAD locked before checking it is in no document.
-- anula_cancelacion_op(timestamp without time zone,numeric,numeric,numeric,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.anula_cancelacion_op(IN p_fecha timestamp without time zone, IN p_ejercicio numeric, IN p_cod_prov numeric, IN p_nro_cance numeric, IN p_tipo text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  e egresos;
  v_fecha date := p_fecha::date;
  v_recibo text;
  v_cuentas text[];
  v_importes numeric[];
  v_ob numeric;
  v_otb numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  e := qb_cancelacion(p_ejercicio, p_nro_cance, p_tipo, p_cod_prov);
  -- The vouchers held against a transfer-order run until this ends.
  PERFORM 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance FOR UPDATE;
  IF Pagado_Registrado_o_Anulado(p_ejercicio, p_nro_cance, 'T') = 'T' THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % tiene el pagado registrado', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA175', DETAIL = format('%s|%s', p_nro_cance, p_ejercicio);
  END IF;
  IF EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                          AND conciliado IN ('A', 'M') AND fecha_concilia IS NOT NULL) THEN
    RAISE EXCEPTION 'La cancelación % tiene comprobantes conciliados', p_nro_cance
      USING ERRCODE = 'QA184', DETAIL = 'Existen comprobantes CONCILIADOS';
  END IF;
  -- A transfer in a batch the bank has not rejected is still being paid.
  SELECT c.origen_nro, c.nro_otb INTO v_ob, v_otb FROM comprobantes c
   WHERE c.ejercicio = p_ejercicio AND c.nro_cance = p_nro_cance AND c.estado IN (1, 2) AND c.nro_otb IS NOT NULL
     AND coalesce(btrim(c.rechazo_banco_otb), '') = ''
   ORDER BY c.nro_orden LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'La transferencia OB % de la cancelación % está en la orden de transferencia %', v_ob,
      p_nro_cance, v_otb
      USING ERRCODE = 'QA184',
            DETAIL = format('El comprobante OB %s está en la orden de transferencia %s: anúlelo con el rechazo del banco.',
                            v_ob, v_otb);
  END IF;
  PERFORM qb_bloquear_repad_libre(p_ejercicio, p_nro_cance);
  IF v_fecha < (SELECT max(fecha_de_registro)::date FROM comprobantes
                 WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance) THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al último registro de la cancelación %', v_fecha, p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del último registro';
  END IF;

  INSERT INTO egresos_anulaciones (ejercicio, nro_cance, nro_op)
  SELECT p_ejercicio, p_nro_cance, o.numero FROM qb_ordenes_de_cancelacion(p_ejercicio, p_nro_cance, e.tipo_cance) o
  ON CONFLICT DO NOTHING;
  UPDATE orden_pago SET nro_cance = NULL, estado_op = 'N'
   WHERE e.tipo_cance = 'P' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  UPDATE orden_pagoea SET nro_cance = NULL, estado_op = 'N'
   WHERE e.tipo_cance = 'A' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  UPDATE orden_devol SET nro_cance = NULL, estado_devol = 'N'
   WHERE e.tipo_cance = 'D' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  UPDATE regul_gastos SET nro_cance = NULL, estado_regul = 'N'
   WHERE e.tipo_cance = 'R' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  UPDATE regul_gastos_ex SET nro_cance = NULL, estado_regul = 'N'
   WHERE e.tipo_cance = 'E' AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance;

  -- Never below 0: amounts cancelled before the treasury recorded them stay.
  UPDATE embargos m SET impo_cancelado = greatest(m.impo_cancelado - v.total, 0)
    FROM (SELECT cod_emb, sum(importe) AS total FROM comprobantes
           WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'E' AND estado IN (1, 2)
           GROUP BY cod_emb) v
   WHERE m.cod_emb = v.cod_emb;
  UPDATE cesionarios ce SET impo_cancelado = greatest(ce.impo_cancelado - v.total, 0)
    FROM (SELECT cod_ces, sum(importe) AS total FROM comprobantes
           WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben IN ('R', 'I') AND estado IN (1, 2)
           GROUP BY cod_ces) v
   WHERE ce.cod_ces = v.cod_ces;
  UPDATE comprobantes SET estado = 4
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND estado IN (1, 2);
  UPDATE ingresos SET estado = 'A', fecha_anul = v_fecha
   WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND nro_cance = p_nro_cance;

  v_recibo := qb_recibo(p_ejercicio, p_nro_cance);
  SELECT array_agg(r.cuenta), array_agg(-(r.importe_debe - r.importe_haber)) INTO v_cuentas, v_importes
    FROM asientos_reng r
   WHERE r.ejercicio = p_ejercicio AND r.tipo_ref = 'REPA' AND r.nro_ref = v_recibo;
  PERFORM qb_asentar(p_ejercicio, v_fecha,
                     format('Para registrar la anulación de la cancelación %s/%s', p_nro_cance, p_ejercicio),
                     'REPA', v_recibo, v_cuentas, v_importes);

  UPDATE egresos SET estado = 'A', fecha_anula = v_fecha WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
END
$procedure$;

