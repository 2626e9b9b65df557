-- aplicar antes de: 5603_derivacion_del_grupo_de_escritura.sql

-- Restated whole: the state joins the rule; the rest is as it was.
CREATE OR REPLACE FUNCTION qb_derivar_grupo_escritura(p_usuarios text[] DEFAULT NULL) RETURNS integer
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
                      AND u.estado_usuario = 'N'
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
