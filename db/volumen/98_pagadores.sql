-- Assignees and garnishments of the large municipality's suppliers, for
-- the payee listings and their filters (tasks 152 and 153) and the payee
-- windows' lookups: 200N assignments (20,000 for N = 100) and 100N
-- garnishments (10,000), each of a supplier from 10101 on (not the
-- suppliers the payment benchmarks pay, 10001 to 10100, nor the last one)
-- and of that supplier's holder, spread over the demo's six courts. The
-- beneficiaries (the holders) and the retention documents with their
-- lines come from 10_ and 95_.
--
-- Four in five assignments and three in four garnishments were lifted
-- before 2026 (situation 'B', with the reason and date); the rest are in
-- force, registered from 30 November 2026 on, after every payment the
-- generator writes, so no payment of the year should have gone to them
-- first (the order of payment the invariants check) and nothing has been
-- paid on any of them (their paid counters stay at zero).

CREATE TEMP TABLE vol_pagadores ON COMMIT DROP AS
SELECT 500 * n - 200 AS proveedores,
       (SELECT coalesce(max(cod_ces), 0) FROM cesionarios) AS ces,
       (SELECT coalesce(max(cod_emb), 0) FROM embargos) AS emb,
       (SELECT count(*) FROM juzgados) AS juzgados
  FROM vol_param;

INSERT INTO cesionarios (cod_prov, cod_ben, cod_ces, apynom, fecha_alta, fecha_inicio, prioridad, situacion,
                         fecha_situacion, motivo, pais, instrumento, publico, impo_cedido, impo_cancelado, leyenda)
SELECT s.cod_prov, s.cod_prov, x.ces + s.k,
       (ARRAY['Banco Macro S.A.', 'Banco de Santa Fe S.A.', 'Financiera del Litoral S.A.',
              'Mutual de Trabajadores Municipales', 'Cooperativa de Crédito Villa Serena Ltda.',
              'Fideicomiso de Obras del Litoral', 'Banco Municipal de Rosario', 'Caja de Crédito Santa Fe',
              'Factoring Argentino S.A.', 'Hormigones Premoldeados S.R.L.', 'Transportes del Oeste S.R.L.',
              'Corralón El Puerto S.A.'])[1 + s.k % 12],
       s.alta, s.alta + CASE WHEN s.vigente THEN 30 ELSE 10 END, 1 + s.k % 3,
       CASE WHEN s.vigente THEN 'H' ELSE 'B' END,
       CASE WHEN s.vigente THEN NULL ELSE s.alta + 90 + s.k % 300 END,
       CASE WHEN s.vigente THEN NULL ELSE '6' END,
       'Argentina', 'Escritura pública de cesión de créditos', 'S',
       ((s.k * 7919) % 2000000 + 50000)::numeric, 0, 'N'
  FROM (SELECT k, 10101 + (k * 13) % (SELECT proveedores FROM vol_pagadores) AS cod_prov, k % 5 = 0 AS vigente,
               CASE WHEN k % 5 = 0 THEN DATE '2026-11-30' + (k % 10)::integer
                    ELSE DATE '2019-01-07' + (k * 37 % 2000)::integer END AS alta
          FROM generate_series(1, 200 * (SELECT n FROM vol_param)) k) s
 CROSS JOIN vol_pagadores x;

INSERT INTO embargos (cod_prov, cod_ben, cod_emb, autos, juzgado, secretaria, oficio, fecha_alta, fecha_emb, situacion,
                      fecha_situacion, motivo, pais, impo_embargado, impo_cancelado, leyenda)
SELECT s.cod_prov, s.cod_prov, x.emb + s.k,
       left((ARRAY['Fisco Nacional', 'API', 'Banco Provincial', 'Sindicato de Trabajadores', 'Gómez, Ramón',
                   'Sosa, Liliana', 'Medina, Rosa Elena', 'Ortiz, Carlos'])[1 + s.k % 8] || ' c/ ' || p.razon_social ||
            ' s/ ' || (ARRAY['Ejecución Fiscal', 'Apremio Fiscal', 'Ejecutivo', 'Cobro de Pesos', 'Daños y Perjuicios',
                             'Alimentos', 'Laboral', 'Cobro de Pesos'])[1 + s.k % 8], 70),
       1 + s.k % x.juzgados, 'Secretaría Única',
       'Oficio Nº ' || (100 + s.k % 900) || '/' || extract(year FROM s.alta), s.alta, s.alta - (20 + s.k % 60)::integer,
       CASE WHEN s.vigente THEN 'H' ELSE 'B' END,
       CASE WHEN s.vigente THEN NULL ELSE s.alta + 60 + s.k % 300 END,
       CASE WHEN s.vigente THEN NULL ELSE '7' END,
       'Argentina', ((s.k * 104729) % 500000 + 1000)::numeric, 0, 'N'
  FROM (SELECT k, 10101 + (k * 7) % (SELECT proveedores FROM vol_pagadores) AS cod_prov, k % 4 = 0 AS vigente,
               CASE WHEN k % 4 = 0 THEN DATE '2026-11-30' + (k % 10)::integer
                    ELSE DATE '2019-01-07' + (k * 41 % 2000)::integer END AS alta
          FROM generate_series(1, 100 * (SELECT n FROM vol_param)) k) s
 CROSS JOIN vol_pagadores x
  JOIN proveedores p ON p.cod_prov = s.cod_prov;

UPDATE secuencias SET valor = (SELECT max(cod_ces) + 1 FROM cesionarios) WHERE dominio = 'CESIONARIO\';
UPDATE secuencias SET valor = (SELECT max(cod_emb) + 1 FROM embargos) WHERE dominio = 'EMBARGO\';

-- Their keys, written with the checks off: every supplier, holder, court
-- and reason named exists.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM cesionarios c WHERE NOT EXISTS (SELECT 1 FROM beneficiarios b WHERE b.cod_ben = c.cod_ben
                                                           AND b.cod_prov = c.cod_prov))
     OR EXISTS (SELECT 1 FROM embargos e WHERE NOT EXISTS (SELECT 1 FROM beneficiarios b WHERE b.cod_ben = e.cod_ben
                                                           AND b.cod_prov = e.cod_prov))
     OR EXISTS (SELECT 1 FROM embargos e WHERE NOT EXISTS (SELECT 1 FROM juzgados j WHERE j.codigo = e.juzgado))
     OR EXISTS (SELECT 1 FROM cesionarios c WHERE c.motivo IS NOT NULL
                   AND NOT EXISTS (SELECT 1 FROM motivos_situacion_qmb m WHERE m.codigo = c.motivo))
     OR EXISTS (SELECT 1 FROM embargos e WHERE e.motivo IS NOT NULL
                   AND NOT EXISTS (SELECT 1 FROM motivos_situacion_qmb m WHERE m.codigo = e.motivo)) THEN
    RAISE EXCEPTION 'El municipio de volumen deja cesiones o embargos sin su proveedor, beneficiario, juzgado o motivo';
  END IF;
END
$$;

ANALYZE cesionarios;
ANALYZE embargos;
