-- Collected income, its deposits and the devolution payments of 2026.
--
-- Income: 1,100N other-income documents (DIN), each of ten resource lines
-- and the ten clearing lines that collect them. The first 1,000N are
-- deposited: two documents a deposit, 500N confirmed bank deposits (BD) of
-- twenty items each (10,000N items) into the large municipality's bank
-- accounts. The last 100N, the year's most recent, still wait: 1,000N
-- pending clearing lines, 100N of them of clearing "24" (at N = 100:
-- 100,000 pending lines, 10,000 of one code, 50,000 deposits, 1,000,000
-- items). Each document has its entry (the cash debited, the revenue of its
-- lines credited) and each deposit its own (the receiving account debited,
-- the cash credited).
--
-- Devolutions: the last volume supplier has 20N payable devolution orders
-- and a devolution payment of 5N orders paid by 5N transfers of one batch
-- (at N = 100: 2,000 and 500), registered, with its entry.
--
-- Written after the payments' numbering is set (90), so they number on
-- from it; the domains are brought past them.

-- Documents, numbered by date after the year's last DIN.
CREATE TEMP TABLE vol_ing ON COMMIT DROP AS
SELECT k,
       (SELECT coalesce(max(nro_orden), 0) FROM ingresos WHERE ejercicio = 2026) + k AS nro_orden,
       (SELECT valor FROM secuencias WHERE dominio = 'QMB\DIN\2026') + k - 1 AS docu_nro,
       pg_temp.vol_dia((k - 1) * 235 / (1100 * (SELECT n FROM vol_param))) AS fecha,
       k > 1000 * (SELECT n FROM vol_param) AS pendiente,
       (k + 1) / 2 AS deposito
  FROM generate_series(1::bigint, 1100 * (SELECT n FROM vol_param)) k;
CREATE UNIQUE INDEX ON vol_ing (k);

CREATE TEMP TABLE vol_ing_lineas ON COMMIT DROP AS
SELECT d.k, d.nro_orden, d.docu_nro, d.pendiente, d.deposito, l,
       CASE WHEN d.pendiente AND l = 10 THEN '24' ELSE 'EF.' END AS clearing,
       CASE WHEN d.pendiente AND l = 10 THEN '1' ELSE '5' END AS forma_de_pago,
       ((d.k * 7919 + l * 104729) % 90000 + 1000)::numeric / 100 AS importe,
       (ARRAY[1, 1, 1, 2, 2])[1 + l % 5] AS clase,
       (ARRAY[1, 2, 3, 1, 2])[1 + l % 5] AS concepto,
       (ARRAY['411110001', '411110003', '411110004', '411110009', '411110007'])[1 + l % 5]::varchar AS cuenta
  FROM vol_ing d CROSS JOIN generate_series(1, 10) l;

INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, boca_recauda,
                      jurisdiccion, dependencia, tipo_de_ingreso, contribuyente)
SELECT 2026, nro_orden, 'DIN', docu_nro, fecha, fecha, 1 + k % 4, '1110103000', '01', 'N',
       'Contribuyentes varios - Caja ' || (1 + k % 4)
  FROM vol_ing;

INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,
                                 forma_de_pago, clearing, importe, estado_recurso, tipo_rec)
SELECT 2026, l, 'DIN', docu_nro, 12, clase, concepto, 1, forma_de_pago, clearing, importe,
       CASE WHEN pendiente THEN 'N' ELSE 'C' END, 'P'
  FROM vol_ing_lineas;

-- Deposits: the day after their second document, into the bank accounts in turn.
CREATE TEMP TABLE vol_dep ON COMMIT DROP AS
SELECT d.deposito, (SELECT valor FROM secuencias WHERE dominio = 'BD\2026') + d.deposito AS origen_nro,
       pg_temp.vol_dia(((2 * d.deposito - 1) * 235 / (1100 * (SELECT n FROM vol_param))) + 1) AS fecha,
       c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta, d.importe
  FROM (SELECT deposito, sum(importe) AS importe FROM vol_ing_lineas WHERE NOT pendiente GROUP BY deposito) d
  JOIN vol_ctas_banco c ON c.i = 1 + d.deposito % (SELECT count(*) FROM vol_ctas_banco);
CREATE UNIQUE INDEX ON vol_dep (deposito);

INSERT INTO origenes_de_ingreso (ejercicio, origen_tipo, origen_nro, fecha_doc, cuenta, estado_origen, banco, sucursal,
                                 cuenta_ban, fecha, clearing)
SELECT 2026, 'BD', origen_nro, fecha, cuenta, 'C', cod_banco, num_sucursal, nro_cuenta, fecha, 'EF.' FROM vol_dep;

