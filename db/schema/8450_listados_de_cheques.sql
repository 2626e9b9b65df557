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

