-- aplicar tras: 2640_vistas_garantias_caja_y_consultas.sql

CREATE OR REPLACE VIEW qmb_vis_cons_emb AS
SELECT p.tipo_prov, e.situacion, e.motivo, p.cod_prov, p.razon_social, b.cod_ben, b.apynom, e.cod_emb,
       e.autos, e.juzgado, e.fecha_alta, e.fecha_situacion, e.impo_embargado, e.impo_cancelado
  FROM embargos e
  JOIN beneficiarios b ON b.cod_ben = e.cod_ben
  JOIN proveedores p ON p.cod_prov = e.cod_prov;
