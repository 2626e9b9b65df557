-- aplicar tras: 2630_vistas_retenciones.sql

-- What a document grouped: the deductions of each payment receipt (its
-- REPAD income row, whose reim_nro names the document).
CREATE OR REPLACE VIEW qmb_visreimcomposicion AS
SELECT q.ejercicio,
       q.docu_tipo,
       q.docu_nro,
       i.docu_nro AS reim,
       d.descripcion AS retencion,
       t.codigo,
       t.importe,
       i.fecha_de_registro AS fecha,
       coalesce(i.estado, 'N') AS estado,
       i.nro_cance
  FROM reim_quimbalda q
  JOIN ingresos i ON i.ejercicio = q.ejercicio AND i.docu_tipo = 'REPAD' AND i.reim_nro = q.docu_nro
  JOIN retenciones t ON t.ejercicio = i.ejercicio AND t.nro_cance = i.nro_cance
  LEFT JOIN deducciones d ON d.ejercicio = t.ejercicio AND d.codigo = t.codigo;
