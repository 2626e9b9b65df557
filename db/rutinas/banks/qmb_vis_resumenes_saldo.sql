-- aplicar tras: 2620_vistas_bancos_y_transferencias.sql

-- Statement lines with the running balance after each line (the previous
-- balance plus the credits less the debits up to it).
CREATE OR REPLACE VIEW qmb_vis_resumenes_saldo AS
SELECT m.numero, m.orden, m.fecha, m.comprob_tipo, m.comprob_nro, m.cod_mov, t.descripcion AS desc_mov,
       m.debito, m.credito, m.estado, m.origen_tipo, m.origen_nro, m.fecha_concilia,
       r.saldo_ant + sum(m.credito - m.debito) OVER (PARTITION BY m.numero ORDER BY m.orden) AS saldo,
       r.fecha AS fecha_resumen, r.periodo1, r.periodo2, r.cuenta_ban, r.banco, r.sucursal, r.cuenta,
       r.saldo_ant
  FROM qmb_resumenes_bancarios_mov m
  JOIN qmb_resumenes_bancarios r ON r.numero = m.numero
  LEFT JOIN qmb_tipo_movimientos_conc t ON t.codigo = m.cod_mov;
