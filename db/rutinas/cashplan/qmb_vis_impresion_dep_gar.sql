-- aplicar tras: 2640_vistas_garantias_caja_y_consultas.sql

-- The deposits for the listings: the columns of the state-history listing,
-- with the deposit's current state and its last history row.
CREATE OR REPLACE VIEW qmb_vis_impresion_dep_gar AS
SELECT g.nro_rec, g.nro_res, g.cod_prov, g.detalle, g.valor_pesos, m.descripcion, g.estado, g.fecha_alta,
       g.fech_venc, g.nro_expe, g.tipo_garan, g.nro_garan, g.compa AS cod_compa, m.descripcion AS des_moneda,
       g.valor, g.caracter_gar AS cod_cargar, g.moneda AS cod_moneda, tg.descripcion AS des_tipogar,
       cg.descripcion AS des_cargar, p.razon_social AS des_prov, g.fecha_estado AS fecha_est,
       coalesce(c.descripcion, '') AS des_compa, e.fecha, e.renglon, p.tipo_prov
  FROM qmb_depositos_garantias g
  JOIN proveedores p ON p.cod_prov = g.cod_prov
  LEFT JOIN monedas m ON m.codigo = g.moneda
  LEFT JOIN qmb_tipo_garantias tg ON tg.codigo = g.tipo_garan
  LEFT JOIN qmb_caracter_garantia cg ON cg.codigo = g.caracter_gar
  LEFT JOIN qmb_companias c ON c.codigo = g.compa
  LEFT JOIN LATERAL (SELECT x.fecha, x.renglon FROM qmb_dep_garantias_estados x
                      WHERE x.nro_rec = g.nro_rec AND x.nro_res = g.nro_res
                      ORDER BY x.renglon DESC LIMIT 1) e ON true;
