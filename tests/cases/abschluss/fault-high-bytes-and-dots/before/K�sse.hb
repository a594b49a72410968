      K‰sse                  1600

      _________Soll  ________Haben  Konto___  Nummer

           10.00 DM                 Kassenb√  1610
