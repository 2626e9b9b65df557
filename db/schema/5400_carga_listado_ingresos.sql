-- The rows of the income listings: one per resource line of the income
-- documents (numbered, not the provisional ones), with the descriptions the
-- listings print and the columns the income filter filters by. Each load
-- replaces the rows of the user it is given; the work table's row security
-- lets a user write only his own rows, so both run with the caller's rights.
-- A document in force has the state 'N' here (NULL in Ingresos): the
-- listing by document keeps the states 'N' and 'R' when it leaves the
-- annulled documents out.

