-- The routines the recording of a cancellation, its payment registration
-- and its annulment call: the registration of the cancellation (its
-- retentions and their income document, what the payees were paid), the
-- accounting entry of its vouchers, the update of its retentions, the
-- payment registration with its history, and the annulment. Inside the
-- caller's transaction; they never commit.

REVOKE EXECUTE ON FUNCTION qb_retenciones_de_ordenes(numeric, numeric, text) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_ordenes_de_cancelacion(numeric, numeric, text) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_repad(numeric, numeric, numeric) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_exigir_repad_libre(numeric, numeric) FROM PUBLIC, quimbalda_usuarios;
REVOKE EXECUTE ON FUNCTION qb_recibo(numeric, numeric) FROM PUBLIC, quimbalda_usuarios;
