-- aplicar antes de: 5200_exportacion_en_una_pasada.sql

-- The package's entry point tells the file writer which user the run is
-- for (the layout engine has refused a program user's run for another).
CREATE OR REPLACE PROCEDURE pkg_archivo_importar_exportar_01(p_sistema text, p_codigo text, INOUT p_resultado text,
                                                  p_parametro text, p_usuario numeric,
                                                  p_condicion text DEFAULT NULL, p_archivo text DEFAULT NULL,
                                                  p_agregar boolean DEFAULT false, p_pendiente boolean DEFAULT false)
  LANGUAGE plpgsql
AS $$
DECLARE
  v text;
BEGIN
  PERFORM set_config('qb.usuario_intercambio', coalesce(p_usuario::integer::text, ''), true);
  v := owner_nalvo.qb_ejecutar_formato_intercambio(p_sistema, p_codigo, p_usuario::integer, p_condicion,
                                                   p_archivo, p_agregar, p_pendiente);
  IF v IS NOT NULL THEN
    p_resultado := left(v, 1000);
  END IF;
END
$$;
