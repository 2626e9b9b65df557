-- aplicar antes de: 8720_lecturas_que_no_escriben.sql

-- The audit dictionary's rows brought up to date: one per column of each
-- table and view of the schema (or of the one named), a new column not
-- audited, a column gone deleted. Run by scripts/db at the end of every run
-- (so every table a script makes or alters has its rows before a program
-- opens it) and by an administrator's call of DOV_ActDiccionario_tabla;
-- program users never run it: a row it inserts is held by the inserting
-- transaction, and every window of that table opening meanwhile would
-- wait for it.
CREATE OR REPLACE FUNCTION owner_nalvo.qb_actualizar_diccionario(p_tabla text DEFAULT NULL)
 RETURNS void
 LANGUAGE plpgsql
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $function$
DECLARE
  v_tabla text := upper(btrim(p_tabla));
BEGIN
  INSERT INTO diccionario (tabla, nom_campofisico, auditoria)
  SELECT k.tabla, k.nom_campofisico, 'N' FROM qb_columnas_del_esquema(v_tabla) k
  ON CONFLICT DO NOTHING;
  -- Only the columns a table that still exists lost: the rows of tables
  -- this schema does not hold stay as the administrators left them.
  DELETE FROM diccionario d
   WHERE EXISTS (SELECT 1 FROM qb_columnas_del_esquema(v_tabla) k WHERE k.tabla = d.tabla)
     AND NOT EXISTS (SELECT 1 FROM qb_columnas_del_esquema(v_tabla) k
                      WHERE k.tabla = d.tabla AND k.nom_campofisico = d.nom_campofisico);
END
$function$;
