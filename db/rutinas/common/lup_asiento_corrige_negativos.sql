-- aplicar antes de: 0401_asientos.sql

-- LUP_ASIENTO_CORRIGE_NEGATIVOS(ejercicio, asiento): called by the program
-- after it writes the lines of an entry, inside the caller's transaction.
-- Rules:
--   * A line with a negative amount on either side is turned into the same
--     movement with positive amounts: its net (debe - haber) goes to the
--     debit side when positive and to the credit side when negative. The
--     net of every line, and so the balance of the entry, is unchanged.
--   * The entry must exist: otherwise application error 20140.
--   * Afterwards the entry must balance (total debe = total haber):
--     otherwise application error 20141 and nothing is changed.
--   * It never commits; a failure undoes only its own work.
CREATE OR REPLACE PROCEDURE lup_asiento_corrige_negativos(p_ejercicio numeric, p_asiento numeric)
LANGUAGE plpgsql
SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_debe  numeric;
  v_haber numeric;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM asientos WHERE ejercicio = p_ejercicio AND asiento = p_asiento) THEN
    RAISE EXCEPTION 'No existe el asiento % del ejercicio %', p_asiento, p_ejercicio
      USING ERRCODE = 'QA140';
  END IF;

  UPDATE asientos_reng
     SET importe_debe  = greatest(importe_debe - importe_haber, 0),
         importe_haber = greatest(importe_haber - importe_debe, 0)
   WHERE ejercicio = p_ejercicio
     AND asiento = p_asiento
     AND (importe_debe < 0 OR importe_haber < 0);

  SELECT coalesce(sum(importe_debe), 0), coalesce(sum(importe_haber), 0)
    INTO v_debe, v_haber
    FROM asientos_reng
   WHERE ejercicio = p_ejercicio AND asiento = p_asiento;
  IF v_debe <> v_haber THEN
    RAISE EXCEPTION 'El asiento % del ejercicio % no balancea (debe %, haber %)',
      p_asiento, p_ejercicio, v_debe, v_haber
      USING ERRCODE = 'QA141';
  END IF;
END
$$;
