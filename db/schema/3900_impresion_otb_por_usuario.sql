-- The transfer-order print rows belong to the user who generated them: the
-- transfer-order task empties only its user's rows when it opens, never
-- another workstation's batch while it is being printed. The column comes
-- last, so the rows the views deliver in their 17 columns still fit.
ALTER TABLE tmp_qmb_otb_rpt ADD COLUMN usuario integer DEFAULT qb_cod_usuario_actual();
CREATE INDEX tmp_qmb_otb_rpt_usuario ON tmp_qmb_otb_rpt (usuario);
