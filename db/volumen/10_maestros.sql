-- Master data of the large municipality: bank branches, the chart of
-- accounts of 2026 (bank accounts under 111290000, one group per bank;
-- detail accounts in groups 50 to 99 of each level-5 item outside the
-- banks), suppliers with their holder beneficiary and its bank account,
-- jurisdictions with their units.
--
-- Codes (stable, so that benchmarks can name them):
--   branches 6001.. (unique across banks); bank accounts 1..8N, account 1
--   the main payments account at Banco de la Nación; suppliers and their
--   holders 10001..10000+500N (the holder of supplier P is beneficiary P);
--   jurisdictions 1132001000.. under 1130000000, 25 units each.

-- Banks with the two that have statement movement types first.
CREATE TEMP TABLE vol_bancos ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY codigo NOT IN ('011', '330'), codigo)::integer - 1 AS i, codigo, descripcion
  FROM ent_bancarias;

INSERT INTO suc_bancarias (cod_banco, num_sucursal, nom_sucursal, calle, numero, pais)
SELECT b.codigo, (6000 + g)::text,
       'Sucursal ' || (ARRAY['Centro', 'Norte', 'Sur', 'Oeste', 'Puerto', 'Terminal', 'Parque', 'Alberdi', 'Echesortu',
                             'Fisherton'])[1 + g % 10] || ' ' || (6000 + g),
       (ARRAY['San Martín', 'Córdoba', 'Mitre', 'Belgrano', 'Sarmiento', 'Rivadavia', 'Moreno', 'Urquiza'])[1 + g % 8],
       (100 + g * 7 % 2900)::text, 'Argentina'
  FROM generate_series(1, 2 * (SELECT n FROM vol_param)) g
  JOIN vol_bancos b ON b.i = (g - 1) % (SELECT count(*) FROM vol_bancos);

-- Banks that have branches, and each one's branches numbered from 0.
CREATE TEMP TABLE vol_bancos_suc ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY b.codigo NOT IN ('011', '330'), b.codigo)::integer - 1 AS i, b.codigo,
       b.descripcion, (SELECT count(*) FROM suc_bancarias s WHERE s.cod_banco = b.codigo)::integer AS sucursales
  FROM ent_bancarias b
 WHERE EXISTS (SELECT 1 FROM suc_bancarias s WHERE s.cod_banco = b.codigo);
CREATE TEMP TABLE vol_sucursales ON COMMIT DROP AS
SELECT cod_banco, num_sucursal,
       row_number() OVER (PARTITION BY cod_banco ORDER BY num_sucursal DESC)::integer - 1 AS j,
       row_number() OVER (ORDER BY cod_banco, num_sucursal)::integer - 1 AS k
  FROM suc_bancarias;

-- Bank accounts: account i at bank (i-1) mod banks, in that bank's group.
CREATE TEMP TABLE vol_ctas_banco ON COMMIT DROP AS
SELECT g.i, '11129' || lpad((b.i + 1)::text, 2, '0') || lpad(((g.i - 1) / x.nb + 1)::text, 2, '0') AS cuenta,
       b.codigo AS cod_banco, s.num_sucursal, (1000000 + g.i * 37)::text || '/' || (g.i % 10) AS nro_cuenta,
       CASE WHEN g.i % 10 = 3 THEN 'S' ELSE 'N' END AS automatico,
       CASE WHEN g.i = 1 THEN 'Cta. Cte. Pagos Centralizados'
            ELSE CASE WHEN g.i % 5 = 0 THEN 'Caja de Ahorro ' ELSE 'Cta. Cte. ' END ||
                 (ARRAY['Obras Públicas', 'Salud', 'Educación', 'Acción Social', 'Cultura', 'Deportes', 'Ambiente',
                        'Tránsito', 'Vivienda', 'Servicios Urbanos', 'Turismo', 'Producción'])[1 + g.i % 12] ||
                 ' - Programa ' || g.i END AS denominacion
  FROM generate_series(1, 8 * (SELECT n FROM vol_param)) AS g (i)
 CROSS JOIN (SELECT count(*)::integer AS nb FROM vol_bancos_suc) x
  JOIN vol_bancos_suc b ON b.i = (g.i - 1) % x.nb
  JOIN vol_sucursales s ON s.cod_banco = b.codigo AND s.j = ((g.i - 1) / x.nb) % b.sucursales;
CREATE UNIQUE INDEX ON vol_ctas_banco (i);

INSERT INTO lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, cta_banco, cta_padre, totalizadora)
VALUES (2026, '111290000', 'Bancos - Cuentas de Programas', 'N', 'S', '111200000', 'S');
INSERT INTO lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, cta_banco, cta_padre, totalizadora)
SELECT DISTINCT 2026, left(c.cuenta, 7) || '00', b.descripcion, 'N', 'S', '111290000', 'S'
  FROM vol_ctas_banco c JOIN vol_bancos_suc b ON b.codigo = c.cod_banco;
