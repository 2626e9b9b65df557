-- An account's parent and a jurisdiction's parent exist while rows hang
-- from them, held by the tables for every writer (the chart and the
-- jurisdictions windows, the routines, psql).
--
-- An account's parent is the one it names (cta_padre, in its year): the
-- chart's add writes the node it was added under, and the program reads
-- the bank data and the tree's chains through it. A jurisdiction's parent
-- follows from its code: the code with its last segment that is not zeros
-- set to zeros (1110109001 hangs from 1110109000, 1120000001 from
-- 1120000000, 1110100000 from 1110000000); a code of one segment has none.
--
-- A database that already holds a row whose parent is missing is not
-- mended by guessing a parent: the run stops and names every such row, so
-- the administrator adds the parent or deletes the row, and runs again.

ALTER TABLE jurisdicciones ADD COLUMN jurisdiccion_madre varchar(10) GENERATED ALWAYS AS (
  NULLIF(CASE WHEN substr(jurisdiccion, 8, 3) <> '000' THEN left(jurisdiccion, 7) || '000'
              WHEN substr(jurisdiccion, 6, 2) <> '00' THEN left(jurisdiccion, 5) || '00000'
              WHEN substr(jurisdiccion, 4, 2) <> '00' THEN left(jurisdiccion, 3) || '0000000'
              WHEN substr(jurisdiccion, 3, 1) <> '0' THEN left(jurisdiccion, 2) || '00000000'
              WHEN substr(jurisdiccion, 2, 1) <> '0' THEN left(jurisdiccion, 1) || '000000000'
         END, '0000000000')) STORED;
CREATE INDEX jurisdicciones_madre ON jurisdicciones (jurisdiccion_madre);

DO $$
DECLARE
  cuentas text;
  jurisdicciones text;
BEGIN
  SELECT string_agg(format('%s %s (falta %s)', h.ejercicio, h.cuenta, h.cta_padre), ', '
                    ORDER BY h.ejercicio, h.cuenta)
    INTO cuentas
    FROM lup_cuentas h
   WHERE h.cta_padre IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM lup_cuentas p WHERE p.ejercicio = h.ejercicio AND p.cuenta = h.cta_padre);
  SELECT string_agg(format('%s (falta %s)', h.jurisdiccion, h.jurisdiccion_madre), ', ' ORDER BY h.jurisdiccion)
    INTO jurisdicciones
    FROM jurisdicciones h
   WHERE h.jurisdiccion_madre IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM jurisdicciones p WHERE p.jurisdiccion = h.jurisdiccion_madre);
  IF cuentas IS NOT NULL OR jurisdicciones IS NOT NULL THEN
    RAISE EXCEPTION '%', concat_ws('; ',
        'Cuentas cuya cuenta madre (cta_padre) no existe en su ejercicio: ' || cuentas,
        'Jurisdicciones cuya jurisdicción madre no existe: ' || jurisdicciones)
      USING HINT = 'Agregue cada cuenta o jurisdicción madre que falta (una jurisdicción madre, como grupo no '
                   'seleccionable), o corrija cta_padre, o borre la fila que depende de ella; luego vuelva a '
                   'aplicar los scripts.';
  END IF;
END
$$;

CREATE TRIGGER lup_cuentas_madre AFTER INSERT OR UPDATE OF ejercicio, cuenta, cta_padre OR DELETE ON lup_cuentas
  FOR EACH ROW EXECUTE FUNCTION lup_cuentas_madre();
CREATE TRIGGER jurisdicciones_madre AFTER INSERT OR UPDATE OF jurisdiccion OR DELETE ON jurisdicciones
  FOR EACH ROW EXECUTE FUNCTION jurisdicciones_madre();
