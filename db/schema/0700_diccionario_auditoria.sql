-- The dictionary of the detailed audit: one row per column of each table a
-- task window writes, telling whether changes to it are audited ('S').
-- Task windows bring the rows of their table up to date when they open.

CREATE TABLE diccionario (
  tabla           varchar(60) NOT NULL,   -- upper case, without owner
  nom_campofisico varchar(60) NOT NULL,   -- upper case
  auditoria       varchar(1)  NOT NULL DEFAULT 'N',
  PRIMARY KEY (tabla, nom_campofisico),
  CHECK (auditoria IN ('S', 'N'))
);

