-- The confirmation and the registration of a cancellation, mended:
-- - a confirmation never makes more than the liquid total of the orders
--   taken: each routine refuses an amount above what the cancellation still
--   has to pay (error 20176), whatever the caller computed;
-- - the garnishment and assignee vouchers carry the beneficiary they are
--   withheld from, which a transfer to them needs (its tax number);
-- - a cancellation is registered once: Agregar_Cancelacion marks it, and
--   refuses one already registered whatever its deductions (error 20180);
-- - a voucher annulled and replaced (estado 3) counts nowhere: not in the
--   receipt, its authorisation notes, nor the pending-instruments check of
--   the payment registration.
-- Each procedure checks first that the session is an enabled user's who
-- writes (qb_exigir_sesion_escritora). The routines not named here stay
-- as scripts 3000-3020 left them.

-- When Agregar_Cancelacion registered the cancellation; NULL before (and
-- for cancellations registered before this column, which their entry,
-- retentions or REPAD tell).
ALTER TABLE egresos ADD COLUMN registrada timestamp(0);

