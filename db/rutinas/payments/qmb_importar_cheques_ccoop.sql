-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- qmb_importar_cheques_ccoop(numeric,numeric,numeric,text,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.qmb_importar_cheques_ccoop(IN p_ejercicio numeric, IN p_nro_cance numeric, IN p_cod_prov numeric, IN p_cuenta text, INOUT p_resultado numeric DEFAULT NULL::numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_cuenta varchar := btrim(p_cuenta);
  l vis_lup_cuentas;
  v_banco varchar;
  v_tipo text;
  v_titular numeric;
  v_malo record;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_cancelacion(p_ejercicio, p_nro_cance, NULL, p_cod_prov, true);
  SELECT v.* INTO l FROM vis_lup_cuentas v WHERE v.ejercicio = p_ejercicio AND v.cuenta_hijo = v_cuenta;
  SELECT c.cta_banco INTO v_banco FROM lup_cuentas c WHERE c.ejercicio = p_ejercicio AND c.cuenta = v_cuenta;
  IF v_banco IS DISTINCT FROM 'S' OR l.cuenta IS NULL THEN
    RAISE EXCEPTION 'La cuenta % no es bancaria en el ejercicio %', v_cuenta, p_ejercicio
      USING ERRCODE = 'QA188',
            DETAIL = format('la cuenta %s no es bancaria o de movimientos transitorios en el ejercicio %s',
                            v_cuenta, p_ejercicio);
  END IF;
  IF coalesce(l.nro_comprob, 0) <= 0 THEN
    RAISE EXCEPTION 'La cuenta % no tiene número de comprobante', v_cuenta
      USING ERRCODE = 'QA188', DETAIL = format('la cuenta %s no tiene número de comprobante', v_cuenta);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM qmb_tmp_cheques_imp WHERE cod_prov = p_cod_prov) THEN
    RAISE EXCEPTION 'El proveedor % no tiene cheques preparados', p_cod_prov
      USING ERRCODE = 'QA188', DETAIL = format('el proveedor %s no tiene cheques preparados', p_cod_prov);
  END IF;

  -- Each cheque pays an enabled beneficiary of the supplier (its holder
  -- when the row names none) an amount above 0.
  SELECT b.cod_ben INTO v_titular FROM beneficiarios b
   WHERE b.cod_prov = p_cod_prov AND b.situacion = 'H'
   ORDER BY b.prioridad NULLS LAST, b.cod_ben LIMIT 1;
  SELECT t.item, t.importe, coalesce(t.tipo_ben, 'C') AS tipo_ben, coalesce(t.cod_ben, v_titular) AS cod_ben
    INTO v_malo
    FROM qmb_tmp_cheques_imp t
   WHERE t.cod_prov = p_cod_prov
     AND (coalesce(t.importe, 0) <= 0 OR coalesce(t.tipo_ben, 'C') NOT IN ('C', 'D')
          OR NOT EXISTS (SELECT 1 FROM beneficiarios b
                          WHERE b.cod_ben = coalesce(t.cod_ben, v_titular) AND b.cod_prov = p_cod_prov
                            AND b.situacion = 'H'))
   ORDER BY t.item
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'El cheque preparado % del proveedor % no se puede importar', v_malo.item, p_cod_prov
      USING ERRCODE = 'QA188',
            DETAIL = format('el cheque %s (beneficiario %s, %s, importe %s) no es un pago a un beneficiario habilitado '
                            'del proveedor %s', v_malo.item, coalesce(v_malo.cod_ben::text, 'ninguno'), v_malo.tipo_ben,
                            coalesce(v_malo.importe::text, 'nulo'), p_cod_prov);
  END IF;

  v_tipo := CASE WHEN l.automatico = 'S' THEN 'CA' ELSE 'CM' END
            || CASE l.moneda WHEN 9 THEN 'P' WHEN 10 THEN 'L' WHEN 11 THEN 'B' ELSE '' END;
  INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, banco, sucursal,
                            cuenta_ban, docu_tipo, origen_tipo, origen_nro, importe, estado)
  SELECT p_ejercicio, p_nro_cance, coalesce(t.tipo_ben, 'C'), coalesce(t.cod_ben, v_titular),
         clock_timestamp()::date, coalesce(t.fecha::date, clock_timestamp()::date), v_cuenta, l.cod_banco,
         l.num_sucursal, l.nro_cuenta, 'REPA', v_tipo, l.nro_comprob + row_number() OVER (ORDER BY t.item),
         t.importe, 1
    FROM qmb_tmp_cheques_imp t
   WHERE t.cod_prov = p_cod_prov
   ORDER BY t.item;
  DELETE FROM qmb_tmp_cheques_imp WHERE cod_prov = p_cod_prov;
  p_resultado := 0;
END
$procedure$;
