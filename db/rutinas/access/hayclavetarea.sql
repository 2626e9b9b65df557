-- aplicar antes de: 0501_acceso.sql

-- hayclavetarea(text,text)
CREATE OR REPLACE FUNCTION owner_nalvo.hayclavetarea(p_sistema text, p_tarea text)
 RETURNS integer
 LANGUAGE sql
 STABLE SECURITY DEFINER
 SET search_path TO 'pg_catalog', 'pg_temp'
AS $function$
  SELECT owner_nalvo.qb_exigir_sesion_habilitada();
  SELECT CASE WHEN EXISTS (SELECT 1 FROM owner_nalvo.tareas_claves
                            WHERE sistema = p_sistema AND tarea = p_tarea)
              THEN 1 ELSE 0 END
$function$;
