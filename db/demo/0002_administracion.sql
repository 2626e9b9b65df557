-- The demo municipality: its users, the statements every connection runs
-- and the first configuration rows.

INSERT INTO usuarios (usuario, cod_usuario, nombre, estado_usuario, permiso_acceso, permiso_alta,
                      permiso_baja, permiso_modi, tipo_usuario)
VALUES ('DEMO', 1, 'Usuario de demostración', 'N', 9, 9, 9, 9, 'ADMIN'),
       ('CONSULTA', 2, 'Consulta de tesorería', 'N', 1, 0, 0, 0, 'CONSULTA');

INSERT INTO parametrosbase (habilitado, sistema, queryparametro)
VALUES ('S', 'TODOS', 'SET TimeZone = ''America/Argentina/Buenos_Aires''');
