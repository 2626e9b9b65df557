-- The volume's payment orders carry the economic classification of their
-- expense, by the demo's rule (db/demo/7600): salaries for the internal
-- supplier, works for orders of two million and more, the rest goods and
-- services, current transfers and interest. The scheme's actual figures,
-- the payable-debt statement and the paid and collected listing read it.
UPDATE orden_pago
   SET codigo_ga_ca_ec = CASE
         WHEN cod_prov = 900 THEN 1110000000
         WHEN importe_total >= 2000000 THEN 2100000000
         WHEN nro_op % 5 = 2 THEN 1500000000
         WHEN nro_op % 7 = 3 THEN 1300000000
         ELSE 1120000000 END
 WHERE codigo_ga_ca_ec IS NULL;
