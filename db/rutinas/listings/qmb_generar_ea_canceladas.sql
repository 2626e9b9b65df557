-- aplicar antes de: 8100_ordenes_canceladas.sql

CREATE OR REPLACE PROCEDURE QMB_GENERAR_EA_CANCELADAS(p_usuario numeric, p_ejercicio numeric, p_reg_desde text,
                                           p_reg_hasta text, p_pag_desde text, p_pag_hasta text)
  LANGUAGE sql
AS $$
  CALL owner_nalvo.qmb_generar_ordenes_canceladas('EA', p_usuario, p_ejercicio, p_reg_desde, p_reg_hasta,
                                                  p_pag_desde, p_pag_hasta);
$$;
