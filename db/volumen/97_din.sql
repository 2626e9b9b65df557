-- Internal-debt income documents (DIN, kind 'D') of payment cancellations.
--
-- 10N standing payment cancellations of the volume (the most recent) each
-- withheld a tenth of their largest voucher as internal debt: that voucher
-- pays that much less and an internal-debt voucher (tipo_ben 'D', on the
-- internal debt account 111280002, origin IN) carries it, the voucher
-- holding its DIN's number (din) as the cancellation's save leaves it; the
-- cancellation's entry credits the internal debt account with it instead
-- of the bank account, so the vouchers still pay exactly the orders and
-- the entry balances. Each DIN collects the debt in ten budget resource
-- lines (the resources 96 uses) and ten clearing lines "SC", confirmed in a
-- floating-debt deposit (DF) of its own on the non-bank account 111280001,
-- as the demo's DIN 3. The one of the largest voucher is large: 5N resource
-- and 5N clearing lines (500 and 500 at N = 100), the document the DIN
-- benchmark loads. At N = 100: 1,000 documents, 10,490 resource and 10,490
-- clearing lines.
--
-- The DIN's own entries are not generated: no reader of the volume needs
-- them. Numbered on from the year's last DIN, internal number and DF
-- deposit; the vouchers take their numbers from their sequence.

CREATE TEMP TABLE vol_din ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY e.nro_cance) AS k, e.nro_cance, v.nro_orden AS comprobante, v.cuenta, v.asiento,
       v.cod_ben, v.docu_nro AS repa, v.fecha_de_registro AS fecha, round(v.importe / 10, 2) AS deuda,
       rank() OVER (ORDER BY v.importe DESC, e.nro_cance) AS puesto
  FROM (SELECT ejercicio, nro_cance FROM egresos
         WHERE ejercicio = 2026 AND tipo_cance = 'P' AND estado = 'N'
           AND NOT EXISTS (SELECT 1 FROM comprobantes c WHERE c.ejercicio = egresos.ejercicio
                              AND c.nro_cance = egresos.nro_cance AND c.tipo_ben = 'D')
           AND EXISTS (SELECT 1 FROM comprobantes c WHERE c.ejercicio = egresos.ejercicio
                          AND c.nro_cance = egresos.nro_cance AND c.estado <> 3 AND c.importe >= 100
                          AND c.asiento IS NOT NULL AND c.fecha_de_registro IS NOT NULL)
         ORDER BY nro_cance DESC
         LIMIT 10 * (SELECT n FROM vol_param)) e
 CROSS JOIN LATERAL (SELECT c.* FROM comprobantes c
                      WHERE c.ejercicio = e.ejercicio AND c.nro_cance = e.nro_cance AND c.estado <> 3
                        AND c.importe >= 100 AND c.asiento IS NOT NULL AND c.fecha_de_registro IS NOT NULL
                      ORDER BY c.importe DESC, c.nro_orden LIMIT 1) v;

CREATE TEMP TABLE vol_din_doc ON COMMIT DROP AS
SELECT d.*,
       (SELECT max(nro_orden) FROM ingresos WHERE ejercicio = 2026) + d.k AS nro_orden,
       (SELECT valor FROM secuencias WHERE dominio = 'QMB\DIN\2026') + d.k - 1 AS docu_nro,
       (SELECT coalesce(max(origen_nro), 0) FROM origenes_de_ingreso WHERE ejercicio = 2026 AND origen_tipo = 'DF')
         + d.k AS df,
       CASE WHEN d.puesto = 1 THEN 5 * (SELECT n FROM vol_param) ELSE 10 END AS lineas
  FROM vol_din d;
CREATE UNIQUE INDEX ON vol_din_doc (k);

-- The debt in equal lines, the last one taking the cents left over.
CREATE TEMP TABLE vol_din_lineas ON COMMIT DROP AS
SELECT d.k, d.docu_nro, d.nro_orden, d.df, l,
       CASE WHEN l < d.lineas THEN trunc(d.deuda / d.lineas, 2)
            ELSE d.deuda - (d.lineas - 1) * trunc(d.deuda / d.lineas, 2) END AS importe,
       (ARRAY[1, 1, 1, 2, 2])[1 + l % 5] AS clase, (ARRAY[1, 2, 3, 1, 2])[1 + l % 5] AS concepto
  FROM vol_din_doc d CROSS JOIN LATERAL generate_series(1, d.lineas) l;

INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, boca_recauda,
                      jurisdiccion, dependencia, tipo_de_ingreso, contribuyente, nro_contrib, nro_cance)
SELECT 2026, d.nro_orden, 'DIN', d.docu_nro, d.fecha, d.fecha, 1, '1110103000', '01', 'D',
       left(coalesce(b.apynom, 'Proveedor interno'), 100), d.cod_ben::text, d.nro_cance
  FROM vol_din_doc d LEFT JOIN beneficiarios b ON b.cod_ben = d.cod_ben;

INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,
                                 forma_de_pago, clearing, importe, estado_recurso, tipo_rec, concepto_di)
SELECT 2026, l, 'DIN', docu_nro, 12, clase, concepto, 1, '4', 'SC', importe, 'C', 'P', 'DI-01'
  FROM vol_din_lineas;

INSERT INTO origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen, fecha, clearing)
SELECT 2026, 'DF', df, fecha, '111280001', 'C', fecha, 'SC' FROM vol_din_doc;

INSERT INTO qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado, origen_tipo, origen_nro)
SELECT 2026, nro_orden, l, 'SC', importe, 'C', 'DF', df FROM vol_din_lineas;

-- The debt moves from the paying voucher to the internal-debt voucher, and
-- in the cancellation's entry from the bank account to the debt account.
UPDATE comprobantes c SET importe = c.importe - d.deuda
  FROM vol_din_doc d WHERE c.ejercicio = 2026 AND c.nro_orden = d.comprobante;

INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, docu_tipo,
                          docu_nro, origen_tipo, origen_nro, importe, estado, din, asiento)
SELECT 2026, d.nro_cance, 'D', d.cod_ben, d.fecha, d.fecha, '111280002', 'REPA', d.repa, 'IN', d.k, d.deuda, 1,
       d.docu_nro, d.asiento
  FROM vol_din_doc d;

UPDATE asientos_reng r SET importe_haber = r.importe_haber - d.deuda
  FROM vol_din_doc d
 WHERE r.ejercicio = 2026 AND r.asiento = d.asiento AND r.cuenta = d.cuenta AND r.importe_haber > 0;

INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, d.asiento,
       (SELECT max(asiento_reng) + 1 FROM asientos_reng r WHERE r.ejercicio = 2026 AND r.asiento = d.asiento),
       '111280002', 0, d.deuda, 'REPA', d.repa::text
  FROM vol_din_doc d;

-- Numbering.
UPDATE secuencias SET valor = (SELECT max(docu_nro) + 1 FROM vol_din_doc) WHERE dominio = 'QMB\DIN\2026';
UPDATE secuencias SET valor = (SELECT max(df) FROM vol_din_doc) WHERE dominio = 'DF\2026';
SELECT setval('nroorden_ingresos_seq', greatest((SELECT max(nro_orden) FROM vol_din_doc)::bigint,
                                                (SELECT last_value FROM nroorden_ingresos_seq)));
