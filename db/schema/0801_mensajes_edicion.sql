-- Messages of the edit cycle of task windows: confirmations of a deletion
-- and of cancelling an edit, the question after the last field, and the
-- edit cancelled for inactivity. Other scripts may have written some codes.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (8,   '¿Confirma la eliminación del registro?', 4, 256, 32, 'Baja'),
  (9,   '¿Cancela el alta?' || chr(13) ||
        'Se perderán los datos ingresados.', 4, 0, 32, 'Cancelar alta'),
  (10,  '¿Cancela la modificación?' || chr(13) ||
        'Se perderán los cambios realizados.', 4, 0, 32, 'Cancelar modificación'),
  (30,  '¿Graba el nuevo registro?', 4, 0, 32, 'Alta'),
  (31,  '¿Graba las modificaciones?', 4, 0, 32, 'Modificación'),
  (60,  'La modificación se canceló por inactividad.' || chr(13) ||
        'El registro quedó libre para otros usuarios.', 0, 0, 48, 'Aviso'),
  (339, '¿Confirma el alta?', 4, 0, 32, 'Alta'),
  (340, '¿Confirma la modificación?', 4, 0, 32, 'Modificación')
ON CONFLICT (codigo_error) DO NOTHING;
