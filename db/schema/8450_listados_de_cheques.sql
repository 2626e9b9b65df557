-- The two cheque listings of the treasury.
--
-- qmb_vis_comprobantes_emitidos: every voucher of the three voucher
-- tables (payments, retentions, transfers) with the account it was drawn
-- on, its date of issue (the voucher's registration), its origin (cheque,
-- transfer order...), the payee and its state: 'Vigente', or 'Anulado' for
-- a payment voucher annulled (estado 3, 4) or a retention or transfer
-- voucher annulled or replaced (estado 'D'); a retention voucher's amount
-- is its retention line's.
-- qmb_vis_cheques_usados: its cheques (origin types CM, manual, and CA,
-- automatic), which the cheque control (task 146) reads by account, dates
-- and numbers.
--
-- tmp_qmb_comprobantes_emitidos: the user's rows of the issued-vouchers
-- listing (task 193), filled by QMB_GENERAR_COMPROBANTES_EMITIDOS(user,
-- year, from, to, account): the user's rows replaced by every voucher of
-- the three tables of that year registered from one day to the other
-- (both included; an open end keeps every day on that side), of the
-- account when one is given ('' or NULL: all), with the account's name.
-- The routine runs as the caller: the row policy keeps each user to the
-- rows of his own code.

CREATE VIEW qmb_vis_comprobantes_emitidos AS
SELECT c.ejercicio, c.fecha_de_registro AS fecha_emision, c.docu_tipo, c.docu_nro, c.nro_cance, c.origen_tipo,
       c.origen_nro, c.cuenta, c.banco, c.sucursal, c.cuenta_ban, c.importe,
       (CASE WHEN c.estado IN (3, 4) THEN 'Anulado' ELSE 'Vigente' END)::varchar(10) AS estado,
       coalesce((SELECT s.apynom FROM cesionarios s WHERE s.cod_ces = c.cod_ces),
                (SELECT e.autos FROM embargos e WHERE e.cod_emb = c.cod_emb),
                (SELECT b.apynom FROM beneficiarios b WHERE b.cod_ben = c.cod_ben))::varchar(70) AS beneficiario
  FROM comprobantes c
UNION ALL
SELECT r.ejercicio, r.fecha_de_registro, r.docu_tipo, r.docu_nro, NULL, r.origen_tipo, r.origen_nro, r.cuenta,
       r.banco, r.sucursal, r.cuenta_ban, c.importe, CASE WHEN r.estado = 'D' THEN 'Anulado' ELSE 'Vigente' END,
       (SELECT b.apynom FROM beneficiarios b WHERE b.cod_ben = r.cod_ben)
  FROM comprobantes_reim r
  JOIN reim_composicion c ON c.ejercicio = r.ejercicio AND c.docu_tipo = r.docu_tipo AND c.docu_nro = r.docu_nro
                         AND c.cod_ret = r.cod_ret AND c.cuenta = r.cuenta AND c.orden = r.orden
UNION ALL
SELECT t.ejercicio, t.fecha_de_registro, t.docu_tipo, t.docu_nro, NULL, t.origen_tipo, t.origen_nro, t.cuenta,
       t.banco, t.sucursal, t.cuenta_ban, t.importe, CASE WHEN t.estado = 'D' THEN 'Anulado' ELSE 'Vigente' END,
       (SELECT b.apynom FROM beneficiarios b WHERE b.cod_ben = t.cod_ben)
  FROM comprobantes_tran t;

CREATE VIEW qmb_vis_cheques_usados AS
SELECT * FROM qmb_vis_comprobantes_emitidos
 WHERE substr(origen_tipo, 1, 2) IN ('CM', 'CA') AND origen_nro IS NOT NULL;

CREATE TABLE tmp_qmb_comprobantes_emitidos (
  usuario       integer      NOT NULL DEFAULT qb_cod_usuario_actual(),
  ejercicio     numeric(4)   NOT NULL,
  fecha_emision timestamp(0),
  docu_tipo     varchar(5),
  docu_nro      numeric(10),
  nro_cance     numeric(8),
  origen_tipo   varchar(6),
  origen_nro    numeric(9),
  cuenta        varchar(9),
  denominacion  varchar(100),
  beneficiario  varchar(70),
  importe       numeric(15,2),
  estado        varchar(10)
);
CREATE INDEX tmp_qmb_comprobantes_emitidos_usuario ON tmp_qmb_comprobantes_emitidos (usuario);

CREATE PROCEDURE QMB_GENERAR_COMPROBANTES_EMITIDOS(p_usuario numeric, p_ejercicio numeric, p_desde date,
                                                   p_hasta date, p_cuenta text)
  LANGUAGE plpgsql
  SET search_path = owner_nalvo, pg_temp
AS $$
BEGIN
  DELETE FROM tmp_qmb_comprobantes_emitidos WHERE usuario = p_usuario;
  INSERT INTO tmp_qmb_comprobantes_emitidos (usuario, ejercicio, fecha_emision, docu_tipo, docu_nro, nro_cance,
                                             origen_tipo, origen_nro, cuenta, denominacion, beneficiario, importe,
                                             estado)
  SELECT p_usuario, v.ejercicio, v.fecha_emision, v.docu_tipo, v.docu_nro, v.nro_cance, v.origen_tipo, v.origen_nro,
         v.cuenta, (SELECT l.denominacion FROM lup_cuentas l WHERE l.ejercicio = v.ejercicio AND l.cuenta = v.cuenta),
         v.beneficiario, v.importe, v.estado
    FROM qmb_vis_comprobantes_emitidos v
   WHERE v.ejercicio = p_ejercicio
     AND (p_desde IS NULL OR v.fecha_emision >= p_desde)
     AND (p_hasta IS NULL OR v.fecha_emision < p_hasta + 1)
     AND (nullif(trim(p_cuenta), '') IS NULL OR v.cuenta = trim(p_cuenta));
END;
$$;
