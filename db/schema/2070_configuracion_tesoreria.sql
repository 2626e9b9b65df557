-- The treasury's configuration parameters with their defaults, and the
-- protection of the parameters that are secrets.

-- Parameters read by name alone (no system) must not exist under two
-- systems; they are kept under this system's name. Municipality-specific
-- texts (receipt heading, bank manager, default paying account) are left to
-- each installation.
INSERT INTO config (sistema, nombre_parametro, contenido, descripcion, modificable) VALUES
  ('Quimbalda', 'IMP_RECIBOS_ANULADOS', 'N', 'Imprime recibos anulados (S/N)', 'S'),
  ('Quimbalda', 'IMP_RECIBO_PAGO_OP', 'S', 'Imprime numeros de Ordenes de Pago en el Recibo de Pago (S/N)', 'S'),
  ('Quimbalda', 'NOTA_TRAN', 'S', 'Imprime la nota, el listado y la impresión final al grabar órdenes de transferencia (S/N)', 'S'),
  ('Quimbalda', 'IMPRIME_DUPLIC_REC_DEP_GARANTIA', 'N', 'Imprime el duplicado del recibo de depósitos en garantía (S/N)', 'S'),
  ('Quimbalda', 'MUESTRA_AUDIT_ALTA', 'N', 'Muestra el usuario del alta en el listado de cancelaciones (S/N)', 'S'),
  ('Quimbalda', 'IMPR_AUT_PESO', 'S', 'Imprime la nota de autorización de comprobantes en pesos (S/N)', 'S'),
  ('Quimbalda', 'IMPR_AUT_PESO_MON', '1000000', 'Importe desde el que se imprime la nota de autorización en pesos', 'S'),
  ('Quimbalda', 'IMPR_AUTORIZACION_LP', 'N', 'Imprime la nota de autorización de comprobantes en otras monedas (S/N)', 'S'),
  ('Quimbalda', 'IMPR_AUT_LP_MON', '1000000', 'Importe desde el que se imprime la nota de autorización en otras monedas', 'S'),
  ('Quimbalda', 'MAXIMO_EFECTIVO', '500000', 'Importe máximo de un pago en efectivo', 'S'),
  ('Quimbalda', 'MAX_MONTO_COMPROB', '999999999.99', 'Importe máximo de un comprobante de pago', 'S'),
  ('Quimbalda', 'RESGUARDA_CANCE_OOPP', 'S', 'Resguarda las cancelaciones sin terminar (S/N)', 'S'),
  ('Quimbalda', 'PERMITE_CVOS_PAT', 'N', 'Permite centavos en comprobantes en Patacones (S/N)', 'S'),
  ('Quimbalda', 'PERMITE_CVOS_LEC', 'N', 'Permite centavos en comprobantes en LECOP (S/N)', 'S'),
  ('Quimbalda', 'PERMITE_CVOS_BOC', 'N', 'Permite centavos en comprobantes en BOCANOBA (S/N)', 'S'),
  ('Quimbalda', 'PERMITE_CVOS_PAT_DEP', 'N', 'Permite centavos en depósitos en Patacones (S/N)', 'S'),
  ('Quimbalda', 'PERMITE_CVOS_LEC_DEP', 'N', 'Permite centavos en depósitos en LECOP (S/N)', 'S'),
  ('Quimbalda', 'PERMITE_CVOS_BOC_DEP', 'N', 'Permite centavos en depósitos en BOCANOBA (S/N)', 'S'),
  ('Contabilidad', 'HAB_ULT_EJERCICIO_CERRADO', 'N', 'Habilita sólo el último ejercicio cerrado al grupo HCD (S/N)', 'S')
ON CONFLICT (upper(sistema), upper(nombre_parametro)) DO NOTHING;

-- Names read without a system condition take the first row found: each may
-- exist under one system only.
CREATE UNIQUE INDEX config_nombre_sin_sistema ON config (upper(nombre_parametro))
  WHERE upper(nombre_parametro) IN ('IMPR_AUT_PESO', 'IMPR_AUT_PESO_MON', 'IMPR_AUTORIZACION_LP',
    'IMPR_AUT_LP_MON', 'MAXIMO_EFECTIVO', 'RESGUARDA_CANCE_OOPP', 'PERMITE_CVOS_PAT', 'PERMITE_CVOS_LEC',
    'PERMITE_CVOS_BOC', 'PERMITE_CVOS_PAT_DEP', 'PERMITE_CVOS_LEC_DEP', 'PERMITE_CVOS_BOC_DEP',
    'MAX_MONTO_COMPROB', 'OS_ORACLE', 'OS_NALVO', 'NALVO_HOME', 'PATH_TMP_TXT', 'IP_PARA_FTP',
    'USR_PARA_FTP', 'CLAVE_PARA_FTP', 'CIUDAD');

CREATE TRIGGER config_protegida BEFORE INSERT OR UPDATE OR DELETE ON config
  FOR EACH ROW EXECUTE FUNCTION config_protegida();

-- The password that allows changing the number of an automatic cheque is
-- kept as a salted hash, which no program user may read; the functions
-- below answer for it (no password set: every attempt is refused).
CREATE TABLE config_claves (
  sistema          varchar(30) NOT NULL,
  nombre_parametro varchar(60) NOT NULL,
  clave_hash       text        NOT NULL,
  PRIMARY KEY (sistema, nombre_parametro)
);
REVOKE ALL ON config_claves FROM quimbalda_usuarios, PUBLIC;