INSERT INTO lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, moneda, cod_banco, num_sucursal, nro_cuenta,
                         tipo_cuenta, cbu, cbu_b1_dv, cbu_b2, cbu_b2_dv, deno_cuenta, automatico, cta_banco,
                         cta_padre, totalizadora, config_cheque)
SELECT 2026, c.cuenta, c.denominacion, 'S', 1, c.cod_banco, c.num_sucursal, c.nro_cuenta,
       CASE WHEN c.i % 5 = 0 THEN 'CA' ELSE 'CC' END, k.cbu, substr(k.cbu, 8, 1), substr(k.cbu, 9, 13),
       substr(k.cbu, 22, 1), 'MUNICIPALIDAD DE VILLA SERENA - ' || upper(c.denominacion), c.automatico, 'S',
       left(c.cuenta, 7) || '00', 'N', CASE WHEN c.automatico = 'S' THEN 'CH_NACION' END
  FROM vol_ctas_banco c
 CROSS JOIN LATERAL (SELECT pg_temp.vol_cbu(c.cod_banco, c.num_sucursal, 5000000000 + c.i) AS cbu) k;

-- Detail accounts: groups 50.. of each level-5 item outside the banks,
-- 99 accounts a group, dealt round the items.
CREATE TEMP TABLE vol_rubros ON COMMIT DROP AS
SELECT row_number() OVER (ORDER BY cuenta)::integer - 1 AS r, cuenta, denominacion, cta_banco
  FROM lup_cuentas
 WHERE ejercicio = 2026 AND totalizadora = 'S' AND substr(cuenta, 5, 1) <> '0' AND substr(cuenta, 6, 4) = '0000'
   AND cuenta NOT LIKE '1112%';
CREATE TEMP TABLE vol_detalle ON COMMIT DROP AS
SELECT r.cuenta AS rubro, r.denominacion AS deno_rubro, r.cta_banco, q / 99 + 50 AS grupo,
       left(r.cuenta, 5) || lpad((q / 99 + 50)::text, 2, '0') || lpad((q % 99 + 1)::text, 2, '0') AS cuenta,
       (ARRAY['Municipalidad', 'Concejo Deliberante', 'Tribunal de Faltas', 'Delegación Norte', 'Delegación Sur',
              'Delegación Oeste', 'Hospital Municipal', 'Centros de Salud', 'Escuelas Municipales', 'Cementerio',
              'Parques y Paseos', 'Alumbrado Público'])[1 + q % 12] || ' ' || (q + 1) AS sufijo
  FROM generate_series(0, 192 * (SELECT n FROM vol_param) - 1) j
 CROSS JOIN (SELECT count(*)::integer AS nr FROM vol_rubros) x
 CROSS JOIN LATERAL (SELECT j % nr AS r_, j / nr AS q) y
  JOIN vol_rubros r ON r.r = y.r_;
INSERT INTO lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, cta_banco, cta_padre, totalizadora)
SELECT DISTINCT 2026, left(cuenta, 7) || '00', left(deno_rubro, 85) || ' - Grupo ' || (grupo - 49), 'N', cta_banco,
       rubro, 'S'
  FROM vol_detalle;
INSERT INTO lup_cuentas (ejercicio, cuenta, denominacion, cta_fisica, cta_banco, cta_padre, totalizadora)
SELECT 2026, cuenta, left(deno_rubro, 70) || ' - ' || sufijo, 'N', cta_banco, left(cuenta, 7) || '00', 'N'
  FROM vol_detalle;

-- Suppliers: seven in ten general, two contractors, one consultant.
INSERT INTO proveedores (cod_prov, razon_social, tipo_prov, fantasia, cuit, cod_iva, fecha_alta, fecha_ult_comp,
                         cod_estado, cod_postal, calle_postal, nro_postal, pais_postal)
SELECT 10000 + i,
       left((ARRAY['Distribuidora', 'Constructora', 'Servicios', 'Comercial', 'Transportes', 'Ferretería',
                   'Librería', 'Insumos', 'Metalúrgica', 'Imprenta', 'Farmacia', 'Estudio', 'Consultora',
                   'Limpieza', 'Informática', 'Alimentos'])[1 + i % 16] || ' ' ||
            (ARRAY['Acosta', 'Benítez', 'Castro', 'Domínguez', 'Escobar', 'Fernández', 'Gómez', 'Herrera',
                   'Ibáñez', 'Juárez', 'Ledesma', 'Molina', 'Navarro', 'Ortiz', 'Peralta', 'Quiroga', 'Ramírez',
                   'Sosa', 'Torres', 'Vera', 'Luna', 'Ríos', 'Paz', 'Romero', 'Aguirre', 'Blanco', 'Cabrera',
                   'Díaz', 'Giménez', 'Medina', 'Morales', 'Ponce'])[1 + (i / 16) % 32] ||
            CASE WHEN i / 512 % 4 = 0 THEN '' ELSE ' y ' ||
              (ARRAY['Hnos.', 'Cía.', 'Asociados', 'Hijos'])[1 + i / 512 % 4] END ||
            (ARRAY[' S.A.', ' S.R.L.', ' S.A.S.', ''])[1 + i / 2048 % 4], 40),
       CASE WHEN i % 10 = 0 THEN 0 WHEN i % 10 IN (1, 2) THEN 1 ELSE 2 END,
       NULL, pg_temp.vol_cuit(30, 50000000 + i * 13), (SELECT min(codigo) FROM pos_iva),
       DATE '2008-03-01' + (i * 7 % 6000), DATE '2025-12-01' - (i % 300), 0,
       'S2000', (ARRAY['Córdoba', 'Santa Fe', 'Mendoza', 'San Lorenzo', 'Entre Ríos', 'Catamarca'])[1 + i % 6],
       (100 + i % 4900)::text, 'Argentina'
  FROM generate_series(1, 500 * (SELECT n FROM vol_param)) i;

