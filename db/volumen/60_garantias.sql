-- The guarantee deposits of the large municipality: 500N deposits of the
-- generated suppliers and 1,500N rows of their state history (50,000 and
-- 150,000 at N = 100), numbered after the demo's. They are cash and
-- certified cheques (types 1 and 2), which make no entries, so the books
-- stay as the other files leave them. Of every four deposits two were
-- returned (normal, authorised, returned), one was annulled (normal,
-- annulled) and one is authorised again after accounting withdrew its
-- first authorisation (normal, authorised, normal, authorised).

CREATE TEMP TABLE vol_garantias ON COMMIT DROP AS
SELECT i, 1000 + i AS nro, 10001 + (i * 7) % (500 * p.n) AS cod_prov,
       DATE '2026-01-02' + (i % 300) AS alta,
       CASE i % 4 WHEN 0 THEN 'DE' WHEN 1 THEN 'DE' WHEN 2 THEN 'AN' ELSE 'AU' END AS estado
  FROM vol_param p, generate_series(1, 500 * p.n) AS i;

INSERT INTO qmb_depositos_garantias (nro_rec, nro_res, nro_expe, cod_prov, fecha_alta, detalle, tipo_garan, compa,
                                     nro_garan, moneda, valor, valor_pesos, estado, fecha_estado, cant_rec, cant_dev,
                                     fech_venc, caracter_gar)
SELECT g.nro, g.nro, lpad((g.i % 9000 + 1)::text, 4, '0') || '/2026', g.cod_prov, g.alta,
       (ARRAY['Garantía de oferta', 'Garantía de adjudicación', 'Fondo de reparo', 'Anticipo financiero'])[1 + g.i % 4]
         || ' - Licitación Pública ' || (g.i % 900 + 1) || '/2026',
       1 + g.i % 2, NULL, CASE WHEN g.i % 2 = 1 THEN 'CH-' || (40000000 + g.i) END, 1,
       round(1000 + (g.i * 7919 % 5000000) / 100.0, 2), round(1000 + (g.i * 7919 % 5000000) / 100.0, 2),
       g.estado, g.alta + CASE g.estado WHEN 'DE' THEN 30 WHEN 'AN' THEN 3 ELSE 20 END,
       1, CASE g.estado WHEN 'DE' THEN 1 ELSE 0 END, g.alta + 180, 1 + g.i % 4
  FROM vol_garantias g
 ORDER BY g.nro;

INSERT INTO qmb_dep_garantias_estados (nro_rec, nro_res, renglon, fecha, estado_gar)
SELECT g.nro, g.nro, h.renglon, g.alta + h.dias, h.estado
  FROM vol_garantias g
  JOIN (VALUES ('DE', 1, 0, 'NO'), ('DE', 2, 10, 'AU'), ('DE', 3, 30, 'DE'),
               ('AN', 1, 0, 'NO'), ('AN', 2, 3, 'AN'),
               ('AU', 1, 0, 'NO'), ('AU', 2, 10, 'AU'), ('AU', 3, 15, 'NO'), ('AU', 4, 20, 'AU'))
       AS h (final, renglon, dias, estado) ON h.final = g.estado
 ORDER BY g.nro, h.renglon;

UPDATE secuencias SET valor = (SELECT max(nro_rec) + 1 FROM qmb_depositos_garantias)
 WHERE dominio IN ('NRO_REC', 'NRO_RES');

ANALYZE qmb_depositos_garantias;
ANALYZE qmb_dep_garantias_estados;
