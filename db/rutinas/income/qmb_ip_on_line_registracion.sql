-- aplicar antes de: 3030_rutinas_ingresos.sql

-- qmb_ip_on_line_registracion(numeric,text,numeric,text,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.qmb_ip_on_line_registracion(IN p_ejercicio numeric, IN p_docu_tipo text, IN p_docu_nro numeric, IN p_operacion text, IN p_fecha text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL QMB_IP_ON_LINE_REGISTRACION(p_ejercicio, p_docu_tipo, p_docu_nro, p_operacion, qb_fecha_dmy(p_fecha)::timestamp);
END
$procedure$;

-- qmb_ip_on_line_registracion(numeric,text,numeric,text,timestamp without time zone)
CREATE OR REPLACE PROCEDURE owner_nalvo.qmb_ip_on_line_registracion(IN p_ejercicio numeric, IN p_docu_tipo text, IN p_docu_nro numeric, IN p_operacion text, IN p_fecha timestamp without time zone)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_tipo text := upper(rtrim(p_docu_tipo));
  v_op text := upper(btrim(coalesce(p_operacion, '')));
  d ingresos;
  v_actual boolean;
  v_cuentas text[];
  v_importes numeric[];
  v_asiento numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF v_op NOT IN ('A', 'M', 'B') THEN
    RAISE EXCEPTION 'Operación de registración no válida: %', p_operacion
      USING ERRCODE = 'QA183', DETAIL = format('la operación de registración del ingreso|%s', p_operacion);
  END IF;
  SELECT * INTO d FROM ingresos WHERE ejercicio = p_ejercicio AND docu_tipo = v_tipo AND docu_nro = p_docu_nro;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % no existe', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El ingreso %s %s|el ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;
  IF v_op IN ('A', 'M') AND d.estado = 'A' THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % está anulado', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA171', DETAIL = format('el ingreso %s %s del ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;
  v_actual := EXISTS (SELECT 1 FROM asientos_reng WHERE ejercicio = p_ejercicio AND tipo_ref = v_tipo
                                                    AND nro_ref = p_docu_nro::text);
  IF v_op = 'A' AND v_actual THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % ya está registrado', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA180', DETAIL = format('el ingreso %s %s del ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;

  SELECT array_agg(l.cuenta), array_agg(l.importe) INTO v_cuentas, v_importes
    FROM (-- What the entries of the document hold now, taken back.
          SELECT r.cuenta::text AS cuenta, r.importe_haber - r.importe_debe AS importe
            FROM asientos_reng r
           WHERE r.ejercicio = p_ejercicio AND r.tipo_ref = v_tipo AND r.nro_ref = p_docu_nro::text
          UNION ALL
          -- What the document says, unless it is being annulled.
          SELECT qb_cuenta_imputacion('CAJA', NULL, p_ejercicio), sum(x.importe)
            FROM recursos_percibidos x
           WHERE v_op <> 'B' AND x.ejercicio = p_ejercicio AND x.docu_tipo = v_tipo AND x.docu_nro = p_docu_nro
          HAVING count(*) > 0
          UNION ALL
          SELECT CASE WHEN g.tipo IS NULL THEN qb_cuenta_imputacion('RECURSO_AXT', g.codigo_axt, p_ejercicio)
                      ELSE qb_cuenta_imputacion('RECURSO', concat_ws('.', g.tipo, g.clase, g.concepto, g.subconcepto),
                                                p_ejercicio) END,
                 -g.importe
            FROM (SELECT x.tipo, x.clase, x.concepto, x.subconcepto, x.codigo_axt, sum(x.importe) AS importe
                    FROM recursos_percibidos x
                   WHERE v_op <> 'B' AND x.ejercicio = p_ejercicio AND x.docu_tipo = v_tipo
                     AND x.docu_nro = p_docu_nro
                   GROUP BY x.tipo, x.clase, x.concepto, x.subconcepto, x.codigo_axt) g) l;

  v_asiento := qb_asentar(p_ejercicio, p_fecha::date,
                          format('Para registrar %s %s %s/%s',
                                 CASE v_op WHEN 'A' THEN 'el' WHEN 'M' THEN 'la modificación del'
                                           ELSE 'la anulación del' END,
                                 v_tipo, p_docu_nro, p_ejercicio),
                          v_tipo, p_docu_nro::text, v_cuentas, v_importes);
  -- The document keeps the number of the entry that registered it.
  IF d.asiento IS NULL AND v_op <> 'B' AND v_asiento IS NOT NULL THEN
    UPDATE ingresos SET asiento = v_asiento WHERE ejercicio = p_ejercicio AND nro_orden = d.nro_orden;
  END IF;
END
$procedure$;
