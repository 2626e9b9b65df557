-- aplicar antes de: 7600_programacion_de_caja.sql

-- The paid and collected listing: replaces the calling user's rows of
-- tmp_qmb_caif_paga_perci with every line of the scheme's layout for the
-- year, its amount what was collected (resource lines) and paid (orders)
-- between the two dates, written 'DD/MM/YYYY'. nivel 1 for a heading, 2
-- for a line; tipo 'R' resources, 'G' expenses, 'T' results; formula the
-- result's rule; codigo section.line. Nothing is committed: the listing
-- reads the rows on the same connection.
CREATE OR REPLACE PROCEDURE QMB_CAIF_PAGADO_PERCI(p_usuario numeric, p_anio numeric, p_desde text, p_hasta text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  -- The user's own work rows, written with the owner's rights: program
  -- users only read work tables, so a user who may not write holds no
  -- lock on them that a writer's statement waits for.
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM qb_exigir_usuario_de_la_sesion(p_usuario, 'los listados');
  DELETE FROM tmp_qmb_caif_paga_perci WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_caif_paga_perci (usuario, anio_presup, seccion, orden, texto, importe, nivel, tipo, formula,
                                       codigo)
  SELECT p_usuario, p_anio, l.seccion, l.orden, t.texto, l.importe,
         CASE WHEN l.orden = 1 THEN 1 ELSE 2 END,
         CASE WHEN l.seccion IN (1, 4, 9) THEN 'R' WHEN l.seccion IN (2, 5, 10) THEN 'G' ELSE 'T' END,
         CASE l.seccion WHEN 3 THEN 'I-II' WHEN 6 THEN 'I+IV' WHEN 7 THEN 'II+V' WHEN 8 THEN 'VI-VII' END,
         l.seccion || '.' || l.orden
    FROM qmb_caif_lineas(p_anio, to_date(p_desde, 'DD/MM/YYYY'), to_date(p_hasta, 'DD/MM/YYYY')) l
    JOIN caif_titu t ON t.seccion = l.seccion AND t.orden = l.orden;
END;
$$;
