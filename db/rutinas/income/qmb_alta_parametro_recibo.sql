-- aplicar antes de: 4800_parametros_del_recibo.sql

-- The receipt parameters a cancellation window adds when they are missing:
-- program users only read CONFIG, so the addition goes through this
-- routine, which adds nothing but the two receipt flags of the treasury
-- with a value of one letter, and never changes a row already there. The
-- rows are made by the schema (2070, and again by 8720 where they had
-- gone); a user who may only read adds none: a row he inserted would be
-- held by his transaction, and every window reading the parameter
-- meanwhile would wait for it (he reads the default instead).
CREATE OR REPLACE PROCEDURE QMB_ALTA_PARAMETRO_RECIBO(p_sistema text, p_nombre text, p_descripcion text, p_contenido text,
                                          p_modificable text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  IF upper(btrim(p_sistema)) IS DISTINCT FROM 'QUIMBALDA'
     OR upper(btrim(p_nombre)) NOT IN ('IMP_RECIBOS_ANULADOS', 'IMP_RECIBO_PAGO_OP')
     OR upper(coalesce(p_contenido, '')) NOT IN ('S', 'N')
     OR upper(coalesce(p_modificable, '')) NOT IN ('S', 'N') THEN
    RAISE EXCEPTION 'El parámetro % del sistema % no se agrega desde el programa', p_nombre, p_sistema
      USING ERRCODE = 'QA183', DETAIL = format('el parámetro|%s del sistema %s', p_nombre, p_sistema);
  END IF;
  IF NOT (pg_has_role(session_user, 'quimbalda_escritores', 'MEMBER')
          OR pg_has_role(session_user, 'owner_nalvo', 'USAGE')
          OR pg_has_role(session_user, 'quimbalda_administradores', 'USAGE')) THEN
    RETURN;
  END IF;
  INSERT INTO config (sistema, nombre_parametro, descripcion, contenido, modificable)
  VALUES (btrim(p_sistema), btrim(p_nombre), left(p_descripcion, 200), upper(p_contenido), upper(p_modificable))
  ON CONFLICT DO NOTHING;
END
$$;
