-- Configuration passwords: the check found the parameter whatever the
-- case of the name it was given, but counted the failed tries under that
-- spelling, so each spelling had three tries of its own. The tries are now
-- counted, blocked and recorded under the name of the row the check reads.

