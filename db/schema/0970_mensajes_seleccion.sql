-- Messages of the selection list.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (188, 'El ítem indicado no puede ser seleccionado.', 0, 0, 48, 'Selección')
ON CONFLICT (codigo_error) DO NOTHING;
