-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql

-- Loader of the interbank code (OB_IN): the batch of the account's 'INT'
-- transfers, the interbank file's header row, and the user's prepared rows.
CREATE OR REPLACE PROCEDURE QMB_CARGA_EXPOR_INTER(p_usuario numeric, p_ejercicio numeric, p_emision text, p_ejecucion text,
                                       p_cuenta text, p_cuenta_ban text, INOUT p_resultado varchar DEFAULT 'N')
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  g record;
BEGIN
  PERFORM qb_exigir_usuario_exportacion(p_usuario);
  SELECT * INTO g FROM qb_generar_otb(p_ejercicio, p_emision, p_ejecucion, p_cuenta, p_cuenta_ban, 'OB_IN', 'INT',
                                      NULL, NULL);
  p_resultado := g.p_resultado;
  IF p_resultado <> 'N' THEN
    RETURN;
  END IF;
  INSERT INTO qmb_tmp_expor_inter_cab (ejercicio, fecha, nro_sec)
  VALUES (p_ejercicio, qb_fecha_otb(p_emision), g.p_nro_otb);
  PERFORM qb_preparar_expor_otb(p_usuario, 'IN', p_ejercicio, g.p_nro_otb);
END
$$;
