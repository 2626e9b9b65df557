-- The withdrawal window lists the cheque vouchers of a filter over
-- qmb_vis_retirocomprob: the program's condition always names the cheque
-- kinds ("origen_tipo='CM' OR origen_tipo='CA'") and, as a clerk uses it,
-- a range of registration, voucher or withdrawal dates of any year. These
-- hold only the cheque vouchers, one per date the filter offers, so a
-- month of the large municipality's cheques is read without the million
-- other vouchers.
CREATE INDEX comprobantes_cheques_registro ON comprobantes (fecha_de_registro) WHERE origen_tipo IN ('CM', 'CA');
CREATE INDEX comprobantes_cheques_fecha ON comprobantes (fecha) WHERE origen_tipo IN ('CM', 'CA');
CREATE INDEX comprobantes_cheques_retiro ON comprobantes (fecha_de_retiro) WHERE origen_tipo IN ('CM', 'CA');
