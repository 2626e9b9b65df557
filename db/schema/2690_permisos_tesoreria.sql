-- Program users read the treasury's read-only tables and views and never
-- write them (db/privilegios/2400_tesoreria.lst classifies every object;
-- the owner's default privileges already give the rest).
REVOKE INSERT, UPDATE, DELETE ON
  qmb_tipos_comprob_banco, qmb_conciliacion_relaciones, caif_titu, regul_cambio, regul_cambio_ocea,
  vis_lup_cuentas, viscomprobantes, qmb_vis_ordenes_cancelacion, qmb_vis_estado_cancelacion,
  qmb_vis_op_canceladas, qmb_vis_ordenes_canceladas,
  qmb_vis_od_canceladas, qmb_vis_or_canceladas, qmb_vis_or_ex_canceladas, qmb_vis_comprobydeduc,
  qmb_vis_adjunto_repa, qmb_vis_retirocomprob, qmb_vis_ingresos, qmb_vis_items_deposito, qmb_vis_depositos,
  qmb_vis_depositos_detallada, qmb_vis_origenes_de_ingreso_cl, qmb_vis_depositos_reim_tran,
  qmb_vis_import_recaudacion, qmb_vis_ingresos_recursos, qmb_vis_resumenes_saldo, qmb_vis_conciliacion_manual,
  qmb_vis_otb3, qmb_vis_otb, qmb_vis_otb_bsf, qmb_vis_otb_int, qmb_vis_otb_bec, qmb_vis_otb_santafe,
  qmb_visreimcomposicion, qmb_visreimcomposicionrel, qmb_view_dep_garan,
  qmb_vis_impresion_dep_gar, vispartediariocajaingresos_cl, vispartediariocajaegresos_cl, vis_cons_prov,
  qmb_vis_cons_ben, qmb_vis_cons_ces, qmb_vis_cons_emb, qmb_vis_exp_tran
FROM quimbalda_usuarios;
