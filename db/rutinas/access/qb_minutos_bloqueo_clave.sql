-- aplicar antes de: 1205_claves_con_llave.sql

-- Minutes the task's password still refuses tries of the user (0: none).
CREATE OR REPLACE FUNCTION qb_minutos_bloqueo_clave(p_usuario text, p_sistema text, p_tarea text) RETURNS integer
  LANGUAGE sql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
  WITH acierto AS (
    SELECT max(intento) AS momento FROM intentos_clave
     WHERE usuario = p_usuario AND sistema = p_sistema AND tarea = p_tarea AND resultado = 'C'),
  fallos AS (
    SELECT count(*) AS cuantos, max(i.intento) AS ultimo FROM intentos_clave i, acierto a
     WHERE i.usuario = p_usuario AND i.sistema = p_sistema AND i.tarea = p_tarea AND i.resultado = 'F'
       AND i.intento > coalesce(a.momento, '-infinity'))
  SELECT CASE WHEN cuantos >= 3 AND ultimo + interval '15 minutes' > clock_timestamp()
              THEN ceil(extract(epoch FROM ultimo + interval '15 minutes' - clock_timestamp()) / 60)::integer
              ELSE 0 END
    FROM fallos
$$;
