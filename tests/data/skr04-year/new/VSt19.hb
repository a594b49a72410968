         570.00 EUR                 SVSach         1  Saldenvortrag
