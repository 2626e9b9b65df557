-- aplicar antes de: 3030_rutinas_ingresos.sql

-- The documents related to one by regularisation, in either direction and
-- through any number of steps (what it regularises, what regularises it,
-- and so on), replacing the user's earlier rows. The document itself is
-- not listed.
CREATE OR REPLACE PROCEDURE QMB_GENERAR_DIN_RELACIONADOS(p_usuario numeric, p_ejercicio numeric, p_docu_tipo text,
                                             p_docu_nro numeric)
  LANGUAGE sql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
  -- The user's own work rows, written with the owner's rights (program
  -- users only read work tables).
  SELECT owner_nalvo.qb_exigir_sesion_habilitada();
  SELECT owner_nalvo.qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  DELETE FROM owner_nalvo.tmp_qmb_din_relacionados WHERE usuario = p_usuario;
  INSERT INTO owner_nalvo.tmp_qmb_din_relacionados (usuario, ejercicio, docu_tipo, docu_nro, fecha_de_registro,
                                                   fecha_doc, docu_tipo_regulado, docu_nro_regulado,
                                                   docu_tipo_regulador, docu_nro_regulador)
  WITH RECURSIVE rel (docu_tipo, docu_nro) AS (
    SELECT upper(rtrim(p_docu_tipo))::varchar, p_docu_nro
    UNION
    SELECT v.docu_tipo, v.docu_nro
      FROM rel
      JOIN owner_nalvo.ingresos i
        ON i.ejercicio = p_ejercicio AND i.docu_tipo = rel.docu_tipo AND i.docu_nro = rel.docu_nro
      CROSS JOIN LATERAL (SELECT i.docu_tipo_regulado, i.docu_nro_regulado
                          UNION ALL SELECT i.docu_tipo_regulador, i.docu_nro_regulador
                          UNION ALL SELECT j.docu_tipo, j.docu_nro FROM owner_nalvo.ingresos j
                                     WHERE j.ejercicio = p_ejercicio AND j.docu_tipo_regulado = i.docu_tipo
                                       AND j.docu_nro_regulado = i.docu_nro
                          UNION ALL SELECT j.docu_tipo, j.docu_nro FROM owner_nalvo.ingresos j
                                     WHERE j.ejercicio = p_ejercicio AND j.docu_tipo_regulador = i.docu_tipo
                                       AND j.docu_nro_regulador = i.docu_nro) v (docu_tipo, docu_nro)
     WHERE v.docu_nro IS NOT NULL
  )
  SELECT p_usuario, i.ejercicio, i.docu_tipo, i.docu_nro, i.fecha_de_registro, i.fecha_doc, i.docu_tipo_regulado,
         i.docu_nro_regulado, i.docu_tipo_regulador, i.docu_nro_regulador
    FROM rel
    JOIN owner_nalvo.ingresos i ON i.ejercicio = p_ejercicio AND i.docu_tipo = rel.docu_tipo AND i.docu_nro = rel.docu_nro
   WHERE NOT (i.docu_tipo = upper(rtrim(p_docu_tipo)) AND i.docu_nro = p_docu_nro);
$$;
