-- The routines the recording of a cancellation, its payment registration
-- and its annulment call: the registration of the cancellation (its
-- retentions and their income document, what the payees were paid), the
-- accounting entry of its vouchers, the update of its retentions, the
-- payment registration with its history, and the annulment. Inside the
-- caller's transaction; they never commit.

