-- Passwords never travel in clear: not in a statement's text, nor as a bound
-- value (a server that logs statements writes both to its log). The program
-- asks for a one-time key (PedirLlaveClave), sends the text ciphered with it
-- and the key is cleared once used; the key itself only ever travels in a
-- result, which no log holds.
--
-- Cipher: byte i of the text is XORed with byte (i mod 32) of
-- SHA-256(key || i / 32 as four bytes, big-endian), the key being 32 random
-- bytes; the cipher travels in hex.
--
-- Task passwords: every try is a row of intentos_clave (the audit of tries).
-- The answer to a try is given only once the try is committed, so rolling
-- back does not undo a wrong try; after three wrong tries in a row the task
-- refuses that user's tries until fifteen minutes after the last one.

CREATE SEQUENCE intentos_clave_seq;

CREATE TABLE intentos_clave (
  id        bigint       PRIMARY KEY,
  usuario   varchar(30)  NOT NULL,            -- the session's user
  sistema   varchar(30),
  tarea     varchar(60),                      -- NULL: a new database password of the user
  pedido    timestamp(0) with time zone NOT NULL,  -- when the key was given
  intento   timestamp(0) with time zone,      -- when it was used
  -- P key given, C right password, F wrong password, B refused while the
  -- task was blocked, U database password sent
  resultado varchar(1)   NOT NULL DEFAULT 'P' CHECK (resultado IN ('P', 'C', 'F', 'B', 'U')),
  llave     bytea,                            -- cleared when used
  xact      xid8                              -- transaction that used it
);
CREATE INDEX intentos_clave_tarea ON intentos_clave (usuario, sistema, tarea, resultado);

-- The old form took the password in clear and answered at once.
DROP FUNCTION IF EXISTS claveTareaCorrecta(text, text, text);

