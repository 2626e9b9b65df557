-- Income documents of February still waiting for their deposit: two other
-- income documents (DIN 6 and 7) and two collection registers (REDO 1004
-- and 1005), with budget and off-budget resource lines, clearing lines in
-- state 'N' (free to be deposited, so they can still be annulled) and
-- observations. DIN 4 and 5 are left to the documents the clerks number
-- next; the DIN domain moves past the numbers used here.

INSERT INTO ingresos (ejercicio, nro_orden, docu_tipo, docu_nro, fecha_doc, fecha_de_registro, boca_recauda,
                      jurisdiccion, dependencia, tipo_de_ingreso, contribuyente, nro_contrib)
SELECT 2026, nextval('nroorden_ingresos_seq'), d.docu_tipo, d.docu_nro, d.fecha_doc::timestamp(0),
       d.fecha_reg::timestamp(0), d.boca, d.juris, d.dep, d.tipo, d.contribuyente, d.nro_contrib
  FROM (VALUES
    (1, 'DIN',     6, '2026-02-10', '2026-02-10', 1, '1110103000', '0101', 'N',
     'Club Atlético Villa Serena', '30-71234567-8'),
    (2, 'REDO', 1004, '2026-02-11', '2026-02-11', 4, '1110103000', '0101', NULL, NULL, NULL),
    (3, 'DIN',     7, '2026-02-12', '2026-02-12', 2, '1110104000', '02',   'N',
     'Transportes del Litoral S.R.L.', '30-70998877-1'),
    (4, 'REDO', 1005, '2026-02-13', '2026-02-13', 1, '1110103000', '01',   NULL, NULL, NULL)
  ) AS d (orden, docu_tipo, docu_nro, fecha_doc, fecha_reg, boca, juris, dep, tipo, contribuyente, nro_contrib)
 ORDER BY d.orden;

INSERT INTO recursos_percibidos (ejercicio, nro_orden, docu_tipo, docu_nro, tipo, clase, concepto, subconcepto,
                                 codigo_axt, forma_de_pago, clearing, importe, estado_recurso, tipo_rec, concepto_di,
                                 partida) VALUES
  (2026, 1, 'DIN',     6, 12, 1, 3, 1, NULL,    '5', 'EF.', 15000.00, 'N', 'P', NULL,    NULL),
  (2026, 2, 'DIN',     6, NULL, NULL, NULL, NULL, '12000', '1', '24', 4200.50, 'N', 'E', NULL, NULL),
  (2026, 1, 'REDO', 1004, 12, 1, 1, 1, NULL,    '2', 'SC',  84320.00, 'N', 'P', NULL,    NULL),
  (2026, 2, 'REDO', 1004, 12, 1, 2, 1, NULL,    '2', 'SC',  27410.35, 'N', 'P', NULL,    NULL),
  (2026, 3, 'REDO', 1004, 12, 2, 1, 1, NULL,    '2', 'SC',   6150.00, 'N', 'P', NULL,    NULL),
  (2026, 1, 'DIN',     7, 12, 2, 2, 1, NULL,    '6', 'SC',  96000.00, 'N', 'P', 'CT-04', '2.2.1'),
  (2026, 2, 'DIN',     7, NULL, NULL, NULL, NULL, '16000', '6', 'SC', 12500.00, 'N', 'E', 'CT-04', NULL),
  (2026, 1, 'REDO', 1005, 12, 1, 1, 1, NULL,    '5', 'EF.',  8740.00, 'N', 'P', NULL,    NULL),
  (2026, 2, 'REDO', 1005, 12, 1, 3, 1, NULL,    '1', '24',   2380.00, 'N', 'P', NULL,    NULL);

INSERT INTO qmb_clering_comp (ejercicio, docu_nro_ing, nro_orden_cle, clering, importe, estado)
SELECT 2026, i.nro_orden, c.nro, c.clering, c.importe, 'N'
  FROM (VALUES
    ('DIN',     6, 1, 'EF.', 15000.00),
    ('DIN',     6, 1, '24',   4200.50),
    ('REDO', 1004, 1, 'SC', 117880.35),
    ('DIN',     7, 1, 'SC', 108500.00),
    ('REDO', 1005, 1, 'EF.',  8740.00),
    ('REDO', 1005, 1, '24',   2380.00)
  ) AS c (docu_tipo, docu_nro, nro, clering, importe)
  JOIN ingresos i ON i.ejercicio = 2026 AND i.docu_tipo = c.docu_tipo AND i.docu_nro = c.docu_nro;

INSERT INTO qmb_ingresos_obse (ejercicio, docu_tipo, docu_nro, observaciones) VALUES
  (2026, 'DIN', 6, 'Alquiler del salón municipal (febrero) y derechos de espectáculos públicos.'),
  (2026, 'DIN', 7, 'Canon por el uso de la terminal de ómnibus, contrato 4/2025.'),
  (2026, 'REDO', 1004, 'Pagos electrónicos del 9 al 11 de febrero.');

UPDATE secuencias SET valor = greatest(valor, 8) WHERE dominio = 'QMB\DIN\2026';
