      Erloese                8400

      _________Soll  ________Haben  Konto___  Nummer

                         480.50 DM  Kasse          7  14.03.2026
