-- Views of income documents, collection catalogues and deposits.

-- Income documents. The selection list binds its grid by position: dates,
-- collection point, type, number, kind, state and jurisdiction first.
-- estado_dep: 'N' some clearing line not yet deposited, 'A' all deposited and
-- some deposit to confirm, 'C' all confirmed; NULL without clearing lines.
CREATE VIEW qmb_vis_ingresos AS
SELECT i.fecha_de_registro,
       i.fecha_doc,
       i.boca_recauda,
       i.docu_tipo,
       i.docu_nro,
       i.tipo_de_ingreso,
       i.estado,
       i.jurisdiccion,
       (SELECT CASE WHEN bool_or(l.estado = 'N') THEN 'N'
                    WHEN bool_or(l.estado = 'A') THEN 'A'
                    WHEN bool_or(l.estado = 'C') THEN 'C' END
          FROM qmb_clering_comp l
         WHERE l.ejercicio = i.ejercicio AND l.docu_nro_ing = i.nro_orden AND l.estado <> 'D') AS estado_dep,
       i.dependencia,
       i.ejercicio,
       (SELECT coalesce(sum(r.importe), 0) FROM recursos_percibidos r
         WHERE r.ejercicio = i.ejercicio AND r.docu_tipo = i.docu_tipo AND r.docu_nro = i.docu_nro) AS importe_total,
       i.nro_orden,
       b.descripcion AS desc_boca_recauda,
       j.denominacion AS desc_juris,
       i.contribuyente,
       i.nro_cance
  FROM ingresos i
  LEFT JOIN boca_recaudadora b ON b.codigo = i.boca_recauda
  LEFT JOIN jurisdicciones j ON j.jurisdiccion = i.jurisdiccion;

-- The items of every deposit: clearing lines of income ('I'), retention
-- vouchers ('R', the amount of their line) and transfer vouchers ('T').
CREATE VIEW qmb_vis_items_deposito AS
SELECT l.ejercicio, l.origen_tipo, l.origen_nro, 'I'::varchar AS operacion, i.docu_tipo, i.docu_nro,
       i.fecha_de_registro, l.importe, coalesce(cl.moneda, 1) AS moneda
  FROM qmb_clering_comp l
  JOIN ingresos i ON i.ejercicio = l.ejercicio AND i.nro_orden = l.docu_nro_ing
  LEFT JOIN clearing cl ON cl.codigo = l.clering
 WHERE l.origen_nro IS NOT NULL AND l.estado <> 'D'
UNION ALL
SELECT v.ejercicio, v.origen_tipo_dep, v.origen_nro_dep, 'R', v.docu_tipo, v.docu_nro,
       v.fecha_de_registro, r.importe, 1
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
 WHERE v.origen_nro_dep IS NOT NULL AND v.estado <> 'D'
UNION ALL
SELECT t.ejercicio, t.origen_tipo_dep, t.origen_nro_dep, 'T', t.docu_tipo, t.docu_nro,
       t.fecha_de_registro, t.importe, 1
  FROM comprobantes_tran t
 WHERE t.origen_nro_dep IS NOT NULL AND t.estado <> 'D';

-- Deposits with their amount and what they deposit.
CREATE VIEW qmb_vis_depositos AS
SELECT o.ejercicio, o.origen_tipo, o.origen_nro, o.fecha, o.cuenta, o.estado_origen,
       coalesce(sum(it.importe), 0) AS monto_dep,
       coalesce(min(it.operacion), 'I') AS operacion,
       o.fecha_doc, o.banco, o.sucursal, o.cuenta_ban, o.clearing
  FROM origenes_de_ingreso o
  LEFT JOIN qmb_vis_items_deposito it
         ON it.ejercicio = o.ejercicio AND it.origen_tipo = o.origen_tipo AND it.origen_nro = o.origen_nro
 GROUP BY o.ejercicio, o.origen_tipo, o.origen_nro;

-- One row per item of a deposit, for the deposits listing.
CREATE VIEW qmb_vis_depositos_detallada AS
SELECT o.ejercicio, o.fecha, it.fecha_de_registro, o.origen_tipo, o.origen_nro, o.estado_origen,
       it.moneda AS cod_moneda, it.importe AS monto_dep, it.docu_tipo, it.docu_nro, o.cuenta, it.operacion
  FROM origenes_de_ingreso o
  JOIN qmb_vis_items_deposito it
    ON it.ejercicio = o.ejercicio AND it.origen_tipo = o.origen_tipo AND it.origen_nro = o.origen_nro;

