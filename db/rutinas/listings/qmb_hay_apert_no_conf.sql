-- aplicar antes de: 7900_libro_caja.sql

-- Whether unconfirmed opening movements exist in a period for a report:
-- 'PDCI' the daily income report's view, 'PDCE' the expenses', 'BT' (the
-- treasury balances) and any other code the treasury accounts' entries.
-- 'S' or 'N'.
CREATE OR REPLACE FUNCTION QMB_HAY_APERT_NO_CONF(p_ejercicio numeric, p_desde date, p_hasta date, p_informe text) RETURNS text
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
