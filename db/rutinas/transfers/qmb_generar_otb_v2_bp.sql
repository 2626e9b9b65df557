-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql

CREATE OR REPLACE PROCEDURE Qmb_Generar_OTB_V2_BP(p_ejercicio text, p_emision text, p_ejecucion text, p_cuenta text,
                                       p_cuenta_ban text, INOUT p_resultado varchar DEFAULT 'N',
                                       p_codigo text DEFAULT 'OB_BP')
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  SELECT g.p_resultado INTO p_resultado
    FROM qb_generar_otb(p_ejercicio::numeric, p_emision, p_ejecucion, p_cuenta, p_cuenta_ban,
                        coalesce(p_codigo, 'OB_BP'), 'OB', NULL, NULL) g;
END
$$;
