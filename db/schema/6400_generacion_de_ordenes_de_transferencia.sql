-- Transfer-order batches: the generators the batch window calls per bank
-- export code, the loaders a code names in st_carga, the accumulation the
-- note to the bank reads, and the long date of the note.
--
-- Every generator works inside the caller's open transaction and either
-- writes one whole batch or nothing:
--   * it takes the year's numbering lock (an advisory lock of the
--     transaction, so the batch number is free until the window commits or
--     rolls back); another generation of the same year waits for it up to
--     five seconds and then answers that the numbering is busy;
--   * it locks the paying account's pending transfer vouchers of its
--     origin type: in no batch (nro_otb NULL), as the treasury wrote them
--     (estado 1, so neither annulled nor replaced), their cancellation not
--     annulled, dated no later than the issue date;
--   * it writes the batch in formulario_otb numbered one above the year's
--     highest, stamps nro_otb on those vouchers, and answers 'N'.
-- Any other answer is a text for the clerk (no pending transfers, a bad
-- date, a busy numbering); then nothing was written.
--
-- Which vouchers each export code takes (origen_tipo of comprobantes):
--   OB_BP, OB_OB, OB_BLR, OB_BN  'OB'     (Qmb_Generar_OTB_V2_BP / _V2)
--   OBBPJ                        'OBBPJ'  (Qmb_Generar_OTB_V3, given the code)
--   OB_BSF                       'BSF'    (Qmb_Generar_OTB_BSF_V2)
--   OB_IN                        'INT'    (loader QMB_CARGA_EXPOR_INTER)
--   OB_BEC                       'BEC'    (loader QMB_CARGA_EXPOR_BECAS), and
--                                         only those dated inside the
--                                         payment period
-- The read-back views (qmb_vis_otb, _otb3, _otb_bsf, _otb_int, _otb_bec)
-- select the same origin types.

-- The loaders a bank export code may name in st_carga. The batch window
-- calls a code's loader only when its name is registered here and the
-- schema has a procedure of that name (compared without regard to case).
CREATE TABLE qmb_cargadores_otb (
  nombre      varchar(60)  PRIMARY KEY CHECK (nombre ~ '^[A-Za-z_][A-Za-z0-9_]*$'),
  descripcion varchar(100) NOT NULL
);
CREATE UNIQUE INDEX qmb_cargadores_otb_nombre ON qmb_cargadores_otb (lower(nombre));
INSERT INTO qmb_cargadores_otb (nombre, descripcion) VALUES
  ('QMB_CARGA_EXPOR_INTER', 'Transferencias interbancarias'),
  ('QMB_CARGA_EXPOR_BECAS', 'Transferencias de becas');

-- The banks' own identification of the municipality in the names of their
-- files: each installation sets its client code and prefix.
INSERT INTO config (sistema, nombre_parametro, contenido, descripcion, modificable) VALUES
  ('Quimbalda', 'OTB_BSF_CODIGO_CLIENTE', 'KT7720593R',
   'Código de cliente del banco en el nombre del archivo de transferencias OB_BSF', 'S'),
  ('Quimbalda', 'OTB_BLR_PREFIJO_ARCHIVO', 'RWQ518',
   'Prefijo del nombre del archivo de transferencias OB_BLR', 'S');
