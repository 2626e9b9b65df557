-- Who writes, and for whom a routine with the owner's rights works.
--
-- A user who is not enabled is no writer: a blocked user kept the group's
-- UPDATE and with it could lock (SELECT ... FOR UPDATE, which fires no
-- trigger) the numbering domains and the cancellations, stalling every
-- save. The derivation now asks for an enabled state too, and runs again
-- when the state changes (the trigger of USUARIOS already fires on it) and
-- when a task's levels change (a trigger of TAREAS, below).
--
-- A routine with the owner's rights that takes a user code works only for
-- the session's own user: the relation of a retention document wrote the
-- work rows of whichever code it was given, which row security keeps from
-- everybody else. And a layout's run filter and file name, shared by every
-- user, are set by writers only.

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

-- A task's levels decide for every user at once; a change of them is
-- judged statement by statement (only administrators write TAREAS).
CREATE FUNCTION qb_derivar_grupo_por_tareas() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_derivar_grupo_escritura();
  RETURN NULL;
END
$$;

CREATE TRIGGER qb_grupo_escritura AFTER INSERT OR DELETE OR UPDATE OF permiso_acceso, permiso_alta, permiso_baja,
  permiso_modi ON tareas FOR EACH STATEMENT EXECUTE FUNCTION qb_derivar_grupo_por_tareas();

SELECT qb_derivar_grupo_escritura();

-- The user code a routine with the owner's rights was given must be the
-- session's own (the owner's and the administrators' sessions, which have
-- none, work for any user). p_que names what belongs to the user, for the
-- message: "Valor no admitido para <p_que>: <code>".
CREATE FUNCTION qb_exigir_usuario_de_la_sesion(p_usuario numeric, p_que text) RETURNS void
  LANGUAGE plpgsql STABLE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_propio numeric;
BEGIN
  SELECT u.cod_usuario INTO v_propio FROM usuarios u WHERE u.usuario = session_user::text;
  IF p_usuario IS NULL
     OR v_propio IS DISTINCT FROM p_usuario
        AND (v_propio IS NOT NULL
             OR NOT (pg_has_role(session_user, 'owner_nalvo', 'USAGE')
                     OR pg_has_role(session_user, 'quimbalda_administradores', 'USAGE'))) THEN
    RAISE EXCEPTION 'El usuario % no puede trabajar con % del usuario %', session_user, p_que, p_usuario
      USING ERRCODE = 'QA183', DETAIL = format('%s|%s', p_que, coalesce(p_usuario::text, 'nulo'));
  END IF;
END
$$;

-- QMB_CARGA_TMP_REIM_RETI_RPT restated whole (as in 7330) with the user's
-- check after the session's.
CREATE OR REPLACE PROCEDURE QMB_CARGA_TMP_REIM_RETI_RPT(p_usuario numeric, p_ejercicio numeric, p_docu_tipo text,
                                                        p_docu_nro numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'la relación de retenciones');
  DELETE FROM tmp_qmb_reim_ri_rpt WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_reim_ri_rpt (usuario, reim, retencion, codigo, origen_tipo, origen_nro, cuenta, fecha)
  SELECT p_usuario, i.docu_nro, t.retencion, t.codigo, c.origen_tipo, c.origen_nro, c.cuenta, i.fecha_de_registro
    FROM reim_quimbalda q
    JOIN ingresos i ON i.ejercicio = q.ejercicio AND i.docu_tipo = 'REPAD' AND i.reim_nro = q.docu_nro
    CROSS JOIN LATERAL (SELECT r.codigo, (SELECT d.descripcion FROM deducciones d
                                            WHERE d.ejercicio = r.ejercicio AND d.codigo = r.codigo) AS retencion
                          FROM retenciones r
                         WHERE r.ejercicio = i.ejercicio AND r.nro_cance = i.nro_cance OFFSET 0) t
    LEFT JOIN LATERAL (SELECT x.origen_tipo, x.origen_nro, x.cuenta FROM comprobantes_reim x
                        WHERE x.ejercicio = q.ejercicio AND x.docu_tipo = q.docu_tipo AND x.docu_nro = q.docu_nro
                          AND x.cod_ret = t.codigo AND x.estado <> 'D' OFFSET 0) c ON true
   WHERE q.ejercicio = p_ejercicio AND q.docu_tipo = p_docu_tipo AND q.docu_nro = p_docu_nro;
END
$$;

