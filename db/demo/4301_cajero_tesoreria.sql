-- ejecutar como administrador
-- A second treasury clerk of the demo, with the rights to enter payment-order
-- cancellations, so that two users can be seen working at once.
--   CAJERO  the next free user code; typed password "cajero"

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'CAJERO') THEN
    CREATE ROLE "CAJERO" LOGIN PASSWORD '#cajeroorejac' IN ROLE quimbalda_usuarios;
  END IF;
  ALTER ROLE "CAJERO" SET search_path = owner_nalvo, public;
END $$;

INSERT INTO owner_nalvo.usuarios (usuario, cod_usuario, nombre, estado_usuario, permiso_acceso, permiso_alta,
                                  permiso_baja, permiso_modi, tipo_usuario)
SELECT 'CAJERO', max(cod_usuario) + 1, 'Cajero de tesorería', 'N', 5, 5, 5, 5, 'OPERADOR' FROM owner_nalvo.usuarios;

INSERT INTO owner_nalvo.usuario_menu (usuario, sistema, menu) VALUES ('CAJERO', 'Quimbalda', 'QMB');
