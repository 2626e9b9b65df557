-- The demo municipality's menu, tasks and rights.
--   DEMO         every right on every task
--   CONSULTA     opens tasks, may not add, delete or modify
--   PARCIAL      every right, but only opens and looks at payment-order
--                cancellation and cannot open currencies
--   SINPERMISOS  no right at all
--   BLOQUEADO    not enabled; SINMENU has no menu in this system
-- The task of automatic cheques asks for its own password: "cheques".

INSERT INTO sistemas (sistema, descripcion) VALUES
  ('Quimbalda', 'Sistema de Tesorería'),
  ('DOV', 'Sistema de Administración');

INSERT INTO usuarios (usuario, cod_usuario, nombre, estado_usuario, permiso_acceso, permiso_alta,
                      permiso_baja, permiso_modi, tipo_usuario) VALUES
  ('BLOQUEADO', 3, 'Usuario dado de baja', 'B', 9, 9, 9, 9, 'OPERADOR'),
  ('SINMENU', 4, 'Usuario sin menú de tesorería', 'N', 9, 9, 9, 9, 'OPERADOR'),
  ('SINPERMISOS', 5, 'Usuario sin permisos', 'N', 0, 0, 0, 0, 'OPERADOR'),
  ('PARCIAL', 6, 'Operador de tesorería', 'N', 5, 5, 5, 5, 'OPERADOR');

INSERT INTO tareas (sistema, tarea, descripcion, permiso_acceso, permiso_alta, permiso_baja,
                    permiso_modi, tipo_auditoria, cod_formulario) VALUES
  ('Quimbalda', 'INGRESOS', 'Ingresos', 1, 2, 3, 2, NULL, 138),
  ('Quimbalda', 'OTROS_INGRESOS', 'Otros Ingresos', 1, 2, 3, 2, NULL, 170),
  ('Quimbalda', 'DEPOSITOS', 'Depósitos', 1, 2, 3, 2, NULL, 165),
  ('Quimbalda', 'CANCELACION_ORDEN_PAGO', 'Cancelación de Órdenes de Pago', 1, 2, 3, 2, 'D', 171),
  ('Quimbalda', 'CANCELACION_ORDEN_PAGOEA', 'Cancelación de Deuda', 1, 2, 3, 2, NULL, 113),
  ('Quimbalda', 'REIM', 'Retenciones Impositivas', 1, 2, 3, 2, NULL, 173),
  ('Quimbalda', 'DEPOSITOS_REIM', 'Depósitos de Retenciones Impositivas', 1, 2, 3, 2, NULL, 175),
  ('Quimbalda', 'BENEFICIARIOS', 'Beneficiarios', 1, 2, 3, 2, 'D', 136),
  ('Quimbalda', 'RESUMEN_BANCARIO', 'Resúmenes Bancarios', 1, 2, 3, 2, NULL, 106),
  ('Quimbalda', 'CONCILIACION_AUTOMATICA', 'Conciliación Automática', 1, 3, 3, 3, NULL, 107),
  ('Quimbalda', 'CHEQUES_AUTOMATICOS', 'Emisión Automática de Cheques', 1, 3, 3, 3, NULL, 186),
  ('Quimbalda', 'ORDENES_BANCARIAS', 'Órdenes de Transferencia Bancaria', 1, 3, 3, 3, NULL, 168),
  ('Quimbalda', 'IMPRESION_REDO', 'Impresión de Recibos', 1, 2, 3, 2, 'S', 192),
  ('Quimbalda', 'MONEDAS', 'Monedas', 1, 4, 4, 4, NULL, 111),
  ('Quimbalda', 'ENT_BANCARIAS', 'Entidades Bancarias', 1, 4, 4, 4, NULL, 156);

SELECT FijarClaveTarea('Quimbalda', 'CHEQUES_AUTOMATICOS', 'cheques');

INSERT INTO restricciones_usuario (sistema, tarea, usuario, permiso_acceso, permiso_alta,
                                   permiso_baja, permiso_modi) VALUES
  ('Quimbalda', 'CANCELACION_ORDEN_PAGO', 'PARCIAL', 1, 0, 0, 0),
  ('Quimbalda', 'MONEDAS', 'PARCIAL', 0, 0, 0, 0);

