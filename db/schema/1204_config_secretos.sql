-- Secrets kept in CONFIG (passwords of other services) are not readable by
-- program users: their rows are hidden, and the one routine that needs a
-- secret asks for it by name. config_secretos names them (upper case);
-- lo_lee_el_programa 'S' marks those the program itself must hand to
-- another service (the FTP password of the exchange files).
CREATE TABLE config_secretos (
  nombre_parametro   varchar(60) PRIMARY KEY CHECK (nombre_parametro = upper(nombre_parametro)),
  lo_lee_el_programa varchar(1)  NOT NULL DEFAULT 'N' CHECK (lo_lee_el_programa IN ('S', 'N'))
);
INSERT INTO config_secretos (nombre_parametro, lo_lee_el_programa) VALUES ('CLAVE_PARA_FTP', 'S');

ALTER TABLE config ENABLE ROW LEVEL SECURITY;
CREATE POLICY config_sin_secretos ON config FOR SELECT TO quimbalda_usuarios
  USING (NOT EXISTS (SELECT 1 FROM owner_nalvo.config_secretos s
                      WHERE s.nombre_parametro = upper(config.nombre_parametro)));
CREATE POLICY config_administracion ON config TO quimbalda_administradores
  USING (true) WITH CHECK (true);

