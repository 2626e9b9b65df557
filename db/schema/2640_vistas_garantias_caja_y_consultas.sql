-- Views of guarantee deposits, the daily cash reports and the listings of
-- suppliers and payees.

-- A guarantee deposit with everything its receipts print.
CREATE VIEW qmb_view_dep_garan AS
SELECT g.nro_rec, g.nro_res, g.nro_expe, g.cod_prov, p.razon_social, p.cuit, p.calle_postal, p.nro_postal,
       p.cod_postal, l.descripcion AS localidad, g.fecha_alta, g.detalle, g.tipo_garan,
       tg.descripcion AS des_tipogar, g.compa, c.descripcion AS des_compa, g.nro_garan, g.moneda,
       m.descripcion AS des_moneda, g.valor, g.valor_pesos, g.estado, g.fecha_estado, g.cant_rec, g.cant_dev,
       g.fech_venc, g.caracter_gar, cg.descripcion AS des_cargar
  FROM qmb_depositos_garantias g
  JOIN proveedores p ON p.cod_prov = g.cod_prov
  LEFT JOIN localidades l ON l.codigo = p.loca_postal
  LEFT JOIN qmb_tipo_garantias tg ON tg.codigo = g.tipo_garan
  LEFT JOIN qmb_companias c ON c.codigo = g.compa
  LEFT JOIN monedas m ON m.codigo = g.moneda
  LEFT JOIN qmb_caracter_garantia cg ON cg.codigo = g.caracter_gar;

-- The deposits for the listings: the columns of the state-history listing,
-- with the deposit's current state and its last history row.
CREATE VIEW qmb_vis_impresion_dep_gar AS
SELECT g.nro_rec, g.nro_res, g.cod_prov, g.detalle, g.valor_pesos, m.descripcion, g.estado, g.fecha_alta,
       g.fech_venc, g.nro_expe, g.tipo_garan, g.nro_garan, g.compa AS cod_compa, m.descripcion AS des_moneda,
       g.valor, g.caracter_gar AS cod_cargar, g.moneda AS cod_moneda, tg.descripcion AS des_tipogar,
       cg.descripcion AS des_cargar, p.razon_social AS des_prov, g.fecha_estado AS fecha_est,
       coalesce(c.descripcion, '') AS des_compa, e.fecha, e.renglon, p.tipo_prov
  FROM qmb_depositos_garantias g
  JOIN proveedores p ON p.cod_prov = g.cod_prov
  LEFT JOIN monedas m ON m.codigo = g.moneda
  LEFT JOIN qmb_tipo_garantias tg ON tg.codigo = g.tipo_garan
  LEFT JOIN qmb_caracter_garantia cg ON cg.codigo = g.caracter_gar
  LEFT JOIN qmb_companias c ON c.codigo = g.compa
  LEFT JOIN LATERAL (SELECT x.fecha, x.renglon FROM qmb_dep_garantias_estados x
                      WHERE x.nro_rec = g.nro_rec AND x.nro_res = g.nro_res
                      ORDER BY x.renglon DESC LIMIT 1) e ON true;

-- Daily cash report of income: the clearing lines of the income documents
-- of the day, with the deposit that took each one (origen_tipo 'APERT' and
-- 'CIERR' are opening and closing movements; estado 'C' confirmed).
CREATE VIEW vispartediariocajaingresos_cl AS
SELECT i.ejercicio, i.fecha_de_registro, o.origen_tipo, coalesce(o.estado_origen, l.estado) AS estado,
       CASE i.docu_tipo WHEN 'DIN' THEN 1 WHEN 'REDO' THEN 2 ELSE 3 END AS orden,
       i.nro_orden, i.docu_tipo, i.docu_nro, l.origen_nro, l.clering AS clearing, cl.descripcion AS desc_clearing,
       l.importe, i.boca_recauda, i.jurisdiccion, i.contribuyente
  FROM ingresos i
  JOIN qmb_clering_comp l ON l.ejercicio = i.ejercicio AND l.docu_nro_ing = i.nro_orden
  LEFT JOIN origenes_de_ingreso o ON o.ejercicio = l.ejercicio AND o.origen_tipo = l.origen_tipo
                                 AND o.origen_nro = l.origen_nro
  LEFT JOIN clearing cl ON cl.codigo = l.clering
 WHERE l.estado <> 'D' AND coalesce(i.estado, 'N') <> 'A';

-- Daily cash report of expenses: payment, retention and transfer vouchers
-- registered on the day.
CREATE VIEW vispartediariocajaegresos_cl AS
SELECT c.ejercicio, c.fecha_de_registro, c.origen_tipo, c.estado::varchar AS estado, 1 AS orden,
       c.nro_cance AS nro_orden, c.nro_orden AS nro_orden_comprob, c.docu_tipo, c.docu_nro, c.origen_nro,
       c.cuenta, c.importe
  FROM comprobantes c
UNION ALL
SELECT v.ejercicio, v.fecha_de_registro, v.origen_tipo, v.estado, 2, v.docu_nro, v.orden, v.docu_tipo,
       v.docu_nro, v.origen_nro, v.cuenta, r.importe
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
UNION ALL
SELECT t.ejercicio, t.fecha_de_registro, t.origen_tipo, t.estado, 3, t.docu_nro, t.docu_nro, t.docu_tipo,
       t.docu_nro, t.origen_nro, t.cuenta, t.importe
  FROM comprobantes_tran t;

-- Suppliers with each line of business (a supplier without one once).
CREATE VIEW vis_cons_prov AS
SELECT p.*, v.cod_rubro, v.cod_subrubro, cat.descripcion AS catdescripcion
  FROM proveedores p
  LEFT JOIN vi_subrub_prov v ON v.cod_prov = p.cod_prov
  LEFT JOIN cat_agrup cat ON cat.codigo = v.cod_rubro;

CREATE VIEW qmb_vis_cons_ben AS
SELECT p.tipo_prov, b.situacion, b.motivo, p.cod_prov, p.razon_social, b.cod_ben, b.apynom, b.f5601,
       b.fecha_ven1, b.f5602, b.fecha_ven2, b.fecha_alta, b.fecha_situacion
  FROM beneficiarios b
  JOIN proveedores p ON p.cod_prov = b.cod_prov;

CREATE VIEW qmb_vis_cons_ces AS
SELECT p.tipo_prov, c.situacion, c.motivo, p.cod_prov, p.razon_social, b.cod_ben, b.apynom AS ben_apynom,
       c.cod_ces, c.apynom AS ces_apynom, c.fecha_alta, c.fecha_situacion, c.impo_cedido, c.impo_cancelado
  FROM cesionarios c
  JOIN beneficiarios b ON b.cod_ben = c.cod_ben
  JOIN proveedores p ON p.cod_prov = c.cod_prov;

CREATE VIEW qmb_vis_cons_emb AS
SELECT p.tipo_prov, e.situacion, e.motivo, p.cod_prov, p.razon_social, b.cod_ben, b.apynom, e.cod_emb,
       e.autos, e.juzgado, e.fecha_alta, e.fecha_situacion, e.impo_embargado, e.impo_cancelado
  FROM embargos e
  JOIN beneficiarios b ON b.cod_ben = e.cod_ben
  JOIN proveedores p ON p.cod_prov = e.cod_prov;
