      Erloese                4400

      _________Soll  ________Haben  Konto___  Nummer

                        0.00599 DM
