-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql

-- The procedure a code's st_carga names, as the catalogue writes it, when
-- it is a registered loader of this schema; NULL otherwise.
CREATE OR REPLACE FUNCTION qb_cargador_otb(p_codigo text) RETURNS text
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  SELECT p.proname::text
    FROM qmb_ordenes_bancarias_config o
    JOIN qmb_cargadores_otb r ON lower(r.nombre) = lower(btrim(o.st_carga))
    JOIN pg_catalog.pg_proc p ON lower(p.proname) = lower(r.nombre) AND p.prokind = 'p'
    JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace AND n.nspname = 'owner_nalvo'
   WHERE o.codigo = p_codigo
   ORDER BY p.proname
   LIMIT 1
$$;
