-- aplicar antes de: 6100_lineas_e_importacion_de_extractos.sql

-- A reconciled line ('M' alone, 'A' paired with a voucher) is what the
-- voucher side points at: it is not deleted, and its date and amounts do not
-- change while it stays reconciled. Renumbering, the statement's final
-- number and the annulment of the reconciliation still reach it. The
-- windows refuse first with their own message; this is the last word.
CREATE OR REPLACE FUNCTION qmb_resumen_mov_conciliado() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  IF coalesce(OLD.estado, 'N') IN ('M', 'A') THEN
    IF TG_OP = 'DELETE' THEN
      RAISE EXCEPTION 'El ítem % del resumen bancario % está conciliado y no puede borrarse', OLD.orden, OLD.numero
        USING ERRCODE = 'QA175';
    END IF;
    IF (NEW.fecha, NEW.debito, NEW.credito) IS DISTINCT FROM (OLD.fecha, OLD.debito, OLD.credito) THEN
      RAISE EXCEPTION 'El ítem % del resumen bancario % está conciliado: no puede cambiarse su fecha ni su importe',
                      OLD.orden, OLD.numero
        USING ERRCODE = 'QA175';
    END IF;
  END IF;
  RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;
