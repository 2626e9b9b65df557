-- The locks the money routines wait on are locks only writers may take.
--
-- The payment registration, the transfer-order runs and the retention
-- documents' generation serialised each year on an advisory lock, and the
-- password tries of a user on the lock of a key: their keys are fixed
-- numbers that any login (a blocked user, a role with no user row) may
-- take and hold, stalling every clerk's registration with no end. The
-- money routines now lock a row of semaforo per family and year
-- (`qb_tomar_semaforo`, made the first time it is asked for), which only a
-- writer may lock, and wait for it a few seconds at most. The tries lock a
-- row of the table below, which no program role may lock at all.

CREATE TABLE turnos_de_clave (
  usuario text NOT NULL,
  sistema text NOT NULL,  -- '' for none
  tarea   text NOT NULL,  -- the task or the configuration parameter; '' for none
  PRIMARY KEY (usuario, sistema, tarea)
);
