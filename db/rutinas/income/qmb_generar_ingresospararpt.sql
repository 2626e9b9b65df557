-- aplicar antes de: 3030_rutinas_ingresos.sql

-- The rows the printed income document reads for the user: the document
-- asked for, replacing the user's earlier rows. A document that does not
-- exist is error 20170.
CREATE OR REPLACE PROCEDURE qmb_generar_ingresospararpt(p_usuario numeric, p_ejercicio numeric, p_docu_tipo text,
                                            p_docu_nro numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_tipo text := upper(rtrim(p_docu_tipo));
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  DELETE FROM tmp_qmb_ingresos_din_rpt WHERE nro_usuario = p_usuario;
  INSERT INTO tmp_qmb_ingresos_din_rpt (nro_usuario, ejercicio, docu_tipo, docu_nro)
  SELECT p_usuario, ejercicio, docu_tipo, docu_nro FROM ingresos
   WHERE ejercicio = p_ejercicio AND docu_tipo = v_tipo AND docu_nro = p_docu_nro;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El ingreso % % del ejercicio % no existe', v_tipo, p_docu_nro, p_ejercicio
      USING ERRCODE = 'QA170', DETAIL = format('El ingreso %s %s|el ejercicio %s', v_tipo, p_docu_nro, p_ejercicio);
  END IF;
END
$$;
