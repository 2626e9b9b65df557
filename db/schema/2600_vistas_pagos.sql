-- Views of the payment side: accounts with their physical bank account,
-- the vouchers of a cancellation, the cancellations by kind, the cancelled
-- orders, the receipt's sources and the cheques to withdraw.

-- For each account of a year (cuenta_hijo), the physical bank account that
-- carries its bank data and its cheque counter: itself when it is physical,
-- else its parent.
CREATE VIEW vis_lup_cuentas AS
SELECT h.ejercicio,
       h.cuenta        AS cuenta_hijo,
       f.cuenta,
       h.denominacion,
       h.automatico,
       f.nro_comprob,
       f.cod_banco,
       f.num_sucursal,
       f.nro_cuenta,
       f.deno_cuenta,
       f.config_cheque,
       coalesce(f.moneda, 1) AS moneda
  FROM lup_cuentas h
  JOIN lup_cuentas f
    ON f.ejercicio = h.ejercicio
   AND f.cuenta = CASE WHEN h.cta_fisica = 'S' THEN h.cuenta ELSE h.cta_padre END;

-- The vouchers of a cancellation as its lists show them, in the order of the
-- list query: the payee kind as its short text ("Di" internal debt) and the
-- payee's code whatever its column.
CREATE VIEW viscomprobantes AS
SELECT c.fecha_de_registro,
       CASE c.tipo_ben WHEN 'E' THEN 'Emb' WHEN 'D' THEN 'Di' WHEN 'R' THEN 'Cre'
                       WHEN 'C' THEN 'Cob' WHEN 'I' THEN 'Cri' END AS tipo_ben,
       CASE WHEN c.tipo_ben = 'E' THEN c.cod_emb
            WHEN c.tipo_ben IN ('R', 'I') THEN c.cod_ces
            ELSE c.cod_ben END AS nro_ben,
       c.cuenta,
       c.docu_tipo,
       c.docu_nro,
       c.origen_tipo,
       c.origen_nro,
       c.fecha,
       c.importe,
       c.nro_orden,
       c.estado,
       c.nro_orden AS orden_vis,
       c.ejercicio,
       c.nro_cance
  FROM comprobantes c;

-- The orders each cancellation pays (or paid, when it was annulled): one row
-- per cancellation and order, with the order's authorising document.
CREATE VIEW qmb_vis_ordenes_cancelacion AS
WITH ordenes AS (
  SELECT 'P'::varchar AS tipo_cance, ejercicio, nro_op AS numero, nro_cance, tipo_doc, nro_doc,
         importe_total, importe_liquido, fech_op AS fecha, jurisdiccion FROM orden_pago
  UNION ALL
  SELECT 'A', ejercicio, nro_op, nro_cance, tipo_doc, nro_doc, importe_total, importe_liquido, fech_op,
         jurisdiccion FROM orden_pagoea
  UNION ALL
  SELECT 'D', ejercicio, nro_devol, nro_cance, tipo_doc, nro_doc, importe_total, importe_total, fech_devol,
         jurisdiccion FROM orden_devol
  UNION ALL
  SELECT 'R', ejercicio, nro_regul, nro_cance, tipo_doc, nro_doc, importe_total, importe_total, fech_regul,
         jurisdiccion FROM regul_gastos
  UNION ALL
  SELECT 'E', ejercicio, nro_regul, nro_cance, tipo_doc, nro_doc, importe_total, importe_total, fech_regul,
         jurisdiccion FROM regul_gastos_ex
)
SELECT e.ejercicio, e.nro_cance, e.tipo_cance, o.numero, o.tipo_doc, o.nro_doc, o.importe_total,
       o.importe_liquido, o.jurisdiccion
  FROM egresos e
  JOIN ordenes o ON o.tipo_cance = e.tipo_cance AND o.ejercicio = e.ejercicio AND o.nro_cance = e.nro_cance
UNION ALL
SELECT e.ejercicio, e.nro_cance, e.tipo_cance, o.numero, o.tipo_doc, o.nro_doc, o.importe_total,
       o.importe_liquido, o.jurisdiccion
  FROM egresos e
  JOIN egresos_anulaciones a ON a.ejercicio = e.ejercicio AND a.nro_cance = e.nro_cance
  JOIN ordenes o ON o.tipo_cance = e.tipo_cance AND o.ejercicio = a.ejercicio AND o.numero = a.nro_op;

