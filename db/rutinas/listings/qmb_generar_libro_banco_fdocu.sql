-- aplicar antes de: 7800_libro_bancos_y_conciliacion.sql

CREATE OR REPLACE PROCEDURE QMB_GENERAR_LIBRO_BANCO_FDOCU(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                               p_cuenta text, p_excluir_sin_mov text, p_excluir_cierre text,
                                               p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qmb_llenar_libro_banco(p_usuario, p_ejercicio, p_desde, p_hasta, p_cuenta, p_excluir_sin_mov,
                                 p_excluir_cierre, p_incluir_apertura, true);
END;
$$;
