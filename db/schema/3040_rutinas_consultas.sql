-- Functions the program reads values from: the last closed fiscal year,
-- whether an account has movements, whether a value is empty, and an amount
-- in words. They run with the caller's rights and change nothing.

