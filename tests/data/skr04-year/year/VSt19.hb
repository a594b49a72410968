         570.00 EUR                 Bank           6  Vorsteuer Holz
