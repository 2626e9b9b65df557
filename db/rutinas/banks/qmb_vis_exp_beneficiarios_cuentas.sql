-- aplicar tras: 5501_exportacion_en_una_lectura.sql

CREATE OR REPLACE VIEW qmb_vis_exp_beneficiarios_cuentas WITH (security_invoker = true) AS
SELECT b.cod_ben, c.cod_bce_item, b.apynom, x.cuit, c.cod_banco, c.num_sucursal, c.num_cuenta, c.cbu
  FROM beneficiarios b
  JOIN cuentas_beneficiarios c ON c.cod_bce = b.cod_ben AND c.estado = 'A'
  LEFT JOIN proveedores p ON p.cod_prov = b.cod_prov AND b.prioridad = 1
 CROSS JOIN LATERAL (SELECT coalesce(CASE WHEN b.tipo_doc11 = 'CUIT' THEN b.num_doc11 END, p.cuit) AS cuit) x
 WHERE b.situacion = 'H' AND c.cbu IS NOT NULL AND x.cuit IS NOT NULL;
