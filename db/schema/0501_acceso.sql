-- Access control of the family: systems, menus, tasks and rights, the
-- access audit, the list of open sessions, task passwords and the daily
-- check of accounting entries.

CREATE TABLE sistemas (
  sistema     varchar(30) PRIMARY KEY,
  descripcion varchar(100)
);

-- The root menu of each user in each system (a user may have several).
CREATE TABLE usuario_menu (
  usuario varchar(30) NOT NULL,
  sistema varchar(30) NOT NULL,
  menu    varchar(30) NOT NULL,
  PRIMARY KEY (usuario, sistema, menu)
);

-- Menu entries: a submenu when menu_hijo is set, a separator when the
-- title is "-", otherwise a task placed by tareas_menues.
CREATE TABLE menues (
  sistema   varchar(30)  NOT NULL,
  menu      varchar(30)  NOT NULL,
  item      numeric(3)   NOT NULL,
  titulo    varchar(100) NOT NULL,
  menu_hijo varchar(30),
  PRIMARY KEY (sistema, menu, item)
);

-- Tasks with the levels they require. tipo_auditoria: NULL or 'N' the use
-- is audited, 'D' audited in detail, 'S' not audited.
CREATE TABLE tareas (
  sistema        varchar(30)  NOT NULL,
  tarea          varchar(60)  NOT NULL,
  descripcion    varchar(100) NOT NULL,
  permiso_acceso numeric(2)   NOT NULL DEFAULT 0,
  permiso_alta   numeric(2)   NOT NULL DEFAULT 0,
  permiso_baja   numeric(2)   NOT NULL DEFAULT 0,
  permiso_modi   numeric(2)   NOT NULL DEFAULT 0,
  tipo_auditoria varchar(1),
  cod_formulario numeric(3),
  PRIMARY KEY (sistema, tarea),
  CHECK (tipo_auditoria IS NULL OR tipo_auditoria IN ('N', 'D', 'S'))
);

CREATE TABLE tareas_menues (
  tarea   varchar(60) NOT NULL,
  sistema varchar(30) NOT NULL,
  menu    varchar(30) NOT NULL,
  item    numeric(3)  NOT NULL,
  PRIMARY KEY (sistema, menu, item),
  FOREIGN KEY (sistema, tarea) REFERENCES tareas
);

-- A user's own levels for one task; a row replaces all four general
-- levels of USUARIOS for that task.
CREATE TABLE restricciones_usuario (
  sistema        varchar(30) NOT NULL,
  tarea          varchar(60) NOT NULL,
  usuario        varchar(30) NOT NULL,
  permiso_acceso numeric(2)  NOT NULL DEFAULT 0,
  permiso_alta   numeric(2)  NOT NULL DEFAULT 0,
  permiso_baja   numeric(2)  NOT NULL DEFAULT 0,
  permiso_modi   numeric(2)  NOT NULL DEFAULT 0,
  PRIMARY KEY (sistema, tarea, usuario),
  FOREIGN KEY (sistema, tarea) REFERENCES tareas ON DELETE CASCADE
);

-- Task passwords, as salted hashes. No program user may read this table:
-- the two functions below answer for it.
CREATE TABLE tareas_claves (
  sistema    varchar(30) NOT NULL,
  tarea      varchar(60) NOT NULL,
  clave_hash text        NOT NULL,
  PRIMARY KEY (sistema, tarea),
  FOREIGN KEY (sistema, tarea) REFERENCES tareas ON DELETE CASCADE
);
REVOKE ALL ON tareas_claves FROM quimbalda_usuarios, PUBLIC;


-- The access audit: one row per use of a task.
CREATE SEQUENCE cod_audit_seq;

CREATE TABLE auditoria (
  cod_auditoria numeric(12) PRIMARY KEY,
  sistema       varchar(30) NOT NULL,
  tarea         varchar(60) NOT NULL,
  usuario       varchar(30) NOT NULL,
  entrada       timestamp(0) NOT NULL,
  salida        timestamp(0),
  estado        varchar(1)  NOT NULL,   -- I open, N closed, R password refused, A abandoned
  altas         numeric(5),
  modis         numeric(5),
  bajas         numeric(5),
  impres        numeric(5),
  usr_win       varchar(60),
  CHECK (estado IN ('I', 'N', 'R', 'A'))
);
CREATE INDEX auditoria_abiertas ON auditoria (usuario, usr_win) WHERE estado = 'I';

CREATE TRIGGER auditoria_completar BEFORE INSERT OR UPDATE ON auditoria
  FOR EACH ROW EXECUTE FUNCTION auditoria_completar();

