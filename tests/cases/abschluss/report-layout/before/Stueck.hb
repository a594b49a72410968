      Stueck                 1030

      _________Soll  ________Haben  Konto___  Nummer

                          1.005 Stueck
