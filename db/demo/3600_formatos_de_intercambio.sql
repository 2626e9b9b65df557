-- Exchange layouts of the demo municipality: the collection catalogue the
-- municipal collection network sends every day, one line per collected
-- item separated by ";" (the bank statement layouts are the schema's).
INSERT INTO dov_impexp_cab (sistema, codigo, descripcion, nombre_tabla, nombre_archivo, condicion, vaciar_destino,
                            tipo, separador)
VALUES ('Quimbalda', 'IMP_CATALOGO', 'Importación de Catálogo de Cobranzas', 'QMB_TMP_CATALOGO_IMP',
        'catalogo.txt', NULL, 'S', 'I', ';');

INSERT INTO dov_impexp_item (sistema, codigo, orden, item, nombre_campo_tabla, tipo_dato, varsistema, longitud, formato)
VALUES ('Quimbalda', 'IMP_CATALOGO', 1, 1, 'NRO_CAT', 'N', NULL, 8, NULL),
       ('Quimbalda', 'IMP_CATALOGO', 2, 1, 'FECHA_RECAUDACION', 'D', NULL, 10, 'DD/MM/YYYY'),
       ('Quimbalda', 'IMP_CATALOGO', 3, 1, 'BOCA_RECAUDA', 'C', NULL, 10, NULL),
       ('Quimbalda', 'IMP_CATALOGO', 4, 1, 'TIPO', 'N', NULL, 2, NULL),
       ('Quimbalda', 'IMP_CATALOGO', 5, 1, 'CLASE', 'N', NULL, 1, NULL),
       ('Quimbalda', 'IMP_CATALOGO', 6, 1, 'CONCEPTO', 'N', NULL, 2, NULL),
       ('Quimbalda', 'IMP_CATALOGO', 7, 1, 'SUBCONCEPTO', 'N', NULL, 2, NULL),
       ('Quimbalda', 'IMP_CATALOGO', 8, 1, 'CONTRIBUYENTE', 'C', NULL, 70, NULL),
       ('Quimbalda', 'IMP_CATALOGO', 9, 1, 'IMPORTE', 'N', NULL, 15, NULL);

-- The beneficiaries export as its preparation leaves it for DEMO (user 1):
-- the file's header, so the export window has a file to write.
INSERT INTO qmb_tmp_beneficiarios_cab (usuario, cod_inicio, nombre_archivo)
VALUES (1, '001', 'PATEI20261201093000004.txt');
