-- The audit is written only through these routines: program users may
-- neither read nor write the audit tables themselves. Each routine stamps
-- the session's user and the clock itself (the trigger of auditoria does
-- it for every insert) and touches only rows of the calling user.

