      Pos29                  1010

      _________Soll  ________Haben  Konto___  Nummer

                       20.00 DM
