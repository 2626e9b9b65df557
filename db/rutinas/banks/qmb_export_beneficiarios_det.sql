-- aplicar antes de: 4400_exportaciones_bancarias.sql

-- The details are read when the file is written; their preparation only
-- makes sure there are some.
CREATE OR REPLACE PROCEDURE qmb_export_beneficiarios_det(p_usuario numeric)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_usuario_exportacion(p_usuario);
  IF NOT EXISTS (SELECT 1 FROM qmb_vis_exp_beneficiarios_cuentas) THEN
    RAISE EXCEPTION 'No hay beneficiarios para exportar' USING ERRCODE = 'QA441';
  END IF;
END
$$;
