-- The accounting entries of the demo's treasury documents, and the
-- numbering domains brought past the documents loaded.
--
-- Entries: a cancellation debits the supplier's liability with its orders
-- and credits each paying account and each deduction's account (an annulled
-- one is reversed on its annulment date); an income document debits the
-- treasury's cash and credits the revenue of its lines; a confirmed deposit
-- debits the receiving account and credits the cash; a transfer voucher
-- debits the cash and credits its account; a retention voucher debits the
-- deduction's liability and credits its account (reversed when annulled).
-- Entries 1 to 3 of the year (TRAN 1, deposit BD 3, annulment of TRAN 1)
-- are already there.

CREATE TEMP TABLE demo_asientos (clave text PRIMARY KEY, fecha date, encabezado text, tipo_ref text, nro_ref text)
  ON COMMIT DROP;
CREATE TEMP TABLE demo_renglones (clave text, cuenta varchar(9), debe numeric(15,2), haber numeric(15,2))
  ON COMMIT DROP;

-- Cancellations.
INSERT INTO demo_asientos
SELECT 'C' || s.nro_cance, s.fecha_de_registro, 'Para registrar la cancelación ' || s.nro_cance || '/2026', 'REPA',
       s.docu_nro::text
  FROM qmb_vis_estado_cancelacion s WHERE s.ejercicio = 2026;
INSERT INTO demo_renglones
SELECT 'C' || o.nro_cance,
       CASE p.tipo_prov WHEN 1 THEN '211110003' WHEN 0 THEN '211110002' ELSE '211110001' END,
       sum(o.importe_total), 0
  FROM qmb_vis_ordenes_cancelacion o
  JOIN egresos e ON e.ejercicio = o.ejercicio AND e.nro_cance = o.nro_cance
  JOIN proveedores p ON p.cod_prov = e.cod_prov
 WHERE o.ejercicio = 2026
 GROUP BY o.nro_cance, p.tipo_prov;
INSERT INTO demo_renglones
SELECT 'C' || nro_cance, cuenta, 0, sum(importe) FROM comprobantes WHERE ejercicio = 2026 GROUP BY nro_cance, cuenta;
INSERT INTO demo_renglones
SELECT 'C' || nro_cance, cuenta, 0, sum(importe) FROM retenciones WHERE ejercicio = 2026 GROUP BY nro_cance, cuenta;
-- The annulled cancellation, reversed.
INSERT INTO demo_asientos
SELECT 'A' || e.nro_cance, e.fecha_anula, 'Para registrar la anulación de la cancelación ' || e.nro_cance || '/2026',
       'REPA', a.nro_ref
  FROM egresos e JOIN demo_asientos a ON a.clave = 'C' || e.nro_cance
 WHERE e.ejercicio = 2026 AND e.estado = 'A';
INSERT INTO demo_renglones
SELECT 'A' || substr(r.clave, 2), r.cuenta, r.haber, r.debe
  FROM demo_renglones r JOIN demo_asientos a ON a.clave = 'A' || substr(r.clave, 2)
 WHERE r.clave LIKE 'C%';

