      Erloese                8400

      _________Soll  ________Haben  Konto___  Nummer

                         480.00 DM  Kasse         43  Auftrag Schmidt
