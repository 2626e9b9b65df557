-- The versions of the treasury installed in the demo municipality.
INSERT INTO versiones (prefijosistema, version, fecha) VALUES
  ('QMB', '1.0.0', '2024-02-01 09:30:00'),
  ('QMB', '1.1.0', '2024-06-15 18:05:00');
