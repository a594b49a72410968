      Achtel                 1050

      _________Soll  ________Haben  Konto___  Nummer

                          0.125 DM
