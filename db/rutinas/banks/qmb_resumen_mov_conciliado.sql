-- aplicar antes de: 6100_lineas_e_importacion_de_extractos.sql

-- A reconciled line ('M' alone, 'A' paired with a voucher) is what the
-- voucher side points at: it is not deleted, and its date and amounts do not
-- change while it stays reconciled. Renumbering, the statement's final
-- number and the annulment of the reconciliation still reach it. A line
-- paired ('A') on its debit side (a voucher's payment) is never paired, nor
-- re-pointed, with an origin whose vouchers are all annulled (20184,
-- message 447): the reconciliation routines pair only vouchers in force,
-- and the annulment of a retention cheque is paired on the credit side.
-- The windows refuse first with their own message; this is the last word.
CREATE OR REPLACE FUNCTION qmb_resumen_mov_conciliado() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  -- A voucher is paid in its year or early in the next one.
  v_ejercicios numeric[] := CASE WHEN TG_OP <> 'DELETE'
                              THEN ARRAY[extract(year FROM NEW.fecha), extract(year FROM NEW.fecha) - 1] END;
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
  IF TG_OP <> 'DELETE' AND NEW.estado = 'A' AND NEW.debito > 0 AND NEW.origen_tipo IS NOT NULL
     AND (TG_OP = 'INSERT'
          OR (OLD.estado, OLD.origen_tipo, OLD.origen_nro) IS DISTINCT FROM (NEW.estado, NEW.origen_tipo, NEW.origen_nro))
     AND NOT EXISTS (SELECT 1 FROM comprobantes c
                      WHERE c.ejercicio = ANY (v_ejercicios) AND c.origen_tipo = NEW.origen_tipo
                        AND c.origen_nro = NEW.origen_nro AND c.estado IN (1, 2)
                     UNION ALL
                     SELECT 1 FROM comprobantes_reim c
                      WHERE c.ejercicio = ANY (v_ejercicios) AND c.origen_tipo = NEW.origen_tipo
                        AND c.origen_nro = NEW.origen_nro AND c.estado <> 'D'
                     UNION ALL
                     SELECT 1 FROM comprobantes_tran c
                      WHERE c.ejercicio = ANY (v_ejercicios) AND c.origen_tipo = NEW.origen_tipo
                        AND c.origen_nro = NEW.origen_nro AND c.estado <> 'D')
     AND EXISTS (SELECT 1 FROM comprobantes c
                  WHERE c.ejercicio = ANY (v_ejercicios) AND c.origen_tipo = NEW.origen_tipo
                    AND c.origen_nro = NEW.origen_nro AND c.estado IN (3, 4)
                 UNION ALL
                 SELECT 1 FROM comprobantes_reim c
                  WHERE c.ejercicio = ANY (v_ejercicios) AND c.origen_tipo = NEW.origen_tipo
                    AND c.origen_nro = NEW.origen_nro AND c.estado = 'D'
                 UNION ALL
                 SELECT 1 FROM comprobantes_tran c
                  WHERE c.ejercicio = ANY (v_ejercicios) AND c.origen_tipo = NEW.origen_tipo
                    AND c.origen_nro = NEW.origen_nro AND c.estado = 'D') THEN
    RAISE EXCEPTION 'El comprobante % % está anulado: el ítem % del resumen bancario % no se concilia con él',
      NEW.origen_tipo, NEW.origen_nro, NEW.orden, NEW.numero
      USING ERRCODE = 'QA184', DETAIL = format('El comprobante %s %s está anulado.', NEW.origen_tipo, NEW.origen_nro);
  END IF;
  RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;