-- The menu: a root with four submenus.
INSERT INTO menues (sistema, menu, item, titulo, menu_hijo) VALUES
  ('Quimbalda', 'QMB', 1, 'Ingresos', 'QMB_ING'),
  ('Quimbalda', 'QMB', 2, 'Egresos', 'QMB_EGR'),
  ('Quimbalda', 'QMB', 3, 'Bancos', 'QMB_BAN'),
  ('Quimbalda', 'QMB', 4, 'Configuración', 'QMB_CFG'),
  ('Quimbalda', 'QMB_ING', 1, 'Ingresos', NULL),
  ('Quimbalda', 'QMB_ING', 2, 'Otros Ingresos', NULL),
  ('Quimbalda', 'QMB_ING', 3, '-', NULL),
  ('Quimbalda', 'QMB_ING', 4, 'Depósitos', NULL),
  ('Quimbalda', 'QMB_EGR', 1, 'Cancelación de Órdenes de Pago', NULL),
  ('Quimbalda', 'QMB_EGR', 2, 'Cancelación de Deuda', NULL),
  ('Quimbalda', 'QMB_EGR', 3, '-', NULL),
  ('Quimbalda', 'QMB_EGR', 4, 'Retenciones Impositivas', NULL),
  ('Quimbalda', 'QMB_EGR', 5, 'Depósitos de Retenciones', NULL),
  ('Quimbalda', 'QMB_EGR', 6, 'Beneficiarios', NULL),
  ('Quimbalda', 'QMB_EGR', 7, 'Impresión de Recibos', NULL),
  ('Quimbalda', 'QMB_BAN', 1, 'Resúmenes Bancarios', NULL),
  ('Quimbalda', 'QMB_BAN', 2, 'Conciliación Automática', NULL),
  ('Quimbalda', 'QMB_BAN', 3, 'Emisión Automática de Cheques', NULL),
  ('Quimbalda', 'QMB_BAN', 4, 'Órdenes de Transferencia', NULL),
  ('Quimbalda', 'QMB_CFG', 1, 'Monedas', NULL),
  ('Quimbalda', 'QMB_CFG', 2, 'Entidades Bancarias', NULL);

INSERT INTO tareas_menues (tarea, sistema, menu, item) VALUES
  ('INGRESOS', 'Quimbalda', 'QMB_ING', 1),
  ('OTROS_INGRESOS', 'Quimbalda', 'QMB_ING', 2),
  ('DEPOSITOS', 'Quimbalda', 'QMB_ING', 4),
  ('CANCELACION_ORDEN_PAGO', 'Quimbalda', 'QMB_EGR', 1),
  ('CANCELACION_ORDEN_PAGOEA', 'Quimbalda', 'QMB_EGR', 2),
  ('REIM', 'Quimbalda', 'QMB_EGR', 4),
  ('DEPOSITOS_REIM', 'Quimbalda', 'QMB_EGR', 5),
  ('BENEFICIARIOS', 'Quimbalda', 'QMB_EGR', 6),
  ('IMPRESION_REDO', 'Quimbalda', 'QMB_EGR', 7),
  ('RESUMEN_BANCARIO', 'Quimbalda', 'QMB_BAN', 1),
  ('CONCILIACION_AUTOMATICA', 'Quimbalda', 'QMB_BAN', 2),
  ('CHEQUES_AUTOMATICOS', 'Quimbalda', 'QMB_BAN', 3),
  ('ORDENES_BANCARIAS', 'Quimbalda', 'QMB_BAN', 4),
  ('MONEDAS', 'Quimbalda', 'QMB_CFG', 1),
  ('ENT_BANCARIAS', 'Quimbalda', 'QMB_CFG', 2);

INSERT INTO usuario_menu (usuario, sistema, menu) VALUES
  ('DEMO', 'Quimbalda', 'QMB'),
  ('CONSULTA', 'Quimbalda', 'QMB'),
  ('PARCIAL', 'Quimbalda', 'QMB'),
  ('SINPERMISOS', 'Quimbalda', 'QMB'),
  ('BLOQUEADO', 'Quimbalda', 'QMB'),
  ('SINMENU', 'DOV', 'DOV');
