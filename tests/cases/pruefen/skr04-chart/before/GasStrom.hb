      GasStrom               6325

      _________Soll  ________Haben  Konto___  Nummer

          123.45 DM                 Bank          13
