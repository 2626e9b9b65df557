-- Where the statement files of the demo's banks carry the movement type and
-- the voucher number inside a line's description (task 200): the movement
-- type opens the description, the voucher number follows it.
INSERT INTO qmb_configura_conciliacion (codigo, campo_archivo, tipo_movimiento, tipo_pos_inicial, tipo_cantidad,
                                        nro_pos_inicial, nro_cantidad) VALUES
  (NULL, 'DESCRIPCION', 'CHEQUE PAGADO', 1, 13, 15, 8),
  (NULL, 'DESCRIPCION', 'TRANSF. EMITIDA', 1, 15, 17, 10),
  (NULL, 'DESCRIPCION', 'DEPOSITO EFECTIVO', 1, 17, 19, 8),
  (NULL, 'DESCRIPCION', 'COMISION MANTENIMIENTO', 1, 22, NULL, NULL),
  (NULL, 'DESCRIPCION', 'IMPUESTO DEB/CRED', 1, 17, NULL, NULL);
