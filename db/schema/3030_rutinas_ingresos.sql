-- The routines the income documents call: their accounting registration,
-- the import of a collection catalogue into a collection receipt, the
-- documents related by regularisation and the rows of the printed
-- document. The document type may come with blanks after it ('DIN ').

