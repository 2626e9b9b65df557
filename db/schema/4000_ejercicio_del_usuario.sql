-- The fiscal year each user last chose to work in, stored by the working
-- fiscal year window through DOV_SET_EJERCICIO_USUARIO. One row per user,
-- keyed by his numeric code: row security lets each user see and write only
-- his own.
CREATE TABLE ejercicio_usuario (
  cod_usuario numeric(5)   PRIMARY KEY,
  ejercicio   numeric(4)   NOT NULL CHECK (ejercicio BETWEEN 1900 AND 2999),
  fecha       timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0)
);

