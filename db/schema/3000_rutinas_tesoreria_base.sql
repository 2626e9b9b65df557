-- What the treasury's stored routines share: the accounts their entries
-- post to, the messages of their application errors, and the private
-- helpers (checks of a cancellation, dates, accounts, the posting of an
-- entry) that only the routines themselves run. The rules they follow are
-- written in docs/REGLAS_TESORERIA.md.

-- The one-row table the program's scalar queries select from ("SELECT
-- <function> FROM DUAL"). Created here only when no other script made it.
DO $$
BEGIN
  IF to_regclass('owner_nalvo.dual') IS NULL THEN
    CREATE VIEW owner_nalvo.dual AS SELECT 'X'::varchar(1) AS dummy;
  END IF;
END $$;

-- Where the routines' entries post, by concept. clave narrows a concept:
--   PROVEEDOR      the supplier type (tipos_proveedores.codigo): the debt a
--                  cancellation pays;
--   DEUDA_INTERNA  the transit account of internal-debt vouchers;
--   CAJA           the treasury's cash, debited by every income document;
--   RECURSO        a budget revenue code "tipo.clase.concepto.subconcepto"
--                  or a beginning of it ("12.1"): its revenue account;
--   RECURSO_AXT    an off-budget income code (codigo_axt).
-- '*' is the account of every key without a row of its own; the longest
-- clave that begins the key wins. Account codes are the chart's, the same
-- every fiscal year; a posting checks that the year's chart holds them.
CREATE TABLE qmb_cuentas_imputacion (
  concepto    varchar(20)  NOT NULL CHECK (concepto IN ('PROVEEDOR', 'DEUDA_INTERNA', 'CAJA', 'RECURSO', 'RECURSO_AXT')),
  clave       varchar(20)  NOT NULL,
  cuenta      varchar(9)   NOT NULL CHECK (cuenta ~ '^[0-9]{9}$'),
  descripcion varchar(100),
  PRIMARY KEY (concepto, clave)
);
REVOKE INSERT, UPDATE, DELETE ON qmb_cuentas_imputacion FROM quimbalda_usuarios;

-- The entries of one document are found by the reference their lines carry
-- (a cancellation's by its payment receipt, an income document's by its
-- type and number).
CREATE INDEX IF NOT EXISTS asientos_reng_referencia ON asientos_reng (ejercicio, tipo_ref, nro_ref);

-- Messages of the routines' application errors. The error's DETAIL carries
-- the "@" values separated by "|" (docs/ARCHITECTURE.md, "The database
-- layer"); some errors lead to messages the windows already use.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (3000, 'No se puede operar sobre un documento anulado: @.', 0, 0, 48, 'Aviso'),
  (3001, 'La cancelación @ del ejercicio @ no corresponde @.', 0, 0, 48, 'Aviso'),
  (3002, 'La cancelación @ del ejercicio @ tiene el pagado registrado: anule primero la registración del pagado.',
   0, 0, 48, 'Aviso'),
  (3003, 'El importe @ no es válido para @.', 0, 0, 48, 'Aviso'),
  (3004, 'La fecha @ no es válida: debe escribirse como día/mes/año (DD/MM/AAAA).', 0, 0, 48, 'Aviso'),
  (3005, 'Falta la cuenta contable @ en las imputaciones de la Tesorería, o no existe en el plan de cuentas '
         'del ejercicio @.' || chr(13) || 'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (3006, 'El asiento @ no balancea: debe @, haber @.', 0, 0, 16, 'Error'),
  (3007, 'Ya se registró @.', 0, 0, 48, 'Aviso'),
  (3008, 'El beneficiario @ no está habilitado @.', 0, 0, 48, 'Aviso'),
  (3009, 'Valor no admitido para @: @.', 0, 0, 16, 'Error'),
  (3010, 'El catálogo Nro. @ ya fue importado en el @ @ del ejercicio @.', 0, 0, 48, 'Importación'),
  (3011, 'El pago supera el saldo adeudado @.', 0, 0, 48, 'Aviso'),
  (3012, 'No se pueden importar los cheques: @.', 0, 0, 48, 'Aviso'),
  (3013, 'El pagado de la cancelación @ del ejercicio @ no está registrado.', 0, 0, 48, 'Aviso')
ON CONFLICT (codigo_error) DO NOTHING;

