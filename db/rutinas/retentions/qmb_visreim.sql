-- aplicar tras: 6200_conciliacion_manual.sql

-- The lines of a retention document, each counted once.
--
-- A voucher annulled and replaced on another account leaves its line (the
-- annulled voucher keeps it) and the replacement gets a line of its own for
-- the same amount: the line whose vouchers are all annulled now stands at
-- 0, so the rows still add up to what the document pays. A line annulled
-- and replaced on the same account keeps one line with both vouchers, its
-- amount on the live one, as before. A line at 0 reads as an amount, with
-- its two decimals, like the others. Restated whole.
CREATE OR REPLACE VIEW qmb_visreim AS
SELECT r.ejercicio,
       r.docu_tipo,
       r.docu_nro,
       coalesce(v.fecha_de_registro, q.fecha_de_registro) AS fecha_de_registro,
       d.descripcion AS retencion,
       r.cod_ret AS codigo,
       v.origen_tipo,
       v.origen_nro,
       r.cuenta,
       v.fecha,
       CASE WHEN v.turno IS NULL OR (v.turno = 1 AND v.estado <> 'D') THEN r.importe ELSE 0.00 END AS importe,
       v.origen_tipo_dep,
       v.origen_nro_dep,
       CASE v.estado WHEN 'N' THEN 'Normal' WHEN 'A' THEN 'A Confirmar' WHEN 'C' THEN 'Confirmado'
                     WHEN 'D' THEN 'Anulado' END AS dec_estado,
       v.estado,
       r.cod_ret,
       v.banco,
       v.sucursal,
       v.cuenta_ban,
       r.orden,
       (SELECT sum(z.importe) FROM reim_composicion z
         WHERE z.ejercicio = r.ejercicio AND z.docu_tipo = r.docu_tipo AND z.docu_nro = r.docu_nro) AS totalcomprob,
       v.cod_ben,
       v.marca_cha
  FROM reim_composicion r
  JOIN reim_quimbalda q ON q.ejercicio = r.ejercicio AND q.docu_tipo = r.docu_tipo AND q.docu_nro = r.docu_nro
  LEFT JOIN deducciones d ON d.ejercicio = r.ejercicio AND d.codigo = r.cod_ret
  LEFT JOIN (
    SELECT x.*, row_number() OVER (PARTITION BY x.ejercicio, x.docu_tipo, x.docu_nro, x.cod_ret, x.cuenta, x.orden
                                   ORDER BY (x.estado = 'D'), x.fecha_anul DESC NULLS FIRST, x.origen_nro DESC) AS turno
      FROM comprobantes_reim x
  ) v ON v.ejercicio = r.ejercicio AND v.docu_tipo = r.docu_tipo AND v.docu_nro = r.docu_nro
     AND v.cod_ret = r.cod_ret AND v.cuenta = r.cuenta AND v.orden = r.orden;
