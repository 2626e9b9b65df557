-- ejecutar como administrador
-- A member of the municipal council's staff (group GRUPO_HCD), who works in
-- the last closed fiscal year (2025 in the demo) instead of the current one:
--   CONCEJO   typed password "concejo"; opens the treasury's tasks, may not
--             add, delete or modify.

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'CONCEJO') THEN
    CREATE ROLE "CONCEJO" LOGIN PASSWORD '#concejoojecnoc' IN ROLE quimbalda_usuarios;
  END IF;
  ALTER ROLE "CONCEJO" SET search_path = owner_nalvo, public;
END $$;

INSERT INTO owner_nalvo.usuarios (usuario, cod_usuario, nombre, estado_usuario, permiso_acceso, permiso_alta,
                                  permiso_baja, permiso_modi, tipo_usuario, grupo_usuario)
VALUES ('CONCEJO', 7, 'Contaduría del Concejo Deliberante', 'N', 1, 0, 0, 0, 'CONSULTA', 'GRUPO_HCD');

INSERT INTO owner_nalvo.usuario_menu (usuario, sistema, menu) VALUES ('CONCEJO', 'Quimbalda', 'QMB');
