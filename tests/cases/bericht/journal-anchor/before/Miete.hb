      Miete                  6310

      _________Soll  ________Haben  Konto___  Nummer

         1800.00 DM                 Bank          11
         1800.00 DM                 Bank          19
         1800.00 DM                 Bank          28
         1800.00 DM                 Bank          34
