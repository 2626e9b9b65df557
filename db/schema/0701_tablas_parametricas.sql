-- Parametric code tables: small code-and-description tables that one
-- generic window maintains. tabla_config names each table, the task that
-- governs it and its display name.

CREATE TABLE tabla_config (
  sistema     varchar(30)  NOT NULL,
  tabla       varchar(60)  NOT NULL,   -- without owner
  tarea       varchar(60)  NOT NULL,
  descripcion varchar(100) NOT NULL,
  PRIMARY KEY (sistema, tabla)
);

-- Banks. The code is the bank's code in the national banking system, kept
-- as text so that its leading zeros stay. fijo 'S' marks a row the users
-- may not change.
CREATE TABLE ent_bancarias (
  codigo      varchar(5)  PRIMARY KEY,
  descripcion varchar(60) NOT NULL,
  fijo        varchar(1)
);
