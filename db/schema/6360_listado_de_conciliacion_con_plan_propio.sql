-- The manual reconciliation's listing of a large account (a year of the
-- main payments account of the large municipality: about 195,000 vouchers)
-- took two to four times its own INSERT ... SELECT run alone on the same
-- connection. After five calls in a session the procedure's INSERT ran on
-- a generic plan, made without the accounts array and the dates: it then
-- read every entry of the year (about 880,000) and looked for the
-- account's lines under each one, 3.5 to 7.6 s where the plan made for the
-- values reads the account's 3,300 candidate lines and joins their entries
-- in under a second. Each call is planned for its own values now; the rows
-- listed are the same.
ALTER PROCEDURE qmb_comprobantes_concilmanu_v2(numeric, timestamp, timestamp, text, numeric, text, text, timestamp,
                                               timestamp, numeric)
  SET plan_cache_mode = force_custom_plan;
