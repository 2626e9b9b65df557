-- Removing a voucher from its document closes the gap it leaves in its
-- series: the later vouchers move down by one and the origin domain of the
-- series (the last number used: "OB\2026", "EB\CANCE\2026") comes back to
-- the highest number that remains. A domain may therefore move down, but
-- never below the highest number of its origin type already used in the
-- year, committed or written by the caller's own transaction. Every other
-- domain (the document domains, which hold the next number to give) still
-- only moves forward.

