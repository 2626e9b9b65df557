-- Bank statements: the running balance of a line, the numbering of a new
-- statement and the deletion of a statement, each one step the statement
-- window calls inside its own transaction.

