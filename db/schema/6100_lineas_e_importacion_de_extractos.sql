-- Statement lines entered by hand and statements taken from the bank's
-- statement file: what a line may hold once it is reconciled, and the four
-- import routines. The file formats are in docs/formatos-de-extracto.md.

CREATE TRIGGER conciliado_no_cambia BEFORE UPDATE OR DELETE ON qmb_resumenes_bancarios_mov
  FOR EACH ROW EXECUTE FUNCTION qmb_resumen_mov_conciliado();

-- A line moves money on one side only. Rows written before this rule are
-- not checked again.
ALTER TABLE qmb_resumenes_bancarios_mov
  ADD CONSTRAINT qmb_resumenes_bancarios_mov_un_lado CHECK ((debito > 0) <> (credito > 0)) NOT VALID;

-- ---------------------------------------------------------------------------
-- Import of statement files. Every routine works on the caller's own rows of
-- the work tables (row security) and either does all its work or none: a
-- result code other than 0 leaves the statement as it was.

