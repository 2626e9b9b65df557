-- aplicar antes de: 2050_intercambio_y_consultas.sql

-- FijarCondicionImpExp restated whole (as in 5605): a layout is everybody's,
-- so only a writer sets its run filter and file name.
CREATE OR REPLACE PROCEDURE fijarcondicionimpexp(p_sistema text, p_codigo text, p_condicion text,
                                                 p_nombre_archivo text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM owner_nalvo.qb_exigir_sesion_escritora();
  IF NOT owner_nalvo.condicion_impexp_valida(p_condicion) THEN
    RAISE EXCEPTION 'Condición de exportación no admitida: %', p_condicion USING ERRCODE = 'QA151';
  END IF;
  IF coalesce(p_nombre_archivo, '') <> ''
     AND (p_nombre_archivo !~ '^[A-Za-z0-9_][A-Za-z0-9_. -]*$' OR strpos(p_nombre_archivo, '..') > 0) THEN
    RAISE EXCEPTION 'Nombre de archivo no admitido: %', p_nombre_archivo USING ERRCODE = 'QA151';
  END IF;
  UPDATE owner_nalvo.dov_impexp_cab
     SET condicion = nullif(p_condicion, ''),
         nombre_archivo = coalesce(nullif(p_nombre_archivo, ''), nombre_archivo)
   WHERE sistema = p_sistema AND codigo = upper(p_codigo);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe el formato de intercambio %', p_codigo USING ERRCODE = 'QA150';
  END IF;
END
$$;
