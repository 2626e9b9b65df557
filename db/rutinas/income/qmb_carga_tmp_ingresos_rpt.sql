-- aplicar antes de: 5400_carga_listado_ingresos.sql

-- Every document of the fiscal year.
CREATE OR REPLACE PROCEDURE QMB_CARGA_TMP_INGRESOS_RPT(p_usuario numeric, p_ejercicio numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  DELETE FROM tmp_qmb_ingresos_rpt WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_ingresos_rpt (usuario, ejercicio, docu_tipo, docu_nro, fecha_de_registro, fecha_doc,
                                    boca_recauda, desc_boca_recauda, jurisdiccion, desc_juris, dependencia, tipo,
                                    clase, concepto, subconcepto, codigo_axt, desc_rec_axt, desc_recurso, importe,
                                    tipo_rec, estado, tipo_de_ingreso, estado_dep, importe_total)
  SELECT p_usuario, v.ejercicio, v.docu_tipo, v.docu_nro, v.fecha_de_registro, v.fecha_doc, v.boca_recauda,
         v.desc_boca_recauda, v.jurisdiccion, v.desc_juris, v.dependencia, r.tipo, r.clase, r.concepto,
         r.subconcepto, r.codigo_axt, a.descripcion, re.denominacion, r.importe, r.tipo_rec, coalesce(v.estado, 'N'),
         v.tipo_de_ingreso, v.estado_dep, v.importe_total
    FROM qmb_vis_ingresos v
    JOIN recursos_percibidos r ON r.ejercicio = v.ejercicio AND r.docu_tipo = v.docu_tipo AND r.docu_nro = v.docu_nro
    LEFT JOIN recursos re ON re.anio_presup = r.ejercicio AND re.tipo = r.tipo AND re.clase = r.clase
                         AND re.concepto = r.concepto AND re.subconcepto = r.subconcepto
    LEFT JOIN axt_recursos a ON a.ejercicio = r.ejercicio AND a.codigo_axt = r.codigo_axt
   WHERE v.ejercicio = p_ejercicio AND v.docu_nro > 0;
END
$$;
