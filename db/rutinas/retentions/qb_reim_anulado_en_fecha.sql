-- aplicar antes de: 8600_comprobantes_anulados_fuera_de_depositos.sql

-- A retention document is never annulled on a day before its
-- registration: its reversal would be booked before what it reverses, and
-- the books would show for those days money the account never had (the
-- cancellation's annulment refuses the same, message 169).
CREATE OR REPLACE FUNCTION qb_reim_anulado_en_fecha() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF NEW.fecha_anula::date < NEW.fecha_de_registro::date
     AND (TG_OP = 'INSERT'
          OR (NEW.fecha_anula, NEW.fecha_de_registro) IS DISTINCT FROM (OLD.fecha_anula, OLD.fecha_de_registro)) THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del REIM % (%)', NEW.fecha_anula::date,
      NEW.docu_nro, NEW.fecha_de_registro::date
      USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del registro del REIM';
  END IF;
  RETURN NEW;
END
$$;
