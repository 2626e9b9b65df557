-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- A REPAD already grouped into a retention document (REIM) freezes the
-- retentions of its cancellation: error 20186.
CREATE OR REPLACE FUNCTION qb_exigir_repad_libre(p_ejercicio numeric, p_nro_cance numeric) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM ingresos WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD'
                                      AND nro_cance = p_nro_cance AND reim_nro IS NOT NULL) THEN
    RAISE EXCEPTION 'Las retenciones de la cancelación % del ejercicio % ya están en un REIM', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA186';
  END IF;
END
$$;
