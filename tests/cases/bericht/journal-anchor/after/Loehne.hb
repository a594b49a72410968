      Loehne                 6000

      _________Soll  ________Haben  Konto___  Nummer

         5240.00 DM                 Bank          12
         5240.00 DM                 Bank          20
         5240.00 DM                 Bank          29
         5240.00 DM                 Bank          35
