-- Initial values of a window's controls: general ones per window and
-- control, and a user's own ones that take their place. nom_control is the
-- control's name, with its index in parentheses for an element of a
-- control array (Mtb(3)). The program only reads these tables.

CREATE TABLE campos_default (
  sistema        varchar(30)  NOT NULL,
  nom_formulario varchar(60)  NOT NULL,
  nom_control    varchar(60)  NOT NULL,
  val_control    varchar(255),
  PRIMARY KEY (sistema, nom_formulario, nom_control)
);

CREATE TABLE valores_campos_default (
  sistema        varchar(30)  NOT NULL,
  nom_formulario varchar(60)  NOT NULL,
  nom_control    varchar(60)  NOT NULL,
  usuario        varchar(30)  NOT NULL,
  val_control    varchar(255),
  PRIMARY KEY (sistema, nom_formulario, nom_control, usuario)
);
