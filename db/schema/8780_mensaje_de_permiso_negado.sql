-- 9078: a statement the server refuses for want of rights (SQLSTATE 42501,
-- native 1031: a table the user may read but not write, a routine only a
-- writer may run) reads as a message in words, not as the server's text.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (9078, 'Su usuario no tiene permiso para realizar esta operación.' || chr(13) ||
         'Consulte al Administrador del Sistema.', 0, 0, 48, 'Permiso')
ON CONFLICT (codigo_error) DO NOTHING;
