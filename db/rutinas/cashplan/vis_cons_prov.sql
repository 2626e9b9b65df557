-- aplicar tras: 2640_vistas_garantias_caja_y_consultas.sql

-- Suppliers with each line of business (a supplier without one once).
CREATE OR REPLACE VIEW vis_cons_prov AS
SELECT p.*, v.cod_rubro, v.cod_subrubro, cat.descripcion AS catdescripcion
  FROM proveedores p
  LEFT JOIN vi_subrub_prov v ON v.cod_prov = p.cod_prov
  LEFT JOIN cat_agrup cat ON cat.codigo = v.cod_rubro;
