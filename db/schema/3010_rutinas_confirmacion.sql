-- The routines the confirmation of a cancellation calls, in this order:
-- garnishments, internal debt (and its backup copy), assignees, the
-- remainder to a beneficiary; and the import of prepared cheques. They work
-- on the cancellation being entered (its provisional number), inside the
-- caller's transaction, and never commit. Called again for the same
-- cancellation, each replaces the vouchers it made instead of adding more.
--
-- Each routine taking a date has two forms: the date as the program writes
-- it ('DD/MM/YYYY' text) and a date or timestamp value.
--
-- They run as the schema owner because they use the private checks of
-- script 3000; DeudaInterna_tmp checks by itself that the backup rows it
-- writes are the calling user's.

REVOKE EXECUTE ON FUNCTION qb_comprobante_nuevo(date, numeric, numeric, text, numeric, numeric)
  FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_pagar_en_orden(date, numeric, numeric, text, numeric[], numeric[], numeric)
  FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_exigir_importe(numeric, text, boolean) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_comprobante_deuda_interna(date, numeric, numeric, numeric, numeric)
  FROM PUBLIC, quimbalda_usuarios;
