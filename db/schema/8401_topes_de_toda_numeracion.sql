-- Every kind of numbering domain has its bound, and no step passes it.
--
-- 5606 gave a bound to two kinds and checked only jumps: a domain pushed to
-- one short of its bound then went past it by single steps (the one-step
-- increment fired nothing), and CANC_OP\2026 reached 100,000,000 for a
-- numeric(8,0) column. Now each domain carries its bound in a column of
-- its own (`tope`, set from topes_numeracion when the domain is made), so
-- the trigger's condition, evaluated without calling any routine, also
-- catches the step past it; the ordinary increment below the bound still
-- runs no routine. A jump to the bound or past it is refused as before;
-- the bound itself is reached only by a single step, and no step goes past
-- it. Only the administrators' change of topes_numeracion moves a bound.

-- The kinds, by the name before the first "\": the column each numbers.
-- The origin domains ("OB\2026", "EB\CANCE\2026": the last number of an
-- origin type) number the vouchers' and deposits' origen_nro.
INSERT INTO topes_numeracion (prefijo, tabla, columna, tope)
SELECT d.prefijo, d.tabla, d.columna, 10 ^ (c.numeric_precision - coalesce(c.numeric_scale, 0)) - 1
  FROM (VALUES ('ASIENTO_LUP', 'asientos', 'asiento'),
               ('BENEFICIARIO', 'beneficiarios', 'cod_ben'),
               ('CESIONARIO', 'cesionarios', 'cod_ces'),
               ('EMBARGO', 'embargos', 'cod_emb'),
               ('DEUDA_EJ', 'qmb_deuda_cab', 'numero'),
               ('EAIF', 'qmb_ahorro_cab', 'numero'),
               ('MOV_BANCARIOS', 'qmb_resumenes_bancarios', 'numero'),
               ('NRO_REC', 'qmb_depositos_garantias', 'nro_rec'),
               ('NRO_RES', 'qmb_depositos_garantias', 'nro_res'),
               ('QMB', 'ingresos', 'docu_nro'),
               ('RECIBODOYVAL', 'tmp_recibodocuyval', 'nro'),
               ('TRAN', 'comprobantes_tran', 'docu_nro')
        UNION ALL
        SELECT o.codigo, 'comprobantes', 'origen_nro' FROM tipo_de_origenes o) d (prefijo, tabla, columna)
  JOIN information_schema.columns c
    ON c.table_schema = 'owner_nalvo' AND c.table_name = d.tabla AND c.column_name = d.columna
 WHERE c.numeric_precision IS NOT NULL
ON CONFLICT (prefijo) DO NOTHING;

-- A domain of a kind without a row is bounded by its own column.
ALTER TABLE secuencias ADD COLUMN tope numeric(15) NOT NULL DEFAULT 999999999999999;
COMMENT ON COLUMN secuencias.tope IS 'Mayor número que admite la columna que numera el dominio';

-- Backfill before the guard sees the column (an administrator's script: the
-- guards that keep domains from going back are not concerned).
UPDATE secuencias SET tope = qb_tope_de_dominio(dominio) WHERE tope IS DISTINCT FROM qb_tope_de_dominio(dominio);

DROP TRIGGER secuencias_con_tope ON secuencias;
CREATE TRIGGER secuencias_con_tope AFTER UPDATE ON secuencias
  FOR EACH ROW WHEN (NEW.valor > OLD.valor + 1 OR NEW.valor > NEW.tope OR NEW.tope IS DISTINCT FROM OLD.tope)
  EXECUTE FUNCTION secuencias_con_tope();
CREATE TRIGGER secuencias_toman_su_tope BEFORE INSERT ON secuencias
  FOR EACH ROW EXECUTE FUNCTION secuencias_toman_su_tope();

CREATE TRIGGER topes_numeracion_a_dominios AFTER INSERT OR UPDATE OR DELETE ON topes_numeracion
  FOR EACH STATEMENT EXECUTE FUNCTION topes_numeracion_a_dominios();
