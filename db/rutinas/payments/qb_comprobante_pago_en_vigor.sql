-- aplicar antes de: 8600_comprobantes_anulados_fuera_de_depositos.sql

-- A payment voucher as states a row does not leave: one annulled (3
-- replaced, 4 with its cancellation) stays as it was annulled and is never
-- reconciled (mark, date or statement); one reconciled (the mark 'A' or
-- 'M', with or without its date) is never annulled; one annulled or
-- reconciled is not deleted, and a change of key is judged as the old row
-- leaving and a new one entering. One in a transfer order the bank has not
-- rejected is not annulled (the bank may still pay it, and its replacement
-- would pay the supplier twice), and a voucher of an annulled cancellation
-- is not registered after the cancellation's annulment. Whoever writes;
-- `Anular_Comprobante` and `Anula_Cancelacion_OP` refuse first with the
-- same messages. Only the change is judged: a row written before this rule
-- keeps what it held.
CREATE OR REPLACE FUNCTION qb_comprobante_pago_en_vigor() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_entra boolean := TG_OP = 'INSERT'
                     OR (TG_OP = 'UPDATE' AND (NEW.ejercicio, NEW.nro_orden) IS DISTINCT FROM (OLD.ejercicio, OLD.nro_orden));
  v_anulado_antes boolean := false;
  v_conciliado_antes boolean := false;
  v_conciliado boolean;
  v_nombre text;
  v_anulacion date;
BEGIN
  IF TG_OP <> 'INSERT' THEN
    v_nombre := format('El comprobante %s %s', OLD.origen_tipo, OLD.origen_nro);
    v_anulado_antes := OLD.estado IN (3, 4);
    v_conciliado_antes := coalesce(OLD.conciliado IN ('A', 'M'), false);
    IF TG_OP = 'DELETE' OR v_entra THEN
      IF v_anulado_antes THEN
        RAISE EXCEPTION '% está anulado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está anulado.';
      END IF;
      IF v_conciliado_antes THEN
        RAISE EXCEPTION '% está conciliado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está CONCILIADO.';
      END IF;
      IF TG_OP = 'DELETE' THEN
        RETURN OLD;
      END IF;
      v_anulado_antes := false;
      v_conciliado_antes := false;
    END IF;
  END IF;

  v_nombre := format('El comprobante %s %s', NEW.origen_tipo, NEW.origen_nro);
  v_conciliado := coalesce(NEW.conciliado IN ('A', 'M'), false);
  IF v_anulado_antes AND NEW.estado IS DISTINCT FROM OLD.estado THEN
    RAISE EXCEPTION '% está anulado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está anulado.';
  END IF;
  IF NEW.estado IN (3, 4) AND NOT v_anulado_antes THEN
    IF v_conciliado OR v_conciliado_antes THEN
      RAISE EXCEPTION '% está conciliado: no se anula', v_nombre
        USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está CONCILIADO.';
    END IF;
    IF NEW.nro_otb IS NOT NULL AND coalesce(btrim(NEW.rechazo_banco_otb), '') = '' THEN
      RAISE EXCEPTION '% está en la orden de transferencia %', v_nombre, NEW.nro_otb
        USING ERRCODE = 'QA184',
              DETAIL = format('El comprobante %s %s está en la orden de transferencia %s: anúlelo con el rechazo del banco.',
                              NEW.origen_tipo, NEW.origen_nro, NEW.nro_otb);
    END IF;
  END IF;
  IF NEW.estado IN (3, 4)
     AND ((v_conciliado AND (v_entra OR NEW.conciliado IS DISTINCT FROM OLD.conciliado))
          OR (NEW.fecha_concilia IS NOT NULL AND (v_entra OR NEW.fecha_concilia IS DISTINCT FROM OLD.fecha_concilia))
          OR (NEW.nro_resumen IS NOT NULL AND (v_entra OR NEW.nro_resumen IS DISTINCT FROM OLD.nro_resumen))) THEN
    RAISE EXCEPTION '% está anulado', v_nombre USING ERRCODE = 'QA184', DETAIL = v_nombre || ' está anulado.';
  END IF;
  -- Its annulment is never dated before its registration: the replaced
  -- voucher's day (comprobantes_anulados), the cancellation's annulment.
  IF NEW.estado IN (3, 4)
     AND (v_entra OR NOT v_anulado_antes OR NEW.fecha_de_registro IS DISTINCT FROM OLD.fecha_de_registro) THEN
    v_anulacion := CASE WHEN NEW.estado = 3
                     THEN (SELECT a.fecha_anul::date FROM comprobantes_anulados a
                            WHERE a.ejercicio = NEW.ejercicio AND a.nro_orden = NEW.nro_orden)
                     ELSE (SELECT e.fecha_anula::date FROM egresos e
                            WHERE e.ejercicio = NEW.ejercicio AND e.nro_cance = NEW.nro_cance AND e.estado = 'A') END;
    IF v_anulacion < NEW.fecha_de_registro::date AND NEW.estado = 3 THEN
      RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del comprobante % (%)', v_anulacion,
        NEW.nro_orden, NEW.fecha_de_registro::date
        USING ERRCODE = 'QA182', DETAIL = 'una fecha de anulación no menor que la de registro del comprobante';
    END IF;
    IF v_anulacion < NEW.fecha_de_registro::date THEN
      RAISE EXCEPTION 'La fecha de anulación % es anterior al último registro de la cancelación % (%)', v_anulacion,
        NEW.nro_cance, NEW.fecha_de_registro::date
        USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del último registro';
    END IF;
  END IF;
  RETURN NEW;
END
$$;
