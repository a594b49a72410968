                       1900.00 EUR  SVSach         7  Saldenvortrag
