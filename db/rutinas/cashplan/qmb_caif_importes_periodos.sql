-- aplicar antes de: 7600_programacion_de_caja.sql

-- The detail lines' actual amounts between two dates (both included), per
-- period of p_meses months counted from January: period 1 + (month - 1) /
-- p_meses of the registration or payment date. Same sources and placing as
-- db 7650: a resource line counts by its document's registration (annulled
-- documents left out); an order by the registration of the first voucher of
-- its standing cancellation (the payment date of qmb_caif_ordenes).
--
-- The statement is planned for the call's values (EXECUTE ... USING): with
-- the dates unknown the planner took the year's payments for a few rows.
-- Payments are summed per day before the dates are compared, so that no
-- estimate rests on a filter over the grouped minimum; a voucher registered
-- after p_hasta never decides whether a payment falls in the range (it is
-- later than the first one that does), so the vouchers are read up to it.
-- Merge joins over the indexes beat hashing 1,100,000 resource lines by
-- their document key (0.7 s against 1.3 s) and parallel workers would each
-- group every voucher again: neither is left to the planner.
CREATE OR REPLACE FUNCTION qmb_caif_importes_periodos(p_ejercicio numeric, p_desde date, p_hasta date,
                                                      p_meses integer)
  RETURNS TABLE (seccion numeric, orden numeric, periodo integer, importe numeric)
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
  SET enable_hashjoin = off
  SET max_parallel_workers_per_gather = 0
AS $$
BEGIN
  RETURN QUERY EXECUTE $q$
  WITH cobrado AS (
    SELECT r.tipo, r.clase, i.fecha_de_registro::date AS dia, sum(r.importe) AS importe
      FROM recursos_percibidos r
      JOIN ingresos i ON i.ejercicio = r.ejercicio AND i.docu_tipo = r.docu_tipo AND i.docu_nro = r.docu_nro
     WHERE r.ejercicio = $1 AND r.tipo_rec = 'P' AND r.tipo IS NOT NULL
       AND COALESCE(i.estado, 'N') <> 'A'
       AND i.fecha_de_registro >= $2 AND i.fecha_de_registro < $3 + 1
     GROUP BY r.tipo, r.clase, i.fecha_de_registro::date),
  recursos AS (
    SELECT (SELECT m.seccion || '.' || m.orden FROM caif_imputacion m
             WHERE m.clasificador = 'R' AND c.codigo LIKE m.codigo || '%'
             ORDER BY length(m.codigo) DESC LIMIT 1) AS linea, c.dia, c.importe
      FROM (SELECT lpad(tipo::text, 2, '0') || clase::text AS codigo, dia, importe FROM cobrado) c),
  pagos AS MATERIALIZED (
    SELECT o.codigo_ga_ca_ec, p.fecha::date AS dia, sum(o.importe_total) AS importe
      FROM (SELECT c.nro_cance, min(c.fecha_de_registro) AS fecha
              FROM comprobantes c
             WHERE c.ejercicio = $1 AND c.fecha_de_registro < $3 + 1
             GROUP BY c.nro_cance) p
      JOIN egresos e ON e.ejercicio = $1 AND e.nro_cance = p.nro_cance AND e.estado = 'N'
      JOIN orden_pago o ON o.ejercicio = $1 AND o.nro_cance = p.nro_cance
                       AND o.estado_op <> 'A' AND o.confirmado = 'S'
     GROUP BY o.codigo_ga_ca_ec, p.fecha::date),
  pagado AS (
    SELECT m.seccion || '.' || m.orden AS linea, p.dia, p.importe
      FROM pagos p
      JOIN caif_imputacion m ON m.clasificador = 'G' AND m.codigo = p.codigo_ga_ca_ec::text
     WHERE p.dia >= $2)
  SELECT split_part(linea, '.', 1)::numeric, split_part(linea, '.', 2)::numeric,
         1 + (extract(month FROM dia)::int - 1) / $4, sum(importe)
    FROM (SELECT * FROM recursos UNION ALL SELECT * FROM pagado) t
   WHERE linea IS NOT NULL
   GROUP BY 1, 2, 3
  $q$ USING p_ejercicio, p_desde, p_hasta, p_meses;
END;
$$;
