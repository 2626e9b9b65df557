-- The owner schema's catalogue as text, one object a line, with nothing
-- that differs between two databases of the same schema (no oids): routines
-- (definition, owner, grants), relations and their columns, indexes,
-- constraints, triggers, row policies, statistics, default privileges, the
-- schema's grants, comments. Two databases built or brought up to date
-- alike print the same lines.
SET search_path = owner_nalvo, public;
CREATE TEMP VIEW extension AS SELECT objid FROM pg_depend WHERE deptype = 'e';
SELECT x FROM (
  SELECT 'rutina ' || p.oid::regprocedure || ' de ' || pg_get_userbyid(p.proowner) || ' acl '
         || coalesce((SELECT string_agg(a::text, ',' ORDER BY a::text) FROM unnest(p.proacl) a), '-')
         || E'\n' || pg_get_functiondef(p.oid) AS x
    FROM pg_proc p WHERE p.pronamespace = 'owner_nalvo'::regnamespace AND p.prokind <> 'a'
     AND p.oid NOT IN (SELECT objid FROM extension)
  UNION ALL
  SELECT 'relacion ' || c.relname || ' ' || c.relkind::text || c.relpersistence::text || ' de ' || pg_get_userbyid(c.relowner)
         || ' rls ' || c.relrowsecurity::text || c.relforcerowsecurity::text || ' opciones ' || coalesce(c.reloptions::text, '-')
         || ' acl ' || coalesce((SELECT string_agg(a::text, ',' ORDER BY a::text) FROM unnest(c.relacl) a), '-')
         || CASE WHEN c.relkind = 'v' THEN E'\n' || pg_get_viewdef(c.oid) ELSE '' END
    FROM pg_class c WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f')
     AND c.oid NOT IN (SELECT objid FROM extension)
  UNION ALL
  SELECT 'columna ' || a.attrelid::regclass || '.' || a.attnum || ' ' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod)
         || CASE WHEN a.attnotnull THEN ' not null' ELSE '' END
         || coalesce(' default ' || pg_get_expr(d.adbin, d.adrelid), '') || coalesce(' generada ' || nullif(a.attgenerated::text, ''), '')
         || coalesce(' identidad ' || nullif(a.attidentity::text, ''), '')
         || coalesce(' acl ' || (SELECT string_agg(x::text, ',' ORDER BY x::text) FROM unnest(a.attacl) x), '')
    FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
    LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
   WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND c.relkind IN ('r', 'p', 'v', 'm', 'f')
     AND a.attnum > 0 AND NOT a.attisdropped AND c.oid NOT IN (SELECT objid FROM extension)
  UNION ALL
  SELECT 'indice ' || indexdef FROM pg_indexes WHERE schemaname = 'owner_nalvo'
  UNION ALL
  SELECT 'restriccion ' || conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid)
    FROM pg_constraint WHERE connamespace = 'owner_nalvo'::regnamespace
  UNION ALL
  SELECT 'disparador ' || pg_get_triggerdef(t.oid) || ' ' || t.tgenabled::text
    FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
   WHERE c.relnamespace = 'owner_nalvo'::regnamespace AND NOT t.tgisinternal
  UNION ALL
  SELECT 'politica ' || tablename || ' ' || policyname || ' ' || permissive || ' ' || roles::text || ' ' || cmd
         || ' ' || coalesce(qual, '-') || ' ' || coalesce(with_check, '-')
    FROM pg_policies WHERE schemaname = 'owner_nalvo'
  UNION ALL
  SELECT 'estadistica ' || pg_get_statisticsobjdef(oid) FROM pg_statistic_ext
   WHERE stxnamespace = 'owner_nalvo'::regnamespace
  UNION ALL
  SELECT 'privilegios por defecto ' || pg_get_userbyid(defaclrole) || ' ' || defaclobjtype::text || ' '
         || coalesce(defaclnamespace::regnamespace::text, '-') || ' '
         || (SELECT string_agg(a::text, ',' ORDER BY a::text) FROM unnest(defaclacl) a)
    FROM pg_default_acl
  UNION ALL
  SELECT 'esquema ' || nspname || ' de ' || pg_get_userbyid(nspowner) || ' acl '
         || coalesce((SELECT string_agg(a::text, ',' ORDER BY a::text) FROM unnest(nspacl) a), '-')
    FROM pg_namespace WHERE nspname = 'owner_nalvo'
  UNION ALL
  SELECT 'comentario ' || pg_describe_object(classoid, objoid, objsubid) || ': ' || description
    FROM pg_description d
   WHERE (classoid = 'pg_proc'::regclass AND objoid IN (SELECT oid FROM pg_proc WHERE pronamespace = 'owner_nalvo'::regnamespace))
      OR (classoid = 'pg_class'::regclass AND objoid IN (SELECT oid FROM pg_class WHERE relnamespace = 'owner_nalvo'::regnamespace))
) s ORDER BY x;
