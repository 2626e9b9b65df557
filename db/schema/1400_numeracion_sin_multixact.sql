-- The guard of the numbering domains checks after the row changed: a BEFORE
-- trigger locks the row again for itself, and a domain already taken by an
-- earlier statement of the same transaction then needs a MultiXact for
-- every number. An AFTER trigger reads the versions it is given and locks
-- nothing; the WHEN clause leaves the ordinary increment without any event.
DROP TRIGGER secuencias_solo_avanzan ON secuencias;

CREATE TRIGGER secuencias_solo_avanzan AFTER UPDATE ON secuencias
  FOR EACH ROW WHEN (NEW.valor < OLD.valor OR NEW.dominio IS DISTINCT FROM OLD.dominio)
  EXECUTE FUNCTION secuencias_solo_avanzan();

CREATE TRIGGER secuencias_no_se_borran AFTER DELETE ON secuencias
  FOR EACH ROW EXECUTE FUNCTION secuencias_solo_avanzan();
