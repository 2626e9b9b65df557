-- aplicar tras: 8450_listados_de_cheques.sql

CREATE OR REPLACE VIEW qmb_vis_comprobantes_emitidos AS
SELECT c.ejercicio, c.fecha_de_registro AS fecha_emision, c.docu_tipo, c.docu_nro, c.nro_cance, c.origen_tipo,
       c.origen_nro, c.cuenta, c.banco, c.sucursal, c.cuenta_ban, c.importe,
       (CASE WHEN c.estado IN (3, 4) THEN 'Anulado' ELSE 'Vigente' END)::varchar(10) AS estado,
       coalesce((SELECT s.apynom FROM cesionarios s WHERE s.cod_ces = c.cod_ces),
                (SELECT e.autos FROM embargos e WHERE e.cod_emb = c.cod_emb),
                (SELECT b.apynom FROM beneficiarios b WHERE b.cod_ben = c.cod_ben))::varchar(70) AS beneficiario
  FROM comprobantes c
UNION ALL
SELECT r.ejercicio, r.fecha_de_registro, r.docu_tipo, r.docu_nro, NULL, r.origen_tipo, r.origen_nro, r.cuenta,
       r.banco, r.sucursal, r.cuenta_ban, c.importe, CASE WHEN r.estado = 'D' THEN 'Anulado' ELSE 'Vigente' END,
       (SELECT b.apynom FROM beneficiarios b WHERE b.cod_ben = r.cod_ben)
  FROM comprobantes_reim r
  JOIN reim_composicion c ON c.ejercicio = r.ejercicio AND c.docu_tipo = r.docu_tipo AND c.docu_nro = r.docu_nro
                         AND c.cod_ret = r.cod_ret AND c.cuenta = r.cuenta AND c.orden = r.orden
UNION ALL
SELECT t.ejercicio, t.fecha_de_registro, t.docu_tipo, t.docu_nro, NULL, t.origen_tipo, t.origen_nro, t.cuenta,
       t.banco, t.sucursal, t.cuenta_ban, t.importe, CASE WHEN t.estado = 'D' THEN 'Anulado' ELSE 'Vigente' END,
       (SELECT b.apynom FROM beneficiarios b WHERE b.cod_ben = t.cod_ben)
  FROM comprobantes_tran t;
