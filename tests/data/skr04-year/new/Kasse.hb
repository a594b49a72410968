        1140.00 EUR                 SVSach         2  Saldenvortrag
