-- aplicar antes de: 0700_diccionario_auditoria.sql

-- dov_actdiccionario_tabla(text,text,text)
CREATE OR REPLACE PROCEDURE owner_nalvo.dov_actdiccionario_tabla(IN p_tabla text, IN p_agregar text, IN p_borrar text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_tabla text := upper(btrim(coalesce(p_tabla, '')));
  v_oid   oid;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_habilitada();
  IF v_tabla = '' THEN
    RETURN;
  END IF;
  SELECT c.oid INTO v_oid
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
   WHERE n.nspname = 'owner_nalvo' AND c.relname = lower(v_tabla) AND c.relkind IN ('r', 'v', 'p');
  IF v_oid IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO owner_nalvo.diccionario (tabla, nom_campofisico, auditoria)
  SELECT v_tabla, upper(a.attname), 'N'
    FROM pg_attribute a
   WHERE a.attrelid = v_oid AND a.attnum > 0 AND NOT a.attisdropped
  ON CONFLICT DO NOTHING;
  DELETE FROM owner_nalvo.diccionario d
   WHERE d.tabla = v_tabla
     AND NOT EXISTS (SELECT 1 FROM pg_attribute a
                      WHERE a.attrelid = v_oid AND a.attnum > 0 AND NOT a.attisdropped
                        AND upper(a.attname) = d.nom_campofisico);
END
$procedure$;
