-- Bank statements of 2026: one a month from January to November for each
-- of the first N bank accounts, 2,000N lines in all, a tenth of them on
-- the main payments account (account 1). Four lines in ten are reconciled
-- alone ('M'); the rest wait for the reconciliation ('N'). Lines carry the
-- bank's movement types where the bank has them. Each statement's lines
-- are written together, as a statement is entered or imported.

CREATE TEMP TABLE vol_lineas ON COMMIT DROP AS
WITH p AS (SELECT n, 2000 * n AS lineas, n AS cuentas FROM vol_param)
SELECT l, CASE WHEN l <= p.lineas / 10 OR p.cuentas = 1 THEN 1 ELSE 2 + l % (p.cuentas - 1) END AS a,
       (1 + l / p.cuentas % 11)::integer AS mes
  FROM p, generate_series(1::bigint, p.lineas) l;

CREATE TEMP TABLE vol_resumenes ON COMMIT DROP AS
SELECT r.a, r.mes, (SELECT valor FROM secuencias WHERE dominio = 'MOV_BANCARIOS\') +
                   row_number() OVER (ORDER BY r.mes, r.a) - 1 AS numero
  FROM (SELECT DISTINCT a, mes FROM vol_lineas) r;

INSERT INTO qmb_resumenes_bancarios (numero, fecha, periodo1, periodo2, cuenta_ban, banco, sucursal, cuenta, saldo_ant)
SELECT r.numero, make_date(2026, r.mes, 1) + interval '1 month 3 days', make_date(2026, r.mes, 1),
       make_date(2026, r.mes, 1) + interval '1 month - 1 day', c.nro_cuenta, c.cod_banco, c.num_sucursal, c.cuenta,
       1000000 * r.a + 25000 * r.mes
  FROM vol_resumenes r JOIN vol_ctas_banco c ON c.i = r.a;

INSERT INTO qmb_resumenes_bancarios_mov (numero, orden, fecha, comprob_tipo, comprob_nro, cod_mov, debito, credito,
                                         estado, fecha_concilia)
SELECT r.numero, row_number() OVER (PARTITION BY r.numero ORDER BY x.dia, l.l), make_date(2026, l.mes, x.dia),
       x.tipo, CASE WHEN x.tipo = 'CHQ' THEN (30000000 + l.a * 100000 + l.l % 5000)::text END,
       (SELECT m.codigo FROM qmb_tipo_movimientos_conc m WHERE m.codbanco = c.cod_banco AND m.comprob_tipo = x.tipo
         ORDER BY m.codigo LIMIT 1),
       CASE WHEN x.tipo IN ('CHQ', 'TRD', 'COM', 'IMP') THEN x.importe ELSE 0 END,
       CASE WHEN x.tipo IN ('DEP', 'TRC', 'CRE') THEN x.importe ELSE 0 END,
       CASE WHEN l.l % 10 < 4 THEN 'M' ELSE 'N' END,
       CASE WHEN l.l % 10 < 4 THEN make_date(2026, l.mes, x.dia) + 2 END
  FROM vol_lineas l
  JOIN vol_resumenes r USING (a, mes)
  JOIN vol_ctas_banco c ON c.i = l.a
 CROSS JOIN LATERAL (
   SELECT (1 + l.l % 28)::integer AS dia,
          CASE WHEN c.cod_banco = '330' AND l.l % 7 = 1 THEN 'CRE'
               ELSE (ARRAY['CHQ', 'TRD', 'DEP', 'COM', 'IMP', 'TRC', 'TRD', 'CHQ', 'DEP', 'TRD'])[1 + l.l % 10] END
            AS tipo,
          CASE WHEN l.l % 10 IN (3, 4) THEN round(50 + l.l % 2000 + l.l % 97 / 100.0, 2)
               ELSE round(1000 + (l.l * 7919) % 2500000 + l.l % 89 / 100.0, 2) END AS importe) x
 ORDER BY r.numero, x.dia, l.l;
