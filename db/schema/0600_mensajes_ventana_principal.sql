-- Messages of the main window and the task dispatcher. Other scripts may
-- have written some of these codes already.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (125, 'No se pudo cargar el menú del usuario.' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (139, 'La opción de menú @ no está disponible en esta versión del sistema.', 0, 0, 48, 'Aviso'),
  (234, '¿Desea salir del sistema@?', 4, 0, 32, 'Salir')
ON CONFLICT (codigo_error) DO NOTHING;
