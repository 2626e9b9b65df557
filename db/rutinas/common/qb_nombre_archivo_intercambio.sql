-- aplicar antes de: 3601_paquete_archivo.sql

-- A plain name of a file of the exchange folders.
CREATE OR REPLACE FUNCTION qb_nombre_archivo_intercambio(p_archivo text) RETURNS boolean
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT coalesce(p_archivo, '') ~ '^[A-Za-z0-9_][A-Za-z0-9_. -]*$'
         AND strpos(p_archivo, '..') = 0 AND length(p_archivo) <= 100
$$;
