-- aplicar antes de: 4400_exportaciones_bancarias.sql

-- The file's header: its name (PATEI, date and time, 004.txt).
CREATE OR REPLACE PROCEDURE qmb_export_beneficiarios_cab(p_usuario numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  v_fecha timestamp(0) := localtimestamp(0);
BEGIN
  PERFORM qb_exigir_usuario_exportacion(p_usuario);
  DELETE FROM qmb_tmp_beneficiarios_cab WHERE usuario = p_usuario;
  INSERT INTO qmb_tmp_beneficiarios_cab (usuario, cod_inicio, nombre_archivo, fecha_generacion)
  VALUES (p_usuario, '001', 'PATEI' || to_char(v_fecha, 'YYYYMMDDHH24MISS') || '004.txt', v_fecha);
END
$$;
