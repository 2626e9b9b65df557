-- aplicar antes de: 8600_comprobantes_anulados_fuera_de_depositos.sql

-- The vouchers of retention documents and the transfer vouchers (one body
-- for both tables, whose columns share their names): an annulled voucher
-- ('D') is never held by a deposit ('A', 'C' or a deposit named) nor
-- reconciled ('A' or 'M' with its date), one held or reconciled is never
-- annulled, a voucher of an annulled retention document enters no deposit,
-- and an annulment is never dated before the voucher's registration.
-- Whoever writes (a window, a routine, an upgrade script, psql) meets it;
-- the windows and routines refuse first with their own words. Only the
-- change is judged: a row written before this rule is not refused for
-- what it already held (the mark of a reconciliation can still be annulled).
CREATE OR REPLACE FUNCTION qb_comprobante_en_vigor() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_nuevo boolean := TG_OP = 'INSERT';
  v_anulado_antes boolean := NOT v_nuevo AND OLD.estado = 'D';
  v_depositado boolean := NEW.estado IN ('A', 'C') OR NEW.origen_tipo_dep IS NOT NULL OR NEW.origen_nro_dep IS NOT NULL;
  v_depositado_antes boolean := NOT v_nuevo AND (OLD.estado IN ('A', 'C') OR OLD.origen_tipo_dep IS NOT NULL
                                                 OR OLD.origen_nro_dep IS NOT NULL);
  v_conciliado boolean := coalesce(NEW.conciliado IN ('A', 'M') AND NEW.fecha_concilia IS NOT NULL, false);
  v_conciliado_antes boolean := NOT v_nuevo AND coalesce(OLD.conciliado IN ('A', 'M') AND OLD.fecha_concilia IS NOT NULL,
                                                         false);
  v_reim boolean := TG_TABLE_NAME = 'comprobantes_reim';
  v_nombre text := format('El comprobante %s %s', NEW.origen_tipo, NEW.origen_nro)
                   || CASE WHEN TG_TABLE_NAME = 'comprobantes_reim' THEN format(' del REIM %s', NEW.docu_nro) ELSE '' END;
BEGIN
  IF NEW.estado = 'D' AND NOT v_anulado_antes THEN
    IF v_depositado OR v_depositado_antes THEN
      RAISE EXCEPTION '% está en un depósito: no se anula', v_nombre
        USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está en un depósito (Confirmado o A confirmar).';
    END IF;
    IF v_conciliado OR v_conciliado_antes THEN
      RAISE EXCEPTION '% está conciliado: no se anula', v_nombre
        USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está CONCILIADO.';
    END IF;
  END IF;
  IF (NEW.estado = 'D' OR v_anulado_antes) AND ((v_depositado AND NOT v_depositado_antes)
                                                OR (v_conciliado AND NOT v_conciliado_antes)) THEN
    RAISE EXCEPTION '% está anulado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está anulado.';
  END IF;
  -- A voucher of an annulled document: its annulment gave its amount back
  -- already. The document is read as committed: its annulment locks the
  -- vouchers after its own row, so one that comes later sees this deposit.
  IF v_reim AND v_depositado AND NOT v_depositado_antes
     AND EXISTS (SELECT 1 FROM reim_quimbalda d
                  WHERE d.ejercicio = NEW.ejercicio AND d.docu_tipo = NEW.docu_tipo AND d.docu_nro = NEW.docu_nro
                    AND d.estado = 'A') THEN
    RAISE EXCEPTION '% está anulado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está anulado.';
  END IF;
  IF NEW.fecha_anul::date < NEW.fecha_de_registro::date
     AND (v_nuevo OR (NEW.fecha_anul, NEW.fecha_de_registro) IS DISTINCT FROM (OLD.fecha_anul, OLD.fecha_de_registro)) THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del comprobante % % (%)', NEW.fecha_anul::date,
      NEW.origen_tipo, NEW.origen_nro, NEW.fecha_de_registro::date
      USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del registro del comprobante';
  END IF;
  RETURN NEW;
END
$$;
