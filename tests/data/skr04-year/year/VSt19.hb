         570.00 EUR                 Bank           6  14.03.2026 Vorsteuer Holz