-- The deposit slip: the deposit with its bank data and the total of each
-- clearing code it takes.
CREATE VIEW qmb_vis_origenes_de_ingreso_cl AS
SELECT o.ejercicio, o.origen_tipo, o.origen_nro, o.fecha_doc, o.fecha, o.estado_origen,
       o.cuenta, lc.denominacion AS desc_cuenta, o.banco, eb.descripcion AS desc_banco,
       o.sucursal, sb.nom_sucursal AS desc_sucursal, o.cuenta_ban,
       l.clering AS clearing, cl.descripcion AS desc_clearing, sum(l.importe) AS importe
  FROM origenes_de_ingreso o
  JOIN qmb_clering_comp l ON l.ejercicio = o.ejercicio AND l.origen_tipo = o.origen_tipo
                         AND l.origen_nro = o.origen_nro AND l.estado <> 'D'
  LEFT JOIN lup_cuentas lc ON lc.ejercicio = o.ejercicio AND lc.cuenta = o.cuenta
  LEFT JOIN ent_bancarias eb ON eb.codigo = o.banco
  LEFT JOIN suc_bancarias sb ON sb.cod_banco = o.banco AND sb.num_sucursal = o.sucursal
  LEFT JOIN clearing cl ON cl.codigo = l.clering
 GROUP BY o.ejercicio, o.origen_tipo, o.origen_nro, lc.denominacion, eb.descripcion, sb.nom_sucursal,
          l.clering, cl.descripcion;

-- The retention and transfer vouchers that deposits take, for the deposit
-- report.
CREATE VIEW qmb_vis_depositos_reim_tran AS
SELECT v.ejercicio, v.origen_tipo_dep, v.origen_nro_dep, v.docu_tipo, v.docu_nro, v.origen_tipo,
       v.origen_nro, v.cuenta, r.importe, v.fecha, v.estado, o.fecha AS fecha_deposito, o.cuenta AS cuenta_deposito,
       o.estado_origen
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
  JOIN origenes_de_ingreso o ON o.ejercicio = v.ejercicio AND o.origen_tipo = v.origen_tipo_dep
                            AND o.origen_nro = v.origen_nro_dep
UNION ALL
SELECT t.ejercicio, t.origen_tipo_dep, t.origen_nro_dep, t.docu_tipo, t.docu_nro, t.origen_tipo,
       t.origen_nro, t.cuenta, t.importe, t.fecha, t.estado, o.fecha, o.cuenta, o.estado_origen
  FROM comprobantes_tran t
  JOIN origenes_de_ingreso o ON o.ejercicio = t.ejercicio AND o.origen_tipo = t.origen_tipo_dep
                            AND o.origen_nro = t.origen_nro_dep;

-- Collection catalogues to import (imp "No" while not imported).
CREATE VIEW qmb_vis_import_recaudacion AS
SELECT c.nro_cat, c.descripcion, c.fecha_recaudacion, c.jurisdiccion, c.boca_recauda,
       b.descripcion AS descr_boca_recauda, c.fecha_proceso, c.usuario, c.importado,
       CASE WHEN c.importado = 'S' THEN 'Si' ELSE 'No' END AS imp,
       coalesce(c.ejercicio, extract(year FROM c.fecha_recaudacion)::numeric(4)) AS ejercicio,
       c.docu_tipo, c.docu_nro
  FROM qmb_ingresos_catalogo c
  LEFT JOIN boca_recaudadora b ON b.codigo = c.boca_recauda;

-- The resource lines of a catalogue: the resource code as seven digits
-- (type, class, concept, subconcept) or the off-budget code.
CREATE VIEW qmb_vis_ingresos_recursos AS
SELECT r.nro_cat,
       coalesce(r.codigo_axt,
                lpad(r.tipo::text, 2, '0') || r.clase::text || lpad(r.concepto::text, 2, '0')
                || lpad(r.subconcepto::text, 2, '0')) AS codigo,
       coalesce(a.descripcion, re.denominacion) AS denominacion,
       f.descripcion AS descr_fdp,
       r.importe,
       r.renglon
  FROM qmb_ingresos_recursos r
  LEFT JOIN recursos re ON re.anio_presup = r.anio_presup AND re.tipo = r.tipo AND re.clase = r.clase
                       AND re.concepto = r.concepto AND re.subconcepto = r.subconcepto
  LEFT JOIN axt_recursos a ON a.ejercicio = r.anio_presup AND a.codigo_axt = r.codigo_axt
  LEFT JOIN formas_de_pago f ON f.codigo = r.forma_de_pago;
