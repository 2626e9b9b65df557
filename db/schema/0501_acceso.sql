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

CREATE VIEW vis_tareas AS
  SELECT sistema, tarea, permiso_acceso, permiso_alta, permiso_baja, permiso_modi,
         descripcion, tipo_auditoria, cod_formulario
    FROM tareas;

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

-- 1 when the task has a password of its own, else 0.
CREATE FUNCTION hayClaveTarea(p_sistema text, p_tarea text) RETURNS integer
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM owner_nalvo.tareas_claves
                            WHERE sistema = p_sistema AND tarea = p_tarea)
              THEN 1 ELSE 0 END
$$;

-- 1 when p_clave is the task's password, else 0 (also for a task without one).
CREATE FUNCTION claveTareaCorrecta(p_sistema text, p_tarea text, p_clave text) RETURNS integer
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM owner_nalvo.tareas_claves
                            WHERE sistema = p_sistema AND tarea = p_tarea
                              AND clave_hash = public.crypt(COALESCE(p_clave, ''), clave_hash))
              THEN 1 ELSE 0 END
$$;

-- Sets (or with an empty text removes) a task's password. For the
-- administration only.
CREATE FUNCTION FijarClaveTarea(p_sistema text, p_tarea text, p_clave text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  IF COALESCE(p_clave, '') = '' THEN
    DELETE FROM owner_nalvo.tareas_claves WHERE sistema = p_sistema AND tarea = p_tarea;
  ELSE
    INSERT INTO owner_nalvo.tareas_claves (sistema, tarea, clave_hash)
    VALUES (p_sistema, p_tarea, public.crypt(p_clave, public.gen_salt('bf', 10)))
    ON CONFLICT (sistema, tarea) DO UPDATE SET clave_hash = EXCLUDED.clave_hash;
  END IF;
END
$$;
REVOKE EXECUTE ON FUNCTION FijarClaveTarea(text, text, text) FROM PUBLIC, quimbalda_usuarios;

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

-- The program sends usuario, entrada and estado as NULL: the row always
-- names the session's user, its moment of opening and the open state.
-- Closing it ('N' or 'R') stamps salida; an abandoned row keeps it empty,
-- since when it was left is unknown. The times come from the clock, not
-- from the start of the transaction: the program's connections begin their
-- next transaction right after each commit.
CREATE FUNCTION auditoria_completar() RETURNS trigger
  LANGUAGE plpgsql
AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.usuario := session_user;
    NEW.entrada := clock_timestamp()::timestamp(0);
    NEW.estado := 'I';
    NEW.salida := NULL;
  ELSIF OLD.estado = 'I' AND NEW.estado IN ('N', 'R') AND NEW.salida IS NULL THEN
    NEW.salida := clock_timestamp()::timestamp(0);
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER auditoria_completar BEFORE INSERT OR UPDATE ON auditoria
  FOR EACH ROW EXECUTE FUNCTION auditoria_completar();

-- Open sessions of this database. The family's programs publish
-- "program|computer|OS user|process" as application_name; a session of
-- another kind shows its client address as the computer.
-- nro_proceso is "computer/process:session", so every session of one
-- program run shares the part before the colon. serial is the session's
-- start in microseconds: with sid it names one session even when the
-- server reuses a process id.
-- The activity snapshot is cleared on every read: the program asks again
-- within one transaction after ending sessions.
CREATE FUNCTION conecciones() RETURNS TABLE (
  nro_session    integer,
  nro_proceso    text,
  nombre_usuario text,
  usuario_so     text,
  terminal       text,
  programa       text,
  sid            integer,
  serial         bigint)
  LANGUAGE plpgsql VOLATILE
  SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
  PERFORM pg_stat_clear_snapshot();
  RETURN QUERY
    SELECT a.pid,
           CASE WHEN p IS NULL THEN a.pid::text ELSE p[2] || '/' || p[4] || ':' || a.pid END,
           a.usename::text,
           p[3],
           CASE WHEN p IS NULL THEN COALESCE(a.client_hostname, host(a.client_addr), '') ELSE p[2] END,
           CASE WHEN p IS NULL THEN a.application_name::text ELSE p[1] END,
           a.pid,
           (extract(epoch FROM a.backend_start) * 1000000)::bigint
      FROM pg_stat_activity a
      LEFT JOIN LATERAL (SELECT regexp_match(a.application_name, '^([^|]*)\|([^|]*)\|([^|]*)\|([0-9]+)$') AS p) m ON true
     WHERE a.datname = current_database()
       AND a.backend_type = 'client backend';
END
$$;

CREATE VIEW vis_conecciones AS SELECT * FROM conecciones();

-- Ends one session of the caller's own user, named by the sid and serial
-- that vis_conecciones shows. It runs with the caller's rights, so the
-- server's own rule applies too: a user may end only backends of its role.
-- Returns 1 when the session has ended (or was already gone), else 0.
CREATE FUNCTION FinalizarSesion(p_sid integer, p_serial bigint) RETURNS integer
  LANGUAGE plpgsql VOLATILE
  SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  r record;
BEGIN
  PERFORM pg_stat_clear_snapshot();
  SELECT a.usename, (extract(epoch FROM a.backend_start) * 1000000)::bigint AS serial INTO r
    FROM pg_stat_activity a
   WHERE a.pid = p_sid;
  IF NOT FOUND THEN
    RETURN 1;
  END IF;
  IF r.usename IS DISTINCT FROM session_user OR p_sid = pg_backend_pid() THEN
    RAISE EXCEPTION 'Solo se pueden finalizar otras sesiones del mismo usuario'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  -- The process now serves a newer session: the one named is gone.
  IF r.serial IS DISTINCT FROM p_serial THEN
    RETURN 1;
  END IF;
  RETURN CASE WHEN pg_terminate_backend(p_sid, 5000) THEN 1 ELSE 0 END;
END
$$;

-- The daily check of accounting entries. Rules: an entry has errors when
-- it has no lines or when its lines' debits and credits differ. p_ejercicio
-- 0 checks every fiscal year, another value only that one. Answers 1 when
-- some entry has errors, else 0; a schema without the accounting tables
-- has nothing to check.
CREATE FUNCTION VALIDA_ASIENTOS_INICIO(p_ejercicio integer) RETURNS integer
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  hay boolean;
BEGIN
  IF to_regclass('owner_nalvo.asientos') IS NULL OR to_regclass('owner_nalvo.asientos_reng') IS NULL THEN
    RETURN 0;
  END IF;
  EXECUTE
    'SELECT EXISTS (
       SELECT 1
         FROM owner_nalvo.asientos a
         LEFT JOIN owner_nalvo.asientos_reng r ON r.ejercicio = a.ejercicio AND r.asiento = a.asiento
        WHERE $1 = 0 OR a.ejercicio = $1
        GROUP BY a.ejercicio, a.asiento
       HAVING COUNT(r.asiento) = 0
           OR COALESCE(SUM(r.importe_debe), 0) <> COALESCE(SUM(r.importe_haber), 0))'
    INTO hay USING p_ejercicio;
  RETURN CASE WHEN hay THEN 1 ELSE 0 END;
END
$$;
