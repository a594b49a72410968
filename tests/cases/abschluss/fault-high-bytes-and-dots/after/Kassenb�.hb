      Kassenb√               1610

      _________Soll  ________Haben  Konto___  Nummer

                          10.00 DM  K‰sse     1600
