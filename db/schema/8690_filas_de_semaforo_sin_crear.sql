-- The lock rows' routine may be told not to make a missing row, so the
-- daily totals' merge, which runs with the owner's rights for any enabled
-- user, takes its year's row through it as every other routine does (no
-- wait: a year another session merges is skipped), and a year with no row
-- is skipped as before. The routine gets a third argument.

DROP FUNCTION IF EXISTS qb_tomar_semaforo(text, numeric);
