-- Views of the payment side: accounts with their physical bank account,
-- the vouchers of a cancellation, the cancellations by kind, the cancelled
-- orders, the receipt's sources and the cheques to withdraw.

