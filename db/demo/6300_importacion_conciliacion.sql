-- The import of bank-book and statement workbooks: a task of its own in the
-- bank menu (dispatcher code 201), whose rights only the administrators'
-- level (9: DEMO) reaches; see docs/conciliacion-automatica.md.

INSERT INTO tareas (sistema, tarea, descripcion, permiso_acceso, permiso_alta, permiso_baja, permiso_modi,
                    tipo_auditoria, cod_formulario) VALUES
  ('Quimbalda', 'IMP_CONC_BANCARIA', 'Importación de Libro y Resumen Bancario', 9, 9, 9, 9, NULL, 201);

INSERT INTO menues (sistema, menu, item, titulo, menu_hijo) VALUES
  ('Quimbalda', 'QMB_BAN', 12, 'Importación de Libro y Resumen Bancario', NULL);
INSERT INTO tareas_menues (tarea, sistema, menu, item) VALUES
  ('IMP_CONC_BANCARIA', 'Quimbalda', 'QMB_BAN', 12);
