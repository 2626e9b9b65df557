-- aplicar antes de: 8700_estados_de_comprobantes_que_no_se_dejan.sql

-- The day a payment voucher was annulled and replaced is never before its
-- registration, whoever writes it (`Anular_Comprobante` refuses first).
CREATE OR REPLACE FUNCTION qb_comprobante_anulado_en_regla() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_registro date;
BEGIN
  SELECT c.fecha_de_registro::date INTO v_registro FROM comprobantes c
   WHERE c.ejercicio = NEW.ejercicio AND c.nro_orden = NEW.nro_orden;
  IF NEW.fecha_anul::date < v_registro THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del comprobante % (%)', NEW.fecha_anul::date,
      NEW.nro_orden, v_registro
      USING ERRCODE = 'QA182', DETAIL = 'una fecha de anulación no menor que la de registro del comprobante';
  END IF;
  RETURN NEW;
END
$$;
