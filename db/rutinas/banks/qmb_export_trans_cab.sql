-- aplicar antes de: 4400_exportaciones_bancarias.sql

-- The file's and the batch's header and trailer records of the user's
-- prepared batch: the trailers count the batch's credits and the file's
-- records, with the total.
CREATE OR REPLACE PROCEDURE qmb_export_trans_cab(p_ejercicio numeric, p_usuario numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_nro_otb numeric;
  v_creditos integer;
  v_total numeric;
  v_lote formulario_otb%ROWTYPE;
BEGIN
  PERFORM qb_exigir_usuario_exportacion(p_usuario);
  DELETE FROM qmb_tmp_trans_cab WHERE usuario = p_usuario;
  SELECT min(d.nro_otb), count(*) FILTER (WHERE d.cod_inicio = '004'), sum(d.importe) FILTER (WHERE d.cod_inicio = '004')
    INTO v_nro_otb, v_creditos, v_total
    FROM qmb_tmp_trans_det d WHERE d.usuario = p_usuario AND d.ejercicio = p_ejercicio;
  IF coalesce(v_creditos, 0) = 0 THEN
    RAISE EXCEPTION 'No hay transferencias preparadas del ejercicio % para exportar', p_ejercicio
      USING ERRCODE = 'QA443';
  END IF;
  SELECT * INTO v_lote FROM formulario_otb WHERE ejercicio = p_ejercicio AND nro_otb = v_nro_otb;
  INSERT INTO qmb_tmp_trans_cab (usuario, item, cod_inicio, prestacion, ejercicio, nro_otb, fecha_emision,
                                 fecha_ejecucion, cuenta_ban, cantidad, importe)
  VALUES (p_usuario, 1, '001', 'PROVEEDOR', p_ejercicio, v_nro_otb, v_lote.fecha_emision, v_lote.fecha_ejecucion,
          v_lote.cuenta_ban, NULL, NULL),
         (p_usuario, 2, '002', 'PROVEEDOR', p_ejercicio, v_nro_otb, v_lote.fecha_emision, v_lote.fecha_ejecucion,
          v_lote.cuenta_ban, NULL, NULL),
         (p_usuario, 3, '008', 'PROVEEDOR', p_ejercicio, v_nro_otb, v_lote.fecha_emision, v_lote.fecha_ejecucion,
          v_lote.cuenta_ban, v_creditos, v_total),
         (p_usuario, 4, '009', 'PROVEEDOR', p_ejercicio, v_nro_otb, v_lote.fecha_emision, v_lote.fecha_ejecucion,
          v_lote.cuenta_ban, v_creditos + 5, v_total);
END
$$;
