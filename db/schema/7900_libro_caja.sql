-- The cash book: the movements of the treasury's cash and bank accounts in
-- a period, from the ledger's entries (every treasury operation writes
-- one, so the book is the ledger of those accounts).
--
-- The accounts: the cash accounts (1111...) and the physical bank
-- accounts of the year that take movements. An entry line counts when its
-- entry is closed (est_asien 'C'), or when it is an unconfirmed opening
-- line (tipo_ref 'APERT') and the caller asks for those; closing lines
-- (tipo_ref 'CIERR') go when the caller excludes them. A transfer between
-- two treasury accounts (a deposit of cash) shows on both sides.

CREATE FUNCTION qmb_movimientos_caja(p_ejercicio numeric, p_excluir_cierre text, p_incluir_apertura text)
  RETURNS TABLE (fecha timestamp(0), asiento numeric, asiento_reng numeric, cuenta varchar, tipo_ref varchar,
                 nro_ref varchar, descripcion varchar, ingreso numeric, egreso numeric)
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT a.fech_asien, r.asiento, r.asiento_reng, r.cuenta, r.tipo_ref, r.nro_ref,
         coalesce(substr(a.encabezado, 1, 200), 'Asiento ' || r.asiento)::varchar, r.importe_debe, r.importe_haber
    FROM asientos_reng r
    JOIN asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
    JOIN lup_cuentas l ON l.ejercicio = r.ejercicio AND l.cuenta = r.cuenta
   WHERE r.ejercicio = p_ejercicio AND l.totalizadora = 'N'
     AND (l.cuenta LIKE '1111%' OR (l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL))
     AND qmb_movimiento_incluido(coalesce(r.tipo_ref, ''), CASE WHEN a.est_asien = 'C' THEN 'S' ELSE 'N' END,
                                 p_excluir_cierre, p_incluir_apertura)
$$;

-- Fills the user's rows of tmp_libro_caja. Rules:
--   * Replaces every row of p_usuario; nro_orden numbers them from 1 in the
--     book's order.
--   * Row 1 is the balance brought forward (the year's movements before
--     p_desde), only when the period has movements (an empty period leaves
--     no row, so the caller can say there is nothing to print); then, analytic, one row per entry line from p_desde to
--     p_hasta in date, entry and line order, or, synthetic, one row per day
--     and document type (tipo_ref) with its sums. saldo is the running
--     balance.
CREATE FUNCTION qmb_llenar_libro_caja(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                      p_excluir_cierre text, p_incluir_apertura text, p_sintetico boolean)
  RETURNS bigint
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_filas bigint;
BEGIN
  IF p_desde IS NULL OR p_hasta IS NULL THEN
    RAISE EXCEPTION 'Falta el rango de fechas del libro caja' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM tmp_libro_caja WHERE cod_usuario = p_usuario;
  WITH movs AS (
    SELECT * FROM qmb_movimientos_caja(p_ejercicio, p_excluir_cierre, p_incluir_apertura)
  ), filas AS (
    SELECT 0 AS clase, p_desde::timestamp AS fecha, NULL::numeric AS asiento, NULL::numeric AS asiento_reng,
           NULL::varchar AS docu_tipo, NULL::numeric AS docu_nro, NULL::varchar AS cuenta,
           'Saldo anterior'::varchar AS descripcion, 0::numeric AS ingreso, 0::numeric AS egreso,
           coalesce((SELECT sum(ingreso - egreso) FROM movs WHERE fecha < p_desde), 0) AS importe
     WHERE EXISTS (SELECT 1 FROM movs WHERE fecha >= p_desde AND fecha < p_hasta + 1)
    UNION ALL
    SELECT 1, m.fecha, m.asiento, m.asiento_reng, m.tipo_ref,
           CASE WHEN m.nro_ref ~ '^[0-9]{1,10}$' THEN m.nro_ref::numeric END, m.cuenta, m.descripcion,
           m.ingreso, m.egreso, m.ingreso - m.egreso
      FROM movs m
     WHERE NOT p_sintetico AND m.fecha >= p_desde AND m.fecha < p_hasta + 1
    UNION ALL
    SELECT 1, m.fecha, NULL, NULL, m.tipo_ref, NULL, NULL,
           'Movimientos ' || coalesce(m.tipo_ref, 'sin tipo') || ' del día (' || count(*) || ')',
           sum(m.ingreso), sum(m.egreso), sum(m.ingreso - m.egreso)
      FROM movs m
     WHERE p_sintetico AND m.fecha >= p_desde AND m.fecha < p_hasta + 1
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

CREATE PROCEDURE QMB_GENERAR_LIBRO_CAJA_CL(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                           p_excluir_cierre text, p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qmb_llenar_libro_caja(p_usuario, p_ejercicio, p_desde, p_hasta, p_excluir_cierre, p_incluir_apertura, false);
END;
$$;

CREATE PROCEDURE QMB_GENERAR_LIBRO_CAJA_SINT_CL(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                                p_excluir_cierre text, p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qmb_llenar_libro_caja(p_usuario, p_ejercicio, p_desde, p_hasta, p_excluir_cierre, p_incluir_apertura, true);
END;
$$;

-- Whether unconfirmed opening movements exist in a period for a report:
-- 'PDCI' the daily income report's view, 'PDCE' the expenses', 'BT' (the
-- treasury balances) and any other code the treasury accounts' entries.
-- 'S' or 'N'.
CREATE FUNCTION QMB_HAY_APERT_NO_CONF(p_ejercicio numeric, p_desde date, p_hasta date, p_informe text) RETURNS text
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT CASE WHEN CASE p_informe
                     WHEN 'PDCI' THEN EXISTS (
                       SELECT 1 FROM vispartediariocajaingresos_cl v
                        WHERE v.ejercicio = p_ejercicio AND v.origen_tipo = 'APERT' AND coalesce(v.estado, ' ') <> 'C'
                          AND v.fecha_de_registro >= p_desde AND v.fecha_de_registro < p_hasta + 1)
                     WHEN 'PDCE' THEN EXISTS (
                       SELECT 1 FROM vispartediariocajaegresos_cl v
                        WHERE v.ejercicio = p_ejercicio AND v.origen_tipo = 'APERT' AND coalesce(v.estado, ' ') <> 'C'
                          AND v.fecha_de_registro >= p_desde AND v.fecha_de_registro < p_hasta + 1)
                     ELSE EXISTS (
                       SELECT 1 FROM asientos_reng r JOIN asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
                        WHERE r.ejercicio = p_ejercicio AND r.tipo_ref = 'APERT' AND a.est_asien <> 'C'
                          AND a.fech_asien >= p_desde AND a.fech_asien < p_hasta + 1)
                   END
              THEN 'S' ELSE 'N' END
$$;
