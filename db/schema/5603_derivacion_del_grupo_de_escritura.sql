-- Which program users write: those with the add, modify or delete right
-- on some task (of any system of the family), by the rule the program
-- applies to a task's buttons: a user's row of restricciones_usuario for
-- the task replaces his four general levels of USUARIOS, a level reaches
-- the task's when it is not NULL and not lower, and the access level must
-- reach too. A program user is a direct member of quimbalda_usuarios; the
-- routine makes the writers members of quimbalda_escritores and takes
-- everyone else out. The rights between writers (which task, which
-- button) stay the program's to apply.
--
-- p_usuarios: only those users (NULL: every program user USUARIOS names;
-- a role it does not name, as in a database of the cluster that is not
-- this one's, keeps its membership unless named). scripts/db
-- runs it for everyone after each run; the triggers below run it for the
-- users whose rows of USUARIOS or restricciones_usuario changed. A change
-- of a task's levels is followed by scripts/db, or by an administrator's
-- SELECT owner_nalvo.qb_derivar_grupo_escritura().
CREATE FUNCTION qb_derivar_grupo_escritura(p_usuarios text[] DEFAULT NULL) RETURNS integer
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r record;
  v_cambios integer := 0;
BEGIN
  FOR r IN
    SELECT m.rolname,
           EXISTS (SELECT 1 FROM usuarios u
                    WHERE u.usuario = m.rolname::text
                      AND EXISTS (
                        SELECT 1 FROM tareas t
                          LEFT JOIN restricciones_usuario x
                                 ON x.sistema = t.sistema AND x.tarea = t.tarea AND x.usuario = u.usuario
                         CROSS JOIN LATERAL (
                           SELECT CASE WHEN x.usuario IS NULL THEN u.permiso_acceso ELSE x.permiso_acceso END AS acceso,
                                  CASE WHEN x.usuario IS NULL THEN u.permiso_alta ELSE x.permiso_alta END AS alta,
                                  CASE WHEN x.usuario IS NULL THEN u.permiso_baja ELSE x.permiso_baja END AS baja,
                                  CASE WHEN x.usuario IS NULL THEN u.permiso_modi ELSE x.permiso_modi END AS modi) n
                         WHERE n.acceso >= t.permiso_acceso
                           AND (n.alta >= t.permiso_alta OR n.baja >= t.permiso_baja OR n.modi >= t.permiso_modi)))
             AS escribe,
           EXISTS (SELECT 1 FROM pg_auth_members e
                    WHERE e.member = m.oid AND e.roleid = 'quimbalda_escritores'::regrole) AS es_escritor
      FROM pg_roles m
     WHERE EXISTS (SELECT 1 FROM pg_auth_members g WHERE g.member = m.oid AND g.roleid = 'quimbalda_usuarios'::regrole)
       AND (m.rolname::text = ANY (p_usuarios)
            OR p_usuarios IS NULL AND EXISTS (SELECT 1 FROM usuarios u WHERE u.usuario = m.rolname::text))
  LOOP
    IF r.escribe AND NOT r.es_escritor THEN
      EXECUTE format('GRANT quimbalda_escritores TO %I', r.rolname);
      v_cambios := v_cambios + 1;
    ELSIF NOT r.escribe AND r.es_escritor THEN
      EXECUTE format('REVOKE quimbalda_escritores FROM %I', r.rolname);
      v_cambios := v_cambios + 1;
    END IF;
  END LOOP;
  RETURN v_cambios;
END
$$;

-- The triggers wait for the commit: a change made in several statements
-- (the rows deleted and inserted again) is judged as it ends, so what ends
-- as it was changes no membership.
CREATE FUNCTION qb_derivar_grupo_por_cambio() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_derivar_grupo_escritura(CASE TG_OP WHEN 'INSERT' THEN ARRAY[NEW.usuario::text]
                                                WHEN 'DELETE' THEN ARRAY[OLD.usuario::text]
                                                ELSE ARRAY[OLD.usuario::text, NEW.usuario::text] END);
  RETURN NULL;
END
$$;

CREATE CONSTRAINT TRIGGER qb_grupo_escritura AFTER INSERT OR UPDATE OR DELETE ON usuarios
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION qb_derivar_grupo_por_cambio();
CREATE CONSTRAINT TRIGGER qb_grupo_escritura AFTER INSERT OR UPDATE OR DELETE ON restricciones_usuario
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION qb_derivar_grupo_por_cambio();
