-- Who writes, and for whom a routine with the owner's rights works.
--
-- A user who is not enabled is no writer: a blocked user kept the group's
-- UPDATE and with it could lock (SELECT ... FOR UPDATE, which fires no
-- trigger) the numbering domains and the cancellations, stalling every
-- save. The derivation now asks for an enabled state too, and runs again
-- when the state changes (the trigger of USUARIOS already fires on it) and
-- when a task's levels change (a trigger of TAREAS, below).
--
-- A routine with the owner's rights that takes a user code works only for
-- the session's own user: the relation of a retention document wrote the
-- work rows of whichever code it was given, which row security keeps from
-- everybody else. And a layout's run filter and file name, shared by every
-- user, are set by writers only.

CREATE TRIGGER qb_grupo_escritura AFTER INSERT OR DELETE OR UPDATE OF permiso_acceso, permiso_alta, permiso_baja,
  permiso_modi ON tareas FOR EACH STATEMENT EXECUTE FUNCTION qb_derivar_grupo_por_tareas();

SELECT qb_derivar_grupo_escritura();

