      Nachher                1020

      _________Soll  ________Haben  Konto___  Nummer

           10.00 DM
