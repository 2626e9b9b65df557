-- aplicar tras: 2640_vistas_garantias_caja_y_consultas.sql

-- A guarantee deposit with everything its receipts print.
CREATE OR REPLACE VIEW qmb_view_dep_garan AS
SELECT g.nro_rec, g.nro_res, g.nro_expe, g.cod_prov, p.razon_social, p.cuit, p.calle_postal, p.nro_postal,
       p.cod_postal, l.descripcion AS localidad, g.fecha_alta, g.detalle, g.tipo_garan,
       tg.descripcion AS des_tipogar, g.compa, c.descripcion AS des_compa, g.nro_garan, g.moneda,
       m.descripcion AS des_moneda, g.valor, g.valor_pesos, g.estado, g.fecha_estado, g.cant_rec, g.cant_dev,
       g.fech_venc, g.caracter_gar, cg.descripcion AS des_cargar
  FROM qmb_depositos_garantias g
  JOIN proveedores p ON p.cod_prov = g.cod_prov
  LEFT JOIN localidades l ON l.codigo = p.loca_postal
  LEFT JOIN qmb_tipo_garantias tg ON tg.codigo = g.tipo_garan
  LEFT JOIN qmb_companias c ON c.codigo = g.compa
  LEFT JOIN monedas m ON m.codigo = g.moneda
  LEFT JOIN qmb_caracter_garantia cg ON cg.codigo = g.caracter_gar;
