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
-- p_usuarios: only those users (NULL: every program user). scripts/db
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
       AND (p_usuarios IS NULL OR m.rolname::text = ANY (p_usuarios))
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

CREATE FUNCTION qb_derivar_grupo_por_cambio() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v text[] := '{}';
BEGIN
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    v := v || ARRAY(SELECT DISTINCT n.usuario::text FROM nuevas n);
  END IF;
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    v := v || ARRAY(SELECT DISTINCT o.usuario::text FROM viejas o);
  END IF;
  IF cardinality(v) > 0 THEN
    PERFORM qb_derivar_grupo_escritura(v);
  END IF;
  RETURN NULL;
END
$$;

CREATE TRIGGER qb_grupo_alta AFTER INSERT ON usuarios REFERENCING NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION qb_derivar_grupo_por_cambio();
CREATE TRIGGER qb_grupo_modificacion AFTER UPDATE ON usuarios REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION qb_derivar_grupo_por_cambio();
CREATE TRIGGER qb_grupo_baja AFTER DELETE ON usuarios REFERENCING OLD TABLE AS viejas
  FOR EACH STATEMENT EXECUTE FUNCTION qb_derivar_grupo_por_cambio();
CREATE TRIGGER qb_grupo_alta AFTER INSERT ON restricciones_usuario REFERENCING NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION qb_derivar_grupo_por_cambio();
CREATE TRIGGER qb_grupo_modificacion AFTER UPDATE ON restricciones_usuario
  REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION qb_derivar_grupo_por_cambio();
CREATE TRIGGER qb_grupo_baja AFTER DELETE ON restricciones_usuario REFERENCING OLD TABLE AS viejas
  FOR EACH STATEMENT EXECUTE FUNCTION qb_derivar_grupo_por_cambio();
