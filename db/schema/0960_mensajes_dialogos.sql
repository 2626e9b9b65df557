-- Messages of the generic dialogs: the searches in a grid and in a tree.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (81, 'La búsqueda volvió al primer dato encontrado.', 0, 0, 64, 'Buscar'),
  (82, 'No se encontró el dato buscado.', 0, 0, 64, 'Buscar'),
  (84, 'Debe seleccionar una columna.', 0, 0, 48, 'Buscar')
ON CONFLICT (codigo_error) DO NOTHING;
