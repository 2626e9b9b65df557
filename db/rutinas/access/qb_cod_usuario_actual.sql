-- aplicar antes de: 1201_usuario_de_la_sesion.sql

-- The numeric user code (USUARIOS.cod_usuario) of the role now in effect,
-- when the program knows it and it is enabled ('N'); NULL for any other
-- role. The rows of a per-user work table are those whose user column
-- equals it.
CREATE OR REPLACE FUNCTION qb_cod_usuario_actual() RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT u.cod_usuario::integer
    FROM owner_nalvo.usuarios u
   WHERE u.usuario = current_user::text
     AND u.estado_usuario = 'N'
$$;
