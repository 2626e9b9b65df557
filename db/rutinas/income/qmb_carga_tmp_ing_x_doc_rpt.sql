-- aplicar antes de: 5400_carga_listado_ingresos.sql

-- The documents of any type registered from p_desde to p_hasta (whole days,
-- 'DD/MM/YYYY'), for the listing by document.
CREATE OR REPLACE PROCEDURE QMB_CARGA_TMP_ING_X_DOC_RPT(p_usuario numeric, p_ejercicio numeric, p_desde text, p_hasta text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  CALL QMB_CARGA_TMP_INGRESOS_RPT(p_usuario, p_ejercicio);
  DELETE FROM tmp_qmb_ingresos_rpt
   WHERE usuario = p_usuario
     AND (fecha_de_registro < to_date(p_desde, 'DD/MM/YYYY')
          OR fecha_de_registro >= to_date(p_hasta, 'DD/MM/YYYY') + 1);
END
$$;
