-- aplicar antes de: 8400_escritores_habilitados_y_usuario_propio.sql

-- A task's levels decide for every user at once; a change of them is
-- judged statement by statement (only administrators write TAREAS).
CREATE OR REPLACE FUNCTION qb_derivar_grupo_por_tareas() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_derivar_grupo_escritura();
  RETURN NULL;
END
$$;
