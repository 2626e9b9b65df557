-- Message of the automatic control checks: a date later than today.
-- Other scripts may have written the code.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (184, '@: la fecha no puede ser posterior a@', 0, 0, 48, 'Aviso')
ON CONFLICT (codigo_error) DO NOTHING;
