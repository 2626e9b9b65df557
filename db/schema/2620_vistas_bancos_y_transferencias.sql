-- Views of bank statements, reconciliation and transfer-order batches.

-- Statement lines with the running balance after each line (the previous
-- balance plus the credits less the debits up to it).
CREATE VIEW qmb_vis_resumenes_saldo AS
SELECT m.numero, m.orden, m.fecha, m.comprob_tipo, m.comprob_nro, m.cod_mov, t.descripcion AS desc_mov,
       m.debito, m.credito, m.estado, m.origen_tipo, m.origen_nro, m.fecha_concilia,
       r.saldo_ant + sum(m.credito - m.debito) OVER (PARTITION BY m.numero ORDER BY m.orden) AS saldo,
       r.fecha AS fecha_resumen, r.periodo1, r.periodo2, r.cuenta_ban, r.banco, r.sucursal, r.cuenta,
       r.saldo_ant
  FROM qmb_resumenes_bancarios_mov m
  JOIN qmb_resumenes_bancarios r ON r.numero = m.numero
  LEFT JOIN qmb_tipo_movimientos_conc t ON t.codigo = m.cod_mov;

-- The manual reconciliation's vouchers live in the user's work rows; the
-- window names this view as the table of its vouchers list.
CREATE VIEW qmb_vis_conciliacion_manual WITH (security_invoker = true) AS
SELECT * FROM tmp_qmb_comprob_concilmanu_v2;

-- Transfer orders of the batches: one row per voucher of a batch, with the
-- paying (m) and the payee's (be, b) bank data. origen_tipo tells the export
-- kind apart.
CREATE VIEW qmb_vis_otb3 AS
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

-- The batch views read with SELECT *: the 18 columns in this order.
CREATE VIEW qmb_vis_otb AS
SELECT ejercicio, nro_otb, fecha_emision, fecha_ejecucion, mbanco, mcodsuc, mdescsuc, ob_nro, nro_cance,
       importe, cuenta_ban, beapynom, benumcuenta, besucursal, bebanco, bdescbanco, bdescsuc, codi_bene
  FROM qmb_vis_otb3 WHERE origen_tipo LIKE 'OB%';
CREATE VIEW qmb_vis_otb_bsf AS
SELECT ejercicio, nro_otb, fecha_emision, fecha_ejecucion, mbanco, mcodsuc, mdescsuc, ob_nro, nro_cance,
       importe, cuenta_ban, beapynom, benumcuenta, besucursal, bebanco, bdescbanco, bdescsuc, codi_bene
  FROM qmb_vis_otb3 WHERE origen_tipo = 'BSF';
CREATE VIEW qmb_vis_otb_int AS
SELECT ejercicio, nro_otb, fecha_emision, fecha_ejecucion, mbanco, mcodsuc, mdescsuc, ob_nro, nro_cance,
       importe, cuenta_ban, beapynom, benumcuenta, besucursal, bebanco, bdescbanco, bdescsuc, codi_bene
  FROM qmb_vis_otb3 WHERE origen_tipo = 'INT';
CREATE VIEW qmb_vis_otb_bec AS
SELECT ejercicio, nro_otb, fecha_emision, fecha_ejecucion, mbanco, mcodsuc, mdescsuc, ob_nro, nro_cance,
       importe, cuenta_ban, beapynom, benumcuenta, besucursal, bebanco, bdescbanco, bdescsuc, codi_bene
  FROM qmb_vis_otb3 WHERE origen_tipo = 'BEC';

-- Batches of the one-bank export kind: their dates name the file.
CREATE VIEW qmb_vis_otb_santafe AS
SELECT f.ejercicio, f.nro_otb, f.fecha_emision, f.fecha_ejecucion, f.cantidad, f.importe
  FROM formulario_otb f
 WHERE f.codigo = 'OB_BSF' OR f.origen_tipo = 'BSF';

-- Transfers of a batch with the payee's account as loaded (the provincial
-- bank, code 014, is 'BP'), as the transfer-file layouts write them (one
-- credit record, '004', per transfer); cabecera is the export header of the
-- paying account and entidad 1 when the payee banks where the municipality
-- pays.
CREATE VIEW qmb_vis_otb_v2 AS
SELECT v.ejercicio,
       v.nro_otb,
       CASE WHEN v.bebanco = '014' THEN 'BP' ELSE v.bebanco END AS cod_banco,
       v.cbu,
       v.benumcuenta AS nro_cta_original,
       h.cabecera,
       CASE WHEN v.bebanco = v.mbanco THEN 1 ELSE 0 END AS entidad,
       '004'::varchar(3) AS cod_inicio,
       v.fecha_emision,
       v.fecha_ejecucion,
       v.cuit,
       v.nro_cance,
       v.ob_nro,
       v.importe,
       v.beapynom,
       v.codi_bene
  FROM qmb_vis_otb3 v
  LEFT JOIN qmb_exp_cabecera_otb h ON h.cuenta = v.cuenta_pago AND h.origen_tipo = v.origen_tipo;
