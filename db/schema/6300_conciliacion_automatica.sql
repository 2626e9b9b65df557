-- Automatic reconciliation of one bank account (task 107); the rules are
-- written down in docs/conciliacion-automatica.md.

