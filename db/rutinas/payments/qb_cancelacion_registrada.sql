-- aplicar antes de: 3000_rutinas_tesoreria_base.sql

-- Whether the cancellation has been registered: marked so, or with a
-- voucher carrying its entry, retentions or a REPAD.
CREATE OR REPLACE FUNCTION qb_cancelacion_registrada(p_ejercicio numeric, p_nro_cance numeric) RETURNS boolean
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT EXISTS (SELECT 1 FROM egresos WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                         AND registrada IS NOT NULL)
      OR EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                              AND asiento IS NOT NULL)
      OR EXISTS (SELECT 1 FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance)
      OR EXISTS (SELECT 1 FROM ingresos WHERE ejercicio = p_ejercicio AND docu_tipo = 'REPAD'
                                          AND nro_cance = p_nro_cance)
$$;
