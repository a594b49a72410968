      Durchlau               8100

      _________Soll  ________Haben  Konto___  Nummer

                          12.50 DM
