-- Messages of the database-error mapping and of the start parameters.
-- Application errors without a message of their own name their number, so
-- support can tell them apart. Other scripts may have written some codes.
INSERT INTO errores_vb (codigo_error, mensaje, boton, boton_default, tipo_ventana, titulo) VALUES
  (1,   'Ya existe un registro con los mismos datos.' || chr(13) ||
        'Verifique el número o código ingresado.', 0, 0, 48, 'Registro duplicado'),
  (2,   'Falta ingresar un dato obligatorio.', 0, 0, 48, 'Aviso'),
  (3,   'No se puede realizar la operación: existen datos relacionados con el registro.', 0, 0, 48, 'Aviso'),
  (4,   'Error en un procedimiento de la base de datos.' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error Interno'),
  (5,   'La consulta hace referencia a un campo inexistente.' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error Interno'),
  (6,   'El registro fue modificado por otro usuario desde que se leyó.' || chr(13) ||
        'Actualice los datos e intente nuevamente.', 0, 0, 48, 'Registro desactualizado'),
  (47,  'Falta definir el parámetro OWNER_DB en la tabla CONFIG, o su valor no es válido.', 0, 0, 16, 'Error'),
  (48,  'Falta definir el parámetro MUNICIPALIDAD en la tabla CONFIG.', 0, 0, 16, 'Error'),
  (59,  'El registro está siendo utilizado por otro usuario.' || chr(13) ||
        'Intente nuevamente en unos instantes.', 0, 0, 48, 'Registro bloqueado'),
  (114, 'Falta definir el parámetro TIMER_ABM en la tabla CONFIG, o su valor no es válido.', 0, 0, 16, 'Error'),
  (126, 'Falta definir el parámetro COD_LOCALIDAD en la tabla CONFIG.', 0, 0, 16, 'Error'),
  (128, 'Falta definir el parámetro COD_PROVINCIA en la tabla CONFIG.', 0, 0, 16, 'Error'),
  (130, 'La base de datos rechazó la operación (error 20104).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (131, 'La base de datos rechazó la operación (error 20105).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (132, 'La base de datos rechazó la operación (error 20106).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (133, 'La base de datos rechazó la operación (error 20107).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (169, 'Debe ingresar @', 0, 0, 48, 'Aviso'),
  (186, 'La base de datos rechazó la operación (error 20108).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (190, 'El dato ingresado no existe: @', 0, 0, 48, 'Aviso'),
  (211, 'Falta definir el parámetro COD_NACIONALIDAD en la tabla CONFIG.', 0, 0, 16, 'Error'),
  (212, 'La base de datos rechazó la operación (error 20109).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (213, 'La base de datos rechazó la operación (error 20110).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (215, 'Falta definir el parámetro LIMITE_AVISO_FILTROS en la tabla CONFIG.', 0, 0, 16, 'Error'),
  (224, 'Falta definir el parámetro CALLE_POSTAL en la tabla CONFIG.', 0, 0, 16, 'Error'),
  (225, 'Falta definir el parámetro NRO_POSTAL en la tabla CONFIG.', 0, 0, 16, 'Error'),
  (226, 'Falta definir el parámetro CODPOS en la tabla CONFIG.', 0, 0, 16, 'Error'),
  (239, 'La base de datos rechazó la operación (error 20111).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (313, 'La base de datos rechazó la operación (error 20112).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (327, 'La base de datos rechazó la operación (error 20114).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (328, 'La base de datos rechazó la operación (error 20115).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (360, 'Falta definir el parámetro @ en la tabla CONFIG, o su valor no es válido.', 0, 0, 16, 'Error'),
  (368, 'La base de datos rechazó la operación (error 20116).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (369, 'La base de datos rechazó la operación (error 20117).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (370, 'La base de datos rechazó la operación (error 20118).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (377, 'La base de datos rechazó la operación (error 20121, código @).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error'),
  (380, 'Falta definir el parámetro @ en la tabla CONFIG.', 0, 0, 16, 'Error'),
  (403, 'El valor ingresado excede la cantidad de dígitos permitida para el dato.', 0, 0, 48, 'Aviso'),
  (417, 'El registro fue modificado o borrado por otro usuario desde que se leyó.' || chr(13) ||
        'Actualice los datos e intente nuevamente.', 0, 0, 48, 'Registro desactualizado'),
  (483, 'El último REIM del ejercicio no está depositado.', 0, 0, 48, 'Aviso'),
  (484, 'No existen ingresos REPAD fuera de un REIM.', 0, 0, 48, 'Aviso'),
  (485, 'La base de datos rechazó la operación (error 20124).' || chr(13) ||
        'Contactarse con el Administrador del Sistema.', 0, 0, 16, 'Error')
ON CONFLICT (codigo_error) DO NOTHING;
