-- Messages of the login checks, task rights and passwords and concurrent
-- sessions. Other scripts may have written some of these codes already.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (37,  'No se pudo cargar la configuración inicial del sistema.' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (85,  'La tarea @ no existe.', 0, 0, 16, 'Error'),
  (86,  'La contraseña ingresada no es correcta.', 0, 0, 48, 'Aviso'),
  (122, 'El usuario no está habilitado para operar el sistema.' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (123, 'El usuario no está registrado en el sistema.' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (124, 'El usuario no tiene un menú asignado para este sistema.' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (208, 'El usuario @' || chr(13) || chr(13) ||
        'No se puede ingresar al sistema mientras esa sesión siga abierta.', 0, 0, 16, 'Aviso'),
  (585, 'El usuario @ tiene otras sesiones abiertas en esta computadora:@' || chr(13) || chr(13) ||
        '¿Desea finalizarlas y continuar?', 4, 0, 32, 'Sesiones abiertas')
ON CONFLICT (codigo_error) DO NOTHING;
