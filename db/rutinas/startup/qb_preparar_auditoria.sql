-- aplicar antes de: 1200_privilegios.sql

-- The audit session of a new start-up readies what its first statements
-- read (the check that the user may work, the audit table and its
-- numbering) while the program's code loads: the user's rows left open are
-- closed there, then the access row is written while the main window first
-- paints, and neither waits for the session's first look at them. Only
-- reads, and returns nothing it read: the table stays closed to the user
-- but through the audit's routines.

CREATE OR REPLACE FUNCTION qb_preparar_auditoria() RETURNS void
  LANGUAGE plpgsql STABLE SECURITY DEFINER
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  PERFORM qb_exigir_sesion_habilitada();
  PERFORM 1 FROM auditoria WHERE cod_auditoria = -1;
  PERFORM pg_sequence_last_value('owner_nalvo.cod_audit_seq');
END $$;
