-- aplicar antes de: 2070_configuracion_tesoreria.sql

-- Sets (or with an empty text removes) a parameter's password. For the
-- administration only.
CREATE OR REPLACE FUNCTION FijarClaveConfig(p_sistema text, p_parametro text, p_clave text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF COALESCE(p_clave, '') = '' THEN
    DELETE FROM owner_nalvo.config_claves WHERE sistema = p_sistema AND nombre_parametro = upper(p_parametro);
  ELSE
    INSERT INTO owner_nalvo.config_claves (sistema, nombre_parametro, clave_hash)
    VALUES (p_sistema, upper(p_parametro), public.crypt(p_clave, public.gen_salt('bf', 10)))
    ON CONFLICT (sistema, nombre_parametro) DO UPDATE SET clave_hash = EXCLUDED.clave_hash;
  END IF;
END
$$;
