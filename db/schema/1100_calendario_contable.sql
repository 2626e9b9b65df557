-- The accounting calendar: one row per day of each fiscal year. A fiscal
-- year may hold days of the following calendar year (its extension days).
CREATE TABLE lup_calendario (
  ejercicio     numeric(4)   NOT NULL,
  fech_calenda  timestamp(0) NOT NULL,
  estado        varchar(1)   NOT NULL DEFAULT 'H' CHECK (estado IN ('H', 'D')),
  bloqueado     varchar(1)   NOT NULL DEFAULT 'N' CHECK (bloqueado IN ('S', 'N')),
  -- 'N' ordinary day; 'S' day of an extension month ('P' in older rows).
  prorroga      varchar(1)   NOT NULL DEFAULT 'N' CHECK (prorroga IN ('N', 'S', 'P')),
  debitos       numeric(15,2),
  creditos      numeric(15,2),
  saldo_caja    numeric(15,2),
  ingr_quimb    varchar(1),
  nro_planilla  numeric(10),
  estado_caja   varchar(1),
  descripcion   varchar(40),
  PRIMARY KEY (ejercicio, fech_calenda)
);
CREATE INDEX lup_calendario_fecha ON lup_calendario (fech_calenda);

-- Per system and task, the tables whose rows dated on a day forbid closing
-- that day. Names here reach SQL, so only administrators may write them.
CREATE TABLE Calendario_DesHabTablas (
  Sistema             varchar(30)  NOT NULL,
  Tarea               numeric(10)  NOT NULL,
  Nom_Tabla           varchar(60)  NOT NULL,
  Habilitado          varchar(1)   NOT NULL DEFAULT 'S' CHECK (Habilitado IN ('S', 'N')),
  Nom_CampoEjercicio  varchar(60)  NOT NULL,
  Nom_CampoFecha      varchar(60)  NOT NULL,
  Descripcion         varchar(100) NOT NULL,
  PRIMARY KEY (Sistema, Tarea, Nom_Tabla)
);

INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (202, 'La fecha no corresponde al ejercicio.', 0, 0, 48, 'Calendario'),
  (203, 'La fecha no está habilitada en el calendario contable del ejercicio.', 0, 0, 48, 'Calendario')
ON CONFLICT (codigo_error) DO NOTHING;
REVOKE INSERT, UPDATE, DELETE ON Calendario_DesHabTablas FROM quimbalda_usuarios;
