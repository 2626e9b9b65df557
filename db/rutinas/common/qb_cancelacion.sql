-- aplicar antes de: 3000_rutinas_tesoreria_base.sql

-- (Restated: the recorded check is qb_cancelacion_registrada.) The
-- cancellation (year, number) as its routines may use it. A missing one is
-- error 20170, an annulled one 20171; with a kind letter or a supplier, a
-- cancellation of another kind or supplier is error 20172. With
-- p_provisoria, a cancellation already registered is error 20180: the
-- confirmation routines work only on the cancellation being entered.
CREATE OR REPLACE FUNCTION qb_cancelacion(p_ejercicio numeric, p_nro_cance numeric, p_tipo text DEFAULT NULL,
                                          p_cod_prov numeric DEFAULT NULL, p_provisoria boolean DEFAULT false)
  RETURNS egresos
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_tipo text := upper(btrim(p_tipo, ' '''));
BEGIN
  SELECT * INTO e FROM egresos WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % no existe', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('La cancelación Nro. %s|el ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  IF e.estado = 'A' THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % está anulada', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA171', DETAIL = format('la cancelación %s del ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  IF coalesce(v_tipo, '') <> '' AND v_tipo IS DISTINCT FROM e.tipo_cance THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % es de tipo %, no %', p_nro_cance, p_ejercicio, e.tipo_cance, v_tipo
      USING ERRCODE = 'QA172',
            DETAIL = format('%s|%s|a %s', p_nro_cance, p_ejercicio,
                            CASE v_tipo WHEN 'P' THEN 'Órdenes de Pago' WHEN 'A' THEN 'Deudas de Ejercicios Anteriores'
                                        WHEN 'D' THEN 'Órdenes de Devolución'
                                        WHEN 'R' THEN 'Regularizaciones Presupuestarias'
                                        WHEN 'E' THEN 'Regularizaciones Extrapresupuestarias'
                                        ELSE 'cancelaciones de tipo ' || v_tipo END);
  END IF;
  IF p_cod_prov IS NOT NULL AND p_cod_prov IS DISTINCT FROM e.cod_prov THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % es del proveedor %, no del %', p_nro_cance, p_ejercicio,
      e.cod_prov, p_cod_prov
      USING ERRCODE = 'QA172', DETAIL = format('%s|%s|al proveedor %s', p_nro_cance, p_ejercicio, p_cod_prov);
  END IF;
  IF p_provisoria AND qb_cancelacion_registrada(p_ejercicio, p_nro_cance) THEN
    RAISE EXCEPTION 'La cancelación % del ejercicio % ya está registrada', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA180', DETAIL = format('la cancelación %s del ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  RETURN e;
END
$$;
