-- The demo municipality's treasury settings and the tasks of the master
-- data that the menu does not show (lookups check their rights).
--   The automatic-cheque number may be changed with the password "cambiocheque".
--   Budget year 2025 is blocked, 2026 open.

INSERT INTO config (sistema, nombre_parametro, contenido, descripcion, modificable) VALUES
  ('Quimbalda', 'ENCABEZAMIENTO_RECIBO', 'MUNICIPALIDAD DE VILLA SERENA - TESORERÍA MUNICIPAL', 'Encabezado del recibo de pago', 'S'),
  ('Quimbalda', 'CUENTA_DEFAULT', '111210001', 'Cuenta pagadora de los cheques importados', 'S'),
  ('Quimbalda', 'DENO_CTA_OTB', 'Cta. Cte. Rentas Generales', 'Cuenta fiscal de la nota de transferencias', 'S'),
  ('Quimbalda', 'SOPORTE_DIGITAL_OTB', 'Archivo de texto enviado por canal electrónico', 'Soporte de la nota de transferencias', 'S'),
  ('Quimbalda', 'GERENTE_BANCO', 'Sr. Gerente del Banco de la Nación Argentina - Sucursal Villa Serena', 'Destinatario de la nota de transferencias', 'S'),
  ('DOV', 'CIUDAD', 'Villa Serena', 'Ciudad de la municipalidad', 'S'),
  ('DOV', 'COD_MUNICIPALIDAD', '3016', 'Código de la municipalidad', 'S'),
  ('DOV', 'PATH_IMP_NALVO', '/srv/nalvo/tmp/importacion/', 'Carpeta del servidor de la que se importan archivos', 'S'),
  ('DOV', 'PATH_EXP_NALVO', '/srv/nalvo/tmp/exportacion/', 'Carpeta del servidor donde se exportan archivos', 'S'),
  ('Presupuesto', 'BLOQ_2025', 'S', 'Ejercicio presupuestario 2025 bloqueado', 'S'),
  ('Presupuesto', 'BLOQ_2026', 'N', 'Ejercicio presupuestario 2026 bloqueado', 'S')
ON CONFLICT (upper(sistema), upper(nombre_parametro)) DO NOTHING;

SELECT FijarClaveConfig('Quimbalda', 'PASSWORD_CH_AUTO', 'cambiocheque');

INSERT INTO tareas (sistema, tarea, descripcion, permiso_acceso, permiso_alta, permiso_baja,
                    permiso_modi, tipo_auditoria, cod_formulario) VALUES
  ('Quimbalda', 'JURISDICCIONES', 'Jurisdicciones', 1, 4, 4, 4, NULL, NULL),
  ('Quimbalda', 'DEPENDENCIAS', 'Dependencias', 1, 4, 4, 4, NULL, NULL),
  ('Quimbalda', '189', 'Dependencias de Ingresos', 1, 4, 4, 4, 'S', NULL),
  ('Quimbalda', 'RECURSOS', 'Recursos por Rubro', 1, 4, 4, 4, NULL, NULL),
  ('Quimbalda', 'RECURSOSXORIGEN', 'Recursos por Origen', 1, 4, 4, 4, NULL, NULL),
  ('Quimbalda', 'RECURSOSXCARACTERECONOMICO', 'Recursos por Carácter Económico', 1, 4, 4, 4, NULL, NULL),
  ('Quimbalda', 'TIPO_ID_TRIBUTARIAS', 'Tipos de Identificación Tributaria', 1, 4, 4, 4, NULL, NULL),
  ('Quimbalda', 'TIPO_DOC_PERSONALES', 'Tipos de Documento Personal', 1, 4, 4, 4, NULL, NULL),
  ('Quimbalda', 'FORMAS_DE_PAGO', 'Formas de Pago', 1, 4, 4, 4, NULL, NULL),
  ('Quimbalda', 'CLEARING', 'Clearing', 1, 4, 4, 4, NULL, NULL),
  ('Quimbalda', 'CONSULA_INGRESOS', 'Consulta de Ingresos', 1, 2, 3, 2, 'S', NULL)
ON CONFLICT (sistema, tarea) DO NOTHING;
