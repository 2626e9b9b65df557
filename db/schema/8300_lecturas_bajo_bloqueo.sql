-- Runs and generations that read what they work on under the lock that
-- keeps other clerks out of it, once.

