-- Program users read the treasury's read-only tables and never write them
-- (db/privilegios/2400_tesoreria.lst classifies every object; the owner's
-- default privileges already give the rest). The views it once named here
-- too are the lists' alone: every run revokes what the program users hold
-- on each and grants what its class gives, and a view a later change
-- removes must not be named by a script a fresh database runs.
REVOKE INSERT, UPDATE, DELETE ON
  qmb_tipos_comprob_banco, qmb_conciliacion_relaciones, caif_titu, regul_cambio, regul_cambio_ocea
FROM quimbalda_usuarios;
