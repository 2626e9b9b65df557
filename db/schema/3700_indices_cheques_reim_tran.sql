-- The duplicate-cheque check groups the year's live cheques of the payment,
-- retention and transfer vouchers on every recording. Like the payment
-- vouchers' index (script 2800), these hold only the cheques of the
-- retention and transfer vouchers, with the grouped columns in their order:
-- the check reads the three tables' cheques already sorted by account and
-- number, instead of every voucher of two of them, and groups them as they
-- come, without a hash table that outgrows its memory.
CREATE INDEX comprobantes_reim_cheques
  ON comprobantes_reim (ejercicio, banco, sucursal, cuenta_ban, origen_tipo, origen_nro)
  WHERE substr(origen_tipo, 1, 2) = 'CM' OR substr(origen_tipo, 1, 2) = 'CA';
CREATE INDEX comprobantes_tran_cheques
  ON comprobantes_tran (ejercicio, banco, sucursal, cuenta_ban, origen_tipo, origen_nro)
  WHERE substr(origen_tipo, 1, 2) = 'CM' OR substr(origen_tipo, 1, 2) = 'CA';
CREATE STATISTICS comprobantes_reim_prefijo_origen ON (substr(origen_tipo, 1, 2)) FROM comprobantes_reim;
CREATE STATISTICS comprobantes_tran_prefijo_origen ON (substr(origen_tipo, 1, 2)) FROM comprobantes_tran;
