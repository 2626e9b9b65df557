-- aplicar tras: 2610_vistas_ingresos_y_depositos.sql

-- The deposit slip: the deposit with its bank data and the total of each
-- clearing code it takes.
CREATE OR REPLACE VIEW qmb_vis_origenes_de_ingreso_cl AS
SELECT o.ejercicio, o.origen_tipo, o.origen_nro, o.fecha_doc, o.fecha, o.estado_origen,
       o.cuenta, lc.denominacion AS desc_cuenta, o.banco, eb.descripcion AS desc_banco,
       o.sucursal, sb.nom_sucursal AS desc_sucursal, o.cuenta_ban,
       l.clering AS clearing, cl.descripcion AS desc_clearing, sum(l.importe) AS importe
  FROM origenes_de_ingreso o
  JOIN qmb_clering_comp l ON l.ejercicio = o.ejercicio AND l.origen_tipo = o.origen_tipo
                         AND l.origen_nro = o.origen_nro AND l.estado <> 'D'
  LEFT JOIN lup_cuentas lc ON lc.ejercicio = o.ejercicio AND lc.cuenta = o.cuenta
  LEFT JOIN ent_bancarias eb ON eb.codigo = o.banco
  LEFT JOIN suc_bancarias sb ON sb.cod_banco = o.banco AND sb.num_sucursal = o.sucursal
  LEFT JOIN clearing cl ON cl.codigo = l.clering
 GROUP BY o.ejercicio, o.origen_tipo, o.origen_nro, lc.denominacion, eb.descripcion, sb.nom_sucursal,
          l.clering, cl.descripcion;
