-- aplicar antes de: 6100_lineas_e_importacion_de_extractos.sql

-- IMP_EXT, IMP_EXT_V2, IMP_EXT_TXT_V2 and IMP_EXT_TABLA: the lines already
-- in qmb_tmp_extracto_banc_imp.
CREATE OR REPLACE PROCEDURE QMB_IMPORTAR_EXTRACTO_BANC(p_usuario numeric, p_ejercicio numeric, p_numero numeric, p_cuenta text,
                                            p_desde timestamp, p_hasta timestamp, p_saldo_ant numeric,
                                            INOUT p_codigo text, INOUT p_texto text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r record;
BEGIN
  r := qb_extracto_a_resumen(p_usuario, p_ejercicio, p_numero, p_cuenta, p_desde, p_hasta, p_saldo_ant, 4);
  p_codigo := r.codigo::text;
  p_texto := left(r.texto, 20);
END
$$;
