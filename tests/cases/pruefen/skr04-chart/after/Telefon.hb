      Telefon                6805

      _________Soll  ________Haben  Konto___  Nummer

           86.40 DM                 Kasse          9
