-- aplicar antes de: 8600_comprobantes_anulados_fuera_de_depositos.sql

-- The vouchers of retention documents and the transfer vouchers (one body
-- for both tables, whose columns share their names), as states a row does
-- not leave: an annulled voucher ('D') stays annulled and is never held by
-- a deposit ('A', 'C' or a deposit named) nor reconciled; one held or
-- reconciled is never annulled; one in a confirmed deposit keeps its state
-- and its deposit; one annulled, held or reconciled is not deleted; a
-- voucher in force does not enter an annulled retention document; and an
-- annulment is never dated before the voucher's registration. Reconciled
-- is the mark ('A' or 'M'), with or without its date. A voucher moved to
-- another document or line (its year, document, retention code, account or
-- line number) is judged as the old row leaving and a new one entering, so
-- no sequence of statements reaches what one statement may not; its number
-- alone (a cheque series closing a gap) moves nothing between documents. Whoever writes (a window,
-- a routine, an upgrade script, psql) meets it; the windows and routines
-- refuse first with their own words. Only the change is judged: a row an
-- earlier release left otherwise keeps what it holds (a reconciliation's
-- mark can still be annulled, a deposit to confirm still released). The one
-- way out of a confirmed deposit is `qmb_reim_terminar_anulacion`, the
-- owner's routine that books the deposit's reversal with it.
CREATE OR REPLACE FUNCTION qb_comprobante_en_vigor() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_reim boolean := TG_TABLE_NAME = 'comprobantes_reim';
  v_claves text[] := CASE WHEN TG_TABLE_NAME = 'comprobantes_reim'
                       THEN '{ejercicio,docu_tipo,docu_nro,cod_ret,cuenta,orden}'::text[]
                       ELSE '{ejercicio,docu_tipo,docu_nro}'::text[] END;
  v_sale boolean := TG_OP = 'DELETE';
  v_entra boolean := TG_OP = 'INSERT';
  v_nombre text;
  v_depositado boolean;
  v_depositado_antes boolean := false;
  v_conciliado boolean;
  v_conciliado_antes boolean := false;
  v_anulado_antes boolean := false;
  v_confirmado_antes boolean := false;
  v_terminando boolean := false;
