-- The cash book of a day on a large municipality: the fill read every
-- treasury movement of the year through qmb_movimientos_caja (a function
-- the planner cannot see into) and only then kept the period's; a busy day
-- of a year of a million vouchers took twenty seconds. Restated whole: the
-- same rows (see 7900_libro_caja.sql), read by the entries' dates: the
-- period's lines from the entries of the period, the balance brought
-- forward from those before it, the treasury accounts given as one array
-- so that the planner knows how many they are, and the rule of
-- qmb_movimiento_incluido written out so that it can weigh it.

