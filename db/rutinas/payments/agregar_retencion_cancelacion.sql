-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- Changing a cancellation's retentions (5605) locks its REPAD before
-- checking it is in no document.
-- agregar_retencion_cancelacion(numeric,numeric,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.agregar_retencion_cancelacion(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_tipo text DEFAULT NULL::text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  e egresos;
  v_recibo text;
  v_cuentas text[];
  v_importes numeric[];
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  e := qb_cancelacion(p_ejercicio, p_nro_cance, p_tipo);
  IF NOT EXISTS (SELECT * FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance)
                 EXCEPT ALL
                 SELECT * FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance)
     AND NOT EXISTS (SELECT * FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                     EXCEPT ALL
                     SELECT * FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance)) THEN
    RETURN;
  END IF;
  PERFORM qb_bloquear_repad_libre(p_ejercicio, p_nro_cance);

  v_recibo := qb_recibo(p_ejercicio, p_nro_cance);
  IF EXISTS (SELECT 1 FROM asientos_reng WHERE ejercicio = p_ejercicio AND tipo_ref = 'REPA' AND nro_ref = v_recibo) THEN
    SELECT array_agg(l.cuenta), array_agg(l.importe) INTO v_cuentas, v_importes
      FROM (SELECT r.cuenta::text AS cuenta, r.importe FROM retenciones r
             WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance
            UNION ALL
            SELECT n.cuenta, -n.importe FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance) n
            UNION ALL
            SELECT qb_cuenta_imputacion('PROVEEDOR', p.tipo_prov::text, p_ejercicio),
                   (SELECT coalesce(sum(n.importe), 0)
                      FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance) n)
                   - (SELECT coalesce(sum(r.importe), 0) FROM retenciones r
                       WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance)
              FROM proveedores p WHERE p.cod_prov = e.cod_prov) l;
    PERFORM qb_asentar(p_ejercicio, clock_timestamp()::date,
                       format('Para registrar la modificación de las retenciones de la cancelación %s/%s',
                              p_nro_cance, p_ejercicio),
                       'REPA', v_recibo, v_cuentas, v_importes);
  END IF;

  DELETE FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance;
  INSERT INTO retenciones SELECT * FROM qb_retenciones_de_ordenes(p_ejercicio, p_nro_cance, e.tipo_cance);
  PERFORM qb_repad(p_ejercicio, p_nro_cance, v_recibo::numeric);
END
$procedure$;
