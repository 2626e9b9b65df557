-- aplicar tras: 2640_vistas_garantias_caja_y_consultas.sql

CREATE OR REPLACE VIEW qmb_vis_cons_ces AS
SELECT p.tipo_prov, c.situacion, c.motivo, p.cod_prov, p.razon_social, b.cod_ben, b.apynom AS ben_apynom,
       c.cod_ces, c.apynom AS ces_apynom, c.fecha_alta, c.fecha_situacion, c.impo_cedido, c.impo_cancelado
  FROM cesionarios c
  JOIN beneficiarios b ON b.cod_ben = c.cod_ben
  JOIN proveedores p ON p.cod_prov = c.cod_prov;
