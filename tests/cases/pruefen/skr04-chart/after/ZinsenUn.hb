      ZinsenUn               7300

      _________Soll  ________Haben  Konto___  Nummer

           45.50 DM                 Bank          12
