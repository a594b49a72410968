       21730.00 EUR                 SVSach         3  Saldenvortrag
