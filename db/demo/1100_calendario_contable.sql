-- Fiscal year 2026: working days open, weekends and the national holidays
-- closed, January to October already blocked after their closing; January
-- 2027 as the year's extension month.
INSERT INTO lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga, debitos, creditos,
                            saldo_caja, ingr_quimb, nro_planilla, estado_caja, descripcion)
SELECT 2026, d,
       CASE WHEN extract(isodow FROM d) >= 6
              OR d::date IN ('2026-01-01', '2026-03-24', '2026-04-02', '2026-04-03', '2026-05-01',
                             '2026-05-25', '2026-06-20', '2026-07-09', '2026-12-08', '2026-12-25')
            THEN 'D' ELSE 'H' END,
       CASE WHEN d < '2026-11-01' THEN 'S' ELSE 'N' END,
       'N', 0, 0, 0, 'N', 0, NULL,
       rpad(CASE extract(month FROM d)::int
              WHEN 1 THEN 'Enero' WHEN 2 THEN 'Febrero' WHEN 3 THEN 'Marzo' WHEN 4 THEN 'Abril'
              WHEN 5 THEN 'Mayo' WHEN 6 THEN 'Junio' WHEN 7 THEN 'Julio' WHEN 8 THEN 'Agosto'
              WHEN 9 THEN 'Septiembre' WHEN 10 THEN 'Octubre' WHEN 11 THEN 'Noviembre'
              ELSE 'Diciembre' END, 11) || ' '
FROM generate_series('2026-01-01'::timestamp, '2026-12-31', interval '1 day') AS d;

INSERT INTO lup_calendario (ejercicio, fech_calenda, estado, bloqueado, prorroga, debitos, creditos,
                            saldo_caja, ingr_quimb, nro_planilla, estado_caja, descripcion)
SELECT 2026, d,
       CASE WHEN extract(isodow FROM d) >= 6 OR d::date = '2027-01-01' THEN 'D' ELSE 'H' END,
       'N', 'S', 0, 0, 0, 'N', 0, NULL, rpad('Enero', 11) || ' (Prór. 2026)'
FROM generate_series('2027-01-01'::timestamp, '2027-01-31', interval '1 day') AS d;
