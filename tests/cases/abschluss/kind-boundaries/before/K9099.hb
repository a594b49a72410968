      K9099                  9099

      _________Soll  ________Haben  Konto___  Nummer

                          60.00 DM
