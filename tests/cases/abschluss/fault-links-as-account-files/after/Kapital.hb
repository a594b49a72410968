      Kapital                3000

      _________Soll  ________Haben  Konto___  Nummer

                         250.00 DM  Post      1300