-- Qmb_RP_Asiento_Comprobantes takes the saving user's code: restated whole
-- (as in 5605) with the user's check after the session's.
CREATE OR REPLACE PROCEDURE qmb_rp_asiento_comprobantes(p_ejercicio numeric, p_nro_cance numeric, p_usuario numeric,
                                                        p_sufijo text, p_provisorio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  e egresos;
  v_tipo text;
  v_cuentas text[];
  v_importes numeric[];
  v_fecha date;
  v_asiento numeric;
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'el asiento de la cancelación');
  v_tipo := CASE upper(btrim(coalesce(p_sufijo, ''))) WHEN '' THEN 'P' WHEN 'EA' THEN 'A' WHEN 'DEVOL' THEN 'D'
                                                     WHEN 'REGUL' THEN 'R' WHEN 'REGUL_EX' THEN 'E' END;
  IF v_tipo IS NULL THEN
    RAISE EXCEPTION 'Sufijo de tipo de orden no válido: %', p_sufijo
      USING ERRCODE = 'QA183', DETAIL = format('el sufijo del tipo de orden|%s', p_sufijo);
  END IF;
  e := qb_cancelacion(p_ejercicio, p_nro_cance, v_tipo);
  IF p_provisorio IS DISTINCT FROM p_nro_cance
     AND EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_provisorio) THEN
    RAISE EXCEPTION 'La cancelación provisoria % todavía tiene comprobantes', p_provisorio
      USING ERRCODE = 'QA183',
            DETAIL = format('la cancelación provisoria|%s (todavía tiene comprobantes)', p_provisorio);
  END IF;
  IF EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                          AND asiento IS NOT NULL) THEN
    RAISE EXCEPTION 'Los comprobantes de la cancelación % del ejercicio % ya tienen asiento', p_nro_cance, p_ejercicio
      USING ERRCODE = 'QA180',
            DETAIL = format('el asiento de la cancelación %s del ejercicio %s', p_nro_cance, p_ejercicio);
  END IF;
  IF EXISTS (SELECT 1 FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance
                                          AND estado IN (1, 2) AND cuenta IS NULL) THEN
    RAISE EXCEPTION 'Hay comprobantes sin cuenta en la cancelación %', p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = 'todos los datos de los comprobantes';
  END IF;
  IF EXISTS (SELECT 1 FROM retenciones WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND cuenta IS NULL) THEN
    RAISE EXCEPTION 'Hay retenciones sin cuenta en la cancelación %', p_nro_cance
      USING ERRCODE = 'QA182', DETAIL = 'todas las cuentas a las deducciones';
  END IF;

  SELECT array_agg(l.cuenta), array_agg(l.importe) INTO v_cuentas, v_importes
    FROM (SELECT qb_cuenta_imputacion('PROVEEDOR', p.tipo_prov::text, p_ejercicio)::text AS cuenta,
                 (SELECT coalesce(sum(o.importe_liquido), 0)
                    FROM qb_ordenes_de_cancelacion(p_ejercicio, p_nro_cance, e.tipo_cance) o)
                 + (SELECT coalesce(sum(r.importe), 0) FROM retenciones r
                     WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance) AS importe
            FROM proveedores p WHERE p.cod_prov = e.cod_prov
          UNION ALL
          SELECT c.cuenta, -c.importe FROM comprobantes c
           WHERE c.ejercicio = p_ejercicio AND c.nro_cance = p_nro_cance AND c.estado IN (1, 2)
          UNION ALL
          SELECT r.cuenta, -r.importe FROM retenciones r
           WHERE r.ejercicio = p_ejercicio AND r.nro_cance = p_nro_cance) l;
  SELECT coalesce(min(fecha_de_registro)::date, clock_timestamp()::date) INTO v_fecha
    FROM comprobantes WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND estado IN (1, 2);

  v_asiento := qb_asentar(p_ejercicio, v_fecha, format('Para registrar la cancelación %s/%s', p_nro_cance, p_ejercicio),
                          'REPA', qb_recibo(p_ejercicio, p_nro_cance), v_cuentas, v_importes);
  UPDATE comprobantes SET asiento = v_asiento
   WHERE ejercicio = p_ejercicio AND nro_cance = p_nro_cance AND estado IN (1, 2);
END
$$;

-- FijarCondicionImpExp restated whole (as in 5605): a layout is everybody's,
-- so only a writer sets its run filter and file name.
CREATE OR REPLACE PROCEDURE fijarcondicionimpexp(p_sistema text, p_codigo text, p_condicion text,
                                                 p_nombre_archivo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF NOT owner_nalvo.condicion_impexp_valida(p_condicion) THEN
    RAISE EXCEPTION 'Condición de exportación no admitida: %', p_condicion USING ERRCODE = 'QA151';
  END IF;
  IF coalesce(p_nombre_archivo, '') <> ''
     AND (p_nombre_archivo !~ '^[A-Za-z0-9_][A-Za-z0-9_. -]*$' OR strpos(p_nombre_archivo, '..') > 0) THEN
    RAISE EXCEPTION 'Nombre de archivo no admitido: %', p_nombre_archivo USING ERRCODE = 'QA151';
  END IF;
  UPDATE owner_nalvo.dov_impexp_cab
     SET condicion = nullif(p_condicion, ''),
         nombre_archivo = coalesce(nullif(p_nombre_archivo, ''), nombre_archivo)
   WHERE sistema = p_sistema AND codigo = upper(p_codigo);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe el formato de intercambio %', p_codigo USING ERRCODE = 'QA150';
  END IF;
END
$$;
