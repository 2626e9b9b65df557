-- Export files read in one statement, and the beneficiaries' file read
-- from the beneficiaries themselves.
--
-- A file of several layouts (header, details, trailer) kept each run's
-- lines in the session until its last run wrote them. Now each run but the
-- last keeps its query (planned at once, so a wrong name, filter or right
-- still fails that run) and the last run reads every run's records in one
-- statement: the header's and trailer's counts and the details come from
-- the same data even while other users work, and no run's lines are
-- stored on the way. The queries run with the user's rights, as before;
-- only the finished lines go to the file writer.
--
-- The beneficiaries' file had its detail rows copied into a work table by
-- its preparation (50,000 rows for a large municipality) and read back by
-- its layout. The layouts now read the enabled beneficiaries' accounts
-- directly, for each user who prepared the file's header; its count is
-- taken in the same statement as the details.
--
-- Bank names lose their accents through the unaccent dictionary (same
-- result as the decomposition, in half the time).

-- Writes a file of the export folder: p_texto holds its lines, separated
-- by line breaks (NULL: no line; no line holds a carriage return nor COPY's
-- delimiter or quote, the characters \x01 and \x02: the layout engine
-- blanks them). With p_agregar the lines the file has go first. Returns the
-- number of lines written. The text is handed over whole, not line by
-- line: for a file of 50,000 lines that is one value to copy, not 50,000.
DROP FUNCTION IF EXISTS qb_escribir_archivo_exportacion(text, text[], boolean, boolean);

-- The beneficiaries' file: the enabled beneficiaries with an active
-- account that has a CBU and a tax code (their own CUIT, or for a holder
-- his supplier's), for each user whose header is prepared.
DROP VIEW IF EXISTS qmb_vis_exp_beneficiarios_pie;
DROP VIEW IF EXISTS qmb_vis_exp_beneficiarios;
DROP TABLE qmb_tmp_beneficiarios_det;
ALTER TABLE qmb_tmp_beneficiarios_cab DROP COLUMN cantidad;

UPDATE dov_impexp_cab SET nombre_tabla = 'QMB_VIS_EXP_BENEFICIARIOS_CAB'
 WHERE sistema = 'Quimbalda' AND codigo = 'BENEFICIARIOS_CAB';
UPDATE dov_impexp_cab SET orden_registros = 'cod_ben, cod_bce_item'
 WHERE sistema = 'Quimbalda' AND codigo = 'BENEFICIARIOS_DET';

