-- The questions that throw away what the clerk typed answer No by default,
-- as the deletion's question (8) always did: Enter on "Cancelar alta" (9)
-- or "Cancelar modificación" (10) keeps the entry, and only a deliberate
-- "Si" discards it. The second button of the "Si", "No" set is 256.
--
-- Only rows still carrying the first button as their default change: a
-- default an administrator set otherwise is kept.

UPDATE errores_vb SET boton_default = 256
 WHERE codigo_error IN (9, 10) AND boton = 4 AND boton_default = 0;
