-- aplicar antes de: 0501_acceso.sql

-- The daily check of accounting entries. Rules: an entry has errors when
-- it has no lines or when its lines' debits and credits differ. p_ejercicio
-- 0 checks every fiscal year, another value only that one. Answers 1 when
-- some entry has errors, else 0; a schema without the accounting tables
-- has nothing to check.
CREATE OR REPLACE FUNCTION VALIDA_ASIENTOS_INICIO(p_ejercicio integer) RETURNS integer
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  hay boolean;
BEGIN
  IF to_regclass('owner_nalvo.asientos') IS NULL OR to_regclass('owner_nalvo.asientos_reng') IS NULL THEN
    RETURN 0;
  END IF;
  EXECUTE
    'SELECT EXISTS (
       SELECT 1
         FROM owner_nalvo.asientos a
         LEFT JOIN owner_nalvo.asientos_reng r ON r.ejercicio = a.ejercicio AND r.asiento = a.asiento
        WHERE $1 = 0 OR a.ejercicio = $1
        GROUP BY a.ejercicio, a.asiento
       HAVING COUNT(r.asiento) = 0
           OR COALESCE(SUM(r.importe_debe), 0) <> COALESCE(SUM(r.importe_haber), 0))'
    INTO hay USING p_ejercicio;
  RETURN CASE WHEN hay THEN 1 ELSE 0 END;
END
$$;
