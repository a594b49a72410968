          60.00 EUR                 Kasse         11  14.03.2026 Telefon
