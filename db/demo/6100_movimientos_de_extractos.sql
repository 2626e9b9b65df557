-- The movement types of the main account's bank as its statement files with
-- descriptions name them (IMP_EXT_V2, IMP_EXT_TXT_V2): the text that opens
-- the description is the bank's abbreviation, cut out where task 200 says.
-- The demo files in db/demo/extractos import into a new statement of
-- 111210001 for February 2026 (docs/formatos-de-extracto.md).
INSERT INTO qmb_tipo_movimientos_conc (codigo, descripcion, abrev_bancaria, codbanco, comprob_tipo) VALUES
  ('E01', 'Cheque pagado (extracto con descripción)', 'CHEQUE PAGADO', '011', 'CHQ'),
  ('E02', 'Transferencia emitida (extracto con descripción)', 'TRANSF. EMITIDA', '011', 'TRD'),
  ('E03', 'Depósito en efectivo (extracto con descripción)', 'DEPOSITO EFECTIVO', '011', 'DEP'),
  ('E04', 'Impuesto a los débitos y créditos (extracto con descripción)', 'IMPUESTO DEB/CRED', '011', 'IMP');
