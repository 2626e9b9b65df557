-- Messages of the report runner: a report that failed in the owning system's
-- folders (71) or elsewhere (2002); "@" is the template and the engine's text.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (71,   'No se pudo emitir el informe ' || chr(13) || '@', 0, 0, 16, 'Informes'),
  (2002, 'No se encontró o no se pudo emitir el informe ' || chr(13) || '@', 0, 0, 16, 'Informes')
ON CONFLICT (codigo_error) DO NOTHING;
