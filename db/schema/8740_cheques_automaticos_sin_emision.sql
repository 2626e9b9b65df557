-- Messages of what this release cannot carry to the end, and notices of
-- work that ended well shown as notices.
--
-- 9021: a voucher editor refuses an automatic cheque chosen as a new
-- voucher's origin: this release prints none, and a cheque never printed
-- can be neither registered as paid nor annulled, which would leave its
-- payment stuck.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (9021, 'Esta versión del sistema no emite cheques automáticos: el comprobante no podría imprimirse ni registrarse como pagado.' || chr(13) ||
         'Elija otro tipo de origen.', 0, 0, 48, 'Cheque automático')
ON CONFLICT (codigo_error) DO NOTHING;

-- 9022 and 9023: an import and an export that ended well say so as a
-- notice, under the notice's icon; shown before as literal texts, under the
-- error's. 9023's "@" is what follows ("", " el archivo para el Banco
-- Provincia", the file written).
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (9022, 'La importación finalizó correctamente.', 0, 0, 64, 'Aviso'),
  (9023, 'Se ha exportado con Exito@', 0, 0, 64, 'Aviso')
ON CONFLICT (codigo_error) DO NOTHING;
