-- aplicar tras: 8450_listados_de_cheques.sql nivel 1

CREATE OR REPLACE VIEW qmb_vis_cheques_usados AS
SELECT * FROM qmb_vis_comprobantes_emitidos
 WHERE substr(origen_tipo, 1, 2) IN ('CM', 'CA') AND origen_nro IS NOT NULL;
