-- A day of the accounting calendar cannot be closed while treasury
-- documents are registered on it; the check counts each table by year and
-- date, hence the indexes.
INSERT INTO calendario_deshabtablas (sistema, tarea, nom_tabla, habilitado, nom_campoejercicio,
                                     nom_campofecha, descripcion) VALUES
  ('Contabilidad', 'CALENDARIO_CONTABLE', 'COMPROBANTES', 'S', 'EJERCICIO', 'FECHA_DE_REGISTRO', 'Comprobantes de Pago'),
  ('Contabilidad', 'CALENDARIO_CONTABLE', 'INGRESOS', 'S', 'EJERCICIO', 'FECHA_DE_REGISTRO', 'Documentos de Ingreso'),
  ('Contabilidad', 'CALENDARIO_CONTABLE', 'ORIGENES_DE_INGRESO', 'S', 'EJERCICIO', 'FECHA_DOC', 'Depósitos'),
  ('Contabilidad', 'CALENDARIO_CONTABLE', 'COMPROBANTES_TRAN', 'S', 'EJERCICIO', 'FECHA_DE_REGISTRO',
   'Transferencias Bancarias'),
  ('Contabilidad', 'CALENDARIO_CONTABLE', 'COMPROBANTES_REIM', 'S', 'EJERCICIO', 'FECHA_DE_REGISTRO',
   'Comprobantes de Retenciones Impositivas'),
  ('Contabilidad', 'CALENDARIO_CONTABLE', 'REIM_QUIMBALDA', 'S', 'EJERCICIO', 'FECHA_DE_REGISTRO',
   'Retenciones Impositivas');

CREATE INDEX comprobantes_registro ON comprobantes (ejercicio, fecha_de_registro);
CREATE INDEX origenes_de_ingreso_fecha ON origenes_de_ingreso (ejercicio, fecha_doc);
CREATE INDEX comprobantes_tran_registro ON comprobantes_tran (ejercicio, fecha_de_registro);
CREATE INDEX comprobantes_reim_registro ON comprobantes_reim (ejercicio, fecha_de_registro);
CREATE INDEX reim_quimbalda_registro ON reim_quimbalda (ejercicio, fecha_de_registro);
