-- Beneficiaries' F560 forms: some powers of attorney presented the form for
-- their first or second applicant, with the date it falls due; and a power
-- of attorney whose name carries an apostrophe, not enabled until her bank
-- account is registered.
UPDATE beneficiarios SET f5601 = 'S', fecha_ven1 = DATE '2026-03-31' WHERE cod_ben IN (34, 35);
UPDATE beneficiarios SET f5601 = 'S', fecha_ven1 = DATE '2026-09-30' WHERE cod_ben IN (36, 37);
UPDATE beneficiarios
   SET solicitante2 = 'Castro, Jorge Luis (h)', tipo_doc12 = 'CUIT', num_doc12 = '20-41661915-3',
       f5602 = 'S', fecha_ven2 = DATE '2026-06-30'
 WHERE cod_ben = 38;

INSERT INTO beneficiarios (cod_prov, cod_ben, apynom, fecha_alta, prioridad, situacion, fecha_situacion, motivo,
                           obser_situacion, calle, numero, loca_pos, cod_pos, provincia, pais, caracter, tipo_instr,
                           copia_instr, copia_desig, solicitante1, tipo_doc11, num_doc11, f5601, fecha_ven1,
                           tipo_doc21, num_doc21, expedida1, leyenda)
VALUES (107, 42, 'D''Angelo, Rosa Inés', '2025-04-02', NULL, 'N', DATE '2025-04-02', '9', 'Falta registrar la cuenta bancaria', 'Mitre', '840', 1, '3016', 21,
        'Argentina', 'Apoderado', 'P', 'S', 'N', 'D''Angelo, Rosa Inés', 'CUIT', '27-28455120-4', 'S',
        DATE '2026-02-28', 'DNI', 28455120, 'Registro Nacional de las Personas', 'N');
