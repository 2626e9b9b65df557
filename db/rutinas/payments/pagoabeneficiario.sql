-- aplicar antes de: 3010_rutinas_confirmacion.sql

-- pagoabeneficiario(text,numeric,numeric,numeric,numeric,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.pagoabeneficiario(IN p_fecha text, IN p_ejercicio numeric, IN p_cod_ben numeric, IN p_nro_cance numeric, IN p_resto numeric, IN p_caso_especial text DEFAULT 'N'::text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  CALL PagoABeneficiario(qb_fecha_dmy(p_fecha)::timestamp, p_ejercicio, p_cod_ben, p_nro_cance, p_resto,
                         p_caso_especial);
END
$procedure$;

-- (Restated: a remainder above what the cancellation still has to pay is
-- refused.) The remainder goes to the beneficiary the user chose among the
-- supplier's enabled ones. Flag 'S' is the special case of orders without
-- a liquid amount: a voucher of 0 (completed later on a transitory
-- account); 'N' wants a remainder above 0. A new payment replaces the
-- earlier one.
CREATE OR REPLACE PROCEDURE PagoABeneficiario(p_fecha timestamp, p_ejercicio numeric, p_cod_ben numeric,
                                              p_nro_cance numeric, p_resto numeric, p_caso_especial text DEFAULT 'N')
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_especial text := upper(btrim(coalesce(p_caso_especial, 'N')));
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF v_especial NOT IN ('S', 'N') THEN
    RAISE EXCEPTION 'Indicador de caso especial no válido: %', p_caso_especial
      USING ERRCODE = 'QA183', DETAIL = format('el indicador de caso especial|%s', p_caso_especial);
  END IF;
  IF v_especial = 'S' AND p_resto IS DISTINCT FROM 0 THEN
    RAISE EXCEPTION 'En el caso especial el resto a pagar es 0, no %', p_resto
      USING ERRCODE = 'QA176', DETAIL = format('%s|el pago del caso especial (órdenes sin importe líquido)',
                                               coalesce(p_resto::text, 'nulo'));
  END IF;
  PERFORM qb_exigir_importe(p_resto, 'el resto a pagar al beneficiario', v_especial = 'N');
  e := qb_cancelacion(p_ejercicio, p_nro_cance, NULL, NULL, true);
  IF NOT EXISTS (SELECT 1 FROM beneficiarios b
                  WHERE b.cod_ben = p_cod_ben AND b.cod_prov = e.cod_prov AND b.situacion = 'H') THEN
    RAISE EXCEPTION 'El beneficiario % no está habilitado para cobrar del proveedor %', p_cod_ben, e.cod_prov
      USING ERRCODE = 'QA181', DETAIL = format('%s|para cobrar del proveedor %s', p_cod_ben, e.cod_prov);
  END IF;
  PERFORM qb_exigir_dentro_del_saldo(p_resto, qb_saldo_de_la_entrada(p_ejercicio, p_nro_cance, e.tipo_cance, 'C'),
                                     'el resto a pagar al beneficiario');
  DELETE FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND tipo_ben = 'C';
  INSERT INTO comprobantes
  SELECT * FROM qb_comprobante_nuevo(p_fecha::date, p_ejercicio, p_nro_cance, 'C', p_cod_ben, p_resto);
END
$$;