INSERT INTO qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado, origen_tipo, origen_nro)
SELECT 2026, l.nro_orden, l.l, l.clearing, l.importe, CASE WHEN l.pendiente THEN 'N' ELSE 'C' END,
       CASE WHEN NOT l.pendiente THEN 'BD' END, d.origen_nro
  FROM vol_ing_lineas l LEFT JOIN vol_dep d ON d.deposito = l.deposito AND NOT l.pendiente;

-- Devolution orders of the last volume supplier: 20N payable, 5N paid by
-- one payment.
CREATE TEMP TABLE vol_devol_base ON COMMIT DROP AS
SELECT 10000 + 500 * (SELECT n FROM vol_param) AS cod_prov,
       (SELECT coalesce(max(nro_devol), 0) FROM orden_devol WHERE ejercicio = 2026) AS devol,
       (SELECT valor FROM secuencias WHERE dominio = 'CANC_OP\2026') AS cance,
       (SELECT valor FROM secuencias WHERE dominio = 'REPA\2026') AS repa,
       (SELECT valor FROM secuencias WHERE dominio = 'OB\2026') AS ob,
       (SELECT coalesce(max(nro_otb), 0) + 1 FROM formulario_otb WHERE ejercicio = 2026) AS otb,
       DATE '2026-10-05' AS fecha;

CREATE TEMP TABLE vol_devol ON COMMIT DROP AS
SELECT g, b.devol + g AS nro_devol, g <= 5 * (SELECT n FROM vol_param) AS pagada,
       ((g * 15485863::bigint) % 4000000 + 5000)::numeric / 100 AS importe
  FROM vol_devol_base b, generate_series(1::bigint, 25 * (SELECT n FROM vol_param)) g;

INSERT INTO orden_devol (ejercicio, nro_devol, fech_devol, importe_total, tipo_doc, nro_doc, nro_cance, cod_prov,
                         estado_devol, confirmado, jurisdiccion, codigo_ue)
SELECT 2026, d.nro_devol, CASE WHEN d.pagada THEN b.fecha - 20 ELSE DATE '2026-11-02' + (d.g % 25)::integer END,
       d.importe, 'RES', (d.nro_devol % 9000 + 1) || '/2026', CASE WHEN d.pagada THEN b.cance END, b.cod_prov,
       CASE WHEN d.pagada THEN 'C' ELSE 'N' END, 'S', '1110103000', '01'
  FROM vol_devol d, vol_devol_base b;

INSERT INTO egresos (ejercicio, nro_cance, estado, fecha_anula, cod_prov, tipo_cance, observaciones)
SELECT 2026, cance, 'N', NULL, cod_prov, 'D', 'Devoluciones de tasas abonadas en exceso.' FROM vol_devol_base;

INSERT INTO comprobantes (ejercicio, nro_cance, tipo_ben, cod_ben, fecha_de_registro, fecha, cuenta, banco, sucursal,
                          cuenta_ban, docu_tipo, docu_nro, origen_tipo, origen_nro, cod_bce_item, importe, estado,
                          nro_otb)
SELECT 2026, b.cance, 'C', b.cod_prov, b.fecha, b.fecha, c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta, 'REPA',
       b.repa, 'OB', b.ob + d.g, 1, d.importe, 1, b.otb
  FROM vol_devol d, vol_devol_base b, vol_ctas_banco c
 WHERE d.pagada AND c.i = 1;

INSERT INTO formulario_otb (ejercicio, nro_otb, fecha_emision, fecha_ejecucion, codigo, origen_tipo, cuenta, banco,
                            sucursal, cuenta_ban, cantidad, importe, usuario, estado)
SELECT 2026, b.otb, b.fecha, b.fecha + 1, 'OB_BN', 'OB', c.cuenta, c.cod_banco, c.num_sucursal, c.nro_cuenta,
       (SELECT count(*) FROM vol_devol WHERE pagada), (SELECT sum(importe) FROM vol_devol WHERE pagada), 1, 'N'
  FROM vol_devol_base b, vol_ctas_banco c
 WHERE c.i = 1;

INSERT INTO egresos_pagado (ejercicio, nro_cance, nro_orden, fecha, estado)
SELECT 2026, b.cance, (SELECT coalesce(max(nro_orden), 0) + 1 FROM egresos_pagado WHERE ejercicio = 2026), b.fecha + 3,
       'P'
  FROM vol_devol_base b;

