-- The password that allows changing the number of an automatic cheque (and
-- any other password of the configuration kept in config_claves) is tried
-- as a task's password is: the program asks for a one-time key
-- (PedirLlaveClave with the system and the parameter's name), sends the
-- typed text ciphered with it, commits the try and only then reads its
-- outcome (claveTareaCorrecta). Wrong tries count and block as a task's
-- do. The form that took the password in clear is dropped.

DROP FUNCTION IF EXISTS ClaveConfigCorrecta(text, text, text);

