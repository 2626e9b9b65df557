-- Every routine that runs with the owner's rights and that program users
-- may call checks the session first: an enabled user's (the audit
-- dictionary, the run filter of a layout, whether a password is set), and
-- for the routines that write the treasury's books and vouchers, a user
-- whose task rights let him write (quimbalda_escritores, schema 5603): a
-- user who may only consult cannot go around the table rights through
-- them. Each routine is restated whole with the check as its first step;
-- the rest of its body is as it was. A test lists these routines from the
-- catalogue and fails on one without the check.

