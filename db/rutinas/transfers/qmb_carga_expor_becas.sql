-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql

-- Loader of the grants code (OB_BEC): the account's 'BEC' transfers of the
-- payment period (p_desde to p_hasta; month and year name the period), the
-- grants file's header row and the user's prepared rows. The dispatch
-- number must be a positive number.
CREATE OR REPLACE PROCEDURE QMB_CARGA_EXPOR_BECAS(p_usuario numeric, p_ejercicio numeric, p_mes numeric, p_anio numeric,
                                       p_desde text, p_hasta text, p_emision text, p_ejecucion text,
                                       p_cuenta text, p_cuenta_ban text, p_nro_envio text,
                                       INOUT p_resultado varchar DEFAULT 'N')
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  g       record;
  v_desde date;
  v_hasta date;
BEGIN
  PERFORM qb_exigir_usuario_exportacion(p_usuario);
  IF coalesce(btrim(p_nro_envio), '') !~ '^\d{1,3}$' OR btrim(p_nro_envio)::integer = 0 THEN
    p_resultado := 'Debe ingresar Nro de Envío para el lote de Becas.';
    RETURN;
  END IF;
  BEGIN
    v_desde := qb_fecha_otb(p_desde);
    v_hasta := qb_fecha_otb(p_hasta);
  EXCEPTION WHEN others THEN
    v_desde := NULL;
  END;
  IF v_desde IS NULL OR v_hasta IS NULL OR v_hasta < v_desde THEN
    p_resultado := 'El período de los pagos de becas no es válido.';
    RETURN;
  END IF;
  SELECT * INTO g FROM qb_generar_otb(p_ejercicio, p_emision, p_ejecucion, p_cuenta, p_cuenta_ban, 'OB_BEC', 'BEC',
                                      v_desde, v_hasta);
  p_resultado := g.p_resultado;
  IF p_resultado <> 'N' THEN
    RETURN;
  END IF;
  INSERT INTO qmb_tmp_expor_becas_cab (ejercicio, fecha_emi, nro_otb)
  VALUES (p_ejercicio, qb_fecha_otb(p_emision), g.p_nro_otb);
  PERFORM qb_preparar_expor_otb(p_usuario, 'BEC', p_ejercicio, g.p_nro_otb);
END
$$;
