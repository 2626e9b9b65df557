-- aplicar tras: 1205_claves_con_llave.sql

-- The caller's pending key `p_id` (of a task's password, or of his own
-- database password), locked; refused when it is another's, used or older
-- than ten minutes.
CREATE OR REPLACE FUNCTION qb_llave_pendiente(p_id bigint, p_de_tarea boolean) RETURNS intentos_clave
  LANGUAGE plpgsql VOLATILE
  SET search_path = owner_nalvo, pg_temp
AS $$
DECLARE
  r intentos_clave%ROWTYPE;
BEGIN
  SELECT * INTO r FROM intentos_clave i
   WHERE i.id = p_id AND i.usuario = session_user::text AND i.resultado = 'P'
     AND (i.tarea IS NOT NULL) = p_de_tarea
     AND i.llave IS NOT NULL AND i.pedido > clock_timestamp() - interval '10 minutes'
     FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El pedido de contraseña % no es válido', p_id USING ERRCODE = 'QA161';
  END IF;
  RETURN r;
END
$$;
