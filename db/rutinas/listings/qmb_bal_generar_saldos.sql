-- aplicar antes de: 7910_saldos_de_tesoreria.sql

CREATE OR REPLACE PROCEDURE QMB_BAL_GENERAR_SALDOS(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                        p_excluir_cierre text, p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qmb_llenar_saldos_tesoreria(p_usuario, p_ejercicio, p_desde, p_hasta, p_excluir_cierre, p_incluir_apertura,
                                      true);
END;
$$;
