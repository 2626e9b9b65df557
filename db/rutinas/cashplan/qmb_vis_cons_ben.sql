-- aplicar tras: 2640_vistas_garantias_caja_y_consultas.sql

CREATE OR REPLACE VIEW qmb_vis_cons_ben AS
SELECT p.tipo_prov, b.situacion, b.motivo, p.cod_prov, p.razon_social, b.cod_ben, b.apynom, b.f5601,
       b.fecha_ven1, b.f5602, b.fecha_ven2, b.fecha_alta, b.fecha_situacion
  FROM beneficiarios b
  JOIN proveedores p ON p.cod_prov = b.cod_prov;
