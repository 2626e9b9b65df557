-- aplicar antes de: 8700_estados_de_comprobantes_que_no_se_dejan.sql

-- A cancellation is never annulled on a day before the latest registration
-- of its vouchers, whoever writes it (`Anula_Cancelacion_OP` refuses
-- first): the reversal would be booked before the payments it reverses.
CREATE OR REPLACE FUNCTION qb_cancelacion_anulada_en_regla() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_registro date;
BEGIN
  IF NEW.estado = 'A'
     AND (TG_OP = 'INSERT' OR (OLD.estado, OLD.fecha_anula) IS DISTINCT FROM (NEW.estado, NEW.fecha_anula)) THEN
    SELECT max(c.fecha_de_registro)::date INTO v_registro FROM comprobantes c
     WHERE c.ejercicio = NEW.ejercicio AND c.nro_cance = NEW.nro_cance;
    IF NEW.fecha_anula::date < v_registro THEN
      RAISE EXCEPTION 'La fecha de anulación % es anterior al último registro de la cancelación % (%)',
        NEW.fecha_anula::date, NEW.nro_cance, v_registro
        USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del último registro';
    END IF;
  END IF;
  RETURN NEW;
END
$$;
