-- The detailed audit: one header per audited change of a row made through a
-- task window (under the task's access-audit row) and one line per audited
-- column whose text changed. Which columns are audited is in diccionario.

CREATE SEQUENCE cod_audit_detallada_seq;

CREATE TABLE valores_auditados (
  secuencia     numeric(12) PRIMARY KEY,          -- from cod_audit_detallada_seq
  cod_auditoria numeric(12) NOT NULL REFERENCES auditoria,
  tabla         varchar(60) NOT NULL,             -- upper case, without owner
  operacion     varchar(1)  NOT NULL,             -- M modification, B deletion
  valor_clave   varchar(4000),                    -- the row's key condition, without apostrophes
  CHECK (operacion IN ('M', 'B'))
);
CREATE INDEX valores_auditados_auditoria ON valores_auditados (cod_auditoria);

-- Values as text, as the program compared them; a deleted row's new text is
-- "[BORRADO]".
CREATE TABLE valores_auditados_items (
  secuencia       numeric(12) NOT NULL REFERENCES valores_auditados,
  nom_campofisico varchar(60) NOT NULL,
  valor_ant       text,
  valor_nuevo     text,
  PRIMARY KEY (secuencia, nom_campofisico)
);
