      Raumkost               6305

      _________Soll  ________Haben  Konto___  Nummer

          150.00 DM                 Bank          21