-- A cancellation's registration date (its first voucher's), paid state
-- ('P' registered, 'A' annulled, 'X' not registered: the last history row)
-- and the date of that registration.
CREATE VIEW qmb_vis_estado_cancelacion AS
SELECT e.ejercicio, e.nro_cance, e.tipo_cance, e.estado, e.cod_prov,
       (SELECT min(c.fecha_de_registro) FROM comprobantes c
         WHERE c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance) AS fecha_de_registro,
       (SELECT max(c.docu_nro) FROM comprobantes c
         WHERE c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance AND c.docu_tipo = 'REPA') AS docu_nro,
       (SELECT coalesce(sum(c.importe), 0) FROM comprobantes c
         WHERE c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance) AS importe_total_cance,
       coalesce(p.estado, 'X') AS pagado,
       CASE WHEN p.estado = 'P' THEN p.fecha END AS fecha_de_pagado
  FROM egresos e
  LEFT JOIN LATERAL (SELECT ep.estado, ep.fecha FROM egresos_pagado ep
                      WHERE ep.ejercicio = e.ejercicio AND ep.nro_cance = e.nro_cance
                      ORDER BY ep.nro_orden DESC LIMIT 1) p ON true;

-- Cancellations of every kind: one row per voucher and order. tipo_cance
-- carries the list kind ('OP', 'EA', 'OD', 'OR', 'ORE'), not the letter of
-- EGRESOS; the per-kind views below filter on it.
CREATE VIEW qmb_vis_egresos_cance AS
SELECT e.ejercicio,
       coalesce(c.docu_tipo, 'REPA') AS docu_tipo,
       coalesce(c.docu_nro, s.docu_nro) AS docu_nro,
       c.origen_tipo,
       c.origen_nro,
       o.tipo_doc AS tipo_doc_resp,
       o.nro_doc  AS nro_doc_resp,
       CASE WHEN e.tipo_cance IN ('P', 'A') THEN o.numero END AS nro_op,
       CASE WHEN e.tipo_cance = 'D' THEN o.numero END AS nro_devol,
       CASE WHEN e.tipo_cance IN ('R', 'E') THEN o.numero END AS nro_regul,
       e.nro_cance,
       e.cod_prov,
       p.razon_social,
       p.tipo_prov AS tipo_de_proveedor,
       coalesce(c.fecha_de_registro, s.fecha_de_registro) AS fecha_de_registro,
       e.estado,
       s.pagado,
       s.importe_total_cance AS importetotalcance,
       c.importe,
       CASE e.tipo_cance WHEN 'P' THEN 'OP' WHEN 'A' THEN 'EA' WHEN 'D' THEN 'OD'
                         WHEN 'R' THEN 'OR' WHEN 'E' THEN 'ORE' END AS tipo_cance
  FROM egresos e
  JOIN qmb_vis_estado_cancelacion s ON s.ejercicio = e.ejercicio AND s.nro_cance = e.nro_cance
  LEFT JOIN proveedores p ON p.cod_prov = e.cod_prov
  LEFT JOIN comprobantes c ON c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance
  LEFT JOIN qmb_vis_ordenes_cancelacion o ON o.ejercicio = e.ejercicio AND o.nro_cance = e.nro_cance;

CREATE VIEW qmb_vis_egresos_canceop AS SELECT * FROM qmb_vis_egresos_cance WHERE tipo_cance = 'OP';
CREATE VIEW qmb_vis_egresos_canceea AS SELECT * FROM qmb_vis_egresos_cance WHERE tipo_cance = 'EA';
CREATE VIEW qmb_vis_egresos_canceod AS SELECT * FROM qmb_vis_egresos_cance WHERE tipo_cance = 'OD';
CREATE VIEW qmb_vis_egresos_canceor AS SELECT * FROM qmb_vis_egresos_cance WHERE tipo_cance = 'OR';
CREATE VIEW qmb_vis_egresos_canceore AS SELECT * FROM qmb_vis_egresos_cance WHERE tipo_cance = 'ORE';

-- Cancelled payment orders (the cancelled-orders listing fills its work
-- table from here).
CREATE VIEW qmb_vis_op_canceladas AS
SELECT s.ejercicio, s.nro_cance, s.fecha_de_registro, s.cod_prov, s.estado AS estado_cance, s.pagado,
       s.fecha_de_pagado
  FROM qmb_vis_estado_cancelacion s
 WHERE s.tipo_cance IN ('P', 'A');

-- Cancelled devolution and regularisation orders: the same column names in
-- the three views (the regularisation number stands in nro_devol).
CREATE VIEW qmb_vis_ordenes_canceladas AS
SELECT o.ejercicio, o.numero AS nro_devol, o.nro_cance, s.cod_prov, o.jurisdiccion, s.fecha_de_registro,
       s.fecha_de_pagado, o.importe_total, s.estado AS estado_cance, p.razon_social, s.tipo_cance
  FROM qmb_vis_ordenes_cancelacion o
  JOIN qmb_vis_estado_cancelacion s ON s.ejercicio = o.ejercicio AND s.nro_cance = o.nro_cance
  LEFT JOIN proveedores p ON p.cod_prov = s.cod_prov;