-- Entries, numbered by date after the year's last: the documents', the
-- deposits' and the devolution payment's.
CREATE TEMP TABLE vol_ing_asientos ON COMMIT DROP AS
WITH a AS (
  SELECT 'I' AS clase, k AS clave, fecha, 'Para registrar el DIN ' || docu_nro || '/2026' AS encabezado, 'DIN' AS tipo_ref,
         docu_nro::text AS nro_ref
    FROM vol_ing
  UNION ALL
  SELECT 'D', deposito, fecha, 'Para registrar el depósito BD ' || origen_nro || '/2026', 'BD', origen_nro::text
    FROM vol_dep
  UNION ALL
  SELECT 'C', cance, fecha, 'Para registrar la cancelación ' || cance || '/2026', 'REPA', repa::text
    FROM vol_devol_base
)
SELECT a.*, (SELECT valor FROM secuencias WHERE dominio = 'ASIENTO_LUP\2026')
            + row_number() OVER (ORDER BY a.fecha, a.clase, a.clave) - 1 AS asiento
  FROM a;
CREATE UNIQUE INDEX ON vol_ing_asientos (clase, clave);

INSERT INTO asientos (ejercicio, asiento, fech_asien, encabezado, pie, est_asien, tipo_asien)
SELECT 2026, asiento, fecha, encabezado, 'Tesorería Municipal', 'C', 'A' FROM vol_ing_asientos;

INSERT INTO asientos_reng (ejercicio, asiento, asiento_reng, cuenta, importe_debe, importe_haber, tipo_ref, nro_ref)
SELECT 2026, a.asiento, row_number() OVER (PARTITION BY a.asiento ORDER BY r.haber, r.debe DESC, r.cuenta), r.cuenta,
       r.debe, r.haber, a.tipo_ref, a.nro_ref
  FROM (SELECT 'I' AS clase, k AS clave, '111100000'::varchar AS cuenta, sum(importe) AS debe, 0::numeric AS haber
          FROM vol_ing_lineas GROUP BY k
        UNION ALL
        SELECT 'I', k, cuenta, 0, sum(importe) FROM vol_ing_lineas GROUP BY k, cuenta
        UNION ALL
        SELECT 'D', deposito, cuenta, importe, 0 FROM vol_dep
        UNION ALL
        SELECT 'D', deposito, '111100000', 0, importe FROM vol_dep
        UNION ALL
        SELECT 'C', b.cance,
               CASE p.tipo_prov WHEN 1 THEN '211110003' WHEN 0 THEN '211110002' ELSE '211110001' END,
               (SELECT sum(importe) FROM vol_devol WHERE pagada), 0
          FROM vol_devol_base b JOIN proveedores p ON p.cod_prov = b.cod_prov
        UNION ALL
        SELECT 'C', b.cance, c.cuenta, 0, (SELECT sum(importe) FROM vol_devol WHERE pagada)
          FROM vol_devol_base b, vol_ctas_banco c WHERE c.i = 1) r
  JOIN vol_ing_asientos a USING (clase, clave);

UPDATE ingresos i SET asiento = a.asiento
  FROM vol_ing d JOIN vol_ing_asientos a ON a.clase = 'I' AND a.clave = d.k
 WHERE i.ejercicio = 2026 AND i.nro_orden = d.nro_orden;
UPDATE comprobantes c SET asiento = a.asiento
  FROM vol_devol_base b JOIN vol_ing_asientos a ON a.clase = 'C' AND a.clave = b.cance
 WHERE c.ejercicio = 2026 AND c.nro_cance = b.cance;

-- Numbering.
UPDATE secuencias SET valor = (SELECT max(docu_nro) + 1 FROM vol_ing) WHERE dominio = 'QMB\DIN\2026';
SELECT setval('nroorden_ingresos_seq', greatest((SELECT max(nro_orden) FROM vol_ing)::bigint,
                                                (SELECT last_value FROM nroorden_ingresos_seq)));
UPDATE secuencias SET valor = (SELECT max(origen_nro) FROM vol_dep) WHERE dominio = 'BD\2026';
UPDATE secuencias SET valor = (SELECT cance + 1 FROM vol_devol_base) WHERE dominio = 'CANC_OP\2026';
UPDATE secuencias SET valor = (SELECT repa + 1 FROM vol_devol_base) WHERE dominio = 'REPA\2026';
UPDATE secuencias SET valor = greatest(valor, (SELECT ob + 5 * (SELECT n FROM vol_param) FROM vol_devol_base))
 WHERE dominio = 'OB\2026';
UPDATE secuencias SET valor = (SELECT max(asiento) + 1 FROM asientos WHERE ejercicio = 2026)
 WHERE dominio = 'ASIENTO_LUP\2026';
