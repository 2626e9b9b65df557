-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql

-- The user's prepared transfers of a new batch, as the interbank and grants
-- files read them (qmb_tmp_expor_transferencias), replacing the user's
-- earlier rows of that kind.
CREATE OR REPLACE FUNCTION qb_preparar_expor_otb(p_usuario numeric, p_tipo text, p_ejercicio numeric, p_nro_otb numeric)
  RETURNS void
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_usuario_exportacion(p_usuario);
  DELETE FROM qmb_tmp_expor_transferencias WHERE usuario = p_usuario AND tipo = p_tipo;
  INSERT INTO qmb_tmp_expor_transferencias (usuario, tipo, item, ejercicio, nro_otb, fecha_ejecucion, cuenta_ban, cbu,
                                            cuit, apynom, importe, nro_cance)
  SELECT p_usuario, p_tipo, row_number() OVER (ORDER BY v.ob_nro, v.nro_cance), v.ejercicio, v.nro_otb,
         v.fecha_ejecucion, f.cuenta_ban, v.cbu, v.cuit, v.beapynom, v.importe, v.nro_cance
    FROM qmb_vis_otb3 v
    JOIN formulario_otb f ON f.ejercicio = v.ejercicio AND f.nro_otb = v.nro_otb
   WHERE v.ejercicio = p_ejercicio AND v.nro_otb = p_nro_otb;
END
$$;
