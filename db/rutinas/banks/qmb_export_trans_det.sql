-- aplicar antes de: 4400_exportaciones_bancarias.sql

-- The batch's debit ('003', the paying account for the total) and a
-- credit ('004') per transfer, for the user.
CREATE OR REPLACE PROCEDURE qmb_export_trans_det(p_ejercicio numeric, p_usuario numeric, p_nro_otb numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_lote formulario_otb%ROWTYPE;
  v_n integer;
BEGIN
  PERFORM qb_exigir_usuario_exportacion(p_usuario);
  DELETE FROM qmb_tmp_trans_det WHERE usuario = p_usuario;
  SELECT * INTO v_lote FROM formulario_otb WHERE ejercicio = p_ejercicio AND nro_otb = p_nro_otb;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe la orden de transferencia bancaria %/%', p_nro_otb, p_ejercicio
      USING ERRCODE = 'QA442';
  END IF;
  INSERT INTO qmb_tmp_trans_det (usuario, item, ejercicio, nro_otb, cod_inicio, prestacion, fecha_ejecucion,
                                 cuenta_ban, cbu, cuit, apynom, importe, nro_cance)
  SELECT p_usuario, 1 + row_number() OVER (ORDER BY v.ob_nro, v.nro_cance, v.codi_bene), v.ejercicio, v.nro_otb,
         '004', 'PROVEEDOR', v.fecha_ejecucion, v.benumcuenta, v.cbu, v.cuit, v.beapynom, v.importe, v.nro_cance
    FROM qmb_vis_otb3 v
   WHERE v.ejercicio = p_ejercicio AND v.nro_otb = p_nro_otb;
  GET DIAGNOSTICS v_n = ROW_COUNT;
  IF v_n = 0 THEN
    RAISE EXCEPTION 'La orden de transferencia bancaria %/% no tiene transferencias', p_nro_otb, p_ejercicio
      USING ERRCODE = 'QA443';
  END IF;
  INSERT INTO qmb_tmp_trans_det (usuario, item, ejercicio, nro_otb, cod_inicio, prestacion, fecha_ejecucion,
                                 cuenta_ban, importe)
  SELECT p_usuario, 1, p_ejercicio, p_nro_otb, '003', 'PROVEEDOR', v_lote.fecha_ejecucion, v_lote.cuenta_ban,
         sum(d.importe)
    FROM qmb_tmp_trans_det d WHERE d.usuario = p_usuario AND d.cod_inicio = '004';
END
$$;
ALTER PROCEDURE qmb_export_trans_det(numeric, numeric, numeric) SET work_mem = '64MB';
