-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- deudainterna(text,numeric,numeric,numeric,numeric)
CREATE OR REPLACE PROCEDURE owner_nalvo.deudainterna(IN p_fecha text, IN p_ejercicio numeric, IN p_cod_ben numeric, IN p_nro_cance numeric, IN p_importe numeric)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL DeudaInterna(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_ben, p_nro_cance, p_importe);
END
$procedure$;

-- (Restated: an amount above what the cancellation still has to pay is
-- refused.) Internal debt: the amount the user chose to withhold becomes
-- one voucher of kind 'D' to a beneficiary of an internal supplier; a new
-- choice replaces the earlier one.
CREATE OR REPLACE PROCEDURE DeudaInterna(p_fecha timestamp, p_ejercicio numeric, p_cod_ben numeric,
                                         p_nro_cance numeric, p_importe numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  c comprobantes;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  e := qb_cancelacion(p_ejercicio, p_nro_cance, NULL, NULL, true);
  c := qb_comprobante_deuda_interna(p_fecha::date, p_ejercicio, p_cod_ben, p_nro_cance, p_importe);
  PERFORM qb_exigir_dentro_del_saldo(p_importe, qb_saldo_de_la_entrada(p_ejercicio, p_nro_cance, e.tipo_cance, 'D'),
                                     'la deuda interna');
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'D';
  INSERT INTO comprobantes SELECT c.*;
END
$$;
