-- The accounts' daily totals, so that the cash book's balance brought
-- forward does not read the whole year each time.
--
-- The cash book of a day late in the year sums every treasury line of the
-- year before that day: 1.2 million lines at a volume of a million
-- vouchers, each met with its entry's header, since the date and the state
-- of a line are its entry's. No index spares that join (the date is not on
-- the line), and its plain sum alone takes about two seconds on a loaded
-- server. The totals by account and day make it a read of a few thousand
-- rows.
--
-- qmb_saldos_diarios holds, per year, account and day of the entry
-- (fech_asien's date), whether the entry is confirmed (est_asien 'C') and
-- the line's reference kind as the books' rules tell them apart ('APERT',
-- 'CIERR', '' for any other), the sums of the debits and the credits.
--
-- Rules:
--   * Every writer keeps it, in the same transaction: the triggers below
--     fire for every INSERT, DELETE and TRUNCATE of entry lines, for every
--     UPDATE of a line's year, entry, account, amounts or reference kind,
--     and for every UPDATE of an entry's year, date or state. They fire
--     ALWAYS, also for the bulk writers that run with
--     session_replication_role = replica (the volume generator).
--   * Writers only add rows: a change adds its difference (the new
--     lines' sums, the removed lines' sums negated). No writer ever waits
--     for another on a shared row, and no two saves can deadlock on it.
--     The rows of a key are merged later by qmb_compactar_saldos_diarios,
--     which the readers run; a key's sums are the sums of its rows.
--   * The marks of the bank reconciliation (conciliado, fecha_concilia,
--     nro_resumen) do not fire anything.
-- Written only by these routines (SECURITY DEFINER); program users read it.

CREATE TABLE qmb_saldos_diarios (
  ejercicio  numeric(4)  NOT NULL,
  cuenta     varchar(20) NOT NULL,
  fecha      date        NOT NULL,
  confirmado boolean     NOT NULL,
  clase      varchar(5)  NOT NULL,
  debe       numeric     NOT NULL,
  haber      numeric     NOT NULL
);
CREATE INDEX qmb_saldos_diarios_cuenta ON qmb_saldos_diarios (ejercicio, cuenta, fecha)
  INCLUDE (confirmado, clase, debe, haber);

-- The reference kind of a line as the books tell it apart.
CREATE FUNCTION qmb_clase_saldo_diario(p_tipo_ref text) RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN p_tipo_ref IN ('APERT', 'CIERR') THEN p_tipo_ref ELSE '' END::varchar
$$;

-- Inserted or deleted lines (the statement's transition table, "lineas"
-- in both triggers): their sums, with the sign of the change, by the key of
-- their entries as they are now.
CREATE FUNCTION qmb_saldos_diarios_lineas() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_signo integer := CASE TG_OP WHEN 'INSERT' THEN 1 ELSE -1 END;
BEGIN
  INSERT INTO qmb_saldos_diarios (ejercicio, cuenta, fecha, confirmado, clase, debe, haber)
  SELECT l.ejercicio, l.cuenta, a.fech_asien::date, a.est_asien = 'C', qmb_clase_saldo_diario(l.tipo_ref),
         v_signo * sum(l.importe_debe), v_signo * sum(l.importe_haber)
    FROM lineas l
    JOIN asientos a ON a.ejercicio = l.ejercicio AND a.asiento = l.asiento
   GROUP BY 1, 2, 3, 4, 5;
  RETURN NULL;
END
$$;

-- A line whose year, entry, account, amounts or reference kind changed:
-- its old sums out, its new sums in.
CREATE FUNCTION qmb_saldos_diarios_linea() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  INSERT INTO qmb_saldos_diarios (ejercicio, cuenta, fecha, confirmado, clase, debe, haber)
  SELECT OLD.ejercicio, OLD.cuenta, a.fech_asien::date, a.est_asien = 'C', qmb_clase_saldo_diario(OLD.tipo_ref),
         -OLD.importe_debe, -OLD.importe_haber
    FROM asientos a WHERE a.ejercicio = OLD.ejercicio AND a.asiento = OLD.asiento
  UNION ALL
  SELECT NEW.ejercicio, NEW.cuenta, a.fech_asien::date, a.est_asien = 'C', qmb_clase_saldo_diario(NEW.tipo_ref),
         NEW.importe_debe, NEW.importe_haber
    FROM asientos a WHERE a.ejercicio = NEW.ejercicio AND a.asiento = NEW.asiento;
  RETURN NULL;
END
$$;

-- An entry whose date or state changed: its lines' sums move from the old
-- day and state to the new ones.
CREATE FUNCTION qmb_saldos_diarios_asiento() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  INSERT INTO qmb_saldos_diarios (ejercicio, cuenta, fecha, confirmado, clase, debe, haber)
  SELECT x.ejercicio, r.cuenta, x.fecha, x.confirmado, qmb_clase_saldo_diario(r.tipo_ref),
         x.signo * sum(r.importe_debe), x.signo * sum(r.importe_haber)
    FROM (VALUES (OLD.ejercicio, OLD.fech_asien::date, OLD.est_asien = 'C', -1),
                 (NEW.ejercicio, NEW.fech_asien::date, NEW.est_asien = 'C', 1)) x (ejercicio, fecha, confirmado, signo)
    JOIN asientos_reng r ON r.ejercicio = OLD.ejercicio AND r.asiento = OLD.asiento
   GROUP BY x.ejercicio, r.cuenta, x.fecha, x.confirmado, qmb_clase_saldo_diario(r.tipo_ref), x.signo;
  RETURN NULL;
END
$$;

CREATE FUNCTION qmb_saldos_diarios_vaciar() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  DELETE FROM qmb_saldos_diarios;
  RETURN NULL;
END
$$;

CREATE TRIGGER qmb_saldos_diarios_alta AFTER INSERT ON asientos_reng
  REFERENCING NEW TABLE AS lineas FOR EACH STATEMENT EXECUTE FUNCTION qmb_saldos_diarios_lineas();
CREATE TRIGGER qmb_saldos_diarios_baja AFTER DELETE ON asientos_reng
  REFERENCING OLD TABLE AS lineas FOR EACH STATEMENT EXECUTE FUNCTION qmb_saldos_diarios_lineas();
CREATE TRIGGER qmb_saldos_diarios_cambio AFTER UPDATE OF ejercicio, asiento, cuenta, importe_debe, importe_haber, tipo_ref
  ON asientos_reng FOR EACH ROW
  WHEN (OLD.ejercicio IS DISTINCT FROM NEW.ejercicio OR OLD.asiento IS DISTINCT FROM NEW.asiento
        OR OLD.cuenta IS DISTINCT FROM NEW.cuenta OR OLD.importe_debe IS DISTINCT FROM NEW.importe_debe
        OR OLD.importe_haber IS DISTINCT FROM NEW.importe_haber
        OR qmb_clase_saldo_diario(OLD.tipo_ref) IS DISTINCT FROM qmb_clase_saldo_diario(NEW.tipo_ref))
  EXECUTE FUNCTION qmb_saldos_diarios_linea();
CREATE TRIGGER qmb_saldos_diarios_vaciado AFTER TRUNCATE ON asientos_reng
  FOR EACH STATEMENT EXECUTE FUNCTION qmb_saldos_diarios_vaciar();
CREATE TRIGGER qmb_saldos_diarios_asiento AFTER UPDATE OF ejercicio, fech_asien, est_asien ON asientos
  FOR EACH ROW
  WHEN (OLD.ejercicio IS DISTINCT FROM NEW.ejercicio OR OLD.fech_asien::date IS DISTINCT FROM NEW.fech_asien::date
        OR (OLD.est_asien = 'C') IS DISTINCT FROM (NEW.est_asien = 'C'))
  EXECUTE FUNCTION qmb_saldos_diarios_asiento();
ALTER TABLE asientos_reng ENABLE ALWAYS TRIGGER qmb_saldos_diarios_alta;
ALTER TABLE asientos_reng ENABLE ALWAYS TRIGGER qmb_saldos_diarios_baja;
ALTER TABLE asientos_reng ENABLE ALWAYS TRIGGER qmb_saldos_diarios_cambio;
ALTER TABLE asientos_reng ENABLE ALWAYS TRIGGER qmb_saldos_diarios_vaciado;
ALTER TABLE asientos ENABLE ALWAYS TRIGGER qmb_saldos_diarios_asiento;

-- The totals of the entries already written.
INSERT INTO qmb_saldos_diarios (ejercicio, cuenta, fecha, confirmado, clase, debe, haber)
SELECT r.ejercicio, r.cuenta, a.fech_asien::date, a.est_asien = 'C', qmb_clase_saldo_diario(r.tipo_ref),
       sum(r.importe_debe), sum(r.importe_haber)
  FROM asientos_reng r
  JOIN asientos a ON a.ejercicio = r.ejercicio AND a.asiento = r.asiento
 GROUP BY 1, 2, 3, 4, 5;
ANALYZE qmb_saldos_diarios;

-- Merges the rows of each key of the year that has more than one into a
-- single row (none when its sums are both zero). Only one session merges
-- at a time; another one that asks meanwhile goes on without merging (its
-- reads are right either way: a key's sums are the sums of its rows).
-- Rows added by transactions that have not committed yet are not seen and
-- stay as they are.
CREATE FUNCTION qmb_compactar_saldos_diarios(p_ejercicio numeric) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  IF NOT pg_try_advisory_xact_lock(hashtext('qmb_saldos_diarios'), p_ejercicio::integer) THEN
    RETURN;
  END IF;
  WITH repetidas AS (
    SELECT s.cuenta, s.fecha, s.confirmado, s.clase
      FROM qmb_saldos_diarios s
     WHERE s.ejercicio = p_ejercicio
     GROUP BY 1, 2, 3, 4
    HAVING count(*) > 1 OR (sum(s.debe) = 0 AND sum(s.haber) = 0)
  ), quitadas AS (
    DELETE FROM qmb_saldos_diarios s
     USING repetidas x
     WHERE s.ejercicio = p_ejercicio AND s.cuenta = x.cuenta AND s.fecha = x.fecha
       AND s.confirmado = x.confirmado AND s.clase = x.clase
    RETURNING s.*
  )
  INSERT INTO qmb_saldos_diarios (ejercicio, cuenta, fecha, confirmado, clase, debe, haber)
  SELECT q.ejercicio, q.cuenta, q.fecha, q.confirmado, q.clase, sum(q.debe), sum(q.haber)
    FROM quitadas q
   GROUP BY 1, 2, 3, 4, 5
  HAVING sum(q.debe) <> 0 OR sum(q.haber) <> 0;
END
$$;

-- The cash book's fill (7951_libro_caja_por_periodo.sql), restated whole:
-- the same rows, the balance brought forward now summed from the daily
-- totals (after merging their rows) instead of the year's lines.
CREATE OR REPLACE FUNCTION qmb_llenar_libro_caja(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                                 p_excluir_cierre text, p_incluir_apertura text, p_sintetico boolean)
  RETURNS bigint
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
  -- Plans made for each call's values: the accounts' array is then a
  -- constant, which the server looks rows up in by hash.
  SET plan_cache_mode = force_custom_plan
AS $$
DECLARE
  v_filas bigint;
  v_cuentas varchar[];
  v_anterior numeric;
BEGIN
  IF p_desde IS NULL OR p_hasta IS NULL THEN
    RAISE EXCEPTION 'Falta el rango de fechas del libro caja' USING ERRCODE = 'QA150';
  END IF;
  DELETE FROM tmp_libro_caja WHERE cod_usuario = p_usuario;
  v_cuentas := ARRAY(SELECT l.cuenta FROM lup_cuentas l
                      WHERE l.ejercicio = p_ejercicio AND l.totalizadora = 'N'
                        AND (l.cuenta LIKE '1111%' OR (l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL)));
  -- The balance brought forward: the same lines as the period's below,
  -- dated before it, from their daily totals.
  PERFORM qmb_compactar_saldos_diarios(p_ejercicio);
  SELECT coalesce(sum(s.debe - s.haber), 0) INTO v_anterior
    FROM qmb_saldos_diarios s
   WHERE s.ejercicio = p_ejercicio AND s.cuenta = ANY (v_cuentas) AND s.fecha < p_desde
     AND (s.confirmado OR (p_incluir_apertura = 'S' AND s.clase = 'APERT'))
     AND NOT (p_excluir_cierre = 'S' AND s.clase = 'CIERR');
  WITH movs AS MATERIALIZED (
    SELECT a.fech_asien AS fecha, r.asiento, r.asiento_reng, r.cuenta, r.tipo_ref, r.nro_ref,
           coalesce(substr(a.encabezado, 1, 200), 'Asiento ' || r.asiento)::varchar AS descripcion,
           r.importe_debe AS ingreso, r.importe_haber AS egreso
      FROM asientos a
      JOIN asientos_reng r ON r.ejercicio = a.ejercicio AND r.asiento = a.asiento
     WHERE a.ejercicio = p_ejercicio AND a.fech_asien >= p_desde AND a.fech_asien < p_hasta + 1
       AND r.cuenta = ANY (v_cuentas)
       AND (a.est_asien = 'C' OR (p_incluir_apertura = 'S' AND r.tipo_ref = 'APERT'))
       AND NOT (p_excluir_cierre = 'S' AND coalesce(r.tipo_ref, '') = 'CIERR')
  ), filas AS (
    -- The balance brought forward, only when the period has movements (an
    -- empty period leaves no row: the caller says there is nothing to print).
    SELECT 0 AS clase, p_desde::timestamp AS fecha, NULL::numeric AS asiento, NULL::numeric AS asiento_reng,
           NULL::varchar AS docu_tipo, NULL::numeric AS docu_nro, NULL::varchar AS cuenta,
           'Saldo anterior'::varchar AS descripcion, 0::numeric AS ingreso, 0::numeric AS egreso,
           v_anterior AS importe
     WHERE EXISTS (SELECT 1 FROM movs)
    UNION ALL
    SELECT 1, m.fecha, m.asiento, m.asiento_reng, m.tipo_ref,
           CASE WHEN m.nro_ref ~ '^[0-9]{1,10}$' THEN m.nro_ref::numeric END, m.cuenta, m.descripcion,
           m.ingreso, m.egreso, m.ingreso - m.egreso
      FROM movs m
     WHERE NOT p_sintetico
    UNION ALL
    SELECT 1, m.fecha, NULL, NULL, m.tipo_ref, NULL, NULL,
           'Movimientos ' || coalesce(m.tipo_ref, 'sin tipo') || ' del día (' || count(*) || ')',
           sum(m.ingreso), sum(m.egreso), sum(m.ingreso - m.egreso)
      FROM movs m
     WHERE p_sintetico
     GROUP BY m.fecha, m.tipo_ref
  )
  INSERT INTO tmp_libro_caja (cod_usuario, nro_orden, ejercicio, fecha, docu_tipo, docu_nro, cuenta, descripcion,
                              ingreso, egreso, saldo)
  SELECT p_usuario, row_number() OVER w, p_ejercicio, f.fecha, f.docu_tipo, f.docu_nro, f.cuenta, f.descripcion,
         f.ingreso, f.egreso, sum(f.importe) OVER (w ROWS UNBOUNDED PRECEDING)
    FROM filas f
  WINDOW w AS (ORDER BY f.clase, f.fecha, f.asiento, f.asiento_reng, f.docu_tipo);
  GET DIAGNOSTICS v_filas = ROW_COUNT;
  RETURN v_filas;
END;
$$;
