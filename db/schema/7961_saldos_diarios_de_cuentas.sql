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

