-- The filter checks name the row as " en " and its caption, so the texts
-- take the row label where the parameter goes.
UPDATE errores_vb SET mensaje = 'Debe completar ambos extremos del filtro@, o dejar los dos vacíos.' WHERE codigo_error = 177;
UPDATE errores_vb SET mensaje = 'Falta ingresar @.' WHERE codigo_error = 178;
UPDATE errores_vb SET mensaje = 'El valor inicial es mayor que el valor final@.' WHERE codigo_error = 183;
