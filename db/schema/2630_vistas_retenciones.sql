-- Views of retention documents.

-- One row per line of a document with its voucher (empty while it has
-- none), in the order of the document window's grid. A line whose voucher
-- was annulled and replaced shows both vouchers; its amount stands once, on
-- the live voucher (on the latest one when all were annulled), so that the
-- total of the rows is the total of the lines.
CREATE VIEW qmb_visreim AS
SELECT r.ejercicio,
       r.docu_tipo,
       r.docu_nro,
       coalesce(v.fecha_de_registro, q.fecha_de_registro) AS fecha_de_registro,
       d.descripcion AS retencion,
       r.cod_ret AS codigo,
       v.origen_tipo,
       v.origen_nro,
       r.cuenta,
       v.fecha,
       CASE WHEN v.turno IS NULL OR v.turno = 1 THEN r.importe ELSE 0 END AS importe,
       v.origen_tipo_dep,
       v.origen_nro_dep,
       CASE v.estado WHEN 'N' THEN 'Normal' WHEN 'A' THEN 'A Confirmar' WHEN 'C' THEN 'Confirmado'
                     WHEN 'D' THEN 'Anulado' END AS dec_estado,
       v.estado,
       r.cod_ret,
       v.banco,
       v.sucursal,
       v.cuenta_ban,
       r.orden,
       (SELECT sum(z.importe) FROM reim_composicion z
         WHERE z.ejercicio = r.ejercicio AND z.docu_tipo = r.docu_tipo AND z.docu_nro = r.docu_nro) AS totalcomprob,
       v.cod_ben,
       v.marca_cha
  FROM reim_composicion r
  JOIN reim_quimbalda q ON q.ejercicio = r.ejercicio AND q.docu_tipo = r.docu_tipo AND q.docu_nro = r.docu_nro
  LEFT JOIN deducciones d ON d.ejercicio = r.ejercicio AND d.codigo = r.cod_ret
  LEFT JOIN (
    SELECT x.*, row_number() OVER (PARTITION BY x.ejercicio, x.docu_tipo, x.docu_nro, x.cod_ret, x.cuenta, x.orden
                                   ORDER BY (x.estado = 'D'), x.fecha_anul DESC NULLS FIRST, x.origen_nro DESC) AS turno
      FROM comprobantes_reim x
  ) v ON v.ejercicio = r.ejercicio AND v.docu_tipo = r.docu_tipo AND v.docu_nro = r.docu_nro
     AND v.cod_ret = r.cod_ret AND v.cuenta = r.cuenta AND v.orden = r.orden;

-- What a document grouped: the deductions of each payment receipt (its
-- REPAD income row, whose reim_nro names the document).
CREATE VIEW qmb_visreimcomposicion AS
SELECT q.ejercicio,
       q.docu_tipo,
       q.docu_nro,
       i.docu_nro AS reim,
       d.descripcion AS retencion,
       t.codigo,
       t.importe,
       i.fecha_de_registro AS fecha,
       coalesce(i.estado, 'N') AS estado,
       i.nro_cance
  FROM reim_quimbalda q
  JOIN ingresos i ON i.ejercicio = q.ejercicio AND i.docu_tipo = 'REPAD' AND i.reim_nro = q.docu_nro
  JOIN retenciones t ON t.ejercicio = i.ejercicio AND t.nro_cance = i.nro_cance
  LEFT JOIN deducciones d ON d.ejercicio = t.ejercicio AND d.codigo = t.codigo;

-- The relation between the composition and the vouchers lives in the
-- user's work rows; the window names this view as its third list's table.
CREATE VIEW qmb_visreimcomposicionrel WITH (security_invoker = true) AS
SELECT usuario, reim, retencion, codigo, origen_tipo, origen_nro, cuenta, fecha
  FROM tmp_qmb_reim_ri_rpt;
