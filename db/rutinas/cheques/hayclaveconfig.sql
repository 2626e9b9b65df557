-- aplicar antes de: 4600_clave_cheque_automatico.sql

-- hayclaveconfig(text,text)
CREATE OR REPLACE FUNCTION owner_nalvo.hayclaveconfig(p_sistema text, p_parametro text)
 RETURNS integer
 LANGUAGE sql
 STABLE SECURITY DEFINER
 SET search_path TO 'pg_catalog', 'pg_temp'
AS $function$
  SELECT owner_nalvo.qb_exigir_sesion_habilitada();
  SELECT CASE WHEN EXISTS (SELECT 1 FROM owner_nalvo.config_claves
                            WHERE upper(sistema) = upper(p_sistema)
                              AND upper(nombre_parametro) = upper(p_parametro))
              THEN 1 ELSE 0 END
$function$;