CREATE VIEW qmb_vis_od_canceladas AS
SELECT ejercicio, nro_devol, nro_cance, cod_prov, jurisdiccion, fecha_de_registro, fecha_de_pagado,
       importe_total, estado_cance, razon_social
  FROM qmb_vis_ordenes_canceladas WHERE tipo_cance = 'D';
CREATE VIEW qmb_vis_or_canceladas AS
SELECT ejercicio, nro_devol, nro_cance, cod_prov, jurisdiccion, fecha_de_registro, fecha_de_pagado,
       importe_total, estado_cance, razon_social
  FROM qmb_vis_ordenes_canceladas WHERE tipo_cance = 'R';
CREATE VIEW qmb_vis_or_ex_canceladas AS
SELECT ejercicio, nro_devol, nro_cance, cod_prov, jurisdiccion, fecha_de_registro, fecha_de_pagado,
       importe_total, estado_cance, razon_social
  FROM qmb_vis_ordenes_canceladas WHERE tipo_cance = 'E';

-- The payment receipt: the vouchers (tipo_item 'C') and the deductions
-- (tipo_item 'D') of a cancellation.
CREATE VIEW qmb_vis_comprobydeduc AS
SELECT c.ejercicio, c.nro_cance, 'C'::varchar AS tipo_item, c.nro_orden AS orden,
       c.docu_tipo, c.docu_nro, c.tipo_ben,
       CASE WHEN c.tipo_ben = 'E' THEN c.cod_emb WHEN c.tipo_ben IN ('R', 'I') THEN c.cod_ces
            ELSE c.cod_ben END AS codigo,
       CASE WHEN c.tipo_ben = 'E' THEN em.autos WHEN c.tipo_ben IN ('R', 'I') THEN ce.apynom
            ELSE b.apynom END AS descripcion,
       c.cuenta, c.banco, c.sucursal, c.cuenta_ban, c.origen_tipo, c.origen_nro, c.fecha, c.importe
  FROM comprobantes c
  LEFT JOIN beneficiarios b ON b.cod_ben = c.cod_ben
  LEFT JOIN cesionarios ce ON ce.cod_ces = c.cod_ces
  LEFT JOIN embargos em ON em.cod_emb = c.cod_emb
UNION ALL
SELECT r.ejercicio, r.nro_cance, 'D', r.nro_op, NULL, NULL, NULL, r.codigo, d.descripcion,
       r.cuenta, NULL, NULL, NULL, NULL, NULL, NULL, r.importe
  FROM retenciones r
  LEFT JOIN deducciones d ON d.ejercicio = r.ejercicio AND d.codigo = r.codigo;

-- Amounts of a cancellation paid from accounts in other currencies (moneda
-- 1 is the peso): they need an authorisation note.
CREATE VIEW qmb_vis_adjunto_repa AS
SELECT c.ejercicio, c.nro_cance, c.importe, coalesce(l.moneda, 1) AS moneda, c.cuenta, c.nro_orden
  FROM comprobantes c
  LEFT JOIN lup_cuentas l ON l.ejercicio = c.ejercicio AND l.cuenta = c.cuenta;

-- Cheques issued by payment vouchers, withdrawn or not (retirados).
CREATE VIEW qmb_vis_retirocomprob AS
SELECT c.origen_tipo,
       c.origen_nro,
       t.descripcion AS origen,
       c.importe,
       c.fecha,
       c.fecha_de_registro,
       c.fecha_de_retiro,
       c.cuenta,
       c.banco,
       c.sucursal AS codsuc,
       s.nom_sucursal AS descsuc,
       c.cuenta_ban,
       c.docu_tipo,
       c.docu_nro,
       c.docu_tipo || ' ' || c.docu_nro AS documento,
       c.nro_orden,
       c.ejercicio,
       CASE WHEN c.fecha_de_retiro IS NULL THEN 'N' ELSE 'S' END AS retirados,
       c.nro_cance,
       c.tipo_ben,
       c.cod_ben
  FROM comprobantes c
  LEFT JOIN asien_tipo_ref t ON t.codigo = c.origen_tipo
  LEFT JOIN suc_bancarias s ON s.cod_banco = c.banco AND s.num_sucursal = c.sucursal
 WHERE substr(c.origen_tipo, 1, 2) IN ('CM', 'CA');
