-- aplicar antes de: 6200_conciliacion_manual.sql

-- A refusal of the reconciliation routines: the text travels as the
-- error's message and its detail, which the program shows (message 6200).
CREATE OR REPLACE FUNCTION qmb_rechazar_conciliacion(p_codigo text, p_texto text) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  RAISE EXCEPTION USING MESSAGE = p_texto, DETAIL = p_texto, ERRCODE = p_codigo;
END
$$;
