      Heizung                6320

      _________Soll  ________Haben  Konto___  Nummer

          210.00 DM                 Kasse         18
