-- aplicar antes de: 0501_acceso.sql

-- Open sessions of this database, oldest first, so that every reader of
-- vis_conecciones sees them in the same order.
CREATE OR REPLACE FUNCTION conecciones() RETURNS TABLE (
  nro_session    integer,
  nro_proceso    text,
  nombre_usuario text,
  usuario_so     text,
  terminal       text,
  programa       text,
  sid            integer,
  serial         bigint)
  LANGUAGE plpgsql VOLATILE
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  PERFORM pg_stat_clear_snapshot();
  RETURN QUERY
    SELECT a.pid,
           CASE WHEN p IS NULL THEN a.pid::text ELSE p[2] || '/' || p[4] || ':' || a.pid END,
           a.usename::text,
           p[3],
           CASE WHEN p IS NULL THEN COALESCE(a.client_hostname, host(a.client_addr), '') ELSE p[2] END,
           CASE WHEN p IS NULL THEN a.application_name::text ELSE p[1] END,
           a.pid,
           (extract(epoch FROM a.backend_start) * 1000000)::bigint
      FROM pg_stat_activity a
      LEFT JOIN LATERAL (SELECT regexp_match(a.application_name, '^([^|]*)\|([^|]*)\|([^|]*)\|([0-9]+)$') AS p) m ON true
     WHERE a.datname = current_database()
       AND a.backend_type = 'client backend'
     ORDER BY a.backend_start, a.pid;
END
$$;
