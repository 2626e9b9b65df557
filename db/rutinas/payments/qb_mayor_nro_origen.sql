-- aplicar antes de: 1203_numeracion_solo_avanza.sql

-- The highest number of an origin type in a year over payment, retention
-- and transfer vouchers and deposits, whatever their state (0 when unused).
CREATE OR REPLACE FUNCTION qb_mayor_nro_origen(p_tipo text, p_ejercicio numeric) RETURNS numeric
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT greatest((SELECT coalesce(max(origen_nro), 0) FROM comprobantes
                    WHERE ejercicio = p_ejercicio AND origen_tipo = p_tipo),
                  (SELECT coalesce(max(origen_nro), 0) FROM comprobantes_reim
                    WHERE ejercicio = p_ejercicio AND origen_tipo = p_tipo),
                  (SELECT coalesce(max(origen_nro), 0) FROM comprobantes_tran
                    WHERE ejercicio = p_ejercicio AND origen_tipo = p_tipo),
                  (SELECT coalesce(max(origen_nro), 0) FROM origenes_de_ingreso
                    WHERE ejercicio = p_ejercicio AND origen_tipo = p_tipo))
$$;
