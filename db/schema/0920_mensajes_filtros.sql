-- Messages of the filter windows: the checks of the ticked rows before
-- accepting and the question when no row matches the filter. Other scripts
-- may have written some codes.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (177, 'Debe completar ambos extremos del filtro @, o dejar los dos vacíos.', 0, 0, 48, 'Aviso'),
  (178, 'Falta ingresar el valor del filtro @.', 0, 0, 48, 'Aviso'),
  (180, 'No existen registros que cumplan con el filtro seleccionado.' || chr(13) ||
        '¿Desea continuar?', 4, 256, 32, 'Filtro'),
  (183, 'El valor inicial del filtro @ es mayor que el valor final.', 0, 0, 48, 'Aviso')
ON CONFLICT (codigo_error) DO NOTHING;
