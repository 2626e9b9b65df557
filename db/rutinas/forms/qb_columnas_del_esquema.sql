-- aplicar antes de: 8720_lecturas_que_no_escriben.sql

-- The columns of each table and view of the schema (or of the one named),
-- as the audit dictionary names them: in upper case, without owner.
CREATE OR REPLACE FUNCTION owner_nalvo.qb_columnas_del_esquema(p_tabla text)
 RETURNS TABLE (tabla text, nom_campofisico text)
 LANGUAGE sql STABLE
 SET search_path TO 'pg_catalog', 'pg_temp'
AS $function$
  SELECT upper(c.relname::text), upper(a.attname::text)
    FROM pg_class c
    JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
   WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND c.relkind IN ('r', 'v', 'p')
     AND (p_tabla IS NULL OR upper(c.relname::text) = p_tabla)
     AND NOT EXISTS (SELECT 1 FROM pg_depend e WHERE e.classid = 'pg_class'::regclass AND e.objid = c.oid
                                                 AND e.deptype = 'e')
$function$;
