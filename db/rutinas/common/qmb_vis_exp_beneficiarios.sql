-- aplicar tras: 5501_exportacion_en_una_lectura.sql nivel 1

CREATE OR REPLACE VIEW qmb_vis_exp_beneficiarios WITH (security_invoker = true) AS
SELECT h.usuario, '003'::varchar(3) AS cod_inicio, 'PROVEEDOR'::varchar(20) AS prestacion,
       replace(s.cuit, '-', '') AS cuit, s.apynom, s.cbu, s.cod_ben, s.cod_bce_item, s.cod_banco, s.num_sucursal,
       s.num_cuenta, qb_texto_bancario(s.apynom) AS nombre_banco
  FROM qmb_tmp_beneficiarios_cab h CROSS JOIN qmb_vis_exp_beneficiarios_cuentas s
 WHERE h.cod_inicio = '001';
