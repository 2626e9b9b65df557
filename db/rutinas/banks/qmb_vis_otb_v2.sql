-- aplicar tras: 4400_exportaciones_bancarias.sql

-- A batch's transfers never repeat because its paying account has more
-- than one export header of the same kind: the first one is taken.
CREATE OR REPLACE VIEW qmb_vis_otb_v2 AS
SELECT v.ejercicio,
       v.nro_otb,
       CASE WHEN v.bebanco = '014' THEN 'BP' ELSE v.bebanco END AS cod_banco,
       v.cbu,
       v.benumcuenta AS nro_cta_original,
       h.cabecera,
       CASE WHEN v.bebanco = v.mbanco THEN 1 ELSE 0 END AS entidad,
       '004'::varchar(3) AS cod_inicio,
       v.fecha_emision,
       v.fecha_ejecucion,
       v.cuit,
       v.nro_cance,
       v.ob_nro,
       v.importe,
       v.beapynom,
       v.codi_bene,
       qb_texto_bancario(v.beapynom) AS nombre_banco
  FROM qmb_vis_otb3 v
  LEFT JOIN LATERAL (SELECT x.cabecera FROM qmb_exp_cabecera_otb x
                      WHERE x.cuenta = v.cuenta_pago AND x.origen_tipo = v.origen_tipo
                      ORDER BY x.cabecera LIMIT 1) h ON true;
