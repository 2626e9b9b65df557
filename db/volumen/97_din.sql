-- Internal-debt income documents (DIN, kind 'D') of payment cancellations.
--
-- 10N standing payment cancellations of the volume (the most recent) each
-- withheld internal debt: an internal-debt voucher (tipo_ben 'D', the
-- internal debt account, origin IN) whose amount its DIN collects, the
-- voucher carrying the DIN's number (din) as the cancellation's save leaves
-- it. Each DIN has ten budget resource lines and ten clearing lines "SC",
-- confirmed in a floating-debt deposit (DF) of its own on the non-bank
-- account 111280001, as the demo's DIN 3. The last one is large: 5N
-- resource and 5N clearing lines (500 and 500 at N = 100), the document
-- the DIN benchmark loads. At N = 100: 1,000 documents, 10,490 resource
-- and 10,490 clearing lines.
--
-- Their lines name the budget resources 96 uses. Their entries are not
-- generated: no reader of the volume needs them.
-- Numbered on from the year's last DIN, internal number and DF deposit.

CREATE TEMP TABLE vol_din ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY e.nro_cance) AS k, e.nro_cance, e.cod_prov,
       (SELECT min(c.fecha_de_registro) FROM comprobantes c
         WHERE c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance) AS fecha
  FROM (SELECT ejercicio, nro_cance, cod_prov FROM egresos
         WHERE ejercicio = 2026 AND tipo_cance = 'P' AND estado = 'N'
           AND EXISTS (SELECT 1 FROM comprobantes c WHERE c.ejercicio = egresos.ejercicio
                          AND c.nro_cance = egresos.nro_cance AND c.fecha_de_registro IS NOT NULL)
           AND NOT EXISTS (SELECT 1 FROM comprobantes c WHERE c.ejercicio = egresos.ejercicio
                              AND c.nro_cance = egresos.nro_cance AND c.tipo_ben = 'D')
         ORDER BY nro_cance DESC
         LIMIT 10 * (SELECT n FROM vol_param)) e;

CREATE TEMP TABLE vol_din_doc ON COMMIT DROP AS
SELECT d.*,
       (SELECT max(nro_orden) FROM ingresos WHERE ejercicio = 2026) + d.k AS nro_orden,
       (SELECT valor FROM secuencias WHERE dominio = 'QMB\DIN\2026') + d.k - 1 AS docu_nro,
       (SELECT coalesce(max(origen_nro), 0) FROM origenes_de_ingreso WHERE ejercicio = 2026 AND origen_tipo = 'DF')
         + d.k AS df,
       CASE WHEN d.k = (SELECT max(k) FROM vol_din) THEN 5 * (SELECT n FROM vol_param) ELSE 10 END AS lineas
  FROM vol_din d;
CREATE UNIQUE INDEX ON vol_din_doc (k);

CREATE TEMP TABLE vol_din_lineas ON COMMIT DROP AS
SELECT d.k, d.docu_nro, d.nro_orden, d.df, l,
       ((d.k * 6271 + l * 3571) % 250000 + 5000)::numeric / 100 AS importe,
       (ARRAY[1, 1, 1, 2, 2])[1 + l % 5] AS clase, (ARRAY[1, 2, 3, 1, 2])[1 + l % 5] AS concepto
  FROM vol_din_doc d CROSS JOIN LATERAL generate_series(1, d.lineas) l;

INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, boca_recauda,
                      jurisdiccion, dependencia, tipo_de_ingreso, contribuyente, nro_contrib, nro_cance)
SELECT 2026, d.nro_orden, 'DIN', d.docu_nro, d.fecha, d.fecha, 1, '1110103000', '01', 'D',
       left(coalesce(p.razon_social, 'Proveedor interno'), 100), d.cod_prov::text, d.nro_cance
  FROM vol_din_doc d LEFT JOIN proveedores p ON p.cod_prov = d.cod_prov;

INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,
                                 forma_de_pago, clearing, importe, estado_recurso, tipo_rec, concepto_di)
SELECT 2026, l, 'DIN', docu_nro, 12, clase, concepto, 1, '4', 'SC', importe, 'C', 'P', 'DI-01'
  FROM vol_din_lineas;

INSERT INTO origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen, fecha, clearing)
SELECT 2026, 'DF', df, fecha, '111280001', 'C', fecha, 'SC' FROM vol_din_doc;

INSERT INTO qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado, origen_tipo, origen_nro)
SELECT 2026, nro_orden, l, 'SC', importe, 'C', 'DF', df FROM vol_din_lineas;

-- The cancellations' internal-debt vouchers, numbered after the year's last.
INSERT INTO comprobantes (ejercicio, nro_cance, nro_orden, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta,
                          docu_tipo, docu_nro, origen_tipo, origen_nro, importe, estado, din)
SELECT 2026, d.nro_cance, (SELECT max(nro_orden) FROM comprobantes) + d.k, 'D',
       (SELECT min(cod_ben) FROM comprobantes c WHERE c.ejercicio = 2026 AND c.nro_cance = d.nro_cance),
       d.fecha, d.fecha, '111280002', 'REPA',
       (SELECT min(docu_nro) FROM comprobantes c WHERE c.ejercicio = 2026 AND c.nro_cance = d.nro_cance),
       'IN', d.k, t.importe, 1, d.docu_nro
  FROM vol_din_doc d
  JOIN (SELECT k, sum(importe) AS importe FROM vol_din_lineas GROUP BY k) t USING (k);

-- Numbering.
UPDATE secuencias SET valor = (SELECT max(docu_nro) + 1 FROM vol_din_doc) WHERE dominio = 'QMB\DIN\2026';
UPDATE secuencias SET valor = (SELECT max(df) FROM vol_din_doc) WHERE dominio = 'DF\2026';
SELECT setval('nroorden_ingresos_seq', greatest((SELECT max(nro_orden) FROM vol_din_doc)::bigint,
                                                (SELECT last_value FROM nroorden_ingresos_seq)));
