-- Who the session is, for row security and for the routines program users
-- call.

