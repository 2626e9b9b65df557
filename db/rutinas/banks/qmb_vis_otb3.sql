-- aplicar tras: 2620_vistas_bancos_y_transferencias.sql

-- Transfer orders of the batches: one row per voucher of a batch, with the
-- paying (m) and the payee's (be, b) bank data. origen_tipo tells the export
-- kind apart.
CREATE OR REPLACE VIEW qmb_vis_otb3 AS
SELECT c.ejercicio,
       c.nro_otb,
       f.fecha_emision,
       f.fecha_ejecucion,
       c.banco AS mbanco,
       c.sucursal AS mcodsuc,
       ms.nom_sucursal AS mdescsuc,
       c.origen_nro AS ob_nro,
       c.nro_cance,
       c.importe,
       c.cuenta_ban,
       coalesce(b.apynom, ce.apynom, em.autos) AS beapynom,
       cb.num_cuenta AS benumcuenta,
       cb.num_sucursal AS besucursal,
       cb.cod_banco AS bebanco,
       be.descripcion AS bdescbanco,
       bs.nom_sucursal AS bdescsuc,
       coalesce(c.cod_emb, c.cod_ces, c.cod_ben) AS codi_bene,
       c.origen_tipo,
       cb.cbu,
       c.cuenta AS cuenta_pago,
       replace(coalesce(b.num_doc11, pr.cuit), '-', '') AS cuit
  FROM comprobantes c
  JOIN formulario_otb f ON f.ejercicio = c.ejercicio AND f.nro_otb = c.nro_otb
  JOIN egresos e ON e.ejercicio = c.ejercicio AND e.nro_cance = c.nro_cance
  LEFT JOIN proveedores pr ON pr.cod_prov = e.cod_prov
  LEFT JOIN suc_bancarias ms ON ms.cod_banco = c.banco AND ms.num_sucursal = c.sucursal
  LEFT JOIN beneficiarios b ON c.tipo_ben IN ('C', 'D') AND b.cod_ben = c.cod_ben
  LEFT JOIN cesionarios ce ON c.tipo_ben IN ('R', 'I') AND ce.cod_ces = c.cod_ces
  LEFT JOIN embargos em ON c.tipo_ben = 'E' AND em.cod_emb = c.cod_emb
  LEFT JOIN LATERAL (
    SELECT x.num_cuenta, x.num_sucursal, x.cod_banco, x.cbu FROM cuentas_beneficiarios x
     WHERE c.tipo_ben IN ('C', 'D') AND x.cod_bce = c.cod_ben AND x.cod_bce_item = c.cod_bce_item
    UNION ALL
    SELECT x.num_cuenta, x.num_sucursal, x.cod_banco, x.cbu FROM cuentas_cesionarios x
     WHERE c.tipo_ben IN ('R', 'I') AND x.cod_bce = c.cod_ces AND x.cod_bce_item = c.cod_bce_item
    UNION ALL
    SELECT x.num_cuenta, x.num_sucursal, x.cod_banco, x.cbu FROM cuentas_embargos x
     WHERE c.tipo_ben = 'E' AND x.cod_bce = c.cod_emb AND x.cod_bce_item = c.cod_bce_item
  ) cb ON true
  LEFT JOIN ent_bancarias be ON be.codigo = cb.cod_banco
  LEFT JOIN suc_bancarias bs ON bs.cod_banco = cb.cod_banco AND bs.num_sucursal = cb.num_sucursal;
