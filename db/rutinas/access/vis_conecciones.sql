-- aplicar tras: 0501_acceso.sql

CREATE OR REPLACE VIEW vis_conecciones AS SELECT * FROM conecciones();
