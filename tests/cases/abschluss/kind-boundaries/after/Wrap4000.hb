      Wrap4000             4294971296

      _________Soll  ________Haben  Konto___  Nummer

           50.00 DM
