-- The automatic reconciliation met every candidate line with every
-- candidate voucher (the amounts were compared in a join filter whose side
-- depends on the line), a nested loop that took minutes for a few thousand
-- of each. The procedure is restated whole: the candidate lines and
-- vouchers (these once on each side of the book) go to work tables with
-- their statistics, and a line meets its vouchers by relation, side and
-- amount in one hash join. The entry lines locked are only those the
-- listing may take (no voucher's reference). The rules
-- (docs/conciliacion-automatica.md) are the same.

