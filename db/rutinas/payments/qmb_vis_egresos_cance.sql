-- aplicar tras: 3950_lista_de_cancelaciones.sql nivel 1

-- The same columns, in the same order, as before: one row per voucher and order.
CREATE OR REPLACE VIEW qmb_vis_egresos_cance AS
SELECT v.ejercicio,
       v.docu_tipo,
       v.docu_nro,
       v.origen_tipo,
       v.origen_nro,
       o.tipo_doc AS tipo_doc_resp,
       o.nro_doc  AS nro_doc_resp,
       CASE WHEN v.tipo_cance IN ('OP', 'EA') THEN o.numero END AS nro_op,
       CASE WHEN v.tipo_cance = 'OD' THEN o.numero END AS nro_devol,
       CASE WHEN v.tipo_cance IN ('OR', 'ORE') THEN o.numero END AS nro_regul,
       v.nro_cance,
       v.cod_prov,
       v.razon_social,
       v.tipo_de_proveedor,
       v.fecha_de_registro,
       v.estado,
       v.pagado,
       v.importetotalcance,
       v.importe,
       v.tipo_cance
  FROM qmb_vis_egresos_cance_vales v
  LEFT JOIN qmb_vis_ordenes_cancelacion o ON o.ejercicio = v.ejercicio AND o.nro_cance = v.nro_cance;
