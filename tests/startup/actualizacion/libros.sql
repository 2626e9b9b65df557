-- Every treasury book of 2026 ends where the ledger ends (closed entries),
-- each filled by its own routine for the whole year as user 1: the bank
-- book of each bank account, the treasury balances of each cash and bank
-- account, the cash book's last balance; the bank book's inflows and outflows
-- against the ledger's debit and credit. One line per book that differs.
SET search_path = owner_nalvo, public;
CREATE TEMP VIEW mayor AS
SELECT l.cuenta, l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL AS banco,
       coalesce((SELECT sum(r.importe_debe - r.importe_haber)
                   FROM asientos_reng r JOIN asientos a USING (ejercicio, asiento)
                  WHERE r.ejercicio = l.ejercicio AND r.cuenta = l.cuenta AND a.est_asien = 'C'), 0) AS saldo
  FROM lup_cuentas l
 WHERE l.ejercicio = 2026 AND l.totalizadora = 'N'
   AND (l.cuenta LIKE '1111%' OR (l.cta_fisica = 'S' AND l.cta_banco = 'S' AND l.cod_banco IS NOT NULL));
SELECT qmb_llenar_libro_banco(1, 2026, '2026-01-01', '2026-12-31', '', 'N', 'N', 'N', false) \gset
SELECT 'libro banco ' || coalesce(b.cuenta, m.cuenta) || ': ' || coalesce(b.saldo, 0) || ' <> ' || coalesce(m.saldo, 0)
  FROM (SELECT cuenta_log AS cuenta, sum(ingreso - egreso) + coalesce(sum(saldo) FILTER (WHERE tipo = 'S'), 0) AS saldo
          FROM qmb_tmp_libro_bcos WHERE usuario = 1 GROUP BY cuenta_log) b
  FULL JOIN (SELECT cuenta, saldo FROM mayor WHERE banco) m USING (cuenta)
 WHERE coalesce(b.saldo, 0) <> coalesce(m.saldo, 0);
-- Its inflows and outflows are the ledger's debit and credit (a voucher
-- replaced on its own account books nothing, and shows in neither).
SELECT 'libro banco ' || coalesce(b.cuenta, m.cuenta) || ': ' || b.ingreso || '/' || b.egreso || ' <> ' || m.debe || '/'
       || m.haber
  FROM (SELECT cuenta_log AS cuenta, sum(ingreso) AS ingreso, sum(egreso) AS egreso
          FROM qmb_tmp_libro_bcos WHERE usuario = 1 GROUP BY cuenta_log) b
  FULL JOIN (SELECT r.cuenta, sum(r.importe_debe) AS debe, sum(r.importe_haber) AS haber
               FROM asientos_reng r JOIN asientos a USING (ejercicio, asiento)
               JOIN mayor m ON m.cuenta = r.cuenta AND m.banco
              WHERE r.ejercicio = 2026 AND a.est_asien = 'C' GROUP BY r.cuenta) m USING (cuenta)
 WHERE coalesce(b.ingreso, 0) <> coalesce(m.debe, 0) OR coalesce(b.egreso, 0) <> coalesce(m.haber, 0);
SELECT qmb_llenar_saldos_tesoreria(1, 2026, '2026-01-01', '2026-12-31', 'N', 'N', true) \gset
SELECT 'saldos de tesorería ' || coalesce(b.cuenta, m.cuenta) || ': ' || coalesce(b.saldo, 0) || ' <> ' || coalesce(m.saldo, 0)
  FROM (SELECT codigo AS cuenta, saldo FROM tmp_qmb_balan_quim WHERE usuario = 1 AND nivel = 2) b
  FULL JOIN mayor m USING (cuenta)
 WHERE coalesce(b.saldo, 0) <> coalesce(m.saldo, 0);
SELECT qmb_llenar_libro_caja(1, 2026, '2026-01-01', '2026-12-31', 'N', 'N', false) \gset
SELECT 'libro caja: ' || c.saldo || ' <> ' || m.saldo
  FROM (SELECT saldo FROM tmp_libro_caja WHERE cod_usuario = 1 ORDER BY nro_orden DESC LIMIT 1) c,
       (SELECT sum(saldo) AS saldo FROM mayor) m
 WHERE c.saldo IS DISTINCT FROM m.saldo;
