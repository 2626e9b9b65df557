-- The demo municipality's start parameters (administration system) and the
-- trace settings of this system.
INSERT INTO config (sistema, nombre_parametro, contenido, descripcion) VALUES
  ('DOV', 'OWNER_DB', 'OWNER_NALVO', 'Propietario del esquema de la base'),
  ('DOV', 'COLOR_LABEL', '8388608', 'Color de etiquetas y marcos'),
  ('DOV', 'RPTORGANISMO', 'MUNICIPALIDAD DE VILLA SERENA', 'Organismo en el encabezado de los reportes'),
  ('DOV', 'RPTNOMBREORG', 'Secretaría de Hacienda - Tesorería', 'Nombre del área en los reportes'),
  ('DOV', 'MUNICIPALIDAD', 'Municipalidad de Villa Serena', 'Nombre de la municipalidad'),
  ('DOV', 'TIMER_ABM', '10', 'Minutos sin actividad antes de cancelar una modificación'),
  ('DOV', 'COD_LOCALIDAD', '1', 'Localidad del municipio'),
  ('DOV', 'COD_PROVINCIA', '21', 'Provincia del municipio'),
  ('DOV', 'COD_NACIONALIDAD', '1', 'Nacionalidad por omisión'),
  ('DOV', 'LIMITE_AVISO_FILTROS', '5000', 'Cantidad de filas desde la que se avisa al filtrar'),
  ('DOV', 'CALLE_POSTAL', 'San Martín', 'Calle de la municipalidad'),
  ('DOV', 'NRO_POSTAL', '1850', 'Número de la municipalidad'),
  ('DOV', 'CODPOS', '3000', 'Código postal'),
  ('DOV', 'TIMEOUT_SQL', '1', 'Segundos desde los que una sentencia se registra como lenta'),
  ('Quimbalda', 'SEGUIMIENTO_SQL', 'DESHABILITADO', 'Seguimiento de SQL: FULL, USUARIO o DESHABILITADO'),
  ('Quimbalda', 'SEGUIMIENTO_SQL_EXTENDIDO', 'N', 'Seguimiento extendido (S/N)')
ON CONFLICT (upper(sistema), upper(nombre_parametro)) DO NOTHING;
