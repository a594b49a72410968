      Aufgeh                 4010

      _________Soll  ________Haben  Konto___  Nummer

                         100.00 DM
          100.00 DM
