-- aplicar tras: 3950_lista_de_cancelaciones.sql nivel 2

CREATE OR REPLACE VIEW qmb_vis_egresos_canceea AS SELECT * FROM qmb_vis_egresos_cance WHERE tipo_cance = 'EA';
