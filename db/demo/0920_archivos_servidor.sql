-- Exchange files of the demo: the database server and the application
-- server run the same system, so files are fetched by copy from the shared
-- folder. The FTP rows are set only where the two differ.
INSERT INTO config (sistema, nombre_parametro, contenido, descripcion)
SELECT 'DOV', v.nombre, v.contenido, v.descripcion
FROM (VALUES
  ('OS_ORACLE',    'Linux',       'Sistema operativo del servidor de base de datos'),
  ('OS_NALVO',     'Linux',       'Sistema operativo del servidor de aplicaciones'),
  ('NALVO_HOME',   '/srv/nalvo/', 'Carpeta raíz de la instalación vista desde el puesto'),
  ('PATH_TMP_TXT', 'tmp/',        'Carpeta donde la base deja los archivos de intercambio')
) AS v(nombre, contenido, descripcion)
WHERE NOT EXISTS (SELECT 1 FROM config c WHERE c.nombre_parametro = v.nombre);