INSERT INTO beneficiarios (cod_prov, cod_ben, apynom, fecha_alta, prioridad, situacion, calle, numero, pais, caracter)
SELECT cod_prov, cod_prov, razon_social, fecha_alta, 1, 'H', calle_postal, nro_postal, pais_postal, 'Titular'
  FROM proveedores WHERE cod_prov > 10000;

-- The holder's account for transfers, at any branch.
INSERT INTO cuentas_beneficiarios (cod_bce, cod_bce_item, cod_banco, num_sucursal, num_cuenta, tipo_cuenta, moneda,
                                   deno_cuenta, fecha_alta, estado, cbu)
SELECT b.cod_ben, 1, s.cod_banco, s.num_sucursal, (3000000 + b.cod_ben)::text || '/' || (b.cod_ben % 10),
       CASE WHEN b.cod_ben % 3 = 0 THEN 'CA' ELSE 'CC' END, 1, upper(left(b.apynom, 100)), b.fecha_alta, 'A',
       pg_temp.vol_cbu(s.cod_banco, s.num_sucursal, (7000000000 + b.cod_ben)::bigint)
  FROM beneficiarios b
 CROSS JOIN (SELECT count(*)::integer AS ns FROM vol_sucursales) x
  JOIN vol_sucursales s ON s.k = b.cod_ben % x.ns
 WHERE b.cod_ben > 10000;

-- Jurisdictions under 1130000000 (groups 20.. of 99), five units each with
-- four sub-units.
CREATE TEMP TABLE vol_jurisdicciones ON COMMIT DROP AS
SELECT i, '113' || lpad((20 + (i - 1) / 99)::text, 2, '0') || lpad((1 + (i - 1) % 99)::text, 2, '0') || '000'
         AS jurisdiccion
  FROM generate_series(1, 2 * (SELECT n FROM vol_param)) i;
-- Each group is a jurisdiction of its own, not selectable, that its
-- jurisdictions hang from (a jurisdiction's parent exists).
INSERT INTO jurisdicciones (jurisdiccion, denominacion, seleccionable)
SELECT DISTINCT left(jurisdiccion, 5) || '00000', 'Entes Autárquicos - Grupo ' || substr(jurisdiccion, 4, 2), 'N'
  FROM vol_jurisdicciones;
INSERT INTO jurisdicciones (jurisdiccion, denominacion, seleccionable, vigente_desde)
SELECT jurisdiccion,
       (ARRAY['Secretaría de ', 'Subsecretaría de ', 'Dirección General de ', 'Dirección de '])[1 + i % 4] ||
       (ARRAY['Obras Públicas', 'Salud', 'Educación', 'Desarrollo Social', 'Cultura', 'Deportes', 'Ambiente',
              'Tránsito', 'Vivienda', 'Servicios Urbanos', 'Turismo', 'Producción', 'Hacienda', 'Gobierno',
              'Modernización', 'Seguridad'])[1 + i / 4 % 16] || ' ' || i,
       'S', '2020'
  FROM vol_jurisdicciones;
INSERT INTO estruc_prog (jurisdiccion, anio_presup) SELECT jurisdiccion, 2026 FROM vol_jurisdicciones;
INSERT INTO dependencias (jurisdiccion, codigo, descripcion, padre)
SELECT j.jurisdiccion, lpad(u::text, 2, '0'),
       (ARRAY['Despacho', 'Administración', 'Personal', 'Compras', 'Mesa de Entradas'])[u] || ' ' || j.i, NULL
  FROM vol_jurisdicciones j CROSS JOIN generate_series(1, 5) u;
INSERT INTO dependencias (jurisdiccion, codigo, descripcion, padre)
SELECT j.jurisdiccion, lpad(u::text, 2, '0') || lpad(s::text, 2, '0'),
       (ARRAY['Área', 'Oficina', 'Departamento', 'Sección'])[s] || ' ' || u || '.' || s || ' - ' || j.i,
       lpad(u::text, 2, '0')
  FROM vol_jurisdicciones j CROSS JOIN generate_series(1, 5) u CROSS JOIN generate_series(1, 4) s;
