-- aplicar antes de: 6400_generacion_de_ordenes_de_transferencia.sql

CREATE OR REPLACE PROCEDURE Qmb_Generar_OTB_V3(p_ejercicio text, p_emision text, p_ejecucion text, p_cuenta text,
                                    p_cuenta_ban text, p_codigo text, INOUT p_resultado varchar DEFAULT 'N')
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  SELECT g.p_resultado INTO p_resultado
    FROM qb_generar_otb(p_ejercicio::numeric, p_emision, p_ejecucion, p_cuenta, p_cuenta_ban, p_codigo,
                        left(btrim(p_codigo), 6), NULL, NULL) g;
END
$$;
