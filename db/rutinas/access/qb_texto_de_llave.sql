-- aplicar antes de: 1205_claves_con_llave.sql

-- The text a key of the user's own (both NULL) carried; the key is used
-- up. Called by CambiarClaveBase, which runs with the user's rights.
CREATE OR REPLACE FUNCTION qb_texto_de_llave(p_id bigint, p_cifrado text) RETURNS text
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r intentos_clave%ROWTYPE;
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  r := qb_llave_pendiente(p_id, false);
  PERFORM qb_usar_llave(p_id, 'U');
  RETURN convert_from(qb_descifrar(r.llave, decode(p_cifrado, 'hex')), 'UTF8');
END
$$;
