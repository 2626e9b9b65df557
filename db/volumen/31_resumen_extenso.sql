-- One long statement: December of the main payments account with 5,000
-- lines whatever N, as a busy month of a large account reaches; no line is
-- reconciled yet. The statement window and its benchmark open it.

CREATE TEMP TABLE vol_resumen_extenso ON COMMIT DROP AS
SELECT coalesce((SELECT max(numero) FROM qmb_resumenes_bancarios), 0) + 1 AS numero;

INSERT INTO qmb_resumenes_bancarios (numero, fecha, periodo1, periodo2, cuenta_ban, banco, sucursal, cuenta, saldo_ant)
SELECT e.numero, DATE '2027-01-04', DATE '2026-12-01', DATE '2026-12-31', c.nro_cuenta, c.cod_banco, c.num_sucursal,
       c.cuenta, 18500000
  FROM vol_resumen_extenso e JOIN vol_ctas_banco c ON c.i = 1;

INSERT INTO qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov, debito, credito,
                                         estado)
SELECT e.numero, l, DATE '2026-12-01' + ((l - 1) * 31 / 5000)::integer, x.tipo,
       CASE WHEN x.tipo = 'CHQ' THEN (50000000 + l)::text END,
       (SELECT m.codigo FROM qmb_tipo_movimientos_conc m WHERE m.codbanco = c.cod_banco AND m.comprob_tipo = x.tipo
         ORDER BY m.codigo LIMIT 1),
       CASE WHEN x.tipo IN ('CHQ', 'TRD', 'COM') THEN x.importe ELSE 0 END,
       CASE WHEN x.tipo IN ('DEP', 'TRC') THEN x.importe ELSE 0 END, 'N'
  FROM vol_resumen_extenso e
  JOIN vol_ctas_banco c ON c.i = 1
 CROSS JOIN generate_series(1, 5000) l
 CROSS JOIN LATERAL (
   SELECT (ARRAY['CHQ', 'TRD', 'DEP', 'COM', 'TRC', 'DEP', 'CHQ', 'DEP'])[1 + l % 8] AS tipo,
          round(100 + (l * 7919) % 900000 + l % 97 / 100.0, 2) AS importe) x;
