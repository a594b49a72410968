          60.00 EUR                 Kasse         11  Telefon
