-- aplicar tras: 0501_acceso.sql

CREATE OR REPLACE VIEW vis_tareas AS
  SELECT sistema, tarea, permiso_acceso, permiso_alta, permiso_baja, permiso_modi,
         descripcion, tipo_auditoria, cod_formulario
    FROM tareas;
