-- aplicar antes de: 3601_paquete_archivo.sql

CREATE OR REPLACE PROCEDURE pkg_archivo_importar_exportar(p_sistema text, p_codigo text, INOUT p_resultado text,
                                               p_modo text, p_usuario text, p_archivo text DEFAULT NULL)
  LANGUAGE plpgsql
AS $$
DECLARE
  v text;
BEGIN
  IF coalesce(p_usuario, '') !~ '^[0-9]{1,9}$' THEN
    p_resultado := format('Código de usuario no válido: %s', coalesce(p_usuario, ''));
    RETURN;
  END IF;
  v := owner_nalvo.qb_ejecutar_formato_intercambio(p_sistema, p_codigo, p_usuario::integer, NULL, p_archivo, false);
  IF v IS NOT NULL THEN
    p_resultado := left(v, 200);
  END IF;
END
$$;
