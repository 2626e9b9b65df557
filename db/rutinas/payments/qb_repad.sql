-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- The income document of the retentions of a payment receipt ("REPAD",
-- numbered as the receipt), made once the cancellation withholds any: the
-- supplier is its contributor, the date that of the vouchers.
CREATE OR REPLACE FUNCTION qb_repad(p_ejercicio numeric, p_nro_cance numeric, p_recibo numeric) RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_fecha date;
BEGIN
  IF p_recibo IS NULL
     OR NOT EXISTS (SELECT 1 FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance)
     OR EXISTS (SELECT 1 FROM ingresos
                 WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD' AND nro_cance = p_nro_cance) THEN
    RETURN;
  END IF;
  SELECT coalesce(min(fecha_de_registro)::date, clock_timestamp()::date) INTO v_fecha
    FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, tipo_de_ingreso,
                        contribuyente, nro_contrib, nro_cance)
  SELECT p_ejercicio, nextval('nroorden_ingresos_seq'), 'REPAD', p_recibo, v_fecha, v_fecha, 'N',
         p.razon_social, e.cod_prov::text, p_nro_cance
    FROM egresos e
    LEFT JOIN proveedores p ON p.cod_prov = e.cod_prov
   WHERE e.ejercicio = p_ejercicio AND e.nro_cance = p_nro_cance;
END
$$;
