-- aplicar antes de: 6100_lineas_e_importacion_de_extractos.sql

-- IMP_EXT_BIPI, second step: the details of qmb_tmp_ext_banc_imp_v3_d added
-- to the statement, once the file's header names the account's bank account
-- (code 5 otherwise) and branch (6). A movement type without voucher type
-- is code 7 here.
CREATE OR REPLACE PROCEDURE QMB_IMPORTAR_EXTRACTO_BANC_BP(p_usuario numeric, p_ejercicio numeric, p_numero numeric,
                                               p_cuenta text, p_desde timestamp, p_hasta timestamp,
                                               p_saldo_ant numeric, INOUT p_codigo text, INOUT p_texto text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_cabecera text;
  v_cta      record;
  r          record;
BEGIN
  p_texto := NULL;
  SELECT registro INTO v_cabecera FROM qmb_tmp_ext_banc_imp_v3 WHERE usuario = p_usuario AND left(registro, 1) = '1';
  SELECT l.nro_cuenta, l.num_sucursal INTO v_cta FROM lup_cuentas l
   WHERE l.ejercicio = p_ejercicio AND l.cuenta = p_cuenta;
  IF v_cabecera IS NULL OR NOT FOUND OR btrim(substr(v_cabecera, 2, 20)) IS DISTINCT FROM btrim(v_cta.nro_cuenta) THEN
    p_codigo := '5';
    RETURN;
  END IF;
  IF btrim(substr(v_cabecera, 22, 4)) IS DISTINCT FROM btrim(v_cta.num_sucursal) THEN
    p_codigo := '6';
    RETURN;
  END IF;

  DELETE FROM qmb_tmp_extracto_banc_imp WHERE usuario = p_usuario;
  INSERT INTO qmb_tmp_extracto_banc_imp (usuario, item, fecha, concepto, comprobante, debito, credito, saldo, abrev)
  SELECT p_usuario, item, fecha, descripcion, comprob_nro, greatest(-importe, 0), greatest(importe, 0), saldo, abrev
    FROM qmb_tmp_ext_banc_imp_v3_d WHERE usuario = p_usuario;
  r := qb_extracto_a_resumen(p_usuario, p_ejercicio, p_numero, p_cuenta, p_desde, p_hasta, p_saldo_ant, 7);
  IF r.codigo = 0 THEN
    DELETE FROM qmb_tmp_ext_banc_imp_v3_d WHERE usuario = p_usuario;
    DELETE FROM qmb_tmp_ext_banc_imp_v3 WHERE usuario = p_usuario;
  END IF;
  p_codigo := r.codigo::text;
  p_texto := left(r.texto, 20);
END
$$;
