-- The bank book of one account. The movements' view was joined with the
-- chosen account only after every account's movements were gathered (13 s
-- for the busiest account of the large municipality, as long as the book
-- of every account takes to gather); the account now narrows the view
-- itself, so each of its branches reads only that account's rows by the
-- vouchers' account indexes. The rules do not change (db 7800, 7850).
CREATE OR REPLACE FUNCTION qmb_llenar_libro_banco(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                                  p_cuenta text, p_excluir_sin_mov text, p_excluir_cierre text,
                                                  p_incluir_apertura text, p_por_documento boolean) RETURNS bigint
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_filas bigint;
BEGIN
  IF p_desde IS NULL OR p_hasta IS NULL OR p_desde > p_hasta THEN
    RAISE EXCEPTION 'El rango de fechas del libro banco no es válido' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM qmb_tmp_libro_bcos WHERE usuario = p_usuario;
  WITH cuentas AS MATERIALIZED (
    SELECT l.cuenta, l.cod_banco, l.num_sucursal, l.nro_cuenta
      FROM lup_cuentas l
     WHERE l.ejercicio = p_ejercicio AND l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL
       AND (coalesce(btrim(p_cuenta), '') = '' OR l.cuenta = btrim(p_cuenta))
  ), movs AS MATERIALIZED (
    SELECT m.*, c.cod_banco, c.num_sucursal, c.nro_cuenta,
           CASE WHEN p_por_documento THEN m.fecha_doc ELSE m.fecha END AS dia
      FROM qmb_vis_movimientos_banco m
      JOIN cuentas c ON c.cuenta = m.cuenta
     WHERE m.ejercicio = p_ejercicio
       AND (coalesce(btrim(p_cuenta), '') = '' OR m.cuenta = btrim(p_cuenta))
       AND qmb_movimiento_incluido(m.origen_tipo, m.confirmado, p_excluir_cierre, p_incluir_apertura)
  ), anteriores AS (
    SELECT cuenta, sum(ingreso - egreso) AS saldo FROM movs WHERE dia < p_desde GROUP BY cuenta
  ), con_movimientos AS (
    SELECT DISTINCT cuenta FROM movs WHERE dia >= p_desde AND dia < p_hasta + 1
  ), filas AS (
    SELECT c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta, p_desde::timestamp AS fecha,
           p_desde::timestamp AS fecha_doc, 'S' AS tipo, 0 AS orden_tipo, NULL::varchar AS origen_tipo,
           NULL::numeric AS origen_nro, NULL::varchar AS docu_tipo, NULL::numeric AS docu_nro,
           'Saldo anterior'::varchar AS descripcion, 0::numeric AS ingreso, 0::numeric AS egreso,
           coalesce(a.saldo, 0) AS importe
      FROM cuentas c
      LEFT JOIN anteriores a ON a.cuenta = c.cuenta
     WHERE p_excluir_sin_mov <> 'S' OR c.cuenta IN (SELECT cuenta FROM con_movimientos)
    UNION ALL
    SELECT r.cuenta, r.cod_banco, r.num_sucursal, r.nro_cuenta, r.fecha, r.fecha_doc,
           CASE WHEN r.ingreso <> 0 THEN 'I' ELSE 'E' END, r.orden_tipo, r.origen_tipo, r.origen_nro, r.docu_tipo,
           r.docu_nro, r.descripcion, r.ingreso, r.egreso, r.ingreso - r.egreso
      FROM movs r
     WHERE r.dia >= p_desde AND r.dia < p_hasta + 1
  )
  INSERT INTO qmb_tmp_libro_bcos (usuario, ejercicio, banco, sucursal, cuenta, cuenta_log, fecha, fecha_doc, tipo,
                                  origen_tipo_orden, origen_tipo, origen_nro, docu_tipo, docu_nro, descripcion,
                                  ingreso, egreso, saldo)
  SELECT p_usuario, p_ejercicio, f.cod_banco, f.num_sucursal, f.nro_cuenta, f.cuenta, f.fecha, f.fecha_doc, f.tipo,
         f.orden_tipo, f.origen_tipo, f.origen_nro, f.docu_tipo, f.docu_nro, f.descripcion, f.ingreso, f.egreso,
         sum(f.importe) OVER (PARTITION BY f.cuenta
                              ORDER BY CASE WHEN p_por_documento THEN f.fecha_doc ELSE f.fecha END, f.tipo DESC,
                                       f.orden_tipo, f.origen_nro, f.docu_nro
                              ROWS UNBOUNDED PRECEDING)
    FROM filas f;
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  RETURN v_filas;
END;
$$;