-- Income documents in force (the REPAD rows are the receipts' retentions,
-- already in the cancellations' entries).
INSERT INTO demo_asientos
SELECT 'I' || nro_orden, fecha_de_registro,
       'Para registrar el ' || docu_tipo || ' ' || docu_nro || '/2026', docu_tipo, docu_nro::text
  FROM ingresos
 WHERE ejercicio = 2026 AND docu_tipo IN ('DIN', 'REDO') AND coalesce(estado, 'N') <> 'A';
INSERT INTO demo_renglones
SELECT 'I' || i.nro_orden, '111100000', sum(r.importe), 0
  FROM ingresos i
  JOIN recursos_percibidos r ON r.ejercicio = i.ejercicio AND r.docu_tipo = i.docu_tipo AND r.docu_nro = i.docu_nro
 WHERE 'I' || i.nro_orden IN (SELECT clave FROM demo_asientos)
 GROUP BY i.nro_orden;
INSERT INTO demo_renglones
SELECT 'I' || i.nro_orden,
       CASE WHEN r.tipo_rec = 'E' THEN '211420001'
            ELSE CASE concat_ws('.', r.tipo, r.clase, r.concepto, r.subconcepto)
                   WHEN '12.1.1.1' THEN '411110001' WHEN '12.1.2.1' THEN '411110003'
                   WHEN '12.1.3.1' THEN '411110004' WHEN '12.2.1.1' THEN '411110009'
                   WHEN '12.2.2.1' THEN '411110007' END END,
       0, sum(r.importe)
  FROM ingresos i
  JOIN recursos_percibidos r ON r.ejercicio = i.ejercicio AND r.docu_tipo = i.docu_tipo AND r.docu_nro = i.docu_nro
 WHERE 'I' || i.nro_orden IN (SELECT clave FROM demo_asientos)
 GROUP BY i.nro_orden, 2;

-- Confirmed deposits (BD 3 has its entry already).
INSERT INTO demo_asientos
SELECT 'D' || origen_tipo || origen_nro, fecha,
       'Para registrar el depósito ' || origen_tipo || ' ' || origen_nro || '/2026', origen_tipo, origen_nro::text
  FROM origenes_de_ingreso
 WHERE ejercicio = 2026 AND estado_origen = 'C' AND NOT (origen_tipo = 'BD' AND origen_nro = 3);
INSERT INTO demo_renglones
SELECT 'D' || d.origen_tipo || d.origen_nro, x.cuenta, x.debe, x.haber
  FROM qmb_vis_depositos d
  CROSS JOIN LATERAL (VALUES (d.cuenta, d.monto_dep, 0::numeric), ('111100000', 0, d.monto_dep)) x (cuenta, debe, haber)
 WHERE 'D' || d.origen_tipo || d.origen_nro IN (SELECT clave FROM demo_asientos);

-- Transfer vouchers after TRAN 1.
INSERT INTO demo_asientos
SELECT 'T' || docu_nro, fecha_de_registro, 'Para registrar el alta de la Transferencia ' || docu_nro || '/2026',
       'TRAN', docu_nro::text
  FROM comprobantes_tran WHERE ejercicio = 2026 AND docu_nro > 1;
INSERT INTO demo_renglones
SELECT 'T' || t.docu_nro, x.cuenta, x.debe, x.haber
  FROM comprobantes_tran t
  CROSS JOIN LATERAL (VALUES ('111100000'::varchar, t.importe, 0::numeric), (t.cuenta, 0, t.importe)) x (cuenta, debe, haber)
 WHERE t.ejercicio = 2026 AND t.docu_nro > 1;

-- Retention vouchers, and the reversal of the annulled one.
INSERT INTO demo_asientos
SELECT 'R' || v.origen_tipo || v.origen_nro, v.fecha_de_registro,
       'Para registrar el pago de retenciones del REIM ' || v.docu_nro || '/2026', v.origen_tipo, v.origen_nro::text
  FROM comprobantes_reim v WHERE v.ejercicio = 2026;
INSERT INTO demo_asientos
SELECT 'X' || v.origen_tipo || v.origen_nro, v.fecha_anul,
       'Para registrar la anulación del pago de retenciones del REIM ' || v.docu_nro || '/2026', 'A' || v.origen_tipo,
       v.origen_nro::text
  FROM comprobantes_reim v WHERE v.ejercicio = 2026 AND v.estado = 'D';
INSERT INTO demo_renglones
SELECT a.clave, x.cuenta, x.debe, x.haber
  FROM comprobantes_reim v
  JOIN reim_composicion r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
                         AND r.cod_ret = v.cod_ret AND r.cuenta = v.cuenta AND r.orden = v.orden
  JOIN demo_asientos a ON a.clave IN ('R' || v.origen_tipo || v.origen_nro, 'X' || v.origen_tipo || v.origen_nro)
  CROSS JOIN LATERAL (VALUES ('21149000' || v.cod_ret, r.importe, 0::numeric), (v.cuenta, 0, r.importe)) y (cuenta, debe, haber)
  CROSS JOIN LATERAL (SELECT y.cuenta::varchar(9), CASE WHEN a.clave LIKE 'X%' THEN y.haber ELSE y.debe END,
                             CASE WHEN a.clave LIKE 'X%' THEN y.debe ELSE y.haber END) x (cuenta, debe, haber)
 WHERE v.ejercicio = 2026;

-- Numbered by date after the year's last entry; each line numbered within
-- its entry, debits first.
CREATE TEMP TABLE demo_numeros ON COMMIT DROP AS
SELECT a.*, (SELECT coalesce(max(asiento), 0) FROM asientos WHERE ejercicio = 2026)
            + row_number() OVER (ORDER BY a.fecha, a.clave) AS asiento
  FROM demo_asientos a;

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha, encabezado, 'Tesorería Municipal', 'C', 'A' FROM demo_numeros;

INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, n.asiento, row_number() OVER (PARTITION BY n.asiento ORDER BY r.haber, r.debe DESC, r.cuenta),
       r.cuenta, r.debe, r.haber, n.tipo_ref, n.nro_ref
  FROM demo_renglones r JOIN demo_numeros n ON n.clave = r.clave;

UPDATE comprobantes c SET asiento = n.asiento
  FROM demo_numeros n WHERE c.ejercicio = 2026 AND n.clave = 'C' || c.nro_cance;
UPDATE ingresos i SET asiento = n.asiento
  FROM demo_numeros n WHERE i.ejercicio = 2026 AND n.clave = 'I' || i.nro_orden;

-- Numbering: domains of the next number ...
UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
UPDATE secuencias SET valor = 10 WHERE dominio IN ('CANC_OP\2026', 'REPA\2026');
UPDATE secuencias SET valor = 4 WHERE dominio = 'QMB\DIN\2026';
UPDATE secuencias SET valor = 2 WHERE dominio IN ('MOV_BANCARIOS\', 'EAIF\2026', 'DEUDA_EJ\2026');
UPDATE secuencias SET valor = 6 WHERE dominio IN ('NRO_REC', 'NRO_RES');
-- ... and of the last number used (origin types, transfer vouchers), plus
-- the year's debit notes, numbered like the next-number domains.
INSERT INTO secuencias (dominio, valor, descripcion) VALUES
  ('TRAN\2026', 2, 'Nro. último deposito TRAN'),
  ('OB\2026', 7, 'Nro. último deposito OB\2026'),
  ('IN\2026', 1, 'Nro. último deposito IN\2026'),
  ('BS\2026', 2, 'Nro. último deposito BS\2026'),
  ('BD\2026', 4, 'Nro. último deposito BD\2026'),
  ('ID\2026', 1, 'Nro. último deposito ID\2026'),
  ('DF\2026', 1, 'Nro. último deposito DF\2026'),
  ('DT\2026', 2, 'Nro. último deposito DT\2026'),
  ('EB\CANCE\2026', 0, 'Nro. último deposito EB\CANCE\2026'),
  ('NO\2026', 1, 'Nro. Nota')
ON CONFLICT (dominio) DO NOTHING;
