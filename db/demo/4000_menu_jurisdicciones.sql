-- The jurisdictions are kept from the code tables' submenu (task code 163),
-- besides being picked from the jurisdiction lookups.
UPDATE tareas SET cod_formulario = 163 WHERE sistema = 'Quimbalda' AND tarea = 'JURISDICCIONES';

INSERT INTO menues (sistema, menu, item, titulo, menu_hijo) VALUES
  ('Quimbalda', 'QMB_CFG_TAB', 13, '-', NULL),
  ('Quimbalda', 'QMB_CFG_TAB', 14, 'Jurisdicciones', NULL);
INSERT INTO tareas_menues (tarea, sistema, menu, item) VALUES
  ('JURISDICCIONES', 'Quimbalda', 'QMB_CFG_TAB', 14);
