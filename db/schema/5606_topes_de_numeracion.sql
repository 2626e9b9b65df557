-- A numbering domain cannot be pushed past what the column it numbers
-- holds. Pushed there (CANC_OP\2026 to 99,999,999), its next number would
-- not fit egresos.nro_cance and numbering would stop for every user. Each
-- kind of domain (the name before "\", the year after it) may have its
-- bound here, taken from the column's precision: the domain moves one step
-- at a time up to the bound (every number that fits is handed out), but a
-- jump to the bound or past it is refused with a message and nothing
-- changes. A domain of a kind without a row has no bound.
CREATE TABLE topes_numeracion (
  prefijo varchar(60)  PRIMARY KEY,
  tabla   varchar(60)  NOT NULL,
  columna varchar(60)  NOT NULL,
  tope    numeric(15)  NOT NULL CHECK (tope > 0)
);
COMMENT ON TABLE topes_numeracion IS 'Mayor número que admite la columna que numera cada clase de dominio';

INSERT INTO topes_numeracion (prefijo, tabla, columna, tope)
SELECT d.prefijo, d.tabla, d.columna, 10 ^ (c.numeric_precision - coalesce(c.numeric_scale, 0)) - 1
  FROM (VALUES ('CANC_OP', 'egresos', 'nro_cance'), ('REPA', 'ingresos', 'docu_nro')) d (prefijo, tabla, columna)
  JOIN information_schema.columns c
    ON c.table_schema = 'owner_nalvo' AND c.table_name = d.tabla AND c.column_name = d.columna
 WHERE c.numeric_precision IS NOT NULL;

CREATE TRIGGER secuencias_con_tope AFTER UPDATE ON secuencias
  FOR EACH ROW WHEN (NEW.valor > OLD.valor + 1)
  EXECUTE FUNCTION secuencias_con_tope();
CREATE TRIGGER secuencias_nuevas_con_tope AFTER INSERT ON secuencias
  FOR EACH ROW EXECUTE FUNCTION secuencias_con_tope();
