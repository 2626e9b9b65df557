-- aplicar antes de: 7920_balance_y_mayor.sql

CREATE OR REPLACE PROCEDURE QMB_BAL_GENERAR_BALANCE(p_usuario numeric, p_ejercicio numeric, p_desde date, p_hasta date,
                                         p_nivel_recursos numeric, p_agrupacion text, p_nivel_gastos numeric,
                                         p_excluir_cierre text, p_manuales text, p_incluir_apertura text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qmb_llenar_balance(p_usuario, p_ejercicio, p_desde, p_hasta, p_nivel_recursos, p_agrupacion,
                             p_nivel_gastos, p_excluir_cierre, p_manuales, p_incluir_apertura);
END;
$$;
