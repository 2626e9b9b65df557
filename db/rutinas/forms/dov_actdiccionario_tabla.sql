-- aplicar antes de: 0700_diccionario_auditoria.sql

-- dov_actdiccionario_tabla(text,text,text)
-- The windows call it when they open and at "Modificar". The rows it stood
-- for are made by scripts/db for every table of the schema, at every
-- change of the schema (qb_actualizar_diccionario), so a program user's
-- call writes nothing: a row written here would be held by the caller's
-- transaction, and any user, a reader too, could make every window of the
-- table wait for it. The owner's and the administrators' sessions still
-- bring one table's rows up to date (a table altered by hand).
CREATE OR REPLACE PROCEDURE owner_nalvo.dov_actdiccionario_tabla(IN p_tabla text, IN p_agregar text, IN p_borrar text)
 LANGUAGE plpgsql
 SECURITY DEFINER
 SET search_path TO 'owner_nalvo', 'pg_temp'
AS $procedure$
DECLARE
  v_tabla text := upper(btrim(coalesce(p_tabla, '')));
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_habilitada();
  IF v_tabla = '' THEN
    RETURN;
  END IF;
  IF pg_has_role(session_user, 'owner_nalvo', 'USAGE')
     OR pg_has_role(session_user, 'quimbalda_administradores', 'USAGE') THEN
    PERFORM owner_nalvo.qb_actualizar_diccionario(v_tabla);
  END IF;
END
$procedure$;
