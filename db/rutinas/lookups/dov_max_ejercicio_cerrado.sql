-- aplicar antes de: 3040_rutinas_consultas.sql

-- The last closed fiscal year: the highest year whose budget the budget
-- system has blocked (CONFIG parameter BLOQ_<year> = 'S' of the system
-- "Presupuesto"); 0 when no year is closed.
CREATE OR REPLACE FUNCTION DOV_MAX_EJERCICIO_CERRADO() RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(max(substr(nombre_parametro, 6)::numeric), 0)
    FROM owner_nalvo.config
   WHERE upper(sistema) = 'PRESUPUESTO'
     AND upper(nombre_parametro) ~ '^BLOQ_[0-9]{4}$'
     AND upper(btrim(contenido)) = 'S'
$$;
