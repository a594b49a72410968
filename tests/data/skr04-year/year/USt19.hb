                       1900.00 EUR  Bank           4  14.03.2026 USt Auftrag Mueller
