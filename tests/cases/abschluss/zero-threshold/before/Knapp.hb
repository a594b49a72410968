      Knapp                  1030

      _________Soll  ________Haben  Konto___  Nummer

                          0.015 DM
            0.01 DM
