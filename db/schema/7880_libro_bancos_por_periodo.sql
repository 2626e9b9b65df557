-- The bank book of a period. The book of one account still read that
-- account's whole year through qmb_vis_movimientos_banco, kept it aside and
-- only then chose the movements before the period (the balance brought
-- forward) and those of the period: the dates were a CASE over the two
-- orders, which the planner cannot push into the view's branches. January
-- of the busiest account of the large municipality (18,095 rows) cost as
-- much as its year (213,245 rows). Now the period's movements and the
-- balance brought forward are two reads of the view, each bounded by the
-- date column of the book's order, and each branch reads only the account's
-- vouchers of those dates (the vouchers' index by account and registration
-- date; the annulled cancellations and the manual entries by date). The
-- balance reads only the amounts: no supplier, no description, and the
-- vouchers' amounts come from the index itself.
--
-- The view's deposits took their amount from qmb_vis_depositos, which sums
-- the items of every deposit of the municipality before the account's
-- deposits are chosen (a million clearing lines summed for the 62 deposits
-- of one account, about 2 s). Each deposit now sums its own items. The
-- rows of the view, the book and its rules do not change (db 7800, 7850,
-- 7870).

-- The vouchers of an account by registration date, with what the book's
-- balance needs of them (replaces the index of db 6200, same keys).
DROP INDEX comprobantes_cuenta_registro;
CREATE INDEX comprobantes_cuenta_registro ON comprobantes (cuenta, fecha_de_registro)
  INCLUDE (ejercicio, nro_cance, importe, origen_tipo);
-- The annulled cancellations by the date of their annulment.
CREATE INDEX egresos_anuladas ON egresos (ejercicio, fecha_anula) WHERE estado = 'A';
-- The manual entries (a few among the treasury's own) by date.
CREATE INDEX asientos_manuales ON asientos (ejercicio, fech_asien) WHERE tipo_asien = 'M';
ANALYZE comprobantes;
ANALYZE egresos;
ANALYZE asientos;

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
 WHERE e.estado = 'A' AND e.fecha_anula IS NOT NULL AND c.fecha_de_registro IS NOT NULL AND c.cuenta IS NOT NULL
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

-- The bank book of the user (both orders), by the rules of db 7800. The
-- statement is written for the date column of the book's order and for
-- one account or all of them, and planned for the values of the call: the
-- dates and the account then bound every branch of the view.
CREATE OR REPLACE FUNCTION qmb_llenar_libro_banco(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                                  p_cuenta text, p_excluir_sin_mov text, p_excluir_cierre text,
                                                  p_incluir_apertura text, p_por_documento boolean) RETURNS bigint
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
  SET work_mem = '64MB'
  SET random_page_cost = 1.1
AS $$
DECLARE
  v_cuenta text := coalesce(btrim(p_cuenta), '');
  v_dia    text := CASE WHEN p_por_documento THEN 'fecha_doc' ELSE 'fecha' END;
  v_filas  bigint;
BEGIN
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta THEN
    RAISE EXCEPTION 'El rango de fechas del libro banco no es válido' USING ERRCODE = 'QA150';
  END IF;
  -- The user's rows by the work table's index (the column is an integer).
  DELETE FROM qmb_tmp_libro_bcos WHERE usuario = p_usuario::integer;
  -- $1 user, $2 year, $3 from, $4 to, $5 account ('' for all), $6 exclude
  -- accounts without movements, $7 exclude closing, $8 include unconfirmed
  -- opening. The balance row of an account comes first in its order (the
  -- from-date, tipo 'S' before 'I' and 'E'), so it has movements in the
  -- period exactly when a row follows it.
  EXECUTE format($sql$
    WITH cuentas AS MATERIALIZED (
      SELECT l.cuenta, l.cod_banco, l.num_sucursal, l.nro_cuenta
        FROM lup_cuentas l
       WHERE l.ejercicio = $2 AND l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL
         AND ($5 = '' OR l.cuenta = $5)
    ), anteriores AS (
      SELECT m.cuenta, sum(m.ingreso - m.egreso) AS saldo
        FROM qmb_vis_movimientos_banco m
       WHERE m.ejercicio = $2 %2$s AND m.%1$I < $3
         AND qmb_movimiento_incluido(m.origen_tipo, m.confirmado, $7, $8)
       GROUP BY m.cuenta
    ), filas AS (
      SELECT c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta, $3::timestamp AS fecha, $3::timestamp AS fecha_doc,
             $3::timestamp AS dia, 'S' AS tipo, 0 AS orden_tipo, NULL::varchar AS origen_tipo,
             NULL::numeric AS origen_nro, NULL::varchar AS docu_tipo, NULL::numeric AS docu_nro,
             'Saldo anterior'::varchar AS descripcion, 0::numeric AS ingreso, 0::numeric AS egreso,
             coalesce(a.saldo, 0) AS importe
        FROM cuentas c
        LEFT JOIN anteriores a ON a.cuenta = c.cuenta
      UNION ALL
      SELECT c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta, m.fecha, m.fecha_doc, m.%1$I,
             CASE WHEN m.ingreso <> 0 THEN 'I' ELSE 'E' END, m.orden_tipo, m.origen_tipo, m.origen_nro,
             m.docu_tipo, m.docu_nro, m.descripcion, m.ingreso, m.egreso, m.ingreso - m.egreso
        FROM qmb_vis_movimientos_banco m
        JOIN cuentas c ON c.cuenta = m.cuenta
       WHERE m.ejercicio = $2 %2$s AND m.%1$I >= $3 AND m.%1$I < $4 + 1
         AND qmb_movimiento_incluido(m.origen_tipo, m.confirmado, $7, $8)
    ), libro AS (
      SELECT f.*,
             sum(f.importe) OVER w AS saldo,
             lead(f.tipo) OVER w AS siguiente
        FROM filas f
      WINDOW w AS (PARTITION BY f.cuenta COLLATE "C"
                   ORDER BY f.dia, f.tipo COLLATE "C" DESC, f.orden_tipo, f.origen_nro, f.docu_nro
                   ROWS UNBOUNDED PRECEDING)
    )
    INSERT INTO qmb_tmp_libro_bcos (usuario, ejercicio, banco, sucursal, cuenta, cuenta_log, fecha, fecha_doc, tipo,
                                    origen_tipo_orden, origen_tipo, origen_nro, docu_tipo, docu_nro, descripcion,
                                    ingreso, egreso, saldo)
    SELECT $1, $2, b.cod_banco, b.num_sucursal, b.nro_cuenta, b.cuenta, b.fecha, b.fecha_doc, b.tipo, b.orden_tipo,
           b.origen_tipo, b.origen_nro, b.docu_tipo, b.docu_nro, b.descripcion, b.ingreso, b.egreso, b.saldo
      FROM libro b
     WHERE $6 <> 'S' OR b.tipo <> 'S' OR b.siguiente IS NOT NULL
    $sql$, v_dia, CASE WHEN v_cuenta = '' THEN '' ELSE 'AND m.cuenta = $5' END)
    USING p_usuario, p_ejercicio, p_desde, p_hasta, v_cuenta, p_excluir_sin_mov, p_excluir_cierre, p_incluir_apertura;
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  RETURN v_filas;
END;
$$;
