-- aplicar tras: 5800_lista_de_cancelaciones_por_clave.sql

-- The cancellations' pick list, one row per cancellation. The list read the
-- cancellations with their vouchers and collapsed them with SELECT DISTINCT,
-- so the server sorted the whole year before its first row (3.4 s at half a
-- million cancellations). Here the key of egresos makes each row unique and
-- the list's order (the cancellation's number within its year) is that of
-- the primary key: the first screenful comes through the index, and the
-- registration date (that of the cancellation's first voucher) is looked up
-- only for the rows read. A filter on a voucher's or the payment's columns
-- reads qmb_vis_egresos_cance_vales, as before.
CREATE OR REPLACE VIEW qmb_vis_egresos_cance_lista AS
SELECT e.ejercicio,
       e.nro_cance,
       e.cod_prov,
       p.razon_social,
       p.tipo_prov AS tipo_de_proveedor,
       (SELECT min(r.fecha_de_registro) FROM comprobantes r
         WHERE r.ejercicio = e.ejercicio AND r.nro_cance = e.nro_cance) AS fecha_de_registro,
       e.estado,
       CASE e.tipo_cance WHEN 'P' THEN 'OP' WHEN 'A' THEN 'EA' WHEN 'D' THEN 'OD'
                         WHEN 'R' THEN 'OR' WHEN 'E' THEN 'ORE' END AS tipo_cance
  FROM egresos e
  LEFT JOIN proveedores p ON p.cod_prov = e.cod_prov;
