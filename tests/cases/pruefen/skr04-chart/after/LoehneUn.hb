      LoehneUn               6000

      _________Soll  ________Haben  Konto___  Nummer

         2500.00 DM                 Bank           7
