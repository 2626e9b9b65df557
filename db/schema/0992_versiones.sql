-- Versions of each system of the family installed in this database, which
-- the main window lists from its status bar.
CREATE TABLE versiones (
  prefijosistema varchar(10) NOT NULL,
  version        varchar(20) NOT NULL,
  fecha          timestamp(0) NOT NULL,
  PRIMARY KEY (prefijosistema, version)
);
