      Erloese                8400

      _________Soll  ________Haben  Konto___  Nummer

                        480.00 EUR  Kasse         43  14.03.2026 Auftrag Schmidt
