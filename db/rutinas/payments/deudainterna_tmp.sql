-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- deudainterna_tmp(text,numeric,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.deudainterna_tmp(IN p_fecha text, IN p_ejercicio numeric, IN p_cod_ben numeric, IN p_nro_cance numeric, IN p_importe numeric, IN p_usuario numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL DeudaInterna_tmp(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_ben, p_nro_cance, p_importe, p_usuario);
END
$procedure$;

-- deudainterna_tmp(timestamp without time zone,numeric,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.deudainterna_tmp(IN p_fecha timestamp without time zone, IN p_ejercicio numeric, IN p_cod_ben numeric, IN p_nro_cance numeric, IN p_importe numeric, IN p_usuario numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  c comprobantes;
  v_propio numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  SELECT u.cod_usuario INTO v_propio FROM usuarios u WHERE u.usuario = session_user::text;
  IF p_usuario IS NULL OR (v_propio IS NOT NULL AND v_propio <> p_usuario) THEN
    RAISE EXCEPTION 'El resguardo de la deuda interna es del usuario %, no del %', v_propio, p_usuario
      USING ERRCODE = 'QA183', DETAIL = format('el usuario del resguardo|%s', coalesce(p_usuario::text, 'nulo'));
  END IF;
  c := qb_comprobante_deuda_interna(p_fecha::date, p_ejercicio, p_cod_ben, p_nro_cance, p_importe);
  DELETE FROM tmp_qmb_comprobantes
   WHERE usuario = p_usuario AND ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'D';
  INSERT INTO tmp_qmb_comprobantes SELECT c.*, p_usuario;
END
$procedure$;
