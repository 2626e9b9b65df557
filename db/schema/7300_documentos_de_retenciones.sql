-- Retention documents (REIM): their generation, their accounting entry and
-- its reversal, and the relation between what a document grouped and the
-- vouchers that pay it. All run inside the caller's open transaction and
-- commit nothing.

