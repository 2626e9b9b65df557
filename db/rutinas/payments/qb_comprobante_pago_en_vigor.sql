-- aplicar antes de: 8600_comprobantes_anulados_fuera_de_depositos.sql

-- A payment voucher annulled (3 replaced, 4 with its cancellation) is never
-- reconciled, and one reconciled ('A' or 'M' with its date) is never
-- annulled, whoever writes; `Anular_Comprobante` and
-- `Anula_Cancelacion_OP` refuse first with the same message. Only the
-- change is judged: a row written before this rule keeps what it held.
CREATE OR REPLACE FUNCTION qb_comprobante_pago_en_vigor() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_nuevo boolean := TG_OP = 'INSERT';
  v_anulado_antes boolean := NOT v_nuevo AND OLD.estado IN (3, 4);
  v_conciliado boolean := coalesce(NEW.conciliado IN ('A', 'M') AND NEW.fecha_concilia IS NOT NULL, false);
  v_conciliado_antes boolean := NOT v_nuevo AND coalesce(OLD.conciliado IN ('A', 'M') AND OLD.fecha_concilia IS NOT NULL,
                                                         false);
  v_nombre text := format('El comprobante %s %s', NEW.origen_tipo, NEW.origen_nro);
BEGIN
  IF NEW.estado IN (3, 4) AND NOT v_anulado_antes AND (v_conciliado OR v_conciliado_antes) THEN
    RAISE EXCEPTION '% está conciliado: no se anula', v_nombre
      USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está CONCILIADO.';
  END IF;
  IF (NEW.estado IN (3, 4) OR v_anulado_antes) AND v_conciliado AND NOT v_conciliado_antes THEN
    RAISE EXCEPTION '% está anulado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está anulado.';
  END IF;
  RETURN NEW;
END
$$;
