-- What a window's opening runs writes nothing for a program user.
--
-- The audit dictionary's rows of a table were made by the first window of
-- that table to open (DOV_ActDiccionario_tabla, owner's rights, which any
-- enabled user may call), and the receipt's parameters by the first
-- cancellation window that missed them: a user who may only read, holding
-- his transaction open after such a call, made every other clerk opening
-- that window wait for his rows and then read message 59. The rows are
-- made here, ahead, for every table and view of the schema (and by
-- scripts/db again at the end of every run, for what later scripts make or
-- alter); the routine writes only for the owner and the administrators.
-- The receipt's two parameters are made again where they had gone, and
-- their routine adds none for a user who may only read.

SELECT qb_actualizar_diccionario();

INSERT INTO config (sistema, nombre_parametro, contenido, descripcion, modificable) VALUES
  ('Quimbalda', 'IMP_RECIBOS_ANULADOS', 'N', 'Imprime recibos anulados (S/N)', 'S'),
  ('Quimbalda', 'IMP_RECIBO_PAGO_OP', 'S', 'Imprime numeros de Ordenes de Pago en el Recibo de Pago (S/N)', 'S')
ON CONFLICT (upper(sistema), upper(nombre_parametro)) DO NOTHING;
