-- The banks are audited in detail: every change of a bank's name or of its
-- fixed mark is recorded with its old and new text.

UPDATE tareas SET tipo_auditoria = 'D' WHERE sistema = 'Quimbalda' AND tarea = 'ENT_BANCARIAS';

INSERT INTO diccionario (tabla, nom_campofisico, auditoria) VALUES
  ('ENT_BANCARIAS', 'CODIGO', 'N'),
  ('ENT_BANCARIAS', 'DESCRIPCION', 'S'),
  ('ENT_BANCARIAS', 'FIJO', 'S')
ON CONFLICT (tabla, nom_campofisico) DO UPDATE SET auditoria = EXCLUDED.auditoria;
