-- A municipality N times the size of the demo, added to a database that
-- holds the schema and the demo (scripts/db --volumen N, 1 <= N <= 100).
-- N = 100 is the large municipality the benchmarks measure: 50,000
-- suppliers with their beneficiaries, a chart of 20,000 accounts with 800
-- bank accounts, 200 jurisdictions with 5,000 units, about 1,000,000
-- payment vouchers, 750,000 paid orders and 200,000 statement lines in
-- the 2026 fiscal year. Every figure is proportional to N.
--
-- The files of this folder run in name order in one transaction, as the
-- administrator (psql -v n=N): all or nothing. They write set-based, with
-- the tables' triggers and foreign-key checks off for speed; 90_numeracion
-- then checks every foreign key of the schema set-based, advances the
-- numbering past the generated rows and records the run in
-- public.qb_volumen, which refuses a second run.

CREATE TEMP TABLE vol_param ON COMMIT DROP AS SELECT (:n)::integer AS n;

DO $$
DECLARE
  v_n integer := (SELECT n FROM vol_param);
  v_anterior record;
BEGIN
  IF v_n IS NULL OR v_n < 1 OR v_n > 100 THEN
    RAISE EXCEPTION 'El tamaño del municipio de volumen va de 1 a 100 (se pidió %)', v_n;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM public.qb_scripts_aplicados WHERE script = 'demo/2490_asientos_y_numeracion.sql') THEN
    RAISE EXCEPTION 'La base no tiene el municipio de demostración: cárguelo antes con scripts/db --demo';
  END IF;
  IF to_regclass('public.qb_volumen') IS NOT NULL THEN
    SELECT * INTO v_anterior FROM public.qb_volumen LIMIT 1;
    IF FOUND THEN
      RAISE EXCEPTION 'La base ya tiene un municipio de volumen (N=%, generado el %): no se genera dos veces',
        v_anterior.n, v_anterior.aplicado;
    END IF;
  END IF;
END
$$;

-- The transaction is kept too: the rows it wrote are those whose xmin is
-- it (the load benchmark copies them).
CREATE TABLE IF NOT EXISTS public.qb_volumen (
  n           integer      NOT NULL,
  aplicado    timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
  transaccion xid8         NOT NULL DEFAULT pg_current_xact_id()
);

SET LOCAL session_replication_role = replica;
SET LOCAL search_path = owner_nalvo, public;
SET LOCAL work_mem = '64MB';

-- Check digit of a bank key block (CBU): weights 3,1,7,9 repeated from the
-- right-most digit leftwards.
CREATE FUNCTION pg_temp.vol_dv_cbu(p_digitos text) RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT ((10 - sum(substr(p_digitos, length(p_digitos) - i, 1)::integer * (ARRAY[3, 1, 7, 9])[1 + i % 4]) % 10) % 10)::text
    FROM generate_series(0, length(p_digitos) - 1) i
$$;

-- The whole 22-digit key of an account: bank (3), branch (4), check digit,
-- account (13), check digit.
CREATE FUNCTION pg_temp.vol_cbu(p_banco text, p_sucursal text, p_cuenta bigint) RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT b1 || pg_temp.vol_dv_cbu(b1) || b2 || pg_temp.vol_dv_cbu(b2)
    FROM (SELECT lpad(p_banco, 3, '0') || lpad(p_sucursal, 4, '0') AS b1, lpad(p_cuenta::text, 13, '0') AS b2) x
$$;

-- A tax identification number (CUIT) with its check digit.
CREATE FUNCTION pg_temp.vol_cuit(p_prefijo integer, p_numero bigint) RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT substr(d, 1, 2) || '-' || substr(d, 3, 8) || '-' ||
         (CASE 11 - s % 11 WHEN 11 THEN 0 WHEN 10 THEN 9 ELSE 11 - s % 11 END)::text
    FROM (SELECT d, (SELECT sum(substr(d, i, 1)::integer * (ARRAY[5, 4, 3, 2, 7, 6, 5, 4, 3, 2])[i])
                       FROM generate_series(1, 10) i) AS s
            FROM (SELECT lpad(p_prefijo::text, 2, '0') || lpad(p_numero::text, 8, '0') AS d) y) x
$$;

-- The k-th working day of the year from Monday 5 January, 47 weeks long.
CREATE FUNCTION pg_temp.vol_dia(p_k bigint) RETURNS date
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT DATE '2026-01-05' + ((p_k % 235) / 5 * 7 + (p_k % 235) % 5)::integer
$$;
