-- aplicar antes de: 8600_comprobantes_anulados_fuera_de_depositos.sql

-- A retention document is annulled ('A') only while none of its vouchers
-- is in a deposit or reconciled (its annulment annuls them: 20184, message
-- 447 with the reason), and never on a day before its registration (its
-- reversal would be booked before what it reverses, and the books would
-- show for those days money the account never had; 20182, message 169, as
-- the cancellation's annulment). The vouchers are locked after the
-- document, the order every flow takes them in, so a deposit or a mark
-- another clerk is writing is waited for and then seen.
CREATE OR REPLACE FUNCTION qb_reim_anulacion_en_regla() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_motivo text;
BEGIN
  IF NEW.fecha_anula::date < NEW.fecha_de_registro::date
     AND (TG_OP = 'INSERT'
          OR (NEW.fecha_anula, NEW.fecha_de_registro) IS DISTINCT FROM (OLD.fecha_anula, OLD.fecha_de_registro)) THEN
    RAISE EXCEPTION 'La fecha de anulación % es anterior al registro del REIM % (%)', NEW.fecha_anula::date,
      NEW.docu_nro, NEW.fecha_de_registro::date
      USING ERRCODE = 'QA182', DETAIL = 'una fecha mayor o igual que la del registro del REIM';
  END IF;
  IF NEW.estado = 'A' AND (TG_OP = 'INSERT' OR OLD.estado <> 'A') THEN
    SELECT CASE
             WHEN bool_or(v.estado IN ('A', 'C') OR v.origen_tipo_dep IS NOT NULL OR v.origen_nro_dep IS NOT NULL)
               THEN 'Existen comprobantes Confirmados o A confirmar.'
             WHEN bool_or(v.conciliado IN ('A', 'M'))
               THEN 'Existen comprobantes CONCILIADOS'
           END
      INTO v_motivo
      FROM (SELECT c.estado, c.origen_tipo_dep, c.origen_nro_dep, c.conciliado, c.fecha_concilia
              FROM comprobantes_reim c
             WHERE c.ejercicio = NEW.ejercicio AND c.docu_tipo = NEW.docu_tipo AND c.docu_nro = NEW.docu_nro
             ORDER BY c.ejercicio, c.docu_tipo, c.docu_nro, c.cod_ret, c.cuenta, c.origen_tipo, c.origen_nro, c.orden
               FOR SHARE) v;
    IF v_motivo IS NOT NULL THEN
      RAISE EXCEPTION 'El REIM % no se anula: %', NEW.docu_nro, v_motivo USING ERRCODE = 'QA184', DETAIL = v_motivo;
    END IF;
  END IF;
  RETURN NEW;
END
$$;
