-- The cancelled payment orders listing (task 196) and the cancelled debts of
-- previous years (task 118) read the user's rows of
-- tmp_qmb_listado_op_canceladas, which these two routines fill.
--
-- QMB_GENERAR_OP_CANCELADAS(user, year, registered from, registered to,
-- paid from, paid to) replaces the user's rows with one row per payment
-- order of the year that a cancellation paid (or paid before it was
-- annulled): the order's number, jurisdiction, total and net amounts; the
-- cancellation's number, supplier (with its business name), state ('N'
-- normal, 'A' annulled), registration date (its first voucher's) and paid
-- state ('P' registered, 'A' annulled, 'X' not registered, from the last
-- row of its payment history) with the date of that registration. The
-- dates come as 'DD/MM/YYYY' text, '' for an open end: a registration
-- range keeps the cancellations registered on those days, a paid range
-- those whose payment was registered on those days. tipo_op is 'P'
-- (budget orders: the orders carry no off-budget kind).
-- QMB_GENERAR_EA_CANCELADAS does the same over the debts of previous years
-- (orden_pagoea, cancellations of kind 'A').
--
-- Both run as the caller, so the work table's row policy keeps each user
-- to the rows of his own code; the user code must be the caller's.


-- The devolution and regularisation listings order by their own order
-- number: their views have no nro_op.
UPDATE inf_consultas_items SET nom_campo_fisico = 'nro_devol'
 WHERE sistema = 'Quimbalda' AND nom_campo_fisico = 'nro_op'
   AND tarea IN ('CONSULTA_OD_CANCELADAS', 'CONSULTA_OR_CANCELADAS', 'CONSULTA_OR_EX_CANCELADAS');