BEGIN
  IF TG_OP = 'UPDATE' THEN
    IF (SELECT array_agg(to_jsonb(OLD) -> c) FROM unnest(v_claves) c)
       IS DISTINCT FROM (SELECT array_agg(to_jsonb(NEW) -> c) FROM unnest(v_claves) c) THEN
      v_sale := true;
      v_entra := true;
    END IF;
  END IF;
  IF TG_OP <> 'INSERT' THEN
    v_nombre := format('El comprobante %s %s', OLD.origen_tipo, OLD.origen_nro)
                || CASE WHEN v_reim THEN format(' del REIM %s', OLD.docu_nro) ELSE '' END;
    v_anulado_antes := OLD.estado = 'D';
    v_depositado_antes := OLD.estado IN ('A', 'C') OR OLD.origen_tipo_dep IS NOT NULL OR OLD.origen_nro_dep IS NOT NULL;
    v_conciliado_antes := coalesce(OLD.conciliado IN ('A', 'M'), false);
    v_confirmado_antes := OLD.estado = 'C'
                          OR (v_depositado_antes
                              AND EXISTS (SELECT 1 FROM origenes_de_ingreso o
                                           WHERE o.ejercicio = OLD.ejercicio AND o.origen_tipo = OLD.origen_tipo_dep
                                             AND o.origen_nro = OLD.origen_nro_dep AND o.estado_origen = 'C'));
    -- The row leaves (deleted, or its key changed): only a pending voucher
    -- in force, neither held nor reconciled, goes.
    IF v_sale THEN
      IF v_anulado_antes THEN
        RAISE EXCEPTION '% está anulado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está anulado.';
      END IF;
      IF v_depositado_antes THEN
        RAISE EXCEPTION '% está en un depósito', v_nombre
          USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está en un depósito (Confirmado o A confirmar).';
      END IF;
      IF v_conciliado_antes THEN
        RAISE EXCEPTION '% está conciliado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está CONCILIADO.';
      END IF;
      IF TG_OP = 'DELETE' THEN
        RETURN OLD;
      END IF;
      -- What enters is judged as a new row.
      v_anulado_antes := false;
      v_depositado_antes := false;
      v_conciliado_antes := false;
      v_confirmado_antes := false;
    END IF;
  END IF;

  v_nombre := format('El comprobante %s %s', NEW.origen_tipo, NEW.origen_nro)
              || CASE WHEN v_reim THEN format(' del REIM %s', NEW.docu_nro) ELSE '' END;
  v_depositado := NEW.estado IN ('A', 'C') OR NEW.origen_tipo_dep IS NOT NULL OR NEW.origen_nro_dep IS NOT NULL;
  v_conciliado := coalesce(NEW.conciliado IN ('A', 'M'), false);
  -- `qmb_reim_terminar_anulacion` at work on this document: it runs with
  -- the owner's rights (no program user is the owner) and names the
  -- document in its transaction's setting while it takes its vouchers out
  -- of their deposits with the deposits' reversal.
  IF v_depositado_antes AND v_reim THEN
    v_terminando := coalesce(current_setting('qb.terminar_anulacion_reim', true), '')
                      = format('%s/%s/%s', NEW.ejercicio, NEW.docu_tipo, NEW.docu_nro)
                    AND EXISTS (SELECT 1 FROM pg_class c JOIN pg_roles r ON r.oid = c.relowner
                                 WHERE c.oid = TG_RELID AND r.rolname = current_user);
  END IF;
  IF v_anulado_antes AND NEW.estado <> 'D' THEN
    RAISE EXCEPTION '% está anulado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está anulado.';
  END IF;
  IF v_confirmado_antes
     AND (NEW.estado, NEW.origen_tipo_dep, NEW.origen_nro_dep)
         IS DISTINCT FROM (OLD.estado, OLD.origen_tipo_dep, OLD.origen_nro_dep)
     AND NOT v_terminando THEN
    RAISE EXCEPTION '% está en un depósito confirmado', v_nombre
      USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está en un depósito (Confirmado o A confirmar).';
  END IF;
  IF NEW.estado = 'D' AND NOT v_anulado_antes THEN
    IF (v_depositado OR v_depositado_antes) AND NOT (v_terminando AND NOT v_depositado) THEN
      RAISE EXCEPTION '% está en un depósito: no se anula', v_nombre
        USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está en un depósito (Confirmado o A confirmar).';
    END IF;
    IF v_conciliado OR v_conciliado_antes THEN
      RAISE EXCEPTION '% está conciliado: no se anula', v_nombre
        USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está CONCILIADO.';
    END IF;
  END IF;
  -- An annulled voucher takes no deposit and no part of a reconciliation
  -- (mark, date or statement); the annulment's own mark stays free.
  IF NEW.estado = 'D'
     AND ((v_depositado AND (v_entra OR NOT v_depositado_antes))
          OR (v_conciliado AND (v_entra OR NEW.conciliado IS DISTINCT FROM OLD.conciliado))
          OR (NEW.fecha_concilia IS NOT NULL AND (v_entra OR NEW.fecha_concilia IS DISTINCT FROM OLD.fecha_concilia))
          OR (NEW.nro_resumen IS NOT NULL AND (v_entra OR NEW.nro_resumen IS DISTINCT FROM OLD.nro_resumen))) THEN
    RAISE EXCEPTION '% está anulado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está anulado.';
  END IF;
  -- A voucher of an annulled document: its annulment gave its amount back
  -- already, so no voucher in force enters it and none of its vouchers
  -- enters a deposit. The document is read as committed: its annulment
  -- locks the vouchers after its own row, so one that comes later sees
  -- this change.
  IF v_reim AND ((v_depositado AND NOT v_depositado_antes) OR (v_entra AND NEW.estado <> 'D'))
     AND EXISTS (SELECT 1 FROM reim_quimbalda d
                  WHERE d.ejercicio = NEW.ejercicio AND d.docu_tipo = NEW.docu_tipo AND d.docu_nro = NEW.docu_nro
                    AND d.estado = 'A') THEN
    RAISE EXCEPTION '% está anulado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está anulado.';
  END IF;
  IF NEW.fecha_anul::date < NEW.fecha_de_registro::date
     AND (v_entra OR (NEW.fecha_anul, NEW.fecha_de_registro) IS DISTINCT FROM (OLD.fecha_anul, OLD.fecha_de_registro)) THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del comprobante % % (%)', NEW.fecha_anul::date,
      NEW.origen_tipo, NEW.origen_nro, NEW.fecha_de_registro::date
      USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del registro del comprobante';
  END IF;
  RETURN NEW;
END
$$;
