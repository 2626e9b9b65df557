-- aplicar antes de: 3020_rutinas_registro_cancelacion.sql

-- Qmb_RP_Asiento_Comprobantes takes the saving user's code: restated whole
-- (as in 5605) with the user's check after the session's.
CREATE OR REPLACE PROCEDURE qmb_rp_asiento_comprobantes(p_ejercicio numeric, p_nro_cance numeric, p_usuario numeric,
                                                        p_sufijo text, p_provisorio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_tipo text;
  v_cuentas text[];
  v_importes numeric[];
  v_fecha date;
  v_asiento numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'el asiento de la cancelación');
  v_tipo := CASE upper(btrim(coalesce(p_sufijo, ''))) WHEN '' THEN 'P' WHEN 'EA' THEN 'A' WHEN 'DEVOL' THEN 'D'
                                                     WHEN 'REGUL' THEN 'R' WHEN 'REGUL_EX' THEN 'E' END;
  IF v_tipo IS NULL THEN
    RAISE EXCEPTION 'Sufijo de tipo de orden no válido: %', p_sufijo
      USING ERRCODE = 'QA183', DETAIL = format('el sufijo del tipo de orden|%s', p_sufijo);
  END IF;
  e := qb_cancelacion(p_ejercicio, p_nro_cance, v_tipo);
  IF p_provisorio IS DISTINCT FROM p_nro_cance
     AND EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_provisorio) THEN
    RAISE EXCEPTION 'La cancelación provisoria % todavía tiene comprobantes', p_provisorio
      USING ERRCODE = 'QA183',
            DETAIL = format('la cancelación provisoria|%s (todavía tiene comprobantes)', p_provisorio);
  END IF;
  IF EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                          AND asiento IS NOT NULL) THEN
    RAISE EXCEPTION 'Los comprobantes de la cancelación % del ejercicio % ya tienen asiento', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA180',
            DETAIL = format('el asiento de la cancelación %s del ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  IF EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                          AND estado IN (1, 2) AND cuenta IS NULL) THEN
    RAISE EXCEPTION 'Hay comprobantes sin cuenta en la cancelación %', p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = 'todos los datos de los comprobantes';
  END IF;
  IF EXISTS (SELECT 1 FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND cuenta IS NULL) THEN
    RAISE EXCEPTION 'Hay retenciones sin cuenta en la cancelación %', p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = 'todas las cuentas a las deducciones';
  END IF;

  SELECT array_agg(l.cuenta), array_agg(l.importe) INTO v_cuentas, v_importes
    FROM (SELECT qb_cuenta_imputacion('PROVEEDOR', p.tipo_prov::text, p_ejercicio)::text AS cuenta,
                 (SELECT coalesce(sum(o.importe_liquido), 0)
                    FROM qb_ordenes_de_cancelacion(p_ejercicio, p_nro_cance, e.tipo_cance) o)
                 + (SELECT coalesce(sum(r.importe), 0) FROM retenciones r
                     WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance) AS importe
            FROM proveedores p WHERE p.cod_prov = e.cod_prov
          UNION ALL
          SELECT c.cuenta, -c.importe FROM comprobantes c
           WHERE c.ejercicio = p_ejercicio AND c.nro_cance = p_nro_cance AND c.estado IN (1, 2)
          UNION ALL
          SELECT r.cuenta, -r.importe FROM retenciones r
           WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance) l;
  SELECT coalesce(min(fecha_de_registro)::date, clock_timestamp()::date) INTO v_fecha
    FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND estado IN (1, 2);

  v_asiento := qb_asentar(p_ejercicio, v_fecha, format('Para registrar la cancelación %s/%s', p_nro_cance, p_ejercicio),
                          'REPA', qb_recibo(p_ejercicio, p_nro_cance), v_cuentas, v_importes);
  UPDATE comprobantes SET asiento = v_asiento
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND estado IN (1, 2);
END
$$;
