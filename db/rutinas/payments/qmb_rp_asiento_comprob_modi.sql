-- aplicar antes de: 5300_anulacion_de_comprobantes.sql

-- qmb_rp_asiento_comprob_modi(numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.qmb_rp_asiento_comprob_modi(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_orden_ant numeric, IN p_orden_nueva numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_ant comprobantes;
  v_nuevo comprobantes;
  v_asiento numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance);
  SELECT * INTO v_ant FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND nro_orden = p_orden_ant;
  SELECT * INTO v_nuevo FROM comprobantes
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND nro_orden = p_orden_nueva;
  IF v_ant.nro_orden IS NULL OR v_ant.estado <> 3 THEN
    RAISE EXCEPTION 'El comprobante % de la cancelación % no está anulado', p_orden_ant, p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = format('la anulación del comprobante %s', p_orden_ant);
  END IF;
  IF v_nuevo.nro_orden IS NULL OR v_nuevo.estado NOT IN (1, 2) THEN
    RAISE EXCEPTION 'El comprobante % no es de la cancelación %', p_orden_nueva, p_nro_cance
      USING ERRCODE = 'QA170',
            DETAIL = format('El comprobante Nro. %s|la cancelación %s del ejercicio %s', p_orden_nueva, p_nro_cance,
                            p_ejercicio);
  END IF;
  IF v_nuevo.importe <> v_ant.importe THEN
    RAISE EXCEPTION 'El reemplazo del comprobante % no es por el mismo importe', p_orden_ant
      USING ERRCODE = 'QA176', DETAIL = format('el importe del comprobante %s', p_orden_nueva);
  END IF;
  -- The replacement named on the annulment: the bank book tells by it a
  -- replacement on the same account, which books nothing below.
  UPDATE comprobantes_anulados SET nro_orden_reemplazo = p_orden_nueva
   WHERE ejercicio = p_ejercicio AND nro_orden = p_orden_ant;
  IF v_ant.asiento IS NULL THEN
    RETURN;
  END IF;
  v_asiento := qb_asentar(p_ejercicio, coalesce(v_nuevo.fecha_de_registro::date, clock_timestamp()::date),
                          format('Para registrar el reemplazo del comprobante %s de la cancelación %s/%s',
                                 p_orden_ant, p_nro_cance, p_ejercicio),
                          'REPA', qb_recibo(p_ejercicio, p_nro_cance),
                          ARRAY[v_ant.cuenta, v_nuevo.cuenta], ARRAY[v_ant.importe, -v_nuevo.importe]);
  UPDATE comprobantes SET asiento = coalesce(v_asiento, v_ant.asiento)
   WHERE ejercicio = p_ejercicio AND nro_orden = p_orden_nueva;
END
$procedure$;
